// The statistics and travel-history reports recorded over seeded profiles: each report's rows as its printed
// lines, over the profiles a manager query found.

#include "features/reports/ui/profilereportfixture.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/occasiontypeclient.h"
#include "features/reports/ui/tfmprofbdaystats.h"
#include "features/reports/ui/tfmproffieldstats.h"
#include "features/reports/ui/tfmprofgeostats.h"
#include "features/reports/ui/tfmprofileuserstat.h"
#include "features/reports/ui/tfmprofmcstats.h"
#include "features/reports/ui/tfmprofreferredbystat.h"
#include "features/reports/ui/tfmprofdatetypestat.h"
#include "features/reports/ui/tfmproftravelhistorydetrep.h"
#include "features/reports/ui/tfmproftravelhistorysumrep.h"
#include "render/recordedreport.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

/// The texts of every printed line, left to right and joined by "|", page after page.
QStringList linesOf(const RecordedReport &report)
{
    // Rows are keyed by their top edge in hundredths of a unit, so cells whose tops differ by less
    // than rounding share a line. The ordered map yields the lines from top to bottom, and the
    // multimap keeps two texts that start at the same left edge. The map is made anew for each
    // page, so equal heights on two pages never merge.
    QStringList lines;
    for (const QList<RecordedStep> &page : report.Pages) {
        std::map<qint64, std::multimap<double, QString>> rows;
        for (const RecordedStep &step : page)
            // The page numbers at the foot are the base's; the rows are the report's.
            if (step.kind == RecordedStep::Kind::Text && !step.text.trimmed().isEmpty()
                && !step.text.startsWith(QLatin1String("Page ")))
                rows[qRound64(step.box.top() * 100)].emplace(step.box.left(), step.text);
        // Blank texts were dropped above, so an empty cell leaves no gap: a row with an empty
        // name, 2, 1 and 50.00% becomes "2|1|50.00%", not "|2|1|50.00%". Expected rows that start
        // with a number rely on this.
        for (const auto &[top, texts] : rows) {
            QStringList line;
            for (const auto &[left, text] : texts)
                line << text;
            lines << line.join(u'|');
        }
    }
    return lines;
}

/// The lines from the first one starting with `from` (the lines of the information block left out).
QStringList linesFrom(const QStringList &lines, const QString &from)
{
    // The match is by prefix, so a caller may pass just the first cell of a header. Without a
    // match the result is empty, which shows up as a difference from the expected lines and not as
    // a crash.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(from))
            return lines.mid(i);
    return {};
}

// The month's full name in the default locale, so that the expected lines don't depend on the
// language the test runs in.
QString month(int number)
{
    return QLocale().monthName(number, QLocale::LongFormat);
}

} // namespace

