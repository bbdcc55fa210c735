#pragma once

/// Registers the profile tabs this library supplies.
void RegisterProfileTabs();
