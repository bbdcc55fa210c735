#pragma once

/// Registers the join rules of the FROM lists rooted at the inventory table.
void RegisterInventoryJoinRules();
