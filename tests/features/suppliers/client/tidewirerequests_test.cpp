#include "features/suppliers/client/tidewirerequests.h"

#include <gtest/gtest.h>

using namespace TidewireRequests;

namespace {

struct SectionCase
{
    const char *name;
    QString actual;
    const char *expected;
};

void expectSections(std::initializer_list<SectionCase> cases)
{
    for (const SectionCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual.toStdString(), std::string(c.expected));
    }
}

} // namespace

TEST(TidewireRequestsTest, SectionTemplatesAreTheSuppliersWireFormat)
{
    const TVaxObject vax;
    const TAmadeusAgentNetVAXObject agentNet;
    const TCSAObject csa;
    const TTravelGuardObject guard;
    const TEzforexObject ezforex;
    const TQIXOObject qixo;
    const TBaseGenericPostObject generic;
    const TGenericInsuranceObject insurance;
    const TAmadeusCruiseObject cruise;
    expectSections({
        {"vax passenger", vax.Passenger,
         "&passenger{TPaxNo}={TPaxName}|{TPaxAge}|{TPaxGender}|{TPaxTitle}|{TPaxOccupation}|{TPaxNationality}|"
         "{TPaxResidency}|{TPaxEmail}"},
        {"vax card", vax.CC,
         "&creditCardType={TCCCode}&creditCardNum={TCCNum}&ExperDate={TCCExpDate}&cardHolder={TCCHolder}"},
        {"vax fax", vax.Fax, ""},
        {"csa travel", csa.TravelInfo,
         "&tripcost={TTripCost}&departuredate={TDepartDate}&returndate={TReturnDate}&initialdepositdate={TDepositDate}"
         "&finalpaymentdate={TFinalPymntDate}&destination={TDestination}&airline={TAirline}&othersupplier={TPrimSupplier}"},
        {"csa mail", csa.EMail, "&deliverytype=email&emailaddress={TPaxEmail}&taemailaddress={TAgentEmail}"},
        {"travel guard beneficiary", guard.Beneficiary, "&ar_ben_f_name=&ar_ben_m_name=&ar_ben_l_name=&ar_ben_male_yn="},
        {"travel guard count", guard.PassengerCnt, ""},
        {"ezforex passenger", ezforex.Passenger,
         "&passenger{TPaxNo}={TPaxName}|{TPaxAge}|{TPaxGender}|{TPaxTitle}|||{TPaxEmail}"},
        {"qixo agent", qixo.AgentInfo,
         "&agx_fname=&agx_mname&agx_lname&agx_email&agx_phoned1&agx_phoned2&agx_phoned3&agx_phonee1&agx_phonee2"
         "&agx_phonee3&agx_birthm&agx_birthd&agx_birthy"},
        {"qixo phone", qixo.Phone, ""},
        {"generic cruise program", generic.CruiseProgram,
         "&passengerSP{TCPPaxNo}={TCPCardCode}|{TCPCardDesc}|{TCPCardNum}|{TCPCardExpDate}|{TCPCardName}"},
        {"generic vendor", generic.VendorCode, "&VendorCode={KSPlusVendorCode}"},
        {"generic indicators", generic.GenIndicators, "&Referrer=VELOR&SerialNo={TSerialNo}"},
        {"insurance indicators", insurance.GenIndicators,
         "&Referrer=VELOR&SerialNo={TSerialNo}&add_field1={TInsPromptInv}&add_field2={TInsPromptItin}"
         "&transaction_type={TInsTranType}&policy_number={TInsPolicyNo}"},
        {"insurance keeps the generic address", insurance.Address, generic.Address.toLatin1().constData()},
    });
    EXPECT_TRUE(cruise.Passenger.startsWith(QLatin1String("<passenger><tattoo>{TPaxNo}</tattoo><passengerInfo>")));
    EXPECT_TRUE(cruise.Passenger.endsWith(QLatin1String("<type>{TPAXCCType}</type></creditCard></creditCards></passengerInfo></passenger>")));

    // The AgentNet VAX site takes the VAX post as it is.
    for (const auto &[mine, vaxOne] : {std::pair{agentNet.PassengerCnt, vax.PassengerCnt}, {agentNet.Passenger, vax.Passenger},
                                       {agentNet.Phone, vax.Phone}, {agentNet.CC, vax.CC}, {agentNet.Address, vax.Address}})
        EXPECT_EQ(mine, vaxOne);
}

