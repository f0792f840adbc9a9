// Application form (一) of the doctor's dossier: ten data rows, the resume
// heading and an empty resume grid under 21 rules 2.5 charH apart. Each cell
// is centred over its width from the current cell's left edge; the separator
// after it (2.5 charH tall) closes it; the frame closes a row's last cell.
#include "print/doctor/doctorpages.h"
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pageregistry.h"

#include <vector>

using namespace Qt::StringLiterals;
using Form = LayoutText::Form;

namespace {

const QString title = u" Halvenor博士学位申请表(一) "_s;

LayoutStep sep(int n)
{
    return cellTall(n, 2.5);
}

std::vector<LayoutStep> formSteps()
{
    std::vector<LayoutStep> s;
    for (int i = 1; i <= 21; ++i)
        s.push_back(rule(0, 42, 2.5 * i));

    const LayoutStep rows[] = {
        row(0),
        text(4, label(u"姓 名"_s)), sep(4),
        text(6, column(u"xm"_s)), sep(6),
        text(4, label(u"曾用名"_s)), sep(4),
        sep(5),   // the former name is written by hand
        text(3, label(u"性别"_s)), sep(3),
        text(4, column(u"xb"_s)), sep(4),
        text(5, label(u"出生年月"_s)), sep(5),
        text(12, column(u"csrq"_s, Form::FullDate)),

        row(2.5),
        text(4, label(u"民 族"_s)), sep(4),
        text(6, column(u"mz"_s)), sep(6),
        text(5, label(u"政治面貌"_s)), sep(5),
        text(10, column(u"zzmm"_s)), sep(10),
        text(3, label(u"籍 贯"_s)), sep(3),
        text(13, column(u"jg"_s)),

        row(5),
        text(8, label(u"博士生入学时间"_s)), sep(8),
        text(7, column(u"rxny"_s, Form::YearMonth)), sep(7),
        text(3, label(u"学 号"_s)), sep(3),
        text(7, column(u"xh"_s)), sep(7),
        text(6, label(u"身份证号码"_s)), sep(6),
        text(11, column(u"sfzh"_s)),

        row(7.5),
        text(8, label(u"学  习  专  业"_s)), sep(8),
        text(17, column(u"hbzymc"_s)), sep(17),
        text(6, label(u"培养类别"_s)), sep(6),
        text(11, column(u"lqlb"_s)),

        row(10),
        text(8, label(u"研  究  方  向"_s)), sep(8),
        text(23, column(u"byjfx"_s)), sep(23),
        text(5, label(u"是否直博"_s)), sep(5),
        text(7, column(u"sfzb"_s)),   // a doctoral row has no such column: blank

        row(12.5),
        text(8, label(u"指导教师姓名"_s)), sep(8),
        text(17, column(u"dsxm"_s)), sep(17),
        text(6, label(u"职    称"_s)), sep(6),
        text(10, column(u"dszc"_s)),

        row(15),
        text(8, label(u"入 学 前 学 历"_s)), sep(8),
        text(10, column(u"rbqxl"_s)), sep(10),
        text(7, label(u"大学毕业时间"_s)), sep(7),
        text(6, column(u"dxbny"_s, Form::YearMonth)), sep(6),
        text(8, label(u"获学士学位门类"_s)), sep(8),
        text(3, column(u"hxsml"_s)),

        row(17.5),
        text(8, label(u"大学毕业院校"_s)), sep(8),
        text(15, column(u"dxbyyx"_s)), sep(15),
        text(6, label(u"大学毕业专业"_s)), sep(6),
        text(13, column(u"dxbzy"_s)),

        row(20),
        text(8, label(u"攻读硕士学位单位"_s)), sep(8),
        text(15, column(u"ssxwdw"_s)), sep(15),
        text(6, label(u"获硕专业"_s)), sep(6),
        text(13, column(u"hszymc"_s)),

        row(22.5),
        text(8, label(u"获硕士学位时间"_s)), sep(8),
        text(15, column(u"hsxwrq"_s, Form::YearMonth)), sep(15),
        text(6, label(u"获硕门类"_s)), sep(6),
        text(13, column(u"hsml"_s)),

        row(25),
        text(42, label(u"个   人   简   历"_s)),

        row(27.5),
        text(7, label(u"自何年何月"_s)), sep(7),
        text(7, label(u"至何年何月"_s)), sep(7),
        text(20, label(u"在何单位工作或学习、所学专业"_s)), sep(20),
        text(8, label(u"职 务 或 职 称"_s)),

        // The resume grid's column lines down to the frame's bottom.
        lineStep(7, 30, 7, 55), lineStep(14, 30, 14, 55), lineStep(34, 30, 34, 55),
    };
    s.insert(s.end(), std::begin(rows), std::end(rows));
    return s;
}

} // namespace

void pageApplyDoctor1(PageContext &page, DrawTarget &target, float lineWidth)
{
    static const std::vector<LayoutStep> steps = formSteps();
    openDoctorPage(page, target, lineWidth, title);
    runLayout(page, target, steps);
    doctorFooter(page, target);
}

namespace {
const PageRegistration reg{u"pageApplyDoctor1"_s, u"博士学位申请表(一)"_s, doctorKind, pageApplyDoctor1};
}
