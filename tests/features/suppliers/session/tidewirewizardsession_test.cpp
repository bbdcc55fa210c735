#include "features/suppliers/ui/tfmtidewireoptions.h"

#include "common/loopbackwebserver.h"
#include "features/settings/client/cachesessionfixture.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "features/suppliers/client/suppliersclientregistration.h"
#include "features/suppliers/client/tdmtwproviderclient.h"
#include "features/suppliers/ui/savedbookings.h"
#include "features/suppliers/ui/suppliersformsregistration.h"
#include "features/suppliers/ui/tfmtidewire.h"
#include "features/suppliers/ui/tfrtidewrgeneral.h"
#include "features/suppliers/ui/tfrtidewroptions.h"
#include "features/suppliers/ui/tidewiresessionsources.h"
#include "ui/embeddedbrowser.h"
#include "ui/recordingmessagepresenter.h"

#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

/// A generic tour provider on a loopback https site that answers the booking through its page.
class TidewireWizardSession : public CacheSessionFixture
{
protected:
    static void SetUpTestSuite()
    {
        CacheSessionFixture::SetUpTestSuite();
        RegisterProfilesClientOnce();
    }

    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(m_server.startTls(m_folder.path())) << "no test certificate or listening socket";
        startSession(1, {QStringLiteral("TIDEWIREPROVIDER")});
        run(QStringLiteral("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVURL, TRAVELCAT_LINKNO, "
                           "ISGENERIC, XMLIMPORTIND, ISACTIVE) values (851, 'Sunny Generic Tours', '%1', 5, 'Y', 0, 'Y')")
                .arg(m_server.url(QStringLiteral("/book")).toString()));
        RegisterSuppliersClient();
        m_cache = makeCache();
        m_cache->dmVelorSettings().SetPromptMatchTravelers(false);
        TKSCache *cache = m_cache.get();
        TidewireSessionSources::SetProvider([cache, this] {
            TidewireSessionSources sources;
            sources.providerSetting = [cache](TWProviderRec &LP) { cache->dmTWProvider().GetTidewireProviderSetting(LP); };
            sources.documentsFolder = m_folder.path();
            sources.waitLimitMs = 60000;
            return sources;
        });
        QDir(m_folder.path()).mkpath(QStringLiteral("Tidewire"));
    }

    void TearDown() override
    {
        TidewireSessionSources::SetProvider({});
        CacheSessionFixture::TearDown();
    }

    void bookingPage(int reservations)
    {
        QByteArray rows;
        for (int i = 1; i <= reservations; ++i)
            rows += "<RESERVATION><RESTYPE>7</RESTYPE><VENDORNAME>Sunny " + QByteArray::number(i) +
                    "</VENDORNAME><STATUS>Confirmed</STATUS></RESERVATION>";
        m_server.setPage("/book", "<html><body><p>Booked</p><RESCARD><RESERVATIONLIST>" + rows +
                                      "</RESERVATIONLIST></RESCARD></body></html>");
    }

    static void typeIntoLogin(TfmTidewireOptions &wizard)
    {
        wizard.frGeneral()->eUserName->setText(QStringLiteral("agent&7"));
        wizard.frGeneral()->ePassword->setText(QStringLiteral("pw=1"));
    }

    /// Whether `browser` has a page view of the browser engine. The test's own certificate is accepted as
    /// the agent accepts it: the recorded question answers yes.
    static bool hasPageView(EmbeddedBrowser *browser)
    {
        return browser && qobject_cast<QWebEngineView *>(browser->View());
    }

    /// The wizard on the options page of a new booking with `provider`, the login typed in.
    static void startBooking(TfmTidewireOptions &wizard, const QString &provider, qint64 number)
    {
        wizard.frGeneral()->AddProvider(provider, number);
        wizard.show();
        typeIntoLogin(wizard);
        wizard.frGeneral()->sbCreateReservation->click();
    }

    QTemporaryDir m_folder;
    LoopbackWebServer m_server;
};

