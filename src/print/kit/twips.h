#pragma once

#include <QRect>

// Window layouts are given in twips (1440 per inch); on the screen they are
// laid out at its logical resolution.
int twipsToPixels(int twips);
QRect twipsRect(int left, int top, int width, int height);
