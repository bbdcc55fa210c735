// The profile detail report recorded over seeded profiles: its sections, their row limits and layouts, the
// section choice the login keeps, the report choice of the profile window and the statements a run prepares.

#include "client/clientmodulefixture.h"
#include "data/cardnumbers.h"
#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "data/rijndaelcipher.h"
#include "features/profiles/client/profilecommandopeners.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/ui/profiledetailreportopener.h"
#include "features/reports/ui/tfmprofdetailrep.h"
#include "features/reports/ui/tfmprofdetailrepoptions.h"
#include "features/reports/ui/tfmselectprofrep.h"
#include "platform/timezoneutils.h"
#include "render/recordedreport.h"
#include "util/environmentkeys.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Pages are numbered from 1 here. A number past the end gives an empty list, because value()
// returns a default page instead of failing.
QList<RecordedStep> detailPageTexts(const RecordedReport &report, int page)
{
    QList<RecordedStep> texts;
    for (const RecordedStep &step : report.Pages.value(page - 1))
        if (step.kind == RecordedStep::Kind::Text && !step.text.isEmpty())
            texts << step;
    return texts;
}

// Joins the texts of all pages in recorded order. A text printed on several pages appears several
// times.
QStringList detailReportTexts(const RecordedReport &report)
{
    QStringList texts;
    for (int page = 1; page <= report.PageCount(); ++page)
        for (const RecordedStep &step : detailPageTexts(report, page))
            texts << step.text;
    return texts;
}

// Finds the nth step with exactly this text, 0 being the first. The countdown runs only on a
// match, since && skips it otherwise. The result points into `texts`, so the caller must keep that
// list alive and unchanged, which is why the tests hold it in a local variable.
const RecordedStep *detailTextStep(const QList<RecordedStep> &texts, const QString &text, int occurrence = 0)
{
    for (const RecordedStep &step : texts)
        if (step.text == text && occurrence-- == 0)
            return &step;
    return nullptr;
}

/// The texts printed on the line of `anchor` (its top), left to right.
QStringList detailLineTexts(const QList<RecordedStep> &texts, const RecordedStep &anchor)
{
    QList<RecordedStep> line;
    // Tops are floating-point numbers, so cells count as one line when they differ by less than
    // 0.01.
    for (const RecordedStep &step : texts)
        if (std::abs(step.box.top() - anchor.box.top()) < 0.01)
            line << step;
    // Steps come in the order they were drawn, which need not be the order on paper, so they are
    // sorted by their left edge.
    std::sort(line.begin(), line.end(), [](const RecordedStep &a, const RecordedStep &b) { return a.box.left() < b.box.left(); });
    QStringList words;
    for (const RecordedStep &step : line)
        words << step.text;
    return words;
}

/// Runs `dialog`'s exec() and answers it with `answer` once it shows.
void answerNextModal(const std::function<void(QWidget *)> &answer)
{
    // Fires once, at the first turn of an event loop. It must therefore be armed right before the
    // call that opens the dialog, and if no modal dialog is active at that moment the answer is
    // dropped.
    QTimer::singleShot(0, [answer] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog)
            answer(dialog);
    });
}

constexpr qint64 DetailClient = 1, DetailCorporate = 2;

} // namespace

