/*
 * One table-driven test over the five reference windows. Each row checks the caption, size and
 * resizability, and the lack of title-bar buttons. It also checks the button order by Tab and by x
 * position, that the rightmost button reaches the right edge, the shown grid column captions, and
 * that the rightmost button closes the window. Each row carries a Factory, so the window is built
 * inside the test only after the fixture exists.
 */
#include "reference_fixture.h"

#include "reference/customer_window.h"
#include "reference/definitions_window.h"
#include "reference/diagnosis_window.h"
#include "reference/issued_invoices_window.h"
#include "reference/service_item_window.h"
#include "ui/filter_header.h"

#include <QPushButton>

namespace {

using Factory = std::function<QDialog*()>;

// Returns a lambda that builds a parentless Window on each call; the test gives it a parent
// afterwards.
template <class Window>
Factory factory()
{
    return [] { return new Window; };
}

// Button texts come back as set, including the "&" mnemonic markers the data rows list.
QStringList buttonTexts(const QList<QPushButton*>& buttons)
{
    QStringList texts;
    for (const QPushButton* button : buttons)
        texts << button->text();
    return texts;
}

// The window's buttons in the order Tab walks them.
QList<QPushButton*> inTabOrder(QWidget* window)
{
    // Qt's focus chain is circular, so the walk starts after the window and ends when it returns
    // to it. Only the QPushButtons met along the way are kept, in Tab order.
    QList<QPushButton*> ordered;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if (auto* button = qobject_cast<QPushButton*>(w))
            ordered << button;
    return ordered;
}

// Walks sections in visual order through logicalIndex and skips hidden sections, so the list
// matches what the user sees even if sections were moved.
QStringList shownCaptions(const ui::FilterGrid* grid)
{
    QStringList captions;
    const QHeaderView* header = grid->header();
    for (int visual = 0; visual < header->count(); ++visual)
        if (const int column = header->logicalIndex(visual); !header->isSectionHidden(column))
            captions << grid->view()->model()->headerData(column, Qt::Horizontal).toString();
    return captions;
}

} // namespace

class TestReferenceWindows : public QObject {
    Q_OBJECT

private slots:
    void shapeOfEachWindow_data();
    void shapeOfEachWindow();
};

// Tab order and screen order differ: for the customers window, "SEÇ" is last by Tab but third from
// the left. The fixed definitions window has no grid, so its column list is empty.
void TestReferenceWindows::shapeOfEachWindow_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("sizeable");
    QTest::addColumn<QStringList>("tabOrder");
    QTest::addColumn<QStringList>("onScreen");
    QTest::addColumn<QStringList>("columns");

    QTest::newRow("customers")
        << factory<CustomerWindow>() << "Müşteri Tanımları" << QSize(737, 360) << true
        << QStringList{"Müşteri &Ekle", "Müşteri &Sil", "&Tamam", "İ&ptal", "SEÇ"}
        << QStringList{"Müşteri &Ekle", "Müşteri &Sil", "SEÇ", "&Tamam", "İ&ptal"}
        << QStringList{"Müşteri Adı/Ünvanı",      "Adres", "Adres Devamı", "Sicil No", "Dosya No", "Vergi Dairesi",
                       "Vergi No / TC Kimlik No", "İl",    "İlçe",         "E-posta"};
    QTest::newRow("service items") << factory<ServiceItemWindow>() << "But Tanımları" << QSize(567, 388) << false
                                   << QStringList{"But &Ekle", "But &Sil", "&Tamam",
                                                  "İ&ptal",    "But Seç",  "Excel'den Aktar"}
                                   << QStringList{"But &Ekle",       "But &Sil", "But Seç",
                                                  "Excel'den Aktar", "&Tamam",   "İ&ptal"}
                                   << QStringList{"But Kodu", "But Adı", "Birim Fiyatı", "Kdv Oranı %"};
    QTest::newRow("diagnoses") << factory<DiagnosisWindow>() << "Tanı Tanımları" << QSize(442, 388) << false
                               << QStringList{"Tanı &Ekle", "Tanı &Sil", "&Tamam", "İ&ptal", "Tanı Seç"}
                               << QStringList{"Tanı &Ekle", "Tanı &Sil", "Tanı Seç", "&Tamam", "İ&ptal"}
                               << QStringList{"Tanı Adı"};
    QTest::newRow("fixed definitions") << factory<DefinitionsWindow>() << "Sabit Tanımlar" << QSize(363, 190) << false
                                       << QStringList{"&Tamam", "İ&ptal"} << QStringList{"&Tamam", "İ&ptal"}
                                       << QStringList();
    QTest::newRow("issued invoices") << factory<IssuedInvoicesWindow>() << "Kesilen Faturalar" << QSize(826, 449)
                                     << false << QStringList{"&Kapat"} << QStringList{"&Kapat"}
                                     << QStringList{"Seri",        "Sıra No",     "Düzenleme Tarihi", "Cari Ünvanı",
                                                    "Fatura Türü", "Sicil No",    "Dosya No",         "TOPLAM",
                                                    "K.D.V.",      "GENEL TOPLAM"};
}

void TestReferenceWindows::shapeOfEachWindow()
{
    QFETCH(Factory, make);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(bool, sizeable);
    QFETCH(QStringList, tabOrder);
    QFETCH(QStringList, onScreen);
    QFETCH(QStringList, columns);
    ReferenceFixture f;
    QWidget main;
    // A visible parent window, which the dialog is placed on top of.
    main.setGeometry(100, 100, 833, 604);
    QPointer<QDialog> window = make();
    // Passing the dialog's own flags keeps it a separate dialog window instead of turning it into
    // a child widget.
    window->setParent(&main, window->windowFlags());
    // The dialog deletes itself on close; QPointer then reads as null instead of dangling.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->size(), client);
    // A window counts as sizeable when its minimum and maximum sizes differ; the fixed windows
    // have both equal to their size.
    QCOMPARE(window->minimumSize() != window->maximumSize(), sizeable);
    // None of the four title-bar hints may be set, so the window can only be closed through its
    // own buttons.
    QVERIFY(!(window->windowFlags()
              & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                 | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(buttonTexts(inTabOrder(window)), tabOrder);
    QList<QPushButton*> byPlace = window->findChildren<QPushButton*>();
    // Sorted by x, the last button is the rightmost one, which the checks below rely on.
    std::sort(byPlace.begin(), byPlace.end(),
              [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
    QCOMPARE(buttonTexts(byPlace), onScreen);
    // For the 363-wide definitions window, the right edge must pass pixel 343.
    QVERIFY(byPlace.last()->geometry().right() > client.width() - 20);
    // f.grid gives null for a window without a grid, and the column check is then skipped.
    if (const ui::FilterGrid* grid = f.grid(window))
        QCOMPARE(shownCaptions(grid), columns);
    // The rightmost button ("İptal" or "Kapat") closes the window, leaving the data as it was.
    byPlace.last()->click();
    QVERIFY(f.closed(window));
}

QTEST_MAIN(TestReferenceWindows)
#include "tst_reference_windows.moc"
