#pragma once

#include "util/registeredservice.h"
#include <QtGlobal>

class QWidget;

/**
 * The open record windows as the main window knows them (its Windows menu):
 * screens below the shell ask it whether a record already has a window
 * before they open another. The main window implements it and installs
 * itself; while none is installed every question answers "not open".
 * User-interface thread only.
 */
class RecordWindowRegistry : public RegisteredService<RecordWindowRegistry>
{
public:
    virtual ~RecordWindowRegistry() = default;

    virtual bool HaveProfileOpen(qint64 recNo) const = 0;
    /// Brings the profile's window forward and answers it; nullptr when it is not open.
    virtual QWidget *BringProfileWindowToFront(qint64 recNo) = 0;

    /// A Branch Settings window of branch `branchNo` is open.
    virtual bool IsBranchOpen(qint64 branchNo) const = 0;
    /// Brings that window forward; nothing when none is open.
    virtual void BringBranchToFront(qint64 branchNo) = 0;
    /// Closes that window without asking about its changes, which are dropped; nothing when none is open.
    virtual void CloseBranch(qint64 branchNo) = 0;
};
