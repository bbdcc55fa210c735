/*
 * Fills the section templates with profile, traveler, card and trip values and adds them to the
 * posts TidewirePostBuilder starts. The supplier methods call the base method of the same name,
 * then startPost() to load m_profile, then append what sections() builds in that supplier's order.
 * Counting sets PaxCount, which the trip section reads, and the traveler section sets
 * OldestTraveler, which the CSA post reads, so the order of steps matters. sections() leaves out
 * what needs Trees or Trip when that is not set. The cruise path instead builds XML in Publish and
 * publishes it before returning the sign-on.
 */
#include "features/suppliers/client/tidewiresectionposts.h"

#include "client/tkscache.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "features/suppliers/client/suppliercodes.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "features/suppliers/client/tidewireprofileinfo.h"
#include "features/suppliers/client/tidewiretravelerpost.h"

#include <QLocale>

#include <iterator>

using namespace TidewireRequests;
using TidewireFuncs::URLEncode;

namespace {

/// An amount in hundredths as a plain decimal number without trailing zeros: 1250, 1250.5.
QString plainAmount(qint64 cents)
{
    // The remainder is padded to two digits, so 1205 becomes "12.05" and not "12.5".
    QString text = QString::number(cents / 100) + u'.' + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    // The decimal point stops this loop before it reaches zeros of the whole part: 125000 goes
    // from "1250.00" to "1250." and then, with the point removed below, to "1250". Zero ends as
    // "0".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

/// The trip section's date pattern of a post in Qt's spelling.
QString qtPattern(const QString &pattern)
{
    // The translation is needed because in Qt's date formats "mm" means minutes and "MM" the
    // month.
    if (pattern == QLatin1String("YYYY-MM-DD"))
        return QStringLiteral("yyyy-MM-dd");
    if (pattern == QLatin1String("mm/dd/yyyy"))
        return QStringLiteral("MM/dd/yyyy");
    // Any other pattern, "ddmmyyyy" and an empty one included, ends here: 5 March 2024 becomes
    // "05032024".
    return QStringLiteral("ddMMyyyy");
}

// Replaces the first occurrence alone and never searches the inserted value; a text without the
// token comes back unchanged.
QString replaceFirstToken(QString text, const QString &token, const QString &value)
{
    const qsizetype at = text.indexOf(token);
    if (at >= 0)
        text.replace(at, token.size(), value);
    return text;
}

} // namespace

// Must run before the first section of a post, because the sections read m_profile. Without Trees
// the profile is reset to empty values, so nothing of an earlier post remains in it.
void TidewireSectionPostBuilder::startPost()
{
    m_profile = Trees ? TidewireProfileInfo::CollectProfileInfo(*Trees) : TProfileInfo{};
}

QString TidewireSectionPostBuilder::countSection(const TBaseTWObject &request)
{
    // Stored even when the section itself comes out empty, since tripSection later passes PaxCount
    // on for the cost per traveler.
    PaxCount = Trees ? TidewireProfileInfo::CountTravelers(*Trees) : 0;
    if (PaxCount < 1)
        return {};
    return replaceFirstToken(request.PassengerCnt, QStringLiteral("{TPaxCount}"), QString::number(PaxCount));
}

QString TidewireSectionPostBuilder::addressSection(QString text, const TProfileInfo &p) const
{
    // A template without {TAddr2} has no place for the second line, so both lines are joined in
    // {TAddr}: "12 Main St" and "Floor 4" become "12 Main St Floor 4". The token {TQIXOAddr2} does
    // not count as {TAddr2}, because the opening brace is part of the comparison.
    const QString street = text.contains(QLatin1String("{TAddr2}")) ? p.Address1 : p.Address1 + u' ' + p.Address2;
    const QList<QPair<const char *, QString>> values = {
        {"{TAddr}", URLEncode(street)},          {"{TAddr2}", URLEncode(p.Address2)},
        {"{TAddrAptSuite}", URLEncode(p.AptSuite)}, {"{TAddrCity}", URLEncode(p.City)},
        {"{TAddrState}", URLEncode(p.State)},    {"{TAddrZip}", URLEncode(p.Zip)},
        {"{TAddrCntry}", URLEncode(p.Country)},  {"{TQIXOAddrState}", URLEncode(SupplierCodes::QIXOStateCode(p.State))},
        {"{TQIXOAddr}", URLEncode(p.Address1)},  {"{TQIXOAddr2}", URLEncode(p.Address2)}};
    // The closing brace is part of each token, so "{TAddr}" cannot match inside "{TAddr2}" and the
    // order of the list does not matter for such pairs.
    for (const auto &[token, value] : values)
        text.replace(QLatin1String(token), value);
    return text;
}

QString TidewireSectionPostBuilder::passAddressSection(QString text, const TProfileInfo &p) const
{
    const QList<QPair<const char *, QString>> values = {
        {"{TPassAddr}", p.PassAddress1}, {"{TPassAddr2}", p.PassAddress2}, {"{TPassAddrAptSuite}", p.PassAptSuite},
        {"{TPassAddrCity}", p.PassCity}, {"{TPassAddrState}", p.PassState}, {"{TPassAddrZip}", p.PassZip},
        {"{TPassAddrCntry}", p.PassCountry}};
    for (const auto &[token, value] : values)
        text.replace(QLatin1String(token), URLEncode(value));
    return text;
}

// Builds two bar-separated lists, the travel categories and the vendors that go with them. A
// cruise (3) with vendor "V", airline "A" and no car rental gives "CRUISE|AIR" and "V|A". A
// negative category leaves both lists empty, even when an airline or a car rental is known.
AccessAmLists AccessAmCategories(const TidewireTripValues &trip)
{
    AccessAmLists lists;
    if (trip.TravelCat < 0)
        return lists;
    // Indexed by the travel category number, so the order is fixed. Number 4 has an empty word,
    // and numbers past the end get an empty word too.
    static const char *const words[] = {"AIR", "HOTEL", "CAR", "CRUISE", "", "OTHER", "RAIL", "TOUR"};
    const QString category = trip.TravelCat < int(std::size(words)) ? QLatin1String(words[trip.TravelCat]) : QString();
    lists.Categories = category;
    lists.Vendors = URLEncode(trip.Vendor.trimmed());
    const auto add = [&lists](const QString &word, const QString &vendor) {
        if (vendor.isEmpty())
            return;
        if (!lists.Categories.trimmed().isEmpty()) {
            lists.Categories += u'|';
            lists.Vendors += u'|';
        }
        lists.Categories += word;
        lists.Vendors += URLEncode(vendor);
    };
    // The airline is added just when the trip is not itself an air booking; otherwise "AIR" would
    // be listed twice. The car check below does the same for "CAR".
    if (category != QLatin1String("AIR"))
        add(QStringLiteral("AIR"), trip.AirlineName);
    if (category != QLatin1String("CAR"))
        add(QStringLiteral("CAR"), trip.CarRental);
    return lists;
}

// Dereferences Trip without a check, so callers test it first. PaxCount must already belong to
// this post, because the cost per traveler is worked out from it.
QString TidewireSectionPostBuilder::tripSection(QString text, const QString &pattern) const
{
    const TidewireTripValues &t = *Trip;
    const QString format = qtPattern(pattern);
    // A date that was never set becomes an empty value, so its parameter stays in the post with
    // nothing after the equals sign.
    const auto date = [&format](const QDate &d) { return d.isValid() ? URLEncode(d.toString(format)) : QString(); };
    // Zero or less means no cost is known and gives an empty value instead of "0".
    const QString tripCost = t.TripCostCents > 0 ? plainAmount(t.TripCostCents) : QString();
    const AccessAmLists accessAm = AccessAmCategories(t);
    const QList<QPair<const char *, QString>> values = {
        {"{TTravelCat}", URLEncode(QString::number(t.TravelCat))},
        {"{TConfirmationNo}", URLEncode(t.ConfirmationNo)},
        {"{TRecordLocNo}", URLEncode(t.RecordLocNo)},
        {"{TTripCost}", URLEncode(tripCost)},
        {"{TDepartDate}", date(t.DepartDate)},
        {"{TReturnDate}", date(t.ReturnDate)},
        {"{TDepositDate}", date(t.DepositDate)},
        {"{TFinalPymntDate}", date(t.FinalPaymentDate)},
        {"{TDestination}", URLEncode(t.Destination)},
        {"{TAirline}", URLEncode(t.AirlineCode)},
        {"{TUpperAirline}", URLEncode(t.AirlineCode.toUpper())},
        {"{TPrimSupplier}", URLEncode(t.Vendor)},
        {"{TUpperPrimSupplier}", URLEncode(t.Vendor.toUpper())},
        {"{TCarRenatalCo}", URLEncode(t.CarRental)},
        {"{TUpperCarRenatalCo}", URLEncode(t.CarRental.toUpper())},
        // The per-traveler cost is read in the C locale from the plain amount.
        {"{TAccessAmTripCost}", URLEncode(SupplierCodes::TripCostPerTraveler(plainAmount(t.TripCostCents), PaxCount))},
        {"{TAccessAmTravelCat}", URLEncode(accessAm.Categories)},
        {"{TAccessAmVenNames}", URLEncode(accessAm.Vendors)}};
    for (const auto &[token, value] : values)
        text.replace(QLatin1String(token), value);
    return text;
}

// Appends the sections in exactly the order given. Count has to stand before TripInfo unless
// PaxCount was set by an earlier call. The passport address, trip and vendor code templates come
// as separate strings because TBaseTWObject has no such members; a section whose template is left
// empty adds nothing.
QString TidewireSectionPostBuilder::sections(const TBaseTWObject &request, std::initializer_list<Section> order,
                                             const QString &tripPattern, const QString &passAddress,
                                             const QString &travelInfo, const QString &vendorCode)
{
    QString text;
    TProfileInfo &profile = m_profile;
    for (Section section : order) {
        switch (section) {
        case Count:
            text += countSection(request);
            break;
        case Travelers:
            // Reset before the check for Trees, so an age from an earlier post cannot survive when
            // there are no travelers to read.
            OldestTraveler = 0;
            if (Trees) {
                TidewireTravelerPost travelers(request, LP.ProviderNo);
                text += travelers.Build(Trees->Passengers, profile);
                OldestTraveler = travelers.OldestTraveler();
            }
            break;
        case Phone:
            if (Trees)
                text += QString(request.Phone)
                            .replace(QLatin1String("{TPaxPhone}"), URLEncode(profile.Phone))
                            .replace(QLatin1String("{TPaxPhoneDesc}"), URLEncode(profile.PhoneDesc));
            break;
        case Fax:
            if (Trees)
                text += QString(request.Fax).replace(QLatin1String("{TPaxFax}"), URLEncode(profile.Fax));
            break;
        case Card:
            // Card data leave the program through this section just when SendSecureInfo is set;
            // otherwise the section is dropped whole, not sent with blank values.
            if (Trees && SendSecureInfo) {
                CCInfo card;
                card.CCType = profile.CCType;
                card.CCNum = profile.CCNum;
                card.CCExpireDate = profile.CCExpireDate;
                card.CCHolder = profile.CCHolder;
                // CCInfo has no field for a postal code, so the profile's billing zip is handed
                // over beside the card.
                text += FillCardTemplate(request.CC, card, profile.Zip);
            }
            break;
        case BillingAddress:
            if (Trees)
                text += addressSection(request.Address, profile);
            break;
        case PassAddress:
            if (Trees)
                text += passAddressSection(passAddress, profile);
            break;
        case TripInfo:
            if (Trip)
                text += tripSection(travelInfo, tripPattern);
            break;
        case VendorCodeSection:
            text += QString(vendorCode).replace(QLatin1String("{KSPlusVendorCode}"), URLEncode(VendorCode));
            break;
        }
    }
    return text;
}

bool TidewireSectionPostBuilder::GetVaxPost(QString &LogonPost, QString &ProfilePost, const QString &ResNo)
{
    // The qualified name calls the base version, which fills the logon part. It has to come first,
    // because the sections are appended to what it leaves in LogonPost.
    const bool result = TidewirePostBuilder::GetVaxPost(LogonPost, ProfilePost, ResNo);
    startPost();
    // The data go with the logon in the body of the form post, never into the address.
    LogonPost += sections(TVaxObject(), {Count, Travelers, Phone, Card, BillingAddress});
    ProfilePost.clear();
    return result;
}

bool TidewireSectionPostBuilder::GetEzforexPost(QString &LogonPost, QString &ProfilePost)
{
    const bool result = TidewirePostBuilder::GetEzforexPost(LogonPost, ProfilePost);
    startPost();
    // No Card section: TEzforexObject sets no template for one.
    ProfilePost += sections(TEzforexObject(), {Count, Travelers, Phone, BillingAddress});
    // Runs over the whole ProfilePost, so blanks in the part the base method wrote are replaced as
    // well.
    ProfilePost.replace(u' ', QStringLiteral("%20"));
    return result;
}

bool TidewireSectionPostBuilder::GetQIXOPost(QString &LogonPost, QString &ProfilePost)
{
    const bool result = TidewirePostBuilder::GetQIXOPost(LogonPost, ProfilePost);
    startPost();
    // The base method's profile part goes between the logon and the sections. It is cleared
    // afterwards because it now travels in LogonPost and would otherwise be there twice.
    LogonPost += ProfilePost + sections(TQIXOObject(), {Count, Travelers, Card, BillingAddress});
    ProfilePost.clear();
    return result;
}

bool TidewireSectionPostBuilder::GetChubbInsurancePost(QString &LogonPost, QString &ProfilePost)
{
    const bool result = TidewirePostBuilder::GetChubbInsurancePost(LogonPost, ProfilePost);
    startPost();
    const TGenericInsuranceObject request;
    // Travelers is left out here, unlike in GetInsurancePost. Count still has to come first, since
    // it sets PaxCount for the trip section.
    ProfilePost += sections(request, {Count, Phone, Fax, Card, BillingAddress, PassAddress, TripInfo},
                            QStringLiteral("ddmmyyyy"), request.PassAddress, request.TravelInfo);
    return result;
}

bool TidewireSectionPostBuilder::GetInsurancePost(QString &LogonPost, QString &ProfilePost)
{
    const bool result = TidewirePostBuilder::GetInsurancePost(LogonPost, ProfilePost);
    startPost();
    const TGenericInsuranceObject request;
    ProfilePost += sections(request, {Count, Travelers, Phone, Fax, Card, BillingAddress, PassAddress, TripInfo},
                            QStringLiteral("ddmmyyyy"), request.PassAddress, request.TravelInfo);
    return result;
}

// The common tail of the tour, hotel, air and cruise posts. The callers pass the base method's
// call as the argument "built"; arguments are evaluated before the body runs, so ProfilePost
// already holds the base part when the sections are appended.
bool TidewireSectionPostBuilder::generic(bool built, const TBaseGenericPostObject &request, QString &ProfilePost,
                                         bool vendorCode)
{
    startPost();
    if (vendorCode)
        ProfilePost += sections(request, {VendorCodeSection, Count, Travelers, Phone, Fax, Card, BillingAddress,
                                          PassAddress},
                                {}, request.PassAddress, {}, request.VendorCode);
    else
        ProfilePost += sections(request, {Count, Travelers, Phone, Fax, Card, BillingAddress, PassAddress}, {},
                                request.PassAddress);
    return built;
}

bool TidewireSectionPostBuilder::GetTourPost(QString &LogonPost, QString &ProfilePost)
{
    return generic(TidewirePostBuilder::GetTourPost(LogonPost, ProfilePost), TGenericTourObject(), ProfilePost, true);
}

bool TidewireSectionPostBuilder::GetHotelPost(QString &LogonPost, QString &ProfilePost)
{
    return generic(TidewirePostBuilder::GetHotelPost(LogonPost, ProfilePost), TGenericHotelObject(), ProfilePost, false);
}

bool TidewireSectionPostBuilder::GetAirPost(QString &LogonPost, QString &ProfilePost)
{
    return generic(TidewirePostBuilder::GetAirPost(LogonPost, ProfilePost), TGenericAirObject(), ProfilePost, true);
}

bool TidewireSectionPostBuilder::GetCruisePost(QString &LogonPost, QString &ProfilePost)
{
    return generic(TidewirePostBuilder::GetCruisePost(LogonPost, ProfilePost), TGenericCruiseObject(), ProfilePost,
                   true);
}

bool TidewireSectionPostBuilder::GetAgentNetVaxPost(QString &LogonPost, QString &ProfilePost)
{
    const bool result = TidewirePostBuilder::GetAgentNetVaxPost(LogonPost, ProfilePost);
    startPost();
    // With a confirmation number the post is left as the logon the base method built; traveler,
    // card and address data go along just when there is none.
    if (ConfirmationNo.isEmpty())
        LogonPost += sections(TAmadeusAgentNetVAXObject(), {Count, Travelers, Phone, Card, BillingAddress});
    ProfilePost.clear();
    return result;
}

QString TidewireSectionPostBuilder::agentEmail()
{
    if (DefAgentProfileNo <= 0)
        return {};
    const QHash<QString, QString> agent = m_cache.dmSelectProfile().GetProfileTexts(DefAgentProfileNo);
    // Walks through the entries instead of looking the key up, because a QHash lookup of a QString
    // is case-sensitive and the field name should match in any case.
    for (auto it = agent.begin(); it != agent.end(); ++it) {
        if (it.key().compare(QLatin1String("EMAIL"), Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

QString TidewireSectionPostBuilder::withInsurancePrompts(QString text) const
{
    const TdmVelorSettingsClient &settings = m_cache.dmVelorSettings();
    // Only an exact upper-case "Y" counts as yes; an empty setting or any other text is sent as
    // "N".
    const auto yesNo = [](const QString &value) { return value == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"); };
    text.replace(QLatin1String("{TInsPromptInv}"), yesNo(settings.PromptInsuranceInv()));
    text.replace(QLatin1String("{TInsPromptItin}"), yesNo(settings.PromptInsuranceItin()));
    return text;
}

bool TidewireSectionPostBuilder::GetCSAPost(QString &LogonPost, QString &ProfilePost)
{
    const bool result = TidewirePostBuilder::GetCSAPost(LogonPost, ProfilePost);
    startPost();
    const TCSAObject request;
    // The trip follows the count (its per-traveler values use it) and comes before the travelers.
    ProfilePost += sections(request, {Count, TripInfo}, QStringLiteral("YYYY-MM-DD"), {}, request.TravelInfo);
    // A call of its own, because the e-mail and age parts that follow have no Section value. It
    // also sets OldestTraveler, which the age part below depends on.
    ProfilePost += sections(request, {Travelers});
    if (Trees)
        ProfilePost += QString(request.EMail)
                           .replace(QLatin1String("{TPaxEmail}"), m_profile.Email)
                           .replace(QLatin1String("{TAgentEmail}"), agentEmail());
    // Zero means no age was found, and the parameter is then left out entirely.
    if (OldestTraveler > 0)
        ProfilePost += replaceFirstToken(request.TravelerAge, QStringLiteral("{TAgeOfOldestTrav}"),
                                         QString::number(OldestTraveler));
    ProfilePost += sections(request, {BillingAddress, Phone, Card});
    ProfilePost += request.AddFields;
    // Has to come after AddFields is appended, since the two prompt tokens stand there.
    ProfilePost = withInsurancePrompts(ProfilePost);
    return result;
}

bool TidewireSectionPostBuilder::GetTravelGuardPost(QString &LogonPost, QString &ProfilePost)
{
    const bool result = TidewirePostBuilder::GetTravelGuardPost(LogonPost, ProfilePost);
    startPost();
    const TTravelGuardObject request;
    TProfileInfo &profile = m_profile;
    const TidewireTravelerLists lists = Trees ? TidewireProfileInfo::BuildAdditionalTravelerLists(*Trees, profile)
                                              : TidewireTravelerLists{};
    // This post has no Count section, so PaxCount is set directly; tripSection below would
    // otherwise work with the number of an earlier post.
    PaxCount = Trees ? TidewireProfileInfo::CountTravelers(*Trees) : 0;
    QString data = request.Passenger;
    const QList<QPair<const char *, QString>> values = {
        {"{TARPaxFirstName}", lists.ARFirstName}, {"{TARPaxMiddleName}", lists.ARMiddleName},
        {"{TARPaxLastName}", lists.ARLastName},   {"{TARPaxGender}", lists.ARGender},
        {"{TARPaxDOB}", lists.ARDOB},             {"{TARPaxEmail}", lists.AREmail},
        {"{TARAddr}", lists.ARAddress},           {"{TARAddrCity}", lists.ARCity},
        {"{TARAddrState}", lists.ARState},        {"{TARAddrZip}", lists.ARZip},
        {"{TARPaxPhone}", lists.ARPhone},         {"{TARPaxFax}", lists.ARFax},
        {"{TARRelation}", lists.ARRelation}};
    // Without Trees the lists are empty, so the traveler parameters are still sent, with no
    // values.
    for (const auto &[token, value] : values)
        data.replace(QLatin1String(token), value);
    data += request.Beneficiary;
    if (Trip)
        data += tripSection(request.TravelInfo, QStringLiteral("mm/dd/yyyy"));
    if (Trees && SendSecureInfo) {
        CCInfo card;
        card.CCType = profile.CCType;
        card.CCNum = profile.CCNum;
        card.CCExpireDate = profile.CCExpireDate;
        card.CCHolder = profile.CCHolder;
        data += FillCardTemplate(request.CC, card, profile.Zip);
    }
    data += QString(request.AgentEmail).replace(QLatin1String("{TAgentEmail}"), agentEmail());
    data += request.AddFields;
    // This and the serial number replacement come last, because their tokens are in AddFields,
    // appended just above.
    data = withInsurancePrompts(data);
    data.replace(QLatin1String("{TSerialNo}"), QString::number(InstallationNo));
    // With the logon in the body of the form post, never in the address.
    LogonPost += data;
    ProfilePost.clear();
    return result;
}

// Writes the XML for a new booking into Publish, replacing what was there. Values put in here as
// text go through toHtmlEscaped, so "A & B" becomes "A &amp; B" and cannot break the elements.
// Without travelers both the guest count and the traveler group are missing.
void TidewireSectionPostBuilder::BuildCruisePublishRequest()
{
    startPost();
    const auto xml = [](const QString &value) { return value.toHtmlEscaped(); };
    PaxCount = Trees ? TidewireProfileInfo::CountTravelers(*Trees) : 0;
    Publish = QStringLiteral("<XTOAMA><request><waitBooking>Y</waitBooking><sailingQualifier><cruiselineCode>")
              + xml(VendorCode) + QStringLiteral("</cruiselineCode> ");
    if (PaxCount > 0)
        Publish += QStringLiteral("<numberOfGuest>") + QString::number(PaxCount) + QStringLiteral("</numberOfGuest>");
    Publish += QStringLiteral("</sailingQualifier></request>");
    // A count above 0 can come just from Trees, so this check also guards the use of
    // Trees->Passengers below.
    if (PaxCount > 0) {
        const TAmadeusCruiseObject request;
        TidewireTravelerPost travelers(request, LP.ProviderNo);
        QString group = travelers.Build(Trees->Passengers, m_profile);
        OldestTraveler = travelers.OldestTraveler();
        // The address goes in as text of the request's elements: escaped, never as markup.
        const QList<QPair<const char *, QString>> address = {
            {"{TAddr}", xml(m_profile.Address1)},   {"{TAddr2}", xml(m_profile.Address2)},
            {"{TAddrCity}", xml(m_profile.City)},   {"{TAddrState}", xml(m_profile.State)},
            {"{TAddrZip}", xml(m_profile.Zip)},     {"{TAddrCntryCode}", SupplierCodes::CountryCode(m_profile.Country)}};
        // Done after the travelers are joined, and replace() changes every occurrence, so all
        // travelers in the group get the profile's one address.
        for (const auto &[token, value] : address)
            group.replace(QLatin1String(token), value);
        if (!group.isEmpty())
            Publish += QStringLiteral("<travellerGroup>") + group + QStringLiteral("</travellerGroup>");
    }
    Publish += QStringLiteral("</XTOAMA>");
}

// The first successful call publishes the request; later calls skip that and return the sign-on
// post again. If initializing fails, it returns false with IsPublished still unset, so the next
// call tries again with the AmadeusCruise object already made.
bool TidewireSectionPostBuilder::StartAmadeusCruise(QString &LogonPost)
{
    TidewirePostBuilder::StartAmadeusCruise(LogonPost);
    if (!IsPublished) {
        if (!AmadeusCruise)
            AmadeusCruise = std::make_unique<TAmadeusCruiseInt>(CruiseExchange ? *CruiseExchange : ProgramCruiseExchange(),
                                                                CruiseConfirm);
        if (!AmadeusCruise->IsInitalized() && !AmadeusCruise->Initialize())
            return false;
        // Without a confirmation number a new booking is published; with one, the request for the
        // existing booking is built instead. Both leave their XML in Publish.
        if (ConfirmationNo.isEmpty())
            BuildCruisePublishRequest();
        else
            BuildAmadeusCruiseRequest();
        // Must stand between building and publishing, since the traveler template contains
        // elements for values a profile may not have.
        RemoveEmptyCruiseElements(Publish);
        AmadeusCruise->PublishAmadeusCruiseRequest(Publish);
        IsPublished = true;
        ShowNavButtons = false;
    }
    // The sign-on travels in the body of a form post to the provider's address.
    LogonPost = TAmadeusCruiseObject::GetLogonPost(secure(TWUser.LoginName), secure(TWUser.AccountNo));
    return true;
}
