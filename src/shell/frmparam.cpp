#include "shell/frmparam.h"

#include "data/appstate.h"
#include "data/database.h"
#include "data/textutil.h"
#include "data/fielddict.h"
#include "data/kinddb.h"
#include "data/messenger.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// The stored row a grid row came from, kept on the row's number cell.
constexpr int RowIdRole = Qt::UserRole + 1;

// The in-cell editor: a borderless box, blue with text in the window
// background colour. Enter or leaving it writes its text into the cell.
class CellEditorDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Writes the open editor's text into its cell and hides it.
    void endEdit()
    {
        if (QWidget *editor = m_editor.data()) {
            m_editor.clear();
            emit commitData(editor);
            emit closeEditor(editor);
        }
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *editor = new QLineEdit(parent);
        m_editor = editor;
        editor->setFrame(false);
        QPalette p = editor->palette();
        const QColor windowBackground = parent->palette().color(QPalette::Base);
        p.setColor(QPalette::Base, QColor(0, 0, 255));
        p.setColor(QPalette::Text, windowBackground);
        p.setColor(QPalette::Highlight, windowBackground);
        p.setColor(QPalette::HighlightedText, QColor(0, 0, 255));
        editor->setPalette(p);
        return editor;
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &) const override
    {
        // The cell's width less one pixel and the row's height.
        editor->setGeometry(option.rect.adjusted(0, 0, -1, 0));
    }

private:
    mutable QPointer<QWidget> m_editor;
};

QString runningNumber(int n)
{
    return u" "_s + QString::number(n);
}

} // namespace

const std::array<frmParam::CodeTable, 23> &frmParam::codeTables()
{
    static const std::array<CodeTable, 23> tables = {{
        {u"博硕单位代码"_s, u"bsdw"_s},
        {u"博硕学科专业代码"_s, u"bsxkzydm"_s},
        {u"大学毕业院校代码"_s, u"dxbyyxm"_s},
        {u"大学毕业专业代码"_s, u"dxbzy"_s},
        {u"分配单位代码"_s, u"fpdw"_s},
        {u"国别代码"_s, u"gbm"_s},
        {u"工程领域代码"_s, u"gcly"_s},
        {u"录取类别代码"_s, u"lqlbm"_s},
        {u"论文类型代码"_s, u"lwlxm"_s},
        {u"论文选题来源代码"_s, u"lwxtlym"_s},
        {u"民族代码"_s, u"mzm"_s},
        {u"所在学部代码"_s, u"szxb"_s},
        {u"性别代码"_s, u"xbm"_s},
        {u"学科门类代码"_s, u"xkmlm"_s},
        {u"学历代码"_s, u"xlm"_s},
        {u"学院代码"_s, u"xueyuan"_s},
        {u"学习方式代码"_s, u"xxfsm"_s},
        {u"一级学科代码"_s, u"yjxk"_s},
        {u"专业技术职称代码"_s, u"zyjszcm"_s},
        {u"专业类型代码"_s, u"zylx"_s},
        {u"专业学位代码"_s, u"zyxw"_s},
        {u"政治面貌代码"_s, u"zzmmm"_s},
        {u"学科分委员会"_s, u"xkfwh"_s},
    }};
    return tables;
}

