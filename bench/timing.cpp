/*
 * Collects per-round timings in microseconds and keeps them sorted, so percentiles can be read by
 * index. measure and alternate produce these timings, add merges runs together, and the JSON
 * functions report rounds, median and p90.
 */
#include "timing.h"

#include <QElapsedTimer>
#include <algorithm>

Timing Timing::measure(int rounds, const std::function<void()>& round)
{
    // Warm-up rounds are not recorded; there are rounds / 10 + 1 of them, at most 50, so 100
    // rounds get 11 and 1000 rounds get 50.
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

std::vector<Timing> Timing::alternate(int rounds, const std::vector<std::function<double()>>& measures)
{
    // Each measure is called once, untimed, as warm-up.
    for (const auto& measure : measures)
        measure();
    std::vector<Timing> timings(measures.size());
    for (int i = 0; i < rounds; ++i)
        for (size_t m = 0; m < measures.size(); ++m)
            timings[m].micros.push_back(measures[m]());
    for (Timing& timing : timings)
        std::sort(timing.micros.begin(), timing.micros.end());
    return timings;
}

double Timing::time(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1000.0;
}

void Timing::add(const Timing& other)
{
    micros.insert(micros.end(), other.micros.begin(), other.micros.end());
    // Re-sorted after merging, so percentile can still read by index.
    std::sort(micros.begin(), micros.end());
}

double Timing::percentile(double p) const
{
    // An empty timing reports 0.
    if (micros.empty())
        return 0;
    // The rank is rounded to the nearest index. With 10 samples, p 0.9 gives 8.6 and so index 8; p
    // 0.5 gives 5, the upper of the two middle samples.
    const size_t index = std::min(micros.size() - 1, size_t(p * double(micros.size() - 1) + 0.5));
    return micros[index];
}

QJsonObject Timing::toJson() const
{
    return {{"rounds", int(micros.size())}, {"median_us", percentile(0.5)}, {"p90_us", percentile(0.9)}};
}

QJsonObject Timing::toJsonMs() const
{
    return {
        {"rounds", int(micros.size())}, {"median_ms", percentile(0.5) / 1000.0}, {"p90_ms", percentile(0.9) / 1000.0}};
}

QJsonObject besideFloor(const QString& name, const Timing& program, const Timing& floor)
{
    return {{name, program.toJsonMs()},
            {name + QStringLiteral("_raw"), floor.toJsonMs()},
            {name + QStringLiteral("_ratio"), program.percentile(0.5) / floor.percentile(0.5)}};
}
