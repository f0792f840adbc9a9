#include "data/fielddict.h"

using namespace Qt::StringLiterals;

bool createFieldDictionaryTable(Database &db)
{
    return db.exec(u"CREATE TABLE \"SSFieldInfo\" ("
                   "\"dbtype\" TEXT NOT NULL, \"fieldname\" TEXT NOT NULL, \"fieldcaption\" TEXT,"
                   " \"fieldtype\" TEXT NOT NULL, \"fieldsize\" INTEGER, \"allowempty\" INTEGER NOT NULL DEFAULT 1,"
                   " \"tijiao\" INTEGER NOT NULL DEFAULT 0, \"px\" INTEGER NOT NULL DEFAULT 0)"_s);
}

bool insertFieldInfo(Database &db, const FieldInfoEntry &e)
{
    return db.exec(u"INSERT INTO \"SSFieldInfo\" (dbtype, fieldname, fieldcaption, fieldtype, fieldsize,"
                   " allowempty, tijiao, px) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"_s,
                   {e.dbtype, e.fieldname, e.fieldcaption, e.fieldtype, e.fieldsize,
                    e.allowempty ? 1 : 0, e.tijiao ? 1 : 0, e.px});
}

std::optional<QList<FieldInfoEntry>> readFieldDictionary(Database &db, DictOrder order,
                                                         const QString &dbtypePrefix)
{
    QString sql = u"SELECT dbtype, fieldname, fieldcaption, fieldtype, fieldsize, allowempty, tijiao, px"
                  " FROM \"SSFieldInfo\""_s;
    QVariantList binds;
    if (!dbtypePrefix.isEmpty()) {
        sql += u" WHERE dbtype LIKE ?1 ESCAPE '\\'"_s;   // LIKE ignores ASCII case
        binds.append(QString(likeEscape(dbtypePrefix) + u'%'));
    }
    sql += order == DictOrder::ByDbtype ? u" ORDER BY dbtype, rowid"_s : u" ORDER BY rowid"_s;
    DbQuery q(db, sql, binds);
    if (!q.isValid())
        return std::nullopt;
    QList<FieldInfoEntry> out;
    while (q.next()) {
        FieldInfoEntry e;
        e.dbtype = q.text(0);
        e.fieldname = q.text(1);
        e.fieldcaption = q.text(2);
        e.fieldtype = q.text(3);
        e.fieldsize = int(q.value(4).toDouble());
        e.allowempty = q.value(5).toInt() != 0;
        e.tijiao = q.value(6).toInt() != 0;
        e.px = q.value(7).toInt();
        out.append(e);
    }
    if (q.failed())
        return std::nullopt;
    return out;
}

bool openManagementDb(const ProgramFolder &folder, Database &db, Database::Mode mode)
{
    return db.open(folder.managementDb(), mode);
}
