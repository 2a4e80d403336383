/*
 * Times one invoice printed to PDF by running the admin program as a separate process, from start
 * to finish. Each round alternates with the raw floor, which reads that same invoice straight from
 * the database. The arguments are built once and reused, so every run writes over the same PDF in
 * one temporary folder. A failed run stops the whole benchmark.
 */
#include "large_print.h"

#include "company_fixture.h"
#include "raw_floors.h"
#include "timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

QJsonObject benchLargePrint(const CompanyFixture& fixture, int rounds, const QString& suffix)
{
    // The middle invoice of the company: with 1000000 invoices this picks number 500000.
    const int invoiceId = fixture.invoices() / 2;
    const QTemporaryDir output;
    const QStringList arguments{QStringLiteral("print"),
                                QStringLiteral("--company"),
                                CompanyFixture::company(),
                                QStringLiteral("--number"),
                                QString::number(invoiceId),
                                QStringLiteral("--series"),
                                QStringLiteral("A"),
                                QStringLiteral("--format"),
                                QStringLiteral("pdf"),
                                QStringLiteral("--out"),
                                output.filePath(QStringLiteral("fatura.pdf")),
                                QStringLiteral("--program-dir"),
                                fixture.programFolder()};
    const QString admin = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orvek-admin"));
    const auto print = [&] {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(admin, arguments);
        // There is no timeout, and a child that fails to finish or exits non-zero aborts the
        // benchmark instead of recording a time.
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            qFatal("orvek-admin print failed");
    };
    const std::vector<Timing> timings =
        Timing::alternate(rounds,
                          {[&] { return Timing::time(print); },
                           [&] { return Timing::time([&] { readPrintedInvoice(fixture, invoiceId); }); }});
    return besideFloor(QStringLiteral("print_") + suffix, timings[0], timings[1]);
}
