#pragma once

#include "data/programfolder.h"

#include <QString>
#include <QStringList>

#include <optional>

// Long texts are kept in text files already cut into lines by display width
// (ansiWidth): a line of the given width or more goes on in the next line,
// any shorter line (also an empty one) ends a paragraph. The thesis abstract
// file holds the Chinese abstract, a line "END CN" and the foreign-language
// abstract, each cut at width 70.

inline constexpr int kAbstractLineWidth = 70;

// The line that separates the Chinese from the foreign-language abstract.
QString abstractSeparator();

// Cuts a text into file lines. Paragraphs end at a line break (CR LF or LF;
// a lone CR is dropped); within a paragraph a line is written as soon as its
// width reaches lineWidth. A paragraph that ends exactly where a line was cut
// gives an empty line, so every text gives at least one line.
QStringList wrapText(const QString &text, int lineWidth);

// The text that wrapText cut into these lines, paragraphs separated by "\n"
// (no line break after the last one): wrapText(unwrapLines(l, w), w) == l for
// every l that wrapText wrote, and unwrapLines(wrapText(t, w), w) is t with
// its line breaks written as "\n".
QString unwrapLines(const QStringList &lines, int lineWidth);

struct AbstractTexts
{
    QString chinese;
    QString foreign;
};

// The lines of an abstract file for the two texts.
QStringList abstractFileLines(const QString &chinese, const QString &foreign);
// The two texts of an abstract file's lines: everything before the first
// "END CN" line is the Chinese abstract, everything after it the foreign one
// (which is empty when there is no such line).
AbstractTexts abstractTextsFromLines(const QStringList &lines);

// Writes the abstract file (GBK, CR LF, replacing the old file atomically,
// creating missing folders). False when it cannot be written or a character
// has no GBK form: the old file then stays and *error says why.
bool writeAbstractFile(const QString &path, const QString &chinese, const QString &foreign,
                       QString *error = nullptr);
// Reads an abstract file. A missing file gives two empty texts; no value when
// the file exists but cannot be read.
std::optional<AbstractTexts> readAbstractFile(const QString &path);

// The abstract file of a student of a batch table (data/lunwen/<memo folder>/<xh>.lw,
// found without regard to case); no value when the table or the student
// number cannot name a file inside the data folder.
std::optional<QString> abstractFilePath(const ProgramFolder &folder, const QString &table, const QString &xh);
