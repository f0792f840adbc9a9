// Application form (一) of the master's dossier: eight data rows, the resume
// table and the three opinion blocks. Rows lay their cells from x 0; a text
// without a starting x is centred over its width from the current cell's left
// edge, and `cell` closes the cell with its right border.
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"
#include "print/master/masterpages.h"

using namespace Qt::StringLiterals;
using Form = LayoutText::Form;

namespace {

const QString title = u" Halvenor硕士学位申请表(一) "_s;

// Rules under the eight data rows, then the rows.
const LayoutStep dataRows[] = {
    rule(0, 42, 2), rule(0, 42, 4), rule(0, 42, 6), rule(0, 42, 8),
    rule(0, 42, 10), rule(0, 42, 12), rule(0, 42, 14), rule(0, 42, 16),

    row(0),
    text(3, label(u"姓 名"_s)), cell(3),
    text(6, column(u"xm"_s)), cell(6),
    text(3, label(u"学 号"_s)), cell(3),
    text(7, column(u"xh"_s)), cell(7),
    text(6, label(u"身份证号码"_s)), cell(6),
    text(14, column(u"sfzh"_s)),   // the cell is 17 wide

    row(2),
    text(3, label(u"性 别"_s)), cell(3),
    text(3, column(u"xb"_s)), cell(3),
    text(3, label(u"民 族"_s)), cell(3),
    text(5, column(u"mz"_s)), cell(5),
    text(5, label(u"政治面貌"_s)), cell(5),
    text(9, column(u"zzmm"_s)), cell(9),
    text(5, label(u"出生日期"_s)), cell(5),
    text(9, column(u"csrq"_s, Form::FullDate)),

    row(4),
    text(3, label(u"籍 贯"_s)), cell(3),
    text(23, column(u"jg"_s)), cell(25),   // the cell is 25 wide
    text(5, label(u"学习方式"_s)), cell(5),
    text(9, column(u"xxfs"_s)),

    row(6),
    text(3, label(u"国 别"_s)), cell(3),
    text(4, column(u"gb"_s)), cell(4),
    text(5, label(u"录取类别"_s)), cell(5),
    text(11, column(u"lqlb"_s)), cell(11),
    text(5, label(u"学习专业"_s)), cell(5),
    text(16, column(u"hsxwzymc"_s)),   // the cell is 14 wide

    // The date cells move inside the cell without a border.
    row(8),
    text(8, label(u"研究生入学时间"_s)), cell(8),
    text(5, column(u"rxny"_s, Form::Year)),
    text(11, label(u"年"_s)),
    moveTo(13),
    text(5, column(u"rxny"_s, Form::Month)),
    text(8, label(u"月"_s)), cell(6),
    text(6, label(u"入硕前学历"_s)), cell(6),
    text(14, column(u"rsqxl"_s)),   // the cell is 17 wide

    row(10),
    text(8, label(u" 大学毕业学校 "_s)), cell(8),
    text(13, column(u"dxbyyx"_s)), cell(13),
    text(7, label(u"大学毕业时间"_s)), cell(7),
    text(7, column(u"dxbny"_s, Form::Year)),
    text(14, label(u"年"_s)),
    moveTo(35),
    text(5, column(u"dxbny"_s, Form::Month)),
    text(10, label(u"月"_s)),

    row(12),
    text(8, label(u" 大学毕业专业 "_s)), cell(8),
    text(13, column(u"dxbzy"_s)), cell(13),
    text(10, label(u"获学士学位学科门类"_s)), cell(10),
    text(10, column(u"hxsxwxkml"_s)),   // the cell is 11 wide

    row(14),
    text(8, label(u" 指导教师姓名 "_s)), cell(8),
    text(5, column(u"dsxm"_s)), cell(5),
    text(3, label(u"性 别"_s)), cell(3),
    text(2, column(u"dsxb"_s)), cell(2),
    text(3, label(u"职 称"_s)), cell(3),
    text(5, column(u"dszc"_s)), cell(5),
    text(5, label(u"出生年月"_s)), cell(5),
};

// Resume: header row, rules from x 4, five rows with the vertical label.
const LayoutStep resume[] = {
    row(16), cell(4),
    text(7, label(u"自何年何月"_s)), cell(7),
    text(7, label(u"至何年何月"_s)), cell(7),
    text(16, label(u"在 何 单 位 工 作 或 学 习"_s)), cell(16),
    text(8, label(u"职 务 或 职 称"_s)),

    rule(4, 42, 18), rule(4, 42, 20), rule(4, 42, 22), rule(4, 42, 24), rule(4, 42, 26),

    row(18), text(4, label(u"个"_s)), cell(4), cell(7), cell(7), cell(16),
    row(20), text(4, label(u"人"_s)), cell(4), cell(7), cell(7), cell(16),
    row(22), text(4, label(u"简"_s)), cell(4), cell(7), cell(7), cell(16),
    row(24), text(4, label(u"历"_s)), cell(4), cell(7), cell(7), cell(16),
    row(26), cell(4), cell(7), cell(7), cell(16),

    rule(0, 42, 28),
};

const QString dateLine = u"年     月     日"_s;

// The three opinion blocks: label column x 0-4, open area x 4-42.
const LayoutStep opinions[] = {
    row(28), text(4, label(u"指  导"_s)), cell(4),
    row(30), text(4, label(u"教  师"_s)), cell(4),
    row(32), text(4, label(u"推  荐"_s)), cell(4),
    row(34), text(4, label(u"意  见"_s)), cell(4),
    textAtY(4, 34, 30, label(u"        指导教师签名:"_s)),
    textAtY(32, 34, 8, label(dateLine)),
    rule(0, 42, 36),

    row(36), text(4, label(u"院、系"_s)), cell(4),
    row(38), text(4, label(u"所  推"_s)), cell(4),
    row(40), text(4, label(u"荐意见"_s)), cell(4),
    row(42), cell(4),
    textAtY(4, 42, 30, label(u"院长(主任、所长)签名:"_s)),
    textAtY(32, 42, 8, label(dateLine)),
    rule(0, 42, 44),

    row(44), text(4, label(u"学  位"_s)), cell(4),
    row(46), text(4, label(u"评  定"_s)), cell(4),
    row(48), text(4, label(u"分  委"_s)), cell(4),
    row(50), text(4, label(u"员  会"_s)), cell(4),
    textAtY(4, 50, 30, label(u"学位评定分委员会(学科)主席签名："_s)),
    row(52), text(4, label(u"意  见"_s)), cellTall(4, 3),   // down to the frame's bottom
    textAtY(32, 53, 8, label(dateLine)),
};

} // namespace

void pageApplyMaster1(PageContext &page, DrawTarget &target, float lineWidth)
{
    PageCanvas &c = page.canvas;
    c.openStandardPage(target, lineWidth, title);
    runLayout(page, target, dataRows);
    runLayout(page, target, resume);
    runLayout(page, target, opinions);
    c.standardFooter(target, page.record.text(u"xh"_s), page.record.text(u"xm"_s));
}

namespace {
const PageRegistration reg{u"pageApplyMaster1"_s, u"硕士学位申请表(一)"_s, u"学历硕士数据库"_s,
                           pageApplyMaster1};
}
