#pragma once

#include <initializer_list>

class TVLProfileEdit;

/// Points the profile pickers at the application cache's profile look-up when the cache holds one.
void UseCachedProfiles(std::initializer_list<TVLProfileEdit *> edits);