TEST(TidewireRequestsTest, CategoryPostsChangeOnlyTheirOwnSections)
{
    const TBaseGenericPostObject generic;
    const TGenericHotelObject hotel;
    const TGenericInsuranceObject insurance;
    const TGenericTourObject tour;
    EXPECT_TRUE(hotel.VendorCode.isEmpty());
    EXPECT_EQ(hotel.Passenger, generic.Passenger);
    EXPECT_EQ(tour.VendorCode, generic.VendorCode);
    // Insurance travelers carry day-month-year dates, the generic ones month-day-year.
    EXPECT_TRUE(insurance.Passenger.contains(QLatin1String("{TPaxDOBDDMMYYYY}")));
    EXPECT_FALSE(insurance.Passenger.contains(QLatin1String("MMDDYYYY")));
    EXPECT_TRUE(generic.Passenger.contains(QLatin1String("|{TPaxDOBMMDDYYYY}|")));
    EXPECT_FALSE(generic.Passenger.contains(QLatin1String("DDMMYYYY")));
    EXPECT_TRUE(insurance.TravelInfo.startsWith(QLatin1String("&TravelCategory={TTravelCat}&Vendor={TPrimSupplier}")));
    EXPECT_EQ(insurance.VendorCode, generic.VendorCode);
}

TEST(TidewireRequestsTest, LogonPostsKeepEveryFixedPartWithOrWithoutValues)
{
    struct Case
    {
        const char *name;
        QString withValues;
        QString empty;
        const char *expectedWithValues;
        const char *expectedEmpty;
    };
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c"), d = QStringLiteral("d"), e;
    TVaxCruiseLoginInfo block;
    block.Action = a;
    block.NewSession = b;
    const Case cases[] = {
        {"vax", TVaxObject::GetLogonPost(a, b, c), TVaxObject::GetLogonPost(e, e, e),
         "&RequestCode=6119&TourOp=EL&VendorFrom=VAX&ARCnum=c&AgentName=a&PassW=b",
         "&RequestCode=6119&TourOp=EL&VendorFrom=VAX&ARCnum=&AgentName=&PassW="},
        {"csa", TCSAObject::GetLogonPost(a, b, c, d), TCSAObject::GetLogonPost(e, e, e, e),
         "affiliate=VELOR&producer=b&agentid=a&state=c&rescardno=d", "affiliate=VELOR&producer=&agentid=&state=&rescardno="},
        {"travel guard", TTravelGuardObject::GetLogonPost(a, b), TTravelGuardObject::GetLogonPost(e, e),
         "ta_arc=b&ta_initials=a", "ta_arc=&ta_initials="},
        {"ezforex", TEzforexObject::GetLogonPost(a, b), TEzforexObject::GetLogonPost(e, e), "LoginID=a&PassWord=b",
         "LoginID=&PassWord="},
        {"qixo", TQIXOObject::GetLogonPost(a, b, c), TQIXOObject::GetLogonPost(e, e, e), "velor=1&agx_arc=c&agx_usr=a&agx_psw=b",
         "velor=1&agx_arc=&agx_usr=&agx_psw="},
        {"generic", TBaseGenericPostObject::GetLogonPost(a, b, c, d), TBaseGenericPostObject::GetLogonPost(e, e, e, e),
         "LoginID=a&PassWord=b&AccountNo=c&AgencyCode=d", "LoginID=&PassWord=&AccountNo=&AgencyCode="},
        {"agentnet", TAmadeusAgentNetVAXObject::GetLogonPost(a, b), TAmadeusAgentNetVAXObject::GetLogonPost(e, e),
         "username=a&password=b&isSSO=true", "username=&password=&isSSO=true"},
        {"amadeus cruise", TAmadeusCruiseObject::GetLogonPost(a, b), TAmadeusCruiseObject::GetLogonPost(e, e),
         "signIn=a&dutyCode=b&systemID=VELOR", "signIn=&dutyCode=&systemID=VELOR"},
        {"vax cruise", TVaxCruiseLogon::GetLogonPost(block), TVaxCruiseLogon::GetLogonPost(TVaxCruiseLoginInfo()),
         "action=a&Required=&CruiseLineCode=&VendorFrom=&ARC=&Agent=&Colors=&Cities=&parse=&passengers=&creditCard=&NewSession=b",
         "action=&Required=&CruiseLineCode=&VendorFrom=&ARC=&Agent=&Colors=&Cities=&parse=&passengers=&creditCard=&NewSession="},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.withValues.toStdString(), std::string(c.expectedWithValues));
        EXPECT_EQ(c.empty.toStdString(), std::string(c.expectedEmpty));
    }
    EXPECT_EQ(TVaxObject::GetURL(QStringLiteral("https://vax.example/?"), QStringLiteral("CCL"), QString()),
              QStringLiteral("https://vax.example/?ChosenVendor=CCL"));
    EXPECT_EQ(TVaxObject::GetURL(QStringLiteral("u?"), QStringLiteral("CCL"), QStringLiteral("R1")),
              QStringLiteral("u?ChosenVendor=CCL&Reservation=R1"));
}

