#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>

namespace Ui {
class TFRMANAFORM;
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
class TFRMANAFORM : public QMainWindow {
    Q_OBJECT
public:
    explicit TFRMANAFORM(QWidget* parent = nullptr);
    ~TFRMANAFORM() override;

    // 1 after a value of the lines grid changed; 0 after show, save and cancel.
    [[nodiscard]] int modified() const { return m_modified; }
    [[nodiscard]] QAction* action(const QString& objectName) const;

    // Commands (tool bar, menus, keys).
    void dxBarLargeButton1Click(); // Fatura Ekle
    void dxBarLargeButton3Click(); // Fatura Sil
    void dxBarLargeButton7Click(); // Kaydet
    void dxBarLargeButton10Click(); // Vazgeç
    void dxBarLargeButton5Click(); // Çıkış
    void dxBarLargeButton6Click(); // Hakkında
    void dxBarButton17Click(); // Fatura Satırı Ekle
    void dxBarButton18Click(); // But Sil
    void dxBarButton5Click(); // Fatura Yazdır
    void dxBarButton15Click(); // Müşteri Seç
    void dxBarButton14Click(); // Müşteri Tanımları
    void dxBarButton16Click(); // But Seç
    void dxBarButton4Click(); // But Tanımla
    void dxBarButton1Click(); // Sabit Tanımlar
    void dxBarLargeButton8Click(); // Kesilen Faturalar
    void cxButton1Click(); // << Tanı Seç
    void cxGrid1DBBandedTableView1EditValueChanged();
    void cxDBTextEdit9KeyDown();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    // The Enter rule, for every key before the focused control sees it.
    bool FormKeyPress(const QKeyEvent& key);
    void bindFields();
    void setUpLinesGrid();
    void setUpTabOrder();
    void buildToolBar();
    QMenu* buildMenu(const QString& name, const QList<QAction*>& items);
    QAction* addCommand(const QString& name, const QString& caption, const std::function<void()>& handler,
                        const QKeySequence& shortcut = {});
    QToolButton* addDropDown(const QString& name, const QString& caption, const QString& icon, QMenu* menu);
    void storeHeaderOnFocusChange(QLineEdit* editor);
    void storeBeforeClosing();
    void reopenVatBreakdown();
    void refreshAfterTransactionEnd();

    std::unique_ptr<Ui::TFRMANAFORM> ui;
    ui::DatasetModel* m_linesModel = nullptr;
    EnterRule* m_enterRule = nullptr;
    int m_modified = 0;
};

extern TFRMANAFORM* FRMANAFORM;

// Creates the main window as the application's main window and shows it.
void showMainWindow();
