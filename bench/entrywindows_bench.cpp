// Opening an entry window on a batch table of 5,000 students and loading one
// of them, for each kind with a window: building the boxes (169 for the
// academic doctor), filling the record grid and loading a row (with the
// doctor's abstract file).

#include "data/abstractfile.h"
#include "data/appstate.h"
#include "data/database.h"
#include "data/fieldsettings.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/messenger.h"
#include "widgets/recordgrid.h"
#include "data/records.h"
#include "entry/entrydescriptor.h"
#include "entry/entryhost.h"
#include "entry/entrykinds.h"
#include "entry/entrywindow.h"
#include "benchsupport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;
using benchsupport::SilentMessenger;
using benchsupport::NoHost;

namespace {

// Every kind's table holds this many rows. The grid row loaded is its half plus one.
constexpr int kStudents = 5000;

// A program folder with the shipped management database and one batch table
// of the kind holding kStudents students.
struct KindFolder
{
    QTemporaryDir dir;
    SilentMessenger msg;
    // This is built after the folder object exists and takes the silent messenger.
    std::unique_ptr<AppState> state;
    bool ready = false;

    // Fills the state from the kind's record. The table is the kind's code followed by 200601.
    explicit KindFolder(int kind)
    {
        ProgramFolder folder(dir.path());
        QDir(dir.path()).mkpath(u"database"_s);
        state = std::make_unique<AppState>(folder, &msg);
        const DegreeKind *dk = kindByNumber(kind);
        state->gKind = kind;
        state->gDBFile = dk->dbFile;
        state->gDBKind = dk->dbName;
        state->gTable = dk->code + u"200601"_s;
        // Any failure from here on returns with ready still false.
        if (!benchsupport::copyManagementDb(folder))
            return;
        if (!buildDBIni(folder) || !buildFieldIni(folder))
            return;
        if (!createTable(folder, msg, folder.databaseFile(state->gDBFile), state->gTable, dk->code))
            return;
        const EntryDescriptor &d = entryKind(kind)->descriptor();
        Database db;
        if (!db.open(folder.databaseFile(state->gDBFile)))
            return;
        QStringList cols, marks;
        QStringList types;
        // Columns, marks and field types follow the descriptor's box order, so each value matches
        // its box.
        for (int i = 0; i < d.boxCount(); ++i) {
            cols << quoteIdent(d.boxes.at(i).tag);
            marks << u"?%1"_s.arg(i + 1);
            types << getFieldType(*state, d.boxes.at(i).tag);
        }
        const QString sql = u"INSERT INTO "_s + quoteIdent(state->gTable) + u" ("_s + cols.join(u',') + u") VALUES ("_s
                            + marks.join(u',') + u")"_s;
        DbTransaction tx(db);
        for (int n = 0; n < kStudents; ++n) {
            // n is padded to five digits. n = 2500 gives 200602500, the number the abstract file
            // is written for.
            const QString xh = u"2006%1"_s.arg(n, 5, 10, QChar(u'0'));
            QVariantList values;
            for (int i = 0; i < d.boxCount(); ++i) {
                const QString tag = d.boxes.at(i).tag;
                // The key box, or any box tagged xh, gets the student number. N columns get n %
                // 50, R columns a fixed date, and the rest one digit.
                if (i == d.keyBox || tag.compare(u"xh"_s, Qt::CaseInsensitive) == 0)
                    values << xh;
                else if (types.at(i) == u"N"_s)
                    values << n % 50;
                else if (types.at(i) == u"R"_s)
                    values << u"2006-03-01"_s;
                else
                    values << QString::number(n % 10);   // one character fits every column
            }
            if (!db.exec(sql, values))
                return;
        }
        tx.commit();
        // Only kind 2 is given abstract files.
        if (kind == 2) {
            // The student loaded has both abstracts.
            const QString chinese = QString(u"摘要内容，"_s).repeated(100);
            const QString foreign = QString(u"Abstract text. "_s).repeated(60);
            const auto path = abstractFilePath(folder, state->gTable, u"200602500"_s);
            if (!path || !writeAbstractFile(*path, chinese, foreign))
                return;
        }
        ready = true;
    }
};

// The map builds each kind's folder once and keeps it across all five repetitions, so set-up is
// not timed.
KindFolder &folderOf(int kind)
{
    static std::map<int, std::unique_ptr<KindFolder>> folders;
    auto &f = folders[kind];
    if (!f)
        f = std::make_unique<KindFolder>(kind);
    return *f;
}

void BM_OpenWindowAndLoadOne(benchmark::State &bs)
{
    const int kind = int(bs.range(0));
    KindFolder &f = folderOf(kind);
    if (!f.ready) {
        bs.SkipWithError("no program folder (build the app first)");
        return;
    }
    NoHost host;
    const EntryKind *k = entryKind(kind);
    bs.SetLabel(k->descriptor().kindCode.toStdString() + ", " + std::to_string(k->descriptor().boxCount()) + " boxes");
    for (auto _ : bs) {
        // A new window is made each iteration and destroyed at the iteration's end.
        std::unique_ptr<EntryWindow> w(k->create(*f.state, &host));
        w->fillBrowseGrid(gridQuery(f.state->gTable));
        // With 5,000 students, this selects grid row 2501, column 1.
        w->browseGrid().setCurrentCell(kStudents / 2 + 1, 1);
        w->gridClicked();
        benchmark::DoNotOptimize(w->boxText(0));
        // Clearing the dirty flag makes each iteration start from the same state.
        f.state->gDirty = false;
    }
}

} // namespace

// The benchmark runs kinds 1, 2 and 5, five repetitions each, reporting only the aggregates.
BENCHMARK(BM_OpenWindowAndLoadOne)->Arg(1)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    return benchsupport::runWithWidgets(argc, argv, false);
}
