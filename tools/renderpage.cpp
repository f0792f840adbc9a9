// Developer tool: renders a page printer of the page kit to PDF (through the
// printer target, as a print run does) and to PNG (the PDF through pdftoppm,
// and the preview target's picture), for looking at a layout.
//
//   renderpage --list
//   renderpage <page> [-o base] [--set column=value ...] [--empty] [--mark n]
//              [--kind 学历硕士数据库] [--folder programfolder] [--dpi 100]
//              [--preview-size 9] [--no-png] [--votes 7,6,5,1,0] [--date 2007-06-15]
//              [--xwyh 25,21,20,1,0] [--bjrq 2007年6月10日]
//              [--students N | --db file.mdb] [--table T] [--page p] [--all]
//              [--choice control=text ...]
//
// --students N generates a batch table of N students of the page's kind in a
// temporary program folder (with an abstract file for the first student of a
// doctoral table); --db renders from a kind database file of a program
// folder's database/ folder. The students are listed in xh order, as the
// window's grid holds them; the row printed is the first student's (--set
// overrides its columns). --page chooses the page of a list, --all prints all
// records (every page of a list, one document per student otherwise).
//
// Writes base.pdf, base.png (the PDF's first page at --dpi; more pages as
// base-2.png ...) and base-preview.png, and prints the drawn extent.
#include "data/appstate.h"
#include "data/database.h"
#include "data/kinds.h"
#include "data/memopaths.h"
#include "data/programfolder.h"
#include "data/textfile.h"
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"
#include "print/kit/previewtarget.h"
#include "print/kit/printertarget.h"
#include "shell/startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// One function-local stream on stdout, so every report line goes through the same buffer; being
// static, it lives until the program ends.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

// Used when no table rows were read, that is without --db or --students, or when the table gave no
// rows.
PageRecord sampleRecord()
{
    PageRecord r;
    r.set(u"xh"_s, u"XS2007010001"_s);
    r.set(u"xm"_s, u"王晓明"_s);
    r.set(u"xb"_s, u"男"_s);
    r.set(u"mz"_s, u"汉族"_s);
    r.set(u"dsxm"_s, u"李国华"_s);
    // The master's columns, so that the master's pages show every value.
    const std::pair<const char16_t *, const char16_t *> master[] = {
        {u"sfzh", u"110101198003150012"}, {u"zzmm", u"中共党员"}, {u"csrq", u"1980-03-15"},
        {u"jg", u"北京市东城区"}, {u"xxfs", u"全日制"}, {u"gb", u"中国"}, {u"lqlb", u"非定向"},
        {u"hsxwzymc", u"计算机应用技术"}, {u"rxny", u"2004-09-01"}, {u"rsqxl", u"本科"},
        {u"dxbyyx", u"北方工业大学"}, {u"dxbny", u"2004-07-01"}, {u"dxbzy", u"计算机科学与技术"},
        {u"hxsxwxkml", u"工学"}, {u"dsxb", u"男"}, {u"dszc", u"教授"}, {u"dsdw", u"信息学院"},
        {u"sslwtm", u"基于图模型的中文文本分类方法研究"}, {u"lwztc", u"文本分类 图模型 特征选择"},
        {u"lwqsrq", u"2006-09-01"}, {u"lwzsrq", u"2007-05-20"}, {u"lwlx", u"应用研究"},
        {u"lwxtly", u"国家自然科学基金"}, {u"yjfx", u"数据挖掘"}, {u"szyxs", u"信息学院"},
        {u"lwpy1", u"张建国"}, {u"gzdw1", u"北京大学信息科学技术学院"}, {u"zc1", u"教授"},
        {u"lwpy2", u"陈明"}, {u"gzdw2", u"清华大学计算机系"}, {u"zc2", u"副教授"},
        {u"lwpy3", u"刘芳"}, {u"gzdw3", u"中国科学院计算技术研究所"}, {u"zc3", u"研究员"},
        {u"dwhzx", u"赵志强"}, {u"zxgzdw", u"北京航空航天大学计算机学院"}, {u"zxzc", u"教授"},
        {u"dwhcy1", u"孙丽"}, {u"cygzdw1", u"信息学院"}, {u"cyzc1", u"教授"},
        {u"dwhcy2", u"周伟"}, {u"cygzdw2", u"信息学院"}, {u"cyzc2", u"副教授"},
        {u"dwhcy3", u"吴敏"}, {u"cygzdw3", u"信息学院"}, {u"cyzc3", u"副教授"},
        {u"dwhcy4", u"郑涛"}, {u"cygzdw4", u"理学院"}, {u"cyzc4", u"教授"},
        {u"gnkwfblws", u"3"}, {u"gwkwfblws", u"1"}, {u"gnhylws", u"2"}, {u"gjhylws", u"0"},
        {u"scisls", u"1"}, {u"eisls", u"2"}, {u"istpsls", u"0"}, {u"gj1djcs", u"0"},
        {u"gj2djcs", u"0"}, {u"gj3djcs", u"1"}, {u"gj4djcs", u"0"}, {u"sb1djcs", u"0"},
        {u"sb2djcs", u"1"}, {u"sb3djcs", u"0"}, {u"hszy", u"计算机应用技术"}, {u"dszw", u"教授"},
    };
    // The UTF-16 literal pairs become QString column/value pairs of the record.
    for (const auto &[column, value] : master)
        r.set(QString::fromUtf16(column), QString::fromUtf16(value));
    return r;
}

