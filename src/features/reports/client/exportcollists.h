#pragma once

#include "features/query/client/tkspcollist.h"

/**
 * The columns the profile file export offers, one list per export kind, each
 * filled from the column catalogue in its InitCols. The captions are the
 * names of the file's header line and of saved export maps. No list offers a
 * secret (the catalogue leaves the web password and the card's security code
 * out). Make them with TKSPColList::Make<T>(...); the general list takes the
 * profile more-field categories.
 */

/// "Profile General Info": a profile per line.
class TExportProfileGenColList : public TKSPColList
{
public:
    using TKSPColList::TKSPColList;
    void InitCols() override;

    /// The primary agent's name (PROFILEAGENTTABLE.NAME, alias NAME), typed as the profile's name.
    void AddPrimaryAgentNameCol(TColItemState S);
    /// The profile's branch ID (PROFILEBRANCHTABLE.BRANCHID), typed as the branch's.
    void AddBranchIdCol(TColItemState S);
};

/// "Profile Traveler Info": a traveler of a chosen profile per line.
class TProfPassengerColList : public TKSPColList
{
public:
    using TKSPColList::TKSPColList;
    void InitCols() override;
};

/// "Cards Info": a card of a chosen profile or of its travelers per line.
class TProfCardsColList : public TKSPColList
{
public:
    using TKSPColList::TKSPColList;
    void InitCols() override;
};

/// "Profile Marketing Info": a marketing code of a chosen profile per line.
class TProfMarketingColList : public TKSPColList
{
public:
    using TKSPColList::TKSPColList;
    void InitCols() override;
};
