#pragma once

#include "data/database.h"
#include "data/kinddb.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringEncoder>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QTemporaryFile;

// The program's own writer of dBase and FoxPro table files (.dbf) with their
// memo files (.dbt, .fpt). Other programs read these files by their bytes
// alone, so each variant is written exactly as its readers expect:
//
//   every variant  32-byte header (version, last update YY-1900/MM/DD, record
//                  count, header length, record length, code page mark 0x7A
//                  = code page 936 at byte 29), 32-byte field descriptors,
//                  0x0D, records each starting with a blank, 0x1A at the end.
//                  Text is GBK; a character GBK lacks fails the write.
//   dBase III      version 0x03, 0x83 with memo; .dbt of 512-byte blocks,
//                  next free block (LE) at 0, each memo ended by 1A 1A;
//                  memo field: the block number in 10 ASCII characters.
//   dBase IV, 5.0  0x03, 0x8B with memo; .dbt with block size 512 (LE) at byte
//                  20; each memo FF FF 08 00, its length counting those 8 bytes
//                  (LE), the text, 1F 1A.
//   FoxPro 2.x     0x03, 0xF5 with memo; .fpt with a 512-byte header: next free
//                  block (BE) at 0, block size 64 (BE) at 6; each memo type 1
//                  and length (both BE), then the text.
//   FoxPro 3.0     0x30, table flag 0x02 at byte 28 with memo; field offsets in
//                  descriptor bytes 12-15; 263 zero bytes after the 0x0D; memo
//                  field: the block number as 4 bytes LE; .fpt as FoxPro 2.x.
//
// NULL and empty values are blanks; an empty memo has no block.
namespace dbf {

enum class Format { DBase3, DBase4, DBase5, FoxPro20, FoxPro25, FoxPro26, FoxPro30 };

// The format named by a connect text such as "FoxPro 2.5;" (compared without
// case, blanks at both ends ignored); no value for any other text.
std::optional<Format> formatFromText(const QString &text);
// The connect text of a format: "Dbase III;" ... "FoxPro 3.0;".
QString formatText(Format format);
// ".dbt" for the dBase formats, ".fpt" for the FoxPro formats.
QString memoExtension(Format format);
// The memo file beside a table file: the table's path without its last
// extension, followed by the format's memo extension.
QString memoPathFor(const QString &dbfPath, Format format);

enum class FieldType : char { Character = 'C', Numeric = 'N', Date = 'D', Memo = 'M' };

struct Field
{
    QString source;   // the column's name in the source table
    QString name;     // the field name written: upper-case ASCII, at most 10 characters
    FieldType type = FieldType::Character;
    int width = 0;    // bytes in a record
};

// The fields of a file for source columns, in their order: text -> C of twice
// the column's size in characters (every GBK character fits), at most 254;
// 16-bit number -> N 6; date -> D 8; memo -> M (10, or 4 in FoxPro 3.0).
// Names are upper-cased and cut to 10 characters; a clash is made unique by a
// number at the end. A name that is not ASCII letters, digits or "_" fails
// (no value, the reason in *error).
std::optional<QList<Field>> fieldsFor(Format format, const QList<BatchColumn> &columns,
                                      DbError *error = nullptr);

// Writes one table file (and its memo file when a memo field exists) to
// temporary files in the target's folder; finish() renames them over the
// target. Until then an existing target and its memo file stay as they were,
// and a writer destroyed unfinished leaves nothing behind.
class Writer
{
public:
    Writer(Format format, QList<Field> fields, QDate lastUpdate = QDate::currentDate());
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    // Starts a table file at dbfPath; the folder must exist.
    bool open(const QString &dbfPath);
    // Appends one record: one value per field (NULL or invalid for none).
    // rowName names the row in an error ("学号为 “…” 的学生").
    bool addRow(const QVariantList &values, const QString &rowName);
    // The same with each value as the source database's UTF-8 text (a null
    // view for NULL; numbers as decimal text, dates as YYYY-MM-DD); the row's
    // name is made only when an error needs it.
    bool addRow(const QList<QByteArrayView> &values, const std::function<QString()> &rowName);
    // Completes the files and puts them in place. A memo file of the same
    // base name that the new table does not use is removed afterwards.
    bool finish();

    qint64 rowCount() const { return m_rows; }
    const QList<Field> &fields() const { return m_fields; }
    const DbError &error() const { return m_error; }

private:
    bool fail(int number, const QString &description);
    // GBK bytes of UTF-8 text in m_scratch: their count, or -1 (with the error)
    // for a character GBK lacks.
    qsizetype encodeText(QByteArrayView utf8, const Field &field);
    bool putValue(char *record, const Field &field, QByteArrayView utf8);
    bool appendMemo(QByteArrayView text, quint32 &block);
    bool flushTable(bool force);
    bool flushMemo(bool force);
    QByteArray tableHeader() const;
    QByteArray memoHeader() const;
    void discard();

    Format m_format;
    QList<Field> m_fields;
    QList<int> m_offsets;
    QDate m_lastUpdate;
    bool m_hasMemo = false;
    int m_recordLength = 1;
    int m_headerLength = 0;
    qint64 m_rows = 0;

    QString m_dbfPath;
    QString m_memoPath;
    std::unique_ptr<QTemporaryFile> m_dbfTemp;
    std::unique_ptr<QTemporaryFile> m_memoTemp;
    QByteArray m_dbfBuffer;
    QByteArray m_memoBuffer;
    quint32 m_nextBlock = 0;
    QByteArray m_record;
    QByteArray m_scratch;
    QStringEncoder m_gbk;
    DbError m_error;
};

} // namespace dbf
