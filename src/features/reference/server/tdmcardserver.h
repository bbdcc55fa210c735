#pragma once

#include "features/reference/server/lookupproviderserver.h"

/// The card programs (CARD), one list for every agency, written row by row.
class TdmCardServer : public LookupProviderServer
{
public:
    TdmCardServer();

    QString ClassName() const override { return QStringLiteral("TdmCardServer"); }
};
