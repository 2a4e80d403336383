#pragma once

#include "admin/registry_window.h"

namespace admin {

// The company list: adding a company makes its own company database; code, title and the
// issuer's details printed on its invoices can be changed. No company is ever removed.
class CompanyWindow : public RegistryWindow {
    Q_OBJECT
public:
    enum class Mode { Browsing, Adding, Changing };

    explicit CompanyWindow(QWidget* parent = nullptr);
    ~CompanyWindow() override;

    [[nodiscard]] Mode mode() const { return m_mode; }

    void addCompany();
    void changeCompany();
    void confirm();
    void cancelEdits();
    void closeWindow();

private:
    void setMode(Mode mode);

    Mode m_mode = Mode::Browsing;
};

} // namespace admin

extern admin::CompanyWindow* companyWindow;
