/*
 * Drives two supplier-connection wizards through their buttons and checks what reaches the agent,
 * the change log, the post file and the saved bookings. The fixture seeds a customer, a vendor, a
 * res card and seven providers, then installs session sources that answer from the test's own
 * cache, login and temporary folder. A test typically opens a wizard, selects a provider, moves to
 * the options page and connects or publishes. Test doubles take the place of the secure-site
 * question, one translated word and the cruise program. They live on the stack, so the order of
 * declaration decides what is still alive when a wizard is destroyed.
 */
#include "features/suppliers/ui/tfmtidewireoptions.h"

#include "features/suppliers/client/amadeuscruise.h"
#include "features/suppliers/client/suppliersclientregistration.h"
#include "features/suppliers/client/tidewiresectionposts.h"
#include "features/suppliers/client/tdmtwproviderclient.h"
#include "features/suppliers/client/tdmusertidewireclient.h"
#include "features/suppliers/ui/savedbookings.h"
#include "features/suppliers/ui/suppliersformsregistration.h"
#include "features/suppliers/ui/tfmtidewire.h"
#include "features/suppliers/ui/tfmtidewiregetupdate.h"
#include "features/suppliers/ui/tfrtidewrgeneral.h"
#include "features/suppliers/ui/tidewiresessionsources.h"

#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

/// The agent's answer to the secure-site question: everything may go (file-exchange providers are offered that).
class PassAllAnswer final : public SecureSiteQuestion
{
public:
    // Installs itself in the initializer and keeps the instance that was there before, which the
    // destructor puts back. The answer thus holds for the scope of the object, and nested
    // instances have to go in reverse order, as stack objects do.
    PassAllAnswer() : m_previous(SetInstance(this)) {}
    ~PassAllAnswer() override { SetInstance(m_previous); }
    int Ask(const TWProviderRec &, bool offerPassAll) override { return offerPassAll ? 1 : 2; }

private:
    SecureSiteQuestion *m_previous;
};

/// A French desktop as far as the word "Post" goes: the program's texts in the agent's language.
class PostInFrench final : public QTranslator
{
public:
    // Registers for the lifetime of the object. Qt asks the translator installed last first, so
    // this one is consulted before those already there.
    PostInFrench() { QCoreApplication::installTranslator(this); }
    ~PostInFrench() override { QCoreApplication::removeTranslator(this); }
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        // A null QString tells Qt that this translator has no such text, and the lookup goes on to
        // the next translator and finally to the source text. An empty but non-null string would
        // blank every other text. The match is exact: "Post" gives "Envoi", "Posts" gives null.
        return qstrcmp(sourceText, "Post") == 0 ? QStringLiteral("Envoi") : QString();
    }
    // No translation file is loaded, so the inherited answer would be true, and Qt does not
    // announce a language change for an empty translator.
    bool isEmpty() const override { return false; }
};

/// The cruise program as far as a publish goes: installed under `folder`, taking every publish it is given.
class PublishingCruiseProgram final : public ICruiseExchange
{
public:
    // Writes the set-up file at construction, so the object has to exist before the wizard looks
    // for an installed program. QFile does not create missing directories, hence the mkpath on the
    // file's parent first.
    explicit PublishingCruiseProgram(const QString &folder) : m_folder(folder)
    {
        const QString setUp = folder + TAmadeusCruiseInt::SetUpFileSuffix();
        QDir().mkpath(QFileInfo(setUp).path());
        QFile file(setUp);
        if (file.open(QIODevice::WriteOnly))
            file.write("<InitParams><ManagerName>KSP.XManager</ManagerName><serverName>KSPLUS</serverName>"
                       "<XChangeSetUp><config/></XChangeSetUp></InitParams>");
    }
    QString GetProductList() override { return QStringLiteral("OFFICE;CRUISE"); }
    QString GetProductVersion(const QString &) override { return QStringLiteral("3.4P000"); }
    // Gives the folder under which the constructor wrote the set-up file; the two must stay the
    // same for the program to count as installed there.
    QString GetProductPath(const QString &) override { return m_folder; }
    bool CreateRotAccess() override { return true; }
    bool CreateManager() override { return true; }
    void SetConfigData(const QString &) override {}
    QString XchangeError() override { return {}; }
    qint64 RegisterInRot(const QString &) override { return 7; }
    void RevokeFromRot(qint64) override {}
    qint64 RegisterComponent(const QString &) override { return 42; }
    void ChangeState(qint64, int) override {}
    bool Publish(qint64, const QString &, const QString &xml) override
    {
        // Keeps the XML alone and reports success; the handle and the name are ignored. The list
        // grows by one for each call, so its size tells how often a publish really went out,
        // whatever the agent was told.
        published << xml;
        return true;
    }
    QString GetData(qint64, const QString &) override { return {}; }
    void SetNotifyHandler(NotifyHandler) override {}