TEST(TidewireRequestsTest, VaxCruiseLogonBlockIsReadFromTheAnswerPage)
{
    const QString value253(253, u'v');
    const QString value254(254, u'w');
    const QString page = QStringLiteral("<html>\r\n  \r\n <?xml version=\"1.0\" ?> \r\n<CRUISELOGONINFO>\r\n"
                                        "  <Action>Go</Action>\r\n<required>Yes</required>\r\n"
                                        "<ARC>%1</ARC>\r\n<AGENT>%2</AGENT>\r\n<UNKNOWN>x</UNKNOWN>\r\n"
                                        "<COLORS>a</COLORS>\r\n<COLORS>Blue</COLORS>\r\n"
                                        "\t<CITIES>Tabbed</CITIES>\r\n<NewSession>N1</NewSession>\r\n"
                                        "</CruiseLogonInfo>\r\n<PARSE>late</PARSE>\r\n")
                             .arg(value253, value254);
    TVaxCruiseLoginInfo info;
    info.Parse(page);
    EXPECT_TRUE(info.ParseSuccess);
    EXPECT_EQ(info.Action, QStringLiteral("Go"));
    EXPECT_EQ(info.Required, QStringLiteral("Yes"));
    EXPECT_EQ(info.ARC, value253);
    EXPECT_EQ(info.Agent, QString()) << "a value whose closing tag lies beyond 255 characters reads as empty";
    EXPECT_EQ(info.Colors, QStringLiteral("Blue"));
    EXPECT_EQ(info.Cities, QStringLiteral("Tabbed"));
    EXPECT_EQ(info.NewSession, QStringLiteral("N1"));
    EXPECT_EQ(info.ParseInfo, QString()) << "nothing is read after the closing tag";

    TVaxCruiseLoginInfo withoutDeclaration;
    withoutDeclaration.Parse(QStringLiteral("<CRUISELOGONINFO>\n<ACTION>Go</ACTION>\n</CRUISELOGONINFO>\n"));
    EXPECT_FALSE(withoutDeclaration.ParseSuccess);
    EXPECT_TRUE(withoutDeclaration.Action.isEmpty());

    TVaxCruiseLoginInfo unfinished;
    unfinished.Parse(QStringLiteral("<?xml version=\"1.0\" ?>\n<CRUISELOGONINFO>\n<ACTION>Go</ACTION>\n"));
    EXPECT_FALSE(unfinished.ParseSuccess);
    EXPECT_EQ(unfinished.Action, QStringLiteral("Go"));
}
