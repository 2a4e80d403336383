/*
 * Tests that preparing a template refuses, with a Turkish message, nesting past 16 data-band
 * levels, reports past 100,000 bands or 5,000 pages, paper under 10 mm, margins wider than the
 * paper, and lengths that are too large or not finite. nestedBands writes the XML for a chain of
 * data bands over dataset D, rows fills D with a chosen row count, and errorOf reads, fills and
 * prepares, returning the message or an empty string.
 */
#include "printing/memory_dataset.h"
#include "printing/report_engine.h"
#include "printing/report_error.h"
#include "printing/template_reader.h"

#include <QtTest>

using namespace report;

namespace {

// Data bands nested `depth` deep over the dataset "D", each `height` millimetres.
QByteArray nestedBands(int depth, double height)
{
    const QByteArray open = QByteArray("<data dataset=\"D\" height=\"") + QByteArray::number(height) + "\">";
    // All opening tags come before all closing tags, so each band is the child of the one before
    // it.
    return "<report version=\"1\">" + open.repeated(depth) + QByteArray("</data>").repeated(depth) + "</report>";
}

std::shared_ptr<MemoryDataset> rows(int count)
{
    auto set = std::make_shared<MemoryDataset>(QStringLiteral("D"), QStringList{QStringLiteral("N")});
    // Each row holds its own index in N.
    for (int i = 0; i < count; ++i)
        set->addRow({ReportValue::integer(i)});
    return set;
}

// What the user is told, or empty when the template prepared without error.
QString errorOf(const QByteArray& xml, int rowCount)
{
    try {
        ReportEngine engine;
        engine.setTemplate(readTemplate(xml));
        engine.addDataset(rows(rowCount));
        (void)engine.prepare();
    } catch (const ReportError& error) {
        // Only ReportError is caught; any other exception escapes and fails the test.
        return error.message();
    }
    return {};
}

} // namespace

// No template, however made, may crash the program or keep it busy for good.
class tst_template_limits : public QObject {
    Q_OBJECT
private slots:
    void refusedWithATurkishMessage_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QString>("message");
        const QString depth = QStringLiteral("iç içe veri bantları en çok 16 düzey olabilir.");
        // Nesting far beyond 16 levels must be refused with the depth message.
        QTest::newRow("50,000 nested bands") << nestedBands(50000, 5) << 1 << depth;
        QTest::newRow("1,000 nested detail bands") << nestedBands(1000, 5) << 3 << depth;
        // Each nested band repeats over all 11 rows, so the fifth level alone would give 11^5 =
        // 161,051 bands, past 100,000 though each is only 0.1 mm tall.
        QTest::newRow("details multiply past the band limit")
            << nestedBands(5, 0.1) << 11 << QStringLiteral("Rapor en çok 100.000 bant olabilir;");
        // 20 + 400 + 8,000 = 8,420 bands, each 400 mm and so taller than the default page, would
        // need a page apiece, past 5,000.
        QTest::newRow("a page for every row past the page limit")
            << nestedBands(3, 400) << 20 << QStringLiteral("Rapor en çok 5.000 sayfa olabilir;");
        QTest::newRow("paper too small") << QByteArray("<report version=\"1\"><page width=\"0\"/></report>") << 0
                                         << QStringLiteral("kağıdın kenarları en az 10 mm olmalı.");
        QTest::newRow("margins wider than the paper")
            << QByteArray("<report version=\"1\"><page marginLeft=\"150\" marginRight=\"150\"/></report>") << 0
            << QStringLiteral("sayfa kenar boşlukları kağıda sığmıyor.");
        QTest::newRow("huge length") << QByteArray("<report version=\"1\"><summary height=\"1e300\"/></report>") << 0
                                     << QStringLiteral("\"height\" özelliğinin değeri (1e300) çok büyük.");
        QTest::newRow("infinite length") << QByteArray("<report version=\"1\"><summary height=\"inf\"/></report>") << 0
                                         << QStringLiteral("\"height\" özelliğinin değeri (inf) bir sayı değil.");
    }

    void refusedWithATurkishMessage()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, rowCount);
        QFETCH(QString, message);
        const QString error = errorOf(xml, rowCount);
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    // Exactly 16 levels with one row each is at the limit and must prepare without error.
    void nestingWithinTheLimitPrints() { QCOMPARE(errorOf(nestedBands(16, 1), 1), QString()); }
};

QTEST_MAIN(tst_template_limits)
#include "tst_template_limits.moc"
