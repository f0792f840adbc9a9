// The vote tickets on the recording target: pages, rows a page, serials, page
// numbers and the page-break and document-end sequence for printing and for
// the preview; titles and date lines of both windows; the tally's attendance
// sentence and the major's cut; a missing student ending the list.
#include "pagerun.h"

#include "print/committee/ballots.h"

#include <QRegularExpression>

using namespace committeetest;

namespace {

// Serials and page numbers are both drawn as a blank followed by digits, for example " 12", so
// this pattern matches both and the x position tells them apart.
const QRegularExpression number(u"^ \\d+$"_s);

// A ticket drawn for n students with the window's choices.
struct Ticket
{
    // Holds the window choices, the canvas and the recording target that every draw of this ticket
    // writes into, so one Ticket records one run.
    PageRun run;
    // The page printer name handed to draw, either a plain ballot name or the same name under the
    // "frmOutPutBJ." prefix of the college window.
    QString name;

    // With no table given, the table is the kind code followed by 200701.
    // MajorCutAt19AndEmptyCells relies on XS giving "XS200701".
    Ticket(const QString &name, const QString &kind, int n, const QString &table = QString())
        : run(kind, table.isEmpty() ? getKindCode(kind) + u"200701"_s : table)
        , name(name)
    {
        // The students are written into the selected batch table before any draw, so a test can
        // still edit or delete rows between construction and print or preview.
        run.makeList(n, run.tp.state->gTable);
    }

    // Printing with all set asks for every page. With all false only the page at pageIndex is
    // wanted, though the college window and the tally ignore that choice.
    void print(bool all = true, int page = 0)
    {
        run.window.toPrinter = true;
        run.window.allRecords = all;
        run.window.pageIndex = page;
        run.draw(name);
    }
    // Only toPrinter and pageIndex change, and allRecords keeps whatever it was, because a preview
    // always shows the single page pageIndex.
    void preview(int page)
    {
        run.window.toPrinter = false;
        run.window.pageIndex = page;
        run.draw(name);
    }

    // Serials (in the first column) and the page number (right-aligned far
    // right) of page n of the log.
    QStringList serials(int page) const
    {
        QStringList out;
        // A serial sits less than 3 em from the canvas origin and a page number more than 30 em,
        // so the gap between the two keeps row numbers and the page number apart.
        for (const Entry &e : run.target.page(page))
            if (e.type == Entry::Text && number.match(e.text).hasMatch() && (e.x - run.canvas.orgX) / em < 3)
                out.append(e.text.trimmed());
        return out;
    }
    QString pageNumber(int page) const
    {
        // Returns the first number found far right, or an empty string when the page has none. The
        // past-the-end and deleted-student cases rely on that.
        for (const Entry &e : run.target.page(page))
            if (e.type == Entry::Text && number.match(e.text).hasMatch() && (e.x - run.canvas.orgX) / em > 30)
                return e.text;
        return QString();
    }
    int pages() const
    {
        int n = 0;
        // Pages are counted until the first empty page, so the count assumes the pages a run
        // records are contiguous.
        while (!run.target.page(n).isEmpty())
            ++n;
        return n;
    }
    QString breaks() const
    {
        QString out;
        // Texts and lines are skipped. The expected strings show that the end after the last page
        // is not recorded inside the call, so a one-page run gives an empty string.
        for (const Entry &e : run.target.log())
            if (e.type == Entry::NewPage)
                out += u'N';
            else if (e.type == Entry::EndDoc)
                out += u'E';
        return out;
    }
};

// Both ends are inclusive, so (26, 26) gives {"26"} and a from above to gives an empty list.
QStringList serialRange(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(QString::number(i));
    return out;
}

} // namespace

