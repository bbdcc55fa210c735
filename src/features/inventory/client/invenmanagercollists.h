#pragma once

#include "features/query/client/tkspcollist.h"

/// The column lists of the inventory manager and of the inventory pull. Make them with TKSPColList::Make<T>(...).
class TInvenManagerColList : public TKSPColList
{
public:
    using TKSPColList::TKSPColList;
    void InitCols() override;
};

class TInvenPullColList : public TKSPColList
{
public:
    using TKSPColList::TKSPColList;
    void InitCols() override;
};
