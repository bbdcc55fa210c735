/*
 * Offers two separate actions on card security codes: clearing all stored codes, and switching the
 * setting that enables them. Clearing takes effect at once after a confirmation, so Cancel does
 * not bring the codes back. The setting is written only by OK, and only if the check box differs
 * from the value the dialog was opened with.
 */
#include "features/security/ui/tfmpurgeccsecuritycode.h"

#include "features/security/client/securityadminsources.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "platform/exception.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int SettingEnableCCSecurityCode = 2045;

} // namespace

// m_enabled keeps the opening value for the comparison in btnOKClick. The references to purge and
// settings are used by the button handlers, so both objects have to outlive the dialog.
TfmPurgeCCSecurityCode::TfmPurgeCCSecurityCode(CardDataPurge &purge, TdmVelorSettingsClient &settings, bool enabled,
                                               bool syncCopy, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_purge(purge)
    , m_settings(settings)
    , m_enabled(enabled)
    , m_chkCCSecCodeEnabled(new QCheckBox(tr("Enabled"), this))
    , m_btnClearCCSecCodes(new QPushButton(tr("Clear All Credit Card Security Codes"), this))
    , m_btnOK(new QPushButton(tr("OK"), this))
    , m_btnCancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("fmPurgeCCSecurityCode"));
    setWindowTitle(tr("Credit Card Settings"));
    m_chkCCSecCodeEnabled->setObjectName(QStringLiteral("chkCCSecCodeEnabled"));
    m_btnClearCCSecCodes->setObjectName(QStringLiteral("btnClearCCSecCodes"));
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_chkCCSecCodeEnabled->setChecked(enabled);
    m_btnOK->setDefault(true);

    QGroupBox *group = TitledGroup(tr("Security Code"), QStringLiteral("gbSecurityCode"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_chkCCSecCodeEnabled);
    groupLayout->addWidget(m_btnClearCCSecCodes);
    auto *layout = new QVBoxLayout(this);
    // The group box was created without being given a parent; adding it to the dialog's layout
    // makes the dialog its parent and owner.
    layout->addWidget(group);
    layout->addLayout(ButtonRow({m_btnOK, m_btnCancel}));

    connect(m_btnClearCCSecCodes, &QPushButton::clicked, this, &TfmPurgeCCSecurityCode::btnClearCCSecCodesClick);
    connect(m_btnOK, &QPushButton::clicked, this, &TfmPurgeCCSecurityCode::btnOKClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Cancel is left out of the list, so the dialog can still be closed on a synchronised copy.
    // The casts give the braced list the single element type it needs.
    for (QWidget *action : {static_cast<QWidget *>(m_chkCCSecCodeEnabled), static_cast<QWidget *>(m_btnClearCCSecCodes),
                            static_cast<QWidget *>(m_btnOK)})
        action->setEnabled(!syncCopy);
}

void TfmPurgeCCSecurityCode::btnClearCCSecCodesClick()
{
    MessagePresenter &messages = MessagePresenter::instance();
    if (!messages.askYesNo(this, tr("This WILL remove all Credit Card Security Code entries from your database.")
                                     + QStringLiteral("\n\n") + tr("Do you want to continue?")))
        return;
    // The success message follows the call inside the try block, so a failed clearing shows only
    // the error.
    try {
        m_purge.ClearCCSecurityCodes();
        messages.showInformation(this, tr("All Credit Card Security Code entries have been cleared."));
    } catch (const Exception &error) {
        messages.showError(this, error.message());
    }
}

void TfmPurgeCCSecurityCode::btnOKClick()
{
    // An unchanged box skips the write and simply closes the dialog, so OK then cannot fail on the
    // settings call.
    if (m_chkCCSecCodeEnabled->isChecked() != m_enabled) {
        try {
            // The setting is stored as the text TRUE or FALSE, not as a number.
            m_settings.ModifyVelorSettings(SettingEnableCCSecurityCode,
                                           m_chkCCSecCodeEnabled->isChecked() ? QStringLiteral("TRUE")
                                                                              : QStringLiteral("FALSE"),
                                           true);
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
            // Returning before accept() keeps the dialog open after a failed write, with the
            // user's choice still in the box.
            return;
        }
    }
    accept();
}
