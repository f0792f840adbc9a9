#include "shell/maintenanceaccount.h"

#include "data/settings.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace maintenance {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

// The settings file trims values; the user name is quoted so that leading
// and trailing blanks survive and the comparison stays exact.
QString quoted(const QString &s) { return u'"' + s + u'"'; }

QString unquoted(const QString &s)
{
    if (s.size() >= 2 && s.startsWith(u'"') && s.endsWith(u'"'))
        return s.mid(1, s.size() - 2);
    return s;
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                              salt, iterations, kHashBytes);
}

// Compares two byte strings in a time that depends only on their length.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

struct Stored
{
    QString user;
    QByteArray salt;
    QByteArray hash;
    int iterations = 0;
};

Stored readStored(const ProgramFolder &folder)
{
    IniFile ini(folder.filePath(wzdIni()));
    ini.load();
    Stored s;
    s.user = unquoted(ini.value(section(), u"User"_s));
    s.salt = QByteArray::fromHex(ini.value(section(), u"Salt"_s).toLatin1());
    s.hash = QByteArray::fromHex(ini.value(section(), u"Hash"_s).toLatin1());
    s.iterations = ini.value(section(), u"Iterations"_s).toInt();
    return s;
}

} // namespace

QString section() { return u"Maintenance"_s; }

bool accountExists(const ProgramFolder &folder)
{
    const Stored s = readStored(folder);
    return !s.user.isEmpty() && !s.hash.isEmpty();
}

bool storeAccount(const ProgramFolder &folder, const QString &userName, const QString &password,
                  DbError *error)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          kSaltBytes / int(sizeof(quint32)));
    const QByteArray hash = derive(password, salt, kIterations);

    IniFile ini(folder.filePath(wzdIni()));
    // A refused entry makes the save refuse too: the four entries are written together or not at all.
    const bool ok = ini.load() && ini.setValue(section(), u"User"_s, quoted(userName))
                    && ini.setValue(section(), u"Salt"_s, QString::fromLatin1(salt.toHex()))
                    && ini.setValue(section(), u"Iterations"_s, QString::number(kIterations))
                    && ini.setValue(section(), u"Hash"_s, QString::fromLatin1(hash.toHex())) && ini.save();
    if (error)
        *error = ok ? DbError() : ini.error();
    return ok;
}

bool checkLogin(const ProgramFolder &folder, const QString &userName, const QString &password)
{
    const Stored s = readStored(folder);
    if (s.user.isEmpty() || s.hash.size() != kHashBytes || s.salt.isEmpty() || s.iterations < 1
        || s.iterations > 10 * kIterations)
        return false;
    // The hash is computed whatever the user name, so a wrong name takes as long as a wrong password.
    const bool passwordOK = sameBytes(derive(password, s.salt, s.iterations), s.hash);
    const bool userOK = s.user == userName;
    return passwordOK && userOK;
}

} // namespace maintenance
