#pragma once

/// Lends the "Activities" filter tab to the other managers' filters (the profile filter's activity tab).
void LendActivityFilterTab();
