#pragma once

#include <QString>

class QFrame;
class QLabel;
class QWidget;

// Controls the exchange windows place in twips.

// A label of the given colour at (left, top), as wide and high as its text.
// The window's font draws an underscore below its own descent, and the labels
// name files and tables with underscores: the text starts at the top, with
// room for them beneath.
QLabel *colouredLabel(const QString &text, const QString &color, QWidget *parent, int left, int top);

// A sunken panel at a rectangle given in twips.
QFrame *sunkenFrame(QWidget *parent, int left, int top, int width, int height);
