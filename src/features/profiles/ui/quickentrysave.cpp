/*
 * Copies what was typed into the quick entry to the datasets of the form's profile client, and
 * runs the save from start to finish. Save settles the traveler question with the traveler link,
 * lets the form save the profile, then keeps the new record number and may open the profile. The
 * section writers cover the main row, address, communications, special dates, travel categories,
 * marketing, more fields and the traveler. Row numbers kept in m_appendedCommNos and
 * m_specialDateNo connect one attempt with the next, so a repeated save works on the rows it wrote
 * before.
 */
#include "features/profiles/ui/quickentrysave.h"

#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/quickentrytravelerlink.h"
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
#include "ui/editcontrols.h"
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

// An empty text is stored as null, not as an empty string. The row must already be in an edit or
// insert state, because the helper neither starts nor posts an edit.
void setText(DataSet &row, QStringView column, const QString &value)
{
    Field &field = row.fieldByName(column);
    if (value.isEmpty())
        field.clear();
    else
        field.setAsString(value);
}

// Gives the text of a control the layout has left in place, and nothing for a hidden or absent
// one. isHidden() is true only for a widget hidden itself, so a control on a page that is merely
// not in front still counts as shown.
QString shownText(const QWidget *control, const QString &text)
{
    return control && !control->isHidden() ? text : QString();
}

// A tick counts only when the user could have changed it: a hidden or disabled box gives false
// even if it is still checked.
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
    // The first format that gives a valid date wins, so the order matters. Slashes mean month
    // first and dots mean day first: "3/4/2025" and "4.3.2025" are both 4 March 2025.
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
    // "05" becomes "5", while an empty text or "5a" fails the conversion and gives an empty
    // string, which setText then stores as null.
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? QString::number(value) : QString();
}

} // namespace

QuickEntrySave::QuickEntrySave(TfmProfQuickEntryDSP &form, QuickEntryTravelerLink &travelerLink)
    : m_form(form), m_travelerLink(travelerLink)
{
}

// Returns false when the save was stopped or failed, and true once the profile is stored. A
// failure while opening the stored profile does not change the result.
bool QuickEntrySave::Save()
{
    // The duplicate scan runs here only if it has not run yet, so the user is not taken through it
    // twice. The answer tsdDoNotLinkTrav ends the save before anything is written.
    if (!m_travelerLink.Scanned()
        && m_travelerLink.Scan() == TfmProfQuickEntryDSP::TTravScanDupeResult::tsdDoNotLinkTrav)
        return false;
    if (m_travelerLink.OpenElsewhere())
        return false;
    try {
        // The link must be made before SaveProfile, since SaveNewTravelers asks Linking() to
        // decide whether it writes a traveler of its own.
        if (m_travelerLink.Linking())
            m_travelerLink.Link();
        // Marks the profile part as changed before SaveProfile runs, whatever the user has
        // touched.
        m_form.WhatChanged.insert(TfmBaseProfile::ProfilePart::Profile);
        if (!m_form.SaveProfile())
            return false;
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(&m_form, error.message());
        return false;
    }
    // Reached only after a successful save, so the number kept here belongs to a stored profile.
    // The opener below uses this copy.
    m_savedProfileNo = m_form.GetRecordNo();
    m_form.SaveFormState();
    m_saveOccurred = true;
    if (m_form.OpenProfileAfterSave() && ProfileOpener::IsAvailable()) {
        // This has its own try block because the profile is already stored: an error here is shown
        // to the user, but must not be reported as a failed save.
        try {
            ProfileOpener::OpenProfile(m_savedProfileNo);
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(&m_form, error.message());
        }
    }
    return true;
}

// A refusal leaves this method as an Exception and never as false; both ways of returning normally
// give true. Callers must therefore be ready to catch, as Save does around SaveProfile. An empty
// ID is not looked up at all.
bool QuickEntrySave::CheckInterfaceID()
{
    const QString id = m_form.m_misc ? m_form.m_misc->edInterfaceID->text() : QString();
    if (id.isEmpty())
        return true;
    if (!m_form.dmProfile()->CheckInterfaceIDExists(id, m_form.ProfileType(), m_form.GetRecordNo()))
        return true;
    QString message;
    m_form.DuplicateInterfaceIDMessage(m_form.ProfileType(), id, message);
    // The callback may be unset, so it is tested before it is called; unset means that duplicates
    // are allowed after a question. When it demands unique IDs, the message is thrown at once and
    // the user gets no choice.
    if (m_form.m_sources.uniqueInterfaceIDRequired && m_form.m_sources.uniqueInterfaceIDRequired())
        throw Exception(message);
    if (!MessagePresenter::instance().askYesNo(&m_form,
            message + QLatin1Char('\r') + LookupString(QStringLiteral("SAVEANYWAY"), QStringLiteral("Save anyway?"))))
        throw Exception(LookupString(QStringLiteral("SAVECANCELEDBYUSER"), QStringLiteral("Save canceled by user")));
    return true;
}

