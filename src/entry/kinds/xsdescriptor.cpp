/*
 * Derives the XS entry descriptor from the ZS one and registers kind 1 with a factory that opens
 * an EntryWindow on it. buildXs copies the built ZS descriptor, drops the Zylx box and its layout
 * cell, then overrides identity, sizes, some lookups and some initial texts. It then rebuilds
 * every field that stores box indices. xsDescriptor builds the result once and shares it, and each
 * window the factory makes receives that same descriptor.
 */
#include "entry/descriptorbuild.h"
#include "entry/kinds/frmeditzs.h"
#include "entry/kinds/frmeditxs.h"
#include "entry/entrykinds.h"
#include "entry/entrywindow.h"

using namespace Qt::StringLiterals;
using namespace descriptorbuild;

namespace {

// A namespace-scope object constructed during static initialisation; its kind number 1 matches the
// d.kind that buildXs sets.
const EntryKindRegistration registration{EntryKind{
    1, &xsDescriptor, [](AppState &state, EntryHost *host) -> EntryWindow * {
        return new EntryWindow(state, host, xsDescriptor());
    }}};

// The academic master edits the professional master's columns without the
// speciality type: the same boxes, captions, colours and pages, with the
// differences applied here.
EntryDescriptor buildXs()
{
    EntryDescriptor d = zsDescriptor();
    const int type = boxOfColumn(d, u"Zylx");
    // Removing a box shifts every later index down by one. Zylx is box 110 of the 112 ZS boxes, so
    // only Szyxs moves, from 111 to 110. Index-holding fields copied from ZS are therefore
    // reassigned below rather than trusted.
    d.boxes.removeAt(type);
    // layoutWithout is given the removed index so the copied page lines no longer name Zylx.
    d.layout = layoutWithout(d.layout, type);

    d.kind = 1;
    d.kindCode = u"XS"_s;
    d.section = u"学历硕士数据库"_s;
    d.caption = u"学历硕士数据输入"_s;
    d.pageTwips = QSize(7140, 5844);
    d.listTwips = QSize(2700, 1860);
    d.majorColumn = u"HSXWZYMC"_s;

    const auto at = [&d](const char16_t *tag) { return boxOfColumn(d, tag); };
    const auto boxes = [&d](std::initializer_list<const char16_t *> tags) { return columnBoxes(d, tags); };

    // The hidden code boxes open with the names of their codes.
    for (const auto &[tag, text] : std::initializer_list<std::pair<const char16_t *, const char16_t *>>{
             {u"Xbm", u"性别码"}, {u"Zzmmm", u"政治码"}, {u"Xxfsm", u"学习方式码"}, {u"Lqlbm", u"录取类别码"},
             {u"Lwlxm", u"论文类型码"}, {u"Lwxtlym", u"选题来源码"},
         })
        d.boxes[at(tag)].initialText = QString::fromUtf16(text);
    // The graduation school pair lists the degree-granting units; the
    // applied-for speciality lists the disciplines, whatever the type.
    for (int i : boxes({u"Dxbyyxm", u"Dxbyyx"}))
        d.boxes[i].lookup = lookupOf(u"t:bsdw");
    // Assigning lookupOf replaces each box's whole lookup, so the "sp:speciality" spec these two
    // boxes had in ZS does not survive here.
    for (int i : boxes({u"Hsxwzydm", u"Hsxwzymc"}))
        d.boxes[i].lookup = lookupOf(u"t:bsxkzydm");

    d.keyBox = at(u"Xh");
    d.jgBox = at(u"Jg");
    d.copyFromTag = u"Szyxs"_s;
    d.copyToBox = at(u"Dsdw");
    d.boxes[at(u"Szyxs")].lookup.divisionBox = at(u"Szxb");
    layoutBoxes(d);
    // The resolution's notes have six lines here.
    d.memoButtons = memoButtons(
        d, {u"注意：字数限制在1000字以内。"_s},
        {u"注意：字数限制在200 - 500字以内。"_s, u"答辩委员会决议应包括以下内容："_s, u"1.论文取得的成果,有无创新之处;"_s,
         u"2.论文中存在的不足之处;"_s, u"3.论文答辩情况综述;"_s, u"4.答辩委员会对学位申请者论文答辩的结论。"_s});

    // Cleared first because the copied pairs hold ZS indices; appending without the clear would
    // keep those pairs alongside the new ones.
    d.pairs.clear();
    for (const auto &[code, name] : std::initializer_list<std::pair<const char16_t *, const char16_t *>>{
             {u"Xbm", u"Xb"}, {u"Mzm", u"Mz"}, {u"Zzmmm", u"Zzmm"}, {u"Xxfsm", u"Xxfs"},
             {u"Gbm", u"Gb"}, {u"Lqlbm", u"Lqlb"}, {u"Xlm", u"Rsqxl"}, {u"Dxbyyxm", u"Dxbyyx"},
             {u"Hxsxwxkmlm", u"Hxsxwxkml"}, {u"Sxsxwdwm", u"Sxsxwdw"}, {u"Hsxwzydm", u"Hsxwzymc"},
             {u"Hsxwxkmlm", u"Hsxwxkml"}, {u"Yjxkdm", u"Yjxkmc"}, {u"Fpdwlbm", u"Fpdwlb"}, {u"Lwlxm", u"Lwlx"},
             {u"Lwxtlym", u"Lwxtly"},
         })
        d.pairs.append({at(code), at(name)});
    d.singles = boxes({u"Dxbzy", u"Szxb", u"Dsxb", u"Dszc", u"Sfyjsy", u"Szyxs"});
    d.exceptFrom = at(u"Hsxwzydm");
    d.exceptTo = at(u"Yjxkmc");
    d.listNotShown = boxes({u"Hsxwxkmlm", u"Yjxkdm"});

    const int page1 = 1, page2 = 2;
    d.boxJumps = {
        {at(u"Rsqxl"), to(at(u"Dxbyyx"))}, {at(u"Dxbzy"), to(at(u"Hxsxwxkml"))},
        {at(u"Hxsxwxkml"), to(at(u"Sxsxwdw"))}, {at(u"Hsxwxkml"), to(at(u"Yjxkmc"))},
        {at(u"Xwkzxf"), to(at(u"Fpdwlb"))}, {at(u"Szxb"), to(at(u"Szyxs"))},
        {at(u"Dsdw"), to(at(u"Lwqsrq"), page1)}, {at(u"Lwzsrq"), to(at(u"Hsxwzymc"))},
        {at(u"Bz"), to(at(u"Lwpy1"), page2)}, {at(u"Szyxs"), to(at(u"Dsxm"))},
    };
    // Lwzsrq now goes to Hsxwzymc, because the Zylx box that ZS sends it to is gone.
    d.dateJumps = {{at(u"Lwzsrq"), to(at(u"Hsxwzymc"))}};
    d.listJumps = {
        {at(u"Rsqxl"), to(at(u"Dxbyyx"))}, {at(u"Dxbzy"), to(at(u"Hxsxwxkml"))},
        {at(u"Hxsxwxkml"), to(at(u"Sxsxwdw"))}, {at(u"Szxb"), to(at(u"Szyxs"))}, {at(u"Szyxs"), to(at(u"Dsxm"))},
    };
    // Reset so that no field of the ZS derivation survives with an old index.
    d.derivation = {};
    d.derivation.source = at(u"Hsxwzydm");
    d.derivation.category = at(u"Hsxwxkmlm");
    d.derivation.firstLevel = at(u"Yjxkdm");
    d.derivation.last = at(u"Sfyjsy");
    d.derivation.onBoxEnter = boxes({u"Hsxwzydm", u"Hsxwzymc"});
    d.derivation.onListEnter = d.derivation.onBoxEnter;

    d.newRecordDefaults = {
        {u"Pydwm"_s, u"93071"_s}, {u"Ssxwdwm"_s, u"93071"_s},
        {u"Pydw"_s, u"Halvenor"_s}, {u"Ssxwdw"_s, u"Halvenor"_s},
        {u"Gbm"_s, u"156"_s}, {u"Gb"_s, u"中国"_s},
        {u"Mzm"_s, u"01"_s}, {u"Mz"_s, u"汉族"_s},
        {u"Dsdh"_s, u"无"_s},
    };
    d.newRecordFocus = at(u"Xh");

    // Reset so that ZS's listWritesItemText does not carry over; isSaveSkipsOptional is set again
    // below.
    d.traits = FamilyTraits{};
    d.traits.typeAheadWithHiddenList = true;
    d.traits.isSaveSkipsOptional = true;
    d.traits.hintBlanksAfter = true;
    d.traits.downReappliesAndChecks = true;
    return d;
}

} // namespace

const EntryDescriptor &xsDescriptor()
{
    static const EntryDescriptor d = buildXs();
    return d;
}
