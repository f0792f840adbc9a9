#pragma once

#include "entry/entrywindow.h"

// The professional master's entry window (kind 3). The engine does the
// family's work from the descriptor; this class adds the speciality
// derivations: the speciality-type table driven by Zylx, the engineering
// fields and the category and first-level codes taken from the speciality code.
class frmEditZS : public EntryWindow
{
    Q_OBJECT
public:
    explicit frmEditZS(AppState &state, EntryHost *host = nullptr, QWidget *parent = nullptr);

    // The speciality-type table: Zylx -> the texts of boxes 43 to 48; empty when
    // the type derives nothing.
    static QStringList specialityTexts(const QString &zylx);

protected:
    QString specialTable(int box) const override;
    bool boxEnterSpecial(int box) override;
    bool listEnterSpecial(int box) override;

private:
    void codeDerivation();
    void specialityType();
    void engineeringField();
};

// The descriptor of the professional master's window.
const EntryDescriptor &zsDescriptor();
