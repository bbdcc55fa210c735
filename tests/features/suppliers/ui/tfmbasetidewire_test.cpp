/*
 * Tests the Tidewire form on one seeded profile: its selection trees, the posts built from ticked
 * lines, the rules for card numbers, the post log and the booking flag. The fixture fills the
 * database, opens a session and makes the form. Tests of the trees then set the form's data, call
 * ShowSelectionFrame and tick items, and build runs BuildPosts for one provider number. The ticks
 * live in the frame's trees and the provider in the form's post builder, so both carry over
 * between steps of a test. Deciphered card numbers are counted through the CHANGELOG table.
 */
#include "features/suppliers/ui/tfmbasetidewire.h"

#include "data/rijndaelcipher.h"
#include "features/suppliers/ui/suppliersformsregistration.h"
#include "features/suppliers/client/suppliersclientregistration.h"
#include "features/suppliers/client/tidewiresectionposts.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "features/suppliers/ui/tfrtidewroptions.h"

#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

/// Plain-http providers are answered as the agent who sends client data without logins or cards.
class NoSecureDataAnswer final : public SecureSiteQuestion
{
public:
    // Gives one fixed answer whatever the provider, so a build never waits for somebody to reply.
    int Ask(const TWProviderRec &, bool) override { return 2; }
};

namespace {

// Finds a top-level item by the exact, case-sensitive text of its first column. Returns null when
// there is none, which a test can use to show that a group is missing.
QTreeWidgetItem *topItem(QTreeWidget *tree, const char *text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0) == QLatin1String(text))
            return tree->topLevelItem(i);
    }
    return nullptr;
}

QStringList childTexts(QTreeWidgetItem *item)
{
    QStringList texts;
    // A null item gives an empty list, so a missing group fails the comparison instead of crashing
    // the test.
    for (int i = 0; item && i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

bool isTicked(QTreeWidgetItem *item)
{
    // A partly checked item counts as not ticked.
    return item->checkState(0) == Qt::Checked;
}

bool anyTicked(QTreeWidget *tree)
{
    // The iterator walks nested items as well as top-level ones, so a tick left on a child line is
    // found too.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (isTicked(*it))
            return true;
    }
    return false;
}

} // namespace