/// Agency 1's profiles of the statistics, each case choosing its own ones (see SetUpTestSuite).
class ProfileStatsReportsTest : public ProfileReportFixture
{
protected:
    // Seeds the rows once for the whole suite. The cases share them and pick profiles by number,
    // so a profile added or changed here can alter the counts of each case that chooses it.
    static void SetUpTestSuite()
    {
        // This static method hides the base's one of the same name, so GoogleTest won't run that
        // by itself; it has to be called here, before the first insert.
        ClientModuleFixture::SetUpTestSuite();
        // The statements run in the order listed, with each row placed after the ones it links to.
        // In the MONTHDAY texts `?\?` stands for two question marks: written plainly before the
        // closing quote, they would form a trigraph for compilers that honour those. So '12?\?'
        // has a month without a day and '?\?01' a day without a month.
        const char *const seed[] = {
            // 1-4: salutation, referred-by and address; 1 and 2 differ only in case, 4's text is empty.
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, SALUTATION, REFERREDBY, AGENCY_LINKNO) "
            "values (1, 'I', 'Adams', 'Mr', 'Web', 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, REFERREDBY, AGENCY_LINKNO) "
            "values (2, 'I', 'Baker', 'web', 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (3, 'I', 'Clark', 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, REFERREDBY, AGENCY_LINKNO) "
            "values (4, 'I', 'Davis', '', 1)",
            "update or insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, AGENCY_LINKNO) values (19, 'Referred By', 1) "
            "matching (KSPLOOKUPCATNO, AGENCY_LINKNO)",
            "insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
            "values (901, 19, 'Radio', 1)",
            "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, STATE, ZIP, AGENCY_LINKNO) "
            "values (21, '1 Main St', 'Leeds', 'WY', 'LS1', 1)",
            "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) values (1, 21, 1, 1)",
            // 5: travelers' birthdays.
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (5, 'I', 'Evans', 1)",
            // 6: special dates.
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (6, 'I', 'Foster', 1)",
            "insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) values (71, 'Wedding', 1)",
            "insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) values (72, 'Anniversary', 1)",
            "insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) values (73, 'Graduation', 1)",
            "insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, SPECIALDATETYPE_LINKNO, MONTHDAY, AGENCY_LINKNO) "
            "values (81, 6, 72, '0315', 1)",
            "insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, SPECIALDATETYPE_LINKNO, MONTHDAY, AGENCY_LINKNO) "
            "values (82, 6, 72, '0320', 1)",
            "insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, SPECIALDATETYPE_LINKNO, MONTHDAY, AGENCY_LINKNO) "
            "values (83, 6, 71, '12?\?', 1)",
            "insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, SPECIALDATETYPE_LINKNO, MONTHDAY, AGENCY_LINKNO) "
            "values (84, 6, 71, '?\?01', 1)",
            // 7: marketing codes; a second category has none.
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (7, 'I', 'Green', 1)",
            "insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (1, 'Interests', 1)",
            "insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (2, 'Spare', 2)",
            "insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, MERGECODE, SORTNO) values (11, 1, 'Golf', 'P1', 1)",
            "insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (12, 1, 'Opera', 1)",
            "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (7, 11, 'Y', 1)",
            // 11-22: created and modified by users; IDLE has none of them.
            "insert into USERPROFILE (USERPROFILENO, LOGINNAME, AGENCY_LINKNO) values (61, 'AGENT1', 1)",
            "insert into USERPROFILE (USERPROFILENO, LOGINNAME, AGENCY_LINKNO) values (62, 'Agent2', 1)",
            "insert into USERPROFILE (USERPROFILENO, LOGINNAME, AGENCY_LINKNO) values (63, 'IDLE', 1)",
            // 31: invoiced bookings, one of them voided.
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (31, 'I', 'Hughes', 1)",
            "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
            "PAYSTATUS_LINKCODE, AGENCY_LINKNO) values (1001, '2026-03-01', 5001, 0, 'S', 31, 'O', 1)",
            "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, TOTALFARE, TAX1AMT, TAX3AMT, COMMAMT, SUBMITTO_LINKCODE, "
            "CLIENTPAYSTATUS_LINKCODE, ITINERARY, AGENCY_LINKNO) values (41, 1001, 115000, 10000, 5000, 2000, 'S', 'O', "
            "'YYZ-LHR', 1)",
            "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, TOTALFARE, COMMAMT, SUBMITTO_LINKCODE, "
            "CLIENTPAYSTATUS_LINKCODE, ITINERARY, AGENCY_LINKNO) values (42, 1001, 30000, 500, 'S', 'V', 'LHR-CDG', 1)",
        };
        for (const char *sql : seed)
            run(QLatin1String(sql));
        // 32: enough bookings for the detail's pages after the first.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (32, 'I', 'Irwin', 1)"));
        // Irwin has an invoice of his own, so the bookings added below change nothing in Hughes'
        // totals.
        run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                           "INVOICETYPE_LINKCODE, CLIENT_LINKNO, PAYSTATUS_LINKCODE, AGENCY_LINKNO) "
                           "values (1002, '2026-04-01', 5002, 0, 'S', 32, 'O', 1)"));
        // One Firebird block adds bookings 101 to 160. Amounts are stored in hundredths, so each
        // fare of 100 prints as 1.00 and the sixty add up to 60.00. COMMAMT is left out, so the
        // commission is null in these rows.
        run(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= 60) DO BEGIN "
                           "INSERT INTO BOOKING (BOOKINGNO, INVOICE_LINKNO, TOTALFARE, SUBMITTO_LINKCODE, "
                           "CLIENTPAYSTATUS_LINKCODE, AGENCY_LINKNO) VALUES (100 + :N, 1002, 100, 'S', 'O', 1); "
                           "N = N + 1; END END"));
        // Pairs of month and day, where month 0 stands for an unknown one. The days 11 to 13 and
        // 21 to 23 cover both kinds of ordinal endings (11th but 21st), and 5 July appears twice
        // to give a count above one.
        const int birthdays[][2] = {{3, 11}, {3, 12}, {3, 13}, {3, 21}, {3, 22}, {3, 23}, {7, 5}, {7, 5}, {0, 9}};
        // The bound has to follow the number of pairs above; the travelers get the numbers 100 to
        // 108.
        for (int i = 0; i < 9; ++i) {
            // The word null goes into the SQL unquoted, so the column becomes a real NULL and not
            // month 0.
            const QString month = birthdays[i][0] ? QString::number(birthdays[i][0]) : QStringLiteral("null");
            run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, BIRTHMDYMONTH, BIRTHMDYDAY, AGENCY_LINKNO) "
                               "values (%1, 'Traveler %1', %2, %3, 1)")
                    .arg(100 + i)
                    .arg(month)
                    .arg(birthdays[i][1]));
            // All nine travelers hang on profile 5, which makes nine the base of the birthday
            // percentages.
            run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) "
                               "values (5, %1, 1)")
                    .arg(100 + i));
        }
        // Odd numbers are corporate (C) and even ones leisure (I). AGENT1 creates 11 to 20, five
        // of each type; AGENT2 creates 21 and 22, one of each. All twelve are modified by
        // 'agent2', while the login is stored as 'Agent2': three spellings that have to count for
        // one user.
        for (int profile = 11; profile <= 22; ++profile)
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, CREATEBY, MODIFYBY, "
                               "AGENCY_LINKNO) values (%1, '%2', 'User Made %1', '%3', 'agent2', 1)")
                    .arg(profile)
                    .arg(profile % 2 ? QStringLiteral("C") : QStringLiteral("I"))
                    .arg(profile <= 20 ? QStringLiteral("AGENT1") : QStringLiteral("AGENT2")));
    }

    /// `report` over the manager's result of `keys`.
    template <class Report>
    std::unique_ptr<Report> reportOf(const QList<qint64> &keys)
    {
        return reportOver<Report>(keys, QStringLiteral("Statistics"));
    }

    // Runs the report and returns its lines from `from` on. Execute has to come first, because it
    // records the pages that Stream is then read for. Taking the common base lets one helper serve
    // all the reports here.
    static QStringList printed(TfmRPPBasePrevRep &report, const QString &from)
    {
        report.ReportFiler1.Execute();
        return linesFrom(linesOf(*report.ReportFiler1.Stream()), from);
    }

    // One table row of a test: the profiles to report on and the lines expected of them.
    struct Case
    {
        // Goes into the trace of a failure, to tell which row of the table failed.
        const char *name;
        // The PROFILENO values the manager query finds; an empty list is a query without results.
        QList<qint64> profiles;
        // Every line from the starting text to the end of the report, so a surplus line at the end
        // fails as well.
        QStringList lines;
    };

    // Makes a report over the case's profiles, prints it and compares the lines. `setUp` runs
    // between making and printing, for reports that need more than their profiles. Callers name
    // the report type explicitly, which also lets a plain lambda convert to the std::function.
    template <class Report>
    void expectLines(const Case &c, const QString &from, const std::function<void(Report &)> &setUp = {})
    {
        SCOPED_TRACE(c.name);
        auto report = reportOf<Report>(c.profiles);
        // The default argument is an empty function; calling it would throw
        // std::bad_function_call.
        if (setUp)
            setUp(*report);
        EXPECT_EQ(printed(*report, from), c.lines);
    }

};