// Seeds two profiles and builds reports over them. Most rows are inserted once for the suite and
// shared, while the cards that need a cipher key, the card type list and the login are set up for
// each test and cleared again after it.
class ProfileDetailReportTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The base class sets up first, as the inserts below need its database.
        ClientModuleFixture::SetUpTestSuite();
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) "
                 "values (1, 'I', 'Adams Ann', 'Ann', 'Adams', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (2, 'C', 'Brown Corp', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (501, 'V', 'Air One', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (502, 'V', 'Air Two', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
                 "values (1, 1, 2, 'Y', '555-1', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
                 "values (2, 1, 1, 'N', '555-2', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
                 "values (3, 2, 3, 'Y', 'office@brown.example', 1)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, STATE, ZIP, AGENCY_LINKNO) "
                 "values (21, '1 Main St', 'Leeds', 'WY', 'LS1', 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) values (1, 21, 1, 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, SMOKING, AGENCY_LINKNO) values (31, 'Ann Adams', 'X', 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (32, 'Bob Adams', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) values (1, 31, 'Y', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) values (1, 32, 'N', 1)",
                 "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
                 "values (4, 31, 3, 'Y', 'ann@adams.example', 1)",
                 "insert into PASPREFVENDOR (PASSENGER_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) "
                 "values (32, 501, 1, 1)",
                 "insert into PASPREFVENDOR (PASSENGER_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) "
                 "values (32, 502, 1, 1)",
                 "insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, MONTHDAY, YEARMONTHDAY, DESCRIPTION, AGENCY_LINKNO) "
                 "values (41, 1, '0704', '????0704', 'Parade', 1)",
                 "insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (1, 'Interests', 1)",
                 "insert into ACTIVITY (ACTIVITYNO, PROFILE_LINKNO, ACTTYPE_LINKNO, USERNAME, SUBJECT, ISTODO, AGENCY_LINKNO) "
                 "values (70, 1, 0, 'ADMIN', 'Call back', 'Y', 1)",
                 "insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, AGENCY_LINKNO) "
                 "values (70, 70, '2026-03-10 00:30:00', 1)",
                 "insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, CARDTYPE_LINKNO, AGENCY_LINKNO) "
                 "values (82, 1, 'AC123456', 1, 1)",
             })
            run(QLatin1String(sql));
        // Six codes, numbered 11 (Golf) to 16 (Jazz), all checked for profile 1. The report puts
        // four on a line, so six are enough to force a second line.
        const char *const codes[] = {"Golf", "Opera", "Ski", "Sail", "Wine", "Jazz"};
        for (int i = 0; i < 6; ++i) {
            run(QStringLiteral("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (%1, 1, '%2', %1)")
                    .arg(11 + i)
                    .arg(QLatin1String(codes[i])));
            run(QStringLiteral("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) "
                               "values (1, %1, 'Y', 1)")
                    .arg(11 + i));
        }
        // Mailer 1 to Mailer 5 get the numbers 61 to 65 and the dates 1 to 5 January 2026, so a
        // higher number means a newer mailer. The tests rely on that when they expect only 5, 4
        // and 3.
        for (int day = 1; day <= 5; ++day) {
            run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, PROFILE_LINKNO, ACTTYPE_LINKNO, USERNAME, SUBJECT, "
                               "AGENCY_LINKNO) values (%1, 1, 2, 'ADMIN', 'Mailer %2', 1)")
                    .arg(60 + day)
                    .arg(day));
            run(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, AGENCY_LINKNO) "
                               "values (%1, %1, '2026-01-0%2 12:00:00', 1)")
                    .arg(60 + day)
                    .arg(day));
        }
    }

    void SetUp() override
    {
        // Connected before the cards are written, because enciphering needs the key that m_session
        // holds.
        connectClient(1);
        enciphered(81, QStringLiteral("4111111111111111").toUtf8(), true);
        // Five bytes are no whole cipher block: the stored value cannot be deciphered.
        enciphered(83, QByteArray("\x01\x02\x03\x04\x05", 5), false);
        // Gives the report the type code VI, which the cards test expects in front of the masked
        // number.
        SetCardTypeList({{QStringLiteral("VI"), 41}});
        // The section choice is stored by login, so the process id in the name keeps test
        // processes running side by side from reading each other's choice.
        m_keys.SetLoginName(QStringLiteral("DETAILREP%1").arg(QCoreApplication::applicationPid()));
    }

    void TearDown() override
    {
        ClearCardTypeList();
        // The first test switches the zone to New York. The setting is shared by the whole
        // process, so it is put back here for whatever runs next.
        TimeZoneUtils::SetLocalTimeZone(QTimeZone::systemTimeZone());
        // Only the cards that SetUp inserts are removed; otherwise the next SetUp would insert 81
        // and 83 a second time. Card 82 belongs to the suite and stays.
        run(QStringLiteral("delete from CC where CCNO in (81, 83)"));
        disconnectClient();
        run(QStringLiteral("delete from PROFILECROSSREF"));
    }

    /// A credit card of the client, its number enciphered with the agency key (or, unciphered, bytes as they are).
    void enciphered(qint64 ccNo, const QByteArray &number, bool cipher)
    {
        // The real number goes into NUMBERENCRYPT, while CCNUMBER holds just 'XXXX'. A report that
        // shows the last digits must therefore have deciphered the stored bytes.
        QBuffer stored;
        stored.open(QIODevice::ReadWrite);
        if (cipher)
            EncryptStringToStream(QString::fromUtf8(number), m_session->CipherKey128(), stored);
        else
            stored.write(number);
        FbTransaction transaction(database());
        FbStatement insert(database(), transaction,
                           QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, NUMBERENCRYPT, CARDTYPE_LINKNO, "
                                          "AGENCY_LINKNO) values (:CCNo, 1, 'XXXX', :Cipher, 0, 1)"));
        insert.bindValue("CCNo", ccNo);
        insert.bindValue("Cipher", stored.data());
        insert.execute(transaction);
        // Committed at once, so that the report can read the card from a transaction of its own.
        transaction.commit();
    }

    // Builds settings with just the given sections on. Each flag is named in the list below and
    // cleared first, so the result does not depend on the defaults; a section flag added to the
    // type has to be added here too, or it keeps its default in these tests.
    static TDetailSectionSettings onlyThese(std::initializer_list<bool TDetailSectionSettings::*> members)
    {
        TDetailSectionSettings settings;
        for (bool TDetailSectionSettings::*member :
             {&TDetailSectionSettings::PrintGeneralInfo, &TDetailSectionSettings::PrintPassengerInfo,
              &TDetailSectionSettings::PrintPNR, &TDetailSectionSettings::PrintMarketing,
              &TDetailSectionSettings::PrintProfileRemarks, &TDetailSectionSettings::PrintCards,
              &TDetailSectionSettings::PrintActivites, &TDetailSectionSettings::PrintResCards,
              &TDetailSectionSettings::PrintTravelHistory, &TDetailSectionSettings::PrintMoreFields,
              &TDetailSectionSettings::PrintGroups})
            settings.*member = false;
        for (bool TDetailSectionSettings::*member : members)
            settings.*member = true;
        return settings;
    }

    /// The report of the profiles `keys` as the profile manager's result.
    std::unique_ptr<TfmProfDetailRep> reportOf(const QList<qint64> &keys, const TDetailSectionSettings &sections)
    {
        // Sets up the same selection twice: as in-memory rows behind a grid and as the text of a
        // query. For the keys 1 and 2 the condition reads "P.PROFILENO IN (1,2)". The report gets
        // the addresses of `rows` and `grid`, which are members of the fixture, so it must be gone
        // before the fixture is.
        FieldDefs defs;
        defs.add(QStringLiteral("PROFILENO"), ftLargeint);
        // A test may build several reports one after another, so the data set left by the previous
        // one is closed before it gets its fields again.
        rows.close();
        rows.setFieldDefs(defs);
        rows.createDataSet();
        QStringList numbers;
        for (qint64 key : keys) {
            rows.append();
            rows.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(key);
            rows.post();
            numbers << QString::number(key);
        }
        // Appending leaves the cursor on the last row; a run over all profiles has to begin at the
        // first.
        rows.first();
        grid.SetDataSource(&rows);
        auto report = std::make_unique<TfmProfDetailRep>(*m_manager);
        // The statement is passed in pieces, with each keyword as an entry of its own followed by
        // what belongs to it.
        report->SetCurrentQuery(&rows, QStringList{QStringLiteral("SELECT"), QStringLiteral("P.PROFILENO"),
                                                   QStringLiteral("FROM"), QStringLiteral("PROFILE P"),
                                                   QStringLiteral("WHERE"),
                                                   QStringLiteral("P.PROFILENO IN (%1)").arg(numbers.join(u','))});
        report->SetCurrentGrid(&grid);
        report->dmProfRep().SetForceCurrentView(true);
        report->dmProfRep().SetIsCurrentView(true);
        report->SetRepTitle(QStringLiteral("Profile Detail Report"));
        report->SetLoginName(QStringLiteral("ADMIN"));
        report->DetailSectionSettings = sections;
        return report;
    }

    // Runs the report and returns the recording. The stream is held by the report's filer, so the
    // reference is good only as long as the report lives.
    static const RecordedReport &recorded(TfmRPPBasePrevRep &report)
    {
        report.ReportFiler1.Execute();
        return *report.ReportFiler1.Stream();
    }

    // Supplies what the opener asks its host for. The callbacks capture the fixture and read its
    // members when they are called, so the context must not outlive the test. The two arguments
    // decide which of the two reports the login may run.
    ProfileDetailReports::Context contextOf(bool detail, bool survey)
    {
        ProfileDetailReports::Context context;
        context.connection = [this] { return m_manager.get(); };
        context.mayRun = [](const QString &) { return true; };
        context.mayRunDetail = [detail] { return detail; };
        context.mayRunSurvey = [survey] { return survey; };
        context.loginName = [] { return QStringLiteral("ADMIN"); };
        context.userOptions = [this] { return UserOptions(m_keys); };
        context.countryCode = [] { return TCountryCodeType::Ver_US; };
        context.displayMembershipId = [] { return false; };
        context.displayAssociateId = [] { return false; };
        // Set only when the survey is allowed. It opens nothing and just notes the profile number,
        // so a test can see that the call arrived.
        if (survey)
            context.clientSurvey = [this](QWidget *, qint64 profileNo) { m_surveyed = profileNo; };
        return context;
    }

    // Declared before the grid that shows it: members are destroyed in reverse order, so the grid
    // goes while its rows still exist.
    DataSet rows;
    TOPDBGrid grid;
    EnvironmentKeys m_keys;
    qint64 m_surveyed = 0;
};

