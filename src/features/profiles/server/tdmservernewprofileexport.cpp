// A profile, or one of its travelers, written out as a JSON dataset document.

#include "features/profiles/server/tdmservernewprofile.h"

#include "platform/exception.h"

#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "data/json/datasetjsonconverter.h"
#include "data/velorfielddefs.h"

#include <memory>

namespace {

// The authorization of a User login (0 Manager, 2 the database administrator).
constexpr int UserAuthorization = 1;

/// A profile's data leaves the agency only through a Manager's hands.
void requireExportRight(const TBaseDatabaseDataModule &session)
{
    if (session.UserAuthorization() == UserAuthorization)
        throw EViewPermissionException(QStringLiteral("Your user login does not have sufficient rights to export profiles."));
}

/// Never written out, whatever a load carries: secrets and enciphered twins.
const QString ExportSecretColumns = QStringLiteral("webPassword,securityCode,numberEncrypt,bankAccountNoEncrypt");

} // namespace

DataSet &TdmServerNewProfile::loadForExport(qint64 profileNo)
{
    Params &params = GetParams();
    for (int i = 0; i < params.count(); ++i)
        params.at(i).clear();
    params.paramByName(QStringLiteral("RecNo")).setAsLargeInt(profileNo);
    return GetData(&params);
}

QString TdmServerNewProfile::ProfileToJSON(qint64 profileNo)
{
    requireExportRight(GetDatabaseDM());
    DataSet &record = loadForExport(profileNo);
    const JsonObject document = TDatasetJSONConverter::DatasetToJSON(
        record, QStringLiteral("Profile"), true, true, {}, QStringLiteral("passenger,") + ExportSecretColumns,
        &VelorFieldDefs());
    return document.isEmpty() ? QString() : document.toJson();
}

QString TdmServerNewProfile::TravelerToJSON(qint64 profileNo, qint64 travelerNo)
{
    requireExportRight(GetDatabaseDM());
    DataSet &record = loadForExport(profileNo);
    const TVelorFieldDef *travelerField = VelorFieldDefs().FindField(QStringLiteral("passenger"));
    const TVelorFieldDefs *travelerDefs = travelerField ? travelerField->ChildDefs() : nullptr;
    // The travelers of the loaded row (none when the profile is not there): a traveler of another
    // profile leaves the document with an empty row array.
    DataSet travelers;
    travelers.setDataSetField(&record.fieldByName(QStringLiteral("passenger")));
    travelers.setFilter(QStringLiteral("passengerNo=") + QString::number(travelerNo));
    travelers.setFiltered(true);
    QString text;
    try {
        const JsonObject document = TDatasetJSONConverter::DatasetToJSON(
            travelers, QStringLiteral("Passenger"), true, true, {}, ExportSecretColumns, travelerDefs);
        text = document.isEmpty() ? QString() : document.toJson();
    } catch (...) {
        travelers.setFiltered(false);
        throw;
    }
    travelers.setFiltered(false);
    return text;
}
