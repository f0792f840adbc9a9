// The dissertation's peer-review summary: the student's name, two count rows
// left for handwriting, the ten peer experts and eight empty rows, under 21
// full-width rules 2.5 charH apart.
#include "print/doctor/doctorpages.h"
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pageregistry.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString title = u" Halvenor博士学位论文同行评议汇总表 "_s;

LayoutStep sep(int n)
{
    return cellTall(n, 2.5);
}

std::vector<LayoutStep> formSteps()
{
    std::vector<LayoutStep> s = {
        row(0),
        text(8, label(u"博 士 生 姓 名"_s)), sep(8),
        text(34, column(u"xm"_s)),
        rule(0, 42, 2.5),

        row(2.5),
        text(8, label(u"发  出  份  数"_s)), sep(8),
        rule(0, 42, 5),

        row(5),
        text(8, label(u"收  回  份  数"_s)), sep(8),
        rule(0, 42, 7.5),

        row(7.5),
        text(7, label(u"姓   名"_s)), sep(7),
        text(7, label(u"职   称"_s)), sep(7),
        text(19, label(u"单                 位"_s)), sep(19),
        text(9, label(u"是否博士生导师"_s)),
        rule(0, 42, 10),
    };
    for (int i = 1; i <= 10; ++i) {
        const QString n = QString::number(i);
        // Expert i starts at 10 + 2.5·(i − 1): expert 1 at 10 and expert 10 at 32.5, whose closing
        // rule at 35 is where the empty rows begin.
        const double y = 10 + 2.5 * (i - 1);
        // The cell widths 7 + 7 + 19 + 9 fill the 42 of the head row above, so every expert cell
        // lies under its heading; the last cell has no separator and is closed by the frame.
        const LayoutStep expert[] = {
            row(y),
            text(7, column(u"thzjxm"_s + n)), sep(7),
            text(7, column(u"thzjzc"_s + n)), sep(7),
            text(19, column(u"thzjdw"_s + n)), sep(19),
            text(9, column(u"th"_s + n + u"bdf"_s)),
            rule(0, 42, y + 2.5),
        };
        s.insert(s.end(), std::begin(expert), std::end(expert));
    }
    for (int j = 1; j <= 8; ++j) {
        // The empty rows run from 35 to 52.5, so the eighth ends at 55. The 21 rules are the four
        // head rules, ten expert rules and the seven rules here.
        const double y = 35 + 2.5 * (j - 1);
        s.push_back(row(y));
        s.push_back(sep(7));
        s.push_back(sep(7));
        s.push_back(sep(19));
        if (j < 8)   // the last row closes on the frame
            s.push_back(rule(0, 42, y + 2.5));
    }
    return s;
}

} // namespace

void pagePeerReviewSummary(PageContext &page, DrawTarget &target, float lineWidth)
{
    // Built once on the first call and reused for every later page, since the steps depend on
    // nothing in the page context.
    static const std::vector<LayoutStep> steps = formSteps();
    openDoctorPage(page, target, lineWidth, title);
    runLayout(page, target, steps);
    doctorFooter(page, target);
}

namespace {
const PageRegistration reg{u"pagePeerReviewSummary"_s, u"博士学位论文同行评议汇总表"_s, doctorKind,
                           pagePeerReviewSummary};
}
