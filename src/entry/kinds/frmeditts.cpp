/*
 * Supplies the equivalent-education master's entry window. A static registration hands kind 5 and
 * a factory to the entry-kind list when the program loads, and the window is the shared
 * EntryWindow driven by tsDescriptor. specialTable picks a lookup table from the texts of other
 * boxes. dateEnterBeforeMove fills the thesis-workload box through workloadMonths.
 */
#include "entry/kinds/frmeditts.h"

#include "data/textutil.h"
#include "entry/entrykinds.h"

#include <QDate>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const EntryKindRegistration registration{EntryKind{
    5, &tsDescriptor, [](AppState &state, EntryHost *host) -> EntryWindow * { return new frmEditTS(state, host); }}};

} // namespace

frmEditTS::frmEditTS(AppState &state, EntryHost *host, QWidget *parent)
    : EntryWindow(state, host, tsDescriptor(), parent)
{
    setObjectName(u"frmEditTS"_s);
}

std::optional<int> frmEditTS::workloadMonths(const QString &start, const QString &end)
{
    const QDate from = parseDate(start);
    const QDate to = parseDate(end);
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    // Example: 64 days give 64 / 31 ≈ 2.06, floored to 2; an end 10 days before the start gives
    // floor(-0.32) = -1.
    const qint64 days = from.daysTo(to);
    return int(std::floor(double(days) / 31.0));
}

QString frmEditTS::specialTable(int box) const
{
    const Lookup &lookup = descriptor().boxes.at(box).lookup;
    if (lookup.table == u"speciality"_s) {
        // The engineering fields for an engineering master (the text exactly).
        const int type = boxOfColumn(descriptor(), u"Zylx");
        return boxText(type) == u"工程硕士"_s ? u"gcly"_s : u"bsxkzydm"_s;
    }
    if (lookup.table == u"category"_s) {
        // The professional degrees for a professional speciality code.
        const int code = boxOfColumn(descriptor(), u"Hszym");
        return boxText(code).left(2) == u"20"_s ? u"zyxw"_s : u"xkmlm"_s;
    }
    return QString();
}

void frmEditTS::dateEnterBeforeMove(int box)
{
    // Enter in the end date writes the months of thesis work beside it.
    if (boxTag(box) != u"Lwzrq"_s)
        return;
    // Lwqrq, Lwzrq and Lwgzl must be consecutive boxes. The end date is read from the date editor
    // and the start from the stored box before it; an invalid date leaves Lwgzl unchanged.
    const std::optional<int> months = workloadMonths(boxText(box - 1), dateBox()->text());
    if (months)
        writeBox(box + 1, QString::number(*months));
}
