// The set-up windows render (tools/shellgrab writes them to PNG files to look at).
#include "setupfixtures.h"
#include "shell/frmcreatedb.h"
#include "shell/frminit.h"
#include "shell/frmparam.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

void grab(QWidget &w, const QString &name)
{
    w.show();
    QCoreApplication::processEvents();
    const QPixmap pm = w.grab();
    EXPECT_FALSE(pm.isNull()) << name.toStdString();
    w.hide();
}

} // namespace

TEST(SetupWindowsGrab, RenderAllThree)
{
    TempProgram p;
    ASSERT_TRUE(writeSetupManagementDb(p));
    createKindFiles(p);
    ASSERT_TRUE(createTable(p.folder, p.msg, p.folder.databaseFile(u"xlss_db.mdb"_s), u"XS200701"_s, u"XS"_s));
    ASSERT_TRUE(createTable(p.folder, p.msg, p.folder.databaseFile(u"xlss_db.mdb"_s), u"XS200702"_s, u"XS"_s));
    {
        Database db;
        ASSERT_TRUE(db.open(p.folder.managementDb()));
        const QStringList names = {u"北京大学"_s, u"清华大学"_s, u"南开大学"_s, u"复旦大学"_s};
        for (int i = 0; i < names.size(); ++i)
            ASSERT_TRUE(db.exec(u"INSERT INTO bsdw (bz, dm, nr) VALUES ('bsdw', ?1, ?2)"_s,
                                {QString::number(10001 + i), names[i]}));
    }

    frmInit init(*p.state);
    grab(init, u"frmInit"_s);
    init.ProgressBar1->setValue(3);
    init.ProgressBar1->show();
    grab(init, u"frmInit_progress"_s);

    frmCreateDB createDb(*p.state, nullptr);
    createDb.lstTable->setCurrentRow(0);
    grab(createDb, u"frmCreateDB"_s);

    frmParam param(*p.state);
    grab(param, u"frmParam"_s);
    param.show();
    param.Grid1->setCurrentCell(1, 2);
    grab(param, u"frmParam_editing"_s);
}
