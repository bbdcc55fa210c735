#include "features/inventory/ui/groupcontractimportwindows.h"

#include "client/tkscache.h"
#include "features/inventory/ui/tfminventory.h"
#include "features/inventory/ui/tfrinvenfilterlevel1.h"
#include "features/pnrimport/client/pnrvendormatcher.h"
#include "features/settings/client/tdmgroupsclient.h"
#include "features/suppliers/client/supplierxmlnode.h"
#include "features/suppliers/client/tdmtwproviderclient.h"
#include "platform/exception.h"
#include "ui/activemanagerwindow.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TfmGroupContractGroupItem::TfmGroupContractGroupItem(QWidget *parent)
    : TfmGroupItem(parent)
{
    EnsureCreated();
    setObjectName(QStringLiteral("fmGroupContractGroupItem"));
    setWindowTitle(QStringLiteral("Link to a Group"));
    lQuestion = new QLabel(QStringLiteral("Would you like to link this Group Inventory with an Inventory Group?"), this);
    lQuestion->setObjectName(QStringLiteral("lQuestion"));
    lQuestion->setWordWrap(true);
    if (auto *box = qobject_cast<QVBoxLayout *>(layout()))
        box->insertWidget(0, lQuestion);
    // The question's lines take their height above the group's caption and list.
    resize(width(), std::max(height(), heightForWidth(width())));
    btnCancel->setText(QStringLiteral("Skip"));
    // The group dialog's own OK runs first; the choice is read once it accepted.
    connect(this, &QDialog::accepted, this, &TfmGroupContractGroupItem::acceptChoice);
}

void TfmGroupContractGroupItem::acceptChoice()
{
    const QString text = GroupText().trimmed();
    m_isNewGroup = !text.isEmpty() && cbGroup->findText(text, Qt::MatchFixedString) < 0;
}

ProgramGroupContractPrompts::ProgramGroupContractPrompts(QWidget *parent, TKSCache &cache)
    : m_parent(parent), m_cache(cache)
{
}

bool ProgramGroupContractPrompts::FindVendor(TVendorInfo &info)
{
    return PnrVendorMatcher(m_cache.DMAppServerClient()).FindPNRVendor(info, true, false);
}

void ProgramGroupContractPrompts::Inform(const QString &text)
{
    MessagePresenter::instance().showInformation(m_parent, text);
}

GroupContractPrompts::GroupChoice ProgramGroupContractPrompts::LinkToGroup()
{
    TfmGroupContractGroupItem dialog(m_parent);
    dialog.SetGroupKind(GroupNames::Kind::Inventory);
    dialog.LoadGroupsDataSet(true, nullptr, QStringLiteral("INVMARKETINGNO"), QStringLiteral("MARKETINGVALUE"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return {dialog.GroupText().trimmed().toUpper(), dialog.IsNewGroup()};
}

void ProgramGroupContractPrompts::AddInventoryGroup(const QString &name)
{
    m_cache.dmGroups().AddNewGroup(name, TGroupType::gtInventory);
}

namespace GroupContractImportCommand {

QString ChooseContractFile(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("Import Contract"));
    dialog.setObjectName(QStringLiteral("dlgImportContract"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("XML"));
    dialog.setNameFilters({QStringLiteral("*.xml")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void ShowInventoryOfGroup(QWidget *parent, const QString &groupID)
{
    ActiveManagerWindow *manager = ActiveManagerWindow::Instance();
    if (!manager)
        return;
    manager->ShowManager(ActiveManagerWindow::Kind::Inventory);
    QWidget *top = parent ? parent->window() : nullptr;
    auto *filter = top ? top->findChild<TfrInvenFilterLevel1 *>() : nullptr;
    if (!filter)
        return;
    filter->ChooseKind(filter->line1, TfrInvenFilterLevel1::kGroupID);
    filter->line1.edGroupID->setText(groupID);
    filter->ChooseKind(filter->line2, TfrInvenFilterLevel1::kGroupID);
    filter->line2.edGroupID->clear();
    filter->btnFind->click();
}

void Run(QWidget *parent, TKSCache &cache)
{
    const qint64 providerNo = cache.dmTWProvider().SetTeskarCruiseTWProv();
    MessagePresenter &messages = MessagePresenter::instance();
    if (providerNo <= 0)
        return messages.showInformation(parent, QString::fromLatin1(ProviderNotFoundText));
    const QString path = ChooseContractFile(parent);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.size() > SupplierXmlNode::MaxDocumentSize || !file.open(QIODevice::ReadOnly))
        return messages.showInformation(parent, QString::fromLatin1(GroupContractImport::NotAvailableText));
    const QString text = QString::fromUtf8(file.readAll());
    if (!text.contains(QStringLiteral("<INVENTORYLIST>"), Qt::CaseInsensitive))
        return messages.showInformation(parent, QString::fromLatin1(GroupContractImport::NotAvailableText));

    ProgramGroupContractPrompts prompts(parent, cache);
    GroupContractImport import(cache.DMAppServerClient(), prompts);
    import.SetSyncGuidNo(InventoryFormContext::SyncGuidNoOf(cache));
    if (!import.ImportXML(text, providerNo))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ShowInventoryOfGroup(parent, import.GroupID());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

} // namespace GroupContractImportCommand