// 'Web' and 'web' make one row with 2 of 3 profiles, 66.67%. Radio comes from the pick list alone
// and prints with 0 matches.
TEST_F(ProfileStatsReportsTest, referred_by_rows_fold_letter_case_keep_unused_pick_list_values_and_add_the_empty_ones)
{
    const QString header = QStringLiteral("Referred By|Profile Count|Matches|% of Results");
    // Profile 3 has no text (NULL) and profile 4 an empty one. In the first case 3 gets no row; in
    // the second it counts with 4 in the row of the empty text, 2 of 2. That row prints without a
    // name, hence "2|2|100.00%". With no profile even the pick-list row is gone and the header
    // stands alone.
    const Case cases[] = {
        {"case folded", {1, 2, 3}, {header, QStringLiteral("Radio|3|0|0%"), QStringLiteral("web|3|2|66.67%")}},
        {"profiles without a text join the empty one", {3, 4},
         {header, QStringLiteral("2|2|100.00%"), QStringLiteral("Radio|2|0|0%")}},
        {"no chosen profile", {}, {header}},
    };
    for (const Case &c : cases)
        expectLines<TfmProfReferredByStat>(c, header);
}

// Only profile 1 has an address, so each section splits the two profiles evenly: one under the
// address's value and one under the empty value, whose row comes first and prints without a name.
// Without profiles the three headers remain.
TEST_F(ProfileStatsReportsTest, geographic_sections_count_the_primary_address_and_give_the_empty_value_a_row)
{
    const Case cases[] = {
        {"one address of two", {1, 2},
         {QStringLiteral("Zip Code|Query Results|Matches|% of Results"), QStringLiteral("2|1|50.00%"),
          QStringLiteral("LS1|2|1|50.00%"), QStringLiteral("City|Query Results|Matches|% of Results"),
          QStringLiteral("2|1|50.00%"), QStringLiteral("Leeds|2|1|50.00%"),
          QStringLiteral("State|Query Results|Matches|% of Results"), QStringLiteral("2|1|50.00%"),
          QStringLiteral("WY|2|1|50.00%")}},
        {"no chosen profile", {},
         {QStringLiteral("Zip Code|Query Results|Matches|% of Results"),
          QStringLiteral("City|Query Results|Matches|% of Results"),
          QStringLiteral("State|Query Results|Matches|% of Results")}},
    };
    for (const Case &c : cases)
        expectLines<TfmProfGeoStats>(c, QStringLiteral("Zip Code"));
}

