#pragma once

#include "printing/designer/object_ref.h"
#include "printing/report_template.h"

#include <QObject>
#include <QUndoStack>

#include <functional>
#include <optional>

namespace designer {

// The template being designed, the file it belongs to, the selection and the undo history.
// Every change goes through edit(), so every change can be undone.
class TemplateDocument : public QObject {
    Q_OBJECT
public:
    using Change = std::function<void(report::ReportTemplate&, Selection&)>;

    // A missing file gives an empty template with the defaults of a new page, to be saved
    // under that name; a broken one raises report::ReportError.
    explicit TemplateDocument(const QString& path, QObject* parent = nullptr);

    [[nodiscard]] const report::ReportTemplate& reportTemplate() const { return m_template; }
    [[nodiscard]] const QString& path() const { return m_path; }
    [[nodiscard]] const Selection& selection() const { return m_selection; }
    [[nodiscard]] QUndoStack& undoStack() { return m_undo; }
    [[nodiscard]] bool isModified() const { return !m_undo.isClean(); }

    // Applies the change as one step of the history, named `text`; a change that leaves
    // the template as it was only moves the selection.
    void edit(const QString& text, const Change& change);
    void select(const Selection& selection);

    // Writes the whole file or nothing: the old file stays intact when writing fails.
    // Returns the Turkish reason of a failure.
    std::optional<QString> save();
    std::optional<QString> saveAs(const QString& path);

signals:
    void templateChanged();
    void selectionChanged();
    void modifiedChanged(bool modified);

private:
    friend class TemplateChangeCommand;
    void restore(const report::ReportTemplate& reportTemplate, const Selection& selection);

    report::ReportTemplate m_template;
    QString m_path;
    Selection m_selection;
    QUndoStack m_undo;
};

} // namespace designer
