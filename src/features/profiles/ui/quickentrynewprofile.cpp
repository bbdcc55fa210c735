// A new profile in the quick entry: the defaults of its type, the name typed in the search,
// its primary agent and the first values of its record.
#include "features/profiles/ui/quickentrynewprofile.h"

#include "features/profiles/ui/tfmprofquickentrydsp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/quickentryfieldbehaviour.h"
#include "features/profiles/ui/partialdateedits.h"
#include "features/profiles/ui/quickentrypages.h"
#include "features/profiles/ui/quickentryrules.h"
#include "features/profiles/ui/quickentrysave.h"
#include "features/profiles/ui/quickentrysummary.h"
#include "features/profiles/ui/quickentrytravelerlink.h"
#include "features/profiles/ui/tfrprofquickentrymark.h"
#include "features/profiles/ui/tfrprofquickentrymisc.h"
#include "features/profiles/ui/tfrprofquickentrymorefields.h"
#include "features/profiles/ui/tfrprofremarksdsp.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/reference/client/occasiontypeclient.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/reference/client/tdmnewprofdefaultclient.h"
#include "features/reference/client/tnewprofiledefaults.h"
#include "features/settings/client/tautocaseconvert.h"
#include "features/reference/client/tmarketinglist.h"
#include "ui/tibbranchcombobox.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tdmappserverclient.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "features/settings/client/tkssettings.h"
#include "platform/exception.h"
#include "ui/comboboxfuncs.h"
#include "ui/hyperlabel.h"
#include "ui/kspenviron.h"
#include "ui/messagepresenter.h"
#include "ui/smartcapedit.h"
#include "util/dateroutines.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"
#include "ui/labelfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

// Brings the form to the blank state of a new profile: pick lists refilled from m_sources, frames
// reset, phone and e-mail defaults set. It touches controls only; the record itself is prepared by
// InitializeNewRecord.
void QuickEntryNewProfile::PrepareNewProfile()
{
    // The scope object lives to the end of the method, so all the fills below happen as loading
    // and not as user input.
    TfmProfQuickEntryDSP::LoadingScope loading(m_w);
    m_w.m_travelerLink->Forget();
    {
        // Emptying and refilling the combo would otherwise announce type changes from a half-built
        // list.
        const QSignalBlocker quiet(m_w.cbProfileType);
        m_w.cbProfileType->clear();
        TLoginSecurity *login = m_w.Context().login;
        // The order matters: entry i decides about TProfType(i + 1) in the loop below, so a right
        // put in the wrong place would offer the wrong type. Without a login every type is
        // allowed.
        const bool allowed[6] = {
            !login || login->AddIndividualProfileEnabled(),      !login || login->AddCommercialProfileEnabled(),
            !login || login->AddVendorProfileEnabled(),          !login || login->AddServiceProviderProfileEnabled(),
            !login || login->AddAgentProfileEnabled(),           !login || login->AddOtherProfileEnabled(),
        };
        for (int i = 0; i < 6; ++i)
            if (allowed[i])
                m_w.cbProfileType->addItem(m_w.ProfileTypeCaption(m_w.ProfileTypeLetter(TProfType(i + 1))));
        // If the login may not add the form's current type, findText gives -1 and nothing is
        // selected.
        m_w.cbProfileType->setCurrentIndex(m_w.cbProfileType->findText(m_w.ProfileTypeCaption(m_w.ProfileType())));
    }
    const std::pair<QComboBox *, const QStringList *> places[] = {
        {m_w.cbCity, &m_w.m_sources.cities}, {m_w.cbState, &m_w.m_sources.states}, {m_w.cbZip, &m_w.m_sources.zipCodes}};
    for (const auto &[combo, items] : places) {
        combo->clear();
        combo->addItems(*items);
        // Qt selects the first item when an empty combo is filled; -1 undoes that, so no place is
        // suggested.
        combo->setCurrentIndex(-1);
    }
    for (const char *name : {"cbDateType1", "cbDateType2"}) {
        auto *types = m_w.gbSpecialDates->findChild<QComboBox *>(QLatin1String(name));
        types->clear();
        // An empty first item: no type.
        types->addItem(QString(), qint64(-1));
        // Each type carries its number as item data, taken from the same position in
        // specialDateTypeNos. Where that list is shorter, the position counted from 1 serves
        // instead: with three types and two numbers, the third gets 3.
        for (int i = 0; i < m_w.m_sources.specialDateTypes.size(); ++i)
            types->addItem(m_w.m_sources.specialDateTypes.at(i),
                           i < m_w.m_sources.specialDateTypeNos.size() ? m_w.m_sources.specialDateTypeNos.at(i) : qint64(i + 1));
        types->setCurrentIndex(0);
    }
    for (QComboBox *title : {static_cast<QComboBox *>(m_w.cbCourtesyTitle), static_cast<QComboBox *>(m_w.cbTravCourtesyTitle)}) {
        title->clear();
        title->addItems(m_w.m_sources.courtesyTitles);
        // No title is preselected here; SetDefaultPrimaryAgent picks the default one.
        title->setCurrentIndex(-1);
    }
    // The frames are reset before any of their lists are filled, so that a reset cannot undo a
    // fill.
    m_w.Comm()->ResetFrame();
    m_w.Misc()->ResetFrame();
    m_w.Misc()->cbReferredBy->clear();
    m_w.Misc()->cbReferredBy->addItems(m_w.m_sources.referredBy);
    m_w.Mark()->ResetFrame();
    m_w.MoreFields()->ResetFrame();
    m_w.m_profRemarks->ResetFrame();
    const QuickEntryCommDefaults &defaults = m_w.m_sources.commDefaults;
    m_w.edTravAC->setText(defaults.areaCode);
    m_w.edTravCC->setText(defaults.countryCode);
    m_w.edTravPhone->clear();
    m_w.cbPhoneDesc->clear();
    m_w.cbPhoneDesc->addItems(defaults.descriptions);
    // The default description is chosen after the list is filled, since clear() would drop it. The
    // e-mail description follows the same order.
    m_w.cbPhoneDesc->setCurrentText(defaults.phoneDesc);
    m_w.edTravEmail->clear();
    m_w.cbEmailDesc->clear();
    m_w.cbEmailDesc->addItems(defaults.descriptions);
    m_w.cbEmailDesc->setCurrentText(defaults.emailDesc);

    // Automatic capitals where the agency switched them on; every other control keeps none.
    if (const TAutoCaseConvert *caps = m_w.m_sources.autoCase) {
        // Only the flag "T" switches capitals on; any other value gives scoNone. The control may
        // be an edit or a combo, and one of neither class is passed over. Without autoCase the
        // controls keep the options they have.
        const auto apply = [](QWidget *control, const QString &flag) {
            const TSmartCapOption option =
                flag == QLatin1String("T") ? TSmartCapOption::scoWhenInitialBlank : TSmartCapOption::scoNone;
            if (auto *edit = qobject_cast<TSmartCapEdit *>(control))
                edit->SetSmartCapOption(option);
            else if (auto *combo = qobject_cast<TSmartCapCombo *>(control))
                combo->SetSmartCapOption(option);
        };
        apply(m_w.edProfileName, caps->ProfCompanyName());
        apply(m_w.edFirstName, caps->ProfFirstName());
        // The middle initial has no flag of its own and copies the first name's option, so this
        // has to follow the line above.
        m_w.edMiddleInit->SetSmartCapOption(m_w.edFirstName->SmartCapOption());
        apply(m_w.edLastName, caps->ProfLastName());
        apply(m_w.cbCourtesyTitle, caps->ProfCourtestyTitle());
        apply(m_w.edAptSuite, caps->AddrAptSuite());
        apply(m_w.cbCity, caps->AddrCity());
        apply(m_w.edCountry, caps->AddrCountry());
        apply(m_w.cbRelation, caps->PassRelationship());
        apply(m_w.edTravFirstName, caps->PassFirstName());
        apply(m_w.edTravMidName, caps->PassMiddleName());
        apply(m_w.edTravLastName, caps->PassLastName());
        apply(m_w.cbTravCourtesyTitle, caps->PassCourtesyTitle());
        apply(m_w.edTravDept, caps->PassDepartment());
    }
}

