#pragma once

#include "ui/tfmprogressbase.h"

class QLabel;

/**
 * "Progress": the running count of a long loop that writes records (the
 * profile file export, the file hand-off), with Cancel. The loop shows the
 * window, gives it the count after every row it reads (SetProgress, which
 * lets a click on Cancel be handled each time) and ends when it sees
 * Cancelled; CloseMe closes the window, which refuses to close before that.
 */
class TfmProgressGen : public TfmProgressBase
{
    Q_OBJECT

public:
    explicit TfmProgressGen(QWidget *parent = nullptr);

    /// The panel showing the count.
    QLabel *P() const { return m_panel; }
    int Progress() const { return m_progress; }
    /// Shows `Value` and handles the pending events (a click on Cancel among them).
    void SetProgress(int Value);
    /// The user answered Yes to "Cancel?"; the loop stops at its next row.
    bool Cancelled() const { return m_cancelled; }
    /// Lets the window close and closes it.
    void CloseMe();

protected:
    void FormCreate() override;
    bool FormCloseQuery() override;

private:
    void btnCancelClick();

    QLabel *m_panel;
    int m_progress = 0;
    bool m_cancelled = false;
    bool m_allowClose = false;
};
