// The client survey over seeded profiles: its category dialog on the agency's stored list, the recorded pages of
// the survey (contact block, underscore lines, traveler blocks, loyalty lines, travel preferences) and its PDF.

#include "client/clientmodulefixture.h"
#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/client/clientsurveydocuments.h"
#include "features/reports/client/tdmclientsurveymarketingclient.h"
#include "features/reports/ui/clientsurveyreportopener.h"
#include "features/reports/ui/reportwindowsources.h"
#include "features/reports/ui/tfmclientsurveymaketing.h"
#include "features/reports/ui/tfmprofsurveyrepnonmdi.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "platform/exception.h"
#include "render/recordedreport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 SurveyProfile = 101, SurveyCorporate = 102;

// Flattens the pages in recorded order and drops empty texts. Repeated texts are kept, so the
// tests can count how often a caption was printed.
QStringList surveyTexts(const RecordedReport &report)
{
    QStringList texts;
    for (const QList<RecordedStep> &page : report.Pages)
        for (const RecordedStep &step : page)
            if (step.kind == RecordedStep::Kind::Text && !step.text.isEmpty())
                texts << step.text;
    return texts;
}

/// The texts on the line of the first step that prints `anchor`, left to right.
QStringList surveyLineOf(const RecordedReport &report, const QString &anchor)
{
    // Pages are searched in order and the first one with the anchor decides; a later occurrence of
    // the same text is not looked at. The anchor has to equal the whole text of a step.
    for (const QList<RecordedStep> &page : report.Pages) {
        const auto found = std::find_if(page.begin(), page.end(), [&](const RecordedStep &step) {
            return step.kind == RecordedStep::Kind::Text && step.text == anchor;
        });
        if (found == page.end())
            continue;
        QList<RecordedStep> line;
        // Steps belong to one line when their tops agree within 0.01, since the positions are
        // floating-point values. They are then sorted by their left edge, so the result does not
        // depend on the order in which the columns were printed.
        for (const RecordedStep &step : page)
            if (step.kind == RecordedStep::Kind::Text && !step.text.isEmpty()
                && std::abs(step.box.top() - found->box.top()) < 0.01)
                line << step;
        std::sort(line.begin(), line.end(),
                  [](const RecordedStep &a, const RecordedStep &b) { return a.box.left() < b.box.left(); });
        QStringList words;
        for (const RecordedStep &step : line)
            words << step.text;
        return words;
    }
    // An anchor that was never printed gives an empty list, which makes the caller's comparison
    // fail with a readable difference.
    return {};
}

// Reads the category numbers kept under Qt::UserRole, in row order, so comparing the result checks
// both which categories a list holds and how they are sorted.
QList<qint64> itemNumbers(const QListWidget &list)
{
    QList<qint64> numbers;
    for (int row = 0; row < list.count(); ++row)
        numbers << list.item(row)->data(Qt::UserRole).toLongLong();
    return numbers;
}

// Selects by category number, not by row. The order of the numbers has no effect: {4, 1} selects
// the same rows as {1, 4}, so the order after a move comes from the dialog alone.
void selectNumbers(QListWidget &list, const QList<qint64> &numbers)
{
    list.clearSelection();
    for (int row = 0; row < list.count(); ++row)
        list.item(row)->setSelected(numbers.contains(list.item(row)->data(Qt::UserRole).toLongLong()));
}

} // namespace

