#include "exchange/accessfile.h"

#include "exchange/accesssource.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStringDecoder>
#include <QtEndian>

#include <mdbtools.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The header of a Jet file from offset 0x18 is masked with the RC4 key
// stream of a fixed key; the database password lies in it at 0x42 (20 bytes
// in Jet 3, 40 in Jet 4, where it is masked again with the whole days of the
// creation date at 0x72). A file without a password holds zeros there.
bool hasJetPassword(const QString &path, bool jet3)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const int masked = jet3 ? 126 : 128;
    QByteArray head = f.read(0x18 + masked);
    if (head.size() < 0x18 + masked)
        return false;
    // RC4 with the key 0x6b39dac7 (little-endian bytes).
    const unsigned char key[4] = {0xc7, 0xda, 0x39, 0x6b};
    unsigned char s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % 4]) & 255;
        std::swap(s[i], s[j]);
    }
    for (int n = 0, i = 0, j = 0; n < masked; ++n) {
        i = (i + 1) & 255;
        j = (j + s[i]) & 255;
        std::swap(s[i], s[j]);
        head[0x18 + n] = char(head.at(0x18 + n) ^ s[(s[i] + s[j]) & 255]);
    }
    unsigned char dateMask[4] = {0, 0, 0, 0};
    if (!jet3) {
        double date = 0;
        std::memcpy(&date, head.constData() + 0x72, sizeof date);
        const qint32 days = (date > -3.0e9 && date < 3.0e9) ? qint32(date) : 0;
        const auto le = qToLittleEndian(days);
        std::memcpy(dateMask, &le, 4);
    }
    const int length = jet3 ? 20 : 40;
    for (int i = 0; i < length; ++i)
        if ((static_cast<unsigned char>(head.at(0x42 + i)) ^ dateMask[i % 4]) != 0)
            return true;
    return false;
}

// Large enough for the longest memo of a Jet 4 file (65535 characters in UTF-8).
constexpr size_t kBindSize = 65536 * 3 + 16;

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

template<typename T>
std::optional<T> failWith(QList<DbError> *errors, int number, const QString &text)
{
    if (errors)
        *errors = {{number, text}};
    return std::nullopt;
}

DbError corrupt(const QString &path)
{
    return {DbErr::Corrupt, dbErrorText(DbErr::Corrupt, nativePath(path))};
}

// One open Access file with its catalog read.
class JetFile
{
public:
    ~JetFile()
    {
        if (m_mdb)
            mdb_close(m_mdb);
    }

    bool open(const QString &path, QList<DbError> *errors)
    {
        const DbFileFormat format = dbFileFormat(path);
        if (format == DbFileFormat::Missing)
            return fail(errors, {DbErr::FileNotFound, dbErrorText(DbErr::FileNotFound, nativePath(path))});
        if (format != DbFileFormat::Jet3 && format != DbFileFormat::Jet4)
            return fail(errors, {DbErr::NotADatabase, dbErrorText(DbErr::NotADatabase)});
        m_jet3 = format == DbFileFormat::Jet3;
        // A file is whole pages; one cut short reads as fewer rows without
        // this check.
        const qint64 pageSize = m_jet3 ? 2048 : 4096;
        const qint64 size = QFileInfo(path).size();
        if (size < 2 * pageSize || size % pageSize != 0)
            return fail(errors, corrupt(path));
        m_mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
        if (!m_mdb)
            return fail(errors, {DbErr::CannotOpen, dbErrorText(DbErr::CannotOpen, nativePath(path))});
        if (m_mdb->f->db_key != 0 || hasJetPassword(path, m_jet3))
            return fail(errors, {DbErr::CannotOpen, u"文件 '"_s + nativePath(path)
                                                        + u"' 设有密码或已加密，不能读取。请在 Access 中去掉密码后再导入。"_s});
        mdb_set_date_fmt(m_mdb, "%Y-%m-%d");
        mdb_set_shortdate_fmt(m_mdb, "%Y-%m-%d");
        mdb_set_boolean_fmt_numbers(m_mdb);
        mdb_set_bind_size(m_mdb, kBindSize);
        if (m_jet3) {
            // Jet 3 text is in the writer's code page: take its bytes as they
            // are (each byte as one Latin-1 character) and read them as GBK here,
            // so that a byte sequence GBK lacks is seen, never replaced.
            const iconv_t bytes = iconv_open("UTF-8", "ISO-8859-1");
            if (bytes == iconv_t(-1))
                return fail(errors, {DbErr::CannotOpen, dbErrorText(DbErr::CannotOpen, nativePath(path))});
            iconv_close(m_mdb->iconv_in);
            m_mdb->iconv_in = bytes;
        }
        // The catalogue must be read whole: a file cut short (or a damaged
        // page) leaves out objects without any sign from libmdb, and a file
        // missing its tables would read as an empty one.
        const qint64 stated = catalogueRows();
        if (stated < 0 || !mdb_read_catalog(m_mdb, MDB_ANY) || qint64(m_mdb->num_catalog) != stated)
            return fail(errors, corrupt(path));
        for (unsigned i = 0; i < m_mdb->num_catalog; ++i) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(m_mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry)) {
                bool ok = true;
                m_tables.append(text(entry->object_name, int(qstrlen(entry->object_name)), &ok));
                m_entries.append(entry);
                if (!ok)
                    return fail(errors, corrupt(path));
            }
        }
        return true;
    }

    MdbHandle *handle() const { return m_mdb; }
    bool isJet3() const { return m_jet3; }
    const QStringList &tables() const { return m_tables; }
    MdbCatalogEntry *entry(const QString &table) const
    {
        const qsizetype at = m_tables.indexOf(table);
        return at < 0 ? nullptr : m_entries.at(at);
    }

    // A text as libmdb gives it (UTF-8), read as GBK bytes for Jet 3;
    // *ok false when GBK has no character for the bytes.
    QString text(const char *s, int len, bool *ok) const
    {
        const QString utf8 = QString::fromUtf8(s, len);
        if (!m_jet3)
            return utf8;
        QStringDecoder gbk("GBK");
        QString out = gbk(utf8.toLatin1());
        if (gbk.hasError())
            *ok = false;
        return out;
    }

