#pragma once

/// Offers the res card query as the nested "resCardQuery" group of the other features' queries.
void RegisterNestedRescardQueries();