    QStringList published;

private:
    QString m_folder;
};

/// Providers of every kind the wizards treat apart, one vendor linked to two of them.
class TidewireWizardsTest : public CacheSessionFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The base suite set-up runs first; the profiles client is registered once per suite,
        // while the suppliers client is registered in SetUp for each test.
        CacheSessionFixture::SetUpTestSuite();
        RegisterProfilesClientOnce();
    }

    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {QStringLiteral("VENDORTIDEWIRE"), QStringLiteral("TIDEWIREPROVIDER"),
                         QStringLiteral("CHANGELOG")});
        // Rows that refer to a profile go before the profile itself: the res card hangs on
        // customer 961 and the vendor links on vendor 962.
        for (const char *sql : {"delete from RESCARD where RESCARDNO = 4711", "delete from TIDEWIREPROVIDER where TIDEWIRENO = 847",
                                "delete from VENDORTIDEWIRE where PROFILE_LINKNO = 962",
                                "delete from PROFILE where PROFILENO in (961, 962)"})
            run(QString::fromLatin1(sql));
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (961, 'I', 'Hale/Ada', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (962, 'V', 'Reef Lines', 1)",
                 "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, STATUS, AGENCY_LINKNO) "
                 "values (4711, 961, 'Reef week', 0, 1)",
                 "insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVURL, TRAVELCAT_LINKNO, ISGENERIC, "
                 "XMLIMPORTIND, ISACTIVE) values (841, 'Plain Tours', 'http://plain.example/in', 5, 'Y', 0, 'Y')",
                 "insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVURL, TRAVELCAT_LINKNO, ISGENERIC, "
                 "XMLIMPORTIND, ISACTIVE) values (842, 'Shouting Tours', 'HTTP://SHOUT.EXAMPLE', 5, 'Y', 0, 'Y')",
                 "insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVURL, TRAVELCAT_LINKNO, ISGENERIC, "
                 "XMLIMPORTIND, ISACTIVE) values (843, 'Bright Tours', 'https://127.0.0.1:9/in?back=http://x', 5, 'Y', 0, 'Y')",
                 "insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVURL, TRAVELCAT_LINKNO, ISGENERIC, "
                 "XMLIMPORTIND, ISACTIVE) values (844, 'Odds and Ends', 'https://127.0.0.1:9/misc', 10, 'Y', 0, 'Y')",
                 "insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVURL, TRAVELCAT_LINKNO, ISGENERIC, "
                 "XMLIMPORTIND, ISACTIVE) values (845, 'File Cruises', '', 4, 'Y', 1, 'Y')",
                 "insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVURL, TRAVELCAT_LINKNO, ISGENERIC, "
                 "XMLIMPORTIND, ISACTIVE) values (846, 'Asleep Tours', 'https://asleep.example', 5, 'Y', 0, 'N')",
                 "insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVURL, TRAVELCAT_LINKNO, ISGENERIC, "
                 "XMLIMPORTIND, ISACTIVE) values (847, 'Amadeus Cruise', 'https://127.0.0.1:9/cruise', 4, 'N', 0, 'Y')",
                 "insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) "
                 "values (962, 843, 'RL', 1)",
                 "insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) "
                 "values (962, 841, 'RL', 1)",
                 "insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) "
                 "values (962, 846, 'RL', 1)",
             })
            run(QString::fromLatin1(sql));
        RegisterSuppliersClient();
        m_cache = makeCache();
        // A fatal failure here makes googletest skip the test body, so no test runs without a
        // folder to write into; TearDown is still called.
        ASSERT_TRUE(m_folder.isValid());
        TKSCache *cache = m_cache.get();
        // The lambda holds a bare cache pointer and the fixture itself, and builds a new set of
        // sources at each call. It must not outlive either of them, which is why TearDown takes it
        // out again.
        TidewireSessionSources::SetProvider([cache, this] {
            TidewireSessionSources sources;
            sources.providerSetting = [cache](TWProviderRec &LP) { cache->dmTWProvider().GetTidewireProviderSetting(LP); };
            // m_login is read when a wizard asks, not when the sources are installed, so a test
            // can fill it after SetUp as long as that happens before the window is opened.
            sources.loginDefaults = [this](TidewireUserRec &login, qint64) { login = m_login; };
            sources.documentsFolder = m_folder.path();
            sources.waitLimitMs = 2000;
            return sources;
        });
    }

    void TearDown() override
    {
        // Cleared before the base class tears its session down, so that nothing can reach the
        // cache or this fixture through the lambda afterwards.
        TidewireSessionSources::SetProvider({});
        CacheSessionFixture::TearDown();
    }

    /// The wizard as a res card (or a reservation) opens it, with the providers given.
    std::unique_ptr<TfmTidewireOptions> wizard(SavedBookings &target, const QList<qint64> &providers)
    {
        // Fills the posts first, then adds the providers in the order given, and shows the window
        // last. That order gives the indexes used by pick(): with {841, 842, 843}, index 2 is
        // provider 843. Provider names come from the database through the cache, so a number that
        // was not seeded has no name to show.
        auto form = std::make_unique<TfmTidewireOptions>(*m_cache, target);
        form->Posts().ProfileNo = 961;
        form->Posts().VendorNo = 962;
        form->Posts().DocumentsFolder = m_folder.path();
        form->Posts().GenericXmlFolder = m_folder.path();
        for (qint64 number : providers) {
            TWProviderRec LP;
            LP.ProviderNo = number;
            m_cache->dmTWProvider().GetTidewireProviderSetting(LP);
            form->frGeneral()->AddProvider(LP.Name, number);
        }
        // Multi-page mode follows the target: on for a res card, off for a reservation.
        form->SetEnableMultiPage(target.IsRescard());
        form->show();
        return form;
    }

    static void pick(TfmTidewireOptions &form, int index)
    {
        // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the
        // user. The signal is sent by hand so that the wizard reacts as it would to a click in the
        // list.
        QComboBox *box = form.frGeneral()->cbProviders;
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    qint64 changeLogRows(const QString &description)
    {
        // Matches the whole description, so a row with a different provider name or wording is not
        // counted.
        return value(QStringLiteral("select count(*) from CHANGELOG where DESCRIPTION = '%1'").arg(description))
            .toLongLong();
    }

    // googletest builds a new fixture object for each test, so each test has its own empty folder
    // and a post file found there was written by that test.
    QTemporaryDir m_folder;
    TidewireUserRec m_login;
};

