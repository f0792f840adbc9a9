#pragma once

// A row of a batch table made from the field dictionary, as the shipped
// database tests store it.
#include "data/database.h"
#include "data/fielddict.h"

#include <QHash>
#include <QVariant>

namespace pagetest {

// Stores one row in `table`: the `given` values (keyed by the lower-case
// column name) and, for every other column the dictionary says may not be
// empty, 0 for a number, 2000-01-01 for a date and "无" for a text.
inline bool insertDictionaryRow(Database &db, const QList<FieldInfoEntry> &dict, const QString &table,
                                const QHash<QString, QVariant> &given)
{
    using namespace Qt::StringLiterals;
    QStringList cols;
    QVariantList values;
    for (const FieldInfoEntry &e : dict) {
        const QString name = e.fieldname.toLower();
        if (given.contains(name)) {
            cols.append(u'"' + e.fieldname + u'"');
            values.append(given.value(name));
        } else if (!e.allowempty) {
            cols.append(u'"' + e.fieldname + u'"');
            values.append(e.fieldtype == u"N"_s ? QVariant(0)
                          : e.fieldtype == u"R"_s ? QVariant(u"2000-01-01"_s)
                                                 : QVariant(u"无"_s));
        }
    }
    const QStringList marks(cols.size(), u"?"_s);
    return db.exec(u"INSERT INTO "_s + quoteIdent(table) + u" ("_s + cols.join(u',') + u") VALUES ("_s
                       + marks.join(u',') + u")"_s,
                   values);
}

} // namespace pagetest
