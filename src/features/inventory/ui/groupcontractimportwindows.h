#pragma once

#include "features/inventory/client/groupcontractimport.h"
#include "features/profiles/client/groupentryprompt.h"

#include <QPointer>

class QWidget;
class TKSCache;

/**
 * "Link to a Group" after a group-contract import: the profile editor's group
 * entry over the inventory groups, with the question above it; "Skip" links
 * nothing.
 */
namespace GroupContractGroupItem {

inline constexpr const char *ObjectName = "fmGroupContractGroupItem";
inline constexpr const char *Caption = "Link to a Group";
inline constexpr const char *Question = "Would you like to link this Group Inventory with an Inventory Group?";
inline constexpr const char *SkipCaption = "Skip";

/// What the import hands the group entry dialog.
GroupEntryPrompt::Request Request(QWidget *parent);

} // namespace GroupContractGroupItem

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
