#pragma once

#include <firebird/Interface.h>

#include <QString>

namespace fb {

// Text longer than a text parameter allows travels as a blob, in UTF-8 like all text.
ISC_QUAD createTextBlob(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, const QString& text);
QString readTextBlob(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, ISC_QUAD id);

} // namespace fb
