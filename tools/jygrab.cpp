// Grabs the decision print window over a generated academic master's and
// academic doctor's batch table to PNG files, to look at it as a user would:
//   jygrab <output folder>
// Works in a temporary program folder with a copy of the build's management
// database; run it from the build folder.
#include "data/appstate.h"
#include "data/database.h"
#include "data/kinddb.h"
#include "data/memopaths.h"
#include "data/messenger.h"
#include "data/textfile.h"
#include "print/committee/frmoutputjy.h"
#include "shell/picker.h"
#include "shell/startup.h"
#include "grabsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <cstdio>

using namespace Qt::StringLiterals;
using grabsupport::SilentMessenger;
using grabsupport::grab;
using grabsupport::choose;

namespace {

// Makes the kind database `file`, creates `table` in it through createTable with the kind `code`,
// then stores `n` generated students, reading the columns back from the new table so each row fits
// them.
void fill(AppState &state, const QString &file, const QString &table, const QString &code, int n)
{
    createDBFile(file);
    SilentMessenger msg;
    createTable(state.folder, msg, file, table, code);
    Database db;
    db.open(file);
    // The columns are read only after createTable, so the generated values follow whatever column
    // set and flags that call gave the table.
    const QList<BatchColumn> columns = batchColumns(db, table);
    const QStringList names = {u"王立新"_s, u"李  明"_s, u"张晓红"_s, u"陈国强"_s, u"刘  洋"_s, u"赵文静"_s};
    const QStringList majors = {u"计算机应用技术"_s, u"应用数学"_s, u"材料学"_s};
    for (int i = 0; i < n; ++i) {
        // Known columns get fixed or cycling values, date columns a date, required columns 1 (as
        // an integer or as text), and all others are left out of the INSERT. For code XB and i =
        // 0, xh is "XB" + "20070" + "1001" = "XB200701001". The major cycles every three rows (i =
        // 4 gives 应用数学 with code "081201"), and the names cycle every six rows.
        grabsupport::insertRow(db, table, columns, [&](const BatchColumn &c) -> std::optional<QVariant> {
            const QString name = c.name.toLower();
            if (name == u"xh")
                return QVariant(QString(code + u"20070"_s + QString::number(1001 + i)));
            else if (name == u"xm")
                return QVariant(names[i % names.size()]);
            else if (name == u"hsxwzymc" || name == u"hbzymc")
                return QVariant(majors[i % majors.size()]);
            else if (name == u"hsxwzydm" || name == u"hbzydm")
                return QVariant(QString(u"08120"_s + QString::number(i % 3)));
            else if (name == u"szyxs" || name == u"szdw")
                return QVariant(u"信息学院"_s);
            else if (name == u"hsxwxkml" || name == u"hbml")
                return QVariant(u"工学"_s);
            else if (name == u"dsxm")
                return QVariant(QString(u"导师"_s + QString::number(i % 4 + 1)));
            else if (c.type == ColumnType::Date)
                return QVariant(u"2007-06-30"_s);
            else if (c.required)
                return QVariant(c.type == ColumnType::Integer ? QVariant(1) : QVariant(u"1"_s));
            else
                return std::nullopt;
        });
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Must run before QApplication is built, since the platform is chosen when the application
    // starts.
    grabsupport::preferOffscreen();
    QApplication app(argc, argv);
    applyFontSubstitutions();
    // Exit code 2 means no output folder was given, and 1 means the management database could not
    // be copied.
    const std::optional<QString> outFolder = grabsupport::outputFolder(argc, argv, "jygrab");
    if (!outFolder)
        return 2;
    const QString &out = *outFolder;

    grabsupport::ProgramSandbox sandbox;
    SilentMessenger msg;
    AppState state(sandbox.folder, &msg);
    if (!grabsupport::copyManagementDb(state.folder))
        return 1;
    // 40 master's students go into XS200701 of xlss_db.mdb and 5 doctor's students into XB200701
    // of xlbs_db.mdb; the second table is the one the window switches to at the end.
    fill(state, state.folder.databaseFile(u"xlss_db.mdb"_s), u"XS200701"_s, u"XS"_s, 40);
    fill(state, state.folder.databaseFile(u"xlbs_db.mdb"_s), u"XB200701"_s, u"XB"_s, 5);
    // Eight Chinese lines, an "END CN" line and one English line, written as the abstract of
    // XB200701001, the first doctor fill generates.
    QStringList lines;
    for (int i = 1; i <= 8; ++i)
        lines.append(u"本文研究复杂网络上的传播过程，这是摘要的第"_s + QString::number(i) + u"行。"_s);
    lines << u"END CN"_s << u"This thesis studies spreading on networks."_s;
    // The abstract is only written when memoFilePath yields a path for that student.
    if (const auto path = memoFilePath(state.folder, MemoKind::Abstract, u"XB200701"_s, QString(), u"XB200701001"_s))
        writeTextLines(*path, lines);
    // The window reads the database, kind, table and call mode from the state when it is built, so
    // these must be set before frmOutPutJy is constructed.
    state.gDBFile = u"xlss_db.mdb"_s;
    state.gDBKind = u"学历硕士数据库"_s;
    state.gTable = u"XS200701"_s;
    state.gCallMode = callDecision;
    // By renderpage's --xwyh help, the first five figures are members, present, for, against and
    // abstaining; the sixth entry stays empty.
    state.gXWYH = {u"25"_s, u"21"_s, u"20"_s, u"1"_s, u"0"_s, QString()};

    frmOutPutJy w(state);
    w.resize(1280, 800);
    w.show();
    // The first picture shows the window as it opens, before any choice is made.
    grab(&w, out, u"frmOutPutJy_list.png"_s);
    // choose also emits activated, so the window's own handlers run in this order: the grouping,
    // then the major, then the print kind.
    choose(w.comboCX, u"按专业"_s);
    choose(w.comboValue, u"应用数学"_s);
    choose(w.Combo1, u"打印硕士决议"_s);
    w.txtJIE[0]->setText(u"五"_s);
    w.txtJIE[1]->setText(u"十二"_s);
    grab(&w, out, u"frmOutPutJy_decision.png"_s);
    // Replaces the table picker with one that returns the doctor's table without a dialog, so
    // databasePick switches the open window to XB200701 with no user input.
    setTablePicker([](AppState &, qint16, QWidget *) -> std::optional<TablePick> {
        return TablePick{u"xlbs_db.mdb"_s, u"学历博士数据库"_s, u"XB200701"_s};
    });
    w.databasePick();
    choose(w.Combo1, u"打印博士论文摘要"_s);
    grab(&w, out, u"frmOutPutJy_abstract.png"_s);
    return 0;
}
