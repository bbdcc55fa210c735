#pragma once

#include "util/registeredservice.h"

#include <QStringList>

/**
 * The login names a query filter offers for "created by" and "assigned to"
 * (every login, the built-in ones included). The security feature installs it.
 */
class LoginNames : public RegisteredService<LoginNames>
{
public:
    virtual ~LoginNames() = default;
    /// Empty while the logins cannot be read in this program.
    virtual QStringList Names() = 0;

    /// The installed source's names; empty when none is installed.
    static QStringList Of();
};
