#include "entry/frmmemo.h"

#include "data/appstate.h"
#include "data/kinds.h"
#include "data/memofile.h"
#include "data/messenger.h"
#include "entry/entrywindow.h"
#include "entry/entrywindows.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace {

void setTextColour(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(role, colour);
    w->setPalette(pal);
}

struct Counter
{
    explicit Counter(int &c) : m_c(c) { ++m_c; }
    ~Counter() { --m_c; }
    int &m_c;
};

} // namespace

frmMemo::frmMemo(AppState &state, QWidget *parent)
    : NoEscapeDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                                 | Qt::WindowTitleHint)
    , m_state(state)
{
    setObjectName(u"frmMemo"_s);
    setWindowTitle(u"输入MEMO文本"_s);
    setModal(true);
    setFixedSize(twips::clientSize(this, 9270, 4710));

    Label1 = new QLabel(u"注意事项："_s, this);
    Label1->setObjectName(u"Label1"_s);
    twips::place(Label1, 120, 120, 2775, 255);
    txtZY = new QPlainTextEdit(this);
    txtZY->setObjectName(u"txtZY"_s);
    txtZY->setReadOnly(true);
    txtZY->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    twips::place(txtZY, 120, 420, 2775, 3255);

    Label2 = new QLabel(u"内容："_s, this);
    Label2->setObjectName(u"Label2"_s);
    twips::place(Label2, 3015, 120, 6015, 255);
    txtMEMO = new QPlainTextEdit(this);
    txtMEMO->setObjectName(u"txtMEMO"_s);
    txtMEMO->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMEMO->setTabChangesFocus(true);
    twips::place(txtMEMO, 3015, 420, 6015, 3255);

    commSave = new QPushButton(u"存盘(&S)"_s, this);
    commSave->setObjectName(u"commSave"_s);
    twips::place(commSave, 6495, 3795, 1215, 375);
    commQuit = new QPushButton(u"退出(&Q)"_s, this);
    commQuit->setObjectName(u"commQuit"_s);
    twips::place(commQuit, 7815, 3795, 1215, 375);
    for (QPushButton *b : {commSave, commQuit})
        b->setAutoDefault(false);

    setTextColour(Label1, QPalette::WindowText, QColor(128, 0, 0));
    setTextColour(Label2, QPalette::WindowText, QColor(128, 0, 0));
    setTextColour(txtZY, QPalette::Text, QColor(0, 0, 128));

    connect(txtMEMO, &QPlainTextEdit::textChanged, this, &frmMemo::txtMEMO_Change);
    connect(commSave, &QPushButton::clicked, this, &frmMemo::commSave_Click);
    connect(commQuit, &QPushButton::clicked, this, &frmMemo::commQuit_Click);

    load();
}

void frmMemo::showEvent(QShowEvent *event)
{
    // Centred on the screen; over a window that opened it and does not fill
    // the screen, centred on that window, so that it never reaches past it.
    if (const QScreen *s = screen()) {
        const QRect screenArea = s->availableGeometry();
        QRect r(QPoint(0, 0), frameGeometry().size());
        r.moveCenter(screenArea.center());
        if (const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr) {
            const QRect ownerArea = owner->frameGeometry();
            if (!ownerArea.contains(r))
                r.moveCenter(ownerArea.center());
        }
        r.moveLeft(qMax(screenArea.left(), qMin(r.left(), screenArea.right() + 1 - r.width())));
        r.moveTop(qMax(screenArea.top(), qMin(r.top(), screenArea.bottom() + 1 - r.height())));
        move(r.topLeft());
    }
    QDialog::showEvent(event);
}

