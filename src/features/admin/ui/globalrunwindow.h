#pragma once

#include "ui/tfmksbase.h"

#include <initializer_list>

/**
 * A window of a global change over many records: while its run goes, Close,
 * Escape and the window's close button are refused, the window's choices are
 * disabled, its Cancel is enabled and the cursor shows that it is busy.
 */
class GlobalRunWindow : public TfmKSBase
{
    Q_OBJECT

public:
    using TfmKSBase::TfmKSBase;

    virtual bool IsRunning() const = 0;

protected:
    /// Disables `choices` and enables `cancel` while `running`, and the other way round after.
    void ShowRunning(bool running, std::initializer_list<QWidget *> choices, QWidget *cancel);
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
};
