/*
 * Drives the PNR import dialog the way an agent would and follows the result into the database.
 * The fixture points the home folder at a temporary directory, stores vendor profiles and loads
 * the city and airline look-ups that the dialog's sources refer to. A test then places answer
 * files in the documents folder, or swaps in a text host, and lets the dialog fill a TPnrRescard.
 * The model reaches the res card through SavePNR and the database through ApplyAndRefresh, in that
 * order, and SQL queries check the stored rows. Failed and cancelled imports skip SavePNR and must
 * leave no reservation behind.
 */
#include "rescardwindowfixture.h"

#include "shell/modaldriver.h"

#include "features/pnrimport/client/gdshosts.h"
#include "features/pnrimport/ui/tfmpnrimport.h"
#include "features/profiles/client/tdmselectprofileairlineclient.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/pnr/pnrrescardxml.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "util/filefuncs.h"
#include "util/ksenvironment.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Gives an empty string when the file cannot be opened. The first test asserts that its PNR input
// is not empty, so a missing file is not mistaken for an empty PNR.
QString fixture(const QString &name)
{
    // KV_PNR_FIXTURES has to be a string literal macro, since it is joined to the slash at compile
    // time.
    QFile file(QStringLiteral(KV_PNR_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

/// A whole Amadeus, Worldspan, Teskar (terminal and web services) and Apollo/Galileo PNR imported through the import dialog and written into an open res card.
class RescardPnrImportTest : public RescardWindowFixture
{
protected:
    // The base set-up comes first because the inserts and the data modules below work on the
    // database connection it provides.
    void SetUp() override
    {
        RescardWindowFixture::SetUp();
        ASSERT_TRUE(m_home.isValid());
        // The old values are kept so that TearDown can put them back; the environment belongs to
        // the whole process and would otherwise carry over into later tests.
        m_oldHome = qgetenv("HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")).toUtf8());
        // Creates the folder after HOME has been redirected. The tests write straight into it, and
        // neither QFile::open nor QFile::copy creates missing directories.
        ASSERT_TRUE(QDir().mkpath(GetProductDocumentsFolder()));
        // The vendor profiles the two PNRs name by their interface IDs.
        const std::pair<const char *, const char *> vendors[] = {
            {"AC", "AIR CANADA"}, {"LH", "LUFTHANSA"}, {"HIYYZ01", "HOLIDAY INN TORONTO"}, {"ZE", "HERTZ"},
            {"2V", "AMTRAK"},     {"UA", "UNITED"},    {"HI12345", "HOLIDAY INN CHICAGO"}, {"TOUR1", "CITY TOURS"},
            {"HI001234", "HOLIDAY INN MUNICH"}, {"XD", "SERVICE FEES"},
        };
        // Ten vendors take the keys 700 to 709. Tests below name that range in their SQL, so a
        // vendor added here means widening it there too; the key 720 is taken by vendors that
        // single tests add.
        qint64 no = 700;
        for (const auto &[interfaceId, name] : vendors)
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, RATE1, ISACTIVE, "
                               "AGENCY_LINKNO) values (%1, 'V', '%2', '%3', 1000, 'Y', 1)")
                    .arg(no++)
                    .arg(QLatin1String(name), QLatin1String(interfaceId)));
        // The city and airline look-ups as the program's cache loads them.
        TDMAppServerClient *connection = m_factory->dmDBConnection();
        m_cities = CreateClientDM<TdmCityClient>(connection);
        m_cities->LoadCities();
        // Loaded after the vendor inserts, so that the query can find those profiles, and prepared
        // before it is loaded.
        m_airlines = CreateClientDM<TdmSelectProfileAirlineClient>(connection);
        m_airlines->PrepareQuery();
        m_airlines->LoadProfileAirlines();
        environment.SetLoginName(QStringLiteral("AMY"));
        // The default for every test here. Those that want the path for a workstation without any
        // local import turn all three switches off themselves.
        environment.LocalPNRImportWS = true;
    }
    // The two look-ups were created on the fixture's connection, so they are released before the
    // base class takes its own state down.
    void TearDown() override
    {
        m_cities.reset();
        m_airlines.reset();
        qputenv("HOME", m_oldHome);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
        RescardWindowFixture::TearDown();
    }

    /// The dialog's sources as the res card's PNR import hands them over.
    TfmPNRImport::Sources sources()
    {
        TfmPNRImport::Sources s;
        s.environment = &environment;
        s.globalSettings = &globalSettings;
        s.newRescardDefaults = &defaults;
        s.cities = m_cities.get();
        s.profiles = &m_cache->dmSelectProfile();
        s.airlines = m_airlines.get();
        s.hosts = GdsHosts::Platform();
        return s;
    }

    // Returns true only when the dialog closed as accepted. The dialog is gone on return, while
    // the model it filled stays with the caller.
    bool importThroughDialog(const TfmPNRImport::Sources &s, const QString &system, const QString &locator,
                             TPnrRescard &pnr, TfmRescard &form)
    {
        TfmPNRImport dialog(s, pnr, &form.dmRes(), &form);
        auto *crs = dialog.findChild<QComboBox *>(QStringLiteral("cbCRS"));
        // findText gives -1 for a name the list does not hold, which would clear the selection, so
        // the system names in the tests must match the combo box entries exactly.
        crs->setCurrentIndex(crs->findText(system));
        // open() returns at once, unlike exec(), so the typing and the click below can run in
        // plain sequence. The result is read right after the click, which means the import has to
        // finish inside it.
        dialog.open();
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("eRecLocator")), locator);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bImport")), Qt::LeftButton);
        return dialog.result() == QDialog::Accepted;
    }

    // Stands in for the user's home; the directory and all that is in it are removed with the
    // fixture, which googletest builds anew for each test.
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    QByteArray m_oldConfig;
    TKSEnvironment environment;
    std::unique_ptr<TdmCityClient> m_cities;
    std::unique_ptr<TdmSelectProfileAirlineClient> m_airlines;
};

