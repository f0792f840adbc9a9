// A whole office term through the program's own functions, for academic
// masters and academic doctors with their memo texts:
//
//   saves       every student typed into the kind's entry window and saved
//               there (the memo editor's two texts written first, as the
//               editor writes them; the doctors' abstracts by the save);
//   handin      the hand-in package (导出数据) of both batch tables;
//   import      the packages imported at a second program folder, each as a
//               new "HZ_" table with its memo files;
//   idcheck     the identity-card check of both imported tables;
//   dossier     every page of every student's degree materials to PDF;
//   committee   every committee document of both kinds to PDF (lists,
//               decisions, abstracts, tickets and tallies);
//   numbering   the certificate numbers given and confirmed;
//   submission  the submission files (上报数据, FoxPro 2.5 with memo).
//
// One figure per stage in seconds, pages per second for the two print
// stages, the median single save in milliseconds, and the whole cycle as the
// benchmark's time. Each repetition starts from empty program folders; the
// setting up (folders, management database, settings, tables) is not timed.
//
//   build/term_bench                                   500 + 75 students
//   build/term_bench --benchmark_filter=doctors:300    2,000 + 300 students
//   build/term_bench --benchmark_filter=BM_Term        both, one after the other
//
// The larger term takes minutes and runs only when a filter names it. The
// folders of every term stay until all have run (see finishedFolders), so
// compare the two sizes from one run of the program.
#include "award/certnumber.h"
#include "award/idcheck.h"
#include "award/numbering.h"
#include "data/appstate.h"
#include "data/database.h"
#include "data/defaultselection.h"
#include "data/fieldsettings.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/memofile.h"
#include "data/memopaths.h"
#include "data/records.h"
#include "entry/entrydescriptor.h"
#include "entry/entrykinds.h"
#include "entry/entrywindow.h"
#include "entry/kinds/frmeditxb.h"
#include "exchange/dbfwriter.h"
#include "exchange/handin.h"
#include "exchange/importcore.h"
#include "exchange/importsource.h"
#include "exchange/sbkexport.h"
#include "print/committee/decisioncore.h"
#include "print/kit/outputcore.h"
#include "print/kit/printertarget.h"
#include "benchsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using benchsupport::NoHost;
using benchsupport::SilentMessenger;

