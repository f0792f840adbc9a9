#include "print/kit/frmfz.h"

#include "data/appstate.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

using namespace Qt::StringLiterals;

namespace {

const QColor labelBlue(0, 0, 128);
const QColor dateRed(128, 0, 0);

QLabel *rightAlignedLabel(QWidget *parent, const QString &text, int rightEdge, int top)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(twips::rect(nullptr, 0, top - 24, rightEdge, 240));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, labelBlue);
    label->setPalette(pal);
    return label;
}

QLineEdit *figureBox(QWidget *parent, const QString &name, int left, int top, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    box->setGeometry(twips::rect(nullptr, left, top, width, 264));
    return box;
}

void setBoxColours(QLineEdit *box, const QColor &base, const QColor &text)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, base);
    pal.setColor(QPalette::Text, text);
    box->setPalette(pal);
}

const QStringList committeeLabels = {
    u"委员人数:"_s, u"出席会议人数:"_s, u"同意授予博士学位票数:"_s,
    u"不同意授予博士学位票数:"_s, u"弃权票数:"_s,
};

} // namespace

frmFZ::frmFZ(AppState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_state(state)
{
    setWindowTitle(u"辅助数据"_s);
    setFont(songTi(9));
    // The client area of the 6180 × 3135 window.
    setFixedSize(twips::toX(nullptr, 6180 - 90), twips::toX(nullptr, 3135 - 90));

    SSFrame1 = new QGroupBox(u"学位评定分委员会:"_s, this);
    SSFrame1->setGeometry(twips::rect(nullptr, 24, 24, 3036, 1740));
    const int fTops[] = {240, 528, 816, 1104, 1392};
    const int fLabelTops[] = {288, 552, 840, 1128, 1416};
    for (int i = 0; i < 5; ++i) {
        rightAlignedLabel(SSFrame1, committeeLabels.at(i), 2160, fLabelTops[i])
            ->setObjectName(u"Label1_%1"_s.arg(i));
        txtFWYH[i] = figureBox(SSFrame1, u"txtFWYH_%1"_s.arg(i), 2208, fTops[i], 756);
    }

    SSFrame2 = new QGroupBox(u"校学位评定委员会"_s, this);
    SSFrame2->setGeometry(twips::rect(nullptr, 3072, 24, 3036, 1740));
    const int xTops[] = {264, 552, 840, 1128, 1416};
    const int xLabelTops[] = {312, 576, 864, 1152, 1440};
    for (int i = 0; i < 5; ++i) {
        rightAlignedLabel(SSFrame2, committeeLabels.at(i), 2148, xLabelTops[i])
            ->setObjectName(u"Label1_%1"_s.arg(i + 5));
        txtXWYH[i] = figureBox(SSFrame2, u"txtXWYH_%1"_s.arg(i), 2184, xTops[i], 780);
    }

    // The defence committee's figures are never asked for: the frame stays
    // hidden and its boxes empty.
    SSFrame3 = new QGroupBox(u"答辩委员会表决情况"_s, this);
    SSFrame3->setGeometry(twips::rect(nullptr, 3360, 1560, 2670, 345));
    const int dTops[] = {336, 624, 912};
    const int dLabelTops[] = {360, 648, 936};
    for (int i = 0; i < 3; ++i) {
        rightAlignedLabel(SSFrame3, committeeLabels.at(i + 2), 2172, dLabelTops[i])
            ->setObjectName(u"Label1_%1"_s.arg(i + 10));
        txtDBWYH[i] = figureBox(SSFrame3, u"txtDBWYH_%1"_s.arg(i), 2208, dTops[i], 756);
    }
    SSFrame3->hide();

    auto *label2 = new QLabel(u"评定分委员会表决日期："_s, this);
    label2->setObjectName(u"Label2"_s);
    label2->move(twips::toX(nullptr, 240), twips::toX(nullptr, 2040));
    label2->adjustSize();
    QPalette pal = label2->palette();
    pal.setColor(QPalette::WindowText, dateRed);
    label2->setPalette(pal);

    txtBJRQ = new QLineEdit(this);
    txtBJRQ->setObjectName(u"txtBJRQ"_s);
    txtBJRQ->setGeometry(twips::rect(nullptr, 240, 2280, 2535, 375));

    txtOK = new QPushButton(u"确认(&Ok)"_s, this);
    txtOK->setObjectName(u"txtOK"_s);
    txtOK->setGeometry(twips::rect(nullptr, 3960, 2088, 1356, 420));
    commExit = new QPushButton(u"退出(E&xit)"_s, this);
    commExit->setObjectName(u"commExit"_s);
    commExit->setGeometry(twips::rect(nullptr, 3960, 2520, 1356, 420));
    // Enter in a box moves on; it never presses a button.
    for (QPushButton *b : {txtOK, commExit}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    for (QLineEdit *box : txtFWYH)
        m_sequence.append(box);
    for (QLineEdit *box : txtXWYH)
        m_sequence.append(box);
    for (QLineEdit *box : txtDBWYH)
        m_sequence.append(box);
    for (QLineEdit *box : std::as_const(m_sequence)) {
        box->installEventFilter(this);
        setBoxColours(box, Qt::white, Qt::black);
    }

    // Tab: the sub-committee's figures, the university committee's, the date, the buttons.
    QWidget *previous = txtFWYH[0];
    for (QWidget *w : {static_cast<QWidget *>(txtFWYH[1]), static_cast<QWidget *>(txtFWYH[2]),
                       static_cast<QWidget *>(txtFWYH[3]), static_cast<QWidget *>(txtFWYH[4]),
                       static_cast<QWidget *>(txtXWYH[0]), static_cast<QWidget *>(txtXWYH[1]),
                       static_cast<QWidget *>(txtXWYH[2]), static_cast<QWidget *>(txtXWYH[3]),
                       static_cast<QWidget *>(txtXWYH[4]), static_cast<QWidget *>(txtBJRQ),
                       static_cast<QWidget *>(txtOK), static_cast<QWidget *>(commExit)}) {
        setTabOrder(previous, w);
        previous = w;
    }

    connect(txtOK, &QPushButton::clicked, this, [this] {
        copyToState();
        accept();
    });
    connect(commExit, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFZ::copyToState()
{
    for (int i = 0; i < 5; ++i) {
        m_state.gFWYH[i] = txtFWYH[i]->text();
        m_state.gXWYH[i] = txtXWYH[i]->text();
    }
    for (int i = 0; i < 3; ++i)
        m_state.gDBWYH[i] = txtDBWYH[i]->text();
    m_state.gBJRQ = txtBJRQ->text();
}

QList<QLineEdit *> frmFZ::shownSequence() const
{
    QList<QLineEdit *> shown;
    for (QLineEdit *box : m_sequence)
        if (box->isVisibleTo(this))
            shown.append(box);
    return shown;
}

void frmFZ::moveFocus(QLineEdit *from, int step, bool wrap)
{
    const QList<QLineEdit *> shown = shownSequence();
    const qsizetype at = shown.indexOf(from);
    if (at < 0 || shown.isEmpty())
        return;
    qsizetype next = at + step;
    if (next < 0 || next >= shown.size()) {
        if (!wrap)
            return;
        next = (next + shown.size()) % shown.size();
    }
    shown.at(next)->setFocus(Qt::OtherFocusReason);
}

bool frmFZ::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box || !m_sequence.contains(box))
        return QDialog::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::FocusIn:
        setBoxColours(box, QColor(0, 0, 255), Qt::white);
        break;
    case QEvent::FocusOut:
        setBoxColours(box, Qt::white, Qt::black);
        break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Down) {
            moveFocus(box, 1, true);
        } else if (key->key() == Qt::Key_Up) {
            moveFocus(box, -1, true);
        } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            moveFocus(box, 1, false);
            return true;   // swallowed
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmFZ::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        if (const QScreen *screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
        txtFWYH[0]->setFocus(Qt::ActiveWindowFocusReason);
    }
}
