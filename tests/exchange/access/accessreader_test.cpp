#include "exchange/accesssource.h"

#include "accesssamples.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <QTemporaryDir>

#include <mdbtools.h>
#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The program's type of a column as mdb-schema names the Jet type.
std::optional<BatchColumn> expectedColumn(const QString &name, const QString &jetType)
{
    static const QRegularExpression text(u"^Text \\((\\d+)\\)$"_s);
    const auto m = text.match(jetType);
    if (m.hasMatch())
        return BatchColumn{name, ColumnType::Text, m.captured(1).toInt(), false};
    if (jetType == u"Memo/Hyperlink"_s)
        return BatchColumn{name, ColumnType::Memo, 0, false};
    if (jetType == u"Long Integer"_s || jetType == u"Integer"_s || jetType == u"Byte"_s || jetType == u"Boolean"_s)
        return BatchColumn{name, ColumnType::Integer, 0, false};
    if (jetType == u"DateTime"_s)
        return BatchColumn{name, ColumnType::Date, 0, false};
    return std::nullopt;
}

// Every table of the file with its columns, as mdb-schema prints them.
QList<std::pair<QString, QList<BatchColumn>>> schemaOf(const QString &path)
{
    QList<std::pair<QString, QList<BatchColumn>>> out;
    static const QRegularExpression table(u"^CREATE TABLE \\[(.+)\\]$"_s);
    static const QRegularExpression column(u"^\\s+\\[(.+)\\]\\s+(.+?)( NOT NULL)?,?\\s*$"_s);
    const QStringList lines = mdbTool(u"mdb-schema"_s, {u"--no-indexes"_s, u"--no-relations"_s, path, u"access"_s})
                                  .split(u'\n');
    for (const QString &line : lines) {
        if (const auto m = table.match(line); m.hasMatch()) {
            out.append({m.captured(1), {}});
        } else if (const auto c = column.match(line); c.hasMatch() && !out.isEmpty()) {
            const auto expected = expectedColumn(c.captured(1), c.captured(2));
            EXPECT_TRUE(expected) << qPrintable(c.captured(2));
            if (expected)
                out.last().second.append(*expected);
        }
    }
    return out;
}

struct SampleFile
{
    const char *name;
    QString (*path)();
    int tables;
};

class AccessSamples : public ::testing::TestWithParam<SampleFile>
{
};

TEST_P(AccessSamples, TablesAndColumnsAreWhatMdbToolsReads)
{
    const QString path = GetParam().path();
    AccessImportSource source(accessReader(), path);
    QList<DbError> errors;
    const auto tables = source.tables(&errors);
    ASSERT_TRUE(tables) << qPrintable(errors.value(0).description);
    const QStringList listed = mdbTool(u"mdb-tables"_s, {u"-1"_s, path}).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(*tables, listed);
    EXPECT_EQ(tables->size(), GetParam().tables);

    const auto schema = schemaOf(path);
    ASSERT_EQ(schema.size(), tables->size());
    for (const auto &[table, columns] : schema) {
        const auto read = source.batchColumns(table, &errors);
        ASSERT_TRUE(read) << qPrintable(table) << ": " << qPrintable(errors.value(0).description);
        EXPECT_EQ(*read, columns) << qPrintable(table);
        QStringList names;
        for (const BatchColumn &c : columns)
            names.append(c.name);
        EXPECT_EQ(source.columns(table, &errors), names);
    }
}

