// The save of the quick entry: the duplicate-traveler offer, the checks and
// the write steps TfmBaseProfile::SaveProfile runs, and what follows a save.
#include "features/profiles/ui/tfmprofquickentrydsp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "client/tdmbaselocaldatasnap.h"
#include "features/profiles/client/profileroutines.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/profileopener.h"
#include "features/profiles/ui/quickentrytravelersearch.h"
#include "features/profiles/ui/tfrprofquickentrycomm.h"
#include "features/profiles/ui/tfrprofquickentrymark.h"
#include "features/profiles/ui/tfrprofquickentrymisc.h"
#include "features/profiles/ui/tfrprofquickentrymorefields.h"
#include "features/profiles/ui/tfrprofremarksdsp.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/tmarketinglist.h"
#include "features/reference/client/tnewprofiledefaults.h"
#include "ui/tibbranchcombobox.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/vlcombochecklist.h"
#include "features/profiles/ui/tfmtravelerdsp.h"
#include "ui/smartcapedit.h"
#include "util/dateroutines.h"
#include "util/lookupstring.h"
#include "util/smartcap.h"
#include "util/phonenumberfuncs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLineEdit>

namespace {

const QString Yes = QStringLiteral("Y");
const QString No = QStringLiteral("N");

void setText(DataSet &row, const char *column, const QString &value)
{
    Field &field = row.fieldByName(QLatin1String(column));
    if (value.isEmpty())
        field.clear();
    else
        field.setAsString(value);
}

QString shownText(const QWidget *control, const QString &text)
{
    return control && !control->isHidden() ? text : QString();
}

bool checkedAndShown(const QCheckBox *check)
{
    return check && !check->isHidden() && check->isEnabled() && check->isChecked();
}

/// A date typed as text; null when empty or unreadable.
QDate typedDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    for (const char *format : {"M/d/yyyy", "MM/dd/yyyy", "yyyy-MM-dd", "d.M.yyyy", "M/d/yy"}) {
        const QDate date = QDate::fromString(t, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return {};
}

/// A whole number written again without leading zeros; empty when it is none.
QString wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? QString::number(value) : QString();
}

} // namespace

QLineEdit *TfmProfQuickEntryDSP::specialDateEdit(const char *name, int row) const
{
    return gbSpecialDates->findChild<QLineEdit *>(QLatin1String(name) + QString::number(row));
}

QComboBox *TfmProfQuickEntryDSP::specialDateCombo(const char *name, int row) const
{
    return gbSpecialDates->findChild<QComboBox *>(QLatin1String(name) + QString::number(row));
}

TfmProfQuickEntryDSP::TTravScanDupeResult TfmProfQuickEntryDSP::ScanDuplicateTravelers()
{
    m_dupeTravScanned = false;
    DataSet &travelers = dmProfile()->dsPassenger();
    while (travelers.isActive() && !travelers.isEmpty()) {
        travelers.first();
        travelers.deleteRow();
    }
    m_linkPassNo = -1;
    QuickEntryTravelerSearch *search = QuickEntryTravelerSearch::Instance();
    if (!search)
        return TTravScanDupeResult::tsdTravNotFound;
    QuickEntryTravelerSearch::Criteria criteria;
    criteria.firstName = edTravFirstName->text();
    criteria.middleName = edTravMidName->text();
    criteria.lastName = edTravLastName->text();
    const QuickEntryCommDefaults &defaults = m_sources.commDefaults;
    if (!GetPhoneNum(edTravCC->text(), edTravAC->text(), edTravPhone->text(), defaults.countryCode, defaults.areaCode)
             .isEmpty()) {
        criteria.countryCode = edTravCC->text();
        criteria.areaCode = edTravAC->text();
        criteria.number = edTravPhone->text();
    }
    criteria.email = edTravEmail->text();
    criteria.travelerID = edTravAssID->text();
    if (!search->SearchParametersAreValid(criteria))
        return TTravScanDupeResult::tsdTravNotFound;
    qint64 passengerNo = -1;
    TTravScanDupeResult result = TTravScanDupeResult::tsdTravNotFound;
    switch (search->ShowSimilarTravelers(this, criteria, passengerNo)) {
    case QuickEntryTravelerSearch::Answer::Link:
        m_linkPassNo = passengerNo;
        result = TTravScanDupeResult::tsdOkLinkTrav;
        break;
    case QuickEntryTravelerSearch::Answer::DoNotLink:
        result = TTravScanDupeResult::tsdDoNotLinkTrav;
        break;
    case QuickEntryTravelerSearch::Answer::NotFound:
        break;
    }
    m_dupeTravScanned = true;
    return result;
}

