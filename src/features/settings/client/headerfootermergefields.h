#pragma once

#include "util/countrycodetype.h"
#include "util/registeredservice.h"

#include <QStringList>

/**
 * The merge fields a branch's header and footer designs offer beside the
 * branch's own, per document kind (SETUPIND 0, 1, 2, 5 or 6): the captions
 * of the printed document. The reports feature, which fills them in when it
 * prints, installs it; without one only the branch's fields are offered.
 */
class HeaderFooterMergeFields : public RegisteredService<HeaderFooterMergeFields>
{
public:
    virtual ~HeaderFooterMergeFields() = default;
    virtual QStringList DocumentCaptions(int setupInd, TCountryCodeType edition) const = 0;
};