TEST_P(AccessSamples, EveryValueIsWhatMdbExportPrints)
{
    const QString path = GetParam().path();
    AccessImportSource source(accessReader(), path);
    QList<DbError> errors;
    const auto tables = source.tables(&errors);
    ASSERT_TRUE(tables);
    int compared = 0;
    for (const QString &table : *tables) {
        QStringList header;
        const auto expected = parseExportCsv(
            mdbTool(u"mdb-export"_s, {u"-D"_s, u"%Y-%m-%d"_s, u"-T"_s, u"%Y-%m-%d"_s, path, table}), &header);
        EXPECT_EQ(source.rowCount(table, &errors), expected.size()) << qPrintable(table);
        if (!isPlainName(table)) {
            // Listed and counted, but not copied under a name the program cannot take.
            EXPECT_FALSE(source.rows(table, header, QString(), &errors));
            EXPECT_EQ(errors.value(0).number, DbErr::InvalidName);
            continue;
        }
        const auto rows = source.rows(table, header, QString(), &errors);
        ASSERT_TRUE(rows) << qPrintable(table) << ": " << qPrintable(errors.value(0).description);
        ASSERT_EQ(rows->size(), expected.size()) << qPrintable(table);
        for (qsizetype r = 0; r < expected.size(); ++r)
            for (qsizetype c = 0; c < header.size(); ++c) {
                const QVariant want = expected.at(r).value(c);
                const QVariant got = rows->rows.at(r).value(c);
                EXPECT_EQ(got.isNull(), want.isNull()) << qPrintable(table) << " row " << r << ' ' << qPrintable(header.at(c));
                EXPECT_EQ(got.toString(), want.toString()) << qPrintable(table) << " row " << r << ' ' << qPrintable(header.at(c));
                ++compared;
            }
    }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Jet4, AccessSamples,
                         ::testing::Values(SampleFile{"Users", &usersMdb, 1}, SampleFile{"Fruit", &fruitMdb, 5}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AccessReader, ChineseTextAndTypedValuesOfTheUsersTable)
{
    AccessImportSource source(accessReader(), usersMdb());
    QList<DbError> errors;
    const auto rows = source.rows(u"Users"_s, {u"UserName"_s, u"UserSex"_s, u"UserBirthday"_s, u"UserMarried"_s,
                                                u"UserId"_s},
                                  u"UserId"_s, &errors);
    ASSERT_TRUE(rows) << qPrintable(errors.value(0).description);
    ASSERT_EQ(rows->size(), 3);
    EXPECT_EQ(rows->rows.at(2), (QVariantList{u"张三"_s, u"男"_s, u"1986-12-18"_s, 1, 3}));
    EXPECT_EQ(rows->rows.at(1).value(3), 0);
}

TEST(AccessReader, FormatIsTakenFromTheHeaderNotTheName)
{
    QTemporaryDir dir;
    const QByteArray jet = fileBytes(usersMdb());
    ASSERT_FALSE(jet.isEmpty());
    QByteArray jet3 = jet, ace = jet;
    jet3[0x14] = 0;
    ace.replace(4, 16, QByteArray("Standard ACE DB\0", 16));
    Database sqlite;
    ASSERT_TRUE(sqlite.create(dir.filePath(u"real.mdb"_s)));
    sqlite.close();
    ASSERT_TRUE(writeBytes(dir.filePath(u"jet4.db"_s), jet));
    ASSERT_TRUE(writeBytes(dir.filePath(u"jet3.mdb"_s), jet3));
    ASSERT_TRUE(writeBytes(dir.filePath(u"ace.mdb"_s), ace));
    ASSERT_TRUE(writeBytes(dir.filePath(u"text.mdb"_s), "Standard Jet DB, but a text file\n"));
    ASSERT_TRUE(writeBytes(dir.filePath(u"short.mdb"_s), jet.left(0x10)));
    const struct
    {
        const char *file;
        DbFileFormat format;
    } cases[] = {
        {"real.mdb", DbFileFormat::Sqlite}, {"jet4.db", DbFileFormat::Jet4},   {"jet3.mdb", DbFileFormat::Jet3},
        {"ace.mdb", DbFileFormat::Unknown}, {"text.mdb", DbFileFormat::Unknown}, {"short.mdb", DbFileFormat::Unknown},
        {"none.mdb", DbFileFormat::Missing},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dbFileFormat(dir.filePath(QString::fromLatin1(c.file))), c.format) << c.file;

    // What the import opens for each: its own files, Access files, and a refusal for the rest.
    QList<DbError> errors;
    EXPECT_TRUE(openImportSource(buildProgramFolder(), dir.filePath(u"real.mdb"_s))->tables(&errors));
    EXPECT_EQ(openImportSource(buildProgramFolder(), dir.filePath(u"jet4.db"_s))->tables(&errors), QStringList{u"Users"_s});
    for (const char *file : {"ace.mdb", "text.mdb", "short.mdb"}) {
        auto source = openImportSource(buildProgramFolder(), dir.filePath(QString::fromLatin1(file)));
        EXPECT_FALSE(source->tables(&errors)) << file;
        ASSERT_EQ(errors.size(), 1) << file;
        EXPECT_EQ(errors.first().description, u"不可识别的数据库格式。"_s) << file;
        EXPECT_FALSE(source->sqliteFile(u"Users"_s, &errors)) << file;
    }
}

// Damaged and protected files are refused naming the file; none is half read.
TEST(AccessReader, DamagedOrProtectedFilesAreRefusedNamingTheFile)
{
    QTemporaryDir dir;
    const QByteArray jet = fileBytes(fruitMdb());
    ASSERT_GT(jet.size(), 4 * 4096);
    ASSERT_EQ(jet.size() % 4096, 0);
    QByteArray password = jet;
    // A password "ab": its UCS-2 characters laid over the masked password field.
    password[0x42] = char(password.at(0x42) ^ 'a');
    password[0x44] = char(password.at(0x44) ^ 'b');
    QByteArray oneLetter = jet;
    oneLetter[0x42] = char(oneLetter.at(0x42) ^ 'x');
    QByteArray encrypted = jet;
    encrypted[0x3e] = char(encrypted.at(0x3e) ^ 0x5a);
    const struct
    {
        const char *file;
        QByteArray bytes;
        int number;
    } cases[] = {
        {"cut-mid-page.mdb", jet.left(jet.size() - 1000), DbErr::Corrupt},
        {"header-only.mdb", jet.left(4096), DbErr::Corrupt},
        {"password.mdb", password, DbErr::CannotOpen},
        {"one-letter-password.mdb", oneLetter, DbErr::CannotOpen},
        {"encrypted.mdb", encrypted, DbErr::CannotOpen},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(writeBytes(path, c.bytes));
        AccessImportSource source(accessReader(), path);
        QList<DbError> errors;
        // Whatever step meets the damage first refuses the file.
        const bool listed = source.tables(&errors).has_value();
        if (listed)
            EXPECT_FALSE(source.sqliteFile(u"Fruit"_s, &errors)) << c.file;
        ASSERT_EQ(errors.size(), 1) << c.file;
        EXPECT_EQ(errors.first().number, c.number) << c.file << ": " << qPrintable(errors.first().description);
        EXPECT_TRUE(errors.first().description.contains(QDir::toNativeSeparators(path)))
            << c.file << ": " << qPrintable(errors.first().description);
    }
}

// A file cut at a page boundary: each table reads whole, exactly as in the
// whole file, or is refused as damaged naming the file; never in part. The
// cut files are read here by the reader process's own code, in this process:
// none of them hangs libmdb, and a reader process for each read of the fifty
// files would only add its start-up.
TEST(AccessReader, FileCutAtAPageBoundaryIsNeverHalfRead)
{
    QTemporaryDir dir;
    const QByteArray jet = fileBytes(fruitMdb());
    AccessImportSource whole(accessReader(), fruitMdb());
    QList<DbError> errors;
    const QStringList tables = whole.tables(&errors).value_or(QStringList());
    ASSERT_EQ(tables.size(), 5);
    QHash<QString, QList<QVariantList>> wholeRows;
    for (const QString &t : tables)
        if (isPlainName(t))
            wholeRows.insert(t, whole.rows(t, whole.columns(t, &errors).value(), QString(), &errors).value().rows);
    int refused = 0, read = 0, tableRefused = 0;
    for (int pages = 2; pages * 4096 < jet.size(); pages += 3) {
        const QString path = dir.filePath(u"cut%1.mdb"_s.arg(pages));
        ASSERT_TRUE(writeBytes(path, jet.left(pages * 4096)));
        AccessFileReader cut(path);
        const auto listed = cut.tables(&errors);
        if (!listed) {
            ASSERT_EQ(errors.value(0).number, DbErr::Corrupt) << pages;
            ++refused;
            continue;
        }
        for (auto it = wholeRows.cbegin(); it != wholeRows.cend(); ++it) {
            const auto columns = cut.columns(it.key(), &errors);
            const auto rows = columns ? cut.rows(it.key(), *columns, QString(), &errors) : std::nullopt;
            if (rows) {
                EXPECT_EQ(rows->rows, it.value()) << pages << ' ' << qPrintable(it.key());
                ++read;
            } else {
                ASSERT_FALSE(errors.isEmpty());
                EXPECT_TRUE(errors.first().number == DbErr::Corrupt || errors.first().number == DbErr::TableNotFound)
                    << pages << ' ' << qPrintable(errors.first().description);
                ++tableRefused;
            }
        }
    }
    // Some cuts lose the catalog, some lose rows of a listed table.
    EXPECT_GT(refused, 0);
    EXPECT_GT(tableRefused, 0);
    EXPECT_GT(read, 0);
}

// The offset in the file of the type byte of a column's entry in its table's
// definition page, as libmdb finds the entries; -1 when not found.
qsizetype jetColumnTypeOffset(const QString &path, const QString &table, int column)
{
    MdbHandle *mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb)
        return -1;
    qsizetype at = -1;
    if (mdb_read_catalog(mdb, MDB_TABLE)) {
        const QByteArray name = table.toUtf8();
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
            if (entry->object_type != MDB_TABLE || name != entry->object_name)
                continue;
            if (MdbTableDef *t = mdb_read_table(entry)) {
                at = qsizetype(entry->table_pg) * mdb->fmt->pg_size + mdb->fmt->tab_cols_start_offset
                     + qsizetype(t->num_real_idxs) * mdb->fmt->tab_ridx_entry_size
                     + qsizetype(column) * mdb->fmt->tab_col_entry_size;
                mdb_free_tabledef(t);
            }
        }
    }
    mdb_close(mdb);
    return at;
}

