#pragma once

#include "features/reference/server/morefieldcatserver.h"

/// The profile user-defined field categories (MOREFIELDCAT), one set for every agency.
class TdmMoreFieldCatsServer : public MoreFieldCatServer
{
public:
    TdmMoreFieldCatsServer();

    QString ClassName() const override { return QStringLiteral("TdmMoreFieldCatsServer"); }
};
