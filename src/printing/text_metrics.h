#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace report::text_metrics {

// Text is measured at a printer's resolution, where hinting cannot make a line that
// fits here overflow on paper. All lengths are millimetres.
[[nodiscard]] double lineHeight(const QFont& font);
// Lines of the text as printed: paragraphs split at line breaks and, with word wrap,
// at word boundaries (inside a word only when it is wider than the line).
[[nodiscard]] QStringList lines(const QString& text, const QFont& font, double width, bool wordWrap);

} // namespace report::text_metrics
