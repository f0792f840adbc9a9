#pragma once

#include "data/database.h"
#include "data/programfolder.h"

#include <QString>

// The maintenance login's account, a setting of the installation kept in
// section [Maintenance] of wzd.ini: the user name and a salted PBKDF2
// (HMAC-SHA-256) hash of the password. The password itself is never stored;
// no account ships, the first login creates it.
namespace maintenance {

// True when a user name and a password hash are stored.
bool accountExists(const ProgramFolder &folder);

// Stores the account (replacing any other). False when the settings file
// cannot be written or refuses the name (a control character, a character
// GBK cannot hold); the file then stays as it was and *error says why.
bool storeAccount(const ProgramFolder &folder, const QString &userName, const QString &password,
                  DbError *error = nullptr);

// True when both match the stored account exactly: case and blanks count.
bool checkLogin(const ProgramFolder &folder, const QString &userName, const QString &password);

// The settings section and the number of PBKDF2 iterations of new hashes.
QString section();
inline constexpr int kIterations = 120000;

} // namespace maintenance
