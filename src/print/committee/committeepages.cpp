#include "print/committee/committeepages.h"

using namespace Qt::StringLiterals;

QString batchYear(const QString &table)
{
    return table.right(6).left(4);
}

QString batchHalf(const QString &table, const QString &first, const QString &second)
{
    return table.right(6).mid(4, 2) == u"01"_s ? first : second;
}
