// A save from the entry window killed inside its commit: on the next start
// the chooser lists the kind's tables and the student loads as before the save.
#include "crashchild.h"
#include "entryfixture.h"

#include "widgets/recordgrid.h"
#include "data/records.h"
#include "shell/frmsetdefaultdb.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace entryfixture;

namespace {

int rowOf(RecordGrid &grid, const QString &xh)
{
    for (int r = 1; r < grid.rows(); ++r)
        if (grid.textMatrix(r, 1) == xh)
            return r;
    return -1;
}

// A click on the student's grid row.
bool loadStudent(frmEditZS &w, const QString &xh)
{
    const int row = rowOf(w.browseGrid(), xh);
    if (row < 0)
        return false;
    w.browseGrid().setCurrentCell(row, 1);
    w.gridClicked();
    return true;
}

} // namespace

TEST(CrashRecovery, SaveKilledInsideItsCommitLeavesTablesAndStudentAsBefore)
{
    ZsProgram fx;
    fx.addStudent(u"2006001"_s, u"甲"_s);
    fx.addStudent(u"2006002"_s, u"乙"_s);
    const QString path = fx.program.folder.databaseFile(u"zyss_db.mdb"_s);

    {
        auto w = fx.window();
        w->fillBrowseGrid(gridQuery(kTable));
        ASSERT_TRUE(loadStudent(*w, u"2006001"_s));
        ASSERT_TRUE(w->focusBox(1));
        w->typeInto(1, u"改名"_s);
        ASSERT_TRUE(runKilledAtFirstWrite(path, [&w] { w->commandSave(); }));
        ASSERT_TRUE(QFileInfo::exists(path + u"-journal"_s));
        fx.state().gDirty = false;   // the killed run's window is gone with it
    }
    fx.msg().clear();

    // Started again: data editing lists the kind's tables.
    fx.state().gCallMode = callEntry;
    frmSetDefaultDB chooser(fx.state());
    chooser.comboDB_Click(2);
    ASSERT_EQ(chooser.comboDB->text(), kSection);
    ASSERT_EQ(chooser.lstTB->count(), 1);
    EXPECT_EQ(chooser.lstTB->item(0)->text(), kTable);
    chooser.lstTB->item(0)->setSelected(true);
    EXPECT_TRUE(chooser.commOK->isEnabled());

    // The entry window lists both students and loads the first as it was.
    auto w = fx.window();
    w->fillBrowseGrid(gridQuery(kTable));
    EXPECT_EQ(w->browseGrid().rows(), 3);
    ASSERT_TRUE(loadStudent(*w, u"2006001"_s));
    EXPECT_EQ(w->boxText(1), u"甲"_s);
    EXPECT_EQ(fx.stored(u"2006001"_s, u"Xm"_s).toString(), u"甲"_s);
    EXPECT_TRUE(fx.msg().nothingShown()) << fx.msg().texts().join(u" | "_s).toStdString();
}
