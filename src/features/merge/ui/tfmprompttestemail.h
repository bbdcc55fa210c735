#pragma once

#include "ui/tfmksbase.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

/**
 * Offered once the mail server's self-test passed: send one test message to
 * an address, optionally with the protocol log written to a file (by default
 * "kspsmtplog.txt" in the user's documents folder). "Yes" needs an address,
 * and a file name when logging.
 */
class TfmPromptTestEmail : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmPromptTestEmail(QWidget *parent = nullptr);

    /// The log file offered at first: the documents folder and "kspsmtplog.txt".
    static QString DefaultLogFileName();
    /// The save dialog for the log file; the chosen name replaces the edit's text.
    void ChooseLogFile();

    QGroupBox *gbTest = nullptr;
    QLineEdit *edAddr = nullptr;
    QCheckBox *chLogToFile = nullptr;
    QLineEdit *edLogFileName = nullptr;
    QPushButton *btnBrowse = nullptr;
    QPushButton *btnYes = nullptr;
    QPushButton *btnNo = nullptr;

private:
    void yesClicked();
};