void frmMemo::load()
{
    setWindowFonts(this, songTi(9));
    m_kindCode = getKindCode(m_state.gDBKind);
    m_kind = memoKindOfName(m_state.gMemoFile);
    const QString xh = studentOfMemoName(m_state.gMemoFile);
    m_path = memoFilePath(m_state.folder, m_kind, m_state.gTable, m_kindCode, xh);
    if (!m_path) {
        // A student number with a separator, "..", or a control character
        // would name a file outside the data folder.
        m_state.msg->critical(u"错误信息"_s, u"学号“"_s + xh
                                                 + u"”不能用作文件名，这条MEMO文本不能读取，也不能存盘。"_s);
        return;
    }
    QString text = readMemoFile(*m_path);
    {
        Counter program(m_program);
        txtMEMO->setPlainText(text);
    }
    m_previous = txtMEMO->toPlainText();
    // The loaded text is checked once, as a whole.
    warnIfTooWide();
}

void frmMemo::setNotes(const QString &notes)
{
    QString text = notes;
    text.replace(u"\r\n"_s, u"\n"_s);
    txtZY->setPlainText(text);
}

QString frmMemo::memoName() const
{
    return m_kindCode + m_state.gMemoFile;
}

void frmMemo::txtMEMO_Change()
{
    if (m_program > 0)
        return;
    limitTyping();
    const QString now = txtMEMO->toPlainText();
    if (now == m_previous)
        return;   // a keystroke the limit refused changes nothing
    m_previous = now;
    warnIfTooWide();
}

void frmMemo::limitTyping()
{
    const QString now = txtMEMO->toPlainText();
    const qsizetype allowed = qMax<qsizetype>(kTypedLimit, m_previous.size());
    if (now.size() <= allowed)
        return;
    // What was typed or pasted lies between the text the change left alone
    // at both ends; its tail beyond the limit is taken out again.
    qsizetype head = 0;
    const qsizetype shorter = qMin(now.size(), m_previous.size());
    while (head < shorter && now.at(head) == m_previous.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && now.at(now.size() - 1 - tail) == m_previous.at(m_previous.size() - 1 - tail))
        ++tail;
    const qsizetype insertedEnd = now.size() - tail;
    qsizetype cutFrom = insertedEnd - (now.size() - allowed);
    if (cutFrom < head)
        cutFrom = head;
    // A character outside the basic plane is never split.
    if (cutFrom > 0 && cutFrom < now.size() && now.at(cutFrom).isLowSurrogate())
        --cutFrom;
    Counter program(m_program);
    QTextCursor c(txtMEMO->document());
    c.setPosition(int(cutFrom));
    c.setPosition(int(insertedEnd), QTextCursor::KeepAnchor);
    c.removeSelectedText();
    txtMEMO->setTextCursor(c);
}

void frmMemo::warnIfTooWide()
{
    const int limit = memoWidthLimit(m_state.gDBKind);
    if (memoTextWidth(txtMEMO->toPlainText()) > limit)
        m_state.msg->critical(u"错误信息"_s, memoWidthWarning(limit));
}

void frmMemo::commSave_Click()
{
    if (!m_path) {
        m_state.msg->critical(u"错误信息"_s, u"学号“"_s + studentOfMemoName(m_state.gMemoFile)
                                                 + u"”不能用作文件名，这条MEMO文本不能存盘。"_s);
        return;
    }
    // Both memo folders of the batch are made, whichever memo is saved; one
    // that cannot be made now is made, or reported, when its memo is written.
    for (const MemoKind kind : {MemoKind::Results, MemoKind::Resolution}) {
        if (const auto dir = memoDirPath(m_state.folder, kind, m_state.gTable))
            QDir().mkpath(findFolderIgnoringCase(*dir));
    }

    QString why;
    if (writeMemoFile(*m_path, txtMEMO->toPlainText(), &why) == MemoWrite::Failed) {
        // Nothing is written and the record is not told of a file: the text stays here.
        m_state.msg->critical(u"错误信息"_s, u"不能写入MEMO文件 '"_s + QDir::toNativeSeparators(*m_path)
                                                 + u"'，存盘失败!\r"_s + why);
        return;
    }

    if (auto *w = qobject_cast<EntryWindow *>(entryWindowOfKind(m_state.gKind)))
        w->putMemoName(m_kind, memoName());

    m_state.msg->show(Messenger::NoIcon, QString(), u"完成"_s);
    accept();
}

void frmMemo::commQuit_Click()
{
    reject();
}
