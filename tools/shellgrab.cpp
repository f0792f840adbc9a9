// Grabs the shell's windows to PNG files, to look at them as a user would:
//   shellgrab <output folder>
// Works in a temporary program folder with two small kind databases.
#include "data/appstate.h"
#include "data/database.h"
#include "data/messenger.h"
#include "data/settings.h"
#include "shell/frmabout.h"
#include "shell/frmdbm.h"
#include "shell/frmlogin.h"
#include "shell/frmmain.h"
#include "shell/frmsetdefaultdb.h"
#include "shell/maintenanceaccount.h"
#include "shell/mdiform1.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

class SilentMessenger : public Messenger
{
public:
    Answer show(Icon, const QString &, const QString &text, Buttons, Answer def) override
    {
        std::fprintf(stderr, "box: %s\n", qPrintable(text));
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

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyFontSubstitutions();
    if (argc < 2) {
        std::fprintf(stderr, "usage: shellgrab <folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath(u"database"_s);
    SilentMessenger msg;
    AppState state(ProgramFolder(tmp.path()), &msg);
    {
        Database db;
        db.create(state.folder.databaseFile(u"xlss_db.mdb"_s));
        for (const QString &t : {u"XS200701"_s, u"XS200702"_s, u"XS200801"_s})
            db.exec(u"CREATE TABLE "_s + quoteIdent(t) + u" (xh TEXT)"_s);
    }
    writeIni(state.folder, wzdIni(), u"Default"_s, u"DefaultDB"_s, u"xlbs_db.mdb,学历博士数据库,"_s);
    writeIni(state.folder, wzdIni(), u"Default"_s, u"DefaultTB"_s, u"XB200702,"_s);
    state.gTable = u"XB200702"_s;

    frmMain mainMenu(state);
    mainMenu.SSCommand1_MouseMove(1);
    grab(&mainMenu, out, u"frmMain.png"_s);

    {
        frmLogin login(state, &mainMenu);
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
        frmAbout about(state, &mainMenu);
        grab(&about, out, u"frmAbout.png"_s);
    }
    {
        frmSetDefaultDB chooser(state, &mainMenu);
        chooser.lstTB->item(1)->setSelected(true);
        grab(&chooser, out, u"frmSetDefaultDB.png"_s);
    }
    {
        MDIForm1 ws(state);
        ws.setReviewListShown(true);
        ws.Timer1_Timer();
        ws.resize(1000, 600);
        grab(&ws, out, u"MDIForm1.png"_s);
        ws.setAttribute(Qt::WA_DeleteOnClose, false);
    }
    {
        frmDBM dbm(state, &mainMenu);
        dbm.resize(1000, 400);
        grab(&dbm, out, u"frmDBM.png"_s);
    }
    return 0;
}