TEST(AccessReader, ColumnOfATypeTheProgramDoesNotTakeIsRefusedByName)
{
    QTemporaryDir dir;
    QByteArray jet = fileBytes(fruitMdb());
    const qsizetype at = jetColumnTypeOffset(fruitMdb(), u"Fruit"_s, 2);
    ASSERT_GT(at, 0);
    ASSERT_EQ(jet.at(at), 0x04);  // Long Integer
    jet[at] = 0x06;               // Single, four bytes too
    const QString path = dir.filePath(u"single.mdb"_s);
    ASSERT_TRUE(writeBytes(path, jet));
    ASSERT_TRUE(mdbTool(u"mdb-schema"_s, {path}).contains(u"[Fat]\t\t\tSingle"_s));

    AccessImportSource source(accessReader(), path);
    QList<DbError> errors;
    EXPECT_TRUE(source.tables(&errors));
    EXPECT_EQ(source.columns(u"Fruit"_s, &errors)->value(2), u"Fat"_s);
    EXPECT_FALSE(source.batchColumns(u"Fruit"_s, &errors));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first().number, DbErr::TypeMismatch);
    EXPECT_TRUE(errors.first().description.contains(u"'Fat'"_s)) << qPrintable(errors.first().description);
    EXPECT_TRUE(errors.first().description.contains(QDir::toNativeSeparators(path)));
    EXPECT_FALSE(source.rows(u"Fruit"_s, {u"Fruit"_s}, QString(), &errors));
    // The other tables of the file still read.
    EXPECT_TRUE(source.rows(u"Dried"_s, {u"Fruit"_s}, QString(), &errors));
}

