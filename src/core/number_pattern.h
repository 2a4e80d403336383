#pragma once

#include <QString>
#include <QStringList>

namespace core {

// One section of a number display format. Only the first run of placeholders that
// holds a digit placeholder ("0" or "#") is the pattern; a run ends at blanks, at
// other characters and at a second "."; everything else, and quoted text without its
// quotes, is literal: ",0.00 TL." keeps " TL.", "No. 0" keeps "No. ".
struct NumberPattern {
    QString prefix;
    QString suffix;
    bool hasDigits = false; // false: no run, all the text is literal (in prefix)
    bool thousands = false; // a "," before the decimal point
    int minWholeDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;

    [[nodiscard]] static NumberPattern parse(QStringView section);
};

// "positive;negative;zero" split at ";" outside quoted text.
[[nodiscard]] QStringList numberFormatSections(const QString& pattern);

} // namespace core
