#pragma once

#include "features/reference/server/morefieldcatserver.h"

/// The res card user-defined field categories (RESCARDMOREFIELDCAT), one set for every agency.
class TdmRescardMoreFieldCatsServer : public MoreFieldCatServer
{
public:
    TdmRescardMoreFieldCatsServer();

    QString ClassName() const override { return QStringLiteral("TdmRescardMoreFieldCatsServer"); }
};
