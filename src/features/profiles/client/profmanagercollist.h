#pragma once

#include "features/query/client/tkspcollist.h"

/// The column list of the profile manager (and of the dashboard's profile page). Make it with
/// TKSPColList::Make<T>(...).
class TProfManagerColList : public TKSPColList
{
public:
    using TKSPColList::TKSPColList;
    void InitCols() override;
    /// Rebuilds the list with the current categories, keeping the user's
    /// columns (state, width, order, sort order) by field alias; captions
    /// come from the rebuilt list, and columns that no longer exist drop out.
    void ReinitializeMoreFields();
};

class TDashProfColList : public TProfManagerColList
{
public:
    using TProfManagerColList::TProfManagerColList;
};