bool TfmProfQuickEntryDSP::SaveQuickEntry()
{
    if (!m_dupeTravScanned) {
        m_travFound = ScanDuplicateTravelers();
        if (m_travFound == TTravScanDupeResult::tsdDoNotLinkTrav)
            return false;
    }
    if (linkedTravelerOpenElsewhere())
        return false;
    try {
        if (m_travFound == TTravScanDupeResult::tsdOkLinkTrav)
            LinkTraveler();
        WhatChanged.insert(ProfilePart::Profile);
        if (!SaveProfile())
            return false;
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
        return false;
    }
    m_savedProfileNo = GetRecordNo();
    SaveFormState();
    m_saveOccurred = true;
    if (ProfileOpener::IsAvailable()) {
        try {
            ProfileOpener::OpenProfile(m_savedProfileNo);
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
        }
    }
    m_noCloseQuery = true;
    close();
    return true;
}

bool TfmProfQuickEntryDSP::linkedTravelerOpenElsewhere()
{
    if (m_travFound != TTravScanDupeResult::tsdOkLinkTrav || !TfmTravelerDSP::HaveTravelerOpen(m_linkPassNo))
        return false;
    const QString name = SmartCapEdit::CapitalizeWords(
        (edTravFirstName->text().trimmed() + u' ' + edTravLastName->text().trimmed()).trimmed());
    MessagePresenter::instance().showError(
        this, LookupString(QStringLiteral("TRAVOPENINOTHERPROFILEMSG"),
                           QStringLiteral("%1 is currently opened in another profile. Please close it before "
                                          "linking to this profile."))
                  .arg(name));
    return true;
}

void TfmProfQuickEntryDSP::LinkTraveler()
{
    DataSet &travelers = dmProfile()->dsPassenger();
    while (travelers.isActive() && !travelers.isEmpty()) {
        travelers.first();
        travelers.deleteRow();
    }
    auto origin = CreateClientDM<TdmProfileClient>(Context().connection);
    origin->SetServices(Context().services);
    origin->SetGlobalSettings(Context().globalSettings);
    dmProfile()->CopyPassenger(*origin, m_linkPassNo);
    travelers.edit();
    WriteTravelerLinkFields();
    travelers.post();
}

void TfmProfQuickEntryDSP::WriteTravelerLinkFields()
{
    DataSet &travelers = dmProfile()->dsPassenger();
    travelers.fieldByName(QStringLiteral("ISPRIMARY")).setAsString(Yes);
    setText(travelers, "RELATIONSHIP", cbRelation->currentText());
    setText(travelers, "DEPT", edTravDept->text());
    travelers.fieldByName(QStringLiteral("SORTNO")).setAsInteger(ProfileType() == QLatin1String("I") ? 1 : 0);
}

bool TfmProfQuickEntryDSP::CheckInterfaceID(int)
{
    const QString id = m_misc ? m_misc->edInterfaceID->text() : QString();
    if (id.isEmpty())
        return true;
    if (!dmProfile()->CheckInterfaceIDExists(id, ProfileType(), GetRecordNo()))
        return true;
    QString message;
    DuplicateInterfaceIDMessage(ProfileType(), id, message);
    if (m_sources.uniqueInterfaceIDRequired && m_sources.uniqueInterfaceIDRequired())
        throw Exception(message);
    if (!MessagePresenter::instance().askYesNo(
            this, message + QLatin1Char('\r') + LookupString(QStringLiteral("SAVEANYWAY"), QStringLiteral("Save anyway?"))))
        throw Exception(LookupString(QStringLiteral("SAVECANCELEDBYUSER"), QStringLiteral("Save canceled by user")));
    return true;
}