// Writes the main row, the address and the communications. The main row is created if needed, put
// into edit, filled and posted, in that order; the field writers rely on the edit state set up
// here.
void QuickEntrySave::SaveGeneralInfo()
{
    DataSet &main = m_form.dmProfile()->GetMainQueryDataset();
    // A new row is started only when there is none. On a second attempt the row from the first is
    // still there and is filled again, so no second profile appears.
    if (!main.isActive() || main.isEmpty())
        m_form.dmProfile()->NewProfile(m_form.ProfileType());
    // A row just created is normally in insert state already and must stay so; only a browsed row
    // needs edit().
    if (main.state() == DataSetState::Browse)
        main.edit();
    main.fieldByName(ProfilesTables::ProfileCols::ProfileType_LinkCode)
        .setAsString(m_form.StoredProfileType(m_form.ProfileType()));
    SaveProfileFields();
    SaveCurrentAddress();
    if (!m_form.cbTeskarPCC->isHidden()) {
        // The PCC concerns types "I" and "C" alone, and only when the sources offer a list of
        // them. For other types the column is left as it is.
        const bool client = m_form.ProfileType() == QLatin1String("I") || m_form.ProfileType() == QLatin1String("C");
        if (client && !m_form.m_sources.teskarPccs.isEmpty()) {
            Field &pcc = main.fieldByName(ProfilesTables::ProfileCols::PCC);
            const QString chosen = m_form.cbTeskarPCC->currentText();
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

// Fills the current main row and leaves the posting to SaveGeneralInfo. Most columns are written
// even when their control is hidden, in which case they become null, so switching the type does
// not leave values behind from the earlier one.
void QuickEntrySave::SaveProfileFields()
{
    DataSet &row = m_form.dmProfile()->GetMainQueryDataset();
    const QString type = m_form.ProfileType();
    // Type "S" stores "S", type "V" stores "N", and all other types store null.
    if (type == QLatin1String("S"))
        row.fieldByName(ProfilesTables::ProfileCols::ServiceProviderOnly).setAsString(QStringLiteral("S"));
    else if (type == QLatin1String("V"))
        row.fieldByName(ProfilesTables::ProfileCols::ServiceProviderOnly).setAsString(No);
    else
        row.fieldByName(ProfilesTables::ProfileCols::ServiceProviderOnly).clear();
    row.fieldByName(ProfilesTables::ProfileCols::PreferredVendor).setAsString(No);
    for (const char *column : {"RATE1", "AIRLINENO", "ADDITIONALNAME", "KSPLOOKUPITEM_LINKNO"})
        row.fieldByName(QLatin1String(column)).clear();
    // A leisure profile has no name box of its own: its name is the client's, as the profile window writes it.
    const QString name = type == QLatin1String("I") ? m_form.edLastName->text() + u'/' + m_form.edFirstName->text()
                                                    : m_form.edProfileName->text();
    // For type "I" with last name "Smith" and first name "Anna" this stores "Smith/Anna". The
    // slash is there even if one of the names is empty, so the column does not become null for
    // that type.
    setText(row, ProfilesTables::ProfileCols::Name, name);
    // The upper-case column is optional: findField gives null where the dataset lacks it, and then
    // it is skipped. It has to be written together with the name so that the two stay in step.
    if (Field *upper = row.findField(ProfilesTables::ProfileCols::NameUpper))
        upper->setAsString(name.toUpper());
    setText(row, ProfilesTables::ProfileCols::LastName, m_form.edLastName->text());
    setText(row, ProfilesTables::ProfileCols::FirstName, m_form.edFirstName->text());
    setText(row, ProfilesTables::ProfileCols::MiddleInit, m_form.edMiddleInit->text());
    setText(row, ProfilesTables::ProfileCols::CourtesyTitle, shownText(m_form.cbCourtesyTitle,
        m_form.cbCourtesyTitle->currentText()));
    row.fieldByName(ProfilesTables::ProfileCols::IsActive).setAsString(Yes);

    TfrProfQuickEntryMisc *misc = m_form.m_misc;
    // The frame and the control are tested separately, because hiding the frame does not make
    // isHidden() true for the controls inside it. Testing the control alone would store values
    // from a frame the user cannot see.
    const bool general = misc && !misc->isHidden();
    const auto shown = [general](const QWidget *control) { return general && control && !control->isHidden(); };
    setText(row, ProfilesTables::ProfileCols::InterfaceID,
        misc && shown(misc->edInterfaceID) ? misc->edInterfaceID->text() : QString());
    Field &agent = row.fieldByName(ProfilesTables::ProfileCols::PrimaryAgent_LinkNo);
    // Cleared first, so that another type, a hidden box or an empty choice all end as null without
    // a branch for each. A number of 0 or less counts as no agent.
    agent.clear();
    if ((type == QLatin1String("I") || type == QLatin1String("C")) && misc && shown(misc->cbPrimaryAgent)) {
        const qint64 agentNo = misc->cbPrimaryAgent->ProfileNo();
        if (agentNo > 0)
            agent.setAsLargeInt(agentNo);
    }
    Field &branch = row.fieldByName(ProfilesTables::ProfileCols::Branch_LinkNo);
    branch.clear();
    // Branch number 0 is a valid choice here, unlike the agent above, where 0 means none; only
    // negative numbers are left out.
    if (misc && shown(misc->cbBranch) && misc->cbBranch->CurrentBranchNo() >= 0)
        branch.setAsLargeInt(misc->cbBranch->CurrentBranchNo());
    setText(row, ProfilesTables::ProfileCols::WebId, misc && shown(misc->edWebID) ? misc->edWebID->text() : QString());
    setText(row, ProfilesTables::ProfileCols::WebPassword,
        misc && shown(misc->edWebPassword) ? misc->edWebPassword->text() : QString());
    setText(row, ProfilesTables::ProfileCols::ReferredBy,
        misc && shown(misc->cbReferredBy) ? misc->cbReferredBy->currentText() : QString());
    QString salutation;
    if (misc && shown(misc->edSalutation))
        salutation = misc->edSalutation->text();
    else if (misc && m_form.newProfileDefaults() && m_form.newProfileDefaults()->SalFormat != TSalutationFormat::sfNone)
        salutation = misc->edSalutation->text();
    setText(row, ProfilesTables::ProfileCols::Salutation, salutation);
    setText(row, ProfilesTables::ProfileCols::ProfileID,
        misc && shown(misc->edMemID) ? misc->edMemID->text() : QString());
    setText(row, ProfilesTables::ProfileCols::Misc1, misc && shown(misc->edMisc1) ? misc->edMisc1->text() : QString());
    setText(row, ProfilesTables::ProfileCols::Misc2, misc && shown(misc->edMisc2) ? misc->edMisc2->text() : QString());
    setText(row, ProfilesTables::ProfileCols::VendorId,
        misc && shown(misc->edVendorID) ? misc->edVendorID->text() : QString());
    // The remarks frame writes its own data. When its box is hidden it is not asked to, so the
    // remarks stay untouched.
    if (!m_form.gbProfRemarks->isHidden())
        m_form.m_profRemarks->WriteFrameToData();
}

// Returns the number built from the three edits, or an empty string if there is none. Although
// const, it has an effect on the form: when the number can be normalised, the edits are rewritten
// with its country, area and local parts.
QString QuickEntrySave::normalisedPhone(QLineEdit *cc, QLineEdit *ac, QLineEdit *number) const
{
    const QuickEntryCommDefaults &defaults = m_form.m_sources.commDefaults;
    const QString phone
        = m_form.GetPhoneNum(cc->text(), ac->text(), number->text(), defaults.countryCode, defaults.areaCode);
    if (phone.isEmpty())
        return {};
    QString formatted;
    QString extra;
    // The edits are replaced only if normalising succeeded and left no extra text. Otherwise the
    // typed parts stay as they are, since splitting the formatted number would lose the extra
    // part.
    if (PhoneNumberFuncs::NormalizePhoneNumber(defaults.countryCode, defaults.areaCode, phone, formatted, extra)
        && !formatted.isEmpty() && extra.isEmpty()) {
        QString c, a, n;
        PhoneNumberFuncs::SplitInternationalPhone(formatted, c, a, n);
        // Signals are blocked while the three parts change one after the other, so no handler
        // reacts to a number that is half old and half new.
        const QSignalBlocker q1(cc), q2(ac), q3(number);
        cc->setText(c);
        ac->setText(a);
        number->setText(n);
    }
    // Built again from the edits, so that the stored number and the one on the screen agree
    // whether or not they were rewritten.
    return m_form.GetPhoneNum(cc->text(), ac->text(), number->text(), defaults.countryCode, defaults.areaCode);
}

// Adds one posted row, marked as primary, to an open communications dataset of the profile or the
// traveler. The callers here use type 1 for fax, 2 for phone, 3 for email and 4 for web site.
void QuickEntrySave::appendComm(
    DataSet &comms, int type, const QString &value, const QString &description, bool permitMarket)
{
    comms.append();
    comms.fieldByName(ProfilesTables::CommunicationCols::IsPrimary).setAsString(Yes);
    comms.fieldByName(ProfilesTables::CommunicationCols::CommType_LinkNo).setAsInteger(type);
    setText(comms, ProfilesTables::CommunicationCols::CommValue, value);
    setText(comms, ProfilesTables::CommunicationCols::Description, description);
    comms.fieldByName(ProfilesTables::CommunicationCols::PermitMarket).setAsString(permitMarket ? Yes : No);
    comms.post();
}

void QuickEntrySave::SaveCommunications()
{
    TfrProfQuickEntryComm *comm = m_form.m_comm;
    DataSet &comms = m_form.dmProfile()->dsProfileCommun();
    if (!comms.isActive())
        comms.open();
    // A repeated attempt after a failed apply replaces the rows the last attempt appended.
    for (qint64 commNo : std::as_const(m_appendedCommNos))
        if (comms.locate(ProfilesTables::CommunicationCols::CommNo, {commNo}))
            comms.deleteRow();
    // The old rows are removed and forgotten before the test for a hidden frame below. If the
    // frame was hidden between two attempts, the rows of the first attempt still go away.
    m_appendedCommNos.clear();
    if (!comm || comm->isHidden() || m_form.pnlComm->isHidden())
        return;
    // Appends a row and notes its number for a later attempt. Rows must be added through this
    // lambda and not through appendComm directly, or a repeated save would add them a second time.
    const auto add = [&](int type, const QString &value, const QString &description, bool permit) {
        appendComm(comms, type, value, description, permit);
        if (Field *group = comms.findField(QStringLiteral("EXTRASORTNO"))) {
            // appendComm has already posted the row, so it must be put into edit again to set the
            // group.
            comms.edit();
            group->setAsInteger(1);
            comms.post();
        }
        // Read after the post, while the dataset still stands on the new row; moving the cursor
        // before this line would note the wrong number.
        m_appendedCommNos << comms.fieldByName(ProfilesTables::CommunicationCols::CommNo).asLargeInt();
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
    // Web sites have no marketing box here, so the permission is stored as "N".
    if (comm->WebSiteVisible() && !comm->edWeb->text().isEmpty())
        add(4, comm->edWeb->text(), comm->cbDescWeb->currentText(), false);
}

// Fills the first address item of the profile client in place and passes it on to the dataset. The
// list must already hold that item; an empty list or a null first entry throws, which stops the
// save.
void QuickEntrySave::SaveCurrentAddress()
{
    const TdmProfileClient::AddressItems &items = m_form.dmProfile()->AddressList();
    if (items.empty() || !items.front())
        throw Exception(QStringLiteral("AddressList is empty"));
    MailingLabelFuncs::TAddressItem &item = *items.front();
    item.Address1 = m_form.edAddress1->text();
    item.Address2 = m_form.edAddress2->text();
    item.AptSuite = m_form.edAptSuite->text();
    item.City = m_form.cbCity->currentText();
    item.State = m_form.cbState->currentText();
    item.Zip = m_form.cbZip->currentText();
    item.Country = m_form.edCountry->text();
    // The quick entry takes a single address, so it serves as primary, billing and shipping
    // address at once.
    item.IsPrimary = true;
    item.IsBillTo = true;
    item.IsShipTo = true;
    m_form.dmProfile()->SaveAddressItemToDataSet(item);
}

// Handles the two date rows of the form. m_specialDateNo holds the record number behind each row,
// which is how SaveSpecialDate is told which stored date a row belongs to; -1 stands for none.
void QuickEntrySave::SaveSpecialDates()
{
    DataSet &dates = m_form.dmProfile()->dsSpecialDates();
    if (!dates.isActive() || m_form.gbSpecialDates->isHidden())
        return;
    for (int row = 1; row <= 2; ++row) {
        QComboBox *month = m_form.specialDateCombo("cbMonth", row);
        QLineEdit *day = m_form.specialDateEdit("edDay", row);
        QLineEdit *year = m_form.specialDateEdit("edYear", row);
        QComboBox *type = m_form.specialDateCombo("cbDateType", row);
        // The year is expanded and put back into the edit first, so that the check, the stored
        // value and the screen all use the same year.
        year->setText(DateRoutines::ExpandYear(year->text()));
        ProfileRoutines::ValidateSpecialDate(month->currentIndex(), day->text(), year->text());
        // -1 means no type. Index 0 is the empty choice, and a list with a single entry offers
        // nothing to choose. An item without data of its own falls back to its position in the
        // list, and a negative number becomes -1 again.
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
    // Reads the record numbers back by position after both rows are saved, so the next save passes
    // on the current ones. A row with no record behind it gets -1.
    for (int row = 0; row < 2; ++row) {
        m_specialDateNo[row] = -1;
        if (dates.recordCount() > row) {
            dates.first();
            for (int i = 0; i < row; ++i)
                dates.next();
            m_specialDateNo[row] = dates.fieldByName(ProfilesTables::SpecialDateCols::SpecialDateNo).asLargeInt();
        }
    }
}

// Brings the stored travel categories into line with the checked ones, for types "V" and "S" only.
// Stored numbers are list positions counted from 1. With 2 and 5 stored and 2 and 3 checked, row 2
// stays, row 5 is deleted and 3 is appended.
void QuickEntrySave::SaveVendorInfo()
{
    const QString type = m_form.ProfileType();
    DataSet &categories = m_form.dmProfile()->dsProfTravelCats();
    if ((type != QLatin1String("V") && type != QLatin1String("S")) || !categories.isActive() || !m_form.m_misc
        || m_form.m_misc->isHidden())
        return;
    TVLComboCheckList *list = m_form.m_misc->ccTravelCategory;
    const QString link = QStringLiteral("TRAVELCATEGORY_LINKNO");
    QList<int> present;
    for (categories.first(); !categories.eof();) {
        const int position = categories.fieldByName(link).asInteger();
        // The range is tested before GetChecked, so a stored number outside the list never reaches
        // it; such a row is deleted. There is no next() after a delete, because the following row
        // then becomes the current one and would be skipped.
        if (position < 1 || position > list->Items().size() || !list->GetChecked(position - 1)) {
            categories.deleteRow();
        } else {
            present << position;
            categories.next();
        }
    }
    for (int i = 0; i < list->Items().size(); ++i) {
        // Positions collected in the first loop already have a row, and appending them again would
        // double the category.
        if (!list->GetChecked(i) || present.contains(i + 1))
            continue;
        categories.append();
        categories.fieldByName(link).setAsInteger(i + 1);
        categories.post();
    }
}

// Carries the ticks from the frame to the form's marketing list, from there to the profile
// client's list, and finally to the marketing fields. Each step reads what the one before it
// wrote, so the order is fixed.
void QuickEntrySave::SaveMarketing()
{
    if (!m_form.m_mark)
        return;
    m_form.m_mark->SendValuesToMarketingList(*m_form.m_marketingList);
    ProfileMarketingCheckList &list = m_form.dmProfile()->MarketingList();
    if (list.count() == 0) {
        // Without the agency's list from the services, the codes the form offers are the list.
        QList<ProfileClientServices::MarketingCode> codes;
        for (int i = 0; i < m_form.m_marketingList->Count(); ++i) {
            const TMarketingCode &code = m_form.m_marketingList->Items(i);
            codes.append({code.CodeID, code.CatID, code.CodeValue});
        }
        list.assign(codes);
    }
    // Everything is unchecked first, so a code the user has cleared since the last attempt does
    // not stay checked.
    list.setAll(ProfileMarketingCheckList::CheckState::csNotChecked);
    for (int i = 0; i < m_form.m_marketingList->Count(); ++i)
        if (m_form.m_marketingList->Items(i).IsChecked())
            list.setState(m_form.m_marketingList->Items(i).CodeID, ProfileMarketingCheckList::CheckState::csChecked);
    m_form.dmProfile()->SendValuesToMarketingFields();
}

// Writes one row for each visible group, found by its category number, and then removes the rows
// without a value. Nothing happens while the frame has no groups.
void QuickEntrySave::SaveMoreFields()
{
    DataSet &fields = m_form.dmProfile()->dsMoreFields();
    if (!fields.isActive() || !m_form.m_moreFields || m_form.m_moreFields->MFList().Count() == 0)
        return;
    const QString category = QStringLiteral("MOREFIELDCAT_LINKNO");
    const QString value = QStringLiteral("FIELDVALUE");
    TQEProfMFGroupList &groups = m_form.m_moreFields->MFList();
    for (int i = 0; i < groups.Count(); ++i) {
        TQEProfMFGroup *group = groups.Items(i);
        // Rows of a group that is not visible are not written, so they keep the value they had.
        if (!group->IsVisible())
            continue;
        const QString text = group->ComboBox()->currentText();
        // An existing row takes the text even when it is empty, which sets it to null and leaves
        // it to the loop below to delete. A new row is appended only for a text that is not empty.
        if (fields.locate(category, {group->CatNo()})) {
            fields.edit();
            setText(fields, u"FIELDVALUE", text);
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

// The description is part of the test, but the default one does not count as input. If the default
// is "Home", an empty number with "Home" is blank, while an empty number with "Work" is not.
bool QuickEntrySave::TravelerPhoneIsBlank() const
{
    const QuickEntryCommDefaults &defaults = m_form.m_sources.commDefaults;
    const QString description = m_form.cbPhoneDesc->currentText();
    return m_form
               .GetPhoneNum(m_form.edTravCC->text(), m_form.edTravAC->text(), m_form.edTravPhone->text(),
                   defaults.countryCode, defaults.areaCode)
               .isEmpty()
        && (description.isEmpty() || description == defaults.phoneDesc);
}

bool QuickEntrySave::TravelerEmailIsBlank() const
{
    const QString description = m_form.cbEmailDesc->currentText();
    return m_form.edTravEmail->text().isEmpty()
        && (description.isEmpty() || description == m_form.m_sources.commDefaults.emailDesc);
}

// Tells whether the user entered anything about the traveler, which decides whether
// SaveNewTravelers writes a row. Values the form fills in by default must not count, or each
// profile would gain an empty traveler.
bool QuickEntrySave::travelerPageBlank() const
{
    const QString title = m_form.cbTravCourtesyTitle->currentText();
    const QString defaultTitle = m_form.newProfileDefaults() ? m_form.newProfileDefaults()->CourtesyTitle : QString();
    // The title from the new profile defaults counts as untouched; any other title is input and
    // settles the question at once.
    if (!title.isEmpty() && title != defaultTitle)
        return false;
    QStringList texts = {m_form.edTravFirstName->text(), m_form.edTravMidName->text(), m_form.edTravLastName->text(),
        m_form.cbGender->currentText(), m_form.cbCitizenship->currentText(), m_form.edTravDept->text(),
        m_form.cbRelation->currentText(), m_form.edTravSal->text(), m_form.edTravAssID->text(),
        m_form.edTravRedressNum->text(), m_form.edKnownTravelerNum->text()};
    if (m_form.gbTravBday->findChild<QComboBox *>(QStringLiteral("cbMonth"))->currentIndex() > 0)
        return false;
    for (const char *name : {"edDay", "edYear"})
        texts << m_form.gbTravBday->findChild<QLineEdit *>(QLatin1String(name))->text();
    // findChildren searches all levels below the box, so a line edit added to this group later is
    // included without a change here. The same holds for the passport group.
    for (QLineEdit *edit : m_form.gbEmergency->findChildren<QLineEdit *>())
        texts << edit->text();
    for (QLineEdit *edit : m_form.gbTravPrimPassport->findChildren<QLineEdit *>())
        texts << edit->text();
    for (const QString &text : std::as_const(texts))
        if (!text.trimmed().isEmpty())
            return false;
    return TravelerPhoneIsBlank() && TravelerEmailIsBlank();
}

// Pairs each edit with the dataset column it is stored in and fits it to that field. A control
// newly written by the save methods needs a row in this table as well. Without a profile client
// there are no fields to fit to.
void QuickEntrySave::FitEditsToFields()
{
    TdmProfileClient *data = m_form.dmProfile();
    if (!data)
        return;
    // A combo box has a line edit only while it is editable; otherwise lineEdit() gives null, as
    // does a missing combo.
    const auto lineOf = [](QComboBox *combo) { return combo ? combo->lineEdit() : nullptr; };
    const auto inBox = [](QWidget *box, const char *name) {
        return box ? box->findChild<QLineEdit *>(QLatin1String(name)) : nullptr;
    };
    TfrProfQuickEntryMisc *misc = m_form.m_misc;
    struct Fit
    {
        QLineEdit *edit;
        const DataSet &row;
        const char *column;
    };
    const DataSet &main = data->GetMainQueryDataset();
    const DataSet &address = data->dsAddress();
    const DataSet &travelers = data->dsPassenger();
    const Fit fits[] = {
        {m_form.edProfileName, main, "NAME"},
        {m_form.edLastName, main, "LASTNAME"},
        {m_form.edFirstName, main, "FIRSTNAME"},
        {m_form.edMiddleInit, main, "MIDDLEINIT"},
        {lineOf(m_form.cbCourtesyTitle), main, "COURTESYTITLE"},
        {misc ? misc->edInterfaceID : nullptr, main, "INTERFACEID"},
        {misc ? misc->edWebID : nullptr, main, "WEBID"},
        {misc ? misc->edWebPassword : nullptr, main, "WEBPASSWORD"},
        {misc ? lineOf(misc->cbReferredBy) : nullptr, main, "REFERREDBY"},
        {misc ? misc->edMemID : nullptr, main, "PROFILEID"},
        {misc ? misc->edMisc1 : nullptr, main, "MISC1"},
        {misc ? misc->edMisc2 : nullptr, main, "MISC2"},
        {misc ? misc->edVendorID : nullptr, main, "VENDORID"},
        {m_form.edAddress1, address, "ADDRESS1"},
        {m_form.edAddress2, address, "ADDRESS2"},
        {m_form.edAptSuite, address, "APTSUITE"},
        {lineOf(m_form.cbZip), address, "ZIP"},
        {lineOf(m_form.cbCity), address, "CITY"},
        {lineOf(m_form.cbState), address, "STATE"},
        {m_form.edCountry, address, "COUNTRY"},
        {lineOf(m_form.cbTravCourtesyTitle), travelers, "COURTESYTITLE"},
        {m_form.edTravFirstName, travelers, "FIRSTNAME"},
        {m_form.edTravMidName, travelers, "MIDDLEINIT"},
        {m_form.edTravLastName, travelers, "LASTNAME"},
        {lineOf(m_form.cbCitizenship), travelers, "CITIZENSHIP"},
        {m_form.edTravSal, travelers, "SALUTATION"},
        {m_form.edTravAssID, travelers, "TRAVELERID"},
        {m_form.edTravRedressNum, travelers, "REDRESSNO"},
        {m_form.edKnownTravelerNum, travelers, "KNOWNTRAVNO"},
        {inBox(m_form.gbEmergency, "edEmergncName"), travelers, "EMERGNCNAME"},
        {inBox(m_form.gbEmergency, "edEmContactRelationshipContact"), travelers, "EMERGNCRELATIONSHIP"},
        {inBox(m_form.gbEmergency, "edEmergncPhone"), travelers, "EMERGNCPHONE"},
        {inBox(m_form.gbEmergency, "edEmContactEmail"), travelers, "EMERGNCEMAIL"},
        {inBox(m_form.gbEmergency, "edEmergncMisc"), travelers, "EMERGNCMISC"},
        {inBox(m_form.gbTravPrimPassport, "edPassportNo1"), travelers, "PASSPORTNO"},
        {inBox(m_form.gbTravPrimPassport, "cbDocIssueCity1"), travelers, "ISSUECITY"},
        {inBox(m_form.gbTravPrimPassport, "cbOriginCountry1"), travelers, "ORIGINCOUNTRY"},
    };
    for (const Fit &fit : fits)
        EditControls::FitToField(fit.edit, fit.row.findField(QString::fromLatin1(fit.column)));
}

// Replaces the traveler rows with the one on the Primary Traveler page, followed by its phone and
// email. The old rows go first, so a repeated save does not add the traveler twice, and a page
// emptied in the meantime leaves no traveler.
void QuickEntrySave::SaveNewTravelers()
{
    // A linked traveler already exists, so the page must not produce another one.
    if (m_travelerLink.Linking())
        return;
    // Called for its effect on the edits, not for its result: the number read from them further
    // down is then the normalised one.
    normalisedPhone(m_form.edTravCC, m_form.edTravAC, m_form.edTravPhone);
    DataSet &travelers = m_form.dmProfile()->dsPassenger();
    while (travelers.isActive() && !travelers.isEmpty()) {
        travelers.first();
        travelers.deleteRow();
    }
    if (travelerPageBlank())
        return;
    const auto passport = [this](const char *name) {
        return m_form.gbTravPrimPassport->findChild<QLineEdit *>(QLatin1String(name))->text();
    };
    const auto emergency
        = [this](const char *name) { return m_form.gbEmergency->findChild<QLineEdit *>(QLatin1String(name))->text(); };
    travelers.append();
    const QString title = m_form.cbTravCourtesyTitle->currentText();
    const QString upperTitle = title.toUpper();
    // A title for two people does not suit a single traveler, so "Mr. and Mrs." or "Mr. & Mrs." is
    // stored as null. The test runs on the upper-case text and so ignores case.
    setText(travelers, u"COURTESYTITLE",
            upperTitle.contains(QLatin1String("AND")) || upperTitle.contains(QLatin1Char('&')) ? QString() : title);
    const QString name = m_form.edTravLastName->text() + QLatin1Char('/') + m_form.edTravFirstName->text();
    setText(travelers, u"NAME", name);
    if (Field *upper = travelers.findField(ProfilesTables::ProfileCols::NameUpper))
        upper->setAsString(name.toUpper());
    setText(travelers, u"LASTNAME", m_form.edTravLastName->text());
    setText(travelers, u"FIRSTNAME", m_form.edTravFirstName->text());
    setText(travelers, u"MIDDLEINIT", m_form.edTravMidName->text());
    const bool client = m_form.ProfileType() == QLatin1String("I") || m_form.ProfileType() == QLatin1String("C");
    if (client && !m_form.m_sources.teskarPccs.isEmpty()) {
        Field &pcc = travelers.fieldByName(ProfilesTables::ProfileCols::PCC);
        const QString chosen = m_form.cbTravTeskarPCC->currentText();
        if (!chosen.isEmpty() && pcc.asString().isEmpty())
            pcc.setAsString(chosen);
        else if (chosen.isEmpty() && !pcc.asString().isEmpty())
            pcc.clear();
    }
    // The position in the gender box picks the stored letter, so index 2 gives "F". The order of
    // the entries in the box must match this table; index 0 and anything past the end are stored
    // as null.
    static const char *const Genders[] = {"", "M", "F", "X", "U"};
    const int gender = m_form.cbGender->currentIndex();
    setText(travelers, u"GENDER", gender > 0 && gender < 5 ? QLatin1String(Genders[gender]) : QString());
    setText(travelers, u"CITIZENSHIP", m_form.cbCitizenship->currentText());
    // The month's index is its number, with 0 for no month, so index 3 is stored as "3".
    const int month = m_form.gbTravBday->findChild<QComboBox *>(QStringLiteral("cbMonth"))->currentIndex();
    setText(travelers, u"BIRTHMDYMONTH", month > 0 ? QString::number(month) : QString());
    setText(travelers, u"BIRTHMDYDAY",
        wholeNumber(m_form.gbTravBday->findChild<QLineEdit *>(QStringLiteral("edDay"))->text()));
    setText(travelers, u"BIRTHMDYYEAR",
        wholeNumber(m_form.gbTravBday->findChild<QLineEdit *>(QStringLiteral("edYear"))->text()));
    setText(travelers, u"SALUTATION", m_form.edTravSal->text());
    setText(travelers, u"TRAVELERID", m_form.edTravAssID->text());
    setText(travelers, u"EMERGNCNAME", emergency("edEmergncName"));
    setText(travelers, u"EMERGNCRELATIONSHIP", emergency("edEmContactRelationshipContact"));
    setText(travelers, u"EMERGNCPHONE", emergency("edEmergncPhone"));
    setText(travelers, u"EMERGNCEMAIL", emergency("edEmContactEmail"));
    setText(travelers, u"EMERGNCMISC", emergency("edEmergncMisc"));
    setText(travelers, u"REDRESSNO", m_form.edTravRedressNum->text());
    setText(travelers, u"KNOWNTRAVNO", m_form.edKnownTravelerNum->text());
    setText(travelers, u"PASSPORTNO", passport("edPassportNo1"));
    setText(travelers, u"ISSUECITY", passport("cbDocIssueCity1"));
    setText(travelers, u"ORIGINCOUNTRY", passport("cbOriginCountry1"));
    for (const auto &[column, edit] : {std::pair{"PASSPORTEXPIRE", "dePassExpire1"}, std::pair{"ISSUEDATE", "deDocIssueDate1"}}) {
        // An empty or unreadable date is stored as null without a message; a valid one is stored
        // at midnight.
        const QDate date = typedDate(passport(edit));
        Field &field = travelers.fieldByName(QLatin1String(column));
        if (date.isValid())
            field.setAsDateTime(QDateTime(date, QTime(0, 0)));
        else
            field.clear();
    }
    // The link fields belong to the same row, so they must be written before the post on the next
    // line.
    m_travelerLink.WriteLinkFields();
    travelers.post();

    DataSet &comms = m_form.dmProfile()->dsPassCommun();
    if (!comms.isActive())
        comms.open();
    const QuickEntryCommDefaults &defaults = m_form.m_sources.commDefaults;
    // The phone is appended after the traveler has been posted. A description other than the
    // default is enough for a row, as the blank test above counts it as input.
    if (!TravelerPhoneIsBlank())
        appendComm(comms, 2,
            m_form.GetPhoneNum(m_form.edTravCC->text(), m_form.edTravAC->text(), m_form.edTravPhone->text(),
                defaults.countryCode, defaults.areaCode),
            m_form.cbPhoneDesc->currentText(), checkedAndShown(m_form.cbMKPhone));
    if (!TravelerEmailIsBlank())
        appendComm(
            comms, 3, m_form.edTravEmail->text(), m_form.cbEmailDesc->currentText(), checkedAndShown(m_form.cbMKEmail));
}
