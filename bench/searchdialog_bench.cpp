// The one-column search dialog on a batch table of 5,000 students: making
// the dialog (the column's distinct values queried, sorted and listed) and
// running a search that refills the professional master's record grid.

#include "data/appstate.h"
#include "data/database.h"
#include "data/fieldsettings.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/messenger.h"
#include "entry/entrydescriptor.h"
#include "entry/entryhost.h"
#include "entry/entrykinds.h"
#include "entry/entrywindow.h"
#include "entry/entrywindows.h"
#include "entry/frmcx.h"
#include "widgets/recordgrid.h"
#include "benchsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;
using benchsupport::SilentMessenger;
using benchsupport::NoHost;

namespace {

constexpr int kStudents = 5000;
constexpr int kKind = 3;

// Forty specialities, Chinese names sharing prefixes in groups of ten.
QString major(int n)
{
    static const QString prefixes[] = {u"计算机"_s, u"机械"_s, u"电气"_s, u"材料"_s};
    return prefixes[n % 4] + u"专业方向"_s + QString::number(n % 40);
}

// A program folder with the shipped management database and a professional
// master batch table of kStudents students, its window open.
struct Folder
{
    QTemporaryDir dir;
    SilentMessenger msg;
    std::unique_ptr<AppState> state;
    NoHost host;
    EntryWindow *window = nullptr;
    bool ready = false;

    Folder()
    {
        ProgramFolder folder(dir.path());
        QDir(dir.path()).mkpath(u"database"_s);
        state = std::make_unique<AppState>(folder, &msg);
        const DegreeKind *dk = kindByNumber(kKind);
        state->gKind = kKind;
        state->gDBFile = dk->dbFile;
        state->gDBKind = dk->dbName;
        state->gTable = dk->code + u"200601"_s;
        if (!benchsupport::copyManagementDb(folder))
            return;
        if (!buildDBIni(folder) || !buildFieldIni(folder))
            return;
        if (!createTable(folder, msg, folder.databaseFile(state->gDBFile), state->gTable, dk->code))
            return;
        const EntryDescriptor &d = entryKind(kKind)->descriptor();
        Database db;
        if (!db.open(folder.databaseFile(state->gDBFile)))
            return;
        QStringList cols, marks, types;
        for (int i = 0; i < d.boxCount(); ++i) {
            cols << quoteIdent(d.boxes.at(i).tag);
            marks << u"?%1"_s.arg(i + 1);
            types << getFieldType(*state, d.boxes.at(i).tag);
        }
        const QString sql = u"INSERT INTO "_s + quoteIdent(state->gTable) + u" ("_s + cols.join(u',') + u") VALUES ("_s
                            + marks.join(u',') + u")"_s;
        DbTransaction tx(db);
        for (int n = 0; n < kStudents; ++n) {
            QVariantList values;
            for (int i = 0; i < d.boxCount(); ++i) {
                const QString tag = d.boxes.at(i).tag;
                if (i == d.keyBox)
                    values << u"2006%1"_s.arg(n, 5, 10, QChar(u'0'));
                else if (tag.compare(d.majorColumn, Qt::CaseInsensitive) == 0)
                    values << major(n);
                else if (types.at(i) == u"N"_s)
                    values << n % 50;
                else if (types.at(i) == u"R"_s)
                    values << u"2006-03-01"_s;
                else
                    values << QString::number(n % 10);
            }
            if (!db.exec(sql, values))
                return;
        }
        tx.commit();
        window = qobject_cast<EntryWindow *>(openEntryWindow(*state, host));
        ready = window != nullptr && window->browseGrid().rows() == kStudents + 1;
    }
};

Folder &folder()
{
    static Folder f;
    return f;
}

// Making the dialog for a column: XH (5,000 values) or the speciality (40).
void BM_MakeSearchDialog(benchmark::State &bs)
{
    Folder &f = folder();
    if (!f.ready) {
        bs.SkipWithError("no program folder (build the app first)");
        return;
    }
    const bool byNumber = bs.range(0) == 0;
    f.state->gQueryField = byNumber ? u"XH"_s : entryKind(kKind)->descriptor().majorColumn;
    bs.SetLabel(byNumber ? "XH, 5000 values" : "speciality, 40 values");
    for (auto _ : bs) {
        frmCX d(*f.state);
        benchmark::DoNotOptimize(d.ComboValue->count());
    }
}

// Making the dialog and running a search that refills the grid with a
// quarter of the students (LIKE on the speciality) or half (> on XH).
void BM_SearchAndRefill(benchmark::State &bs)
{
    Folder &f = folder();
    if (!f.ready) {
        bs.SkipWithError("no program folder (build the app first)");
        return;
    }
    const bool byNumber = bs.range(0) == 0;
    f.state->gQueryField = byNumber ? u"XH"_s : entryKind(kKind)->descriptor().majorColumn;
    bs.SetLabel(byNumber ? "XH > half" : "speciality LIKE a quarter");
    int rows = 0;
    for (auto _ : bs) {
        frmCX d(*f.state);
        d.ComboOperate->setCurrentIndex(byNumber ? 1 : 6);
        d.ComboValue->setEditText(byNumber ? u"200602500"_s : u"计算机"_s);
        d.commRun_Click();
        rows = f.window->browseGrid().rows() - 1;
    }
    if (rows != kStudents / 4 && rows != kStudents / 2 - 1)
        bs.SkipWithError("the search found the wrong students");
}

} // namespace

BENCHMARK(BM_MakeSearchDialog)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAndRefill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return benchsupport::runWithWidgets(argc, argv, false);
}