// Each field has a row whether or not a profile fills it in, with the number of chosen profiles as
// the base.
TEST_F(ProfileStatsReportsTest, completed_fields_count_each_field_against_the_chosen_profiles)
{
    auto report = reportOf<TfmProfFieldStats>({1, 2, 3});
    // The first column of this header has no caption, so its line starts with the second one.
    const QStringList lines = printed(*report, QStringLiteral("Query Results"));
    // An assertion and not an expectation, since the indexes below reach up to 12 and would run
    // past a shorter list. The header takes index 0, which leaves twelve fields.
    ASSERT_EQ(lines.size(), 13) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("Primary Address Line 1|3|1|33.33%"));
    // The address of profile 1 has no second line. No match prints as "0%", without the decimals
    // other percentages have.
    EXPECT_EQ(lines[2], QStringLiteral("Primary Address Line 2|3|0|0%"));
    EXPECT_EQ(lines[5], QStringLiteral("Primary Address Zip Code|3|1|33.33%"));
    EXPECT_EQ(lines[10], QStringLiteral("Salutation|3|1|33.33%"));
    // Profiles 1 and 2 have a referred-by text and 3 has none: 2 of 3 is 66.67%.
    EXPECT_EQ(lines[12], QStringLiteral("Referred By|3|2|66.67%"));

    auto none = reportOf<TfmProfFieldStats>({});
    EXPECT_EQ(printed(*none, QStringLiteral("Query Results")),
              (QStringList{QStringLiteral("Query Results|Matches|% of Results")}));
}