TEST_F(TidewireWizardsTest, HttpsRuleLooksAtTheSchemeAlone)
{
    SavedBookings target;
    auto form = wizard(target, {841, 842, 843});
    const QString refusal = QStringLiteral(
        "Tide Wire passes personal data and requires a secure connection with a URL containing \"HTTPS://\". "
        "Please verify you have the correct URL for this provider.");
    // Index 0 is the plain http provider and index 1 the one in capitals; both must be refused
    // whatever the case of the scheme. The presenter is new in each round, so the count runs from
    // 1 after creating a reservation to 2 after importing one, and the page stays on tsMain.
    for (int index : {0, 1}) {
        RecordingMessagePresenter messages;
        pick(*form, index);
        form->frGeneral()->sbCreateReservation->click();
        EXPECT_EQ(messages.informations, QStringList{refusal}) << index;
        EXPECT_EQ(form->pcTidewire->currentWidget(), form->tsMain);
        form->frGeneral()->sbImportExistingRes->click();
        EXPECT_EQ(messages.informations.size(), 2) << "no confirmation number is asked for";
    }
    RecordingMessagePresenter messages;
    pick(*form, 2);
    // QPixmap::save does not create directories, so the screenshot folder is made first.
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    form->resize(900, 560);
    EXPECT_TRUE(form->grab().save(QStringLiteral(KV_SHOTS_DIR "/tfmtidewireoptions_provider.png")));
    form->frGeneral()->sbCreateReservation->click();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(form->pcTidewire->currentWidget(), form->tsOptions);
    EXPECT_TRUE(form->bConnect->isVisible());
    EXPECT_TRUE(form->bPrevious->isVisible());
    EXPECT_NE(form->frPassengers(), nullptr);
    EXPECT_TRUE(form->grab().save(QStringLiteral(KV_SHOTS_DIR "/tfmtidewireoptions.png")));
    // Going back must also take the connect button away, since it belongs to the options page.
    form->bPrevious->click();
    EXPECT_EQ(form->pcTidewire->currentWidget(), form->tsMain);
    EXPECT_FALSE(form->bConnect->isVisible());
}

