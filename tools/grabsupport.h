#pragma once

// What the grab tools share: a messenger that answers every box with its
// default, the start of a tool (offscreen drawing, the output folder), a
// temporary program folder and the filling of a batch table row by row. Each
// tool is its own executable, so everything here is inline.

#include "data/database.h"
#include "data/kinddb.h"
#include "data/messenger.h"
#include "data/programfolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <optional>

namespace grabsupport {

// Prints each box to stderr and answers it with its default.
class SilentMessenger : public Messenger
{
public:
    Answer show(Icon, const QString &, const QString &text, Buttons, Answer def) override
    {
        std::fprintf(stderr, "box: %s\n", qPrintable(text));
        return def;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return {}; }
    bool printDialog(QPrinter *, QWidget *) override { return false; }
};

// Draws offscreen unless a platform is named; call before the application starts.
inline void preferOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The output folder named on the command line, made and absolute; none (after
// the usage line) when the command line names none.
inline std::optional<QString> outputFolder(int argc, char *argv[], const char *tool)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", tool);
        return std::nullopt;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(out);
    return out;
}

// Shows the widget, lets it settle and saves its picture as `name` in `dir`.
inline void grab(QWidget *w, const QString &dir, const QString &name)
{
    w->show();
    QApplication::processEvents();
    w->grab().save(QDir(dir).filePath(name));
}

// Chooses the item `text` of the box as a user's pick does.
inline void choose(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
    emit box->activated(box->currentIndex());
}

// A temporary program folder with its database folder, removed at the end.
struct ProgramSandbox
{
    QTemporaryDir dir;
    ProgramFolder folder{dir.path()};
    ProgramSandbox() { QDir().mkpath(folder.databaseDir()); }
};

// Copies the build's management database (app/ beside the tool) into the folder.
inline bool copyManagementDb(const ProgramFolder &folder)
{
    if (QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/app/database/dbmanage.mdb"),
                    folder.managementDb()))
        return true;
    std::fprintf(stderr, "no management database beside the tool\n");
    return false;
}

// Stores one row of `table`: each column gets what `value` gives it; a column
// it gives nothing (no value at all) is left out.
inline bool insertRow(Database &db, const QString &table, const QList<BatchColumn> &columns,
                      const std::function<std::optional<QVariant>(const BatchColumn &)> &value)
{
    QStringList cols, marks;
    QVariantList values;
    for (const BatchColumn &c : columns) {
        const std::optional<QVariant> v = value(c);
        if (!v)
            continue;
        cols.append(quoteIdent(c.name));
        marks.append(QLatin1Char('?') + QString::number(marks.size() + 1));
        values.append(*v);
    }
    const bool stored = db.exec(QStringLiteral("INSERT INTO ") + quoteIdent(table) + QStringLiteral(" (")
                                    + cols.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                                    + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                                values);
    if (!stored)
        std::fprintf(stderr, "row not stored: %s\n", qPrintable(db.lastError().description));
    return stored;
}

} // namespace grabsupport