// The base is the number of travelers, not of profiles: one birthday of nine is 11.11%, the two on
// 5 July are 22.22%. The traveler without a month comes first, under "unknown Month".
TEST_F(ProfileStatsReportsTest, birthdays_are_counted_per_day_under_their_month_of_the_travelers_listed)
{
    const QString columns = QStringLiteral("|Query Results|Matches|% of Results");
    const Case cases[] = {
        {"one profile's nine travelers", {5},
         {QStringLiteral("unknown Month") + columns, QStringLiteral("9th|9|1|11.11%"), month(3) + columns,
          QStringLiteral("11th|9|1|11.11%"), QStringLiteral("12th|9|1|11.11%"), QStringLiteral("13th|9|1|11.11%"),
          QStringLiteral("21st|9|1|11.11%"), QStringLiteral("22nd|9|1|11.11%"), QStringLiteral("23rd|9|1|11.11%"),
          month(7) + columns, QStringLiteral("5th|9|2|22.22%")}},
        {"no chosen profile", {}, {QStringLiteral("Query Results|Matches|% of Results")}},
    };
    // With no traveler there is no month to head a section, so the header line lacks its first
    // cell and the search has to start from another text.
    for (const Case &c : cases)
        expectLines<TfmProfBdayStats>(c, c.profiles.isEmpty() ? QStringLiteral("Query Results") : c.lines.first());
}

// Counts dates against profiles, so a share can pass 100%: two March anniversaries of one profile
// give 2 of 1, 200.00%. The wedding date without a day still counts for December, while the one
// without a month gets no row. The types print by description, not in the order of their numbers.
TEST_F(ProfileStatsReportsTest, special_dates_are_counted_per_type_and_month_and_an_unused_type_prints_its_header)
{
    // The types come from a client module of their own, which is kept for the whole test because
    // both cases take the list from it.
    auto types = CreateClientDM<TdmSpecialDateTypeClient>(m_manager.get());
    types->LoadSpecialDateTypes();
    const QString columns = QStringLiteral("|Query Results|Matches|% of Results");
    const Case cases[] = {
        {"one profile's dates", {6},
         {QStringLiteral("Anniversary") + columns, month(3) + QStringLiteral("|1|2|200.00%"),
          QStringLiteral("Graduation") + columns, QStringLiteral("Wedding") + columns,
          month(12) + QStringLiteral("|1|1|100.00%")}},
        {"no chosen profile", {},
         {QStringLiteral("Anniversary") + columns, QStringLiteral("Graduation") + columns,
          QStringLiteral("Wedding") + columns}},
    };
    for (const Case &c : cases)
        expectLines<TfmProfDateTypeStat>(c, QStringLiteral("Anniversary"), [&types](TfmProfDateTypeStat &report) {
            // Handed over before the report runs, as a type no profile uses can't be learned from
            // the profiles' dates.
            report.SetSpecialDateTypes(types->SpecialDateTypesItemList());
        });
}