// The profiles, passengers, cards and marketing codes are seeded once and shared by all tests
// here. The stored category choice is what tests change, so it is rebuilt before each one.
class ClientSurveyTest : public ClientModuleFixture
{
protected:
    // The expectations below rest on these gaps: profile 101 has a single communication and no
    // address row, only passenger 201 has cards, codes 11 and 13 are checked but 12 and 21 are
    // not, and categories 3 and 4 have no codes. A row added here can change the counts of blank
    // lines and captions in the layout test.
    static void SetUpTestSuite()
    {
        ClientModuleFixture::SetUpTestSuite();
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, COURTESYTITLE, FIRSTNAME, MIDDLEINIT, "
                 "LASTNAME, INTERFACEID, AGENCY_LINKNO) values (101, 'I', 'Adams Ann', 'Ms', 'Ann', 'B', 'Adams', 'IF-7', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (102, 'C', 'Brown Corp', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
                 "values (901, 101, 4, 'N', 'adams.example', 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) values (201, 'Ann Adams', 'Ann', 'Adams', 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) values (202, 'Bob Adams', 'Bob', 'Adams', 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) values (203, 'Cid Adams', 'Cid', 'Adams', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) values (101, 201, 'Y', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) values (101, 202, 'N', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) values (101, 203, 'N', 1)",
                 "insert into CC (CCNO, PASSENGER_LINKNO, CARDDESCRIPTION, CCNUMBER, NAMEONACCT, CARDTYPE_LINKNO, AGENCY_LINKNO) "
                 "values (301, 201, 'AirMiles', 'AM123456', 'Ann Adams', 1, 1)",
                 "insert into CC (CCNO, PASSENGER_LINKNO, CARDDESCRIPTION, CCNUMBER, NAMEONACCT, CARDTYPE_LINKNO, AGENCY_LINKNO) "
                 "values (302, 201, 'HotelPts', 'HP987654', 'Ann Adams', 1, 1)",
                 "insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (1, 'Interests', 1)",
                 "insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (2, 'Dining', 2)",
                 "insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (3, 'Cruising', 3)",
                 "insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (4, 'Sports', 4)",
                 "insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (11, 1, 'Golf', 1)",
                 "insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (12, 1, 'Opera', 2)",
                 "insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (13, 1, 'Ski', 3)",
                 "insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (21, 2, 'Wine', 1)",
                 "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (101, 11, 'Y', 1)",
                 "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (101, 13, 'Y', 1)",
             })
            run(QLatin1String(sql));
    }

    // The client is connected as agency 1, so the rows of agency 2 are there to show that its list
    // is neither read nor changed.
    void SetUp() override
    {
        connectClient(1);
        // The table outlives a test, and some tests store their own choice in it; without this
        // delete the next test would start from that choice.
        run(QStringLiteral("delete from CLIENTSURVEYMARKETING"));
        // Agency 1 chose category 2 and a category that was deleted since; agency 2 chose category 3.
        run(QStringLiteral("insert into CLIENTSURVEYMARKETING (CATEGORY_LINKNO, AGENCY_LINKNO) values (2, 1)"));
        run(QStringLiteral("insert into CLIENTSURVEYMARKETING (CATEGORY_LINKNO, AGENCY_LINKNO) values (9, 1)"));
        run(QStringLiteral("insert into CLIENTSURVEYMARKETING (CATEGORY_LINKNO, AGENCY_LINKNO) values (3, 2)"));
        m_settings = CreateClientDM<TdmVelorSettingsClient>(m_manager.get());
        m_settings->LoadVelorSettings();
    }

    // The settings module was created from the client manager, so it is released before the
    // connection is taken down. PROFILECROSSREF is emptied so that rows left there during one test
    // do not reach the next.
    void TearDown() override
    {
        m_settings.reset();
        disconnectClient();
        run(QStringLiteral("delete from PROFILECROSSREF"));
    }

    // Builds what the dialog needs from callbacks. They run when the dialog calls them, not here,
    // so they see the settings as they are at that moment; they also hold the fixture pointer and
    // must not be called after TearDown has released m_settings.
    ClientSurveyMarketingSources sources(bool syncCopy = false)
    {
        ClientSurveyMarketingSources result;
        result.connection = m_manager.get();
        // This fixed list stands in for the client's cached categories and has to agree with the
        // seeded MARKETINGCATEGORY rows. Number 9 is left out, which makes the stored row 1:9 one
        // without a category.
        result.categories = [] {
            return QList<std::pair<qint64, QString>>{{1, QStringLiteral("Interests")}, {2, QStringLiteral("Dining")},
                                                     {3, QStringLiteral("Cruising")}, {4, QStringLiteral("Sports")}};
        };
        result.printAllCodes = [this] { return m_settings->PrintAllMarketingCode(); };
        // The switch is written as Y or N under field 2012, the same row that storedSetting2012()
        // reads back.
        result.storePrintAllCodes = [this](bool printAll) {
            m_settings->ModifyVelorSettings(2012, printAll ? QStringLiteral("Y") : QStringLiteral("N"), true);
        };
        // Captured by value, because the parameter is gone by the time the dialog asks.
        result.syncCopy = [syncCopy] { return syncCopy; };
        return result;
    }

    // Reads the table in a transaction of its own, past the client modules, so it shows what was
    // really saved. Each row becomes "agency:category", for example "1:2", and the fixed order
    // lets tests compare whole lists.
    static QStringList storedRows()
    {
        QStringList rows;
        FbTransaction transaction(database());
        FbStatement query(database(), transaction,
                          QStringLiteral("select AGENCY_LINKNO || ':' || CATEGORY_LINKNO from CLIENTSURVEYMARKETING "
                                         "order by AGENCY_LINKNO, CATEGORY_LINKNO"));
        query.execute(transaction);
        while (query.next())
            rows << query.value(0).toString();
        return rows;
    }

    // Goes to the table directly instead of asking m_settings, so a value that was changed only in
    // the client's memory would not pass as stored.
    static QString storedSetting2012()
    {
        return value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 2012 and AGENCY_LINKNO = 1"))
            .toString();
    }

    /// The survey of one profile.
    std::unique_ptr<TfmProfSurveyRepNonMDI> surveyOf(qint64 profileNo, const QString &catList, bool printAll)
    {
        auto survey = std::make_unique<TfmProfSurveyRepNonMDI>(*m_manager);
        survey->SetRepTitle(QStringLiteral("Client Survey"));
        survey->SetLoginName(QStringLiteral("ADMIN"));
        survey->CountryCode = TCountryCodeType::Ver_US;
        survey->CatList = catList;
        survey->PrintAllCodes = printAll;
        // The profile is chosen by three settings together: its number as the single key, the
        // forced use of that key, and the current view switched off.
        survey->dmProfRep().SetSingleKeyNo(profileNo);
        survey->dmProfRep().SetForceUseSingleProfNo(true);
        survey->dmProfRep().SetIsCurrentView(false);
        return survey;
    }

    // Execute() has to run before the stream is read. The returned reference points into the
    // survey's own filer, so the survey must stay alive as long as the report is used, and options
    // such as MayViewCardNumbers must be set before this call.
    static const RecordedReport &recorded(TfmProfSurveyRepNonMDI &survey)
    {
        survey.ReportFiler1.Execute();
        return *survey.ReportFiler1.Stream();
    }

    std::unique_ptr<TdmVelorSettingsClient> m_settings;
};