// A file whose catalogue is cut off at a page boundary lists no tables at
// all in libmdb: it is refused as damaged, never shown as an empty file.
TEST(AccessReader, FileCutBeforeTheEndOfItsCatalogueIsRefused)
{
    QTemporaryDir dir;
    const struct
    {
        const char *file;
        QString (*whole)();
        qsizetype size;
    } cases[] = {{"users-cut.mdb", &usersMdb, 65536}, {"fruit-cut.mdb", &fruitMdb, 24576}};
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        const QByteArray whole = fileBytes(c.whole());
        ASSERT_GT(whole.size(), c.size);
        ASSERT_TRUE(writeBytes(path, whole.left(c.size)));
        AccessImportSource source(accessReader(), path);
        QList<DbError> errors;
        EXPECT_FALSE(source.tables(&errors)) << c.file;
        ASSERT_EQ(errors.size(), 1) << c.file;
        EXPECT_EQ(errors.first().description, dbErrorText(DbErr::Corrupt, QDir::toNativeSeparators(path))) << c.file;
    }
}

// A file that makes libmdb loop for ever in its catalogue reader: the reader
// reports no progress, is ended after the stall time, and the file is named.
TEST(AccessReader, ReaderThatHangsIsEndedAndTheFileNamed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"hang.mdb"_s);
    ASSERT_TRUE(writeBytes(path, hangingFruitMdb(fileBytes(fruitMdb()))));
    AccessImportSource source(accessReader(), path);
    source.setStallTimeout(std::chrono::milliseconds(1000));
    int started = 0, finished = 0;
    source.setWatch({[&] { ++started; }, nullptr, [&] { ++finished; }});
    QList<DbError> errors;
    EXPECT_FALSE(source.tables(&errors));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first().description, dbErrorText(DbErr::Corrupt, QDir::toNativeSeparators(path)));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    // The refusal holds for the object: no second wait for the other questions.
    EXPECT_FALSE(source.columns(u"Fruit"_s, &errors));
    EXPECT_FALSE(source.rowCount(u"Fruit"_s, &errors));
    EXPECT_EQ(errors.value(0).number, DbErr::Corrupt);
    EXPECT_EQ(started, 1);
}

