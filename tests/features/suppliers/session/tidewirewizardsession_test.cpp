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
#include "features/suppliers/ui/tidewiresessionsources.h"
#include "ui/embeddedbrowser.h"
#include "ui/recordingmessagepresenter.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWebEngineCertificateError>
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
        // The certificate is the test's own: accept it for this page only.
        QObject::connect(view->page(), &QWebEnginePage::certificateError, view,
                         [](QWebEngineCertificateError error) { error.acceptCertificate(); });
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
