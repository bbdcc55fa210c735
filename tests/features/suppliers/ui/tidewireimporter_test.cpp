/*
 * Tests the path of a supplier booking from an XML file or a session into a booking target, and
 * the dialog that compares such a booking with inventory. The importer fixture points a registry
 * value at a temporary folder, replaces the file prompt with a callback and counts the two finish
 * callbacks, while a SavedBookings target records what was saved. Message texts are caught by a
 * RecordingMessagePresenter that has to be alive before the call that shows them. The dialog tests
 * build their data in memory and need no session.
 */
#include "features/suppliers/ui/tidewireimporter.h"

#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "features/suppliers/client/suppliersclientregistration.h"
#include "features/suppliers/ui/suppliersformsregistration.h"
#include "features/suppliers/ui/tfmtidewirediff.h"
#include "features/suppliers/ui/savedbookings.h"
#include "platform/registry.h"

#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// setGenericFolder writes the XMLPATH value under this key, and the importer passes that folder on
// to ChooseFile.
const QString genericFolderKey = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\TIDEWIRE\\GENERIC");

// Builds one RESERVATION element per vendor name. The names go in unescaped, so they must not
// contain XML markup characters.
QString tourBooking(const QStringList &vendors)
{
    QString reservations;
    for (const QString &vendor : vendors)
        reservations += QStringLiteral("<RESERVATION><RESTYPE>7</RESTYPE><VENDORNAME>%1</VENDORNAME>"
                                       "<STATUS>Confirmed</STATUS></RESERVATION>")
                            .arg(vendor);
    return QStringLiteral("<RESCARD><RESERVATIONLIST>%1</RESERVATIONLIST></RESCARD>").arg(reservations);
}

} // namespace

class TidewireImporterTest : public CacheSessionFixture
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
        startSession(1);
        RegisterSuppliersClient();
        m_cache = makeCache();
        // Traveler matching needs the res card's travelers; these bookings go to a target without a res card.
        m_cache->dmVelorSettings().SetPromptMatchTravelers(false);
        ASSERT_TRUE(m_folder.isValid());
        m_importer = std::make_unique<TidewireImporter>(*m_cache, m_target);
        m_importer->LP.ProviderNo = 820;
        m_importer->LP.Name = QStringLiteral("Lagoon Tours");
        m_importer->LP.TravelCat = 5;
        m_importer->FolderFinished = [this] { ++m_folderFinished; };
        m_importer->Finished = [this] { ++m_finished; };
        // Takes the place of the file prompt. It reads m_chosen when called, so a test can set the
        // answer after SetUp, and it keeps the folder it was offered for checking.
        m_importer->ChooseFile = [this](const QString &folder) -> std::optional<QString> {
            m_chosenIn = folder;
            return m_chosen;
        };
        setGenericFolder(m_folder.path());
    }

    void TearDown() override
    {
        // The registry value outlives the test object, while the temporary folder is removed with
        // it; blanking the value keeps a later test from inheriting a dead path.
        setGenericFolder(QString());
        m_importer.reset();
        CacheSessionFixture::TearDown();
    }

    static void setGenericFolder(const QString &folder)
    {
        Registry::writeString(HKEY_LOCAL_MACHINE, genericFolderKey, QStringLiteral("XMLPATH"), folder);
    }

    // Returns the full path of the written file. The QFile closes when it goes out of scope, so
    // the text is on disk before the importer opens it. EXPECT is used since a fatal assertion
    // cannot leave a function that returns a value.
    QString writeFile(const QString &name, const QString &text)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }

    // Declared before m_importer, which writes into it, so it is destroyed after the importer.
    SavedBookings m_target;
    std::unique_ptr<TidewireImporter> m_importer;
    QTemporaryDir m_folder;
    // The prompt's answer has three forms: a path is the picked file, an empty string stands for
    // no booking files to pick, and nullopt for a cancelled prompt.
    std::optional<QString> m_chosen;
    QString m_chosenIn;
    int m_folderFinished = 0;
    int m_finished = 0;
};

TEST_F(TidewireImporterTest, FolderImportSavesCountsAndDeletesTheFile)
{
    RecordingMessagePresenter messages;
    m_chosen = writeFile(QStringLiteral("booking.xml"),
                         tourBooking({QStringLiteral("Lagoon Tours"), QStringLiteral("Reef Divers")}));
    ASSERT_TRUE(m_importer->ImportFromXMLFolder());
    EXPECT_EQ(m_chosenIn, m_folder.path());
    // The file is saved as one booking with two reservations; the message below counts the
    // reservations, not the saves.
    ASSERT_EQ(m_target.saves.size(), 1);
    EXPECT_EQ(m_target.saves[0].vendors, QStringList({QStringLiteral("Lagoon Tours"), QStringLiteral("Reef Divers")}));
    EXPECT_FALSE(m_target.saves[0].DefResPass);
    // The same number the compare dialog answers for btnRetain.
    EXPECT_EQ(m_target.saves[0].DiffAction, 1);
    EXPECT_FALSE(m_target.saves[0].FromResvn);
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("2 reservations have been imported.")});
    // A successful import removes its file. The refusal tests below expect theirs to stay.
    EXPECT_FALSE(QFile::exists(*m_chosen));
    // The folder path reports through FolderFinished and leaves Finished uncalled.
    EXPECT_EQ(m_folderFinished, 1);
    EXPECT_EQ(m_finished, 0);
}

