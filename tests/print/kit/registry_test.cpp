// The catalogue of page printers that the developer tools name.
#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"
#include "print/kit/recordingtarget.h"

#include "data/database.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(PageRegistry, EveryRegisteredPageDraws)
{
    TempProgram tp;
    PageRecord record;
    record.set(u"XH"_s, u"XS01"_s);
    record.set(u"xm"_s, u"张三"_s);
    const QList<PageEntry> entries = PageRegistry::instance().entries();
    ASSERT_FALSE(entries.isEmpty());
    for (const PageEntry &e : entries) {
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_EQ(PageRegistry::instance().find(e.name.toUpper()), PageRegistry::instance().find(e.name));
        RecordingTarget target;
        target.setFontSize(11);
        PageCanvas canvas;
        canvas.orgX = 1152;
        canvas.orgY = 576;
        canvas.measure(target);
        // A list prints the students of the window's grid (here none it can find).
        WindowChoices window;
        if (e.needsStudents)
            window.students = {u"XS01"_s, u"XS02"_s};
        PageContext context{canvas, record, *tp.state, QDate(2007, 6, 15), nullptr, &window};
        e.print(context, target, 6);
        EXPECT_GT(target.texts().size(), 0);
        EXPECT_DOUBLE_EQ(target.fontSize(), 11);   // a page leaves the font as it found it
    }
    EXPECT_EQ(PageRegistry::instance().find(u"noSuchPage"_s), nullptr);
}

TEST(PageRecord, ReadsColumnsWithoutCaseAndMissingValuesAsNone)
{
    DbRows rows;
    rows.columns = {u"xh"_s, u"XM"_s, u"csrq"_s};
    rows.rows = {{u"XS01"_s, u"张三"_s, QVariant()}};
    const PageRecord r(rows);
    EXPECT_EQ(r.text(u"XH"_s), u"XS01"_s);
    EXPECT_EQ(r.text(u"xm"_s), u"张三"_s);
    EXPECT_FALSE(r.text(u"csrq"_s).has_value());   // NULL
    EXPECT_FALSE(r.text(u"dsxm"_s).has_value());   // no such column
    EXPECT_TRUE(PageRecord(rows, 1).isEmpty());      // no such row
}
