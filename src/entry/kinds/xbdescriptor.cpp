/*
 * Builds the single shared descriptor for the XB entry window: which column each box edits, where
 * boxes sit on five pages, how code and name boxes pair up, where Enter moves focus and what a new
 * record starts with. Each kRows row becomes the box at the same index, so row order is column
 * order, and inserting or reordering a row shifts every later box index. buildXb creates the boxes
 * first and then resolves every later reference by column tag. As a result, the layout, pairs,
 * jumps and derivation all hold plain box indices. xbDescriptor builds the object on first use and
 * returns the same const object after that.
 */
#include "entry/descriptorbuild.h"
#include "entry/kinds/frmeditxb.h"

using namespace Qt::StringLiterals;
using namespace descriptorbuild;

namespace {

// Box i edits column i.
constexpr BoxRow kRows[] = {
    // Tab 0 (自然属性)
    {u"Xh", u"学号", 1, 's', u"", 'r', u""},
    {u"Xm", u"姓名", 1, 's', u"", 'r', u""},
    {u"Sfzh", u"身份证号码", 1, 's', u"", 'r', u""},
    {u"Xbm", u"", 1, 'h', u"", '-', u"t:xbm"},
    {u"Xb", u"性别", 1, 's', u"", 'r', u"t:xbm"},
    {u"Mzm", u"", 1, 'h', u"01", '-', u"t:mzm"},
    {u"Mz", u"民族", 1, 's', u"汉族", 'r', u"t:mzm"},
    {u"Zzmmm", u"", 1, 'h', u"", '-', u"t:zzmmm"},
    {u"Zzmm", u"政治面貌", 1, 's', u"", 'r', u"t:zzmmm"},
    {u"Csrq", u"出生日期", 1, 's', u"", 'r', u""},
    {u"Jg", u"籍贯", 1, 's', u"", 'r', u""},
    {u"Xxfsm", u"", 1, 'h', u"", '-', u"t:xxfsm"},
    {u"Xxfs", u"学习方式", 1, 's', u"", 'r', u"t:xxfsm"},
    {u"Gbm", u"", 1, 'h', u"156", '-', u"t:gbm"},
    {u"Gb", u"国别", 1, 's', u"中国", 'r', u"t:gbm"},
    {u"Lqlbm", u"", 1, 'h', u"", '-', u"t:lqlbm"},
    {u"Lqlb", u"录取类别", 1, 's', u"", 'r', u"t:lqlbm"},
    {u"Rxny", u"入学时间", 1, 's', u"", 'r', u""},
    {u"Xlm", u"", 1, 'h', u"", '-', u"t:xlm"},
    {u"Rbqxl", u"入博前学历", 1, 's', u"", 'r', u"t:xlm"},
    {u"Dxbyyxm", u"大学毕业学校码", 1, 's', u"", 'r', u"t:dxbyyxm"},
    {u"Dxbyyx", u"大学毕业学校", 1, 's', u"", 'r', u"t:dxbyyxm"},
    {u"Dxbny", u"大学毕业时间", 1, 's', u"", 'r', u""},
    {u"Dxbzy", u"大学毕业专业", 1, 's', u"", 'r', u"t:dxbzy"},
    {u"Hxsmlm", u"获学士学科门类码", 1, 's', u"", 'g', u"t:xkmlm"},
    {u"Hxsml", u"获学士学科门类", 1, 's', u"", 'g', u"t:xkmlm"},
    {u"Sxsdwm", u"授学士学位单位码", 1, 's', u"", 'g', u"t:dxbyyxm"},
    {u"Sxsdw", u"获学士学位单位", 1, 's', u"", 'g', u"t:dxbyyxm"},
    {u"Hszydm", u"获硕学位专业代码", 1, 's', u"", 'g', u"t:bsxkzydm"},
    {u"Hszymc", u"获硕士专业名称", 1, 's', u"", 'g', u"t:bsxkzydm"},
    {u"Hsmlm", u"获硕士学科门类码", 1, 's', u"", 'g', u"t:xkmlm"},
    {u"Hsml", u"获硕士学科门类", 1, 's', u"", 'g', u"t:xkmlm"},
    {u"Ssbyyxm", u"硕士毕业院校码", 1, 's', u"", 'g', u"t:dxbyyxm"},
    {u"Ssbyyx", u"硕士毕业院校", 1, 's', u"", 'g', u"t:dxbyyxm"},
    {u"Hsxwrq", u"获硕时间", 1, 's', u"", 'g', u""},
    {u"Ssxwdwm", u"授硕单位代码", 1, 's', u"", 'g', u"t:bsdw"},
    {u"Ssxwdw", u"授硕单位", 1, 's', u"", 'g', u"t:bsdw"},
    // Tab 1 (答辩属性)
    {u"Sbdwm", u"博士培养单位代码", 2, 'd', u"93071", 'r', u""},
    {u"Sbdw", u"博士培养单位", 2, 'd', u"Halvenor", 'r', u""},
    {u"Hbzydm", u"拟申请博士专业码", 2, 's', u"", 'r', u"t:bsxkzydm"},
    {u"Hbzymc", u"拟申请博士专业名称", 2, 's', u"", 'r', u"t:bsxkzydm"},
    {u"Hbmlm", u"拟申请博士门类码", 2, 's', u"", 'r', u"t:xkmlm"},
    {u"Hbml", u"拟申请博士学科门类", 2, 's', u"", 'r', u"t:xkmlm"},
    {u"Yjxkdm", u"一级学科代码", 2, 's', u"", 'r', u"t:yjxk"},
    {u"Yjxkmc", u"一级学科名称", 2, 's', u"", 'r', u"t:yjxk"},
    {u"Sfyjsy", u"是否按一级学科授予", 2, 's', u"否", 'r', u"yn"},
    {u"Fpdwlbm", u"分配单位类别码", 2, 's', u"", 'b', u"t:fpdw"},
    {u"Fpdwlb", u"分配单位类别", 2, 's', u"", 'b', u"t:fpdw"},
    {u"Lwqzrq", u"论文起止日期", 2, 's', u"", 'r', u"h:1011"},
    {u"Lwzs", u"论文字数", 2, 's', u"", 'r', u""},
    {u"Lwdbrq", u"论文答辩日期", 2, 's', u"", 'r', u""},
    {u"Lwlxm", u"", 2, 'h', u"", '-', u"t:lwlxm"},
    {u"Lwlx", u"论文类型", 2, 's', u"", 'r', u"t:lwlxm"},
    {u"Lwxtlym", u"", 2, 'h', u"", '-', u"t:lwxtlym"},
    {u"Lwxtly", u"选题来源", 2, 's', u"", 'r', u"t:lwxtlym"},
    {u"Lwztc", u"主题词", 2, 's', u"", 'r', u"h:1001"},
    {u"Bslwtm", u"博士论文题目", 2, 's', u"", 'r', u"h:1004"},
    {u"Dsxm", u"姓  名", 2, 's', u"", 'r', u""},
    {u"Dsxb", u"性别", 2, 's', u"", 'g', u"t:xbm"},
    {u"Dsnl", u"年龄", 2, 's', u"", 'g', u""},
    {u"Dszc", u"职称", 2, 's', u"", 'r', u"title2"},
    {u"Dssfzh", u"身份证号", 2, 's', u"", 'g', u""},
    {u"Dsdh", u"代号", 2, 's', u"", 'g', u""},
    {u"Dsdw", u"单位", 2, 's', u"", 'g', u""},
    {u"Gnkw", u"国 内 刊 物", 2, 's', u"0", 'g', u""},
    {u"Gwkw", u"国外刊物", 2, 's', u"0", 'g', u""},
    {u"Gnhy", u"国内会议", 2, 's', u"0", 'g', u""},
    {u"Gjhy", u"国外会议", 2, 's', u"0", 'g', u""},
    {u"Sci", u"被SCI收录数", 2, 's', u"0", 'g', u""},
    {u"Ei", u"被EI收录数", 2, 's', u"0", 'g', u""},
    {u"Istp", u"被ISTP收录数", 2, 's', u"0", 'g', u""},
    {u"Zls", u"专利数", 2, 's', u"0", 'g', u""},
    {u"Gj1", u"国家级一等奖", 2, 's', u"0", 'g', u""},
    {u"Gj2", u"二等奖", 2, 's', u"0", 'g', u""},
    {u"Gj3", u"三等奖", 2, 's', u"0", 'g', u""},
    {u"Gj4", u"四等奖", 2, 's', u"0", 'g', u""},
    {u"Sb1", u"省部级一等奖", 2, 's', u"0", 'g', u""},
    {u"Sb2", u"二等奖", 2, 's', u"0", 'g', u""},
    {u"Sb3", u"三等奖", 2, 's', u"0", 'g', u""},
    {u"Bz", u"备注", 2, 's', u"", 'g', u""},
    {u"Hbxwrq", u"", 2, 'h', u"", '-', u""},
    {u"Bsxwzsbh", u"", 2, 'h', u"", '-', u""},
    // Tab 2 (审评属性): reviewers one and two, then peer experts one to five.
    {u"Lwpy1", u"姓    名", 3, 's', u"", 'r', u"h:1002"},
    {u"Gzdw1", u"工作单位", 3, 's', u"", 'r', u"h:1002"},
    {u"Zc1", u"职    称", 3, 's', u"", 'r', u"h:1002"},
    {u"Py1bdf", u"是否博导", 3, 's', u"", 'r', u""},
    {u"Lwpy2", u"姓    名", 3, 's', u"", 'r', u"h:1002"},
    {u"Gzdw2", u"工作单位", 3, 's', u"", 'r', u"h:1002"},
    {u"Zc2", u"职    称", 3, 's', u"", 'r', u"h:1002"},
    {u"Py2bdf", u"是否博导", 3, 's', u"", 'r', u""},
    {u"Thzjxm1", u"姓    名", 3, 's', u"", 'r', u"h:1007"},
    {u"Thzjdw1", u"工作单位", 3, 's', u"", 'r', u"h:1007"},
    {u"Thzjzc1", u"职    称", 3, 's', u"", 'r', u"h:1007"},
    {u"Th1bdf", u"是否博导", 3, 's', u"", 'r', u""},
    {u"Thzjxm2", u"姓    名", 3, 's', u"", 'r', u"h:1007"},
    {u"Thzjdw2", u"工作单位", 3, 's', u"", 'r', u"h:1007"},
    {u"Thzjzc2", u"职    称", 3, 's', u"", 'r', u"h:1007"},
    {u"Th2bdf", u"是否博导", 3, 's', u"", 'r', u""},
    {u"Thzjxm3", u"姓    名", 3, 's', u"", 'r', u"h:1007"},
    {u"Thzjdw3", u"工作单位", 3, 's', u"", 'r', u"h:1007"},
    {u"Thzjzc3", u"职    称", 3, 's', u"", 'r', u"h:1007"},
    {u"Th3bdf", u"是否博导", 3, 's', u"", 'r', u""},
    {u"Thzjxm4", u"姓    名", 3, 's', u"", 'g', u"h:1007"},
    {u"Thzjdw4", u"工作单位", 3, 's', u"", 'g', u"h:1007"},
    {u"Thzjzc4", u"职    称", 3, 's', u"", 'g', u"h:1007"},
    {u"Th4bdf", u"是否博导", 3, 's', u"", 'g', u""},
    {u"Thzjxm5", u"姓    名", 3, 's', u"", 'g', u"h:1007"},
    {u"Thzjdw5", u"工作单位", 3, 's', u"", 'g', u"h:1007"},
    {u"Thzjzc5", u"职    称", 3, 's', u"", 'g', u"h:1007"},
    {u"Th5bdf", u"是否博导", 3, 's', u"", 'g', u""},
    {u"Byjfx", u"研究生研究方向", 3, 's', u"", 'r', u""},
    {u"Szdw", u"所在培养单位", 3, 's', u"", 'r', u"col"},
    {u"Zxkycg", u"研究生在学期间科研成果", 3, 'd', u"", 'b', u""},
    {u"Dwhjy", u"答 辩 委 员 会 决 议", 3, 'd', u"", 'b', u""},
    // Tab 3 (专家属性): the defence committee.
    {u"Dwhzx", u"姓    名", 4, 's', u"", 'r', u"h:1006"},
    {u"Zxgzdw", u"工作单位", 4, 's', u"", 'r', u"h:1006"},
    {u"Zxzc", u"职    称", 4, 's', u"", 'r', u"h:1006"},
    {u"Zxbdf", u"是否博导", 4, 's', u"", 'r', u""},
    {u"Dwhcy1", u"姓    名", 4, 's', u"", 'r', u"h:1006"},
    {u"Cygzdw1", u"工作单位", 4, 's', u"", 'r', u"h:1006"},
    {u"Cyzc1", u"职    称", 4, 's', u"", 'r', u"h:1006"},
    {u"Dcy1bdf", u"是否博导", 4, 's', u"", 'r', u""},
    {u"Dwhcy2", u"姓    名", 4, 's', u"", 'r', u"h:1006"},
    {u"Cygzdw2", u"工作单位", 4, 's', u"", 'r', u"h:1006"},
    {u"Cyzc2", u"职    称", 4, 's', u"", 'r', u"h:1006"},
    {u"Dcy2bdf", u"是否博导", 4, 's', u"", 'r', u""},
    {u"Dwhcy3", u"姓    名", 4, 's', u"", 'r', u"h:1006"},
    {u"Cygzdw3", u"工作单位", 4, 's', u"", 'r', u"h:1006"},
    {u"Cyzc3", u"职    称", 4, 's', u"", 'r', u"h:1006"},
    {u"Dcy3bdf", u"是否博导", 4, 's', u"", 'r', u""},
    {u"Dwhcy4", u"姓    名", 4, 's', u"", 'r', u"h:1006"},
    {u"Cygzdw4", u"工作单位", 4, 's', u"", 'r', u"h:1006"},
    {u"Cyzc4", u"职    称", 4, 's', u"", 'r', u"h:1006"},
    {u"Dcy4bdf", u"是否博导", 4, 's', u"", 'r', u""},
    {u"Dwhcy5", u"姓    名", 4, 's', u"", 'g', u"h:1006"},
    {u"Cygzdw5", u"工作单位", 4, 's', u"", 'g', u"h:1006"},
    {u"Cyzc5", u"职    称", 4, 's', u"", 'g', u"h:1006"},
    {u"Dcy5bdf", u"是否博导", 4, 's', u"", 'g', u""},
    {u"Dwhcy6", u"姓    名", 4, 's', u"", 'g', u"h:1006"},
    {u"Cygzdw6", u"工作单位", 4, 's', u"", 'g', u"h:1006"},
    {u"Cyzc6", u"职    称", 4, 's', u"", 'g', u"h:1006"},
    {u"Dcy6bdf", u"是否博导", 4, 's', u"", 'g', u""},
    // Tab 0 again: the university and the division.
    {u"Pydwm", u"", 1, 'x', u"93071", '-', u""},
    {u"Pydw", u"", 1, 'x', u"Halvenor", '-', u""},
    {u"Szxb", u"申请博士学位专业所在学部", 1, 's', u"", 'r', u"t:szxb"},
    // Tab 3 again: reviewer three and peer experts six to ten, never shown.
    {u"lwpy3", u"", 4, 'h', u"", '-', u"h:1002"},
    {u"Gzdw3", u"", 4, 'h', u"", '-', u"h:1002"},
    {u"Zc3", u"", 4, 'h', u"", '-', u"h:1002"},
    {u"Py3bdf", u"", 4, 'h', u"", '-', u""},
    {u"Thzjxm6", u"", 4, 'h', u"", '-', u"h:1007"},
    {u"Thzjdw6", u"", 4, 'h', u"", '-', u"h:1007"},
    {u"Thzjzc6", u"", 4, 'h', u"", '-', u"h:1007"},
    {u"Th6bdf", u"", 4, 'h', u"", '-', u""},
    {u"Thzjxm7", u"", 4, 'h', u"", '-', u"h:1007"},
    {u"Thzjdw7", u"", 4, 'h', u"", '-', u"h:1007"},
    {u"Thzjzc7", u"", 4, 'h', u"", '-', u"h:1007"},
    {u"Th7bdf", u"", 4, 'h', u"", '-', u""},
    {u"Thzjxm8", u"", 4, 'h', u"", '-', u"h:1007"},
    {u"Thzjdw8", u"", 4, 'h', u"", '-', u"h:1007"},
    {u"Thzjzc8", u"", 4, 'h', u"", '-', u"h:1007"},
    {u"Th8bdf", u"", 4, 'h', u"", '-', u""},
    {u"Thzjxm9", u"", 4, 'h', u"", '-', u"h:1007"},
    {u"Thzjdw9", u"", 4, 'h', u"", '-', u"h:1007"},
    {u"Thzjzc9", u"", 4, 'h', u"", '-', u"h:1007"},
    {u"Th9bdf", u"", 4, 'h', u"", '-', u""},
    {u"Thzjxm10", u"", 4, 'h', u"", '-', u"h:1007"},
    {u"Thzjdw10", u"", 4, 'h', u"", '-', u"h:1007"},
    {u"Thzjzc10", u"", 4, 'h', u"", '-', u"h:1007"},
    {u"Th10bdf", u"", 4, 'h', u"", '-', u""},
};

// Fills a fresh descriptor in a fixed order: identity and sizes, boxes from kRows, fields that
// point at single boxes, layout, memo notes, pairs, jumps, derivation, new-record values and
// traits. Every at() and boxes() call needs appendBoxes to have run first, because they resolve
// tags against the boxes it created.
EntryDescriptor buildXb()
{
    EntryDescriptor d;
    // The kind number this descriptor carries; the XS builder sets 1 and the ZS builder sets 3.
    d.kind = 2;
    d.kindCode = u"XB"_s;
    d.section = u"学历博士数据库"_s;
    d.caption = u"学历博士数据输入"_s;
    // Five page titles; d.layout below gives one list of lines per title, in this order, and the
    // fifth list is empty.
    d.pages = {u"自然属性"_s, u"答辩属性"_s, u"审评属性"_s, u"专家属性"_s, u"论文摘要"_s};
    // Sizes are in twips, at 1440 per inch, so the page is about 4.9 by 4.8 inches and the list
    // about 1.9 by 1.5 inches.
    d.pageTwips = QSize(7095, 6945);
    d.listTwips = QSize(2796, 2220);
    d.majorColumn = u"HBZYMC"_s;
    // After this, box i edits the column of kRows row i; a tag used below that has no row in kRows
    // has no box to resolve to.
    appendBoxes(d, kRows);

    // at() turns one column tag into its box index, and boxes() turns a list of tags into indices
    // in the same order; row() and gridRow() receive them in that order.
    const auto at = [&d](const char16_t *tag) { return boxOfColumn(d, tag); };
    const auto boxes = [&d](std::initializer_list<const char16_t *> tags) { return columnBoxes(d, tags); };

    // Xh is kRows row 0, so keyBox is box 0, the same box newRecordFocus names further down.
    d.keyBox = at(u"Xh");
    d.jgBox = at(u"Jg");
    // This writes into the Szdw box that appendBoxes already built, linking its "col" lookup to
    // the Szxb box.
    d.boxes[at(u"Szdw")].lookup.divisionBox = at(u"Szxb");

    // The fifteen count boxes are the ones kRows starts at "0"; they are right-aligned. Bz and the
    // two memo boxes are left-aligned next, and every other box keeps the alignment appendBoxes
    // gave it.
    for (int i : boxes({u"Gnkw", u"Gwkw", u"Gnhy", u"Gjhy", u"Sci", u"Ei", u"Istp", u"Zls", u"Gj1", u"Gj2",
                        u"Gj3", u"Gj4", u"Sb1", u"Sb2", u"Sb3"}))
        d.boxes[i].align = Qt::AlignRight;
    for (int i : boxes({u"Bz", u"Zxkycg", u"Dwhjy"}))
        d.boxes[i].align = Qt::AlignLeft;

    // Column captions for the four-column grids on pages three and four; every gridRow below
    // passes exactly four boxes to match them.
    const QStringList experts = {u"姓    名"_s, u"工作单位"_s, u"职    称"_s, u"是否博导"_s};
    // One list per page, in d.pages order. A bool list beside a row runs parallel to its boxes, so
    // {false, true} marks only Jg and {true} marks Bslwtm. Page three has seven grid rows, for
    // reviewers one and two and peer experts one to five, then a Gap line. Hidden 'h' rows, such
    // as reviewer three and experts six to ten, and the 'x' rows Pydwm and Pydw appear in no line.
    d.layout = {
        {
            heading(u"客观情况"_s),
            row(boxes({u"Xh", u"Xm", u"Sfzh"})),
            row(boxes({u"Xb", u"Mz", u"Zzmm"})),
            row(boxes({u"Csrq", u"Jg"}), {false, true}),
            row(boxes({u"Xxfs", u"Gb", u"Lqlb"})),
            row(boxes({u"Rxny", u"Rbqxl"})),
            heading(u"大学情况"_s),
            row(boxes({u"Dxbyyxm", u"Dxbyyx"})),
            row(boxes({u"Dxbny", u"Dxbzy"})),
            row(boxes({u"Hxsmlm", u"Hxsml"})),
            row(boxes({u"Sxsdwm", u"Sxsdw"})),
            heading(u"硕士情况"_s),
            row(boxes({u"Hszydm", u"Hszymc"})),
            row(boxes({u"Hsmlm", u"Hsml"})),
            row(boxes({u"Ssbyyxm", u"Ssbyyx"})),
            row(boxes({u"Hsxwrq", u"Ssxwdwm"})),
            row(boxes({u"Ssxwdw", u"Szxb"})),
        },
        {
            row(boxes({u"Sbdwm", u"Sbdw"})),
            row(boxes({u"Hbzydm", u"Hbzymc"})),
            row(boxes({u"Hbmlm", u"Hbml"})),
            row(boxes({u"Yjxkdm", u"Yjxkmc", u"Sfyjsy"})),
            row(boxes({u"Fpdwlbm", u"Fpdwlb"})),
            row(boxes({u"Lwqzrq", u"Lwzs"})),
            row(boxes({u"Lwdbrq", u"Lwlx"})),
            row(boxes({u"Lwxtly", u"Lwztc"})),
            row(boxes({u"Bslwtm"}), {true}),
            heading(u"导师情况"_s),
            row(boxes({u"Dsxm", u"Dsxb", u"Dsnl", u"Dszc"})),
            row(boxes({u"Dssfzh", u"Dsdh", u"Dsdw"})),
            heading(u"发表论文数"_s),
            row(boxes({u"Gnkw", u"Gwkw", u"Gnhy", u"Gjhy"})),
            row(boxes({u"Sci", u"Ei", u"Istp", u"Zls"})),
            heading(u"获奖次数"_s),
            row(boxes({u"Gj1", u"Gj2", u"Gj3", u"Gj4"})),
            row(boxes({u"Sb1", u"Sb2", u"Sb3", u"Bz"})),
        },
        {
            gridHeader(experts),
            gridRow(u"评阅人一"_s, boxes({u"Lwpy1", u"Gzdw1", u"Zc1", u"Py1bdf"})),
            gridRow(u"评阅人二"_s, boxes({u"Lwpy2", u"Gzdw2", u"Zc2", u"Py2bdf"})),
            gridRow(u"评阅人三"_s, boxes({u"Thzjxm1", u"Thzjdw1", u"Thzjzc1", u"Th1bdf"})),
            gridRow(u"评阅人四"_s, boxes({u"Thzjxm2", u"Thzjdw2", u"Thzjzc2", u"Th2bdf"})),
            gridRow(u"评阅人五"_s, boxes({u"Thzjxm3", u"Thzjdw3", u"Thzjzc3", u"Th3bdf"})),
            gridRow(u"评阅人六"_s, boxes({u"Thzjxm4", u"Thzjdw4", u"Thzjzc4", u"Th4bdf"})),
            gridRow(u"评阅人七"_s, boxes({u"Thzjxm5", u"Thzjdw5", u"Thzjzc5", u"Th5bdf"})),
            LayoutLine{LayoutLine::Gap, {}, {}, {}, {}, {}},
            row(boxes({u"Byjfx", u"Szdw"})),
            memoRow(u"研究生在学期间科研成果"_s, at(u"Zxkycg"), u"commCG"_s),
            memoRow(u"答 辩 委 员 会 决 议"_s, at(u"Dwhjy"), u"commJY"_s),
        },
        {
            gridHeader(experts),
            gridRow(u"主    席"_s, boxes({u"Dwhzx", u"Zxgzdw", u"Zxzc", u"Zxbdf"})),
            gridRow(u"委 员 一"_s, boxes({u"Dwhcy1", u"Cygzdw1", u"Cyzc1", u"Dcy1bdf"})),
            gridRow(u"委 员 二"_s, boxes({u"Dwhcy2", u"Cygzdw2", u"Cyzc2", u"Dcy2bdf"})),
            gridRow(u"委 员 三"_s, boxes({u"Dwhcy3", u"Cygzdw3", u"Cyzc3", u"Dcy3bdf"})),
            gridRow(u"委 员 四"_s, boxes({u"Dwhcy4", u"Cygzdw4", u"Cyzc4", u"Dcy4bdf"})),
            gridRow(u"委 员 五"_s, boxes({u"Dwhcy5", u"Cygzdw5", u"Cyzc5", u"Dcy5bdf"})),
            gridRow(u"委 员 六"_s, boxes({u"Dwhcy6", u"Cygzdw6", u"Cyzc6", u"Dcy6bdf"})),
        },
        {},   // the abstract page: the window's own two text boxes
    };
    // Runs only once d.layout holds all five pages' lines, and before memoButtons is given d.
    layoutBoxes(d);
    // The first note list concerns the in-study research results, so it goes with Zxkycg's commCG
    // memo row: at most five articles and ten lines. The second concerns the committee resolution,
    // so it goes with Dwhjy's commJY row: its limit and the points the resolution must cover. This
    // follows the order of the two memo rows on page three.
    d.memoButtons = memoButtons(
        d,
        {u"注意：填写不超过五篇已正式发表的与论文相关的文章，请注明作者姓名、发表的论文题目、刊物名称及发表时间。输入内容不得超过十行。"_s},
        {u"注意：字数不得超过1000字。"_s, u"答辩委员会决议应包括以下内容："_s, u"1.论文取得的成果;"_s, u"2.论文的创新点;"_s,
         u"3.论文中存在的不足之处;"_s, u"4.论文答辩情况综述;"_s, u"5.答辩委员会对学位申请者论文答辩的结论。"_s});

    // Twenty code/name pairs, and in kRows the two rows of every pair here share one lookup spec;
    // for example, Xbm and Xb both use "t:xbm". Most codes sit in the row just before their names,
    // while Xlm pairs with Rbqxl, whose tag differs.
    for (const auto &[code, name] : std::initializer_list<std::pair<const char16_t *, const char16_t *>>{
             {u"Xbm", u"Xb"}, {u"Mzm", u"Mz"}, {u"Zzmmm", u"Zzmm"}, {u"Xxfsm", u"Xxfs"}, {u"Gbm", u"Gb"},
             {u"Lqlbm", u"Lqlb"}, {u"Xlm", u"Rbqxl"}, {u"Dxbyyxm", u"Dxbyyx"}, {u"Hxsmlm", u"Hxsml"},
             {u"Sxsdwm", u"Sxsdw"}, {u"Hszydm", u"Hszymc"}, {u"Hsmlm", u"Hsml"}, {u"Ssbyyxm", u"Ssbyyx"},
             {u"Ssxwdwm", u"Ssxwdw"}, {u"Hbzydm", u"Hbzymc"}, {u"Hbmlm", u"Hbml"}, {u"Yjxkdm", u"Yjxkmc"},
             {u"Fpdwlbm", u"Fpdwlb"}, {u"Lwlxm", u"Lwlx"}, {u"Lwxtlym", u"Lwxtly"},
         })
        d.pairs.append({at(code), at(name)});
    // Six boxes that have a lookup in kRows but no code partner. Dsxb uses the same "t:xbm" spec
    // as the Xbm/Xb pair but is not paired.
    d.singles = boxes({u"Dxbzy", u"Sfyjsy", u"Dsxb", u"Dszc", u"Szdw", u"Szxb"});
    // A text that is no item's name is not applied to the applied-for speciality's boxes.
    d.exceptFrom = at(u"Hbzydm");
    // The two ends lie six adjacent kRows rows apart: Hbzydm, Hbzymc, Hbmlm, Hbml, Yjxkdm, Yjxkmc.
    // Reordering those rows changes which boxes lie between them.
    d.exceptTo = at(u"Yjxkmc");
    // Two of these three, Hbmlm and Yjxkdm, are the category and first-level boxes that the
    // derivation below fills.
    d.listNotShown = boxes({u"Hsmlm", u"Hbmlm", u"Yjxkdm"});

    // Moves by two skip the code box before the next name box.
    const int page1 = 1, page2 = 2, page3 = 3;
    // A target's second value is a zero-based page index, while the kRows page field counts from
    // one. Hbzymc has page 2 in kRows, is laid out in d.layout[1], and is reached from Szxb with
    // page1 = 1. Bz and Szdw also move to the next page. Dcy6bdf, the last committee cell, wraps
    // back to Dwhzx on the same page.
    d.boxJumps = {
        {at(u"Rbqxl"), to(at(u"Dxbyyx"))}, {at(u"Dxbyyx"), to(at(u"Dxbny"))},
        {at(u"Dxbzy"), to(at(u"Hxsml"))}, {at(u"Hxsml"), to(at(u"Sxsdw"))}, {at(u"Sxsdw"), to(at(u"Hszymc"))},
        {at(u"Hszymc"), to(at(u"Hsml"))}, {at(u"Hsml"), to(at(u"Ssbyyx"))},
        {at(u"Ssxwdw"), to(at(u"Szxb"))}, {at(u"Szxb"), to(at(u"Hbzymc"), page1)},
        {at(u"Sfyjsy"), to(at(u"Fpdwlb"))}, {at(u"Bz"), to(at(u"Lwpy1"), page2)},
        {at(u"Szdw"), to(at(u"Dwhzx"), page3)}, {at(u"Dcy6bdf"), to(at(u"Dwhzx"))},
    };
    // The same moves as boxJumps when leaving through the list, plus Hszydm to Hsml, which
    // boxJumps lacks, and without the Bz and Dcy6bdf entries.
    d.listJumps = {
        {at(u"Rbqxl"), to(at(u"Dxbyyx"))}, {at(u"Dxbyyx"), to(at(u"Dxbny"))},
        {at(u"Dxbzy"), to(at(u"Hxsml"))}, {at(u"Hxsml"), to(at(u"Sxsdw"))}, {at(u"Sxsdw"), to(at(u"Hszymc"))},
        {at(u"Hszydm"), to(at(u"Hsml"))}, {at(u"Hszymc"), to(at(u"Hsml"))}, {at(u"Hsml"), to(at(u"Ssbyyx"))},
        {at(u"Ssxwdw"), to(at(u"Szxb"))}, {at(u"Szxb"), to(at(u"Hbzymc"), page1)},
        {at(u"Sfyjsy"), to(at(u"Fpdwlb"))}, {at(u"Szdw"), to(at(u"Dwhzx"), page3)},
    };
    // Reads the applied-for speciality code. Its category and first-level boxes, Hbmlm and Yjxkdm,
    // sit two and four rows later in kRows, and last, Sfyjsy, is the row after Yjxkmc.
    d.derivation.source = at(u"Hbzydm");
    d.derivation.category = at(u"Hbmlm");
    d.derivation.firstLevel = at(u"Yjxkdm");
    d.derivation.last = at(u"Sfyjsy");
    d.derivation.onBoxEnter = boxes({u"Hbzydm", u"Hbzymc"});
    // Copied after onBoxEnter is set, so list Enter fires on the same two boxes, Hbzydm and
    // Hbzymc.
    d.derivation.onListEnter = d.derivation.onBoxEnter;

    // Keyed by column tag text rather than box index, so these entries do not go through at().
    // Pydwm, Pydw, Sbdwm, Sbdw, Gbm, Gb, Mzm and Mz repeat the initial texts kRows already gives
    // them. Ssxwdwm, Ssxwdw and Dsdh get values that their kRows rows leave empty.
    d.newRecordDefaults = {
        {u"Pydwm"_s, u"93071"_s}, {u"Ssxwdwm"_s, u"93071"_s}, {u"Sbdwm"_s, u"93071"_s},
        {u"Pydw"_s, u"Halvenor"_s}, {u"Ssxwdw"_s, u"Halvenor"_s}, {u"Sbdw"_s, u"Halvenor"_s},
        {u"Gbm"_s, u"156"_s}, {u"Gb"_s, u"中国"_s},
        {u"Mzm"_s, u"01"_s}, {u"Mz"_s, u"汉族"_s},
        {u"Dsdh"_s, u"无"_s},
    };
    // Xh is row 0, so every new record starts with focus in box 0.
    d.newRecordFocus = at(u"Xh");

    // Seven behaviour flags are set; any flag not named here keeps the value it had when d was
    // default-constructed.
    d.traits.selectFromCaret = true;
    d.traits.enterConsumedBeforeChecks = true;
    d.traits.typeAheadWithHiddenList = true;
    d.traits.hideListWhenPageFocused = true;
    d.traits.focusPageOnScroll = true;
    d.traits.hintLabel = true;
    d.traits.clickRepeatsRowStep = true;
    return d;
}

} // namespace

// The function-local static runs buildXb on the first call only, with initialisation made
// thread-safe by C++11 rules. Every caller gets a reference to that one object, which lives until
// the program exits.
const EntryDescriptor &xbDescriptor()
{
    static const EntryDescriptor d = buildXb();
    return d;
}