void TfmProfQuickEntryDSP::SaveGeneralInfo()
{
    DataSet &main = dmProfile()->GetMainQueryDataset();
    if (!main.isActive() || main.isEmpty())
        dmProfile()->NewProfile(ProfileType());
    if (main.state() == DataSetState::Browse)
        main.edit();
    main.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).setAsString(StoredProfileType(ProfileType()));
    SaveProfileFields();
    SaveCurrentAddress();
    if (!cbTeskarPCC->isHidden()) {
        const bool client = ProfileType() == QLatin1String("I") || ProfileType() == QLatin1String("C");
        if (client && !m_sources.teskarPccs.isEmpty()) {
            Field &pcc = main.fieldByName(QStringLiteral("PCC"));
            const QString chosen = cbTeskarPCC->currentText();
            if (chosen.isEmpty() && !pcc.asString().isEmpty())
                pcc.clear();
            else if (!chosen.isEmpty() && pcc.asString().isEmpty())
                pcc.setAsString(chosen);
        }
    }
    if (main.state() != DataSetState::Browse)
        main.post();
    SaveCommunications();
}

void TfmProfQuickEntryDSP::SaveProfileFields()
{
    DataSet &row = dmProfile()->GetMainQueryDataset();
    const QString type = ProfileType();
    if (type == QLatin1String("S"))
        row.fieldByName(QStringLiteral("SERVICEPROVIDERONLY")).setAsString(QStringLiteral("S"));
    else if (type == QLatin1String("V"))
        row.fieldByName(QStringLiteral("SERVICEPROVIDERONLY")).setAsString(No);
    else
        row.fieldByName(QStringLiteral("SERVICEPROVIDERONLY")).clear();
    row.fieldByName(QStringLiteral("PREFERREDVENDOR")).setAsString(No);
    for (const char *column : {"RATE1", "AIRLINENO", "ADDITIONALNAME", "KSPLOOKUPITEM_LINKNO"})
        row.fieldByName(QLatin1String(column)).clear();
    // A leisure profile has no name box of its own: its name is the client's, as the profile window writes it.
    const QString name = type == QLatin1String("I") ? edLastName->text() + u'/' + edFirstName->text()
                                                     : edProfileName->text();
    setText(row, "NAME", name);
    if (Field *upper = row.findField(QStringLiteral("NAMEUPPER")))
        upper->setAsString(name.toUpper());
    setText(row, "LASTNAME", edLastName->text());
    setText(row, "FIRSTNAME", edFirstName->text());
    setText(row, "MIDDLEINIT", edMiddleInit->text());
    setText(row, "COURTESYTITLE", shownText(cbCourtesyTitle, cbCourtesyTitle->currentText()));
    row.fieldByName(QStringLiteral("ISACTIVE")).setAsString(Yes);

    TfrProfQuickEntryMisc *misc = m_misc;
    const bool general = misc && !misc->isHidden();
    const auto shown = [general](const QWidget *control) { return general && control && !control->isHidden(); };
    setText(row, "INTERFACEID", misc && shown(misc->edInterfaceID) ? misc->edInterfaceID->text() : QString());
    Field &agent = row.fieldByName(QStringLiteral("PRIMARYAGENT_LINKNO"));
    agent.clear();
    if ((type == QLatin1String("I") || type == QLatin1String("C")) && misc && shown(misc->cbPrimaryAgent)) {
        const qint64 agentNo = misc->cbPrimaryAgent->ProfileNo();
        if (agentNo > 0)
            agent.setAsLargeInt(agentNo);
    }
    Field &branch = row.fieldByName(QStringLiteral("BRANCH_LINKNO"));
    branch.clear();
    if (misc && shown(misc->cbBranch) && misc->cbBranch->CurrentBranchNo() >= 0)
        branch.setAsLargeInt(misc->cbBranch->CurrentBranchNo());
    setText(row, "WEBID", misc && shown(misc->edWebID) ? misc->edWebID->text() : QString());
    setText(row, "WEBPASSWORD", misc && shown(misc->edWebPassword) ? misc->edWebPassword->text() : QString());
    setText(row, "REFERREDBY", misc && shown(misc->cbReferredBy) ? misc->cbReferredBy->currentText() : QString());
    QString salutation;
    if (misc && shown(misc->edSalutation))
        salutation = misc->edSalutation->text();
    else if (misc && newProfileDefaults() && newProfileDefaults()->SalFormat != TSalutationFormat::sfNone)
        salutation = misc->edSalutation->text();
    setText(row, "SALUTATION", salutation);
    setText(row, "PROFILEID", misc && shown(misc->edMemID) ? misc->edMemID->text() : QString());
    setText(row, "MISC1", misc && shown(misc->edMisc1) ? misc->edMisc1->text() : QString());
    setText(row, "MISC2", misc && shown(misc->edMisc2) ? misc->edMisc2->text() : QString());
    setText(row, "VENDORID", misc && shown(misc->edVendorID) ? misc->edVendorID->text() : QString());
    if (!gbProfRemarks->isHidden())
        m_profRemarks->WriteFrameToData();
}

