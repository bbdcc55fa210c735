/*
 * Keeps the global settings as rows looked up by setting number. The first read or write loads
 * them, and changes stay in the local dataset until Save sends them.
 */
#include "features/settings/client/tdmlocalglobalsettings.h"

#include "data/dataset/field.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/server/tdmserverglobalsettings.h"

namespace VelorSettingsCols = SettingsTables::VelorSettingsCols;

namespace {

const QString FieldNoName = VelorSettingsCols::FieldNo;
const QString FieldStrValueName = VelorSettingsCols::FieldStrValue;

} // namespace

TDMLocalGlobalSettings::TDMLocalGlobalSettings(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseUpdateDataset(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalGlobalSettings::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerGlobalSettings>();
}

void TDMLocalGlobalSettings::RunQuery()
{
    TDMLocalBaseUpdateDataset::RunQuery();
    // findKey searches the index fields, so the lookups by number below depend on this index.
    MainCDS().setIndexFieldNames(FieldNoName);
}

void TDMLocalGlobalSettings::Refresh(int AppType)
{
    Q_UNUSED(AppType);
    PrepareQuery();
    // Must come between PrepareQuery and RunQuery, so that the parameter is in place when the
    // query runs.
    ParamByName(QStringLiteral("forceRefresh")).setAsBoolean(true);
    RunQuery();
}

void TDMLocalGlobalSettings::ensureLoaded(int AppType)
{
    if (!MainCDS().isActive())
        Refresh(AppType);
}

QString TDMLocalGlobalSettings::GetGlobalSetting(int AppType, int FieldNo, const QString &DefaultValue)
{
    ensureLoaded(AppType);
    DataSet &rows = MainCDS();
    if (!rows.findKey({FieldNo}))
        return DefaultValue;
    return rows.fieldByName(FieldStrValueName).asString();
}

bool TDMLocalGlobalSettings::GetGlobalYNSetting(int AppType, int FieldNo, bool DefaultValue)
{
    // Just an exact "Y" is true: a stored "y" or an empty text gives false, and DefaultValue
    // counts when the row is missing.
    return GetGlobalSetting(AppType, FieldNo, DefaultValue ? QStringLiteral("Y") : QStringLiteral("N"))
           == QLatin1String("Y");
}

void TDMLocalGlobalSettings::SetGlobalSetting(int AppType, int FieldNo, const QString &FieldName,
                                              const QString &FieldValue, int SettingAppType)
{
    ensureLoaded(AppType);
    DataSet &rows = MainCDS();
    if (rows.findKey({FieldNo})) {
        Field &value = rows.fieldByName(FieldStrValueName);
        // An unchanged value causes no edit. Null differs from empty here: writing "" over null is
        // still stored.
        if (!value.isNull() && value.asString() == FieldValue)
            return;
        rows.edit();
        value.setAsString(FieldValue);
    } else {
        rows.append();
        rows.fieldByName(VelorSettingsCols::FieldName).setAsString(FieldName.toUpper());
        rows.fieldByName(FieldStrValueName).setAsString(FieldValue);
        // With -1 the new row's link is left unset. An existing row's link is never changed here.
        if (SettingAppType != -1)
            rows.fieldByName(VelorSettingsCols::AppType_LinkNo).setAsLargeInt(SettingAppType);
        rows.fieldByName(FieldNoName).setAsLargeInt(FieldNo);
    }
    rows.post();
}

void TDMLocalGlobalSettings::Save()
{
    ApplyUpdates(QStringLiteral("Global Default Settings"));
}
