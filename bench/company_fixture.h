#pragma once

#include <QString>

// A program folder and a company of `invoices` realistic invoices, kept in `root` between
// runs: made when missing or of another version (schema or generator changed), checked
// before it is kept. The program folder (settings, report template) is renewed each run.
class CompanyFixture {
public:
    CompanyFixture(const QString& root, int invoices);

    [[nodiscard]] int invoices() const { return m_invoices; }
    [[nodiscard]] QString folder() const { return m_folder; }
    [[nodiscard]] QString programFolder() const { return m_folder + QStringLiteral("/program"); }
    [[nodiscard]] QString databasePath() const { return m_folder + QStringLiteral("/data/BENCH.FDB"); }
    // Seconds spent making it in this run; 0 when an earlier run's was reused.
    [[nodiscard]] double madeSeconds() const { return m_madeSeconds; }
    [[nodiscard]] qint64 bytesOnDisk() const;

    static QString company() { return QStringLiteral("BENCH"); }
    static QString user() { return QStringLiteral("bench"); }
    static QString password() { return QStringLiteral("bench-password"); }
    static QString databaseUser() { return QStringLiteral("SYSDBA"); }
    static QString databasePassword() { return QStringLiteral("masterkey"); }
    // A few thousand customers, as a clinic gathers in a decade.
    static constexpr int kCustomers = 4000;

private:
    [[nodiscard]] QString version() const;
    void make(const QString& folder) const;
    void writeProgramFolder() const;

    int m_invoices;
    QString m_folder;
    double m_madeSeconds = 0;
};
