#pragma once

#include "printing/prepared_report.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QPrinter;
class QScrollArea;

// The report preview: one page at a time, zoom, page moves, printing and export.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    // Lays the report out again on the paper the user chose.
    using Relayout = std::function<report::PreparedReport(const report::PageSettings&)>;

    // Without `relayout`, other paper keeps the pages as they were laid out.
    explicit PreviewWindow(report::PreparedReport prepared, Relayout relayout = {}, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    [[nodiscard]] int pageIndex() const { return m_page; }
    [[nodiscard]] int pageCount() const { return int(m_report.pages.size()); }
    [[nodiscard]] double zoom() const { return m_zoom; }
    void showPage(int index);
    void setZoom(double zoom);
    void fitWidth();
    [[nodiscard]] const report::PreparedReport& preparedReport() const { return m_report; }
    void print();
    void pageSetup();
    // The paper for what is printed and exported from here on.
    void applyPageSettings(const report::PageSettings& page);
    // Writes the pages in the format of the filter at `filterIndex` of report::exportFilters().
    void exportTo(int filterIndex, const QString& path);
    // The prepared pages to an .ofr file, and such a file shown in place of the pages.
    void saveTo(const QString& path);
    void openSaved(const QString& path);
    // Where "E-posta ile Gönder" finds Ayarlar/Eposta.ini, and the subject it offers.
    void setMailDefaults(const QString& programFolder, const QString& subject);
    void sendByMail();
    // An export of the document itself rather than of its pages, at the end of the export menu.
    void addExport(const QString& caption, const std::function<void()>& handler);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildToolBar();
    void exportWithDialog(int filterIndex);
    void saveWithDialog();
    void openWithDialog();
    void render();

    report::PreparedReport m_report;
    Relayout m_relayout;
    std::unique_ptr<QPrinter> m_printer;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_pageView = nullptr;
    QLabel* m_pageLabel = nullptr;
    QString m_programFolder;
    QString m_mailSubject;
    QMenu* m_exportMenu = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
};
