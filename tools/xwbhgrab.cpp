// Grabs the numbering window with a loaded professional master's batch table
// to PNG files, to look at it as a user would:
//   xwbhgrab <output folder>
// Works in a temporary program folder with a copy of the build's management
// database; run it from the build folder.
#include "award/frmxwbh.h"
#include "widgets/celleditor.h"
#include "data/appstate.h"
#include "data/database.h"
#include "data/kinddb.h"
#include "data/messenger.h"
#include "widgets/recordgrid.h"
#include "shell/picker.h"
#include "shell/startup.h"
#include "grabsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <cstdio>

using namespace Qt::StringLiterals;
using grabsupport::SilentMessenger;
using grabsupport::grab;

// Sets up a sandbox with a copy of the management database and a zyss_db.mdb holding table
// ZS200701 with 30 rows. It seeds two stored numbers and fixes the table picker. It then grabs the
// numbering window when opened, when loaded, and while a numbered cell is being edited.
int main(int argc, char *argv[])
{
    grabsupport::preferOffscreen();
    QApplication app(argc, argv);
    applyFontSubstitutions();
    const std::optional<QString> outFolder = grabsupport::outputFolder(argc, argv, "xwbhgrab");
    if (!outFolder)
        return 2;
    const QString &out = *outFolder;

    grabsupport::ProgramSandbox sandbox;
    SilentMessenger msg;
    AppState state(sandbox.folder, &msg);
    // Without the management database nothing can be built, so the run ends with 1.
    if (!grabsupport::copyManagementDb(state.folder))
        return 1;
    const QString file = state.folder.databaseFile(u"zyss_db.mdb"_s);
    createDBFile(file);
    createTable(state.folder, msg, file, u"ZS200701"_s, u"ZS"_s);
    {
        Database db;
        db.open(file);
        const QList<BatchColumn> columns = batchColumns(db, u"ZS200701"_s);
        const QStringList types = {u"MBA"_s, u"MBA"_s, u"EMBA"_s, u"高校教师"_s, u"法律硕士"_s, u"MPA"_s,
                                   u"工程硕士"_s, u"MBA"_s, u"临床医学"_s, u"兽医硕士"_s, u"工商管理硕士"_s};
        const QStringList names = {u"王立新"_s, u"李  明"_s, u"张晓红"_s, u"陈国强"_s, u"刘  洋"_s, u"赵文静"_s,
                                   u"孙海涛"_s, u"周  敏"_s, u"吴建华"_s, u"郑丽娟"_s, u"冯志刚"_s};
        // Rows get xh "2004" followed by 2101+n, so n=0 gives "20042101" and n=29 gives
        // "20042130". Names and types cycle by n, and hsxwzydm runs through 250100, 250101 and
        // 250102. Other required columns get 1, "1980-01-01" or "1" by type. Optional ones are
        // left out by returning nullopt.
        for (int n = 0; n < 30; ++n) {
            grabsupport::insertRow(db, u"ZS200701"_s, columns, [&](const BatchColumn &c) -> std::optional<QVariant> {
                const QString name = c.name.toLower();
                if (name == u"xh")
                    return QVariant(QString(u"2004"_s + QString::number(2101 + n)));
                else if (name == u"xm")
                    return QVariant(names[n % names.size()]);
                else if (name == u"zylx")
                    return QVariant(types[n % types.size()]);
                else if (name == u"hsxwzydm")
                    return QVariant(QString(u"25010"_s + QString::number(n % 3)));
                else if (c.required)
                    return QVariant(c.type == ColumnType::Integer ? QVariant(1)
                        : c.type == ColumnType::Date  ? QVariant(u"1980-01-01"_s)
                                                      : QVariant(u"1"_s));
                else
                    return std::nullopt;
            });
        }
    }
    {
        Database manage;
        manage.open(state.folder.managementDb());
        // Each xwbh row keys a number to a type name joined with the table name, such as MBA with
        // ZS200701.
        manage.exec(u"INSERT INTO xwbh (dbn, xwbh) VALUES ('MBAZS200701', '00012')"_s);
        manage.exec(u"INSERT INTO xwbh (dbn, xwbh) VALUES ('高校教师ZS200701', '000003')"_s);
    }
    // The picker is replaced so that selecting a database returns ZS200701 at once, without
    // asking.
    setTablePicker([](AppState &, qint16, QWidget *) -> std::optional<TablePick> {
        return TablePick{u"zyss_db.mdb"_s, u"专业硕士数据库"_s, u"ZS200701"_s};
    });

    frmXWBH w(state);
    grab(&w, out, u"frmXWBH_open.png"_s);
    w.commSelDB_Click();
    grab(&w, out, u"frmXWBH_loaded.png"_s);
    // After numbering, the cell at 3,3 is clicked. An "X" is then appended to the editor, so the
    // grab shows an edit in progress.
    w.commBH_Click();
    w.Grid1_Click(3, 3);
    w.txtEdit->setText(w.txtEdit->text() + u"X"_s);
    grab(&w, out, u"frmXWBH_numbered_editing.png"_s);
    return 0;
}