private:
    // The number of rows the catalogue table (MSysObjects, on page 2) states;
    // -1 when its definition cannot be read.
    qint64 catalogueRows() const
    {
        MdbCatalogEntry msys;
        std::memset(&msys, 0, sizeof msys);
        msys.mdb = m_mdb;
        msys.object_type = MDB_TABLE;
        msys.table_pg = 2;
        MdbTableDef *t = mdb_read_table(&msys);
        if (!t)
            return -1;
        const qint64 rows = t->num_rows;
        mdb_free_tabledef(t);
        return rows;
    }

    static bool fail(QList<DbError> *errors, const DbError &e)
    {
        if (errors)
            *errors = {e};
        return false;
    }

    MdbHandle *m_mdb = nullptr;
    bool m_jet3 = false;
    QStringList m_tables;
    QList<MdbCatalogEntry *> m_entries;
};

// A table definition read from an open file.
class JetTable
{
public:
    JetTable(JetFile &file, const QString &name) : m_file(file), m_name(name)
    {
        if (MdbCatalogEntry *entry = file.entry(name)) {
            m_table = mdb_read_table(entry);
            if (m_table && !mdb_read_columns(m_table)) {
                mdb_free_tabledef(m_table);
                m_table = nullptr;
            }
        }
    }
    ~JetTable()
    {
        if (m_table)
            mdb_free_tabledef(m_table);
    }
    JetTable(const JetTable &) = delete;
    JetTable &operator=(const JetTable &) = delete;

    // False with *errors when the table is missing or its definition cannot be read.
    bool check(const QString &path, QList<DbError> *errors) const
    {
        if (m_table)
            return true;
        if (errors)
            *errors = {m_file.entry(m_name) ? corrupt(path)
                                            : DbError{DbErr::TableNotFound, dbErrorText(DbErr::TableNotFound, m_name)}};
        return false;
    }

    MdbTableDef *def() const { return m_table; }
    int columnCount() const { return int(m_table->num_cols); }
    MdbColumn *column(int i) const { return static_cast<MdbColumn *>(g_ptr_array_index(m_table->columns, i)); }
    QString columnName(int i) const
    {
        bool ok = true;
        return m_file.text(column(i)->name, int(qstrlen(column(i)->name)), &ok);
    }

private:
    JetFile &m_file;
    QString m_name;
    MdbTableDef *m_table = nullptr;
};

