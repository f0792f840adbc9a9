// Draws the pictures of the program's windows (main menu background, window
// and animation icons, about box, exit picture, toolbar buttons) into a
// folder, as PNG files. The PNGs are kept in resources/images; run this again
// after changing a drawing:  shellart resources/images
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QtMath>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QColor kNavy(0x1f, 0x3a, 0x68);
const QColor kBlue(0x2f, 0x6d, 0xb5);
const QColor kGold(0xc9, 0x9a, 0x2e);
const QColor kRed(0xb8, 0x32, 0x2a);
const QColor kGreen(0x2e, 0x8b, 0x57);
const QColor kPaper(0xfb, 0xf8, 0xef);
const QColor kInk(0x33, 0x3a, 0x44);

QString g_dir;

bool save(const QImage &img, const QString &name)
{
    const QString path = QDir(g_dir).filePath(name);
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Draws on a 64-unit square scaled to the image.
QImage icon(int size, const std::function<void(QPainter &)> &draw)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    draw(p);
    return img;
}

QPen pen(const QColor &c, qreal w) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void mortarboard(QPainter &p, qreal tasselAngle)
{
    // The board.
    QPainterPath board;
    board.moveTo(32, 10);
    board.lineTo(60, 22);
    board.lineTo(32, 34);
    board.lineTo(4, 22);
    board.closeSubpath();
    // The cap under it.
    QPainterPath cap;
    cap.moveTo(16, 28);
    cap.lineTo(16, 42);
    cap.cubicTo(22, 50, 42, 50, 48, 42);
    cap.lineTo(48, 28);
    cap.lineTo(32, 35);
    cap.closeSubpath();
    p.setPen(pen(kNavy.darker(130), 1.5));
    p.setBrush(kNavy);
    p.drawPath(cap);
    QLinearGradient g(4, 10, 60, 34);
    g.setColorAt(0, kBlue);
    g.setColorAt(1, kNavy);
    p.setBrush(g);
    p.drawPath(board);
    // The tassel swings from the button in the middle.
    const QPointF button(32, 22);
    const QPointF end(button.x() + 24 * qCos(qDegreesToRadians(tasselAngle)),
                      button.y() + 24 * qSin(qDegreesToRadians(tasselAngle)));
    p.setPen(pen(kGold, 2.2));
    p.drawLine(button, end);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawEllipse(button, 2.6, 2.6);
    p.drawRoundedRect(QRectF(end.x() - 2.5, end.y() - 1, 5, 12), 2, 2);
}

void page(QPainter &p, const QRectF &r, const QColor &fill = kPaper)
{
    p.setPen(pen(kInk, 2));
    p.setBrush(fill);
    p.drawRoundedRect(r, 3, 3);
}

void lines(QPainter &p, qreal x0, qreal x1, qreal y, int n, qreal step = 7)
{
    p.setPen(pen(kBlue.lighter(120), 2));
    for (int i = 0; i < n; ++i)
        p.drawLine(QPointF(x0, y + i * step), QPointF(x1 - (i == n - 1 ? 8 : 0), y + i * step));
}

void arrow(QPainter &p, QPointF from, QPointF to, const QColor &c)
{
    p.setPen(pen(c, 5));
    p.drawLine(from, to);
    const QLineF l(to, from);
    const qreal a = qDegreesToRadians(-l.angle());
    const QPointF h1 = to + QPointF(qCos(a + 0.6) * 10, qSin(a + 0.6) * 10);
    const QPointF h2 = to + QPointF(qCos(a - 0.6) * 10, qSin(a - 0.6) * 10);
    p.drawLine(to, h1);
    p.drawLine(to, h2);
}

