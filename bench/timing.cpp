#include "timing.h"

#include <QElapsedTimer>
#include <algorithm>

Timing Timing::measure(int rounds, const std::function<void()>& round)
{
    for (int i = 0; i < qMin(rounds / 10 + 1, 50); ++i)
        round();
    Timing timing;
    timing.micros.reserve(size_t(rounds));
    QElapsedTimer clock;
    for (int i = 0; i < rounds; ++i) {
        clock.start();
        round();
        timing.micros.push_back(double(clock.nsecsElapsed()) / 1000.0);
    }
    std::sort(timing.micros.begin(), timing.micros.end());
    return timing;
}

void Timing::add(const Timing& other)
{
    micros.insert(micros.end(), other.micros.begin(), other.micros.end());
    std::sort(micros.begin(), micros.end());
}

double Timing::percentile(double p) const
{
    if (micros.empty())
        return 0;
    const size_t index = std::min(micros.size() - 1, size_t(p * double(micros.size() - 1) + 0.5));
    return micros[index];
}

QJsonObject Timing::toJson() const
{
    return {{"rounds", int(micros.size())}, {"median_us", percentile(0.5)}, {"p90_us", percentile(0.9)}};
}
