#pragma once

#include <QHash>
#include <QString>

class DataSet;
class TDMAppServerClient;
class TdmSelectProfileAirlineClient;
struct TVendorInfo;

/// What the new-vendor editor of a PNR import writes into the new profile and reads back after its save.
namespace PnrNewVendor {

/// A primary communication row with marketing permission.
void AddVendorCommunication(DataSet &comms, int type, const QString &value);
/// A link of the vendor to a supplier-connection provider with the vendor's code there.
void AddVendorSupplierLink(DataSet &links, qint64 providerNo, const QString &providerName, const QString &vendorCode);
/**
 * The profile texts (names, address, PHONE, FAX, EMAIL ...) of the airline
 * carrying the interface ID, with its AIRLINENO; empty when no airline has it.
 */
QHash<QString, QString> AirlineProfileTexts(TdmSelectProfileAirlineClient &airlines, TDMAppServerClient &connection,
                                            const QString &interfaceID);
/**
 * The vendor information from the saved profile: number, name, airline,
 * rate; one more address and phone and fax only where the lists already
 * hold some, so the booking's own address stays first.
 */
void UpdateVendorInfoFromProfile(TDMAppServerClient &connection, qint64 profileNo, TVendorInfo &info);

} // namespace PnrNewVendor
