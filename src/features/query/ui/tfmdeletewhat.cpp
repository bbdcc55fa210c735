/*
 * Asks the user which of two kinds of record to delete and answers the choice as a TDeleteWhat.
 * The manager decides what the two radio buttons and the two counts stand for, so SetManager comes
 * first, then the count setters, then the showing, and DeleteWhat is read after the dialog closes.
 * Both managers share the same two count fields, which is why each setter checks the manager
 * before it writes.
 */
#include "features/query/ui/tfmdeletewhat.h"

#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Bevel1 is declared before the radio buttons in the class, so it already exists when they take it
// as their parent.
TfmDeleteWhat::TfmDeleteWhat(QWidget *parent)
    : TfmKSBase(parent, true), Bevel1(new QFrame(this)), rbDel1(new QRadioButton(Bevel1)),
      rbDel2(new QRadioButton(Bevel1)), Button1(new QPushButton(tr("OK"), this)),
      Button2(new QPushButton(tr("Cancel"), this)), m_choices(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("fmDeleteWhat"));
    setWindowTitle(tr("Please Select What To Delete:"));
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::StyledPanel);
    rbDel1->setObjectName(QStringLiteral("rbDel1"));
    rbDel2->setObjectName(QStringLiteral("rbDel2"));
    // These two captions are replaced by setCaptions at the end of the constructor.
    rbDel1->setText(tr("Delete X selected Passengers"));
    rbDel2->setText(tr("Delete X selected Profiles"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1->setDefault(true);
    Button1->setEnabled(false);
    m_choices->addButton(rbDel1);
    m_choices->addButton(rbDel2);

    auto *choices = new QVBoxLayout(Bevel1);
    choices->addWidget(rbDel1);
    choices->addWidget(rbDel2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Bevel1);
    layout->addLayout(buttons);

    // Uses clicked, which only a user's action sends, so the unchecking in showEvent cannot enable
    // OK.
    connect(rbDel1, &QRadioButton::clicked, Button1, [this] { Button1->setEnabled(true); });
    connect(rbDel2, &QRadioButton::clicked, Button1, [this] { Button1->setEnabled(true); });
    connect(Button1, &QPushButton::clicked, this, &TfmDeleteWhat::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    setCaptions();
}

void TfmDeleteWhat::SetManager(TManager manager)
{
    // Checked before anything is stored, so a refused manager leaves the previous one in place. An
    // accepted one keeps the old counts, which hold until the setters run again.
    if (manager != TManager::mProfile && manager != TManager::mInventory)
        throw Exception(QStringLiteral("Manager not supported"));
    m_manager = manager;
    setCaptions();
}

void TfmDeleteWhat::setCaptions()
{
    if (m_manager == TManager::mProfile) {
        rbDel1->setText(tr("Delete selected Travelers, but keep the Profiles"));
        rbDel2->setText(tr("Delete selected Profiles and Travelers"));
    } else {
        rbDel1->setText(tr("Delete Inventory Details from selected Inventory Records"));
        rbDel2->setText(tr("Delete selected Inventory Records entirely"));
    }
}

void TfmDeleteWhat::requireManager(TManager manager) const
{
    if (m_manager != manager)
        throw Exception(QStringLiteral("Invalid Manager in use"));
}

// A count of 0 or less disables the choice. Before a setter has run, its button is enabled while
// the count is 0, a case that Button1Click catches.
void TfmDeleteWhat::setCount(int &field, QRadioButton *choice, int count)
{
    field = count;
    choice->setEnabled(count > 0);
}

void TfmDeleteWhat::SetPassengerCount(int count)
{
    requireManager(TManager::mProfile);
    setCount(m_count1, rbDel1, count);
}

void TfmDeleteWhat::SetProfileCount(int count)
{
    requireManager(TManager::mProfile);
    setCount(m_count2, rbDel2, count);
}

void TfmDeleteWhat::SetInventoryDtlCount(int count)
{
    requireManager(TManager::mInventory);
    setCount(m_count1, rbDel1, count);
}

void TfmDeleteWhat::SetInventoryCount(int count)
{
    requireManager(TManager::mInventory);
    setCount(m_count2, rbDel2, count);
}

// Clears the choice on showing rather than on closing, so DeleteWhat can still read the buttons
// after the dialog has closed.
void TfmDeleteWhat::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    setCaptions();
    // An exclusive group keeps one button checked; lift it to clear both.
    m_choices->setExclusive(false);
    rbDel1->setChecked(false);
    rbDel2->setChecked(false);
    m_choices->setExclusive(true);
    Button1->setEnabled(false);
}

void TfmDeleteWhat::Button1Click()
{
    const bool first = rbDel1->isChecked();
    const bool second = rbDel2->isChecked();
    // The dialog stays open here, so the user can pick the other kind or cancel.
    if ((first && m_count1 == 0) || (second && m_count2 == 0)) {
        MessagePresenter::instance().showInformation(this, tr("Nothing to delete"));
        return;
    }
    if (first || second) {
        accept();
        return;
    }
    // Reached only when neither button is checked. OK is disabled in that state, so this answers a
    // direct call of the method.
    MessagePresenter::instance().showInformation(
        this, tr("You must first select exactly what to delete.\r\n\r\n%1\r\nor\r\n%2").arg(rbDel1->text(), rbDel2->text()));
}

// Needs both an accepted result and a positive count. Under the inventory manager, the first
// button with a count of 3 gives dwInventoryDetail; with a count of 0 it gives dwNone.
TDeleteWhat TfmDeleteWhat::DeleteWhat() const
{
    if (result() != QDialog::Accepted)
        return TDeleteWhat::dwNone;
    const bool profile = m_manager == TManager::mProfile;
    if (rbDel1->isChecked() && m_count1 > 0)
        return profile ? TDeleteWhat::dwPassenger : TDeleteWhat::dwInventoryDetail;
    if (rbDel2->isChecked() && m_count2 > 0)
        return profile ? TDeleteWhat::dwProfile : TDeleteWhat::dwInventory;
    return TDeleteWhat::dwNone;
}
