/*
 * Lets the user pick a kind, a folder, a matching file, a table and the columns to show, then
 * build a condition from the first-clause controls plus an AND/OR clause list, and run, delete,
 * print or clear. Captions in lstFld, ComboField and ComboSort (after its leading (NONE)) match,
 * index for index, the real names in the hidden ComboFN, and m_clauses and lstQuery hold the same
 * clauses in the same order. A run that shows rows records the file, table and bound WHERE in
 * m_shown. Any step that changes the file, table, shown columns or grid resets it, so a delete
 * either removes exactly the shown rows or rebuilds the condition from the controls. Dragging
 * SepLineV trades height between the upper panel and the grid.
 */
#include "querywindows/frmquery.h"

#include "data/appstate.h"
#include "data/database.h"
#include "data/fieldsettings.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/messenger.h"
#include "data/settings.h"
#include "data/textutil.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/printertarget.h"
#include "print/kit/ruledlist.h"
#include "shell/launchers.h"
#include "widgets/listfill.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace Qt::StringLiterals;
using namespace query;

// The main menu's 数据查询 shows the window modally, maximised, owned by the menu.
static const LauncherRegistration reg{u"frmMain/数据查询"_s, [](AppState &s, QWidget *owner) {
                                          // Maximised before exec, so the first layout already
                                          // uses the full window.
                                          frmQuery w(s, owner);
                                          w.setWindowState(Qt::WindowMaximized);
                                          w.exec();
                                      }};

namespace {

const QString kLabelColour = u"color: #0000C0;"_s;
// The sort list's first entry, meaning no ORDER BY; commRun_Click maps any other index k to
// ComboFN's entry k - 1.
const QString kNone = u"(NONE)"_s;

QLabel *label(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(kLabelColour);
    l->adjustSize();
    return l;
}

// The file pattern's prefix of each kind, in kind order.
const char16_t *const kPrefixes[] = {u"xlss", u"xlbs", u"zyss", u"zybs", u"tdss", u"tdbs"};

} // namespace

