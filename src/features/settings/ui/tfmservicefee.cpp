/*
 * Edits the default service fee vendor and amount, kept as two numbered settings. The values are
 * loaded at the first show, after which a change flag follows the user's edits. OK and the
 * question asked on closing both store through Validate, so the vendor check holds on either path,
 * and a synchronised copy stores nothing.
 */
#include "features/settings/ui/tfmservicefee.h"

#include "features/settings/client/tdmvelorsettingsclient.h"
#include "platform/exception.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "ui/savebeforeclosing.h"
#include "ui/tvlprofileedit.h"
#include "ui/velorctl.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const int VendorSetting = 2014;
const int AmountSetting = 2015;

// The whole number a setting holds; `fallback` when it is missing or holds none.
qint64 wholeSetting(TdmVelorSettingsClient &settings, int number, qint64 fallback)
{
    // toLongLong accepts only a complete whole number: " 12 " gives 12 after trimming, while
    // "12.5" or an empty text gives the fallback.
    bool ok = false;
    const qint64 value = settings.GetVelorSettingsValue(number, QString()).trimmed().toLongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

TfmServiceFee::TfmServiceFee(const Sources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmServiceFee"));
    setWindowTitle(tr("Service Fee"));
    m_vendor = Named(new TVLProfileEdit, "peVendor");
    m_vendor->SetProfileTypes(int(ProfileTypeValue::prVendor));
    m_vendor->SetAllowNew(false);
    m_vendor->setMinimumWidth(260);
    if (m_sources.selectProfile)
        m_vendor->SetDataset(m_sources.selectProfile);
    m_amount = Named(new TDecimalEdit, "eAmount");
    m_amount->SetDecimals(2);
    m_amount->setMaximumWidth(120);
    m_ok = NamedButton(this, "bOK", tr("OK"));
    m_ok->setDefault(true);
    m_cancel = NamedButton(this, "bCancel", tr("Cancel"));

    auto *fields = new QWidget;
    FieldRowBuilder(fields)
        .row(tr("Default Service Fee Vendor:"), m_vendor)
        .row(tr("Default Service Fee Amount:"), m_amount);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    layout->addStretch();
    layout->addLayout(ButtonRow({m_ok, m_cancel}));

    // Both signals also fire when the controls are filled from code, which is why showSettings
    // lowers the flag after loading.
    connect(m_vendor, &TVLProfileEdit::OnValueChanged, this, [this] { m_changed = true; });
    connect(m_amount, &QLineEdit::textChanged, this, [this] { m_changed = true; });
    connect(m_ok, &QPushButton::clicked, this, &TfmServiceFee::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (m_sources.syncCopy)
        SetReadOnlyMode(true);
}

TfmServiceFee::~TfmServiceFee() = default;

void TfmServiceFee::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // A window can be shown more than once, and loading again would overwrite what the user has
    // entered since.
    if (m_shown)
        return;
    m_shown = true;
    showSettings();
}

void TfmServiceFee::showSettings()
{
    showStoredVendor();
    m_amount->SetValue(wholeSetting(*m_sources.settings, AmountSetting, 0));
    m_changed = false;
}

// A missing setting is passed on as -1. An Exception raised for the stored vendor is reported here
// and goes no further, so showSettings still loads the amount and the dialog stays usable for
// choosing another vendor.
void TfmServiceFee::showStoredVendor()
{
    try {
        m_vendor->SetProfileNo(wholeSetting(*m_sources.settings, VendorSetting, -1));
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(
            this, error.message() + QStringLiteral("\r\n")
                      + tr("The Default Service Fee Vendor no longer exists. Please select another Default Service "
                           "Fee Vendor."));
    }
}

bool TfmServiceFee::vendorValid()
{
    // No vendor is a valid choice; typed text must name one vendor profile.
    if (m_vendor->text().trimmed().isEmpty())
        return true;
    if (!m_vendor->Unresolved() && m_vendor->HasValidValue())
        return true;
    // Several matches are down for the user to choose from.
    if (m_vendor->Choosing())
        return false;
    MessagePresenter::instance().showError(this, tr("No Matching Vendor Profiles Found."));
    // Focus is moved only to a field that can take it.
    if (m_vendor->isVisible() && m_vendor->isEnabled())
        m_vendor->setFocus();
    return false;
}

// An empty vendor field becomes 0 and is stored as an empty text, which wholeSetting later reads
// back as -1, meaning no vendor. The amount is stored in hundredths: 25.00 is written as "2500".
void TfmServiceFee::storeSettings()
{
    const qint64 vendor = m_vendor->text().trimmed().isEmpty() ? 0 : m_vendor->Value();
    const qint64 hundredths = m_amount->Value();
    TdmVelorSettingsClient &settings = *m_sources.settings;
    settings.ModifyVelorSettings(VendorSetting, vendor >= 1 ? QString::number(vendor) : QString(), false);
    settings.ModifyVelorSettings(AmountSetting, QString::number(hundredths), true);
    // Lowered once both settings are handed over, so that closing after OK does not ask about
    // saving again.
    m_changed = false;
}

bool TfmServiceFee::Validate()
{
    if (m_sources.syncCopy || !vendorValid())
        return false;
    storeSettings();
    return true;
}

// Closes at once when there is nothing to save. Otherwise Validate is handed over as the save
// action, and it returns false for a vendor text that names no profile.
bool TfmServiceFee::FormCloseQuery()
{
    if (!m_changed || m_sources.syncCopy)
        return true;
    BringFormToFront();
    return SaveBeforeClosing::Ask(this, [this] { return Validate(); });
}

void TfmServiceFee::SetColors(const QColor &color)
{
    colorOwnedEdits(color);
}

// Only OK is switched along with the fields; Cancel remains available.
void TfmServiceFee::SetControlsEnabled(bool enabled)
{
    setOwnedEditsReadOnly(!enabled);
    m_ok->setEnabled(enabled);
}
