#pragma once

#include "entry/entrywindow.h"

#include <optional>

// The equivalent-education master's entry window (kind 5). The application
// number is typed into Sqhm and copied into the key column; what is
// particular here: the speciality and category lists chosen by the speciality
// type and the speciality code, and the months of thesis work written when
// the thesis end date is entered.
class frmEditTS : public EntryWindow
{
    Q_OBJECT
public:
    explicit frmEditTS(AppState &state, EntryHost *host = nullptr, QWidget *parent = nullptr);

    // Months of thesis work from the start to the end date (texts as the
    // boxes hold them): whole days / 31, rounded down. No value without two dates.
    static std::optional<int> workloadMonths(const QString &start, const QString &end);

protected:
    QString specialTable(int box) const override;
    void dateEnterBeforeMove(int box) override;
};

// The descriptor of the equivalent-education master's window.
const EntryDescriptor &tsDescriptor();
