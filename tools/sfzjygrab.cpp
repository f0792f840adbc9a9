// Runs the identity-card check and the not-granted moves on tables made
// with the shipped management database, to look at them as a user would:
//   sfzjygrab <output folder>
// Writes screenshots of both windows, the printed list of 27 wrong numbers
// (sfz_list.pdf, through the program's printer) and reports every message
// box and the state of the not-granted database on stdout. Works in a
// temporary program folder with a copy of the build's management database;
// run it from the build folder.
#include "award/frmjy.h"
#include "award/frmsfz.h"
#include "award/notgranted.h"
#include "data/appstate.h"
#include "data/database.h"
#include "data/kinddb.h"
#include "data/messenger.h"
#include "print/kit/printertarget.h"
#include "shell/picker.h"
#include "shell/startup.h"
#include "widgets/recordgrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

class PrintingMessenger : public Messenger
{
public:
    Answer show(Icon icon, const QString &title, const QString &text, Buttons, Answer def) override
    {
        std::printf("box [icon %d, title \"%s\"]: %s\n", int(icon), qPrintable(title),
                    qPrintable(QString(text).replace(u'\r', u" / "_s)));
        return def;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return {}; }
    bool printDialog(QPrinter *, QWidget *) override { return false; }
};

void grab(QWidget *w, const QString &dir, const QString &name)
{
    w->show();
    QApplication::processEvents();
    w->grab().save(QDir(dir).filePath(name));
}

// A batch table made from the shipped dictionary, each student's required
// columns filled, with the given numbers and identity numbers.
void makeTable(AppState &state, Messenger &msg, const QString &file, const QString &table,
               const QList<std::pair<QString, QString>> &students)
{
    const QString path = state.folder.databaseFile(file);
    createDBFile(path);
    Database db;
    db.open(path);
    if (!db.hasTable(table))
        createTable(state.folder, msg, path, table, table.left(2));
    const QList<BatchColumn> columns = batchColumns(db, table);
    const QStringList names = {u"王立新"_s, u"李  明"_s, u"张晓红"_s, u"陈国强"_s, u"刘  洋"_s, u"赵文静"_s};
    const QStringList units = {u"信息学院"_s, u"理学院"_s, u"材料学院"_s};
    int n = 0;
    for (const auto &[xh, sfzh] : students) {
        QStringList cols, marks;
        QVariantList values;
        for (const BatchColumn &c : columns) {
            QVariant v;
            const QString name = c.name.toLower();
            if (name == u"xh")
                v = xh;
            else if (name == u"xm")
                v = names[n % names.size()];
            else if (name == u"sfzh")
                v = sfzh;
            else if (name == u"csrq")
                v = u"1980-03-15"_s;
            else if (name == u"szyxs" || name == u"zzyxs")
                v = units[n % units.size()];
            else if (name == u"hsxwzymc" || name == u"hszy")
                v = u"计算机应用技术"_s;
            else if (c.required)
                v = c.type == ColumnType::Integer ? QVariant(1)
                    : c.type == ColumnType::Date  ? QVariant(u"1980-01-01"_s)
                                                  : QVariant(u"1"_s);
            else
                continue;
            cols.append(quoteIdent(c.name));
            marks.append(u'?' + QString::number(marks.size() + 1));
            values.append(v);
        }
        if (!db.exec(u"INSERT INTO "_s + quoteIdent(table) + u" ("_s + cols.join(u',') + u") VALUES ("_s
                         + marks.join(u',') + u')',
                     values))
            std::printf("insert %s refused: %s\n", qPrintable(xh), qPrintable(db.lastError().description));
        ++n;
    }
}

QString pickedTable;

void pick(const QString &file, const QString &kind, const QString &table)
{
    setTablePicker([=](AppState &, qint16 mode, QWidget *) -> std::optional<TablePick> {
        std::printf("picker in mode %d: %s.%s\n", int(mode), qPrintable(kind), qPrintable(table));
        return TablePick{file, kind, table};
    });
}