TEST_F(ProfileDetailReportTest, the_sections_print_their_rows_by_the_layout_and_limits_of_each)
{
    using S = TDetailSectionSettings;
    // The to-do is stored as 2026-03-10 00:30. Read as UTC and shifted to New York, four hours
    // behind on that day, it would become 9 March 20:30. Expecting 10 March thus proves that the
    // stored date is printed unshifted.
    TimeZoneUtils::SetLocalTimeZone(QTimeZone("America/New_York"));
    // Formatted with the default locale, so the expected text follows the settings of the machine
    // that runs the test.
    const QString todoDate = QLocale().toString(QDate(2026, 3, 10), QLocale::ShortFormat);
    struct Case
    {
        const char *name;
        TDetailSectionSettings sections;
        TCountryCodeType edition;
        QStringList present;
        QStringList absent;
    };
    // The asterisk marks a primary entry: 555-1 is primary and gives "*Phone:", 555-2 is not and
    // gives "Fax:". Of the 16 digits of card 81 only the last four remain, behind twelve X. Card
    // 82 has no enciphered number and prints as stored, and the five bytes of card 83 come out as
    // "(unreadable)".
    const Case cases[] = {
        {"general information of a leisure client",
         onlyThese({&S::PrintGeneralInfo}),
         TCountryCodeType::Ver_US,
         {QStringLiteral("General Information"), QStringLiteral("L"), QStringLiteral("Leeds, WY LS1"),
          QStringLiteral("*Phone:"), QStringLiteral("Fax:"), QStringLiteral("*E-mail:"),
          QStringLiteral("ann@adams.example"), QStringLiteral("JUL"), QStringLiteral("04"), QStringLiteral("????")},
         {QStringLiteral("Leeds WY LS1"), QStringLiteral("*Fax:")}},
        {"the third address line of the Vivaru edition", onlyThese({&S::PrintGeneralInfo}),
         TCountryCodeType::Ver_VIVARU, {QStringLiteral("Leeds WY LS1")}, {QStringLiteral("Leeds, WY LS1")}},
        {"five mailers print the three newest and a to-do its stored date", onlyThese({&S::PrintActivites}),
         TCountryCodeType::Ver_US,
         {QStringLiteral("Mailers"), QStringLiteral("Mailer 5"), QStringLiteral("Mailer 4"), QStringLiteral("Mailer 3"),
          QStringLiteral("Call back"), todoDate},
         {QStringLiteral("Mailer 2"), QStringLiteral("Mailer 1"), QStringLiteral("Start Time:")}},
        {"cards: the credit card masked with its type, the loyalty number as stored, a broken one unreadable",
         onlyThese({&S::PrintCards}),
         TCountryCodeType::Ver_US,
         {QStringLiteral("VI XXXXXXXXXXXX1111"), QStringLiteral("AC123456"), QStringLiteral("(unreadable)")},
         {QStringLiteral("4111111111111111")}},
        {"travelers: smoking alone, and two preferred air vendors", onlyThese({&S::PrintPassengerInfo}),
         TCountryCodeType::Ver_US,
         {QStringLiteral("Preferences"), QStringLiteral("General"), QStringLiteral("Smoking:"), QStringLiteral("Yes"),
          QStringLiteral("Air"), QStringLiteral("Air One"), QStringLiteral("Air Two")},
         {QStringLiteral("Car"), QStringLiteral("Hotel")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto report = reportOf({DetailClient}, c.sections);
        // The edition is set before the report runs, as it decides whether a comma follows the
        // city.
        report->CountryCode = c.edition;
        // contains() on a string list compares whole entries, so "L" matches only a cell that is
        // exactly "L", and "Fax:" is not satisfied by "*Fax:".
        const QStringList texts = detailReportTexts(recorded(*report));
        for (const QString &text : c.present)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        for (const QString &text : c.absent)
            EXPECT_FALSE(texts.contains(text)) << text.toStdString();
    }
}

TEST_F(ProfileDetailReportTest, lines_hold_their_cells_in_order)
{
    using S = TDetailSectionSettings;
    auto report = reportOf({DetailClient}, onlyThese({&S::PrintGeneralInfo, &S::PrintPassengerInfo, &S::PrintMarketing}));
    const RecordedReport &pages = recorded(*report);
    const QList<RecordedStep> texts = detailPageTexts(pages, 1);
    const RecordedStep *month = detailTextStep(texts, QStringLiteral("Month:"));
    ASSERT_NE(month, nullptr);
    // The date has no type; its comments are the special date's own description.
    EXPECT_EQ(detailLineTexts(texts, *month), (QStringList{QStringLiteral("Type:"), QStringLiteral("Month:"), QStringLiteral("JUL"),
                                                  QStringLiteral("Day:"), QStringLiteral("04"), QStringLiteral("Year:"),
                                                  QStringLiteral("????")}));
    const RecordedStep *comments = detailTextStep(texts, QStringLiteral("Comments:"));
    ASSERT_NE(comments, nullptr);
    EXPECT_EQ(detailLineTexts(texts, *comments), (QStringList{QStringLiteral("Comments:"), QStringLiteral("Parade")}));
    // Six codes of one category: the heading and four, then two below starting at the same place.
    const RecordedStep *heading = detailTextStep(texts, QStringLiteral("Interests"));
    ASSERT_NE(heading, nullptr);
    const QStringList headingLine = detailLineTexts(texts, *heading);
    // Five texts are the heading and four codes. Which four is left open, as the test checks the
    // layout and not the order of the codes.
    ASSERT_EQ(headingLine.size(), 5);
    EXPECT_EQ(headingLine.first(), QStringLiteral("Interests"));
    const RecordedStep *firstCode = detailTextStep(texts, headingLine.at(1));
    ASSERT_NE(firstCode, nullptr);
    // The expected position is the left margin plus 1.5, so the check holds whatever margin the
    // report uses.
    EXPECT_NEAR(firstCode->box.left(), report->ReportFiler1.LeftMargin + 1.5, 0.01) << "codes start at 1.5 inches";
    // Whatever is missing from the heading's line must have moved to the next one: six codes less
    // four leaves two. They are gathered in the order of this list, not in the order printed.
    QStringList secondLine;
    for (const QString &code : {QStringLiteral("Golf"), QStringLiteral("Opera"), QStringLiteral("Ski"), QStringLiteral("Sail"),
                                QStringLiteral("Wine"), QStringLiteral("Jazz")})
        if (!headingLine.contains(code))
            secondLine << code;
    ASSERT_EQ(secondLine.size(), 2);
    const RecordedStep *below = detailTextStep(texts, secondLine.first());
    ASSERT_NE(below, nullptr);
    // Both remaining codes share one line; a line each would give 1 here.
    EXPECT_EQ(detailLineTexts(texts, *below).size(), 2);
    EXPECT_GT(below->box.top(), heading->box.top());
    const RecordedStep *smoking = detailTextStep(texts, QStringLiteral("Smoking:"));
    ASSERT_NE(smoking, nullptr);
    // Smoking is stored as 'X' for traveler 31 and has to be printed as "Yes".
    EXPECT_EQ(detailLineTexts(texts, *smoking), (QStringList{QStringLiteral("Smoking:"), QStringLiteral("Yes")}));
    int vendorLines = 0;
    // The comparison adds 1 for a match and 0 otherwise. Traveler 32 has two preferred vendors in
    // the same category, and each needs its own labelled line.
    for (const RecordedStep &step : texts)
        vendorLines += step.text == QStringLiteral("Preferred Vendor:");
    EXPECT_EQ(vendorLines, 2);
}

TEST_F(ProfileDetailReportTest, an_empty_section_is_its_bar_and_a_blank_line_and_no_section_leaves_a_page_per_profile)
{
    using S = TDetailSectionSettings;
    {
        // The corporate profile has no cards and no groups.
        auto report = reportOf({DetailCorporate}, onlyThese({&S::PrintGeneralInfo, &S::PrintCards, &S::PrintGroups}));
        const QList<RecordedStep> texts = detailPageTexts(recorded(*report), 1);
        const RecordedStep *cards = detailTextStep(texts, QStringLiteral("Cards"));
        const RecordedStep *groups = detailTextStep(texts, QStringLiteral("Groups"));
        const RecordedStep *type = detailTextStep(texts, QStringLiteral("Profile Type:"));
        ASSERT_TRUE(cards && groups && type);
        // Entry 0 is the label and entry 1 the value beside it. value() returns an empty string if
        // nothing follows the label, so a missing value fails the check without reading out of
        // range.
        EXPECT_EQ(detailLineTexts(texts, *type).value(1), QStringLiteral("C"));
        const RecordedStep *name = detailTextStep(texts, QStringLiteral("Name:"));
        ASSERT_NE(name, nullptr);
        // The height of a line is measured from two neighbouring rows of the same page instead of
        // being written down. An empty Cards section takes its bar and one blank line, so the
        // Groups bar starts two such heights below.
        const double line = name->box.top() - type->box.top();
        EXPECT_NEAR(groups->box.top() - cards->box.top(), 2 * line, 0.01);
    }
    {
        // With no section chosen, two profiles must still give two pages, each with its page
        // number and without the first section's heading.
        auto report = reportOf({DetailClient, DetailCorporate}, onlyThese({}));
        const RecordedReport &pages = recorded(*report);
        ASSERT_EQ(pages.PageCount(), 2);
        for (int page = 1; page <= 2; ++page) {
            SCOPED_TRACE(page);
            const QList<RecordedStep> texts = detailPageTexts(pages, page);
            EXPECT_NE(detailTextStep(texts, QStringLiteral("Page %1").arg(page)), nullptr);
            EXPECT_EQ(detailTextStep(texts, QStringLiteral("General Information")), nullptr);
        }
    }
}

TEST_F(ProfileDetailReportTest, a_run_prepares_each_section_statement_once_for_all_its_profiles)
{
    const TDetailSectionSettings all;
    auto report = reportOf({DetailClient, DetailCorporate}, all);
    // The full run comes first, so that the statements compared below are the ones the report
    // already used for both profiles.
    recorded(*report);
    // LastPrepared() points to whichever statement was prepared last, so the one for the cards is
    // captured by reference right after its own call.
    ServerQuery &cards = [&]() -> ServerQuery & {
        report->dmProfRep().PrepareProfileCards(DetailClient);
        return report->dmProfRep().LastPrepared();
    }();
    const QString text = cards.sql();
    report->dmProfRep().PrepareProfileCards(DetailCorporate);
    // Equal addresses mean that the statement object was reused for the second profile and not
    // built anew.
    EXPECT_EQ(&report->dmProfRep().LastPrepared(), &cards) << "the same statement, bound to the next profile";
    EXPECT_NE(&cards, &report->dmProfRep().DetailQuery1());
    report->dmProfRep().PrepareProfileGroups(DetailClient);
    // Groups must use an object of its own. If the sections shared one, preparing Groups would
    // overwrite the text of the cards statement, which the last check rules out.
    EXPECT_NE(&report->dmProfRep().LastPrepared(), &cards);
    EXPECT_EQ(cards.sql(), text);
}

TEST_F(ProfileDetailReportTest, the_section_choice_is_offered_as_stored_and_only_ok_stores_it)
{
    TDetailSectionSettings first;
    // Deliberately different from the stored choice. This login has stored nothing yet, so each
    // box comes up checked and LoadRecord must turn this flag back on.
    first.PrintCards = false;
    {
        // The braces matter: with parentheses C++ would read this line as the declaration of a
        // function, not as a dialog.
        TfmProfDetailRepOptions dialog{UserOptions(m_keys)};
        dialog.LoadRecord(first);
        for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
            EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_TRUE(first.PrintCards) << "the stored choice replaces what the record held";
        dialog.chkCards->setChecked(false);
        dialog.chkGroups->setChecked(false);
        // OK writes the boxes back into the record given to LoadRecord and stores them for the
        // login. The dialog keeps hold of that record, so the record has to outlive it.
        dialog.btnOK->click();
    }
    EXPECT_FALSE(first.PrintCards);
    EXPECT_FALSE(first.PrintGroups);
    TfmProfDetailRep report(*m_manager);
    report.InitializeDetailSectionSettings();
    // The report's own starting settings have activities off, while the stored choice has them on.
    // That difference shows below whether the dialog really brought in the stored values.
    EXPECT_FALSE(report.DetailSectionSettings.PrintActivites);
    {
        TfmProfDetailRepOptions dialog{UserOptions(m_keys)};
        dialog.LoadRecord(report.DetailSectionSettings);
        EXPECT_FALSE(dialog.chkCards->isChecked());
        EXPECT_FALSE(dialog.chkGroups->isChecked());
        EXPECT_TRUE(dialog.chkActivites->isChecked());
        dialog.chkActivites->setChecked(false);
        // Leaves without OK after a box was cleared: the clearing is lost, but the stored choice
        // loaded by LoadRecord stays in the record.
        dialog.reject();
    }
    EXPECT_TRUE(report.DetailSectionSettings.PrintActivites) << "closing without OK runs with the stored choice";
    EXPECT_FALSE(report.DetailSectionSettings.PrintCards);
    // Read back through a fresh options object, to see what was stored and not what a dialog or
    // record still holds.
    ReportsProfileListsDetailedSettings stored;
    UserOptions(m_keys).ReadReportsProfileListsDetailedSettings(stored);
    EXPECT_TRUE(stored.PrintActivites);
    EXPECT_FALSE(stored.PrintGroups);
}

TEST_F(ProfileDetailReportTest, the_report_choice_offers_what_the_login_may_run)
{
    struct Case
    {
        const char *name;
        bool survey, detail;
        bool surveyChecked, detailChecked;
    };
    // The survey wins when both are allowed, the detail report is chosen when it is the only one,
    // and with neither allowed nothing is checked.
    for (const Case &c : {Case{"both", true, true, true, false}, Case{"only the detail", false, true, false, true},
                          Case{"neither", false, false, false, false}}) {
        SCOPED_TRACE(c.name);
        TfmSelectProfRep dialog;
        // The permissions are applied before show() and the choice is read after it, so the
        // preselected button has to match what is enabled by then.
        dialog.rbClientSurvey->setEnabled(c.survey);
        dialog.rbDetailedProfile->setEnabled(c.detail);
        dialog.show();
        EXPECT_EQ(dialog.rbClientSurvey->isChecked(), c.surveyChecked);
        EXPECT_EQ(dialog.rbDetailedProfile->isChecked(), c.detailChecked);
    }
}

TEST_F(ProfileDetailReportTest, the_profile_window_previews_its_one_profile_and_ok_with_no_choice_runs_nothing)
{
    // Counts the top-level windows that are a detail report or contain one, so a report is noticed
    // whichever way it is shown.
    const auto reportWindows = [] {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += widget->findChild<TfmProfDetailRep *>() != nullptr || qobject_cast<TfmProfDetailRep *>(widget);
        return count;
    };
    const int before = reportWindows();
    // With neither report allowed no button is checked, so OK closes the choice without opening
    // anything and the number of report windows stays the same.
    answerNextModal([](QWidget *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click(); });
    ProfileDetailReports::OpenForProfile(contextOf(false, false), nullptr, DetailClient);
    EXPECT_EQ(reportWindows(), before);

    // Two dialogs follow each other. The second answer is armed from inside the first, after its
    // OK; armed up front, both timers could fire while the first dialog was still open, and the
    // options would be left waiting.
    answerNextModal([](QWidget *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        // The section options follow.
        answerNextModal([](QWidget *options) { options->findChild<QPushButton *>(QStringLiteral("btnOK"))->click(); });
    });
    ProfileDetailReports::OpenForProfile(contextOf(true, false), nullptr, DetailClient);
    TfmProfDetailRep *report = nullptr;
    // The opened report is looked up among the application's top-level windows, as this test keeps
    // no pointer to it from the opener.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<TfmProfDetailRep *>(widget))
            report = found;
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Profile Detail Report"));
    EXPECT_EQ(report->Filter(), QStringLiteral("Profile No.=1"));
    // Execute() is not called here: opening the window must already have run the report, and for
    // this one profile only.
    const QStringList texts = detailReportTexts(*report->ReportFiler1.Stream());
    EXPECT_TRUE(texts.contains(QStringLiteral("Adams Ann")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Brown Corp")));
#ifdef KV_SHOTS_DIR
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    report->resize(1200, 780);
    report->grab().save(QStringLiteral(KV_SHOTS_DIR "/profile_detail_report.png"));
    TfmProfDetailRepOptions options{UserOptions(m_keys)};
    TDetailSectionSettings shown;
    options.LoadRecord(shown);
    options.grab().save(QStringLiteral(KV_SHOTS_DIR "/profile_detail_sections.png"));
    TfmSelectProfRep choice;
    choice.show();
    choice.grab().save(QStringLiteral(KV_SHOTS_DIR "/profile_report_choice.png"));
#endif
    // Closed before the next opening, so that the preview does not stay around during the survey
    // step.
    report->close();

    // With both reports allowed the survey is picked by hand. The request must go to the context's
    // callback with the number of the company, 2, which the fixture has noted.
    answerNextModal([](QWidget *dialog) {
        dialog->findChild<QRadioButton *>(QStringLiteral("rbClientSurvey"))->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    ProfileDetailReports::OpenForProfile(contextOf(true, true), nullptr, DetailCorporate);
    EXPECT_EQ(m_surveyed, DetailCorporate);
}