// Each case goes through the same steps: put the answer where the import looks, import it, replace
// dates that vary, compare the model with the golden XML, then save and compare the database with
// the model.
TEST_F(RescardPnrImportTest, a_whole_pnr_of_each_system_reads_to_its_golden_dump_and_is_written_to_the_res_card)
{
    // The locator is typed into the dialog and also names the replay file; the ending of pnrFile
    // decides between the two Teskar forms.
    struct Case
    {
        const char *system;
        const char *locator;
        const char *pnrFile;
        const char *goldenFile;
    } cases[] = {
        {"Amadeus", "ABC123", "amadeus_full.txt", "amadeus_full.golden.xml"},
        {"Worldspan", "WSP123", "worldspan_full.txt", "worldspan_full.golden.xml"},
        {"Teskar", "TSK123", "teskar_full.txt", "teskar_full.golden.xml"},
        {"Teskar", "TKW123", "teskar_ws_full.xml", "teskar_ws_full.golden.xml"},
        {"Apollo/Galileo", "APX123", "apollo_full.xml", "apollo_full.golden.xml"},
    };
    // The Apollo/Galileo replay files besides the PNR: its fare quote, tickets and detail answers.
    const std::pair<const char *, const char *> apolloFiles[] = {
        {"apollo_full_fq.xml", "APX123_fq.xml"},
        {"apollo_full_tk.xml", "APX123_tk.xml"},
        {"apollo_full_flt1.xml", "APX123FltNum940_1.xml"},
        {"apollo_full_htl.xml", "APX123HotelHI1234_1.xml"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.system);
        const bool apollo = QLatin1String(c.system) == u"Apollo/Galileo";
        const QString input = fixture(QLatin1String(c.pnrFile));
        ASSERT_FALSE(input.isEmpty());
        TfmPNRImport::Sources s = sources();
        if (QLatin1String(c.system) == u"Amadeus") {
            // The fixture is the stored-fare display, a form feed, and the PNR's elements.
            const QString display = input.section(u'\f', 0, 0);
            // Takes everything after the first form feed, so a further form feed in the elements
            // would be kept.
            const QString elements = input.section(u'\f', 1);
            // The lambda copies both strings because the dialog calls it after this block, and its
            // locals, have ended.
            s.hosts.amadeus = [display, elements] {
                return std::make_unique<TextAmadeusHost>(elements, QMap<QString, QString>{{"TQT/T1", display}});
            };
        } else if (apollo) {
            const QDir documents(GetProductDocumentsFolder());
            // QFile::copy does not overwrite, so this also fails if a file of that name is already
            // in the folder.
            ASSERT_TRUE(QFile::copy(QStringLiteral(KV_PNR_FIXTURES "/") + QLatin1String(c.pnrFile),
                                    documents.filePath(QStringLiteral("APX123.xml"))));
            for (const auto &[from, to] : apolloFiles)
                ASSERT_TRUE(QFile::copy(QStringLiteral(KV_PNR_FIXTURES "/") + QLatin1String(from),
                                        documents.filePath(QLatin1String(to))));
        } else {
            // A Teskar replay file is a terminal PNR (.txt) or a web-services GetReservationRS document (.xml).
            environment.LocalPNRImportTK = QLatin1String(c.system) == u"Teskar";
            const QString suffix = QLatin1String(c.pnrFile).endsWith(u".xml") ? QStringLiteral(".xml") : QStringLiteral(".txt");
            // The file name is locator plus suffix: TSK123.txt for the terminal PNR, TKW123.xml
            // for web services. The end of this block closes the file and flushes it before the
            // dialog reads it.
            QFile file(QDir(GetProductDocumentsFolder()).filePath(QLatin1String(c.locator) + suffix));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(input.toUtf8());
        }
        // The number ties the parts together: it opens the form here and selects the stored rows
        // in the queries below.
        const qint64 no = savedRescard();
        TfmRescard *form = open(no);
        TPnrRescard pnr;
        // An assert, because with a failed import the comparisons and the save below would have
        // nothing meaningful to work on.
        ASSERT_TRUE(importThroughDialog(s, QLatin1String(c.system), QLatin1String(c.locator), pnr, *form));

        // Today's date aside, the model is the golden one. A Teskar PNR carries its own date; an Apollo/Galileo
        // booking is dated by its PNR, its service fee by the ticket's day and month in this year.
        const bool teskar = QLatin1String(c.system) == u"Teskar";
        // Iterates by reference since the dates are overwritten in place. Each date is checked
        // before it is replaced, so normalising hides no wrong value. An Amadeus reservation dated
        // today becomes 15 January 2027, the date in the golden file; Apollo/Galileo reservations
        // of other types keep theirs and are compared as read.
        for (TPnrReservation &r : pnr.Reservations) {
            if (teskar) {
                EXPECT_EQ(r.ResDate, QDate(2027, 2, 2));
                r.ResDate = QDate(2027, 1, 15);
            } else if (!apollo) {
                EXPECT_EQ(r.ResDate, QDate::currentDate());
                r.ResDate = QDate(2027, 1, 15);
            } else if (r.ResType == 8) {
                EXPECT_EQ(r.ResDate, QDate(QDate::currentDate().year(), 1, 12));
                r.ResDate = QDate(2027, 1, 12);
            }
        }
        // Has to follow the loop above, or the dump would hold today's date and differ from the
        // golden file every day.
        const QString dump = writePnrRescardXml(pnr);
        // Trimming takes off the line break that the golden writer below appends. The dump itself
        // is not trimmed, so it may not begin or end with white space.
        const QString golden = fixture(QLatin1String(c.goldenFile)).trimmed();
        // With KV_WRITE_GOLDEN set, the golden file is rewritten from this dump. The old text was
        // read above, so a run that changes the file still fails the comparison; the next run
        // compares with the new text.
        if (!qEnvironmentVariableIsEmpty("KV_WRITE_GOLDEN")) {
            QFile out(QStringLiteral(KV_PNR_FIXTURES "/") + QLatin1String(c.goldenFile));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(dump.toUtf8() + '\n');
        }
        EXPECT_EQ(dump, golden);

        // The res card takes every reservation with its vendor profile and amounts.
        form->SavePNR(pnr, true);
        ASSERT_TRUE(form->ApplyAndRefresh());
        form->SetRecordChanged(false);
        form->close();
        // The sum is taken from the imported model rather than written as a constant, so the check
        // holds for every system's fixture.
        qint64 bases = 0;
        for (const TPnrReservation &r : pnr.Reservations)
            bases += r.TotalBase;
        EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDRESERVATION where RESCARD_LINKNO = %1").arg(no))
                      .toLongLong(),
                  pnr.Reservations.count());
        // Compared with the full count, so one reservation with no vendor, or with a vendor
        // outside SetUp's ten, is enough to fail.
        EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDRESERVATION where RESCARD_LINKNO = %1 and "
                                       "VENDOR_LINKNO between 700 and 709")
                            .arg(no))
                      .toLongLong(),
                  pnr.Reservations.count())
            << "every reservation names its vendor profile";
        EXPECT_EQ(value(QStringLiteral("select sum(TOTALBASE) from RESCARDRESERVATION where RESCARD_LINKNO = %1").arg(no))
                      .toLongLong(),
                  bases);
    }
}

