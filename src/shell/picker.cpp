#include "shell/picker.h"

#include "data/appstate.h"
#include "shell/frmsetdefaultdb.h"

namespace {

TablePicker &scriptedPicker()
{
    static TablePicker picker;
    return picker;
}

} // namespace

void setTablePicker(TablePicker picker)
{
    scriptedPicker() = std::move(picker);
}

std::optional<TablePick> pickTable(AppState &state, qint16 mode, QWidget *owner)
{
    state.gCallMode = mode;
    if (scriptedPicker()) {
        std::optional<TablePick> pick = scriptedPicker()(state, mode, owner);
        if (pick) {
            state.gDBFile = pick->dbFile;
            state.gDBKind = pick->dbKind;
            state.gTable = pick->table;
            state.gPickResult = pickOK;
        } else {
            state.gPickResult = pickCancel;
        }
        return pick;
    }

    state.gPickResult = pickCancel;
    frmSetDefaultDB chooser(state, owner);
    chooser.exec();
    if (state.gPickResult != pickOK)
        return std::nullopt;
    return TablePick{state.gDBFile, state.gDBKind, state.gTable};
}
