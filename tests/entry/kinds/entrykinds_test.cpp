// What holds for every registered entry window: its descriptor matches the
// shipped field dictionary, and the question about unsaved changes behaves
// the same for every way of leaving a record.
#include "../kindfixture.h"

#include "data/fielddict.h"
#include "widgets/recordgrid.h"
#include "data/records.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kindfixture;

// Each registered kind must agree with its own descriptor: the descriptor carries the same kind
// number, a lookup by either number returns the same registry entry, and the descriptor's kind
// code has an entry window. A failure names the kind through kindName.
TEST(EntryKinds, EveryKindIsRegisteredOnce)
{
    const QList<EntryKind> kinds = entryKinds();
    // With an empty registry, this loop and every loop over entryKinds() in these tests would pass
    // without checking a single kind.
    ASSERT_FALSE(kinds.isEmpty());
    for (const EntryKind &k : kinds) {
        EXPECT_EQ(k.descriptor().kind, k.kind);
        EXPECT_EQ(entryKind(k.kind), entryKind(k.descriptor().kind));
        EXPECT_TRUE(kindHasEntryWindow(k.descriptor().kindCode)) << kindName(k);
    }
}

// Box i edits column i of the kind's dictionary in the shipped management database.
TEST(EntryKinds, DescriptorsMatchTheShippedDictionary)
{
    // The management database is copied from the build's program folder into p.folder. Unlike the
    // window tests, which skip, a build without it fails here.
    TempProgram p;
    ASSERT_TRUE(p.copyManagementDb()) << "the build's program folder holds no management database";
    Database db;
    ASSERT_TRUE(openManagementDb(p.folder, db));
    for (const EntryKind &k : entryKinds()) {
        const EntryDescriptor &d = k.descriptor();
        // Rows come in DictOrder::ByDbtype order for the descriptor's kind code. Box i must name
        // the same column as row i, so reordering a descriptor's boxes, or the dictionary's sort,
        // breaks this match.
        const auto rows = readFieldDictionary(db, DictOrder::ByDbtype, d.kindCode);
        ASSERT_TRUE(rows.has_value()) << kindName(k);
        // The counts are compared first, so the index loop below never reads past the shorter of
        // the two lists.
        ASSERT_EQ(rows->size(), d.boxCount()) << kindName(k);
        for (int i = 0; i < d.boxCount(); ++i)
            EXPECT_EQ(rows->at(i).fieldname, d.boxes.at(i).tag) << kindName(k) << " box " << i;
    }
}

namespace {

// The three ways of leaving an edited record, each of which must ask before the edit is lost.
enum class Trigger { OtherRow, NewRecord, Close };
// The user's reply. YesButTheSaveFails answers Yes, but a second required box is emptied first, so
// the save is refused.
enum class Answer { Cancel, No, Yes, YesButTheSaveFails };

// Used only to label traces. The final return covers a value outside the enum, which the three
// cases do not reach.
const char *triggerName(Trigger t)
{
    switch (t) {
    case Trigger::OtherRow: return "other row";
    case Trigger::NewRecord: return "new record";
    case Trigger::Close: return "close";
    }
    return "";
}

// The first box a user types into freely: shown, enabled, required, no list,
// not the student number; `after` skips the boxes up to it.
int plainRequiredBox(const EntryDescriptor &d, int after = -1)
{
    // The scan starts after `after`. Passing the first result back in yields the next such box, so
    // the two boxes are always distinct. Returns -1 when no box fits.
    for (int i = after + 1; i < d.boxCount(); ++i) {
        const BoxDef &b = d.boxes.at(i);
        if (i != d.keyBox && b.visible && b.enabled && b.colour == CaptionColour::Red
            && b.lookup.type == LookupType::None)
            return i;
    }
    return -1;
}

// The scan starts at row 1, and column 1 holds the student number. Returns -1 when no row shows
// xh.
int rowOf(RecordGrid &grid, const QString &xh)
{
    for (int r = 1; r < grid.rows(); ++r)
        if (grid.textMatrix(r, 1) == xh)
            return r;
    return -1;
}

} // namespace