TEST_F(TidewireWizardsTest, SendItineraryOnlyFromAResCardForMiscellaneousAndIsLogged)
{
    SavedBookings reservation;
    // The same provider that offers the button from a res card must not offer it from a
    // reservation, so this first wizard tests the target and the second one the category.
    auto fromReservation = wizard(reservation, {844});
    EXPECT_FALSE(fromReservation->frGeneral()->sbSendItinerary->isVisible());
    fromReservation.reset();

    SavedBookings rescard(true);
    // Provider 843 is current at first and has category 5, so the button is hidden; picking 844,
    // category 10, brings it up.
    auto form = wizard(rescard, {843, 844});
    EXPECT_FALSE(form->frGeneral()->sbSendItinerary->isVisible());
    pick(*form, 1);
    ASSERT_TRUE(form->frGeneral()->sbSendItinerary->isVisible());
    // The number ends up as RECNO in the change log row, which the last query uses to find it.
    form->Posts().RescardNo = 4711;
    // The change log's action is a word of the wire, the same on every desktop.
    PostInFrench french;
    form->frGeneral()->sbSendItinerary->click();
    ASSERT_EQ(form->pcTidewire->currentWidget(), form->tsOptions);
    form->bConnect->click();
    TfmTidewire *session = form->SessionWindow();
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->bGrabReservation->isVisible()) << "an itinerary sent imports nothing";
    EXPECT_FALSE(session->EnableMultiPage());
    // Connecting uses the request up: the flag set by the send button is down again, so a later
    // connection does not count as another itinerary.
    EXPECT_FALSE(form->frGeneral()->SendItineraryClicked());
    EXPECT_EQ(changeLogRows(QStringLiteral("Res Card details sent to Odds and Ends")), 1);
    EXPECT_EQ(value("select LOGACTION from CHANGELOG where TABLENAME = 'RESCARD' and RECNO = 4711").toString(),
              QStringLiteral("Post"));
}

TEST_F(TidewireWizardsTest, ImportingAnExistingBookingAsksForItsNumber)
{
    SavedBookings reservation;
    auto form = wizard(reservation, {843});
    QStringList asked;
    // Two kinds of "nothing" are told apart: no value means the agent cancelled, a value holding
    // an empty string means the number was left blank. The lambda captures by reference, so
    // changing the variable changes the next answer.
    std::optional<QString> answer;
    form->AskConfirmationNo = [&](const QString &prompt) {
        asked << prompt;
        return answer;
    };
    form->frGeneral()->sbImportExistingRes->click();
    EXPECT_EQ(form->SessionWindow(), nullptr) << "Cancel ends the import";
    form->Posts().ConfirmationNo = QStringLiteral("OWN-1");
    answer = QString();
    form->frGeneral()->sbImportExistingRes->click();
    EXPECT_EQ(asked, QStringList(2, QStringLiteral("Confirmation No. (or leave blank)")));
    EXPECT_EQ(form->Posts().TransactionType, QStringLiteral("search"));
    // The code comes from the link between vendor 962 and provider 843, not from the provider row.
    EXPECT_EQ(form->Posts().VendorCode, QStringLiteral("RL"));
    ASSERT_NE(form->SessionWindow(), nullptr);
    EXPECT_EQ(form->SessionWindow()->SelectedSum().value(0).Text, QStringLiteral("Reservation: OWN-1"))
        << "an empty answer searches with the reservation's own number";
    EXPECT_TRUE(form->SessionWindow()->bGrabReservation->isVisible());
}