TEST_F(ClientSurveyTest, the_dialog_lists_the_stored_categories_that_exist_and_moves_them_in_number_order)
{
    // The second argument is false for a survey run and true for the agency-wide list; only the
    // latter is expected to write to the table.
    TfmClientSurveyMaketing dialog(sources(), false);
    dialog.show();
    // Category 9 is gone: it shows in neither list.
    EXPECT_EQ(itemNumbers(*dialog.bClientSurveyCat), (QList<qint64>{2}));
    EXPECT_EQ(itemNumbers(*dialog.bCategeory), (QList<qint64>{1, 3, 4}));
    // One button click and the state expected after it. Buttons and lists are given as pointers to
    // members, so one loop can drive all four buttons.
    struct Step
    {
        const char *name;
        QToolButton *TfmClientSurveyMaketing::*button;
        QListWidget *TfmClientSurveyMaketing::*source;
        QList<qint64> selected;
        QList<qint64> chosen;
        QList<qint64> unchosen;
        bool okEnabled;
    };
    using D = TfmClientSurveyMaketing;
    // The steps build on each other, so their order matters. From chosen {2} and unchosen {1, 3,
    // 4}, including 4 and 1 gives {1, 2, 4} and {3}; excluding 2 then puts it in front of 3,
    // giving {1, 4} and {2, 3}. The last two steps empty the chosen list and fill it again.
    const Step steps[] = {
        {"several included keep number order", &D::IncludeBtn, &D::bCategeory, {4, 1}, {1, 2, 4}, {3}, true},
        {"excluded goes back before the first greater number", &D::ExcludeBtn, &D::bClientSurveyCat, {2}, {1, 4}, {2, 3}, true},
        {"none chosen leaves OK disabled", &D::ExAllBtn, &D::bClientSurveyCat, {}, {}, {1, 2, 3, 4}, false},
        {"all chosen in the cache's order", &D::IncAllBtn, &D::bCategeory, {}, {1, 2, 3, 4}, {}, true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // An empty selection clears whatever was selected, which shows that the two "all" buttons
        // move every row without one.
        selectNumbers(*(dialog.*step.source), step.selected);
        (dialog.*step.button)->click();
        EXPECT_EQ(itemNumbers(*dialog.bClientSurveyCat), step.chosen);
        EXPECT_EQ(itemNumbers(*dialog.bCategeory), step.unchosen);
        EXPECT_EQ(dialog.bOK->isEnabled(), step.okEnabled);
        // The include button follows the unchosen list: once nothing is left to include, as after
        // the last step, it is disabled.
        EXPECT_EQ(dialog.IncludeBtn->isEnabled(), !step.unchosen.isEmpty());
        EXPECT_TRUE(dialog.IsChanged());
    }
    // The chosen numbers joined by commas in list order, the same form in which surveyOf() takes
    // its category list.
    EXPECT_EQ(dialog.CatList(), QStringLiteral("1,2,3,4"));
    // A survey run stores nothing, whatever was chosen.
    dialog.bOK->click();
    // These are exactly the rows written by SetUp, including the one for category 9.
    EXPECT_EQ(storedRows(), (QStringList{QStringLiteral("1:2"), QStringLiteral("1:9"), QStringLiteral("2:3")}));
}

TEST_F(ClientSurveyTest, a_synchronised_copy_shows_the_agency_wide_list_read_only_and_a_run_editable)
{
    // Only the combination of a synchronised copy and the agency-wide list is read-only; each of
    // the other two cases changes one of these conditions and must stay editable.
    const struct
    {
        const char *name;
        bool syncCopy;
        bool agencyWide;
        bool editable;
    } cases[] = {
        {"agency-wide on a synchronised copy", true, true, false},
        {"a run on a synchronised copy", true, false, true},
        {"agency-wide on the master", false, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TfmClientSurveyMaketing dialog(sources(c.syncCopy), c.agencyWide);
        dialog.show();
        // At the start category 2 is chosen and three others are not, so neither list is empty. A
        // disabled control can then only come from the read-only state, not from a lack of rows.
        for (QWidget *control : std::initializer_list<QWidget *>{dialog.IncludeBtn, dialog.IncAllBtn, dialog.ExcludeBtn,
                                                                 dialog.ExAllBtn, dialog.bOK, dialog.ckPrint})
            EXPECT_EQ(control->isEnabled(), c.editable) << control->objectName().toStdString();
        // The read-only state holds whatever the lists hold.
        selectNumbers(*dialog.bCategeory, {1});
        // Qt ignores click() on a disabled button, so in the read-only case nothing moves. In the
        // editable cases category 1 joins the chosen list, which keeps OK enabled.
        dialog.IncludeBtn->click();
        EXPECT_EQ(dialog.bOK->isEnabled(), c.editable);
    }
}

TEST_F(ClientSurveyTest, ok_of_the_agency_wide_list_stores_the_agencys_rows_and_the_print_switch_once_toggled)
{
    // Guards the later checks: if Y were already stored here, the Y expected at the end would
    // prove nothing.
    ASSERT_NE(storedSetting2012(), QStringLiteral("Y"));
    TfmClientSurveyMaketing dialog(sources(), true);
    dialog.show();
    // The starting state matters, because the two clicks below must bring the box back to checked.
    ASSERT_TRUE(dialog.ckPrint->isChecked());
    selectNumbers(*dialog.bCategeory, {4, 1});
    dialog.IncludeBtn->click();
    // Clicked twice, back to its first state: the setting is still stored.
    dialog.ckPrint->click();
    dialog.ckPrint->click();
    dialog.bOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Agency 1's listed rows replaced (the row of the gone category, never listed, stays unseen), agency 2's untouched.
    EXPECT_EQ(storedRows(), (QStringList{QStringLiteral("1:1"), QStringLiteral("1:2"), QStringLiteral("1:4"),
                                         QStringLiteral("1:9"), QStringLiteral("2:3")}));
    // The box works the opposite way round from the stored value: checked after two clicks it
    // stores N, and unchecked after the single click further down it stores Y.
    EXPECT_EQ(storedSetting2012(), QStringLiteral("N"));

    // A second dialog reads back what the first one stored. The row of category 9 is still in the
    // table but, as before, does not appear in the list.
    TfmClientSurveyMaketing again(sources(), true);
    again.show();
    EXPECT_EQ(itemNumbers(*again.bClientSurveyCat), (QList<qint64>{1, 2, 4}));
    again.ckPrint->click();
    again.bOK->click();
    EXPECT_EQ(storedSetting2012(), QStringLiteral("Y"));
    // The list was not changed: it is not written again.
    EXPECT_EQ(storedRows().size(), 5);
}

TEST_F(ClientSurveyTest, the_server_module_refuses_a_changed_row_and_a_duplicate_row)
{
    // The module reports only category 2: the row for category 9 has no category behind it, and
    // category 3 belongs to agency 2.
    const auto client = CreateClientDM<TdmClientSurveyMarketingClient>(m_manager.get());
    EXPECT_EQ(client->StoredCategories(), (QList<qint64>{2}));
    DataSet &rows = client->GetMainQueryDataset();
    // post() changes only the client's dataset. The change from 2 to 3 reaches the server with
    // ApplyUpdates(), and that is where it has to be refused.
    rows.first();
    rows.edit();
    rows.fieldByName(QStringLiteral("CATEGORY_LINKNO")).setAsLargeInt(3);
    rows.post();
    // The failure line is reached only when nothing was thrown. The server's message may be
    // wrapped in other text, so the check looks for it anywhere in the error.
    try {
        client->ApplyUpdates(QStringLiteral("Client Survey Marketing"));
        ADD_FAILURE() << "a changed row was saved";
    } catch (const std::exception &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("Modify not supported for Clientsurveymarketing")))
            << error.what();
    }
    // A new module is used because the dataset of the first one has been edited; this one starts
    // from the stored rows.
    const auto fresh = CreateClientDM<TdmClientSurveyMarketingClient>(m_manager.get());
    try {
        // Giving category 1 twice makes the save fail on the duplicate. The title passed here is
        // expected in the error, right after "Error Saving ".
        fresh->ReplaceCategories({1, 1}, QStringLiteral("Client Survey Marketing"));
        ADD_FAILURE() << "a category was stored twice";
    } catch (const std::exception &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QStringLiteral("Error Saving Client Survey Marketing: ")))
            << error.what();
    }
    // The failed apply wrote nothing.
    EXPECT_EQ(storedRows(), (QStringList{QStringLiteral("1:2"), QStringLiteral("1:9"), QStringLiteral("2:3")}));
}

