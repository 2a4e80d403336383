#pragma once

#include <QMainWindow>

#include <memory>

namespace Ui {
class MainWindow;
}
namespace ui {
class DatasetModel;
}
class QAction;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QToolButton;
class EnterRule;

// The invoice window: one invoice at a time, its lines and totals, and every command.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Whether a value of the lines grid changed since the last show, save or cancel.
    [[nodiscard]] bool isModified() const { return m_modified; }
    [[nodiscard]] QAction* action(const QString& objectName) const;

    // The commands; mainWindowCommands() gives their captions, keys and icons.
    void newInvoice();
    void deleteInvoice();
    void saveInvoice();
    void cancelEdits();
    void exitProgram();
    void showAbout();
    void addLine();
    void deleteLine();
    void printInvoice();
    void designInvoice();
    void exportElectronicInvoice();
    void pickCustomer();
    void openCustomers();
    void pickServiceItem();
    void openServiceItems();
    void openDefinitions();
    void openIssuedInvoices();
    void pickDiagnosis();
    void openCompanies();
    void openUsers();
    void backupData();
    void restoreData();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openInvoiceData();
    void lineValueChanged();
    // Enter in "Teslim Alan" goes back to the series, the first field of the next invoice.
    void returnToSeries();
    void prepareForInput();
    // The Enter rule, for every key before the focused control sees it.
    bool handleEnter(const QKeyEvent& key);
    void bindFields();
    void setUpLinesGrid();
    void setUpTabOrder();
    void buildToolBar();
    void createCommands();
    QMenu* buildMenu(const QString& name, const QStringList& commands);
    QToolButton* addDropDown(const QString& name, const QString& caption, const QString& icon, QMenu* menu);
    void storeHeaderOnFocusChange(QLineEdit* editor);
    void storeBeforeClosing();
    void reopenVatBreakdown();
    void refreshAfterTransactionEnd();

    std::unique_ptr<Ui::MainWindow> ui;
    ui::DatasetModel* m_linesModel = nullptr;
    EnterRule* m_enterRule = nullptr;
    bool m_modified = false;
};

extern MainWindow* mainWindow;

// Creates the main window as the application's main window and shows it.
void showMainWindow();
