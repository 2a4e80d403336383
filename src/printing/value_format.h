#pragma once

#include "printing/report_value.h"

#include <QString>

namespace report {

// How a report's text object prints the values of its brackets, one pattern per kind of
// value, as the template stores them. Date and time patterns are Qt's (dd.MM.yyyy), unlike
// the screen's core::DisplayFormat; month and day names come out in Turkish.
struct ValueFormat {
    static inline const QString defaultDate = QStringLiteral("dd.MM.yyyy");
    static inline const QString defaultTime = QStringLiteral("HH:mm:ss");
    static inline const QString defaultDateTime = QStringLiteral("dd.MM.yyyy HH:mm:ss");

    QString number;
    QString date = defaultDate;
    QString time = defaultTime;
    QString dateTime = defaultDateTime;

    [[nodiscard]] QString format(const ReportValue& value) const;

    friend bool operator==(const ValueFormat&, const ValueFormat&) = default;
};

} // namespace report
