/*
 * Holds the rules for which profile and reservation fields are mandatory or optional.
 * ManditoryFields turns a rule flag into an index and back and words the messages; the list
 * classes own numbered field rules and find, sort and test them; TResMandatoryMF narrows a rule by
 * travel category. TProfManditoryField and TResMandatoryField each pair a fixed table of fields
 * with flags that Reset empties.
 */
#include "features/reference/client/manditoryfields.h"

#include "features/reference/model/referencecolumns.h"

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
    // Mandatory is tested first, so it wins should a flag satisfy both tests. A flag that is
    // neither gives 0, which RuleOfIndex turns into an empty rule.
    if (IsMandatory(flag))
        return 1;
    return IsOptional(flag) ? 2 : 0;
}

QString RuleOfIndex(int index)
{
    // The numbers must stay in step with RuleIndex: 1 and 2 give back the two flags, and any other
    // index, negative ones included, gives an empty string.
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
    // The replace acts on the translated sentence alone, before the caption is joined on, so a %
    // inside the caption survives. With the caption "Discount %" the untranslated text reads "Res
    // Card More Field (Discount %) field is not completed. Save Res Card anyway?". A translation
    // has to keep its % where the record name belongs.
    return resMoreFieldCaption(caption)
        + QCoreApplication::translate("ManditoryFields", " field is not completed. Save % anyway?")
              .replace(u'%', QCoreApplication::translate("ManditoryFields", "Res Card"));
}

} // namespace ManditoryFields

int TMFTravelCatList::Add(int aTravelCat)
{
    // Duplicates are not filtered: adding 5 twice stores it twice, which makes no difference to
    // Contains. The result is the index of the new last item.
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
    // A rule without m_required applies to any reservation, whatever its categories. Otherwise one
    // shared category is enough: a rule for 3 and 7 applies to a reservation with 7 and 9, but not
    // to one with 4. If either list is empty, a required rule does not apply.
    if (!m_required)
        return true;
    return std::any_of(reservationTravelCats.begin(), reservationTravelCats.end(),
                       [this](int travelCat) { return m_travelCats.Contains(travelCat); });
}

int TMandatoryFieldList::Add(std::unique_ptr<TMandatoryField> mf)
{
    // The list owns the entry from here on. It must not be null, since SortByFieldNo and
    // IsAnyOpType read through each pointer unchecked.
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
    // The pointer is borrowed from the list. It stays good while the list grows or is sorted,
    // because only the unique_ptrs move and the entries stay where they are; it ends with the
    // entry itself.
    return index < 0 ? nullptr : &GetItem(index);
}

void TMandatoryFieldList::SortByFieldNo()
{
    // Stable, so entries sharing a field number keep their order and IndexOfFieldNo still meets
    // the same one first: 7, 3, 7 becomes 3, 7, 7 with the earlier 7 in front. Indexes obtained
    // before the sort may no longer fit afterwards.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const auto &a, const auto &b) { return a->FieldNo() < b->FieldNo(); });
}

bool TMandatoryFieldList::IsAnyOpType(const QString &opType) const
{
    // An exact, case-sensitive comparison; an empty list answers false.
    return std::any_of(m_items.begin(), m_items.end(), [&opType](const auto &item) { return item->OpType() == opType; });
}

int TResManditoryMFList::Add(int aFieldNo, const QString &aOpType, bool aRequired)
{
    // Makes a TResMandatoryMF, whose AppliesTo weighs travel categories, where the two-argument
    // Add of TMandatoryFieldList makes a plain TMandatoryField.
    return Add(std::make_unique<TResMandatoryMF>(aFieldNo, aOpType, aRequired));
}