// The dialog is driven by hand here instead of through importThroughDialog, because its state
// after the click is part of what is checked.
TEST_F(RescardPnrImportTest, a_cancelled_vendor_choice_closes_the_apollo_import_with_cancel_and_saves_nothing)
{
    // A carrier that names no vendor profile: the vendor question goes unanswered, which is a cancel.
    const QDir documents(GetProductDocumentsFolder());
    QFile file(documents.filePath(QStringLiteral("APQ999.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A minimal PNR: one traveler and one flight of carrier QQ, an interface ID that none of
    // SetUp's vendors has.
    file.write("<PNRBFRetrieve><GenPNRInfo><RecLoc>APQ999</RecLoc></GenPNRInfo><FNameItem><LNameInfo><LNameNum>1"
               "</LNameNum><NumPsgrs>1</NumPsgrs><LName>DOE</LName></LNameInfo><FNameInfo><PsgrNum>1</PsgrNum>"
               "<AbsNameNum>1</AbsNameNum><FName>JANE</FName></FNameInfo></FNameItem><AirSeg><SegNum>1</SegNum>"
               "<AirV>QQ</AirV><FltNum>1</FltNum><Dt>20270301</Dt><StartAirp>ORD</StartAirp><EndAirp>YYZ</EndAirp>"
               "</AirSeg></PNRBFRetrieve>");
    // Closed explicitly because the object lives to the end of the test; text still in its buffer
    // would not be seen by the import.
    file.close();
    const qint64 no = savedRescard();
    TfmRescard *form = open(no);
    TPnrRescard pnr;
    TfmPNRImport dialog(sources(), pnr, &form->dmRes(), form);
    auto *crs = dialog.findChild<QComboBox *>(QStringLiteral("cbCRS"));
    crs->setCurrentIndex(crs->findText(QStringLiteral("Apollo/Galileo")));
    dialog.open();
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("eRecLocator")), QStringLiteral("APQ999"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bImport")), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Rejected is also the result of a dialog that is still open, so only the visibility shows
    // that the cancel really closed it.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(pnr.Reservations.count(), 1) << "the reservation read so far, which the dialog discards";

    // The model is not passed to SavePNR. The count of 0 below therefore shows that the import
    // itself put no reservation on the open res card.
    ASSERT_TRUE(form->ApplyAndRefresh());
    form->SetRecordChanged(false);
    form->close();
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDRESERVATION where RESCARD_LINKNO = %1").arg(no))
                  .toLongLong(),
              0);
}

// Covers three ways to point at a saved answer: by locator, by picking it in the file dialog, and
// by typing its file name.
TEST_F(RescardPnrImportTest, where_no_desktop_runs_a_saved_answer_named_or_picked_is_written_into_the_res_card)
{
    // This workstation has no reservation-system desktop and no local-import switch set.
    environment.LocalPNRImport = environment.LocalPNRImportTK = environment.LocalPNRImportWS = false;
    const QDir documents(GetProductDocumentsFolder());
    // Amadeus, named by its record locator: the PNR's elements in the toolkit's text form.
    {
        // The braces around this file matter: leaving them closes it, so the text is on disk
        // before the first import.
        QFile file(documents.filePath(QStringLiteral("ABC123.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fixture(QStringLiteral("amadeus_full.txt")).section(u'\f', 1).toUtf8());
    }
    // Worldspan, kept in a folder of the agent's own: picked in the file dialog.
    const QString exports = m_home.filePath(QStringLiteral("exports"));
    ASSERT_TRUE(QDir().mkpath(exports));
    // The blank in the name is typed into the file dialog as part of the name.
    const QString picked = QDir(exports).filePath(QStringLiteral("worldspan answer.txt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_PNR_FIXTURES "/worldspan_full.txt"), picked));
    // Teskar web services, named by its file in the documents folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_PNR_FIXTURES "/teskar_ws_full.xml"), documents.filePath("saved.xml")));

    // Each case fills just one of locator, named and pick. The expected recordLocator comes from
    // the answer itself: Worldspan and Teskar type no locator at all, and Amadeus types it in
    // lower case.
    const struct
    {
        const char *system;
        const char *locator;
        const char *named;
        QString pick;
        const char *recordLocator;
    } cases[] = {
        {"Amadeus", "abc123", "", QString(), "ABC123"},
        {"Worldspan", "", "", picked, "WSP123"},
        {"Teskar", "", "saved.xml", QString(), "TKW123"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.system);
        const qint64 no = savedRescard();
        TfmRescard *form = open(no);
        TPnrRescard pnr;
        {
            // The dialog lives in its own block so that it is gone before the form saves, as in
            // the helper above.
            TfmPNRImport dialog(sources(), pnr, &form->dmRes(), form);
            auto *crs = dialog.findChild<QComboBox *>(QStringLiteral("cbCRS"));
            crs->setCurrentIndex(crs->findText(QLatin1String(c.system)));
            dialog.open();
            QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("eRecLocator")), QLatin1String(c.locator));
            auto *savedAnswer = dialog.findChild<QLineEdit *>(QStringLiteral("eSavedAnswer"));
            ASSERT_TRUE(savedAnswer->isVisible());
            // An empty name types nothing, so the one statement serves every case.
            QTest::keyClicks(savedAnswer, QLatin1String(c.named));
            if (!c.pick.isEmpty()) {
                QString startedIn;
                // Registered before the click on bPickAnswer, since the file dialog is handled
                // while that click is still being processed. The starting folder is noted first,
                // because the next step changes it.
                whenModal<QFileDialog>([&](QFileDialog *files) {
                    startedIn = files->directory().absolutePath();
                    // The agent goes to the folder and takes the file there.
                    files->setDirectory(QFileInfo(c.pick).absolutePath());
                    // This is the object name inside Qt's own file dialog widget; a native dialog
                    // has no such child to type into.
                    auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                    QTest::keyClicks(name, QFileInfo(c.pick).fileName());
                    // The first Return may only close the name's completion list.
                    for (int press = 0; press < 2 && files->isVisible(); ++press)
                        QTest::keyClick(name, Qt::Key_Return);
                    // Rejecting a dialog that is still open lets the click return. The text
                    // comparison below then reports the failure instead of the test waiting
                    // forever.
                    if (files->isVisible())
                        files->reject();
                });
                QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bPickAnswer")), Qt::LeftButton);
                EXPECT_EQ(startedIn, documents.absolutePath()) << "the folder the local import reads";
                EXPECT_EQ(savedAnswer->text(), QDir::toNativeSeparators(c.pick));
            }
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bImport")), Qt::LeftButton);
            // The model is used after this block, so a failed import ends the test here.
            ASSERT_EQ(dialog.result(), QDialog::Accepted);
        }
        EXPECT_EQ(pnr.RecordLocator, QLatin1String(c.recordLocator));
        ASSERT_FALSE(pnr.Reservations.isEmpty());

        form->SavePNR(pnr, true);
        ASSERT_TRUE(form->ApplyAndRefresh());
        form->SetRecordChanged(false);
        form->close();
        EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDRESERVATION where RESCARD_LINKNO = %1").arg(no))
                      .toLongLong(),
                  pnr.Reservations.count());
        // The text is trimmed so that padding in the stored value does not matter.
        EXPECT_EQ(value(QStringLiteral("select TRIPLOCATOR from RESCARD where RESCARDNO = %1").arg(no)).toString().trimmed(),
                  QLatin1String(c.recordLocator));
    }
}

TEST_F(RescardPnrImportTest, a_pnr_imported_for_a_profile_whose_keys_pass_32_bits_links_every_row_to_its_whole_key)
{
    // The client, her travelers, the vendors and every row the res card writes take keys above 2^31.
    constexpr qint64 Above = 5000000000;
    const qint64 client = Above + 100;
    // Moves SetUp's vendors up: 700 becomes 5000000700 and 709 becomes 5000000709.
    run(QStringLiteral("update PROFILE set PROFILENO = PROFILENO + %1 where PROFILENO between 700 and 709").arg(Above));
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                       "values (%1, 'I', 'SMITH/JOHN', 1)")
            .arg(client));
    // JOHN, with key 5000000501, becomes the client's primary traveler and AMY, with 5000000502,
    // the second one.
    const std::pair<qint64, const char *> travelers[] = {{Above + 501, "JOHN"}, {Above + 502, "AMY"}};
    for (const auto &[passengerNo, first] : travelers) {
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, LASTNAME, FIRSTNAME, AGENCY_LINKNO) values "
                           "(%1, 'SMITH/%2', 'SMITH', '%2', 1)")
                .arg(passengerNo)
                .arg(QLatin1String(first)));
        run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
                           "values (%1, %2, '%3', 1)")
                .arg(client)
                .arg(passengerNo)
                .arg(passengerNo == Above + 501 ? QLatin1Char('Y') : QLatin1Char('N')));
    }
    // Restarts the sequences before the form is created, so that the rows saved below draw their
    // keys from the high range.
    for (const char *generator : {"RESCARDNO_GENERATOR", "RESCARDPASSENGERNO_GENERATOR", "RESERVATIONNO_GENERATOR",
                                  "RESRVTNPASSENGERNO_GENERATOR", "PROVIDERNO_GENERATOR", "RESCARDSEGMENTNO_GENERATOR",
                                  "PROVPASSENGERNO_GENERATOR", "AMOUNTNO_GENERATOR", "RESCARDMOREFIELDNO_GEN"})
        run(QStringLiteral("alter sequence %1 restart with %2").arg(QLatin1String(generator)).arg(Above));

    const QDir documents(GetProductDocumentsFolder());
    // Just the PNR is copied, without the fare quote, ticket and detail files of the first test;
    // the import has to accept their absence.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_PNR_FIXTURES "/apollo_full.xml"), documents.filePath("APX123.xml")));
    TfmRescard *form = TfmRescard::CreateNewRescard(context, &mdi, nullptr, client);
    ASSERT_NE(form, nullptr);
    form->edTripName->setText(QStringLiteral("MUNICH IN MARCH"));
    TPnrRescard pnr;
    ASSERT_TRUE(importThroughDialog(sources(), QStringLiteral("Apollo/Galileo"), QStringLiteral("APX123"), pnr, *form));
    ASSERT_FALSE(pnr.Reservations.isEmpty());
    form->SavePNR(pnr, true);
    ASSERT_TRUE(form->ApplyAndRefresh());
    // Read after the save and before the form closes; unlike the other tests, this one starts from
    // a new res card, so the number is not known beforehand.
    const qint64 no = form->GetRescardNo();
    form->SetRecordChanged(false);
    form->close();

    EXPECT_GT(no, Above);
    EXPECT_EQ(value(QStringLiteral("select PROFILE_LINKNO from RESCARD where RESCARDNO = %1").arg(no)).toLongLong(),
              client);
    // Each count as the keys make it: %1 is the res card, %2 the client.
    const struct
    {
        const char *what;
        const char *sql;
        qint64 expected;
    } links[] = {
        {"reservations of the res card", "select count(*) from RESCARDRESERVATION where RESCARD_LINKNO = %1",
         pnr.Reservations.count()},
        {"reservations naming their vendor profile",
         "select count(*) from RESCARDRESERVATION r join PROFILE v on v.PROFILENO = r.VENDOR_LINKNO "
         "where r.RESCARD_LINKNO = %1 and v.PROFILETYPE_LINKCODE = 'V'",
         pnr.Reservations.count()},
        {"res card travelers in all", "select count(*) from RESCARDPASSENGERS where RESCARD_LINKNO = %1", 2},
        {"res card travelers that are the client's travelers",
         "select count(*) from RESCARDPASSENGERS rp join PROFILEPASSENGER pp on pp.PASSENGER_LINKNO = "
         "rp.PASSENGER_LINKNO where rp.RESCARD_LINKNO = %1 and pp.PROFILE_LINKNO = %2",
         2},
        {"reservation travelers not on the res card",
         "select count(*) from RESRVTNPASSENGERS t join RESCARDRESERVATION r on r.RESERVATIONNO = "
         "t.RESERVATION_LINKNO where r.RESCARD_LINKNO = %1 and not exists (select 1 from RESCARDPASSENGERS p "
         "where p.RESCARDPASSENGERNO = t.RESCARDPASSENGER_LINKNO and p.RESCARD_LINKNO = r.RESCARD_LINKNO)",
         0},
    };
    for (const auto &link : links) {
        SCOPED_TRACE(link.what);
        QString sql = QString::fromLatin1(link.sql);
        // Plain replacement is used because most of the statements have no %2, and QString::arg
        // would log a warning for a missing marker. The inserted numbers contain no percent sign,
        // so the second step cannot hit the first one's text.
        sql.replace(QStringLiteral("%1"), QString::number(no)).replace(QStringLiteral("%2"), QString::number(client));
        EXPECT_EQ(value(sql).toLongLong(), link.expected);
    }
    // Without this check, the zero expected above for travelers not on the res card would also
    // hold if no reservation travelers had been written at all.
    EXPECT_GT(value(QStringLiteral("select count(*) from RESRVTNPASSENGERS t join RESCARDRESERVATION r on "
                                   "r.RESERVATIONNO = t.RESERVATION_LINKNO where r.RESCARD_LINKNO = %1")
                        .arg(no))
                  .toLongLong(),
              0)
        << "the reservations price their travelers";
}

