#pragma once

// A small academic-doctor batch table, its captions in wzd.ini and a fake
// entry window for the record routines.

#include "data/appstate.h"
#include "data/database.h"
#include "widgets/recordgrid.h"
#include "data/records.h"
#include "data/settings.h"
#include "tempfolder.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Box i is `tags[i]` with text `texts[i]`, so both lists must have the same length; `boxCount`
// counts `tags` only.
class FakeWindow : public RecordWindow
{
public:
    QStringList tags;
    QStringList texts;
    RecordGrid grid;
    // Index to the last enabled state passed in; tests clear it and check whether index 3 was set.
    QMap<int, bool> buttons;
    QString chinese;
    QString foreign;

    int boxCount() const override { return int(tags.size()); }
    QString boxTag(int i) const override { return tags.at(i); }
    QString boxText(int i) const override { return texts.at(i); }
    void setBoxText(int i, const QString &text) override { texts[i] = text; }
    RecordGrid &browseGrid() override { return grid; }
    void setToolbarButtonEnabled(int index, bool enabled) override { buttons[index] = enabled; }
    QString abstractChinese() const override { return chinese; }
    QString abstractForeign() const override { return foreign; }

    // The tag must be in `tags`; if a tag repeats, `set` and `get` use its first box.
    void set(const QString &tag, const QString &text) { texts[tags.indexOf(tag)] = text; }
    QString get(const QString &tag) const { return texts.at(tags.indexOf(tag)); }
};

// Columns as the batch tables declare them: VARCHAR(n) text, SMALLINT number,
// DATETEXT date, LONGTEXT memo; NOT NULL and not '' for required columns.
struct RecordFixture : ::testing::Test
{
    // Declared before `state`, which binds to `*tp.state` and so needs `tp` constructed first.
    TempProgram tp;
    AppState &state = *tp.state;
    FakeWindow window;
    // `HandedInFixture` replaces this name in its constructor, before `SetUp` builds the table
    // under whatever name is set.
    QString table = u"XB200702"_s;

    // tag, caption, declaration
    struct Col { QString tag; QString caption; QString decl; };
    // The order here is the column order of CREATE TABLE, the box order and the ini position i +
    // 1; tests index rows by it, e.g. `r[5]` is Nl and `r[8]` is Bz.
    QList<Col> cols = {
        {u"Xh"_s, u"学号"_s, u"VARCHAR(12) COLLATE NOCASE NOT NULL CONSTRAINT nonempty_Xh CHECK (Xh <> '')"_s},
        {u"Xm"_s, u"姓名"_s, u"VARCHAR(8) COLLATE NOCASE NOT NULL CONSTRAINT nonempty_Xm CHECK (Xm <> '')"_s},
        {u"Xb"_s, u"性别"_s, u"VARCHAR(2) COLLATE NOCASE"_s},
        {u"Mz"_s, u"民族"_s, u"VARCHAR(10) COLLATE NOCASE"_s},
        {u"Dsxm"_s, u"导师姓名"_s, u"VARCHAR(10) COLLATE NOCASE"_s},
        {u"Nl"_s, u"年龄"_s, u"SMALLINT NOT NULL"_s},
        {u"Dbrq"_s, u"答辩日期"_s, u"DATETEXT NOT NULL"_s},
        {u"Csrq"_s, u"出生日期"_s, u"DATETEXT"_s},
        {u"Bz"_s, u"备注"_s, u"LONGTEXT"_s},
    };

    // Follows later changes to `state.gDBFile`, so tests that rename the database file reach it
    // through this.
    QString dbPath() const { return tp.folder.databaseFile(state.gDBFile); }

