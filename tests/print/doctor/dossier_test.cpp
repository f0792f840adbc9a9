// The doctor's dossier through the print window's core: "所有页" prints the
// cover and pages one to seven in order with their page marks, each page its
// own sheet; every page of the XB list previews; the layout reset shows
// application form (一); a cut memo is named with the page's item.
#include "doctorfixture.h"

#include "print/kit/outputcore.h"

using namespace doctortest;

namespace {

const QStringList titles = {
    u" Halvenor "_s,
    u" Halvenor博士学位申请表(一) "_s,
    u" Halvenor博士学位申请表(二) "_s,
    u" Halvenor指导教师对博士学位论文审议意见 "_s,
    u" Halvenor博士学位审批表(一) "_s,
    u" Halvenor博士学位审批表(二) "_s,
    u" Halvenor博士学位审批表(三) "_s,
    u" 在学期间政治思想鉴定 "_s,
};

QString markOf(const QList<Entry> &page)
{
    for (const Entry &e : page)
        if (e.type == Entry::Text && e.text.startsWith(u"\u2014"_s))
            return e.text;
    return QString();
}

QString firstText(const QList<Entry> &page)
{
    for (const Entry &e : page)
        if (e.type == Entry::Text)
            return e.text;
    return QString();
}

} // namespace

TEST(DoctorDossier, AllPagesInOrderWithTheirMarks)
{
    DoctorFixture f;
    f.setRow({{u"xh", u"XB2007010001"}, {u"xm", u"王晓明"}});
    f.writeMemo(u"data/chengguo/200701/XBXB2007010001.CG"_s, QStringList(20, u"成果"_s));
    OutputCore core(*f.program.state, PageRegistry::instance());
    core.date = QDate(2007, 6, 15);
    PageChoice all;
    all.mode = PageChoice::AllPages;
    QList<MemoCut> cuts;
    core.printPages(f.target, all, 6, f.record, &cuts);
    ASSERT_EQ(f.target.count(Entry::NewPage), 7);
    ASSERT_EQ(f.target.count(Entry::EndDoc), 1);
    for (int p = 0; p < 8; ++p) {
        SCOPED_TRACE(p);
        const QList<Entry> page = f.target.page(p);
        EXPECT_EQ(firstText(page), titles.at(p));
        EXPECT_EQ(markOf(page), p == 0 ? QString() : PageCanvas::pageMark(p));
    }
    ASSERT_EQ(cuts.size(), 1);
    EXPECT_EQ(cuts.at(0).xh, u"XB2007010001"_s);
    EXPECT_EQ(cuts.at(0).page, u"第二页"_s);
}

TEST(DoctorDossier, EveryListEntryPreviewsAndTheResetShowsPageOne)
{
    DoctorFixture f;
    OutputCore core(*f.program.state, PageRegistry::instance());
    const QStringList items = pageItems(XB, PageListMoment::Loading);
    ASSERT_EQ(items.size(), 8);
    for (qsizetype i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items.at(i).toStdString());
        RecordingTarget pic;
        pic.setFontName(u"宋体"_s);
        core.previewRedraw(pic, items.at(i));
        const int page = pageOfItem(items.at(i));
        EXPECT_EQ(firstText(pic.log()), titles.at(page));
    }
    RecordingTarget pic;
    pic.setFontName(u"宋体"_s);
    core.previewReset(pic);
    EXPECT_EQ(firstText(pic.log()), titles.at(1));
}
