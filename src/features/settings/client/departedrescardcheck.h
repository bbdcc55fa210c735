#pragma once

#include "util/registeredservice.h"

class QWidget;
class TKSCache;

/**
 * The check for active res cards whose trip has ended, offering to mark them Departed. The res card
 * feature installs it; it runs after a manager's login and after the res card auto update settings are
 * stored with the update switched on. Until one is installed nothing is checked.
 */
class DepartedRescardCheck : public RegisteredService<DepartedRescardCheck>
{
public:
    virtual ~DepartedRescardCheck() = default;
    /**
     * Counts the agency's active res cards whose trip end date has passed and asks over `parent` whether to
     * mark them Departed. Does nothing on a synchronised copy, for a login that is neither an administrator's
     * nor a manager's, or while the agency's automatic update (setting 2052) is off.
     */
    virtual void OfferDepartedUpdate(QWidget *parent, TKSCache &cache) = 0;
};
