/*
 * Builds the posts that open supplier sites and checks their logon and profile texts, the address,
 * the log and the messages to the agent. The fixture seeds provider, profile and vendor rows, puts
 * its own answer in place of the secure-site question and sets up m_builder; build() then picks a
 * provider by number, runs BuildPosts() and hands back the raw and the decoded texts. One builder
 * serves several builds in a test, so its settings, messages and published state carry over from
 * one to the next. Later tests put a section builder into m_builder to add ticked travelers, cards
 * and trip values, and the cruise tests use fakes for the exchange program and its messages.
 */
#include "features/suppliers/client/tidewireposts.h"
#include "features/suppliers/client/tidewireprofiletrees.h"
#include "features/suppliers/client/tidewiresectionposts.h"

#include "features/profiles/client/profilesclientregistration.h"
#include "features/suppliers/client/suppliersclientregistration.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "features/suppliers/client/tidewirerequests.h"

#include "features/settings/client/cachesessionfixture.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include "util/iconfirm.h"

#include <gmock/gmock.h>

#include <memory>

/// A plain-http provider would ask; the tests answer as the agent who sends everything but logins and cards.
class ClientDataOnlyAnswer final : public SecureSiteQuestion
{
public:
    int Ask(const TWProviderRec &, bool) override { return m_answer; }
    // Public, so that a test can change the answer after SetUp() has installed the object.
    int m_answer = 2;
};

