#pragma once

#include <QJsonObject>
#include <functional>
#include <vector>

// Runs one round `rounds` times after a short warm-up and reports median and p90.
struct Timing {
    std::vector<double> micros;

    static Timing measure(int rounds, const std::function<void()>& round);
    // Several measures taken in turn within each round, after one warm-up round, so that the
    // machine's state at one moment favours none; each returns the microseconds it took.
    static std::vector<Timing> alternate(int rounds, const std::vector<std::function<double()>>& measures);
    // The microseconds `work` takes.
    static double time(const std::function<void()>& work);
    void add(const Timing& other);
    [[nodiscard]] double percentile(double p) const;
    [[nodiscard]] QJsonObject toJson() const;
    // The JSON with the median and p90 in milliseconds.
    [[nodiscard]] QJsonObject toJsonMs() const;
};

// `name`, `name`_raw and `name`_ratio (median over the raw floor's median).
QJsonObject besideFloor(const QString& name, const Timing& program, const Timing& floor);
