#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace core {

// The text of a Windows profile (INI) file, kept as its cp1254 bytes line by line so that
// writing a key changes that one line and leaves the rest of the file as it was.
class IniDocument {
public:
    explicit IniDocument(const QByteArray& bytes = {});

    // Empty when the section or the key is missing.
    [[nodiscard]] QString value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);

    [[nodiscard]] QByteArray bytes() const;

private:
    [[nodiscard]] std::optional<qsizetype> findSection(const QString& section) const;
    [[nodiscard]] qsizetype sectionEnd(qsizetype header) const;
    [[nodiscard]] std::optional<qsizetype> findKey(qsizetype header, const QString& key) const;
    [[nodiscard]] qsizetype insertionPoint(qsizetype header) const;
    void insertLine(qsizetype index, const QByteArray& body);

    QList<QByteArray> m_lines; // each with the line ending it had
    QByteArray m_newline;
};

} // namespace core
