/*
 * Turns a label request into address rows by setting up a label module with the request's options
 * and running one of its two queries. A single profile goes straight to GetSelectedList; all else
 * is presented as a grid over a result set, either the manager's rows or a small set built here
 * from profile numbers. Both answers pass through rowsOf, which copies them into plain maps.
 */
#include "features/merge/ui/mergelabeladdresses.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/merge/client/mergegridrows.h"
#include "features/merge/client/tdmmergelabelclient.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace {

// Profiles given by number as the rows of a result, every one of them chosen.
std::shared_ptr<DataSet> rowsOfProfiles(const QList<qint64> &profileNos)
{
    auto rows = std::make_shared<DataSet>();
    FieldDefs defs;
    defs.add(QStringLiteral("PROFILENO"), ftLargeint, 0);
    rows->setFieldDefs(defs);
    rows->createDataSet();
    for (qint64 profileNo : profileNos) {
        // Numbers of zero or below are dropped, so 12, 0, -1, 40 make two rows.
        if (profileNo <= 0)
            continue;
        rows->append();
        rows->fieldByName(QStringLiteral("PROFILENO")).setValue(profileNo);
        rows->post();
    }
    return rows;
}

// NULL fields are left out of the map, so a missing key means no value. An inactive result gives
// an empty list.
QList<LabelAddressRow> rowsOf(DataSet &found)
{
    QList<LabelAddressRow> rows;
    if (!found.isActive())
        return rows;
    for (found.first(); !found.eof(); found.next()) {
        LabelAddressRow row;
        for (int i = 0; i < found.fieldCount(); ++i) {
            const Field &field = found.field(i);
            if (!field.isNull())
                row.insert(field.fieldName(), field.asString());
        }
        rows << row;
    }
    return rows;
}

} // namespace

MergeLabelAddresses::MergeLabelAddresses(std::function<TDMAppServerClient *()> connection)
    : m_connection(std::move(connection))
{
}

QList<LabelAddressRow> MergeLabelAddresses::Rows(const LabelAddressRequest &request)
{
    // Asked for on each call, so the connection in force at that moment is used; none at all is an
    // error.
    TDMAppServerClient *connection = m_connection ? m_connection() : nullptr;
    if (!connection)
        throw Exception(QCoreApplication::translate("MergeLabelAddresses", "Not connected to the agency's database."));
    const std::unique_ptr<TdmMergeLabelClient> labels = CreateClientDM<TdmMergeLabelClient>(connection);
    labels->SetAddrType(request.addressType.isEmpty() ? QStringLiteral("1") : request.addressType);
    labels->SetAddrMonth(request.monthColumn);
    labels->SetWithTrvlr(request.switches.travelers);
    labels->SetWithPhone(request.switches.phone);
    labels->SetWithFax(request.switches.fax);
    labels->SetWithEmail(request.switches.email);
    labels->SetIncMarkPermitOnly(request.incMarkPermitOnly);
    labels->SetSortBy(request.sortBy);
    // A profile number above zero takes precedence over any manager rows or profile list in the
    // request.
    if (request.singleProfNo > 0)
        return rowsOf(labels->GetSelectedList(request.singleProfNo, request.passengerNos));

    const bool given = !request.managerRows;
    const std::shared_ptr<DataSet> results = given ? rowsOfProfiles(request.profileNos) : request.managerRows;
    // An empty result ends here unless the manager's SQL is there to supply the keys.
    if (results->recordCount() == 0 && !request.managerSql)
        return {};
    // The grid and the module work on the raw pointer, so `results` has to live until the rows are
    // copied.
    DataSetMergeRows grid(results.get(), request.selectedRows);
    labels->SetCurrentGrid(&grid);
    labels->SetCurrentQuery(results.get(), given ? std::nullopt : request.managerSql);
    // Profiles given by number always count as the current view, and no SQL goes with them.
    labels->SetIsCurrentView(given || request.isCurrentView);
    return rowsOf(labels->GetCurrentView());
}
