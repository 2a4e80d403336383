/*
 * Spells a Decimal as upper-case Turkish invoice words. The amount is range-checked, then written
 * as plain digits and split into integer digits and exactly two kuruş digits. The integer part is
 * padded to eighteen digits and read as six groups of three. Each group is spelled as hundreds,
 * tens and ones, followed by its scale word. All words are run together without spaces, and a
 * group of zeros contributes nothing.
 */
#include "core/amount_in_words.h"

#include <QStringView>

#include <array>
#include <string>
#include <string_view>

namespace core {

namespace {

// The index is the digit; zero has no word, so a zero digit adds nothing.
constexpr std::array<QStringView, 10> digitWords{u"",    u"BİR",  u"İKİ",  u"ÜÇ",    u"DÖRT",
                                                 u"BEŞ", u"ALTI", u"YEDİ", u"SEKİZ", u"DOKUZ"};
constexpr std::array<QStringView, 10> tensWords{u"",     u"ON",     u"YİRMİ",  u"OTUZ",   u"KIRK",
                                                u"ELLİ", u"ALTMIŞ", u"YETMİŞ", u"SEKSEN", u"DOKSAN"};

// Six groups of three cover 18 integer digits, more than the 15 the range allows.
constexpr int groupCount = 6;
constexpr int groupWidth = 3;
// Index of the thousands group within scaleWords.
constexpr int thousandsGroup = 4;
constexpr std::array<QStringView, groupCount> scaleWords{u"KATRİLYON", u"TRİLYON", u"MİLYAR", u"MİLYON", u"BİN", u""};

// The range invoices have always been spelled in: magnitudes below 10^15, and none
// below 0.0001 but zero.
constexpr Decimal beyondRange{1'000'000'000'000'000, 0};
constexpr Decimal smallestAmount{1, 4};

struct SplitAmount {
    std::string integerDigits;
    std::string kurusDigits;
};

int digitValue(char digit)
{
    return digit - '0';
}

bool isSpellable(const Decimal& amount)
{
    const auto isWithin = [&amount](const Decimal& bound) {
        return amount < bound && amount > Decimal{-bound.units, bound.scale};
    };
    // Zero always passes; any other amount must lie outside (-0.0001, 0.0001) and inside (-10^15,
    // 10^15). So 0.00005 is refused, while 0.0001 passes.
    return isWithin(beyondRange) && (amount.isZero() || !isWithin(smallestAmount));
}

// The magnitude's plain digits: kuruş are cut after two decimals, never rounded.
SplitAmount splitAmount(const Decimal& amount)
{
    // For "-1234.567" the sign is dropped, giving "1234" and kuruş "56". A text without a point,
    // such as "12", gets kuruş "00", and "3.5" pads to "50".
    std::string text = amount.toString().toStdString();
    if (amount.isNegative())
        text.erase(0, 1);
    const auto pointAt = text.find('.');
    if (pointAt == std::string::npos)
        return {text, "00"};
    std::string kurus = text.substr(pointAt + 1, 2);
    kurus.resize(2, '0');
    return {text.substr(0, pointAt), kurus};
}

QString groupWords(std::string_view group, QStringView scale)
{
    // One hundred is "YÜZ" alone, while higher hundreds get their digit word first: 100 is YÜZ and
    // 200 is İKİYÜZ.
    const int hundreds = digitValue(group[0]);
    QString words;
    if (hundreds > 1)
        words += digitWords[hundreds];
    if (hundreds > 0)
        words += u"YÜZ";
    words += tensWords[digitValue(group[1])];
    words += digitWords[digitValue(group[2])];
    // An all-zero group gets no scale word. So 1000000 reads BİRMİLYON with no BİN after it.
    if (!words.isEmpty())
        words += scale;
    return words;
}

QString liraWords(const std::string& integerDigits)
{
    // The padding never goes negative because isSpellable keeps the integer part to at most 15
    // digits.
    const std::string padded = std::string(groupCount * groupWidth - integerDigits.size(), '0') + integerDigits;
    QString words;
    for (int group = 0; group < groupCount; ++group) {
        const std::string_view digits = std::string_view(padded).substr(group * groupWidth, groupWidth);
        QString text = groupWords(digits, scaleWords[group]);
        // Turkish says "bin", never "bir bin", for exactly one thousand.
        if (group == thousandsGroup && text == u"BİRBİN")
            text = QStringLiteral("BİN");
        words += text;
    }
    return words;
}

QString kurusWords(std::string_view kurusDigits)
{
    // The two kuruş digits are read as tens and ones: "00" gives empty text and "05" gives BEŞ.
    QString words = tensWords[digitValue(kurusDigits[0])].toString();
    words += digitWords[digitValue(kurusDigits[1])];
    return words;
}

} // namespace

AmountConversionError::AmountConversionError(const QString& decimalText)
    : std::runtime_error(QStringLiteral("'%1' tutarı yazıya çevrilemez").arg(decimalText).toStdString())
{
}

QString amountInWords(int form, const Decimal& amount)
{
    if (!isSpellable(amount))
        throw AmountConversionError(amount.toString());
    const SplitAmount split = splitAmount(amount);

    // A zero integer part gives empty lira text, so 0.5 in the full form is ".TL / ELLİ.Kr ".
    QString lira = liraWords(split.integerDigits);
    // EKSİ goes before the lira words only, so the kuruş-only form of a negative amount carries no
    // sign.
    if (amount.isNegative())
        lira.prepend(QStringLiteral("EKSİ "));
    const QString kurus = kurusWords(split.kurusDigits);

    switch (form) {
    case AmountFormFull: return lira + QStringLiteral(".TL / ") + kurus + QStringLiteral(".Kr ");
    case AmountFormLira: return lira + QStringLiteral(".TL ");
    case AmountFormKurus: return kurus + QStringLiteral(".Kr ");
    default: return {};
    }
}

} // namespace core