// A batch table of n students with the columns the committee pages read.
bool generateStudents(const ProgramFolder &folder, const QString &dbKind, const QString &table, int n)
{
    // An unknown or empty kind falls back to code XS and file xlss_db.mdb, the same fallback main
    // uses for dbFile.
    const QString code = getKindCode(dbKind).isEmpty() ? u"XS"_s : getKindCode(dbKind);
    QString file = getDBFile(dbKind);
    if (file.isEmpty())
        file = u"xlss_db.mdb"_s;
    QDir().mkpath(folder.databaseDir());
    Database db;
    if (!db.create(folder.databaseFile(file)))
        return false;
    // Thirty TEXT columns, the same for every kind; the INSERT has no column list, so the values
    // are appended in this order.
    const QStringList columns = {
        u"xh"_s, u"xm"_s, u"xb"_s, u"mz"_s, u"jg"_s, u"dsxm"_s, u"csrq"_s, u"rxny"_s, u"szxb"_s,
        u"hsxwzymc"_s, u"hsxwzydm"_s, u"hsxwxkml"_s, u"ssxwzsbh"_s, u"hsxwrq"_s, u"szyxs"_s, u"zylx"_s,
        u"hbzymc"_s, u"hbzydm"_s, u"hbml"_s, u"bsxwzsbh"_s, u"hbxwrq"_s, u"szdw"_s, u"bslwtm"_s,
        u"hszy"_s, u"hszym"_s, u"hsml"_s, u"hsrq"_s, u"zzyxs"_s, u"sslwtm"_s, u"sfzh"_s,
    };
    QStringList defs;
    for (const QString &c : columns)
        defs.append(quoteIdent(c) + u" TEXT"_s);
    if (!db.exec(u"CREATE TABLE "_s + quoteIdent(table) + u" ("_s + defs.join(u", "_s) + u")"_s))
        return false;
    const QStringList surnames = {u"王"_s, u"李"_s, u"张"_s, u"刘"_s, u"陈"_s, u"杨"_s, u"赵"_s, u"黄"_s};
    const QStringList given = {u"晓明"_s, u"建国"_s, u"丽华"_s, u"志强"_s, u"文静"_s, u"海涛"_s, u"秀英"_s};
    const QStringList majors = {u"计算机应用技术"_s, u"应用数学"_s, u"材料学"_s, u"管理科学与工程"_s};
    const QStringList places = {u"北京市东城区"_s, u"河北省保定市"_s, u"山东省济南市"_s, u"江苏省南京市"_s};
    const QStringList marks(columns.size(), u"?"_s);
    const QString insert = u"INSERT INTO "_s + quoteIdent(table) + u" VALUES ("_s + marks.join(u',') + u")"_s;
    // All rows go in one transaction; an insert that fails returns false before commit is reached.
    db.begin();
    // For i = 1 and table XS200701: xh = "XS" + "200701" + "0001" = "XS2007010001", m = 1 gives
    // 应用数学 with code "08121", the name is 李建国, and xb is 男 because i is odd.
    for (int i = 1; i <= n; ++i) {
        const int m = i % int(majors.size());
        const QString no = QString::number(i).rightJustified(4, u'0');
        const QHash<QString, QString> v = {
            {u"xh"_s, code + table.right(6) + no}, {u"xm"_s, surnames.at(i % surnames.size()) + given.at(i % given.size())},
            {u"xb"_s, i % 2 ? u"男"_s : u"女"_s}, {u"mz"_s, u"汉族"_s}, {u"jg"_s, places.at(i % places.size())},
            {u"dsxm"_s, u"导师"_s + QString::number(i % 9 + 1)}, {u"csrq"_s, u"1980-03-15"_s},
            {u"rxny"_s, u"2004-09-01"_s}, {u"szxb"_s, u"信息学部"_s}, {u"hsxwzymc"_s, majors.at(m)},
            {u"hsxwzydm"_s, u"0812"_s + QString::number(m)}, {u"hsxwxkml"_s, u"工学"_s},
            {u"ssxwzsbh"_s, u"1007132007000"_s + no}, {u"hsxwrq"_s, u"2007-06-30"_s}, {u"szyxs"_s, u"信息学院"_s},
            {u"zylx"_s, u"工程硕士"_s}, {u"hbzymc"_s, majors.at(m)}, {u"hbzydm"_s, u"0812"_s + QString::number(m)},
            {u"hbml"_s, u"工学"_s}, {u"bsxwzsbh"_s, u"1007132007100"_s + no}, {u"hbxwrq"_s, u"2007-06-30"_s},
            {u"szdw"_s, u"信息学院"_s}, {u"bslwtm"_s, u"复杂网络上的传播动力学研究"_s}, {u"hszy"_s, majors.at(m)},
            {u"hszym"_s, u"0812"_s + QString::number(m)}, {u"hsml"_s, u"工学"_s}, {u"hsrq"_s, u"2007-06-30"_s},
            {u"zzyxs"_s, u"信息学院"_s}, {u"sslwtm"_s, u"基于图模型的中文文本分类方法研究"_s},
            // Identity numbers that do not match the birth date 1980-03-15:
            // every third one a character short, the others a day off.
            {u"sfzh"_s, i % 3 == 0 ? u"11010119800315"_s + no.left(3) : u"11010119800316"_s + no},
        };
        QVariantList values;
        for (const QString &c : columns)
            values.append(v.value(c));
        if (!db.exec(insert, values))
            return false;
    }
    db.commit();
    // Only a doctoral table (code XB) with at least one student gets an abstract. Its xh is built
    // as for i = 1, so it belongs to the first student: 12 Chinese lines, END CN, then 6 English
    // lines.
    if (code == u"XB"_s && n > 0) {
        QStringList lines;
        for (int i = 1; i <= 12; ++i)
            lines.append(u"本文研究复杂网络上的传播过程，第"_s + QString::number(i) + u"行摘要文字。"_s);
        lines.append(u"END CN"_s);
        for (int i = 1; i <= 6; ++i)
            lines.append(u"This thesis studies spreading processes on complex networks, line "_s
                         + QString::number(i) + u"."_s);
        const auto path = memoFilePath(folder, MemoKind::Abstract, table, QString(), code + table.right(6) + u"0001"_s);
        if (path)
            writeTextLines(*path, lines);
    }
    return true;
}

