#pragma once

#include "features/settings/client/tteskarprofileslist.h"
#include "ui/tfmbaselookup.h"

#include <QList>

class QStandardItemModel;
class TdmVelorSettingsClient;

/**
 * "Teskar Profiles PCCs": the agency's Teskar pseudo-cities (setting 2070),
 * the valid ones listed with their "Enabled" flag. The list is only shown
 * (its row buttons stay disabled); once marked changed, OK writes every entry
 * back, the invalid ones included, in their order. On a synchronised copy OK
 * stays disabled.
 */
class TfrmTeskarProfilePCCs : public TfmBaseLookup
{
    Q_OBJECT

public:
    static constexpr int PccSetting = 2070;

    TfrmTeskarProfilePCCs(TdmVelorSettingsClient &settings, bool syncCopy, QWidget *parent = nullptr);
    ~TfrmTeskarProfilePCCs() override;

    /// Every entry read, in the setting's order (the grid shows the valid ones).
    const QList<TTeskarProfilesItem> &Entries() const { return m_entries; }

protected:
    /// Reads the setting again; a malformed text raises the parser's message.
    void LoadData() override;
    void ApplyChanges() override;
    bool ReadOnlyInSyncCopy() override { return true; }
    void AddRecord() override {}
    void ModifyRecord() override {}
    void DeleteRecord() override {}

private:
    TdmVelorSettingsClient &m_settings;
    QStandardItemModel *m_model = nullptr;
    QList<TTeskarProfilesItem> m_entries;
};
