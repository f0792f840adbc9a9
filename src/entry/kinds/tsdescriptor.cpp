/*
 * Builds, once, the descriptor that drives the equivalent-education master's window. kRows gives
 * one row per column in column order, so a row's position is its box index. buildTs appends those
 * boxes, then resolves tags to indices and sets key copying, alignment, the three-page layout,
 * memo buttons, code/name pairs, jumps, the code derivation, new-record defaults and engine
 * traits. Every tag lookup needs the boxes already appended, and layoutBoxes runs after the
 * finished layout, so the steps cannot be freely reordered. tsDescriptor keeps the result in a
 * function-local static.
 */
#include "entry/descriptorbuild.h"
#include "entry/kinds/frmeditts.h"

using namespace Qt::StringLiterals;
using namespace descriptorbuild;

namespace {

// Box i edits column i. Box 0 holds the copy of the application number (box 3).
constexpr BoxRow kRows[] = {
    {u"Xh", u"", 1, 'h', u"", '-', u""},
    {u"Ssdw", u"", 1, 'x', u"Halvenor", '-', u""},
    {u"Ssdwm", u"", 1, 'x', u"93071", '-', u""},
    {u"Sqhm", u"申请号码", 1, 's', u"", 'r', u""},
    {u"Xm", u"姓名", 1, 's', u"", 'r', u""},
    {u"Sfzh", u"身份证号码", 1, 's', u"", 'r', u""},
    {u"Xbm", u"", 1, 'h', u"", '-', u""},
    {u"Xb", u"性别", 1, 's', u"", 'r', u"t:xbm"},
    {u"Mzm", u"", 1, 'h', u"01", '-', u""},
    {u"Mz", u"民族", 1, 's', u"汉族", 'r', u"t:mzm"},
    {u"Zzmmm", u"", 1, 'h', u"", '-', u""},
    {u"Zzmm", u"政治面貌", 1, 's', u"", 'r', u"t:zzmmm"},
    {u"Csrq", u"出生日期", 1, 's', u"", 'r', u""},
    {u"Jg", u"籍贯", 1, 's', u"", 'r', u""},
    {u"Xxfsm", u"", 1, 'h', u"", '-', u""},
    {u"Xxfs", u"学习方式", 1, 's', u"", 'r', u"t:xxfsm"},
    {u"Gbm", u"", 1, 'h', u"156", '-', u""},
    {u"Gb", u"国别", 1, 's', u"中国", 'r', u"t:gbm"},
    {u"Sqrq", u"申请日期", 1, 's', u"", 'r', u""},
    {u"Gzdw", u"工作单位", 1, 's', u"", 'r', u""},
    {u"Gzdwym", u"邮编", 1, 's', u"", 'r', u""},
    {u"Gzdwtxz", u"通信地址", 1, 's', u"", 'r', u""},
    {u"Sqzygznx", u"申请专业工作年限", 1, 's', u"", 'r', u""},
    {u"Xlm", u"", 1, 'h', u"", '-', u""},
    {u"Sqqxl", u"申请前学历", 1, 's', u"", 'r', u"t:xlm"},
    {u"Zyjszw", u"专业技术职称", 1, 's', u"", 'r', u"t:zyjszcm"},
    {u"Xzzw", u"行政职务", 1, 's', u"", 'r', u""},
    {u"Dxbyyxm", u"大学毕业学校码", 1, 's', u"", 'r', u"t:dxbyyxm"},
    {u"Dxbyyx", u"毕业学校", 1, 's', u"", 'r', u"t:dxbyyxm"},
    {u"Hxsny", u"获学士学位年月", 1, 's', u"", 'r', u""},
    {u"Hxszy", u"获学士专业", 1, 's', u"", 'r', u"t:dxbzy"},
    {u"Hxsmlm", u"获学士学位门类码", 1, 's', u"", 'r', u"sp:category"},
    {u"Hxsml", u"获学位门类", 1, 's', u"", 'r', u"sp:category"},
    {u"Sxsyxm", u"授学士学位院校码", 1, 's', u"", 'r', u"t:dxbyyxm"},
    {u"Sxsyx", u"授学位院校", 1, 's', u"", 'r', u"t:dxbyyxm"},
    {u"Tjr1", u"推荐人1姓名", 1, 's', u"无", 'g', u"h:1008"},
    {u"Tjr1dw", u"单位", 1, 's', u"无", 'g', u""},
    {u"Tjr1zw", u"技术职务", 1, 's', u"无", 'g', u"t:zyjszcm"},
    {u"Tjr2", u"推荐人2姓名", 1, 's', u"无", 'g', u""},
    {u"Tjr2dw", u"单位", 1, 's', u"无", 'g', u""},
    {u"Tjr2zw", u"技术职务", 1, 's', u"无", 'g', u"t:zyjszcm"},
    {u"Ybbyny", u"毕业年月", 1, 's', u"", 'g', u""},
    {u"Ybzy", u"专业", 1, 's', u"", 'g', u"t:bsxkzydm"},
    {u"Ybbyyx", u"毕业院校", 1, 's', u"", 'g', u"t:dxbyyxm"},
    {u"Hszym", u"拟申请硕士专业码", 2, 's', u"", 'r', u"sp:speciality"},
    {u"Hszy", u"拟申请硕士专业名称", 2, 's', u"", 'r', u"sp:speciality"},
    {u"Hsmlm", u"拟申请硕士门类码", 2, 's', u"", 'r', u"sp:category"},
    {u"Hsml", u"拟申请硕士学科门类", 2, 's', u"", 'r', u"sp:category"},
    {u"Yjxkdm", u"一级学科代码", 2, 's', u"", 'r', u"t:yjxk"},
    {u"Yjxkmc", u"一级学科名称", 2, 's', u"", 'r', u"t:yjxk"},
    {u"Sfyjsy", u"是否按一级学科授予", 2, 's', u"否", 'r', u"yn"},
    {u"Hdzxf", u"获得总学分", 2, 's', u"", 'r', u""},
    {u"Lwdbrq", u"论文答辩日期", 2, 's', u"", 'r', u""},
    {u"Lwlxm", u"", 2, 'h', u"", '-', u""},
    {u"Lwlx", u"论文类型", 2, 's', u"", 'r', u"t:lwlxm"},
    {u"Sslwtm", u"硕士论文题目", 2, 's', u"", 'r', u"h:1000"},
    {u"Lwztc", u"主题词", 2, 's', u"", 'r', u"h:1001"},
    {u"Zhks", u"综合考试", 2, 's', u"", 'g', u""},
    {u"Zhkscj", u"综合考试成绩", 2, 's', u"", 'g', u""},
    {u"Zhksrq", u"综合考试日期", 2, 's', u"", 'g', u""},
    {u"Zhkszshm", u"综合考试合格证号", 2, 's', u"", 'g', u""},
    {u"Wymc", u"统考外国语语种", 2, 's', u"", 'r', u"lang"},
    {u"Wycj", u"外语统考成绩", 2, 's', u"", 'r', u""},
    {u"Wytknf", u"外语统考日期", 2, 's', u"", 'r', u""},
    {u"Wytkzshm", u"外语统考合格证书号码", 2, 's', u"", 'r', u""},
    {u"Dsxm", u"姓  名", 2, 's', u"", 'r', u""},
    {u"Dsxb", u"性别", 2, 's', u"", 'g', u"t:xbm"},
    {u"Dsnl", u"年龄", 2, 's', u"", 'g', u""},
    {u"Dszw", u"职称", 2, 's', u"", 'r', u"title"},
    {u"Dssfzh", u"身份证号", 2, 's', u"", 'g', u""},
    {u"Dsdh", u"代号", 2, 's', u"无", 'g', u""},
    {u"Dsdw", u"所在单位", 2, 's', u"", 'r', u""},
    {u"Gnkwlws", u"国 内 刊 物", 2, 's', u"0", 'g', u""},
    {u"Gwkwlws", u"国外刊物", 2, 's', u"0", 'g', u""},
    {u"Gnhylws", u"国内会议", 2, 's', u"0", 'g', u""},
    {u"Gjhylws", u"国外会议", 2, 's', u"0", 'g', u""},
    {u"Sci", u"被SCI收录数", 2, 's', u"0", 'g', u""},
    {u"Ei", u"被EI收录数", 2, 's', u"0", 'g', u""},
    {u"Istp", u"被ISTP收录数", 2, 's', u"0", 'g', u""},
    {u"Zls", u"获专利数", 2, 's', u"0", 'g', u""},
    {u"Gj1", u"国家级一等奖", 2, 's', u"0", 'g', u""},
    {u"Gj2", u"二等奖", 2, 's', u"0", 'g', u""},
    {u"Gj3", u"三等奖", 2, 's', u"0", 'g', u""},
    {u"Gj4", u"四等奖", 2, 's', u"0", 'g', u""},
    {u"Sb1", u"省部级一等奖", 2, 's', u"0", 'g', u""},
    {u"Sb2", u"二等奖", 2, 's', u"0", 'g', u""},
    {u"Sb3", u"三等奖", 2, 's', u"0", 'g', u""},
    {u"Bz", u"备注", 2, 's', u"", 'g', u""},
    {u"Hsrq", u"", 2, 'h', u"", '-', u""},
    {u"Ssxwzsbh", u"", 2, 'h', u"", '-', u""},
    {u"Lwpy1", u"姓    名", 3, 's', u"", 'r', u"h:1009"},
    {u"Gzdw1", u"工作单位", 3, 's', u"", 'r', u"h:1009"},
    {u"Zc1", u"职    称", 3, 's', u"", 'r', u"h:1009"},
    {u"Lwpy2", u"姓    名", 3, 's', u"", 'r', u"h:1009"},
    {u"Gzdw2", u"工作单位", 3, 's', u"", 'r', u"h:1009"},
    {u"Zc2", u"职    称", 3, 's', u"", 'r', u"h:1009"},
    {u"Lwpy3", u"姓    名", 3, 's', u"", 'r', u"h:1009"},
    {u"Gzdw3", u"工作单位", 3, 's', u"", 'r', u"h:1009"},
    {u"Zc3", u"职    称", 3, 's', u"", 'r', u"h:1009"},
    {u"Dwhzx", u"姓    名", 3, 's', u"", 'r', u"h:1010"},
    {u"Zxgzdw", u"工作单位", 3, 's', u"", 'r', u"h:1010"},
    {u"Zxzc", u"职    称", 3, 's', u"", 'r', u"h:1010"},
    {u"Dwhcy1", u"姓    名", 3, 's', u"", 'r', u"h:1010"},
    {u"Cygzdw1", u"工作单位", 3, 's', u"", 'r', u"h:1010"},
    {u"Cyzc1", u"职    称", 3, 's', u"", 'r', u"h:1010"},
    {u"Dwhcy2", u"姓    名", 3, 's', u"", 'r', u"h:1010"},
    {u"Cygzdw2", u"工作单位", 3, 's', u"", 'r', u"h:1010"},
    {u"Cyzc2", u"职    称", 3, 's', u"", 'r', u"h:1010"},
    {u"Dwhcy3", u"姓    名", 3, 's', u"", 'r', u"h:1010"},
    {u"Cygzdw3", u"工作单位", 3, 's', u"", 'r', u"h:1010"},
    {u"Cyzc3", u"职    称", 3, 's', u"", 'r', u"h:1010"},
    {u"Dwhcy4", u"姓    名", 3, 's', u"", 'r', u"h:1010"},
    {u"Cygzdw4", u"工作单位", 3, 's', u"", 'r', u"h:1010"},
    {u"Cyzc4", u"职    称", 3, 's', u"", 'r', u"h:1010"},
    {u"Dwhcy5", u"姓    名", 3, 's', u"", 'g', u"h:1010"},
    {u"Cygzdw5", u"工作单位", 3, 's', u"", 'g', u"h:1010"},
    {u"Cyzc5", u"职    称", 3, 's', u"", 'g', u"h:1010"},
    {u"Dwhcy6", u"姓    名", 3, 's', u"", 'g', u"h:1010"},
    {u"Cygzdw6", u"工作单位", 3, 's', u"", 'g', u"h:1010"},
    {u"Cyzc6", u"职    称", 3, 's', u"", 'g', u"h:1010"},
    {u"Yjfx", u"申请者研究方向", 3, 's', u"", 'g', u""},
    {u"Zzyxs", u"申请者所在培养单位", 3, 's', u"", 'r', u"col"},
    {u"Lwqrq", u"论文开始日期", 3, 's', u"", 'r', u""},
    {u"Lwzrq", u"结束日期", 3, 's', u"", 'r', u""},
    {u"Lwgzl", u"论文工作量(月)", 3, 's', u"", 'r', u""},
    {u"Zxkycg", u"研究生在学期间科研成果", 3, 'd', u"", 'b', u""},
    {u"Dwhjy", u"答 辩 委 员 会 决 议", 3, 'd', u"", 'b', u""},
    {u"Szxb", u"申请硕士学位专业所在学部", 1, 's', u"", 'r', u"t:szxb"},
    {u"Zylx", u"专业类型", 2, 'd', u"同等学力", 'r', u""},
};

// Column order in kRows is independent of the page layout. Szxb and Zylx come last yet show on
// pages one and two, because the layout below places boxes by tag. Lwqrq, Lwzrq and Lwgzl must
// stay adjacent, since frmEditTS reads the start date at box - 1 and writes the months at box + 1.
EntryDescriptor buildTs()
{
    EntryDescriptor d;
    d.kind = 5;
    d.kindCode = u"TS"_s;
    d.section = u"同等学力硕士数据库"_s;
    d.caption = u"同等学力硕士数据输入"_s;
    d.pages = {u"第一页(自然属性)"_s, u"第二页(答辩属性)"_s, u"第三页(审评属性)"_s};
    d.pageTwips = QSize(7092, 6036);
    d.listTwips = QSize(2175, 1860);
    d.majorColumn = u"HSZY"_s;
    // Must precede every at() and boxes() call below, because they search the boxes this appends.
    appendBoxes(d, kRows);

    // Both capture d by reference and turn column tags into box indices through d's current boxes.
    const auto at = [&d](const char16_t *tag) { return boxOfColumn(d, tag); };
    const auto boxes = [&d](std::initializer_list<const char16_t *> tags) { return columnBoxes(d, tags); };

    // The user types the application number; the key column holds its copy.
    d.keyBox = at(u"Sqhm");
    d.jgBox = at(u"Jg");
    d.copyFromTag = u"Sqhm"_s;
    d.copyToBox = at(u"Xh");
    // Zzyxs, whose row names the col lookup, gets Szxb as its division box; both are also in
    // d.singles.
    d.boxes[at(u"Zzyxs")].lookup.divisionBox = at(u"Szxb");

    // Right-aligned: the comprehensive-exam score and the fifteen counts whose kRows default is 0.
    for (int i : boxes({u"Zhkscj", u"Gnkwlws", u"Gwkwlws", u"Gnhylws", u"Gjhylws", u"Sci", u"Ei", u"Istp",
                        u"Zls", u"Gj1", u"Gj2", u"Gj3", u"Gj4", u"Sb1", u"Sb2", u"Sb3"}))
        d.boxes[i].align = Qt::AlignRight;
    // Left-aligned: five code boxes that no layout row places, plus Bz and the two memo boxes
    // Zxkycg and Dwhjy.
    for (int i : boxes({u"Xbm", u"Mzm", u"Zzmmm", u"Xxfsm", u"Gbm", u"Bz", u"Zxkycg", u"Dwhjy"}))
        d.boxes[i].align = Qt::AlignLeft;

    // One header serves both grids on page three; each reviewer and committee row holds a name,
    // unit and title box.
    const QStringList people = {u"姓    名"_s, u"工作单位"_s, u"职    称"_s};
    // One list per entry of d.pages, in the same order. Xh, Ssdw, Ssdwm, Hsrq, Ssxwzsbh and the
    // code boxes Xbm, Mzm, Zzmmm, Xxfsm, Gbm, Xlm and Lwlxm get no place on a page. Zylx opens
    // page two although its kRows row is last.
    d.layout = {
        {
            heading(u"客观情况"_s),
            row(boxes({u"Sqhm", u"Xm", u"Sfzh"})),
            row(boxes({u"Xb", u"Mz", u"Zzmm"})),
            row(boxes({u"Csrq", u"Jg"}), {false, true}),
            row(boxes({u"Xxfs", u"Gb", u"Sqrq"})),
            row(boxes({u"Gzdw", u"Gzdwym", u"Gzdwtxz"})),
            row(boxes({u"Sqzygznx", u"Sqqxl"})),
            row(boxes({u"Zyjszw", u"Xzzw"})),
            heading(u"大学情况"_s),
            row(boxes({u"Dxbyyxm", u"Dxbyyx"})),
            row(boxes({u"Hxsny", u"Hxszy"})),
            row(boxes({u"Hxsmlm", u"Hxsml"})),
            row(boxes({u"Sxsyxm", u"Sxsyx"})),
            row(boxes({u"Szxb"})),
            heading(u"推荐人情况"_s),
            row(boxes({u"Tjr1", u"Tjr1dw", u"Tjr1zw"})),
            row(boxes({u"Tjr2", u"Tjr2dw", u"Tjr2zw"})),
            heading(u"研生班情况"_s),
            row(boxes({u"Ybbyny", u"Ybzy", u"Ybbyyx"})),
        },
        {
            heading(u"申请硕士情况"_s),
            row(boxes({u"Zylx"})),
            row(boxes({u"Hszym", u"Hszy"})),
            row(boxes({u"Hsmlm", u"Hsml"})),
            row(boxes({u"Yjxkdm", u"Yjxkmc", u"Sfyjsy"})),
            row(boxes({u"Hdzxf", u"Lwdbrq", u"Lwlx"})),
            row(boxes({u"Sslwtm", u"Lwztc"})),
            row(boxes({u"Zhks", u"Zhkscj", u"Zhksrq"})),
            row(boxes({u"Zhkszshm", u"Wymc", u"Wycj"})),
            row(boxes({u"Wytknf", u"Wytkzshm"})),
            heading(u"导师属性"_s),
            row(boxes({u"Dsxm", u"Dsxb", u"Dsnl", u"Dszw"})),
            row(boxes({u"Dssfzh", u"Dsdh", u"Dsdw"})),
            heading(u"发表论文数"_s),
            row(boxes({u"Gnkwlws", u"Gwkwlws", u"Gnhylws", u"Gjhylws"})),
            row(boxes({u"Sci", u"Ei", u"Istp", u"Zls"})),
            heading(u"获奖次数"_s),
            row(boxes({u"Gj1", u"Gj2", u"Gj3", u"Gj4"})),
            row(boxes({u"Sb1", u"Sb2", u"Sb3", u"Bz"})),
        },
        {
            gridHeader(people),
            gridRow(u"评阅人一"_s, boxes({u"Lwpy1", u"Gzdw1", u"Zc1"})),
            gridRow(u"评阅人二"_s, boxes({u"Lwpy2", u"Gzdw2", u"Zc2"})),
            gridRow(u"评阅人三"_s, boxes({u"Lwpy3", u"Gzdw3", u"Zc3"})),
            gridHeader(people),
            gridRow(u"主    席"_s, boxes({u"Dwhzx", u"Zxgzdw", u"Zxzc"})),
            gridRow(u"委 员 一"_s, boxes({u"Dwhcy1", u"Cygzdw1", u"Cyzc1"})),
            gridRow(u"委 员 二"_s, boxes({u"Dwhcy2", u"Cygzdw2", u"Cyzc2"})),
            gridRow(u"委 员 三"_s, boxes({u"Dwhcy3", u"Cygzdw3", u"Cyzc3"})),
            gridRow(u"委 员 四"_s, boxes({u"Dwhcy4", u"Cygzdw4", u"Cyzc4"})),
            gridRow(u"委 员 五"_s, boxes({u"Dwhcy5", u"Cygzdw5", u"Cyzc5"})),
            gridRow(u"委 员 六"_s, boxes({u"Dwhcy6", u"Cygzdw6", u"Cyzc6"})),
            row(boxes({u"Yjfx", u"Zzyxs"})),
            row(boxes({u"Lwqrq", u"Lwzrq", u"Lwgzl"})),
            memoRow(u"研究生在学期间科研成果"_s, at(u"Zxkycg"), u"commCG"_s),
            memoRow(u"答 辩 委 员 会 决 议"_s, at(u"Dwhjy"), u"commJY"_s),
        },
    };
    // Runs only once d.layout holds all three pages.
    layoutBoxes(d);
    // Two note lists, one for each memo row above; frmMemo caps typing at kTypedLimit (1000)
    // whichever note is shown.
    d.memoButtons = memoButtons(d, {u"注意：字数限制在1000字以内。"_s}, {u"注意：字数限制在200 - 500字以内。"_s});

    // Each entry links a code box to its name box, both found by tag. Xlm pairs with Sqqxl rather
    // than a same-stem name, and Dxbyyxm and Dxbyyx share the dxbyyxm table.
    for (const auto &[code, name] : std::initializer_list<std::pair<const char16_t *, const char16_t *>>{
             {u"Xbm", u"Xb"}, {u"Mzm", u"Mz"}, {u"Zzmmm", u"Zzmm"}, {u"Xxfsm", u"Xxfs"}, {u"Gbm", u"Gb"},
             {u"Xlm", u"Sqqxl"}, {u"Dxbyyxm", u"Dxbyyx"}, {u"Hxsmlm", u"Hxsml"}, {u"Sxsyxm", u"Sxsyx"},
             {u"Hszym", u"Hszy"}, {u"Hsmlm", u"Hsml"}, {u"Yjxkdm", u"Yjxkmc"}, {u"Lwlxm", u"Lwlx"},
         })
        d.pairs.append({at(code), at(name)});
    // None of these thirteen boxes is in a pair; Zylx is listed although its kRows row names no
    // lookup.
    d.singles = boxes({u"Zyjszw", u"Hxszy", u"Tjr1zw", u"Tjr2zw", u"Ybzy", u"Ybbyyx", u"Sfyjsy", u"Wymc",
                       u"Dsxb", u"Dszw", u"Zzyxs", u"Szxb", u"Zylx"});
    // In box order these are 43 and 48, with Hszym, Hszy, Hsmlm and Hsml lying between them.
    d.exceptFrom = at(u"Ybbyyx");
    d.exceptTo = at(u"Yjxkdm");

    // Zero-based indexes into d.pages: page1 is the second page and page2 the third, unlike the
    // one-based page numbers in kRows.
    const int page1 = 1, page2 = 2;
    // Each pair sends the move out of the first box to the second, with a page given when the
    // target lies on another page. The jumps pass over code boxes such as Dxbyyxm, Hxsmlm and
    // Yjxkdm. They take Szxb's late column back to Tjr1 on page one, skip Zylx and Hszym when
    // crossing to page two, and pass Sfyjsy by after Yjxkmc.
    d.boxJumps = {
        {at(u"Xzzw"), to(at(u"Dxbyyx"))}, {at(u"Hxszy"), to(at(u"Hxsml"))}, {at(u"Hxsml"), to(at(u"Sxsyx"))},
        {at(u"Sxsyx"), to(at(u"Szxb"))}, {at(u"Szxb"), to(at(u"Tjr1"))},
        {at(u"Ybbyyx"), to(at(u"Hszy"), page1)}, {at(u"Hszy"), to(at(u"Hsml"))}, {at(u"Hsml"), to(at(u"Yjxkmc"))},
        {at(u"Yjxkmc"), to(at(u"Hdzxf"))}, {at(u"Bz"), to(at(u"Lwpy1"), page2)},
    };
    // The same for a choice made in a list. Here Yjxkmc goes on to Sfyjsy instead of Hdzxf, and
    // Hszy, which has no jump here, is the box named in derivation.onListEnter.
    d.listJumps = {
        {at(u"Hxszy"), to(at(u"Hxsml"))}, {at(u"Hxsml"), to(at(u"Sxsyx"))}, {at(u"Hsml"), to(at(u"Yjxkmc"))},
        {at(u"Sxsyx"), to(at(u"Szxb"))}, {at(u"Szxb"), to(at(u"Tjr1"))},
        {at(u"Ybbyyx"), to(at(u"Hszy"), page1)}, {at(u"Yjxkmc"), to(at(u"Sfyjsy"))},
    };
    // Hszym is the code the derivation starts from, with Hsmlm and Yjxkdm as its category and
    // first-level boxes and Sfyjsy given as last. Only the list in Hszy is set to trigger it on
    // Enter. Hszym's leading "20" also decides the category table in frmEditTS::specialTable.
    d.derivation.source = at(u"Hszym");
    d.derivation.category = at(u"Hsmlm");
    d.derivation.firstLevel = at(u"Yjxkdm");
    d.derivation.last = at(u"Sfyjsy");
    d.derivation.onListEnter = boxes({u"Hszy"});

    // These repeat the kRows defaults for the same tags. The kRows defaults not repeated here are
    // the 0 counts and the default of Sfyjsy.
    d.newRecordDefaults = {
        {u"Ssdwm"_s, u"93071"_s}, {u"Ssdw"_s, u"Halvenor"_s},
        {u"Gbm"_s, u"156"_s}, {u"Gb"_s, u"中国"_s},
        {u"Mzm"_s, u"01"_s}, {u"Mz"_s, u"汉族"_s},
        {u"Tjr1"_s, u"无"_s}, {u"Tjr1dw"_s, u"无"_s}, {u"Tjr1zw"_s, u"无"_s},
        {u"Tjr2"_s, u"无"_s}, {u"Tjr2dw"_s, u"无"_s}, {u"Tjr2zw"_s, u"无"_s},
        {u"Dsdh"_s, u"无"_s}, {u"Zylx"_s, u"同等学力"_s},
    };
    // A new record starts in the application number, since the key box Xh only receives its copy.
    d.newRecordFocus = at(u"Sqhm");

    // Switches of the shared engine for this kind; hideListOnEnter is the one turned off.
    d.traits.redoFocusWhileListShown = true;
    d.traits.enterConsumedBeforeChecks = true;
    d.traits.nextBoxVisibleOnly = true;
    d.traits.typeAheadWithHiddenList = true;
    d.traits.hideListOnEnter = false;
    d.traits.listNextVisibleOnly = true;
    d.traits.focusPageOnScroll = true;
    d.traits.dateBoxToFront = true;
    return d;
}

} // namespace

// Built on the first call, with C++ running that initialization once even under concurrent calls,
// and kept for the program's life. frmEditTS and the kind-5 registration therefore share one
// object, and the returned reference stays valid.
const EntryDescriptor &tsDescriptor()
{
    static const EntryDescriptor d = buildTs();
    return d;
}