void cylinder(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal eh = r.height() * 0.22;
    QPainterPath body;
    body.moveTo(r.left(), r.top() + eh / 2);
    body.lineTo(r.left(), r.bottom() - eh / 2);
    body.arcTo(QRectF(r.left(), r.bottom() - eh, r.width(), eh), 180, 180);
    body.lineTo(r.right(), r.top() + eh / 2);
    QLinearGradient g(r.left(), 0, r.right(), 0);
    g.setColorAt(0, c.darker(120));
    g.setColorAt(0.5, c.lighter(125));
    g.setColorAt(1, c.darker(130));
    p.setPen(pen(c.darker(170), 1.8));
    p.setBrush(g);
    p.drawPath(body);
    p.setBrush(c.lighter(140));
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), eh));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(r.left(), r.top() + r.height() * 0.3, r.width(), eh), 180 * 16, 180 * 16);
}

void door(QPainter &p)
{
    p.setPen(pen(kInk, 2));
    p.setBrush(QColor(0xe9, 0xdf, 0xc8));
    p.drawRect(QRectF(12, 8, 30, 48));
    p.setBrush(QColor(0x9c, 0x6b, 0x3c));
    QPainterPath leaf;
    leaf.moveTo(12, 8);
    leaf.lineTo(30, 14);
    leaf.lineTo(30, 60);
    leaf.lineTo(12, 56);
    leaf.closeSubpath();
    p.drawPath(leaf);
    p.setBrush(kGold);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(26, 36), 2, 2);
    arrow(p, QPointF(34, 32), QPointF(58, 32), kRed);
}

void printer(QPainter &p)
{
    page(p, QRectF(18, 6, 28, 20));
    p.setPen(pen(kInk, 2));
    p.setBrush(QColor(0x8a, 0x96, 0xa8));
    p.drawRoundedRect(QRectF(6, 24, 52, 24), 5, 5);
    page(p, QRectF(16, 40, 32, 18));
    lines(p, 21, 43, 46, 2, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(50, 31), 2.5, 2.5);
}

void ballotBox(QPainter &p, const QColor &c)
{
    page(p, QRectF(20, 4, 24, 26));
    p.setPen(pen(c, 3.5));
    p.drawLine(QPointF(26, 17), QPointF(31, 23));
    p.drawLine(QPointF(31, 23), QPointF(39, 10));
    p.setPen(pen(kInk, 2));
    p.setBrush(kBlue);
    p.drawRect(QRectF(8, 28, 48, 30));
    p.setBrush(kNavy);
    p.drawRect(QRectF(16, 27, 32, 4));
}

void checklist(QPainter &p)
{
    page(p, QRectF(12, 6, 40, 52));
    for (int i = 0; i < 4; ++i) {
        const qreal y = 16 + i * 10;
        p.setPen(pen(kGreen, 2.5));
        p.drawLine(QPointF(17, y), QPointF(19.5, y + 3));
        p.drawLine(QPointF(19.5, y + 3), QPointF(24, y - 3));
        p.setPen(pen(kBlue.lighter(120), 2));
        p.drawLine(QPointF(28, y), QPointF(46, y));
    }
}

void pencil(QPainter &p, qreal dx = 0, qreal dy = 0)
{
    p.save();
    p.translate(dx, dy);
    p.translate(44, 30);
    p.rotate(45);
    p.setPen(pen(kInk, 1.6));
    p.setBrush(kGold);
    p.drawRect(QRectF(-5, -22, 10, 30));
    p.setBrush(QColor(0xf0, 0xa0, 0xa0));
    p.drawRect(QRectF(-5, -27, 10, 5));
    QPainterPath tip;
    tip.moveTo(-5, 8);
    tip.lineTo(5, 8);
    tip.lineTo(0, 17);
    tip.closeSubpath();
    p.setBrush(QColor(0xf3, 0xdd, 0xb5));
    p.drawPath(tip);
    p.restore();
}

