#include "features/reference/client/manditoryfields.h"

#include <QCoreApplication>

#include <algorithm>

namespace ManditoryFields {

namespace {

QString resMoreFieldCaption(const QString &caption)
{
    return QCoreApplication::translate("ManditoryFields", "Res Card More Field") + QStringLiteral(" (") + caption
        + u')';
}

} // namespace

int RuleIndex(const QString &flag)
{
    if (IsMandatory(flag))
        return 1;
    return IsOptional(flag) ? 2 : 0;
}

QString RuleOfIndex(int index)
{
    switch (index) {
    case 1:
        return Mandatory;
    case 2:
        return Optional;
    default:
        return {};
    }
}

QString ResMoreFieldMandatoryText(const QString &caption)
{
    return resMoreFieldCaption(caption)
        + QCoreApplication::translate("ManditoryFields",
                                      " field is mandatory and must be completed before saving this record.");
}

QString ResMoreFieldOptionalText(const QString &caption)
{
    return resMoreFieldCaption(caption)
        + QCoreApplication::translate("ManditoryFields", " field is not completed. Save % anyway?")
              .replace(u'%', QCoreApplication::translate("ManditoryFields", "Res Card"));
}

} // namespace ManditoryFields

int TMFTravelCatList::Add(int aTravelCat)
{
    m_items.emplace_back(aTravelCat);
    return Count() - 1;
}

bool TMFTravelCatList::Contains(int aTravelCat) const
{
    return std::any_of(m_items.begin(), m_items.end(),
                       [aTravelCat](const TMFTravelCat &item) { return item.TravelCat() == aTravelCat; });
}

bool TResMandatoryMF::AppliesTo(const QList<int> &reservationTravelCats) const
{
    if (!m_required)
        return true;
    return std::any_of(reservationTravelCats.begin(), reservationTravelCats.end(),
                       [this](int travelCat) { return m_travelCats.Contains(travelCat); });
}

int TMandatoryFieldList::Add(std::unique_ptr<TMandatoryField> mf)
{
    m_items.push_back(std::move(mf));
    return Count() - 1;
}

int TMandatoryFieldList::Add(int aFieldNo, const QString &aOpType)
{
    return Add(std::make_unique<TMandatoryField>(aFieldNo, aOpType));
}

int TMandatoryFieldList::IndexOfFieldNo(int FNo) const
{
    for (int i = 0; i < Count(); ++i) {
        if (GetItem(i).FieldNo() == FNo)
            return i;
    }
    return -1;
}

TMandatoryField *TMandatoryFieldList::FindFieldNo(int FNo) const
{
    const int index = IndexOfFieldNo(FNo);
    return index < 0 ? nullptr : &GetItem(index);
}

void TMandatoryFieldList::SortByFieldNo()
{
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const auto &a, const auto &b) { return a->FieldNo() < b->FieldNo(); });
}

bool TMandatoryFieldList::IsAnyOpType(const QString &opType) const
{
    return std::any_of(m_items.begin(), m_items.end(), [&opType](const auto &item) { return item->OpType() == opType; });
}

int TResManditoryMFList::Add(int aFieldNo, const QString &aOpType, bool aRequired)
{
    return Add(std::make_unique<TResMandatoryMF>(aFieldNo, aOpType, aRequired));
}

