#pragma once

class QString;

// Font families the program's windows and pages ask for, served by the fonts
// a Debian machine has: "宋体" by AR PL UMing CN. Made once at start-up.
void applyFontSubstitutions();

// The font family that serves a family name of the program's documents.
QString servingFamily(const QString &family);
