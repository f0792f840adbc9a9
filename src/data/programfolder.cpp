#include "data/programfolder.h"

#include <QDir>

using namespace Qt::StringLiterals;

ProgramFolder::ProgramFolder(const QString &root)
    : m_root(QDir::cleanPath(QDir(root).absolutePath()))
{
}

QString ProgramFolder::appPathSlash() const
{
    return addSlash(m_root);
}

QString ProgramFolder::filePath(const QString &relative) const
{
    QString rel = relative;
    while (rel.startsWith(u'/') || rel.startsWith(u'\\'))
        rel.remove(0, 1);
    return appPathSlash() + rel;
}

QString ProgramFolder::databaseDir() const { return filePath(u"database"_s); }
QString ProgramFolder::databaseFile(const QString &fileName) const
{
    return filePath(u"database/"_s + fileName);
}
QString ProgramFolder::managementDb() const { return databaseFile(u"dbmanage.mdb"_s); }
QString ProgramFolder::dataDir() const { return filePath(u"data"_s); }
QString ProgramFolder::logDir() const { return filePath(u"logo"_s); }

QString addSlash(const QString &path)
{
    if (path.endsWith(u'/'))
        return path;
    return path + u'/';
}
