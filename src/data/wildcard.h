#pragma once

#include <QString>

// The patterns users type into the query builder's LIKE:
//   *        any run of characters, also none
//   ?        any one character
//   #        any one digit 0-9
//   [list]   any one character of the list; a-z in it stands for a range
//   [!list]  any one character not in the list
// Every other character stands for itself; letters compare without regard
// to case. A "[" without its "]" stands for itself. The whole text must match.
bool wildcardMatch(const QString &pattern, const QString &text);

// The SQL function the database layer registers on every connection:
// wildmatch(pattern, value) is 1 or 0, and NULL when either is NULL, so a
// row without a value never matches. Values that are numbers are matched by
// their text.
inline constexpr char kWildcardFunction[] = "wildmatch";
