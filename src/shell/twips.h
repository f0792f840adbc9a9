#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSize>

// The windows' layouts give positions and sizes in twips (1/1440 inch).
// These convert them with the screen's real resolution.
inline int twipsToPixels(int twips, Qt::Orientation orientation = Qt::Horizontal)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    qreal dpi = 96.0;
    if (screen)
        dpi = orientation == Qt::Horizontal ? screen->logicalDotsPerInchX()
                                            : screen->logicalDotsPerInchY();
    return qRound(twips * dpi / 1440.0);
}

inline QSize twipsToPixels(int width, int height)
{
    return QSize(twipsToPixels(width, Qt::Horizontal), twipsToPixels(height, Qt::Vertical));
}

inline QRect twipsToPixels(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left, Qt::Horizontal), twipsToPixels(top, Qt::Vertical),
                 twipsToPixels(width, Qt::Horizontal), twipsToPixels(height, Qt::Vertical));
}
