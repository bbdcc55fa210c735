/*
 * Drives the file handoff wizard through its real widgets and checks what leaves it: the
 * tab-separated file, the e-mail, the mailer activities, the summary and the choices stored for
 * the login. The database rows are inserted once for the suite, while each test gets its own
 * session, a three-row grid and a temporary folder. wizard() builds the form on first use and
 * returns the same one until m_wizard is reset, so a test selects its rows first and resets the
 * form when it needs a fresh one. chooseUpToSummary() then walks the steps, and one more click on
 * btnNext finishes the run. Message boxes and the e-mail form are replaced by recorders, whose
 * contents the tests compare.
 */
#include "features/reports/ui/tfmsubmitfilewizard.h"
#include "common/filebytes.h"

#include "client/clientmodulefixture.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/activities/client/activitymailers.h"
#include "features/merge/ui/mailersofdialog.h"
#include "features/merge/ui/tfmcreatemailer.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/client/reportemailform.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using testing_files::fileBytes;

namespace {

/// The lines of a data file without their CR LF ends, each split at its tabs.
QList<QStringList> linesOf(const QByteArray &bytes)
{
    // The bytes "a\tb\r\nc\td\r\n" give the pieces "a\tb\r", "c\td\r" and an empty one, hence two
    // lines of two fields each.
    QList<QStringList> lines;
    for (const QByteArray &line : bytes.split('\n')) {
        // The piece after the final line feed is empty and is no line. A record that is blank
        // apart from its CR would still count, as one empty field.
        if (line.isEmpty())
            continue;
        // A missing CR is reported without stopping the split, so the line then loses its last
        // real character to chopped(1).
        EXPECT_TRUE(line.endsWith('\r'));
        lines << QString::fromLatin1(line.chopped(1)).split(u'\t');
    }
    return lines;
}

/// What the e-mail form was given, and the data file as it lay beside it while the form was open.
struct SentEmail
{
    QString subject;
    QString body;
    QStringList attachments;
    // Holds a copy of the bytes, since the wizard deletes the file before the test can look at it.
    QByteArray attachedFile;
    QFile::Permissions folderPermissions;
    bool plainText = false;
    bool shownWithoutHeader = false;
};

// Stands in for the e-mail form and shows nothing. It writes into a SentEmail owned by the test,
// because the wizard owns the form and the record has to be readable after the form is gone; the
// record must therefore outlive the form.
class RecordedEmailForm final : public ReportEmailForm
{
public:
    explicit RecordedEmailForm(SentEmail &sent) : m_sent(sent) {}
    void HideReportAttachment() override {}
    void AddAttachment(const QString &path) override { m_sent.attachments << path; }
    void SetAttachReport(bool) override {}
    void SetBlindCopies(bool) override {}
    void ShowAdHoc() override {}
    bool AttachmentFolderLockedOnSend() const override { return false; }
    void ForcePlainTextMode() override { m_sent.plainText = true; }
    void SetSubject(const QString &subject) override { m_sent.subject = subject; }
    void SetPlainText(const QString &text) override { m_sent.body = text; }
    // This is the moment at which a user would see the form, so the attachment must exist by now.
    // Its content and its folder's permissions are read here because both are out of reach once
    // the call has returned and the wizard has cleaned up.
    void ShowNoHeader() override
    {
        m_sent.shownWithoutHeader = true;
        // constFirst() needs a non-empty list. Without an attachment the bytes stay empty and the
        // test's own check on the attachment count reports it.
        if (m_sent.attachments.isEmpty())
            return;
        m_sent.attachedFile = fileBytes(m_sent.attachments.constFirst());
        m_sent.folderPermissions = QFileInfo(QFileInfo(m_sent.attachments.constFirst()).absolutePath()).permissions();
    }

private:
    SentEmail &m_sent;
};

// Must equal the USERPROFILENO written as a literal in the suite's USERPROFILE insert; the
// settings are reset and read back by this key.
const qint64 LoginNo = 9100;

} // namespace

/**
 * The "File Handoff" wizard over a profile manager's grid of agency 1's profiles: 10 Whitaker (branch EAST, a
 * primary address, phone and e-mail, "Interest" codes Beach and Golf), 20 West (a branch without ID), 30 None (no
 * branch, no address). The session is the login HANDOFF, whose row keeps the wizard's choices.
 */
class SubmitFileWizardTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ClientModuleFixture::SetUpTestSuite();
        // Rows come before the rows that link to them: branches, profiles, addresses, then the
        // links and codes. Profiles 20 and 30 get no address, communication or marketing rows,
        // which is what the tests for empty fields rely on.
        for (const char *sql : {
                 "insert into BRANCH (BRANCHNO, NAME, BRANCHID, AGENCY_LINKNO) values (7001, 'East', 'EAST', 1)",
                 "insert into BRANCH (BRANCHNO, NAME, BRANCHID, AGENCY_LINKNO) values (7002, 'West', '', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, COURTESYTITLE, FIRSTNAME, LASTNAME, "
                 "SALUTATION, INTERFACEID, BRANCH_LINKNO, AGENCY_LINKNO) values (10, 'I', 'Whitaker/Nora', 'Ms', "
                 "'Nora', 'Whitaker', 'Dear Nora', 'IF10', 7001, 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, BRANCH_LINKNO, AGENCY_LINKNO) "
                 "values (20, 'I', 'West/Ann', 'West', 7002, 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) "
                 "values (30, 'I', 'None/Bo', 'None', 1)",
                 "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, ZIP, COUNTRY, AGENCY_LINKNO) "
                 "values (101, 10, '1 Harbour Street', 'Boston', 'MA', '02110', 'USA', 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                 "values (10, 1, 101, 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, "
                 "AGENCY_LINKNO) values (1, 10, 2, '617-555-0101', 'Y', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, "
                 "AGENCY_LINKNO) values (2, 10, 3, 'nora@example.com', 'Y', 1)",
                 "insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (5, 'Interest', 1)",
                 "insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (51, 5, 'Beach', 1)",
                 "insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (52, 5, 'Golf', 2)",
                 "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) "
                 "values (10, 51, 'Y', 1)",
                 "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) "
                 "values (10, 52, 'Y', 1)",
                 "insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, KSPENABLED, AGENCY_LINKNO) "
                 "values (9100, 'HANDOFF', 1, 'X', 1)",
             })
            run(QString::fromUtf8(sql));
    }

    void SetUp() override
    {
        // The connection comes first, since the session and run() below work on it.
        connectClient(1);
        m_session->SetUserProfileNo(LoginNo);
        m_session->SetUserAuthorization(1);
        // The login's row outlives a test, and finishing a wizard stores its choices there.
        // Without this reset, a test would start with the choices of the one before it.
        run(QStringLiteral("update USERPROFILE set HANDOFFSETTING=null where USERPROFILENO=%1").arg(LoginNo));
        FieldDefs defs;
        defs.add(QStringLiteral("PROFILENO"), ftLargeint);
        m_rows.setFieldDefs(defs);
        m_rows.createDataSet();
        // The row order fixes the numbers used by selectRows(): row 0 is profile 10, row 1 is
        // profile 20 and row 2 is profile 30.
        for (qint64 key : {10, 20, 30}) {
            m_rows.append();
            m_rows.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(key);
            m_rows.post();
        }
        // Appending leaves the cursor on the last row. Going back to the first gives the known
        // position, recNo 1, that a test compares after the export has walked the rows.
        m_rows.first();
        m_grid.SetDataSource(&m_rows);
        ASSERT_TRUE(m_dir.isValid());
    }

    void TearDown() override
    {
        // The wizard goes first because its sources hold a plain pointer to the connection
        // manager, which must not be gone while the form still exists.
        m_wizard.reset();
        // The factory is global and may hold a reference to a record on a test's stack, so it must
        // not stay installed for the next test.
        ReportEmailForms::SetFactory({});
        disconnectClient();
    }

    TfmSubmitFileWizard::Sources sources(const QString &login = QStringLiteral("HANDOFF")) const
    {
        TfmSubmitFileWizard::Sources sources;
        sources.connection = m_manager.get();
        sources.loginName = login;
        sources.userName = QStringLiteral("Hana Doff");
        // Branch 7002 is listed with a null ID, so a profile of that branch takes the default
        // branch ID just like a profile without a branch.
        sources.branchIds = {{7001, QStringLiteral("EAST")}, {7002, QString()}};
        sources.marketingCategories = {{5, QStringLiteral("Interest")}};
        // Captures nothing, so the wizard may keep it for as long as it likes; each call reads one
        // code, for example 51 gives "Beach".
        sources.codeValueOf = [](qint64 codeNo) {
            return value(QStringLiteral("select CODEVALUE from MARKETINGCODE where CODENO=%1").arg(codeNo)).toString();
        };
        sources.mayCreateMailers = true;
        return sources;
    }

    TfmSubmitFileWizard &wizard(const QString &login = QStringLiteral("HANDOFF"))
    {
        // The login counts only when the form is built. While a wizard exists, a call with another
        // login returns the existing form, so m_wizard has to be reset first.
        if (!m_wizard) {
            m_wizard = std::make_unique<TfmSubmitFileWizard>(sources(login));
            m_wizard->SetCurrentGrid(&m_grid);
            m_wizard->show();
        }
        return *m_wizard;
    }

    void selectRows(const QList<int> &rows)
    {
        // The selection is replaced, not extended: each select() below adds one whole row, and
        // without clearing, rows of an earlier call would stay in.
        m_grid.clearSelection();
        for (int row : rows)
            m_grid.selectionModel()->select(m_grid.model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    /**
     * The agent's default branch ID, "What Interest" from Interest and the caret, then on to the summary; she
     * stops where the wizard keeps her.
     */
    void chooseUpToSummary(const QString &branchId, int delivery, const QString &fileName = {})
    {
        TfmSubmitFileWizard &form = wizard();
        form.cbBranchID->setEditText(branchId);
        form.btnNext->click();
        // A rejected branch ID leaves the form on the first step. Going on would click Next there
        // again and record the same message twice, where the test expects it once.
        if (form.StepNo() != TfmSubmitFileWizard::Step2)
            return;
        // The marketing boxes count from 0 while the stored keys count from 1, so cbMark[4] is
        // MARKCAT5, the "What Interest" column. Index 0 is no category and index 1 is "1.
        // Interest".
        form.cbMark[4]->setCurrentIndex(1);
        form.btnNext->click();
        form.cbDelivery->setCurrentIndex(delivery);
        form.edDataFileName->setText(fileName);
        // Reaches the summary if the file name is accepted, otherwise the form stays on the third
        // step. Nothing is exported yet.
        form.btnNext->click();
    }

    QString stored() const
    {
        return value(QStringLiteral("select HANDOFFSETTING from USERPROFILE where USERPROFILENO=%1").arg(LoginNo))
            .toString();
    }

    RecordingMessagePresenter m_messages;
    DataSet m_rows;
    TOPDBGrid m_grid;
    QTemporaryDir m_dir;
    // Declared after the grid and the rows it shows, so it is destroyed before them even if
    // TearDown has not reset it.
    std::unique_ptr<TfmSubmitFileWizard> m_wizard;
};

TEST_F(SubmitFileWizardTest, ThreeSelectedProfilesGiveAHeaderAndThreeLinesWithTheDefaultBranchWhereTheyHaveNone)
{
    // Selected before wizard() is first called, so the form is handed a grid that already has its
    // selection.
    selectRows({0, 1, 2});
    wizard().rbSelected->setChecked(true);
    const QString fileName = m_dir.filePath(QStringLiteral("handoff.txt"));
    chooseUpToSummary(QStringLiteral("HQ"), 0, fileName);
    ASSERT_EQ(wizard().StepNo(), TfmSubmitFileWizard::SummaryStep);
    EXPECT_EQ(wizard().btnNext->text(), QStringLiteral("Finish"));
    wizard().btnNext->click();

    EXPECT_EQ(m_messages.errors, QStringList());
    const QList<QStringList> lines = linesOf(fileBytes(fileName));
    // One header and three profiles. The assertion is fatal because the lines are indexed up to 3
    // below.
    ASSERT_EQ(lines.size(), 4);
    for (const QStringList &line : lines)
        EXPECT_EQ(line.size(), 24) << line.join(u'|').toStdString();
    EXPECT_EQ(lines.at(0).mid(0, 5), (QStringList{QStringLiteral("Branch ID"), QStringLiteral("Interface ID"),
                                                  QStringLiteral("Profile Record #"), QStringLiteral("Courtesy Title"),
                                                  QStringLiteral("First Name")}));
    // The seven marketing columns take 17 to 23, so cbMark[4] lands in 17 + 4 = 21.
    EXPECT_EQ(lines.at(0).at(21), QStringLiteral("What Interest"));
    EXPECT_EQ(lines.at(1).mid(0, 8), (QStringList{QStringLiteral("EAST"), QStringLiteral("IF10"), QStringLiteral("10"),
                                                  QStringLiteral("Ms"), QStringLiteral("Nora"),
                                                  QStringLiteral("Whitaker"), QStringLiteral("Dear Nora"),
                                                  QStringLiteral("1 Harbour Street")}));
    // The address block runs from column 7, the street, to column 13, the country; this checks its
    // last four fields.
    EXPECT_EQ(lines.at(1).mid(10, 4), (QStringList{QStringLiteral("Boston"), QStringLiteral("MA"), QStringLiteral("02110"),
                                                   QStringLiteral("USA")}));
    EXPECT_EQ(lines.at(1).mid(14, 3), (QStringList{QStringLiteral("617-555-0101"), QStringLiteral("nora@example.com"),
                                                   QString()}));
    // Both checked codes of category 5 share one field, joined by the caret that is the default
    // sub-delimiter, in their SORTNO order.
    EXPECT_EQ(lines.at(1).at(21), QStringLiteral("Beach^Golf")) << "the codes of the chosen category";
    EXPECT_EQ(lines.at(1).at(20), QString()) << "a field without category stays empty";
    struct Case
    {
        int line;
        const char *branchId;
        const char *profileNo;
    };
    for (const Case &c : {Case{2, "HQ", "20"}, Case{3, "HQ", "30"}}) {
        SCOPED_TRACE(c.profileNo);
        EXPECT_EQ(lines.at(c.line).at(0), QLatin1String(c.branchId)) << "no branch, or a branch without ID";
        EXPECT_EQ(lines.at(c.line).at(2), QLatin1String(c.profileNo));
        EXPECT_EQ(lines.at(c.line).mid(7, 7), QStringList(7, QString())) << "seven empty address fields";
        EXPECT_EQ(lines.at(c.line).at(21), QString());
    }

    const QStringList summary = wizard().SummaryLines();
    // Guards the size() - 2 index below: the progress heading and the count are the last two lines
    // after a finished run.
    ASSERT_GE(summary.size(), 2);
    EXPECT_EQ(summary.constLast(), QStringLiteral("Count = 3"));
    EXPECT_EQ(summary.at(summary.size() - 2), QStringLiteral("** Progress Summary **"));
    EXPECT_TRUE(summary.contains(QStringLiteral("What Interest = 1. Interest")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Data File Name: ") + fileName));
    // After Finish the run can be neither repeated nor changed: both step buttons are off and
    // Cancel has become Close.
    EXPECT_EQ(wizard().btnCancel->text(), QStringLiteral("Close"));
    EXPECT_FALSE(wizard().btnNext->isEnabled());
    EXPECT_FALSE(wizard().btnPrevious->isEnabled());
    EXPECT_EQ(m_rows.recNo(), 1) << "the grid's row as it was";
    EXPECT_EQ(stored(), wizard().Settings().toText()) << "the choices kept for the login";
    EXPECT_TRUE(stored().contains(QStringLiteral("MARKCAT5=1\r\n")));
}

// With no selection and the default choice of rows, all three profiles are exported. Leaving out
// the profile information drops 14 columns, 3 to 16, so 24 becomes 10: three leading columns and
// seven marketing ones.
TEST_F(SubmitFileWizardTest, CurrentResultsCoverEveryRowAndTheProfileColumnsGoWithTheBox)
{
    struct Case
    {
        bool includeProfileInfo;
        int columns;
    };
    for (const Case &c : {Case{true, 24}, Case{false, 10}}) {
        SCOPED_TRACE(c.includeProfileInfo);
        // A new form is needed for each round, since a finished one cannot run again. The second
        // one loads the choices the first has stored, and setChecked() then overrides the stored
        // setting of the box.
        m_wizard.reset();
        m_grid.clearSelection();
        wizard().chIncProfInfo->setChecked(c.includeProfileInfo);
        EXPECT_EQ(wizard().cbAddress->isEnabled(), c.includeProfileInfo);
        EXPECT_EQ(wizard().cbMonth->isEnabled(), c.includeProfileInfo);
        const QString fileName = m_dir.filePath(QStringLiteral("current-%1.txt").arg(c.columns));
        chooseUpToSummary(QStringLiteral("HQ"), 0, fileName);
        wizard().btnNext->click();
        const QList<QStringList> lines = linesOf(fileBytes(fileName));
        ASSERT_EQ(lines.size(), 4);
        for (const QStringList &line : lines)
            EXPECT_EQ(line.size(), c.columns);
        EXPECT_EQ(lines.at(0).constLast(), QStringLiteral("Client Status"));
        // Counted from the end, the interest column keeps its place: 24 - 3 = 21 with the profile
        // columns and 10 - 3 = 7 without them.
        EXPECT_EQ(lines.at(1).at(c.columns - 3), QStringLiteral("Beach^Golf"));
        EXPECT_EQ(wizard().SummaryLines().constLast(), QStringLiteral("Count = 3"));
    }
}

// Each case names the step where the wizard must stop and the one message it must give. Two spaces
// count as a blank branch ID. With delivery 1 the file name is made from the branch ID, so a slash
// or a parent folder in it is refused at the third step, although no file name was typed.
TEST_F(SubmitFileWizardTest, EachStepKeepsTheAgentUntilItsInputIsRight)
{
    struct Case
    {
        const char *name;
        QString branchId;
        int delivery;
        QString fileName;
        int stopsAt;
        QString message;
    };
    const QString file = m_dir.filePath(QStringLiteral("any.txt"));
    const Case cases[] = {
        {"blank branch", QStringLiteral("  "), 0, file, TfmSubmitFileWizard::Step1,
         QStringLiteral("Branch ID must not be BLANK.")},
        {"no file name", QStringLiteral("HQ"), 0, QString(), TfmSubmitFileWizard::Step3,
         QStringLiteral("Invalid file name.")},
        {"branch leaving the folder", QStringLiteral("../up"), 1, QString(), TfmSubmitFileWizard::Step3,
         QStringLiteral("Invalid file name.")},
        {"branch with a slash", QStringLiteral("a/b"), 1, QString(), TfmSubmitFileWizard::Step3,
         QStringLiteral("Invalid file name.")},
        {"all given", QStringLiteral("HQ"), 0, file, TfmSubmitFileWizard::SummaryStep, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_wizard.reset();
        // The presenter keeps adding to its list, so messages of earlier cases would break the
        // exact comparison below.
        m_messages.informations.clear();
        chooseUpToSummary(c.branchId, c.delivery, c.fileName);
        EXPECT_EQ(wizard().StepNo(), c.stopsAt);
        EXPECT_EQ(m_messages.informations, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    // The last case got as far as the summary with a valid path, but Finish was not clicked.
    EXPECT_FALSE(QFile::exists(file)) << "nothing is written before Finish";
}

TEST_F(SubmitFileWizardTest, AnEmailedFileIsNamedForTheBranchAndIsGoneOnceTheEmailIsDone)
{
    SentEmail sent;
    // The factory holds a reference to the local record; TearDown removes the factory before
    // another test can use it.
    ReportEmailForms::SetFactory([&sent] { return std::make_unique<RecordedEmailForm>(sent); });
    chooseUpToSummary(QStringLiteral("MAIN OFFICE"), 1);
    ASSERT_EQ(wizard().StepNo(), TfmSubmitFileWizard::SummaryStep);
    EXPECT_FALSE(wizard().edDataFileName->isVisibleTo(&wizard()));
    wizard().btnNext->click();

    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_TRUE(sent.plainText);
    EXPECT_TRUE(sent.shownWithoutHeader);
    // The name is "Submit_", the branch ID with its space turned into an underscore, and ".txt";
    // it serves as both subject and attachment name.
    EXPECT_EQ(sent.subject, QStringLiteral("Submit_MAIN_OFFICE.txt"));
    ASSERT_EQ(sent.attachments.size(), 1);
    const QFileInfo attached(sent.attachments.constFirst());
    EXPECT_EQ(attached.fileName(), QStringLiteral("Submit_MAIN_OFFICE.txt"));
    EXPECT_TRUE(sent.folderPermissions.testFlag(QFile::ReadOwner));
    EXPECT_FALSE(sent.folderPermissions & (QFile::ReadOther | QFile::ReadGroup)) << "a folder of the user's own";
    // The bytes were copied while the form was open: a header and the three profiles, as nothing
    // was selected.
    EXPECT_EQ(linesOf(sent.attachedFile).size(), 4);
    EXPECT_FALSE(attached.exists()) << "removed once the e-mail is done";
    // The body ends as the finished summary does, so the export has been counted before the e-mail
    // is shown.
    EXPECT_TRUE(sent.body.endsWith(QStringLiteral("Count = 3"))) << sent.body.toStdString();
    EXPECT_TRUE(stored().contains(QStringLiteral("DELIVERY=1")));
}

TEST_F(SubmitFileWizardTest, TheMailerRecordsOneMailerPerSelectedProfile)
{
    // The final count covers the whole table, so activities left by other tests have to go first.
    run(QStringLiteral("delete from ACTIVITY"));
    ActivityMailers mailerActivities;
    MailerActivities::SetInstance(&mailerActivities);
    MailersOfDialog mailers([this] {
        CreateMailerSources sources;
        sources.connection = m_manager.get();
        sources.loginName = QStringLiteral("HANDOFF");
        return sources;
    });
    MailerCreator::SetInstance(&mailers);
    // Declared after both objects, so it runs before they are destroyed and the global pointers
    // are cleared while their targets still exist. It also runs when a fatal assertion leaves the
    // test early.
    const auto uninstall = qScopeGuard([] {
        MailerCreator::SetInstance(nullptr);
        MailerActivities::SetInstance(nullptr);
    });
    // Rows 2 and 0 are profiles 30 and 10; profile 20 must get no mailer.
    selectRows({2, 0});
    wizard().rbSelected->setChecked(true);
    EXPECT_FALSE(wizard().btnCreateMailer->isEnabled()) << "not before the summary";
    chooseUpToSummary(QStringLiteral("HQ"), 0, m_dir.filePath(QStringLiteral("mailer.txt")));
    ASSERT_TRUE(wizard().btnCreateMailer->isEnabled());
    QString count;
    // Has to be set up before the click, because the click opens a modal dialog and returns once
    // that dialog is closed. The count is copied out, as the dialog may not be read afterwards.
    whenModal<TfmCreateMailer>([&count](TfmCreateMailer *dialog) {
        count = dialog->eNumRec->text();
        QTest::keyClicks(dialog->edMailerID, QStringLiteral("handoff-2"));
        dialog->btnOK->click();
    });
    wizard().btnCreateMailer->click();
    EXPECT_EQ(count, QStringLiteral("2"));
    // The ID was typed in lower case and is stored in capitals. This counts the right rows, and
    // the total below shows that there are no others.
    EXPECT_EQ(value("select count(*) from ACTIVITY where ACTTYPE_LINKNO = 2 and MAILERID = 'HANDOFF-2' "
                    "and PROFILE_LINKNO in (10, 30)")
                  .toInt(),
              2);
    EXPECT_EQ(value("select count(*) from ACTIVITY").toInt(), 2);
}

TEST_F(SubmitFileWizardTest, TheLoginsStoredChoicesComeBackAndAMissingLoginIsSaid)
{
    // The doubled quotes are SQL escapes, so the column holds SUBDELIM='|' and a quoted file name.
    // BRANCHID, ADDRIDX and the MARKCAT keys hold list positions: BRANCHID=0 selects EAST, and
    // MARKCAT2=1 selects Interest in cbMark[1].
    run(QStringLiteral("update USERPROFILE set HANDOFFSETTING='INCPROFINFO=TRUE\r\nADDRIDX=3\r\nBRANCHID=0\r\n"
                       "SUBDELIM=''|''\r\nMARKCAT2=1\r\nDELIVERY=0\r\nFILENAME=''%1''\r\n' where USERPROFILENO=%2")
            .arg(m_dir.filePath(QStringLiteral("kept.txt")))
            .arg(LoginNo));
    TfmSubmitFileWizard &form = wizard();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(form.cbAddress->currentIndex(), 3);
    EXPECT_EQ(form.cbBranchID->currentText(), QStringLiteral("EAST"));
    EXPECT_EQ(form.edSubDelim->text(), QStringLiteral("|"));
    EXPECT_EQ(form.cbMark[1]->currentText(), QStringLiteral("1. Interest"));
    EXPECT_EQ(form.cbMark[4]->currentIndex(), 0);
    EXPECT_EQ(form.cbDelivery->currentIndex(), 0);
    EXPECT_EQ(form.edDataFileName->text(), m_dir.filePath(QStringLiteral("kept.txt")));
    // Three clicks lead through the steps to the summary on the stored choices alone, and the
    // fourth finishes.
    form.btnNext->click();
    form.btnNext->click();
    form.btnNext->click();
    form.btnNext->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    // Saving writes the full set of keys, so marketing keys absent from the loaded text come back
    // as 0.
    EXPECT_EQ(stored(), QStringLiteral("INCPROFINFO=TRUE\r\nADDRIDX=3\r\nBRANCHID=0\r\nSUBDELIM='|'\r\nMARKCAT1=0\r\n"
                                       "MARKCAT2=1\r\nMARKCAT3=0\r\nMARKCAT4=0\r\nMARKCAT5=0\r\nMARKCAT6=0\r\n"
                                       "MARKCAT7=0\r\nDELIVERY=0\r\n"))
        << "the file name is read, never written";
    EXPECT_EQ(linesOf(fileBytes(m_dir.filePath(QStringLiteral("kept.txt")))).size(), 4);

    // Without the reset, wizard() would return the form of HANDOFF and ignore the new login.
    m_wizard.reset();
    m_messages.errors.clear();
    wizard(QStringLiteral("GHOST"));
    EXPECT_EQ(m_messages.errors, QStringList{QStringLiteral("Login Does Not Exist")});
}

TEST_F(SubmitFileWizardTest, TheSummaryIsCopiedAndPrintedAndClosingBeforeFinishIsAsked)
{
    chooseUpToSummary(QStringLiteral("HQ"), 0, m_dir.filePath(QStringLiteral("summary.txt")));
    const QStringList summary = wizard().SummaryLines();
    // Fatal, because the first lines are read by index. The choices are already listed here,
    // before Finish has added its progress lines.
    ASSERT_GE(summary.size(), 6);
    EXPECT_TRUE(summary.at(0).startsWith(QStringLiteral("Date/Time: ")));
    EXPECT_EQ(summary.at(1), QStringLiteral("User Name: Hana Doff (HANDOFF)"));
    EXPECT_EQ(summary.at(2), QString(44, u'-'));
    EXPECT_TRUE(summary.contains(QStringLiteral("Sub-delimiter \"^\"")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Branch ID: HQ")));

    wizard().btnCopy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), wizard().mmSummary->toPlainText());

    // Printing to a PDF file needs no printer on the machine, and the leading "%PDF" shows that a
    // document was really written.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = m_dir.filePath(QStringLiteral("summary.pdf"));
    printer.setOutputFileName(pdf);
    wizard().PrintSummary(printer);
    EXPECT_TRUE(fileBytes(pdf).startsWith("%PDF"));

    // The wizard has not finished, so Cancel asks first. No leaves it open after exactly one
    // question; Yes closes it on the second click.
    m_messages.answer = QMessageBox::No;
    wizard().btnCancel->click();
    EXPECT_EQ(m_messages.questions, QStringList{QStringLiteral("Close?")});
    EXPECT_TRUE(wizard().isVisible());
    m_messages.answer = QMessageBox::Yes;
    wizard().btnCancel->click();
    EXPECT_FALSE(wizard().isVisible());
}
