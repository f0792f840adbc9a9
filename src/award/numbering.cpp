/*
 * Reads, numbers and stores the certificate numbers of a batch table. loadNumberingRows fills the
 * grid rows, and loadStartCounters reads the last serials held in the management database.
 * numberRows takes the serials typed in the boxes and gives each row without a number the next
 * serial of its category; it changes serials only when every box of the kind is accepted.
 * confirmNumbers writes the rows and the table's counters in one transaction across the kind file
 * and the attached management database. clearCounters resets a batch's counters and returns the
 * first batch's values for the boxes.
 */
#include "award/numbering.h"

#include "award/counterstore.h"
#include "data/fielddict.h"
#include "data/kinddb.h"
#include "data/textutil.h"

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t kManageAlias[] = u"manage";

} // namespace

std::optional<QList<NumberingRow>> loadNumberingRows(const ProgramFolder &folder, const NumberingKind &kind,
                                                     const QString &dbFile, const QString &table)
{
    const QString path = kindDbPath(folder, dbFile);
    Database db;
    if (path.isEmpty() || !db.open(path, Database::ReadOnly))
        return std::nullopt;

    // The select list is xh, xm, the number column, the date column, zylx only for kinds with
    // types, and then rowid. rowid is therefore read at index columns.size(), which is 4 or 5.
    QStringList columns = {u"xh"_s, u"xm"_s, kind.numberColumn, kind.dateColumn};
    if (kind.hasType)
        columns.append(u"zylx"_s);
    QStringList quoted;
    for (const QString &c : columns)
        quoted.append(quoteIdent(c));
    QStringList order;
    for (const QString &c : kind.orderBy)
        order.append(quoteIdent(c));
    const QString sql = u"SELECT "_s + quoted.join(u", "_s) + u", rowid FROM "_s + quoteIdent(table)
                        + u" ORDER BY "_s + order.join(u", "_s);

    DbQuery q(db, sql);
    if (!q.isValid())
        return std::nullopt;
    QList<NumberingRow> rows;
    while (q.next()) {
        NumberingRow r;
        r.xh = q.text(0);
        r.xm = q.text(1);
        r.number = q.text(2);
        const QString date = q.text(3);
        // A stored date is shown through dateToDisplay; an empty cell stays empty.
        r.date = date.isEmpty() ? QString() : dateToDisplay(date);
        if (kind.hasType)
            r.zylx = q.text(4);
        r.rowid = q.value(int(columns.size())).toLongLong();
        rows.append(r);
    }
    // A failure partway through the rows gives no value rather than a partial list.
    if (q.failed())
        return std::nullopt;
    return rows;
}

std::array<std::optional<StartCounter>, kCategoryCount>
loadStartCounters(const ProgramFolder &folder, const QString &kindCode, const QString &table)
{
    std::array<std::optional<StartCounter>, kCategoryCount> out;
    Database db;
    if (!openManagementDb(folder, db, Database::ReadOnly))
        return out;
    CounterStore store(db);
    // A category with any failed counter read is left with no value; the other categories are
    // still read.
    for (const CertCategory *c : categoriesOfKind(kindCode)) {
        bool failed = false;
        auto read = [&](const QString &key) {
            const std::optional<QString> v = store.getXWBH(key);
            failed = failed || !v;
            return v.value_or(QString());
        };
        const StartCounter s = startCounter(read, c->keyWord, table);
        if (!failed)
            out[c->index] = s;
    }
    return out;
}

RunningSerials initialSerials()
{
    RunningSerials s;
    for (const CertCategory &c : certCategories())
        s[c.index] = (c.kindCode == u"XS" || c.kindCode == u"XB") ? std::nullopt : std::optional<qint64>(0);
    return s;
}

