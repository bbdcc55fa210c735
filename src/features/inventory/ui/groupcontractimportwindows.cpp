/*
 * Runs the import of a group contract from an XML file and answers the questions the import asks
 * on the way. Run settles the provider, the file and a first check of its content, then hands the
 * text to GroupContractImport, which is given a prompts object for the vendor, the messages and
 * the group. When the import succeeds, the inventory manager opens, filtered on the group ID the
 * import reports. A cancelled file dialog ends the run silently, while a missing provider or an
 * unusable file ends it with a message.
 */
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
#include <QLineEdit>
#include <QPushButton>

namespace GroupContractGroupItem {

GroupEntryPrompt::Request Request(QWidget *parent)
{
    GroupEntryPrompt::Request request;
    request.parent = parent;
    request.kind = GroupNames::Kind::Inventory;
    request.keyField = QStringLiteral("INVMARKETINGNO");
    request.valueField = QStringLiteral("MARKETINGVALUE");
    request.objectName = QString::fromLatin1(ObjectName);
    request.caption = QString::fromLatin1(Caption);
    request.question = QString::fromLatin1(Question);
    request.cancelCaption = QString::fromLatin1(SkipCaption);
    return request;
}

} // namespace GroupContractGroupItem

// The parent is held weakly and reads as null if it is destroyed meanwhile; the cache is a plain
// reference and must outlive this object.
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
    // A dialog that was not accepted gives a default choice, which stands for no link. Otherwise
    // the name is normalised, so " spring 25 " becomes "SPRING 25".
    const GroupEntryPrompt::Answer answer = GroupEntryPrompt::Ask(GroupContractGroupItem::Request(m_parent));
    if (!answer.accepted)
        return {};
    return {answer.text.trimmed().toUpper(), answer.isNewGroup};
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
    // The list is tested as well as the result, because first() must not be called on an empty
    // one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void ShowInventoryOfGroup(QWidget *parent, const QString &groupID)
{
    ActiveManagerWindow *manager = ActiveManagerWindow::Instance();
    if (!manager)
        return;
    // The manager is shown before its filter frame is looked up in the parent's top-level window.
    // If no frame is found there, the manager stays open without the filter.
    manager->ShowManager(ActiveManagerWindow::Kind::Inventory);
    QWidget *top = parent ? parent->window() : nullptr;
    auto *filter = top ? top->findChild<TfrInvenFilterLevel1 *>() : nullptr;
    if (!filter)
        return;
    filter->ChooseKind(filter->line1, TfrInvenFilterLevel1::kGroupID);
    filter->line1.edGroupID->setText(groupID);
    // The second line is set to an empty group ID, so that a criterion left there from an earlier
    // search does not narrow the result.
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
    // The size is tested before the file is opened, so an oversized document is not read into
    // memory.
    if (file.size() > SupplierXmlNode::MaxDocumentSize || !file.open(QIODevice::ReadOnly))
        return messages.showInformation(parent, QString::fromLatin1(GroupContractImport::NotAvailableText));
    const QString text = QString::fromUtf8(file.readAll());
    // A quick test on the raw text. Case does not matter but the tag must have no attributes:
    // "<InventoryList>" passes, a tag with an attribute does not.
    if (!text.contains(QStringLiteral("<INVENTORYLIST>"), Qt::CaseInsensitive))
        return messages.showInformation(parent, QString::fromLatin1(GroupContractImport::NotAvailableText));

    // Declared before the import that uses it, and therefore destroyed after it.
    ProgramGroupContractPrompts prompts(parent, cache);
    GroupContractImport import(cache.DMAppServerClient(), prompts);
    import.SetSyncGuidNo(InventoryFormContext::SyncGuidNoOf(cache));
    if (!import.ImportXML(text, providerNo))
        return;
    // Qt stacks override cursors, so this one needs exactly one restore on either way out: in the
    // handler before the exception travels on, or after the block.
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
