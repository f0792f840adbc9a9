// Rows per second reading a table of a real Access (Jet 4) file into a table
// of this program's database: the largest table of the sample files the test
// set-up fetches (OSTREVIN_ACCESS_SAMPLES, by default the build folder's
// access-samples), read again and again, each time by a new reader as the
// import opens one per file: the reader process's start included.
#include "exchange/accesssource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QString samplesDir()
{
    const QString set = qEnvironmentVariable("OSTREVIN_ACCESS_SAMPLES");
    return set.isEmpty() ? QCoreApplication::applicationDirPath() + u"/access-samples"_s : set;
}

// The reader of Access files in the program folder named by OSTREVIN_APP_DIR,
// else in app/ beside the benchmark.
QString readerProgram()
{
    QString appDir = qEnvironmentVariable("OSTREVIN_APP_DIR");
    if (appDir.isEmpty())
        appDir = QCoreApplication::applicationDirPath() + u"/app"_s;
    return QDir(appDir).filePath(QString::fromLatin1(kAccessReaderName));
}

void BM_ReadJetTableIntoSqlite(benchmark::State &state)
{
    const QString path = QDir(samplesDir()).filePath(u"mdb/package/test/fruit.mdb"_s);
    if (!QFile::exists(path)) {
        state.SkipWithError("fruit.mdb is missing: run make test (fetch_access_samples) first");
        return;
    }
    // The largest table of the samples.
    QString largest;
    qint64 most = -1;
    {
        AccessImportSource probe(readerProgram(), path);
        for (const QString &t : probe.tables(nullptr).value_or(QStringList())) {
            const qint64 n = probe.rowCount(t, nullptr).value_or(-1);
            if (n > most && isPlainName(t)) {
                most = n;
                largest = t;
            }
        }
    }
    if (most <= 0) {
        state.SkipWithError("no table read");
        return;
    }
    qint64 rows = 0;
    for (auto _ : state) {
        AccessImportSource source(readerProgram(), path);
        QList<DbError> errors;
        const auto file = source.sqliteFile(largest, &errors);
        if (!file) {
            state.SkipWithError("the table was not read");
            return;
        }
        rows += most;
    }
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
    state.SetLabel(largest.toStdString() + ", " + std::to_string(most) + " rows");
}

} // namespace

BENCHMARK(BM_ReadJetTableIntoSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
