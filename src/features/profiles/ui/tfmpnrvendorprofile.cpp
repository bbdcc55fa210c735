/*
 * Builds a profile editor for one new vendor, fills its General tab and side datasets from
 * imported booking data, runs it modally and reports the saved record number through a callback.
 * CreateVendorProfile drives the sequence: a new record is loaded, its type set, the tab laid out
 * for that type, and only then are values written. PrefillNewVendor puts the booking's values in
 * first and lets airline texts overwrite them where asked. Ok and Apply share the callback but
 * differ on failure: Ok closes the editor, Apply leaves it open. The m_closing flag links the Ok
 * path to the close query.
 */
#include "features/profiles/ui/tfmpnrvendorprofile.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/newvendorprofileeditor.h"
#include "features/profiles/client/newvendorprofilerows.h"
#include "features/profiles/client/supplierconnectionproviders.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileairlineclient.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "platform/exception.h"
#include "ui/comboboxfuncs.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/lettercase.h"
#include "util/smartcap.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// Replaces the click handlers of buttons the base editor has already created, looking them up by
// object name; a button that is not found is passed over.
TfmPNRVendorProfile::TfmPNRVendorProfile(const ProfileFormContext &context, const Lookups &lookups)
    : TfmProfileDSP(context), m_lookups(lookups)
{
    setObjectName(QStringLiteral("fmPNRVendorProfile"));
    // The booking's code stays the interface ID: none is generated.
    SetOverrideAutoGenIntID(true);
    SetIsModal(true);
    // Ok and Apply of this editor hand the saved vendor on.
    if (auto *ok = findChild<QPushButton *>(QStringLiteral("btnOk"))) {
        // Disconnecting with null receiver and slot drops every handler attached to the click so
        // far. Without it an inherited handler would run beside okClick, and one press could start
        // two saves.
        disconnect(ok, &QPushButton::clicked, nullptr, nullptr);
        connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    }
    if (auto *apply = findChild<QPushButton *>(QStringLiteral("btnApply"))) {
        // The same replacement for Apply; applyClick calls the inherited btnApplyClick itself, so
        // the base behaviour is kept and the callback added after it.
        disconnect(apply, &QPushButton::clicked, nullptr, nullptr);
        connect(apply, &QPushButton::clicked, this, [this] { applyClick(); });
    }
}

// The editor lives only for this call. An exception from the pre-fill, such as an unknown supplier
// provider, leaves before the window is shown and reaches the caller. The callback may have run
// through Apply whatever the result says, so the result tells only how the window was closed.
bool TfmPNRVendorProfile::CreateVendorProfile(const ProfileFormContext &context, const Lookups &lookups,
                                              const NewVendorPrefill &prefill,
                                              std::function<void(qint64 profileNo)> saved, QWidget *parent)
{
    std::unique_ptr<TfmPNRVendorProfile> form(
        TfmBaseProfile::NewProfile<TfmPNRVendorProfile>(context, QStringLiteral("V"), lookups));
    // The Qt::Dialog flag is passed again because setParent would otherwise turn the editor into a
    // plain child widget inside the parent. The unique_ptr still deletes it first, which also
    // removes it from the parent's children.
    if (parent)
        form->setParent(parent, Qt::Dialog);
    // The order counts: -1 starts a new record, the type is set on that record, ShowNewVendorType
    // reads the type back, and the pre-fill writes into the tab laid out for it.
    form->LoadRecordNo(-1);
    form->SetProfileType(QStringLiteral("V"));
    form->ShowNewVendorType();
    form->PrefillNewVendor(prefill);
    form->SetUpdateVendorInfo(std::move(saved));
    return form->exec() == QDialog::Accepted;
}

void TfmPNRVendorProfile::ShowNewVendorType()
{
    // A new record's tabs are not loaded from its row as a stored profile's are, so the General tab is told the
    // type itself: it lays itself out for a vendor (its company name, no leisure fields).
    if (auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral)))
        general->SetProfTypeChar(ProfileType());
}

void TfmPNRVendorProfile::addCommunication(int type, const QString &value)
{
    NewVendorProfileRows::AddVendorCommunication(dmProfile()->dsProfileCommun(), type, value);
}

