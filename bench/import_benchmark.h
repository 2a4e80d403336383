#pragma once

#include <QJsonObject>

// 10,000 service items imported from an .xls and an .xlsx into a fresh company, beside
// freexl reading the same cells and one prepared insert a row through the OO API.
QJsonObject benchImport10k(int rounds);
