// Application form (二) of the doctor's dossier: the count table of research
// output, the research area with the research-results memo, and the three
// opinion blocks (supervisor, department, sub-committee), each with the
// sentence that the student may proceed to the defence.
#include "data/memopaths.h"
#include "print/doctor/doctorpages.h"
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pageregistry.h"

using namespace Qt::StringLiterals;

namespace {

const QString title = u" Halvenor博士学位申请表(二) "_s;
const QString proceed = u"     同意进行正式答辩"_s;
const QString dateLine = u"年    月    日"_s;

LayoutStep sep(int n)
{
    return cellTall(n, 2.5);
}

// The counts, pitch 2.5; the left column 0-3 is one tall cell whose
// characters read 完成其它科研情况 downwards.
const LayoutStep countTable[] = {
    row(0),
    sep(3),
    textAtY(3, 2, 7, label(u"发表论文数"_s)),   // spans this row and the next
    moveTo(3, 0), sep(7),
    text(5, label(u"国内刊物"_s)), sep(5),
    text(3, column(u"gnkw"_s)), sep(3),
    text(5, label(u"国外刊物"_s)), sep(5),
    text(3, column(u"gwkw"_s)), sep(3),
    text(5, label(u"国内会议"_s)), sep(5),
    text(3, column(u"gnhy"_s)), sep(3),
    text(5, label(u"国际会议"_s)), sep(5),
    text(3, column(u"gjhy"_s)),
    rule(10, 42, 2.5),

    row(2.5),
    sep(3), sep(7),
    text(5, label(u"SCI收录数"_s)), sep(5),
    text(3, column(u"sci"_s)), sep(3),
    text(5, label(u"EI收录数"_s)), sep(5),
    text(3, column(u"ei"_s)), sep(3),
    text(5, label(u"ISTP收录数"_s)), sep(5),
    text(3, column(u"istp"_s)), sep(3),
    rule(3, 42, 5),

    row(5),
    text(3, label(u"完"_s)), sep(3),
    text(8, label(u"获国家级奖次数"_s)), sep(8),
    text(4, label(u"一等奖"_s)), sep(4),
    text(3, column(u"gj1"_s)), sep(3),
    text(5, label(u"二等奖"_s)), sep(5),
    text(3, column(u"gj2"_s)), sep(3),
    text(5, label(u"三等奖"_s)), sep(5),
    text(3, column(u"gj3"_s)), sep(3),
    text(5, label(u"四等奖"_s)), sep(5),
    text(3, column(u"gj4"_s)),
    rule(3, 42, 7.5),

    row(7.5),
    text(3, label(u"成"_s)), sep(3),
    text(8, label(u"获省部级奖次数"_s)), sep(8),
    text(4, label(u"一等奖"_s)), sep(4),
    text(3, column(u"sb1"_s)), sep(3),
    text(5, label(u"二等奖"_s)), sep(5),
    text(3, column(u"sb2"_s)), sep(3),
    text(5, label(u"三等奖"_s)), sep(5),
    text(3, column(u"sb3"_s)), sep(3),
    rule(3, 42, 10),

    row(10),
    text(3, label(u"其"_s)), sep(3),
    text(12, label(u"获 得 专 利 数"_s)), sep(12),
    text(3, column(u"zls"_s)), sep(3),
    text(5, label(u"备  注"_s)), sep(5),
    text(18, column(u"bz"_s)),
    rule(3, 42, 12.5),

    // The research area's left column.
    row(12.5), text(3, label(u"它"_s)), sep(3),
    row(15), text(3, label(u"科"_s)), sep(3),
    row(17.5), text(3, label(u"研"_s)), sep(3),
    row(20), text(3, label(u"情"_s)), sep(3),
    row(22.5), text(3, label(u"况"_s)), sep(3),
    row(25), sep(3),
    row(27.5), sep(3),
    row(30), cellTall(3, 3),   // on through the first opinion row

    // The memo starts at the research area's top.
    row(12.5),
};

// Lines wholly above the rule at 31: 14 of them.
const MemoBlock resultsMemo{MemoKind::Results, 5, 1.2, 31, u"pageApplyDoctor2"_s, true, u"XB"_s};

// Opinion blocks, rows of 2 charH; the two characters of each label column
// text read as two vertical columns down a block.
const LayoutStep opinions[] = {
    rule(0, 42, 31),

    row(31), text(3, label(u"指推"_s)),
    row(33), text(3, label(u"导荐"_s)), cell(3),
    larger(leftAt(3, 33, label(proceed)), 2),
    row(35), text(3, label(u"教意"_s)), cell(3),
    textAt(24, 9, label(u"  指导教师签名："_s)),
    row(37), text(3, label(u"师见"_s)), cell(3),
    textAt(29, 9, label(dateLine)),
    rule(0, 42, 39),

    row(39), text(3, label(u"系荐"_s)), cell(3),
    row(41), text(3, label(u"所意"_s)), cell(3),
    larger(leftAt(3, 41, label(proceed)), 2),
    textAt(24, 9, label(u"主任(所长)签名："_s)),
    row(43), text(3, label(u"推见"_s)), cell(3),
    textAt(29, 9, label(dateLine)),
    rule(0, 42, 44.5),

    row(45), text(3, label(u"学委"_s)), cell(3),
    row(47), text(3, label(u"位员"_s)), cell(3),
    larger(leftAt(3, 47, label(proceed)), 2),
    row(49), text(3, label(u"评会"_s)), cell(3),
    row(51), text(3, label(u"定意"_s)), cell(3),
    textAt(15, 20, label(u" 学位评定分委员会(学科)主席签名："_s)),
    row(53), text(3, label(u"分见"_s)), cell(3),
    textAt(29, 9, label(dateLine)),
};

} // namespace

void pageApplyDoctor2(PageContext &page, DrawTarget &target, float lineWidth)
{
    openDoctorPage(page, target, lineWidth, title);
    runLayout(page, target, countTable);
    printMemoBlock(page, target, resultsMemo);
    runLayout(page, target, opinions);
    doctorFooter(page, target);
}

namespace {
const PageRegistration reg{u"pageApplyDoctor2"_s, u"博士学位申请表(二)"_s, doctorKind, pageApplyDoctor2};
}