// Puts the name typed in the search into the edits. The form's profile type decides where it goes,
// so the type must be set before this is called.
void QuickEntryNewProfile::SetTypedName(const QString &name)
{
    const QString typed = name.trimmed();
    // Types other than "I" take the whole text as profile name, slashes included.
    if (m_w.ProfileType() != QLatin1String("I")) {
        m_w.edProfileName->setText(typed);
        return;
    }
    // The first slash parts last from first name: "Smith / Ann" gives "Smith" and "Ann". Without a
    // slash the whole text is the last name and the first name edit is left as it is.
    const qsizetype slash = typed.indexOf(u'/');
    m_w.edLastName->setText(slash < 0 ? typed : typed.left(slash).trimmed());
    if (slash >= 0)
        m_w.edFirstName->setText(typed.mid(slash + 1).trimmed());
}

// Besides the agent, this fills the courtesy title and address from the new profile defaults, and
// does so for every type; `profType` limits only the agent.
void QuickEntryNewProfile::SetDefaultPrimaryAgent(const QString &profType)
{
    if (const TNewProfileDefaults *defaults = m_w.m_sources.newProfileDefaults) {
        if (const int title = m_w.cbCourtesyTitle->findText(defaults->CourtesyTitle); title >= 0) {
            // Keeps the default title from setting off courtesyTitleChanged and with it a new
            // salutation.
            const QSignalBlocker quiet(m_w.cbCourtesyTitle);
            m_w.cbCourtesyTitle->setCurrentIndex(title);
        }
        // The zip code goes first because its change can look up city, state and country. The
        // state and country defaults set afterwards then win over the look-up.
        m_w.cbZip->setCurrentText(defaults->Zipcode);
        // A default city is taken only if the list has it; otherwise the city stays as it is.
        if (const int city = m_w.cbCity->findText(defaults->City); city >= 0)
            m_w.cbCity->setCurrentIndex(city);
        m_w.cbState->setCurrentText(defaults->State);
        m_w.edCountry->setText(defaults->Country);
    }
    // Only the types "I" and "C" are given a default primary agent.
    if (profType != QLatin1String("I") && profType != QLatin1String("C"))
        return;
    TLoginSecurity *login = m_w.Context().login;
    // A link number of zero or less means that the login names no agent.
    if (!login || login->DefAgentProfile_LinkNo() <= 0)
        return;
    // An Exception from setting the agent is shown to the user and goes no further, so a bad login
    // default does not stop the new profile.
    try {
        m_w.Misc()->cbPrimaryAgent->SetProfileNo(login->DefAgentProfile_LinkNo());
    } catch (const Exception &error) {
        MessagePresenter::instance().showInformation(
            &m_w, LookupString(QStringLiteral("INVALIDDEFPRIMAGENTMSG"),
                               QStringLiteral("Your user login default profile primary agent is invalid. Please "
                                              "consult your database administrator."))
                      + QLatin1Char('\r') + error.message());
    }
}

