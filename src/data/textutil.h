#pragma once

#include <QDate>
#include <QString>

#include <optional>

class Messenger;

// The value with blanks around it removed and "0" put in front until it is
// width characters long. A longer value is returned unchanged and *ok set to
// false (nothing is cut).
QString padZero(const QString &value, int width, bool *ok = nullptr);
QString padZero(qint64 value, int width, bool *ok = nullptr);

// The text with blanks (only blanks, never tabs or line breaks) removed at both
// ends: how typed and stored values are trimmed everywhere.
QString trimBlanks(const QString &text);

// Display width: 1 for a character GBK writes as one byte, 2 for one it writes as two.
qint16 ansiWidth(const QString &text);

// True when the type letter is not "R", or when the value names a real day.
bool isDateOK(const QString &value, const QString &typeLetter);

// The whole number a typed text stands for: decimal digits with an optional
// sign and blanks around, and an optional decimal point followed by zeros only
// ("1.", "1.0"), so that the text stores as a 16-bit whole number. No value for
// any other text (a fraction, a letter, empty) or outside -32768..32767.
std::optional<qint16> wholeNumberValue(const QString &text);

// Shows the input-error box for a column type letter ("R", "N", "C"; any other: empty text).
void showInputError(Messenger &msg, const QString &typeLetter);

// ---- dates ---------------------------------------------------------------
// Dates are stored as ISO "YYYY-MM-DD" and shown, typed and printed as
// "YYYY年MM月DD日". parseDate reads either form (also with "/" or "." as
// separators and one-digit months and days); an invalid QDate otherwise.
QDate parseDate(const QString &text);
// The stored form of a typed or shown date; empty when the text is no date.
QString dateToIso(const QString &text);
// The shown form "YYYY年MM月DD日" of a stored or typed date; the text itself when it is no date.
QString dateToDisplay(const QString &text);
QString dateToDisplay(const QDate &date);
