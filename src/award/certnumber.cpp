#include "award/certnumber.h"

#include "data/textutil.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int kXMax = 999999;   // six digits
constexpr int kCMax = 32767;    // the 5-character tails of 同等学力 and 高校教师 hold the whole serial only this far

CertCategory cat(int index, const QString &kind, const QString &zylx, const QString &keyWord,
                 const QString &prefix, const QString &letter, const QString &box, const QString &label,
                 int top, int serialWidth, int tailWidth, int storedWidth, int maxSerial)
{
    return CertCategory{index, kind, zylx, keyWord, prefix, letter, box, label, top,
                        serialWidth, tailWidth, storedWidth, maxSerial};
}

} // namespace

QString CertCategory::displayName() const
{
    QString name = label;
    if (name.endsWith(u'：'))
        name.chop(1);
    return name;
}

const std::array<CertCategory, kCategoryCount> &certCategories()
{
    static const std::array<CertCategory, kCategoryCount> table = {
        cat(0, u"XS"_s, {}, {}, {}, {}, u"txtXLBH"_s, u"学历硕士："_s, 408, 6, 6, 6, kXMax),
        cat(1, u"XB"_s, {}, {}, {}, {}, u"txtBSBH"_s, u"学历博士："_s, 696, 6, 6, 6, kXMax),
        cat(2, u"TS"_s, u"同等学力"_s, u"同等学力"_s, u"T"_s, {}, u"txtZZBH"_s, u"同等学力硕士："_s, 3630, 6, 5, 5, kCMax),
        cat(3, u"TS"_s, u"临床医学(同等学力)"_s, u"同等学力临床"_s, u"TZ"_s, u"L"_s, u"txtTLCBH"_s,
            u"同等学力临床医学："_s, 3930, 5, 5, 5, kCMax),
        cat(4, u"TS"_s, u"口腔医学(同等学力)"_s, u"同等学力口腔"_s, u"TZ"_s, u"D"_s, u"txtTKQBH"_s,
            u"同等学力口腔医学："_s, 4230, 5, 5, 5, kCMax),
        cat(5, u"ZS"_s, u"MBA"_s, u"MBA"_s, u"Z"_s, u"S"_s, u"txtMBABH"_s, u"工商管理MBA："_s, 1545, 5, 5, 5, kCMax),
        cat(6, u"ZS"_s, u"EMBA"_s, u"EMBA"_s, u"TZ"_s, u"S"_s, u"txtEMBABH"_s, u"EMBA："_s, 1830, 5, 5, 5, kCMax),
        cat(7, u"ZS"_s, u"MPA"_s, u"MPA"_s, u"Z"_s, u"E"_s, u"txtMPABH"_s, u"MPA："_s, 2130, 5, 5, 5, kCMax),
        cat(8, u"ZS"_s, u"MPH"_s, u"MPH"_s, u"Z"_s, u"G"_s, u"txtMPHBH"_s, u"MPH："_s, 2430, 5, 5, 5, kCMax),
        cat(9, u"ZS"_s, u"法律硕士"_s, u"法律硕士"_s, u"Z"_s, u"F"_s, u"txtFLBH"_s, u"法律硕士："_s, 975, 5, 5, 5, kCMax),
        cat(10, u"ZS"_s, u"E法律硕士"_s, u"E法律硕士"_s, u"TZ"_s, u"F"_s, u"txtEFLBH"_s, u"E法律硕士："_s, 1260, 5, 5, 5,
            kCMax),
        cat(11, u"ZS"_s, u"工程硕士"_s, u"工程"_s, u"Z"_s, u"C"_s, u"txtGCBH"_s, u"工程硕士："_s, 2745, 5, 5, 5, kCMax),
        cat(12, u"ZS"_s, u"临床医学"_s, u"临床"_s, u"Z"_s, u"L"_s, u"txtLCBH"_s, u"临床医学："_s, 3060, 5, 5, 5, kCMax),
        cat(13, u"ZS"_s, u"口腔医学"_s, u"口腔"_s, u"Z"_s, u"D"_s, u"txtKQBH"_s, u"口腔医学："_s, 3345, 5, 5, 5, kCMax),
        cat(14, u"ZS"_s, u"农业推广硕士"_s, u"农业推广硕士"_s, u"Z"_s, u"A"_s, u"txtNYTG"_s, u"农业推广硕士："_s, 4530, 5, 5, 5,
            kCMax),
        cat(15, u"ZS"_s, u"兽医硕士"_s, u"兽医硕士"_s, u"Z"_s, u"B"_s, u"txtSY"_s, u"兽医硕士："_s, 4830, 5, 5, 5, kCMax),
        cat(16, u"ZS"_s, u"高校教师"_s, u"高校教师"_s, u"GT"_s, {}, u"txtGXJS"_s, u"高校教师："_s, 5130, 6, 5, 6, kCMax),
    };
    return table;
}

