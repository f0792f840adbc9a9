#include "print/kit/drawtarget.h"

#include "print/kit/reusedtexts.h"

#include "widgets/windowfonts.h"

using namespace Qt::StringLiterals;

DrawTarget::DrawTarget()
    : m_fontName(u"宋体"_s)
{
}

void DrawTarget::setFontName(const QString &name)
{
    if (name == m_fontName)
        return;
    m_fontName = name;
    fontChanged();
}

void DrawTarget::setFontSize(double points)
{
    if (points == m_fontSize)
        return;
    m_fontSize = points;
    fontChanged();
}

void DrawTarget::setFontBold(bool bold)
{
    if (bold == m_bold)
        return;
    m_bold = bold;
    fontChanged();
}

void DrawTarget::setFontUnderline(bool underline)
{
    if (underline == m_underline)
        return;
    m_underline = underline;
    fontChanged();
}

double DrawTarget::textHeight(const QString &text) const
{
    return emSize() * double(1 + text.count(u'\n'));
}

void DrawTarget::setLandscape(bool landscape)
{
    if (m_landscape == landscape)
        return;
    m_landscape = landscape;
    orientationChanged();
}

void DrawTarget::print(const QString &text)
{
    if (!text.isEmpty())
        drawText(m_currentX, m_currentY, text);
    m_currentY += textHeight(text);
    m_currentX = 0;
}

void DrawTarget::newPage()
{
    doNewPage();
    m_currentX = 0;
    m_currentY = 0;
}

void DrawTarget::endDoc()
{
    doEndDoc();
    m_currentX = 0;
    m_currentY = 0;
}

void DrawTarget::cls()
{
    doCls();
    m_currentX = 0;
    m_currentY = 0;
}

// ---- DesignFont -------------------------------------------------------------

DesignFont::DesignFont(const QString &family, bool bold, bool underline)
{
    // "隶书" falls back as it does in the windows; other families through the
    // substitutions made at start-up.
    m_font = family == u"隶书"_s ? liShu(12) : QFont(family);
    m_font.setPixelSize(referencePixels);
    m_font.setBold(bold);
    m_font.setUnderline(underline);
    m_font.setHintingPreference(QFont::PreferNoHinting);
    m_font.setKerning(false);
    m_metrics = QFontMetricsF(m_font);
    const double ascent = m_metrics.ascent();
    const double descent = m_metrics.descent();
    if (ascent > 0 && ascent + descent > 0)
        m_baseline = ascent / (ascent + descent);
}

double DesignFont::advance(const QString &text) const
{
    if (text.isEmpty())
        return 0;
    // Measuring in design metrics loads every glyph anew: a page measures the
    // same texts (headers, numbers, names) again and again, so the advances
    // are kept per font.
    static QHash<QString, ReusedTexts<double>> cache;
    const QString key = m_font.family() + (m_font.bold() ? u"|b"_s : u"|"_s) + (m_font.underline() ? u"u"_s : u""_s);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, ReusedTexts<double>(50000));
    ReusedTexts<double> &advances = it.value();
    if (const double *found = advances.find(text))
        return *found;
    return advances.insert(text, m_metrics.horizontalAdvance(text) / referencePixels);
}
