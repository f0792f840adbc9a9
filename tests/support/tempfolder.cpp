#include "tempfolder.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

TempProgram::TempProgram()
    : folder(dir.path())
{
    QDir(dir.path()).mkpath(u"database"_s);
    state = std::make_unique<AppState>(folder, &msg);
}

bool TempProgram::copyManagementDb() const
{
    const QString appDir = qEnvironmentVariable("OSTREVIN_APP_DIR");
    if (appDir.isEmpty())
        return false;
    const QString src = appDir + u"/database/dbmanage.mdb"_s;
    QFile::remove(folder.managementDb());
    return QFile::copy(src, folder.managementDb());
}
