/*
 * Holds the template and the selection behind an undo stack, where each change is a command
 * carrying full copies of both, from before and after the change. edit() works out the new state
 * on copies and pushes a command; QUndoStack::push runs redo() at once, so restore() is what
 * installs the new state and emits the change signals. Saving writes through QSaveFile and marks
 * the stack clean, which drives modifiedChanged.
 */
#include "printing/designer/template_document.h"

#include "core/whole_file_write.h"
#include "printing/template_reader.h"
#include "printing/template_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUndoCommand>

namespace designer {

// The template before and after one change, with the selection that went with each.
class TemplateChangeCommand : public QUndoCommand {
public:
    TemplateChangeCommand(TemplateDocument& document, const QString& text, report::ReportTemplate after,
                          Selection selectionAfter)
        : QUndoCommand(text)
        , m_document(document)
        , m_before(document.m_template)
        , m_selectionBefore(document.m_selection)
        , m_after(std::move(after))
        , m_selectionAfter(std::move(selectionAfter))
    {
    }

    void undo() override { m_document.restore(m_before, m_selectionBefore); }
    void redo() override { m_document.restore(m_after, m_selectionAfter); }

private:
    TemplateDocument& m_document;
    // A full copy taken in the constructor, which edit() calls before the push, so it is the state
    // the change started from.
    report::ReportTemplate m_before;
    Selection m_selectionBefore;
    report::ReportTemplate m_after;
    Selection m_selectionAfter;
};

namespace {

QString writeError(const QSaveFile& file)
{
    const QString reason = QStringLiteral("Dosyanın tamamı yazılamadı; diskte yer kalmamış olabilir.");
    // A short write leaves no error of its own on the file.
    return file.error() == QFileDevice::NoError ? reason : QStringLiteral("%1 (%2)").arg(reason, file.errorString());
}

} // namespace

TemplateDocument::TemplateDocument(const QString& path, QObject* parent)
    : QObject(parent)
    , m_path(path)
{
    if (QFileInfo::exists(path))
        m_template = report::readTemplateFile(path);
    // Modified is the inverse of clean, e.g. undoing back to the saved state sends false.
    connect(&m_undo, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
}

void TemplateDocument::edit(const QString& text, const Change& change)
{
    report::ReportTemplate after = m_template;
    Selection selection = m_selection;
    change(after, selection);
    // E.g. a change that only picks another object: nothing goes onto the stack, so undo skips
    // over it.
    if (after == m_template) {
        select(selection);
        return;
    }
    m_undo.push(new TemplateChangeCommand(*this, text, std::move(after), std::move(selection)));
}

void TemplateDocument::select(const Selection& selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    emit selectionChanged();
}

void TemplateDocument::restore(const report::ReportTemplate& reportTemplate, const Selection& selection)
{
    m_template = reportTemplate;
    m_selection = selection;
    emit templateChanged();
    // Both signals go out on every undo and redo, even when the selection is the same as before.
    emit selectionChanged();
}

std::optional<QString> TemplateDocument::save()
{
    return saveAs(m_path);
}

std::optional<QString> TemplateDocument::saveAs(const QString& path)
{
    const QString failure = QStringLiteral("Şablon kaydedilemedi:\n%1\n\n%2");
    // The target folder is created first, so saving into a new folder can succeed.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(core::wholeFileWrite))
        return failure.arg(
            QDir::toNativeSeparators(path),
            QStringLiteral("Klasöre yazılamıyor; yazma izninizi denetleyin. (%1)").arg(file.errorString()));
    const QByteArray bytes = report::writeTemplate(m_template);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return failure.arg(QDir::toNativeSeparators(path), writeError(file));
    // The path and the clean state change only after a successful commit, so a failed Save As
    // keeps the old name and the modified flag.
    m_path = path;
    m_undo.setClean();
    return std::nullopt;
}

} // namespace designer
