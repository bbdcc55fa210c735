/*
 * Deletes profile credit cards by expiration date, optionally with those that have none, after
 * checking the date and asking for confirmation. The button handler does all the work through
 * CardDataPurge and reports the number of deleted cards. The dialog stays open afterwards, and
 * Close is the one control of the five that stays enabled on a synchronised copy.
 */
#include "features/security/ui/tfmpurgecreditcards.h"

#include "features/security/client/securityadminsources.h"
#include "platform/exception.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Keeps a reference to purge, which has to live as long as the dialog.
TfmPurgeCreditCards::TfmPurgeCreditCards(CardDataPurge &purge, bool syncCopy, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_purge(purge)
    , m_lPurgeDate(new QLabel(tr("Purge Credit Card Numbers As Of (Expiration Date)"), this))
    , m_dePurgeDate(new TVlDateEdit(this))
    , m_ckPurgeBlank(new QCheckBox(tr("Purge Credit Cards with blank expiration date"), this))
    , m_btnPurge(new QPushButton(tr("Purge"), this))
    , m_btnClose(new QPushButton(tr("Close"), this))
{
    setObjectName(QStringLiteral("fmPurgeCreditCards"));
    setWindowTitle(tr("Purge Profile Credit Cards"));
    m_lPurgeDate->setObjectName(QStringLiteral("lPurgeDate"));
    m_dePurgeDate->setObjectName(QStringLiteral("dePurgeDate"));
    m_ckPurgeBlank->setObjectName(QStringLiteral("ckPurgeBlank"));
    m_btnPurge->setObjectName(QStringLiteral("btnPurge"));
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_lPurgeDate->setBuddy(m_dePurgeDate);

    auto *fields = new QWidget(this);
    FieldRowBuilder rows(fields);
    rows.layout()->addRow(m_lPurgeDate, m_dePurgeDate);
    rows.row(m_ckPurgeBlank);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    layout->addLayout(ButtonRow({m_btnPurge, m_btnClose}));

    connect(m_btnPurge, &QPushButton::clicked, this, &TfmPurgeCreditCards::btnPurgeClick);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // A synchronised copy gets its cards from the main database.
    for (QWidget *action : {static_cast<QWidget *>(m_lPurgeDate), static_cast<QWidget *>(m_dePurgeDate),
                            static_cast<QWidget *>(m_btnPurge), static_cast<QWidget *>(m_ckPurgeBlank)})
        action->setEnabled(!syncCopy);
}

// Each check returns before anything is deleted, and the deletion runs only after a yes. Errors
// thrown on the way are shown and leave the dialog open.
void TfmPurgeCreditCards::btnPurgeClick()
{
    MessagePresenter &messages = MessagePresenter::instance();
    try {
        const QDate date = m_dePurgeDate->Date();
        // A date is required even if the user only wants to remove cards with a blank expiration
        // date, because both conditions go into one call.
        if (date.isNull()) {
            m_dePurgeDate->setFocus();
            messages.showError(this, tr("Enter Purge As Of Date."));
            return;
        }
        // Today is the latest date accepted, so cards with a later expiration date cannot be
        // reached by mistake.
        if (date > QDate::currentDate()) {
            m_dePurgeDate->setFocus();
            messages.showError(this, tr("Expiration date cannot be later than current date."));
            return;
        }
        // Read once and used for both the question and the call, so what the user confirms is what
        // is requested. With the box ticked, the question also names the cards with a blank date.
        const bool blank = m_ckPurgeBlank->isChecked();
        const QString what = blank ? tr("Profile Credit Cards with blank Expiration Date or Expiration Date as of ")
                                   : tr("Profile Credit Cards with Expiration Date as of ");
        if (!messages.askYesNo(this, what + m_dePurgeDate->text() + tr(" will be deleted. Continue?")))
            return;
        const qint64 count = m_purge.DeleteProfileCC(date, blank);
        messages.showInformation(this, QString::number(count) + tr(" records purged."));
    } catch (const Exception &error) {
        messages.showError(this, error.message());
    }
}
