// Grabs the exchange windows to PNG files, to look at them as a user would:
//   exchangegrab <output folder>
// Works in a temporary program folder: an academic doctor batch with memo
// files is handed in (导出数据), imported as a new table and appended
// (外部数据导入: options, results and browse tabs), and exported (数据导出).
#include "data/appstate.h"
#include "data/database.h"
#include "data/kinddb.h"
#include "data/memopaths.h"
#include "data/messenger.h"
#include "exchange/frmexp.h"
#include "exchange/frmexport.h"
#include "exchange/frmimport.h"
#include "shell/startup.h"
#include "widgets/folderlists.h"
#include "grabsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <cstdio>

using namespace Qt::StringLiterals;
using grabsupport::SilentMessenger;
using grabsupport::grab;

namespace {

void write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
}

bool choose(QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text) {
            list->setCurrentRow(i);
            return true;
        }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    grabsupport::preferOffscreen();
    QApplication app(argc, argv);
    applyFontSubstitutions();
    const std::optional<QString> outFolder = grabsupport::outputFolder(argc, argv, "exchangegrab");
    if (!outFolder)
        return 2;
    const QString &out = *outFolder;
    grabsupport::ProgramSandbox sandbox;
    const ProgramFolder &folder = sandbox.folder;
    SilentMessenger msg;
    AppState state(folder, &msg);

    const QString db = folder.databaseFile(u"xlbs_db.mdb"_s);
    {
        Database d;
        d.create(db);
        QList<BatchColumn> cols;
        for (const char *c : {"Xh", "Xm", "Xb", "Dsxm", "Dszc", "Szxb", "Hbzymc", "Hbml", "Szdw"})
            cols.append({QString::fromLatin1(c), ColumnType::Text, 40, false});
        createBatchTable(d, u"XB200701"_s, cols);
        createBatchTable(d, u"XB200601"_s, cols);
        const QStringList names = {u"张三"_s, u"李四"_s, u"王五"_s, u"赵六"_s, u"欧阳明远"_s, u"孙七"_s};
        for (int i = 0; i < names.size(); ++i)
            d.exec(u"INSERT INTO XB200701 VALUES (?1, ?2, ?3, '王教授', '教授', '理学部', '凝聚态物理', '理学', '物理学院')"_s,
                   {QString(u"20070"_s + QString::number(i + 1)), names[i], i % 2 ? u"女"_s : u"男"_s});
        d.exec(u"INSERT INTO XB200601 SELECT * FROM XB200701 WHERE Xh IN ('200701', '200703')"_s);
    }
    for (const char *xh : {"200701", "200702", "200705"}) {
        const QString x = QString::fromLatin1(xh);
        write(*memoFilePath(folder, MemoKind::Results, u"XB200701"_s, u"XB"_s, x), "x");
    }
    write(*memoFilePath(folder, MemoKind::Resolution, u"XB200701"_s, u"XB"_s, u"200701"_s), "x");
    write(*memoFilePath(folder, MemoKind::Abstract, u"XB200701"_s, u"XB"_s, u"200703"_s), "x");

    state.gDBKind = u"学历博士数据库"_s;
    state.gDBFile = u"xlbs_db.mdb"_s;
    state.gTable = u"XB200701"_s;
    {
        frmExp w(state);
        w.commExp_Click();
        grab(&w, out, u"frmExp.png"_s);
    }
    {
        frmImport w(state);
        w.ComboDB->setCurrentIndex(1);
        w.comboDB_Click();
        choose(w.File1, u"xlbs_dbED.MDB"_s);
        w.file1_Click();
        w.txtFile->setText(u"XB200701"_s);
        w.commNewTB_Click();
        choose(w.lstExpTB, u"XB200601"_s);
        w.lstExpTB_Click();
        grab(&w, out, u"frmImport-options.png"_s);
        w.commAppendRec_Click();
        grab(&w, out, u"frmImport-results.png"_s);
        w.SSTab1->setCurrentIndex(2);
        w.sstab1_Click(2);
        grab(&w, out, u"frmImport-browse.png"_s);
    }
    {
        frmExport w(state);
        w.ComboDB->setCurrentIndex(1);
        w.comboDB_Click();
        choose(w.lstTB, u"XB200701"_s);
        w.lstTB_Click();
        grab(&w, out, u"frmExport.png"_s);
    }
    return 0;
}