TEST_F(TidewireWizardsTest, F12ListsTheVendorsActiveProvidersByName)
{
    SavedBookings rescard(true);
    auto form = wizard(rescard, {841, 842, 843, 844, 845});
    // Five providers are in the box before the key. Afterwards 842, 844 and 845 are gone because
    // the vendor has no link to them, and 846 stays out although linked, being inactive. Provider
    // 841 remains despite its http address: the list does not apply the https rule. Its number is
    // lower than 843, yet "Bright Tours" comes first, so the order is by name.
    QTest::keyClick(form->frGeneral()->cbProviders, Qt::Key_F12);
    QStringList names;
    for (int i = 0; i < form->frGeneral()->cbProviders->count(); ++i)
        names << form->frGeneral()->cbProviders->itemText(i);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Bright Tours"), QStringLiteral("Plain Tours")}));
}

TEST_F(TidewireWizardsTest, FileExchangeProviderWritesThePostFileAndOpensNoSession)
{
    // Declared before the wizard and so destroyed after it: the answer is in place for the whole
    // life of the window.
    PassAllAnswer answer;
    SavedBookings rescard(true);
    auto form = wizard(rescard, {845});
    form->frGeneral()->sbCreateReservation->click();
    ASSERT_EQ(form->pcTidewire->currentWidget(), form->tsOptions);
    form->bConnect->click();
    EXPECT_EQ(form->SessionWindow(), nullptr);
    EXPECT_FALSE(form->isVisible()) << "the wizard closed";
    // wizard() points both the documents and the generic XML folder at m_folder, so the file lands
    // there whichever of the two is used.
    EXPECT_TRUE(QFile::exists(m_folder.filePath(QStringLiteral("TidewirePost.txt"))));
}

