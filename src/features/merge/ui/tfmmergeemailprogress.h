#pragma once

#include "ui/tfmprogressbase1.h"

class QLabel;

/**
 * The progress of a merge to e-mail: messages done of the total, the errors
 * so far, and Stop, which the send loop reads between messages (Canceled).
 * Past the total the gauge goes and the count reads "n of ?".
 */
class TfmMergeEmailProgress : public TfmProgressBase1
{
    Q_OBJECT

public:
    explicit TfmMergeEmailProgress(QWidget *parent = nullptr);

    int Progress() const { return m_progress; }
    void SetProgress(int progress);
    int MaxProgress() const;
    void SetMaxProgress(int maximum);
    int ErrorCount() const { return m_errorCount; }
    void SetErrorCount(int count);
    /// Shows the gauge's value of its maximum at once, then steps the base window.
    void UpdateGauge();
    /// "Stop?": Yes sets Canceled.
    void StopClicked();

    QLabel *lbProgress = nullptr;
    QLabel *lbErrorCount = nullptr;

private:
    int m_progress = 0;
    int m_errorCount = 0;
    bool m_gaugeGone = false;
};
