#pragma once

// A committee page drawn on the recording target as the print run draws it
// (宋体 11 pt, origin 864, 576 twips, line width 6) with the window's choices,
// over batch tables made in a temporary program folder.

#include "committeefixture.h"

#include "data/textutil.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"

namespace committeetest {

using Entry = RecordingTarget::Entry;

constexpr double em = 220;   // 11 pt in twips
constexpr double orgX = 864;
constexpr double orgY = 576;

inline double widthW(const QString &text)
{
    return ansiWidth(text) / 2.0;
}

struct PageRun
{
    TempProgram tp;
    RecordingTarget target;
    PageCanvas canvas;
    PageRecord record;
    WindowChoices window;
    QList<MemoCut> cuts;

    explicit PageRun(const QString &kind, const QString &table = u"XS200701"_s)
    {
        tp.state->gDBKind = kind;
        tp.state->gDBFile = getDBFile(kind);
        tp.state->gTable = table;
    }

    void draw(const QString &name, double size = 11)
    {
        target.setFontName(u"宋体"_s);
        target.setFontSize(size);
        canvas.orgX = orgX;
        canvas.orgY = orgY;
        canvas.measure(target);
        const PageEntry *e = PageRegistry::instance().find(name);
        ASSERT_NE(e, nullptr);
        PageContext context{canvas, record, *tp.state, QDate(2007, 6, 15), &cuts, &window};
        e->print(context, target, 6);
    }

    // A batch table with the list's columns: students S0001 … in the order given.
    // Runs SQL on the kind database (to change a row).
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        Database db;
        ASSERT_TRUE(db.open(tp.folder.databaseFile(getDBFile(tp.state->gDBKind))));
        ASSERT_TRUE(db.exec(sql, binds));
    }

    void makeList(int n, const QString &table = u"XS200701"_s, bool withMissingColumn = false)
    {
        Database db;
        ASSERT_TRUE(db.create(tp.folder.databaseFile(getDBFile(tp.state->gDBKind))));
        ASSERT_TRUE(db.exec(u"CREATE TABLE "_s + quoteIdent(table)
                            + u" (xh TEXT, xm TEXT, xb TEXT, jg TEXT, dsxm TEXT, hsxwzymc TEXT, hbzymc TEXT, "
                              u"hszy TEXT, sslwtm TEXT"_s
                            + (withMissingColumn ? QString() : u", ssxwzsbh TEXT, bsxwzsbh TEXT"_s) + u")"_s));
        db.begin();
        for (int i = 1; i <= n; ++i) {
            const QString xh = u"S"_s + QString::number(i).rightJustified(4, u'0');
            window.students.append(xh);
            QVariantList v{QVariant(xh), QVariant(u"学生"_s + QString::number(i)),
                           i == 3 ? QVariant() : QVariant(u"男"_s), QVariant(u"北京"_s), QVariant(u"导师"_s),
                           QVariant(u"数学"_s), QVariant(u"物理"_s), QVariant(u"化学"_s),
                           QVariant(u"题目"_s + QString::number(i))};
            if (!withMissingColumn)
                v << QVariant(QString(u"Z"_s + xh)) << QVariant(QString(u"D"_s + xh));
            QStringList marks(v.size(), u"?"_s);
            ASSERT_TRUE(db.exec(u"INSERT INTO "_s + quoteIdent(table) + u" VALUES ("_s + marks.join(u',') + u")"_s,
                                v));
        }
        db.commit();
    }

    // The student numbers listed on page n of the run.
    QStringList listedOn(int page) const
    {
        QStringList out;
        for (const QString &t : textsOf(target.page(page)))
            if (t.startsWith(u'S') && t.size() == 5)
                out.append(t);
        return out;
    }
    QString numberOn(int page) const { return textsOf(target.page(page)).last(); }

    // Texts with their corner in charW / charH from (orgX, top).
    struct Placed
    {
        QString text;
        double x, y, size;
        bool bold;
    };
    QList<Placed> placed(double top = orgY) const
    {
        QList<Placed> out;
        for (const Entry &e : target.texts())
            out.append({e.text, (e.x - orgX) / em, (e.y - top) / em, e.fontSize, e.bold});
        return out;
    }
};

} // namespace committeetest
