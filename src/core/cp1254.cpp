#include "core/cp1254.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace core {

namespace {

constexpr const char* kCodecName = "windows-1254";

qsizetype characterLength(const QString& text, qsizetype index)
{
    const bool pair =
        text.at(index).isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate();
    return pair ? 2 : 1;
}

} // namespace

QByteArray toCp1254(const QString& text)
{
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

QString fromCp1254(const QByteArray& bytes)
{
    QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

// A round trip rather than the encoder's error flag: it also rejects any best-fit
// substitution that would silently store a different letter.
bool canEncodeCp1254(const QString& text)
{
    return fromCp1254(toCp1254(text)) == text;
}

std::optional<QString> firstNonCp1254Character(const QString& text)
{
    for (qsizetype index = 0; index < text.size();) {
        const QString character = text.mid(index, characterLength(text, index));
        if (!canEncodeCp1254(character))
            return character;
        index += character.size();
    }
    return std::nullopt;
}

} // namespace core