void gear(QPainter &p, QPointF c, qreal r, const QColor &col)
{
    QPainterPath g;
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal a = i * M_PI / teeth;
        const qreal rr = (i % 2) ? r * 0.78 : r;
        const QPointF pt(c.x() + rr * qCos(a), c.y() + rr * qSin(a));
        if (i == 0)
            g.moveTo(pt);
        else
            g.lineTo(pt);
    }
    g.closeSubpath();
    g.addEllipse(c, r * 0.32, r * 0.32);
    g.setFillRule(Qt::OddEvenFill);
    p.setPen(pen(col.darker(160), 1.5));
    p.setBrush(col);
    p.drawPath(g);
}

void tray(QPainter &p)
{
    p.setPen(pen(kInk, 2.5));
    p.setBrush(QColor(0xdd, 0xe4, 0xee));
    QPainterPath t;
    t.moveTo(6, 40);
    t.lineTo(18, 40);
    t.lineTo(22, 48);
    t.lineTo(42, 48);
    t.lineTo(46, 40);
    t.lineTo(58, 40);
    t.lineTo(58, 58);
    t.lineTo(6, 58);
    t.closeSubpath();
    p.drawPath(t);
}

void drawToolbar(const QString &key, QPainter &p)
{
    if (key == u"commInput") {
        page(p, QRectF(8, 6, 38, 52));
        lines(p, 14, 40, 18, 4);
        pencil(p, 4, 8);
    } else if (key == u"commOutPut" || key == u"commPrint") {
        printer(p);
        if (key == u"commPrint") {
            p.setPen(Qt::NoPen);
            p.setBrush(kRed);
            p.drawEllipse(QPointF(50, 12), 7, 7);
        }
    } else if (key == u"commBJP") {
        ballotBox(p, kGreen);
    } else if (key == u"commJY") {
        ballotBox(p, kRed);
    } else if (key == u"commSC" || key == u"commJiaoY") {
        checklist(p);
        if (key == u"commJiaoY") {
            p.setPen(pen(kNavy, 4));
            p.setBrush(QColor(255, 255, 255, 160));
            p.drawEllipse(QPointF(42, 40), 11, 11);
            p.drawLine(QPointF(50, 48), QPointF(59, 57));
        }
    } else if (key == u"commImport") {
        tray(p);
        arrow(p, QPointF(32, 4), QPointF(32, 38), kGreen);
    } else if (key == u"commExport") {
        tray(p);
        arrow(p, QPointF(32, 38), QPointF(32, 4), kBlue);
    } else if (key == u"commSB") {
        page(p, QRectF(6, 14, 30, 40));
        lines(p, 11, 31, 24, 3);
        arrow(p, QPointF(34, 50), QPointF(56, 14), kRed);
    } else if (key == u"commDBM") {
        cylinder(p, QRectF(6, 8, 36, 48), kBlue);
        gear(p, QPointF(46, 44), 14, kGold);
    } else if (key == u"commDM") {
        page(p, QRectF(6, 8, 38, 48));
        p.setPen(kNavy);
        QFont f(u"DejaVu Sans Mono"_s);
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(8, 12, 34, 16), Qt::AlignCenter, u"01"_s);
        p.drawText(QRectF(8, 30, 34, 16), Qt::AlignCenter, u"02"_s);
        gear(p, QPointF(47, 46), 13, kGold);
    } else if (key == u"commNum") {
        page(p, QRectF(4, 12, 56, 40), QColor(0xf6, 0xef, 0xd6));
        p.setPen(pen(kGold, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(8, 16, 48, 32));
        p.setPen(kRed);
        QFont f(u"DejaVu Sans"_s);
        f.setPixelSize(15);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(8, 16, 48, 32), Qt::AlignCenter, u"No."_s);
    } else if (key == u"commXG") {
        cylinder(p, QRectF(6, 10, 34, 46), kGreen);
        pencil(p, 6, 8);
    } else if (key == u"commQuit" || key == u"commExit" || key == u"commReturn") {
        door(p);
    } else if (key == u"commSave") {
        // A record card going into its drawer.
        p.setPen(pen(kNavy, 2.5));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(8, 8, 48, 48), 5, 5);
        p.setBrush(kPaper);
        p.drawRect(QRectF(17, 8, 30, 20));
        p.setBrush(QColor(0xdd, 0xe6, 0xf2));
        p.drawRect(QRectF(15, 36, 34, 20));
        p.setPen(pen(kNavy, 2));
        p.drawLine(QPointF(20, 43), QPointF(44, 43));
        p.drawLine(QPointF(20, 49), QPointF(38, 49));
        p.setBrush(kNavy);
        p.drawRect(QRectF(37, 11, 6, 13));
    } else if (key == u"commNew") {
        page(p, QRectF(10, 6, 36, 50));
        lines(p, 16, 38, 18, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QPointF(46, 46), 13, 13);
        p.setPen(pen(Qt::white, 4));
        p.drawLine(QPointF(46, 39), QPointF(46, 53));
        p.drawLine(QPointF(39, 46), QPointF(53, 46));
    } else if (key == u"commDel") {
        page(p, QRectF(10, 6, 36, 50));
        lines(p, 16, 38, 18, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(QPointF(46, 46), 13, 13);
        p.setPen(pen(Qt::white, 4));
        p.drawLine(QPointF(41, 41), QPointF(51, 51));
        p.drawLine(QPointF(51, 41), QPointF(41, 51));
    } else if (key == u"commCX") {
        page(p, QRectF(6, 6, 34, 46));
        lines(p, 12, 32, 16, 3);
        p.setPen(pen(kNavy, 5));
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawEllipse(QPointF(38, 36), 13, 13);
        p.drawLine(QPointF(47, 46), QPointF(58, 57));
    }
}