/// A leisure client with two phones (the second primary), two payment cards, two frequent-flyer cards and a traveler.
class TfmBaseTidewireTest : public CacheSessionFixture
{
protected:
    static void SetUpTestSuite()
    {
        CacheSessionFixture::SetUpTestSuite();
        // Goes through the once-per-process helper, because another suite in the same program may
        // have registered these entries already.
        RegisterProfilesClientOnce();
    }

    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {QStringLiteral("VENDORTIDEWIRE"), QStringLiteral("TIDEWIREPROVIDER"),
                         QStringLiteral("CHANGELOG")});
        // Clears rows left by an earlier test, since the inserts below use fixed numbers. Rows
        // that refer to profile 961 go before the profile itself.
        for (const char *sql : {"delete from CC where PROFILE_LINKNO = 961", "delete from COMMUNICATION where PROFILE_LINKNO = 961",
                                "delete from PROFILEPASSENGER where PROFILE_LINKNO = 961",
                                "delete from PASSENGER where PASSENGERNO = 9611", "delete from PROFILE where PROFILENO = 961"})
            run(QString::fromLatin1(sql));
        // The Cell phone is primary but has SORTNO 2, while Home has SORTNO 1, so the tree's order
        // shows which of the two counts. The providers differ in URL scheme, category and XML flag
        // to reach different branches of BuildPosts.
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (961, 'I', 'Hale/Ada', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, DESCRIPTION, ISPRIMARY, "
                 "SORTNO, AGENCY_LINKNO) values (96101, 961, 2, '555-0101', 'Home', 'N', 1, 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, DESCRIPTION, ISPRIMARY, "
                 "SORTNO, AGENCY_LINKNO) values (96102, 961, 2, '555-0102', 'Cell', 'Y', 2, 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, COURTESYTITLE, BIRTHMDYYEAR, BIRTHMDYMONTH, "
                 "BIRTHMDYDAY, AGENCY_LINKNO) values (9611, 'Hale/Ada', 'Ada', 'Hale', 'Mrs.', 1990, 5, 12, 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, RELATIONSHIP, SORTNO, ISPRIMARY, "
                 "AGENCY_LINKNO) values (961, 9611, 'Primary', 1, 'Y', 1)",
                 "insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, CARDCODE, CARDTYPE_LINKNO, AGENCY_LINKNO, SORTNO) "
                 "values (96123, 961, '11223', 'AA', 1, 1, 3)",
                 "insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, CARDCODE, CARDTYPE_LINKNO, AGENCY_LINKNO, SORTNO) "
                 "values (96124, 961, '44556', 'DL', 1, 1, 4)",
                 "insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVURL, TRAVELCAT_LINKNO, ISGENERIC, "
                 "XMLIMPORTIND, ISACTIVE) values (4, 'Shield Plan', 'https://csa.example/quote', 8, 'N', 0, 'Y')",
                 "insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVURL, TRAVELCAT_LINKNO, ISGENERIC, "
                 "XMLIMPORTIND, ISACTIVE) values (820, 'Lagoon Tours', '*http://lagoon.example/in', 5, 'Y', 1, 'Y')",
                 "insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVURL, TRAVELCAT_LINKNO, ISGENERIC, "
                 "XMLIMPORTIND, ISACTIVE) values (830, 'Odd Trips', 'https://odd.example', 11, 'N', 0, 'Y')",
                 "insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVURL, TRAVELCAT_LINKNO, ISGENERIC, "
                 "XMLIMPORTIND, ISACTIVE) values (821, 'Harbour Hotels', 'https://harbour.example/in', 2, 'Y', 0, 'Y')",
             })
            run(QString::fromLatin1(sql));
        // Payment cards are stored twice: as a mask in CCNUMBER and enciphered in NUMBERENCRYPT.
        // The masks have different shapes, one starting with digits and one with X, because the
        // tree labels them differently.
        const std::pair<int, const char *> cards[] = {{96121, "4111111111111111"}, {96122, "5499000000004444"}};
        const char *masks[] = {"411111XXXXXX1111", "XXXX4444"};
        for (int i = 0; i < 2; ++i) {
            QBuffer cipher;
            // The buffer has to be open before the cipher is written to it. Its bytes then go into
            // the SQL as a hex literal.
            cipher.open(QIODevice::ReadWrite);
            EncryptStringToStream(QLatin1String(cards[i].second), m_session->CipherKey128(), cipher);
            // The order of the arg calls matters, as each fills the lowest markers left: for the
            // first card %1 becomes 96121, the next call fills %2 to %4 with mask, code and hex,
            // and %5 becomes SORTNO 1.
            run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, CARDCODE, CARDTYPE_LINKNO, EXPDATE, "
                               "NAMEONACCT, NUMBERENCRYPT, SORTNO, AGENCY_LINKNO) values (%1, 961, '%2', '%3', 0, "
                               "'2029-04-30', 'Ada Hale', x'%4', %5, 1)")
                    .arg(cards[i].first)
                    .arg(QLatin1String(masks[i]), QLatin1String(i == 0 ? "VI" : "MC"),
                         QString::fromLatin1(cipher.data().toHex()))
                    .arg(i + 1));
        }
        RegisterSuppliersClient();
        m_cache = makeCache();
        ASSERT_TRUE(m_folder.isValid());
        // Installed before the form exists, and the previous question is kept so that TearDown can
        // put it back.
        m_previousQuestion = SecureSiteQuestion::SetInstance(&m_answer);
        makeForm(nullptr);
    }

    /// The form with `posts` as its builder (the plain one when null), as a wizard makes it.
    void makeForm(std::unique_ptr<TidewirePostBuilder> posts)
    {
        // The form takes over the builder and keeps working on the shared cache. Assigning here
        // destroys an earlier form, so pointers into its trees are invalid afterwards.
        m_form = std::make_unique<TfmBaseTidewire>(*m_cache, std::move(posts));
        // These settings belong to the new form and its builder, so a form made later in a test
        // needs them again. The folder is temporary, which keeps logs and XML files out of real
        // directories.
        m_form->Posts().ProfileNo = 961;
        m_form->Posts().DocumentsFolder = m_folder.path();
        m_form->Posts().GenericXmlFolder = m_folder.path();
        m_form->MaskCardNumbers = false;
        m_form->BillToAddr = QStringLiteral("Ada Hale\n12 Harbour St\nPalm Bay, FL 32905\nUSA");
        m_form->resize(900, 520);
        // Panel1 owns the page, so it goes away with the form and has to be made anew for the next
        // one.
        m_page = new QWidget(m_form->Panel1);
        m_form->Panel1->layout()->addWidget(m_page);
    }

    void TearDown() override
    {
        // The form goes first, because it works with the cache and may still use the installed
        // question.
        m_form.reset();
        SecureSiteQuestion::SetInstance(m_previousQuestion);
        CacheSessionFixture::TearDown();
    }

    // Needs the frame to exist, as there is no null check: tests call ShowSelectionFrame before
    // using it.
    TfrTidewrOptions &frame() { return *m_form->frPassengers(); }

    // Runs BuildPosts for one provider and returns its result. Both outputs are optional, and they
    // are copied even when the build fails.
    bool build(qint64 providerNo, QString *logon = nullptr, QString *profile = nullptr)
    {
        QString logonPost;
        QString profilePost;
        // Starts from an empty record with just the number set, so nothing from the provider of an
        // earlier build, such as its URL, can slip into this one.
        m_form->Posts().LP = TWProviderRec{};
        m_form->Posts().LP.ProviderNo = providerNo;
        const bool built = m_form->BuildPosts(logonPost, profilePost);
        if (logon)
            *logon = logonPost;
        if (profile)
            *profile = profilePost;
        return built;
    }

    // The server logs a row for table CC when it hands out a full card number, so 0 means that no
    // number was fetched.
    qint64 cardViews() { return value("select count(*) from CHANGELOG where TABLENAME = 'CC'").toLongLong(); }

    // Installed by address, so it must stay alive until TearDown restores the previous question.
    NoSecureDataAnswer m_answer;
    SecureSiteQuestion *m_previousQuestion = nullptr;
    QTemporaryDir m_folder;
    std::unique_ptr<TfmBaseTidewire> m_form;
    QWidget *m_page = nullptr;
};

