#include "data/appstate.h"
#include "data/memopaths.h"
#include "data/programfolder.h"
#include "shell/frmmain.h"
#include "widgets/qtmessenger.h"
#include "shell/startup.h"
#include "widgets/itemrowstyle.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    keepLargeBuffers();
    ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrevin"));
    applyFontSubstitutions();
    QApplication::setStyle(new ItemRowStyle);

    // Qt's own dialogs and menus (print dialog, a text box's context menu) in
    // Chinese, when the Qt translations are installed.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    QtMessenger messenger;
    AppState state(ProgramFolder(QApplication::applicationDirPath()), &messenger);
    // The memo folders are part of the program folder: made again when missing.
    // One that cannot be made is reported by whatever writes into it.
    makeMemoFolders(state.folder);

    frmMain mainMenu(state);
    mainMenu.show();
    return app.exec();
}
