/*
 * Drives the invoice designer end to end on a fixture company. designInvoice opens a modal
 * DesignerWindow, and a callback registered beforehand with whenModal inspects the window's data
 * tree, adds a Data band with two bound fields, opens the preview through the window's preview
 * action and records what it prints. A second whenModal, nested and tied to the window, catches
 * the preview dialog. The scripted message service supplies the No answer to the one question
 * asked, and the checks afterwards run on the values the callbacks captured by reference.
 */
#include "printing/designer/design_operations.h"
#include "printing/designer/designer_window.h"
#include "printing/designer/invoice_designer.h"
#include "printing/designer/template_document.h"
#include "printing/preview_window.h"
#include "printing/report_data_module.h"
#include "support/company_fixture.h"
#include "support/scripted_message_service.h"
#include "support/when_modal.h"

#include <QAction>
#include <QApplication>
#include <QTreeWidget>
#include <QtTest>

using namespace designer;

namespace {

// Finds the first item anywhere in the tree whose text is exactly name, then lists the
// first-column texts of its direct children; with no match the list stays empty.
QStringList childrenOf(QTreeWidget* tree, const QString& name)
{
    QStringList names;
    const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchRecursive | Qt::MatchExactly);
    for (int i = 0; !found.isEmpty() && i < found.front()->childCount(); ++i)
        names << found.front()->child(i)->text(0);
    return names;
}

// Flattens the prepared report into the strings of its text items, page by page and in item order;
// items of other kinds are left out, so the comparison covers only printed text.
QStringList printedTexts(const report::PreparedReport& prepared)
{
    QStringList texts;
    for (const report::PreparedPage& page : prepared.pages)
        for (const report::PreparedItem& item : page.items)
            if (const auto* text = std::get_if<report::TextItem>(&item))
                texts << text->text;
    return texts;
}

} // namespace

// "Fatura Tasarla" over a real company database: the columns on offer come from it, and
// the preview prints the current invoice with the work not saved.
class tst_invoice_designer : public QObject {
    Q_OBJECT
private slots:
    void designsTheInvoiceTemplateOnTheCompanyData()
    {
        ui::ScriptedMessageService messages;
        CompanyFixture company;
        const qint64 header = company.addHeader();
        company.addLine(header, QStringLiteral("2"), QStringLiteral("10"));
        fb::Dataset& headers = company.module.Tbl_Fatura_Ust;
        headers.edit();
        // The header row is left in edit with a name full of Turkish letters; the preview has to
        // print this value as the dataset holds it, and the checks below confirm it.
        headers.fieldByName(QStringLiteral("UNVANI")).setString(QStringLiteral("Şükrü Işıkçı"));
        ReportDataModule reports(company.module, company.databases.folder());
        const QString templatePath = reports.templatePath();

        QStringList lineColumns;
        QStringList variables;
        QStringList printed;
        bool emptyAtFirst = false;
        // Registered before designInvoice so the callback runs once the designer's modal window is
        // up; everything it learns is copied into the locals above for the checks after the call
        // returns.
        whenModal([&](QWidget* modal) {
            auto* window = qobject_cast<DesignerWindow*>(modal);
            QVERIFY(window);
            emptyAtFirst = window->document().reportTemplate() == report::ReportTemplate{};
            auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("dataTree"));
            lineColumns = childrenOf(tree, QStringLiteral("Fr_Rapor_Alt"));
            variables = childrenOf(tree, QStringLiteral("Değişkenler"));
            window->addBand(BandKind::Data);
            window->document().edit(QStringLiteral("Alan Ekle"), [](report::ReportTemplate& t, Selection& s) {
                // Both fields go into Data band 0, the band just added, at x 0 and x 40: a line's
                // MIKTAR and the header's UNVANI, so one band mixes line data with header data.
                addBoundText(t, s, {BandKind::Data, {0}}, {0, 0}, QStringLiteral("[Fr_Rapor_Alt.\"MIKTAR\"]"));
                addBoundText(t, s, {BandKind::Data, {0}}, {40, 0}, QStringLiteral("[Fr_Rapor_Ust.\"UNVANI\"]"));
            });
            // Set up before the preview action fires and scoped to the designer window, so the
            // preview's own modal loop is the one caught.
            whenModal(
                [&](QWidget* preview) {
                    if (auto* p = qobject_cast<PreviewWindow*>(preview))
                        printed = printedTexts(p->preparedReport());
                },
                window);
            window->findChild<QAction*>(QStringLiteral("preview"))->trigger();
            // Queues No for the question that follows, so the design is dropped rather than
            // written to templatePath.
            messages.answer(false);
        });
        designInvoice(reports, nullptr);

        QVERIFY(emptyAtFirst);
        QVERIFY2(lineColumns.contains(QStringLiteral("STOK_ADI")) && lineColumns.contains(QStringLiteral("KDV_TUTARI")),
                 qPrintable(lineColumns.join(u' ')));
        QVERIFY(variables.contains(QStringLiteral("Fatura_Yazi")));
        // The single line, with quantity 2, makes one pass of the Data band, and its two fields
        // print in the order they were placed.
        QCOMPARE(printed, QStringList({QStringLiteral("2"), QStringLiteral("Şükrü Işıkçı")}));
        QCOMPARE(messages.messages().size(), 1); // the question on closing, answered No
        QVERIFY(!QFile::exists(templatePath));
    }
};

QTEST_MAIN(tst_invoice_designer)
#include "tst_invoice_designer.moc"