// The program's column for a Jet column; no value for a type it does not take.
std::optional<BatchColumn> programColumn(const MdbColumn *c, const QString &name, bool jet3)
{
    BatchColumn out;
    out.name = name;
    switch (c->col_type) {
    case MDB_TEXT:
        out.type = ColumnType::Text;
        // Jet 4 sizes count bytes of UCS-2.
        out.size = std::clamp(jet3 ? c->col_size : c->col_size / 2, 1, 255);
        break;
    case MDB_MEMO:
        out.type = ColumnType::Memo;
        break;
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        out.type = ColumnType::Integer;
        break;
    case MDB_DATETIME:
        out.type = ColumnType::Date;
        break;
    default:
        return std::nullopt;
    }
    return out;
}

std::optional<QList<BatchColumn>> programColumns(const JetFile &file, const JetTable &table, const QString &path,
                                                 const QString &name, QList<DbError> *errors)
{
    QList<BatchColumn> out;
    for (int i = 0; i < table.columnCount(); ++i) {
        const QString column = table.columnName(i);
        const auto c = programColumn(table.column(i), column, file.isJet3());
        if (!c)
            return failWith<QList<BatchColumn>>(errors, DbErr::TypeMismatch,
                                                u"文件 '"_s + nativePath(path) + u"' 的表 '"_s + name + u"' 中字段 '"_s
                                                    + column + u"' 的数据类型本程序不能读取，没有导入任何数据。"_s);
        out.append(*c);
    }
    return out;
}

// Opens the file and one of its tables and hands both to read; no value, with
// *errors, when either cannot be read.
template<typename T, typename Read>
std::optional<T> withTable(const QString &path, const QString &table, QList<DbError> *errors, Read read)
{
    JetFile file;
    if (!file.open(path, errors))
        return std::nullopt;
    const JetTable t(file, table);
    if (!t.check(path, errors))
        return std::nullopt;
    return read(file, t);
}

} // namespace

std::optional<QStringList> AccessFileReader::tables(QList<DbError> *errors)
{
    JetFile file;
    if (!file.open(m_path, errors))
        return std::nullopt;
    return file.tables();
}

std::optional<QStringList> AccessFileReader::columns(const QString &table, QList<DbError> *errors)
{
    return withTable<QStringList>(m_path, table, errors, [](JetFile &, const JetTable &t) {
        QStringList out;
        for (int i = 0; i < t.columnCount(); ++i)
            out.append(t.columnName(i));
        return std::optional<QStringList>(out);
    });
}

std::optional<QList<BatchColumn>> AccessFileReader::batchColumns(const QString &table, QList<DbError> *errors)
{
    return withTable<QList<BatchColumn>>(m_path, table, errors, [&](JetFile &file, const JetTable &t) {
        return programColumns(file, t, m_path, table, errors);
    });
}

std::optional<qint64> AccessFileReader::rowCount(const QString &table, QList<DbError> *errors)
{
    return withTable<qint64>(m_path, table, errors,
                             [](JetFile &, const JetTable &t) { return std::optional<qint64>(t.def()->num_rows); });
}

std::optional<qint64> AccessFileReader::readRows(const QString &table, const QList<BatchColumn> &columns,
                                                   const RowSink &sink, QList<DbError> *errors)
{
    return withTable<qint64>(m_path, table, errors, [&](JetFile &file, const JetTable &t) -> std::optional<qint64> {
        const int n = t.columnCount();
        if (n != columns.size())
            return failWith<qint64>(errors, DbErr::Corrupt, dbErrorText(DbErr::Corrupt, nativePath(m_path)));
        std::vector<QByteArray> buffers(n);
        std::vector<int> lengths(n, 0);
        for (int i = 0; i < n; ++i) {
            buffers[i] = QByteArray(qsizetype(kBindSize), '\0');
            mdb_bind_column(t.def(), i + 1, buffers[i].data(), &lengths[i]);
        }
        mdb_rewind_table(t.def());
        QVariantList values(n);
        const qint64 stated = t.def()->num_rows;
        qint64 done = 0;
        while (mdb_fetch_row(t.def())) {
            if (m_progress && ++done % 16 == 0)
                m_progress(done, stated);
            QString undecodable;
            for (int i = 0; i < n; ++i) {
                // libmdb gives NULL and a zero-length text alike; both read as NULL.
                if (lengths[i] <= 0) {
                    values[i] = QVariant();
                    continue;
                }
                const char *raw = buffers[i].constData();
                if (columns.at(i).type == ColumnType::Integer) {
                    bool ok = false;
                    const qlonglong v = QByteArray(raw, lengths[i]).toLongLong(&ok);
                    values[i] = ok ? QVariant(v) : QVariant(QString::fromLatin1(raw, lengths[i]));
                } else {
                    bool ok = true;
                    values[i] = file.text(raw, lengths[i], &ok);
                    if (!ok && undecodable.isEmpty())
                        undecodable = columns.at(i).name;
                }
            }
            if (!sink(values, undecodable))
                return std::nullopt;
        }
        return qint64(t.def()->num_rows);
    });
}