TEST_F(ClientSurveyTest, the_survey_prints_its_blocks_by_the_profile_and_the_choice_of_codes)
{
    // Texts listed as present or absent are compared as whole printed texts, not as parts of them.
    // That is why "4." can be required while "4. " with a trailing blank is forbidden: an empty
    // block prints its number and nothing after it.
    struct Case
    {
        const char *name;
        qint64 profileNo;
        QString catList;
        bool printAll;
        bool mayViewCards;
        QStringList present;
        QStringList absent;
    };
    // Some values follow from the seeded rows: card AM123456 is masked to XXXX-3456, code 11 is
    // checked and gives "[X] Golf", code 12 is not and gives "[  ] Opera" with two blanks in the
    // box. The individual profile gets six traveler blocks, three filled and three empty, while
    // the corporate one gets three empty blocks, so "4." must be missing there.
    const Case cases[] = {
        {"no phone, fax or e-mail: the default captions; no address: the captions in parentheses",
         SurveyProfile, QStringLiteral("1"), true, false,
         {QStringLiteral("Phone:"), QStringLiteral("Fax:"), QStringLiteral("E-mail:"), QStringLiteral("Web ID:"),
          QStringLiteral("Web Password:"), QStringLiteral("(Address)"), QStringLiteral("(City), (State) (Zip Code)"),
          QStringLiteral("Ms Ann B. Adams"), QStringLiteral("Interface ID: IF-7"), QStringLiteral("Agent: ADMIN")},
         {}},
        {"three travelers numbered 1 to 3, the empty blocks 4 to 6",
         SurveyProfile, QStringLiteral("1"), true, false,
         {QStringLiteral("1. Ann"), QStringLiteral("2. Bob"), QStringLiteral("3. Cid"), QStringLiteral("4."),
          QStringLiteral("5."), QStringLiteral("6.")},
         {QStringLiteral("7."), QStringLiteral("4. ")}},
        {"loyalty numbers masked to the last four without the card right",
         SurveyProfile, QStringLiteral("1"), true, false,
         {QStringLiteral("AirMiles"), QStringLiteral("HotelPts"), QStringLiteral("XXXX-3456"), QStringLiteral("XXXX-7654")},
         {QStringLiteral("AM123456")}},
        {"loyalty numbers whole with the card right", SurveyProfile, QStringLiteral("1"), true, true,
         {QStringLiteral("AM123456"), QStringLiteral("HP987654")}, {QStringLiteral("XXXX-3456")}},
        {"every code of the chosen categories with its box", SurveyProfile, QStringLiteral("1,2"), true, false,
         {QStringLiteral("Interests"), QStringLiteral("[X] Golf"), QStringLiteral("[  ] Opera"), QStringLiteral("[X] Ski"),
          QStringLiteral("Dining"), QStringLiteral("[  ] Wine")},
         {}},
        {"only the profile's codes; a category without them keeps its heading", SurveyProfile, QStringLiteral("1,2"),
         false, false,
         {QStringLiteral("[X] Golf"), QStringLiteral("[X] Ski"), QStringLiteral("Dining")},
         {QStringLiteral("[  ] Opera"), QStringLiteral("[  ] Wine")}},
        {"no category chosen: the bar alone", SurveyProfile, QString(), true, false,
         {QStringLiteral("Travel Preferences")}, {QStringLiteral("[X] Golf"), QStringLiteral("Interests")}},
        {"a corporate profile prints its name first", SurveyCorporate, QStringLiteral("1"), true, false,
         {QStringLiteral("Brown Corp"), QStringLiteral("1."), QStringLiteral("3.")}, {QStringLiteral("4.")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TfmProfSurveyRepNonMDI> survey = surveyOf(c.profileNo, c.catList, c.printAll);
        // Has to be set before recorded() runs, since the card numbers are masked or written out
        // while the report is being produced.
        survey->MayViewCardNumbers = c.mayViewCards;
        const QStringList texts = surveyTexts(recorded(*survey));
        for (const QString &text : c.present)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        for (const QString &text : c.absent)
            EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("Report:"))) << "the information block of the lists";
    }
}

