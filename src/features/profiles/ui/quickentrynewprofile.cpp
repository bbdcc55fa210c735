// A new profile in the quick entry: the defaults of its type, the name typed in the search,
// its primary agent and the first values of its record.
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

void TfmProfQuickEntryDSP::PrepareNewProfile()
{
    LoadingScope loading(*this);
    m_travelerLink->Forget();
    {
        const QSignalBlocker quiet(cbProfileType);
        cbProfileType->clear();
        TLoginSecurity *login = Context().login;
        const bool allowed[6] = {
            !login || login->AddIndividualProfileEnabled(),      !login || login->AddCommercialProfileEnabled(),
            !login || login->AddVendorProfileEnabled(),          !login || login->AddServiceProviderProfileEnabled(),
            !login || login->AddAgentProfileEnabled(),           !login || login->AddOtherProfileEnabled(),
        };
        for (int i = 0; i < 6; ++i)
            if (allowed[i])
                cbProfileType->addItem(ProfileTypeCaption(QString(QLatin1Char(TypeLetters[i]))));
        cbProfileType->setCurrentIndex(cbProfileType->findText(ProfileTypeCaption(ProfileType())));
    }
    const std::pair<QComboBox *, const QStringList *> places[] = {
        {cbCity, &m_sources.cities}, {cbState, &m_sources.states}, {cbZip, &m_sources.zipCodes}};
    for (const auto &[combo, items] : places) {
        combo->clear();
        combo->addItems(*items);
        combo->setCurrentIndex(-1);
    }
    for (const char *name : {"cbDateType1", "cbDateType2"}) {
        auto *types = gbSpecialDates->findChild<QComboBox *>(QLatin1String(name));
        types->clear();
        // An empty first item: no type.
        types->addItem(QString(), qint64(-1));
        for (int i = 0; i < m_sources.specialDateTypes.size(); ++i)
            types->addItem(m_sources.specialDateTypes.at(i),
                           i < m_sources.specialDateTypeNos.size() ? m_sources.specialDateTypeNos.at(i) : qint64(i + 1));
        types->setCurrentIndex(0);
    }
    for (QComboBox *title : {static_cast<QComboBox *>(cbCourtesyTitle), static_cast<QComboBox *>(cbTravCourtesyTitle)}) {
        title->clear();
        title->addItems(m_sources.courtesyTitles);
        title->setCurrentIndex(-1);
    }
    Comm()->ResetFrame();
    Misc()->ResetFrame();
    Misc()->cbReferredBy->clear();
    Misc()->cbReferredBy->addItems(m_sources.referredBy);
    Mark()->ResetFrame();
    MoreFields()->ResetFrame();
    m_profRemarks->ResetFrame();
    const QuickEntryCommDefaults &defaults = m_sources.commDefaults;
    edTravAC->setText(defaults.areaCode);
    edTravCC->setText(defaults.countryCode);
    edTravPhone->clear();
    cbPhoneDesc->clear();
    cbPhoneDesc->addItems(defaults.descriptions);
    cbPhoneDesc->setCurrentText(defaults.phoneDesc);
    edTravEmail->clear();
    cbEmailDesc->clear();
    cbEmailDesc->addItems(defaults.descriptions);
    cbEmailDesc->setCurrentText(defaults.emailDesc);

    // Automatic capitals where the agency switched them on; every other control keeps none.
    if (const TAutoCaseConvert *caps = m_sources.autoCase) {
        const auto apply = [](QWidget *control, const QString &flag) {
            const TSmartCapOption option =
                flag == QLatin1String("T") ? TSmartCapOption::scoWhenInitialBlank : TSmartCapOption::scoNone;
            if (auto *edit = qobject_cast<TSmartCapEdit *>(control))
                edit->SetSmartCapOption(option);
            else if (auto *combo = qobject_cast<TSmartCapCombo *>(control))
                combo->SetSmartCapOption(option);
        };
        apply(edProfileName, caps->ProfCompanyName());
        apply(edFirstName, caps->ProfFirstName());
        edMiddleInit->SetSmartCapOption(edFirstName->SmartCapOption());
        apply(edLastName, caps->ProfLastName());
        apply(cbCourtesyTitle, caps->ProfCourtestyTitle());
        apply(edAptSuite, caps->AddrAptSuite());
        apply(cbCity, caps->AddrCity());
        apply(edCountry, caps->AddrCountry());
        apply(cbRelation, caps->PassRelationship());
        apply(edTravFirstName, caps->PassFirstName());
        apply(edTravMidName, caps->PassMiddleName());
        apply(edTravLastName, caps->PassLastName());
        apply(cbTravCourtesyTitle, caps->PassCourtesyTitle());
        apply(edTravDept, caps->PassDepartment());
    }
}

