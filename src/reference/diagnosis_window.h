#pragma once

#include "reference/record_list_window.h"

#include <memory>

namespace Ui {
class DiagnosisWindow;
}

// The diagnosis list: keeps the diagnoses and appends the focused one as a new line
// to the current invoice's diagnosis text ("Tanı Seç"), as often as the user likes.
class DiagnosisWindow : public RecordListWindow {
    Q_OBJECT
public:
    explicit DiagnosisWindow(QWidget* parent = nullptr);
    ~DiagnosisWindow() override;

    void pickDiagnosis();

    // `text` with `line` added as its new last line, as a memo adds lines.
    [[nodiscard]] static QString withLineAdded(const QString& text, const QString& line);

protected:
    void closeSteps() override;

private:
    void openDiagnoses();

    std::unique_ptr<Ui::DiagnosisWindow> ui;
};

extern DiagnosisWindow* diagnosisWindow;
