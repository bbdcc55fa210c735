/*
 * Fills the data sets of a new vendor profile and looks up the airline texts it may start from.
 * The two Add functions each append one row, set its columns and post it, so the data set must be
 * open and ready for a new row. AirlineProfileTexts works in two steps: the airline query turns
 * the interface ID into a profile number, and a second data module then fetches that profile's
 * texts over the given connection.
 */
#include "features/profiles/client/newvendorprofilerows.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmselectprofileairlineclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/model/profilescolumns.h"

namespace CommunicationCols = ProfilesTables::CommunicationCols;
namespace ProfileCols = ProfilesTables::ProfileCols;
namespace VendorTidewireCols = ProfilesTables::VendorTidewireCols;

namespace NewVendorProfileRows {

// The row is marked primary without looking at the rows already there.
void AddVendorCommunication(DataSet &comms, int type, const QString &value)
{
    comms.append();
    comms.fieldByName(CommunicationCols::CommType_LinkNo).setAsInteger(type);
    comms.fieldByName(CommunicationCols::CommValue).setAsString(value);
    comms.fieldByName(CommunicationCols::IsPrimary).setAsString(QStringLiteral("Y"));
    comms.fieldByName(CommunicationCols::PermitMarket).setAsString(QStringLiteral("Y"));
    comms.post();
}

// The look-up column is optional: a link list without it still gets its row with the provider's
// number and the vendor's code.
void AddVendorSupplierLink(DataSet &links, qint64 providerNo, const QString &providerName, const QString &vendorCode)
{
    links.append();
    links.fieldByName(VendorTidewireCols::Tidewire_LinkNo).setAsLargeInt(providerNo);
    // The provider's name is the link list's look-up column.
    if (Field *name = links.findField(QStringLiteral("TidewireProviderName")))
        name->setAsString(providerName);
    links.fieldByName(VendorTidewireCols::VendorCode).setAsString(vendorCode);
    links.post();
}

QHash<QString, QString> AirlineProfileTexts(TdmSelectProfileAirlineClient &airlines, TDMAppServerClient &connection,
                                            const QString &interfaceID)
{
    DataSet &rows = airlines.GetMainQueryDataset();
    qint64 profileNo = 0;
    QString airlineNo;
    airlines.PrepareQuery();
    airlines.ParamByName(QStringLiteral("INCPROFILE")).setAsString(QStringLiteral("N"));
    airlines.ParamByName(QStringLiteral("INTERFACEID")).setAsString(interfaceID);
    try {
        airlines.RunQuery();
        if (rows.isActive() && !rows.isEmpty()) {
            // Both values go into locals because the rows are closed before they are used; only
            // the first row found counts.
            profileNo = rows.fieldByName(ProfileCols::ProfileNo).asLargeInt();
            airlineNo = rows.fieldByName(ProfileCols::AirlineNo).asString();
        }
    } catch (...) {
        // The data set belongs to the caller's module, so it is closed on failure too before the
        // error goes on.
        rows.close();
        throw;
    }
    rows.close();
    // The number is still 0 when the query found no row; the empty answer then spares the second
    // look-up.
    if (profileNo <= 0)
        return {};
    QHash<QString, QString> texts = CreateClientDM<TdmSelectProfileClient>(&connection)->GetProfileTexts(profileNo);
    // The airline number comes from the airline row and replaces any AIRLINENO entry the profile
    // texts already hold.
    texts.insert(QStringLiteral("AIRLINENO"), airlineNo);
    return texts;
}

} // namespace NewVendorProfileRows
