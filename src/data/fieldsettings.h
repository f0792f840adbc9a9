#pragma once

#include "data/database.h"
#include "data/programfolder.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct AppState;

// Rebuilds DB.ini from the field dictionary: per kind with an entry window the
// column count FIELDNUM and one FIELDn (XS, XB) or FIELDNUMn (ZS, TS) entry per
// column, in the dictionary's stored order. The new file replaces the old one
// only when it is complete. False (with the engine's errors) on failure.
bool buildDBIni(const ProgramFolder &folder, QList<DbError> *errors = nullptr);

// Creates missing kind database files, then writes every FieldSetting entry of
// wzd.ini from the dictionary (dbtype order, ordinals over all rows).
bool buildFieldIni(const ProgramFolder &folder, QList<DbError> *errors = nullptr);

// Checks the field settings of a kind before an entry window uses them: when
// the wzd.ini entry of one of the kind's dictionary columns is missing or
// unreadable (no type letter C, N, R or M, no True/False flag), wzd.ini is
// rebuilt as the initialisation does it (buildFieldIni); when DB.ini lacks
// the kind's FIELDNUM, DB.ini is rebuilt. The files' other sections stay as
// they were. True when nothing was missing or the rebuild succeeded; kinds
// without field settings have nothing to check.
bool ensureFieldSettings(const ProgramFolder &folder, const QString &kindCode, QList<DbError> *errors = nullptr);

// Type letter of a column of the current kind gKind ("C", "N", "R", "M");
// empty when absent.
QString getFieldType(const AppState &state, const QString &column);
// The type letters of several columns from one reading of the settings, by
// column as asked (empty for an absent one).
QHash<QString, QString> getFieldTypes(const AppState &state, const QStringList &columns);
// Size of a column of the current kind; no value when the entry is missing
// or not a number (the callers then go on without a maximum length).
std::optional<qint16> getFieldSize(const AppState &state, const QString &column);