const std::array<ManditoryFields::FieldColumn, TProfManditoryField::FieldCount> &TProfManditoryField::Fields()
{
    // Each row gives a field's name, its column and its caption. Name and column can differ, as
    // MiddleName and MIDINIT do, and captions repeat: "First Name" stands for both FirstName and
    // PassFirstName, so a caption cannot identify a field. The array has FieldCount places, so an
    // extra row does not compile until that constant is raised.
    static const std::array<ManditoryFields::FieldColumn, FieldCount> fields = {{
        {"ProfName", ReferenceTables::ProfMandatoryCols::PROFNAME, "Profile Name"},
        {"LastName", ReferenceTables::ProfMandatoryCols::LASTNAME, "Last Name"},
        {"FirstName", ReferenceTables::ProfMandatoryCols::FIRSTNAME, "First Name"},
        {"MiddleName", ReferenceTables::ProfMandatoryCols::MIDINIT, "Middle Name"},
        {"CourtTitle", ReferenceTables::ProfMandatoryCols::COURTTITLE, "Courtesy Title"},
        {"Addr1", ReferenceTables::ProfMandatoryCols::ADDR1, "Address Line 1"},
        {"Addr2", ReferenceTables::ProfMandatoryCols::ADDR2, "Address Line 2"},
        {"AptSuite", ReferenceTables::ProfMandatoryCols::APTSUITE, "Apt/Suite"},
        {"ZipCode", ReferenceTables::ProfMandatoryCols::ZIPCODE, "Zip Code"},
        {"City", ReferenceTables::ProfMandatoryCols::CITY, "City"},
        {"State", ReferenceTables::ProfMandatoryCols::STATE, "State"},
        {"Country", ReferenceTables::ProfMandatoryCols::COUNTRY, "Country"},
        {"InterfaceID", ReferenceTables::ProfMandatoryCols::INTERFACEID, "Interface ID"},
        {"PrimAgent", ReferenceTables::ProfMandatoryCols::PRIMAGENT, "Primary Agent"},
        {"BranchNo", ReferenceTables::ProfMandatoryCols::BRANCHNO, "Branch"},
        {"WebID", ReferenceTables::ProfMandatoryCols::WEBID, "Web ID"},
        {"WebPass", ReferenceTables::ProfMandatoryCols::WEBPASS, "Web Password"},
        {"ReferredBy", ReferenceTables::ProfMandatoryCols::REFERREDBY, "Referred By"},
        {"Salutation", ReferenceTables::ProfMandatoryCols::SALUTATION, "Salutation"},
        {"ProfileID", ReferenceTables::ProfMandatoryCols::PROFILEID, "Membership ID"},
        {"TravelerID", ReferenceTables::ProfMandatoryCols::TRAVELERID, "Associate ID"},
        {"Misc1", ReferenceTables::ProfMandatoryCols::MISC1, "Misc. 1"},
        {"Misc2", ReferenceTables::ProfMandatoryCols::MISC2, "Misc. 2"},
        {"VendorID", ReferenceTables::ProfMandatoryCols::VENDORID, "Vendor ID"},
        {"TravCat", ReferenceTables::ProfMandatoryCols::TRAVCAT, "Travel Category"},
        {"PrimPhoneNo", ReferenceTables::ProfMandatoryCols::PRIMPHONENO, "Primary Phone Number"},
        {"PrimPhoneDesc", ReferenceTables::ProfMandatoryCols::PRIMPHONEDESC, "Primary Phone Description"},
        {"PrimFAXNo", ReferenceTables::ProfMandatoryCols::PRIMFAXNO, "Primary FAX Number"},
        {"PrimFAXDesc", ReferenceTables::ProfMandatoryCols::PRIMFAXDESC, "Primary FAX Description"},
        {"PrimEmailAddr", ReferenceTables::ProfMandatoryCols::PRIMEMAILADDR, "Primary E-mail"},
        {"PrimWebAddr", ReferenceTables::ProfMandatoryCols::PRIMWEBADDR, "Primary Web Site"},
        {"SpecialDate1", ReferenceTables::ProfMandatoryCols::SPECIALDATE1, "Special Date 1"},
        {"SpecialDate2", ReferenceTables::ProfMandatoryCols::SPECIALDATE2, "Special Date 2"},
        {"Remarks", ReferenceTables::ProfMandatoryCols::REMARKS, "Remarks"},
        {"AgentRemarks", ReferenceTables::ProfMandatoryCols::AGENTREMARKS, "Agent Remarks"},
        {"PassRelationship", ReferenceTables::ProfMandatoryCols::PASSRELATIONSHIP, "Relationship"},
        {"PassCTitle", ReferenceTables::ProfMandatoryCols::PASSCTITLE, "Courtesy Title"},
        {"PassGender", ReferenceTables::ProfMandatoryCols::PASSGENDER, "Gender"},
        {"PassFirstName", ReferenceTables::ProfMandatoryCols::PASSFIRSTNAME, "First Name"},
        {"PassMiddleName", ReferenceTables::ProfMandatoryCols::PASSMIDDLENAME, "Middle Name"},
        {"PassLastName", ReferenceTables::ProfMandatoryCols::PASSLASTNAME, "Last Name"},
        {"PassCitizenship", ReferenceTables::ProfMandatoryCols::PASSCITIZENSHIP, "Citizenship"},
        {"PassBMonth", ReferenceTables::ProfMandatoryCols::PASSBMONTH, "Birthday Month"},
        {"PassBDay", ReferenceTables::ProfMandatoryCols::PASSBDAY, "Birthday Day"},
        {"PassBYear", ReferenceTables::ProfMandatoryCols::PASSBYEAR, "Birthday Year"},
        {"PassSalutation", ReferenceTables::ProfMandatoryCols::PASSSALNICKNAME, "Salutation/Nickname"},
        {"PassPrimPassNo", ReferenceTables::ProfMandatoryCols::PASSPRIMPASSPNO, "Primary Passport Number"},
        {"PassPrimIssueD", ReferenceTables::ProfMandatoryCols::PASSPRIMPASSISSUED, "Primary Passport Issue Date"},
        {"PassPrimIssueCity", ReferenceTables::ProfMandatoryCols::PASSPRIMPASSISSUECITY,
         "Primary Passport Issuing City"},
        {"PassPrimPassExpD", ReferenceTables::ProfMandatoryCols::PASSPRIMPASSEXPD, "Primary Passport Expiration"},
        {"PassRedressNo", ReferenceTables::ProfMandatoryCols::PASSREDRESSNO, "Redress Number"},
        {"PassTravellerNo", ReferenceTables::ProfMandatoryCols::PASSKNOWNTRAVNO, "Known Traveler Number"},
        {"PassEmergncName", ReferenceTables::ProfMandatoryCols::PASSEMERGNCNAME, "Emergency Contact Name"},
        {"PassEmergncContactRelation", ReferenceTables::ProfMandatoryCols::EMERGNCRELATIONSHIP,
         "Emergency Contact Relationship"},
        {"PassEmergncContactEmail", ReferenceTables::ProfMandatoryCols::PASSEMERGNCEMAIL, "Emergency Contact Email"},
        {"PassEmergncPhone", ReferenceTables::ProfMandatoryCols::PASSEMERGNCPHONE, "Emergency Contact Phone"},
        {"PassEmergncMisc", ReferenceTables::ProfMandatoryCols::PASSEMERGNCMISC, "Emergency Contact Misc"},
    }};
    return fields;
}