// An error list as one text, to compare and to print.
std::string errorText(const QList<DbError> &errors)
{
    QStringList out;
    for (const DbError &e : errors)
        out.append(QString::number(e.number) + u' ' + e.description);
    return out.join(u'\n').toStdString();
}

// The largest resident size, in bytes, of the child processes this process
// has waited for.
qint64 childrenPeakMemory()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

// Holds this process, and the processes it starts, to the data segment it
// has now and `more` bytes, for as long as the guard lives: a reader whose own
// limit failed would still not take the machine's memory.
class DataSegmentGuard
{
public:
    explicit DataSegmentGuard(qint64 more)
    {
        unsigned long long data = 0;
        std::FILE *statm = std::fopen("/proc/self/statm", "r");
        m_set = statm && std::fscanf(statm, "%*u %*u %*u %*u %*u %llu", &data) == 1
                && ::getrlimit(RLIMIT_DATA, &m_old) == 0;
        if (statm)
            std::fclose(statm);
        if (m_set) {
            rlimit guard = m_old;
            guard.rlim_cur = rlim_t(data * ::sysconf(_SC_PAGESIZE) + more);
            m_set = guard.rlim_cur < m_old.rlim_cur && ::setrlimit(RLIMIT_DATA, &guard) == 0;
        }
    }
    ~DataSegmentGuard()
    {
        if (m_set)
            ::setrlimit(RLIMIT_DATA, &m_old);
    }
    DataSegmentGuard(const DataSegmentGuard &) = delete;
    DataSegmentGuard &operator=(const DataSegmentGuard &) = delete;

private:
    rlimit m_old{};
    bool m_set = false;
};