TEST_F(ClientSurveyTest, the_underscore_lines_the_loyalty_heading_and_the_code_columns_fall_as_laid_out)
{
    // Profile 101 with categories 1 and 2 and only its own codes: Golf and Ski are printed, Opera
    // is not, so the two remaining codes share one line.
    std::unique_ptr<TfmProfSurveyRepNonMDI> survey = surveyOf(SurveyProfile, QStringLiteral("1,2"), false);
    const RecordedReport &report = recorded(*survey);
    const QStringList texts = surveyTexts(report);
    // One other communication and no special date: three date blanks beside it and after it, two wholly empty lines.
    EXPECT_EQ(surveyLineOf(report, QStringLiteral("adams.example")),
              (QStringList{QStringLiteral("Web Site:"), QStringLiteral("adams.example"), QStringLiteral("___________:"),
                           QStringLiteral("_______________")}));
    // One date blank stands beside the web site and one on each of the two empty lines, which
    // makes three.
    EXPECT_EQ(texts.count(QStringLiteral("___________:")), 3);
    // The shorter caption blank belongs to the communication column. The web site line has a real
    // caption there, so only the two empty lines print it.
    EXPECT_EQ(texts.count(QStringLiteral("_______:")), 2);
    // The loyalty heading once per traveler block, six blocks in all; Ann's two cards on their own lines.
    EXPECT_EQ(texts.count(QStringLiteral("Loyalty Programs:")), 6);
    // The columns are the card description, the masked number and the name on the account. The
    // mask applies because this test leaves MayViewCardNumbers at its default.
    EXPECT_EQ(surveyLineOf(report, QStringLiteral("AirMiles")),
              (QStringList{QStringLiteral("AirMiles"), QStringLiteral("XXXX-3456"), QStringLiteral("Ann Adams")}));
    // Two lines of three blanks after each traveler's cards (one blank line for Bob and Cid without cards).
    EXPECT_EQ(texts.count(QStringLiteral("______________________")), 3 * 2 * 3 + 3 * 2);
    // Only the profile's own codes, two a line.
    EXPECT_EQ(surveyLineOf(report, QStringLiteral("[X] Golf")),
              (QStringList{QStringLiteral("[X] Golf"), QStringLiteral("[X] Ski")}));
}