TEST_F(TidewireWizardSession, a_generic_tour_booking_is_posted_once_and_imported_into_the_reservation)
{
    for (int reservations : {1, 2}) {
        SCOPED_TRACE(reservations);
        const qsizetype postsBefore = m_server.posts().size();
        bookingPage(reservations);
        RecordingMessagePresenter messages;
        SavedBookings reservation;
        TfmTidewireOptions wizard(*m_cache, reservation);
        wizard.Posts().ProfileNo = 0;
        wizard.Posts().DocumentsFolder = m_folder.path();
        wizard.Posts().GenericXmlFolder = m_folder.path();
        wizard.frGeneral()->AddProvider(QStringLiteral("Sunny Generic Tours"), 851);
        wizard.show();
        typeIntoLogin(wizard);
        wizard.frGeneral()->sbCreateReservation->click();
        ASSERT_TRUE(wizard.bConnect->isVisible()) << messages.shown.join(u'|').toStdString();
        wizard.bConnect->click();
        TfmTidewire *session = wizard.SessionWindow();
        ASSERT_NE(session, nullptr) << messages.shown.join(u'|').toStdString();
        auto *view = qobject_cast<QWebEngineView *>(session->Browser(0)->View());
        if (!view)
            GTEST_SKIP() << "the browser engine cannot start here: " << EmbeddedBrowser::EngineError().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.posts().size() > postsBefore; }, 60000))
            << "the post never arrived: " << session->spWeb->text().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return session->spWeb->text() == QLatin1String("Finished"); }, 60000));
        EXPECT_EQ(m_server.posts().size(), postsBefore + 1) << "exactly one post";
        const auto fields = LoopbackWebServer::decodeForm(m_server.posts().last().body);
        for (const std::pair<QString, QString> &field : {std::pair<QString, QString>{"LoginID", "agent&7"},
                                                         {"PassWord", "pw=1"}, {"Referrer", "VELOR"}}) {
            EXPECT_TRUE(fields.contains(field)) << field.first.toStdString() << " in "
                                                << m_server.posts().last().body.toStdString();
        }

        session->bGrabReservation->click();
        ASSERT_EQ(reservation.saves.size(), 1) << messages.shown.join(u'|').toStdString();
        EXPECT_EQ(reservation.saves[0].vendors.size(), reservations);
        EXPECT_FALSE(reservation.saves[0].DefResPass);
        EXPECT_EQ(reservation.saves[0].DiffAction, 1);
        EXPECT_TRUE(reservation.saves[0].FromResvn);
        EXPECT_EQ(messages.informations.value(0),
                  reservations == 1 ? QStringLiteral("1 reservation has been imported.")
                                    : QStringLiteral("2 reservations have been imported."));
        EXPECT_FALSE(wizard.isVisible()) << "a successful import closes the wizard";
        EXPECT_EQ(wizard.SessionWindow(), nullptr);
    }
}

TEST_F(TidewireWizardSession, a_vax_page_without_its_logon_block_is_a_failed_login)
{
    if (!EmbeddedBrowser::EngineInstalled())
        GTEST_SKIP() << "no browser engine here";
    run(QStringLiteral("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVURL, TRAVELCAT_LINKNO, ISGENERIC, "
                       "XMLIMPORTIND, ISACTIVE) values (6, 'VAX Vacation Access', '%1', 5, 'N', 0, 'Y')")
            .arg(m_server.url(QStringLiteral("/vax?")).toString()));
    m_server.setPage("/vax", "<html><body><p>Please sign in again.</p></body></html>");
    RecordingMessagePresenter messages;
    SavedBookings reservation;
    TfmTidewireOptions wizard(*m_cache, reservation);
    wizard.Posts().DocumentsFolder = m_folder.path();
    wizard.Posts().GenericXmlFolder = m_folder.path();
    startBooking(wizard, QStringLiteral("VAX Vacation Access"), 6);
    ASSERT_TRUE(wizard.bConnect->isVisible()) << messages.shown.join(u'|').toStdString();
    // The wizard's own browser appears once the sign-on starts.
    bool accepted = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &wizard, [&] {
        if (!accepted)
            accepted = hasPageView(wizard.findChild<EmbeddedBrowser *>(QStringLiteral("WebBrowser2")));
    });
    watch.start(0);
    wizard.bConnect->click();
    if (!accepted)
        GTEST_SKIP() << "the browser engine cannot start here: " << EmbeddedBrowser::EngineError().toStdString();

    ASSERT_EQ(m_server.posts().size(), 1) << messages.shown.join(u'|').toStdString();
    EXPECT_FALSE(m_server.posts().first().path.contains("agent")) << "the logon travels in the body";
    EXPECT_TRUE(LoopbackWebServer::decodeForm(m_server.posts().first().body)
                    .contains(std::pair<QString, QString>{QStringLiteral("AgentName"), QStringLiteral("agent&7")}))
        << m_server.posts().first().body.toStdString();
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("VAX login failed. Please check User Name and Password.")});
    EXPECT_EQ(wizard.SessionWindow(), nullptr) << "no session without the logon block";
    EXPECT_TRUE(wizard.isVisible());
}

