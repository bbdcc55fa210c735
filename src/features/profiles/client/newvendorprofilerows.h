#pragma once

#include <QHash>
#include <QString>

class DataSet;
class TDMAppServerClient;
class TdmSelectProfileAirlineClient;

/// What the editor of a new vendor made from a booking writes into the new profile's data sets.
namespace NewVendorProfileRows {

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

} // namespace NewVendorProfileRows
