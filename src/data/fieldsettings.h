#pragma once

#include "data/database.h"
#include "data/programfolder.h"

#include <QList>
#include <QString>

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

// Type letter of a column of the current kind gKind ("C", "N", "R", "M");
// empty when absent.
QString getFieldType(const AppState &state, const QString &column);
// Size of a column of the current kind; no value when the entry is missing
// or not a number (the callers then go on without a maximum length).
std::optional<qint16> getFieldSize(const AppState &state, const QString &column);
