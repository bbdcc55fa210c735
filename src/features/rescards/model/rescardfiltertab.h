#pragma once

/// Lends the "Res Cards" filter tab to the other managers' filters (the profile filter's res card tab).
void LendResCardFilterTab();