TEST_F(TfmBaseTidewireTest, TheSeededProfileShowsItsTreesAndTheTicksFollowTheRules)
{
    // Set before the frame is shown, since the reservation tree is expected to start with the
    // promo code.
    m_form->Group = QStringLiteral("Blue Sky");
    m_form->Region = QStringLiteral("Caribbean");
    m_form->PromoID = QStringLiteral("SPRING25");
    m_form->ShowSelectionFrame(m_page, false);
    m_form->show();
    EXPECT_EQ(frame().tvRescard->topLevelItemCount(), 2);
    EXPECT_EQ(frame().tvReservation->topLevelItem(0)->text(0), QStringLiteral("PROMOID SPRING25"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    QTreeWidget *profile = frame().tvProfile;
    QTreeWidgetItem *phones = topItem(profile, "Phone");
    ASSERT_NE(phones, nullptr);
    EXPECT_EQ(childTexts(phones), (QStringList{"Cell 555-0102", "Home 555-0101"}));
    // The name line and the comma are dropped and the other lines joined with blanks: "Palm Bay,
    // FL 32905" ends up as "Palm Bay FL 32905".
    EXPECT_EQ(childTexts(topItem(profile, "Bill To Address")), QStringList{"12 Harbour St Palm Bay FL 32905 USA"});
    // The expiry date 2029-04-30 is shown as 04/29. The mask that starts with digits stands alone,
    // while the one that starts with X gets the card code MC in front.
    EXPECT_EQ(childTexts(topItem(profile, "Credit Card")),
              (QStringList{"411111XXXXXX1111 04/29", "MC XXXX4444 04/29"}));
    EXPECT_EQ(cardViews(), 0) << "no number is deciphered to show the trees";
    ASSERT_EQ(frame().tvPassengers->topLevelItemCount(), 1);
    // The age depends on the day the test runs, so just the text around it is compared. The birth
    // date 1990, 5, 12 must appear as 05/12/1990.
    const QString ageLine = childTexts(frame().tvPassengers->topLevelItem(0)).value(0);
    EXPECT_TRUE(ageLine.startsWith(QLatin1String("Age ")) && ageLine.endsWith(QLatin1String(" (05/12/1990)")))
        << ageLine.toStdString();

    // Every tick redraws the trees: items are looked up again after each.
    const auto line = [this](const char *group, int at) { return topItem(frame().tvProfile, group)->child(at); };
    // Phones exclude each other: ticking the second line clears the first. The frequent-flyer
    // lines below may both stay ticked.
    line("Phone", 0)->setCheckState(0, Qt::Checked);
    line("Phone", 1)->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(isTicked(line("Phone", 0)));
    EXPECT_TRUE(isTicked(line("Phone", 1)));
    line("Frequent Flyer", 0)->setCheckState(0, Qt::Checked);
    line("Frequent Flyer", 1)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(isTicked(line("Frequent Flyer", 0)) && isTicked(line("Frequent Flyer", 1)));

    // Saving an image does not create missing folders, so the directory has to be there first.
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    EXPECT_TRUE(m_form->grab().save(QStringLiteral(KV_SHOTS_DIR "/tfmbasetidewire.png")));

    // The second click takes the box back to unchecked and must clear all five trees, including
    // the lines ticked by hand above.
    frame().ckSelectAll->click();
    frame().ckSelectAll->click();
    EXPECT_FALSE(frame().ckSelectAll->isChecked());
    for (QTreeWidget *tree : {frame().tvProfile, frame().tvPassengers, frame().tvBranch, frame().tvRescard,
                              frame().tvReservation})
        EXPECT_FALSE(anyTicked(tree)) << tree->objectName().toStdString();
}

TEST_F(TfmBaseTidewireTest, AMaskedCardsLoginGetsNoCardGroupAndSendingTheItineraryFixesTheProfileTrees)
{
    m_form->MaskCardNumbers = true;
    const auto row = [](qint64 number, const char *name, qint64 traveler) {
        return TidewireRow{{QStringLiteral("RESCARDPASSENGERNO"), number}, {QStringLiteral("PASSNAME"), QLatin1String(name)},
                           {QStringLiteral("PASSENGER_LINKNO"), traveler}};
    };
    // The first row is linked to profile traveler 9611. The second has traveler 0, a guest without
    // a profile, and is the one expected to start ticked.
    m_form->qRescardPassenger = {row(1, "Hale/Ada", 9611), row(2, "Ray/Guest", 0)};
    m_form->ResvtnPassList = {{QStringLiteral("Hale/Ada"), 1}, {QStringLiteral("Ray/Guest"), 2}};
    m_form->ResDataReservations = {TidewireRow{{QStringLiteral("RESERVATIONNO"), 71},
                                               {QStringLiteral("RESCONFSTATUS_LINKNO"), 2},
                                               {QStringLiteral("TRAVELCATEGORY_LINKNO"), 5},
                                               {QStringLiteral("VENDORNAME"), QStringLiteral("Lagoon Tours")}}};
    m_form->ShowSelectionFrame(m_page, true);
    ASSERT_EQ(frame().tvPassengers->topLevelItemCount(), 2);
    EXPECT_FALSE(isTicked(frame().tvPassengers->topLevelItem(0))) << "no profile traveler is ticked for an itinerary";
    EXPECT_TRUE(isTicked(frame().tvPassengers->topLevelItem(1)));
    // The codes are turned into words: status 2 reads Confirmed and travel category 5 reads Tour.
    EXPECT_EQ(frame().tvReservation->topLevelItem(0)->text(0),
              QStringLiteral("Booking Status: Confirmed, Type: Tour, Vendor: Lagoon Tours"));
    // Masking removes the whole payment card group rather than hiding digits, but leaves the
    // frequent-flyer group alone.
    EXPECT_EQ(topItem(frame().tvProfile, "Credit Card"), nullptr);
    EXPECT_NE(topItem(frame().tvProfile, "Frequent Flyer"), nullptr);
    // With the itinerary being sent, the profile's lines can be seen but not changed, and
    // select-all is locked with them. The reservation tree stays usable.
    EXPECT_FALSE(frame().tvProfile->isEnabled());
    EXPECT_FALSE(frame().ckSelectAll->isEnabled());
    EXPECT_TRUE(frame().tvReservation->isEnabled());
}

TEST_F(TfmBaseTidewireTest, PostsTellWhatIsWrongAndFetchTickedCardNumbersOnlyForSecureProviders)
{
    RecordingMessagePresenter messages;
    m_form->ShowSelectionFrame(m_page, false);
    // Number 0 means no provider was chosen. Provider 830 exists and is active, yet is still
    // reported as not available.
    EXPECT_FALSE(build(0));
    EXPECT_FALSE(build(830));
    // A blank XML folder is reported but does not stop the build: provider 820 still returns true.
    m_form->Posts().GenericXmlFolder.clear();
    EXPECT_TRUE(build(820));
    EXPECT_EQ(messages.errors, (QStringList{"Tidewire ProviderNo not set!", "Tide Wire Provider is not yet available.",
                                            "Tide Wire Generic XML directory is blank."}));

    QTreeWidgetItem *cards = topItem(frame().tvProfile, "Credit Card");
    cards->child(0)->setCheckState(0, Qt::Checked);
    // A "*"-marked plain-http provider gets no card: nothing is deciphered.
    EXPECT_TRUE(build(820));
    // The leading asterisk of the stored URL is a marker and must be gone from the address used
    // for posting.
    EXPECT_EQ(m_form->Posts().LP.URL, QStringLiteral("http://lagoon.example/in"));
    EXPECT_FALSE(m_form->Posts().SendSecureInfo);
    EXPECT_EQ(cardViews(), 0);
    // Starts as true, so the false expected below proves that the call wrote the value.
    bool fullCardShown = true;
    m_form->BuildSelectionSummary(fullCardShown);
    EXPECT_FALSE(fullCardShown);

    // The server refuses the number to a login that may not see it: nothing is posted.
    m_session->KSUserPermissions().SetMaskCreditCardNos(true);
    // The card is still ticked from above and provider 4 uses https, so this build does ask for
    // the number and fails on the refusal.
    EXPECT_FALSE(build(4));
    EXPECT_EQ(messages.errors.last(), QStringLiteral("No Permission To View Full CC Number"));
    EXPECT_EQ(cardViews(), 0);

    m_session->KSUserPermissions().SetMaskCreditCardNos(false);
    // Ticked before LogPost is called, so that the post is written to a file. The file lands in
    // the documents folder, here the temporary one.
    m_form->SavePosttoFile1->setChecked(true);
    EXPECT_TRUE(build(4)) << messages.errors.join(u'|').toStdString();
    EXPECT_EQ(cardViews(), 1) << "the ticked card's number came from the server, which logged the view";
    m_form->BuildSelectionSummary(fullCardShown);
    EXPECT_TRUE(fullCardShown);
    m_form->LogPost(QStringLiteral("https://csa.example/quote"), QStringLiteral("CardNo=4111111111111111"));
    QFile log(m_folder.filePath(QStringLiteral("TidewirePostLog.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    // The log keeps the field name but puts asterisks in place of the card's digits.
    EXPECT_FALSE(logged.contains(QLatin1String("4111111111111111")));
    EXPECT_TRUE(logged.contains(QLatin1String("CardNo=****************")));
}

TEST_F(TfmBaseTidewireTest, BookingFlagReachesTheCallerAndFormPostsEndInAZeroByte)
{
    QList<bool> callerFlags;
    m_form->SetCallerBooking = [&callerFlags](bool booked) { callerFlags << booked; };
    m_form->SetTWBooked(false);
    m_form->SetTWBooked(true);
    EXPECT_TRUE(m_form->TWBooked());
    // Both calls reach the callback in order, false as well as true.
    EXPECT_EQ(callerFlags, (QList<bool>{false, true}));

    EXPECT_EQ(TfmBaseTidewire::PostData(QString()), QByteArray(1, '\0'));
    // The zero byte counts towards the length: "a=1" gives 4 bytes. The explicit 4 takes in the
    // literal's own terminator; without it the expected array would hold 3 bytes and the
    // comparison would fail.
    EXPECT_EQ(TfmBaseTidewire::PostData(QStringLiteral("a=1")), QByteArray("a=1", 4));
    // The 50 characters include the ending: a line feed, then a carriage return, then a zero
    // character.
    EXPECT_EQ(TfmBaseTidewire::PostHeaders().size(), 50);
    EXPECT_TRUE(TfmBaseTidewire::PostHeaders().endsWith(QStringLiteral("\n\r") + QChar(u'\0')));
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Tide Wire"));
    EXPECT_TRUE(m_form->SavePosttoFile1->isCheckable());
    // Writing posts to a file starts switched off and has to be chosen.
    EXPECT_FALSE(m_form->SavePosttoFile1->isChecked());
}

TEST_F(TfmBaseTidewireTest, AWizardsSectionBuilderSendsTheTickedTravelersAndTheFetchedCardNumber)
{
    // Replaces the plain form from SetUp, so the frame has to be shown and ticked again on the new
    // one.
    makeForm(std::make_unique<TidewireSectionPostBuilder>(*m_cache));
    m_session->KSUserPermissions().SetMaskCreditCardNos(false);
    RecordingMessagePresenter messages;
    m_form->ShowSelectionFrame(m_page, false);
    topItem(frame().tvProfile, "Credit Card")->child(0)->setCheckState(0, Qt::Checked);
    frame().tvPassengers->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QString logon;
    QString profile;
    // Asserted rather than expected, because the checks below read the profile post this call
    // fills.
    ASSERT_TRUE(build(821, &logon, &profile)) << messages.errors.join(u'|').toStdString();
    EXPECT_TRUE(profile.contains(QLatin1String("&CreditCardNum=4111111111111111")));
    EXPECT_TRUE(profile.contains(QLatin1String("&paxCount=1")));
    // The slash of the name is encoded, so Hale/Ada becomes Hale%2FAda, while the bar that closes
    // the entry stays as it is. One ticked traveler gives a paxCount of 1.
    EXPECT_TRUE(profile.contains(QLatin1String("&passenger1=Hale%2FAda|")));
    EXPECT_EQ(cardViews(), 1);
}
