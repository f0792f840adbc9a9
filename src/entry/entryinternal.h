#pragma once

// Helpers shared by the parts of the entry window engine.

#include <QString>

namespace entryinternal {

// Raises a counter while it lives (the window's guards: filling, the
// program's own grid and focus changes).
struct Counter
{
    explicit Counter(int &c) : m_c(c) { ++m_c; }
    ~Counter() { --m_c; }
    Counter(const Counter &) = delete;
    Counter &operator=(const Counter &) = delete;
    int &m_c;
};

// Code and name of a lookup item: the text before the first "[" and the text
// between it and the first "]" after it. An item without brackets has neither.
inline void splitItem(const QString &item, QString *code, QString *name)
{
    const qsizetype open = item.indexOf(u'[');
    const qsizetype close = open < 0 ? -1 : item.indexOf(u']', open + 1);
    if (open < 0 || close < 0) {
        *code = QString();
        *name = QString();
        return;
    }
    *code = item.left(open);
    *name = item.mid(open + 1, close - open - 1);
}

// The date box's mask: four digit places, "年", two, "月", two, "日", blanks unfilled.
inline QString dateMask()
{
    return QStringLiteral("0000年00月00日; ");
}

} // namespace entryinternal