std::optional<QList<AccessTable>> describeAccessFile(const QString &path,
                                                     const std::function<void(qint64, qint64)> &progress,
                                                     QList<DbError> *errors)
{
    JetFile file;
    if (!file.open(path, errors))
        return std::nullopt;
    QList<AccessTable> out;
    const qint64 total = file.tables().size();
    for (const QString &name : file.tables()) {
        AccessTable info;
        info.name = name;
        const JetTable t(file, name);
        if (t.check(path, &info.definitionErrors)) {
            for (int i = 0; i < t.columnCount(); ++i)
                info.columns.append(t.columnName(i));
            info.rows = qint64(t.def()->num_rows);
            if (const auto batch = programColumns(file, t, path, name, &info.batchErrors))
                info.batchColumns = *batch;
        }
        out.append(info);
        if (progress)
            progress(out.size(), total);
    }
    return out;
}

QJsonArray errorsToJson(const QList<DbError> &errors)
{
    QJsonArray out;
    for (const DbError &e : errors)
        out.append(QJsonObject{{u"number"_s, e.number}, {u"text"_s, e.description}});
    return out;
}

QList<DbError> errorsFromJson(const QJsonArray &array)
{
    QList<DbError> out;
    for (const QJsonValue &v : array)
        out.append({v[u"number"_s].toInt(), v[u"text"_s].toString()});
    return out;
}

QJsonObject accessTableToJson(const AccessTable &table)
{
    QJsonArray batch;
    for (const BatchColumn &c : table.batchColumns)
        batch.append(QJsonObject{{u"name"_s, c.name}, {u"type"_s, int(c.type)}, {u"size"_s, c.size}});
    return {{u"name"_s, table.name},
            {u"columns"_s, QJsonArray::fromStringList(table.columns)},
            {u"rows"_s, table.rows},
            {u"batch"_s, batch},
            {u"definitionErrors"_s, errorsToJson(table.definitionErrors)},
            {u"batchErrors"_s, errorsToJson(table.batchErrors)}};
}

AccessTable accessTableFromJson(const QJsonObject &object)
{
    AccessTable out;
    out.name = object[u"name"_s].toString();
    for (const QJsonValue &v : object[u"columns"_s].toArray())
        out.columns.append(v.toString());
    out.rows = object[u"rows"_s].toInteger();
    for (const QJsonValue &v : object[u"batch"_s].toArray()) {
        const int type = v[u"type"_s].toInt();
        out.batchColumns.append({v[u"name"_s].toString(),
                                 type >= int(ColumnType::Text) && type <= int(ColumnType::Memo) ? ColumnType(type)
                                                                                                : ColumnType::Text,
                                 v[u"size"_s].toInt(), false});
    }
    out.definitionErrors = errorsFromJson(object[u"definitionErrors"_s].toArray());
    out.batchErrors = errorsFromJson(object[u"batchErrors"_s].toArray());
    return out;
}

AccessReaderLimits accessReaderLimits(qint64 fileSize)
{
    // libmdb reads a file a page at a time and a conversion passes its rows
    // on to the copy one by one, so a sound file takes some tens of MB to read
    // whatever its size; the memory grows with the file only to leave a very
    // large one room. A copy may be several times the pages it comes from (a
    // yes/no value takes a bit in the file and a byte in the copy, a Chinese
    // character two bytes in the file and three in the copy).
    constexpr qint64 kGiB = qint64(1) << 30;
    return {std::max(kGiB, 2 * fileSize), std::max(kGiB, 8 * fileSize)};
}

namespace {

// Set by the reader's handler of SIGXFSZ: a write went past the file size
// limit. The write fails (EFBIG) and the reader reports the file as damaged,
// where the signal's default would end it without a word.
volatile sig_atomic_t fileSizeLimitReached = 0;

void noteFileSizeLimit(int)
{
    fileSizeLimitReached = 1;
}

// Lowers the resource's limit (soft and hard) to value; a lower limit the
// reader was started with stays.
bool lowerLimit(int resource, rlim_t value)
{
    rlimit limit;
    if (::getrlimit(resource, &limit) != 0)
        return false;
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max > value)
        limit.rlim_max = value;
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > limit.rlim_max)
        limit.rlim_cur = limit.rlim_max;
    return ::setrlimit(resource, &limit) == 0;
}

