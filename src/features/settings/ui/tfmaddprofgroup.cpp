/*
 * Lets the user enter or change one group line of a GroupDisplayRows list. LoadDataSet must come
 * first: it remembers the list, the mode and the loaded name, and fills the fields. Validate then
 * checks the input against that list and, if all is well, writes the line itself through
 * writeLine. The pairs from kindBoxes tie each check box to its column for loading, checking and
 * writing alike.
 */
#include "features/settings/ui/tfmaddprofgroup.h"

#include "data/dataset/field.h"
#include "features/settings/client/groupdisplayrows.h"
#include "features/settings/model/settingscolumns.h"
#include "ui/messagepresenter.h"
#include "util/smartcap.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace GroupsCols = SettingsTables::GroupsCols;

TfmAddProfGroup::TfmAddProfGroup(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmAddProfGroup"));
    setWindowTitle(tr("Group Entry"));
    edGroup = new QLineEdit(this);
    edGroup->setObjectName(QStringLiteral("edGroup"));
    edGroup->setMaxLength(128);
    const auto box = [this](const QString &caption, const char *name) {
        auto *made = new QCheckBox(caption, this);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    chAgent = box(tr("Agent"), "chAgent");
    chClient = box(tr("Client"), "chClient");
    chVendor = box(tr("Vendor"), "chVendor");
    chOther = box(tr("Other"), "chOther");
    chInvoice = box(tr("Invoice"), "chInvoice");
    chPayment = box(tr("Payment"), "chPayment");
    chResCard = box(tr("Res Card"), "chResCard");
    chInventory = box(tr("Inventory"), "chInventory");
    chkActive = box(tr("Active"), "chkActive");
    auto *areas = new QGroupBox(tr("Show Group Name in the following group drop-down lists:"), this);
    auto *areaGrid = new QGridLayout(areas);
    const QList<QCheckBox *> order{chAgent, chClient, chVendor, chOther, chInvoice, chPayment, chResCard, chInventory};
    // Four boxes to a row: chInvoice at index 4 lands in row 1, column 0.
    for (int i = 0; i < order.size(); ++i)
        areaGrid->addWidget(order[i], i / 4, i % 4);
    pnlInventory = new QGroupBox(tr("Linked Inventory Group IDs"), this);
    pnlInventory->setObjectName(QStringLiteral("pnlInventory"));
    gGroupID = new QListWidget(pnlInventory);
    gGroupID->setObjectName(QStringLiteral("gGroupID"));
    (new QVBoxLayout(pnlInventory))->addWidget(gGroupID);
    // Stays hidden until LoadDataSet gets inventory IDs for an existing group.
    pnlInventory->hide();
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *form = new QFormLayout;
    form->addRow(tr("Group Name"), edGroup);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(areas);
    layout->addWidget(chkActive);
    layout->addWidget(pnlInventory);
    layout->addLayout(buttons);
    resize(520, sizeHint().height());

    // The name is kept in capitals, as typed.
    connect(edGroup, &QLineEdit::textEdited, edGroup, [this](const QString &text) {
        // Text already in capitals is left alone, which spares the user a needless cursor reset.
        if (text == text.toUpper())
            return;
        // setText moves the cursor to the end, so its place is saved and put back; otherwise
        // typing in the middle of a name would jump. setText does not emit textEdited, so this
        // handler is not entered again.
        const int cursor = edGroup->cursorPosition();
        edGroup->setText(text.toUpper());
        edGroup->setCursorPosition(cursor);
    });
    connect(btnOK, &QPushButton::clicked, this, &TfmAddProfGroup::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The numbers choose the column through GroupDisplayRows::KindColumn, so they must agree with it.
// They are not the display order: chVendor is shown third but has kind 4, and 7 is not used here.
QList<std::pair<QCheckBox *, qint64>> TfmAddProfGroup::kindBoxes() const
{
    return {{chAgent, 1}, {chClient, 2}, {chOther, 3}, {chVendor, 4},
            {chInvoice, 5}, {chPayment, 6}, {chResCard, 8}, {chInventory, 9}};
}

// Keeps only the address of rows, which must therefore outlive the dialog's use.
void TfmAddProfGroup::LoadDataSet(GroupDisplayRows &rows, const QStringList &inventoryGroupIds, bool isNew)
{
    m_rows = &rows;
    m_isNew = isNew;
    DataSet &lines = rows.Rows();
    // An empty list has no current line to read, so the fields start as for a new group.
    if (isNew || lines.isEmpty()) {
        edGroup->clear();
        for (const auto &[check, kind] : kindBoxes())
            check->setChecked(false);
        chkActive->setChecked(true);
    } else {
        edGroup->setText(lines.fieldByName(GroupsCols::Groups).asString());
        for (const auto &[check, kind] : kindBoxes())
            check->setChecked(lines.fieldByName(GroupDisplayRows::KindColumn(kind)).asString() == GroupDisplayRows::Mark);
        chkActive->setChecked(lines.fieldByName(GroupsCols::IsActive).asString() == u"Y");
    }
    // Kept as the key of the line: Validate uses it to see a rename, writeLine to find the line
    // again.
    m_loadedName = edGroup->text();
    gGroupID->clear();
    gGroupID->addItems(inventoryGroupIds);
    if (!isNew && !inventoryGroupIds.isEmpty()) {
        pnlInventory->show();
        // The panel adds height, so the dialog grows to its new size hint while its width stays.
        resize(width(), sizeHint().height() + 5);
    }
    edGroup->setFocus();
}

// Always returns false, so that a check can show its message, set the focus and fail in one
// statement.
bool TfmAddProfGroup::refuse(const QString &message, QWidget *field, bool information)
{
    if (information)
        MessagePresenter::instance().showInformation(this, message);
    else
        MessagePresenter::instance().showError(this, message);
    field->setFocus();
    return false;
}

bool TfmAddProfGroup::Validate()
{
    // Blanks at either end are dropped before the checks, so a name of spaces only counts as
    // blank.
    const QString name = edGroup->text().toUpper().trimmed();
    if (name.isEmpty())
        return refuse(tr("%1 cannot be blank.").arg(SmartCapEdit::CapitalizeWords(tr("Group"))), edGroup);
    // An existing group that keeps its name would find itself in the list, so the search is left
    // out then. Loaded as "VIP" and saved as "VIP" passes; changed to "STAFF" it is looked up.
    if ((m_isNew || name != m_loadedName) && m_rows && m_rows->Contains(name))
        return refuse(tr("%1 already exists.").arg(SmartCapEdit::CapitalizeWords(name)), edGroup);
    bool offered = false;
    // One ticked box is enough. The Active box is not among the kind boxes and does not count.
    for (const auto &[check, kind] : kindBoxes())
        offered = offered || check->isChecked();
    if (!offered)
        return refuse(tr("Please select which areas to show this Group"), chAgent, true);
    // Reached only when each check has passed, so a refused entry leaves the list untouched.
    writeLine(name);
    return true;
}

void TfmAddProfGroup::writeLine(const QString &name)
{
    if (!m_rows)
        return;
    // Read before the filter is switched off below, so that the same view can be restored after
    // posting.
    const bool activeOnly = m_rows->ActiveOnly();
    DataSet &lines = m_rows->Rows();
    // Searches by the loaded name because the line still holds it, even when the user has typed
    // another. If it is not found, the entry is appended as a new line.
    if (!m_isNew && m_rows->Locate(m_loadedName)) {
        lines.edit();
    } else {
        // The filter is off while the new line is added, so an inactive group is not hidden
        // halfway through writing.
        lines.setFiltered(false);
        lines.append();
    }
    lines.fieldByName(GroupsCols::Groups).setAsString(name);
    lines.fieldByName(GroupsCols::IsActive).setAsString(chkActive->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    // Unticked kinds are written as empty text, which clears a mark the line had before.
    for (const auto &[check, kind] : kindBoxes())
        lines.fieldByName(GroupDisplayRows::KindColumn(kind)).setAsString(check->isChecked() ? GroupDisplayRows::Mark : QString());
    lines.post();
    const QString written = name;
    // Restoring the filter can move the current line, hence the locate after it.
    m_rows->RestoreFilter(activeOnly);
    // The list stands on the line written when it is shown.
    lines.locate(GroupsCols::Groups, {written});
}
