#pragma once

#include "features/inventory/client/groupcontractimport.h"
#include "ui/tfmgroupitem.h"

#include <QPointer>

class QLabel;
class QWidget;
class TKSCache;

/**
 * "Link to a Group" after a group-contract import: the inventory groups to
 * choose from, or a new name; "Skip" links nothing.
 */
class TfmGroupContractGroupItem : public TfmGroupItem
{
    Q_OBJECT

public:
    explicit TfmGroupContractGroupItem(QWidget *parent = nullptr);

    QLabel *lQuestion = nullptr;

    /// True after OK with a name that is none of the listed groups.
    bool IsNewGroup() const { return m_isNewGroup; }
    /// OK as the group dialog has it, then whether the name is a new group.
    void acceptChoice();

private:
    bool m_isNewGroup = false;
};

/// The program's answers to the import: the vendor pickers, message boxes and the group dialog.
class ProgramGroupContractPrompts : public GroupContractPrompts
{
public:
    ProgramGroupContractPrompts(QWidget *parent, TKSCache &cache);

    bool FindVendor(TVendorInfo &info) override;
    void Inform(const QString &text) override;
    GroupChoice LinkToGroup() override;
    void AddInventoryGroup(const QString &name) override;

private:
    QPointer<QWidget> m_parent;
    TKSCache &m_cache;
};

namespace GroupContractImportCommand {

inline constexpr const char *ProviderNotFoundText = "Teskar Cruise Tide Wire Provider not found.";

/**
 * File > XML Import > Group Inventory: the cruise supplier's provider must
 * exist; the agent picks a contract file, which is imported; then the
 * inventory manager shows the imported group's inventory.
 */
void Run(QWidget *parent, TKSCache &cache);
/// The "Import Contract" file dialog (dlgImportContract); empty when the agent cancelled.
QString ChooseContractFile(QWidget *parent);
/// The inventory manager of the main window holding `parent`, its quick filter on group ID `groupID`, run.
void ShowInventoryOfGroup(QWidget *parent, const QString &groupID);

} // namespace GroupContractImportCommand
