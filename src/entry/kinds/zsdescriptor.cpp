/*
 * Builds the ZS entry descriptor, which the XS kind also copies as its starting point. kRows makes
 * one box per row in column order across three pages. The trailing Zylx and Szyxs rows come after
 * the memo boxes in kRows yet are laid out on pages two and one. buildZs creates the boxes,
 * resolves every tag through local lambdas, and fills the layout, pairs, jumps, derivation and
 * new-record values. zsDescriptor keeps the result in a function-local static. Because XS removes
 * Zylx by index from its copy, moving Zylx or adding rows after it changes which XS boxes shift.
 */
#include "entry/descriptorbuild.h"
#include "entry/kinds/frmeditzs.h"

using namespace Qt::StringLiterals;
using namespace descriptorbuild;

namespace {

// Box i edits column i.
constexpr BoxRow kRows[] = {
    {u"Xh", u"学号", 1, 's', u"", 'r', u""},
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
    {u"Lqlbm", u"", 1, 'h', u"", '-', u""},
    {u"Lqlb", u"录取类别", 1, 's', u"", 'r', u"t:lqlbm"},
    {u"Rxny", u"入学时间", 1, 's', u"", 'r', u""},
    {u"Xlm", u"", 1, 'h', u"", '-', u""},
    {u"Rsqxl", u"入硕前学历", 1, 's', u"", 'r', u"t:xlm"},
    {u"Dxbyyxm", u"大学毕业学校码", 1, 's', u"", 'r', u"t:dxbyyxm"},
    {u"Dxbyyx", u"毕业学校", 1, 's', u"", 'r', u"t:dxbyyxm"},
    {u"Dxbny", u"大学毕业时间", 1, 's', u"", 'r', u""},
    {u"Dxbzy", u"毕业专业", 1, 's', u"", 'r', u"t:dxbzy"},
    {u"Hxsxwxkmlm", u"获学士学位门类码", 1, 's', u"", 'g', u"t:xkmlm"},
    {u"Hxsxwxkml", u"学科门类", 1, 's', u"", 'g', u"t:xkmlm"},
    {u"Sxsxwdwm", u"授学士学位单位码", 1, 's', u"", 'g', u"t:bsdw"},
    {u"Sxsxwdw", u"学位单位", 1, 's', u"", 'g', u"t:bsdw"},
    {u"Yjfx", u"攻读硕士研究方向", 1, 's', u"", 'g', u""},
    {u"Szxb", u"申请硕士学位专业所在学部", 1, 's', u"", 'r', u"t:szxb"},
    {u"Pydwm", u"", 1, 'x', u"93071", '-', u""},
    {u"Pydw", u"", 1, 'x', u"Halvenor", '-', u""},
    {u"Dsxm", u"姓  名", 1, 's', u"", 'r', u""},
    {u"Dsxb", u"性别", 1, 's', u"", 'g', u"t:xbm"},
    {u"Dsnl", u"年龄", 1, 's', u"", 'g', u""},
    {u"Dszc", u"职称", 1, 's', u"", 'r', u"title"},
    {u"Dssfzh", u"身份证号", 1, 's', u"", 'g', u""},
    {u"Dsdh", u"代号", 1, 's', u"无", 'g', u""},
    {u"Dsdw", u"所在单位", 1, 's', u"", 'g', u""},
    {u"Lwqsrq", u"论文开始日期", 2, 's', u"", 'r', u""},
    {u"Lwzsrq", u"论文结束日期", 2, 's', u"", 'r', u""},
    {u"Ssxwdwm", u"授硕单位代码", 2, 'd', u"93071", 'r', u""},
    {u"Ssxwdw", u"授硕单位", 2, 'd', u"Halvenor", 'r', u""},
    {u"Hsxwzydm", u"拟申请硕士专业码", 2, 's', u"", 'r', u"sp:speciality"},
    {u"Hsxwzymc", u"拟申请硕士专业名称", 2, 's', u"", 'r', u"sp:speciality"},
    {u"Hsxwxkmlm", u"拟申请硕士门类码", 2, 's', u"", 'r', u"t:xkmlm"},
    {u"Hsxwxkml", u"拟申请硕士学科门类", 2, 's', u"", 'r', u"t:xkmlm"},
    {u"Yjxkdm", u"一级学科代码", 2, 's', u"", 'r', u"t:yjxk"},
    {u"Yjxkmc", u"一级学科名称", 2, 's', u"", 'r', u"t:yjxk"},
    {u"Sfyjsy", u"是否按一级学科授予", 2, 's', u"否", 'r', u"yn"},
    {u"Ssxwzsbh", u"", 2, 'h', u"", '-', u""},
    {u"Hsxwrq", u"", 2, 'h', u"", '-', u""},
    {u"Hdzxf", u"获得总学分", 2, 's', u"", 'r', u""},
    {u"Xwkzxf", u"学位课总学分", 2, 's', u"", 'r', u""},
    {u"Fpdwlbm", u"分配单位类别码", 2, 's', u"", 'b', u"t:fpdw"},
    {u"Fpdwlb", u"分配单位类别", 2, 's', u"", 'b', u"t:fpdw"},
    {u"Lwdbrq", u"论文答辩日期", 2, 's', u"", 'r', u""},
    {u"Lwlxm", u"", 2, 'h', u"", '-', u""},
    {u"Lwlx", u"论文类型", 2, 's', u"", 'r', u"t:lwlxm"},
    {u"Lwxtlym", u"", 2, 'h', u"", '-', u""},
    {u"Lwxtly", u"选题来源", 2, 's', u"", 'r', u"t:lwxtlym"},
    {u"Lwztc", u"主题词", 2, 's', u"", 'r', u"h:1001"},
    {u"Sslwtm", u"硕士论文题目", 2, 's', u"", 'r', u"h:1000"},
    {u"Gnkwfblws", u"国 内 刊 物", 2, 's', u"0", 'g', u""},
    {u"Gwkwfblws", u"国外刊物", 2, 's', u"0", 'g', u""},
    {u"Gnhylws", u"国内会议", 2, 's', u"0", 'g', u""},
    {u"Gjhylws", u"国外会议", 2, 's', u"0", 'g', u""},
    {u"Scisls", u"被SCI收录数", 2, 's', u"0", 'g', u""},
    {u"Eisls", u"被EI收录数", 2, 's', u"0", 'g', u""},
    {u"Istpsls", u"被ISTP收录数", 2, 's', u"0", 'g', u""},
    {u"Gj1djcs", u"国家级一等奖", 2, 's', u"0", 'g', u""},
    {u"Gj2djcs", u"二等奖", 2, 's', u"0", 'g', u""},
    {u"Gj3djcs", u"三等奖", 2, 's', u"0", 'g', u""},
    {u"Gj4djcs", u"四等奖", 2, 's', u"0", 'g', u""},
    {u"Sb1djcs", u"省部级一等奖", 2, 's', u"0", 'g', u""},
    {u"Sb2djcs", u"二等奖", 2, 's', u"0", 'g', u""},
    {u"Sb3djcs", u"三等奖", 2, 's', u"0", 'g', u""},
    {u"Bz", u"备注", 2, 's', u"", 'g', u""},
    {u"Lwpy1", u"姓    名", 3, 's', u"", 'r', u"h:1002"},
    {u"Gzdw1", u"工作单位", 3, 's', u"", 'r', u"h:1002"},
    {u"Zc1", u"职    称", 3, 's', u"", 'r', u"h:1002"},
    {u"Lwpy2", u"姓    名", 3, 's', u"", 'r', u"h:1002"},
    {u"Gzdw2", u"工作单位", 3, 's', u"", 'r', u"h:1002"},
    {u"Zc2", u"职    称", 3, 's', u"", 'r', u"h:1002"},
    {u"Lwpy3", u"姓    名", 3, 's', u"", 'g', u"h:1002"},
    {u"Gzdw3", u"工作单位", 3, 's', u"", 'g', u"h:1002"},
    {u"Zc3", u"职    称", 3, 's', u"", 'g', u"h:1002"},
    {u"Dwhzx", u"姓    名", 3, 's', u"", 'r', u"h:1003"},
    {u"Zxgzdw", u"工作单位", 3, 's', u"", 'r', u"h:1003"},
    {u"Zxzc", u"职    称", 3, 's', u"", 'r', u"h:1003"},
    {u"Dwhcy1", u"姓    名", 3, 's', u"", 'r', u"h:1003"},
    {u"Cygzdw1", u"工作单位", 3, 's', u"", 'r', u"h:1003"},
    {u"Cyzc1", u"职    称", 3, 's', u"", 'r', u"h:1003"},
    {u"Dwhcy2", u"姓    名", 3, 's', u"", 'r', u"h:1003"},
    {u"Cygzdw2", u"工作单位", 3, 's', u"", 'r', u"h:1003"},
    {u"Cyzc2", u"职    称", 3, 's', u"", 'r', u"h:1003"},
    {u"Dwhcy3", u"姓    名", 3, 's', u"", 'r', u"h:1003"},
    {u"Cygzdw3", u"工作单位", 3, 's', u"", 'r', u"h:1003"},
    {u"Cyzc3", u"职    称", 3, 's', u"", 'r', u"h:1003"},
    {u"Dwhcy4", u"姓    名", 3, 's', u"", 'r', u"h:1003"},
    {u"Cygzdw4", u"工作单位", 3, 's', u"", 'r', u"h:1003"},
    {u"Cyzc4", u"职    称", 3, 's', u"", 'r', u"h:1003"},
    {u"Dwhcy5", u"姓    名", 3, 's', u"", 'g', u"h:1003"},
    {u"Cygzdw5", u"工作单位", 3, 's', u"", 'g', u"h:1003"},
    {u"Cyzc5", u"职    称", 3, 's', u"", 'g', u"h:1003"},
    {u"Dwhcy6", u"姓    名", 3, 's', u"", 'g', u"h:1003"},
    {u"Cygzdw6", u"工作单位", 3, 's', u"", 'g', u"h:1003"},
    {u"Cyzc6", u"职    称", 3, 's', u"", 'g', u"h:1003"},
    {u"Zxkycg", u"研究生在学期间科研成果", 3, 'd', u"", 'b', u""},
    {u"Dwhjy", u"答 辩 委 员 会 决 议", 3, 'd', u"", 'b', u""},
    {u"Zylx", u"专业类型", 2, 's', u"", 'r', u"t:zylx"},
    {u"Szyxs", u"申请人所在培养单位", 1, 's', u"", 'r', u"col"},
};

// Follows the same order as the XB builder: boxes first, then every index-holding field, then
// layoutBoxes before memoButtons. Unlike that builder, it wraps row, gridRow and memoRow in
// lambdas that take tags, so the layout lists read as column names.
EntryDescriptor buildZs()
{
    EntryDescriptor d;
    d.kind = 3;
    d.kindCode = u"ZS"_s;
    d.section = u"专业硕士数据库"_s;
    d.caption = u"专业硕士数据输入"_s;
    d.pages = {u"第一页(自然属性)"_s, u"第二页(答辩属性)"_s, u"第三页(审评属性)"_s};
    d.pageTwips = QSize(7140, 5844);
    d.listTwips = QSize(2730, 2220);
    d.majorColumn = u"HSXWZYMC"_s;

    appendBoxes(d, kRows);
    // Every box the tables below name is found by its column, once, here.
    const auto at = [&d](const char16_t *tag) { return boxOfColumn(d, tag); };
    // Resolves each tag separately and in order, so n tags give n indices, repeats included.
    const auto boxes = [&at](std::initializer_list<const char16_t *> tags) {
        QList<int> out;
        for (const char16_t *tag : tags)
            out.append(at(tag));
        return out;
    };
    // Qualified as descriptorbuild::row because this local lambda has the same name. The wide
    // flags default to empty and are moved through unchanged.
    const auto row = [&boxes](std::initializer_list<const char16_t *> tags, QList<bool> wide = {}) {
        return descriptorbuild::row(boxes(tags), std::move(wide));
    };
    // Also qualified because of the name clash; the label is passed on as given.
    const auto gridRow = [&boxes](const QString &label, std::initializer_list<const char16_t *> tags) {
        return descriptorbuild::gridRow(label, boxes(tags));
    };
    // Resolves a single tag with at(); the caption and the button name are passed straight on.
    const auto memoRow = [&at](const QString &caption, const char16_t *tag, const QString &button) {
        return descriptorbuild::memoRow(caption, at(tag), button);
    };
    // Three captions, so every gridRow below lists three boxes, where the XB grids have four.
    const QStringList people = {u"姓    名"_s, u"工作单位"_s, u"职    称"_s};

    d.keyBox = at(u"Xh");
    d.jgBox = at(u"Jg");
    d.copyFromTag = u"Szyxs"_s;
    d.copyToBox = at(u"Dsdw");
    // Written into the Szyxs box after appendBoxes made it; here Szyxs is box 111 and Szxb is box
    // 29.
    d.boxes[at(u"Szyxs")].lookup.divisionBox = at(u"Szxb");

    // Alignment: counts right, a few left, all others centred.
    for (int i : boxes({u"Gnkwfblws", u"Gwkwfblws", u"Gnhylws", u"Gjhylws", u"Scisls", u"Eisls", u"Istpsls", u"Gj1djcs", u"Gj2djcs", u"Gj3djcs", u"Gj4djcs", u"Sb1djcs", u"Sb2djcs", u"Sb3djcs"}))
        d.boxes[i].align = Qt::AlignRight;
    // Left alignment covers the hidden code boxes Xbm, Mzm, Zzmmm, Xxfsm, Gbm and Lqlbm as well as
    // Rxny, Bz and the two memo boxes. The fourteen count boxes go right, and all other boxes stay
    // as built.
    for (int i : boxes({u"Xbm", u"Mzm", u"Zzmmm", u"Xxfsm", u"Gbm", u"Lqlbm", u"Rxny", u"Bz", u"Zxkycg", u"Dwhjy"}))
        d.boxes[i].align = Qt::AlignLeft;

    // Three pages in d.pages order. Zylx has a row of its own on page two, and that is the cell
    // layoutWithout takes out for XS. Page three stacks the three-reviewer grid, a second header,
    // the seven-row committee grid and the two memo rows.
    d.layout = {
        {
            heading(u"客观情况"_s),
            row({u"Xh", u"Xm", u"Sfzh"}),
            row({u"Xb", u"Mz", u"Zzmm"}),
            row({u"Csrq", u"Jg"}, {false, true}),
            row({u"Xxfs", u"Gb", u"Lqlb"}),
            row({u"Rxny", u"Rsqxl"}),
            heading(u"大学情况"_s),
            row({u"Dxbyyxm", u"Dxbyyx"}),
            row({u"Dxbny", u"Dxbzy"}),
            row({u"Hxsxwxkmlm", u"Hxsxwxkml"}),
            row({u"Sxsxwdwm", u"Sxsxwdw"}),
            row({u"Yjfx", u"Szxb"}),
            row({u"Szyxs"}),
            heading(u"导师情况"_s),
            row({u"Dsxm", u"Dsxb", u"Dsnl", u"Dszc"}),
            row({u"Dssfzh", u"Dsdh", u"Dsdw"}),
        },
        {
            heading(u"申请硕士情况"_s),
            row({u"Lwqsrq", u"Lwzsrq"}),
            row({u"Ssxwdwm", u"Ssxwdw"}),
            row({u"Zylx"}),
            row({u"Hsxwzydm", u"Hsxwzymc"}),
            row({u"Hsxwxkmlm", u"Hsxwxkml"}),
            row({u"Yjxkdm", u"Yjxkmc", u"Sfyjsy"}),
            row({u"Hdzxf", u"Xwkzxf"}),
            row({u"Fpdwlbm", u"Fpdwlb"}),
            row({u"Lwdbrq", u"Lwlx"}),
            row({u"Lwxtly", u"Lwztc"}),
            row({u"Sslwtm"}, {true}),
            heading(u"发表论文数"_s),
            row({u"Gnkwfblws", u"Gwkwfblws", u"Gnhylws", u"Gjhylws"}),
            row({u"Scisls", u"Eisls", u"Istpsls"}),
            heading(u"获奖次数"_s),
            row({u"Gj1djcs", u"Gj2djcs", u"Gj3djcs", u"Gj4djcs"}),
            row({u"Sb1djcs", u"Sb2djcs", u"Sb3djcs", u"Bz"}),
        },
        {
            gridHeader(people),
            gridRow(u"评阅人一"_s, {u"Lwpy1", u"Gzdw1", u"Zc1"}),
            gridRow(u"评阅人二"_s, {u"Lwpy2", u"Gzdw2", u"Zc2"}),
            gridRow(u"评阅人三"_s, {u"Lwpy3", u"Gzdw3", u"Zc3"}),
            gridHeader(people),
            gridRow(u"主    席"_s, {u"Dwhzx", u"Zxgzdw", u"Zxzc"}),
            gridRow(u"委 员 一"_s, {u"Dwhcy1", u"Cygzdw1", u"Cyzc1"}),
            gridRow(u"委 员 二"_s, {u"Dwhcy2", u"Cygzdw2", u"Cyzc2"}),
            gridRow(u"委 员 三"_s, {u"Dwhcy3", u"Cygzdw3", u"Cyzc3"}),
            gridRow(u"委 员 四"_s, {u"Dwhcy4", u"Cygzdw4", u"Cyzc4"}),
            gridRow(u"委 员 五"_s, {u"Dwhcy5", u"Cygzdw5", u"Cyzc5"}),
            gridRow(u"委 员 六"_s, {u"Dwhcy6", u"Cygzdw6", u"Cyzc6"}),
            memoRow(u"研究生在学期间科研成果"_s, u"Zxkycg", u"commCG"_s),
            memoRow(u"答 辩 委 员 会 决 议"_s, u"Dwhjy", u"commJY"_s),
        },
    };
    // Runs once the layout is final; XS calls it again on its copy after dropping Zylx.
    layoutBoxes(d);
    // One note line per memo, in memo-row order: Zxkycg, then Dwhjy. XS replaces the second with
    // six lines.
    d.memoButtons = memoButtons(d, {u"注意：字数限制在1000字以内。"_s}, {u"注意：字数限制在200 - 500字以内。"_s});

    // Sixteen code/name pairs. Unlike in XB, the hidden code rows here (Xbm, Mzm, Zzmmm, Xxfsm,
    // Gbm, Lqlbm, Xlm, Lwlxm, Lwxtlym) carry an empty lookup spec, while their name rows have one.
    for (const auto &[code, name] : std::initializer_list<std::pair<const char16_t *, const char16_t *>>{
             {u"Xbm", u"Xb"}, {u"Mzm", u"Mz"}, {u"Zzmmm", u"Zzmm"}, {u"Xxfsm", u"Xxfs"},
             {u"Gbm", u"Gb"}, {u"Lqlbm", u"Lqlb"}, {u"Xlm", u"Rsqxl"}, {u"Dxbyyxm", u"Dxbyyx"},
             {u"Hxsxwxkmlm", u"Hxsxwxkml"}, {u"Sxsxwdwm", u"Sxsxwdw"}, {u"Hsxwzydm", u"Hsxwzymc"}, {u"Hsxwxkmlm", u"Hsxwxkml"},
             {u"Yjxkdm", u"Yjxkmc"}, {u"Fpdwlbm", u"Fpdwlb"}, {u"Lwlxm", u"Lwlx"}, {u"Lwxtlym", u"Lwxtly"},
         })
        d.pairs.append({at(code), at(name)});
    // Seven boxes that have a lookup but no code partner; Zylx is one of them, and XS leaves it
    // out when it rebuilds this list.
    d.singles = boxes({u"Dxbzy", u"Szxb", u"Dsxb", u"Dszc", u"Sfyjsy", u"Zylx", u"Szyxs"});
    // Type-ahead leaves the speciality's derived boxes to the window.
    d.exceptFrom = at(u"Hsxwzydm");
    // The two ends bound six adjacent kRows rows, boxes 43 to 48: speciality code and name,
    // category code and name, first-level code and name.
    d.exceptTo = at(u"Yjxkmc");

    // A target's second value is a zero-based page index: Lwqsrq, page 2 in kRows, is reached with
    // 1, and Lwpy1, page 3 there, with 2. Lwzsrq jumps past the Ssxwdwm/Ssxwdw row laid out before
    // Zylx, and Xwkzxf skips Fpdwlbm.
    d.boxJumps = {
        {at(u"Rsqxl"), {at(u"Dxbyyx")}}, {at(u"Dxbzy"), {at(u"Hxsxwxkml")}},
        {at(u"Hxsxwxkml"), {at(u"Sxsxwdw")}}, {at(u"Szxb"), {at(u"Szyxs")}}, {at(u"Dsdw"), {at(u"Lwqsrq"), 1}},
        {at(u"Lwzsrq"), {at(u"Zylx")}}, {at(u"Hsxwxkml"), {at(u"Yjxkmc")}}, {at(u"Xwkzxf"), {at(u"Fpdwlb")}},
        {at(u"Bz"), {at(u"Lwpy1"), 2}}, {at(u"Szyxs"), {at(u"Dsxm")}},
    };
    // Lwzsrq also has an entry here, with the same target as in boxJumps.
    d.dateJumps = {{at(u"Lwzsrq"), {at(u"Zylx")}}};
    // Five of the ten box jumps have list counterparts; the page-changing moves from Dsdw and Bz,
    // and the Lwzsrq, Hsxwxkml and Xwkzxf moves, have none.
    d.listJumps = {
        {at(u"Rsqxl"), {at(u"Dxbyyx")}}, {at(u"Dxbzy"), {at(u"Hxsxwxkml")}},
        {at(u"Hxsxwxkml"), {at(u"Sxsxwdw")}}, {at(u"Szxb"), {at(u"Szyxs")}}, {at(u"Szyxs"), {at(u"Dsxm")}},
    };
    // Enter in the speciality code or name (or their lists, unless the window
    // takes the engineering fields): category and first-level codes from the code.
    d.derivation.source = at(u"Hsxwzydm");
    d.derivation.category = at(u"Hsxwxkmlm");
    d.derivation.firstLevel = at(u"Yjxkdm");
    d.derivation.last = at(u"Sfyjsy");
    d.derivation.onBoxEnter = boxes({u"Hsxwzydm", u"Hsxwzymc"});
    // Copied after onBoxEnter is set, so both lists name Hsxwzydm and Hsxwzymc.
    d.derivation.onListEnter = d.derivation.onBoxEnter;

    // Keyed by column tag text. All nine entries repeat the initial texts their kRows rows already
    // have; unlike XB, there is no Sbdwm or Sbdw entry, because ZS has no such columns.
    d.newRecordDefaults = {
        {u"Pydwm"_s, u"93071"_s}, {u"Ssxwdwm"_s, u"93071"_s},
        {u"Pydw"_s, u"Halvenor"_s}, {u"Ssxwdw"_s, u"Halvenor"_s},
        {u"Gbm"_s, u"156"_s}, {u"Gb"_s, u"中国"_s},
        {u"Mzm"_s, u"01"_s}, {u"Mz"_s, u"汉族"_s},
        {u"Dsdh"_s, u"无"_s},
    };
    // Xh is row 0, so new records start with focus in box 0.
    d.newRecordFocus = at(u"Xh");

    // Only two flags are set here; the rest keep their default-constructed values, and XS resets
    // the whole set before choosing its own.
    d.traits.listWritesItemText = true;
    d.traits.isSaveSkipsOptional = true;
    return d;
}

} // namespace

// Built on the first call only, with thread-safe initialisation under C++11 rules. The XS
// builder's copy and every other caller start from this one object.
const EntryDescriptor &zsDescriptor()
{
    static const EntryDescriptor d = buildZs();
    return d;
}
