#pragma once

/// Offers the activity query as the nested "activityQuery" group of the other features' queries.
void RegisterNestedActivityQueries();
