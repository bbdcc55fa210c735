#pragma once

#include "util/registeredservice.h"

class QWidget;
class TfmBaseQueryL2;
class TLoginSecurity;

/**
 * The level-2 profile filter dialog for the screens of other features (the
 * dashboard's profile finder builds its filter with it). The profile windows
 * install it; while none is installed there is no profile filter to run.
 */
class ProfileFilterForms : public RegisteredService<ProfileFilterForms>
{
public:
    virtual ~ProfileFilterForms() = default;
    /// A new level-2 profile filter dialog owned by `parent`, restricted as `login` is.
    virtual TfmBaseQueryL2 *NewLevel2Form(QWidget *parent, const TLoginSecurity *login) = 0;
};