TEST_F(TidewireWizardSession, the_ticked_travelers_and_phone_go_in_the_one_post)
{
    run(QStringLiteral("delete from COMMUNICATION where PROFILE_LINKNO = 971"));
    run(QStringLiteral("delete from PROFILEPASSENGER where PROFILE_LINKNO = 971"));
    run(QStringLiteral("delete from PASSENGER where PASSENGERNO in (9711, 9712, 9713)"));
    run(QStringLiteral("delete from PROFILE where PROFILENO = 971"));
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                       "(971, 'I', 'REEF/ADA', 1)"));
    for (const char *traveler : {"9711, 'REEF/ADA', 'REEF', 'ADA'", "9712, 'REEF/BO', 'REEF', 'BO'",
                                 "9713, 'REEF/CAL', 'REEF', 'CAL'"}) {
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, LASTNAME, FIRSTNAME, AGENCY_LINKNO) values "
                           "(%1, 1)")
                .arg(QLatin1String(traveler)));
        run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
                           "values (971, %1, 'N', 1)")
                .arg(QLatin1String(traveler).left(4)));
    }
    run(QStringLiteral("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, DESCRIPTION, "
                       "ISPRIMARY, ISVALID, AGENCY_LINKNO) values (97101, 971, 2, '555-0142', 'Home', 'Y', 'Y', 1)"));
    bookingPage(1);
    RecordingMessagePresenter messages;
    SavedBookings reservation;
    TfmTidewireOptions wizard(*m_cache, reservation);
    wizard.Posts().ProfileNo = 971;
    wizard.Posts().DocumentsFolder = m_folder.path();
    wizard.Posts().GenericXmlFolder = m_folder.path();
    startBooking(wizard, QStringLiteral("Sunny Generic Tours"), 851);
    TfrTidewrOptions *selection = wizard.frPassengers();
    ASSERT_NE(selection, nullptr);
    ASSERT_EQ(selection->tvPassengers->topLevelItemCount(), 3);
    selection->tvPassengers->topLevelItem(0)->setCheckState(0, Qt::Checked);
    selection->tvPassengers->topLevelItem(2)->setCheckState(0, Qt::Checked);
    QTreeWidgetItem *phone = nullptr;
    for (int i = 0; i < selection->tvProfile->topLevelItemCount() && !phone; ++i) {
        QTreeWidgetItem *group = selection->tvProfile->topLevelItem(i);
        if (group->text(0) == u"Phone" && group->childCount() > 0)
            phone = group->child(0);
    }
    ASSERT_NE(phone, nullptr);
    phone->setCheckState(0, Qt::Checked);
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    wizard.resize(900, 600);
    EXPECT_TRUE(wizard.grab().save(QStringLiteral(KV_SHOTS_DIR "/tidewire_wizard_ticked.png")));
    wizard.bConnect->click();
    TfmTidewire *session = wizard.SessionWindow();
    ASSERT_NE(session, nullptr) << messages.shown.join(u'|').toStdString();
    if (!hasPageView(session->Browser(0)))
        GTEST_SKIP() << "the browser engine cannot start here: " << EmbeddedBrowser::EngineError().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_server.posts().isEmpty(); }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->spWeb->text() == QLatin1String("Finished"); }, 60000));
    ASSERT_EQ(m_server.posts().size(), 1) << "exactly one post";
    const QByteArray body = m_server.posts().first().body;
    QHash<QString, QString> fields;
    for (const auto &[name, text] : LoopbackWebServer::decodeForm(body))
        fields.insert(name, text);
    EXPECT_EQ(fields.value(QStringLiteral("paxCount")), QStringLiteral("2")) << body.toStdString();
    EXPECT_EQ(fields.value(QStringLiteral("passenger1")).section(u'|', 0, 0), QStringLiteral("REEF/ADA"));
    EXPECT_EQ(fields.value(QStringLiteral("passenger2")).section(u'|', 0, 0), QStringLiteral("REEF/CAL"))
        << "the traveler left unticked stays home";
    EXPECT_FALSE(fields.contains(QStringLiteral("passenger3")));
    EXPECT_EQ(fields.value(QStringLiteral("PhoneNumber")), QStringLiteral("5550142"));
    EXPECT_EQ(fields.value(QStringLiteral("PhoneDesc")), QStringLiteral("H"));
}