TEST_F(TidewireWizardsTest, UpdateWizardShowsTheStoredLoginAndFileExchangeSendsOnlyTheLogon)
{
    // Four distinct values, so that a value shown in the wrong field is noticed.
    m_login.LoginName = QStringLiteral("agent7");
    m_login.Password = QStringLiteral("pw");
    m_login.AccountNo = QStringLiteral("ACC");
    m_login.Misc = QStringLiteral("DUTY9");
    SavedBookings reservation;
    {
        TfmTidewireGetUpdate cruise(*m_cache, reservation);
        // The caption is set before show(), and the layout checked below goes with it: under this
        // name the account field shows Misc and the password and agency code are hidden. For the
        // other provider further down, the account field shows AccountNo and the agency code shows
        // Misc.
        cruise.lTWProvider->setText(QStringLiteral("Amadeus Cruise"));
        cruise.show();
        EXPECT_EQ(cruise.eUserName->text(), QStringLiteral("agent7"));
        EXPECT_EQ(cruise.eAcctNo->text(), QStringLiteral("DUTY9"));
        EXPECT_FALSE(cruise.ePassword->isVisible());
        EXPECT_FALSE(cruise.eAgencyCode->isVisible());
    }
    PassAllAnswer answer;
    TfmTidewireGetUpdate form(*m_cache, reservation);
    form.Posts().ConfirmationNo = QStringLiteral("C-77");
    form.Posts().ProfileNo = 961;
    form.Posts().VendorNo = 962;
    form.Posts().DocumentsFolder = m_folder.path();
    form.Posts().GenericXmlFolder = m_folder.path();
    form.Posts().LP.ProviderNo = 845;
    m_cache->dmTWProvider().GetTidewireProviderSetting(form.Posts().LP);
    form.lTWProvider->setText(form.Posts().LP.Name);
    form.show();
    EXPECT_EQ(form.lConfirmNo->text(), QStringLiteral("C-77"));
    EXPECT_EQ(form.ePassword->text(), QStringLiteral("pw"));
    EXPECT_EQ(form.eAcctNo->text(), QStringLiteral("ACC"));
    EXPECT_EQ(form.eAgencyCode->text(), QStringLiteral("DUTY9"));
    form.sbRetrieveRes->click();
    ASSERT_EQ(form.pcUpdate->currentWidget(), form.tsOptions);
    EXPECT_TRUE(form.bConnect->isVisible());
    // True here means the connection step succeeded, not that a session exists: a file exchange
    // writes its post, opens no session window and closes the wizard.
    EXPECT_TRUE(form.Connect());
    EXPECT_EQ(form.SessionWindow(), nullptr);
    EXPECT_FALSE(form.isVisible()) << "the wizard closed";
    QFile post(m_folder.filePath(QStringLiteral("TidewirePost.txt")));
    ASSERT_TRUE(post.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(post.readAll());
    EXPECT_TRUE(written.contains(QLatin1String("agent7"))) << written.toStdString();
    // "Hale" is the surname of customer 961, whose number is in the posts. Its absence, with the
    // login name present, shows that the customer's details were left out.
    EXPECT_FALSE(written.contains(QLatin1String("Hale"))) << "only the logon post is written";
}

TEST_F(TidewireWizardsTest, UpdateSavesTheHeldBookingAndMarksAVaxCancellation)
{
    // Each round has its own target, so one save is expected each time and the flag cannot carry
    // over from the round before. "Confirmed" must leave vaxCancelled false, "Cancelled" must set
    // it.
    for (const char *status : {"Confirmed", "Cancelled"}) {
        SavedBookings reservation;
        TfmTidewireGetUpdate form(*m_cache, reservation);
        form.Posts().LP.ProviderNo = 1;
        form.Posts().LP.IsGeneric = true;
        auto booking = std::make_unique<TPnrRescard>();
        booking->Reservations.add().Status = QLatin1String(status);
        // The form takes over the booking, so the test can save without a session having fetched
        // one; the local pointer is empty afterwards.
        form.SetHeldBooking(std::move(booking));
        form.UpdateClick();
        ASSERT_EQ(reservation.saves.size(), 1);
        EXPECT_TRUE(reservation.saves[0].DefResPass);
        EXPECT_EQ(reservation.saves[0].DiffAction, 1);
        // QByteArray compares the characters; comparing the bare pointer with the literal would
        // compare addresses.
        EXPECT_EQ(reservation.vaxCancelled, QByteArray(status) == "Cancelled") << status;
    }
}

TEST_F(TidewireWizardsTest, PublishToTheCruiseProgramSaysSoOnlyWhenItWasPublished)
{
    SavedBookings rescard(true);
    auto form = wizard(rescard, {843, 847});
    form->frGeneral()->sbCreateReservation->click();
    EXPECT_FALSE(form->bPublish->isVisible()) << "only the cruise program takes a publish";
    form->bPrevious->click();
    pick(*form, 1);
    form->frGeneral()->sbCreateReservation->click();
    ASSERT_EQ(form->pcTidewire->currentWidget(), form->tsOptions);
    ASSERT_TRUE(form->bPublish->isVisible());
    {
        RecordingMessagePresenter messages;
        form->bPublish->click();
        EXPECT_EQ(messages.informations,
                  QStringList{QStringLiteral("Amadeus Cruise is not installed. Please go to ") +
                              TAmadeusCruiseInt::CruiseProductAddress() +
                              QStringLiteral(" if you are interested in obtaining Amadeus Cruise.")})
            << "this workstation has no cruise program: nothing is said to be published";
    }
    // The publish state is reached through the derived builder. A static_cast is not checked at
    // run time, so it holds only while the wizard's posts are of that type.
    auto &posts = static_cast<TidewireSectionPostBuilder &>(form->Posts());
    PublishingCruiseProgram program(m_folder.filePath(QStringLiteral("Cruise")));
    posts.CruiseExchange = &program;
    // Drops the object kept from the refused publish, so the next click starts afresh with the
    // program just given.
    posts.AmadeusCruise.reset();
    RecordingMessagePresenter messages;
    // Two clicks are both confirmed to the agent, but the second sends nothing: two messages, one
    // entry in published.
    form->bPublish->click();
    form->bPublish->click();
    EXPECT_EQ(messages.informations, QStringList(2, QStringLiteral("Data Published to Amadeus Cruise.")));
    ASSERT_EQ(program.published.size(), 1) << "once per connection";
    EXPECT_TRUE(program.published.first().startsWith(QLatin1String("<XTOAMA><request>")))
        << program.published.first().toStdString();
    form->bConnect->click();
    ASSERT_NE(form->SessionWindow(), nullptr);
    EXPECT_FALSE(posts.IsPublished) << "every connection publishes afresh";
    // The count was 1 before the two connections and is 2 after them. IsPublished was down again
    // after the first, so the earlier publish does not stand in for later connections.
    form->bConnect->click();
    EXPECT_EQ(program.published.size(), 2);
    // program is declared after the wizard and destroyed before it. The pointer and the object
    // built on it are cleared here so that the wizard's destruction finds neither.
    posts.CruiseExchange = nullptr;
    posts.AmadeusCruise.reset();
}
