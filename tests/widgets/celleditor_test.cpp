// The in-place cell editor over a shown record grid, with real focus and keys.
#include "widgets/celleditor.h"
#include "widgets/recordgrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct EditorFixture : ::testing::Test
{
    QWidget window;
    RecordGrid *grid = new RecordGrid;
    QLineEdit *other = new QLineEdit;
    CellEditor *editor = new CellEditor(grid);

    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->setFormatString(u"^序号|< 学号 |> 姓 名 |^ 证书编号 "_s);
        for (int i = 1; i <= 40; ++i)
            grid->addRow({QString::number(i), u"S%1"_s.arg(i), u"名%1"_s.arg(i), QString()});
        grid->setColumnWidth(3, 400);   // wider than the grid: it scrolls sideways
        window.resize(260, 200);
        window.show();
        QApplication::setActiveWindow(&window);
        window.activateWindow();
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(EditorFixture, LiesOverTheCellWithItsText)
{
    ASSERT_TRUE(window.isActiveWindow()) << "the platform gives no focus";
    grid->setCurrentCell(2, 2);
    editor->openAt(2, 2);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->text(), u"名2"_s);
    EXPECT_FALSE(editor->hasFrame());
    const QRect cell = grid->visualRect(grid->model()->index(2, 2));
    EXPECT_EQ(editor->geometry().topLeft(), cell.topLeft());
    EXPECT_EQ(editor->width(), grid->columnWidth(2) - 1);
    EXPECT_EQ(editor->height(), grid->rowHeight(2));
    EXPECT_EQ(editor->font(), grid->font());
}

TEST_F(EditorFixture, EveryWayOfLeavingWritesTheTextBack)
{
    ASSERT_TRUE(window.isActiveWindow()) << "the platform gives no focus";
    enum class Leave { Enter, FocusElsewhere, VerticalScroll, HorizontalScroll, AnotherCell };
    struct Case { Leave leave; const char *name; bool gridGetsFocus; };
    const Case cases[] = {
        {Leave::Enter, "Enter", true},
        {Leave::FocusElsewhere, "a click on another control", false},
        {Leave::VerticalScroll, "a vertical scroll", true},
        {Leave::HorizontalScroll, "a horizontal scroll", true},
        {Leave::AnotherCell, "another cell opened", false},
    };
    int row = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        grid->verticalScrollBar()->setValue(0);
        grid->horizontalScrollBar()->setValue(0);
        QApplication::processEvents();
        editor->openAt(row, 3);
        ASSERT_EQ(QApplication::focusWidget(), editor);
        QTest::keyClicks(editor, u"A00%1"_s.arg(row));
        QList<std::pair<int, int>> written;
        const auto conn = QObject::connect(editor, &CellEditor::cellWritten, [&](int r, int col, const QString &) {
            written.append({r, col});
        });
        switch (c.leave) {
        case Leave::Enter:
            QTest::keyClick(editor, Qt::Key_Return);
            break;
        case Leave::FocusElsewhere:
            other->setFocus(Qt::MouseFocusReason);
            break;
        case Leave::VerticalScroll:
            grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
            break;
        case Leave::HorizontalScroll:
            ASSERT_GT(grid->horizontalScrollBar()->maximum(), 0);
            grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
            break;
        case Leave::AnotherCell:
            editor->openAt(row + 1, 3);
            break;
        }
        QApplication::processEvents();
        QObject::disconnect(conn);
        EXPECT_EQ(grid->textMatrix(row, 3), u"A00%1"_s.arg(row));
        EXPECT_EQ(written, (QList<std::pair<int, int>>{{row, 3}}));
        if (c.leave == Leave::AnotherCell) {
            EXPECT_TRUE(editor->isVisible());
            EXPECT_EQ(editor->editRow(), row + 1);
            EXPECT_EQ(editor->text(), grid->textMatrix(row + 1, 3));
            editor->closeEditor();
        } else {
            EXPECT_FALSE(editor->isVisible());
            EXPECT_FALSE(editor->isOpen());
        }
        if (c.gridGetsFocus) {
            EXPECT_EQ(QApplication::focusWidget(), grid);
        }
        row += 2;
    }
}

// A click on another control writes the edit back and leaves the focus with
// that control: what the user types next goes where the user clicked.
TEST_F(EditorFixture, AClickOnAnotherControlKeepsTheFocusThere)
{
    ASSERT_TRUE(window.isActiveWindow()) << "the platform gives no focus";
    editor->openAt(2, 3);
    ASSERT_EQ(QApplication::focusWidget(), editor);
    QTest::keyClicks(editor, u"N2"_s);
    QTest::mouseClick(other, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(grid->textMatrix(2, 3), u"N2"_s);
    EXPECT_EQ(QApplication::focusWidget(), other);
    QTest::keyClicks(other, u"typed"_s);
    EXPECT_EQ(other->text(), u"typed"_s);
    // A window's handler closing the editor, already closed, leaves the focus.
    editor->closeEditor();
    EXPECT_EQ(QApplication::focusWidget(), other);
}

TEST_F(EditorFixture, NoKeyDropsAnEdit)
{
    ASSERT_TRUE(window.isActiveWindow()) << "the platform gives no focus";
    editor->openAt(3, 1);
    QTest::keyClicks(editor, u"X9"_s);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), u"S3X9"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->textMatrix(3, 1), u"S3X9"_s);
    // The header row and rows past the end open nothing.
    editor->openAt(0, 1);
    EXPECT_FALSE(editor->isOpen());
    editor->openAt(grid->rows(), 1);
    EXPECT_FALSE(editor->isOpen());
}
