#pragma once

#include "entry/entrywindow.h"

#include <array>

// The professional master's entry window (kind 3). The engine does the
// family's work from the descriptor (the category and first-level codes taken
// from the speciality code among it); this class adds the speciality types:
// the speciality-type table driven by Zylx and the engineering fields.
class frmEditZS : public EntryWindow
{
    Q_OBJECT
public:
    explicit frmEditZS(AppState &state, EntryHost *host = nullptr, QWidget *parent = nullptr);

    // The speciality-type table: Zylx -> the texts of the six derived boxes
    // (speciality code and name, category code and name, first-level code and
    // name); empty when the type derives nothing.
    static QStringList specialityTexts(const QString &zylx);

protected:
    QString specialTable(int box) const override;
    bool boxEnterSpecial(int box) override;
    bool listEnterSpecial(int box) override;

private:
    // The boxes the derivations act on, found by their columns.
    struct Boxes
    {
        explicit Boxes(const EntryDescriptor &d);
        int zylx;
        std::array<int, 6> derived;   // Hsxwzydm, Hsxwzymc, Hsxwxkmlm, Hsxwxkml, Yjxkdm, Yjxkmc
        int byFirstLevel;             // Sfyjsy
        int code() const { return derived[0]; }
        int name() const { return derived[1]; }
        int category() const { return derived[2]; }
        int firstLevel() const { return derived[4]; }
    };
    const Boxes m_b;

    void specialityType();
    void engineeringField();
};

// The descriptor of the professional master's window.
const EntryDescriptor &zsDescriptor();
