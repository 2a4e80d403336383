#pragma once

#include <QString>

namespace fb {

// What the engine says about one column of a result.
struct Column {
    QString name;     // the alias the result gives it, upper case unless quoted
    QString relation; // the table it comes from, empty for expressions
    QString field;    // the table column it comes from
    unsigned sqlType = 0;
    int subType = 0;
    int scale = 0; // decimals, 0 or more
    unsigned byteLength = 0;

    [[nodiscard]] bool isText() const;
    [[nodiscard]] bool isTextBlob() const;
    [[nodiscard]] bool isExactNumber() const;
    [[nodiscard]] bool isFloat() const;
    [[nodiscard]] bool isDate() const;
    [[nodiscard]] bool isTime() const;
    [[nodiscard]] bool isTimestamp() const;
    [[nodiscard]] bool isBoolean() const;
};

} // namespace fb