/// Providers of every kind, a client profile with its address and interface ID, and vendor 871's code.
class TidewirePostsTest : public CacheSessionFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The base fixture is set up before the profiles client is registered. That registration
        // is done once for the suite, whereas the suppliers client is registered in SetUp() for
        // each test.
        CacheSessionFixture::SetUpTestSuite();
        RegisterProfilesClient();
    }

    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {QStringLiteral("VENDORTIDEWIRE"), QStringLiteral("TIDEWIREPROVIDER"),
                         QStringLiteral("VELOR_SETTINGS")});
        // Rows that refer to others go first: ADDRINSTANCE names a profile and an address, and
        // ADDRESS names a profile. Deleting by fixed number clears what an earlier run left
        // behind, so the inserts below do not meet their own numbers, and leaves other rows alone.
        run("delete from ADDRINSTANCE where PROFILE_LINKNO in (861, 871)");
        run("delete from ADDRESS where ADDRESSNO = 8611");
        run("delete from PROFILE where PROFILENO in (861, 871)");
        // The letter at the end goes into ISGENERIC, and the number before it is the travel
        // category. The low numbers are the providers whose posts have their own keys; those from
        // 820 on each stand for one case, such as the asterisk before the address of 820, the
        // category 0 of 822 and 823, or the file exchange of 827. Tests name these numbers
        // directly, so a changed row changes their expected texts.
        provider(4, "Shield Plan", "https://csa.example/quote", 8, "N");
        provider(6, "Vax", "https://vax.example/logon?", 4, "N");
        provider(11, "Guard", "https://guard.example/start", 8, "N");
        provider(12, "Forex", "https://fx.example/order", 10, "N");
        provider(13, "Qixo", "https://qixo.example/book", 1, "N");
        provider(820, "Lagoon Tours", "*http://lagoon.example/in", 5, "Y");
        provider(821, "Harbour Hotels", "https://harbour.example/in", 2, "Y");
        provider(822, "Open Site", "https://open.example", 0, "Y");
        provider(823, "Closed Site", "https://closed.example", 0, "N");
        provider(824, "Shelter Insurance", "https://WWW.CHUBBTRAVELINSURANCE.COM/agents", 8, "Y");
        provider(825, "Amadeus AgentNet VAX", "https://agentnet.example/sso?x=1", 4, "N");
        provider(826, "CSA WebDirect", "https://csaweb.example", 8, "N");
        provider(827, "Rail Files", "https://rail.example/in", 6, "Y", 1);
        provider(828, "Seas Cruises", "https://seas.example/in", 4, "Y");
        provider(829, "RBC Insurance", "https://rbc.example/in", 8, "N");
        // The "&" in the interface ID is there to show the encoding: sent as it stands it would
        // end the field after "AH".
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AGENCY_LINKNO) "
            "values (861, 'I', 'Hale, Ada', 'AH&1', 1)");
        run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, STATE, AGENCY_LINKNO) "
            "values (8611, 861, '1 Pier Rd', 'FL', 1)");
        run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) "
            "values (861, 8611, 1, 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (871, 'V', 'Sea Line', 1)");
        // Only 825 and 828 get a code for vendor 871. That is why posts to them name SEA, while a
        // post to the hotel provider 821 has no vendor code. Inside the loop the variable hides
        // the provider() helper.
        for (int provider : {825, 828})
            run(QStringLiteral("insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) "
                               "values (871, %1, 'SEA', 1)")
                    .arg(provider));
        run("insert into VELOR_SETTINGS (AGENCY_LINKNO, FIELDNO, FIELDNAME, FIELDSTRVALUE) values (1, 2027, 'X', 'Y')");
        RegisterSuppliersClient();
        m_cache = makeCache();
        ASSERT_TRUE(m_folder.isValid());
        m_answer = std::make_unique<ClientDataOnlyAnswer>();
        // The question is one shared instance, so the one in place before is kept and put back in
        // TearDown().
        m_previousQuestion = SecureSiteQuestion::SetInstance(m_answer.get());
        m_builder = std::make_unique<TidewirePostBuilder>(*m_cache);
        // The password holds an "&" and a blank, so a post that forgets to encode it is cut short
        // and fails the check. The fourth member is left empty.
        m_builder->TWUser = {QStringLiteral("agent7"), QStringLiteral("p&ss 9"), QStringLiteral("ARC55"), {},
                             QStringLiteral("AG1")};
        m_builder->VendorNo = 871;
        m_builder->ProfileNo = 861;
        m_builder->RescardNo = 12;
        m_builder->InstallationNo = 4401;
        m_builder->ConfirmationNo = QStringLiteral("CF 9");
        // Both folders are the same temporary one, so the log and the post file are told apart by
        // name only.
        m_builder->DocumentsFolder = m_folder.path();
        m_builder->GenericXmlFolder = m_folder.path();
    }

    void TearDown() override
    {
        // The builder was made with a reference to the cache, so it goes before the base fixture
        // is torn down. The earlier question is put back while m_answer still exists, so the
        // shared instance does not point to a destroyed object.
        m_builder.reset();
        SecureSiteQuestion::SetInstance(m_previousQuestion);
        CacheSessionFixture::TearDown();
    }

    // The texts are set between quotes as they are, so a name or address given here must not
    // contain an apostrophe. Name and address are filled in by one arg() call; with two calls, a
    // "%3" inside the name would be taken for the address's place.
    static void provider(int number, const char *name, const char *url, int category, const char *generic,
                         int xmlImport = 0)
    {
        run(QStringLiteral("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVURL, TRAVELCAT_LINKNO, "
                           "ISGENERIC, XMLIMPORTIND, ISACTIVE) values (%1, '%2', '%3', %4, '%5', %6, 'Y')")
                .arg(number)
                .arg(QLatin1String(name), QLatin1String(url))
                .arg(category)
                .arg(QLatin1String(generic))
                .arg(xmlImport));
    }

    // Both forms are kept: the decoded queries answer questions about single fields, the raw texts
    // show order, leftover tokens and blanks.
    struct Posts
    {
        bool ok = false;
        QUrlQuery logon;
        QUrlQuery profile;
        QString logonText;
        QString profileText;
    };

    Posts build(qint64 providerNo, const QString &resNo = {})
    {
        Posts posts;
        // A new record holding just the number makes the builder find the rest, such as the
        // address, by itself, and nothing of the previous provider's address or Nav remains. The
        // builder's other members are not reset here.
        m_builder->LP = TWProviderRec{};
        m_builder->LP.ProviderNo = providerNo;
        posts.ok = m_builder->BuildPosts(posts.logonText, posts.profileText, resNo);
        posts.logon = decoded(posts.logonText);
        posts.profile = decoded(posts.profileText);
        return posts;
    }

    /// A form body as a site reads it: "+" is a blank.
    static QUrlQuery decoded(QString body)
    {
        // Sections are written to be joined to others and may start with "&", which belongs to no
        // field.
        if (body.startsWith(u'&'))
            body.remove(0, 1);
        // QUrlQuery leaves "+" as it is, so blanks are restored before parsing. A plus sign that
        // is really part of a value arrives as "%2B" and is not touched by this.
        return QUrlQuery(body.replace(u'+', QStringLiteral("%20")));
    }

    // A key that is missing and a key without a value both give an empty string, so tests that
    // care about the difference use hasQueryItem(). Encoded signs are resolved here: "AH%261"
    // reads as "AH&1".
    static QString value(const QUrlQuery &query, const char *key)
    {
        return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
    }

    // A file that cannot be opened reads as empty text, the same as an empty file.
    QString readFile(const char *name) const
    {
        QFile file(m_folder.filePath(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir m_folder;
    std::unique_ptr<ClientDataOnlyAnswer> m_answer;
    // Not owned; held only to be put back.
    SecureSiteQuestion *m_previousQuestion = nullptr;
    std::unique_ptr<TidewirePostBuilder> m_builder;
};

TEST_F(TidewirePostsTest, NamedProvidersGetTheirLogonsInTheBodyOfAFormPost)
{
    struct Case
    {
        qint64 provider;
        const char *key;
        const char *expected;
    };
    // Each row builds the post again and checks one key, so a provider appears as often as it has
    // keys to check. The names differ by site: the same password goes out as "PassW", "PassWord",
    // "agx_psw" or "password".
    const Case cases[] = {
        {4, "state", "FL"},       {4, "rescardno", "12"},    {4, "producer", "ARC55"}, {6, "PassW", "p&ss 9"},
        {6, "ARCnum", "ARC55"},   {11, "ta_arc", "ARC55"},   {12, "LoginID", "agent7"}, {12, "PassWord", "p&ss 9"},
        {13, "agx_psw", "p&ss 9"}, {13, "agx_arc", "ARC55"}, {825, "password", "p&ss 9"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.provider);
        const Posts posts = build(c.provider, QStringLiteral("R77"));
        ASSERT_TRUE(posts.ok);
        EXPECT_EQ(m_builder->LP.Nav, 2);
        EXPECT_EQ(value(posts.logon, c.key), QLatin1String(c.expected));
        // No login goes into the address the site is opened with.
        EXPECT_FALSE(m_builder->LP.URL.contains(QLatin1String("ARC55")));
        EXPECT_FALSE(m_builder->LP.URL.contains(QLatin1String("agent7")));
    }
    // The builder still holds the last row's provider, 825. Its address already has a query, so
    // the fields are joined with "&"; the vendor code comes from the row for vendor 871.
    EXPECT_EQ(m_builder->LP.URL, QStringLiteral("https://agentnet.example/sso?x=1&ChosenVendor=SEA&Reservation=R77&isKS=true"));
    build(6, QStringLiteral("R77"));
    // This address ends in "?", so the first field follows without another separator. Provider 6
    // has no vendor row in the fixture, and the code sent is CCL, not SEA.
    EXPECT_EQ(m_builder->LP.URL, QStringLiteral("https://vax.example/logon?ChosenVendor=CCL&Reservation=R77"));
}

TEST_F(TidewirePostsTest, GenericPostsCarryProfileRescardAndDeeplinkValues)
{
    // The ticked lines are given as text with data. The label in front is cut off, so "Group Blue
    // Sky" is sent as "Blue Sky" and "PROMOID SPRING&25" as "SPRING&25". The start date, 4 March
    // 2027, goes out as 03042027, month first and without separators.
    m_builder->HasSelection = true;
    m_builder->CheckedRescard = {{QStringLiteral("Group Blue Sky"), {}},
                                 {QStringLiteral("Trip Start Date 3/4/2027"), QDateTime(QDate(2027, 3, 4), QTime())}};
    m_builder->CheckedReservation = {{QStringLiteral("PROMOID SPRING&25"), {}}};
    m_builder->GroupID = QStringLiteral("G 1");
    m_builder->SailLength = 7;
    m_builder->CurrCode = QStringLiteral("USD");
    for (qint64 provider : {821, 828}) {
        SCOPED_TRACE(provider);
        const Posts posts = build(provider);
        ASSERT_TRUE(posts.ok);
        EXPECT_EQ(value(posts.logon, "LoginID"), QStringLiteral("agent7"));
        EXPECT_EQ(value(posts.logon, "PassWord"), QStringLiteral("p&ss 9"));
        EXPECT_EQ(value(posts.logon, "AgencyCode"), QStringLiteral("AG1"));
        EXPECT_EQ(value(posts.profile, "SerialNo"), QStringLiteral("4401"));
        EXPECT_EQ(value(posts.profile, "ProfileNo"), QStringLiteral("861"));
        EXPECT_EQ(value(posts.profile, "InterfaceID"), QStringLiteral("AH&1"));
        EXPECT_EQ(value(posts.profile, "RescardNo"), QStringLiteral("12"));
        EXPECT_EQ(value(posts.profile, "Group"), QStringLiteral("Blue Sky"));
        // Nothing was ticked for the region, so its value is empty; the token must not be sent in
        // its place. The check for "{" further down covers this for the whole profile text.
        EXPECT_EQ(value(posts.profile, "Region"), QString());
        EXPECT_EQ(value(posts.profile, "StartDate"), QStringLiteral("03042027"));
        EXPECT_EQ(value(posts.profile, "EndDate"), QString());
        EXPECT_EQ(value(posts.profile, "ConfirmationNo"), QStringLiteral("CF 9"));
        EXPECT_EQ(value(posts.profile, "PromoID"), QStringLiteral("SPRING&25"));
        EXPECT_EQ(value(posts.profile, "GroupID"), QStringLiteral("G 1"));
        EXPECT_EQ(value(posts.profile, "ProvStartDate"), QString());
        EXPECT_EQ(value(posts.profile, "ProvDuration"), QStringLiteral("7"));
        EXPECT_EQ(value(posts.profile, "Currency"), QStringLiteral("USD"));
        EXPECT_FALSE(posts.profileText.contains(u'{'));
        EXPECT_TRUE(m_builder->ShowNavButtons);
    }
}

TEST_F(TidewirePostsTest, AMarkedPlainAddressOpensWithoutLoginsAndTheLogHidesThePassword)
{
    m_answer->m_answer = 1; // the question must not be asked for a marked address
    m_builder->SavePostToFile = true;
    const Posts posts = build(820);
    ASSERT_TRUE(posts.ok);
    EXPECT_FALSE(m_builder->SendSecureInfo);
    // The asterisk is only a mark in the provider's row and is taken off before the address is
    // opened.
    EXPECT_EQ(m_builder->LP.URL, QStringLiteral("http://lagoon.example/in"));
    // The logon fields keep their names and lose their values, whereas the client's data is posted
    // as usual.
    EXPECT_EQ(posts.logonText, QStringLiteral("LoginID=&PassWord=&AccountNo=&AgencyCode="));
    EXPECT_EQ(value(posts.profile, "ProfileNo"), QStringLiteral("861"));

    // Over https the password is posted, and the post log shows asterisks in its place.
    m_builder->AddSecureValue(QStringLiteral("4111111111111111"));
    build(821);
    const QString log = readFile("TidewirePostLog.txt");
    // The log must begin with this post: nothing from the earlier post to 820 may stand before it,
    // although logging was already on then. It also shows that the logon values are sent again, so
    // the block on secure data did not outlast the plain address.
    EXPECT_THAT(log.toStdString(), testing::StartsWith("URL: https://harbour.example/in\nPost: LoginID=agent7&PassWord="));
    // Looked for in both forms, since the post carries the encoded password and a search for the
    // plain one alone would miss it.
    EXPECT_FALSE(log.contains(TidewireFuncs::URLEncode(QStringLiteral("p&ss 9"))));
    EXPECT_FALSE(log.contains(QLatin1String("p&ss 9")));
    // The asterisks follow the encoded text: "p&ss 9" is posted as "p%26ss+9", which is eight
    // characters long.
    EXPECT_TRUE(log.contains(QLatin1String("&PassWord=********&AccountNo=ARC55")));
}

TEST_F(TidewirePostsTest, ThePostLogHidesTheValuesOfSecretFieldsAndCardNumbersNotTheSameLettersElsewhere)
{
    m_builder->SavePostToFile = true;
    // A password of one common letter shows that masking goes by field. Replacing the letter
    // wherever it occurs would also spoil "agent" and the "a" in the note.
    m_builder->TWUser.Password = QStringLiteral("a");
    m_builder->AddSecureValue(QStringLiteral("ARC5"));
    // AccountNo holds exactly the registered value and becomes four asterisks, while the note's
    // "ARC55", which merely begins with it, stays readable. In the memo the digits run on past the
    // card number: the first twelve become X and the digits after them stay. The password is
    // hidden in an XML element just as in a form field.
    m_builder->LogPost(QStringLiteral("https://harbour.example/in"),
                       QStringLiteral("LoginID=agent&PassWord=a&AccountNo=ARC5&Note=ARC55 a&Memo=CC41111111111111111228"
                                      "<Password>a</Password>"));
    EXPECT_EQ(readFile("TidewirePostLog.txt"),
              QStringLiteral("URL: https://harbour.example/in\nPost: LoginID=agent&PassWord=*&AccountNo=****&Note=ARC55 a"
                             "&Memo=CCXXXXXXXXXXXX11111228<Password>*</Password>\n"));
}

TEST_F(TidewirePostsTest, AFileExchangeProviderGetsAnOwnerOnlyPostFile)
{
    const Posts posts = build(827);
    ASSERT_TRUE(posts.ok);
    const QString file = m_folder.filePath(QStringLiteral("TidewirePost.txt"));
    // The mask picks out the read rights of group and others; none of them may be left.
    EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // Unlike the log, this file holds both texts exactly as built, without asterisks, which is why
    // its read rights matter.
    EXPECT_EQ(readFile("TidewirePost.txt"),
              QStringLiteral("URL: https://rail.example/in\nPost: ") + posts.logonText + posts.profileText + u'\n');
    // Without a generic folder the agent is told and nothing is written.
    m_builder->GenericXmlFolder.clear();
    // The file from the first build has to go, or the last check would find it and fail.
    QFile::remove(file);
    // Messages gather in the builder, so the check asks only that this one is among them.
    build(827);
    EXPECT_THAT(m_builder->Messages(), testing::Contains(QStringLiteral("Tide Wire Generic XML directory is blank.")));
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(TidewirePostsTest, TheProviderDecidesWhetherAndHowTheSiteIsOpened)
{
    struct Case
    {
        qint64 provider;
        bool ok;
        int nav;
        bool navButtons;
        const char *message;
        bool logged;
    };
    // Category 0 alone does not settle it: 822 is generic and is opened with Nav 1, while 823 is
    // not generic and is refused. The refused post to 823 is still logged; number 0 is turned down
    // without a log.
    const Case cases[] = {
        {0, false, 2, false, "Tidewire ProviderNo not set!", false},
        {823, false, 2, true, "Tide Wire Provider is not yet available.", true},
        {822, true, 1, true, nullptr, true},   // a generic provider without a category is only opened
        {826, true, 2, false, nullptr, false}, // "CSA WebDirect" goes out unlogged
        {4, true, 2, false, nullptr, true},
    };
    m_builder->SavePostToFile = true;
    const QString logFile = m_folder.filePath(QStringLiteral("TidewirePostLog.txt"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.provider);
        // The log of the previous row is removed, so that finding the file says something about
        // this row.
        QFile::remove(logFile);
        // A new builder for each row keeps earlier messages out, as ElementsAre() accepts the one
        // expected message and no other.
        TidewirePostBuilder builder(*m_cache);
        builder.DocumentsFolder = m_folder.path();
        builder.SavePostToFile = true;
        builder.LP.ProviderNo = c.provider;
        QString logon = QStringLiteral("old");
        QString profile = QStringLiteral("old");
        EXPECT_EQ(builder.BuildPosts(logon, profile, {}), c.ok);
        if (c.message) {
            EXPECT_THAT(builder.Messages(), testing::ElementsAre(QLatin1String(c.message)));
        } else {
            EXPECT_TRUE(builder.Messages().isEmpty());
        }
        // Without a provider number there is no provider to take Nav and the buttons from, so
        // these are checked only for real numbers.
        if (c.provider > 0) {
            EXPECT_EQ(builder.LP.Nav, c.nav);
            EXPECT_EQ(builder.ShowNavButtons, c.navButtons);
        }
        EXPECT_EQ(QFile::exists(logFile), c.logged);
    }
}

TEST_F(TidewirePostsTest, InsurancePostsCarryTheWaiverPromptsAndThePolicy)
{
    m_builder->TransactionType = QStringLiteral("booking");
    // The two rows reach the insurance post in different ways of addressing and naming, yet both
    // must carry the same prompts and policy fields. The policy number is the builder's
    // confirmation number, "CF 9".
    for (qint64 provider : {824, 829}) {
        SCOPED_TRACE(provider);
        const Posts posts = build(provider);
        ASSERT_TRUE(posts.ok);
        EXPECT_EQ(value(posts.profile, "add_field1"), QStringLiteral("Y"));
        EXPECT_EQ(value(posts.profile, "add_field2"), QStringLiteral("N"));
        EXPECT_EQ(value(posts.profile, "transaction_type"), QStringLiteral("booking"));
        EXPECT_EQ(value(posts.profile, "policy_number"), QStringLiteral("CF 9"));
        EXPECT_EQ(value(posts.profile, "ProfileNo"), QStringLiteral("861"));
        // Without the selection frame there is no res card section; insurers get no deep link either.
        EXPECT_FALSE(posts.profile.hasQueryItem(QStringLiteral("RescardNo")));
        EXPECT_FALSE(posts.profile.hasQueryItem(QStringLiteral("GroupID")));
    }
    // This field belongs to 829 alone; 824 gets the common insurance fields without it.
    EXPECT_EQ(value(build(829).profile, "7ASCRIPT"), QStringLiteral("/wp/tidewire.asp"));
    EXPECT_FALSE(build(824).profile.hasQueryItem(QStringLiteral("7ASCRIPT")));
}

TEST_F(TidewirePostsTest, TemplatesFillTheirFirstOrEveryToken)
{
    m_builder->HasSelection = true;
    // The profile template fills only the first occurrence of a token: the second {TProfileNo}
    // stays as it is. A template for this method should therefore name each token once. The
    // interface ID is encoded on the way in, "AH&1" to "AH%261".
    EXPECT_EQ(m_builder->FillProfileTemplate(QStringLiteral("a={TProfileNo}&b={TProfileNo}&c={TInterfaceID}")),
              QStringLiteral("a=861&b={TProfileNo}&c=AH%261"));
    m_builder->ProfileNo = 999; // no such profile: the interface ID stays a token
    EXPECT_EQ(m_builder->FillProfileTemplate(QStringLiteral("{TInterfaceID}")), QStringLiteral("{TInterfaceID}"));
    // The second line carries the number 5 as its data. Its "Booked" status switches from the
    // first template to the second, and with nothing to list the itinerary's key goes out with an
    // empty value.
    m_builder->CheckedReservation = {{QStringLiteral("PROMOID X1"), {}},
                                     {QStringLiteral("Booking Status: Booked"), QVariant(qint64(5))}};
    // Booked lines replace the reservation section by the itinerary; the promotion is dropped with it.
    EXPECT_EQ(m_builder->FillReservationTemplate(QStringLiteral("&PromoID={TPromoID}"), QStringLiteral("&It={TItinerary}")),
              QStringLiteral("&It="));
    // Both values contain signs that XML reserves, so they have to appear as "R&amp;C" and
    // "&lt;7&gt;"; put in raw they would break the request.
    m_builder->VendorCode = QStringLiteral("R&C");
    m_builder->ConfirmationNo = QStringLiteral("<7>");
    m_builder->BuildAmadeusCruiseRequest();
    EXPECT_EQ(m_builder->Publish,
              QStringLiteral("<XTOAMA><originator><log>C:\\KSPLog</log></originator><request><waitBooking>Y</waitBooking>"
                             "<retrieveQualifier><confirmationNumber>&lt;7&gt;</confirmationNumber> "
                             "<cruiselineCode>R&amp;C</cruiselineCode> </retrieveQualifier></request></XTOAMA>"));
}

TEST_F(TidewirePostsTest, AnExpiredQixoCardIsSentWithItsOwnYearAfterAWarning)
{
    const QDate today = QDate::currentDate();
    TidewireRequests::CCInfo card;
    card.CCType = QStringLiteral("VI");
    card.CCNum = QStringLiteral("4111111111111111");
    card.CCHolder = QStringLiteral("HALE/ADA");
    // March of last year is past whatever day the test runs. The same "today" is handed to the
    // builder, so a change of date between the two calls cannot alter the result.
    card.CCExpireDate = QDateTime(QDate(today.year() - 1, 3, 1), QTime());
    const TidewireRequests::TQIXOObject qixo;
    const QUrlQuery section = decoded(m_builder->FillCardTemplate(qixo.CC, card, QStringLiteral("32905"), today));
    EXPECT_EQ(value(section, "billx_expyear"), QString::number(today.year() - 1));
    // The month is sent without a leading zero.
    EXPECT_EQ(value(section, "billx_expmon"), QStringLiteral("3"));
    EXPECT_EQ(value(section, "billx_ccnum"), card.CCNum);
    // The holder is written last name first, so the part after the slash is the first name.
    EXPECT_EQ(value(section, "billx_fname"), QStringLiteral("ADA"));
    EXPECT_EQ(value(section, "billx_lname"), QStringLiteral("HALE"));
    EXPECT_THAT(m_builder->Messages(), testing::ElementsAre(QStringLiteral("Credit Card is expired")));

    // A card of this year goes without a warning; without its date the current month and year are sent.
    card.CCExpireDate = QDateTime();
    const QUrlQuery undated = decoded(m_builder->FillCardTemplate(qixo.CC, card, {}, today));
    EXPECT_EQ(value(undated, "billx_expyear"), QString::number(today.year()));
    EXPECT_EQ(value(undated, "billx_expmon"), QString::number(today.month()));
    // Still the one message from the expired card: the undated card added none.
    EXPECT_EQ(m_builder->Messages().size(), 1);

    // The full number never reaches the post log, and no card goes out while secure data may not be sent.
    m_builder->SavePostToFile = true;
    // The test posts the number straight to the log to show that the log hides it whatever the
    // post was built from.
    m_builder->LogPost(QStringLiteral("https://qixo.example/book"), QStringLiteral("billx_ccnum=") + card.CCNum);
    EXPECT_FALSE(readFile("TidewirePostLog.txt").contains(card.CCNum));
    // Set by hand here; with it off the whole card section is empty, not just the number.
    m_builder->SendSecureInfo = false;
    EXPECT_EQ(m_builder->FillCardTemplate(qixo.CC, card, {}, today), QString());
}

namespace {

// The members are filled by position: text, ticked, data, an empty card and the children. A line
// that stands for a card gets its card set afterwards.
TidewireSelectionNode tickedNode(const char *text, QVariant data = {}, QList<TidewireSelectionNode> children = {})
{
    return {QLatin1String(text), true, std::move(data), {}, std::move(children)};
}

// The traveler travels as a PassengerInfo inside the node's data, and the node's text is just the
// first name. Only "Primary" sets ProfilePass.
TidewireSelectionNode tickedTraveler(const char *first, const char *relationship, QList<TidewireSelectionNode> lines)
{
    TidewireRequests::PassengerInfo info;
    info.FirstName = QLatin1String(first);
    info.LastName = QStringLiteral("Hale");
    info.Relationship = QLatin1String(relationship);
    info.ProfilePass = info.Relationship == QLatin1String("Primary");
    return tickedNode(first, QVariant::fromValue(info), std::move(lines));
}

/// A client with a ticked phone, bill-to address and payment card (its full number already fetched), Ada and her husband.
TidewireSelectionTrees tickedClient()
{
    TidewireRequests::CCInfo card;
    card.CCType = QStringLiteral("VI");
    card.CCNum = QStringLiteral("4111111111111111");
    card.CCExpireDate = QDateTime(QDate(2029, 4, 30), QTime(0, 0));
    card.CCHolder = QStringLiteral("Ada Hale");
    // The line's own text shows a masked number. The full one is only in Card, so a post with all
    // sixteen digits proves that it was taken from there.
    TidewireSelectionNode cardLine = tickedNode("4111XXXXXXXX1111 04/29");
    cardLine.Card = card;
    const TidewireRequests::AddrInfo billTo{QStringLiteral("12 Harbour St"), {}, {}, QStringLiteral("Palm Bay"),
                                            QStringLiteral("FL"), QStringLiteral("32905"), QStringLiteral("USA")};
    TidewireSelectionTrees trees;
    // Lines are grouped below a ticked heading. The order matters to the publish test, which
    // reaches the address as the second heading's first child.
    trees.Profile = {tickedNode("Phone", {}, {tickedNode("Home 555-0101", QStringLiteral("Home"))}),
                     tickedNode("Bill To Address", {}, {tickedNode("12 Harbour St", QVariant::fromValue(billTo))}),
                     tickedNode("Credit Card", {}, {cardLine})};
    // Ada's age and birth date exist only in the text of her line. Ben has no such line, so his
    // age and birth date must come out empty.
    trees.Passengers = {tickedTraveler("Ada", "Primary", {tickedNode("Age 36 (05/12/1990)")}),
                        tickedTraveler("Ben", "Husband", {})};
    return trees;
}

} // namespace

TEST_F(TidewirePostsTest, ProviderPostsCarryTheTickedTravelersContactsCardAndTrip)
{
    // The section builder takes the place of the fixture's builder, so build() works on it
    // unchanged. The login is copied first, because the old builder is destroyed by the later
    // assignment to m_builder.
    auto sections = std::make_unique<TidewireSectionPostBuilder>(*m_cache);
    sections->TWUser = m_builder->TWUser;
    sections->VendorNo = 871;
    sections->ProfileNo = 861;
    sections->RescardNo = 12;
    sections->InstallationNo = 4401;
    sections->DocumentsFolder = m_folder.path();
    sections->GenericXmlFolder = m_folder.path();
    sections->SavePostToFile = true;
    const TidewireSelectionTrees trees = tickedClient();
    // The builder keeps a pointer to the trees, so they have to live as long as builds use them.
    sections->Trees = &trees;
    TidewireTripValues trip;
    trip.TravelCat = 7;
    // The amount is in cents: 34500 is sent as 345.
    trip.TripCostCents = 34500;
    trip.DepartDate = QDate(2027, 3, 4);
    trip.Vendor = QStringLiteral("Lagoon Tours");
    sections->Trip = trip;
    // This reference gives access to members that the base type of m_builder lacks. Moving the
    // pointer leaves the object where it is, so the reference holds until m_builder is replaced or
    // reset.
    TidewireSectionPostBuilder &builder = *sections;
    m_builder = std::move(sections);

    Posts cruise = build(828);
    ASSERT_TRUE(cruise.ok);
    EXPECT_EQ(value(cruise.profile, "VendorCode"), QStringLiteral("SEA"));
    EXPECT_EQ(value(cruise.profile, "paxCount"), QStringLiteral("2"));
    // The age 36 comes from the text of Ada's ticked line. Ben has none, and his place stays empty
    // between the bars so that the later parts keep their position.
    EXPECT_TRUE(value(cruise.profile, "passenger1").startsWith(QLatin1String("Hale/Ada|36|")));
    EXPECT_TRUE(value(cruise.profile, "passenger2").startsWith(QLatin1String("Hale/Ben||")));
    EXPECT_TRUE(value(cruise.profile, "passenger2").contains(QLatin1String("|Husband|")));
    // The phone line "Home 555-0101" is split: its digits go into the number and the first letter
    // of its kind into the description.
    EXPECT_EQ(value(cruise.profile, "PhoneNumber"), QStringLiteral("5550101"));
    EXPECT_EQ(value(cruise.profile, "PhoneDesc"), QStringLiteral("H"));
    EXPECT_EQ(value(cruise.profile, "CreditCardNum"), QStringLiteral("4111111111111111"));
    EXPECT_EQ(value(cruise.profile, "BillingCity"), QStringLiteral("Palm Bay"));
    EXPECT_FALSE(cruise.profileText.contains(u'{'));
    EXPECT_FALSE(readFile("TidewirePostLog.txt").contains(QLatin1String("4111111111111111")));

    // A hotel post has no vendor code; the insurer's post carries the trip and, for this insurer, no travelers.
    EXPECT_FALSE(build(821).profile.hasQueryItem(QStringLiteral("VendorCode")));
    const Posts insurer = build(824);
    EXPECT_EQ(value(insurer.profile, "TripCost"), QStringLiteral("345"));
    // Here 4 March is sent day first, as 04032027. The other posts write the same date as
    // 2027-03-04 for provider 4 and 03/04/2027 for provider 11, so each one has its own format.
    EXPECT_EQ(value(insurer.profile, "DepartDate"), QStringLiteral("04032027"));
    EXPECT_EQ(value(insurer.profile, "Vendor"), QStringLiteral("Lagoon Tours"));
    EXPECT_FALSE(insurer.profile.hasQueryItem(QStringLiteral("passenger1")));

    // Providers opened by their address get the data with the logon in the body; none goes into the address.
    const Posts vax = build(6, QStringLiteral("R77"));
    EXPECT_TRUE(vax.profileText.isEmpty());
    // Keys are compared with their case: this site's card field starts with a small letter, unlike
    // "CreditCardNum" in the generic post.
    EXPECT_EQ(value(vax.logon, "creditCardNum"), QStringLiteral("4111111111111111"));
    EXPECT_EQ(value(vax.logon, "paxCount"), QStringLiteral("2"));
    EXPECT_EQ(value(vax.logon, "PassW"), QStringLiteral("p&ss 9"));
    EXPECT_EQ(builder.LP.Nav, 2);
    EXPECT_FALSE(builder.LP.URL.contains(QLatin1String("4111111111111111")));
    const Posts qixo = build(13);
    EXPECT_TRUE(qixo.profileText.isEmpty());
    EXPECT_EQ(value(qixo.logon, "pasx_num"), QStringLiteral("2"));
    EXPECT_EQ(value(qixo.logon, "billx_ccnum"), QStringLiteral("4111111111111111"));
    EXPECT_EQ(value(qixo.logon, "billx_city"), QStringLiteral("Palm Bay"));

    // The foreign-exchange post turns the blanks that remain into %20.
    const Posts forex = build(12);
    EXPECT_FALSE(forex.profileText.contains(u' '));
    EXPECT_EQ(value(forex.profile, "BillingCity"), QStringLiteral("Palm Bay"));

    // No login or card over a plain address; the travelers still go.
    const Posts plain = build(820);
    // The fixture's answer leaves out logins and cards, so the whole card field is missing, not
    // merely empty.
    EXPECT_FALSE(plain.profile.hasQueryItem(QStringLiteral("CreditCardNum")));
    EXPECT_EQ(value(plain.profile, "paxCount"), QStringLiteral("2"));

    // The insurers: the trip before the travelers, the oldest traveler's age, the waiver prompts.
    const Posts shield = build(4);
    EXPECT_EQ(value(shield.profile, "numberinsured"), QStringLiteral("2"));
    EXPECT_EQ(value(shield.profile, "departuredate"), QStringLiteral("2027-03-04"));
    EXPECT_EQ(value(shield.profile, "firstname1"), QStringLiteral("Ada"));
    // Ada's 36 is the only age known; Ben's missing age does not disturb the result.
    EXPECT_EQ(value(shield.profile, "ageofoldesttrav"), QStringLiteral("36"));
    EXPECT_EQ(value(shield.profile, "creditcardnum"), QStringLiteral("4111111111111111"));
    EXPECT_EQ(value(shield.profile, "add_field1"), QStringLiteral("Y"));
    EXPECT_EQ(value(shield.profile, "add_field2"), QStringLiteral("N"));
    EXPECT_LT(shield.profileText.indexOf(QLatin1String("departuredate")), shield.profileText.indexOf(QLatin1String("firstname1")));
    const Posts guard = build(11);
    EXPECT_TRUE(guard.profileText.isEmpty());
    // This site gets one field for all travelers, with commas between them. The relationship names
    // only Ben, whose "Husband" becomes "SP". The birth dates and phones end in a comma: it marks
    // Ben's empty place and keeps the lists in step with the names.
    EXPECT_EQ(value(guard.logon, "ar_f_name"), QStringLiteral("Ada,Ben"));
    EXPECT_EQ(value(guard.logon, "ar_rel"), QStringLiteral("SP"));
    EXPECT_EQ(value(guard.logon, "ar_dob"), QStringLiteral("05/12/1990,"));
    EXPECT_EQ(value(guard.logon, "ar_h_phone"), QStringLiteral("5550101,"));
    EXPECT_EQ(value(guard.logon, "d_depart"), QStringLiteral("03/04/2027"));
    EXPECT_EQ(value(guard.logon, "cardnumber"), QStringLiteral("4111111111111111"));
    EXPECT_EQ(value(guard.logon, "add_field3"), QStringLiteral("4401"));
    EXPECT_FALSE(builder.LP.URL.contains(QLatin1String("ar_f_name")));

    // The other insurers' post carries the travelers as well as the trip.
    const Posts rbc = build(829);
    EXPECT_TRUE(value(rbc.profile, "passenger1").startsWith(QLatin1String("Hale/Ada|")));
    EXPECT_EQ(value(rbc.profile, "TripCost"), QStringLiteral("345"));
    const Posts agentNet = build(825);
    EXPECT_EQ(value(agentNet.logon, "paxCount"), QStringLiteral("2"));
    EXPECT_FALSE(builder.LP.URL.contains(QLatin1String("paxCount")));

    // No traveler ticked: no count and no traveler, the contacts and the card still go.
    TidewireSelectionTrees nobody = trees;
    for (TidewireSelectionNode &traveler : nobody.Passengers)
        traveler.Checked = false;
    builder.Trees = &nobody;
    const Posts alone = build(828);
    EXPECT_FALSE(alone.profile.hasQueryItem(QStringLiteral("paxCount")));
    EXPECT_FALSE(alone.profile.hasQueryItem(QStringLiteral("passenger1")));
    EXPECT_EQ(value(alone.profile, "PhoneNumber"), QStringLiteral("5550101"));
    EXPECT_EQ(value(alone.profile, "CreditCardNum"), QStringLiteral("4111111111111111"));

    // Without a selection only the base sections go.
    builder.Trees = nullptr;
    const Posts bare = build(828);
    EXPECT_FALSE(bare.profile.hasQueryItem(QStringLiteral("paxCount")));
    EXPECT_FALSE(bare.profile.hasQueryItem(QStringLiteral("PhoneNumber")));
    // The vendor code does not depend on the ticked lines; it comes from the vendor's row for this
    // provider.
    EXPECT_EQ(value(bare.profile, "VendorCode"), QStringLiteral("SEA"));
}

TEST_F(TidewirePostsTest, TheCruisePublishRequestNamesTheCruiseLineTheGuestsAndTheirAddress)
{
    TidewireSectionPostBuilder builder(*m_cache);
    builder.VendorCode = QStringLiteral("SEA");
    builder.Publish.clear();
    builder.BuildCruisePublishRequest();
    // Without trees there is neither a guest count nor a traveler group.
    EXPECT_EQ(builder.Publish, QStringLiteral("<XTOAMA><request><waitBooking>Y</waitBooking><sailingQualifier>"
                                              "<cruiselineCode>SEA</cruiselineCode> </sailingQualifier></request></XTOAMA>"));

    TidewireSelectionTrees trees = tickedClient();
    TidewireRequests::AddrInfo billTo{QStringLiteral("12 Harbour & Pier St"), {}, {}, QStringLiteral("Palm Bay"),
                                      QStringLiteral("FL"), QStringLiteral("32905"), QStringLiteral("USA")};
    // The indexes follow tickedClient(): the second heading is the bill-to address and its first
    // child the address line. The new street contains an "&" so that the escaping shows.
    trees.Profile[1].Children[0].Data = QVariant::fromValue(billTo);
    builder.Trees = &trees;
    builder.BuildCruisePublishRequest();
    const QString &publish = builder.Publish;
    EXPECT_TRUE(publish.contains(QLatin1String("<numberOfGuest>2</numberOfGuest></sailingQualifier></request><travellerGroup>")));
    // The count in the request and the number of passenger elements have to agree, one for each
    // ticked traveler.
    EXPECT_EQ(publish.count(QLatin1String("<passenger>")), 2);
    EXPECT_TRUE(publish.contains(QLatin1String("<line1>12 Harbour &amp; Pier St</line1>")));
    EXPECT_TRUE(publish.contains(QLatin1String("<tattoo>2</tattoo><passengerInfo><lastName>Hale</lastName><firstName>Ben</firstName>")));
    EXPECT_TRUE(publish.endsWith(QLatin1String("</travellerGroup></XTOAMA>")));
}

/// A cruise program that takes every request; it keeps what was published.
class PublishingCruiseProgram final : public ICruiseExchange
{
public:
    QString GetProductList() override { return QStringLiteral("CRUISE"); }
    QString GetProductVersion(const QString &) override { return QStringLiteral("9.9"); }
    QString GetProductPath(const QString &) override { return path; }
    bool CreateRotAccess() override { return true; }
    bool CreateManager() override { return true; }
    void SetConfigData(const QString &) override {}
    QString XchangeError() override { return {}; }
    qint64 RegisterInRot(const QString &) override { return 7; }
    void RevokeFromRot(qint64) override {}
    qint64 RegisterComponent(const QString &) override { return 42; }
    void ChangeState(qint64, int) override {}
    // The request is kept and not just accepted, so a test can read it and count how often
    // something was published.
    bool Publish(qint64, const QString &, const QString &xml) override
    {
        published << xml;
        return true;
    }
    QString GetData(qint64, const QString &) override { return {}; }
    void SetNotifyHandler(NotifyHandler) override {}

    // Set by the test before a session starts; the set-up file is expected below this path.
    QString path;
    QStringList published;
};

/// The messages the cruise interface shows.
class CruiseMessages final : public IConfirm
{
public:
    bool askYesNo(const QString &) override { return true; }
    // Errors are collected, so a failing build can also print them.
    void showError(const QString &text) override { shown << text; }
    QStringList shown;
};

TEST_F(TidewirePostsTest, AnAmadeusCruiseSessionPublishesTheClientOnceAndSignsOnInTheBody)
{
    // The provider and its vendor code are added for this test alone; the code SEA is what the
    // published request has to name.
    provider(830, "Amadeus Cruise", "https://cruise.example/start", 4, "N");
    run("insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) values (871, 830, 'SEA', 1)");
    auto sections = std::make_unique<TidewireSectionPostBuilder>(*m_cache);
    sections->TWUser = m_builder->TWUser;
    sections->VendorNo = 871;
    sections->DocumentsFolder = m_folder.path();
    CruiseMessages messages;
    // Given before the first build, as that one already fails with a message.
    sections->CruiseConfirm = &messages;
    TidewireSectionPostBuilder &builder = *sections;
    m_builder = std::move(sections);

    // This workstation has no cruise program: nothing is posted, and the agent is told.
    EXPECT_FALSE(build(830).ok);
    EXPECT_FALSE(builder.IsPublished);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().startsWith(QLatin1String("Amadeus Cruise is not installed.")));

    PublishingCruiseProgram program;
    program.path = m_folder.filePath(QStringLiteral("Cruise"));
    const QString setUp = program.path + TAmadeusCruiseInt::SetUpFileSuffix();
    // The suffix may lead through folders that do not exist yet, so they are made before the file
    // is opened.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(setUp).path()));
    QFile file(setUp);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<InitParams><ManagerName>KSP.XManager</ManagerName><serverName>KSPLUS</serverName>"
               "<XChangeSetUp><config/></XChangeSetUp></InitParams>");
    // Closed before the build, so that the content is on disk when the interface reads it.
    file.close();
    // The interface from the failed attempt is dropped, so that the next build makes one that uses
    // the program given here.
    builder.AmadeusCruise.reset();
    builder.CruiseExchange = &program;
    const TidewireSelectionTrees trees = tickedClient();
    builder.Trees = &trees;
    const Posts first = build(830);
    ASSERT_TRUE(first.ok) << messages.shown.join(u'|').toStdString();
    EXPECT_TRUE(builder.IsPublished);
    ASSERT_EQ(program.published.size(), 1);
    EXPECT_TRUE(program.published.first().contains(QLatin1String("<cruiselineCode>SEA</cruiselineCode>")));
    EXPECT_TRUE(program.published.first().contains(QLatin1String("<numberOfGuest>2</numberOfGuest>")));
    // The logon goes out in the body: the user's login as "signIn" and the ARC number as
    // "dutyCode". The address must hold none of it.
    EXPECT_EQ(value(first.logon, "signIn"), QStringLiteral("agent7"));
    EXPECT_EQ(value(first.logon, "dutyCode"), QStringLiteral("ARC55"));
    EXPECT_EQ(builder.LP.Nav, 2);
    EXPECT_FALSE(builder.LP.URL.contains(QLatin1String("agent7")));
    EXPECT_FALSE(builder.ShowNavButtons);

    // The second build succeeds as well but must not publish again: the builder remembers that it
    // has done so.
    EXPECT_TRUE(build(830).ok);
    EXPECT_EQ(program.published.size(), 1) << "published once per session";
    // The interface leaves the program's table before the program goes.
    builder.AmadeusCruise.reset();
}

TEST_F(TidewirePostsTest, TheCardHoldersNameIsSplitForEachSupplier)
{
    TidewireRequests::CCInfo card;
    card.CCHolder = QStringLiteral("SMITH/JOHN");
    const QString tokens = QStringLiteral("{TPAXCCFirstName}|{TPAXCCLastName}|{TQIXOCCFirstName}|{TQIXOCCLastName}|"
                                          "{TAccessAmCCHolder}");
    // The same holder is written in three ways: the first pair has a blank after the first name,
    // sent as "+"; the second has none; the last puts the first name before the last name in one
    // field.
    EXPECT_EQ(m_builder->FillCardTemplate(tokens, card, {}), QStringLiteral("JOHN+|SMITH|JOHN|SMITH|JOHN+SMITH"));
    card.CCHolder = QStringLiteral("Smith");
    // Without a slash the name cannot be divided. The four part fields stay empty, and only the
    // last token still sends the whole name.
    EXPECT_EQ(m_builder->FillCardTemplate(tokens, card, {}), QStringLiteral("||||Smith"));
}

TEST_F(TidewirePostsTest, TheAccessAmericaTokensSendTheTripsCategoriesAndVendorsEncoded)
{
    // The trip's own category word comes first, then AIR and CAR if an airline or a car company is
    // given and not already covered. A tour with both gives "TOUR|AIR|CAR". Categories 4 and 9
    // have no word, and there the next vendor follows the first without a bar, as in
    // "Safe+TripDelta". Category -1 leaves both lists empty even with vendors given.
    const struct
    {
        const char *name;
        int category;
        const char *vendor;
        const char *airline;
        const char *car;
        const char *categories; // before the final encoding
        const char *vendors;
    } cases[] = {
        {"tour with a flight and a car", 7, "Globe Tours", "Delta", "Hertz", "TOUR|AIR|CAR", "Globe+Tours|Delta|Hertz"},
        {"an air trip lists its airline once", 0, "Sky Air", "Delta", "Hertz", "AIR|CAR", "Sky+Air|Hertz"},
        {"a car trip lists its company once", 2, " Hertz ", "", "Hertz", "CAR", "Hertz"},
        {"no category sends nothing", -1, "Globe Tours", "Delta", "Hertz", "", ""},
        {"insurance has no word of its own", 4, "Safe Trip", "Delta", "", "AIR", "Safe+TripDelta"},
        {"a vendor with signs", 3, "Sun & Sea", "", "", "CRUISE", "Sun+%26+Sea"},
        {"a position past the words", 9, "Anything", "", "Avis", "CAR", "AnythingAvis"},
    };
    TidewireSectionPostBuilder builder(*m_cache);
    const QString text = QStringLiteral("&cat={TAccessAmTravelCat}&ven={TAccessAmVenNames}");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TidewireTripValues trip;
        trip.TravelCat = c.category;
        trip.Vendor = QString::fromUtf8(c.vendor);
        trip.AirlineName = QString::fromUtf8(c.airline);
        // A code is given besides the name in every row, and the expected lists contain the name
        // only.
        trip.AirlineCode = QStringLiteral("DL");
        trip.CarRental = QString::fromUtf8(c.car);
        const AccessAmLists lists = AccessAmCategories(trip);
        EXPECT_EQ(lists.Categories, QString::fromUtf8(c.categories));
        EXPECT_EQ(lists.Vendors, QString::fromUtf8(c.vendors));
        builder.Trip = trip;
        const QString filled = builder.FillTripTemplate(text, QStringLiteral("mm/dd/yyyy"));
        EXPECT_FALSE(filled.contains(u'{')) << "no token is sent: " << filled.toStdString();
        // The leading "&" is cut off. Here "+" is deliberately not turned into blanks: after one
        // decoding the vendors must still read "Sun+%26+Sea".
        const QUrlQuery query(filled.mid(1));
        // The site decodes the lists once: the vendors still carry their own encoding.
        EXPECT_EQ(query.queryItemValue(QStringLiteral("cat"), QUrl::FullyDecoded), QString::fromUtf8(c.categories));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("ven"), QUrl::FullyDecoded), QString::fromUtf8(c.vendors));
    }
    // A trip with nothing set has the category -1. The plain category token sends that number,
    // while the list token sends an empty value.
    builder.Trip = TidewireTripValues{};
    EXPECT_EQ(builder.FillTripTemplate(QStringLiteral("&tc={TTravelCat}&cat={TAccessAmTravelCat}"), QStringLiteral("mm/dd/yyyy")),
              QStringLiteral("&tc=-1&cat="));
}
