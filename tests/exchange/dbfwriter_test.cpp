/*
 * Writes small tables with dbf::Writer into temporary folders and checks the resulting bytes. The
 * tests cover format names, memo file names, field types, widths and names, and the header,
 * descriptors, records and memo blocks of each of the seven formats through a parameterised suite.
 * They also cover how numbers, dates and GBK text are encoded, failures that name the student,
 * column or character, tables larger than the write buffer, and how finished files replace old
 * ones. A writer is used as open, then addRow once per row, then finish; error() holds the last
 * failure. Most tests go through writeRows, which runs that sequence and reads back both files.
 */
#include "exchange/dbfwriter.h"

#include "filebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using namespace Qt::StringLiterals;
using dbf::Format;

namespace {

// Little- and big-endian readers of the bytes under test.
quint32 le32(const QByteArray &b, int at)
{
    // Builds the value low byte first; the quint8 casts stop bytes above 0x7F from sign-extending
    // into the higher bits.
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
           | quint32(quint8(b[at + 3])) << 24;
}
quint32 le16(const QByteArray &b, int at) { return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8; }
quint32 be32(const QByteArray &b, int at)
{
    return quint32(quint8(b[at])) << 24 | quint32(quint8(b[at + 1])) << 16 | quint32(quint8(b[at + 2])) << 8
           | quint32(quint8(b[at + 3]));
}
quint32 be16(const QByteArray &b, int at) { return quint32(quint8(b[at])) << 8 | quint32(quint8(b[at + 1])); }

QByteArray hex(const char *h) { return QByteArray::fromHex(h); }

// Blank-fills to the width, e.g. padded("XH", 11) is XH and nine blanks; the descriptor check then
// turns those blanks into NULs.
QByteArray padded(const QByteArray &b, int width) { return b + QByteArray(width - b.size(), ' '); }

// The last-update date every writer here is given; the header check expects it in bytes 1 to 3.
const QDate kUpdated(2026, 12, 14);

// The source columns of most tests: xh C 10 (20 bytes), xm C 4 (8 bytes),
// sci N (6), csrq R (8), lwzy M.
QList<BatchColumn> sampleColumns()
{
    return {{u"Xh"_s, ColumnType::Text, 10, true},
            {u"Xm"_s, ColumnType::Text, 4, false},
            {u"Sci"_s, ColumnType::Integer, 0, false},
            {u"Csrq"_s, ColumnType::Date, 0, false},
            {u"Lwzy"_s, ColumnType::Memo, 0, false}};
}

// fieldsFor returns nothing when the columns cannot be written; the expectation then fails and an
// empty list comes back, so later checks fail instead of reading an empty optional.
QList<dbf::Field> fields(Format f, const QList<BatchColumn> &cols = sampleColumns())
{
    auto out = dbf::fieldsFor(f, cols);
    EXPECT_TRUE(out.has_value());
    return out.value_or(QList<dbf::Field>());
}

// memoExists is kept apart from memo, since the bytes alone cannot tell a missing memo file from
// an empty one.
struct Written
{
    QByteArray table;
    QByteArray memo;
    bool memoExists = false;
};

// Writes rows to a fresh file in dir and returns the bytes of both files.
Written writeRows(const QTemporaryDir &dir, Format f, const QList<BatchColumn> &cols,
                  const QList<QVariantList> &rows)
{
    // The fixed name t.dbf makes memoPathFor give t.fpt or t.dbt, which the no-memo test looks for
    // by name.
    const QString path = dir.filePath(u"t.dbf"_s);
    dbf::Writer w(f, fields(f, cols), kUpdated);
    EXPECT_TRUE(w.open(path)) << w.error().description.toStdString();
    for (const QVariantList &r : rows)
        EXPECT_TRUE(w.addRow(r, u"学号为 “x” 的学生"_s)) << w.error().description.toStdString();
    EXPECT_TRUE(w.finish()) << w.error().description.toStdString();
    Written out;
    out.table = fileBytes(path);
    // The memo path is asked for even for tables without memo fields, so memoExists shows whether
    // the writer left a memo file.
    const QString memo = dbf::memoPathFor(path, f);
    out.memoExists = QFile::exists(memo);
    out.memo = fileBytes(memo);
    return out;
}

// One value per sample column, in order: the integer 12 is written as "    12", the date text as
// 19800517, and the memo 摘要 goes into the first memo block.
const QVariantList kOneRow = {u"2007001"_s, u"张三"_s, 12, u"1980-05-17"_s, u"摘要"_s};

// ---- formats -------------------------------------------------------------------

TEST(DbfFormat, ConnectTextsAreReadWithoutCaseAndOuterBlanks)
{
    // Text is matched after trimming and without regard to case, but the trailing semicolon is
    // required and inner blanks must be single; empty text and other drivers give no format.
    const struct { QString text; std::optional<Format> format; } cases[] = {
        {u"FoxPro 2.5;"_s, Format::FoxPro25},
        {u"  foxpro 2.6;  "_s, Format::FoxPro26},
        {u"FOXPRO 3.0;"_s, Format::FoxPro30},
        {u"FoxPro 2.0;"_s, Format::FoxPro20},
        {u"dBASE III;"_s, Format::DBase3},
        {u"Dbase IV;"_s, Format::DBase4},
        {u"Dbase 5.0;"_s, Format::DBase5},
        {u"FoxPro 2.5"_s, std::nullopt},        // the semicolon belongs to the text
        {u"FoxPro  2.5;"_s, std::nullopt},
        {u"Paradox 4.x;"_s, std::nullopt},
        {u"Excel 8.0;"_s, std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dbf::formatFromText(c.text), c.format) << c.text.toStdString();
}

TEST(DbfFormat, MemoFileLiesBesideTheTableWithTheSameBaseName)
{
    // FoxPro formats pair with .fpt and dBASE formats with .dbt; only the last suffix is replaced,
    // so abc.dbf.dbf becomes abc.dbf.fpt.
    EXPECT_EQ(dbf::memoPathFor(u"/d/sbk/abc.dbf"_s, Format::FoxPro25), u"/d/sbk/abc.fpt"_s);
    EXPECT_EQ(dbf::memoPathFor(u"/d/sbk/abc.dbf"_s, Format::DBase4), u"/d/sbk/abc.dbt"_s);
    EXPECT_EQ(dbf::memoPathFor(u"/d/sbk/abc.dbf.dbf"_s, Format::FoxPro30), u"/d/sbk/abc.dbf.fpt"_s);
}

// ---- fields ------------------------------------------------------------------

TEST(DbfFields, TypesAndWidthsFollowTheSourceColumns)
{
    // Text widths count characters and become bytes doubled with a cap of 254, so 1 becomes 2 and
    // 127, 128 and 255 become 254; width 0 also becomes 254. Integer becomes N 6, Date D 8 and
    // Memo M 10, except in FoxPro 3.0, where a memo is 4 wide.
    const QList<BatchColumn> cols = {{u"a"_s, ColumnType::Text, 1, false},   {u"b"_s, ColumnType::Text, 127, false},
                                     {u"c"_s, ColumnType::Text, 128, false}, {u"d"_s, ColumnType::Text, 255, false},
                                     {u"e"_s, ColumnType::Text, 0, false},   {u"f"_s, ColumnType::Integer, 0, false},
                                     {u"g"_s, ColumnType::Date, 0, false},   {u"h"_s, ColumnType::Memo, 0, false}};
    const struct { char type; int width; } expected[] = {{'C', 2}, {'C', 254}, {'C', 254}, {'C', 254},
                                                         {'C', 254}, {'N', 6}, {'D', 8}, {'M', 10}};
    const QList<dbf::Field> got = fields(Format::FoxPro25, cols);
    ASSERT_EQ(got.size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(char(got[i].type), expected[i].type) << i;
        EXPECT_EQ(got[i].width, expected[i].width) << i;
    }
    EXPECT_EQ(fields(Format::FoxPro30, cols).last().width, 4);
    EXPECT_EQ(fields(Format::DBase3, cols).last().width, 10);
}

TEST(DbfFields, NamesAreUpperCasedCutAndMadeUnique)
{
    // Names are upper-cased and cut to ten characters. A name already taken gets the lowest number
    // n that is free once the name is cut to leave room for n. XH and XH give XH1, and three names
    // that all cut to HSXWZYMC12 give HSXWZYMC12, HSXWZYMC11, then HSXWZYMC13, because HSXWZYMC12
    // is already taken when the third looks for a number.
    const struct { QStringList source; QStringList written; } cases[] = {
        {{u"Xh"_s, u"csrq"_s, u"Ssxw_zsbh"_s}, {u"XH"_s, u"CSRQ"_s, u"SSXW_ZSBH"_s}},
        {{u"Hsxwzymc123"_s}, {u"HSXWZYMC12"_s}},
        {{u"Hsxwzymc123"_s, u"Hsxwzymc124"_s, u"Hsxwzymc125"_s}, {u"HSXWZYMC12"_s, u"HSXWZYMC11"_s, u"HSXWZYMC13"_s}},
        {{u"xh"_s, u"XH"_s}, {u"XH"_s, u"XH1"_s}},
        {{u"ABCDEFGHIJ"_s, u"abcdefghijk"_s, u"ABCDEFGHI1"_s}, {u"ABCDEFGHIJ"_s, u"ABCDEFGHI1"_s, u"ABCDEFGHI2"_s}},
    };
    for (const auto &c : cases) {
        QList<BatchColumn> cols;
        for (const QString &n : c.source)
            cols.append({n, ColumnType::Text, 10, false});
        QStringList names;
        for (const dbf::Field &f : fields(Format::DBase3, cols))
            names.append(f.name);
        EXPECT_EQ(names, c.written) << c.source.join(u',').toStdString();
    }
}

TEST(DbfFields, NameOutsideLettersDigitsAndUnderscoreFailsNamingIt)
{
    // A hyphen, a blank, a dot, Chinese letters and an empty name are all refused, and the error
    // quotes the name between apostrophes.
    for (const QString &bad : {u"a-b"_s, u"姓名"_s, u"a b"_s, u"xh."_s, QString()}) {
        DbError err;
        EXPECT_FALSE(dbf::fieldsFor(Format::FoxPro25, {{u"Xh"_s, ColumnType::Text, 10, false},
                                                        {bad, ColumnType::Text, 10, false}}, &err))
            << bad.toStdString();
        EXPECT_TRUE(err.description.contains(u"'"_s + bad + u"'"_s)) << err.description.toStdString();
    }
}

// ---- bytes, a table per variant ---------------------------------------------------

struct VariantCase
{
    Format format;
    // Header byte 0 when the table has a memo field, and when it has none.
    quint8 versionWithMemo;
    quint8 versionWithout;
    quint8 flag28WithMemo;
    int backlink;              // zero bytes after the 0x0D
    bool fieldOffsets;         // descriptor bytes 12-15 hold the field's offset
    QByteArray memoRef;        // the memo field of the first record (a memo in the first block)
    const char *memoExt;
    QByteArray memoHeaderStart;  // the memo file's first 24 bytes
    // memoHeaderSize bytes come before the first block, and block numbers count from the start of
    // the file: the first block is 512/64 = 8 in a .fpt and 512/512 = 1 in a .dbt.
    int memoHeaderSize;
    int blockSize;
    QByteArray firstBlock;     // the first memo block's bytes up to its padding
};

// GBK 摘要 = D5 AA D2 AA.
const QByteArray kMemo = hex("d5aad2aa");

// dBASE rows use 512-byte blocks and a ten-character blank-padded block number. FoxPro 2.x rows
// use 64-byte blocks, so the first memo is block 8. FoxPro 3.0 stores the block number in four
// binary bytes and adds 263 zero bytes and field offsets. A dBASE III memo ends with two 0x1A
// bytes. A dBASE IV or 5 block begins with eight bytes whose second little-endian word is the text
// length plus 8: 4 + 8 = 0x0c. A FoxPro block's second big-endian word is the text length, 4.
const VariantCase kVariants[] = {
    {Format::DBase3, 0x83, 0x03, 0x00, 0, false, "         1", ".dbt",
     hex("02000000") + QByteArray(20, '\0'), 512, 512, kMemo + hex("1a1a")},
    {Format::DBase4, 0x8B, 0x03, 0x00, 0, false, "         1", ".dbt",
     hex("02000000") + QByteArray(16, '\0') + hex("00020000"), 512, 512, hex("ffff08000c000000") + kMemo + hex("1f1a")},
    {Format::DBase5, 0x8B, 0x03, 0x00, 0, false, "         1", ".dbt",
     hex("02000000") + QByteArray(16, '\0') + hex("00020000"), 512, 512, hex("ffff08000c000000") + kMemo + hex("1f1a")},
    {Format::FoxPro20, 0xF5, 0x03, 0x00, 0, false, "         8", ".fpt",
     hex("00000009") + hex("00000040") + QByteArray(16, '\0'), 512, 64, hex("0000000100000004") + kMemo},
    {Format::FoxPro25, 0xF5, 0x03, 0x00, 0, false, "         8", ".fpt",
     hex("00000009") + hex("00000040") + QByteArray(16, '\0'), 512, 64, hex("0000000100000004") + kMemo},
    {Format::FoxPro26, 0xF5, 0x03, 0x00, 0, false, "         8", ".fpt",
     hex("00000009") + hex("00000040") + QByteArray(16, '\0'), 512, 64, hex("0000000100000004") + kMemo},
    {Format::FoxPro30, 0x30, 0x30, 0x02, 263, true, hex("08000000"), ".fpt",
     hex("00000009") + hex("00000040") + QByteArray(16, '\0'), 512, 64, hex("0000000100000004") + kMemo},
};

// Empty: each instance takes its case from kVariants through GetParam.
class DbfVariant : public ::testing::TestWithParam<VariantCase>
{
};

TEST_P(DbfVariant, HeaderDescriptorsRecordAndMemo)
{
    const VariantCase &c = GetParam();
    QTemporaryDir dir;
    const Written w = writeRows(dir, c.format, sampleColumns(), {kOneRow});
    const QByteArray &t = w.table;
    const int memoWidth = c.memoRef.size();
    // One deletion-flag byte plus the widths 20, 8, 6, 8 and the memo reference, 10 or 4 bytes,
    // gives 53 or 47. The header is 32 bytes, five descriptors of 32 bytes, the 0x0D terminator
    // and the backlink: 193 or 456 bytes.
    const int recordLength = 1 + 20 + 8 + 6 + 8 + memoWidth;
    const int headerLength = 32 + 5 * 32 + 1 + c.backlink;

    // Header.
    ASSERT_EQ(t.size(), headerLength + recordLength + 1);
    EXPECT_EQ(quint8(t[0]), c.versionWithMemo);
    EXPECT_EQ(t.mid(1, 3), hex("7e0c0e"));   // 2026-12-14: 126, 12, 14
    // Bytes 4 to 7 hold the record count, little-endian.
    EXPECT_EQ(le32(t, 4), 1u);
    EXPECT_EQ(le16(t, 8), quint32(headerLength));
    EXPECT_EQ(le16(t, 10), quint32(recordLength));
    EXPECT_EQ(quint8(t[28]), c.flag28WithMemo);
    EXPECT_EQ(quint8(t[29]), 0x7A);
    EXPECT_EQ(t.mid(12, 16), QByteArray(16, '\0'));
    EXPECT_EQ(t.mid(30, 2), QByteArray(2, '\0'));

    // Descriptors: name (11 bytes, NUL-padded), type, offset, width, no decimals.
    const struct { const char *name; char type; int width; int offset; } desc[] = {
        {"XH", 'C', 20, 1}, {"XM", 'C', 8, 21}, {"SCI", 'N', 6, 29}, {"CSRQ", 'D', 8, 35}, {"LWZY", 'M', memoWidth, 43}};
    for (int i = 0; i < 5; ++i) {
        const QByteArray d = t.mid(32 + 32 * i, 32);
        EXPECT_EQ(d.left(11), padded(desc[i].name, 11).replace(' ', '\0')) << i;
        EXPECT_EQ(d[11], desc[i].type) << i;
        // Offsets count from the record's start, deletion byte included, so XH is at 1 and LWZY at
        // 1 + 20 + 8 + 6 + 8 = 43.
        EXPECT_EQ(le32(d, 12), c.fieldOffsets ? quint32(desc[i].offset) : 0u) << i;
        EXPECT_EQ(quint8(d[16]), quint8(desc[i].width)) << i;
        EXPECT_EQ(d.mid(17), QByteArray(15, '\0')) << i;
    }
    EXPECT_EQ(t[32 + 5 * 32], '\x0D');
    EXPECT_EQ(t.mid(32 + 5 * 32 + 1, c.backlink), QByteArray(c.backlink, '\0'));

    // The record: GBK text left-aligned, number right-aligned, date YYYYMMDD, memo reference.
    const QByteArray record = " " + padded("2007001", 20) + padded(hex("d5c5c8fd"), 8) + "    12" + "19800517" + c.memoRef;
    EXPECT_EQ(t.mid(headerLength, recordLength).toHex(), record.toHex());
    EXPECT_EQ(t.back(), '\x1A');

    // The memo file: header, then the first block.
    ASSERT_TRUE(w.memoExists);
    EXPECT_EQ(w.memo.left(24).toHex(), c.memoHeaderStart.toHex());
    EXPECT_EQ(w.memo.mid(24, c.memoHeaderSize - 24), QByteArray(c.memoHeaderSize - 24, '\0'));
    // The four-byte memo fits in one block, so the memo file ends after that block.
    ASSERT_EQ(w.memo.size(), c.memoHeaderSize + c.blockSize);
    EXPECT_EQ(w.memo.mid(c.memoHeaderSize, c.firstBlock.size()).toHex(), c.firstBlock.toHex());
    EXPECT_EQ(w.memo.mid(c.memoHeaderSize + c.firstBlock.size()),
              QByteArray(c.blockSize - c.firstBlock.size(), '\0'));
}

TEST_P(DbfVariant, WithoutMemoFieldNoMemoFileAndPlainVersion)
{
    const VariantCase &c = GetParam();
    QTemporaryDir dir;
    const Written w = writeRows(dir, c.format, sampleColumns().mid(0, 4), {kOneRow.mid(0, 4)});
    // Without a memo field, the version byte is the plain one, byte 28 is zero and no memo file of
    // either kind is made.
    EXPECT_EQ(quint8(w.table[0]), c.versionWithout);
    EXPECT_EQ(quint8(w.table[28]), 0x00);
    EXPECT_EQ(quint8(w.table[29]), 0x7A);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"t.dbt"_s)));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"t.fpt"_s)));
}

