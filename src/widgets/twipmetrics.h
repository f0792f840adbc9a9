#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QWidget>

// Window layouts are drawn in twips (1/1440 inch). These convert them with
// the screen's logical resolution, so a window keeps its proportions to its
// fonts on any screen.
namespace twips {

inline double dpiX(const QWidget *w)
{
    const QScreen *s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

inline double dpiY(const QWidget *w)
{
    const QScreen *s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

inline int toX(const QWidget *w, int t) { return qRound(t * dpiX(w) / 1440.0); }
inline int toY(const QWidget *w, int t) { return qRound(t * dpiY(w) / 1440.0); }

// A rectangle given in twips, in pixels of the widget's screen.
inline QRect rect(const QWidget *w, int left, int top, int width, int height)
{
    return QRect(toX(w, left), toY(w, top), toX(w, width), toY(w, height));
}

// Places a child widget at a rectangle given in twips.
inline void place(QWidget *child, int left, int top, int width, int height)
{
    child->setGeometry(rect(child, left, top, width, height));
}

// The inner size of a window whose outer size (border and caption included,
// as the layouts give it) is width by height twips.
inline QSize clientSize(const QWidget *w, int width, int height, int captionTwips = 330)
{
    constexpr int border = 45;   // a fixed single border on each side
    return QSize(toX(w, width - 2 * border), toY(w, height - captionTwips - 2 * border));
}

} // namespace twips
