#include "words_command.h"

#include "console.h"

#include "core/amount_in_words.h"

int runWords(const QString& amount, const QString& form)
{
    bool amountOk = false;
    bool formOk = false;
    const double value = QString(amount).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&amountOk);
    const int selector = form.toInt(&formOk);
    if (!amountOk || !formOk) {
        err() << "Geçersiz tutar ya da biçim: " << amount << " " << form << Qt::endl;
        return 2;
    }
    try {
        out() << core::amountInWords(selector, value) << Qt::endl;
        return 0;
    } catch (const core::AmountConversionError& e) {
        err() << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
}
