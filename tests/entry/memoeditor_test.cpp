// The memo editor opened from the four entry windows over the shipped
// management database: typed with real key events, saved into its file,
// named in the record, read back; its notes, label and caption per window
// and button; the width warning and the typing limit; and the saves that
// cannot be made.
#include "kindfixture.h"
#include "modalscript.h"

#include "data/memofile.h"
#include "data/textfile.h"
#include "entry/entrywindows.h"
#include "entry/frmmemo.h"
#include "filebytes.h"
#include "widgets/recordgrid.h"

#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kindfixture;

namespace {

struct KindCase
{
    int kind;
    const char *code;
    int resultsBox;       // the boxes the memo names go into
    int resolutionBox;
    QString resultsNote;
    QString resolutionNote;   // as the notes box shows it
};

const QString kShortNote = u"注意：字数限制在1000字以内。"_s;
const QString kResolutionNote = u"注意：字数限制在200 - 500字以内。"_s;

const QList<KindCase> &kindCases()
{
    // Built once on the first call and shared by every test that loops over the kinds; kind 4 is
    // not listed, so no test here opens it.
    static const QList<KindCase> cases = {
        {1, "XS", 108, 109, kShortNote,
         u"注意：字数限制在200 - 500字以内。\n答辩委员会决议应包括以下内容：\n1.论文取得的成果,有无创新之处;\n"
         "2.论文中存在的不足之处;\n3.论文答辩情况综述;\n4.答辩委员会对学位申请者论文答辩的结论。"_s},
        {2, "XB", 112, 113,
         u"注意：填写不超过五篇已正式发表的与论文相关的文章，请注明作者姓名、发表的论文题目、刊物名称及发表时间。"
         "输入内容不得超过十行。"_s,
         u"注意：字数不得超过1000字。\n答辩委员会决议应包括以下内容：\n1.论文取得的成果;\n2.论文的创新点;\n"
         "3.论文中存在的不足之处;\n4.论文答辩情况综述;\n5.答辩委员会对学位申请者论文答辩的结论。"_s},
        {3, "ZS", 108, 109, kShortNote, kResolutionNote},
        {5, "TS", 125, 126, kShortNote, kResolutionNote},
    };
    return cases;
}

// Sends one key event per character, so the editor's per-keystroke handling (typing limit, width
// warning) runs as it would for a user; a newline goes as a Return key press, not as text.
void typeText(QWidget *target, const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(target, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Searches from row 1, leaving row 0 out, and compares column 1 with the student number, then
// selects the cell and calls gridClicked as a click would; with no match it records a non-fatal
// failure, so the caller's later check of box 0 fails.
void clickStudent(EntryWindow &w, const QString &xh)
{
    RecordGrid &grid = w.browseGrid();
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.textMatrix(r, 1) == xh) {
            grid.setCurrentCell(r, 1);
            w.gridClicked();
            return;
        }
    }
    ADD_FAILURE() << "no grid row for " << xh.toStdString();
}

QByteArray gbk(const QString &text)
{
    // Used only for texts whose characters GBK can encode, to build the bytes a memo file is
    // expected to hold.
    return *encodeGbk(text);
}

// The window of a kind opened by the workspace's routine, one student loaded.
struct OpenWindow
{
    explicit OpenWindow(int kind) : fx(kind) {}
    // Clears the dirty flag before closing, so the window is closed over a record it sees as
    // saved; the deferred deletes are then delivered so the window is destroyed while the fixture
    // it uses still exists.
    ~OpenWindow()
    {
        if (w) {
            fx.state().gDirty = false;
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Extra values in more go to the first student; a second student is added so the grid has more
    // than one row. Returns true only when the window opened and box 0 shows 2006001 after the
    // grid click.
    bool open(const QHash<QString, QString> &more = {})
    {
        if (!fx.ready)
            return false;
        fx.addStudent(u"2006001"_s, more);
        fx.addStudent(u"2006002"_s);
        w = qobject_cast<EntryWindow *>(openEntryWindow(fx.state(), fx.host));
        if (!w)
            return false;
        QApplication::setActiveWindow(w);
        clickStudent(*w, u"2006001"_s);
        return w->boxText(0) == u"2006001"_s;
    }
    // A real click on a memo button, its page shown first.
    void clickMemoButton(const QString &button)
    {
        const MemoButtonDef *def = fx.d.memoButton(button);
        // These ASSERTs return from this helper only; the calling test then fails on its own check
        // of ModalScript::ran().
        ASSERT_TRUE(def);
        w->clickTab(fx.d.boxes.at(def->box).page);
        QPushButton *b = w->memoButtonWidget(button);
        ASSERT_TRUE(b && b->isVisible() && b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QString memoPath(const QString &relative) const { return fx.program.path(relative); }
    // Full paths of every file under data, searched recursively; comparing with an empty list
    // proves that nothing was written.
    QStringList dataFiles() const
    {
        QStringList files;
        QDirIterator it(fx.program.path(u"data"_s), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

    ShippedKind fx;
    // QPointer, so the destructor sees null if the window has already been deleted.
    QPointer<EntryWindow> w;
};

// A missing shipped database fails the test at once, since GTEST_FAIL returns from the test body;
// any further arguments go to open as field values for the first student.
#define OPEN_OR_SKIP(o, ...)                                                          \
    if (!(o).fx.ready)                                                                \
        GTEST_FAIL() << "no shipped management database in the build";               \
    ASSERT_TRUE((o).open(__VA_ARGS__))

// Each double-byte character counts two columns, so 40 of them make 80.
const QString kParagraph80 = QString(40, u'研');                 // exactly 80 columns
// 79 single-byte columns plus one double-byte character make 81, so that character straddles
// column 80.
const QString kParagraph81 = QString(79, u'a') + u'果';          // 79 columns and a double-byte character
const QString kParagraph3 = u"第三段，含全角字符。abc"_s;

} // namespace

TEST(MemoEditor, TypedSavedNamedAndReadBackInEachWindow)
{
    const QString typed = kParagraph80 + u'\n' + kParagraph81 + u'\n' + kParagraph3;
    // In the file each typed newline becomes a blank line (CRLF CRLF), and the last paragraph ends
    // in a single CRLF; three paragraphs give two blank lines between them.
    const QByteArray bytes = gbk(kParagraph80 + u"\r\n\r\n"_s + kParagraph81 + u"\r\n\r\n"_s + kParagraph3 + u"\r\n"_s);
    struct Button
    {
        const char16_t *name;
        const char16_t *folder;
        const char16_t *extension;
        const char16_t *title;
        const char16_t *column;
    };
    // Each row gives the memo button, its folder under data, the file extension, the title shown
    // in the editor and the record column of the box it fills.
    const Button buttons[] = {
        {u"commCG", u"chengguo", u".CG", u"研究生在学期间科研成果", u"Zxkycg"},
        {u"commJY", u"jueyi", u".JY", u"答辩委员会决议", u"Dwhjy"},
    };
    for (const KindCase &k : kindCases()) {
        for (const Button &b : buttons) {
            const QString button = QString::fromUtf16(b.name);
            SCOPED_TRACE(std::string(k.code) + " " + button.toStdString());
            OpenWindow o(k.kind);
            OPEN_OR_SKIP(o);
            const int box = button == u"commCG"_s ? k.resultsBox : k.resolutionBox;
            ASSERT_EQ(o.fx.d.memoButton(button)->box, box);
            ASSERT_EQ(o.fx.d.boxes.at(box).tag, QString::fromUtf16(b.column));
            // The editor uses the bare name, such as 2006001.CG, while the box gets the kind code
            // in front of it, such as ZS2006001.CG for kind 3.
            const QString memoFile = u"2006001"_s + QString::fromUtf16(b.extension);
            const QString name = QString::fromLatin1(k.code) + memoFile;
            const QString title = QString::fromUtf16(b.title);

            // The lambda runs while the frmMemo is shown modally; ran() later tells whether it was
            // shown at all.
            ModalScript<frmMemo> edit([&](frmMemo &d) {
                // Title: the file name, a full-width dash, then the title inside book-title marks.
                EXPECT_EQ(d.windowTitle(), memoFile + u"\uFF0D《"_s + title + u'》');
                EXPECT_EQ(d.Label2->text(), u"2006001-"_s + title);
                EXPECT_EQ(d.txtZY->toPlainText(), button == u"commCG"_s ? k.resultsNote : k.resolutionNote);
                EXPECT_EQ(d.txtMEMO->toPlainText(), QString());
                typeText(d.txtMEMO, typed);
                QTest::mouseClick(d.commSave, Qt::LeftButton);
            });
            o.clickMemoButton(button);
            ASSERT_TRUE(edit.ran());
            // gMemoFile keeps the bare name, without the kind code.
            EXPECT_EQ(o.fx.state().gMemoFile, memoFile);
            EXPECT_EQ(o.fx.msg().last().text, u"完成"_s);
            EXPECT_EQ(o.fx.msg().last().title, QString());

            const QString path = o.memoPath(u"data/"_s + QString::fromUtf16(b.folder) + u"/200601/"_s + name);
            EXPECT_EQ(fileBytes(path), bytes);
            // The memo save names the file in the box and marks the record dirty, but the record
            // itself is stored only by commandSave below.
            EXPECT_EQ(o.w->boxText(box), name);
            EXPECT_TRUE(o.fx.state().gDirty);

            o.w->commandSave();
            EXPECT_EQ(o.fx.stored(u"2006001"_s, o.fx.d.boxes.at(box).tag).toString(), name);
            EXPECT_FALSE(o.fx.state().gDirty);

            // Opened again: the same text; leaving without saving changes nothing.
            ModalScript<frmMemo> reopen([&](frmMemo &d) {
                // The blank lines written between paragraphs load back as single newlines, so the
                // text equals what was typed.
                EXPECT_EQ(d.txtMEMO->toPlainText(), typed);
                QTest::mouseClick(d.commQuit, Qt::LeftButton);
                EXPECT_FALSE(d.isVisible());
            });
            o.clickMemoButton(button);
            ASSERT_TRUE(reopen.ran());
            EXPECT_EQ(fileBytes(path), bytes);
            EXPECT_FALSE(o.fx.state().gDirty);
        }
    }
}

TEST(MemoEditor, ALoadAndASaveWithoutEditsLeaveTheFileByteForByte)
{
    OpenWindow o(3);
    OPEN_OR_SKIP(o);
    const QString path = o.memoPath(u"data/jueyi/200601/ZS2006001.JY"_s);
    // The content has a blank line, a single CRLF inside the text and a trailing blank line, and
    // it must come out of a load and a save without edits byte for byte.
    const QByteArray bytes = gbk(u"决议一\r\n\r\n"_s + kParagraph81 + u"\r\n续\r\n\r\n"_s);
    QDir().mkpath(QFileInfo(path).path());
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    ModalScript<frmMemo> edit([](frmMemo &d) { QTest::mouseClick(d.commSave, Qt::LeftButton); });
    o.clickMemoButton(u"commJY"_s);
    ASSERT_TRUE(edit.ran());
    EXPECT_EQ(fileBytes(path), bytes);
    // Saving with no edits still writes the name into the box.
    EXPECT_EQ(o.w->boxText(o.fx.box(u"Dwhjy")), u"ZS2006001.JY"_s);
}

TEST(MemoEditor, ABlankTextWritesNothingButNamesTheFile)
{
    OpenWindow o(3);
    OPEN_OR_SKIP(o);
    ModalScript<frmMemo> edit([](frmMemo &d) {
        // Only blanks and a newline: nothing is written under data, yet the box is named and the
        // save is reported as done.
        typeText(d.txtMEMO, u"   \n  "_s);
        QTest::mouseClick(d.commSave, Qt::LeftButton);
    });
    o.clickMemoButton(u"commCG"_s);
    ASSERT_TRUE(edit.ran());
    EXPECT_EQ(o.dataFiles(), QStringList());
    EXPECT_EQ(o.w->boxText(o.fx.box(u"Zxkycg")), u"ZS2006001.CG"_s);
    EXPECT_EQ(o.fx.msg().last().text, u"完成"_s);
}

// The memo is named by the student number as the save stores it (trimmed),
// so the pages and the hand-in package find it under the same name.
TEST(MemoEditor, AStudentNumberWithBlanksAroundNamesTheTrimmedFile)
{
    OpenWindow o(3);
    OPEN_OR_SKIP(o);
    o.w->setBoxText(0, u" 2006001 "_s);
    ModalScript<frmMemo> edit([](frmMemo &d) {
        typeText(d.txtMEMO, u"成果"_s);
        QTest::mouseClick(d.commSave, Qt::LeftButton);
    });
    o.clickMemoButton(u"commCG"_s);
    ASSERT_TRUE(edit.ran());
    EXPECT_TRUE(QFileInfo::exists(o.memoPath(u"data/chengguo/200601/ZS2006001.CG"_s))) << o.dataFiles().join(u'|').toStdString();
    EXPECT_EQ(o.w->boxText(o.fx.box(u"Zxkycg")), u"ZS2006001.CG"_s);
}

TEST(MemoEditor, NothingWithoutAStudentNumber)
{
    OpenWindow o(5);
    OPEN_OR_SKIP(o);
    // commandNew empties box 0; gMemoFile gets a marker value so the test can show that the click
    // neither opened the editor nor touched it.
    o.w->commandNew();
    ASSERT_EQ(o.w->boxText(0), QString());
    o.fx.state().gMemoFile = u"before"_s;
    ModalScript<frmMemo> edit([](frmMemo &) {});
    o.clickMemoButton(u"commCG"_s);
    EXPECT_FALSE(edit.ran());
    EXPECT_EQ(o.fx.state().gMemoFile, u"before"_s);
}

TEST(MemoEditor, EscDoesNotCloseIt)
{
    OpenWindow o(3);
    OPEN_OR_SKIP(o);
    ModalScript<frmMemo> edit([](frmMemo &d) {
        // Escape leaves it open, and with no close or min/max buttons the only way out the test
        // takes is commQuit.
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(d.windowFlags() & Qt::WindowMinMaxButtonsHint);
        EXPECT_EQ(d.font().family(), u"宋体"_s);
        d.commQuit_Click();
    });
    o.clickMemoButton(u"commJY"_s);
    ASSERT_TRUE(edit.ran());
}

TEST(MemoEditor, TheNameWrittenWhileALookupListIsOpenChangesNoOtherBox)
{
    OpenWindow o(3);
    // The extra values give the nation box a code and a text, so focusing it shows its lookup
    // list.
    OPEN_OR_SKIP(o, {{u"Mzm"_s, u"01"_s}, {u"Mz"_s, u"汉族"_s}});
    const int nation = o.fx.box(u"Mz");
    ASSERT_TRUE(o.w->focusBox(nation));
    ASSERT_TRUE(o.w->listShown());
    QStringList before;
    // The snapshot is taken inside the editor, after the click and while the list is still open,
    // so the comparison covers only what the save writes.
    ModalScript<frmMemo> edit([&](frmMemo &d) {
        EXPECT_TRUE(o.w->listShown());
        for (int i = 0; i < o.w->boxCount(); ++i)
            before << o.w->boxText(i);
        typeText(d.txtMEMO, u"成果"_s);
        QTest::mouseClick(d.commSave, Qt::LeftButton);
    });
    // The button's handler, without showing its page (which would hide the list).
    o.w->memoButton(u"commCG"_s);
    ASSERT_TRUE(edit.ran());
    const int memo = o.fx.box(u"Zxkycg");
    // Every box other than the memo box must match the snapshot.
    for (int i = 0; i < o.w->boxCount(); ++i) {
        if (i != memo) {
            EXPECT_EQ(o.w->boxText(i), before.value(i)) << i;
        }
    }
    EXPECT_EQ(o.w->boxText(memo), u"ZS2006001.CG"_s);
    EXPECT_TRUE(o.fx.state().gDirty);
}

TEST(MemoEditor, SavesThatCannotBeMadeKeepTheTextAndTheRecord)
{
    struct Case
    {
        const char *name;
        QString blocker;   // a file standing where a folder must be made
        QString typed;
        QString named;     // what the message names
    };
    // The first case puts a plain file where the 200601 folder must be made; in the second, the
    // Hangul character cannot be encoded in GBK, and the message must name that character.
    const Case cases[] = {
        {"folder cannot be made", u"data/chengguo/200601"_s, u"成果"_s, u"ZS2006001.CG"_s},
        {"character GBK lacks", QString(), u"成果한"_s, u"한"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow o(3);
        OPEN_OR_SKIP(o);
        if (!c.blocker.isEmpty()) {
            // Makes the parent folder, then creates an empty file at the blocker path.
            QDir().mkpath(QFileInfo(o.memoPath(c.blocker)).path());
            QFile f(o.memoPath(c.blocker));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ModalScript<frmMemo> edit([&](frmMemo &d) {
            typeText(d.txtMEMO, c.typed);
            QTest::mouseClick(d.commSave, Qt::LeftButton);
            // The editor stays open with its text.
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.txtMEMO->toPlainText(), c.typed);
            d.commQuit_Click();
        });
        o.clickMemoButton(u"commCG"_s);
        ASSERT_TRUE(edit.ran());
        ASSERT_FALSE(o.fx.msg().nothingShown());
        EXPECT_EQ(o.fx.msg().last().icon, Messenger::Critical);
        EXPECT_TRUE(o.fx.msg().last().text.contains(c.named)) << qPrintable(o.fx.msg().last().text);
        EXPECT_FALSE(o.fx.msg().texts().contains(u"完成"_s));
        EXPECT_FALSE(QFileInfo::exists(o.memoPath(u"data/chengguo/200601/ZS2006001.CG"_s)));
        // The box still holds the stored value of the record, so the failed save named nothing.
        EXPECT_EQ(o.w->boxText(o.fx.box(u"Zxkycg")), o.fx.stored(u"2006001"_s, u"Zxkycg"_s).toString());
        EXPECT_FALSE(o.fx.state().gDirty);
    }
}

TEST(MemoEditor, AStudentNumberThatWouldLeaveTheDataFolderReadsAndWritesNothing)
{
    OpenWindow o(3);
    OPEN_OR_SKIP(o);
    // A file the path would reach if it were built.
    const QString outside = o.memoPath(u"data/evil.CG"_s);
    QDir().mkpath(QFileInfo(outside).path());
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gbk(u"别人的文件\r\n"_s));
    }
    o.w->setBoxText(0, u"../../evil"_s);
    // Cleared after setBoxText so the final check counts only what the editor's open and save do.
    o.fx.state().gDirty = false;
    const QString memoBox = o.w->boxText(o.fx.box(u"Zxkycg"));
    ModalScript<frmMemo> edit([&](frmMemo &d) {
        EXPECT_EQ(d.txtMEMO->toPlainText(), QString());
        typeText(d.txtMEMO, u"覆盖"_s);
        QTest::mouseClick(d.commSave, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        d.commQuit_Click();
    });
    o.clickMemoButton(u"commCG"_s);
    ASSERT_TRUE(edit.ran());
    // Said when the editor opened and again at the save.
    const QStringList texts = o.fx.msg().texts();
    // Exactly two messages name the number: one when the editor opened and one at the save.
    EXPECT_EQ(texts.filter(u"../../evil"_s).size(), 2) << qPrintable(texts.join(u'|'));
    EXPECT_EQ(fileBytes(outside), gbk(u"别人的文件\r\n"_s));
    // The file made above stays the only file under data.
    EXPECT_EQ(o.dataFiles(), QStringList{outside});
    EXPECT_EQ(o.w->boxText(o.fx.box(u"Zxkycg")), memoBox);
    EXPECT_FALSE(o.fx.state().gDirty);
}

namespace {

// An editor made as the window makes it, over a memo file of the text.
struct Editor
{
    // A temporary program whose state the editor reads; warnings counts the width warnings for the
    // kind's limit that carry this title and a critical icon.
    TempProgram program;
    std::unique_ptr<frmMemo> d;

    Editor(const QString &dbKind, const QString &text, const QString &memoFile = u"1.CG"_s)
    {
        AppState &s = *program.state;
        s.gDBKind = dbKind;
        s.gTable = u"XB200601"_s;
        s.gMemoFile = memoFile;
        // With empty text no file is written, so the editor opens blank; otherwise the file is put
        // where the path functions place the memo of the student taken from memoFile.
        if (!text.isEmpty()) {
            const auto path = memoFilePath(program.folder, memoKindOfName(memoFile), s.gTable,
                                           getKindCode(dbKind), studentOfMemoName(memoFile));
            writeMemoFile(*path, text);
        }
        // The tests read txtMEMO right after construction, so the editor has loaded the memo by
        // then.
        d = std::make_unique<frmMemo>(s);
    }
    int warnings() const
    {
        int n = 0;
        for (const auto &m : program.msg.shown())
            n += m.text == memoWidthWarning(memoWidthLimit(program.state->gDBKind)) && m.title == u"错误信息"_s
                 && m.icon == Messenger::Critical;
        return n;
    }
};

} // namespace

TEST(MemoEditor, WidthWarningThresholds)
{
    struct Case
    {
        QString dbKind;
        int width;
        int warningsAtOpening;
    };
    const QString doctor = u"学历博士数据库"_s;
    // Each limit is tested at its value and one column past it: 1000 for the three master's kinds
    // (the equal-learning kind only one past), 1990 for the doctor kind.
    const Case cases[] = {
        {u"学历硕士数据库"_s, 1000, 0}, {u"学历硕士数据库"_s, 1001, 1},
        {u"专业硕士数据库"_s, 1000, 0}, {u"专业硕士数据库"_s, 1001, 1},
        {u"同等学力硕士数据库"_s, 1001, 1},
        {doctor, 1990, 0}, {doctor, 1991, 1},
        // A long memo warns once when it opens, not once per line.
        {u"专业硕士数据库"_s, 4000, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.dbKind + u' ' + QString::number(c.width)));
        // Double-byte characters and one single one where the width is odd.
        const QString text = QString(c.width / 2, u'研') + QString(c.width % 2, u'a');
        Editor e(c.dbKind, text);
        ASSERT_EQ(memoTextWidth(e.d->txtMEMO->toPlainText()), c.width);
        EXPECT_EQ(e.warnings(), c.warningsAtOpening);
        // Every further change while over the limit warns again.
        e.d->txtMEMO->moveCursor(QTextCursor::Start);
        // Delete removes the leading double-byte character, two columns: 4000 becomes 3998, still
        // over 1000, so one more warning; 1001 becomes 999, so none.
        QTest::keyClick(e.d->txtMEMO, Qt::Key_Delete);
        EXPECT_EQ(e.warnings(), c.warningsAtOpening + (c.width - 1 > memoWidthLimit(c.dbKind) ? 1 : 0));
    }
    EXPECT_EQ(memoWidthWarning(1990), u"字符数已经超过 1990字，请注意字数限制范围"_s);
}

TEST(MemoEditor, TypingStopsAtAThousandCharacters)
{
    {
        Editor e(u"学历博士数据库"_s, QString());
        QPlainTextEdit *box = e.d->txtMEMO;
        // The limit counts characters, not columns: 995 'a' plus 10 typed 'b' stops at 1000.
        box->insertPlainText(QString(995, u'a'));
        typeText(box, QString(10, u'b'));
        EXPECT_EQ(box->toPlainText(), QString(995, u'a') + QString(5, u'b'));
        // A paste keeps what fits, typing in the middle too.
        box->moveCursor(QTextCursor::Start);
        // With the box full, a character typed at the start is refused.
        typeText(box, u"x"_s);
        EXPECT_EQ(box->toPlainText().size(), 1000);
        EXPECT_FALSE(box->toPlainText().startsWith(u'x'));
        box->moveCursor(QTextCursor::End);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        // Two backspaces leave 998 characters; of the pasted "123" only "12" fits, giving 1000
        // with the last ten "aaaaabbb12".
        box->insertPlainText(u"123"_s);   // pasted: what fits is kept
        EXPECT_EQ(box->toPlainText().mid(990).toStdString(), QString(QString(5, u'a') + u"bbb12"_s).toStdString());
        // 1000 single-byte columns stay under the doctor kind's 1990.
        EXPECT_EQ(e.warnings(), 0);
    }
    {
        // A longer memo loads whole and can be shortened, not lengthened.
        const QString loaded = QString(1200, u'c');
        Editor e(u"学历博士数据库"_s, loaded);
        QPlainTextEdit *box = e.d->txtMEMO;
        EXPECT_EQ(box->toPlainText(), loaded);
        box->moveCursor(QTextCursor::End);
        typeText(box, u"d"_s);
        // At 1200 characters typing is refused; after one backspace 1199 is still over 1000, so
        // the next 'd' is refused as well.
        EXPECT_EQ(box->toPlainText(), loaded);
        QTest::keyClick(box, Qt::Key_Backspace);
        typeText(box, u"d"_s);
        EXPECT_EQ(box->toPlainText(), QString(1199, u'c'));
    }
}

TEST(MemoEditor, AClickThatTheBoxBeingLeftRefusesOpensNothing)
{
    OpenWindow o(3);
    OPEN_OR_SKIP(o);
    // A required reviewer's name on the page of the memo buttons, emptied.
    const int reviewer = o.fx.box(u"Lwpy1");
    o.w->clickTab(o.fx.d.boxes.at(reviewer).page);
    ASSERT_TRUE(o.w->focusBox(reviewer));
    // The emptied box is a required one, so leaving it is checked when the memo button is clicked.
    ASSERT_TRUE(o.w->isMustInput());
    o.w->box(reviewer)->selectAll();
    QTest::keyClick(o.w->box(reviewer), Qt::Key_Delete);
    ASSERT_EQ(o.w->boxText(reviewer), QString());
    o.fx.msg().clear();
    {
        ModalScript<frmMemo> edit([](frmMemo &) {});
        QTest::mouseClick(o.w->memoButtonWidget(u"commCG"_s), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(edit.ran());
        // The click brings one message, opens no editor and leaves the focus on the box.
        EXPECT_EQ(o.fx.msg().shown().size(), 1);
        EXPECT_EQ(o.w->focus().target, EntryWindow::Target::Box);
    }

    // Filled in, the same click opens the editor.
    typeText(o.w->box(reviewer), u"王"_s);
    // Once the box has a name, the same click opens the editor, and commQuit closes it.
    ModalScript<frmMemo> again([](frmMemo &d) { d.commQuit_Click(); });
    QTest::mouseClick(o.w->memoButtonWidget(u"commCG"_s), Qt::LeftButton);
    EXPECT_TRUE(again.ran());
}

// The editor stands wholly inside the window that opens it, also when that
// window does not fill the screen; over a window that fills it, in the
// screen's middle.
TEST(MemoEditor, StandsInsideTheWindowThatOpensIt)
{
    TempProgram t;
    t.state->gDBKind = u"专业硕士数据库"_s;
    t.state->gTable = u"ZS200601"_s;
    t.state->gMemoFile = u"2006001.CG"_s;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    // The owner is the editor's parent, and its placement is measured against the owner's frame.
    frmMemo editor(*t.state, &owner);
    const QSize size = editor.frameGeometry().size();
    // The owner is made 60 pixels larger than the editor in each direction, so the screen must
    // have room for it beside the editor.
    ASSERT_GT(screen.width(), size.width() + 100) << "the screen is too small for this test";
    owner.setGeometry(QRect(screen.topLeft(), size + QSize(60, 60)));
    owner.show();
    editor.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner.frameGeometry().contains(editor.frameGeometry()));
    editor.hide();

    owner.setGeometry(screen);
    editor.show();
    QCoreApplication::processEvents();
    // Over an owner that fills the available area, the editor's centre must be within one pixel of
    // the screen's centre.
    EXPECT_LE(qAbs(editor.frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(qAbs(editor.frameGeometry().center().y() - screen.center().y()), 1);
}