frmQuery::frmQuery(AppState &state, QWidget *owner)
    : NoEscapeDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , m_state(state)
{
    setObjectName(u"frmQuery"_s);
    setWindowTitle(u"数据查询"_s);
    setModal(true);
    resize(twips::toX(this, 8745), twips::toY(this, 6705));

    SSPanel1 = new QFrame(this);
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Raised);
    SSFrame1 = new QFrame(SSPanel1);
    SSFrame1->setFrameShape(QFrame::Box);
    SSFrame1->setFrameShadow(QFrame::Sunken);

    LabDB = label(u"数据库选择:"_s, SSFrame1);
    ComboDB = new QComboBox(SSFrame1);
    Drive1 = new QComboBox(SSFrame1);
    Dir1 = new QListWidget(SSFrame1);
    File1 = new QListWidget(SSFrame1);
    LabTB = label(u"表选择:"_s, SSFrame1);
    lstTB = new QListWidget(SSFrame1);
    LabShowFld = label(u"显示字段:"_s, SSFrame1);
    lstFld = new QListWidget(SSFrame1);
    // Several columns may be shown; the grid takes them in list order, not in the order they were
    // clicked.
    lstFld->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LabQuery = label(u"条件:"_s, SSFrame1);
    lstQuery = new QListWidget(SSFrame1);
    LabFld = label(u"选择字段:"_s, SSFrame1);
    ComboField = new QComboBox(SSFrame1);
    LabOperate = label(u"操作符:"_s, SSFrame1);
    ComboOperate = new QComboBox(SSFrame1);
    LabVal = label(u"值:"_s, SSFrame1);
    ComboValue = new QComboBox(SSFrame1);
    // Editable so that a value not in the column can be typed; NoInsert keeps typed text out of
    // the list until a run that shows rows adds it.
    ComboValue->setEditable(true);
    ComboValue->setInsertPolicy(QComboBox::NoInsert);
    Label5 = label(u"排序按:"_s, SSFrame1);
    Option1 = new QRadioButton(u"升序"_s, SSFrame1);
    Option2 = new QRadioButton(u"降序"_s, SSFrame1);
    Option1->setChecked(true);
    ComboSort = new QComboBox(SSFrame1);
    // Hidden lists: ComboFN holds the table's column names behind the captions, and lstPrint holds
    // the names of the columns the last run showed, for the print.
    ComboFN = new QComboBox(this);
    ComboFN->hide();
    lstPrint = new QListWidget(this);
    lstPrint->hide();

    Frame1 = new QGroupBox(SSFrame1);
    commAND = new QPushButton(u"AND"_s, Frame1);
    commOR = new QPushButton(u"OR"_s, Frame1);
    commRun = new QPushButton(u"执行"_s, Frame1);
    commDel = new QPushButton(u"删除"_s, Frame1);
    commPrint = new QPushButton(u"打印"_s, Frame1);
    commClear = new QPushButton(u"清除"_s, Frame1);
    commExit = new QPushButton(u"退出"_s, Frame1);
    const std::pair<QPushButton *, const char16_t *> tips[] = {
        {commAND, u"把AND加入条件中"}, {commOR, u"把OR加入条件中"}, {commRun, u"执行查询操作"},
        {commDel, u"删除符合条件的记录"}, {commPrint, u"打印检索结果"}, {commClear, u"清除所有检索结果"},
        {commExit, u"退出检索系统"}};
    // The loop spaces the seven buttons 816 twips apart from 348, putting AND, OR, 执行 and 删除 at
    // 348, 1164, 1980 and 2796; the lines after it move 打印, 清除 and 退出 from 3612, 4428 and 5244 to
    // 3600, 4404 and 5208.
    int left = 348;
    for (const auto &[button, tip] : tips) {
        button->setToolTip(QString::fromUtf16(tip));
        button->setAutoDefault(false);
        twips::place(button, left, 216, 780, 252);
        left += 816;
    }
    twips::place(commPrint, 3600, 216, 780, 252);
    twips::place(commClear, 4404, 216, 780, 252);
    twips::place(commExit, 5208, 216, 780, 252);

    SepLineV = new QFrame(this);
    SepLineV->setFrameShape(QFrame::HLine);
    SepLineV->setCursor(Qt::SizeVerCursor);
    // eventFilter turns presses and drags on this line into a splitter between the panel and the
    // grid.
    SepLineV->installEventFilter(this);
    BrowseGrid = new QTableWidget(this);
    BrowseGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BrowseGrid->verticalHeader()->hide();
    // cellEntered is emitted only with mouse tracking on, and it drives the grid's tooltip.
    BrowseGrid->setMouseTracking(true);
    // The grid starts with one column under an empty header and no rows.
    headerOnly();

    setWindowFonts(this, songTi(9));
    QFont bold = songTi(9, true);
    ComboOperate->setFont(bold);

    // Design places inside SSFrame1 that the layout keeps.
    twips::place(Drive1, 96, 840, 2000, 276);
    twips::place(Dir1, 96, 1128, 2000, 1296);
    twips::place(File1, 96, 2424, 2000, 630);
    Label5->move(twips::toX(this, 96), twips::toY(this, 3576));
    twips::place(Option1, 960, 3576, 684, 228);
    twips::place(Option2, 1656, 3600, 756, 228);
    twips::place(ComboSort, 120, 3816, 2316, 276);

    // activated and itemClicked fire only on the user's action, so code that fills these controls
    // calls the handlers itself where it needs them.
    connect(ComboDB, &QComboBox::activated, this, [this] { comboDB_Click(); });
    connect(Drive1, &QComboBox::activated, this, [this] { setDrive(Drive1->currentText()); });
    connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // For .. the joined path names the parent folder; the absolutePath taken in setFolder
        // drops the redundant part.
        setFolder(QDir(m_folder).absoluteFilePath(item->text()));
    });
    connect(File1, &QListWidget::itemClicked, this, [this] { file1_Click(); });
    connect(lstTB, &QListWidget::itemClicked, this, [this] { lstTB_Click(); });
    connect(ComboField, &QComboBox::activated, this, [this] { comboField_Click(); });
    connect(lstFld, &QListWidget::itemSelectionChanged, this, [this] { lstFld_Click(); });
    connect(lstQuery, &QListWidget::itemDoubleClicked, this, [this] { lstQuery_DblClick(); });
    // The clause list is a quarter of the window wide, so the tooltip shows the whole clause line.
    connect(lstQuery, &QListWidget::currentRowChanged, this, [this](int row) {
        lstQuery->setToolTip(row >= 0 ? lstQuery->item(row)->text() : QString());
    });
    connect(BrowseGrid, &QTableWidget::cellEntered, this, [this](int row, int column) {
        const QTableWidgetItem *item = BrowseGrid->item(row, column);
        BrowseGrid->setToolTip(item ? item->text() : QString());
    });
    connect(commAND, &QPushButton::clicked, this, &frmQuery::commAND_Click);
    connect(commOR, &QPushButton::clicked, this, &frmQuery::commOR_Click);
    connect(commRun, &QPushButton::clicked, this, &frmQuery::commRun_Click);
    connect(commDel, &QPushButton::clicked, this, &frmQuery::commDel_Click);
    connect(commPrint, &QPushButton::clicked, this, &frmQuery::commPrint_Click);
    connect(commClear, &QPushButton::clicked, this, &frmQuery::commClear_Click);
    connect(commExit, &QPushButton::clicked, this, &frmQuery::reject);

    // Load: the kinds (the first chosen), the operators, no sort, the program's database folder.
    fillKindList(ComboDB);
    ComboDB->setCurrentIndex(0);
    comboDB_Click();
    // The first operator becomes the default.
    for (Operator op : operators())
        ComboOperate->addItem(operatorText(op));
    ComboOperate->setCurrentIndex(0);
    ComboSort->addItem(kNone);
    ComboSort->setCurrentIndex(0);
    for (const QFileInfo &d : QDir::drives())
        Drive1->addItem(QDir::toNativeSeparators(d.absolutePath()));
    const QString database = m_state.folder.databaseDir();
    // Falls back to the program's root folder when the database folder does not exist.
    setFolder(QFileInfo(database).isDir() ? database : m_state.folder.root());
    layoutControls();
}

