#pragma once

/// Registers the join rules of the FROM lists rooted at the res card table.
void RegisterRescardJoinRules();
