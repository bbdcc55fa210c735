/*
 * Holds supplier posts as text templates set in constructors, plus static methods that join logon
 * values to fixed parameters. The {T...} tokens stay unreplaced here; the section builder copies a
 * template and puts a booking's values in their place. The generic subclasses start from what
 * TBaseGenericPostObject sets and change what differs. The logon methods insert their arguments as
 * handed in, so any encoding must be done before the call. The VAX cruise logon takes two steps:
 * TVaxCruiseLoginInfo::Parse reads a block out of a page, then TVaxCruiseLogon::GetLogonPost
 * writes the values back as parameters.
 */
#include "features/suppliers/client/tidewirerequests.h"

#include <QStringList>

namespace TidewireRequests {

namespace {

// The VAX templates: the Amadeus AgentNet VAX site takes the same post.
void setVaxTemplates(TBaseTWObject &post)
{
    // The section starts with its own ampersand, so it can be appended straight after a logon post
    // or another section without a separator.
    post.PassengerCnt = QStringLiteral("&paxCount={TPaxCount}");
    // The values after the equals sign have no names and are told apart by position, so dropping
    // or moving one token shifts the ones behind it. The number is part of the parameter name: the
    // second traveler goes out as "&passenger2=...".
    post.Passenger = QStringLiteral("&passenger{TPaxNo}={TPaxName}|{TPaxAge}|{TPaxGender}|{TPaxTitle}|{TPaxOccupation}|{TPaxNationality}|{TPaxResidency}|{TPaxEmail}");
    post.Phone = QStringLiteral("&phoneNumber={TPaxPhone}");
    post.CC = QStringLiteral("&creditCardType={TCCCode}&creditCardNum={TCCNum}&ExperDate={TCCExpDate}&cardHolder={TCCHolder}");
    post.Address = QStringLiteral("&BillingAddress={TAddr}&BillingCity={TAddrCity}&BillingState={TAddrState}&BillingZip={TAddrZip}");
}

} // namespace

// Shares its templates with TAmadeusAgentNetVAXObject through setVaxTemplates, so a change there
// alters the posts of both.
TVaxObject::TVaxObject()
{
    setVaxTemplates(*this);
}

// Starts with an ampersand, unlike the other logon posts here, so the result continues existing
// text and does not open a post by itself.
QString TVaxObject::GetLogonPost(const QString &AgentID, const QString &Password, const QString &Number)
{
    return QStringLiteral("&RequestCode=6119&TourOp=EL&VendorFrom=VAX&ARCnum=") + Number + QStringLiteral("&AgentName=")
           + AgentID + QStringLiteral("&PassW=") + Password;
}

// Adds no separator before the first parameter, so URL must already end in "?" or "&". With
// "base?", "AB" and "77" the result is "base?ChosenVendor=AB&Reservation=77"; with an empty ResNo
// it ends after "AB".
QString TVaxObject::GetURL(const QString &URL, const QString &VendorCode, const QString &ResNo)
{
    QString result = URL + QStringLiteral("ChosenVendor=") + VendorCode;
    if (!ResNo.isEmpty())
        result += QStringLiteral("&Reservation=") + ResNo;
    return result;
}

TCSAObject::TCSAObject()
{
    PassengerCnt = QStringLiteral("&numberinsured={TPaxCount}");
    // The traveler number is part of all three parameter names, so traveler 2 gives
    // "&firstname2=...&lastname2=...&age2=...".
    Passenger = QStringLiteral("&firstname{TPaxNo}={TPaxFirstName}&lastname{TPaxNo}={TPaxLastName}&age{TPaxNo}={TPaxAge}");
    Phone = QStringLiteral("&shiptophone={TPaxPhone}");
    CC = QStringLiteral("&creditcardnum={TCCNum}&creditcardtype={TCCCode}&creditcardexpiredate={TCCExpDate}&creditcardname={TCCHolder}&creditcardzip={TCCZip}");
    // Because {TAddr2} is present, addressSection puts just the first address line into {TAddr}.
    // Without that token it would join both lines there.
    Address = QStringLiteral("&shiptostreet={TAddr}&shiptostreet2={TAddr2}&shiptocity={TAddrCity}&shiptozip={TAddrZip}");
    TravelInfo = QStringLiteral("&tripcost={TTripCost}&departuredate={TDepartDate}&returndate={TReturnDate}&initialdepositdate={TDepositDate}&finalpaymentdate={TFinalPymntDate}&destination={TDestination}&airline={TAirline}&othersupplier={TPrimSupplier}");
    // Kept apart from TravelInfo because GetCSAPost appends it after the travelers, and just when
    // an age above 0 was found.
    TravelerAge = QStringLiteral("&ageofoldesttrav={TAgeOfOldestTrav}");
    EMail = QStringLiteral("&deliverytype=email&emailaddress={TPaxEmail}&taemailaddress={TAgentEmail}");
    // Both tokens are filled with "Y" or "N" by withInsurancePrompts, not by the section code.
    AddFields = QStringLiteral("&add_field1={TInsPromptInv}&add_field2={TInsPromptItin}");
}

QString TCSAObject::GetLogonPost(const QString &AgentID, const QString &ProducerNo, const QString &State,
                                const QString &RescardNo)
{
    return QStringLiteral("affiliate=VELOR&producer=") + ProducerNo + QStringLiteral("&agentid=") + AgentID
           + QStringLiteral("&state=") + State + QStringLiteral("&rescardno=") + RescardNo;
}

TTravelGuardObject::TTravelGuardObject()
{
    // Has no {TPaxNo}: this section goes out once, and the tokens are filled from the fields of
    // one TidewireTravelerLists, not repeated per traveler.
    Passenger = QStringLiteral("&ar_f_name={TARPaxFirstName}&ar_m_name={TARPaxMiddleName}&ar_l_name={TARPaxLastName}&ar_male_yn={TARPaxGender}&ar_dob={TARPaxDOB}&ar_email={TARPaxEmail}&ar_address={TARAddr}&ar_city={TARAddrCity}&ar_stateprovince={TARAddrState}&ar_zip={TARAddrZip}&ar_h_phone={TARPaxPhone}&ar_fax={TARPaxFax}&ar_rel={TARRelation}");
    // Contains no tokens, so these parameters go out with empty values whatever the booking holds.
    Beneficiary = QStringLiteral("&ar_ben_f_name=&ar_ben_m_name=&ar_ben_l_name=&ar_ben_male_yn=");
    // The token spelling, {TUpperCarRenatalCo} included, must match the list in tripSection letter
    // for letter. A token without a match there would reach the supplier as literal text.
    TravelInfo = QStringLiteral("&d_init_trip={TDepositDate}&d_depart={TDepartDate}&d_return={TReturnDate}&toother={TUpperPrimSupplier}&airline_code={TUpperAirline}&carrental={TUpperCarRenatalCo}&destination={TDestination}");
    CC = QStringLiteral("&cardname={TCCHolder}&cardtype={TTravelGuardCCCode}&cardnumber={TCCNum}&expmonth={TCCExpMonth}&expyear={TCCExpYear}");
    AgentEmail = QStringLiteral("&agentemail={TAgentEmail}");
    AddFields = QStringLiteral("&add_field1={TInsPromptInv}&add_field2={TInsPromptItin}&add_field3={TSerialNo}");
}

QString TTravelGuardObject::GetLogonPost(const QString &UserName, const QString &Number)
{
    return QStringLiteral("ta_arc=") + Number + QStringLiteral("&ta_initials=") + UserName;
}

TEzforexObject::TEzforexObject()
{
    PassengerCnt = QStringLiteral("&paxCount={TPaxCount}");
    // The three bars after the title leave two empty fields, which keep the e-mail in seventh
    // place. Removing them would move it to fifth.
    Passenger = QStringLiteral("&passenger{TPaxNo}={TPaxName}|{TPaxAge}|{TPaxGender}|{TPaxTitle}|||{TPaxEmail}");
    Phone = QStringLiteral("&phoneNumber={TPaxPhone}");
    Address = QStringLiteral("&BillingAddress={TAddr}&BillingCity={TAddrCity}&BillingState={TAddrState}&BillingZip={TAddrZip}");
}

QString TEzforexObject::GetLogonPost(const QString &UserName, const QString &Password)
{
    return QStringLiteral("LoginID=") + UserName + QStringLiteral("&PassWord=") + Password;
}

TQIXOObject::TQIXOObject()
{
    AgentInfo = QStringLiteral("&agx_fname=&agx_mname&agx_lname&agx_email&agx_phoned1&agx_phoned2&agx_phoned3&agx_phonee1&agx_phonee2&agx_phonee3&agx_birthm&agx_birthd&agx_birthy");
    PassengerCnt = QStringLiteral("&pasx_num={TPaxCount}");
    Passenger = QStringLiteral("&pasx_sal{TPaxNo}={TQIXOPaxTitle}&pasx_fname{TPaxNo}={TPaxFirstName}&pasx_mname{TPaxNo}={TPaxMiddleName}&pasx_lname{TPaxNo}={TPaxLastName}&pasx_type{TPaxNo}={TQIXOPaxType}&pasx_birthm{TPaxNo}={TPaxBirthdayM}&pasx_birthd{TPaxNo}={TPaxBirthdayD}&pasx_birthy{TPaxNo}={TPaxBirthdayYYYY}&pasx_flyer{TPaxNo}={TQIXOFFName}&pasx_mileg{TPaxNo}={TCCNum}&pasx_seat{TPaxNo}={TQIXOPaxSeatPref}&pasx_spec{TPaxNo}={TQIXOPaxSpecialOpt}&pasx_smoke{TPaxNo}={TQIXOPaxSmoking}&pasx_cntry{TPaxNo}={TPaxPassportCntryNm}");
    CC = QStringLiteral("&billx_fname={TQIXOCCFirstName}&billx_mname={TQIXOCCMiddleName}&billx_lname={TQIXOCCLastName}&billx_cctype={TQIXOCCCode}&billx_ccnum={TCCNum}&billx_ccid=&billx_expmon={TQIXOCCExpMonth}&billx_expyear={TQIXOCCExpYear}&billx_ibank=");
    // Uses address and state tokens of its own: addressSection fills {TQIXOAddr} and {TQIXOAddr2}
    // with the two lines unjoined, and {TQIXOAddrState} with the code from
    // SupplierCodes::QIXOStateCode.
    Address = QStringLiteral("&billx_adr1={TQIXOAddr}&billx_adr2={TQIXOAddr2}&billx_adr3=&billx_city={TAddrCity}&billx_state={TQIXOAddrState}&billx_zip={TAddrZip}&billx_cntry={TAddrCntry}");
    Phone.clear();
}

QString TQIXOObject::GetLogonPost(const QString &UserName, const QString &Password, const QString &ARCNo)
{
    return QStringLiteral("velor=1&agx_arc=") + ARCNo + QStringLiteral("&agx_usr=") + UserName + QStringLiteral("&agx_psw=")
           + Password;
}

// Sets the templates that the generic subclasses inherit. Since this constructor runs before
// theirs, a subclass changes a section by assigning it again, and an edit here reaches every
// subclass that does not.
TBaseGenericPostObject::TBaseGenericPostObject()
{
    PassengerCnt = QStringLiteral("&paxCount={TPaxCount}");
    // A long positional list in which the middle name comes last. The date tokens carry their
    // layout in their names: month first here, day first in TGenericInsuranceObject.
    Passenger = QStringLiteral("&passenger{TPaxNo}={TPaxName}|{TPaxAge}|{TPaxGender}|{TPaxTitle}|{TPaxEmail}|{TPaxRelation}|{TPaxPassportNo}|{TPaxPassportExpireMMDDYYYY}|{TPaxPassportCntry}|{TPaxDOBMMDDYYYY}|{TAirClassPref}|{TAirSeatPref}|{TAirMealPref}|{TAirSpecialOpt}|{TCarTypePref}|{TCarSpecialOpt}|{TCruiseDining}|{TShipSizePref}|{THotelRoomLoc}|{THotelBedding}|{THotelSpecial}|{TTourEscortPref}|{TSmokingPref}|{TCitizenship}|{TPaxPassportIssueMMDDYYYY}|{TPaxMiddleName}");
    FrequentFlyer = QStringLiteral("&passengerFF{TFFPaxNo}={TFFCardCode}|{TFFCardDesc}|{TFFCardNum}|{TFFCardExpDate}|{TFFCardName}");
    HotelProgram = QStringLiteral("&passengerHP{THPPaxNo}={THPCardCode}|{THPCardDesc}|{THPCardNum}|{THPCardExpDate}|{THPCardName}");
    CarProgram = QStringLiteral("&passengerCP{TCPPaxNo}={TCPCardCode}|{TCPCardDesc}|{TCPCardNum}|{TCPCardExpDate}|{TCPCardName}");
    CruiseProgram = QStringLiteral("&passengerSP{TCPPaxNo}={TCPCardCode}|{TCPCardDesc}|{TCPCardNum}|{TCPCardExpDate}|{TCPCardName}");
    OtherCard = QStringLiteral("&passengerOT{TOTPaxNo}={TOTCardCode}|{TOTCardDesc}|{TOTCardNum}|{TOTCardExpDate}|{TOTCardName}");
    DiscountCard = QStringLiteral("&passengerDC{TDCPaxNo}={TDCCardCode}|{TDCCardDesc}|{TDCCardNum}|{TDCCardExpDate}|{TDCCardName}");
    Phone = QStringLiteral("&PhoneNumber={TPaxPhone}&PhoneDesc={TPaxPhoneDesc}");
    Fax = QStringLiteral("&FaxNumber={TPaxFax}");
    CC = QStringLiteral("&CreditCardType={TCCCode}&CreditCardNum={TCCNum}&ExpireDate={TCCExpDate}&CardHolder={TCCHolder}");
    Address = QStringLiteral("&BillingAddress={TAddr}&BillingAddress2={TAddr2}&BillingAptSuite={TAddrAptSuite}&BillingCity={TAddrCity}&BillingState={TAddrState}&BillingZip={TAddrZip}&BillingCountry={TAddrCntry}");
    // Not one of the base class's sections, so code that sees just a TBaseTWObject cannot reach
    // it. That is why the section builder is handed this template as a separate string.
    PassAddress = QStringLiteral("&PassAddress={TPassAddr}&PassAddress2={TPassAddr2}&PassAptSuite={TPassAddrAptSuite}&PassCity={TPassAddrCity}&PassState={TPassAddrState}&PassZip={TPassAddrZip}&PassCountry={TPassAddrCntry}");
    ConfirmationNo = QStringLiteral("&ConfirmationNo={TConfirmationNo}");
    Profile = QStringLiteral("&ProfileNo={TProfileNo}&InterfaceID={TInterfaceID}");
    Rescard = QStringLiteral("&RescardNo={TRescardNo}&Group={TGroup}&Region={TRegion}&StartDate={TResStartDate}&EndDate={TResEndDate}");
    Reservation = QStringLiteral("&PromoID={TPromoID}");
    DeeplinkFields = QStringLiteral("&GroupID={TGroupID}&RateCode={TRateCode}&Currency={TCurrency}&ProvName={TProvName}&ProvStartDate={TProvStartDate}&ProvDuration={TProvDuration}&Category={TCategory}&Deck={TDeck}&Cabin={TCabin}");
    ResItinerary = QStringLiteral("&Itinerary={TItinerary}");
    VendorCode = QStringLiteral("&VendorCode={KSPlusVendorCode}");
    GenIndicators = QStringLiteral("&Referrer=VELOR&SerialNo={TSerialNo}");
}

QString TBaseGenericPostObject::GetLogonPost(const QString &UserName, const QString &Password,
                                            const QString &AccountNo, const QString &AgencyCode)
{
    return QStringLiteral("LoginID=") + UserName + QStringLiteral("&PassWord=") + Password + QStringLiteral("&AccountNo=")
           + AccountNo + QStringLiteral("&AgencyCode=") + AgencyCode;
}

// Replaces the inherited Passenger and GenIndicators and adds TravelInfo; the count, phone, card
// and address templates stay as the base constructor set them.
TGenericInsuranceObject::TGenericInsuranceObject()
{
    // Besides the day-first dates, the passport address is part of the traveler's own field list
    // here, in addition to the inherited PassAddress section.
    Passenger = QStringLiteral("&passenger{TPaxNo}={TPaxName}|{TPaxDOBDDMMYYYY}|{TPaxGender}|{TPaxTitle}|{TPaxEmail}|{TPaxRelation}|{TPaxPassportNo}|{TPaxPassportExpireDDMMYYYY}|{TPaxPassportCntry}|{TPaxPassportIssueDDMMYYYY}|{TPaxMiddleName}|{TPassAddr}|{TPassAddr2}|{TPassAddrAptSuite}|{TPassAddrCity}|{TPassAddrState}|{TPassAddrZip}|{TPassAddrCntry}");
    TravelInfo = QStringLiteral("&TravelCategory={TTravelCat}&Vendor={TPrimSupplier}&Destination={TDestination}&TripCost={TTripCost}&AirlineCode={TAirline}&CarRental={TCarRenatalCo}&DepartDate={TDepartDate}&ArriveDate={TReturnDate}&DepositDate={TDepositDate}&FinalPymntDate={TFinalPymntDate}&ConfirmationNo={TConfirmationNo}&RecLocNo={TRecordLocNo}");
    // The assignment replaces the inherited text as a whole, so the referrer and serial number
    // have to be repeated in front of the insurance parameters.
    GenIndicators = QStringLiteral("&Referrer=VELOR&SerialNo={TSerialNo}&add_field1={TInsPromptInv}&add_field2={TInsPromptItin}&transaction_type={TInsTranType}&policy_number={TInsPolicyNo}");
}

TGenericHotelObject::TGenericHotelObject()
{
    // The base constructor has already set this template, so it must be emptied here. GetHotelPost
    // leaves the vendor code section out as well.
    VendorCode.clear();
}

TAmadeusAgentNetVAXObject::TAmadeusAgentNetVAXObject()
{
    setVaxTemplates(*this);
}

QString TAmadeusAgentNetVAXObject::GetLogonPost(const QString &AgentID, const QString &Password)
{
    return QStringLiteral("username=") + AgentID + QStringLiteral("&password=") + Password + QStringLiteral("&isSSO=true");
}

TAmadeusCruiseObject::TAmadeusCruiseObject()
{
    // An XML fragment, not form parameters, so its values need XML escaping and not URL encoding.
    // The address tokens are filled in BuildCruisePublishRequest after the travelers are built.
    Passenger = QStringLiteral("<passenger><tattoo>{TPaxNo}</tattoo><passengerInfo><lastName>{TPaxLastName}</lastName><firstName>{TPaxFirstName}</firstName><title>{TPaxTitle}</title><gender>{TPaxGender}</gender><birthDate>{TPaxDOBDDMMYYYY}</birthDate><age>{TPaxAge}</age><address><line1>{TAddr}</line1><line2>{TAddr2}</line2><cityName>{TAddrCity}</cityName><zipCode>{TAddrZip}</zipCode><stateCode>{TAddrState}</stateCode><countryIsoCode>{TAddrCntryCode}</countryIsoCode><phoneNumber>{TPaxPhone}</phoneNumber><email>{TPaxNonURLEmail}</email></address><immigrationInfo><nationality>{TPaxNationalityCode}</nationality></immigrationInfo><documentInfo><issuanceCountry>{TPaxPassportCntry}</issuanceCountry><number>{TPaxPassportNo}</number><date><issue>{TPaxPassportIssueDDMMYYYY}</issue><expiration>{TPaxPassportExpireDDMMYYYY}</expiration></date></documentInfo><creditCards><creditCard><expirationDate>{TPAXCardExpireDateMMMYYYY}</expirationDate><holderFirstName>{TPAXCCFirstName}</holderFirstName><holderLastName>{TPAXCCLastName}</holderLastName><number>{TPAXCCNumber}</number><type>{TPAXCCType}</type></creditCard></creditCards></passengerInfo></passenger>");
}

QString TAmadeusCruiseObject::GetLogonPost(const QString &AgentSign, const QString &DutyCode)
{
    return QStringLiteral("signIn=") + AgentSign + QStringLiteral("&dutyCode=") + DutyCode + QStringLiteral("&systemID=VELOR");
}

// Reads the block line by line: finds the XML declaration, skips one line as the opening tag, then
// expects one element per line until the closing tag. Nothing is reset first, neither the values
// nor ParseSuccess, so call it on a newly made struct. If the text ends early, the values read so
// far stay and ParseSuccess is not set.
void TVaxCruiseLoginInfo::Parse(const QString &HTML)
{
    const QStringList lines = HTML.split(u'\n');
    // Shared by every nextLine call through the capture, so each loop below goes on where the one
    // before stopped.
    qsizetype at = 0;
    // The next line that is not empty once blanks and carriage returns are
    // trimmed from both ends (tabs stay); false at the end of the text.
    const auto nextLine = [&](QString &line) {
        while (at < lines.size()) {
            QString candidate = lines.at(at++);
            qsizetype first = 0;
            while (first < candidate.size() && (candidate.at(first) == u' ' || candidate.at(first) == u'\r'))
                ++first;
            qsizetype last = candidate.size();
            while (last > first && (candidate.at(last - 1) == u' ' || candidate.at(last - 1) == u'\r'))
                --last;
            candidate = candidate.mid(first, last - first);
            if (!candidate.isEmpty()) {
                line = candidate;
                return true;
            }
        }
        return false;
    };
    QString line;
    bool declared = false;
    // The declaration must appear in exactly this spelling, including the blank before "?>". It
    // may have other text around it on its line.
    while (!declared && nextLine(line))
        declared = line.contains(QLatin1String("<?xml version=\"1.0\" ?>"));
    if (!declared)
        return;
    // The block's opening tag.
    if (!nextLine(line))
        return;
    // The two arrays run in parallel: tags[i] is stored in *targets[i]. A new element needs an
    // entry at the same place in both, and the loop bound of 12 raised with them.
    QString *const targets[] = {&Action, &Required,   &CruiseLineCode, &VendorForm, &ARC,        &Agent,
                                &Colors, &Cities,     &ParseInfo,      &Passengers, &CreditCard, &NewSession};
    static const char *const tags[] = {"ACTION", "REQUIRED", "CRUISELINECODE", "VENDORFROM", "ARC",        "AGENT",
                                       "COLORS", "CITIES",   "PARSE",          "PASSENGERS", "CREDITCARD", "NEWSESSION"};
    while (nextLine(line)) {
        const qsizetype open = line.indexOf(u'<');
        const qsizetype close = line.indexOf(u'>');
        // For "<ARC>123</ARC>" open is 0 and close is 4, so the tag is "ARC", the rest is
        // "123</ARC>" and the value is "123". Upper-casing makes the tag match in any case; a line
        // without ">" gives an empty tag, which matches nothing.
        const QString tag = (close > open ? line.mid(open + 1, close - open - 1) : QString()).toUpper();
        // At most 255 characters after the tag are searched for "</". A value whose end lies
        // beyond that, or on a later line, is stored as empty.
        const QString rest = close >= 0 ? line.mid(close + 1, 255) : QString();
        const qsizetype end = rest.indexOf(QLatin1String("</"));
        const QString value = end >= 0 ? rest.left(end) : QString();
        if (tag == QLatin1String("/CRUISELOGONINFO")) {
            ParseSuccess = true;
            return;
        }
        for (int i = 0; i < 12; ++i) {
            if (tag == QLatin1String(tags[i]))
                *targets[i] = value;
        }
    }
}

// Does not look at ParseSuccess, so the caller has to check it before using the result. What was
// read from the VENDORFROM element and kept in VendorForm goes back as "VendorFrom".
QString TVaxCruiseLogon::GetLogonPost(const TVaxCruiseLoginInfo &LogonPost)
{
    const TVaxCruiseLoginInfo &p = LogonPost;
    return QStringLiteral("action=") + p.Action + QStringLiteral("&Required=") + p.Required
           + QStringLiteral("&CruiseLineCode=") + p.CruiseLineCode + QStringLiteral("&VendorFrom=") + p.VendorForm
           + QStringLiteral("&ARC=") + p.ARC + QStringLiteral("&Agent=") + p.Agent + QStringLiteral("&Colors=") + p.Colors
           + QStringLiteral("&Cities=") + p.Cities + QStringLiteral("&parse=") + p.ParseInfo
           + QStringLiteral("&passengers=") + p.Passengers + QStringLiteral("&creditCard=") + p.CreditCard
           + QStringLiteral("&NewSession=") + p.NewSession;
}

} // namespace TidewireRequests
