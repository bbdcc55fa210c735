#pragma once

#include "util/registeredservice.h"

#include <QtGlobal>

#include <functional>

class QWidget;

/**
 * Opens the Branch Settings window of one branch, modeless; the branch
 * administration asks it. `onBranchChange` runs after the window saved with
 * OK (without one the application cache's branch list is loaded again).
 * The settings windows of the program install it for each login.
 */
class BranchSettingsOpener : public RegisteredService<BranchSettingsOpener>
{
public:
    using BranchChanged = std::function<void()>;

    virtual ~BranchSettingsOpener() = default;
    /// Branch `branchNo` as stored.
    virtual QWidget *ShowRecord(QWidget *parent, qint64 branchNo, BranchChanged onBranchChange) = 0;
    /// A new branch `branchNo` with the sort number `sortNo`.
    virtual QWidget *ShowNewRecord(QWidget *parent, qint64 branchNo, qint64 sortNo, BranchChanged onBranchChange) = 0;
    /// Branch `pasteBranchNo` with the settings of branch `copyBranchNo` pasted over it.
    virtual QWidget *ShowPastedBranchRecord(QWidget *parent, qint64 copyBranchNo, qint64 pasteBranchNo,
                                            BranchChanged onBranchChange) = 0;
    /// A new branch `newBranchNo` (sort number `sortNo`) with the settings of branch `copyBranchNo`.
    virtual QWidget *ShowNewPastedRecord(QWidget *parent, qint64 newBranchNo, qint64 copyBranchNo, qint64 sortNo,
                                         BranchChanged onBranchChange) = 0;
};
