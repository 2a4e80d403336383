#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace report {

// One bracketed term: a dataset field (`Fr_Rapor_Ust."UNVANI"`) or a name (`Page`,
// `Fatura_Yazi`).
struct Expression {
    QString dataset; // empty for a name
    QString name;
    QString source; // as written, for messages

    [[nodiscard]] bool isField() const { return !dataset.isEmpty(); }
};

struct TextPart {
    QString literal;
    std::optional<Expression> expression;
};

// Splits "Tarih: [Fr_Rapor_Ust."TARIH"]" into literal text and expressions.
// Raises ReportError for an unclosed bracket or a term it cannot read.
[[nodiscard]] std::vector<TextPart> parseText(const QString& text);
[[nodiscard]] Expression parseExpression(const QString& source);

} // namespace report