const std::array<ManditoryFields::FieldColumn, TProfManditoryField::FieldCount> &TProfManditoryField::Fields()
{
    static const std::array<ManditoryFields::FieldColumn, FieldCount> fields = {{
        {"ProfName", "PROFNAME", "Profile Name"},
        {"LastName", "LASTNAME", "Last Name"},
        {"FirstName", "FIRSTNAME", "First Name"},
        {"MiddleName", "MIDINIT", "Middle Name"},
        {"CourtTitle", "COURTTITLE", "Courtesy Title"},
        {"Addr1", "ADDR1", "Address Line 1"},
        {"Addr2", "ADDR2", "Address Line 2"},
        {"AptSuite", "APTSUITE", "Apt/Suite"},
        {"ZipCode", "ZIPCODE", "Zip Code"},
        {"City", "CITY", "City"},
        {"State", "STATE", "State"},
        {"Country", "COUNTRY", "Country"},
        {"InterfaceID", "INTERFACEID", "Interface ID"},
        {"PrimAgent", "PRIMAGENT", "Primary Agent"},
        {"BranchNo", "BRANCHNO", "Branch"},
        {"WebID", "WEBID", "Web ID"},
        {"WebPass", "WEBPASS", "Web Password"},
        {"ReferredBy", "REFERREDBY", "Referred By"},
        {"Salutation", "SALUTATION", "Salutation"},
        {"ProfileID", "PROFILEID", "Membership ID"},
        {"TravelerID", "TRAVELERID", "Associate ID"},
        {"Misc1", "MISC1", "Misc. 1"},
        {"Misc2", "MISC2", "Misc. 2"},
        {"VendorID", "VENDORID", "Vendor ID"},
        {"TravCat", "TRAVCAT", "Travel Category"},
        {"PrimPhoneNo", "PRIMPHONENO", "Primary Phone Number"},
        {"PrimPhoneDesc", "PRIMPHONEDESC", "Primary Phone Description"},
        {"PrimFAXNo", "PRIMFAXNO", "Primary FAX Number"},
        {"PrimFAXDesc", "PRIMFAXDESC", "Primary FAX Description"},
        {"PrimEmailAddr", "PRIMEMAILADDR", "Primary E-mail"},
        {"PrimWebAddr", "PRIMWEBADDR", "Primary Web Site"},
        {"SpecialDate1", "SPECIALDATE1", "Special Date 1"},
        {"SpecialDate2", "SPECIALDATE2", "Special Date 2"},
        {"Remarks", "REMARKS", "Remarks"},
        {"AgentRemarks", "AGENTREMARKS", "Agent Remarks"},
        {"PassRelationship", "PASSRELATIONSHIP", "Relationship"},
        {"PassCTitle", "PASSCTITLE", "Courtesy Title"},
        {"PassGender", "PASSGENDER", "Gender"},
        {"PassFirstName", "PASSFIRSTNAME", "First Name"},
        {"PassMiddleName", "PASSMIDDLENAME", "Middle Name"},
        {"PassLastName", "PASSLASTNAME", "Last Name"},
        {"PassCitizenship", "PASSCITIZENSHIP", "Citizenship"},
        {"PassBMonth", "PASSBMONTH", "Birthday Month"},
        {"PassBDay", "PASSBDAY", "Birthday Day"},
        {"PassBYear", "PASSBYEAR", "Birthday Year"},
        {"PassSalutation", "PASSSALNICKNAME", "Salutation/Nickname"},
        {"PassPrimPassNo", "PASSPRIMPASSPNO", "Primary Passport Number"},
        {"PassPrimIssueD", "PASSPRIMPASSISSUED", "Primary Passport Issue Date"},
        {"PassPrimIssueCity", "PASSPRIMPASSISSUECITY", "Primary Passport Issuing City"},
        {"PassPrimPassExpD", "PASSPRIMPASSEXPD", "Primary Passport Expiration"},
        {"PassRedressNo", "PASSREDRESSNO", "Redress Number"},
        {"PassTravellerNo", "PASSKNOWNTRAVNO", "Known Traveler Number"},
        {"PassEmergncName", "PASSEMERGNCNAME", "Emergency Contact Name"},
        {"PassEmergncContactRelation", "EMERGNCRELATIONSHIP", "Emergency Contact Relationship"},
        {"PassEmergncContactEmail", "PASSEMERGNCEMAIL", "Emergency Contact Email"},
        {"PassEmergncPhone", "PASSEMERGNCPHONE", "Emergency Contact Phone"},
        {"PassEmergncMisc", "PASSEMERGNCMISC", "Emergency Contact Misc"},
    }};
    return fields;
}

TProfManditoryField::TProfManditoryField(TProfType aProfType)
    : m_profType(aProfType)
{
    TProfManditoryField::Reset();
}

void TProfManditoryField::Reset()
{
    m_profManNo = -1;
    for (QString &flag : m_flags)
        flag.clear();
    m_marketing.Clear();
    m_moreFields.Clear();
}

const std::array<ManditoryFields::FieldColumn, TResMandatoryField::FieldCount> &TResMandatoryField::Fields()
{
    static const std::array<ManditoryFields::FieldColumn, FieldCount> fields = {{
        {"ResCycle", "RESCYCLE", "Res Cycle"},
        {"SourceBooking", "SOURCEBOOKING", "Marketing Source"},
        {"TripName", "TRIPNAME", "Trip Name"},
        {"LocatorNo", "LOCATORNO", "Locator No"},
        {"GroupName", "GROUPNAME", "Group"},
        {"Region", "NEWREGION", "Region"},
        {"Destination", "REGION", "Destination"},
        {"ClientShipTo", "CLIENTSHIPTO", "Client Ship To"},
        {"ClientBillTo", "CLIENTBILLTO", "Client Bill To"},
        {"TripReminder", "TRIPREMINDER", "Trip Reminders"},
        {"AgentRemarks", "AGENTREMARKS", "Agent Remarks"},
        {"ClientFeedback", "CLIENTFEEDBACK", "Client Feedback"},
        {"ResConfNo", "RESCONFNO", "Confirmation No."},
        {"ResPassengers", "RESPASSENGERS", "Travelers"},
        {"ResBookingMethod", "RESBOOKINGMETHOD", "Booking Method"},
        {"ResDepositDueDt", "RESDEPOSITDUEDT", "Deposit Due Date"},
        {"ResFinalDueDt", "RESFINALDUEDT", "Final Payment Due Date"},
        {"ResDepositAmt", "RESDEPOSITAMT", "Deposit Amount"},
        {"HostCode", "HOSTCODE", "Host Code"},
        {"SPStartDt", "SPSTARTDT", "Start Date"},
        {"SPEndDt", "SPENDDT", "End Date"},
        {"SPUniqueSP", "SPUNIQUESP", "Unique Service Provider Name"},
    }};
    return fields;
}

void TResMandatoryField::Reset()
{
    for (QString &flag : m_flags)
        flag.clear();
    m_moreFields.Clear();
}

void TActMandatoryField::Reset()
{
    ReminderType.clear();
    Subject.clear();
    Remarks.clear();
    Alarm.clear();
}
