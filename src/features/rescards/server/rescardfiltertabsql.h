#pragma once

/**
 * Lends the statements of the "Res Cards" filter tab to the profile manager:
 * the step it adds to a profile statement (the profiles that have, or do NOT
 * have, matching res cards).
 */
void LendResCardFilterTabSql();