void frmQuery::resizeEvent(QResizeEvent *event)
{
    NoEscapeDialog::resizeEvent(event);
    // Every resize recomputes the whole layout from the new width and height.
    layoutControls();
}

void frmQuery::layoutControls()
{
    const int scaleW = width();
    const int scaleH = height();
    // Four equal columns share the width less 200 twips: files, tables, shown columns and clauses,
    // with the field, operator and value combos above the last three; for example, a 1000 px
    // window where 200 twips comes to 13 px gives (1000 - 13) / 4 = 246 px per column.
    const int w = std::max(0, (scaleW - twips::toX(this, 200)) / 4);
    // The panel keeps its designed height until the splitter moves it.
    int panelH = SSPanel1->property("dragged").toBool() ? SSPanel1->height() : twips::toY(this, 4308);
    // A window shorter than the panel gives all of its height to the panel and a height of zero to
    // the grid.
    panelH = std::clamp(panelH, 0, scaleH);
    const int x0 = twips::toX(this, 96);
    auto placeRow = [&](QWidget *a, int top, int h) { a->setGeometry(x0, top, w, h); };
    placeRow(ComboDB, twips::toY(this, 552), twips::toY(this, 276));
    placeRow(Drive1, twips::toY(this, 840), twips::toY(this, 276));
    placeRow(Dir1, twips::toY(this, 1128), twips::toY(this, 1296));
    placeRow(File1, twips::toY(this, 2424), twips::toY(this, 630));
    const int listTop = twips::toY(this, 1176), listH = twips::toY(this, 1860);
    lstTB->setGeometry(x0 + w, listTop, w, listH);
    lstFld->setGeometry(x0 + 2 * w, listTop, w, listH);
    lstQuery->setGeometry(x0 + 3 * w, listTop, w, listH);
    const int comboTop = twips::toY(this, 552), comboH = twips::toY(this, 276);
    ComboField->setGeometry(x0 + w, comboTop, w, comboH);
    ComboOperate->setGeometry(x0 + 2 * w, comboTop, w, comboH);
    ComboValue->setGeometry(x0 + 3 * w, comboTop, w, comboH);
    const std::pair<QLabel *, QWidget *> labels[] = {
        {LabDB, ComboDB}, {LabTB, lstTB}, {LabShowFld, lstFld}, {LabQuery, lstQuery},
        {LabFld, ComboField}, {LabOperate, ComboOperate}, {LabVal, ComboValue}};
    // Label tops in twips, one for each pair above and in the same order; each label takes the x
    // of the control it names.
    const int labelTops[] = {336, 888, 912, 912, 336, 336, 312};
    for (int i = 0; i < 7; ++i)
        labels[i].first->move(labels[i].second->x(), twips::toY(this, labelTops[i]));

    SSPanel1->setGeometry(0, 0, scaleW, panelH);
    // The bar keeps at least 2 px, so it stays visible and can be pressed even when 30 twips
    // rounds lower.
    const int barH = std::max(2, twips::toY(this, 30));
    SepLineV->setGeometry(0, panelH, scaleW, barH);
    BrowseGrid->setGeometry(0, panelH + barH, scaleW, std::max(0, scaleH - panelH - barH));
    // Once the panel has been dragged, the frame is 50 twips narrower than the panel and centred
    // in it; before that it spans the full width.
    const int frameW = SSPanel1->property("dragged").toBool() ? scaleW - twips::toX(this, 50) : scaleW;
    const int frameH = std::max(0, panelH - twips::toY(this, 150));
    SSFrame1->setGeometry((scaleW - frameW) / 2, (panelH - frameH) / 2, frameW, frameH);
    // Frame1, the button row, is right-aligned, with 100 twips between its right edge and the
    // frame's.
    Frame1->setGeometry(SSFrame1->width() - twips::toX(this, 6276) - twips::toX(this, 100),
                        twips::toY(this, 3540), twips::toX(this, 6276), twips::toY(this, 585));
}

