/*
 * Converts between a password and text over a 64-sign alphabet, six bits per sign, with BitBuffer
 * as a shift register taking the highest bits first. Encoding pushes eight bits for each cp1254
 * byte and takes six-bit groups; decoding pushes six bits for each sign and takes bytes.
 */
#include "core/password_codec.h"

#include "core/cp1254.h"

#include <QByteArray>

#include <cstdint>
#include <string_view>

namespace core {

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";

// The accumulator never holds more than 13 bits: at most 5 pending bits plus 8 new ones.
struct BitBuffer {
    std::uint32_t bits = 0;
    int count = 0;

    void push(std::uint32_t value, int width)
    {
        bits = (bits << width) | value;
        count += width;
    }

    std::uint32_t take(int width)
    {
        count -= width;
        const std::uint32_t value = bits >> count;
        // Keeps only the bits not yet taken, so the buffer stays small.
        bits &= (1u << count) - 1;
        return value;
    }
};

} // namespace

QString encodePassword(const QString& password)
{
    QString encoded;
    BitBuffer buffer;
    for (const char byte : toCp1254(password)) {
        buffer.push(static_cast<unsigned char>(byte), 8);
        while (buffer.count >= 6)
            encoded += QLatin1Char(kAlphabet[buffer.take(6)]);
    }
    if (buffer.count > 0)
        encoded += QLatin1Char(kAlphabet[buffer.bits << (6 - buffer.count)]);
    return encoded;
}

QString decodePassword(const QString& encoded)
{
    QByteArray bytes;
    BitBuffer buffer;
    for (const QChar character : encoded) {
        // Any character at or above 0x80 counts as outside the alphabet.
        const auto number = character.unicode() < 0x80 ? kAlphabet.find(static_cast<char>(character.unicode()))
                                                       : std::string_view::npos;
        if (number == std::string_view::npos)
            break;
        buffer.push(static_cast<std::uint32_t>(number), 6);
        // Each sign adds six bits, so at most one byte is ready per sign.
        if (buffer.count >= 8)
            bytes += static_cast<char>(buffer.take(8));
    }
    return fromCp1254(bytes);
}

} // namespace core
