#pragma once

#include <QString>
#include <QTextStream>

// Text for the terminal, in UTF-8 whatever the locale.
QTextStream& out();
QTextStream& err();
// One line from standard input, or nothing when it is a terminal or empty.
QString readPipedLine();
