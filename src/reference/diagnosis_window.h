#pragma once

#include "reference/record_list_window.h"

#include <memory>

namespace Ui {
class TFrm_Tani_Karti;
}

// The diagnosis list: keeps the diagnoses and appends the focused one as a new line
// to the current invoice's diagnosis text ("Tanı Seç"), as often as the user likes.
class TFrm_Tani_Karti : public RecordListWindow {
    Q_OBJECT
public:
    explicit TFrm_Tani_Karti(QWidget* parent = nullptr);
    ~TFrm_Tani_Karti() override;

    void cxButton5Click(); // Tanı Seç

    // `text` with `line` added as its new last line, as a memo adds lines.
    [[nodiscard]] static QString withLineAdded(const QString& text, const QString& line);

protected:
    void FormClose() override;

private:
    void FormCreate();

    std::unique_ptr<Ui::TFrm_Tani_Karti> ui;
};

extern TFrm_Tani_Karti* Frm_Tani_Karti;
