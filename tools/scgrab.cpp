// Grabs the doctoral review list window over a generated academic doctor's
// batch table (students in two divisions, reviewers, committee members,
// research results and resolutions where the memo editor writes them) to PNG
// files, and prints every listed student to review.pdf:
//   scgrab <output folder>
// Works in a temporary program folder with a copy of the build's management
// database; run it from the build folder.
#include "data/appstate.h"
#include "data/database.h"
#include "data/kinddb.h"
#include "data/memopaths.h"
#include "data/messenger.h"
#include "data/textfile.h"
#include "print/kit/previewpane.h"
#include "print/kit/printertarget.h"
#include "print/review/frmoutputsc.h"
#include "shell/startup.h"
#include "widgets/recordgrid.h"
#include "grabsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPrinter>

#include <cstdio>

using namespace Qt::StringLiterals;
using grabsupport::SilentMessenger;
using grabsupport::grab;
using grabsupport::choose;

namespace {

void fill(AppState &state, const QString &file, const QString &table, int n)
{
    createDBFile(file);
    SilentMessenger msg;
    createTable(state.folder, msg, file, table, u"XB"_s);
    Database db;
    db.open(file);
    const QList<BatchColumn> columns = batchColumns(db, table);
    const QStringList names = {u"王立新"_s, u"李  明"_s, u"张晓红"_s, u"陈国强"_s, u"刘  洋"_s, u"赵文静"_s};
    const QStringList people = {u"周建国"_s, u"吴海峰"_s, u"郑丽华"_s, u"孙志强"_s, u"钱  伟"_s, u"冯晓东"_s};
    for (int i = 0; i < n; ++i) {
        const bool science = i % 3 != 0;
        grabsupport::insertRow(db, table, columns, [&](const BatchColumn &c) -> std::optional<QVariant> {
            const QString name = c.name.toLower();
            const QString last = name.right(1);
            if (name == u"xh")
                return QVariant(QString(u"XB20070"_s + QString::number(1001 + i)));
            else if (name == u"xm")
                return QVariant(names[i % names.size()]);
            else if (name == u"szxb")
                return QVariant(science ? u"理学部"_s : u"工学部"_s);
            else if (name == u"szdw")
                return QVariant(science ? (i % 2 ? u"物理学院"_s : u"化学学院"_s) : u"材料学院"_s);
            else if (name == u"hbzymc")
                return QVariant(science ? u"凝聚态物理"_s : u"材料学"_s);
            else if (name == u"hbzydm")
                return QVariant(science ? u"070205"_s : u"080502"_s);
            else if (name == u"hbml")
                return QVariant(science ? u"理学"_s : u"工学"_s);
            else if (name == u"dsxm")
                return QVariant(people[i % people.size()]);
            else if (name == u"dszc" || name.startsWith(u"cyzc") || name == u"zxzc" || name.startsWith(u"zc")
                     || name.startsWith(u"thzjzc"))
                return QVariant((name == u"cyzc6" && i % 2) ? QVariant() : QVariant(u"教授"_s));
            else if (name.startsWith(u"lwpy") || name.startsWith(u"thzjxm") || name.startsWith(u"dwhcy")
                     || name == u"dwhzx")
                return QVariant((name == u"dwhcy6" && i % 2) ? QVariant() : QVariant(people[(i + last.toInt()) % people.size()]));
            else if (name.startsWith(u"gzdw") || name.startsWith(u"thzjdw") || name.startsWith(u"cygzdw")
                     || name == u"zxgzdw")
                return QVariant(u"中国科学院物理研究所"_s);
            else if (name.endsWith(u"bdf"))
                return QVariant(u"是"_s);
            else if (name == u"bslwtm")
                return QVariant(u"低维量子材料中的电子关联与拓扑相变研究"_s);
            else if (name == u"byjfx")
                return QVariant(u"低维量子材料"_s);
            else if (name == u"ssbyyx")
                return QVariant(u"南京大学"_s);
            else if (name == u"hszymc")
                return QVariant(u"理论物理"_s);
            else if (c.type == ColumnType::Date)
                return QVariant(u"1978-03-08"_s);
            else if (c.type == ColumnType::Integer)
                return QVariant(i % 4);
            else if (c.required)
                return QVariant(u"1"_s);
            else
                return std::nullopt;
        });
        QStringList results, resolution;
        for (int k = 1; k <= (i == 1 ? 20 : 6); ++k)
            results << QString::number(k) + u". 在Physical Review B发表论文一篇（第一作者，SCI收录）。"_s;
        for (int k = 1; k <= 12; ++k)
            resolution << u"论文选题有重要的学术意义，研究工作系统深入，答辩中回答问题正确（第"_s
                              + QString::number(k) + u"行）。"_s;
        const QString xh = u"XB20070"_s + QString::number(1001 + i);
        if (const auto p = memoFilePath(state.folder, MemoKind::Results, table, u"XB"_s, xh))
            writeTextLines(*p, results);
        if (const auto p = memoFilePath(state.folder, MemoKind::Resolution, table, u"XB"_s, xh))
            writeTextLines(*p, resolution);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    grabsupport::preferOffscreen();
    QApplication app(argc, argv);
    applyFontSubstitutions();
    const std::optional<QString> outFolder = grabsupport::outputFolder(argc, argv, "scgrab");
    if (!outFolder)
        return 2;
    const QString &out = *outFolder;

    grabsupport::ProgramSandbox sandbox;
    SilentMessenger msg;
    AppState state(sandbox.folder, &msg);
    if (!grabsupport::copyManagementDb(state.folder))
        return 1;
    fill(state, state.folder.databaseFile(u"xlbs_db.mdb"_s), u"XB200702"_s, 12);
    state.gDBFile = u"xlbs_db.mdb"_s;
    state.gDBKind = u"学历博士数据库"_s;
    state.gTable = u"XB200702"_s;
    state.gCallMode = callOutput;

    frmOutPutSC w(state);
    w.resize(1280, 860);
    w.show();
    grab(&w, out, u"frmOutPutSC_open.png"_s);
    choose(w.comboXB, u"理学部"_s);
    w.Grid->setRow(2);
    grab(&w, out, u"frmOutPutSC_page1.png"_s);
    choose(w.comboPage, u"第二页"_s);
    grab(&w, out, u"frmOutPutSC_page2.png"_s);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), w.Pic1->mapToGlobal(QPointF(20, 20)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.Pic1, &press);
    QApplication::sendEvent(w.Pic1, &press);
    grab(&w, out, u"frmOutPutSC_zoom.png"_s);
    QPrinter &printer = programPrinter(state).printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(out).filePath(u"review.pdf"_s));
    w.allRec->setChecked(true);
    w.printJob();
    printer.setOutputFileName(QDir(out).filePath(u"review-one.pdf"_s));
    w.allRec->setChecked(false);
    w.printJob();
    return 0;
}
