#pragma once

#include <QDialog>

class QPushButton;

// The about window: product name, version and the maker's contact lines.
class TFRMHAKKINDA : public QDialog {
    Q_OBJECT
public:
    explicit TFRMHAKKINDA(QWidget* parent = nullptr);
    ~TFRMHAKKINDA() override;

    void cxButton2Click() { accept(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

extern TFRMHAKKINDA* FRMHAKKINDA;
