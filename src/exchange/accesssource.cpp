/*
 * Sniffs a file's format from its header and reads Access files only through the external reader
 * process. run() starts the reader, reads its "progress" and "result" lines inside a local event
 * loop, and kills it when it stays silent past the stall time; any abnormal end becomes a Corrupt
 * error naming the file. table() runs the catalogue command once and caches either its tables or
 * its errors, and tables(), columns(), rowCount() and batchColumns() answer from that cache.
 * sqliteFile() runs the convert command once per table into a temporary directory, and rows()
 * reads that copy through SqliteImportSource.
 */
#include "exchange/accesssource.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

DbFileFormat dbFileFormat(const QString &path)
{
    QFile f(path);
    // Directories and files that cannot be opened both count as Missing.
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return DbFileFormat::Missing;
    // An empty file is an empty database to SQLite, as it has always been read.
    if (f.size() == 0)
        return DbFileFormat::Sqlite;
    // At most 0x15 bytes are read. The SQLite check needs only 16 of them, but the Jet check needs
    // all 0x15 so that the byte at 0x14 exists.
    const QByteArray head = f.read(0x15);
    if (head.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return DbFileFormat::Sqlite;
    if (head.size() == 0x15 && head.sliced(0, 4) == QByteArrayView("\0\1\0\0", 4)
        && head.sliced(4, 16) == QByteArrayView("Standard Jet DB\0", 16)) {
        // The byte at 0x14 picks the version: 0 gives Jet3 and 1 gives Jet4. Any other value falls
        // through to Unknown.
        switch (head.at(0x14)) {
        case 0:
            return DbFileFormat::Jet3;
        case 1:
            return DbFileFormat::Jet4;
        default:
            break;
        }
    }
    return DbFileFormat::Unknown;
}

namespace {

// Writes *errors only when a list is given, and always returns no value. T cannot be deduced from
// the arguments, so each caller names it.
template<typename T>
std::optional<T> failWith(QList<DbError> *errors, const QList<DbError> &list)
{
    if (errors)
        *errors = list;
    return std::nullopt;
}

} // namespace

AccessImportSource::AccessImportSource(QString reader, QString path)
    : m_reader(std::move(reader)), m_path(std::move(path))
{
}

AccessImportSource::~AccessImportSource() = default;

std::optional<QJsonObject> AccessImportSource::run(const QStringList &args, QList<DbError> *errors)
{
    // Built up front because every abnormal end of the reader reports this same error, naming the
    // Access file.
    const QList<DbError> damaged{{DbErr::Corrupt, dbErrorText(DbErr::Corrupt, QDir::toNativeSeparators(m_path))}};
    // A missing or non-executable reader is reported as CannotOpen naming the reader, so a broken
    // install is not blamed on the Access file.
    if (!QFileInfo(m_reader).isExecutable())
        return failWith<QJsonObject>(errors, {{DbErr::CannotOpen, dbErrorText(DbErr::CannotOpen, m_reader)}});

    QProcess reader;
    reader.setProgram(m_reader);
    reader.setArguments(args);
    // What the reader (and libmdb, or a sanitizer) says on standard error
    // goes where the program's own messages go.
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.setStandardInputFile(QProcess::nullDevice());

    QEventLoop loop;
    QTimer stall;
    stall.setSingleShot(true);
    stall.setInterval(m_stall);
    bool ended = false;
    std::optional<QJsonObject> result;
    bool garbled = false;
    // Only whole lines are consumed. Any progress line restarts the stall timer, even a malformed
    // one, so only silence counts as hanging. A second result line, an unparsable result, an empty
    // line or any other line marks the output garbled.
    const auto readLines = [&] {
        while (reader.canReadLine()) {
            const QByteArray line = reader.readLine().trimmed();
            if (line.startsWith("progress ")) {
                const QList<QByteArray> parts = line.split(' ');
                stall.start();
                if (m_watch.progress && parts.size() == 3)
                    m_watch.progress(parts.at(1).toLongLong(), parts.at(2).toLongLong());
            } else if (line.startsWith("result ") && !result) {
                QJsonParseError error;
                const QJsonDocument doc = QJsonDocument::fromJson(line.sliced(7), &error);
                if (error.error == QJsonParseError::NoError && doc.isObject())
                    result = doc.object();
                else
                    garbled = true;
            } else {
                garbled = true;
            }
        }
    };
    QObject::connect(&reader, &QProcess::readyReadStandardOutput, &loop, readLines);
    QObject::connect(&reader, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    // The loop is ended only for FailedToStart, because Qt emits no finished signal in that case.
    // A crash or kill still arrives through finished.
    QObject::connect(&reader, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            ended = true;
            loop.quit();
        }
    });
    // A killed reader ends with a crash exit, which is reported below as damage.
    QObject::connect(&stall, &QTimer::timeout, &loop, [&] { reader.kill(); });

    if (m_watch.started)
        m_watch.started();
    reader.start(QIODevice::ReadOnly);
    stall.start();
    // User input waits until the reader is done: the window cannot start a
    // second reading into this one.
    if (!ended)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    stall.stop();
    if (m_watch.finished)
        m_watch.finished();

    if (reader.error() == QProcess::FailedToStart)
        return failWith<QJsonObject>(errors, {{DbErr::CannotOpen, dbErrorText(DbErr::CannotOpen, m_reader)}});
    // Reads lines that arrived together with the finished signal and were not yet handed to
    // readLines.
    readLines();
    // Killed, crashed or ended by a failed check: the file is taken as damaged.
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0 || !result || garbled)
        return failWith<QJsonObject>(errors, damaged);
    if (result->contains(u"errors"_s)) {
        const QList<DbError> refusal = errorsFromJson((*result)[u"errors"_s].toArray());
        // An empty errors array still yields the damaged error, so a refusal always names a cause.
        return failWith<QJsonObject>(errors, refusal.isEmpty() ? damaged : refusal);
    }
    return result;
}