TEST_F(ClientSurveyTest, special_dates_are_formatted_from_their_codes)
{
    // Month names depend on the locale of the machine, so the expected texts are built from the
    // same default locale instead of being written in English.
    const QLocale locale;
    const QString march = locale.monthName(3, QLocale::ShortFormat);
    const struct
    {
        const char *monthDay;
        const char *yearMonthDay;
        QString expected;
    } cases[] = {
        {"0315", "????0315", march + QStringLiteral(" 15")},
        {"03??", "199003??", march + QStringLiteral(", 1990")},
        {"0315", "19900315", locale.toString(QDate(1990, 3, 15), QStringLiteral("MMM d, yyyy"))},
        {"", "19900231", QStringLiteral(" ")},
        {"03??", "", march},
        {"1315", "", QStringLiteral(" ")},
        {"AB15", "", QStringLiteral(" ")},
        {"", "", QStringLiteral(" ")},
    };
    for (const auto &c : cases) {
        // The cases have no names, so the two codes identify a failing one. The first is turned
        // into a std::string because two char pointers cannot be added.
        SCOPED_TRACE(std::string(c.monthDay) + "/" + c.yearMonthDay);
        EXPECT_EQ(TfmProfSurveyRepNonMDI::FormatSpecialDate(QLatin1String(c.monthDay), QLatin1String(c.yearMonthDay),
                                                           QStringLiteral("MMM d, yyyy")),
                  c.expected);
    }
}