// Writes to the visible controls for the General tab's fields, but straight to datasets for
// communications and the supplier link. Throws when the tab is absent, which prefillAirline relies
// on, as it does not test for the tab again.
void TfmPNRVendorProfile::PrefillNewVendor(const NewVendorPrefill &prefill)
{
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral));
    if (!general)
        throw Exception(tr("The profile editor has no General tab."));
    general->edProfileName->setText(SmartCapEdit::CapitalizeWords(prefill.name));
    if (prefill.hasAddress) {
        general->edAddress1->setText(SmartCapEdit::CapitalizeWords(prefill.address1));
        general->edAddress2->setText(SmartCapEdit::CapitalizeWords(prefill.address2));
        ComboBoxFuncs::SelectComboItemByText(general->cbCity, SmartCapEdit::CapitalizeWords(prefill.city), false);
        general->cbState->setCurrentText(prefill.state);
        general->cbZip->setCurrentText(prefill.zip);
        general->edCountry->setText(LetterCase::CodeOrCapitalized(prefill.country, LetterCase::WordRule::TypedWords));
    }
    for (const auto &[type, value] : prefill.communications)
        addCommunication(type, value);
    // A negative number means the booking has no supplier provider; 0 counts as a number and is
    // looked up.
    if (prefill.supplierProviderNo >= 0)
        InsertTidewireProvider(prefill.supplierProviderNo, prefill.interfaceID);
    // The commission rate is emptied for an ordinary vendor. For an airline, prefillAirline sets
    // it to 0 and overwrites the name and address fields above, but only if it finds data;
    // otherwise the booking's values stay.
    if (!prefill.airlinePrefill)
        general->deVenCommRate->clear();
    else
        prefillAirline(prefill.interfaceID);
    general->edInterfaceID->setText(prefill.interfaceID);
    if (prefill.travelCategory > 0)
        general->CheckTravelCategory(prefill.travelCategory);
    // Setting controls from code is not user input, so the record is marked as changed explicitly.
    SetRecordChanged(true);
}

// Returns false, with no control touched, when the airline lookup or the connection is absent or
// no texts come back for the code.
bool TfmPNRVendorProfile::prefillAirline(const QString &interfaceID)
{
    if (!m_lookups.airlines || !Context().connection)
        return false;
    const QHash<QString, QString> texts =
        NewVendorProfileRows::AirlineProfileTexts(*m_lookups.airlines, *Context().connection, interfaceID);
    if (texts.isEmpty())
        return false;
    // A column missing from the hash yields an empty string, so its control is emptied and does
    // not keep the booking's value.
    const auto text = [&texts](const char *column) { return texts.value(QLatin1String(column)); };
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral));
    general->edProfileName->setText(text("NAME"));
    ComboBoxFuncs::SelectComboItemByText(general->cbCourtesyTitle, text("COURTESYTITLE"), false);
    general->edFirstName->setText(text("FIRSTNAME"));
    general->edLastName->setText(text("LASTNAME"));
    general->edMiddleName->setText(text("MIDDLEINIT"));
    general->edAddress1->setText(text("ADDRESS1"));
    general->edAddress2->setText(text("ADDRESS2"));
    ComboBoxFuncs::SelectComboItemByText(general->cbCity, text("CITY"), false);
    general->cbState->setCurrentText(text("STATE"));
    general->cbZip->setCurrentText(text("ZIP"));
    general->edCountry->setText(text("COUNTRY"));
    // Pairs each communication type number with its source column: a PHONE text is added as type
    // 2, FAX as 1, EMAIL as 3. A text of blanks only adds no row.
    const std::pair<int, const char *> comms[] = {{2, "PHONE"}, {1, "FAX"}, {3, "EMAIL"}};
    for (const auto &[type, column] : comms) {
        if (!text(column).trimmed().isEmpty())
            addCommunication(type, text(column));
    }
    general->deVenCommRate->setText(QStringLiteral("0"));
    general->edAirlineNo->setText(text("AIRLINENO"));
    return true;
}

// Matches by number and stores the provider's current name with the link. With no provider list
// the search runs over an empty one and ends in the exception, for example "TidewireProvider
// (TidewireNo=12) not found."
void TfmPNRVendorProfile::InsertTidewireProvider(qint64 providerNo, const QString &vendorID)
{
    const QList<SupplierConnectionProvider> providers =
        m_lookups.providers ? m_lookups.providers->GetTidewireProviders(false) : QList<SupplierConnectionProvider>();
    for (const SupplierConnectionProvider &provider : providers) {
        if (provider.number != providerNo)
            continue;
        NewVendorProfileRows::AddVendorSupplierLink(dmProfile()->dsTidewire(), providerNo, provider.name, vendorID);
        return;
    }
    throw Exception(QStringLiteral("TidewireProvider (TidewireNo=") + QString::number(providerNo)
                    + QStringLiteral(") not found."));
}

bool TfmPNRVendorProfile::FormCloseQuery()
{
    // Once okClick has decided to close, the inherited close query is skipped, so it can neither
    // ask nor refuse.
    return m_closing || TfmProfileDSP::FormCloseQuery();
}

// A save that returns false keeps the editor open for correction. An Exception, whether from the
// save or from the callback, is shown and then closes the editor as rejected.
void TfmPNRVendorProfile::okClick()
{
    try {
        if (auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral)))
            general->edInterfaceID->hide();
        if (!SaveProfile())
            return;
        // Set before accept, because closing consults FormCloseQuery, and only after the save
        // succeeded, so that a refused save leaves the normal close query in force.
        m_closing = true;
        if (m_updateVendorInfo)
            m_updateVendorInfo(RecordNo());
        accept();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
        m_closing = true;
        reject();
    }
}

void TfmPNRVendorProfile::applyClick()
{
    try {
        btnApplyClick();
        // The number is read after the inherited Apply has run; a record that still has no
        // positive number is not reported.
        if (m_updateVendorInfo && RecordNo() > 0)
            m_updateVendorInfo(RecordNo());
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}
