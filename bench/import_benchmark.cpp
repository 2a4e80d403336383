/*
 * Times importing a 10,000-row service-item workbook three ways each round, each time into a newly
 * created company database: the program's import from .xls, the same from .xlsx, and rawImport on
 * the .xls as a floor. An external Python script makes the workbooks once per call. Medians of
 * wall and processor milliseconds over the rounds go into a JSON object, together with the
 * .xls-to-floor ratios.
 */
#include "import_benchmark.h"

#include "import_raw.h"

#include "data/invoice_data_module.h"
#include "data/schema_setup.h"
#include "import/service_item_import.h"
#include "import/sheet.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

namespace {

constexpr int kRows = 10000;

// The generator kept beside the test workbooks writes the large lists too.
QString makeWorkbooks(const QString& folder)
{
    const QString script = QStringLiteral(ORVEK_TARIFF_SCRIPT);
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {script, QStringLiteral("--rows"), QString::number(kRows), QStringLiteral("--out"), folder});
    // Waits at most 300,000 ms; a timeout or a nonzero exit ends the bench with the script's error
    // output.
    if (!python.waitForFinished(300000) || python.exitCode() != 0)
        qFatal("could not make the workbooks: %s", python.readAllStandardError().constData());
    // Returns the shared stem, e.g. <folder>/tariff_10000, to which callers add .xls or .xlsx.
    return QDir(folder).filePath(QStringLiteral("tariff_%1").arg(kRows));
}

QString freshCompany(const QTemporaryDir& dir, int number)
{
    // Each import gets a new file, numbered 1, 2, 3 in the first round and 4, 5, 6 in the second,
    // so no import sees another's rows; all of them live in the temporary folder.
    const QString path = dir.filePath(QStringLiteral("IMPORT_%1.FDB").arg(number));
    fb::Database database;
    database.setLogin(QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    database.setFileName(path);
    data::createDatabase(database, data::companySchema());
    return path;
}

import::ImportSettings tariffRows(){import::ImportSettings settings;
settings.startRow = 2;
settings.recordCount = kRows;
return settings;
}

// Reads the workbook and imports every row as the window does, commit included.
ImportTime importTime(const QString& workbook, const QString& company)
{
    InvoiceDataModule module;
    module.setLogin(QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    module.Database.setFileName(company);
    module.Database.connect();
    // The clock starts after connecting, so reading the workbook, storing the rows and the commit
    // are timed, but the connection is not.
    const ImportClock clock;
    const import::Sheet sheet = import::readFirstSheet(workbook);
    const import::ImportResult result = import::importServiceItems(sheet, tariffRows(), module.Tbl_Stok_Kart);
    module.Tbl_Stok_Kart.applyPending();
    module.Transaction.commitRetaining();
    const ImportTime time = clock.elapsed();
    // The row count is checked after the clock stops, so the check adds nothing to the result.
    if (result.stored != kRows)
        qFatal("imported %d rows of %d", result.stored, kRows);
    return time;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // Takes the upper middle for even counts: four rounds, sorted, give index 2. It needs at least
    // one value, so rounds must be 1 or more.
    return values[values.size() / 2];
}

} // namespace

QJsonObject benchImport10k(int rounds)
{
    QTemporaryDir dir;
    const QString workbooks = makeWorkbooks(dir.path());
    std::vector<double> xls;
    std::vector<double> xlsx;
    std::vector<double> raw;
    std::vector<double> xlsCpu;
    std::vector<double> xlsxCpu;
    std::vector<double> rawCpu;
    int company = 0;
    for (int round = 0; round < rounds; ++round) {
        const ImportTime fromXls = importTime(workbooks + QStringLiteral(".xls"), freshCompany(dir, ++company));
        const ImportTime fromXlsx = importTime(workbooks + QStringLiteral(".xlsx"), freshCompany(dir, ++company));
        const ImportTime floor = rawImport(workbooks + QStringLiteral(".xls"), freshCompany(dir, ++company), kRows);
        xls.push_back(fromXls.wallMs);
        xlsx.push_back(fromXlsx.wallMs);
        raw.push_back(floor.wallMs);
        xlsCpu.push_back(fromXls.cpuMs);
        xlsxCpu.push_back(fromXlsx.cpuMs);
        rawCpu.push_back(floor.cpuMs);
    }
    return {
        {"import_10k",
         QJsonObject{{"rows", kRows},
                     {"rounds", rounds},
                     {"xls_ms", median(xls)},
                     {"xlsx_ms", median(xlsx)},
                     {"ratio_xls_to_raw", median(xls) / median(raw)},
                     {"xls_cpu_ms", median(xlsCpu)},
                     {"xlsx_cpu_ms", median(xlsxCpu)},
                     {"cpu_ratio_xls_to_raw", median(xlsCpu) / median(rawCpu)}}},
        {"import_10k_raw",
         QJsonObject{{"rows", kRows}, {"rounds", rounds}, {"xls_ms", median(raw)}, {"xls_cpu_ms", median(rawCpu)}}},
    };
}