QString TfmProfQuickEntryDSP::normalisedPhone(QLineEdit *cc, QLineEdit *ac, QLineEdit *number) const
{
    const QuickEntryCommDefaults &defaults = m_sources.commDefaults;
    const QString phone = GetPhoneNum(cc->text(), ac->text(), number->text(), defaults.countryCode, defaults.areaCode);
    if (phone.isEmpty())
        return {};
    QString formatted;
    QString extra;
    if (PhoneNumberFuncs::NormalizePhoneNumber(defaults.countryCode, defaults.areaCode, phone, formatted, extra)
        && !formatted.isEmpty() && extra.isEmpty()) {
        QString c, a, n;
        PhoneNumberFuncs::SplitInternationalPhone(formatted, c, a, n);
        const QSignalBlocker q1(cc), q2(ac), q3(number);
        cc->setText(c);
        ac->setText(a);
        number->setText(n);
    }
    return GetPhoneNum(cc->text(), ac->text(), number->text(), defaults.countryCode, defaults.areaCode);
}

void TfmProfQuickEntryDSP::appendComm(DataSet &comms, int type, const QString &value, const QString &description,
                                      bool permitMarket)
{
    comms.append();
    comms.fieldByName(QStringLiteral("ISPRIMARY")).setAsString(Yes);
    comms.fieldByName(QStringLiteral("COMMTYPE_LINKNO")).setAsInteger(type);
    setText(comms, "COMMVALUE", value);
    setText(comms, "DESCRIPTION", description);
    comms.fieldByName(QStringLiteral("PERMITMARKET")).setAsString(permitMarket ? Yes : No);
    comms.post();
}

void TfmProfQuickEntryDSP::SaveCommunications()
{
    TfrProfQuickEntryComm *comm = m_comm;
    DataSet &comms = dmProfile()->dsProfileCommun();
    if (!comms.isActive())
        comms.open();
    // A repeated attempt after a failed apply replaces the rows the last attempt appended.
    for (qint64 commNo : std::as_const(m_appendedCommNos))
        if (comms.locate(QStringLiteral("COMMNO"), {commNo}))
            comms.deleteRow();
    m_appendedCommNos.clear();
    if (!comm || comm->isHidden() || pnlComm->isHidden())
        return;
    const auto add = [&](int type, const QString &value, const QString &description, bool permit) {
        appendComm(comms, type, value, description, permit);
        if (Field *group = comms.findField(QStringLiteral("EXTRASORTNO"))) {
            comms.edit();
            group->setAsInteger(1);
            comms.post();
        }
        m_appendedCommNos << comms.fieldByName(QStringLiteral("COMMNO")).asLargeInt();
    };
    if (comm->PhoneVisible()) {
        const QString phone = normalisedPhone(comm->edCCPhone, comm->edACPhone, comm->edNumberPhone);
        if (!phone.isEmpty())
            add(2, phone, comm->cbDescPhone->currentText(), checkedAndShown(comm->cbMKPhone));
    }
    if (comm->FAXVisible()) {
        const QString fax = normalisedPhone(comm->edCCFax, comm->edACFax, comm->edNumberFax);
        if (!fax.isEmpty())
            add(1, fax, comm->cbDescFax->currentText(), checkedAndShown(comm->cbMKFax));
    }
    if (comm->EmailVisible() && !comm->edEmail->text().isEmpty())
        add(3, comm->edEmail->text(), comm->cbDescEmail->currentText(), checkedAndShown(comm->cbMKEmail));
    if (comm->WebSiteVisible() && !comm->edWeb->text().isEmpty())
        add(4, comm->edWeb->text(), comm->cbDescWeb->currentText(), false);
}

