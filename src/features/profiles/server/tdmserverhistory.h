#pragma once

#include "server/tdmserverbasequery.h"
#include "remote/remotemethodcatalogue.h"

/**
 * Reads the change log of the session's agency: which records of a table were
 * created, changed or viewed, when and by whom. Query modules use it through
 * GetRecNoList on "recNo" to find the records touched in a period, by a user
 * or by given log actions.
 */
class TdmServerHistory : public TdmServerBaseQuery
{
public:
    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override;
    QString PrepareQuery() override;

private:
    /// The read right of the kind of record whose history is asked for (a profile's by its key too).
    void requireReadRight();
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerHistoryRemoteClass{{
    .serverModule = "TdmServerHistory",
    .clientModule = "TDMLocalHistory",
    .clientBase = "TDMLocalBaseDataset",
    .sharedSet = "TdmServerBaseQuery"}};
