#pragma once

#include <functional>

class TKSCache;

/**
 * Registers the reference windows with the main window: the required-field
 * rules of each profile type, of res cards and of each activity kind, the
 * look-up lists of the more-field categories and the marketing categories and
 * codes, and the "Currency Setup" list of the agency currency and its
 * conversion rates.
 * `syncCopy` answers whether the session's database is a synchronised copy
 * (the rules are then only shown); the program's start-up hands it over,
 * once per process, before the main window is built.
 */
void RegisterReferenceWindows(std::function<bool(TKSCache &cache)> syncCopy);