void TfmProfQuickEntryDSP::SaveCurrentAddress()
{
    const TdmProfileClient::AddressItems &items = dmProfile()->AddressList();
    if (items.empty() || !items.front())
        throw Exception(QStringLiteral("AddressList is empty"));
    MailingLabelFuncs::TAddressItem &item = *items.front();
    item.Address1 = edAddress1->text();
    item.Address2 = edAddress2->text();
    item.AptSuite = edAptSuite->text();
    item.City = cbCity->currentText();
    item.State = cbState->currentText();
    item.Zip = cbZip->currentText();
    item.Country = edCountry->text();
    item.IsPrimary = true;
    item.IsBillTo = true;
    item.IsShipTo = true;
    dmProfile()->SaveAddressItemToDataSet(item);
}

void TfmProfQuickEntryDSP::SaveSpecialDates()
{
    DataSet &dates = dmProfile()->dsSpecialDates();
    if (!dates.isActive() || gbSpecialDates->isHidden())
        return;
    for (int row = 1; row <= 2; ++row) {
        QComboBox *month = specialDateCombo("cbMonth", row);
        QLineEdit *day = specialDateEdit("edDay", row);
        QLineEdit *year = specialDateEdit("edYear", row);
        QComboBox *type = specialDateCombo("cbDateType", row);
        year->setText(DateRoutines::ExpandYear(year->text()));
        ProfileRoutines::ValidateSpecialDate(month->currentIndex(), day->text(), year->text());
        qint64 typeNo = -1;
        if (type->count() > 1 && type->currentIndex() > 0) {
            const QVariant number = type->currentData();
            typeNo = number.isValid() ? number.toLongLong() : type->currentIndex();
            if (typeNo < 0)
                typeNo = -1;
        }
        ProfileRoutines::SaveSpecialDate(dates, month->currentIndex(), day->text(), m_specialDateNo[row - 1], typeNo,
                                         year->text());
    }
    for (int row = 0; row < 2; ++row) {
        m_specialDateNo[row] = -1;
        if (dates.recordCount() > row) {
            dates.first();
            for (int i = 0; i < row; ++i)
                dates.next();
            m_specialDateNo[row] = dates.fieldByName(QStringLiteral("SPECIALDATENO")).asLargeInt();
        }
    }
}

void TfmProfQuickEntryDSP::SaveVendorInfo()
{
    const QString type = ProfileType();
    DataSet &categories = dmProfile()->dsProfTravelCats();
    if ((type != QLatin1String("V") && type != QLatin1String("S")) || !categories.isActive() || !m_misc
        || m_misc->isHidden())
        return;
    TVLComboCheckList *list = m_misc->ccTravelCategory;
    const QString link = QStringLiteral("TRAVELCATEGORY_LINKNO");
    QList<int> present;
    for (categories.first(); !categories.eof();) {
        const int position = categories.fieldByName(link).asInteger();
        if (position < 1 || position > list->Items().size() || !list->GetChecked(position - 1)) {
            categories.deleteRow();
        } else {
            present << position;
            categories.next();
        }
    }
    for (int i = 0; i < list->Items().size(); ++i) {
        if (!list->GetChecked(i) || present.contains(i + 1))
            continue;
        categories.append();
        categories.fieldByName(link).setAsInteger(i + 1);
        categories.post();
    }
}

void TfmProfQuickEntryDSP::SaveMarketing()
{
    if (!m_mark)
        return;
    m_mark->SendValuesToMarketingList(*m_marketingList);
    ProfileMarketingCheckList &list = dmProfile()->MarketingList();
    if (list.count() == 0) {
        // Without the agency's list from the services, the codes the form offers are the list.
        QList<ProfileClientServices::MarketingCode> codes;
        for (int i = 0; i < m_marketingList->Count(); ++i) {
            const TMarketingCode &code = m_marketingList->Items(i);
            codes.append({code.CodeID, code.CatID, code.CodeValue});
        }
        list.assign(codes);
    }
    list.setAll(ProfileMarketingCheckList::CheckState::csNotChecked);
    for (int i = 0; i < m_marketingList->Count(); ++i)
        if (m_marketingList->Items(i).IsChecked())
            list.setState(m_marketingList->Items(i).CodeID, ProfileMarketingCheckList::CheckState::csChecked);
    dmProfile()->SendValuesToMarketingFields();

}

