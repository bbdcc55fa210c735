/*
 * Drives the label report window end to end: a layout row goes into LABELS, the window takes the
 * default layout, asks the installed address source for rows, and lays out labels whose recorded
 * pages, PDF, messages and database effects are then compared. Address source, rights, window
 * sources and mailer hooks are process-wide pointers to objects owned by the fixture or a test, so
 * they are cleared again when a test ends. Answers to modal dialogs are registered through
 * whenModal before the click that opens the dialog, because the click does not return until the
 * dialog is closed.
 */
#include "features/reports/ui/tfmlabelrep.h"

#include "features/reports/ui/reportpreviewbox.h"
#include "features/reports/ui/reportwindowsources.h"
#include "features/activities/client/activitymailers.h"
#include "features/activities/client/activitywindows.h"
#include "features/reports/ui/tfmlabelsetup.h"
#include "features/reports/ui/tfmprintsetup.h"
#include "features/reports/ui/tfmpagesetup.h"
#include "features/reports/client/mailercreator.h"
#include "features/merge/ui/mailersofdialog.h"
#include "features/merge/ui/tfmcreatemailer.h"

#include "client/clientmodulefixture.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

/// Ten addresses, as the mailing-label address query hands them over; it notes what it was asked.
class TenAddresses final : public LabelAddresses
{
public:
    QList<LabelAddressRow> Rows(const LabelAddressRequest &request) override
    {
        // Kept so that a test can check both the contents of a request and, by the list's size,
        // how many runs went back for addresses.
        requests << request;
        QList<LabelAddressRow> rows;
        // The number runs through name and phone, so the first and the last label can be told
        // apart: row 1 gives 555-011, row 10 gives 555-0110.
        for (int i = 1; i <= 10; ++i)
            rows << LabelAddressRow{{QStringLiteral("PROFILETYPE_LINKCODE"), QStringLiteral("I")},
                                    {QStringLiteral("NAME"), QStringLiteral("Client%1/Ann").arg(i)},
                                    {QStringLiteral("CITY"), QStringLiteral("Springfield")},
                                    {QStringLiteral("PHONE"), QStringLiteral("555-01%1").arg(i)}};
        return rows;
    }
    QList<LabelAddressRequest> requests;
};

// Gives the tests an MDI area, a fixed address source and recorded messages. Tests add their own
// layouts, since SetUp leaves LABELS empty.
class LabelReportTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        area.resize(1000, 800);
        area.show();
        sources.mdiArea = &area;
        sources.windowsMenu = &windowsMenu;
        // The addresses of fixture members are installed here and on the next line, which is why
        // TearDown has to take both out again before the members are destroyed.
        ReportWindowSources::SetCurrent(&sources);
        LabelAddresses::SetInstance(&addresses);
        run("delete from LABELS");
        connectClient(1);
    }
    void TearDown() override
    {
        // Windows close first, while the sources, the addresses and the connection they were
        // opened with are still in place.
        ReportWindows::CloseAll();
        LabelAddresses::SetInstance(nullptr);
        ReportWindowSources::SetCurrent(nullptr);
        disconnectClient();
    }
    // Writes a portrait sheet of 3 across and 10 down, 30 labels starting at column 1, row 1. The
    // flag is the stored 'T' or 'F'. The number fills both the key and the name, so layout 2 is
    // called "Layout 2". ascii_char(10) puts the line breaks into the field text, which makes
    // three printed lines per label.
    static void addLayout(qint64 no, const char *isDefault, int copies)
    {
        run(QStringLiteral("insert into LABELS (LABELNO, LBLNAME, LBLRPPNAME, LBLCUSTOM, DEFAULTLBL, ISLANDSCAPE, "
                           "FONTBOLD, FONTITALIC, FONTUNDERLINE, USEUPPER, PRINTZIPBC, PRINTBLNKFLDS, LBLFIELDS, "
                           "LBLACROSS, LBLDOWN, HORIZGAP, VERTGAP, LBLWIDTH, LBLHEIGHT, SPACINGLEFT, SPACINGTOP, "
                           "TEXTLEFT, TEXTTOP, LBLSHAPE, FONTNAME, FONTSIZE, FONTCOLOR, USEADDRESS, STARTCOL, STARTROW, "
                           "NOOFCOPIES, AGENCY_LINKNO) values (%1, 'Layout %1', 'lbAV5160', 'F', '%2', 'F', 'F', 'F', "
                           "'F', 'F', 'F', 'F', '{Name}' || ascii_char(10) || '{City}' || ascii_char(10) || '{Phone}', "
                           "3, 10, 0.125, 0, 2.625, 1, 0.188, 0.5, 0.25, 0.15, 0, 'Arial', 10, 'clNavy', 3, 1, 1, %3, 0)")
                .arg(no)
                .arg(QLatin1String(isDefault))
                .arg(copies));
    }

    QTemporaryDir dir;
    QMdiArea area;
    QMenu windowsMenu;
    ReportWindowSources sources;
    TenAddresses addresses;
    RecordingMessagePresenter messages;
};

