/*
 * Standard output and error streams, each created once on first use, and a one-line read from
 * piped standard input.
 */
#include "console.h"

#include <cstdio>
#include <unistd.h>

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

QString readPipedLine()
{
    if (isatty(fileno(stdin)))
        return {};
    QTextStream in(stdin);
    return in.readLine();
}
