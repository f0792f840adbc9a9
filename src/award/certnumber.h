#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

// Degree-certificate numbers and the categories that count them.
//
// A number is, without separators: the category's prefix (0 to 2 characters),
// the university's code "93071", the degree level ("3" master, "2" doctor),
// the year of the batch (characters 1 to 4 of the table name's last six), the
// category's letter (if any) and the serial padded with "0" to the category's
// serial width. Everything after the prefix is 16 characters long.

inline constexpr int kCategoryCount = 17;

// One row of the category table.
struct CertCategory
{
    int index = 0;         // position in the table (0..16): the order of loading, storing and clearing
    QString kindCode;      // "XS", "XB", "TS" or "ZS"
    QString zylx;          // speciality type that selects it; empty for XS and XB (every student)
    QString keyWord;       // begins the counter key; empty for XS and XB (the table name alone)
    QString prefix;        // "", "T", "TZ", "Z" or "GT"
    QString letter;        // "" or one upper-case letter
    QString box;           // the counter box of the numbering window
    QString label;         // the box's label
    int boxTop = 0;        // the box's top in the window's frame, in twips
    int serialWidth = 6;   // digits of the serial in a number (and in the box after numbering)
    int tailWidth = 6;     // trailing characters compared when confirming
    int storedWidth = 6;   // width of the stored counter
    int maxSerial = 0;     // highest serial the category may give

    // The category's name in messages: its label without the colon.
    QString displayName() const;
};

// The 17 categories in table order: XS, XB, the three TS, the twelve ZS.
const std::array<CertCategory, kCategoryCount> &certCategories();
// The categories of one kind code, in table order (none for ZB, TB or anything else).
QList<const CertCategory *> categoriesOfKind(const QString &kindCode);
// The category of a student: for XS and XB the kind's one category, for TS
// and ZS the one whose speciality type equals zylx exactly; nullptr when none.
const CertCategory *categoryFor(const QString &kindCode, const QString &zylx);
// The category of a counter box, nullptr for an unknown name.
const CertCategory *categoryOfBox(const QString &box);

// What numbering needs of a kind with numbers.
struct NumberingKind
{
    QString code;            // "XS", "XB", "TS", "ZS"
    QString dbName;          // kind database name
    QString degreeLevel;     // "3" or "2"
    QString numberColumn;    // certificate number column of the batch table
    QString dateColumn;      // award date column
    bool hasType = false;    // the grid shows the speciality type zylx
    QStringList orderBy;     // the grid's order
};

// The numbering kind of a kind database name (compared exactly); nullptr for
// the two kinds without numbers and any other text.
const NumberingKind *numberingKindOf(const QString &dbName);

inline constexpr char16_t kUnitCode[] = u"93071";

// Characters 1 to 4 of the table name's last six characters.
QString certYear(const QString &table);

// The number of a serial in a category; the serial must lie within the
// category's range (1..maxSerial), so the padding never cuts.
QString makeCertNumber(const CertCategory &category, const QString &degreeLevel,
                       const QString &year, qint64 serial);

// Counter keys of a batch table T for a key word W.
QString ownKey(const QString &keyWord, const QString &table);     // W + T
QString firstBatchKey(const QString &keyWord, const QString &table);   // W + T[0..6) + "01"
QString secondBatchKey(const QString &keyWord, const QString &table);  // W + T[0..6) + "02"

// The whole-number part of a box or stored text (blanks around it allowed),
// rounded down; nothing when the text does not read as a number.
std::optional<qint64> serialValue(const QString &text);

// True when a serial lies within the category's range 0..maxSerial.
bool serialInRange(const CertCategory &category, qint64 serial);

// The start counter of a category for a batch table, read through a counter
// reader (a key in, the stored text out: "0" when the key has no row).
struct StartCounter
{
    QString boxText;                // what the box shows
    std::optional<qint64> serial;   // the running serial; nothing when the text is no number
};
template <typename Reader>
StartCounter startCounter(Reader &&read, const QString &keyWord, const QString &table)
{
    StartCounter s;
    s.boxText = read(ownKey(keyWord, table));
    if (s.boxText.isEmpty())
        s.boxText = QStringLiteral("0");
    s.serial = serialValue(s.boxText);
    if (s.serial && *s.serial < 1) {
        s.boxText = read(firstBatchKey(keyWord, table));
        if (s.boxText.isEmpty())
            s.boxText = QStringLiteral("0");
        s.serial = serialValue(s.boxText);
    }
    return s;
}

// The highest tails of the numbers of a grid, per category: every category
// starts at "0"; a row's number adds its last tailWidth characters, compared
// as text, to its category's maximum. Rows of no category count nowhere.
struct NumberedRow
{
    QString number;
    QString zylx;
};
std::array<QString, kCategoryCount> highestTails(const QString &kindCode, const QList<NumberedRow> &rows);

// The counter text stored for a category's highest tail: the tail's value
// padded to the stored width. Nothing when the tail is no serial of the
// category's range (then nothing may be stored).
std::optional<QString> storedCounter(const CertCategory &category, const QString &tail);