// A layout does exist here but is not marked as default, so this covers the missing mark and not
// merely an empty table.
TEST_F(LabelReportTest, WithoutADefaultLayoutNoWindowOpens)
{
    addLayout(1, "F", 1);
    EXPECT_EQ(OpenLabelReport(&area, *m_manager, {}), nullptr);
    EXPECT_EQ(messages.errors,
              QStringList{"Default Label not found. Please set-up default Label at Global Defaults - Label Setup."});
    EXPECT_TRUE(area.subWindowList().isEmpty());
    // No request means the layout is looked up before the addresses are queried.
    EXPECT_TRUE(addresses.requests.isEmpty());
}

// Two layouts are stored and the marked one is the second, so taking simply the first row would
// fail. Ten addresses at three copies make 30 labels, which fill exactly one 3 x 10 sheet.
TEST_F(LabelReportTest, TheDefaultLayoutPrintsThreeCopiesPerAddressAndSavesWithoutOutlines)
{
    addLayout(1, "F", 1);
    addLayout(2, "T", 3);
    TfmLabelRep *report = OpenLabelReport(&area, *m_manager, {});
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->CurrLabelRec.LNo, 2);
    EXPECT_EQ(report->lLabelCount->text(), QStringLiteral("30"));
    ASSERT_EQ(addresses.requests.size(), 1);
    // The layout stores USEADDRESS 3 while the request carries the text "2"; the two numberings
    // differ here, so they must not be compared directly.
    EXPECT_EQ(addresses.requests[0].addressType, QStringLiteral("2"));
    // The layout's text contains {Phone} and no traveler field, and the switches are expected to
    // match that.
    EXPECT_TRUE(addresses.requests[0].switches.phone);
    EXPECT_FALSE(addresses.requests[0].switches.travelers);

    const auto preview = report->ReportFiler1.Stream();
    ASSERT_TRUE(preview);
    ASSERT_EQ(preview->PageCount(), 1);
    // Four texts are enough to see the order of copies: three lines of the first label and the
    // first line of the second.
    QStringList first;
    int outlines = 0;
    for (const RecordedStep &step : preview->Pages[0]) {
        if (step.kind == RecordedStep::Kind::Outline)
            ++outlines;
        else if (step.kind == RecordedStep::Kind::Text && first.size() < 4)
            first << step.text;
    }
    EXPECT_EQ(outlines, 30);
    // "Client1/Ann" is printed with the first name in front. The fourth text is Ann Client1 again
    // and not Ann Client2, so the copies of one address lie next to each other.
    EXPECT_EQ(first, (QStringList{"Ann Client1", "Springfield", "555-011", "Ann Client1"}));
    // The sheet ends with the tenth address, whose phone is "555-01" followed by 10.
    EXPECT_EQ(preview->Pages[0].last().text, QStringLiteral("555-0110"));
    // Saving a pixmap does not create missing folders, so the path is made first.
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    report->grab().save(QStringLiteral(KV_SHOTS_DIR "/label_report.png"));

    // A landscape sheet runs again for this window only; the stored layout stays portrait.
    whenModal<TfmPageSetup>([](TfmPageSetup *setup) {
        setup->rbLandscape->setChecked(true);
        setup->bOK->click();
    });
    report->SBPageSetup->click();
    const auto turned = report->ReportFiler1.Stream();
    // Page setup has to produce a new recording; the one held in `preview` belongs to the portrait
    // run.
    ASSERT_NE(turned, preview);
    EXPECT_DOUBLE_EQ(turned->PageWidth, 11);
    EXPECT_TRUE(report->CurrLabelRec.IsLandscape);
    EXPECT_EQ(value("select ISLANDSCAPE from LABELS where LABELNO=2").toString(), "F");
    EXPECT_EQ(report->lLabelCount->text(), QStringLiteral("30"));

    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    whenModal<QFileDialog>([&](QFileDialog *dialog) {
        dialog->selectFile(pdf);
        // QFileDialog declares accept() protected while QDialog has it public. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog *>(dialog)->accept();
    });
    report->SBSave->click();
    // The stream is read anew because saving runs the labels once more, this time without the 30
    // outlines counted above.
    for (const RecordedStep &step : report->ReportFiler1.Stream()->Pages[0]) {
        EXPECT_NE(step.kind, RecordedStep::Kind::Outline) << "outlines are for the preview only";
    }
    QProcess check;
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    // Fatal on purpose: without a finished process the exit code below would mean nothing.
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
}

