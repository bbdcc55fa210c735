#pragma once

#include "client/tdmlocalbaseupdatedataset.h"

/**
 * The agency's global settings (one row of VELOR_SETTINGS per setting
 * number), read once and then answered from memory. Changes stay in the
 * module until Save.
 */
class TDMLocalGlobalSettings : public TDMLocalBaseUpdateDataset
{
public:
    explicit TDMLocalGlobalSettings(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TDMLocalGlobalSettings"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerGlobalSettings"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The base run, then the rows ordered by setting number.
    void RunQuery() override;
    /// Reads every setting again, past the server's agency cache. `AppType` is not used.
    void Refresh(int AppType);

    /// The stored text of setting `FieldNo`, or `DefaultValue` when there is none.
    QString GetGlobalSetting(int AppType, int FieldNo, const QString &DefaultValue);
    /// True exactly when the stored text is "Y" (so a stored "y" is false).
    bool GetGlobalYNSetting(int AppType, int FieldNo, bool DefaultValue);
    /**
     * Sets setting `FieldNo` to `FieldValue`, adding its row (name upper-cased,
     * application type `SettingAppType` unless it is -1) when there is none.
     * An unchanged value leaves the row alone.
     */
    void SetGlobalSetting(int AppType, int FieldNo, const QString &FieldName, const QString &FieldValue,
                          int SettingAppType);
    /// Sends the pending changes.
    void Save();

private:
    void ensureLoaded(int AppType);
};
