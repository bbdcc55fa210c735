#pragma once

#include "ui/tfmprogressbase1.h"

/**
 * "Progress": a window with a gauge that a long loop shows with
 * ShowProgress(), advances through SetProgress() and closes with CloseMe().
 * The window cannot be closed otherwise while the loop runs: Cancel asks the
 * caller's question, and Yes only sets Canceled (the loop looks at it and
 * ends) and lets the next close succeed.
 */
class TfmProgressPercent : public TfmProgressBase1
{
    Q_OBJECT

public:
    explicit TfmProgressPercent(QWidget *parent = nullptr);

    /// Resets the gauge to 0 of `maxVal`, titles the window and shows it without waiting.
    void ShowProgress(const QString &title, int maxVal, const QString &cancelMsg);
    int Progress() const;
    void SetProgress(int value);
    /// Lets the window close and closes it.
    void CloseMe();

    bool FormCloseQuery() override;

private:
    void btnCancelClick();

    QString m_canMsg;
    bool m_allowClose = false;
};