void TfmProfQuickEntryDSP::SaveMoreFields()
{
    DataSet &fields = dmProfile()->dsMoreFields();
    if (!fields.isActive() || !m_moreFields || m_moreFields->MFList().Count() == 0)
        return;
    const QString category = QStringLiteral("MOREFIELDCAT_LINKNO");
    const QString value = QStringLiteral("FIELDVALUE");
    TQEProfMFGroupList &groups = m_moreFields->MFList();
    for (int i = 0; i < groups.Count(); ++i) {
        TQEProfMFGroup *group = groups.Items(i);
        if (!group->IsVisible())
            continue;
        const QString text = group->ComboBox()->currentText();
        if (fields.locate(category, {group->CatNo()})) {
            fields.edit();
            setText(fields, "FIELDVALUE", text);
            fields.post();
        } else if (!text.isEmpty()) {
            fields.append();
            fields.fieldByName(category).setAsInteger(group->CatNo());
            fields.fieldByName(value).setAsString(text);
            fields.post();
        }
    }
    for (fields.first(); !fields.eof();) {
        if (fields.fieldByName(value).asString().isEmpty())
            fields.deleteRow();
        else
            fields.next();
    }
}

bool TfmProfQuickEntryDSP::TravelerPhoneIsBlank() const
{
    const QuickEntryCommDefaults &defaults = m_sources.commDefaults;
    const QString description = cbPhoneDesc->currentText();
    return GetPhoneNum(edTravCC->text(), edTravAC->text(), edTravPhone->text(), defaults.countryCode, defaults.areaCode)
               .isEmpty()
        && (description.isEmpty() || description == defaults.phoneDesc);
}

bool TfmProfQuickEntryDSP::TravelerEmailIsBlank() const
{
    const QString description = cbEmailDesc->currentText();
    return edTravEmail->text().isEmpty()
        && (description.isEmpty() || description == m_sources.commDefaults.emailDesc);
}

bool TfmProfQuickEntryDSP::travelerPageBlank() const
{
    const QString title = cbTravCourtesyTitle->currentText();
    const QString defaultTitle = newProfileDefaults() ? newProfileDefaults()->CourtesyTitle : QString();
    if (!title.isEmpty() && title != defaultTitle)
        return false;
    QStringList texts = {edTravFirstName->text(), edTravMidName->text(), edTravLastName->text(), cbGender->currentText(),
                         cbCitizenship->currentText(), edTravDept->text(), cbRelation->currentText(),
                         edTravSal->text(), edTravAssID->text(), edTravRedressNum->text(), edKnownTravelerNum->text()};
    if (gbTravBday->findChild<QComboBox *>(QStringLiteral("cbMonth"))->currentIndex() > 0)
        return false;
    for (const char *name : {"edDay", "edYear"})
        texts << gbTravBday->findChild<QLineEdit *>(QLatin1String(name))->text();
    for (QLineEdit *edit : gbEmergency->findChildren<QLineEdit *>())
        texts << edit->text();
    for (QLineEdit *edit : gbTravPrimPassport->findChildren<QLineEdit *>())
        texts << edit->text();
    for (const QString &text : std::as_const(texts))
        if (!text.trimmed().isEmpty())
            return false;
    return TravelerPhoneIsBlank() && TravelerEmailIsBlank();
}

