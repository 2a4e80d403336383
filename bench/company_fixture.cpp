/*
 * Keeps a generated company between runs, one folder per invoice count, and rebuilds it only when
 * the VERSION file inside differs from version(), which joins the invoice count, kGeneratorVersion
 * and a SHA-1 of both schema texts. A rebuild runs make() in a sibling '.making' folder:
 * makeRegistry writes the registry database, and makeCompany runs the generated scripts in order
 * and ends with checkFixture. VERSION is then written and the folder renamed into place.
 * writeProgramFolder runs on every construction, whether the data was rebuilt or reused.
 */
#include "company_fixture.h"

#include "fixture_check.h"
#include "fixture_script.h"

#include "core/password_hash.h"
#include "core/program_settings.h"
#include "data/fb/database.h"
#include "data/fb/script.h"
#include "data/registry_data_module.h"
#include "data/schema_setup.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {

// Raised whenever the scripts that make the invoices change what they make.
constexpr int kGeneratorVersion = 1;
constexpr int kInvoicesPerBlock = 20000;

QString readText(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty string, which never equals version(), so the
    // fixture is made.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeText(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(path));
}

void makeRegistry(const QString& dataFolder)
{
    RegistryDataModule registry;
    registry.setLogin(CompanyFixture::databaseUser(), CompanyFixture::databasePassword());
    registry.Database.setFileName(dataFolder + QStringLiteral("/FIRMA.FDB"));
    data::createDatabase(registry.Database, data::registrySchema());
    registry.Tbl_Firma_Tanim.open();
    registry.Tbl_Firma_Tanim.append();
    registry.Tbl_Firma_Tanim.fieldByName(QStringLiteral("FIRMA_KODU")).setString(CompanyFixture::company());
    registry.Tbl_Firma_Tanim.fieldByName(QStringLiteral("DATA_YOL")).setString(QStringLiteral("BENCH"));
    registry.Tbl_Firma_Tanim.post();
    registry.Tbl_Kullanici.open();
    registry.Tbl_Kullanici.append();
    registry.Tbl_Kullanici.fieldByName(QStringLiteral("KULLANICI_ADI")).setString(CompanyFixture::user());
    registry.Tbl_Kullanici.fieldByName(QStringLiteral("SIFRE"))
        .setString(core::hashPassword(CompanyFixture::password()));
    registry.Tbl_Kullanici.post();
    registry.Transaction.commit();
}

void makeCompany(const QString& file, int invoices)
{
    fb::Database database;
    database.setLogin(CompanyFixture::databaseUser(), CompanyFixture::databasePassword());
    database.setFileName(file);
    data::createDatabase(database, data::companySchema());
    fb::runScript(database, referenceDataScript(CompanyFixture::kCustomers));
    // The triggers in kLoadTriggers stay off from before the first block until after the last, so
    // the rows keep the values the script wrote; checkFixture afterwards compares them with what
    // the triggers compute.
    fb::runScript(database, loadTriggersOff());
    for (int first = 1; first <= invoices; first += kInvoicesPerBlock) {
        // The last block is clamped: 50,000 invoices run as 1 to 20000, 20001 to 40000 and 40001
        // to 50000.
        const int last = qMin(invoices, first + kInvoicesPerBlock - 1);
        fb::runScript(database, invoiceBlock(first, last, invoices, CompanyFixture::kCustomers));
        std::fprintf(stderr, "fixture: %d of %d invoices\n", last, invoices);
    }
    fb::runScript(database, loadTriggersOn());
    fb::runScript(database, afterLoadScript(invoices));
    // checkFixture ends the process on any mismatch, so a failed check never reaches the VERSION
    // write or the rename.
    checkFixture(database, invoices);
}

} // namespace

CompanyFixture::CompanyFixture(const QString& root, int invoices)
    : m_invoices(invoices)
    , m_folder(QDir(root).absoluteFilePath(QStringLiteral("invoices-%1").arg(invoices)))
{
    const QString versionFile = m_folder + QStringLiteral("/VERSION");
    if (readText(versionFile) != version()) {
        // Made aside and moved in place once checked, so a broken run never leaves a fixture behind.
        const QString making = m_folder + QStringLiteral(".making");
        // Clearing both first removes an interrupted run's leftovers and the stale fixture, so the
        // rename below has no existing target.
        QDir(making).removeRecursively();
        QDir(m_folder).removeRecursively();
        QElapsedTimer clock;
        clock.start();
        make(making);
        // VERSION is written before the rename, so a folder under the final name always has it.
        writeText(making + QStringLiteral("/VERSION"), version());
        if (!QDir().rename(making, m_folder))
            qFatal("cannot move %s into place", qPrintable(making));
        m_madeSeconds = double(clock.elapsed()) / 1000.0;
    }
    writeProgramFolder();
}

QString CompanyFixture::version() const
{
    QCryptographicHash schemas(QCryptographicHash::Sha1);
    schemas.addData(data::companySchema().toUtf8());
    schemas.addData(data::registrySchema().toUtf8());
    // Example: 'invoices 50000, generator 1, schemas ' followed by 40 hex digits and a newline;
    // the newline is compared too, and writeText stores exactly this text.
    return QStringLiteral("invoices %1, generator %2, schemas %3\n")
        .arg(m_invoices)
        .arg(kGeneratorVersion)
        .arg(QString::fromLatin1(schemas.result().toHex()));
}

void CompanyFixture::make(const QString& folder) const
{
    QDir().mkpath(folder + QStringLiteral("/data"));
    makeRegistry(folder + QStringLiteral("/data"));
    makeCompany(folder + QStringLiteral("/data/BENCH.FDB"), m_invoices);
}

void CompanyFixture::writeProgramFolder() const
{
    QDir program(programFolder());
    program.mkpath(QStringLiteral("Ayarlar"));
    program.mkpath(QStringLiteral("Rapor"));
    core::DatabaseSettings settings(programFolder());
    settings.writeDataFolder(m_folder + QStringLiteral("/data"));
    settings.writeDatabaseLogin(databaseUser(), databasePassword());
    // The template that lies beside the bench, as beside the program.
    const QString report = QStringLiteral("Rapor/Fatura_Grafik.fr3");
    // QFile::copy does not overwrite an existing file, so the old copy is removed first.
    QFile::remove(program.filePath(report));
    QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(report), program.filePath(report));
}

qint64 CompanyFixture::bytesOnDisk() const
{
    qint64 bytes = 0;
    // Without the Subdirectories flag, only files lying directly in data are counted, not those in
    // subfolders.
    for (QDirIterator it(m_folder + QStringLiteral("/data"), QDir::Files); it.hasNext();)
        bytes += it.nextFileInfo().size();
    return bytes;
}