// Covers two refusals: a layout that cannot hold a label, and a request for the one traveler when
// several are listed.
TEST_F(LabelReportTest, ASheetWithoutRowsIsRefusedAndOneTravelerIsAskedFor)
{
    addLayout(1, "T", 1);
    // addLayout has a fixed 10 rows, so the count is set to zero afterwards.
    run("update LABELS set LBLDOWN=0");
    try {
        OpenLabelReport(&area, *m_manager, {});
        // FAIL() records the failure and returns from the test, so it does not end up in the catch
        // below.
        FAIL() << "a layout without rows was accepted";
    } catch (const Exception &error) {
        EXPECT_EQ(messageOf(error), QStringLiteral("Invalid Label Settings"));
    }
    // The exception must not leave a half-opened window behind in the area.
    EXPECT_TRUE(area.subWindowList().isEmpty());

    TfmLabelRep report;
    // An empty list answers -1, one entry answers itself, and more than one throws.
    EXPECT_EQ(report.GetSinglePassNo(), -1);
    report.SetSinglePassNo(42);
    EXPECT_EQ(report.GetSinglePassNo(), 42);
    // Adding to the request's list makes the count two, which shows that SetSinglePassNo(42) had
    // put its number into that same list.
    report.Request().passengerNos << 43;
    try {
        report.GetSinglePassNo();
        FAIL() << "two travelers answered as one";
    } catch (const Exception &error) {
        EXPECT_EQ(messageOf(error), QStringLiteral("GetSinglePassNo: FPassNoList.Count>1"));
    }
}

// The stored layout has 3 copies (30 labels) and the dialog asks for 1 (10 labels), so the label
// count tells which values a run used.
TEST_F(LabelReportTest, LabelSetupRunsTheLabelsAgainWithTheWindowsValuesAndWritesNothing)
{
    addLayout(1, "T", 3);
    TfmLabelRep *report = OpenLabelReport(&area, *m_manager, {});
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(report->SBLabelSetup->isEnabled());
    const auto before = report->ReportFiler1.Stream();

    // Cancel hands nothing back.
    whenModal<TfmLabelSetup>([](TfmLabelSetup *setup) {
        EXPECT_EQ(setup->cbLabelName->currentText(), QStringLiteral("Layout 1"));
        EXPECT_FALSE(setup->bSave->isEnabled()) << "no rights installed: the layouts are only shown";
        // Changed before cancelling, so that a value leaking out of the dialog would show up as 10
        // labels instead of 30.
        setup->eNoOfCopies->setValue(1);
        setup->bCancel->click();
    });
    report->SBLabelSetup->click();
    EXPECT_EQ(report->ReportFiler1.Stream(), before);
    EXPECT_EQ(report->lLabelCount->text(), QStringLiteral("30"));

    whenModal<TfmLabelSetup>([](TfmLabelSetup *setup) {
        setup->eNoOfCopies->setValue(1);
        setup->bOK->click();
    });
    report->SBLabelSetup->click();
    EXPECT_NE(report->ReportFiler1.Stream(), before);
    EXPECT_EQ(report->CurrLabelRec.NoOfCopies, 1);
    EXPECT_EQ(report->lLabelCount->text(), QStringLiteral("10"));
    // The window now works with one copy while the row in LABELS keeps its three.
    EXPECT_EQ(value("select NOOFCOPIES from LABELS where LABELNO=1").toInt(), 3);
    // One request comes from opening and one from OK; the cancelled dialog adds none.
    EXPECT_EQ(addresses.requests.size(), 2) << "the re-run asks for the addresses again";
}