    void SetUp() override
    {
        // Set before the database is made, because `dbPath` reads `gDBFile`.
        state.gDBFile = u"xlbs_db.mdb"_s;
        state.gDBKind = u"学历博士数据库"_s;
        state.gKind = 2;
        state.gTable = table;
        Database db;
        ASSERT_TRUE(db.create(dbPath()));
        QStringList defs;
        for (const Col &c : cols)
            defs.append(quoteIdent(c.tag) + u' ' + c.decl);
        // The unique index on Xh allows at most one row per student number.
        ASSERT_TRUE(db.execScript(u"CREATE TABLE "_s + quoteIdent(table) + u" ("_s + defs.join(u", "_s) + u");"_s
                                  + u"CREATE UNIQUE INDEX \"XB200702_xh\" ON "_s + quoteIdent(table) + u"(Xh);"_s));
        IniFile ini(tp.path(u"wzd.ini"_s));
        ini.setValue(u"Default"_s, u"DefaultDB"_s, u"xlbs_db.mdb,学历博士数据库,"_s);
        ini.setValue(u"Default"_s, u"DefaultTB"_s, table + u',');
        // Each entry is the position, C, 10, the caption and 0; for Nl, i is 5, giving
        // "6,C,10,年龄,0,". Refusal messages name columns by these captions.
        for (int i = 0; i < cols.size(); ++i)
            ini.setValue(u"学历博士数据库"_s, cols[i].tag,
                         QString::number(i + 1) + u",C,10,"_s + cols[i].caption + u",0,"_s);
        ASSERT_TRUE(ini.save());
        for (const Col &c : cols) {
            window.tags.append(c.tag);
            window.texts.append(QString());
        }
        // One header for the running number, then five for the columns `gridQuery` selects: xh,
        // xm, xb, mz and dsxm.
        window.grid.setFormatString(u"^序号|^ 学号 |^ 姓 名 |^性别|^ 民 族 |^ 导师姓名 "_s);
    }

    // Fills the boxes for a complete, valid student.
    void fillStudent(const QString &xh, const QString &xm = u"张三"_s)
    {
        window.set(u"Xh"_s, xh);
        window.set(u"Xm"_s, xm);
        window.set(u"Xb"_s, u"男"_s);
        window.set(u"Mz"_s, u"汉族"_s);
        window.set(u"Dsxm"_s, u"李四"_s);
        window.set(u"Nl"_s, u"30"_s);
        window.set(u"Dbrq"_s, u"2007年06月01日"_s);
        window.set(u"Csrq"_s, QString());
        window.set(u"Bz"_s, QString());
    }

    // Inserts rows directly (not through the save).
    void insertStudents(const QStringList &xhs)
    {
        Database db;
        ASSERT_TRUE(db.open(dbPath()));
        // Each row gets Xm "学生" plus the number and fixed values elsewhere, leaving Csrq and Bz
        // NULL; the first failing insert ends the test.
        for (const QString &xh : xhs)
            ASSERT_TRUE(db.exec(u"INSERT INTO "_s + quoteIdent(table)
                                    + u" (Xh, Xm, Xb, Mz, Dsxm, Nl, Dbrq) VALUES (?1, ?2, '女', '汉族', '王五', 25, '2007-06-01')"_s,
                                {xh, QString(u"学生"_s + xh)}));
    }

    // Opened read-only and ordered by Xh, so row indexes stay the same between calls; a failed
    // select records a failure and returns an empty list.
    QList<QVariantList> tableRows()
    {
        Database db;
        EXPECT_TRUE(db.open(dbPath(), Database::ReadOnly));
        const auto rows = db.select(u"SELECT * FROM "_s + quoteIdent(table) + u" ORDER BY Xh"_s);
        EXPECT_TRUE(rows.has_value());
        return rows ? rows->rows : QList<QVariantList>();
    }

    QStringList gridColumn(int col) const
    {
        QStringList out;
        // Row 0 is the header, so data starts at row 1.
        for (int r = 1; r < window.grid.rows(); ++r)
            out.append(window.grid.textMatrix(r, col));
        return out;
    }

    void fillGridFromTable() { fillGrid(state, gridQuery(table), window.grid); }
};
