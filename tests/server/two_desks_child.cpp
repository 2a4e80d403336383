// One reception desk as a child process for the two-desk tests: it connects to the company
// file it is given with the password in ORVEK_DB_PASSWORD, says "ready", waits for "go"
// on its standard input, then stores the given number of invoices, committing each as the
// program does, and prints the number each one drew.
#include "data/fb/error.h"
#include "data/invoice_data_module.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3)
        return 2;
    try {
        InvoiceDataModule desk;
        desk.setLogin(QStringLiteral("SYSDBA"), qEnvironmentVariable("ORVEK_DB_PASSWORD"));
        desk.Database.setFileName(arguments.at(1));
        desk.Database.connect();
        fb::Dataset& headers = desk.Tbl_Fatura_Ust;
        headers.open();
        std::printf("ready\n");
        std::fflush(stdout);
        std::string go;
        std::getline(std::cin, go);
        for (int i = 0; i < arguments.at(2).toInt(); ++i) {
            headers.append();
            headers.post();
            desk.Transaction.commitRetaining();
            std::printf("%s\n", qPrintable(headers.fieldByName(QStringLiteral("EVRAK_NO")).asString()));
        }
        std::fflush(stdout);
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