TEST(Ballots, PagesRowsSerialsAndBreaks)
{
    // The master ballot holds 25 rows a page and breaks pages inside one document (N). The
    // doctoral ballot holds 33 rows and ends a document after each full page (E). The tally plans
    // 30, 35 and then 36 rows, so 101 students fill 30 + 35 + 36 and 102 would need a fourth page.
    const struct
    {
        QString ticket;
        QString kind;
        int students;
        QList<std::pair<int, int>> pages;   // first and last serial of each printed page
        QString breaks;                     // page breaks (N) and document ends (E) inside the call
    } cases[] = {
        {u"pageBallotMaster"_s, XS, 25, {{1, 25}}, u""_s},
        {u"pageBallotMaster"_s, XS, 26, {{1, 25}, {26, 26}}, u"N"_s},
        {u"pageBallotMaster"_s, ZS, 50, {{1, 25}, {26, 50}}, u"N"_s},
        {u"pageBallotMaster"_s, TS, 51, {{1, 25}, {26, 50}, {51, 51}}, u"NN"_s},
        {u"pageBallotDoctor"_s, XB, 33, {{1, 33}}, u""_s},
        {u"pageBallotDoctor"_s, XB, 34, {{1, 33}, {34, 34}}, u"E"_s},
        {u"pageBallotDoctor"_s, XB, 100, {{1, 33}, {34, 66}, {67, 99}, {100, 100}}, u"EEE"_s},
        {u"pageBallotTally"_s, XS, 30, {{1, 30}}, u""_s},
        {u"pageBallotTally"_s, XS, 31, {{1, 30}, {31, 31}}, u"E"_s},
        {u"pageBallotTally"_s, XB, 65, {{1, 30}, {31, 65}}, u"E"_s},
        {u"pageBallotTally"_s, XS, 66, {{1, 30}, {31, 65}, {66, 66}}, u"EE"_s},
        {u"pageBallotTally"_s, XS, 101, {{1, 30}, {31, 65}, {66, 101}}, u"EE"_s},
        {u"frmOutPutBJ.pageBallotMaster"_s, XS, 26, {{1, 25}, {26, 26}}, u"N"_s},
        {u"frmOutPutBJ.pageBallotDoctor"_s, XB, 34, {{1, 33}, {34, 34}}, u"E"_s},
        {u"frmOutPutBJ.pageBallotTally"_s, XS, 66, {{1, 30}, {31, 65}, {66, 66}}, u"EE"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(c.ticket + u" "_s + QString::number(c.students)).toStdString());
        // Each case starts from a fresh table and an empty log, so entries from earlier cases
        // cannot mix in.
        Ticket printed(c.ticket, c.kind, c.students);
        printed.print();
        EXPECT_EQ(printed.breaks(), c.breaks);
        // This is an assertion so that the page loop below never reads pages the run did not
        // record.
        ASSERT_EQ(printed.pages(), c.pages.size());
        for (int p = 0; p < c.pages.size(); ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(printed.serials(p), serialRange(c.pages[p].first, c.pages[p].second));
            // Page numbers are 1-based and carry the same leading blank as the serials.
            EXPECT_EQ(printed.pageNumber(p), u' ' + QString::number(p + 1));
            // The preview of page p shows exactly the students of printed page p.
            Ticket shown(c.ticket, c.kind, c.students);
            shown.preview(p);
            // A preview never breaks a page or ends a document, whatever the ticket.
            EXPECT_EQ(shown.breaks(), QString());
            EXPECT_EQ(shown.serials(0), printed.serials(p));
            EXPECT_EQ(shown.pageNumber(0), printed.pageNumber(p));
        }
        // After printing, the target is left at 11 points, not bold, with line width 6.
        EXPECT_DOUBLE_EQ(printed.run.target.fontSize(), 11);
        EXPECT_FALSE(printed.run.target.fontBold());
        EXPECT_DOUBLE_EQ(printed.run.target.drawWidth(), 6);
    }
}

TEST(Ballots, APagePrintedAloneKeepsItsOwnNumber)
{
    const struct
    {
        QString ticket;
        QString kind;
        int students;
        int page;
        int first, last;
    } cases[] = {
        {u"pageBallotMaster"_s, XS, 60, 2, 51, 60},
        {u"pageBallotDoctor"_s, XB, 120, 2, 67, 99},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ticket.toStdString());
        Ticket t(c.ticket, c.kind, c.students);
        // With all false and page 2, only the third page is drawn: master rows 51..60 of 60 (25 a
        // page) and doctoral rows 67..99 of 120 (33 a page).
        t.print(false, c.page);
        EXPECT_EQ(t.breaks(), QString());
        EXPECT_EQ(t.serials(0), serialRange(c.first, c.last));
        // The lone page keeps its place in the whole list, so its number reads " 3" rather than "
        // 1".
        EXPECT_EQ(t.pageNumber(0), u" 3"_s);
    }
    // The college window prints every page, whatever page its list shows.
    Ticket college(u"frmOutPutBJ.pageBallotMaster"_s, XS, 60);
    // 60 students at 25 a page make three pages, hence two page breaks even though page 1 was
    // chosen.
    college.print(false, 1);
    EXPECT_EQ(college.breaks(), u"NN"_s);
    EXPECT_EQ(college.pageNumber(2), u" 3"_s);
    // The tally always prints every page too.
    Ticket tally(u"pageBallotTally"_s, XS, 40);
    // 40 students split 30 + 10, so the tally ends one document between its two pages.
    tally.print(false, 1);
    EXPECT_EQ(tally.breaks(), u"E"_s);
}

