/*
 * Asks for a kind of record and a date, then has CardDataPurge mask the card numbers of that kind
 * up to the date. The MaskKinds table drives the form: it fills the combo box, whose item data
 * carries the type number, and maskKind() turns that number back into the table row for the date
 * label, the confirmation and the call. The dialog stays open after a run, so another kind can be
 * masked next.
 */
#include "features/security/ui/tfmpurgeccnumber.h"

#include "features/security/client/securityadminsources.h"
#include "platform/exception.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One row of the table: the type number passed to PurgeCCNumber and three texts. They are only
// marked for translation here, and tr() translates them when they are used. The confirmation ends
// in a blank because the date is appended directly to it.
struct MaskKind
{
    int type;
    const char *item;
    const char *dateSuffix;
    const char *confirmation;
};

// The kinds in the order offered; payments and commission tracking belong to databases of this program alone.
const MaskKind MaskKinds[] = {
    {1, QT_TRANSLATE_NOOP("TfmPurgeCCNumber", "Payments (CC, CC Merchant)"),
     QT_TRANSLATE_NOOP("TfmPurgeCCNumber", "(Payment Date)"),
     QT_TRANSLATE_NOOP("TfmPurgeCCNumber", "Payments (CC, CC Merchant) with Payment Date as of ")},
    {4, QT_TRANSLATE_NOOP("TfmPurgeCCNumber", "Booking Comm Track CC Numbers"),
     QT_TRANSLATE_NOOP("TfmPurgeCCNumber", "(Depart Date)"),
     QT_TRANSLATE_NOOP("TfmPurgeCCNumber", "Booking Comm Track CC Numbers with Depart Date as of ")},
    {2, QT_TRANSLATE_NOOP("TfmPurgeCCNumber", "Reservation Deposit CC Numbers"),
     QT_TRANSLATE_NOOP("TfmPurgeCCNumber", "(Deposit Due Date)"),
     QT_TRANSLATE_NOOP("TfmPurgeCCNumber", "Reservation Deposit CC Numbers with Deposit Due Date as of ")},
};

// Looks up by type number, not by position, since the numbers are not in table order. Gives null
// for an unknown type, such as the 0 that an empty combo box yields.
const MaskKind *maskKind(int type)
{
    for (const MaskKind &kind : MaskKinds) {
        if (kind.type == type)
            return &kind;
    }
    return nullptr;
}

} // namespace

// Keeps a reference to purge, which therefore has to outlive the dialog.
TfmPurgeCCNumber::TfmPurgeCCNumber(CardDataPurge &purge, bool sharedWithBackOffice, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_purge(purge)
    , m_cbRecordType(new QComboBox(this))
    , m_lPurgeDate(new QLabel(this))
    , m_dePurgeDate(new TVlDateEdit(this))
    , m_btnPurge(new QPushButton(tr("Mask"), this))
    , m_btnClose(new QPushButton(tr("Close"), this))
{
    setObjectName(QStringLiteral("fmPurgeCCNumber"));
    setWindowTitle(tr("Mask Credit Card Numbers"));
    m_cbRecordType->setObjectName(QStringLiteral("cbRecordType"));
    m_lPurgeDate->setObjectName(QStringLiteral("lPurgeDate"));
    m_dePurgeDate->setObjectName(QStringLiteral("dePurgeDate"));
    m_btnPurge->setObjectName(QStringLiteral("btnPurge"));
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    for (const MaskKind &kind : MaskKinds) {
        // With a shared database only type 2, the reservation deposits, is offered.
        if (!sharedWithBackOffice || kind.type == 2)
            m_cbRecordType->addItem(tr(kind.item), kind.type);
    }
    m_cbRecordType->setCurrentIndex(0);

    auto *fields = new QWidget(this);
    FieldRowBuilder rows(fields);
    rows.row(tr("Records to Mask"), m_cbRecordType);
    rows.layout()->addRow(m_lPurgeDate, m_dePurgeDate);
    m_lPurgeDate->setBuddy(m_dePurgeDate);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    layout->addLayout(ButtonRow({m_btnPurge, m_btnClose}));

    connect(m_cbRecordType, &QComboBox::currentIndexChanged, this, [this] { recordTypeChanged(); });
    connect(m_btnPurge, &QPushButton::clicked, this, &TfmPurgeCCNumber::btnPurgeClick);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The first item was already selected before the signal was connected, so the label gets its
    // first text from this direct call.
    recordTypeChanged();
}

// Names the date that counts for the chosen kind: type 2 gives "Purge As Of (Deposit Due Date)".
void TfmPurgeCCNumber::recordTypeChanged()
{
    if (const MaskKind *kind = maskKind(m_cbRecordType->currentData().toInt()))
        m_lPurgeDate->setText(tr("Purge As Of") + u' ' + tr(kind->dateSuffix));
}

void TfmPurgeCCNumber::btnPurgeClick()
{
    MessagePresenter &messages = MessagePresenter::instance();
    const MaskKind *kind = maskKind(m_cbRecordType->currentData().toInt());
    if (!kind)
        return;
    // Errors thrown by the masking call are shown as a message, and the dialog stays open for
    // another attempt.
    try {
        const QDate date = m_dePurgeDate->Date();
        if (date.isNull()) {
            m_dePurgeDate->setFocus();
            messages.showError(this, tr("Enter Mask As Of Date"));
            return;
        }
        // Today itself is accepted; only later dates are refused.
        if (date > QDate::currentDate()) {
            m_dePurgeDate->setFocus();
            messages.showError(this, tr("Mask As Of Date cannot be later than today."));
            return;
        }
        // The question names the kind and the date as displayed, for example "Payments (CC, CC
        // Merchant) with Payment Date as of", the date, then "will be masked. Continue?". Nothing
        // is masked before a yes.
        if (!messages.askYesNo(this, tr(kind->confirmation) + m_dePurgeDate->text() + tr(" will be masked. Continue?")))
            return;
        const qint64 count = m_purge.PurgeCCNumber(kind->type, date);
        messages.showInformation(this, QString::number(count) + tr(" records masked."));
    } catch (const Exception &error) {
        messages.showError(this, error.message());
    }
}