void drawBackground(QImage &img)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = img.width(), h = img.height();
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(0xf4, 0xf7, 0xfc));
    sky.setColorAt(0.55, QColor(0xe3, 0xec, 0xf7));
    sky.setColorAt(1, QColor(0xcf, 0xdc, 0xee));
    p.fillRect(img.rect(), sky);

    // A faint hall with columns along the bottom.
    const QColor stone(0x9f, 0xb4, 0xd0, 90);
    p.setPen(Qt::NoPen);
    p.setBrush(stone);
    const qreal baseY = h * 0.80, roofY = h * 0.56;
    QPainterPath pediment;
    pediment.moveTo(w * 0.18, roofY);
    pediment.lineTo(w * 0.5, roofY - h * 0.12);
    pediment.lineTo(w * 0.82, roofY);
    pediment.closeSubpath();
    p.drawPath(pediment);
    p.drawRect(QRectF(w * 0.17, roofY, w * 0.66, h * 0.025));
    for (int i = 0; i < 8; ++i) {
        const qreal x = w * 0.2 + i * (w * 0.6 - w * 0.03) / 7;
        p.drawRect(QRectF(x, roofY + h * 0.04, w * 0.03, baseY - roofY - h * 0.04));
    }
    p.drawRect(QRectF(w * 0.14, baseY, w * 0.72, h * 0.025));
    p.drawRect(QRectF(w * 0.11, baseY + h * 0.025, w * 0.78, h * 0.025));

    // Gold rules above the title and around the lower label.
    p.setPen(QPen(QColor(kGold.red(), kGold.green(), kGold.blue(), 170), h * 0.006));
    p.drawLine(QPointF(w * 0.12, h * 0.12), QPointF(w * 0.88, h * 0.12));
    p.drawLine(QPointF(w * 0.12, h * 0.375), QPointF(w * 0.88, h * 0.375));

    // A soft band at the very bottom.
    QLinearGradient band(0, h * 0.9, 0, h);
    band.setColorAt(0, QColor(0x1f, 0x3a, 0x68, 0));
    band.setColorAt(1, QColor(0x1f, 0x3a, 0x68, 60));
    p.fillRect(QRectF(0, h * 0.9, w, h * 0.1), band);
}