// Sets the reader's limits for the file at path (see AccessReaderLimits).
// The memory limits are counted from what the process holds now: a reader
// built with AddressSanitizer has reserved terabytes of shadow memory and
// allocator space before main, so a limit of the address space (or of the
// data segment, which counts private writable mappings such as the shadow) is
// only of use on top of that. The address-space limit holds a plain build;
// the data-segment limit also holds a sanitized one, whose heap is carved out
// of address space reserved at its start and so does not add to its address
// space, but does add to its data segment once it is made writable.
bool limitReader(const char *path)
{
    struct stat st;
    const qint64 size = path && ::stat(path, &st) == 0 ? qint64(st.st_size) : 0;
    const AccessReaderLimits limits = accessReaderLimits(size);
    unsigned long long pages = 0, resident = 0, shared = 0, text = 0, lib = 0, data = 0;
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return false;
    const int read = std::fscanf(statm, "%llu %llu %llu %llu %llu %llu", &pages, &resident, &shared, &text, &lib, &data);
    std::fclose(statm);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (read != 6 || pageSize <= 0)
        return false;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = noteFileSizeLimit;
    ::sigemptyset(&action.sa_mask);
    return ::sigaction(SIGXFSZ, &action, nullptr) == 0
           && lowerLimit(RLIMIT_AS, rlim_t(pages * pageSize + limits.memory))
           && lowerLimit(RLIMIT_DATA, rlim_t(data * pageSize + limits.memory))
           && lowerLimit(RLIMIT_FSIZE, rlim_t(limits.fileSize));
}

// The reader's lines to the program, on a descriptor of their own.
class ProgramChannel
{
public:
    explicit ProgramChannel(int fd) : m_fd(fd), m_killAfter(qEnvironmentVariableIntValue(kAccessReaderKillAfter)) {}

    void progress(qint64 done, qint64 total)
    {
        write("progress " + QByteArray::number(done) + ' ' + QByteArray::number(total) + '\n');
        if (++m_lines == m_killAfter)
            ::raise(SIGKILL);
    }
    void result(const QJsonObject &result)
    {
        write("result " + QJsonDocument(result).toJson(QJsonDocument::Compact) + '\n');
    }

private:
    void write(const QByteArray &line)
    {
        qsizetype at = 0;
        while (at < line.size()) {
            const ssize_t n = ::write(m_fd, line.constData() + at, size_t(line.size() - at));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                std::_Exit(3);
            at += n;
        }
    }
    int m_fd;
    int m_killAfter;
    int m_lines = 0;
};

} // namespace

int accessReaderMain(int argc, char **argv)
{
    // Both commands name the Access file first.
    if (!limitReader(argc > 2 ? argv[2] : nullptr)) {
        std::fprintf(stderr, "%s: cannot set the limits of its memory and files\n", kAccessReaderName);
        return 2;
    }
    // The lines to the program go to a copy of standard output; libmdb's own
    // messages (it prints to both) go to standard error.
    const int fd = ::dup(STDOUT_FILENO);
    if (fd < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return 2;
    ProgramChannel channel(fd);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QFile::decodeName(argv[i]));
    const auto progress = [&channel](qint64 done, qint64 total) { channel.progress(done, total); };
    QList<DbError> errors;
    if (args.size() == 2 && args.at(0) == u"catalogue"_s) {
        const auto tables = describeAccessFile(args.at(1), progress, &errors);
        if (!tables) {
            channel.result({{u"errors"_s, errorsToJson(errors)}});
            return 0;
        }
        QJsonArray out;
        for (const AccessTable &t : *tables)
            out.append(accessTableToJson(t));
        channel.result({{u"tables"_s, out}});
        return 0;
    }
    if (args.size() == 4 && args.at(0) == u"convert"_s) {
        AccessFileReader reader(args.at(1), args.at(3));
        reader.setRowProgress(progress);
        channel.progress(0, 0);
        if (!reader.sqliteFile(args.at(2), &errors))
            channel.result({{u"errors"_s, errorsToJson(fileSizeLimitReached ? QList<DbError>{corrupt(args.at(1))}
                                                                               : errors)}});
        else
            channel.result({});
        return 0;
    }
    std::fprintf(stderr, "usage: %s catalogue <file> | convert <file> <table> <copy file>\n", kAccessReaderName);
    return 2;
}