// Prints the rectangle in its own units and in millimetres, where mm = value / unitsPerInch ×
// 25.4. For example, 1440 twips with 1440 per inch gives 25.4 mm, and 1 cm with 2.54 per inch
// gives 10 mm.
void printExtent(const QString &what, const QRectF &r, double unitsPerInch, const QString &unit)
{
    out() << what << u": x "_s << r.left() << u".."_s << r.right() << u", y "_s << r.top() << u".."_s
          << r.bottom() << u' ' << unit << u" ("_s << r.left() / unitsPerInch * 25.4 << u".."_s
          << r.right() / unitsPerInch * 25.4 << u" mm across, "_s << r.top() / unitsPerInch * 25.4
          << u".."_s << r.bottom() / unitsPerInch * 25.4 << u" mm down)\n"_s;
}

} // namespace

int main(int argc, char **argv)
{
    // Draws offscreen unless a platform is named; this must happen before QApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyFontSubstitutions();

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Renders a page printer to PDF and PNG."_s);
    parser.addHelpOption();
    parser.addPositionalArgument(u"page"_s, u"The page printer's name (see --list)."_s);
    const QCommandLineOption listOpt(u"list"_s, u"Lists the page printers."_s);
    const QCommandLineOption outOpt({u"o"_s, u"out"_s}, u"Base name of the output files."_s, u"base"_s);
    const QCommandLineOption setOpt(u"set"_s, u"A column of the student's row."_s, u"column=value"_s);
    const QCommandLineOption emptyOpt(u"empty"_s, u"Blank form."_s);
    const QCommandLineOption markOpt(u"mark"_s, u"Page number of the page mark."_s, u"n"_s, u"1"_s);
    const QCommandLineOption kindOpt(u"kind"_s, u"Kind database name (gDBKind)."_s, u"name"_s);
    const QCommandLineOption tableOpt(u"table"_s, u"Batch table (gTable)."_s, u"name"_s, u"XS200701"_s);
    const QCommandLineOption folderOpt(u"folder"_s, u"Program folder (memo texts)."_s, u"dir"_s);
    const QCommandLineOption dpiOpt(u"dpi"_s, u"Resolution of the PDF's PNG."_s, u"dpi"_s, u"100"_s);
    const QCommandLineOption previewSizeOpt(u"preview-size"_s, u"Preview font size in points."_s,
                                            u"points"_s, u"9"_s);
    const QCommandLineOption noPngOpt(u"no-png"_s, u"Write the PDF only."_s);
    const QCommandLineOption votesOpt(u"votes"_s, u"Sub-committee vote figures (gFWYH 0..4)."_s,
                                      u"members,present,for,against,abstaining"_s);
    const QCommandLineOption dateOpt(u"date"_s, u"The date covers print (yyyy-mm-dd)."_s, u"date"_s);
    const QCommandLineOption xwyhOpt(u"xwyh"_s, u"University committee figures (gXWYH 0..4)."_s,
                                     u"members,present,for,against,abstaining"_s);
    const QCommandLineOption bjrqOpt(u"bjrq"_s, u"Vote date (gBJRQ)."_s, u"text"_s);
    const QCommandLineOption studentsOpt(u"students"_s, u"Generate a batch table of N students."_s, u"N"_s);
    const QCommandLineOption dbOpt(u"db"_s, u"A kind database file under a program folder's database/."_s,
                                   u"file"_s);
    const QCommandLineOption pageOpt(u"page"_s, u"Page of a list (from 1)."_s, u"p"_s, u"1"_s);
    const QCommandLineOption allOpt(u"all"_s, u"All records (全部记录)."_s);
    const QCommandLineOption choiceOpt(u"choice"_s, u"A text of the window's controls."_s, u"control=text"_s);
    parser.addOptions({listOpt, outOpt, setOpt, emptyOpt, markOpt, kindOpt, tableOpt, folderOpt,
                       dpiOpt, previewSizeOpt, noPngOpt, votesOpt, dateOpt, xwyhOpt, bjrqOpt, studentsOpt, dbOpt,
                       pageOpt, allOpt, choiceOpt});
    // Handles --help itself and exits there.
    parser.process(app);

    // Lists the page printers as name, description and kind, separated by tabs. The exit code is 0
    // when --list was asked for and 1 when no page was named.
    if (parser.isSet(listOpt) || parser.positionalArguments().isEmpty()) {
        for (const PageEntry &e : PageRegistry::instance().entries())
            out() << e.name << u"\t"_s << e.description
                  << (e.dbKind.isEmpty() ? QString() : u"\t"_s + e.dbKind) << u"\n"_s;
        return parser.isSet(listOpt) ? 0 : 1;
    }

    const QString name = parser.positionalArguments().constFirst();
    // An unknown name exits with 2.
    const PageEntry *entry = PageRegistry::instance().find(name);
    if (!entry) {
        QTextStream(stderr) << u"unknown page printer: "_s << name << u" (see --list)\n"_s;
        return 2;
    }
    // The base defaults to the entry's name. Its folder is created, so "-o out/x" makes "out" and
    // writes out/x.pdf.
    const QString base = parser.isSet(outOpt) ? parser.value(outOpt) : entry->name;
    QDir().mkpath(QFileInfo(base).absolutePath());

    // The temporary folder lives until main returns, so generated files last through both renders.
    QTemporaryDir generated;
    QString root = parser.isSet(folderOpt) ? parser.value(folderOpt) : QDir::currentPath();
    const QString dbKind = parser.isSet(kindOpt) ? parser.value(kindOpt) : entry->dbKind;
    QString dbFile;
    // --students wins over --db when both are given. A non-numeric N converts to 0, which creates
    // an empty table, so the sample record is printed.
    if (parser.isSet(studentsOpt)) {
        root = generated.path();
        if (!generateStudents(ProgramFolder(root), dbKind, parser.value(tableOpt), parser.value(studentsOpt).toInt())) {
            QTextStream(stderr) << u"could not generate the students\n"_s;
            return 3;
        }
        dbFile = getDBFile(dbKind).isEmpty() ? u"xlss_db.mdb"_s : getDBFile(dbKind);
    } else if (parser.isSet(dbOpt)) {
        const QFileInfo info(parser.value(dbOpt));
        // The file is expected in root/database/, so the program folder is the parent of the
        // file's folder.
        root = info.absoluteDir().absolutePath() + u"/.."_s;
        dbFile = info.fileName();
    }
    AppState state{ProgramFolder(QDir(root).absolutePath())};
    state.gDBKind = dbKind;
    state.gDBFile = dbFile;
    state.gTable = parser.value(tableOpt);
    // At most five figures are taken; fewer leave the remaining entries as they were.
    if (parser.isSet(xwyhOpt)) {
        const QStringList figures = parser.value(xwyhOpt).split(u',');
        for (qsizetype i = 0; i < figures.size() && i < 5; ++i)
            state.gXWYH[std::size_t(i)] = figures.at(i);
    }
    state.gBJRQ = parser.value(bjrqOpt);

    // The window's choices: the students in xh order, the page, all records, control texts.
    WindowChoices window;
    // --page counts from 1. Zero, negative or non-numeric values become page 1, index 0.
    window.pageIndex = qMax(1, parser.value(pageOpt).toInt()) - 1;
    window.allRecords = parser.isSet(allOpt);
    // Each pair splits at its first '=', so the text may itself contain '='. Pairs with no '=' or
    // an empty control name are dropped.
    for (const QString &pair : parser.values(choiceOpt)) {
        const qsizetype eq = pair.indexOf(u'=');
        if (eq > 0)
            window.texts.insert(pair.left(eq), pair.mid(eq + 1));
    }
    QList<PageRecord> rows;
    // Rows are read only when a database was chosen, and only for a table name that passes
    // isPlainName, because the name is spliced into the SQL. Each row's xh is listed as a student
    // in order, and a missing xh is listed as an empty string.
    if (!dbFile.isEmpty()) {
        Database db;
        if (db.open(state.folder.databaseFile(dbFile), Database::ReadOnly) && isPlainName(state.gTable)) {
            if (const auto all = db.select(u"SELECT * FROM "_s + quoteIdent(state.gTable) + u" ORDER BY xh"_s)) {
                for (qsizetype i = 0; i < all->size(); ++i) {
                    rows.append(PageRecord(*all, i));
                    window.students.append(rows.last().text(u"xh"_s).value_or(QString()));
                }
            }
        }
        // The count is printed even when the file or table could not be read, and is then 0.
        out() << window.students.size() << u" student(s) in "_s << state.gTable << u"\n"_s;
    }
    state.gMarginTop = 10;
    state.gMarginLeft = 10;
    if (parser.isSet(votesOpt)) {
        const QStringList figures = parser.value(votesOpt).split(u',');
        for (qsizetype i = 0; i < figures.size() && i < 5; ++i)
            state.gFWYH[std::size_t(i)] = figures.at(i);
    }
    // A --date that does not parse as yyyy-mm-dd gives an invalid QDate; without --date, today's
    // date is used.
    const QDate date = parser.isSet(dateOpt) ? QDate::fromString(parser.value(dateOpt), Qt::ISODate)
                                             : QDate::currentDate();

    // --set is applied to whichever record is used, so it can override columns of a real row as
    // well as the sample.
    PageRecord record = rows.isEmpty() ? sampleRecord() : rows.first();
    auto applySet = [&](PageRecord &r) {
        for (const QString &pair : parser.values(setOpt)) {
            const qsizetype eq = pair.indexOf(u'=');
            if (eq > 0)
                r.set(pair.left(eq), pair.mid(eq + 1));
        }
    };
    applySet(record);
    // One document per student: every listed student with --all.
    QList<PageRecord> documents{record};
    // With --all, each read row becomes its own document, each with --set applied. Entries flagged
    // needsStudents keep the single document, and --all reaches them only through the
    // WindowChoices.
    if (window.allRecords && !entry->needsStudents && !rows.isEmpty()) {
        documents = rows;
        for (PageRecord &r : documents)
            applySet(r);
    }
    const int mark = parser.value(markOpt).toInt();

    // The print run as the window prints the page (orientation, origin), 宋体 11 pt, line width 6.
    QRectF printed;
    {
        // Prints through the program's own printer, switched to PDF output at base.pdf.
        QPrinter &printer = programPrinter(state).printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(base + u".pdf"_s);
        PrinterTarget target(printer);
        target.setLandscape(entry->form.landscape);
        // The print run uses a copy of the choices marked toPrinter; the preview gets the unmarked
        // original.
        WindowChoices run = window;
        run.toPrinter = true;
        PageCanvas canvas;
        canvas.emptyForm = parser.isSet(emptyOpt);
        QList<MemoCut> cuts;
        // Each document starts again from 宋体 11 pt and the form's origin before measuring, since
        // the form's textSize, when positive, changes the size afterwards. Cover pages get no page
        // mark, and endDoc closes each document.
        for (const PageRecord &student : documents) {
            target.setFontName(u"宋体"_s);
            target.setFontSize(11);
            canvas.orgX = entry->form.orgX;
            canvas.orgY = entry->form.orgY;
            if (!entry->cover)
                canvas.pageNum = PageCanvas::pageMark(mark);
            canvas.measure(target);
            if (entry->form.textSize > 0)
                target.setFontSize(entry->form.textSize);
            PageContext context{canvas, student, state, date, &cuts, &run};
            entry->print(context, target, 6);
            target.endDoc();
        }
        // finish follows the last document. The memo cuts collected over all documents are then
        // listed.
        target.finish();
        for (const MemoCut &c : cuts)
            out() << u"cut: "_s << c.xh << u' ' << c.xm << u' ' << c.page << u"\n"_s;
        if (target.failed()) {
            QTextStream(stderr) << u"could not write "_s << base << u".pdf\n"_s;
            return 3;
        }
        // The drawn extent is in twips from the printable area's corner. It is moved onto the
        // sheet by the area's offset: 5 mm becomes 5 / 25.4 × 1440 ≈ 283.5 twips.
        printed = target.drawnBounds();
        const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
        const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Millimeter);
        out() << u"PDF "_s << base << u".pdf: "_s << target.pagesStarted() << u" page(s), paper "_s
              << paper.width() << u" x "_s << paper.height() << u" mm, printable area from ("_s
              << printable.left() << u", "_s << printable.top() << u") mm\n"_s;
        printExtent(u"drawn (from the printable area)"_s, printed, 1440, u"twips"_s);
        const QRectF onPaper = printed.translated(printable.left() / 25.4 * 1440, printable.top() / 25.4 * 1440);
        printExtent(u"drawn (on the sheet)"_s, onPaper, 1440, u"twips"_s);
        // The sheet is turned into twips the same way, so A4's 210 mm becomes about 11905 twips
        // across.
        const bool fits = QRectF(0, 0, paper.width() / 25.4 * 1440, paper.height() / 25.4 * 1440).contains(onPaper);
        out() << (fits ? u"fits the sheet\n"_s : u"DOES NOT FIT the sheet\n"_s);
    }

    // The preview: origin 1 cm, 1 cm, line width 1, at the screen's 96 dpi.
    {
        // A preview size of zero, a negative size or a non-number falls back to 9 pt. The picture
        // is 1000 × 1400 pixels, swapped for landscape forms.
        const double previewSize = parser.value(previewSizeOpt).toDouble();
        const QSize size = entry->form.landscape ? QSize(1400, 1000) : QSize(1000, 1400);
        PreviewTarget target(size, 96, QColor(0xf0, 0xf0, 0xf0));
        target.setFontName(u"宋体"_s);
        target.setFontSize(previewSize > 0 ? previewSize : 9);
        PageCanvas canvas;
        canvas.orgX = 1;
        canvas.orgY = 1;
        canvas.emptyForm = parser.isSet(emptyOpt);
        if (!entry->cover)
            canvas.pageNum = PageCanvas::pageMark(mark);
        canvas.measure(target);
        // Only the first record is previewed, without memo cuts and with the choices that are not
        // marked for the printer.
        PageContext context{canvas, record, state, date, nullptr, &window};
        entry->print(context, target, 1);
        target.image().save(base + u"-preview.png"_s);
        // The preview's extent is in centimetres, hence 2.54 units per inch.
        printExtent(u"preview drawn"_s, target.drawnBounds(), 2.54, u"cm"_s);
        out() << u"preview "_s << base << u"-preview.png\n"_s;
    }

    if (!parser.isSet(noPngOpt)) {
        // pdftoppm writes one PNG per PDF page, named from base-pdf at the --dpi resolution. A
        // non-zero result, including -2 when the program cannot be started, exits with 4.
        const int rc = QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, parser.value(dpiOpt),
                                                          base + u".pdf"_s, base + u"-pdf"_s});
        if (rc != 0) {
            QTextStream(stderr) << u"pdftoppm failed (poppler-utils installed?)\n"_s;
            return 4;
        }
        out() << u"PNG "_s << base << u"-pdf-*.png\n"_s;
    }
    return 0;
}
