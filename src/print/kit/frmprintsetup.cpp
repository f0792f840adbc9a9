#include "print/kit/frmprintsetup.h"

#include "data/appstate.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QColor darkRed(128, 0, 0);

void paintDarkRed(QWidget *w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, darkRed);
    w->setPalette(pal);
}

QScrollBar *marginBar(QWidget *parent, const QString &name, int top, qint16 value)
{
    auto *bar = new QScrollBar(Qt::Vertical, parent);
    bar->setObjectName(name);
    bar->setGeometry(twips::rect(nullptr, 2010, top, 255, 375));
    // Down raises the value, one millimetre a step.
    bar->setRange(0, 20);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(value);
    return bar;
}

QLineEdit *marginBox(QWidget *parent, const QString &name, int top, int height, qint16 value)
{
    auto *box = new QLineEdit(QString::number(value), parent);
    box->setObjectName(name);
    box->setGeometry(twips::rect(nullptr, 600, top, 1425, height));
    box->setFont(songTi(10.5));
    box->setEnabled(false);   // shows the value only
    return box;
}

} // namespace

frmPrintSetup::frmPrintSetup(AppState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_state(state)
{
    setWindowTitle(u"打印机设置"_s);
    setFont(songTi(9));
    // The client area of the 3675 × 2490 window, tall enough for the button.
    setFixedSize(twips::toX(nullptr, 3675 - 90), twips::toX(nullptr, 2400));

    auto *frame1 = new QGroupBox(u"页边距(毫米)"_s, this);
    frame1->setObjectName(u"Frame1"_s);
    frame1->setGeometry(twips::rect(nullptr, 570, 270, 2505, 1335));
    paintDarkRed(frame1);

    auto *label1 = new QLabel(u"上:"_s, frame1);
    label1->setObjectName(u"Label1"_s);
    label1->move(twips::toX(nullptr, 330), twips::toX(nullptr, 390));
    label1->adjustSize();
    paintDarkRed(label1);

    // The margins shown are those in force; a value out of range shows at its limit.
    const qint16 top = qint16(qBound(0, int(state.gMarginTop), 20));
    const qint16 left = qint16(qBound(0, int(state.gMarginLeft), 20));

    txtTop = marginBox(frame1, u"txtTop"_s, 330, 315, top);
    scrTop = marginBar(frame1, u"scrTop"_s, 300, top);

    auto *label2 = new QLabel(u"左:"_s, frame1);
    label2->setObjectName(u"Label2"_s);
    label2->move(twips::toX(nullptr, 330), twips::toX(nullptr, 840));
    label2->adjustSize();
    paintDarkRed(label2);

    txtLeft = marginBox(frame1, u"txtLeft"_s, 750, 345, left);
    scrLeft = marginBar(frame1, u"scrLeft"_s, 720, left);

    commOK = new QPushButton(u"确认(&O)"_s, this);
    commOK->setObjectName(u"commOK"_s);
    commOK->setGeometry(twips::rect(nullptr, 1110, 1800, 1335, 465));
    commOK->setFont(songTi(10.5));

    connect(scrTop, &QScrollBar::valueChanged, this,
            [this](int v) { txtTop->setText(QString::number(v)); });
    connect(scrLeft, &QScrollBar::valueChanged, this,
            [this](int v) { txtLeft->setText(QString::number(v)); });
    connect(commOK, &QPushButton::clicked, this, [this] {
        m_state.gMarginTop = qint16(std::lround(txtTop->text().toDouble()));
        m_state.gMarginLeft = qint16(std::lround(txtLeft->text().toDouble()));
        accept();
    });
}

double frmPrintSetup::marginTwips(qint16 millimetres)
{
    // Times 576 as a whole number, divided by 10 without rounding.
    return double(millimetres * 576) / 10.0;
}
