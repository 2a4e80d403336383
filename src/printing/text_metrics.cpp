/*
 * Measures and wraps text in millimetres by laying it out on a 1×1 image set to 1200 dots per
 * inch. Font metrics are cached per thread by font key. lines converts a millimetre width to
 * pixels at that resolution, splits the text at line breaks and wraps each paragraph. lineHeight
 * converts the font's line spacing back to millimetres.
 */
#include "printing/text_metrics.h"

#include "printing/units.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>

namespace report::text_metrics {

namespace {

constexpr int measuringDpi = 1200;
constexpr double pixelsPerMm = measuringDpi / mmPerInch;

const QImage& measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // QImage stores resolution per metre: 1200 / 25.4 × 1000 ≈ 47244 dots per metre.
        const int dotsPerMeter = qRound(measuringDpi / mmPerInch * 1000);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// Building metrics for a font is costly and a report uses a handful of fonts.
const QFontMetricsF& metrics(const QFont& font)
{
    // Each thread keeps its own cache, so no locking is needed. Fonts with the same key share one
    // entry, and entries are never removed.
    static thread_local QHash<QString, QFontMetricsF> cache;
    const QString key = font.key();
    auto found = cache.constFind(key);
    if (found == cache.constEnd())
        found = cache.insert(key, QFontMetricsF(font, &measuringDevice()));
    return *found;
}

QStringList wrappedParagraph(const QString& paragraph, const QFont& font, double widthPixels)
{
    // Most cells fit on one line; only those that do not need a full text layout.
    if (metrics(font).horizontalAdvance(paragraph) <= widthPixels) {
        QString line = paragraph;
        // Trailing spaces are trimmed as on wrapped lines, so both paths return lines of the same
        // shape.
        while (line.endsWith(u' '))
            line.chop(1);
        return {line};
    }
    QTextLayout layout(paragraph, font, &measuringDevice());
    QTextOption option;
    // Breaks inside a word only when that word is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList result;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthPixels);
        QString text = paragraph.mid(line.textStart(), line.textLength());
        while (text.endsWith(u' '))
            text.chop(1);
        result << text;
    }
    layout.endLayout();
    // Guarantees at least one line per paragraph, so an empty paragraph still counts as a blank
    // line.
    if (result.isEmpty())
        result << QString();
    return result;
}

} // namespace

double lineHeight(const QFont& font)
{
    // Example: 20 px of spacing at 47.24 px per mm is about 0.42 mm.
    return metrics(font).lineSpacing() / pixelsPerMm;
}

QStringList lines(const QString& text, const QFont& font, double width, bool wordWrap)
{
    QString normalized = text;
    // CR LF is folded to LF first, so Windows line ends split once and leave no trailing \r.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList paragraphs = normalized.split(u'\n');
    // Without word wrap, each paragraph is one line however wide it is.
    if (!wordWrap)
        return paragraphs;
    QStringList result;
    for (const QString& paragraph : paragraphs)
        result << wrappedParagraph(paragraph, font, width * pixelsPerMm);
    return result;
}

} // namespace report::text_metrics
