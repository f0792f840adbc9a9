#pragma once

#include <QFont>
#include <QString>

class QWidget;

// "宋体" at a point size (served by the font substitution made at start-up).
QFont songTi(qreal pointSize, bool bold = false);
// "隶书" at a point size, falling back to a brush or serif face the machine has.
QFont liShu(qreal pointSize, bool bold = false);

// Gives the window and every control in it the font, as the windows do when they load.
void setWindowFonts(QWidget *window, const QFont &font);