namespace {

// The pages of PDF file `fileName` as qpdf counts them; -1 when qpdf cannot read it.
int labelPdfPages(const QString &fileName)
{
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), fileName});
    // A failed start or a timeout makes waitForFinished return false. Any non-zero exit gives -1
    // too, and qpdf also uses one for mere warnings.
    if (!qpdf.waitForFinished(30000) || qpdf.exitCode() != 0)
        return -1;
    // The count is printed with a line break, which is trimmed before the conversion.
    return QString::fromLatin1(qpdf.readAllStandardOutput()).trimmed().toInt();
}

} // namespace

TEST_F(LabelReportTest, EachRunSpoolsItsPagesAndCancelLeavesNoPagesAndNoFile)
{
    // Ten addresses, 100 copies each: 1,000 labels on 34 sheets of 3 x 10.
    addLayout(1, "T", 100);
    // Built step by step instead of through OpenLabelReport, because the progress dialog has to be
    // adjusted before the first Preview. The default layout is loaded first, then the shell is
    // set, then the run starts.
    auto *report = new TfmLabelRep(&area);
    ASSERT_TRUE(report->GetDefaultLabel(*m_manager));
    report->SetLabelShell();
    // QProgressDialog normally waits some seconds before it appears; a short run would be over
    // without ever showing it.
    report->dlgProgress->setMinimumDuration(0);
    QStringList counted;
    bool wasShown = false;
    QTimer canceller;
    // A timer of interval zero fires whenever events are processed, so it gets its turn in the
    // middle of Preview. Ticks before the dialog is visible do nothing; the first one after that
    // notes the text, cancels the run and stops the timer, hence exactly one entry in `counted`.
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        if (!report->dlgProgress->isVisible())
            return;
        wasShown = true;
        counted << report->dlgProgress->labelText();
        QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
        report->dlgProgress->grab().save(QStringLiteral(KV_SHOTS_DIR "/label_progress.png"));
        report->dlgProgress->cancel();
        canceller.stop();
    });
    canceller.start(0);
    report->Preview();
    // Needed when the dialog never appeared: a timer still running would cancel the second run
    // below.
    canceller.stop();
    EXPECT_TRUE(wasShown) << "the run showed no progress";
    ASSERT_EQ(counted.size(), 1);
    // The total is known while the run is still going: 1,000 labels by 30 per sheet is 33.3,
    // rounded up to 34.
    EXPECT_TRUE(counted[0].endsWith(QStringLiteral(" of 34"))) << counted[0].toStdString();
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Report Cancelled. Click on Exit.")});
    EXPECT_TRUE(report->ReportCancelled);
    EXPECT_FALSE(report->ReportFiler1.Stream()) << "a cancelled run keeps no pages";
    EXPECT_EQ(report->lLabelCount->text(), QStringLiteral("0"));
    // With an empty name the check for a missing file would pass without proving anything.
    ASSERT_FALSE(report->ResultFileName.isEmpty());
    EXPECT_FALSE(QFile::exists(report->ResultFileName));
    // Looking through the whole folder also catches leftovers under another name than the result
    // file's.
    EXPECT_TRUE(QDir(QFileInfo(report->ResultFileName).path()).entryList(QDir::Files).isEmpty())
        << "the private folder keeps a file of the cancelled run";
    EXPECT_FALSE(report->dlgProgress->isVisible());

    // Run to its end, every sheet is in the run's private result file.
    messages.informations.clear();
    // The same window runs again, so the earlier cancel must not carry over into this run.
    report->Preview();
    EXPECT_TRUE(messages.informations.isEmpty());
    ASSERT_TRUE(report->ReportFiler1.Stream());
    EXPECT_EQ(report->ReportFiler1.Stream()->PageCount(), 34);
    EXPECT_EQ(report->lLabelCount->text(), QStringLiteral("1000"));
    // Counts the sheets in the file on disk, independently of the recorded pages checked above.
    EXPECT_EQ(labelPdfPages(report->ResultFileName), 34);
    EXPECT_FALSE(report->dlgProgress->isVisible());
}

