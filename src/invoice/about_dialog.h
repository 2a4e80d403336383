#pragma once

#include <QDialog>

class QPushButton;

// The about window: product name, version and the maker's contact lines.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

extern AboutDialog* aboutDialog;
