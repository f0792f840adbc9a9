#include "print/kit/previewtarget.h"

PreviewTarget::PreviewTarget(QSize pixels, double dpi, QColor background)
    : m_image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32)
    , m_dpi(dpi > 0 ? dpi : 96)
    , m_background(background)
{
    const int dotsPerMeter = qRound(m_dpi / 0.0254);
    m_image.setDotsPerMeterX(dotsPerMeter);
    m_image.setDotsPerMeterY(dotsPerMeter);
    m_image.fill(m_background);
}

PreviewTarget::~PreviewTarget()
{
    if (m_painter.isActive())
        m_painter.end();
}

const QImage &PreviewTarget::image()
{
    // Ends painting so the picture is complete; the next drawing goes on.
    if (m_painter.isActive())
        m_painter.end();
    return m_image;
}

QPainter *PreviewTarget::readyPainter()
{
    if (!m_painter.isActive() && !m_painter.begin(&m_image))
        return nullptr;
    return &m_painter;
}

void PreviewTarget::doCls()
{
    if (m_painter.isActive())
        m_painter.end();
    m_image.fill(m_background);
    resetBounds();
}
