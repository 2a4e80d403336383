#include "invoice/main_window.h"
#include "ui_main_window.h"

#include "core/program_version.h"
#include "data/invoice_data_module.h"
#include "invoice/enter_rule.h"
#include "invoice/main_window_commands.h"
#include "platform/caps_lock.h"
#include "ui/bound_line_edit.h"
#include "ui/bound_masked_edit.h"
#include "ui/dataset_model.h"
#include "ui/error_guard.h"
#include "ui/key_preview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>

MainWindow* mainWindow = nullptr;

namespace {

QList<ui::GridColumn> lineColumns()
{
    const core::DisplayFormat amount(QStringLiteral(",0.00 ;-,0.00 "));
    return {
        ui::GridColumn(QStringLiteral("STOK_KODU"), QStringLiteral("But Kodu")),
        ui::GridColumn(QStringLiteral("STOK_ADI"), QStringLiteral("İşlemin But Adı")),
        ui::GridColumn(QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), amount),
        ui::GridColumn(QStringLiteral("KDV_ORANI"), QStringLiteral("Kdv %")),
        ui::GridColumn(QStringLiteral("ISKONTO_ORANI"), QStringLiteral("İsk. %")),
        ui::GridColumn(QStringLiteral("BIRIM_FIYAT"), QStringLiteral("Birim Fiyat"),
                       core::DisplayFormat(QStringLiteral(",0.00;-,0.00"))),
        ui::GridColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), amount).readOnly(),
        ui::GridColumn(QStringLiteral("INDIRIM_TUTARI"), QStringLiteral("İndirim Tutarı")).readOnly().hidden(),
        ui::GridColumn(QStringLiteral("MATRAH"), QStringLiteral("Matrah"),
                       core::DisplayFormat(QStringLiteral(",0.0000 ;-,0.0000 ")))
            .readOnly()
            .hidden(),
        ui::GridColumn(QStringLiteral("KDV_TUTARI"), QStringLiteral("Kdv Tutari")).readOnly().hidden(),
        ui::GridColumn(QStringLiteral("KDVLI_MATRAH"), QStringLiteral("Satır Toplamı")).readOnly().hidden(),
    };
}

// Enter first takes what was typed into the field, as the field itself would.
bool commitTyped(QObject* field)
{
    if (auto* line = qobject_cast<ui::BoundLineEdit*>(field); line && line->isModified())
        return line->commit();
    if (auto* masked = qobject_cast<ui::BoundMaskedEdit*>(field); masked && masked->isModified())
        return masked->commit();
    return true;
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::MainWindow>())
{
    mainWindow = this;
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("ORVEK Yazılım - Fatura Yazdırma Programı Sürüm : ")
                   + QLatin1String(core::kProgramVersion));
    buildToolBar();
    bindFields();
    setUpLinesGrid();
    setUpTabOrder();
    m_enterRule = new EnterRule(*this);
    new ui::KeyPreview(*this, [this](const QKeyEvent& key) { return handleEnter(key); });
    // Sees the focus changes of the fields that store the header, and the line keys
    // before a field claims them.
    qApp->installEventFilter(this);
    connect(ui->pickDiagnosisButton, &QPushButton::clicked, action(QStringLiteral("pickDiagnosis")), &QAction::trigger);
    ui::guarded(this, [this] { openInvoiceData(); });
    const QSize client(833, 604);
    setFixedSize(client);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    if (mainWindow == this)
        mainWindow = nullptr;
}

void MainWindow::openInvoiceData()
{
    platform::CapsLock::system().turnOn();
    InvoiceDataModule& dm = *invoiceDataModule;
    dm.Tbl_Fatura_Ust.open();
    dm.Tbl_Fatura_Alt.open();
    dm.Tbl_Tanimlar.open();
    dm.Tbl_Stok_Kart.open();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Restoring a minimized window is no new showing: the flag and the focus stay.
    if (!event->spontaneous())
        prepareForInput();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // "Çıkış" has rolled back and disconnected by now; any other way out (the title bar,
    // the end of the session) ends the run with a commit, which must find what was typed.
    if (invoiceDataModule && invoiceDataModule->Database.isConnected())
        storeBeforeClosing();
    QMainWindow::closeEvent(event);
}

// A store that fails is shown and the window still closes: the rest is stored and the
// end of the run commits it.
void MainWindow::storeBeforeClosing()
{
    QWidget* focused = QApplication::focusWidget();
    if (focused && ui->linesGrid->isAncestorOf(focused))
        ui->linesGrid->commitEditor();
    else if (focused)
        commitTyped(focused);
    InvoiceDataModule& dm = *invoiceDataModule;
    for (fb::Dataset* dataset : {&dm.Tbl_Tanimlar, &dm.Tbl_Fatura_Ust, &dm.Tbl_Fatura_Alt})
        ui::guarded(this, [dataset] { dataset->applyPending(); });
}