void report(const QString &path)
{
    Database db;
    if (!db.open(path, Database::ReadOnly)) {
        std::printf("unReg_DB.mdb: none\n");
        return;
    }
    for (const QString &t : db.tables()) {
        const auto rows = db.select(u"SELECT xh FROM "_s + quoteIdent(t) + u" ORDER BY xh"_s);
        QStringList xh;
        if (rows)
            for (const QVariantList &r : rows->rows)
                xh.append(r.at(0).toString());
        const auto idx = db.select(u"SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1"_s, {t});
        std::printf("unReg_DB.mdb table %s: %s; index %s\n", qPrintable(t), qPrintable(xh.join(u' ')),
                    idx && !idx->isEmpty() ? qPrintable(idx->rows[0][1].toString()) : "none");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyFontSubstitutions();
    if (argc < 2) {
        std::fprintf(stderr, "usage: sfzjygrab <folder>\n");
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(out);

    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath(u"database"_s);
    PrintingMessenger msg;
    AppState state(ProgramFolder(tmp.path()), &msg);
    if (!QFile::copy(QCoreApplication::applicationDirPath() + u"/app/database/dbmanage.mdb"_s,
                     state.folder.managementDb())) {
        std::fprintf(stderr, "no management database beside the tool\n");
        return 1;
    }

    // ---- the identity check: 30 students, six wrong -------------------------------
    QList<std::pair<QString, QString>> thirty;
    const QHash<int, QString> cases = {
        {3, u"110101198003160012"_s},    // 18, a day off
        {6, u"110101800316001"_s},       // 15, a day off
        {9, u"11010119800315001"_s},     // 17 characters
        {12, u"1101011980031500"_s},     // 16 characters
        {15, u"110101198103150012"_s},   // 18, a year off
        {18, u"110101800415001"_s},      // 15, a month off
        {21, u"11010119800315001X"_s},   // a trailing letter: right
        {24, u" 110101800315001 "_s},    // blanks around a right number
        {27, u"110101800315001"_s},      // 15: right
    };
    for (int i = 1; i <= 30; ++i)
        thirty.append({u"2007"_s + QString::number(3100 + i), cases.value(i, u"110101198003150012"_s)});
    makeTable(state, msg, u"tdss_db.mdb"_s, u"TS200701"_s, thirty);
    QList<std::pair<QString, QString>> wrong27;
    for (int i = 1; i <= 27; ++i)
        wrong27.append({u"2007"_s + QString::number(3200 + i),
                        i % 3 ? u"1101011980031600"_s + QString::number(10 + i) : u"110101198003151"_s});
    makeTable(state, msg, u"tdss_db.mdb"_s, u"TS200702"_s, wrong27);

    state.gCallMode = callCheck;
    {
        frmSFZ w(state);
        grab(&w, out, u"frmSFZ_open.png"_s);
        pick(u"tdss_db.mdb"_s, u"同等学力硕士数据库"_s, u"TS200701"_s);
        w.commDBSelect_Click();
        std::printf("check of TS200701: count \"%s\"\n", qPrintable(w.Label2->text()));
        for (const QStringList &r : w.resultRows())
            std::printf("  %s\n", qPrintable(r.join(u" | "_s)));
        grab(&w, out, u"frmSFZ_TS200701.png"_s);

        pick(u"tdss_db.mdb"_s, u"同等学力硕士数据库"_s, u"TS200702"_s);
        w.commDBSelect_Click();
        std::printf("check of TS200702: count \"%s\"\n", qPrintable(w.Label2->text()));
        grab(&w, out, u"frmSFZ_TS200702.png"_s);
        QPrinter &printer = programPrinter(state).printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(out).filePath(u"sfz_list.pdf"_s));
        w.commPrint_Click();
        std::printf("printed %s; printer now %s\n", qPrintable(printer.outputFileName()),
                    printer.pageLayout().orientation() == QPageLayout::Portrait ? "portrait" : "landscape");
    }

    // ---- not granted: two out of XS200701, one into XS200702, a duplicate ----------
    QList<std::pair<QString, QString>> a, b;
    for (int i = 1; i <= 6; ++i)
        a.append({u"2007"_s + QString::number(1100 + i), u"110101198003150012"_s});
    for (int i = 1; i <= 3; ++i)
        b.append({u"2007"_s + QString::number(1200 + i), u"110101198003150012"_s});
    makeTable(state, msg, u"xlss_db.mdb"_s, u"XS200701"_s, a);
    makeTable(state, msg, u"xlss_db.mdb"_s, u"XS200702"_s, b);
    report(notGrantedDbPath(state.folder));
    {
        frmJY w(state);
        grab(&w, out, u"frmJY_open.png"_s);
        pick(u"xlss_db.mdb"_s, u"学历硕士数据库"_s, u"XS200701"_s);
        w.commSelDB_Click();
        grab(&w, out, u"frmJY_XS200701.png"_s);
        w.Grid1->setCurrentCell(2, 1);
        w.commMoveOut_Click();
        report(notGrantedDbPath(state.folder));
        w.Grid1->setCurrentCell(4, 2);
        w.commMoveOut_Click();
        report(notGrantedDbPath(state.folder));
        grab(&w, out, u"frmJY_two_out.png"_s);

        pick(u"xlss_db.mdb"_s, u"学历硕士数据库"_s, u"XS200702"_s);
        w.commSelDB_Click();
        w.lstExpXH->item(1)->setSelected(true);
        grab(&w, out, u"frmJY_XS200702_chosen.png"_s);
        w.commMoveIn_Click();
        report(notGrantedDbPath(state.folder));
        grab(&w, out, u"frmJY_one_in.png"_s);

        // The student left in the list is entered again into XS200702, then moved in.
        const QString again = w.lstExpXH->item(0)->text().section(u',', 0, 0);
        makeTable(state, msg, u"xlss_db.mdb"_s, u"XS200702"_s, {{again, u"110101198003150012"_s}});
        w.lstExpXH->item(0)->setSelected(true);
        w.commMoveIn_Click();
        report(notGrantedDbPath(state.folder));
        QStringList grid;
        for (int r = 1; r < w.Grid1->rows(); ++r)
            grid.append(w.Grid1->textMatrix(r, 0) + u' ' + w.Grid1->textMatrix(r, 1));
        std::printf("grid of XS200702: %s\n", qPrintable(grid.join(u", "_s)));
    }
    return 0;
}