namespace {

const QString kTableCode = u"200701"_s;

struct Batch
{
    int kind;       // 1 academic master, 2 academic doctor
    int students;
};

const DegreeKind &kindOf(const Batch &b)
{
    return *kindByNumber(b.kind);
}

QString batchTable(const Batch &b)
{
    return kindOf(b).code + kTableCode;
}

QString importedTable(const Batch &b)
{
    return importTableName(batchTable(b));
}

QString studentNumber(const Batch &b, int n)
{
    return kindOf(b).code + u"2007"_s + QString::number(n).rightJustified(5, u'0');
}

const QStringList kNames = {u"王晓明"_s, u"李国华"_s, u"张三丰"_s, u"欧阳明远"_s, u"陈静"_s, u"刘洋"_s, u"赵敏"_s};
const QStringList kUnits = {u"信息学院"_s, u"材料学院"_s, u"经济学院"_s, u"文学院"_s, u"理学院"_s};
const QString kFiller = u"计算机应用技术研究方向基于图模型的中文文本分类方法与实现"_s;

QString fitted(const QString &text, int size)
{
    return size > 0 ? text.left(size) : text;
}

// The text typed into box i for student n: a value of the column's type that
// the column takes; an identity number that matches the birth date except
// for every 40th student.
struct BoxKind
{
    QString tag;
    QString type;
    int size = 0;
};

QList<BoxKind> boxKinds(const AppState &state, const QStringList &tags)
{
    QList<BoxKind> kinds;
    for (const QString &tag : tags)
        kinds.append({tag, getFieldType(state, tag), getFieldSize(state, tag).value_or(0)});
    return kinds;
}

QString boxValue(const Batch &b, const BoxKind &box, int n)
{
    const QString t = box.tag.toLower();
    const QString &type = box.type;
    const int size = box.size;
    const QDate birth = QDate(1975, 1, 1).addDays(n * 7 % 5000);
    if (t == u"xh")
        return studentNumber(b, n);
    // The certificate number and its award date are given at numbering.
    if (const NumberingKind *nk = numberingKindOf(kindOf(b).dbName))
        if (t == nk->numberColumn.toLower() || t == nk->dateColumn.toLower())
            return {};
    if (t == u"xm")
        return kNames.at(n % kNames.size());
    if (t == u"xb")
        return n % 3 ? u"男"_s : u"女"_s;
    if (t == u"csrq")
        return birth.toString(u"yyyy年MM月dd日"_s);
    if (t == u"sfzh") {
        const QString id = u"110108"_s + birth.toString(u"yyyyMMdd"_s) + QString::number(n % 1000).rightJustified(3, u'0')
                           + u'X';
        return n % 40 == 0 ? id.left(15) : id;
    }
    if (t == u"dsxm")
        return kNames.at((n / 7) % kNames.size()) + u"教授"_s.left(qMax(0, size - 4));
    if (t == u"szyxs" || t == u"szdw" || t == u"szxb")
        return fitted(kUnits.at(n % kUnits.size()), size);
    if (type == u"N")
        return QString::number(n % 5);
    if (type == u"R")
        return u"2007年06月01日"_s;
    if (type == u"M")
        return QString(u"备注内容"_s).repeated(10);
    if (size > 0 && size <= 2)
        return QString::number(n % 10).left(size);
    return fitted(kFiller + QString::number(n), size);
}

QString memoText(const QString &line, int lines, int n)
{
    QStringList out;
    for (int i = 1; i <= lines; ++i)
        out << line + QString::number(n) + u"，第"_s + QString::number(i) + u"项。"_s;
    return out.join(u'\n');
}

double seconds(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// Two program folders: the office that types the term in and hands it in,
// and the committee's that imports, prints, numbers and submits it.
class Term
{
public:
    Term(int masters, int doctors)
        : m_batches{{1, masters}, {2, doctors}}
    {
    }

    QString error;
    double saves = 0, handin = 0, import = 0, idcheck = 0, dossier = 0, committee = 0, numbering = 0,
           submission = 0;
    int dossierPages = 0;
    int committeePages = 0;
    std::vector<double> saveTimes;

    bool setUp()
    {
        for (const ProgramFolder *f : {&m_office, &m_committee}) {
            QDir().mkpath(f->databaseDir());
            if (!benchsupport::copyManagementDb(*f))
                return fail("no management database (build the app first)");
            if (!buildDBIni(*f) || !buildFieldIni(*f))
                return fail("settings files not built");
        }
        for (const Batch &b : m_batches)
            if (!createTable(m_office, m_msg, m_office.databaseFile(kindOf(b).dbFile), batchTable(b), kindOf(b).code))
                return fail("batch table not made");
        return true;
    }

    bool run()
    {
        return stage(saves, [&] { return enterAll(); }) && stage(handin, [&] { return handIn(); })
               && stage(import, [&] { return importAll(); }) && stage(idcheck, [&] { return checkIds(); })
               && stage(dossier, [&] { return printDossiers(); })
               && stage(committee, [&] { return printCommittee(); })
               && stage(numbering, [&] { return numberAll(); })
               && stage(submission, [&] { return submitAll(); });
    }

    double cycle() const { return saves + handin + import + idcheck + dossier + committee + numbering + submission; }

    // The folder the term used, left for the caller to remove.
    QString keepFolder()
    {
        m_dir.setAutoRemove(false);
        return m_dir.path();
    }

private:
    bool fail(const char *why)
    {
        if (error.isEmpty())
            error = QString::fromUtf8(why);
        return false;
    }

    template <typename Work>
    bool stage(double &took, Work work)
    {
        QElapsedTimer t;
        t.start();
        const bool ok = work();
        if (took == 0)   // the saves time themselves
            took = seconds(t);
        return ok;
    }

    void select(AppState &state, const Batch &b, const QString &table)
    {
        const DegreeKind &k = kindOf(b);
        state.gKind = qint16(k.number);
        state.gDBFile = k.dbFile;
        state.gDBKind = k.dbName;
        state.gTable = table;
        state.gDefDBFile = k.dbFile;
        state.gDefKind = k.dbName;
        state.gDefTable = table;
    }

    // ---- saves --------------------------------------------------------------------

    bool enterAll()
    {
        double total = 0;
        for (const Batch &b : m_batches) {
            const DegreeKind &k = kindOf(b);
            // The chooser stores the default before the workspace opens the window.
            if (!writeDefaultSelection(m_office, {k.dbFile, k.dbName, batchTable(b), true}))
                return fail("default not stored");
            select(m_officeState, b, batchTable(b));
            NoHost host;
            std::unique_ptr<EntryWindow> w(entryKind(b.kind)->create(m_officeState, &host));
            w->fillBrowseGrid(gridQuery(batchTable(b)));
            QStringList tags;
            for (int i = 0; i < w->boxCount(); ++i)
                tags << w->boxTag(i);
            const QList<BoxKind> kinds = boxKinds(m_officeState, tags);
            for (int n = 1; n <= b.students; ++n) {
                m_officeState.gDirty = false;
                w->newRecord();
                for (int i = 0; i < tags.size(); ++i)
                    w->setBoxText(i, boxValue(b, kinds.at(i), n));
                if (auto *xb = qobject_cast<frmEditXB *>(w.get())) {
                    xb->chineseAbstractBox()->setPlainText(memoText(u"本文研究了学位数据交换的文件格式"_s, 12, n));
                    xb->foreignAbstractBox()->setPlainText(memoText(u"This thesis studies exchange formats "_s, 8, n));
                }
                const QString xh = studentNumber(b, n);
                QElapsedTimer t;
                t.start();
                // The memo editor's two texts, then the save.
                const auto results = memoFilePath(m_office, MemoKind::Results, batchTable(b), k.code, xh);
                const auto resolution = memoFilePath(m_office, MemoKind::Resolution, batchTable(b), k.code, xh);
                if (!results || !resolution
                    || writeMemoFile(*results, memoText(u"在核心期刊发表论文一篇，题为基于图模型的中文文本分类方法研究"_s, 24, n))
                           != MemoWrite::Written
                    || writeMemoFile(*resolution, memoText(u"论文选题具有理论意义和应用价值，答辩委员会一致同意通过"_s, 16, n))
                           != MemoWrite::Written)
                    return fail("memo not written");
                w->commandSave();
                const double took = seconds(t);
                saveTimes.push_back(took);
                total += took;
                if (m_officeState.gDirty || !w->toolbarButtonEnabled(3))
                    return fail("a save failed");
            }
            if (w->browseGrid().rows() != b.students + 1)
                return fail("the grid does not hold every student");
        }
        saves = total;
        return true;
    }

    // ---- hand-in and import -------------------------------------------------------

    bool handIn()
    {
        for (const Batch &b : m_batches) {
            const HandInResult r = writeHandIn(m_office, kindOf(b).dbName, batchTable(b));
            if (r.status != HandInResult::Done || r.rows.size() != b.students)
                return fail("hand-in failed");
        }
        return true;
    }

    bool importAll()
    {
        for (const Batch &b : m_batches) {
            const HandInPackage package = handInPackage(m_office, kindOf(b).dbName);
            SqliteImportSource source(package.file);
            QList<DbError> errors;
            if (!importNewTable(m_committee, source, package.table, kindOf(b).dbName, batchTable(b), &errors))
                return fail("import failed");
        }
        return true;
    }

    bool checkIds()
    {
        for (const Batch &b : m_batches) {
            const auto r = runIdCheck(m_committee.databaseFile(kindOf(b).dbFile), kindOf(b).dbName, importedTable(b));
            if (!r || r->read != b.students || r->wrong.isEmpty())
                return fail("identity check failed");
        }
        return true;
    }

    // ---- printing -----------------------------------------------------------------

    QPrinter &pdfPrinter(const QString &name)
    {
        QPrinter &printer = programPrinter(m_committeeState).printer();
        benchsupport::printToPdf(printer, m_dir.filePath(name));
        return printer;
    }

    bool printDossiers()
    {
        for (const Batch &b : m_batches) {
            select(m_committeeState, b, importedTable(b));
            Database db;
            if (!db.open(m_committee.databaseFile(kindOf(b).dbFile), Database::ReadOnly))
                return fail("kind database not opened");
            const auto list = readStudentList(db, importedTable(b));
            if (!list || list->size() != b.students)
                return fail("students not listed");
            QList<GridStudent> grid;
            for (const QStringList &row : *list)
                grid.append({row.value(0), row.value(1)});
            OutputCore core(m_committeeState, PageRegistry::instance());
            PrinterTarget target(pdfPrinter(kindOf(b).code + u"-dossier.pdf"_s));
            StudentReader students(db, importedTable(b));
            const PrintRunResult r = core.printJob(target, grid, RecordChoice{true, {}, {}},
                                                   PageChoice{PageChoice::AllPages, {}, {}}, false, 1,
                                                   [&](const QString &xh) { return students.read(xh); });
            target.finish();
            if (r.printerFailed || r.students != b.students)
                return fail("dossier not printed");
            dossierPages += target.pagesStarted();
        }
        return true;
    }

    bool printCommittee()
    {
        for (const Batch &b : m_batches) {
            select(m_committeeState, b, importedTable(b));
            Database db;
            if (!db.open(m_committee.databaseFile(kindOf(b).dbFile), Database::ReadOnly))
                return fail("kind database not opened");
            const auto list = readStudentList(db, importedTable(b));
            if (!list)
                return fail("students not listed");
            WindowChoices choices;
            choices.allRecords = true;
            for (const QStringList &row : *list)
                choices.students.append(row.value(0));
            DecisionCore core(m_committeeState, PageRegistry::instance());
            core.record = readFirstStudent(db, importedTable(b));
            int n = 0;
            for (const QString &document : decisionDocuments(kindOf(b).dbName)) {
                if (!documentDispatch(kindOf(b).dbName, document))
                    continue;   // certificate items have no page
                choices.texts.insert(u"Combo1"_s, document);
                PrinterTarget target(pdfPrinter(kindOf(b).code + u"-committee-"_s + QString::number(++n) + u".pdf"_s));
                StudentReader students(db, importedTable(b));
                const DecisionRunResult r = core.printJob(target, choices, false, 1,
                                                          [&](const QString &xh) { return students.read(xh); });
                target.finish();
                if (r.printerFailed || !r.unreadable.isEmpty())
                    return fail("committee document not printed");
                committeePages += target.pagesStarted();
            }
        }
        return true;
    }

    // ---- numbering and submission -------------------------------------------------

    bool numberAll()
    {
        for (const Batch &b : m_batches) {
            const NumberingKind *kind = numberingKindOf(kindOf(b).dbName);
            if (!kind)
                return fail("no numbering kind");
            auto rows = loadNumberingRows(m_committee, *kind, kindOf(b).dbFile, importedTable(b));
            if (!rows || rows->size() != b.students)
                return fail("numbering rows not read");
            std::array<QString, kCategoryCount> boxes;
            for (const CertCategory *c : categoriesOfKind(kind->code))
                boxes[c->index] = u"0"_s;
            RunningSerials serials = initialSerials();
            const NumberingOutcome out = numberRows(kind, importedTable(b), u"2007年07月01日"_s, boxes, serials, *rows);
            if (out.refusedBox || out.numberedRows.size() != b.students)
                return fail("students not numbered");
            const ConfirmOutcome c = confirmNumbers(m_committee, kind, kindOf(b).dbFile, importedTable(b), *rows);
            if (c.status != ConfirmOutcome::Done)
                return fail("numbers not confirmed");
        }
        return true;
    }

    bool submitAll()
    {
        for (const Batch &b : m_batches) {
            SbkJob job;
            job.sourcePath = m_committee.databaseFile(kindOf(b).dbFile);
            job.table = importedTable(b);
            job.prefix = kindOf(b).code;
            job.formatText = dbf::formatText(dbf::Format::FoxPro25);
            job.targetName = kindOf(b).code + kTableCode;
            QList<DbError> errors;
            if (!writeSbkFile(m_committee, job, &errors))
                return fail("submission file not written");
        }
        return true;
    }

    QTemporaryDir m_dir;
    ProgramFolder m_office{m_dir.filePath(u"office"_s)};
    ProgramFolder m_committee{m_dir.filePath(u"committee"_s)};
    SilentMessenger m_msg;
    AppState m_officeState{m_office, &m_msg};
    AppState m_committeeState{m_committee, &m_msg};
    std::vector<Batch> m_batches;
};

// The folders of finished terms, removed only when every benchmark has run:
// removing thousands of files just before the next term would make the file
// system's allocation of new files slower than an office ever sees it.
QStringList &finishedFolders()
{
    static QStringList folders;
    return folders;
}

void BM_Term(benchmark::State &st)
{
    const int masters = int(st.range(0));
    const int doctors = int(st.range(1));
    Term *last = nullptr;
    std::unique_ptr<Term> term;
    for (auto _ : st) {
        term = std::make_unique<Term>(masters, doctors);
        if (!term->setUp() || !term->run()) {
            st.SkipWithError(qPrintable(term->error));
            return;
        }
        st.SetIterationTime(term->cycle());
        finishedFolders().append(term->keepFolder());
        last = term.get();
    }
    if (!last)
        return;
    const Term &t = *last;
    st.counters["saves_s"] = t.saves;
    st.counters["handin_s"] = t.handin;
    st.counters["import_s"] = t.import;
    st.counters["idcheck_s"] = t.idcheck;
    st.counters["dossier_s"] = t.dossier;
    st.counters["dossier_pages/s"] = t.dossierPages / t.dossier;
    st.counters["committee_s"] = t.committee;
    st.counters["committee_pages/s"] = t.committeePages / t.committee;
    st.counters["numbering_s"] = t.numbering;
    st.counters["submission_s"] = t.submission;
    std::vector<double> s = t.saveTimes;
    std::nth_element(s.begin(), s.begin() + s.size() / 2, s.end());
    st.counters["save_median_ms"] = s[s.size() / 2] * 1000;
    st.counters["pages"] = t.dossierPages + t.committeePages;
    st.SetLabel(std::to_string(masters) + " masters + " + std::to_string(doctors) + " doctors");
}

void registerTerm(int masters, int doctors)
{
    benchmark::RegisterBenchmark("BM_Term", BM_Term)
        ->Args({masters, doctors})
        ->ArgNames({"masters", "doctors"})
        ->Iterations(1)
        ->Repetitions(3)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
}

// Whether a --benchmark_filter argument names the benchmark.
bool filterNames(int argc, char **argv, const std::string &name)
{
    const std::string flag = "--benchmark_filter=";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(flag, 0) != 0)
            continue;
        const std::string filter = arg.substr(flag.size());
        return !filter.empty() && filter[0] != '-' && std::regex_search(name, std::regex(filter));
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    registerTerm(500, 75);
    if (filterNames(argc, argv, "BM_Term/masters:2000/doctors:300"))
        registerTerm(2000, 300);
    const int status = benchsupport::runWithWidgets(argc, argv, true);
    for (const QString &folder : finishedFolders())
        QDir(folder).removeRecursively();
    return status;
}