void frmQuery::dragSplitterTo(int y)
{
    // The bar stays inside the window: the panel and the grid keep heights of zero or more.
    const int barH = SepLineV->height();
    // For example, a 600 px window with a 2 px bar allows y from 0 to 598; std::max keeps the
    // range valid when the window is shorter than the bar.
    y = std::clamp(y, 0, std::max(0, height() - barH));
    // From here on layoutControls keeps the panel's current height instead of the designed 4308
    // twips.
    SSPanel1->setProperty("dragged", true);
    SSPanel1->resize(SSPanel1->width(), y);
    layoutControls();
}

bool frmQuery::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SepLineV) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Returning true keeps the line from handling the press itself.
            m_dragging = true;
            return true;
        }
        if (event->type() == QEvent::MouseMove && m_dragging) {
            const auto *me = static_cast<QMouseEvent *>(event);
            // The move's y is relative to the line, so it is added to the line's own y; only the
            // line moves while dragging, and the panel follows on release.
            SepLineV->move(0, std::clamp(SepLineV->y() + int(me->position().y()), 0, height() - SepLineV->height()));
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
            m_dragging = false;
            // The release hands the line's final y to dragSplitterTo, which resizes the panel and
            // lays everything out again.
            dragSplitterTo(SepLineV->y());
            return true;
        }
    }
    return NoEscapeDialog::eventFilter(watched, event);
}

void frmQuery::comboDB_Click()
{
    lstTB->clear();
    // Dropping the file selection empties filePath() and chosenTable(); m_shown is reset because
    // the shown rows no longer belong to the chosen file.
    File1->clearSelection();
    File1->setCurrentRow(-1);
    m_shown.reset();
    const DegreeKind *kind = kindByDbName(ComboDB->currentText());
    // A caption without a known kind leaves gKind unchanged.
    if (kind)
        m_state.gKind = qint16(kind->number);
    // Listing the same folder again applies the new kind's file pattern.
    setFolder(m_folder);
}

void frmQuery::setDrive(const QString &drive)
{
    // A drive that is not ready leaves the current folder and its lists unchanged.
    if (!QFileInfo(drive).isDir()) {
        m_state.msg->critical(u"错误信息"_s, drive.toUpper() + u"盘没有准备好。"_s);
        return;
    }
    setFolder(drive);
}