TEST_F(TidewireImporterTest, FolderImportRefusalsNameTheirReason)
{
    const QString notAvailable = QStringLiteral("Reservation details are not available for import.");
    const QString noFolder = QStringLiteral("Tide Wire XML Path does not exist. No Reservations to import.");
    // One refusal: the folder to put in the registry, the prompt's answer and the messages
    // expected in order. A cancelled prompt expects none, as the user already knows why nothing
    // happened.
    struct Case
    {
        const char *what;
        QString folder;
        std::optional<QString> chosen;
        QStringList shown;
    };
    const QString empty = writeFile(QStringLiteral("empty.xml"), QString());
    const QString broken = writeFile(QStringLiteral("broken.xml"), QStringLiteral("<RESCARD><RESERVATIONLIST>"));
    const Case cases[] = {
        {"blank folder", QString(), QString(), {noFolder}},
        {"missing folder", m_folder.filePath(QStringLiteral("gone")), QString(), {noFolder}},
        {"no booking files", m_folder.path(), QString(), {notAvailable}},
        {"prompt cancelled", m_folder.path(), std::nullopt, {}},
        {"empty file", m_folder.path(), empty, {notAvailable}},
        {"not a booking", m_folder.path(), broken, {notAvailable}},
    };
    for (const Case &c : cases) {
        // A fresh presenter per case keeps the messages of earlier cases out of the comparison.
        RecordingMessagePresenter messages;
        setGenericFolder(c.folder);
        m_chosen = c.chosen;
        EXPECT_FALSE(m_importer->ImportFromXMLFolder()) << c.what;
        EXPECT_EQ(messages.shown, c.shown) << c.what;
    }
    // Checked once after the loop, since the target and the counter collect over the six cases.
    EXPECT_TRUE(m_target.saves.isEmpty());
    EXPECT_TRUE(QFile::exists(broken));
    EXPECT_EQ(m_folderFinished, 0);
}

TEST_F(TidewireImporterTest, CruiseAnswerFileIsReadAsCruiseWhateverItsCase)
{
    RecordingMessagePresenter messages;
    // A supplier booking document is no cruise answer: the cruise reader refuses it.
    m_chosen = writeFile(QStringLiteral("amadeuscruiseres.xml"), tourBooking({QStringLiteral("Lagoon Tours")}));
    // The file name picks the reader. The same content imports well as one.xml in a later test,
    // but under this name it goes to the cruise reader and fails with an error.
    EXPECT_FALSE(m_importer->ImportFromXMLFolder());
    EXPECT_TRUE(messages.errors.contains(QStringLiteral("Error parsing cruise XML.")));
    EXPECT_TRUE(m_target.saves.isEmpty());
    EXPECT_TRUE(QFile::exists(*m_chosen));
}

TEST_F(TidewireImporterTest, SessionImportWithoutBookingSavesNothing)
{
    RecordingMessagePresenter messages;
    // Zero keeps the imports below from spending time on waiting for a booking.
    m_importer->FrameWaitMs = 0;
    EXPECT_FALSE(m_importer->ImportGenericTidewire());
    EXPECT_FALSE(m_importer->ImportVaxBooking());
    EXPECT_FALSE(m_importer->ImportOTAPackage());
    // Three entry points, one message from each, hence a list of three equal texts.
    EXPECT_EQ(messages.informations, QStringList(3, QStringLiteral("Reservation details are not available for import.")));
    EXPECT_TRUE(m_target.saves.isEmpty());
    EXPECT_EQ(m_finished, 0);
}

TEST_F(TidewireImporterTest, FolderProviderTakesTheGenericRoutineToTheFolder)
{
    RecordingMessagePresenter messages;
    // This flag sends ImportGenericTidewire to the XML folder. Without it the same call ends in
    // "not available", as the test above shows.
    m_importer->LP.XMLImportInd = 1;
    m_chosen = writeFile(QStringLiteral("one.xml"), tourBooking({QStringLiteral("Lagoon Tours")}));
    EXPECT_TRUE(m_importer->ImportGenericTidewire());
    // A count of one has its own singular wording.
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("1 reservation has been imported.")});
    EXPECT_EQ(m_folderFinished, 1);
}

// --- the compare dialog ---------------------------------------------------------------------------

