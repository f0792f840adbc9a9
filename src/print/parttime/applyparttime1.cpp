// Application form (一) of the part-time dossier: twelve data rows, the
// resume heading and an empty resume grid, 22 ruled rows of 2.5 charH. The
// rows step by charH as the page found it on entry; rules and borders use
// charH as measured again after the title.
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pageregistry.h"
#include "print/parttime/parttimepages.h"

using namespace Qt::StringLiterals;
using Form = LayoutText::Form;

namespace {

const QString title = u" Halvenor非全日制在职人员硕士学位申请表(一) "_s;
constexpr double k = 2.5;   // row height

#define SEP(n) cellTall(n, k)

const LayoutStep rows[] = {
    row(0),
    text(3, label(u"姓 名"_s)), SEP(3),
    text(6, column(u"xm"_s)), SEP(6),
    text(6, label(u"身份证号码"_s)), SEP(6),
    text(14, column(u"sfzh"_s)), SEP(14),
    text(3, label(u"国 别"_s)), SEP(3),
    text(10, column(u"gb"_s)),

    row(2.5),
    text(3, label(u"性 别"_s)), SEP(3),
    text(3, column(u"xb"_s)), SEP(3),
    text(3, label(u"民 族"_s)), SEP(3),
    text(4, column(u"mz"_s)), SEP(4),
    text(5, label(u"政治面貌"_s)), SEP(5),
    text(10, column(u"zzmm"_s)), SEP(10),
    text(5, label(u"出生日期"_s)), SEP(5),
    text(9, column(u"csrq"_s, Form::FullDateOrText)),

    row(5),
    text(3, label(u"籍 贯"_s)), SEP(3),
    text(23, column(u"jg"_s)), SEP(25),   // centred on 14.5, the cell ends at 28
    text(5, label(u"申请日期"_s)), SEP(5),
    text(9, column(u"sqrq"_s, Form::FullDateOrText)),

    row(7.5),
    text(9, label(u"申请专业工作年限"_s)), SEP(9),
    text(4, column(u"sqzygznx"_s)), SEP(4),
    text(5, label(u"技术职务"_s)), SEP(5),
    text(10, column(u"zyjszw"_s)), SEP(10),
    text(5, label(u"行政职务"_s)), SEP(5),
    text(9, column(u"xzzw"_s)),

    row(10),
    text(9, label(u"工作单位名称"_s)), SEP(9),
    text(33, column(u"gzdw"_s)),

    row(12.5),
    text(6, label(u"通信地址"_s)), SEP(6),
    text(22, column(u"gzdwtxz"_s)), SEP(22),
    text(4, label(u"邮 编"_s)), SEP(4),
    text(10, column(u"gzdwym"_s)),

    row(15),
    text(6, label(u"申请前学历"_s)), SEP(6),
    text(6, column(u"sqqxl"_s)), SEP(6),
    text(5, label(u"学习方式"_s)), SEP(5),
    text(6, column(u"xxfs"_s)), SEP(6),
    text(7, label(u"硕士学习专业"_s)), SEP(7),
    text(12, column(u"hszy"_s)),

    row(17.5),
    text(7, label(u"指导教师姓名"_s)), SEP(7),
    text(16, column(u"dsxm"_s)), SEP(16),
    text(7, label(u"技 术 职 务"_s)), SEP(7),
    text(12, column(u"dszw"_s)),

    row(20),
    text(7, label(u"大学毕业院校"_s)), SEP(7),
    text(16, column(u"dxbyyx"_s)), SEP(16),
    text(7, label(u"大学毕业专业"_s)), SEP(7),
    text(12, column(u"hxszy"_s)),

    row(22.5),
    text(10, label(u"获学士学位学科门类"_s)), SEP(10),
    text(13, column(u"Hxsml"_s)), SEP(13),
    text(8, label(u"获学士学位时间"_s)), SEP(8),
    text(11, column(u"hxsny"_s, Form::YearMonthOrText)),

    row(25),
    text(7, label(u"统考外语语种"_s)), SEP(7),
    text(5, column(u"wymc"_s)), SEP(5),
    text(3, label(u"成绩"_s)), SEP(3),
    text(3, column(u"wycj"_s)), SEP(3),
    text(3, label(u"时间"_s)), SEP(3),
    text(6, column(u"wytknf"_s, Form::YearMonthOrText)), SEP(6),
    text(7, label(u"合格证书号码"_s)), SEP(7),
    text(8, column(u"wytkzshm"_s)),

    row(27.5),
    text(7, label(u"综合考试名称"_s)), SEP(7),
    text(5, column(u"zhks"_s)), SEP(5),
    text(3, label(u"成绩"_s)), SEP(3),
    text(3, column(u"zhkscj"_s)), SEP(3),
    text(3, label(u"时间"_s)), SEP(3),
    text(6, column(u"zhksrq"_s, Form::YearMonthOrText)), SEP(6),
    text(7, label(u"合格证书号码"_s)), SEP(7),
    text(8, column(u"zhkszshm"_s)),

    row(30),
    text(42, label(u"个   人   简   历  (从中学毕业后写起)"_s)),

    row(32.5),
    text(7, label(u"自何年何月"_s)), SEP(7),
    text(7, label(u"至何年何月"_s)), SEP(7),
    text(20, label(u"在 何 单 位 工 作 或 学 习"_s)), SEP(20),
    text(8, label(u"职 务 或 职 称"_s)),
};

// The resume grid's columns, down from the header row.
const LayoutStep resumeGrid[] = {
    lineStep(7, 35, 7, 55),
    lineStep(14, 35, 14, 55),
    lineStep(34, 35, 34, 55),
};

#undef SEP

} // namespace

void pageApplyPartTime1(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    const LayoutOptions pitch = parttime::entryPitch(page);
    c.openStandardPage(target, lineWidth, title);
    for (int i = 1; i <= 21; ++i)
        target.line(c.orgX, c.orgY + k * i * c.charH, c.orgX + PageCanvas::frameWidth * double(c.charW),
                    c.orgY + k * i * c.charH);
    runLayout(page, target, rows, pitch);
    runLayout(page, target, resumeGrid);
    // Nine more rows down from the heading row of the resume.
    parttime::footer(page, target, c.curY + 9 * k * pitch.rowUnit);
}

namespace {
const PageRegistration reg{u"pageApplyPartTime1"_s, u"非全日制在职人员硕士学位申请表(一)"_s, u"同等学力硕士数据库"_s,
                           pageApplyPartTime1};
}
