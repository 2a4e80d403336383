/*
 * Turns RTF bytes into plain text in one forward pass, with m_at as the cursor. readGroups counts
 * brace depth, hands each backslash to readControl, and appends every other byte except CR and LF
 * as a Latin-1 character. On an opening brace, isSkippedDestination peeks ahead, and skipGroup
 * jumps past a skipped group without reading it. The reader holds only a reference to the input,
 * so it lives just for the one read call.
 */
#pragma once

#include "core/cp1254.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The text a word processor shows for an RTF document: paragraphs and line breaks as
// "\n", page breaks as "\f"; the text of text boxes is kept, other destinations (tables,
// pictures, shape properties) are skipped.
// nullopt when the braces do not balance, which makes readers refuse the file.
class RtfText {
public:
    static std::optional<QString> read(const QByteArray& rtf)
    {
        RtfText reader(rtf);
        if (!reader.readGroups())
            return std::nullopt;
        return reader.m_text;
    }

private:
    explicit RtfText(const QByteArray& rtf)
        : m_rtf(rtf)
    {
    }

    // For {\rtf1 A\par B}, depth goes to 1, rtf1 and its space are swallowed, A is kept, \par adds
    // a newline, B is kept, and the final brace brings depth back to 0, so the result is A,
    // newline, B.
    bool readGroups()
    {
        int depth = 0;
        while (m_at < m_rtf.size()) {
            const char c = m_rtf[m_at++];
            if (c == '{') {
                if (!isSkippedDestination())
                    ++depth;
                else if (!skipGroup())
                    return false;
            } else if (c == '}') {
                // A closing brace with no open group fails at once; depth still above zero at the
                // end fails as well.
                if (--depth < 0)
                    return false;
            } else if (c == '\\') {
                readControl();
            } else if (c != '\r' && c != '\n') {
                m_text += QChar::fromLatin1(c);
            }
        }
        return depth == 0;
    }

    [[nodiscard]] bool isSkippedDestination() const
    {
        // Sixteen bytes cover the longest prefix tested. shpinst is checked first because it also
        // starts with \* and holds the text of text boxes.
        const QByteArray rest = m_rtf.mid(m_at, 16);
        if (rest.startsWith("\\*\\shpinst"))
            return false;
        for (const char* start : {"\\*", "\\fonttbl", "\\colortbl", "\\pict", "\\sp{"}) {
            if (rest.startsWith(start))
                return true;
        }
        return false;
    }

    // Moves past the group whose "{" was just read.
    bool skipGroup()
    {
        // Counts nested braces on its own. A backslash skips the next byte, so escaped braces do
        // not change the count, and running off the end means the input is unbalanced.
        for (int depth = 1; m_at < m_rtf.size();) {
            const char c = m_rtf[m_at++];
            if (c == '\\')
                ++m_at;
            else if (c == '{')
                ++depth;
            else if (c == '}' && --depth == 0)
                return true;
        }
        return false;
    }

    void readControl()
    {
        const char first = m_rtf.at(m_at);
        if (first == '\'') {
            m_text += core::fromCp1254(QByteArray::fromHex(m_rtf.mid(m_at + 1, 2)));
            m_at += 3;
            return;
        }
        // In control symbols, an escaped backslash or brace is literal text, and any other symbol,
        // such as \~, is dropped along with its one character.
        if (!std::isalpha(static_cast<unsigned char>(first))) {
            if (first == '\\' || first == '{' || first == '}')
                m_text += QChar::fromLatin1(first);
            ++m_at;
            return;
        }
        QByteArray word;
        while (std::isalpha(static_cast<unsigned char>(m_rtf.at(m_at))))
            word += m_rtf[m_at++];
        QByteArray number;
        while (m_rtf.at(m_at) == '-' || std::isdigit(static_cast<unsigned char>(m_rtf.at(m_at))))
            number += m_rtf[m_at++];
        // A single space ends a control word and belongs to it, so it is not added as text.
        if (m_rtf.at(m_at) == ' ')
            ++m_at;
        if (word == "u") {
            m_text += QChar(char16_t(number.toInt()));
            // Four bytes are skipped for a \'hh fallback, otherwise one character.
            m_at += m_rtf.at(m_at) == '\\' ? 4 : 1; // the fallback byte
        } else if (word == "par" || word == "line") {
            m_text += u'\n';
        } else if (word == "page" || word == "pagebb") {
            m_text += u'\f';
        } else if (word == "tab") {
            m_text += u'\t';
        }
    }

    const QByteArray& m_rtf;
    qsizetype m_at = 0;
    QString m_text;
};
