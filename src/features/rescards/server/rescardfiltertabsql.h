#pragma once

/**
 * Lends the "Res Cards" filter tab with its statements to the profile
 * manager: the tab (as LendResCardFilterTab) and the step it adds to a
 * profile statement (the profiles that have, or do NOT have, matching res
 * cards).
 */
void LendResCardFilterTabSql();
