// The degree list's whole recording, entry by entry at full precision, held
// against a stored recording: every text with its place and font, every line
// with its ends and width, every page break. Any change to what the list
// draws, or to the order it draws it in, shows here.
#include "committeefixture.h"
#include "pagerun.h"

#include <QFile>

using namespace committeetest;

namespace {

QString num(double v)
{
    return QString::number(v, 'g', 17);
}

QStringList serialize(const QList<Entry> &log)
{
    QStringList out;
    for (const Entry &e : log) {
        const QString font = e.fontName + u' ' + num(e.fontSize) + (e.bold ? u" b"_s : QString())
                             + (e.underline ? u" u"_s : QString()) + (e.landscape ? u" l"_s : QString());
        switch (e.type) {
        case Entry::Text:
            out.append(u"text "_s + num(e.x) + u' ' + num(e.y) + u' ' + num(e.width) + u' ' + num(e.height)
                       + u" ["_s + font + u"] "_s + e.text);
            break;
        case Entry::Line:
            out.append(u"line "_s + num(e.x) + u' ' + num(e.y) + u' ' + num(e.x2) + u' ' + num(e.y2) + u" w "_s
                       + num(e.width));
            break;
        case Entry::NewPage: out.append(u"newpage"_s); break;
        case Entry::EndDoc: out.append(u"enddoc"_s); break;
        case Entry::Clear: out.append(u"clear"_s); break;
        }
    }
    return out;
}

// The stored recording's sections: "== name" heads each.
QHash<QString, QStringList> storedRecordings()
{
    QHash<QString, QStringList> out;
    QFile f(qEnvironmentVariable("OSTREVIN_SOURCE_DIR") + u"/tests/print/committee/degreelist27.txt"_s);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QString section;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.startsWith(u"== "_s))
            section = line.mid(3);
        else if (!line.isEmpty())
            out[section].append(line);
    }
    return out;
}

// 27 students printed whole at a base font size, as the print run draws them.
QStringList record27(RecordingTarget::Metrics metrics, double size, int missingAt)
{
    PageRun run(XS);
    run.makeList(27);
    if (missingAt > 0)
        run.window.students[missingAt - 1] = u"S9999"_s;
    run.window.toPrinter = true;
    run.window.allRecords = true;
    RecordingTarget target(metrics);
    target.setFontName(u"宋体"_s);
    target.setFontSize(size);
    run.canvas.orgX = orgX;
    run.canvas.orgY = orgY;
    run.canvas.measure(target);
    const PageEntry *e = PageRegistry::instance().find(u"pageDegreeList"_s);
    if (!e)
        return {};
    PageContext context{run.canvas, run.record, *run.tp.state, QDate(2007, 6, 15), &run.cuts, &run.window};
    e->print(context, target, 6);
    return serialize(target.log());
}

} // namespace

TEST(DegreeListRecording, TwentySevenStudentsEntryByEntry)
{
    const auto stored = storedRecordings();
    ASSERT_FALSE(stored.isEmpty());
    const struct
    {
        const char *name;
        RecordingTarget::Metrics metrics;
        double size;     // the base font: 10.37 pt puts nothing on whole twips
        int missingAt;   // the student (from 1) no longer in the table; 0 none
    } cases[] = {
        {"ideal metrics", RecordingTarget::IdealMetrics, 11, 0},
        {"font metrics at 10.37 pt", RecordingTarget::RealFontMetrics, 10.37, 0},
        // The first student of page two is gone: page two keeps its head and number, no row.
        {"student 27 missing", RecordingTarget::IdealMetrics, 11, 27},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList expected = stored.value(QString::fromLatin1(c.name));
        ASSERT_FALSE(expected.isEmpty());
        const QStringList actual = record27(c.metrics, c.size, c.missingAt);
        EXPECT_EQ(actual.size(), expected.size());
        for (qsizetype i = 0; i < qMin(actual.size(), expected.size()); ++i) {
            if (actual.at(i) != expected.at(i)) {
                ADD_FAILURE() << "entry " << i << ": " << actual.at(i).toStdString() << " instead of "
                              << expected.at(i).toStdString();
                break;
            }
        }
    }
}
