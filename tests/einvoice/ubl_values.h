/*
 * Parses a UBL XML document once into a flat list of elements in document order. Each element is
 * keyed by the slash-joined qualified names from the root, so tests can query values by path
 * without handling namespaces. all, one and attribute scan that list linearly. error holds the
 * reader's error string after parsing, and is empty when the reader reported no error.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QXmlStreamReader>

// The elements of a UBL document, each by its path of qualified names from the root
// ("Invoice/cac:TaxTotal/cbc:TaxAmount"), with its text and attributes.
class UblValues {
public:
    struct Element {
        QString path;
        QString text;
        QXmlStreamAttributes attributes;
    };

    explicit UblValues(const QByteArray& document)
    {
        QXmlStreamReader xml(document);
        QStringList path;
        // Indexes into m_elements of the elements still open, innermost last, so text is credited
        // to the element that directly encloses it.
        QList<qsizetype> open;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                path << xml.qualifiedName().toString();
                open << m_elements.size();
                m_elements.append({path.join(QLatin1Char('/')), {}, xml.attributes()});
            } else if (xml.isCharacters() && !xml.isWhitespace()) {
                m_elements[open.last()].text += xml.text();
            } else if (xml.isEndElement()) {
                path.removeLast();
                open.removeLast();
            }
        }
        m_error = xml.hasError() ? xml.errorString() : QString();
    }

    static UblValues ofFile(const QString& file)
    {
        QFile in(file);
        // A file that cannot be opened is parsed as empty data.
        return UblValues(in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray());
    }

    [[nodiscard]] const QString& error() const { return m_error; }
    // The texts of every element at `path`, in document order.
    [[nodiscard]] QStringList all(const QString& path) const
    {
        QStringList texts;
        for (const Element& e : m_elements)
            if (e.path == path)
                texts << e.text;
        return texts;
    }
    [[nodiscard]] QString one(const QString& path) const
    {
        const QStringList texts = all(path);
        // Zero or several matches give a text like "<2 times>", so a failed comparison shows the
        // count instead of a value.
        return texts.size() == 1 ? texts.first() : QStringLiteral("<%1 times>").arg(texts.size());
    }
    // Only the first element at `path` is consulted; a missing element or attribute gives an empty
    // string.
    [[nodiscard]] QString attribute(const QString& path, const QString& name) const
    {
        for (const Element& e : m_elements)
            if (e.path == path)
                return e.attributes.value(name).toString();
        return {};
    }

private:
    QList<Element> m_elements;
    QString m_error;
};
