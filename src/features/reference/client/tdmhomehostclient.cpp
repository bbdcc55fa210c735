/*
 * Loads the home and host codes, keeps them as a pick list and asks the server module whether a
 * code is in use. LoadHomeHosts runs the base's Load, which leads to RebuildLists, and then sets
 * up the grid columns. The usage checks bypass the dataset and go straight to the in-process
 * server object.
 */
#include "features/reference/client/tdmhomehostclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmhomehostserver.h"

#include <QCoreApplication>

namespace HomeHostCols = ReferenceTables::HomeHostCols;

TdmHomeHostClient::TdmHomeHostClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::HomeHost)
{
    // Gives the list its empty entry before anything is loaded, as RebuildLists does later.
    m_hostCodes.add(QString(), 0);
}

TdmHomeHostClient::~TdmHomeHostClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmHomeHostClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmHomeHostServer>();
}

void TdmHomeHostClient::LoadHomeHosts()
{
    Load();
    DataSet &rows = GetMainQueryDataset();
    rows.fieldByName(HomeHostCols::HOMEHOSTNO).setVisible(false);
    rows.fieldByName(HomeHostCols::TYPENO).setVisible(false);
    rows.fieldByName(HomeHostCols::CODE).setDisplayLabel(QCoreApplication::translate("TdmHomeHostClient", "Code"));
    rows.fieldByName(HomeHostCols::DESCRIPTION)
        .setDisplayLabel(QCoreApplication::translate("TdmHomeHostClient", "Description"));
}

void TdmHomeHostClient::RebuildLists()
{
    m_hostCodes.clear();
    // Added before the check below, so the empty choice is there even when the dataset is closed.
    m_hostCodes.add(QString(), 0);
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;
    const Field &number = rows.fieldByName(HomeHostCols::HOMEHOSTNO);
    const Field &code = rows.fieldByName(HomeHostCols::CODE);
    for (int row = 0; row < rows.recordCount(); ++row)
        m_hostCodes.add(rows.valueAt(row, code).toString(), rows.valueAt(row, number).toLongLong());
}

TdmHomeHostServer *TdmHomeHostClient::localServer() const
{
    // The cast gives null when there is no local server module or it is of another class; the
    // three checks below then answer false, which means "not known to be linked" and not "free to
    // delete".
    return dynamic_cast<TdmHomeHostServer *>(LocalAppServer());
}

bool TdmHomeHostClient::IsCodeLinkedToInvoices(qint64 HomeHostNo)
{
    TdmHomeHostServer *server = localServer();
    return server && server->IsCodeLinkedToInvoices(HomeHostNo);
}

bool TdmHomeHostClient::IsCodeLinkedToBookings(qint64 HomeHostNo)
{
    TdmHomeHostServer *server = localServer();
    return server && server->IsCodeLinkedToBookings(HomeHostNo);
}

bool TdmHomeHostClient::IsCodeLinkedToRescardRsvns(qint64 HomeHostNo)
{
    TdmHomeHostServer *server = localServer();
    return server && server->IsCodeLinkedToRescardRsvns(HomeHostNo);
}

qint64 TdmHomeHostClient::InsertHomeHost()
{
    // InsertRow leaves the new row current, so the type written next lands on it. The row is not
    // yet sent to the server.
    const qint64 key = InsertRow();
    // Rows of another type are not read back: a new code is of the one type kept.
    GetMainQueryDataset().fieldByName(HomeHostCols::TYPENO).setAsLargeInt(HostCodeType);
    return key;
}
