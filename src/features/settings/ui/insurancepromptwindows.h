#pragma once

#include "features/reference/client/tdmchangelogclient.h"

#include <functional>

class TDMAppServerClient;
class TDMBaseLocalDatasnap;
class TKSCache;

/// What "Insurance Prompt" takes from the features above settings, given by the program's start-up.
struct InsurancePromptLinks
{
    /// The profile look-up module of the login, which the vendor edit searches.
    std::function<TDMBaseLocalDatasnap *(TKSCache &cache)> vendorLookup;
    /// The writer of the connection's change-log entries.
    std::function<TdmChangeLogClient::EntryWriter(TDMAppServerClient &connection)> logWriter;
};

/// Opens "Insurance Prompt" from its main-menu item, read-only where `syncCopy` says the database is a copy.
void RegisterInsurancePromptWindow(std::function<bool(TKSCache &cache)> syncCopy, InsurancePromptLinks links);
