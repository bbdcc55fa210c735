/*
 * Fills the setting trees of the invoice and receipt print dialogs. Each node carries a code, and
 * selecting the last prepared node opens the starting page through the base class.
 * PrepareViewSettings has to be called to fill the tree, as the constructors only set name and
 * title.
 */
#include "features/accounting/ui/tfminvoicesettings.h"

#include "features/accounting/ui/tfrresremarks.h"

#include <QTreeWidget>

TfmInvoiceSettings::TfmInvoiceSettings(const PrintSettingsSources &sources, QWidget *parent)
    : TfmBaseRescardSettings(sources, parent)
{
    setObjectName(QStringLiteral("fmInvoiceSettings"));
    setWindowTitle(tr("Invoice Settings"));
}

// The tree is cleared first, so the dialog can be prepared again in the other mode. Root and
// remarks share code 4 in the remarks-only mode, so the root leads to no other setting.
void TfmInvoiceSettings::PrepareViewSettings(bool RemarksOnly)
{
    tvSetting->clear();
    QTreeWidgetItem *selected = nullptr;
    if (RemarksOnly) {
        QTreeWidgetItem *root = AddSettingNode(nullptr, tr("Invoice Settings"), 4);
        selected = AddSettingNode(root, tr("Remarks"), 4);
    } else {
        QTreeWidgetItem *root = AddSettingNode(nullptr, tr("Invoice Settings"), 3);
        AddSettingNode(root, tr("Header and Footer"), 3);
        AddSettingNode(root, tr("Remarks"), 4);
        selected = AddSettingNode(root, tr("Format Settings"), 5);
    }
    tvSetting->expandAll();
    SelectNode(selected);
}

TfmReceiptSettings::TfmReceiptSettings(const PrintSettingsSources &sources, QWidget *parent)
    : TfmBaseRescardSettings(sources, parent)
{
    setObjectName(QStringLiteral("fmReceiptSettings"));
    setWindowTitle(tr("Receipt Settings"));
}

void TfmReceiptSettings::PrepareViewSettings()
{
    tvSetting->clear();
    QTreeWidgetItem *root = AddSettingNode(nullptr, tr("Receipt Settings"), 16);
    QTreeWidgetItem *remarks = AddSettingNode(root, tr("Remarks"), 16);
    tvSetting->expandAll();
    SelectNode(remarks);
}

// The base class goes first, so that CurrentPage() belongs to the new selection. The vendor tab is
// hidden only while frRemarks is still null; later selections skip this.
void TfmReceiptSettings::ShowSelectedSetting()
{
    TfmBaseRescardSettings::ShowSelectedSetting();
    if (SelectedCode() == 16 && CurrentPage() && !frRemarks)
        RemarksFrame(CurrentPage())->HideTab(TfrResRemarks::Vendor);
}
