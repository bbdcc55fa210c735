#pragma once

#include "ui/tfmprogressbase.h"

class QProgressBar;

/// A progress window with a gauge, for long loops on the user-interface thread.
class TfmProgressBase1 : public TfmProgressBase
{
    Q_OBJECT

public:
    explicit TfmProgressBase1(QWidget *parent = nullptr);

    QProgressBar *G() const { return m_gauge; }
    /// Repaints the window and, at every tenth step of the gauge, lets the
    /// application handle pending events so Cancel and repainting work.
    void UpdateGauge();

private:
    QProgressBar *m_gauge;
};
