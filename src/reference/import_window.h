#pragma once

#include "import/service_item_import.h"
#include "import/sheet.h"
#include "reference/reference_window.h"

#include <QElapsedTimer>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class SheetPreview;

// Adds service items from a spreadsheet the user picks: one item per row of the range
// whose name cell is not empty, with code, name, VAT rate, price and unit taken from
// the columns given, then commits. A preview shows the chosen sheet with the range
// marked; a long import shows its progress and can be stopped.
class ImportWindow : public ReferenceWindow {
    Q_OBJECT
public:
    explicit ImportWindow(QWidget* parent = nullptr);
    ~ImportWindow() override;

    // Reads the sheet at `path` and previews it; the import then reads this file.
    void chooseFile(const QString& path);
    void importItems();
    void stopImport() { m_stopRequested = true; }
    [[nodiscard]] bool isImporting() const { return m_importing; }
    [[nodiscard]] import::ImportSettings settings() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildForm();
    QSpinBox* addSpin(const QString& name, int start, int lowest);
    void pickFile();
    [[nodiscard]] std::optional<QString> askForFile();
    void updatePreview();
    void setImporting(bool on);
    bool showProgress(int row);
    void runImport(const import::Sheet& sheet);

    QSpinBox* m_codeColumn = nullptr;
    QSpinBox* m_nameColumn = nullptr;
    QSpinBox* m_vatColumn = nullptr;
    QSpinBox* m_unitColumn = nullptr;
    QSpinBox* m_priceColumn = nullptr;
    QSpinBox* m_startRow = nullptr;
    QSpinBox* m_recordCount = nullptr;
    QPushButton* m_importButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_fileButton = nullptr;
    QLabel* m_fileLabel = nullptr;
    QLabel* m_rangeLabel = nullptr;
    SheetPreview* m_preview = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_progressLabel = nullptr;
    QPushButton* m_stopButton = nullptr;
    QString m_file;
    std::optional<import::Sheet> m_sheet;
    bool m_importing = false;
    bool m_stopRequested = false;
    QElapsedTimer m_sinceRepaint;
};

extern ImportWindow* importWindow;