const AccessTable *AccessImportSource::table(const QString &name, QList<DbError> *errors)
{
    // The flag is set before the run, so a failed catalogue is never retried. run() writes its
    // errors straight into m_catalogueErrors.
    if (!m_catalogueRead) {
        m_catalogueRead = true;
        if (const auto result = run({u"catalogue"_s, m_path}, &m_catalogueErrors))
            for (const QJsonValue &v : (*result)[u"tables"_s].toArray())
                m_tables.append(accessTableFromJson(v.toObject()));
    }
    if (!m_catalogueErrors.isEmpty()) {
        if (errors)
            *errors = m_catalogueErrors;
        return nullptr;
    }
    // tables() passes a null name only to trigger the catalogue read. *errors is then left
    // untouched.
    if (name.isNull())
        return nullptr;
    // The returned pointer stays valid because m_tables is filled only during the first read.
    for (const AccessTable &t : m_tables)
        if (t.name == name)
            return &t;
    if (errors)
        *errors = {{DbErr::TableNotFound, dbErrorText(DbErr::TableNotFound, name)}};
    return nullptr;
}

std::optional<QStringList> AccessImportSource::tables(QList<DbError> *errors)
{
    table(QString(), errors);
    if (!m_catalogueErrors.isEmpty())
        return std::nullopt;
    QStringList out;
    for (const AccessTable &t : m_tables)
        out.append(t.name);
    return out;
}

std::optional<QStringList> AccessImportSource::columns(const QString &name, QList<DbError> *errors)
{
    const AccessTable *t = table(name, errors);
    if (!t)
        return std::nullopt;
    // Definition errors block every answer. Column-type errors (batchErrors) block only
    // batchColumns, so a table with an unsupported column still lists its columns and row count.
    if (!t->definitionErrors.isEmpty())
        return failWith<QStringList>(errors, t->definitionErrors);
    return t->columns;
}

std::optional<qint64> AccessImportSource::rowCount(const QString &name, QList<DbError> *errors)
{
    const AccessTable *t = table(name, errors);
    if (!t)
        return std::nullopt;
    if (!t->definitionErrors.isEmpty())
        return failWith<qint64>(errors, t->definitionErrors);
    return t->rows;
}

std::optional<QList<BatchColumn>> AccessImportSource::batchColumns(const QString &name, QList<DbError> *errors)
{
    const AccessTable *t = table(name, errors);
    if (!t)
        return std::nullopt;
    if (!t->definitionErrors.isEmpty())
        return failWith<QList<BatchColumn>>(errors, t->definitionErrors);
    if (!t->batchErrors.isEmpty())
        return failWith<QList<BatchColumn>>(errors, t->batchErrors);
    return t->batchColumns;
}

std::optional<DbRows> AccessImportSource::rows(const QString &table, const QStringList &columns,
                                               const QString &orderBy, QList<DbError> *errors)
{
    const auto file = sqliteFile(table, errors);
    if (!file)
        return std::nullopt;
    // The copy is opened anew on each call, while the conversion itself is cached by sqliteFile.
    SqliteImportSource copy(*file);
    return copy.rows(table, columns, orderBy, errors);
}

std::optional<QString> AccessImportSource::sqliteFile(const QString &table, QList<DbError> *errors)
{
    // A cached copy is returned without consulting the catalogue again.
    if (const auto it = m_copies.constFind(table); it != m_copies.cend())
        return *it;
    // A file whose catalogue is refused is refused here too, without a reader.
    if (!this->table(table, errors))
        return std::nullopt;
    // The directory is made lazily and only once. An invalid one is dropped so that a later call
    // tries again.
    if (!m_dir) {
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid()) {
            m_dir.reset();
            return failWith<QString>(errors, {{DbErr::CannotOpen, dbErrorText(DbErr::CannotOpen, QDir::tempPath())}});
        }
    }
    // A file of its own for each table: a reader ended half-way leaves only
    // its own file, which is removed.
    const QString copy = m_dir->filePath(QString::number(m_copies.size() + 1) + u".db"_s);
    const auto done = run({u"convert"_s, m_path, table, copy}, errors);
    if (!done) {
        for (const QString &suffix : {u""_s, u"-journal"_s})
            QFile::remove(copy + suffix);
        return std::nullopt;
    }
    m_copies.insert(table, copy);
    // On success *errors is left empty, even if the caller passed a non-empty list.
    if (errors)
        errors->clear();
    return copy;
}