NumberingOutcome numberRows(const NumberingKind *kind, const QString &table, const QString &awardDate,
                            const std::array<QString, kCategoryCount> &boxes, RunningSerials &serials,
                            QList<NumberingRow> &rows)
{
    NumberingOutcome out;
    const QString year = certYear(table);
    const QList<const CertCategory *> categories = kind ? categoriesOfKind(kind->code)
                                                        : QList<const CertCategory *>();

    // Start counters from the kind's boxes; a box that reads as no number
    // keeps its counter. A serial outside its range changes nothing.
    RunningSerials next = serials;
    for (const CertCategory *c : categories) {
        const std::optional<qint64> v = serialValue(boxes[c->index]);
        if (v)
            next[c->index] = v;
        // A box is refused when its serial is out of range, or when the category still has no
        // serial at all. Only the first refused category is reported.
        if ((v && !serialInRange(*c, *v)) || !next[c->index]) {
            out.refusedBox = c;
            out.refusedText = boxes[c->index];
            return out;
        }
    }
    serials = next;

    if (kind) {
        for (int i = 0; i < rows.size(); ++i) {
            NumberingRow &row = rows[i];
            // A row that already holds a number (blanks aside) keeps both its number and its date.
            if (!trimBlanks(row.number).isEmpty())
                continue;
            const CertCategory *c = categoryFor(kind->code, row.zylx);
            if (!c) {
                // No category: no number, and no award date standing in for one.
                out.unnumbered.append(row.xh);
                row.number.clear();
                if (trimBlanks(row.date).isEmpty())
                    row.date.clear();
                continue;
            }
            // The serial is taken by reference, so the increment below updates serials itself.
            qint64 &serial = *serials[c->index];
            // At maxSerial, numbering stops at this row. Earlier rows keep their new numbers,
            // while this row and all later ones stay as they were. For example, with maxSerial
            // 9999 and serial 9998, one more row gets 9999 and the next row stops.
            if (serial >= c->maxSerial) {
                out.limitReached = c;
                out.stoppedAtRow = i;
                break;
            }
            ++serial;
            // The number uses the incremented serial, so a counter of 41 gives serial 42.
            row.number = makeCertNumber(*c, kind->degreeLevel, year, serial);
            row.date = awardDate;
            out.numberedRows.append(i);
        }
    }

    // Box texts are produced for every category that has a serial, not only the kind's own
    // categories. Each is padded by padZero to the category's serialWidth.
    for (const CertCategory &c : certCategories())
        if (serials[c.index])
            out.boxes[c.index] = padZero(*serials[c.index], c.serialWidth);
    return out;
}