// A file that makes libmdb take memory without end: the reader stops at its
// memory limit, long before the stall time, and the file is refused as
// damaged; the source then refuses it again without a second reader.
TEST(AccessReader, ReaderOfAFileThatTakesMemoryWithoutEndStopsAtItsLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"grow.mdb"_s);
    const QByteArray grow = growingUsersMdb(fileBytes(usersMdb()));
    ASSERT_FALSE(grow.isEmpty());
    ASSERT_TRUE(writeBytes(path, grow));
    // The limit counts the memory a reader takes beyond what it holds at its
    // start: take the peak of a sound reading as that. Its resident memory may
    // pass the limit by what the limit does not count: pages of its libraries
    // not touched at its start and, in a sanitized build, the shadow of its
    // heap (an eighth).
    QList<DbError> errors;
    ASSERT_TRUE(AccessImportSource(accessReader(), usersMdb()).tables(&errors));
    const qint64 soundPeak = childrenPeakMemory();

    const DataSegmentGuard guard(qint64(4) << 30);
    AccessImportSource source(accessReader(), path);
    int started = 0;
    source.setWatch({[&] { ++started; }, nullptr, nullptr});
    const QList<DbError> damaged{{DbErr::Corrupt, dbErrorText(DbErr::Corrupt, QDir::toNativeSeparators(path))}};
    EXPECT_FALSE(source.tables(&errors));
    EXPECT_EQ(errorText(errors), errorText(damaged));
    const qint64 limit = accessReaderLimits(grow.size()).memory;
    EXPECT_LT(childrenPeakMemory(), soundPeak + limit + limit / 4);
    EXPECT_FALSE(source.sqliteFile(u"Users"_s, &errors));
    EXPECT_EQ(errorText(errors), errorText(damaged));
    EXPECT_EQ(started, 1);
}

// Once a source has refused its file, every question of it gets the same
// refusal without a reader, whichever question met the damage first.
TEST(AccessReader, FileRefusedOnceIsRefusedAgainWithoutAReader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"header-only.mdb"_s);
    ASSERT_TRUE(writeBytes(path, fileBytes(fruitMdb()).left(4096)));
    const QList<DbError> damaged{{DbErr::Corrupt, dbErrorText(DbErr::Corrupt, QDir::toNativeSeparators(path))}};
    using Ask = std::function<bool(AccessImportSource &, QList<DbError> *)>;
    const struct
    {
        const char *name;
        Ask ask;
    } questions[] = {
        {"tables", [](AccessImportSource &s, QList<DbError> *e) { return s.tables(e).has_value(); }},
        {"columns", [](AccessImportSource &s, QList<DbError> *e) { return s.columns(u"Fruit"_s, e).has_value(); }},
        {"rowCount", [](AccessImportSource &s, QList<DbError> *e) { return s.rowCount(u"Fruit"_s, e).has_value(); }},
        {"batchColumns",
         [](AccessImportSource &s, QList<DbError> *e) { return s.batchColumns(u"Fruit"_s, e).has_value(); }},
        {"sqliteFile",
         [](AccessImportSource &s, QList<DbError> *e) { return s.sqliteFile(u"Fruit"_s, e).has_value(); }},
        {"rows", [](AccessImportSource &s, QList<DbError> *e) {
             return s.rows(u"Fruit"_s, {u"Fruit"_s}, QString(), e).has_value();
         }},
    };
    for (const auto &first : questions) {
        AccessImportSource source(accessReader(), path);
        int started = 0;
        source.setWatch({[&] { ++started; }, nullptr, nullptr});
        QList<DbError> errors;
        EXPECT_FALSE(first.ask(source, &errors)) << first.name;
        EXPECT_EQ(errorText(errors), errorText(damaged)) << first.name;
        for (const auto &then : questions) {
            errors.clear();
            EXPECT_FALSE(then.ask(source, &errors)) << first.name << ", then " << then.name;
            EXPECT_EQ(errorText(errors), errorText(damaged)) << first.name << ", then " << then.name;
        }
        EXPECT_EQ(started, 1) << first.name;
    }
}

