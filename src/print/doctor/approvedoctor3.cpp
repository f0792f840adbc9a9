// Approval form (三) of the doctor's dossier: the defence committee's vote
// and opinion, and the degree sub-committee's figures drawn as one block at
// the (学科) and at the (学部) level. The figures come from the vote-figures
// dialog and print on a blank form too.
#include "print/doctor/doctorpages.h"
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pageregistry.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString title = u" Halvenor博士学位审批表(三) "_s;
const QString dateLine = u"年   月   日"_s;
const QString votes = u"     票"_s;

// A sub-committee block from its heading at row y: five figure lines 1 charH
// apart, each with its unit at a fixed x, the chair's signature and the date.
void subCommitteeBlock(std::vector<LayoutStep> &s, double y, const QString &heading)
{
    s.push_back(textAtY(0, y, 20, label(heading)));
    struct Figure
    {
        QString label;
        double unitX;
        QString unit;
    };
    const Figure figures[] = {
        {u"委    员   "_s, 14, u"人"_s},
        {u"出席会议   "_s, 14, u"人"_s},
        {u"同意授予博士学位   "_s, 18, u"票"_s},
        {u"不同意授予博士学位 "_s, 18, u"票"_s},
        {u"弃             权 "_s, 18, u"票"_s},
    };
    double line = y + 2.5;
    for (int i = 0; i < 5; ++i) {
        s.push_back(leftAt(2, line, voteFigure(figures[i].label, i)));
        s.push_back(leftAt(figures[i].unitX, line, label(figures[i].unit)));
        line += 1;
    }
    s.push_back(textAtY(29, line, 5, label(u"主席签名:"_s)));
    s.push_back(textAtY(30, line + 2, 12, label(dateLine)));
}

std::vector<LayoutStep> formSteps()
{
    std::vector<LayoutStep> s = {
        textAtY(0, 0, 14, label(u"答辩委员会表决情况       "_s)),
        textAtY(0, 2.5, 16, defenceVoteFigure(u"同意授予博士学位   "_s, 0, votes)),
        textAtY(0, 5, 16, defenceVoteFigure(u"不同意授予博士学位 "_s, 1, votes)),
        textAtY(0, 7.5, 16, defenceVoteFigure(u"弃             权 "_s, 2, votes)),
        textAtY(0, 10, 14, label(u"答辩委员会成员签名:      "_s)),
        textAtY(30, 17.5, 12, label(dateLine)),
        rule(0, 42, 20),

        textAtY(0, 20, 14, label(u"答辩委员会对授予学位的意见"_s)),
        textAtY(22, 25, 15, label(u"答辩委员会主席签名："_s)),
        textAtY(30, 27.5, 12, label(dateLine)),
        rule(0, 42, 30),
    };
    subCommitteeBlock(s, 30, u"学位评定分委员会(学科)对授予学位的意见"_s);
    s.push_back(rule(0, 42, 42));
    subCommitteeBlock(s, 42, u"学位评定分委员会(学部)对授予学位的意见"_s);
    return s;
}

} // namespace

void pageApproveDoctor3(PageContext &page, DrawTarget &target, float lineWidth)
{
    static const std::vector<LayoutStep> steps = formSteps();
    openDoctorPage(page, target, lineWidth, title);
    runLayout(page, target, steps);
    doctorFooter(page, target);
}

namespace {
const PageRegistration reg{u"pageApproveDoctor3"_s, u"博士学位审批表(三)"_s, doctorKind, pageApproveDoctor3};
}