QList<const CertCategory *> categoriesOfKind(const QString &kindCode)
{
    QList<const CertCategory *> list;
    for (const CertCategory &c : certCategories())
        if (c.kindCode == kindCode)
            list.append(&c);
    return list;
}

const CertCategory *categoryFor(const QString &kindCode, const QString &zylx)
{
    for (const CertCategory &c : certCategories()) {
        if (c.kindCode != kindCode)
            continue;
        if (c.zylx.isEmpty() || c.zylx == zylx)
            return &c;
    }
    return nullptr;
}

const CertCategory *categoryOfBox(const QString &box)
{
    for (const CertCategory &c : certCategories())
        if (c.box == box)
            return &c;
    return nullptr;
}

const NumberingKind *numberingKindOf(const QString &dbName)
{
    static const std::array<NumberingKind, 4> kinds = {{
        {u"XS"_s, u"学历硕士数据库"_s, u"3"_s, u"ssxwzsbh"_s, u"hsxwrq"_s, false, {u"Hsxwzydm"_s, u"xh"_s}},
        {u"XB"_s, u"学历博士数据库"_s, u"2"_s, u"bsxwzsbh"_s, u"hbxwrq"_s, false, {u"Hbzydm"_s, u"xh"_s}},
        {u"TS"_s, u"同等学力硕士数据库"_s, u"3"_s, u"ssxwzsbh"_s, u"hsrq"_s, true, {u"Hszym"_s, u"xh"_s}},
        {u"ZS"_s, u"专业硕士数据库"_s, u"3"_s, u"ssxwzsbh"_s, u"hsxwrq"_s, true,
         {u"Hsxwzydm"_s, u"zylx"_s, u"xh"_s}},
    }};
    for (const NumberingKind &k : kinds)
        if (k.dbName == dbName)
            return &k;
    return nullptr;
}

QString certYear(const QString &table)
{
    return table.right(6).left(4);
}

QString makeCertNumber(const CertCategory &category, const QString &degreeLevel, const QString &year,
                       qint64 serial)
{
    return category.prefix + QStringView(kUnitCode) + degreeLevel + year + category.letter
           + padZero(serial, category.serialWidth);
}

QString ownKey(const QString &keyWord, const QString &table)
{
    return keyWord + table;
}

QString firstBatchKey(const QString &keyWord, const QString &table)
{
    return keyWord + table.left(6) + u"01"_s;
}

QString secondBatchKey(const QString &keyWord, const QString &table)
{
    return keyWord + table.left(6) + u"02"_s;
}

std::optional<qint64> serialValue(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Only plain decimal forms: digits with an optional sign and fraction.
    bool digits = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (!((c == u'-' || c == u'+') && i == 0) && c != u'.')
            return std::nullopt;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !digits || !std::isfinite(v))
        return std::nullopt;
    // Far beyond any range: kept far beyond it, never wrapped.
    constexpr double kFar = 1e15;
    return qint64(std::floor(qBound(-kFar, v, kFar)));
}

bool serialInRange(const CertCategory &category, qint64 serial)
{
    return serial >= 0 && serial <= category.maxSerial;
}

std::array<QString, kCategoryCount> highestTails(const QString &kindCode, const QList<NumberedRow> &rows)
{
    std::array<QString, kCategoryCount> max;
    max.fill(u"0"_s);
    for (const NumberedRow &row : rows) {
        const CertCategory *c = categoryFor(kindCode, row.zylx);
        if (!c)
            continue;
        const QString tail = row.number.right(c->tailWidth);
        if (max[c->index] < tail)
            max[c->index] = tail;
    }
    return max;
}

std::optional<QString> storedCounter(const CertCategory &category, const QString &tail)
{
    if (tail.isEmpty())
        return std::nullopt;
    for (QChar ch : tail)
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 v = tail.toLongLong(&ok);
    if (!ok || !serialInRange(category, v))
        return std::nullopt;
    return padZero(v, category.storedWidth);
}
