// Walks the query window and the batch modification window over the shipped
// management database and a generated XS200701 table of 40 students, as a
// user would, and grabs them to PNG files:
//   querygrab <output folder>
// 数据查询 on xlss_db.mdb / XS200701 showing 学号, 姓名, 导师姓名 with
// 姓名 LIKE 王, an OR and an AND clause (导师姓名 = 导师2, 培养单位 = 理学院), sorted descending; the window
// maximised and after a splitter drag; the result printed to query.pdf; 删除
// and a second run; then 修改数据 setting 导师姓名 for one college. Run it from
// the build folder (it copies app/database/dbmanage.mdb); under Xvfb for
// real windows.
#include "data/appstate.h"
#include "data/database.h"
#include "data/fieldsettings.h"
#include "data/kinddb.h"
#include "data/messenger.h"
#include "querywindows/frmpcl.h"
#include "querywindows/frmquery.h"
#include "shell/picker.h"
#include "shell/startup.h"
#include "grabsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QThread>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Prints each box to stdout and answers every Yes/No question with Yes, so confirmations such as
// the delete go through; other boxes get their default. The print dialog is answered by setting
// the printer to PDF output at `pdf`, so a print run writes that file without a dialog.
class ToolMessenger : public Messenger
{
public:
    // Must be set before anything prints; main sets it to query.pdf in the output folder.
    QString pdf;
    Answer show(Icon, const QString &, const QString &text, Buttons buttons, Answer def) override
    {
        std::printf("box: %s\n", qPrintable(text));
        return buttons == YesNo ? AnswerYes : def;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return {}; }
    bool printDialog(QPrinter *printer, QWidget *) override
    {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return true;
    }
};

// Counts the rows of XS200701 that match `where`, opening the file read-only, apart from the
// window's own connection. `where` is pasted into the SQL as is, so count(file, "1") counts every
// row.
int count(const QString &path, const QString &where, const QVariantList &binds = {})
{
    Database db;
    db.open(path, Database::ReadOnly);
    return db.scalar(u"SELECT count(*) FROM \"XS200701\" WHERE "_s + where, binds).toInt();
}

// Unlike grabsupport's grab, this one does not show the widget. It runs ten rounds of events with
// 30 ms pauses (about 300 ms) so the window can settle, then saves its picture.
void grab(QWidget *w, const QString &dir, const QString &name)
{
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(30);
    }
    w->grab().save(QDir(dir).filePath(name));
}

// Only sets the index and emits nothing, so the caller runs the matching click handler itself, as
// main does with comboField_Click. findText matches exactly, and text not in the box gives index
// -1, which clears the choice.
void choose(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
}

} // namespace

