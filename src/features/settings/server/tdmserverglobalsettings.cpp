/*
 * Serves the agency's settings rows to requests, and lets the server read and write them through a
 * small store that runs the same module on an open session. A read passes PrepareQuery, which adds
 * its conditions to the base's before the SELECT is built. A write passes ProcessUpdates, which
 * checks rights and row before the base takes over, and then the callback set in
 * CreateVelorFieldDefs, which carries a changed branch setting into the session.
 */
#include "features/settings/server/tdmserverglobalsettings.h"

#include "data/dataset/datasetcopy.h"
#include "data/userpermissions.h"
#include "data/velorparamdefs.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/model/settingstables.h"
#include "platform/exception.h"
#include "server/agencycipherkey.h"
#include "server/writerights.h"

namespace VelorSettingsCols = SettingsTables::VelorSettingsCols;

namespace {

const QString FieldNo = VelorSettingsCols::FieldNo;
const QString FieldStrValue = VelorSettingsCols::FieldStrValue;

} // namespace

TdmServerGlobalSettings::TdmServerGlobalSettings()
{
    SetCachedDatasetName(QStringLiteral("GlobalSettingsCDS"));
}

void TdmServerGlobalSettings::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    // Rows are never deleted through this module.
    fieldDefs.SetFlags(tdfInsert | tdfUpdate);
    addDeclaredFields(fieldDefs, SettingsTables::VelorSettings);
    // A setting's name and application type are given when it is created.
    for (ColumnName insertOnly : {VelorSettingsCols::FieldName, VelorSettingsCols::AppType_LinkNo}) {
        // FindField's answer is used at once, so the declared fields must already have been added.
        // The flag joins those the field has.
        TVelorFieldDef &def = *fieldDefs.FindField(insertOnly);
        def.SetFlags(def.Flags() | tffInsertOnly);
    }
    fieldDefs.SetOnAfterProcessUpdates(
        [this](DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &, bool &) {
            FieldDefsAfterProcessUpdates(delta, updateKind);
        });
}

void TdmServerGlobalSettings::AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs)
{
    TdmServerBaseUpdateDataset::AddParamDefs(paramDefs, noChildDefs);
    paramDefs.AddInteger(QStringLiteral("AppType"));
}

QString TdmServerGlobalSettings::PrepareQuery()
{
    TdmServerBaseUpdateDataset::PrepareQuery();
    Where().add(QStringLiteral("AGENCY_LINKNO=:AGENCY_LINKNO"));
    Where().add(AgencyCipherKey::ExcludeKeySettingsCondition());
    // With AppType 3 the list holds rows of type 3, rows without a type, and row 46 whatever its
    // type. The parentheses keep the Or terms together as one condition beside the agency and key
    // conditions.
    if (!ParamIsNull(QStringLiteral("AppType")))
        Where().add(QStringLiteral("(AppType_LinkNo=:AppType Or AppType_LinkNo Is Null Or FieldNo=")
                    + QString::number(GstVatTaxCodeSetting) + u')');
    return BuildSelectSQL();
}

void TdmServerGlobalSettings::ProcessUpdates(DataSet &delta, UpdateKind updateKind, bool &applied,
                                             const QString &datasetName)
{
    if (!m_serverWrite)
        WriteRights::requireSettings(GetDatabaseDM());
    // The key settings are written only where the key is made; a changed key would lose every stored card.
    const Field &settingNo = delta.fieldByName(FieldNo);
    // The number is tested both as loaded and as the delta leaves it, so a key row cannot be
    // edited and an ordinary row cannot be renumbered into one. Server writes are tested too:
    // m_serverWrite lifts only the rights check above.
    if (AgencyCipherKey::IsKeySetting(settingNo.oldValue().toLongLong())
        || AgencyCipherKey::IsKeySetting(ParameterBinder::deltaValue(settingNo).toLongLong()))
        throw EInsertUpdatePermissionException(WriteRights::settingsRefusal());
    TdmServerBaseUpdateDataset::ProcessUpdates(delta, updateKind, applied, datasetName);
}

QString TdmServerGlobalSettings::DoDeleteRecord(qint64 recNo)
{
    WriteRights::requireSettings(GetDatabaseDM());
    return TdmServerBaseUpdateDataset::DoDeleteRecord(recNo);
}

void TdmServerGlobalSettings::FieldDefsAfterProcessUpdates(DataSet &delta, UpdateKind updateKind)
{
    if (updateKind != UpdateKind::Modify)
        return;
    const qint64 settingNo = ParameterBinder::deltaValue(delta, FieldNo).toLongLong();
    if (settingNo != AllowBranchSetting)
        return;
    const Field &value = delta.fieldByName(FieldStrValue);
    const QString newValue = ParameterBinder::deltaValue(value).toString();
    GetDatabaseDM().LogMsg(VelorFieldDefs().TableName(), QStringLiteral("Update"), settingNo,
                           QStringLiteral("AllowBranch"), FieldNo, value.oldValue().toString(), newValue);
    // A stored number is read strictly: "two" is refused, not read as 0.
    bool ok = false;
    // Blanks around the number are allowed: " 2 " gives 2. An empty text or "2x" raises the error
    // before SetAllowBranch, so the session keeps its former value.
    const int allowBranch = newValue.trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("Invalid Integer Format: ") + newValue);
    GetDatabaseDM().SetAllowBranch(allowBranch);
}

void GlobalSettingsServerStore::ReadGlobalSettings(TBaseDatabaseDataModule &session, DataSet &rows)
{
    TdmServerGlobalSettings module;
    module.SetAutoConnectDatabase(false);
    module.SetDatabaseDM(&session);
    DataSet &result = module.GetData();
    // The module ends with this method, so the rows are copied into the caller's own set.
    CopyToClientDataset(result, rows);
    // Logging starts after the copy, so the loaded rows are the baseline and only later edits
    // enter the delta that ApplyGlobalSettings loads.
    rows.setLogChanges(true);
}

void GlobalSettingsServerStore::ApplyGlobalSettings(TBaseDatabaseDataModule &session, DataSet &rows)
{
    TdmServerGlobalSettings module;
    module.SetAutoConnectDatabase(false);
    module.SetDatabaseDM(&session);
    module.SetServerWrite(true);
    DataSet delta;
    delta.loadDelta(rows);
    module.ApplyUpdates(delta);
    // Reached only when ApplyUpdates raised nothing; after an exception the rows still hold their
    // pending changes.
    rows.mergeChangeLog();
}