// Prepares the record behind a new profile and copies its first values into the form. The dataset
// has to be prepared before anything is read from it, and the type is applied before the parts
// that depend on it.
void QuickEntryNewProfile::InitializeNewRecord()
{
    TfmProfQuickEntryDSP::LoadingScope loading(m_w);
    m_w.m_travelerLink->Forget();
    m_w.SetRecordChanged(false);
    m_w.PrepareProfileDataSet(-2);
    DataSet &main = m_w.dmProfile()->GetMainQueryDataset();
    QString type = main.fieldByName(ProfilesTables::ProfileCols::ProfileType_LinkCode).asString();
    // A service provider is stored as type "V" with "S" in a second column, and the form knows it
    // as "S". findField is asked first, so a dataset without that column simply keeps "V".
    if (type == QLatin1String("V") && main.findField(ProfilesTables::ProfileCols::ServiceProviderOnly)
        && main.fieldByName(ProfilesTables::ProfileCols::ServiceProviderOnly).asString() == QLatin1String("S"))
        type = QStringLiteral("S");
    // An empty type in the record leaves the form's own type in force.
    if (!type.isEmpty())
        m_w.SetProfileType(type);
    // Added only if there is no address yet, so one that came with the prepared record is not
    // doubled.
    if (m_w.dmProfile()->dsAddress().isEmpty())
        m_w.AddDefaultAddress();
    m_w.m_save->FitEditsToFields();
    if (const TNewProfileDefaults *defaults = m_w.m_sources.newProfileDefaults) {
        QLineEdit *interfaceID = m_w.Misc()->edInterfaceID;
        // The profile number replaces any text, while a generated ID is fetched only for an empty
        // edit, so no call to the generator is spent on an ID that would not be used. Formats
        // built from names or phone are left to the field handlers.
        if (defaults->InterfaceIDFormat == TInterfaceIDFormat::ifProfileNo)
            interfaceID->setText(main.fieldByName(ProfilesTables::ProfileCols::ProfileNo).asString());
        else if (defaults->InterfaceIDFormat == TInterfaceIDFormat::ifGenerator && interfaceID->text().isEmpty()
                 && m_w.m_sources.nextAutoInterfaceID)
            interfaceID->setText(m_w.m_sources.nextAutoInterfaceID());
    }

    // Read only now, after the record's type has been applied to the form.
    const TProfType current = m_w.m_curProfType;
    if ((current == TProfType::ptIndividual || current == TProfType::ptCommercial) && !m_w.m_sources.teskarPccs.isEmpty()) {
        for (QComboBox *pcc : {m_w.cbTeskarPCC, m_w.cbTravTeskarPCC}) {
            pcc->clear();
            pcc->addItems(m_w.m_sources.teskarPccs);
        }
        // The choice depends on the primary agent already standing in the form. If that agent has
        // no PCC in the list, findText gives -1 for a list without an empty entry, and qMax
        // selects the first item.
        m_w.cbTeskarPCC->setCurrentIndex(qMax(0, m_w.cbTeskarPCC->findText(m_w.m_fields->DefaultTeskarPCC(m_w.m_sources.teskarPccs))));
    }
    TKSGlobalSettings *settings = m_w.Context().globalSettings;
    // Each permission box starts from its global setting, where only the value 1 ticks it. A box
    // whose phone, fax or e-mail entry is not visible is left untouched.
    if (settings && m_w.m_comm) {
        if (m_w.m_comm->PhoneVisible())
            m_w.m_comm->cbMKPhone->setChecked(settings->DefPhoneMarkPerm() == 1);
        if (m_w.m_comm->FAXVisible())
            m_w.m_comm->cbMKFax->setChecked(settings->DefFAXMarkPerm() == 1);
        if (m_w.m_comm->EmailVisible())
            m_w.m_comm->cbMKEmail->setChecked(settings->DefEmailMarkPerm() == 1);
    }
}
