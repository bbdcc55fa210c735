#pragma once

#include "ui/tfmksbase.h"

class QCheckBox;
class QLabel;
class QPushButton;

/** "Close Kestrovane?" with "Do not prompt me again", asked before the main window closes. */
class TfmAskToClose : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmAskToClose(QWidget *parent = nullptr);

    /// Shows the prompt modally; true when the user answered OK.
    static bool Ask(QWidget *parent);

    QLabel *lbMsg() const { return m_lbMsg; }
    QCheckBox *chPrompt() const { return m_chPrompt; }
    QPushButton *btnOk() const { return m_btnOk; }

public slots:
    /// Keeps the answer to "Do not prompt me again" in the workstation settings, then closes with OK.
    void btnOkClick();

private:
    QLabel *m_lbMsg;
    QCheckBox *m_chPrompt;
    QPushButton *m_btnOk;
    QPushButton *m_btnCancel;
};