frmParam::frmParam(AppState &state, QWidget *parent)
    : NoEscapeDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_state(state)
{
    setWindowTitle(u"参数设置"_s);
    setModal(true);
    setFont(songTi(9));
    setFixedSize(twips::clientSize(this, 8010, 4500));

    List1 = new QListWidget(this);
    twips::place(List1, 90, 90, 2040, 3180);

    Grid1 = new QTableWidget(this);
    twips::place(Grid1, 2220, 90, 5610, 3180);
    Grid1->setColumnCount(4);
    const QStringList headers = {u"序  号"_s, u"  代    码"_s,
                                 u"            内                容        "_s, u"备用"_s};
    Grid1->setHorizontalHeaderLabels(headers);
    const Qt::Alignment aligns[4] = {Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter,
                                     Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter};
    const QFontMetrics fm(font());
    for (int c = 0; c < 4; ++c) {
        Grid1->horizontalHeaderItem(c)->setTextAlignment(aligns[c]);
        // The blanks of the header set the column's width.
        Grid1->setColumnWidth(c, fm.horizontalAdvance(headers.at(c)) + fm.horizontalAdvance(u"在"_s));
    }
    Grid1->horizontalHeader()->setHighlightSections(false);
    Grid1->verticalHeader()->hide();
    Grid1->verticalHeader()->setDefaultSectionSize(fm.height() + 6);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    auto *delegate = new CellEditorDelegate(Grid1);
    Grid1->setItemDelegate(delegate);
    // Scrolling the grid ends an edit: the editor never drifts off its cell.
    for (QScrollBar *bar : {Grid1->horizontalScrollBar(), Grid1->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [delegate] { delegate->endEdit(); });
    Grid1->setMouseTracking(true);
    Grid1->viewport()->installEventFilter(this);

    auto *frame = new QGroupBox(this);
    twips::place(frame, 90, 3300, 3300, 630);
    commAdd = new QPushButton(u"增加一行"_s, frame);
    twips::place(commAdd, 150, 180, 1410, 375);
    commDel = new QPushButton(u"删除一行"_s, frame);
    twips::place(commDel, 1740, 180, 1410, 375);

    commUpdate = new QPushButton(u"更新(&Update)"_s, this);
    twips::place(commUpdate, 5010, 3480, 1350, 375);
    commCancel = new QPushButton(u"退出(&Exit)"_s, this);
    twips::place(commCancel, 6480, 3480, 1350, 375);
    for (QPushButton *b : {commAdd, commDel, commUpdate, commCancel})
        b->setAutoDefault(false);

    connect(commAdd, &QPushButton::clicked, this, &frmParam::commAdd_Click);
    connect(commDel, &QPushButton::clicked, this, &frmParam::commDel_Click);
    connect(commUpdate, &QPushButton::clicked, this, [this] { commUpdate_Click(); });
    connect(commCancel, &QPushButton::clicked, this, &frmParam::reject);

    for (const CodeTable &t : codeTables())
        List1->addItem(t.caption);
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    List1->setCurrentRow(0);
}

void frmParam::clearGrid()
{
    Grid1->setRowCount(0);
}

void frmParam::appendRow(const QString &number, const QString &code, const QString &text,
                         const QString &spare, qint64 rowId)
{
    const int row = Grid1->rowCount();
    Grid1->insertRow(row);
    auto *numberItem = new QTableWidgetItem(number);
    numberItem->setFlags(Qt::ItemIsEnabled);
    numberItem->setTextAlignment(Qt::AlignCenter);
    numberItem->setBackground(palette().button());
    numberItem->setData(RowIdRole, rowId);
    Grid1->setItem(row, ColNumber, numberItem);
    Grid1->setItem(row, ColCode, new QTableWidgetItem(code));
    Grid1->setItem(row, ColText, new QTableWidgetItem(text));
    auto *spareItem = new QTableWidgetItem(spare);
    spareItem->setTextAlignment(Qt::AlignCenter);
    Grid1->setItem(row, ColSpare, spareItem);
}

qint64 frmParam::rowIdOf(int row) const
{
    const QTableWidgetItem *item = Grid1->item(row, ColNumber);
    return item ? item->data(RowIdRole).toLongLong() : 0;
}

void frmParam::List1_Click()
{
    const int index = List1->currentRow();
    if (index < 0 || index >= int(codeTables().size()))
        return;
    const CodeTable &t = codeTables()[size_t(index)];
    m_table = t.table;
    setWindowTitle(u"代码设置--["_s + t.caption + u']');
    clearGrid();
    m_loaded = false;

    Database db;
    if (!openManagementDb(m_state.folder, db, Database::ReadOnly)) {
        showDbErrors(*m_state.msg, db.errors());
        return;
    }
    const QStringList columns = db.columns(m_table);
    if (columns.size() < 3) {
        if (db.errors().isEmpty())
            db.addError(DbErr::TableNotFound, dbErrorText(DbErr::TableNotFound, m_table));
        showDbErrors(*m_state.msg, db.errors());
        return;
    }
    DbQuery q(db, u"SELECT rowid, * FROM "_s + quoteIdent(m_table) + u" ORDER BY "_s
                      + quoteIdent(columns.at(1)));
    QList<QStringList> rows;
    QList<qint64> rowIds;
    while (q.next()) {
        rowIds.append(q.value(0).toLongLong());
        rows.append({trimBlanks(q.text(2)), trimBlanks(q.text(3)), q.text(1)});
    }
    if (!q.isValid() || q.failed()) {
        showDbErrors(*m_state.msg, db.errors());
        return;
    }
    Grid1->setUpdatesEnabled(false);
    for (int i = 0; i < rows.size(); ++i)
        appendRow(runningNumber(i + 1), rows[i][0], rows[i][1], rows[i][2], rowIds[i]);
    Grid1->setUpdatesEnabled(true);
    m_loaded = true;
}

void frmParam::commAdd_Click()
{
    const int last = Grid1->rowCount() - 1;
    int number = 1;
    if (last >= 0) {
        const QTableWidgetItem *item = Grid1->item(last, ColNumber);
        number = (item ? item->text().trimmed().toInt() : 0) + 1;
    }
    appendRow(runningNumber(number), QString(), QString(), QString(), 0);
    Grid1->scrollToItem(Grid1->item(Grid1->rowCount() - 1, ColNumber), QAbstractItemView::PositionAtTop);
}

void frmParam::commDel_Click()
{
    const int row = Grid1->currentRow();
    if (row < 0 || row >= Grid1->rowCount())
        return;
    Grid1->removeRow(row);
    const int current = Grid1->currentRow();
    if (current >= 0)
        Grid1->scrollToItem(Grid1->item(current, ColNumber), QAbstractItemView::PositionAtTop);
}

bool frmParam::commUpdate_Click()
{
    if (m_table.isEmpty())
        return false;
    Database db;
    if (!openManagementDb(m_state.folder, db, Database::ReadWrite)) {
        showDbErrors(*m_state.msg, db.errors());
        return false;
    }
    const QStringList columns = db.columns(m_table);
    if (columns.size() < 3) {
        if (db.errors().isEmpty())
            db.addError(DbErr::TableNotFound, dbErrorText(DbErr::TableNotFound, m_table));
        showDbErrors(*m_state.msg, db.errors());
        return false;
    }
    if (!m_loaded) {
        m_state.msg->critical(u"错误信息"_s, u"代码表没有读出，不能更新!"_s);
        return false;
    }

    QStringList quoted;
    for (const QString &c : columns)
        quoted.append(quoteIdent(c));
    QStringList marks;
    for (int i = 1; i <= columns.size() + 1; ++i)
        marks.append(u'?' + QString::number(i));
    const QString insertWithId = u"INSERT INTO "_s + quoteIdent(m_table) + u" (rowid, "_s
                                 + quoted.join(u", "_s) + u") VALUES ("_s + marks.join(u", "_s) + u')';
    marks.removeLast();
    const QString insertNew = u"INSERT INTO "_s + quoteIdent(m_table) + u" ("_s
                              + quoted.join(u", "_s) + u") VALUES ("_s + marks.join(u", "_s) + u')';

    // The whole table is rewritten in one transaction: a failure anywhere
    // leaves it as it was. Rows keep their identity, so the columns the grid
    // does not show survive.
    QList<int> newRows;
    QList<qint64> newIds;
    {
        DbTransaction tx(db);
        bool ok = tx.isActive();

        QHash<qint64, QVariantList> stored;
        if (ok) {
            DbQuery q(db, u"SELECT rowid, * FROM "_s + quoteIdent(m_table));
            while (q.next()) {
                QVariantList values;
                for (int c = 1; c < q.columnCount(); ++c)
                    values.append(q.value(c));
                stored.insert(q.value(0).toLongLong(), values);
            }
            ok = q.isValid() && !q.failed();
        }
        ok = ok && db.exec(u"DELETE FROM "_s + quoteIdent(m_table));

        auto shownValues = [&](int row, QVariantList values) {
            const QString spare = Grid1->item(row, ColSpare) ? Grid1->item(row, ColSpare)->text() : QString();
            values[0] = spare.isEmpty() ? m_table : spare;
            values[1] = Grid1->item(row, ColCode) ? Grid1->item(row, ColCode)->text() : QString(u""_s);
            values[2] = Grid1->item(row, ColText) ? Grid1->item(row, ColText)->text() : QString(u""_s);
            // A cell never edited holds a null text; it is stored as an empty one.
            for (int c = 0; c < 3; ++c)
                if (values[c].toString().isNull())
                    values[c] = QString(u""_s);
            return values;
        };

        // Rows loaded from the table first, under their own identity; then
        // the new rows, which take fresh ones.
        for (int row = 0; ok && row < Grid1->rowCount(); ++row) {
            const qint64 id = rowIdOf(row);
            if (id == 0 || !stored.contains(id)) {
                newRows.append(row);
                continue;
            }
            QVariantList binds = shownValues(row, stored.take(id));
            binds.prepend(id);
            ok = db.exec(insertWithId, binds);
        }
        for (int row : std::as_const(newRows)) {
            if (!ok)
                break;
            QVariantList empty;
            for (int c = 0; c < columns.size(); ++c)
                empty.append(QVariant());
            ok = db.exec(insertNew, shownValues(row, empty));
            newIds.append(db.lastInsertRowId());
        }
        ok = ok && tx.commit();
        if (!ok) {
            showDbErrors(*m_state.msg, db.errors());
            return false;
        }
    }
    for (int i = 0; i < newRows.size(); ++i)
        Grid1->item(newRows[i], ColNumber)->setData(RowIdRole, newIds[i]);

    m_state.msg->show(Messenger::NoIcon, QString(), u"更新完成!"_s);
    return true;
}

void frmParam::mousePressEvent(QMouseEvent *event)
{
    // A click on the window's background ends an edit in the grid.
    static_cast<CellEditorDelegate *>(Grid1->itemDelegate())->endEdit();
    QDialog::mousePressEvent(event);
}


bool frmParam::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid1->viewport() && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QTableWidgetItem *item = Grid1->itemAt(help->pos());
        if (item && !item->text().isEmpty())
            QToolTip::showText(help->globalPos(), item->text(), Grid1->viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