int main(int argc, char *argv[])
{
    grabsupport::preferOffscreen();
    QApplication app(argc, argv);
    applyFontSubstitutions();
    const std::optional<QString> outFolder = grabsupport::outputFolder(argc, argv, "querygrab");
    if (!outFolder)
        return 2;
    const QString &out = *outFolder;

    grabsupport::ProgramSandbox sandbox;
    ToolMessenger msg;
    msg.pdf = QDir(out).filePath(u"query.pdf"_s);
    AppState state(sandbox.folder, &msg);
    if (!grabsupport::copyManagementDb(state.folder))
        return 1;
    // The field settings are built before the window opens, and the table is created through
    // createTable with kind code XS in a fresh xlss_db.mdb.
    buildFieldIni(state.folder);
    const QString file = state.folder.databaseFile(u"xlss_db.mdb"_s);
    createDBFile(file);
    createTable(state.folder, msg, file, u"XS200701"_s, u"XS"_s);
    {
        Database db;
        db.open(file);
        const QStringList surnames = {u"王"_s, u"李"_s, u"张"_s, u"刘"_s, u"陈"_s};
        const QStringList given = {u"立新"_s, u"明"_s, u"晓红"_s, u"国强"_s, u"洋"_s, u"文静"_s, u"海涛"_s};
        const QStringList colleges = {u"信息学院"_s, u"理学院"_s, u"材料学院"_s, u"经管学院"_s};
        // Only required columns plus dsxm and pydw are filled; the marks are numbered ?1, ?2 … in
        // the same order as cols.
        QStringList cols, marks;
        QList<ColumnType> types;
        for (const BatchColumn &c : batchColumns(db, u"XS200701"_s))
            if (c.required || c.name.compare(u"dsxm"_s, Qt::CaseInsensitive) == 0
                || c.name.compare(u"pydw"_s, Qt::CaseInsensitive) == 0) {
                cols.append(c.name);
                types.append(c.type);
                marks.append(u'?' + QString::number(marks.size() + 1));
            }
        // For i = 1..40, xh runs from XS2007010001 to XS2007010040. 王 is the surname when i % 5 ==
        // 0 (8 students). 导师2 is used when i % 6 == 1 and 理学院 when i % 4 == 1, so both hold when i
        // % 12 == 1: i = 1, 13, 25 and 37, four students. 信息学院 is used when i % 4 == 0 (10
        // students).
        for (int i = 1; i <= 40; ++i) {
            QVariantList values;
            for (qsizetype k = 0; k < cols.size(); ++k) {
                const QString n = cols.at(k).toLower();
                if (n == u"xh")
                    values.append(QString(u"XS2007010"_s + QString::number(i).rightJustified(3, u'0')));
                else if (n == u"xm")
                    values.append(QString(surnames.at(i % 5) + given.at(i % 7)));
                else if (n == u"dsxm")
                    values.append(QString(u"导师"_s + QString::number(i % 6 + 1)));
                else if (n == u"pydw")
                    values.append(colleges.at(i % 4));
                else if (types.at(k) == ColumnType::Date)
                    values.append(u"1980-03-15"_s);
                else if (types.at(k) == ColumnType::Integer)
                    values.append(1);
                else
                    values.append(u"1"_s);
            }
            if (!db.exec(u"INSERT INTO \"XS200701\" ("_s + cols.join(u',') + u") VALUES ("_s + marks.join(u',') + u')',
                         values))
                std::fprintf(stderr, "row not stored: %s\n", qPrintable(db.lastError().description));
        }
    }

    {
        // The query window lives only in this block, so it is destroyed before the batch
        // modification window is built.
        frmQuery w(state);
        w.showMaximized();
        // Without a window manager the maximised state does not resize: take the screen's area.
        if (w.screen())
            w.setGeometry(w.screen()->availableGeometry());
        // Each list selection is followed by a direct call to the handler a click would run. If
        // the item is not found, value(0) yields null and nothing is selected.
        w.File1->setCurrentItem(w.File1->findItems(u"xlss_db.mdb"_s, Qt::MatchExactly).value(0));
        w.file1_Click();
        w.lstTB->setCurrentItem(w.lstTB->findItems(u"XS200701"_s, Qt::MatchExactly).value(0));
        w.lstTB_Click();
        for (int i = 0; i < w.lstFld->count(); ++i) {
            const QString t = w.lstFld->item(i)->text();
            w.lstFld->item(i)->setSelected(t == u"学号" || t == u"姓名" || t == u"导师姓名");
        }
        w.lstFld_Click();
        // The first two conditions are added as clauses with the OR and AND buttons. The 姓名 LIKE 王
        // condition is left in the controls for the run to pick up.
        choose(w.ComboField, u"导师姓名"_s);
        w.comboField_Click();
        w.ComboValue->setEditText(u"导师2"_s);
        w.commOR_Click();
        choose(w.ComboField, u"培养单位"_s);
        w.comboField_Click();
        w.ComboValue->setEditText(u"理学院"_s);
        w.commAND_Click();
        choose(w.ComboField, u"姓名"_s);
        w.comboField_Click();
        // The operator text includes its surrounding spaces, because findText must match the box's
        // item exactly.
        choose(w.ComboOperate, u" LIKE "_s);
        w.ComboValue->setEditText(u"王"_s);
        choose(w.ComboSort, u"学号"_s);
        w.Option2->setChecked(true);
        w.commRun_Click();
        // Kept so the later report can compare the listed rows with the deleted ones.
        const int listed = w.BrowseGrid->rowCount();
        // Direct counts from the file to compare with the grid: 8 names start with 王, and 4
        // students have 导师2 in 理学院.
        std::printf("listed %d rows; 姓名 LIKE 王: %d, 导师2 of 理学院: %d\n", listed,
                    count(file, u"xm LIKE '王%'"_s), count(file, u"dsxm = '导师2' AND pydw = '理学院'"_s));
        grab(&w, out, u"frmQuery_result.png"_s);
        w.dragSplitterTo(w.height() / 2);
        grab(&w, out, u"frmQuery_dragged.png"_s);
        // Goes through ToolMessenger::printDialog, so the result is written to query.pdf.
        w.commPrint_Click();
        // Counts all rows before and after the delete, whose confirmation ToolMessenger answers
        // with Yes. The difference is the number of rows the delete removed.
        const int before = count(file, u"1"_s);
        w.commDel_Click();
        const int after = count(file, u"1"_s);
        // The query is run again on the changed table, so the grid's row count reflects the
        // delete.
        w.commRun_Click();
        std::printf("deleted %d of %d rows (%d listed); a second run lists %d; 王 left %d\n", before - after, before,
                    listed, w.BrowseGrid->rowCount(), count(file, u"xm LIKE '王%'"_s));
        grab(&w, out, u"frmQuery_after_delete.png"_s);
    }

    // The picker returns XS200701 without a dialog, so commSelectDb_Click loads that table
    // directly.
    setTablePicker([](AppState &, qint16, QWidget *) -> std::optional<TablePick> {
        return TablePick{u"xlss_db.mdb"_s, u"学历硕士数据库"_s, u"XS200701"_s};
    });
    frmPCL p(state);
    p.show();
    p.commSelectDb_Click();
    // 培养单位 = 信息学院 picks the rows to change, and ComboField1 with ComboValue1 names the column 导师姓名
    // and its new value.
    choose(p.ComboField, u"培养单位"_s);
    p.comboField_Click();
    choose(p.ComboValue, u"信息学院"_s);
    choose(p.ComboField1, u"导师姓名"_s);
    p.newValues_Click();
    p.ComboValue1->setEditText(u"周建华"_s);
    grab(&p, out, u"frmPCL.png"_s);
    p.commOK_Click();
    // The third count shows whether any student outside 信息学院 was given 周建华.
    std::printf("信息学院: %d students, %d with 导师姓名 周建华, %d others with it\n",
                count(file, u"pydw = '信息学院'"_s), count(file, u"pydw = '信息学院' AND dsxm = '周建华'"_s),
                count(file, u"pydw <> '信息学院' AND dsxm = '周建华'"_s));
    return 0;
}
