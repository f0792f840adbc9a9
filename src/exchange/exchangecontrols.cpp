/*
 * Builds the coloured text labels and sunken panels the exchange windows use, turning twip
 * positions and sizes into pixels through twips.
 */
#include "exchange/exchangecontrols.h"

#include "widgets/twipmetrics.h"

#include <QFrame>
#include <QLabel>

using namespace Qt::StringLiterals;

QLabel *colouredLabel(const QString &text, const QString &color, QWidget *parent, int left, int top)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(u"color: "_s + color + u';');
    // adjustSize runs before the resize, so the width and height read on the next line are the
    // text's own size.
    l->adjustSize();
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->resize(l->width(), l->height() + 2);
    l->move(twips::toX(l, left), twips::toY(l, top));
    return l;
}

QFrame *sunkenFrame(QWidget *parent, int left, int top, int width, int height)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Sunken);
    twips::place(f, left, top, width, height);
    return f;
}
