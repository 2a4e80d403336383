#pragma once

#include "einvoice/invoice_content.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace einvoice {

// Asks which electronic invoice to write and where: the profile and the file.
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    ExportDialog(Profile profile, const QString& file, QWidget* parent = nullptr);

    [[nodiscard]] Profile profile() const;
    [[nodiscard]] QString file() const;

private:
    void browse();
    void acceptWithFile();

    QComboBox* m_profile;
    QLineEdit* m_file;
};

} // namespace einvoice
