#pragma once

#include "ui/tfmksbase.h"

#include <initializer_list>

class QBoxLayout;
class QPushButton;

/**
 * A window of a global change over many records, ending in its Cancel and
 * Close buttons: while its run goes, Close, Escape and the window's close
 * button are refused, the window's choices are disabled, Cancel is enabled and
 * the cursor shows that it is busy.
 */
class GlobalRunWindow : public TfmKSBase
{
    Q_OBJECT

public:
    using TfmKSBase::TfmKSBase;

    virtual bool IsRunning() const = 0;

    QPushButton *btnCancel = nullptr;
    QPushButton *btnClose = nullptr;

protected:
    /// Adds the row of Cancel (disabled until a run starts) and Close to `layout`.
    void AddRunButtons(QBoxLayout &layout);
    /// Disables `choices` and Close and enables Cancel while `running`, and the other way round after.
    void ShowRunning(bool running, std::initializer_list<QWidget *> choices);
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
};
