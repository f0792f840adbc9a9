#include "data/appstate.h"
#include "data/programfolder.h"
#include "shell/frmmain.h"
#include "shell/qtmessenger.h"
#include "shell/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrevin"));
    applyFontSubstitutions();

    QtMessenger messenger;
    AppState state(ProgramFolder(QApplication::applicationDirPath()), &messenger);

    frmMain mainMenu(state);
    mainMenu.show();
    return app.exec();
}