void frmQuery::setFolder(const QString &folder)
{
    // Empty or non-folder paths are ignored, which also covers the call made before any folder is
    // set.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    m_folder = QDir(folder).absolutePath();
    Dir1->setToolTip(QDir::toNativeSeparators(m_folder));
    Dir1->clear();
    QDir dir(m_folder);
    // .. is offered everywhere except at a drive's root.
    if (!dir.isRoot())
        Dir1->addItem(u".."_s);
    Dir1->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    File1->clear();
    const DegreeKind *kind = kindByDbName(ComboDB->currentText());
    // An unknown kind lists no files at all.
    if (kind) {
        const QString pattern = QString::fromUtf16(kPrefixes[kind->number - 1]) + u"*.mdb"_s;
        File1->addItems(dir.entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    }
}

QString frmQuery::filePath() const
{
    const QListWidgetItem *item = File1->currentItem();
    // A current item that is not selected counts as no file, so clearing the selection is enough
    // to forget the file.
    if (!item || !item->isSelected())
        return QString();
    return QDir(m_folder).filePath(item->text());
}

QString frmQuery::chosenTable() const
{
    const QListWidgetItem *item = lstTB->currentItem();
    // Same rule as filePath: the table must be both current and selected.
    return item && item->isSelected() ? item->text() : QString();
}

void frmQuery::blankGrid()
{
    // Keeps the grid's shape and only blanks the header and cell texts, so the row and column
    // counts of the last run remain.
    for (int c = 0; c < BrowseGrid->columnCount(); ++c)
        if (QTableWidgetItem *item = BrowseGrid->horizontalHeaderItem(c))
            item->setText(QString());
    for (int r = 0; r < BrowseGrid->rowCount(); ++r)
        for (int c = 0; c < BrowseGrid->columnCount(); ++c)
            if (QTableWidgetItem *item = BrowseGrid->item(r, c))
                item->setText(QString());
}

void frmQuery::headerOnly()
{
    // Unlike blankGrid, this drops all rows and reduces the grid to one column with an empty
    // header.
    BrowseGrid->clear();
    BrowseGrid->setRowCount(0);
    BrowseGrid->setColumnCount(1);
    BrowseGrid->setHorizontalHeaderLabels({QString()});
    m_shown.reset();
}

void frmQuery::file1_Click()
{
    lstTB->clear();
    // Signals are blocked so that clearing the list does not fire lstFld_Click, which would
    // rebuild the grid's header.
    lstFld->blockSignals(true);
    lstFld->clear();
    lstFld->blockSignals(false);
    ComboField->clear();
    blankGrid();
    m_shown.reset();
    const QString path = filePath();
    if (!path.isEmpty())
        listTables(path, *m_state.msg, lstTB, readModeFor(m_state.folder, path));
}

void frmQuery::lstTB_Click()
{
    lstFld->blockSignals(true);
    lstFld->clear();
    lstFld->blockSignals(false);
    ComboField->clear();
    ComboSort->clear();
    ComboFN->clear();
    headerOnly();
    const QString table = chosenTable();
    if (table.isEmpty())
        return;
    Database db;
    if (!db.open(filePath(), readModeFor(m_state.folder, filePath()))) {
        showErrors(db.errors());
        return;
    }
    const QStringList columns = db.columns(table);
    // An empty column list counts as an error only when the engine reported one; a table without
    // columns just leaves the lists empty.
    if (columns.isEmpty() && !db.errors().isEmpty()) {
        showErrors(db.errors());
        return;
    }
    const QString section = ComboDB->currentText();
    for (const QString &name : columns) {
        // The caption is item 3 of the column's entry under the kind's section, read through
        // wzdIni(); ComboFN gets the real name at the same index.
        const QString caption = getItem(readIni(m_state.folder, wzdIni(), section, name), 3);
        lstFld->blockSignals(true);
        lstFld->addItem(caption);
        lstFld->blockSignals(false);
        ComboField->addItem(caption);
        ComboSort->addItem(caption);
        ComboFN->addItem(name);
    }
    db.close();
    // (NONE) goes in front after the captions, shifting each caption one place, so sort index k
    // stands for ComboFN entry k - 1.
    ComboSort->insertItem(0, kNone);
    ComboSort->setCurrentIndex(0);
    if (ComboField->count() > 0) {
        ComboField->setCurrentIndex(0);
        // The first column is chosen and its values are loaded at once.
        comboField_Click();
    }
}

void frmQuery::comboField_Click()
{
    ComboValue->clear();
    // ComboFN follows the chosen caption, so its current text is the real column name.
    ComboFN->setCurrentIndex(ComboField->currentIndex());
    const QString table = chosenTable();
    if (table.isEmpty() || ComboFN->currentIndex() < 0)
        return;
    Database db;
    if (!db.open(filePath(), readModeFor(m_state.folder, filePath()))) {
        showErrors(db.errors());
        return;
    }
    QList<DbError> errors;
    const auto values = distinctValues(db, table, ComboFN->currentText(), &errors);
    if (!values) {
        showErrors(errors);
        return;
    }
    ComboValue->addItems(*values);
    // The list holds the column's distinct values, but the value box starts empty until the user
    // picks one or types.
    ComboValue->setCurrentIndex(-1);
    ComboValue->setEditText(QString());
}

void frmQuery::lstFld_Click()
{
    // Column 0 holds the row number under 序号, and the selected captions follow in list order; for
    // example, selecting the first and third captions gives three columns.
    QStringList header{u"序号"_s};
    for (int i = 0; i < lstFld->count(); ++i)
        if (lstFld->item(i)->isSelected())
            header.append(lstFld->item(i)->text());
    // A new set of headers makes the shown rows stale, so the rows and m_shown are dropped.
    BrowseGrid->clear();
    BrowseGrid->setRowCount(0);
    BrowseGrid->setColumnCount(int(header.size()));
    BrowseGrid->setHorizontalHeaderLabels(header);
    m_shown.reset();
}

QueryClause frmQuery::firstClause() const
{
    QueryClause c;
    // The column name is ComboFN's entry at ComboField's index; an unknown operator text falls
    // back to Equal, and getFieldType gives the type letter for that column.
    c.column = ComboFN->currentIndex() >= 0 ? ComboFN->itemText(ComboField->currentIndex()) : QString();
    c.op = operatorFromText(ComboOperate->currentText()).value_or(Operator::Equal);
    c.value = ComboValue->currentText();
    c.type = getFieldType(m_state, c.column);
    return c;
}

void frmQuery::addClause(Connector connector)
{
    QueryClause c = firstClause();
    c.connector = connector;
    // Only a date is checked when a clause is added; a malformed whole number is caught later,
    // when the condition is built.
    if (c.type.trimmed().toUpper() == u"R" && !isDateOK(c.value, u"R"_s)) {
        showInputError(*m_state.msg, u"R"_s);
        return;
    }
    // Appending to both keeps m_clauses and lstQuery at the same indexes, which lstQuery_DblClick
    // relies on.
    m_clauses.append(c);
    lstQuery->addItem(clauseLine(c));
    BrowseGrid->setFocus();
}

void frmQuery::lstQuery_DblClick()
{
    const int row = lstQuery->currentRow();
    // The row must be selected and lie within m_clauses, so a clause is removed from both lists or
    // from neither.
    if (row < 0 || row >= m_clauses.size() || !lstQuery->item(row)->isSelected())
        return;
    delete lstQuery->takeItem(row);
    m_clauses.removeAt(row);
}

void frmQuery::showFailure(const BuiltCondition &built)
{
    // Date and number failures give the input error for R or N; a missing literal or column gets
    // the engine-style error from buildError.
    switch (built.failure) {
    case BuildFailure::DateValue:
        showInputError(*m_state.msg, u"R"_s);
        break;
    case BuildFailure::NumberValue:
        showInputError(*m_state.msg, u"N"_s);
        break;
    case BuildFailure::NoType:
    case BuildFailure::MissingColumn:
        showErrors({buildError(built)});
        break;
    case BuildFailure::None:
        break;
    }
}

void frmQuery::showErrors(const QList<DbError> &errors)
{
    showEngineErrors(*m_state.msg, errors, Messenger::Critical, u"错误信息"_s);
}

bool frmQuery::buildFromControls(Use use, const QStringList &columns, Condition *condition)
{
    // Combines the first clause from the controls with every listed clause, checked against the
    // table's real columns; on failure *condition is left untouched and the message has already
    // been shown.
    const BuiltCondition built = buildCondition(firstClause(), m_clauses, use, columns);
    if (!built.ok()) {
        showFailure(built);
        return false;
    }
    *condition = built.condition;
    return true;
}

void frmQuery::commRun_Click()
{
    BrowseGrid->setFocus();
    // Rows and m_shown are cleared first, so a run that fails part-way leaves no shown predicate
    // for a delete to reuse.
    BrowseGrid->setRowCount(0);
    m_shown.reset();
    const QString table = chosenTable();
    if (table.isEmpty())
        return;
    Database db;
    if (!db.open(filePath(), readModeFor(m_state.folder, filePath()))) {
        showErrors(db.errors());
        return;
    }
    // lstPrint is refilled with the shown column names for commPrint_Click, in the same order as
    // the grid's columns.
    lstPrint->clear();
    QStringList shown;
    for (int i = 0; i < lstFld->count(); ++i)
        if (lstFld->item(i)->isSelected()) {
            shown.append(ComboFN->itemText(i));
            lstPrint->addItem(ComboFN->itemText(i));
        }
    const QStringList columns = db.columns(table);
    Condition condition;
    if (!buildFromControls(Use::Run, columns, &condition))
        return;
    DbError error;
    // The WHERE text and its bound values come from the built condition, checked against the same
    // column list.
    const auto where = condition.toSql(columns, 1, &error);
    if (!where) {
        showErrors({error});
        return;
    }
    const int sortIndex = ComboSort->currentIndex();
    // For example, ComboSort index 2 sorts by ComboFN entry 1, the second column; index 0, (NONE),
    // gives no sort.
    const QString sortColumn = sortIndex > 0 && ComboSort->currentText() != kNone ? ComboFN->itemText(sortIndex - 1)
                                                                                  : QString();
    const auto sql = selectSql(db, table, shown, *where, sortColumn, Option2->isChecked(), &error);
    if (!sql) {
        showErrors({error});
        return;
    }
    DbQuery q(db, sql->text, sql->binds);
    if (!q.isValid()) {
        showErrors(db.errors());
        return;
    }
    const int gridColumns = BrowseGrid->columnCount();
    const int valueColumns = q.columnCount();
    // Repaints are paused while the rows are added one by one.
    BrowseGrid->setUpdatesEnabled(false);
    int row = 0;
    while (q.next()) {
        BrowseGrid->setRowCount(row + 1);
        auto cell = [&](int c, const QString &text) {
            auto *item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignCenter);
            BrowseGrid->setItem(row, c, item);
        };
        // Column 0 gets the row number with a leading blank, such as " 1"; values fill columns 1
        // onward and stop when either the grid's or the query's columns run out. With no shown
        // column the grid has one column, so only the numbers appear.
        cell(0, u' ' + QString::number(row + 1));
        for (int c = 1; c < gridColumns && c - 1 < valueColumns; ++c)
            cell(c, q.text(c - 1));
        ++row;
    }
    BrowseGrid->setUpdatesEnabled(true);
    // A failed fetch drops every row already added, so no partial result stays in the grid.
    if (q.failed()) {
        BrowseGrid->setRowCount(0);
        showErrors(db.errors());
        return;
    }
    // With no rows, m_shown stays empty and a delete falls back to the controls' condition.
    if (row == 0)
        return;
    m_shown = ShownPredicate{filePath(), table, *where};
    const QString value = ComboValue->currentText();
    // The value used is kept once in the value list; setEditText restores it, since adding an item
    // to an empty editable combo can change its text.
    if (ComboValue->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        ComboValue->addItem(value);
    ComboValue->setEditText(value);
}

void frmQuery::commDel_Click()
{
    // The question comes before any check, so it is asked even when no table is chosen.
    if (m_state.msg->show(Messenger::Question, u"警告"_s, u"真的要删除吗？"_s, Messenger::YesNo,
                          Messenger::AnswerYes) != Messenger::AnswerYes)
        return;
    const QString table = chosenTable();
    if (table.isEmpty())
        return;
    ShownPredicate predicate;
    if (m_shown) {
        // Exactly the rows the grid shows: the run's file, table and predicate.
        predicate = *m_shown;
    } else {
        Database db;
        if (!db.open(filePath(), readModeFor(m_state.folder, filePath()))) {
            showErrors(db.errors());
            return;
        }
        // The controls' condition with the value as typed: LIKE gets no
        // wildcards added, so only the rows the user's own pattern names go.
        const QStringList columns = db.columns(table);
        Condition condition;
        if (!buildFromControls(Use::Delete, columns, &condition))
            return;
        DbError error;
        const auto where = condition.toSql(columns, 1, &error);
        if (!where) {
            showErrors({error});
            return;
        }
        // The current file and table, with the condition as just built.
        predicate = {filePath(), table, *where};
    }
    // A file from elsewhere that was not closed cleanly is never opened for
    // writing: that would roll its journal back, or take in its -wal file,
    // under the rows the grid showed.
    if (readModeFor(m_state.folder, predicate.path) == Database::Foreign) {
        // The refusal is shown as an engine error and nothing is deleted.
        if (const auto refusal = uncleanRefusal(predicate.path)) {
            showErrors({*refusal});
            BrowseGrid->setFocus();
            return;
        }
    }
    QList<DbError> errors;
    // deleteRows works on the file by its path; the grid is left as it was, and a new run shows
    // the rows that remain.
    if (!deleteRows(predicate, &errors)) {
        showErrors(errors);
        BrowseGrid->setFocus();
        return;
    }
    m_state.msg->show(Messenger::NoIcon, QString(), u"删除完成!"_s);
    BrowseGrid->setFocus();
}

void frmQuery::commClear_Click()
{
    // Clears the table, field, value and clause lists and the grid's rows, but keeps the folder,
    // the file list, the sort list and the grid's header.
    lstTB->clear();
    lstFld->blockSignals(true);
    lstFld->clear();
    lstFld->blockSignals(false);
    ComboField->clear();
    ComboValue->clear();
    lstQuery->clear();
    m_clauses.clear();
    BrowseGrid->setRowCount(0);
    m_shown.reset();
    BrowseGrid->setFocus();
}

void frmQuery::commPrint_Click()
{
    // Everything the list needs is read first: a column without a size stops
    // the print before any page begins.
    QStringList names;
    // lstPrint holds the names the last run showed; they are cut to the grid's data columns, which
    // is its count less the row-number column, so a grid of 4 columns keeps the first 3 names.
    for (int i = 0; i < lstPrint->count(); ++i)
        names.append(lstPrint->item(i)->text());
    const int columns = BrowseGrid->columnCount() - 1;
    names = names.mid(0, std::max(0, columns));
    // Widths are looked up by real column name under the kind's section; no value stands for a
    // column without a size.
    const auto widths = queryColumnWidths(m_state.folder, ComboDB->currentText(), names);
    QStringList headers;
    // Headers and cells come from grid column 1 onward, skipping the row numbers.
    for (int j = 1; j <= columns; ++j) {
        const QTableWidgetItem *h = BrowseGrid->horizontalHeaderItem(j);
        headers.append(h ? h->text() : QString());
    }
    QList<QStringList> rows;
    for (int r = 0; r < BrowseGrid->rowCount(); ++r) {
        QStringList cells;
        for (int j = 1; j <= columns; ++j) {
            const QTableWidgetItem *item = BrowseGrid->item(r, j);
            cells.append(item ? item->text() : QString());
        }
        rows.append(cells);
    }

    ProgramPrinter &pp = programPrinter(m_state);
    QPrinter &printer = pp.printer();
    PrintDialogOptions options;
    options.selectionChosen = false;
    // This check comes before the print dialog, so a missing size ends the print without asking
    // for a printer; a grid with no data columns goes on with no widths.
    if (!widths && columns > 0) {
        BrowseGrid->setFocus();
        return;
    }
    if (!m_state.msg->printSetupDialog(&printer, this, options)) {
        BrowseGrid->setFocus();
        return;
    }
    {
        PrinterTarget target(printer);
        // The list prints in landscape with 11-point text.
        target.setLandscape(true);
        target.setFontSize(11);
        PageCanvas canvas;
        canvas.orgX = 576;
        canvas.orgY = 576;
        canvas.measure(target);
        // Without widths, an empty list is passed on.
        const QList<double> cut = widths.value_or(QList<double>());
        printRuledList(target, canvas,
                       queryResultList(queryResultTitle(ComboField->currentText(), ComboOperate->currentText(),
                                                        ComboValue->currentText()),
                                       headers, rows, cut),
                       6);
        // The document is ended only when nothing failed; finish runs either way.
        if (!target.failed())
            target.endDoc();
        target.finish();
    }
    // Portrait again on every path.
    printer.setPageOrientation(QPageLayout::Portrait);
    BrowseGrid->setFocus();
}
