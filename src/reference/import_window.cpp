/*
 * Builds its form in code: spin boxes for the column numbers, start row and record count, a file
 * picker, a sheet preview and a progress row. Every spin change and every file choice redraws the
 * range text and the preview from settings(). An import checks the record count, asks for a file
 * if none was chosen, reads the file's first sheet again and hands it to
 * import::importServiceItems with the service item table, reporting each row through showProgress.
 * While m_importing is set, all controls but Durdur are disabled and closing is refused. Escape or
 * Durdur only raises a flag that showProgress hands back to stop the loop. A completed run is
 * committed; a stopped one is not.
 */
#include "reference/import_window.h"

#include "data/invoice_data_module.h"
#include "reference/list_commands.h"
#include "reference/sheet_preview.h"
#include "ui/error_guard.h"
#include "ui/message_service.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include <climits>

// Cleared by the destructor only while it still points at that window.
ImportWindow* importWindow = nullptr;

namespace {

// Fixed width of the settings panel that holds the spin boxes and the two main buttons.
constexpr int kSettingsWidth = 256;

// The hourglass from the opening of the workbook until the import ends, however it ends.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is disabled because a copy would restore the override cursor a second time when only
    // one was set.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Each call returns a new, unparented line; the layout it is added to takes it over.
QFrame* separator()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

ImportWindow::ImportWindow(QWidget* parent)
    : ReferenceWindow(parent)
{
    importWindow = this;
    setObjectName(QStringLiteral("ImportWindow"));
    setWindowTitle(QStringLiteral("Excel'den Veri Al"));
    buildForm();
    setFixedSize(640, 640);
    setCommands({
        {m_importButton, QStringLiteral("Excel'den Aktar"), {}, [this] { importItems(); }},
        {m_closeButton, QStringLiteral("Kapat"), {}, [this] { close(); }},
        {m_fileButton, QStringLiteral("Dosya Seç..."), {}, [this] { pickFile(); }},
        {m_stopButton, QStringLiteral("Durdur"), {}, [this] { stopImport(); }},
    });
    // Durdur stays disabled until setImporting(true) enables it.
    m_stopButton->setEnabled(false);
    // Tab follows this list exactly: the loop links each widget to the one after it, from the code
    // column through to Durdur.
    const QList<QWidget*> tabOrder{m_codeColumn,  m_nameColumn,  m_vatColumn,    m_unitColumn,
                                   m_startRow,    m_recordCount, m_importButton, m_closeButton,
                                   m_priceColumn, m_fileButton,  m_stopButton};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
    // No sheet has been read yet, so the preview receives nullptr and only the range text reflects
    // the default settings.
    updatePreview();
}

ImportWindow::~ImportWindow()
{
    if (importWindow == this)
        importWindow = nullptr;
}

QSpinBox* ImportWindow::addSpin(const QString& name, int start, int lowest)
{
    auto* spin = new QSpinBox;
    spin->setObjectName(name);
    // Every change of value redraws the preview, including the changes the constructor makes
    // through setValue.
    spin->setRange(lowest, INT_MAX - 1);
    spin->setValue(start);
    connect(spin, &QSpinBox::valueChanged, this, &ImportWindow::updatePreview);
    return spin;
}

void ImportWindow::buildForm()
{
    // Column numbers other than code and name have no lowest value, as in the settings
    // users know; a row that reads a column below 1 fails with a message.
    m_codeColumn = addSpin(QStringLiteral("codeColumnSpin"), 1, 1);
    m_nameColumn = addSpin(QStringLiteral("nameColumnSpin"), 2, 1);
    m_vatColumn = addSpin(QStringLiteral("vatColumnSpin"), 3, INT_MIN);
    m_unitColumn = addSpin(QStringLiteral("unitColumnSpin"), 4, INT_MIN);
    m_priceColumn = addSpin(QStringLiteral("priceColumnSpin"), 5, INT_MIN);
    m_startRow = addSpin(QStringLiteral("startRowSpin"), 1, 1);
    m_recordCount = addSpin(QStringLiteral("recordCountSpin"), 1, 1);
    m_importButton = new QPushButton;
    m_importButton->setObjectName(QStringLiteral("importButton"));
    m_closeButton = new QPushButton;
    m_closeButton->setObjectName(QStringLiteral("closeButton"));

    auto* settings = new QWidget;
    settings->setFixedWidth(kSettingsWidth);
    auto* grid = new QGridLayout(settings);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    // row is captured by reference, so each call fills the next grid row. The separators also
    // advance it and span both columns.
    const auto addRow = [&](const char* caption, QSpinBox* spin) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption)), row, 0);
        grid->addWidget(spin, row++, 1);
    };
    addRow("Stok Kodu Kolon No", m_codeColumn);
    addRow("Stok Adı Kolon No", m_nameColumn);
    addRow("Kdv Oranı Kolon No", m_vatColumn);
    addRow("Birim Kolon No", m_unitColumn);
    addRow("Birim Fiyat Kolon No", m_priceColumn);
    grid->addWidget(separator(), row++, 0, 1, 2);
    addRow("Aktarıma Başlanacak \nSatır No", m_startRow);
    grid->addWidget(separator(), row++, 0, 1, 2);
    addRow("Aktarım Yapılacak\nKayıt Sayısı :", m_recordCount);
    grid->addWidget(separator(), row++, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_importButton);
    buttons->addStretch();
    buttons->addWidget(m_closeButton);
    grid->addLayout(buttons, row, 0, 1, 2);

    m_fileButton = new QPushButton;
    m_fileButton->setObjectName(QStringLiteral("fileButton"));
    m_fileLabel = new QLabel(QStringLiteral("Dosya seçilmedi."));
    m_fileLabel->setObjectName(QStringLiteral("fileLabel"));
    m_rangeLabel = new QLabel;
    m_rangeLabel->setObjectName(QStringLiteral("rangeLabel"));
    m_rangeLabel->setWordWrap(true);
    m_preview = new SheetPreview;
    m_preview->setObjectName(QStringLiteral("sheetPreview"));
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("importProgress"));
    m_progress->setValue(0);
    m_progressLabel = new QLabel;
    m_progressLabel->setObjectName(QStringLiteral("progressLabel"));
    m_stopButton = new QPushButton;
    m_stopButton->setObjectName(QStringLiteral("stopButton"));

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileButton);
    fileRow->addWidget(m_fileLabel, 1);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_progressLabel);
    progressRow->addWidget(m_stopButton);
    auto* form = new QVBoxLayout(this);
    form->addWidget(settings);
    form->addWidget(separator());
    form->addLayout(fileRow);
    form->addWidget(m_rangeLabel);
    form->addWidget(m_preview, 1);
    form->addLayout(progressRow);
    // Turned off for every button, so none takes the default-button role when it gains focus.
    for (QPushButton* button : {m_importButton, m_closeButton, m_fileButton, m_stopButton})
        button->setAutoDefault(false);
}