/// The activity windows as far as labels use them: the mailers asked for.
class MailerRecorder final : public ActivityWindowOpener
{
public:
    // The other window requests are accepted and ignored; a test using this recorder does not
    // notice them.
    void CreateNewReminder(qint64, qint64, const QDateTime &) override {}
    void CreateNewToDoReminder(qint64, qint64, const QDateTime &) override {}
    void CreateResCardReminder(qint64, qint64, const QDateTime &) override {}
    void CreateNewNote(qint64, qint64) override {}
    void CreateResCardNote(qint64, qint64) override {}
    // Stored as profile first, then reservation card, which is the order the expected pairs use.
    void CreateNewMailer(qint64 profileNo, qint64 rescardNo) override { mailers.append({profileNo, rescardNo}); }
    void ShowActivity(qint64, int) override {}
    QList<std::pair<qint64, qint64>> mailers;
};

// Changing layouts stays forbidden, while the right to create mailers can be switched from case to
// case through the public flag.
class MailerRights final : public LabelRights
{
public:
    bool MayChangeLayouts() const override { return false; }
    bool MayCreateMailers() const override { return mailers; }
    bool mailers = true;
};

// A mailer is offered when the request names one profile and the right is given. Taking away the
// right, or asking for several profiles with no mailer creator installed, leaves the button
// disabled and the question unasked.
TEST_F(LabelReportTest, PrintingOneProfilesLabelsOffersAMailerAndAManagersRunDoesNot)
{
    addLayout(1, "T", 1);
    MailerRecorder activities;
    MailerRights rights;
    ActivityWindowOpener::SetInstance(&activities);
    LabelRights::SetInstance(&rights);
    // Runs on an early return from an ASSERT as well. It is declared after the two local objects,
    // so it clears the pointers before those objects are destroyed.
    const auto uninstall = qScopeGuard([] {
        ActivityWindowOpener::SetInstance(nullptr);
        LabelRights::SetInstance(nullptr);
    });
    struct Case
    {
        LabelAddressRequest request;
        bool mailersAllowed;
        bool offered;
    };
    LabelAddressRequest single;
    single.singleProfNo = 42;
    LabelAddressRequest manager;
    manager.profileNos = {42, 43};
    const Case cases[] = {{single, true, true}, {single, false, false}, {manager, true, false}};
    for (const Case &c : cases) {
        rights.mailers = c.mailersAllowed;
        // The recorders outlive a round, so they are emptied to compare each case on its own.
        activities.mailers.clear();
        messages.questions.clear();
        TfmLabelRep *report = OpenLabelReport(&area, *m_manager, c.request);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->SBCreateMailer->isEnabled(), c.offered);
        bool printDialog = false;
        whenModal<TfmPrintSetup>([&printDialog](TfmPrintSetup *setup) {
            printDialog = true;
            // The print dialog is cancelled, yet the mailer question is still expected, so the
            // offer does not depend on a finished print.
            setup->bCancel->click();
        });
        report->SBPrint->click();
        EXPECT_TRUE(printDialog);
        const QStringList asked = c.offered ? QStringList{"Do you want to track by creating a mailer?"} : QStringList{};
        EXPECT_EQ(messages.questions, asked);
        // The recorded answer is left as it is and accepts the offer. The request sets just the
        // profile, so the mailer is asked for with 42 and -1 as the reservation card.
        const QList<std::pair<qint64, qint64>> made = c.offered ? QList<std::pair<qint64, qint64>>{{42, -1}}
                                                                : QList<std::pair<qint64, qint64>>{};
        EXPECT_EQ(activities.mailers, made);
        report->close();
    }
}

