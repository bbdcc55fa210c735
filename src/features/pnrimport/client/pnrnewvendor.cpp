#include "features/pnrimport/client/pnrnewvendor.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmselectprofileairlineclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/model/pnr/tvendorinfo.h"

namespace AddressCols = ProfilesTables::AddressCols;
namespace CommunicationCols = ProfilesTables::CommunicationCols;
namespace ProfileCols = ProfilesTables::ProfileCols;
namespace VendorTidewireCols = ProfilesTables::VendorTidewireCols;

namespace PnrNewVendor {

void AddVendorCommunication(DataSet &comms, int type, const QString &value)
{
    comms.append();
    comms.fieldByName(CommunicationCols::CommType_LinkNo).setAsInteger(type);
    comms.fieldByName(CommunicationCols::CommValue).setAsString(value);
    comms.fieldByName(CommunicationCols::IsPrimary).setAsString(QStringLiteral("Y"));
    comms.fieldByName(CommunicationCols::PermitMarket).setAsString(QStringLiteral("Y"));
    comms.post();
}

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
            profileNo = rows.fieldByName(ProfileCols::ProfileNo).asLargeInt();
            airlineNo = rows.fieldByName(ProfileCols::AirlineNo).asString();
        }
    } catch (...) {
        rows.close();
        throw;
    }
    rows.close();
    if (profileNo <= 0)
        return {};
    QHash<QString, QString> texts = CreateClientDM<TdmSelectProfileClient>(&connection)->GetProfileTexts(profileNo);
    texts.insert(QStringLiteral("AIRLINENO"), airlineNo);
    return texts;
}

void UpdateVendorInfoFromProfile(TDMAppServerClient &connection, qint64 profileNo, TVendorInfo &info)
{
    const QHash<QString, QString> texts = CreateClientDM<TdmSelectProfileClient>(&connection)->GetProfileTexts(profileNo);
    if (texts.isEmpty())
        return;
    const auto text = [&texts](QStringView column) { return texts.value(column.toString().toUpper()); };
    info.VendorNo = profileNo;
    info.VendorName = text(ProfileCols::Name);
    info.AirlineNo = text(ProfileCols::AirlineNo).toInt();
    if (!text(ProfileCols::Rate1).isEmpty())
        info.VendorComm = text(ProfileCols::Rate1).toInt();
    if (!info.AddressList.isEmpty()) {
        TAddress &address = info.AddressList.add();
        address.Address1 = text(AddressCols::Address1);
        address.Address2 = text(AddressCols::Address2);
        address.City = text(AddressCols::City);
        address.State = text(AddressCols::State);
        address.Zip = text(AddressCols::Zip);
        address.Country = text(AddressCols::Country);
        address.AddrInstanceList.add().AddrType = 1;
    }
    if (!info.CommList.isEmpty()) {
        const std::pair<int, QString> comms[] = {{2, text(u"PHONE")}, {1, text(u"FAX")}};
        for (const auto &[type, value] : comms) {
            if (value.trimmed().isEmpty())
                continue;
            TCommunication &comm = info.CommList.add();
            comm.CommType = type;
            comm.CommValue = value;
        }
    }
}

} // namespace PnrNewVendor
