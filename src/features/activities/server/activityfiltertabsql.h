#pragma once

/**
 * Lends the "Activities" filter tab with its statements: the tab (as
 * LendActivityFilterTab), the step it adds to a profile statement (the
 * profiles that do, or do NOT, have matching activities) and its fork.
 */
void LendActivityFilterTabSql();
