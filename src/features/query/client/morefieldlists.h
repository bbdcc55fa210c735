#pragma once

#include "util/registeredservice.h"

class TMoreFieldItemsList;
class TMoreFieldsCats;
class TRescardMoreFieldsCats;

/**
 * The agency's more-field categories and their pick lists as the query
 * filters read them (each category with the logged-in user's access). The
 * reference feature installs it, read from the application cache's more-field
 * modules.
 */
class MoreFieldLists : public RegisteredService<MoreFieldLists>
{
public:
    virtual ~MoreFieldLists() = default;

    virtual const TMoreFieldsCats &ProfileCategories() = 0;
    virtual const TRescardMoreFieldsCats &ResCardCategories() = 0;
    /// The pick lists of the res card categories.
    virtual const TMoreFieldItemsList &ResCardItems() = 0;
};
