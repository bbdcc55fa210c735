#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The home and host codes of type 1 (HOMEHOST), shared by every agency; new
 * rows take HOMEHOSTNO_GENERATOR keys. The three IsCodeLinkedTo… operations
 * tell whether the session's agency uses a code on an invoice, a booking or
 * a res card reservation, which forbids deleting it.
 */
class TdmHomeHostServer : public LookupProviderServer
{
public:
    TdmHomeHostServer();

    QString ClassName() const override { return QStringLiteral("TdmHomeHostServer"); }

    bool IsCodeLinkedToInvoices(qint64 HomeHostNo);
    bool IsCodeLinkedToBookings(qint64 HomeHostNo);
    bool IsCodeLinkedToRescardRsvns(qint64 HomeHostNo);

private:
    bool isLinked(ServerQuery &query, qint64 homeHostNo);

    ServerQuery &m_invoiceCount;
    ServerQuery &m_bookingCount;
    ServerQuery &m_reservationCount;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmHomeHostServerRemoteClass{{
    .serverModule = "TdmHomeHostServer",
    .clientModule = "TdmHomeHostClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