TEST_P(DbfVariant, NullAndEmptyValuesAreBlanksAndAnEmptyMemoHasNoBlock)
{
    const VariantCase &c = GetParam();
    QTemporaryDir dir;
    const QVariantList nulls = {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
    const QVariantList empties = {u""_s, u""_s, u""_s, u""_s, u""_s};
    const Written w = writeRows(dir, c.format, sampleColumns(), {nulls, empties});
    const int memoWidth = c.memoRef.size();
    const int recordLength = 1 + 20 + 8 + 6 + 8 + memoWidth;
    const int headerLength = 32 + 5 * 32 + 1 + c.backlink;
    // An empty memo reference is four zero bytes in binary form and ten blanks otherwise; every
    // other field of a null or empty row is blanks.
    const QByteArray noMemo = memoWidth == 4 ? QByteArray(4, '\0') : QByteArray(10, ' ');
    const QByteArray blank = QByteArray(1 + 20 + 8 + 6 + 8, ' ') + noMemo;
    EXPECT_EQ(le32(w.table, 4), 2u);
    EXPECT_EQ(w.table.mid(headerLength, recordLength).toHex(), blank.toHex());
    EXPECT_EQ(w.table.mid(headerLength + recordLength, recordLength).toHex(), blank.toHex());
    // The memo file holds its header alone; its next free block is the first.
    EXPECT_EQ(w.memo.size(), c.memoHeaderSize);
    // No memo was stored, so the header's next free block is still the first block: 8 with 64-byte
    // blocks, 1 with 512-byte blocks.
    const quint32 first = c.blockSize == 64 ? 8u : 1u;
    EXPECT_EQ(c.blockSize == 64 ? be32(w.memo, 0) : le32(w.memo, 0), first);
}

TEST_P(DbfVariant, LongMemosSpanBlocksAndTheNextStartsAfterThem)
{
    const VariantCase &c = GetParam();
    QTemporaryDir dir;
    // 600 bytes of text: two 512-byte blocks in a .dbt, ten 64-byte blocks in a .fpt.
    const QString longText = QString(300, QChar(u'论'));
    const QList<QVariantList> rows = {{u"1"_s, QVariant(), QVariant(), QVariant(), longText},
                                      {u"2"_s, QVariant(), QVariant(), QVariant(), u"ab"_s}};
    const Written w = writeRows(dir, c.format, sampleColumns(), rows);
    const int headerLength = 32 + 5 * 32 + 1 + c.backlink;
    const int recordLength = 1 + 20 + 8 + 6 + 8 + c.memoRef.size();
    const quint32 first = c.blockSize == 64 ? 8u : 1u;
    // 600 text bytes plus the 8-byte block start is 608, which takes ten 64-byte blocks. In a
    // 512-byte .dbt, 608 bytes, or 602 with dBASE III's two end bytes, take two blocks. The second
    // memo therefore starts at first + 10 or first + 2.
    const quint32 second = c.blockSize == 64 ? 8u + 10u : 1u + 2u;
    const auto ref = [&](int row) {
        const QByteArray r = w.table.mid(headerLength + row * recordLength + 43, c.memoRef.size());
        // Reads record row's memo reference at offset 43, either four binary bytes or blank-padded
        // decimal text.
        return c.memoRef.size() == 4 ? le32(r, 0) : quint32(r.trimmed().toUInt());
    };
    EXPECT_EQ(ref(0), first);
    EXPECT_EQ(ref(1), second);
    const int secondAt = int(second) * c.blockSize;
    // The short second memo takes one block, so the file ends right after it.
    ASSERT_EQ(w.memo.size(), secondAt + c.blockSize);
    // The header's next free block follows the last block used.
    EXPECT_EQ(c.blockSize == 64 ? be32(w.memo, 0) : le32(w.memo, 0), second + 1);
    if (c.format == Format::DBase3) {
        EXPECT_EQ(w.memo.mid(secondAt, 4), QByteArray("ab\x1a\x1a"));
        // In dBASE III the two end bytes follow the 600 text bytes of the memo in block 1.
        EXPECT_EQ(w.memo.mid(512 + 600, 2), QByteArray("\x1a\x1a"));
    } else if (c.blockSize == 512) {
        EXPECT_EQ(w.memo.mid(secondAt, 12).toHex(), QByteArray(hex("ffff08000a000000") + "ab" + hex("1f1a")).toHex());
        // A dBASE IV or 5 block stores the length with its 8-byte start: 600 + 8.
        EXPECT_EQ(le32(w.memo, 512 + 4), 608u);
    } else {
        EXPECT_EQ(w.memo.mid(secondAt, 10).toHex(), QByteArray(hex("0000000100000002") + "ab").toHex());
        EXPECT_EQ(be32(w.memo, 512 + 4), 600u);
    }
}

// Names each instance after its format text with every character that is not a letter or digit
// removed, since GoogleTest accepts only such characters in parameter names.
INSTANTIATE_TEST_SUITE_P(Formats, DbfVariant, ::testing::ValuesIn(kVariants),
                         [](const auto &info) {
                             std::string s = dbf::formatText(info.param.format).toStdString();
                             std::erase_if(s, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
                             return s;
                         });

// ---- values --------------------------------------------------------------------

TEST(DbfValues, NumbersAndDates)
{
    // Numbers are right-aligned in six bytes and taken from integers, numeric text or a whole
    // double. Dates are taken from text or a QDate and written as YYYYMMDD, with the year
    // zero-padded (0990). A null date becomes eight blanks.
    const struct { QVariant number; QByteArray numberBytes; QVariant date; QByteArray dateBytes; } cases[] = {
        {0, "     0", u"2000-01-01"_s, "20000101"},
        {-32768, "-32768", u"1999-12-31"_s, "19991231"},
        {32767, " 32767", QDate(2007, 7, 1), "20070701"},
        {u"15"_s, "    15", u"0990-02-03"_s, "09900203"},
        {7.0, "     7", QVariant(), "        "},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const Written w = writeRows(dir, Format::FoxPro26, sampleColumns().mid(2, 2), {{c.number, c.date}});
        // Two descriptors make the header 32 + 64 + 1 = 97 bytes; the 15 bytes read are the flag,
        // 6 number bytes and 8 date bytes.
        const int headerLength = 32 + 2 * 32 + 1;
        EXPECT_EQ(w.table.mid(headerLength, 15), QByteArray(" " + c.numberBytes + c.dateBytes)) << c.number.toString().toStdString();
    }
}

TEST(DbfValues, BadNumberOrDateFailsNamingTheColumn)
{
    // Seven digits do not fit in six bytes; 2.5 is not whole; abc is not a number. February 30 is
    // refused in both date forms.
    const struct { QVariant number; QVariant date; const char *column; } cases[] = {
        {1234567, QVariant(), "Sci"},
        {2.5, QVariant(), "Sci"},
        {u"abc"_s, QVariant(), "Sci"},
        {1, u"2007-02-30"_s, "Csrq"},
        {1, u"20070230"_s, "Csrq"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        dbf::Writer w(Format::FoxPro25, fields(Format::FoxPro25, sampleColumns().mid(2, 2)), kUpdated);
        ASSERT_TRUE(w.open(dir.filePath(u"t.dbf"_s)));
        EXPECT_FALSE(w.addRow({c.number, c.date}, u"学号为 “9” 的学生"_s));
        EXPECT_EQ(w.error().number, DbErr::TypeMismatch);
        EXPECT_TRUE(w.error().description.contains(QString::fromLatin1(c.column)));
        EXPECT_TRUE(w.error().description.startsWith(u"学号为 “9” 的学生"_s));
    }
}

TEST(DbfValues, GbkTextFillsTheWidthAndOneByteMoreFails)
{
    // xm is C 4: 8 bytes. Four Chinese characters fit exactly, a fifth does not.
    QTemporaryDir dir;
    const Written w = writeRows(dir, Format::DBase3, sampleColumns().mid(1, 1), {{u"论文摘要"_s}, {u"€A·é"_s}});
    EXPECT_EQ(w.table.mid(32 + 32 + 1, 9).toHex(), QByteArray(" " + hex("c2dbcec4d5aad2aa")).toHex());
    // GBK (code page 936) holds the euro sign in one byte and the others in two.
    EXPECT_EQ(w.table.mid(32 + 32 + 1 + 9, 9).toHex(), QByteArray(" " + hex("8041a1a4a8a6") + "  ").toHex());

    dbf::Writer over(Format::DBase3, fields(Format::DBase3, sampleColumns().mid(1, 1)), kUpdated);
    ASSERT_TRUE(over.open(dir.filePath(u"u.dbf"_s)));
    // Five characters need 9 GBK bytes, one more than the 8 the field holds, so the error is
    // ValueTooLong and names the student and the column.
    EXPECT_FALSE(over.addRow({u"论文摘要A"_s}, u"学号为 “2007009” 的学生"_s));
    EXPECT_EQ(over.error().number, DbErr::ValueTooLong);
    EXPECT_TRUE(over.error().description.contains(u"2007009"_s));
    EXPECT_TRUE(over.error().description.contains(u"'Xm'"_s));
}

TEST(DbfValues, CharacterOutsideGbkFailsNamingStudentColumnAndCharacter)
{
    // Characters with no GBK form, in the name and in the memo column. The message must show the
    // character itself rather than a replacement '?', and the failed writer must leave no file in
    // the folder.
    const struct { QString text; QString character; int column; } cases[] = {
        {u"张😀三"_s, u"😀"_s, 1},
        {u"䷀"_s, u"䷀"_s, 1},
        {u"好的𠀀文字"_s, u"𠀀"_s, 4},   // in the memo
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        dbf::Writer w(Format::FoxPro25, fields(Format::FoxPro25), kUpdated);
        ASSERT_TRUE(w.open(dir.filePath(u"t.dbf"_s)));
        QVariantList row = kOneRow;
        row[c.column] = c.text;
        EXPECT_FALSE(w.addRow(row, u"学号为 “2007001” 的学生"_s));
        const QString text = w.error().description;
        EXPECT_TRUE(text.contains(u"2007001"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"'"_s + sampleColumns()[c.column].name + u"'"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.character)) << text.toStdString();
        EXPECT_FALSE(text.contains(u'?'));
        // Nothing is left in the folder.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST(DbfValues, RecordCountAndFileLengthForManyRows)
{
    QTemporaryDir dir;
    QList<QVariantList> rows;
    for (int i = 0; i < 2500; ++i)
        rows.append({QString::number(i), u"王五"_s, i % 100, u"2001-02-03"_s, i % 3 ? u"李四"_s : QString()});
    const Written w = writeRows(dir, Format::FoxPro25, sampleColumns(), rows);
    EXPECT_EQ(le32(w.table, 4), 2500u);
    EXPECT_EQ(w.table.size(), 32 + 5 * 32 + 1 + 2500 * 53 + 1);
    // Every memo of two characters takes one block of 64 bytes.
    const int memos = 2500 - (2500 + 2) / 3;
    EXPECT_EQ(w.memo.size(), 512 + memos * 64);
    EXPECT_EQ(be32(w.memo, 0), quint32(8 + memos));
}

// Each record is checked every 997 rows by following its memo reference into the memo file.
TEST(DbfValues, TablesLargerThanTheWriteBufferKeepEveryRecordAndMemo)
{
    // Past the writer's buffer size in both files, with a memo in every record.
    const struct { Format format; int block; } cases[] = {
        {Format::FoxPro25, 64}, {Format::DBase4, 512}, {Format::FoxPro30, 64}};
    for (const auto &c : cases) {
        QTemporaryDir dir;
        QList<QVariantList> rows;
        constexpr int kRows = 30000;
        for (int i = 0; i < kRows; ++i)
            rows.append({QString::number(i), u"王五"_s, i % 1000, u"2001-02-03"_s, QString(u"第"_s + QString::number(i) + u"条"_s)});
        const Written w = writeRows(dir, c.format, sampleColumns(), rows);
        const bool vfp = c.format == Format::FoxPro30;
        const int headerLength = 32 + 5 * 32 + 1 + (vfp ? 263 : 0);
        // The FoxPro 3.0 record has a 4-byte memo reference in place of 10 blanks-and-digits, and
        // its header adds the 263-byte backlink.
        const int recordLength = vfp ? 47 : 53;
        ASSERT_EQ(w.table.size(), headerLength + kRows * recordLength + 1);
        EXPECT_EQ(le32(w.table, 4), quint32(kRows));
        for (int i = 0; i < kRows; i += 997) {
            const QByteArray rec = w.table.mid(headerLength + i * recordLength, recordLength);
            EXPECT_EQ(rec.mid(1, 20).trimmed(), QByteArray::number(i));
            EXPECT_EQ(rec.mid(29, 6).trimmed(), QByteArray::number(i % 1000));
            const QByteArray ref = rec.mid(43);
            const int block = vfp ? int(le32(ref, 0)) : ref.trimmed().toInt();
            const int at = block * c.block;
            const QByteArray text = QByteArray("\xb5\xda") + QByteArray::number(i) + QByteArray("\xcc\xf5");
            // With 64-byte blocks the text length sits big-endian at block start + 4; with
            // 512-byte blocks it sits little-endian there and counts the 8 leading bytes.
            if (c.block == 64) {
                EXPECT_EQ(be32(w.memo, at + 4), quint32(text.size())) << i;
                EXPECT_EQ(w.memo.mid(at + 8, text.size()), text) << i;
            } else {
                EXPECT_EQ(le32(w.memo, at + 4), quint32(text.size() + 8)) << i;
                EXPECT_EQ(w.memo.mid(at + 8, text.size()), text) << i;
            }
        }
    }
}

// ---- putting the files in place ---------------------------------------------------------

TEST(DbfPlace, OldFilesStayUntilTheNewOnesAreCompleteAndStaleMemoGoes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"abc.dbf"_s);
    const auto put = [](const QString &p, const QByteArray &b) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    };
    put(path, "old table");
    put(dir.filePath(u"abc.fpt"_s), "old memo");
    put(dir.filePath(u"abc.dbt"_s), "older memo");

    {   // A failure on the second row leaves the old files as they were.
        dbf::Writer w(Format::FoxPro25, fields(Format::FoxPro25), kUpdated);
        ASSERT_TRUE(w.open(path));
        ASSERT_TRUE(w.addRow(kOneRow, u"a"_s));
        EXPECT_FALSE(w.addRow({u"2"_s, u"张😀"_s}, u"b"_s));
        EXPECT_FALSE(w.finish());
    }
    EXPECT_EQ(fileBytes(path), QByteArray("old table"));
    EXPECT_EQ(fileBytes(dir.filePath(u"abc.fpt"_s)), QByteArray("old memo"));
    EXPECT_EQ(fileBytes(dir.filePath(u"abc.dbt"_s)), QByteArray("older memo"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);

    {   // A writer dropped before finishing leaves them too.
        dbf::Writer w(Format::FoxPro25, fields(Format::FoxPro25), kUpdated);
        ASSERT_TRUE(w.open(path));
        ASSERT_TRUE(w.addRow(kOneRow, u"a"_s));
    }
    EXPECT_EQ(fileBytes(path), QByteArray("old table"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);

    // Success: the pair is replaced and the .dbt of the earlier table is gone.
    dbf::Writer w(Format::FoxPro25, fields(Format::FoxPro25), kUpdated);
    ASSERT_TRUE(w.open(path));
    ASSERT_TRUE(w.addRow(kOneRow, u"a"_s));
    ASSERT_TRUE(w.finish());
    // 0xF5 is the FoxPro 2.5 version byte for a table with memo. The new .fpt stores its block
    // size, 64, big-endian at byte 6. The old .dbt of the same base name is deleted.
    EXPECT_EQ(quint8(fileBytes(path)[0]), 0xF5);
    EXPECT_EQ(be16(fileBytes(dir.filePath(u"abc.fpt"_s)), 6), 64u);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"abc.dbt"_s)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({u"abc.dbf"_s, u"abc.fpt"_s}));

    // The finished files can be read as any new file of the folder can.
    QFile plainFile(dir.filePath(u"plain.txt"_s));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    // The new table and memo get the same permissions as a file just created in that folder.
    EXPECT_EQ(QFileInfo(path).permissions(), plainFile.permissions());
    EXPECT_EQ(QFileInfo(dir.filePath(u"abc.fpt"_s)).permissions(), plainFile.permissions());
    QFile::remove(plainFile.fileName());

    // A table without memo fields leaves no memo file of its name behind.
    dbf::Writer plain(Format::DBase4, fields(Format::DBase4, sampleColumns().mid(0, 2)), kUpdated);
    ASSERT_TRUE(plain.open(path));
    ASSERT_TRUE(plain.addRow({u"1"_s, u"赵六"_s}, u"a"_s));
    ASSERT_TRUE(plain.finish());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({u"abc.dbf"_s}));
}

} // namespace
