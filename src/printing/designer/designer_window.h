#pragma once

#include "printing/designer/band_ref.h"
#include "printing/designer/data_tree.h"
#include "printing/designer/design_operations.h"

#include <QDialog>

#include <functional>
#include <vector>

class QAction;
class QToolBar;

namespace designer {

class DesignScene;
class DesignView;
class PropertyPanel;
class TemplateDocument;

// "Fatura Tasarla": the template on its page, with the tools to change it, undo, preview
// and save it. Modal over the main window.
class DesignerWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the prepared report of the template as it is now, saved or not.
    using Preview = std::function<void(const report::ReportTemplate&, QWidget*)>;

    // Raises report::ReportError for a template that cannot be read; a missing one opens empty.
    DesignerWindow(const QString& templatePath, std::vector<DatasetFields> datasets, Preview preview,
                   QWidget* parent = nullptr);
    ~DesignerWindow() override;

    [[nodiscard]] TemplateDocument& document() { return *m_document; }
    [[nodiscard]] DesignScene& scene() { return *m_scene; }
    [[nodiscard]] DesignView& view() { return *m_view; }

    void addObject(ObjectKind kind);
    // A picture from the file, kept inside the template; false with a message when it cannot be read.
    bool addPicture(const QString& imagePath);
    void addBand(BandKind kind);
    bool save();
    bool saveAs(const QString& path);

public slots:
    void reject() override;

private:
    QAction* action(const QString& name, const QString& caption, const QKeySequence& keys,
                    const std::function<void()>& handler, QToolBar* bar = nullptr);
    void buildActions(QToolBar* file, QToolBar* edit, QToolBar* layout);
    void buildZoom(QToolBar* bar);
    void buildBandMenu(QToolBar* bar);
    void editSelection(const QString& text, const std::function<void(report::ReportTemplate&, Selection&)>& change);
    [[nodiscard]] BandRef targetBand(report::ReportTemplate& reportTemplate);
    void choosePicture();
    void chooseSaveAs();
    void copy();
    void paste();
    void pageSetup();
    void showPreview();
    void updateTitle();

    std::unique_ptr<TemplateDocument> m_document;
    std::vector<DatasetFields> m_datasets;
    Preview m_preview;
    DesignScene* m_scene = nullptr;
    DesignView* m_view = nullptr;
    PropertyPanel* m_properties = nullptr;
    bool m_asking = false;
};

} // namespace designer
