// Grabs the screen while the memo editor and the search dialog are open over
// the professional master's entry window in a workspace, to look at them as
// a user would:
//   xvfb-run -a -s "-screen 0 1280x800x24" memograb <output folder>
// Works in a temporary program folder with a copy of the build's management
// database; run it from the build folder.
#include "data/appstate.h"
#include "data/database.h"
#include "data/fieldsettings.h"
#include "data/kinddb.h"
#include "data/messenger.h"
#include "entry/entrydescriptor.h"
#include "entry/entryhost.h"
#include "entry/entrykinds.h"
#include "entry/entrywindow.h"
#include "entry/entrywindows.h"
#include "entry/frmcx.h"
#include "entry/frmmemo.h"
#include "shell/startup.h"
#include "widgets/recordgrid.h"
#include "grabsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;
using grabsupport::SilentMessenger;
using grabsupport::grab;

namespace {

// Stands in for the program's main window as the entry window's host. Entry windows open in its
// MDI area and save hints go to its status bar, while toolbar and close notices are ignored.
struct Workspace : QMainWindow, EntryHost
{
    QMdiArea *area = new QMdiArea(this);
    Workspace()
    {
        setWindowTitle(u"学位管理 - [专业硕士数据库].ZS200601"_s);
        setCentralWidget(area);
        // statusBar() creates the bar on first call, so it is present in the screenshots before
        // any hint is shown.
        statusBar();
    }
    QMdiArea *mdiArea() override { return area; }
    void setSaveHint(const QString &text) override { statusBar()->showMessage(text); }
    void setToolbarShown(bool) override {}
    void entryWindowClosed() override {}
};

// Runs `act` in the next modal dialog, after grabbing the screen.
void whenModal(const QString &file, std::function<void(QDialog *)> act)
{
    // Must be called before the call that opens the dialog. The timer fires 300 ms later inside
    // the dialog's own event loop; if no modal QDialog is active by then, nothing is grabbed.
    // Otherwise `act` fills the dialog, and after another 300 ms the whole screen (window 0) is
    // saved to `file`. The dialog is then rejected, so its exec returns and main goes on.
    QTimer::singleShot(300, [file, act] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        act(d);
        QApplication::processEvents();
        QTimer::singleShot(300, [file, d] {
            QGuiApplication::primaryScreen()->grabWindow(0).save(file);
            d->reject();
        });
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // No offscreen platform is set here: the tool grabs the real screen, so it needs a display
    // such as the Xvfb one from the usage line.
    QApplication app(argc, argv);
    applyFontSubstitutions();
    const std::optional<QString> outFolder = grabsupport::outputFolder(argc, argv, "memograb");
    if (!outFolder)
        return 2;
    const QString &out = *outFolder;

    grabsupport::ProgramSandbox sandbox;
    SilentMessenger msg;
    AppState state(sandbox.folder, &msg);
    if (!grabsupport::copyManagementDb(state.folder))
        return 1;
    // The state names the professional master's table before the settings files are built and the
    // entry window is opened, since both are read from the state.
    state.gKind = 3;
    state.gDBFile = u"zyss_db.mdb"_s;
    state.gDBKind = u"专业硕士数据库"_s;
    state.gTable = u"ZS200601"_s;
    buildDBIni(state.folder);
    buildFieldIni(state.folder);
    const QString file = state.folder.databaseFile(state.gDBFile);
    createTable(state.folder, msg, file, state.gTable, u"ZS"_s);
    {
        // The database handle lives only in this block, so it is gone before the entry window
        // works on the same file.
        Database db;
        db.open(file);
        const QList<BatchColumn> columns = batchColumns(db, state.gTable);
        const QStringList names = {u"王立新"_s, u"李  明"_s, u"张晓红"_s, u"陈国强"_s, u"刘  洋"_s, u"赵文静"_s};
        const QStringList majors = {u"计算机技术"_s, u"机械工程"_s, u"电气工程"_s, u"计算机应用技术"_s};
        // Twelve students with xh from "20061001" to "20061012". Majors cycle every four rows, so
        // rows 0 and 3 both contain 计算机, the value the search dialog is given.
        for (int n = 0; n < 12; ++n) {
            grabsupport::insertRow(db, u"ZS200601"_s, columns, [&](const BatchColumn &c) -> std::optional<QVariant> {
                const QString name = c.name.toLower();
                if (name == u"xh")
                    return QVariant(QString(u"2006"_s + QString::number(1001 + n)));
                else if (name == u"xm")
                    return QVariant(names[n % names.size()]);
                else if (name == u"hsxwzymc")
                    return QVariant(majors[n % majors.size()]);
                else if (c.required)
                    return QVariant(c.type == ColumnType::Integer ? QVariant(1)
                        : c.type == ColumnType::Date  ? QVariant(u"1980-01-01"_s)
                                                      : QVariant(u"1"_s));
                else
                    return std::nullopt;
            });
        }
    }

    Workspace workspace;
    workspace.setGeometry(20, 20, 1200, 740);
    workspace.show();
    // A window that is not an EntryWindow ends the tool with 1, as a missing database does.
    auto *w = qobject_cast<EntryWindow *>(openEntryWindow(state, workspace));
    if (!w)
        return 1;
    // Lets the workspace and the entry window lay out before the first dialog opens over them.
    QApplication::processEvents();

    // The search dialog's operator box is set to its seventh item and the value to 计算机 before the
    // screen is grabbed.
    whenModal(out + u"/frmCX.png"_s, [](QDialog *d) {
        auto *cx = static_cast<frmCX *>(d);
        cx->ComboOperate->setCurrentIndex(6);
        cx->ComboValue->setEditText(u"计算机"_s);
    });
    // Opens the search dialog modally; whenModal's timer does the work and rejects it, and only
    // then does this call return.
    w->searchMenu(u"commZY"_s);

    // Makes the second row's cell current and runs the click handler, so the memo button acts on
    // that row.
    w->browseGrid().setCurrentCell(1, 1);
    w->gridClicked();
    whenModal(out + u"/frmMemo.png"_s, [](QDialog *d) {
        static_cast<frmMemo *>(d)->txtMEMO->setPlainText(
            u"1. 王立新，示例论文题目，《示例学报》，2006年第3期。\n2. Wang Lixin, An Example, Journal of Examples, 2006."_s);
    });
    w->memoButton(u"commCG"_s);
    // Clears the state's dirty flag, which the memo edit may have set, before the windows are
    // destroyed on return.
    state.gDirty = false;
    return 0;
}
