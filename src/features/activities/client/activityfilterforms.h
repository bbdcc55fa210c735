#pragma once

#include "util/registeredservice.h"

class QWidget;
class TfmBaseQueryL2;
class TLoginSecurity;

/**
 * The level-2 activity filter dialog for the screens of other features (the
 * dashboard's to-do list builds its filter with it). The activity windows
 * install it; while none is installed there is no activity filter to run.
 */
class ActivityFilterForms : public RegisteredService<ActivityFilterForms>
{
public:
    virtual ~ActivityFilterForms() = default;
    /// A new level-2 activity filter dialog owned by `parent`, restricted as `login` is.
    virtual TfmBaseQueryL2 *NewLevel2Form(QWidget *parent, const TLoginSecurity *login) = 0;
};