namespace {

// A cruise with amounts in cents, 150000 + 12050 = 162050. The padded city name and the blank
// second segment are there to be trimmed and left out by the dialog.
TPnrRescard cruiseBooking()
{
    TPnrRescard booking;
    TPnrReservation &reservation = booking.Reservations.add();
    reservation.VendorName = QStringLiteral("Ocean Lines");
    reservation.TotalBase = 150000;
    reservation.TotalTax = 12050;
    reservation.GroupID = QStringLiteral("G7");
    TPnrProvider &ship = reservation.Providers.add();
    ship.ProviderType = 3;
    ship.ServiceProviderName = QStringLiteral("Ocean Star");
    ship.Deck = QStringLiteral("Lido");
    ship.CabinRoom = QStringLiteral("7104");
    TPnrSegment &leg = ship.Segments.add();
    leg.StartCityName = QStringLiteral("  Miami ");
    ship.Segments.add();
    return booking;
}

} // namespace

TEST(TfmTidewireDiffTest, ShowsBothSidesAndAnswersByItsButtons)
{
    const TPnrRescard booking = cruiseBooking();
    TidewireInventoryFacts facts;
    facts.VendorName = QStringLiteral("Ocean Lines");
    facts.TotalBase = 140000;
    facts.TotalTax = 10000;
    facts.CruiseProvider = TidewireInventoryFacts::Cruise{};
    facts.CruiseProvider->Deck = QStringLiteral("Main");
    // A click on an answer button closes the dialog, so a new one is built for each of the three
    // answers. The booking is passed by pointer and therefore lives outside the loop.
    for (int action = 1; action <= 3; ++action) {
        TfmTidewireDiff dialog;
        // The name itself looks like a placeholder; the texts expected below show it is inserted
        // as it stands and not replaced a second time.
        dialog.SetProviderName(QStringLiteral("Sea <ProvName> Co"));
        dialog.SetRescard(&booking);
        dialog.SetResData(facts);
        dialog.show();
        EXPECT_EQ(dialog.edHeader2->text(), QStringLiteral("Sea <ProvName> Co Details"));
        EXPECT_TRUE(dialog.lMessage->text().startsWith(QStringLiteral("The Sea <ProvName> Co booking details will")));
        // Side 1 is the inventory, 140000 + 10000 cents; side 2 is the booking, 162050 cents.
        EXPECT_EQ(dialog.edPricing1->text(), QStringLiteral("1,500.00"));
        EXPECT_EQ(dialog.edPricing2->text(), QStringLiteral("1,620.50"));
        EXPECT_EQ(dialog.edDeck1->text(), QStringLiteral("Main"));
        EXPECT_EQ(dialog.edDeck2->text(), QStringLiteral("Lido"));
        EXPECT_EQ(dialog.edCabin2->text(), QStringLiteral("7104"));
        // Two segments give one line, because the second is blank. The assertion stops the test
        // before item(0) could be null.
        ASSERT_EQ(dialog.lbItin2->count(), 1);
        EXPECT_EQ(dialog.lbItin2->item(0)->text(), QStringLiteral("Depart Miami"));
        // The order matters: position plus one is the expected answer, so retain is 1, remove 2
        // and requery 3.
        QPushButton *buttons[] = {dialog.btnRetain, dialog.btnRemove, dialog.btnRequery};
        QTest::mouseClick(buttons[action - 1], Qt::LeftButton);
        EXPECT_EQ(dialog.DiffAction(), action);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(TfmTidewireDiffTest, ClosingAsksBeforeCancellingTheImport)
{
    TfmTidewireDiff dialog;
    dialog.show();
    RecordingMessagePresenter messages;
    messages.answer = QMessageBox::No;
    // Answering No keeps the dialog open. Escape below asks the same question, and Yes then closes
    // it.
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    messages.answer = QMessageBox::Yes;
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // 0 means that the dialog closed without one of its three answers.
    EXPECT_EQ(dialog.DiffAction(), 0);
    // One question for each of the two attempts to close.
    EXPECT_EQ(messages.questions, QStringList(2, QStringLiteral("Cancel Tide Wire Import?")));
}

TEST(TfmTidewireDiffTest, ItineraryLinesLeaveOutWhatIsEmpty)
{
    const QDateTime noon(QDate(2027, 3, 1), QTime(12, 0));
    // A city of spaces counts as empty, and with no date either there is no line.
    EXPECT_TRUE(TfmTidewireDiff::ItineraryLines(QStringLiteral("  "), {}, QString(), {}).isEmpty());
    EXPECT_EQ(TfmTidewireDiff::ItineraryLines(QStringLiteral("Nassau"), {}, QString(), {}),
              QStringList{QStringLiteral("Depart Nassau")});
    const QStringList both = TfmTidewireDiff::ItineraryLines(QString(), noon, QStringLiteral("Key West"), noon);
    ASSERT_EQ(both.size(), 2);
    EXPECT_TRUE(both[0].startsWith(QStringLiteral("Depart ")));
    // A date without a city must not leave a double space where the city would stand. The date's
    // own format is left open here.
    EXPECT_FALSE(both[0].startsWith(QStringLiteral("Depart  ")));
    EXPECT_TRUE(both[1].startsWith(QStringLiteral("Arrive Key West ")));
}