// Every kind is run against every trigger and every answer: 3 × 4 = 12 runs per kind. Each run
// builds a fresh KindProgram, so the table holds only the two students added below.
TEST(EntryKinds, TheQuestionAboutUnsavedChanges)
{
    const Trigger triggers[] = {Trigger::OtherRow, Trigger::NewRecord, Trigger::Close};
    const Answer answers[] = {Answer::Cancel, Answer::No, Answer::Yes, Answer::YesButTheSaveFails};
    for (const EntryKind &k : entryKinds()) {
        for (Trigger trigger : triggers) {
            for (Answer answer : answers) {
                SCOPED_TRACE(kindName(k) + ", " + triggerName(trigger) + ", answer " + std::to_string(int(answer)));
                KindProgram fx(k);
                const EntryDescriptor &d = fx.d;
                // One required box is edited. A later one is emptied only in the failing-save
                // case. Both must exist, which the asserts check.
                const int typedBox = plainRequiredBox(d);
                const int emptiedBox = plainRequiredBox(d, typedBox);
                ASSERT_GE(typedBox, 0);
                ASSERT_GE(emptiedBox, 0);
                const QString tag = d.boxes.at(typedBox).tag;
                fx.addStudent(u"2006001"_s);
                fx.addStudent(u"2006002"_s);
                auto w = fx.window();
                // The grid is filled after both students are stored, so rowOf finds a row for
                // each.
                w->fillBrowseGrid(gridQuery(fx.table));
                w->browseGrid().setCurrentCell(rowOf(w->browseGrid(), u"2006001"_s), 1);
                w->gridClicked();
                ASSERT_EQ(w->boxText(d.keyBox), u"2006001"_s);
                // This is the stored value that must remain whenever the answer does not save.
                const QString before = w->boxText(typedBox);

                ASSERT_TRUE(w->focusBox(typedBox));
                w->typeInto(typedBox, u"改后"_s);
                // An empty required box is what makes the Yes reply's save fail. The edited box
                // alone would save.
                if (answer == Answer::YesButTheSaveFails)
                    w->setBoxText(emptiedBox, QString());
                // Earlier messages are cleared so that shown().first() is the question this
                // trigger raises. The queued reply is what the messenger gives it.
                fx.msg().clear();
                // The messenger has no failing-save reply, so YesButTheSaveFails answers Yes like
                // a plain Yes.
                fx.msg().answer(answer == Answer::Cancel ? Messenger::AnswerCancel
                                : answer == Answer::No   ? Messenger::AnswerNo
                                                         : Messenger::AnswerYes);
                // The close count is taken before the trigger, so its difference shows whether
                // this trigger closed the window.
                const int closedBefore = fx.host.closed;
                switch (trigger) {
                case Trigger::OtherRow:
                    w->browseGrid().setCurrentCell(rowOf(w->browseGrid(), u"2006002"_s), 1);
                    w->gridClicked();
                    break;
                case Trigger::NewRecord:
                    w->commandNew();
                    break;
                case Trigger::Close:
                    // The window is shown first, so isVisible() afterwards tells whether the close
                    // went through.
                    w->show();
                    w->commandClose();
                    break;
                }

                ASSERT_FALSE(fx.msg().shown().isEmpty());
                // Closing asks with a shorter text than the other two triggers. All three texts
                // offer Yes, No and Cancel.
                EXPECT_EQ(fx.msg().shown().first().text, trigger == Trigger::Close
                                                             ? u"数据没有存盘，存盘吗？"_s
                                                             : u"修改的数据没有存盘，存盘吗？"_s);
                EXPECT_EQ(fx.msg().shown().first().buttons, Messenger::YesNoCancel);
                // Only a successful Yes stores the edit. No moves on without storing. Cancel and a
                // failed save both stay on the record.
                const bool saved = answer == Answer::Yes;
                const bool goesOn = answer == Answer::No || answer == Answer::Yes;
                EXPECT_EQ(fx.stored(u"2006001"_s, tag), saved ? u"改后"_s : before);
                if (answer == Answer::YesButTheSaveFails) {
                    // A failed save adds its own message after the question.
                    EXPECT_GE(fx.msg().shown().size(), 2) << "a failed save says so";
                }
                // Staying keeps the typed text, the loaded student and the dirty flag, so nothing
                // the user typed is lost.
                if (!goesOn) {
                    // Nothing typed is lost: the record stays as the user left it.
                    EXPECT_EQ(w->boxText(typedBox), u"改后"_s);
                    EXPECT_EQ(w->boxText(d.keyBox), u"2006001"_s);
                    EXPECT_TRUE(fx.state().gDirty);
                }
                switch (trigger) {
                case Trigger::OtherRow:
                    EXPECT_EQ(w->boxText(d.keyBox), goesOn ? u"2006002"_s : u"2006001"_s);
                    break;
                case Trigger::NewRecord:
                    // A new record empties the key box exactly when the window moves on.
                    EXPECT_EQ(w->boxText(d.keyBox).isEmpty(), goesOn);
                    break;
                case Trigger::Close:
                    EXPECT_EQ(w->isVisible(), !goesOn);
                    // The host sees exactly one close when the window goes on, and none otherwise.
                    EXPECT_EQ(fx.host.closed - closedBefore, goesOn ? 1 : 0);
                    break;
                }
                // Moving to another row or to a new record leaves a clean record. After Close the
                // flag is not checked.
                if (goesOn && trigger != Trigger::Close) {
                    EXPECT_FALSE(fx.state().gDirty);
                }
                // The shared dirty flag is cleared before closing, so the close here raises no
                // question of its own.
                fx.state().gDirty = false;
                w->close();
            }
        }
    }
}
