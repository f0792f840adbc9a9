// Grabs the shell's windows and the entry window to PNG files, to look at them
// as a user would:
//   shellgrab <output folder>
// Works in a temporary program folder with small kind databases. The set-up
// windows and the entry window need the management database of the build's
// program folder (app/ beside this tool); without it they are left out.
#include "data/appstate.h"
#include "data/database.h"
#include "data/messenger.h"
#include "data/fieldsettings.h"
#include "data/kinddb.h"
#include "data/records.h"
#include "data/settings.h"
#include "entry/kinds/frmeditzs.h"
#include "shell/frmabout.h"
#include "shell/frmcreatedb.h"
#include "shell/frmdbm.h"
#include "shell/frminit.h"
#include "shell/frmlogin.h"
#include "shell/frmparam.h"
#include "shell/frmmain.h"
#include "shell/frmsetdefaultdb.h"
#include "shell/maintenanceaccount.h"
#include "shell/mdiform1.h"
#include "shell/startup.h"
#include "grabsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QScrollBar>
#include <QTableWidget>

#include <cstdio>

using namespace Qt::StringLiterals;
using grabsupport::SilentMessenger;
using grabsupport::grab;

// Builds a sandbox program folder and first grabs the windows that need only kind databases and
// ini settings. It then copies in the shipped management database and grabs the set-up and entry
// windows. It returns 2 when no output folder is given, and 0 otherwise, including when the
// management database is missing.
int main(int argc, char *argv[])
{
    // This runs before the QApplication is built, so whatever it sets is already in place when the
    // application starts.
    grabsupport::preferOffscreen();
    QApplication app(argc, argv);
    applyFontSubstitutions();
    // An empty result ends the run with exit code 2 before any window or sandbox is made.
    const std::optional<QString> outFolder = grabsupport::outputFolder(argc, argv, "shellgrab");
    if (!outFolder)
        return 2;
    const QString &out = *outFolder;

    grabsupport::ProgramSandbox sandbox;
    SilentMessenger msg;
    // Every window below shares this one state, which points at the sandbox folder and reports
    // through msg.
    AppState state(sandbox.folder, &msg);
    {
        // The block ends this Database's life before any window opens the same file.
        Database db;
        db.create(state.folder.databaseFile(u"xlss_db.mdb"_s));
        // Three tables give the windows that list tables something to show.
        for (const QString &t : {u"XS200701"_s, u"XS200702"_s, u"XS200801"_s})
            db.exec(u"CREATE TABLE "_s + quoteIdent(t) + u" (xh TEXT)"_s);
    }
    // The default table written to the ini and gTable are both XB200702, so windows that read
    // either one agree.
    writeIni(state.folder, wzdIni(), u"Default"_s, u"DefaultDB"_s, u"xlbs_db.mdb,学历博士数据库,"_s);
    writeIni(state.folder, wzdIni(), u"Default"_s, u"DefaultTB"_s, u"XB200702,"_s);
    state.gTable = u"XB200702"_s;

    frmMain mainMenu(state);
    // Called by hand before the grab, so the frame shows whatever state this handler leaves
    // behind.
    mainMenu.SSCommand1_MouseMove(1);
    grab(&mainMenu, out, u"frmMain.png"_s);

    {
        frmLogin login(state, &mainMenu);
        // The first grab comes before storeAccount writes the admin account, so the window is seen
        // as on first use. The second grab, with the user name filled in, follows the account's
        // creation.
        grab(&login, out, u"frmLogin_firstuse.png"_s);
        maintenance::storeAccount(state.folder, u"admin"_s, u"x"_s);
        login.hide();
        login.txtUserName->setText(u"admin"_s);
        grab(&login, out, u"frmLogin.png"_s);
    }
    // The about box plays the program's chime when it lies beside this tool.
    QFile::copy(QCoreApplication::applicationDirPath() + u"/app/begin.wav"_s,
                state.folder.filePath(u"begin.wav"_s));
    {
        // The chime copy's result is ignored, so without the sound file the about box is still
        // grabbed.
        frmAbout about(state, &mainMenu);
        grab(&about, out, u"frmAbout.png"_s);
    }
    {
        frmSetDefaultDB chooser(state, &mainMenu);
        // Selecting the second list entry makes the grab show a chosen table.
        chooser.lstTB->item(1)->setSelected(true);
        grab(&chooser, out, u"frmSetDefaultDB.png"_s);
    }
    {
        MDIForm1 ws(state);
        ws.setReviewListShown(true);
        // The timer handler is called once directly, so its content is present without waiting for
        // the timer.
        ws.Timer1_Timer();
        ws.resize(1000, 600);
        grab(&ws, out, u"MDIForm1.png"_s);
        // ws lives on the stack, so Qt must not delete it when it is closed.
        ws.setAttribute(Qt::WA_DeleteOnClose, false);
    }
    {
        frmDBM dbm(state, &mainMenu);
        dbm.resize(1000, 400);
        grab(&dbm, out, u"frmDBM.png"_s);
    }

    // The set-up windows and the entry window, over the shipped management database.
    const QString shipped = QCoreApplication::applicationDirPath() + u"/app/database/dbmanage.mdb"_s;
    // QFile::copy fails when the source is absent or the target already exists. In that case the
    // windows grabbed so far stay, and the run ends with 0.
    if (!QFile::copy(shipped, state.folder.managementDb())) {
        std::fprintf(stderr, "no management database at %s: set-up and entry windows left out\n", qPrintable(shipped));
        return 0;
    }
    buildDBIni(state.folder);
    buildFieldIni(state.folder);
    const QString zsFile = state.folder.databaseFile(u"zyss_db.mdb"_s);
    // This creates table ZS200601 of kind ZS inside zyss_db.mdb. The state fields below then point
    // the entry window at that file.
    createTable(state.folder, msg, zsFile, u"ZS200601"_s, u"ZS"_s);
    state.gKind = 3;
    state.gDBKind = u"专业硕士数据库"_s;
    state.gDBFile = u"zyss_db.mdb"_s;
    {
        // Two students with every column filled.
        const EntryDescriptor &d = zsDescriptor();
        // Each column of the ZS entry descriptor gets a value in box order. It takes the student's
        // own value when given. Otherwise it uses 1 for type N and a fixed date for type R. For
        // any other type it uses the first two characters of the trimmed caption: a caption "
        // Major name" gives "Ma".
        const QList<QHash<QString, QString>> students = {
            {{u"Xh"_s, u"2006001"_s}, {u"Xm"_s, u"其木格"_s}, {u"Xbm"_s, u"2"_s}, {u"Xb"_s, u"女"_s},
             {u"Mzm"_s, u"02"_s}, {u"Mz"_s, u"蒙古族"_s}, {u"Dsxm"_s, u"赵教授"_s}},
            {{u"Xh"_s, u"2006002"_s}, {u"Xm"_s, u"巴特尔"_s}, {u"Xbm"_s, u"1"_s}, {u"Xb"_s, u"男"_s},
             {u"Mzm"_s, u"02"_s}, {u"Mz"_s, u"蒙古族"_s}, {u"Dsxm"_s, u"钱教授"_s}},
        };
        Database db;
        db.open(zsFile);
        for (const auto &student : students) {
            QStringList cols, marks;
            QVariantList values;
            for (int i = 0; i < d.boxCount(); ++i) {
                const QString tag = d.boxes.at(i).tag;
                const QString type = getFieldType(state, tag);
                cols << quoteIdent(tag);
                // Placeholders are numbered ?1, ?2, … in the same order as cols and values, so all
                // three lists line up.
                marks << u"?%1"_s.arg(i + 1);
                if (student.contains(tag))
                    values << student.value(tag);
                else if (type == u"N"_s)
                    values << 1;
                else if (type == u"R"_s)
                    values << u"2005-06-07"_s;
                else
                    values << d.boxes.at(i).caption.trimmed().left(2);
            }
            // A failed insert prints each database error and moves on to the next student.
            if (!db.exec(u"INSERT INTO ZS200601 ("_s + cols.join(u',') + u") VALUES ("_s + marks.join(u',') + u")"_s, values))
                for (const DbError &e : db.errors())
                    std::fprintf(stderr, "student not stored: %s\n", qPrintable(e.description));
        }
    }
    {
        frmInit init(state);
        grab(&init, out, u"frmInit.png"_s);
        // The second grab shows the bar part-way filled and visible.
        init.ProgressBar1->setValue(3);
        init.ProgressBar1->show();
        grab(&init, out, u"frmInit_progress.png"_s);
    }
    {
        frmCreateDB tables(state, nullptr);
        tables.lstTable->setCurrentRow(0);
        grab(&tables, out, u"frmCreateDB.png"_s);
    }
    {
        frmParam codes(state);
        grab(&codes, out, u"frmParam.png"_s);
        // Moving to row 1, column 2 makes the grab show a cell being edited.
        codes.Grid1->setCurrentCell(1, 2);
        grab(&codes, out, u"frmParam_editing.png"_s);
    }
    {
        state.gTable = u"ZS200601"_s;
        frmEditZS zs(state);
        // gridClicked is called directly, because a programmatic cell change is not a click. The
        // window then shows the row chosen in the browse grid.
        zs.fillBrowseGrid(gridQuery(state.gTable));
        zs.browseGrid().setCurrentCell(1, 1);
        zs.gridClicked();
        zs.resize(1100, 620);
        zs.show();
        zs.focusBox(zsDescriptor().boxByTag(u"Mz"_s));
        grab(&zs, out, u"frmEditZS_page1.png"_s);
        zs.clickTab(1);
        grab(&zs, out, u"frmEditZS_page2.png"_s);
        zs.clickTab(2);
        grab(&zs, out, u"frmEditZS_page3.png"_s);
        // Shrinking the height makes the page need scrolling. Setting the bar to its maximum then
        // shows the bottom of the page.
        zs.resize(1100, 400);
        zs.pageScrollBar()->setValue(zs.pageScrollBar()->maximum());
        grab(&zs, out, u"frmEditZS_scrolled.png"_s);
        // Cleared before zs is destroyed, so the state holds no unsaved-change mark at the
        // window's end.
        state.gDirty = false;
    }
    return 0;
}
