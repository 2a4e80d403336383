#pragma once

#include <QString>

namespace ui {

// Finds typed text anywhere in a value, letters compared without regard to case by
// Turkish rules (i/İ, ı/I): both sides upper-cased as QLocale(Turkish) does.
class TextMatch {
public:
    explicit TextMatch(const QString& needle);

    [[nodiscard]] static QString folded(QStringView text);

    [[nodiscard]] bool isEmpty() const { return m_needle.isEmpty(); }
    [[nodiscard]] bool foundIn(QStringView text) const;
    // The whole text, not a part of it.
    [[nodiscard]] bool equals(QStringView text) const;

private:
    QString m_needle; // folded
};

} // namespace ui
