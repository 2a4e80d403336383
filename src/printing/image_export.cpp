/*
 * Renders each page of a prepared report as a white raster image sized from the page's millimetre
 * size and a resolution in dots per inch, and writes the pages to image files. exportImages takes
 * the image format from the path's suffix before anything is drawn, then renders and writes one
 * page at a time through renderPage, so only one page image is held at once.
 */
#include "printing/image_export.h"

#include "printing/export_file.h"
#include "printing/page_painter.h"
#include "printing/report_error.h"
#include "printing/units.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

namespace report {

namespace {

constexpr double millimetresPerMetre = 1000;
constexpr int jpegQuality = 90;

QByteArray formatOf(const QString& path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    // The suffix is lower-cased before the lookup, so "Page.PNG" is matched as png; an empty or
    // unlisted suffix raises ReportError naming both the suffix and the path.
    if (suffix.isEmpty() || !QImageWriter::supportedImageFormats().contains(suffix))
        throw ReportError(
            QStringLiteral("\"%1\" biçiminde resim yazılamıyor: %2").arg(QString::fromLatin1(suffix), path));
    return suffix;
}

QString pagePath(const QString& path, int page, int count)
{
    // A single page keeps the given name; with several, "out/fatura.png" page 2 becomes
    // "out/fatura_2.png", and completeBaseName keeps inner dots, so "a.b.png" gives "a.b_2.png".
    if (count == 1)
        return path;
    const QFileInfo info(path);
    return info.dir().filePath(QStringLiteral("%1_%2.%3").arg(info.completeBaseName()).arg(page).arg(info.suffix()));
}

} // namespace

QImage renderPage(const PreparedReport& report, int pageIndex, int dpi)
{
    // Pixels are millimetres times dpi divided by mmPerInch, rounded to the nearest whole pixel
    // below.
    const QSizeF size = report.pageSize() * dpi / mmPerInch;
    QImage image(int(std::lround(size.width())), int(std::lround(size.height())), QImage::Format_RGB32);
    // The file stores its resolution per metre, dots per millimetre times 1000, so the picture
    // reads back at the same dpi.
    const int dotsPerMeter = int(std::lround(dpi / mmPerInch * millimetresPerMetre));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // QImage's pixels start uninitialised and RGB32 has no alpha, so the page is filled white
    // before drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    PagePainter(painter).paint(report.pages.at(size_t(pageIndex)));
    return image;
}

QStringList exportImages(const PreparedReport& report, const QString& path, int dpi)
{
    // The format is checked before the loop, so an unsupported suffix fails before any file is
    // written.
    const QByteArray format = formatOf(path);
    const int count = int(report.pages.size());
    QStringList written;
    for (int i = 0; i < count; ++i) {
        const QString file = pagePath(path, i + 1, count);
        QImageWriter writer(file, format);
        // Only for JPEG: PNG reads a quality as how little to compress, and 90 means not at all.
        if (format == "jpg" || format == "jpeg")
            writer.setQuality(jpegQuality);
        if (!writer.write(renderPage(report, i, dpi)))
            failToWrite(file);
        written << file;
    }
    return written;
}

} // namespace report
