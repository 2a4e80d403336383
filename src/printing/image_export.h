#pragma once

#include "printing/prepared_report.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace report {

inline constexpr int defaultImageDpi = 150;

[[nodiscard]] QImage renderPage(const PreparedReport& report, int pageIndex, int dpi = defaultImageDpi);
// One file per page in the format the suffix names (png, jpg, bmp, tif): a single page
// goes to `path` itself, more pages to "name_1.png", "name_2.png" and so on.
// Returns the files written.
QStringList exportImages(const PreparedReport& report, const QString& path, int dpi = defaultImageDpi);

} // namespace report
