#pragma once

#include <functional>

class TKSCache;

/**
 * Registers the agency's communication and credit-limit windows for the main
 * menu: "Communication Defaults" (CommunicationDefaults1) and "Credit Limit
 * Prompting" (CreditLimitPrompting1). `syncCopy` answers whether the
 * session's database is a synchronised copy (the settings are then only
 * shown). Called once per process by the settings windows' registration.
 */
void RegisterCommunicationDefaultsWindows(std::function<bool(TKSCache &cache)> syncCopy);
