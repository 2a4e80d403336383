#pragma once

#include <QElapsedTimer>
#include <QString>

#include <ctime>

// Wall-clock and processor milliseconds of one import. On a shared machine the processor
// time tells the work done; the wall-clock time, what a user waits (the commit's disk
// writes included).
struct ImportTime {
    double wallMs = 0;
    double cpuMs = 0;
};

class ImportClock {
public:
    ImportClock()
        : m_cpuStart(std::clock())
    {
        m_wall.start();
    }
    [[nodiscard]] ImportTime elapsed() const
    {
        return {double(m_wall.nsecsElapsed()) / 1e6, double(std::clock() - m_cpuStart) * 1000.0 / CLOCKS_PER_SEC};
    }

private:
    QElapsedTimer m_wall;
    std::clock_t m_cpuStart;
};

// freexl reading the cells of rows 2 to `rows` + 1 and one prepared insert a row through
// the OO API, committed: the floor under the import.
ImportTime rawImport(const QString& xls, const QString& company, int rows);
