#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

/// "Confirmation": a message with Yes and No and "Do not prompt me again". Other features reach it through ConfirmationPrompt.
class TfmConfirmationMsg : public QDialog
{
    Q_OBJECT

public:
    explicit TfmConfirmationMsg(QWidget *parent = nullptr);

    QLabel *lbMsg = nullptr;
    QCheckBox *chPrompt = nullptr;
    QPushButton *btnYes = nullptr;
    QPushButton *btnNo = nullptr;
};

/// Installs the dialog as the program's ConfirmationPrompt (the profile windows' registration does).
void RegisterConfirmationPrompt();
void UnregisterConfirmationPrompt();