TEST(Ballots, EmptyGridPreviewPastTheEndAndAMissingStudent)
{
    for (const QString &name : {u"pageBallotMaster"_s, u"pageBallotDoctor"_s, u"pageBallotTally"_s}) {
        SCOPED_TRACE(name.toStdString());
        const QString kind = name == u"pageBallotDoctor"_s ? XB : XS;
        {
            // With no students nothing is recorded at all, not even a page number.
            Ticket t(name, kind, 0);
            t.print();
            EXPECT_TRUE(t.run.target.log().isEmpty());
        }
        {
            // A page past the students: the page number and the notes only.
            Ticket t(name, kind, 25);
            // 25 students fit on page 1 of every ticket, so page index 5 has no rows. It still
            // shows the page number " 6" but draws no lines.
            t.preview(5);
            EXPECT_EQ(t.pageNumber(0), u" 6"_s);
            EXPECT_TRUE(t.run.target.lines().isEmpty());
            EXPECT_TRUE(t.serials(0).isEmpty());
        }
        {
            // The fifth student was deleted: four rows, then the foot; nothing later.
            Ticket t(name, kind, 100);
            // The table name comes from the state and is quoted before it goes into the SQL text.
            t.run.exec(u"DELETE FROM "_s + quoteIdent(t.run.tp.state->gTable) + u" WHERE xh = 'S0005'"_s);
            t.print();
            EXPECT_EQ(t.pages(), 1);
            // Drawing stops at the first serial without a row instead of skipping it, so 100
            // students yield only rows 1..4.
            EXPECT_EQ(t.serials(0), serialRange(1, 4));
            EXPECT_EQ(t.pageNumber(0), u" 1"_s);
            EXPECT_EQ(t.breaks(), QString());
        }
    }
}

