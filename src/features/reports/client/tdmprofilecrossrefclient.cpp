/*
 * Owns the cross-reference rows of one report at a time: it hands out report IDs and deletes the
 * loaded rows on request and at its own end.
 */
#include "features/reports/client/tdmprofilecrossrefclient.h"

#include "client/tdmappserverclient.h"

#include "features/reports/server/tdmprofilecrossrefserver.h"
#include "platform/exception.h"

TdmProfileCrossRefClient::TdmProfileCrossRefClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

TdmProfileCrossRefClient::~TdmProfileCrossRefClient()
{
    // An exception must not leave a destructor, as that would end the program; a failed delete is
    // only logged.
    try {
        DeleteCrossRefList();
    } catch (const std::exception &error) {
        // The rows stay; a report ID taken a day later purges them.
        DMAppServerClient().LogDebug(QStringLiteral("TdmProfileCrossRefClient: the report's rows stay: ")
                                         + messageOf(error), 1);
    }
}

std::unique_ptr<TdmBaseDataSnap> TdmProfileCrossRefClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmProfileCrossRefServer>();
}

QString TdmProfileCrossRefClient::GetNewReportID()
{
    auto *server = dynamic_cast<TdmProfileCrossRefServer *>(LocalAppServer());
    return server ? server->GetNewReportID() : QString();
}

void TdmProfileCrossRefClient::DeleteCrossRefList()
{
    DataSet &rows = GetMainQueryDataset();
    // Without an open query no rows are loaded, so there is nothing to delete or save.
    if (!rows.isActive())
        return;
    rows.first();
    while (!rows.isEmpty())
        rows.deleteRow();
    try {
        // The deletes above change only the dataset; this call sends them on.
        ApplyProviderUpdates();
    } catch (const std::exception &) {
        // The caught error's own text is dropped in favour of the provider's message.
        throw Exception(GetExceptionMsg());
    }
}