namespace {

// One entry per line, each ending in a line break. The last test removes the Text line by its
// exact bytes, so a change to that line has to be repeated there.
const char *const AccentedAmadeusPnr = "NameElements[0].LastName=ÑÚÑEZ DE LA PEÑA\nNameElements[0].Initial=JOSÉ MR\n"
                                       "AirSegments[0].Airline=BA\nAirSegments[0].BoardPoint=LHR\n"
                                       "AirSegments[0].OffPoint=JFK\nAirSegments[0].Text=HK1 BA 117Y\n"
                                       "AirSegments[0].StatusCode=HK\nAirSegments[0].DepartureDate=2027-04-10\n"
                                       "AirSegments[0].ArrivalDate=2027-04-10\n";

/// An Apollo/Galileo PNR of one traveler on one British Airways flight, with the record locator given.
QByteArray accentedApolloPnr(const char *locator)
{
    // Starting from a QByteArray makes the plus signs join text; two plain character pointers
    // cannot be added. Traveler and flight match the Amadeus text above, so one set of
    // expectations fits both systems. The flight number 117 also appears in the name of a detail
    // file below.
    return QByteArray("<PNRBFRetrieve><GenPNRInfo><RecLoc>") + locator
        + "</RecLoc></GenPNRInfo><FNameItem><LNameInfo><LNameNum>1</LNameNum><NumPsgrs>1</NumPsgrs>"
          "<LName>ÑÚÑEZ DE LA PEÑA</LName></LNameInfo><FNameInfo><PsgrNum>1</PsgrNum><AbsNameNum>1</AbsNameNum>"
          "<FName>JOSÉ MR</FName></FNameInfo></FNameItem><AirSeg><SegNum>1</SegNum><AirV>BA</AirV><FltNum>117"
          "</FltNum><Dt>20270410</Dt><StartAirp>LHR</StartAirp><EndAirp>JFK</EndAirp></AirSeg></PNRBFRetrieve>";
}

// Replaces an existing file of that name. The file is closed on return, so the caller can import
// at once. A failed assert here leaves only this helper; the calling test records the failure and
// goes on.
void writeSavedAnswer(const QString &name, const QByteArray &text)
{
    QFile file(QDir(GetProductDocumentsFolder()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

// Both systems deliver the same traveler in capitals, with a title after the first name. Stored,
// it has to read "Ñúñez De La Peña" and "José": the case changes for accented letters too, and MR
// is dropped.
TEST_F(RescardPnrImportTest, accented_names_keep_their_letters_and_a_vendor_without_a_rate_is_stored_with_rate_0)
{
    // British Airways' vendor profile has no commission rate, and the agency no global one.
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, RATE1, ISACTIVE, AGENCY_LINKNO) "
        "values (720, 'V', 'BRITISH AIRWAYS', 'BA', null, 'Y', 1)");
    // A precondition: -1 is what the settings give when there is no global rate. The queries below
    // make sure that this marker does not end up in the database as a negative commission.
    ASSERT_EQ(globalSettings.GlobalCommRate(), -1);
    environment.LocalPNRImport = environment.LocalPNRImportTK = environment.LocalPNRImportWS = false;
    writeSavedAnswer(QStringLiteral("AMA720.txt"), AccentedAmadeusPnr);
    writeSavedAnswer(QStringLiteral("APO720.xml"), accentedApolloPnr("APO720"));
    const std::pair<const char *, const char *> cases[] = {{"Amadeus", "AMA720"}, {"Apollo/Galileo", "APO720"}};
    for (const auto &[system, locator] : cases) {
        SCOPED_TRACE(system);
        const qint64 no = savedRescard();
        TfmRescard *form = open(no);
        TPnrRescard pnr;
        // The messages shown are added to the failure text, so a refused import tells its reason.
        ASSERT_TRUE(importThroughDialog(sources(), QLatin1String(system), QLatin1String(locator), pnr, *form))
            << messages.shown.join(u'|').toStdString();
        form->SavePNR(pnr, true);
        ASSERT_TRUE(form->ApplyAndRefresh());
        form->SetRecordChanged(false);
        form->close();
        // list() joins all matching rows into one string, so an additional traveler would break
        // the equality as well. Rows with the last name SMITH are left out.
        EXPECT_EQ(value(QStringLiteral("select list(PASSLASTNAME || '|' || PASSFIRSTNAME) from RESCARDPASSENGERS where "
                                       "RESCARD_LINKNO = %1 and PASSLASTNAME <> 'SMITH'")
                            .arg(no))
                      .toString(),
                  QStringLiteral("Ñúñez De La Peña|José"));
        // Percentage, commission and vendor of the single reservation come back as one text.
        // coalesce makes a null count as 0.
        EXPECT_EQ(value(QStringLiteral("select list(coalesce(TOTALCOMMPERCENT, 0) || '|' || coalesce(TOTALCOMMISSION, 0) "
                                       "|| '|' || VENDOR_LINKNO) from RESCARDRESERVATION where RESCARD_LINKNO = %1")
                            .arg(no))
                      .toString(),
                  QStringLiteral("0|0|720"));
        // Checks the rows per traveler too, as the reservation's totals could be 0 while these
        // hold negative values.
        EXPECT_EQ(value(QStringLiteral("select count(*) from RESRVTNPASSENGERS p join RESCARDRESERVATION r on "
                                       "r.RESERVATIONNO = p.RESERVATION_LINKNO where r.RESCARD_LINKNO = %1 and "
                                       "(p.COMMPERCENT < 0 or p.COMMISSION < 0)")
                            .arg(no))
                      .toLongLong(),
                  0);
    }
}

// Every case must show exactly one message, keep the dialog open and leave the model empty.
TEST_F(RescardPnrImportTest, an_unreadable_or_half_written_answer_says_what_is_wrong_and_nothing_reaches_the_res_card)
{
    // This time the vendor has a rate, so neither a missing profile nor a missing rate can be the
    // cause of a refusal.
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, RATE1, ISACTIVE, AGENCY_LINKNO) "
        "values (720, 'V', 'BRITISH AIRWAYS', 'BA', 1000, 'Y', 1)");
    environment.LocalPNRImport = environment.LocalPNRImportTK = environment.LocalPNRImportWS = false;
    // The messages show paths with the platform's separators, so the expected text is built the
    // same way.
    const auto documentPath = [](const char *name) {
        return QDir::toNativeSeparators(QDir(GetProductDocumentsFolder()).filePath(QLatin1String(name)));
    };
    const auto invalidApollo = [&](const char *name) {
        return QStringLiteral("Invalid Apollo/Galileo XML format.\n") + documentPath(name);
    };
    const QString notFound = QStringLiteral("DIR Error: PNR not found.");
    // A copy of the good PNR without its Text line. If the searched bytes no longer matched,
    // nothing would be removed and the import would succeed.
    const QByteArray halfWritten = QByteArray(AccentedAmadeusPnr).replace("AirSegments[0].Text=HK1 BA 117Y\n", "");
    // Several Apollo/Galileo cases pair a good PNR with one broken extra file. The test above
    // imports the same PNR with no extra files, so the damage, not the absence, is what has to be
    // refused.
    const struct
    {
        const char *what;
        const char *system;
        const char *locator;
        QList<std::pair<QString, QByteArray>> files;
        QString message;
    } cases[] = {
        {"an Apollo fare quote cut short", "Apollo/Galileo", "APF720",
         {{"APF720.xml", accentedApolloPnr("APF720")}, {"APF720_fq.xml", "<FareQuote><GenQuoteDetails>"}},
         invalidApollo("APF720_fq.xml")},
        {"an empty Apollo ticket file", "Apollo/Galileo", "APT720",
         {{"APT720.xml", accentedApolloPnr("APT720")}, {"APT720_tk.xml", ""}}, invalidApollo("APT720_tk.xml")},
        {"an Apollo flight detail that is no XML", "Apollo/Galileo", "APD720",
         {{"APD720.xml", accentedApolloPnr("APD720")}, {"APD720FltNum117_1.xml", "NO FLIGHT"}},
         invalidApollo("APD720FltNum117_1.xml")},
        {"an Apollo PNR that is no XML", "Apollo/Galileo", "APX720", {{"APX720.xml", "NO PNR"}},
         invalidApollo("APX720.xml")},
        {"an Amadeus air segment without its text", "Amadeus", "AMH720", {{"AMH720.txt", halfWritten}},
         QStringLiteral("The Amadeus PNR is incomplete: air segment 1 has no Text (line AirSegments[0].Text). "
                        "Nothing was imported.")},
        {"a Worldspan locator without a saved answer", "Worldspan", "WSN720", {},
         QStringLiteral("Cannot find file for record locator.\n") + documentPath("WSN720.txt")},
        {"a Worldspan answer that found no PNR", "Worldspan", "WSE720",
         {{"WSE720.txt", "PNR./ERR.SIZE=1\nPNR./ERR[0].E[1].C=51001001\nPNR./ERR[0].E[2].T=NOT FOUND"}}, notFound},
        {"a Worldspan answer that holds no PNR", "Worldspan", "WSO720", {{"WSO720.txt", "DIR=1\nPNRQ.ETR=A"}},
         notFound},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Files of earlier cases stay in the folder. Each case has a locator of its own, so they
        // cannot answer for one another.
        for (const auto &[name, text] : c.files)
            writeSavedAnswer(name, text);
        const qint64 no = savedRescard();
        TfmRescard *form = open(no);
        TPnrRescard pnr;
        {
            TfmPNRImport dialog(sources(), pnr, &form->dmRes(), form);
            auto *crs = dialog.findChild<QComboBox *>(QStringLiteral("cbCRS"));
            crs->setCurrentIndex(crs->findText(QLatin1String(c.system)));
            dialog.open();
            QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("eRecLocator")), QLatin1String(c.locator));
            // Emptied right before the click, so that the list compared below holds just what the
            // import said.
            messages.shown.clear();
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bImport")), Qt::LeftButton);
            EXPECT_EQ(messages.shown, QStringList{c.message});
            // The dialog stays for another try; the agent leaves it.
            EXPECT_TRUE(dialog.isVisible());
            // Guarded so that a dialog which closed unexpectedly is reported by the check above
            // and not clicked while hidden.
            if (dialog.isVisible())
                QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("bCancel")), Qt::LeftButton);
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
        // Holds also where the PNR file itself could be read and a later file failed. This differs
        // from the cancelled vendor choice, which leaves one reservation in the model.
        EXPECT_TRUE(pnr.Reservations.isEmpty());
        EXPECT_TRUE(pnr.Passengers.isEmpty());
        ASSERT_TRUE(form->ApplyAndRefresh());
        form->SetRecordChanged(false);
        form->close();
        EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDRESERVATION where RESCARD_LINKNO = %1").arg(no))
                      .toLongLong(),
                  0);
        // Leaves out rows named SMITH, so any other traveler on the res card must have come from
        // the refused import.
        EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDPASSENGERS where RESCARD_LINKNO = %1 and "
                                       "PASSLASTNAME <> 'SMITH'")
                            .arg(no))
                      .toLongLong(),
                  0);
    }
}