void TfmProfQuickEntryDSP::SaveNewTravelers()
{
    if (m_travFound == TTravScanDupeResult::tsdOkLinkTrav)
        return;
    normalisedPhone(edTravCC, edTravAC, edTravPhone);
    DataSet &travelers = dmProfile()->dsPassenger();
    while (travelers.isActive() && !travelers.isEmpty()) {
        travelers.first();
        travelers.deleteRow();
    }
    if (travelerPageBlank())
        return;
    const auto passport = [this](const char *name) {
        return gbTravPrimPassport->findChild<QLineEdit *>(QLatin1String(name))->text();
    };
    const auto emergency = [this](const char *name) {
        return gbEmergency->findChild<QLineEdit *>(QLatin1String(name))->text();
    };
    travelers.append();
    const QString title = cbTravCourtesyTitle->currentText();
    const QString upperTitle = title.toUpper();
    setText(travelers, "COURTESYTITLE",
            upperTitle.contains(QLatin1String("AND")) || upperTitle.contains(QLatin1Char('&')) ? QString() : title);
    const QString name = edTravLastName->text() + QLatin1Char('/') + edTravFirstName->text();
    setText(travelers, "NAME", name);
    if (Field *upper = travelers.findField(QStringLiteral("NAMEUPPER")))
        upper->setAsString(name.toUpper());
    setText(travelers, "LASTNAME", edTravLastName->text());
    setText(travelers, "FIRSTNAME", edTravFirstName->text());
    setText(travelers, "MIDDLEINIT", edTravMidName->text());
    const bool client = ProfileType() == QLatin1String("I") || ProfileType() == QLatin1String("C");
    if (client && !m_sources.teskarPccs.isEmpty()) {
        Field &pcc = travelers.fieldByName(QStringLiteral("PCC"));
        const QString chosen = cbTravTeskarPCC->currentText();
        if (!chosen.isEmpty() && pcc.asString().isEmpty())
            pcc.setAsString(chosen);
        else if (chosen.isEmpty() && !pcc.asString().isEmpty())
            pcc.clear();
    }
    static const char *const Genders[] = {"", "M", "F", "X", "U"};
    const int gender = cbGender->currentIndex();
    setText(travelers, "GENDER", gender > 0 && gender < 5 ? QLatin1String(Genders[gender]) : QString());
    setText(travelers, "CITIZENSHIP", cbCitizenship->currentText());
    const int month = gbTravBday->findChild<QComboBox *>(QStringLiteral("cbMonth"))->currentIndex();
    setText(travelers, "BIRTHMDYMONTH", month > 0 ? QString::number(month) : QString());
    setText(travelers, "BIRTHMDYDAY", wholeNumber(gbTravBday->findChild<QLineEdit *>(QStringLiteral("edDay"))->text()));
    setText(travelers, "BIRTHMDYYEAR", wholeNumber(gbTravBday->findChild<QLineEdit *>(QStringLiteral("edYear"))->text()));
    setText(travelers, "SALUTATION", edTravSal->text());
    setText(travelers, "TRAVELERID", edTravAssID->text());
    setText(travelers, "EMERGNCNAME", emergency("edEmergncName"));
    setText(travelers, "EMERGNCRELATIONSHIP", emergency("edEmContactRelationshipContact"));
    setText(travelers, "EMERGNCPHONE", emergency("edEmergncPhone"));
    setText(travelers, "EMERGNCEMAIL", emergency("edEmContactEmail"));
    setText(travelers, "EMERGNCMISC", emergency("edEmergncMisc"));
    setText(travelers, "REDRESSNO", edTravRedressNum->text());
    setText(travelers, "KNOWNTRAVNO", edKnownTravelerNum->text());
    setText(travelers, "PASSPORTNO", passport("edPassportNo1"));
    setText(travelers, "ISSUECITY", passport("cbDocIssueCity1"));
    setText(travelers, "ORIGINCOUNTRY", passport("cbOriginCountry1"));
    for (const auto &[column, edit] : {std::pair{"PASSPORTEXPIRE", "dePassExpire1"}, std::pair{"ISSUEDATE", "deDocIssueDate1"}}) {
        const QDate date = typedDate(passport(edit));
        Field &field = travelers.fieldByName(QLatin1String(column));
        if (date.isValid())
            field.setAsDateTime(QDateTime(date, QTime(0, 0)));
        else
            field.clear();
    }
    WriteTravelerLinkFields();
    travelers.post();

    DataSet &comms = dmProfile()->dsPassCommun();
    if (!comms.isActive())
        comms.open();
    const QuickEntryCommDefaults &defaults = m_sources.commDefaults;
    if (!TravelerPhoneIsBlank())
        appendComm(comms, 2,
                   GetPhoneNum(edTravCC->text(), edTravAC->text(), edTravPhone->text(), defaults.countryCode,
                               defaults.areaCode),
                   cbPhoneDesc->currentText(), checkedAndShown(cbMKPhone));
    if (!TravelerEmailIsBlank())
        appendComm(comms, 3, edTravEmail->text(), cbEmailDesc->currentText(), checkedAndShown(cbMKEmail));
}
