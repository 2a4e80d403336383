#pragma once

#include <QString>

// The workbooks kept beside the tests (made by fixtures/make_tariffs.py).
inline QString fixturePath(const QString& name)
{
    return QStringLiteral(ORVEK_FIXTURES_DIR "/") + name;
}
