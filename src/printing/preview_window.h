#pragma once

#include "printing/prepared_report.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPrinter;
class QScrollArea;

// The report preview: one page at a time, zoom, page moves, printing and export.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(report::PreparedReport prepared, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    [[nodiscard]] int pageIndex() const { return m_page; }
    [[nodiscard]] int pageCount() const { return int(m_report.pages.size()); }
    [[nodiscard]] double zoom() const { return m_zoom; }
    void showPage(int index);
    void setZoom(double zoom);
    void fitWidth();
    void print();
    void pageSetup();
    // Writes the pages in the format of the filter at `filterIndex` of report::exportFilters().
    void exportTo(int filterIndex, const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildToolBar();
    void exportWithDialog(int filterIndex);
    void render();

    report::PreparedReport m_report;
    std::unique_ptr<QPrinter> m_printer;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_pageView = nullptr;
    QLabel* m_pageLabel = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
};