TEST_F(ClientSurveyTest, the_pdf_holds_the_survey_with_the_designs_of_their_pages_and_goes_with_the_form)
{
    QTemporaryDir designs;
    // Writes one design file and returns its path. The QFile closes when the lambda returns, so
    // the content is on disk before the report reads it. EXPECT is used because the fatal ASSERT
    // macros work only in functions returning void.
    const auto design = [&designs](const char *name, const QByteArray &content) {
        QFile file(designs.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    ReportWindowSources windowSources;
    // The page header on the first page only, the page footer on every page.
    windowSources.reportIndicators = [] { return std::pair<int, int>{1, 0}; };
    // The order is page header, then page footer, with the last two places left empty. The escapes
    // are the UTF-8 bytes of the angle quotes around a field name; that field is replaced by the
    // title from surveyOf(), so the PDF should read "Survey header of Client Survey".
    windowSources.reportDesignFiles = [&] {
        return QStringList{design("header.txt", "Survey header of \xc2\xabReport Title\xc2\xbb"),
                           design("footer.txt", "Survey footer line"), QString(), QString()};
    };
    // Installs a pointer to a local object, so it must be taken back before this function ends. It
    // is set before the survey is made, so that the survey finds the designs.
    ReportWindowSources::SetCurrent(&windowSources);
    QString fileName;
    int pages = 0;
    {
        // The survey lives only inside this block, because the last check of the test needs it
        // destroyed. The file name and the page count are declared outside so that they survive
        // it.
        std::unique_ptr<TfmProfSurveyRepNonMDI> survey = surveyOf(SurveyProfile, QStringLiteral("1"), true);
        fileName = survey->GeneratePDF();
        pages = survey->ReportFiler1.Stream()->PageCount();
        ASSERT_TRUE(QFileInfo::exists(fileName));
        EXPECT_TRUE(QFileInfo(fileName).fileName().startsWith(QStringLiteral("TMP")));
        QProcess check;
        // Needs the qpdf tool on the path. If it cannot be started, waitForFinished() returns
        // false and the test stops here; exit code 0 means the file's structure was accepted.
        check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), fileName});
        ASSERT_TRUE(check.waitForFinished(30000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
        QProcess text;
        // The final "-" makes pdftotext write to standard output, and -layout keeps texts of one
        // line together, so that phrases such as "[X] Golf" can be searched for.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        for (const char *expected : {"Survey header of Client Survey", "Traveler Information", "Travel Preferences",
                                     "[X] Golf", "Survey footer line", "Page 1"})
            EXPECT_TRUE(content.contains(QLatin1String(expected))) << expected;
        EXPECT_EQ(content.count(QStringLiteral("Survey header of")), 1) << "the header prints on the first page only";
        // The footer must appear once for every page the recorded report counts, so its number is
        // compared with pages and not with a fixed value.
        EXPECT_EQ(content.count(QStringLiteral("Survey footer line")), pages);
    }
    ReportWindowSources::SetCurrent(nullptr);
    // With a single page, a header printed on the first page only could not be told from one
    // printed on every page.
    EXPECT_GT(pages, 1);
    // GeneratePDF() made a temporary file that belongs to the form; it must be gone now that the
    // form was destroyed at the end of the block.
    EXPECT_FALSE(QFileInfo::exists(fileName));
}

