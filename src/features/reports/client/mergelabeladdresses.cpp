/*
 * Fetches the address rows for a label run from the agency's database: it translates the run's
 * request into a query, runs it through a client module and copies the records found into plain
 * column-to-value rows.
 */
#include "features/reports/client/mergelabeladdresses.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmmergelabelclient.h"
#include "platform/exception.h"

#include <QCoreApplication>

MergeLabelAddresses::MergeLabelAddresses(std::function<TDMAppServerClient *()> connection)
    : m_connection(std::move(connection))
{
}

QList<LabelAddressRow> MergeLabelAddresses::Rows(const LabelAddressRequest &request)
{
    // The connection is asked for on each call instead of being kept, so a changed connection is
    // picked up.
    TDMAppServerClient *connection = m_connection ? m_connection() : nullptr;
    if (!connection)
        throw Exception(QCoreApplication::translate("MergeLabelAddresses", "Not connected to the agency's database."));
    MergeLabelRequest query;
    // A single profile takes precedence over the list of profile numbers.
    query.profileNos = request.singleProfNo > 0 ? QList<qint64>{request.singleProfNo} : request.profileNos;
    for (qint64 passengerNo : request.passengerNos) {
        if (passengerNo > 0)
            query.passengerNos << passengerNo;
    }
    query.addrType = request.addressType.isEmpty() ? QStringLiteral("1") : request.addressType;
    query.month = request.monthColumn;
    query.travelers = request.switches.travelers;
    query.phone = request.switches.phone;
    query.fax = request.switches.fax;
    query.email = request.switches.email;
    query.marketingOnly = request.incMarkPermitOnly;
    query.sortBy = request.sortBy;
    QList<LabelAddressRow> rows;
    // Without profiles the answer is empty and no client module is created.
    if (query.profileNos.isEmpty())
        return rows;
    // Must outlive the loop below, which reads through a reference obtained from it.
    const std::unique_ptr<TdmMergeLabelClient> labels = CreateClientDM<TdmMergeLabelClient>(connection);
    DataSet &found = labels->GetAddresses(query);
    for (; !found.eof(); found.next()) {
        LabelAddressRow row;
        for (int i = 0; i < found.fieldCount(); ++i) {
            const Field &field = found.field(i);
            // A null column is left out of the row, which label rows read as empty.
            if (!field.isNull())
                row.insert(field.fieldName(), field.asString());
        }
        rows << row;
    }
    return rows;
}
