/*
 * Lets the user pick a source, a target and a quantity, and closes as accepted once the question
 * is confirmed. The choice in From drives To: a new source rebuilds the target list without it and
 * clears the target, which switches Transfer off until another is picked. Nothing is moved here;
 * the caller reads the chosen numbers and the quantity after the dialog closes.
 */
#include "features/inventory/ui/tfminventoryalloc.h"

#include "ui/messagepresenter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmInventoryAlloc::TfmInventoryAlloc(ReallocationChoices choices, qint64 ownDatabase,
                                     QList<TdmInventoryClient::SyncDatabase> databases, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_choices(std::move(choices))
    , m_ownDatabase(ownDatabase)
    , m_databases(std::move(databases))
{
    setObjectName(QStringLiteral("fmInventoryAlloc"));
    setWindowTitle(tr("Re-allocate Inventory"));
    cbFrom = new QComboBox(this);
    cbFrom->setObjectName(QStringLiteral("cbFrom"));
    cbTo = new QComboBox(this);
    cbTo->setObjectName(QStringLiteral("cbTo"));
    edQuantity = new QLineEdit(QStringLiteral("1"), this);
    edQuantity->setObjectName(QStringLiteral("edQuantity"));
    edQuantity->setValidator(new QIntValidator(1, 9000, edQuantity));
    bTransfer = new QPushButton(tr("Transfer"), this);
    bTransfer->setObjectName(QStringLiteral("bTransfer"));
    bCancel = new QPushButton(tr("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bTransfer->setEnabled(false);
    cbTo->setEnabled(false);

    auto *form = new QFormLayout;
    form->addRow(tr("From"), cbFrom);
    form->addRow(tr("To"), cbTo);
    form->addRow(tr("QTY"), edQuantity);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bTransfer);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // From is filled first because it enables To when it has an entry, and a disabled To is left
    // unfilled. Both run before the signals are connected, so To is built once here.
    fillFromList();
    fillToList();
    connect(cbFrom, &QComboBox::currentIndexChanged, this, [this] { fillToList(); });
    connect(cbTo, &QComboBox::currentIndexChanged, this, [this](int index) { bTransfer->setEnabled(index >= 0); });
    connect(bTransfer, &QPushButton::clicked, this, [this] { transfer(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TfmInventoryAlloc::fillFromList()
{
    cbFrom->clear();
    // -1 when this database is not among the active ones; From then stays empty unless inactive
    // databases are added below.
    const qsizetype own = m_choices.activeNumbers.indexOf(m_ownDatabase);
    if (own >= 0)
        cbFrom->addItem(m_choices.active.at(own), m_ownDatabase);
    // The first database also hands out what the inactive ones still hold.
    if (m_ownDatabase == 1)
        for (qsizetype i = 0; i < m_choices.inactive.size(); ++i)
            cbFrom->addItem(m_choices.inactive.at(i), m_choices.inactiveNumbers.value(i));
    if (cbFrom->count() > 0) {
        cbFrom->setCurrentIndex(0);
        cbTo->setEnabled(true);
    }
}

void TfmInventoryAlloc::fillToList()
{
    if (!cbTo->isEnabled())
        return;
    cbTo->clear();
    for (const TdmInventoryClient::SyncDatabase &database : std::as_const(m_databases))
        if (database.active && database.number != FromDatabase())
            cbTo->addItem(database.title, database.number);
    // Adding to an empty combo box selects its first item, so the selection is cleared to make the
    // user choose a target.
    cbTo->setCurrentIndex(-1);
    bTransfer->setEnabled(false);
}

qint64 TfmInventoryAlloc::FromDatabase() const
{
    // 0 stands for no choice, here and in ToDatabase.
    return cbFrom->currentIndex() >= 0 ? cbFrom->currentData().toLongLong() : 0;
}

qint64 TfmInventoryAlloc::ToDatabase() const
{
    return cbTo->currentIndex() >= 0 ? cbTo->currentData().toLongLong() : 0;
}

int TfmInventoryAlloc::Quantity() const
{
    return edQuantity->text().trimmed().toInt();
}

void TfmInventoryAlloc::transfer()
{
    // Checked again because a validator lets an unfinished text stand while typing: an emptied
    // edit reads as 0 and stops here.
    if (Quantity() < 1 || Quantity() > 9000 || ToDatabase() <= 0)
        return;
    const QString question = edQuantity->text().trimmed() + u' ' + tr("Inventory will be transferred to") + u' '
        + cbTo->currentText() + QStringLiteral(". ") + tr("Continue?");
    if (MessagePresenter::instance().askOkCancel(this, question))
        accept();
}