import::ImportSettings ImportWindow::settings() const {
    // The seven values are passed in the order ImportSettings takes them: code, name, VAT, unit
    // and price columns, then start row and record count.
    return {m_codeColumn->value(), m_nameColumn->value(), m_vatColumn->value(), m_unitColumn->value(),
            m_priceColumn->value(), m_startRow->value(), m_recordCount->value()};
}

void ImportWindow::updatePreview()
{
    m_rangeLabel->setText(SheetPreview::rangeText(settings()));
    // Without a read sheet, the preview is given nullptr.
    m_preview->preview(m_sheet ? &*m_sheet : nullptr, settings());
}

std::optional<QString> ImportWindow::askForFile()
{
    QFileDialog dialog(this);
    dialog.setNameFilter(import::sheetFileFilters());
    dialog.setDefaultSuffix(QStringLiteral("xls"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Cancel, or a dialog closed with nothing selected, gives no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

void ImportWindow::pickFile()
{
    if (const std::optional<QString> path = askForFile())
        chooseFile(*path);
}

void ImportWindow::chooseFile(const QString& path)
{
    // The old sheet and file are dropped and the preview redrawn before reading. If readFirstSheet
    // throws, the window then shows no file rather than the previous file with a stale preview.
    m_sheet.reset();
    m_file.clear();
    m_fileLabel->setText(QStringLiteral("Dosya seçilmedi."));
    updatePreview();
    {
        // The scope restores the cursor as soon as reading ends, including when it throws.
        const WaitCursor wait;
        m_sheet = import::readFirstSheet(path);
    }
    m_file = path;
    m_fileLabel->setText(QFileInfo(path).fileName());
    m_fileLabel->setToolTip(path);
    updatePreview();
}

void ImportWindow::importItems()
{
    // A non-empty problem text stops the import before any file is asked for or read.
    if (const QString problem = import::recordCountProblem(m_recordCount->value()); !problem.isEmpty()) {
        ui::MessageService::instance().warning(problem, QString(), this);
        return;
    }
    // An empty m_file means no file was chosen, or the last read failed. A file asked for here is
    // neither kept in m_file nor previewed.
    QString path = m_file;
    if (path.isEmpty()) {
        const std::optional<QString> chosen = askForFile();
        if (!chosen)
            return;
        path = *chosen;
    }
    std::optional<import::Sheet> sheet;
    {
        const WaitCursor wait;
        // Read again: the file may have been saved anew since it was previewed.
        sheet = import::readFirstSheet(path);
    }
    runImport(*sheet);
}

void ImportWindow::setImporting(bool on)
{
    m_importing = on;
    // Reset both when starting and when ending, so a stop request affects only the run in
    // progress.
    m_stopRequested = false;
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_codeColumn, m_nameColumn, m_vatColumn, m_unitColumn, m_priceColumn,
                                         m_startRow, m_recordCount, m_importButton, m_closeButton, m_fileButton})
        control->setEnabled(!on);
    m_stopButton->setEnabled(on);
}

bool ImportWindow::showProgress(int row)
{
    // The window keeps answering (and can be stopped) while thousands of rows go in.
    if (row == m_progress->minimum() || !m_sinceRepaint.isValid() || m_sinceRepaint.elapsed() >= 50) {
        m_progress->setValue(row);
        m_progressLabel->setText(QStringLiteral("Satır %1 / %2").arg(row).arg(m_progress->maximum()));
        // Here the Durdur click, Escape and close requests are delivered while the loop runs.
        QCoreApplication::processEvents();
        m_sinceRepaint.start();
    }
    // False asks the importer to stop.
    return !m_stopRequested;
}

void ImportWindow::runImport(const import::Sheet& sheet)
{
    const import::ImportSettings chosen = settings();
    // qMax keeps the bar's maximum from falling below its minimum.
    m_progress->setRange(chosen.startRow, qMax(chosen.startRow, chosen.lastRow()));
    setImporting(true);
    import::ImportResult result;
    {
        const WaitCursor wait;
        // On an exception the controls are re-enabled before it is rethrown, and the wait cursor
        // is restored while the stack unwinds.
        try {
            result = import::importServiceItems(sheet, chosen, invoiceDataModule->Tbl_Stok_Kart,
                                                [this](int row) { return showProgress(row); });
        } catch (...) {
            setImporting(false);
            throw;
        }
        setImporting(false);
        // stoppedAt is 0 only when the run reached its end; only then is the table committed.
        if (result.stoppedAt == 0)
            reference::storeAndCommit(invoiceDataModule->Tbl_Stok_Kart);
    }
    // A run stopped at row 120 leaves the bar at 120; a completed run fills it to the maximum.
    const int lastRow = result.stoppedAt == 0 ? m_progress->maximum() : result.stoppedAt;
    m_progress->setValue(lastRow);
    m_progressLabel->setText(QStringLiteral("Satır %1 / %2").arg(lastRow).arg(m_progress->maximum()));
    ui::MessageService& messages = ui::MessageService::instance();
    if (result.stoppedAt != 0) {
        messages.warning(
            QStringLiteral("Aktarım %1. satırdan önce durduruldu; %2 kayıt aktarıldı, henüz kalıcı değil.\n"
                           "But Tanımları penceresinde \"Tamam\" kayıtları saklar, \"İptal\" geri alır.")
                .arg(result.stoppedAt)
                .arg(result.stored),
            QStringLiteral("Uyarı"), this);
        // A stopped run keeps the window open.
        return;
    }
    messages.information(QStringLiteral("Aktarım İşlemi Tamamlandı."), QStringLiteral("Bilgi"), this);
    close();
}

void ImportWindow::closeEvent(QCloseEvent* event)
{
    // Close requests can arrive during processEvents inside showProgress; refusing them keeps the
    // window alive until the import returns.
    if (m_importing) {
        event->ignore();
        return;
    }
    ReferenceWindow::closeEvent(event);
}

void ImportWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        ReferenceWindow::keyPressEvent(event);
        return;
    }
    // Accepted here so the base class does not also act on Escape. During an import, Escape only
    // requests a stop.
    event->accept();
    if (m_importing)
        stopImport();
    else
        close();
}