TProfManditoryField::TProfManditoryField(TProfType aProfType)
    : m_profType(aProfType)
{
    // The qualified name pins the call to this class's own Reset; a derived part would not exist
    // yet while this constructor runs.
    TProfManditoryField::Reset();
}

void TProfManditoryField::Reset()
{
    // m_profType is not touched, so the object keeps its profile type through a reset.
    m_profManNo = -1;
    for (QString &flag : m_flags)
        flag.clear();
    m_marketing.Clear();
    m_moreFields.Clear();
}

const std::array<ManditoryFields::FieldColumn, TResMandatoryField::FieldCount> &TResMandatoryField::Fields()
{
    // Mind the two regional rows: Region is kept in the column NEWREGION, while the column REGION
    // belongs to Destination. Pairing names with columns by likeness would swap them.
    static const std::array<ManditoryFields::FieldColumn, FieldCount> fields = {{
        {"ResCycle", ReferenceTables::ResMandatoryCols::RESCYCLE, "Res Cycle"},
        {"SourceBooking", ReferenceTables::ResMandatoryCols::SOURCEBOOKING, "Marketing Source"},
        {"TripName", ReferenceTables::ResMandatoryCols::TRIPNAME, "Trip Name"},
        {"LocatorNo", ReferenceTables::ResMandatoryCols::LOCATORNO, "Locator No"},
        {"GroupName", ReferenceTables::ResMandatoryCols::GROUPNAME, "Group"},
        {"Region", ReferenceTables::ResMandatoryCols::NEWREGION, "Region"},
        {"Destination", ReferenceTables::ResMandatoryCols::REGION, "Destination"},
        {"ClientShipTo", ReferenceTables::ResMandatoryCols::CLIENTSHIPTO, "Client Ship To"},
        {"ClientBillTo", ReferenceTables::ResMandatoryCols::CLIENTBILLTO, "Client Bill To"},
        {"TripReminder", ReferenceTables::ResMandatoryCols::TRIPREMINDER, "Trip Reminders"},
        {"AgentRemarks", ReferenceTables::ResMandatoryCols::AGENTREMARKS, "Agent Remarks"},
        {"ClientFeedback", ReferenceTables::ResMandatoryCols::CLIENTFEEDBACK, "Client Feedback"},
        {"ResConfNo", ReferenceTables::ResMandatoryCols::RESCONFNO, "Confirmation No."},
        {"ResPassengers", ReferenceTables::ResMandatoryCols::RESPASSENGERS, "Travelers"},
        {"ResBookingMethod", ReferenceTables::ResMandatoryCols::RESBOOKINGMETHOD, "Booking Method"},
        {"ResDepositDueDt", ReferenceTables::ResMandatoryCols::RESDEPOSITDUEDT, "Deposit Due Date"},
        {"ResFinalDueDt", ReferenceTables::ResMandatoryCols::RESFINALDUEDT, "Final Payment Due Date"},
        {"ResDepositAmt", ReferenceTables::ResMandatoryCols::RESDEPOSITAMT, "Deposit Amount"},
        {"HostCode", ReferenceTables::ResMandatoryCols::HOSTCODE, "Host Code"},
        {"SPStartDt", ReferenceTables::ResMandatoryCols::SPSTARTDT, "Start Date"},
        {"SPEndDt", ReferenceTables::ResMandatoryCols::SPENDDT, "End Date"},
        {"SPUniqueSP", ReferenceTables::ResMandatoryCols::SPUNIQUESP, "Unique Service Provider Name"},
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
    // There is no field table or loop here; the four values are separate members, so a new one has
    // to be added to this list by hand to be reset.
    ReminderType.clear();
    Subject.clear();
    Remarks.clear();
    Alarm.clear();
}