TEST(Ballots, TitlesAndDateLines)
{
    // The table's last two digits pick which half of the year the title names (01 and 02 give
    // different texts). gBJRQ fills the date line, and choices stand for the window's combo texts.
    const struct
    {
        QString ticket;
        QString kind;
        QString table;
        QHash<QString, QString> choices;
        QString date;   // gBJRQ
        QStringList head;   // the texts before the column headers
    } cases[] = {
        {u"pageBallotMaster"_s, XS, u"XS200701"_s, {{u"comboCX"_s, u"按学部"_s}, {u"comboValue"_s, u" 信息学部 "_s}},
         u"2007年6月1日"_s,
         {u"Halvenor2007年上学期信息学部"_s, u"学位评定分委员会授予硕士学位表决票(学历硕士)"_s,
          u"表决日期:2007年6月1日"_s}},
        {u"pageBallotMaster"_s, ZS, u"ZS200702"_s, {{u"comboCX"_s, u"按学部"_s}, {u"comboValue"_s, u"全部"_s}},
         QString(),
         {u"Halvenor2007年下学期"_s, u"学位评定分委员会授予硕士学位表决票(专业硕士)"_s, u"表决日期:"_s}},
        {u"pageBallotMaster"_s, TS, u"TS200701"_s, {{u"comboCX"_s, u"按导师"_s}, {u"comboValue"_s, u"王"_s}},
         QString(), {u"Halvenor2007年上学期"_s, u"学位评定分委员会授予硕士学位表决票(同等学力)"_s, u"表决日期:"_s}},
        {u"frmOutPutBJ.pageBallotMaster"_s, XS, u"XS200702"_s, {{u"comboFWH"_s, u"信息分委员会"_s}},
         u"不印出"_s,
         {u"Halvenor2007年下半年信息分委员会"_s, u"学位评定分委员会授予硕士学位表决票(学历硕士)"_s,
          u"表决日期:       年    月    日"_s}},
        {u"frmOutPutBJ.pageBallotMaster"_s, XS, u"XS200701"_s, {}, QString(),
         {u"Halvenor2007年上半年"_s, u"学位评定分委员会授予硕士学位表决票(学历硕士)"_s,
          u"表决日期:       年    月    日"_s}},
        {u"pageBallotDoctor"_s, XB, u"XB200701"_s,
         {{u"Combo1"_s, u"打印校博士学位表决票"_s}, {u"comboCX"_s, u"按学部"_s}, {u"comboValue"_s, u"理学部"_s}},
         u"6月1日"_s, {u"Halvenor学位评定委员会授予博士学位表决票"_s, u"表决日期: 6月1日"_s}},
        {u"pageBallotDoctor"_s, XB, u"XB200701"_s,
         {{u"Combo1"_s, u"打印学部博士学位表决票"_s}, {u"comboCX"_s, u"按学部"_s}, {u"comboValue"_s, u"理学部"_s}},
         QString(), {u"Halvenor理学部学位评定分委员会授予博士学位表决票"_s, u"表决日期: "_s}},
        {u"pageBallotDoctor"_s, XB, u"XB200701"_s,
         {{u"Combo1"_s, u"打印学部博士学位表决票"_s}, {u"comboCX"_s, u"按学号"_s}, {u"comboValue"_s, u"XB01"_s}},
         QString(), {u"Halvenor学位评定分委员会授予博士学位表决票"_s, u"表决日期: "_s}},
        {u"frmOutPutBJ.pageBallotDoctor"_s, XB, u"XB200702"_s, {{u"comboFWH"_s, u"材料分委员会"_s}}, u"不印出"_s,
         {u"Halvenor2007下半年材料分委员会"_s, u"学位评定分委员会授予博士学位表决票"_s,
          u"表决日期:       年    月    日"_s}},
        {u"frmOutPutBJ.pageBallotDoctor"_s, XB, u"XB200701"_s, {}, QString(),
         {u"Halvenor2007上半年"_s, u"学位评定分委员会授予博士学位表决票"_s, u"表决日期:       年    月    日"_s}},
        {u"pageBallotTally"_s, XB, u"XB200702"_s, {{u"comboValue"_s, u"全部"_s}}, QString(),
         {u"Halvenor2007下半年全部"_s, u"学位评定分委员会授予博士学位表决统计票"_s}},
        {u"pageBallotTally"_s, ZS, u"ZS200701"_s, {{u"comboValue"_s, u" 信息 "_s}}, QString(),
         {u"Halvenor2007上半年 信息 "_s, u"学位评定分委员会授予专业硕士学位表决统计票"_s}},
        {u"frmOutPutBJ.pageBallotTally"_s, TS, u"TS200701"_s,
         {{u"comboFWH"_s, u"管理分委员会"_s}, {u"comboValue"_s, u"不印出"_s}}, QString(),
         {u"Halvenor2007上半年管理分委员会"_s, u"学位评定分委员会授予硕士学位表决统计票"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(c.ticket + u" "_s + c.table).toStdString());
        // One student is enough, because the head texts are drawn before any row.
        Ticket t(c.ticket, c.kind, 1, c.table);
        t.run.tp.state->gBJRQ = c.date;
        // The choices replace every combo text, so a key left out of a case is absent rather than
        // kept from a default.
        t.run.window.texts = c.choices;
        t.preview(0);
        const QStringList texts = textsOf(t.run.target.log());
        // This is checked first so that mid compares the whole expected head and not a shorter
        // slice.
        ASSERT_GE(texts.size(), c.head.size());
        EXPECT_EQ(texts.mid(0, c.head.size()), c.head);
    }
}

TEST(Ballots, MasterBallotGeometryAndOrigin)
{
    // Two students are enough to give rows 1 and 2, whose topics the checks below locate.
    Ticket t(u"pageBallotMaster"_s, XS, 2);
    t.print();
    // Printing sets the origin 576, 0 whatever the caller set.
    EXPECT_DOUBLE_EQ(t.run.canvas.orgX, 576);
    EXPECT_DOUBLE_EQ(t.run.canvas.orgY, 0);
    const auto texts = t.run.placed(0);
    // Returns the first text that matches. When none matches it records a failure and returns the
    // first text, so the remaining checks still run.
    auto find = [&](const QString &text) {
        for (const auto &p : texts)
            if (p.text == text)
                return p;
        ADD_FAILURE() << text.toStdString();
        return texts.first();
    };
    const auto title = find(u"Halvenor2007年上学期"_s);
    EXPECT_TRUE(title.bold);
    EXPECT_DOUBLE_EQ(title.size, 13);
    // The title is drawn at 13 points, so its width in 11-point characters is scaled by 13/11 and
    // centred on a 58-character span. A 22-character title, for example, would start at (58 − 26)
    // / 2 = 16 em.
    EXPECT_NEAR(title.x * em + orgX - 576, (58 - widthW(title.text) * 13 / 11) / 2 * em, 1e-6);
    EXPECT_DOUBLE_EQ(find(u"表决日期:"_s).size, 10);
    EXPECT_NEAR(find(u"表决日期:"_s).x * em + orgX - 576, 50.5 * em, 1e-6);
    EXPECT_NEAR(find(u"题目1"_s).x * em + orgX - 576, 13.5 * em, 1e-6);
    // Successive rows are 1.5 em apart: 5.75 for the first topic and 7.25 for the second.
    EXPECT_NEAR(find(u"题目1"_s).y, 5.75, 1e-9);
    EXPECT_NEAR(find(u"题目2"_s).y, 7.25, 1e-9);
    EXPECT_NEAR(find(u"数学"_s).x * em + orgX - 576, 45.5 * em, 1e-6);
    // The page number ends half a character before x 68, at y 48.
    auto n = texts.first();
    // The serial " 1" and the page number " 1" have the same text. The page number is drawn later,
    // so keeping the last match picks it.
    for (const auto &p : texts)
        if (p.text == u" 1"_s)
            n = p;   // the serial " 1" comes first, the page number after the rows
    // The page number is right-aligned, so its start is 67.5 minus its own width.
    EXPECT_NEAR(n.x * em + orgX - 576, (67.5 - widthW(u" 1"_s)) * em, 1e-6);
    EXPECT_NEAR(n.y, 48.25, 1e-9);
    // Frame 12 wide at x 0..69, y 3..43; column rules and 25 row rules at 6.
    QList<double> columns, rows;
    int frame = 0;
    for (const Entry &e : t.run.target.lines()) {
        // Lines of width 12 make up the outer frame, and every other line must be a width-6 rule.
        if (e.width == 12) {
            ++frame;
            continue;
        }
        EXPECT_DOUBLE_EQ(e.width, 6);
        // A line whose ends share x is a column rule, and its position is measured from the forced
        // origin 576.
        if (e.x == e.x2)
            columns.append((e.x - 576) / em);
        else
            rows.append(e.y / em);
    }
    EXPECT_EQ(frame, 4);
    EXPECT_EQ(columns, (QList<double>{3, 8, 13, 45, 63}));
    ASSERT_EQ(rows.size(), 25);
    EXPECT_DOUBLE_EQ(rows.first(), 5.5);
    // Twenty-five rules 1.5 em apart run from 5.5 to 5.5 + 24 × 1.5 = 41.5.
    EXPECT_DOUBLE_EQ(rows.last(), 41.5);

    // The college doctoral ballot takes the origin it is given.
    Ticket d(u"frmOutPutBJ.pageBallotDoctor"_s, XB, 1);
    d.print();
    // Unlike the master ballot, the college doctoral ballot leaves the canvas origin as the test
    // set it.
    EXPECT_DOUBLE_EQ(d.run.canvas.orgX, orgX);
    EXPECT_DOUBLE_EQ(d.run.canvas.orgY, orgY);
    const auto dt = d.run.placed();
    EXPECT_NEAR(dt[0].y, -1.2 + 0.25, 1e-9);   // the first title line above the origin
    EXPECT_NEAR(dt[2].x, 26.5, 1e-9);          // the blank date form
}

TEST(Tally, AttendanceSentenceCut)
{
    const struct
    {
        int length;
        QString firstEnd;
        QString second;
    } cases[] = {
        {0, u"投票结果有效"_s, u"。"_s},
        {6, u"名，"_s, u"投票结果有效。"_s},
        {7, u"名，"_s, u"投票结果有效。"_s},
        {22, u"委员     名，"_s, u"本次会议实到委员     名，投票结果有效。"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        // The name repeats one character, so only its length decides the cut.
        const QString v(c.length, u'学');
        // The sentence is split into two lines, and the cut moves earlier as the name grows. At
        // length 22 the second line already begins at 本次会议, while at 0 it holds only the final
        // mark.
        const auto [first, second] = attendanceLines(v);
        EXPECT_TRUE(first.endsWith(c.firstEnd)) << first.toStdString();
        EXPECT_EQ(second, c.second);
        // Wherever the cut falls, the two parts rejoin into the full sentence with the name inside
        // the brackets.
        EXPECT_EQ(first + second,
                  u"    本届（"_s + v + u"）学位评定分委员会实有委员     名，本次会议实到委员     名，投票结果有效。"_s);
    }
}

TEST(Tally, MajorCutAt19AndEmptyCells)
{
    Ticket t(u"pageBallotTally"_s, XS, 3);
    const QString m19 = QString(19, u'甲');
    // Bound parameters carry the 20-character name, so the test sees whether the drawn major is
    // cut to 19.
    t.run.exec(u"UPDATE \"XS200701\" SET hsxwzymc = ? WHERE xh = 'S0001'"_s, {QString(m19 + u"乙"_s)});
    t.run.exec(u"UPDATE \"XS200701\" SET hsxwzymc = ?, dsxm = NULL WHERE xh = 'S0002'"_s, {m19});
    t.preview(0);
    const QStringList texts = textsOf(t.run.target.log());
    // Both the cut 20-character name and the untouched 19-character name come out as the same 19
    // characters.
    EXPECT_EQ(texts.count(m19), 2);
    EXPECT_FALSE(texts.contains(QString(m19 + u"乙"_s)));
    EXPECT_EQ(texts.count(u"导师"_s), 2);   // the second student's supervisor cell is blank
    // Head block, signature rules, the table from 15.2 with 30 row rules.
    QList<double> rules;
    // Only horizontal width-6 rules spanning 0..42 em from the origin count as table row rules,
    // which leaves out the head and signature lines.
    for (const Entry &e : t.run.target.lines())
        if (e.y == e.y2 && (e.x - orgX) / em == 0 && (e.x2 - orgX) / em == 42 && e.width == 6)
            rules.append((e.y - orgY) / em);
    ASSERT_EQ(rules.size(), 30);
    EXPECT_NEAR(rules.first(), 17.7, 1e-9);
    // Thirty rules 1.5 em apart run from 17.7 to 17.7 + 29 × 1.5 = 61.2.
    EXPECT_NEAR(rules.last(), 61.2, 1e-9);
}

TEST(Ballots, TheDoctoralTicketTakesAStudentsRowsInDivisionOrder)
{
    // A table without the unique key (handed-in data) holds the student twice:
    // the ticket takes the first row by division.
    Ticket t(u"pageBallotDoctor"_s, XB, 1);
    const QString table = quoteIdent(t.run.tp.state->gTable);
    // The added division column is what gives the ticket an order among duplicate rows of one
    // student.
    t.run.exec(u"ALTER TABLE "_s + table + u" ADD COLUMN szxb TEXT"_s);
    t.run.exec(u"UPDATE "_s + table + u" SET szxb = '理学部'"_s);
    // The second S0001 row differs only in its division and names, so whichever name appears shows
    // which row the ticket took.
    t.run.exec(u"INSERT INTO "_s + table + u" (xh, xm, dsxm, hbzymc, szxb) VALUES ('S0001', '甲', '乙', '丙', '人文学部')"_s);
    t.preview(0);
    const QStringList texts = textsOf(t.run.target.log());
    EXPECT_TRUE(texts.contains(u"甲"_s));
    EXPECT_FALSE(texts.contains(u"学生1"_s));
    // Without the division column the ticket still lists the student.
    Ticket plain(u"pageBallotDoctor"_s, XB, 1);
    // A table without szxb must still produce the student's row.
    plain.preview(0);
    EXPECT_TRUE(textsOf(plain.run.target.log()).contains(u"学生1"_s));
}
