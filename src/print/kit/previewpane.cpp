#include "print/kit/previewpane.h"

#include "widgets/twipmetrics.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>

#include <cmath>

namespace {

// A magnifying glass: the picture zooms where it is clicked.
QCursor zoomCursor()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 4));
    p.drawEllipse(QRectF(3, 3, 16, 16));
    p.drawLine(QPointF(17, 17), QPointF(28, 28));
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(QRectF(3, 3, 16, 16));
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(QPointF(17, 17), QPointF(28, 28));
    p.end();
    return QCursor(pm, 11, 11);
}

double logicalDpi(const QWidget *w)
{
    const QScreen *s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

} // namespace

PreviewPane::PreviewPane(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Pic1"));
    setCursor(zoomCursor());
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_picture = std::make_unique<PreviewTarget>(QSize(1, 1), logicalDpi(this),
                                                palette().color(QPalette::Window));

    HScr = new QScrollBar(Qt::Horizontal, this);
    HScr->setObjectName(QStringLiteral("HScr"));
    VScr = new QScrollBar(Qt::Vertical, this);
    VScr->setObjectName(QStringLiteral("VScr"));
    VScr->hide();   // until the first layout
    // The bars never keep the focus: it stays with the picture.
    HScr->setFocusPolicy(Qt::NoFocus);
    VScr->setFocusPolicy(Qt::NoFocus);
    connect(HScr, &QScrollBar::valueChanged, this, [this] { update(); });
    connect(VScr, &QScrollBar::valueChanged, this, [this] { update(); });
}

PreviewPane::~PreviewPane() = default;

void PreviewPane::refresh()
{
    update();
}

QSize PreviewPane::screenSize() const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

void PreviewPane::layoutPane(int scrollLeft)
{
    m_scrollLeft = scrollLeft;
    const QSize screenPx = screenSize();
    const QSize pictureSize = screenPx * 2;
    if (m_picture->image().size() != pictureSize) {
        auto picture = std::make_unique<PreviewTarget>(pictureSize, logicalDpi(this),
                                                       palette().color(QPalette::Window));
        picture->setFontName(m_picture->fontName());
        picture->setFontSize(m_picture->fontSize());
        m_picture = std::move(picture);
    }

    const int barH = HScr->sizeHint().height();
    HScr->hide();
    HScr->setGeometry(scrollLeft, height() - barH, qMax(0, width() - scrollLeft), barH);
    HScr->setRange(0, screenPx.width());
    HScr->setSingleStep(qRound(screenPx.width() / 50.0));
    HScr->setPageStep(qRound(screenPx.width() / 10.0));
    HScr->show();

    VScr->setGeometry(width() - barH, 0, barH, qMax(0, height() - barH));
    VScr->setRange(0, screenPx.height());
    VScr->setSingleStep(qRound(screenPx.height() / 50.0));
    VScr->setPageStep(qRound(screenPx.height() / 10.0));
    VScr->show();
    update();
}

QPoint PreviewPane::panOffset() const
{
    return QPoint(HScr->value(), VScr->value());
}

double PreviewPane::zoomedSize(double size, Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        return size + 1;
    if (button == Qt::RightButton && size > 3)
        return size - 1;
    return size;
}

void PreviewPane::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_picture->background());
    p.drawImage(QPoint(-HScr->value(), -VScr->value()), m_picture->image());
}

void PreviewPane::mousePressEvent(QMouseEvent *event)
{
    m_picture->setFontSize(zoomedSize(m_picture->fontSize(), event->button()));
    event->accept();
    emit zoomed();
}

void layoutPrintWindow(QWidget *window, QWidget *grid, QWidget *frame, QWidget *spline, PreviewPane *pane,
                       int frameWidthTwips, int frameHeightTwips, int splineTwips)
{
    const int innerW = window->width();
    const int innerH = window->height();
    const int gridW = twips::toX(window, frameWidthTwips);
    const int frameH = twips::toY(window, frameHeightTwips);
    const int gridH = qMax(0, innerH - frameH);
    const int splineW = twips::toX(window, splineTwips);

    grid->setGeometry(0, 0, gridW, gridH);
    grid->show();
    frame->setGeometry(0, gridH, gridW, frameH);
    pane->setGeometry(gridW, 0, qMax(0, innerW - gridW), innerH);
    pane->layoutPane(splineW);
    spline->setGeometry(gridW, 0, splineW, innerH);
    spline->raise();
}