/// Three clients' addresses, as a manager's results give them to the labels.
class ThreeClients final : public LabelAddresses
{
public:
    // Ignores the request and adds PROFILENO to the rows, which ties a label to its client; the
    // ten addresses above carry no such number.
    QList<LabelAddressRow> Rows(const LabelAddressRequest &) override
    {
        QList<LabelAddressRow> rows;
        for (int no : {31, 32, 33})
            rows << LabelAddressRow{{QStringLiteral("PROFILENO"), QString::number(no)},
                                    {QStringLiteral("NAME"), QStringLiteral("Client%1/Ann").arg(no)},
                                    {QStringLiteral("CITY"), QStringLiteral("Springfield")}};
        return rows;
    }
};

// Follows the labels of three clients through the mailer dialog into ACTIVITY. The profiles
// inserted here have the numbers that ThreeClients returns, so the mailers find their clients.
TEST_F(LabelReportTest, AManagersLabelsMakeOneMailerPerClientThroughTheMailerDialog)
{
    addLayout(1, "T", 1);
    // Emptied so that the plain row count at the end covers nothing but this test's mailers.
    run("delete from ACTIVITY");
    // Clears rows with these numbers first, so that the inserts below do not collide with them.
    run("delete from PROFILE where PROFILENO in (31, 32, 33)");
    for (int no : {31, 32, 33})
        run(QStringLiteral("insert into PROFILE (PROFILENO, NAME, PROFILETYPE_LINKCODE, AGENCY_LINKNO) "
                           "values (%1, 'Client%1/Ann', 'I', 1)")
                .arg(no));
    ThreeClients clients;
    LabelAddresses::SetInstance(&clients);
    MailerRights rights;
    LabelRights::SetInstance(&rights);
    ActivityMailers mailerActivities;
    MailerActivities::SetInstance(&mailerActivities);
    // Includes MailerCreator although it is installed further down, so one guard covers every way
    // out of the test.
    const auto uninstall = qScopeGuard([] {
        LabelRights::SetInstance(nullptr);
        MailerCreator::SetInstance(nullptr);
        MailerActivities::SetInstance(nullptr);
    });
    LabelAddressRequest manager;
    manager.profileNos = {31, 32, 33};

    // Without the mailer dialogs the button stays disabled for many clients.
    TfmLabelRep *report = OpenLabelReport(&area, *m_manager, manager);
    ASSERT_NE(report, nullptr);
    // The right to create mailers is already given, so the missing creator alone keeps the button
    // disabled.
    EXPECT_FALSE(report->SBCreateMailer->isEnabled());
    report->close();

    // Takes a function that builds the sources, not the sources themselves. The connection in them
    // is a borrowed pointer; the fixture's manager keeps owning it.
    MailersOfDialog mailers([this] {
        CreateMailerSources sources;
        sources.connection = m_manager.get();
        sources.loginName = QStringLiteral("AGENT1");
        return sources;
    });
    MailerCreator::SetInstance(&mailers);
    // Opened anew after the creator is installed, so nothing is assumed about a window that was
    // open before.
    report = OpenLabelReport(&area, *m_manager, manager);
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(report->SBCreateMailer->isEnabled());
    QString count;
    whenModal<TfmCreateMailer>([&count](TfmCreateMailer *dialog) {
        // Copied out while the dialog is open, and compared after it has closed.
        count = dialog->eNumRec->text();
        // Typed in small letters while the query below looks for 'LABELS-3': the ID is stored in
        // capitals.
        QTest::keyClicks(dialog->edMailerID, QStringLiteral("labels-3"));
        dialog->btnOK->click();
    });
    report->SBCreateMailer->click();
    EXPECT_EQ(count, "3");
    EXPECT_EQ(value("select count(distinct PROFILE_LINKNO) from ACTIVITY where ACTTYPE_LINKNO = 2 "
                    "and MAILERID = 'LABELS-3' and PROFILE_LINKNO in (31, 32, 33)")
                  .toInt(),
              3);
    // Three distinct clients above and three rows in total here together mean one mailer per
    // client and none besides.
    EXPECT_EQ(value("select count(*) from ACTIVITY").toInt(), 3);
    report->close();
}
