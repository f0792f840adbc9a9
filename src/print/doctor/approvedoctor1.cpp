// Approval form (一) of the doctor's dossier: the student row, the reviewers
// and peer experts, the defence committee (one person row over lists of
// columns), the three vertical group labels and the sub-committee's opinion.
// Every separator and rule is drawn once: on an inverting pen a line drawn
// twice would vanish.
#include "print/doctor/doctorpages.h"
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pageregistry.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString title = u" Halvenor博士学位审批表(一) "_s;

// A person's four columns: name, title, work unit, doctoral supervisor.
struct Person
{
    QString name, title, unit, supervisor;
};

// From x 5: name 5-10, title 10-15, unit 15-34, supervisor 34-42 (closed by
// the frame). Without a person only the separators.
void personCells(std::vector<LayoutStep> &s, const Person *p)
{
    if (p)
        s.push_back(text(5, column(p->name)));
    s.push_back(cell(5));
    if (p)
        s.push_back(text(5, column(p->title)));
    s.push_back(cell(5));
    if (p)
        s.push_back(text(19, column(p->unit)));
    s.push_back(cell(19));
    if (p)
        s.push_back(text(8, column(p->supervisor)));
}

std::vector<LayoutStep> formSteps()
{
    std::vector<LayoutStep> s = {
        // Student row.
        row(0),
        text(5, label(u"姓   名"_s)), cell(5),
        text(8, column(u"xm"_s)), cell(8),
        text(6, label(u"学科、专业"_s)), cell(6),
        text(23, concatenated(u"hbml"_s, u"  "_s, u"hbzymc"_s)),
        rule(0, 42, 2),

        // Column heads of both tables.
        row(2), cell(5),
        text(5, label(u"姓   名"_s)), cell(5),
        text(5, label(u"职   称"_s)), cell(5),
        text(19, label(u"工   作   单   位"_s)), cell(19),
        text(8, label(u"是否博士生导师"_s)),
        rule(5, 42, 4),
        verticalAt(2.5, 3, 3, label(u"论文评阅人"_s)),
    };

    // Reviewers 1-2, peer experts 1-5, a spare row.
    std::vector<Person> reviewers;
    for (int i = 1; i <= 2; ++i) {
        const QString n = QString::number(i);
        reviewers.push_back({u"lwpy"_s + n, u"zc"_s + n, u"gzdw"_s + n, u"py"_s + n + u"bdf"_s});
    }
    for (int i = 1; i <= 5; ++i) {
        const QString n = QString::number(i);
        reviewers.push_back({u"thzjxm"_s + n, u"thzjzc"_s + n, u"thzjdw"_s + n, u"th"_s + n + u"bdf"_s});
    }
    double y = 4;
    for (const Person &p : reviewers) {
        s.push_back(row(y));
        s.push_back(cell(5));
        personCells(s, &p);
        s.push_back(rule(5, 42, y + 2));
        y += 2;
    }
    s.push_back(row(18));
    s.push_back(cell(5));
    personCells(s, nullptr);
    s.push_back(rule(0, 42, 20));

    // The chair, then the committee's labels, then members 1-6 and a spare row.
    const Person chair{u"dwhzx"_s, u"zxzc"_s, u"zxgzdw"_s, u"zxbdf"_s};
    s.push_back(row(20));
    s.push_back(cell(2));
    s.push_back(text(3, label(u"主席"_s)));
    s.push_back(cell(3));
    personCells(s, &chair);
    s.push_back(rule(2, 42, 22));
    s.push_back(verticalAt(1, 21, 8.0 / 3.0, label(u"答辩委员会"_s)));
    s.push_back(verticalAt(3.5, 23, 6, label(u"委员"_s)));

    y = 22;
    for (int i = 1; i <= 6; ++i) {
        const QString n = QString::number(i);
        const Person member{u"dwhcy"_s + n, u"cyzc"_s + n, u"cygzdw"_s + n, u"dcy"_s + n + u"bdf"_s};
        s.push_back(row(y));
        s.push_back(cell(2));
        s.push_back(cell(3));
        personCells(s, &member);
        s.push_back(rule(5, 42, y + 2));
        y += 2;
    }
    s.push_back(row(34));
    s.push_back(cell(2));
    s.push_back(cell(3));
    personCells(s, nullptr);
    s.push_back(rule(0, 42, 36));

    // The sub-committee's opinion, open down to its signature.
    const LayoutStep opinion[] = {
        row(36), text(20, label(u"学位评定分委员会对答辩委员会组成的意见"_s)),
        row(51), text(50, label(u"学位评定分委员会(学科)主席签名： "_s)),
        row(53), text(68, label(u" 年    月    日"_s)),
    };
    s.insert(s.end(), std::begin(opinion), std::end(opinion));
    return s;
}

} // namespace

void pageApproveDoctor1(PageContext &page, DrawTarget &target, float lineWidth)
{
    static const std::vector<LayoutStep> steps = formSteps();
    openDoctorPage(page, target, lineWidth, title);
    runLayout(page, target, steps);
    doctorFooter(page, target);
}

namespace {
const PageRegistration reg{u"pageApproveDoctor1"_s, u"博士学位审批表(一)"_s, doctorKind, pageApproveDoctor1};
}