ConfirmOutcome confirmNumbers(const ProgramFolder &folder, const NumberingKind *kind, const QString &dbFile,
                              const QString &table, const QList<NumberingRow> &rows)
{
    ConfirmOutcome out;
    if (!kind)
        return out;

    // The highest tail of every category, and what is stored for it.
    QList<NumberedRow> numbered;
    numbered.reserve(rows.size());
    for (const NumberingRow &r : rows)
        numbered.append({r.number, r.zylx});
    // The stored counters come from the highest number tails in the grid, not from the running
    // serials. A category that storedCounter refuses refuses the whole confirm before any file is
    // opened.
    const std::array<QString, kCategoryCount> maxima = highestTails(kind->code, numbered);
    const QList<const CertCategory *> categories = categoriesOfKind(kind->code);
    std::array<QString, kCategoryCount> stored;
    for (const CertCategory *c : categories) {
        const std::optional<QString> s = storedCounter(*c, maxima[c->index]);
        if (!s) {
            out.status = ConfirmOutcome::Refused;
            out.refused = c;
            out.refusedTail = maxima[c->index];
            return out;
        }
        stored[c->index] = *s;
    }

    const QString path = kindDbPath(folder, dbFile);
    Database db;
    if (path.isEmpty()) {
        out.errors = {{DbErr::FileNotFound, dbErrorText(DbErr::FileNotFound, dbFile)}};
        return out;
    }
    // The management database is attached under the alias manage, so the row updates and the
    // counter writes fall in the same transaction.
    if (!db.open(path, Database::ReadWrite) || !db.attach(folder.managementDb(), QString::fromUtf16(kManageAlias))) {
        out.errors = db.errors();
        return out;
    }

    bool ok = true;
    {
        DbTransaction tx(db);
        ok = tx.isActive();
        const QString t = quoteIdent(table);
        const QString set = u"UPDATE "_s + t + u" SET "_s + quoteIdent(kind->numberColumn) + u" = ?1, "_s
                            + quoteIdent(kind->dateColumn) + u" = ?2 WHERE "_s;
        const QString byRowid = set + u"rowid = ?4 AND xh = ?3"_s;
        const QString byXh = set + u"xh = ?3"_s;
        for (const NumberingRow &r : rows) {
            if (!ok)
                break;
            QVariant date;   // an empty cell: no date
            if (!r.date.isEmpty()) {
                // A date that dateToIso cannot read ends the confirm with a type-mismatch error
                // naming the student, and nothing is committed.
                const QString iso = dateToIso(r.date.trimmed());
                if (iso.isEmpty()) {
                    db.addError(DbErr::TypeMismatch,
                                u"学号“"_s + r.xh + u"”的授予学位日期“"_s + r.date + u"”不是日期。"_s);
                    ok = false;
                    break;
                }
                date = iso;
            }
            // An empty number is written as NULL.
            const QVariant number = r.number.isEmpty() ? QVariant() : QVariant(r.number);
            // The row's own record first; a student number typed over it
            // names the record by itself.
            if (r.rowid && !db.exec(byRowid, {number, date, r.xh, *r.rowid})) {
                ok = false;
            } else if (r.rowid && db.changes() == 1) {
                continue;
            } else if (!db.exec(byXh, {number, date, r.xh})) {
                ok = false;
            } else if (db.changes() == 0) {
                db.addError(DbErr::Other, u"表中没有学号为“"_s + r.xh + u"”的学生。"_s);
                ok = false;
            } else if (db.changes() > 1) {
                db.addError(DbErr::Other, u"表中学号为“"_s + r.xh + u"”的学生不止一个。"_s);
                ok = false;
            }
        }
        // The counters are written through the attached alias, each under the table's own key.
        CounterStore store(db, QString::fromUtf16(kManageAlias));
        for (const CertCategory *c : categories) {
            if (!ok)
                break;
            ok = store.setXWBH(ownKey(c->keyWord, table), stored[c->index]);
        }
        // Without a commit, the transaction is rolled back when tx leaves the block.
        if (ok)
            ok = tx.commit();
        // Taken before the rollback, which starts a new error list.
        out.errors = db.errors();
    }
    // The alias is detached whether the confirm succeeded or failed.
    db.detach(QString::fromUtf16(kManageAlias));
    if (!ok)
        return out;

    out.status = ConfirmOutcome::Done;
    out.errors.clear();
    for (const CertCategory *c : categories)
        out.maxima[c->index] = maxima[c->index];
    return out;
}

ClearOutcome clearCounters(const ProgramFolder &folder, const QString &kindCode, const QString &table)
{
    ClearOutcome out;
    Database db;
    if (!openManagementDb(folder, db, Database::ReadWrite)) {
        out.errors = db.errors();
        return out;
    }
    CounterStore store(db);
    std::array<std::optional<QString>, kCategoryCount> boxes;
    bool ok = true;
    {
        DbTransaction tx(db);
        ok = tx.isActive();
        // A table name ending in "01" is a first batch, so the second batch's key is cleared too.
        const bool firstBatch = table.right(2) == u"01";
        for (const CertCategory *c : categoriesOfKind(kindCode)) {
            if (!ok)
                break;
            ok = store.setCls(ownKey(c->keyWord, table))
                 && (!firstBatch || store.setCls(secondBatchKey(c->keyWord, table)));
            if (!ok)
                break;
            // The box shows what the first batch key holds after clearing, read inside the same
            // transaction. An empty value becomes "0".
            const std::optional<QString> v = store.getXWBH(firstBatchKey(c->keyWord, table));
            if (!v) {
                ok = false;
                break;
            }
            boxes[c->index] = v->isEmpty() ? u"0"_s : *v;
        }
        if (ok)
            ok = tx.commit();
        out.errors = db.errors();
    }
    if (!ok)
        return out;
    out.ok = true;
    out.errors.clear();
    out.boxes = boxes;
    return out;
}
