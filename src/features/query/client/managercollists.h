#pragma once

#include "features/query/client/tkspcollist.h"

/**
 * The column lists of the query managers: which catalogue groups each
 * offers, in which state, which columns are always fetched and which are
 * shown first. Make them with TKSPColList::Make<T>(...).
 */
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

class TResCardManagerColList : public TKSPColList
{
public:
    using TKSPColList::TKSPColList;
    void InitCols() override;
};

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
