#include "data/wildcard.h"

namespace {

QChar fold(QChar c)
{
    return c.toCaseFolded();
}

// The end of the bracket group starting at `open` (the index of its "]"), or -1.
qsizetype groupEnd(const QString &p, qsizetype open)
{
    qsizetype i = open + 1;
    if (i < p.size() && p.at(i) == u'!')
        ++i;
    // A "]" right after "[" or "[!" belongs to the list.
    if (i < p.size() && p.at(i) == u']')
        ++i;
    for (; i < p.size(); ++i)
        if (p.at(i) == u']')
            return i;
    return -1;
}

bool inGroup(const QString &p, qsizetype open, qsizetype close, QChar c)
{
    qsizetype i = open + 1;
    bool negate = false;
    if (i < close && p.at(i) == u'!') {
        negate = true;
        ++i;
    }
    const QChar fc = fold(c);
    bool found = false;
    while (i < close) {
        const QChar lo = p.at(i);
        if (i + 2 < close && p.at(i + 1) == u'-') {
            const QChar hi = p.at(i + 2);
            if ((fc >= fold(lo) && fc <= fold(hi)) || (c >= lo && c <= hi))
                found = true;
            i += 3;
        } else {
            if (fold(lo) == fc)
                found = true;
            ++i;
        }
    }
    return found != negate;
}

// Whether pattern element at pi matches character c; *next is the index after the element.
bool elementMatches(const QString &p, qsizetype pi, QChar c, qsizetype *next)
{
    const QChar e = p.at(pi);
    if (e == u'?') {
        *next = pi + 1;
        return true;
    }
    if (e == u'#') {
        *next = pi + 1;
        return c >= u'0' && c <= u'9';
    }
    if (e == u'[') {
        const qsizetype close = groupEnd(p, pi);
        if (close > pi) {
            *next = close + 1;
            return inGroup(p, pi, close, c);
        }
    }
    *next = pi + 1;
    return fold(e) == fold(c);
}

} // namespace

bool wildcardMatch(const QString &pattern, const QString &text)
{
    qsizetype pi = 0, ti = 0;
    qsizetype starP = -1, starT = 0;
    while (ti < text.size()) {
        if (pi < pattern.size() && pattern.at(pi) == u'*') {
            starP = ++pi;
            starT = ti;
            continue;
        }
        qsizetype next = 0;
        if (pi < pattern.size() && elementMatches(pattern, pi, text.at(ti), &next)) {
            pi = next;
            ++ti;
            continue;
        }
        if (starP < 0)
            return false;
        // Let the last star take one more character.
        pi = starP;
        ti = ++starT;
    }
    while (pi < pattern.size() && pattern.at(pi) == u'*')
        ++pi;
    return pi == pattern.size();
}
