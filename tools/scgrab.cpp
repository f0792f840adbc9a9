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

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

class SilentMessenger : public Messenger
{
public:
    Answer show(Icon, const QString &, const QString &text, Buttons, Answer def) override
    {
        std::fprintf(stderr, "box: %s\n", qPrintable(text));
        return def;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return {}; }
    bool printDialog(QPrinter *, QWidget *) override { return false; }
};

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
        QStringList cols, marks;
        QVariantList values;
        for (const BatchColumn &c : columns) {
            QVariant v;
            const QString name = c.name.toLower();
            const QString last = name.right(1);
            if (name == u"xh")
                v = QString(u"XB20070"_s + QString::number(1001 + i));
            else if (name == u"xm")
                v = names[i % names.size()];
            else if (name == u"szxb")
                v = science ? u"理学部"_s : u"工学部"_s;
            else if (name == u"szdw")
                v = science ? (i % 2 ? u"物理学院"_s : u"化学学院"_s) : u"材料学院"_s;
            else if (name == u"hbzymc")
                v = science ? u"凝聚态物理"_s : u"材料学"_s;
            else if (name == u"hbzydm")
                v = science ? u"070205"_s : u"080502"_s;
            else if (name == u"hbml")
                v = science ? u"理学"_s : u"工学"_s;
            else if (name == u"dsxm")
                v = people[i % people.size()];
            else if (name == u"dszc" || name.startsWith(u"cyzc") || name == u"zxzc" || name.startsWith(u"zc")
                     || name.startsWith(u"thzjzc"))
                v = (name == u"cyzc6" && i % 2) ? QVariant() : QVariant(u"教授"_s);
            else if (name.startsWith(u"lwpy") || name.startsWith(u"thzjxm") || name.startsWith(u"dwhcy")
                     || name == u"dwhzx")
                v = (name == u"dwhcy6" && i % 2) ? QVariant() : QVariant(people[(i + last.toInt()) % people.size()]);
            else if (name.startsWith(u"gzdw") || name.startsWith(u"thzjdw") || name.startsWith(u"cygzdw")
                     || name == u"zxgzdw")
                v = u"中国科学院物理研究所"_s;
            else if (name.endsWith(u"bdf"))
                v = u"是"_s;
            else if (name == u"bslwtm")
                v = u"低维量子材料中的电子关联与拓扑相变研究"_s;
            else if (name == u"byjfx")
                v = u"低维量子材料"_s;
            else if (name == u"ssbyyx")
                v = u"南京大学"_s;
            else if (name == u"hszymc")
                v = u"理论物理"_s;
            else if (c.type == ColumnType::Date)
                v = u"1978-03-08"_s;
            else if (c.type == ColumnType::Integer)
                v = i % 4;
            else if (c.required)
                v = u"1"_s;
            else
                continue;
            cols.append(quoteIdent(c.name));
            marks.append(u'?' + QString::number(marks.size() + 1));
            values.append(v);
        }
        if (!db.exec(u"INSERT INTO "_s + quoteIdent(table) + u" ("_s + cols.join(u',') + u") VALUES ("_s
                         + marks.join(u',') + u')',
                     values))
            std::fprintf(stderr, "row not stored: %s\n", qPrintable(db.lastError().description));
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

void grab(QWidget *w, const QString &dir, const QString &name)
{
    QApplication::processEvents();
    w->grab().save(QDir(dir).filePath(name));
}

void choose(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
    emit box->activated(box->currentIndex());
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyFontSubstitutions();
    if (argc < 2) {
        std::fprintf(stderr, "usage: scgrab <folder>\n");
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(out);

    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath(u"database"_s);
    SilentMessenger msg;
    AppState state(ProgramFolder(tmp.path()), &msg);
    if (!QFile::copy(QCoreApplication::applicationDirPath() + u"/app/database/dbmanage.mdb"_s,
                     state.folder.managementDb())) {
        std::fprintf(stderr, "no management database beside the tool\n");
        return 1;
    }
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
