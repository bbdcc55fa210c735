#pragma once

#include "features/activities/server/tdmactivitymanagerserver.h"
#include "features/profiles/server/tdmprofilemanagerserver.h"

/**
 * The dashboard's activity list: the activity manager's queries with the
 * dashboard's column list (made by the client side, which owns the
 * catalogue lists).
 */
class TdmDashActivityManagerServer : public TdmActivityManagerServer
{
public:
    using TdmActivityManagerServer::TdmActivityManagerServer;
};

/**
 * The dashboard's profile list: the profile manager's queries with the
 * dashboard's column list. Reinitialising the column list runs the profile
 * manager's step and then the more-field refresh once more, so the
 * dashboard's list follows the login's categories as well.
 */
class TdmDashProfileManagerServer : public TdmProfileManagerServer
{
public:
    using TdmProfileManagerServer::TdmProfileManagerServer;

protected:
    void DoReinitializeColumnList() override;
};
