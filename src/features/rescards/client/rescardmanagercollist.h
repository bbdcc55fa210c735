#pragma once

#include "features/query/client/tkspcollist.h"

/// The column list of the res card manager. Make it with TKSPColList::Make<T>(...).
class TResCardManagerColList : public TKSPColList
{
public:
    using TKSPColList::TKSPColList;
    void InitCols() override;
};