// Both codes print whether checked or not. Golf shows its merge code in brackets and Opera, which
// has none, just its name. The category Spare has no codes and gets one row without a name,
// "1|0|0%".
TEST_F(ProfileStatsReportsTest, marketing_codes_count_per_category_with_unchecked_codes_and_empty_categories)
{
    const Case cases[] = {
        {"one profile with one code", {7},
         {QStringLiteral("Interests|Profile Count|Matches|% of Total (Matches/Profile Count)"),
          QStringLiteral("Golf (P1)|1|1|100.00%"), QStringLiteral("Opera|1|0|0%"),
          QStringLiteral("Spare|Profile Count|Matches|% of Total (Matches/Profile Count)"), QStringLiteral("1|0|0%")}},
        {"a profile without codes", {3},
         {QStringLiteral("Interests|Profile Count|Matches|% of Total (Matches/Profile Count)"),
          QStringLiteral("Golf (P1)|1|0|0%"), QStringLiteral("Opera|1|0|0%"),
          QStringLiteral("Spare|Profile Count|Matches|% of Total (Matches/Profile Count)"), QStringLiteral("1|0|0%")}},
    };
    for (const Case &c : cases)
        expectLines<TfmProfMCStats>(c, QStringLiteral("Interests"));
}

TEST_F(ProfileStatsReportsTest, user_statistics_count_created_and_modified_per_user_and_type)
{
    QList<qint64> twelve;
    for (qint64 profile = 11; profile <= 22; ++profile)
        twelve << profile;
    // Builds the full block of lines for one user: the created counts by type, their sum on a line
    // without a caption, the same for the modified ones, and the total of both. The types not
    // seeded here always stand at 0. For AGENT2, block("AGENT2", 1, 1, 6, 6) gives the sums 2 and
    // 12 and a total of 14.
    const auto block = [](const char *user, int corporateCreated, int leisureCreated, int corporateModified,
                          int leisureModified) {
        const int created = corporateCreated + leisureCreated, modified = corporateModified + leisureModified;
        return QStringList{QLatin1String(user), QStringLiteral("# of Profiles Created"),
                           QStringLiteral("Agent|0"), QStringLiteral("Corporate|%1").arg(corporateCreated),
                           QStringLiteral("Leisure|%1").arg(leisureCreated), QStringLiteral("Other|0"),
                           QStringLiteral("Service Provider|0"), QStringLiteral("Vendor|0"), QString::number(created),
                           QStringLiteral("# of Profiles Modified"), QStringLiteral("Agent|0"),
                           QStringLiteral("Corporate|%1").arg(corporateModified),
                           QStringLiteral("Leisure|%1").arg(leisureModified), QStringLiteral("Other|0"),
                           QStringLiteral("Service Provider|0"), QStringLiteral("Vendor|0"), QString::number(modified),
                           QStringLiteral("Total # of Updates|%1").arg(created + modified)};
    };
    // Case has no room for the user filter, and here the profiles are the same throughout.
    struct UserCase
    {
        const char *name;
        // When true, users who neither created nor modified a chosen profile are left out.
        bool onlyWithStats;
        QStringList lines;
    };
    // The cases differ in IDLE alone, which has no profile and prints a block of zeros only when
    // the filter is off.
    const UserCase cases[] = {
        {"users with counts", true, block("AGENT1", 5, 5, 0, 0) + block("AGENT2", 1, 1, 6, 6)},
        {"every user", false,
         block("AGENT1", 5, 5, 0, 0) + block("AGENT2", 1, 1, 6, 6)
             + block("IDLE", 0, 0, 0, 0)},
    };
    for (const UserCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto report = reportOf<TfmProfileUserStat>(twelve);
        report->SetIncludeOnlyUsersWithStats(c.onlyWithStats);
        EXPECT_EQ(printed(*report, c.lines.first()), c.lines);
        // Read after printing, to check that the figures kept by the report agree with the printed
        // ones. AGENT1 is the first user with and without the filter.
        const TUsersStatsList &users = report->UsersStatsList();
        const TUserNameStats &agent1 = *users.Items(0);
        EXPECT_EQ(agent1.GetTotalCreated(), 10);
        EXPECT_EQ(agent1.GetTotalModified(), 0);
    }
}