void drawAbout(QImage &img)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = img.width(), h = img.height();
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, kNavy);
    g.setColorAt(1, QColor(0x2c, 0x55, 0x8f));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(kGold, h * 0.012));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(w * 0.03, h * 0.045, w * 0.94, h * 0.91));

    // The emblem on the left.
    p.save();
    p.translate(w * 0.07, h * 0.26);
    p.scale(h * 0.5 / 64.0, h * 0.5 / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(QPointF(32, 30), 34, 34);
    mortarboard(p, 95);
    p.restore();

    QFont latin(u"DejaVu Serif"_s);
    latin.setPixelSize(int(h * 0.17));
    latin.setBold(true);
    p.setFont(latin);
    p.setPen(Qt::white);
    p.drawText(QRectF(w * 0.36, h * 0.2, w * 0.6, h * 0.22), Qt::AlignLeft | Qt::AlignVCenter,
               u"Ostrevin"_s);
    p.setPen(QPen(kGold, h * 0.008));
    p.drawLine(QPointF(w * 0.37, h * 0.47), QPointF(w * 0.9, h * 0.47));
    QFont han;
    han.setFamilies({u"DejaVu Serif"_s, u"AR PL UMing CN"_s});
    han.setPixelSize(int(h * 0.095));
    p.setFont(han);
    p.setPen(QColor(0xf3, 0xe6, 0xc0));
    p.drawText(QRectF(w * 0.37, h * 0.52, w * 0.6, h * 0.14), Qt::AlignLeft | Qt::AlignVCenter,
               u"Halvenor学位办"_s);
    QFont small(u"DejaVu Sans"_s);
    small.setPixelSize(int(h * 0.06));
    p.setFont(small);
    p.setPen(QColor(255, 255, 255, 190));
    p.drawText(QRectF(w * 0.37, h * 0.7, w * 0.6, h * 0.1), Qt::AlignLeft | Qt::AlignVCenter,
               u"Halvenor · 93071"_s);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: shellart <folder>\n");
        return 2;
    }
    g_dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_dir);
    bool ok = true;

    QImage back(994, 624, QImage::Format_ARGB32_Premultiplied);
    drawBackground(back);
    ok &= save(back, u"mainback.png"_s);

    QImage about(544, 354, QImage::Format_ARGB32_Premultiplied);
    drawAbout(about);
    ok &= save(about, u"about.png"_s);

    ok &= save(icon(64, [](QPainter &p) {
                   QLinearGradient g(0, 0, 0, 64);
                   g.setColorAt(0, QColor(0xf7, 0xf1, 0xe0));
                   g.setColorAt(1, QColor(0xe6, 0xd8, 0xb4));
                   p.setPen(pen(kGold.darker(120), 2));
                   p.setBrush(g);
                   p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
                   p.translate(0, 6);
                   mortarboard(p, 100);
               }),
               u"app.png"_s);
    // The tassel swings back and forth over six frames.
    const qreal angles[6] = {60, 80, 100, 120, 100, 80};
    for (int i = 0; i < 6; ++i)
        ok &= save(icon(32, [&](QPainter &p) { p.translate(0, 4); mortarboard(p, angles[i]); }),
                   u"anim%1.png"_s.arg(11 + i));
    ok &= save(icon(64, door), u"exit.png"_s);

    const QStringList keys = {u"commInput"_s, u"commOutPut"_s, u"commBJP"_s, u"commSC"_s,
                              u"commImport"_s, u"commExport"_s, u"commDBM"_s, u"commQuit"_s,
                              u"commJiaoY"_s, u"commJY"_s, u"commNum"_s, u"commPrint"_s,
                              u"commSB"_s, u"commDM"_s, u"commXG"_s, u"commExit"_s,
                              u"commSave"_s, u"commNew"_s, u"commDel"_s, u"commCX"_s, u"commReturn"_s};
    for (const QString &key : keys)
        ok &= save(icon(64, [&](QPainter &p) { drawToolbar(key, p); }), u"tool_"_s + key + u".png"_s);
    return ok ? 0 : 1;
}
