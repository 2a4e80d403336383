#pragma once

#include <QJsonObject>
#include <functional>
#include <vector>

// Runs one round `rounds` times after a short warm-up and reports median and p90.
struct Timing {
    std::vector<double> micros;

    static Timing measure(int rounds, const std::function<void()>& round);
    void add(const Timing& other);
    [[nodiscard]] double percentile(double p) const;
    [[nodiscard]] QJsonObject toJson() const;
};
