#pragma once

#include "features/settings/client/groupdisplayrows.h"
#include "ui/tfmbaselookup.h"

#include <functional>
#include <memory>

class QCheckBox;
class TdmGroupTypeSettingsClient;
class TdmGroupsClient;
class UserOptions;

/**
 * "Group List": one line per group name with a mark for every record kind
 * whose group lists offer it, changed in the "Group Entry" dialog, and which
 * kinds' group fields also take free text. Lines and free-text switches
 * reach the database at OK. "Only Display Active Groups" hides the inactive
 * lines and is kept for the user when the window closes.
 */
class TfmGroupSettings : public TfmBaseLookup
{
    Q_OBJECT

public:
    struct Sources
    {
        TdmGroupsClient *groups = nullptr;
        TdmGroupTypeSettingsClient *groupTypeSettings = nullptr;
        /// Where "Only Display Active Groups" is kept; none ticks it and keeps nothing.
        std::shared_ptr<UserOptions> options;
        /// The inventory group IDs an inventory group holds.
        std::function<QStringList(const QString &group)> inventoryGroupIds;
        bool syncCopy = false;
    };

    explicit TfmGroupSettings(Sources sources, QWidget *parent = nullptr);
    ~TfmGroupSettings() override;

    QCheckBox *chkAgent = nullptr;
    QCheckBox *chkClient = nullptr;
    QCheckBox *chkOther = nullptr;
    QCheckBox *chkVendor = nullptr;
    QCheckBox *chkIPRI = nullptr;
    QCheckBox *chkViewActiveOnly = nullptr;

protected:
    bool ReadOnlyInSyncCopy() override { return true; }
    void LoadData() override;
    void ApplyChanges() override;
    void SaveChanges() override;
    void CancelChanges() override;
    void AddRecord() override;
    void ModifyRecord() override;
    void DeleteRecord() override;
    void SetControlsEnabled(bool enabled) override;

private:
    void showFreeFlow();
    void storeFreeFlow();
    /// The free-text box of kind `kind`: its own for 1 to 4, the combined one for the others up to 9.
    QCheckBox *freeFlowBox(qint64 kind) const;
    bool editGroup(bool isNew, const QStringList &inventoryGroupIds);

    Sources m_sources;
    GroupDisplayRows m_lines;
    bool m_freeFlowModified = false;
    bool m_showFreeFlow = true;
};
