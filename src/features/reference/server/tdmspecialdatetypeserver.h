#pragma once

#include "features/reference/server/lookupproviderserver.h"

/**
 * The session agency's kinds of special dates (SPECIALDATETYPE): read and
 * written for that agency only; new rows take SPECIALDATETYPENO_GEN keys.
 */
class TdmSpecialDateTypeServer : public LookupProviderServer
{
public:
    TdmSpecialDateTypeServer();

    QString ClassName() const override { return QStringLiteral("TdmSpecialDateTypeServer"); }

    /// How many special dates of the session's agency are of the type `recno`.
    qint64 NumberOfRecordsLinkedToSpecialDateType(qint64 recno);

private:
    ServerQuery &m_linkCount;
};
