#pragma once

#include "features/query/client/tkspcollist.h"

/// The column lists of the activity manager and of the dashboard's activity page. Make them with
/// TKSPColList::Make<T>(...).
class TActManagerColList : public TKSPColList
{
public:
    using TKSPColList::TKSPColList;
    void InitCols() override;
};

class TDashActColList : public TActManagerColList
{
public:
    using TActManagerColList::TActManagerColList;
    void InitCols() override;
};