// Booking 41 has a fare of 1,150.00 with taxes of 100.00 and 50.00, so its base is 1,150.00 -
// 150.00 = 1,000.00. The voided booking 42 is still listed in the detail with its 300.00 and 5.00,
// but no total includes it.
TEST_F(ProfileStatsReportsTest, travel_history_totals_leave_voided_bookings_out_and_take_the_base_net_of_taxes)
{
    // The reports print dates in the locale's short format, so the expected text is made the same
    // way.
    const QString date = QLocale().toString(QDate(2026, 3, 1), QLocale::ShortFormat);
    const Case detail{"detail", {31},
                      {QStringLiteral("Hughes"), QStringLiteral("5001|%1|Open").arg(date),
                       QStringLiteral("YYZ-LHR|1,150.00|20.00"), QStringLiteral("5001|%1|Voided").arg(date),
                       QStringLiteral("LHR-CDG|300.00|5.00"), QStringLiteral("Totals:|1,150.00|20.00"),
                       QStringLiteral("Grand Totals:|1,150.00|20.00")}};
    expectLines<TfmProfTravelHistoryDetRep>(detail, QStringLiteral("Hughes"));
    // The blank at the end of "Grand Total: " belongs to the expected text: linesOf drops blank
    // texts but doesn't trim the others.
    const Case summary{"summary", {31},
                       {QStringLiteral("Profile Name|Total Base|Total Tax|Total Fare|Total Commission"),
                        QStringLiteral("Hughes|1,000.00|150.00|1,150.00|20.00"),
                        QStringLiteral("Grand Total: |1,000.00|150.00|1,150.00|20.00")}};
    expectLines<TfmProfTravelHistorySumRep>(summary, QStringLiteral("Profile Name"));
}

// Profile 32 has sixty bookings, to make the detail run over more than one page.
TEST_F(ProfileStatsReportsTest, travel_history_captions_head_every_page)
{
    auto report = reportOf<TfmProfTravelHistoryDetRep>({32});
    report->ReportFiler1.Execute();
    // A reference into the report's own recording, so `report` has to stay alive while it is used.
    const RecordedReport &pages = *report->ReportFiler1.Stream();
    // With a single page the counts below would hold even if the captions were printed just once.
    ASSERT_GE(pages.PageCount(), 2);
    const QStringList lines = linesOf(pages);
    // linesOf never joins lines of different pages, so a caption repeated on each page counts once
    // per page.
    EXPECT_EQ(lines.count(QStringLiteral("Profile Name")), pages.PageCount());
    EXPECT_EQ(lines.count(QStringLiteral("Itinerary|Total Fare|Commission")), pages.PageCount());
    // Sixty fares of 1.00 add up to 60.00, and commissions that are all null add up to 0.00.
    EXPECT_TRUE(lines.contains(QStringLiteral("Grand Totals:|60.00|0.00"))) << lines.join(u'\n').toStdString();
}

// Needs no fixture, as the text is worked out from two numbers without a database.
TEST(ProfileStatsPercent, percentages_round_in_hundredths_and_a_base_of_zero_divides_nothing)
{
    struct Case
    {
        qint64 matches, base;
        const char *text;
    };
    // 2 of 3 rounds up to 66.67%. A base of 0 gives "0%" instead of a division by zero. 1 of
    // 200000 is 0.0005%, which rounds to no hundredths at all and so prints like no match. 12345
    // of 100 shows the thousands separator.
    const Case cases[] = {{1, 3, "33.33%"}, {2, 3, "66.67%"}, {0, 3, "0%"}, {5, 0, "0%"}, {3, 3, "100.00%"},
                          {12345, 100, "12,345.00%"}, {1, 200000, "0%"}};
    for (const Case &c : cases)
        EXPECT_EQ(TfmBaseProfStats::PercentText(c.matches, c.base), QLatin1String(c.text)) << c.matches << "/" << c.base;
}