void MainWindow::prepareForInput()
{
    ui->customerNameEdit->setFocus();
    m_modified = false;
}

void MainWindow::bindFields()
{
    fb::DataSource* header = &invoiceDataModule->Ds_Fatura_Ust;
    const std::pair<ui::BoundLineEdit*, const char*> lines[] = {
        {ui->customerNameEdit, "UNVANI"},     {ui->addressLine1Edit, "ADRES_1"},   {ui->addressLine2Edit, "ADRES_2"},
        {ui->registryNumberEdit, "SICIL_NO"}, {ui->fileNumberEdit, "DOSYA_NO"},    {ui->seriesEdit, "SERI"},
        {ui->invoiceNumberEdit, "EVRAK_NO"},  {ui->waybillNumberEdit, "SEVK_NO"},  {ui->dueDaysEdit, "VADE"},
        {ui->deliveredByEdit, "TESLIM_EDEN"}, {ui->receivedByEdit, "TESLIM_ALAN"},
    };
    for (const auto& [editor, field] : lines)
        editor->bind(header, QString::fromLatin1(field));
    ui->dueDaysEdit->setAlignment(Qt::AlignLeft);
    ui->issueDateEdit->bind(header, QStringLiteral("TARIH"));
    ui->dueDateEdit->bind(header, QStringLiteral("VADE_TARIHI"));
    ui->waybillDateEdit->bind(header, QStringLiteral("SEVK_TARIHI"));
    ui->issueTimeEdit->bind(header, QStringLiteral("SAAT"));
    ui->diagnosisMemo->bind(header, QStringLiteral("TANI_ADI"));
    ui->invoiceNavigator->bind(header);
    ui->totalsPanel->bind(header);
}

void MainWindow::setUpLinesGrid()
{
    m_linesModel = new ui::DatasetModel(invoiceDataModule->Tbl_Fatura_Alt, lineColumns(), this);
    ui->linesGrid->setDatasetModel(m_linesModel);
    ui->linesGrid->setAlwaysShowEditor(true);
    // A header click sorts the shown lines; the grid starts in the order they were added.
    ui->linesGrid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    ui->linesGrid->setSortingEnabled(true);
    ui->linesGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->linesGrid, &ui::DatasetGrid::editValueChanged, this,
            [this] { ui::guarded(this, [this] { lineValueChanged(); }); });
}

void MainWindow::setUpTabOrder()
{
    QWidget* previous = ui->fileNumberEdit;
    for (auto which : {ui::Navigator::Button::First, ui::Navigator::Button::PriorPage, ui::Navigator::Button::Prior,
                       ui::Navigator::Button::Next, ui::Navigator::Button::NextPage, ui::Navigator::Button::Last}) {
        QWidget* button = ui->invoiceNavigator->button(which);
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, ui->seriesEdit);
}

QAction* MainWindow::action(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

void MainWindow::storeHeaderOnFocusChange(QLineEdit* editor)
{
    // What has been typed so far goes into the header first.
    if (editor->isModified()) {
        auto* date = qobject_cast<ui::BoundDateEdit*>(editor);
        const bool typedIsValid = date ? date->commit() : ui->dueDaysEdit->commit();
        if (!typedIsValid) {
            // Reported once, here: the field would say it again as it loses the focus.
            editor->setModified(false);
            return;
        }
    }
    fb::Dataset& header = invoiceDataModule->Tbl_Fatura_Ust;
    header.edit();
    header.post();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::FocusIn || type == QEvent::FocusOut)
        && (watched == ui->dueDaysEdit || watched == ui->dueDateEdit || watched == ui->waybillDateEdit)) {
        // Only a move within the window counts: another window taking the activation (an
        // error box among them) or giving it back leaves the field where it was.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ui::guarded(this, [&] { storeHeaderOnFocusChange(static_cast<QLineEdit*>(watched)); });
        return false;
    }
    if (type == QEvent::ShortcutOverride && watched == QApplication::focusWidget()
        && static_cast<QWidget*>(watched)->window() == this
        && isMainWindowShortcut(QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()))) {
        // The window's command keys win over a field's own use of these keys.
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::handleEnter(const QKeyEvent& key)
{
    QWidget* field = QApplication::focusWidget();
    if (!field || (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter))
        return false;
    // Text that makes no value has been reported: the field keeps the focus and the Enter.
    if (!commitTyped(field))
        return true;
    if (field == ui->receivedByEdit)
        returnToSeries();
    ui::guarded(this, [this] { m_enterRule->apply(); });
    return false;
}

void showMainWindow()
{
    auto* window = new MainWindow;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
}
