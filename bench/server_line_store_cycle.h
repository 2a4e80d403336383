#pragma once

#include <QJsonObject>

// The line store cycle through the data layer once embedded and once through a private
// Firebird server over TCP on 127.0.0.1, with the ratio of the server's median to the
// embedded one.
QJsonObject benchServerLineStoreCycle(int rounds);