TEST_F(ClientSurveyTest, the_registered_survey_renders_one_profile_with_the_chosen_codes_as_client_survey_pdf_in_the_folder)
{
    // The context supplies everything as callbacks, several of which hold the fixture pointer, so
    // the registration has to be withdrawn before the fixture is torn down.
    ClientSurveyReports::Context context;
    context.connection = [this] { return m_manager.get(); };
    context.mayRun = [](const QString &) { return true; };
    context.loginName = [] { return QStringLiteral("ADMIN"); };
    context.countryCode = [] { return TCountryCodeType::Ver_US; };
    context.displayMembershipId = [] { return false; };
    context.displayAssociateId = [] { return false; };
    context.mayViewCardNumbers = [] { return false; };
    context.marketing = [this] { return sources(); };
    ClientSurveyReports::Register(context);
    // Registering is what makes an instance available; after Unregister() the same call is
    // expected to return null.
    ClientSurveyDocuments *documents = ClientSurveyDocuments::Instance();
    ASSERT_NE(documents, nullptr);
    struct Case
    {
        const char *name;
        bool printAllCodes;
        QStringList shown;
        QStringList absent;
    };
    // Only category 1 is requested. Opera is the unchecked code in it and so tells the two
    // settings apart, while "Brown Corp" belongs to the other profile and must not appear in
    // either.
    const Case cases[] = {
        {"her own codes", false, {"Adams", "[X] Golf", "[X] Ski"}, {"Opera", "Brown Corp"}},
        {"every code", true, {"Adams", "[X] Golf", "Opera"}, {"Brown Corp"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The PDF always gets the same name, so each case has a folder of its own and cannot read
        // the file of the case before it.
        QTemporaryDir folder;
        // The braces hold the category list and the switch for printing all codes. The folder is
        // passed with a closing slash, and the returned path is expected to be that folder plus
        // the fixed file name.
        const QString fileName = documents->BuildClientSurveyPdf(SurveyProfile, {QStringLiteral("1"), c.printAllCodes},
                                                                 folder.path() + u'/');
        EXPECT_EQ(fileName, folder.filePath(QStringLiteral("ClientSurvey.pdf")));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        // Here the search runs over the extracted text as a whole, so "Adams" is also found inside
        // a longer name, unlike the exact comparison used for recorded texts.
        for (const QString &expected : c.shown)
            EXPECT_TRUE(content.contains(expected)) << expected.toStdString();
        for (const QString &unexpected : c.absent)
            EXPECT_FALSE(content.contains(unexpected)) << unexpected.toStdString();
    }
    ClientSurveyReports::Unregister();
    EXPECT_EQ(ClientSurveyDocuments::Instance(), nullptr);
}
