/*
 * Shows the groups held in the module's cdsInvGroups dataset as a one-column table and lets the
 * user add, rename and delete them. Modify and delete act on the dataset's current row, not on the
 * table's, so the two are kept in step: choosing a table row moves the dataset cursor to the same
 * INVMARKETINGNO, and a reload selects the row the cursor stands on. An accepted change goes into
 * the dataset first, then the table is rebuilt from it, and changed() comes last.
 */
#include "features/inventory/ui/tfrinvtrygroups.h"

#include "features/inventory/client/tdminventoryclient.h"
#include "features/inventory/model/inventorycolumns.h"
#include "features/profiles/client/groupentryprompt.h"

#include "data/dataset/field.h"
#include "ui/messagepresenter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace GroupCols = InventoryTables::InventoryMarketingCols;

namespace {

/// The inventory's own groups are of marketing type 1.
constexpr qint64 InventoryGroupType = 1;

} // namespace

TfrInvtryGroups::TfrInvtryGroups(TdmInventoryClient &inventory, QWidget *parent)
    : QWidget(parent)
    , m_inv(inventory)
{
    setObjectName(QStringLiteral("frInvtryGroups"));
    gGroups = new QTableWidget(0, 1, this);
    gGroups->setObjectName(QStringLiteral("gGroups"));
    gGroups->setHorizontalHeaderLabels({tr("Group Name")});
    gGroups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gGroups->setSelectionBehavior(QAbstractItemView::SelectRows);
    gGroups->setSelectionMode(QAbstractItemView::SingleSelection);
    gGroups->horizontalHeader()->setStretchLastSection(true);
    btnAdd = new QPushButton(tr("Add"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnModify = new QPushButton(tr("Modify"), this);
    btnModify->setObjectName(QStringLiteral("btnModify"));
    btnDelete = new QPushButton(tr("Delete"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnAdd, btnModify, btnDelete})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gGroups);
    layout->addLayout(buttons);

    connect(btnAdd, &QPushButton::clicked, this, [this] { addGroup(); });
    connect(btnModify, &QPushButton::clicked, this, [this] { modifyGroup(); });
    connect(gGroups, &QTableWidget::cellDoubleClicked, this, [this] { modifyGroup(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { deleteGroup(); });
    // The row is negative when no cell is current, for which there is no item to read a key from.
    connect(gGroups, &QTableWidget::currentCellChanged, this, [this](int row) {
        DataSet &groups = m_inv.cdsInvGroups();
        if (row >= 0 && groups.isActive())
            groups.locate(GroupCols::INVMARKETINGNO, {gGroups->item(row, 0)->data(Qt::UserRole)});
    });
}

void TfrInvtryGroups::LoadFrameFromData()
{
    // Emptying and refilling the table can change its current cell. The handler connected in the
    // constructor would then move the dataset cursor, and selectCurrentRow() would no longer find
    // the row that was current before.
    const QSignalBlocker quiet(gGroups);
    gGroups->setRowCount(0);
    DataSet &groups = m_inv.cdsInvGroups();
    if (!groups.isActive())
        return;
    // Reading goes through a clone with a cursor of its own, so walking to the end leaves the
    // module's current row alone.
    DataSet rows;
    rows.cloneCursor(groups, true);
    for (rows.first(); !rows.eof(); rows.next()) {
        const int r = gGroups->rowCount();
        gGroups->insertRow(r);
        auto *item = new QTableWidgetItem(rows.fieldByName(GroupCols::MARKETINGVALUE).asString());
        item->setData(Qt::UserRole, rows.fieldByName(GroupCols::INVMARKETINGNO).value());
        gGroups->setItem(r, 0, item);
    }
    selectCurrentRow();
}

void TfrInvtryGroups::selectCurrentRow()
{
    DataSet &groups = m_inv.cdsInvGroups();
    if (!groups.isActive() || groups.isEmpty())
        return;
    const QVariant key = groups.fieldByName(GroupCols::INVMARKETINGNO).value();
    for (int r = 0; r < gGroups->rowCount(); ++r)
        if (gGroups->item(r, 0)->data(Qt::UserRole) == key) {
            // The inner blocker restores the state it found, so the one in LoadFrameFromData()
            // stays in force when the call comes from there.
            const QSignalBlocker quiet(gGroups);
            gGroups->setCurrentCell(r, 0);
        }
}

void TfrInvtryGroups::SetControlsReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    for (QPushButton *b : {btnAdd, btnModify, btnDelete})
        b->setEnabled(!readOnly);
}

// Returns false only if the dialog is cancelled, in which case neither the dataset nor the table
// is touched. An answer of " vip tour " is stored as "VIP TOUR".
bool TfrInvtryGroups::editGroup(bool isNew)
{
    DataSet &groups = m_inv.cdsInvGroups();
    GroupEntryPrompt::Request request;
    request.parent = this;
    request.kind = GroupNames::Kind::Inventory;
    request.groups = &groups;
    request.keyField = GroupCols::INVMARKETINGNO;
    request.valueField = GroupCols::MARKETINGVALUE;
    request.isNew = isNew;
    if (!isNew)
        request.text = groups.fieldByName(GroupCols::MARKETINGVALUE).asString();
    const GroupEntryPrompt::Answer answer = GroupEntryPrompt::Ask(request);
    if (!answer.accepted)
        return false;
    const QString value = answer.text.trimmed().toUpper();
    if (isNew) {
        m_inv.AppendGroup(value);
    } else {
        groups.edit();
        groups.fieldByName(GroupCols::MARKETINGTYPE_LINKNO).setValue(InventoryGroupType);
        groups.fieldByName(GroupCols::MARKETINGVALUE).setValue(value);
        groups.post();
    }
    LoadFrameFromData();
    emit changed();
    return true;
}

void TfrInvtryGroups::addGroup()
{
    if (!m_readOnly)
        editGroup(true);
}

// The conditions are tested again here because a double click on the table leads here too, even
// while SetControlsReadOnly() has the buttons disabled.
void TfrInvtryGroups::modifyGroup()
{
    DataSet &groups = m_inv.cdsInvGroups();
    if (!m_readOnly && groups.isActive() && !groups.isEmpty())
        editGroup(false);
}

void TfrInvtryGroups::deleteGroup()
{
    DataSet &groups = m_inv.cdsInvGroups();
    if (m_readOnly || !groups.isActive() || groups.isEmpty())
        return;
    if (!MessagePresenter::instance().askYesNo(this, tr("Delete Inventory Group?")))
        return;
    // Removes the row under the dataset cursor; the reload then selects the row the cursor has
    // come to rest on, if one is left.
    groups.deleteRow();
    LoadFrameFromData();
    emit changed();
}