void TfmProfQuickEntryDSP::SetTypedName(const QString &name)
{
    const QString typed = name.trimmed();
    if (ProfileType() != QLatin1String("I")) {
        edProfileName->setText(typed);
        return;
    }
    const qsizetype slash = typed.indexOf(u'/');
    edLastName->setText(slash < 0 ? typed : typed.left(slash).trimmed());
    if (slash >= 0)
        edFirstName->setText(typed.mid(slash + 1).trimmed());
}

void TfmProfQuickEntryDSP::SetDefaultPrimaryAgent(const QString &profType)
{
    if (const TNewProfileDefaults *defaults = m_sources.newProfileDefaults) {
        if (const int title = cbCourtesyTitle->findText(defaults->CourtesyTitle); title >= 0) {
            const QSignalBlocker quiet(cbCourtesyTitle);
            cbCourtesyTitle->setCurrentIndex(title);
        }
        cbZip->setCurrentText(defaults->Zipcode);
        if (const int city = cbCity->findText(defaults->City); city >= 0)
            cbCity->setCurrentIndex(city);
        cbState->setCurrentText(defaults->State);
        edCountry->setText(defaults->Country);
    }
    if (profType != QLatin1String("I") && profType != QLatin1String("C"))
        return;
    TLoginSecurity *login = Context().login;
    if (!login || login->DefAgentProfile_LinkNo() <= 0)
        return;
    try {
        Misc()->cbPrimaryAgent->SetProfileNo(login->DefAgentProfile_LinkNo());
    } catch (const Exception &error) {
        MessagePresenter::instance().showInformation(
            this, LookupString(QStringLiteral("INVALIDDEFPRIMAGENTMSG"),
                               QStringLiteral("Your user login default profile primary agent is invalid. Please "
                                              "consult your database administrator."))
                      + QLatin1Char('\r') + error.message());
    }
}

void TfmProfQuickEntryDSP::InitializeNewRecord()
{
    LoadingScope loading(*this);
    m_travelerLink->Forget();
    SetRecordChanged(false);
    PrepareProfileDataSet(-2);
    DataSet &main = dmProfile()->GetMainQueryDataset();
    QString type = main.fieldByName(ProfilesTables::ProfileCols::ProfileType_LinkCode).asString();
    if (type == QLatin1String("V") && main.findField(ProfilesTables::ProfileCols::ServiceProviderOnly)
        && main.fieldByName(ProfilesTables::ProfileCols::ServiceProviderOnly).asString() == QLatin1String("S"))
        type = QStringLiteral("S");
    if (!type.isEmpty())
        SetProfileType(type);
    if (dmProfile()->dsAddress().isEmpty())
        AddDefaultAddress();
    m_save->FitEditsToFields();
    if (const TNewProfileDefaults *defaults = m_sources.newProfileDefaults) {
        QLineEdit *interfaceID = Misc()->edInterfaceID;
        if (defaults->InterfaceIDFormat == TInterfaceIDFormat::ifProfileNo)
            interfaceID->setText(main.fieldByName(ProfilesTables::ProfileCols::ProfileNo).asString());
        else if (defaults->InterfaceIDFormat == TInterfaceIDFormat::ifGenerator && interfaceID->text().isEmpty()
                 && m_sources.nextAutoInterfaceID)
            interfaceID->setText(m_sources.nextAutoInterfaceID());
    }

    const TProfType current = m_curProfType;
    if ((current == TProfType::ptIndividual || current == TProfType::ptCommercial) && !m_sources.teskarPccs.isEmpty()) {
        for (QComboBox *pcc : {cbTeskarPCC, cbTravTeskarPCC}) {
            pcc->clear();
            pcc->addItems(m_sources.teskarPccs);
        }
        cbTeskarPCC->setCurrentIndex(qMax(0, cbTeskarPCC->findText(m_fields->DefaultTeskarPCC(m_sources.teskarPccs))));
    }
    TKSGlobalSettings *settings = Context().globalSettings;
    if (settings && m_comm) {
        if (m_comm->PhoneVisible())
            m_comm->cbMKPhone->setChecked(settings->DefPhoneMarkPerm() == 1);
        if (m_comm->FAXVisible())
            m_comm->cbMKFax->setChecked(settings->DefFAXMarkPerm() == 1);
        if (m_comm->EmailVisible())
            m_comm->cbMKEmail->setChecked(settings->DefEmailMarkPerm() == 1);
    }
}