// A reader whose copy reaches the file size limit (here one it was started
// with) lets the write fail and reports the file as damaged, where the
// signal's default would end it without a result.
TEST(AccessReader, ReaderAtTheFileSizeLimitReportsTheFile)
{
    QTemporaryDir dir;
    QProcess reader;
    reader.setProgram(accessReader());
    reader.setArguments({u"convert"_s, fruitMdb(), u"Fruit"_s, dir.filePath(u"copy.db"_s)});
    reader.setChildProcessModifier([] {
        const rlimit small{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::signal(SIGXFSZ, SIG_DFL);
    });
    reader.start(QIODevice::ReadOnly);
    ASSERT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(reader.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(reader.exitCode(), 0);
    const QList<QByteArray> lines = reader.readAllStandardOutput().trimmed().split('\n');
    ASSERT_TRUE(lines.last().startsWith("result ")) << lines.last().constData();
    const QJsonObject result = QJsonDocument::fromJson(lines.last().sliced(7)).object();
    EXPECT_EQ(errorText(errorsFromJson(result[u"errors"_s].toArray())),
              errorText({{DbErr::Corrupt, dbErrorText(DbErr::Corrupt, QDir::toNativeSeparators(fruitMdb()))}}));
}

// A reader killed half-way, listing or converting, refuses the file naming
// it and leaves nothing half read; a new reading of the file is whole.
TEST(AccessReader, ReaderKilledHalfWayRefusesTheFileAndKeepsNothing)
{
    QList<DbError> errors;
    AccessImportSource whole(accessReader(), fruitMdb());
    const auto expected = whole.rows(u"Fruit"_s, whole.columns(u"Fruit"_s, &errors).value(), QString(), &errors);
    ASSERT_TRUE(expected);
    ASSERT_GT(expected->size(), 16);  // the reader reports every 16 rows

    for (const bool converting : {false, true}) {
        AccessImportSource source(accessReader(), fruitMdb());
        const auto columns = converting ? source.columns(u"Fruit"_s, &errors) : std::nullopt;
        ASSERT_EQ(columns.has_value(), converting);
        qint64 reported = 0;
        source.setWatch({nullptr, [&](qint64 done, qint64) { reported = std::max(reported, done); }, nullptr});
        // The reader kills itself after its first report of tables or rows read.
        qputenv(kAccessReaderKillAfter, converting ? "2" : "1");
        const bool read = converting ? source.sqliteFile(u"Fruit"_s, &errors).has_value()
                                     : source.tables(&errors).has_value();
        qunsetenv(kAccessReaderKillAfter);
        EXPECT_FALSE(read) << converting;
        EXPECT_GT(reported, 0) << converting;
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors.first().description, dbErrorText(DbErr::Corrupt, QDir::toNativeSeparators(fruitMdb())));
        if (converting) {
            // Nothing of the killed conversion is kept: read again, the table is whole.
            const auto rows = source.rows(u"Fruit"_s, *columns, QString(), &errors);
            ASSERT_TRUE(rows) << qPrintable(errors.value(0).description);
            EXPECT_EQ(rows->rows, expected->rows);
        }
    }
}

// Whatever ends a reader without its result refuses the file, a result
// followed by a failed exit (a sanitizer's report) included; a reader that
// keeps reporting progress is waited for however long it takes.
TEST(AccessReader, OnlyAReaderThatEndsWellWithItsResultIsBelieved)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"file.mdb"_s);
    ASSERT_TRUE(QFile::copy(fruitMdb(), file));
    const QByteArray result = R"(printf 'result {"tables":[]}\n')";
    const struct
    {
        const char *name;
        QByteArray script;
        int stallMs;
        bool believed;
    } cases[] = {
        {"ends-well", result, 20000, true},
        {"steady", "i=0; while [ $i -lt 10 ]; do printf 'progress %d 10\\n' $i; sleep 0.2; i=$((i+1)); done; " + result,
         1500, true},
        {"failed-exit", result + "; exit 23", 20000, false},
        {"killed", "printf 'progress 1 5\\n'; kill -KILL $$", 20000, false},
        {"crashed", result + "; kill -SEGV $$", 20000, false},
        {"no-result", "exit 0", 20000, false},
        {"garbled", "printf 'result {\\n'", 20000, false},
        {"silent", "printf 'progress 1 5\\n'; exec sleep 60", 1000, false},
    };
    for (const auto &c : cases) {
        const QString reader = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(writeBytes(reader, "#!/bin/sh\n" + c.script + '\n'));
        ASSERT_TRUE(QFile::setPermissions(reader, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        AccessImportSource source(reader, file);
        source.setStallTimeout(std::chrono::milliseconds(c.stallMs));
        QList<DbError> errors;
        const auto tables = source.tables(&errors);
        EXPECT_EQ(tables.has_value(), c.believed) << c.name;
        if (!c.believed) {
            EXPECT_EQ(errors.value(0).description, dbErrorText(DbErr::Corrupt, QDir::toNativeSeparators(file)))
                << c.name;
        }
    }
}

} // namespace
