// The client survey: a marketing category with a code, chosen for the agency's surveys in Global Defaults' Client
// Survey Settings, then the survey of the client the profile manager found, whose saved PDF shows the category.

#include "agentsday.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace journey;

namespace {

// Both tests use these names. The second one adds neither the category nor the code, so it depends
// on the rows and the settings the first one left in the database.
const QString SurveyCategory = QStringLiteral("Survey Hobbies");
const QString SurveyCode = QStringLiteral("Survey Golf");

/// Adds a row through the marketing look-up window of `item`: `fill` answers its entry dialog `entry`.
bool addMarketingRow(Day &day, const QString &item, const QString &window, const QString &entry,
                     const std::function<void(QWidget *)> &fill)
{
    // Set at the end of the handler. Waiting for the window to be gone would also succeed if it
    // had never opened, so the result needs both this flag and the closed window.
    bool done = false;
    whenDialog(window, [&](QWidget *form) {
        // The entry dialog opens from the click on btnAdd, so its handler has to be in place
        // before that click.
        whenDialog(entry, [&fill](QWidget *dialog) {
            fill(dialog);
            click(child<QAbstractButton>(dialog, QStringLiteral("btnOk")));
        });
        click(child<QAbstractButton>(form, QStringLiteral("btnAdd")));
        click(child<QAbstractButton>(form, QStringLiteral("btnOK")));
        done = true;
    });
    choose(*day.main, {QStringLiteral("Global Defaults"), QStringLiteral("Profile Defaults"), item});
    return waitUntil([&] { return done; }) && waitForGone(window);
}

/// Selects the list's item `text` as the user clicks it; false when the list does not offer it.
bool pickListItem(QListWidget *list, const QString &text)
{
    // A null list counts as one without the item, so a missing widget gives false and no crash.
    const QList<QListWidgetItem *> found = list ? list->findItems(text, Qt::MatchExactly) : QList<QListWidgetItem *>();
    if (found.isEmpty())
        return false;
    // Clearing first leaves `text` as the only selected item, even in a list that allows several,
    // so the Include button acts on nothing else.
    list->clearSelection();
    found.front()->setSelected(true);
    return true;
}

QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    // The null check sits in the loop condition: a missing list gives no texts, and the caller's
    // contains() then fails.
    for (int row = 0; list && row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

} // namespace

TEST_F(Journey, the_client_survey_settings_store_the_agencys_category_and_the_survey_of_the_found_client_prints_it_in_its_saved_pdf)
{
    Day day;
    // The category goes in before the code, because the code's entry dialog picks its category
    // from a combo box that must already offer it.
    ASSERT_TRUE(addMarketingRow(day, QStringLiteral("Marketing Categories"), QStringLiteral("fmMarketingCat"),
                                QStringLiteral("fmCategoryName"), [](QWidget *dialog) {
        typeInto(child<QLineEdit>(dialog, QStringLiteral("edCatName")), SurveyCategory);
    })) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(addMarketingRow(day, QStringLiteral("Marketing Codes"), QStringLiteral("fmMarketingItems"),
                                QStringLiteral("fmMarkItem"), [](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbNumber")), SurveyCategory);
        typeInto(child<QLineEdit>(dialog, QStringLiteral("edItem")), SurveyCode);
    })) << day.messages.seen().join(u'\n').toStdString();

    // The agency-wide definition: the category chosen and every code to print.
    bool stored = false;
    // This dialog serves two purposes. Opened from Global Defaults it stores the agency's choice
    // and shows Cancel; opened on the way to a report it only sets up that run and hides Cancel.
    whenDialog(QStringLiteral("fmClientSurveyMaketing"), [&stored](QWidget *dialog) {
        screenshot(dialog, QStringLiteral("client-survey-settings"));
        auto *bOK = child<QPushButton>(dialog, QStringLiteral("bOK"));
        EXPECT_TRUE(child<QPushButton>(dialog, QStringLiteral("bCancel"))->isVisible());
        EXPECT_TRUE(pickListItem(child<QListWidget>(dialog, QStringLiteral("bCategeory")), SurveyCategory));
        click(child<QToolButton>(dialog, QStringLiteral("IncludeBtn")));
        // The Include button must have brought the category into the list of chosen ones, which is
        // also where the later runs look for it.
        EXPECT_TRUE(itemTexts(child<QListWidget>(dialog, QStringLiteral("bClientSurveyCat"))).contains(SurveyCategory));
        // The box is clicked only when it is checked, so it ends unchecked whatever was stored
        // before. A click without the test would turn an unchecked box on.
        auto *printOnlyChosen = child<QCheckBox>(dialog, QStringLiteral("ckPrint"));
        if (printOnlyChosen->isChecked())
            click(printOnlyChosen);
        EXPECT_TRUE(bOK->isEnabled());
        click(bOK);
        stored = true;
    });
    choose(*day.main, {QStringLiteral("Global Defaults"), QStringLiteral("Settings"), QStringLiteral("Client Survey Settings")});
    ASSERT_TRUE(waitUntil([&stored] { return stored; })) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(waitForGone(QStringLiteral("fmClientSurveyMaketing")));
    // LAST leads to the agency through the client's own profile. "first 1" in the queries keeps
    // the subselect to a single value even if several profiles share her last name.
    const QList<std::pair<QString, QVariant>> category{{QStringLiteral("NAME"), SurveyCategory},
                                                       {QStringLiteral("LAST"), Client.lastName}};
    // The count must be exactly 1: 0 means the choice was not stored for her agency, 2 that it was
    // stored twice.
    EXPECT_EQ(value(QStringLiteral("select count(*) from CLIENTSURVEYMARKETING cs join MARKETINGCATEGORY mc on "
                                   "mc.CATEGORYNO = cs.CATEGORY_LINKNO where mc.DESCRIPTION = :NAME and "
                                   "cs.AGENCY_LINKNO = (select first 1 AGENCY_LINKNO from PROFILE where LASTNAME = :LAST)"),
                    category)
                  .toInt(),
              1)
        << "the chosen category is a row of the client's agency";
    // The box was left unchecked, and the value expected for that is Y, not N.
    EXPECT_EQ(value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 2012 and AGENCY_LINKNO = "
                                   "(select first 1 AGENCY_LINKNO from PROFILE where LASTNAME = :LAST)"),
                    {{QStringLiteral("LAST"), Client.lastName}})
                  .toString(),
              QStringLiteral("Y"));

    // The survey of the client the profile manager finds, with the stored choice offered again.
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    // The search comes before the menu choice, since the report is run for the client the manager
    // has found.
    ASSERT_GE(findClientInLevel1(manager), 0);
    whenDialog(QStringLiteral("fmProfListDialog"), [](QWidget *options) {
        EXPECT_EQ(child<QLabel>(options, QStringLiteral("lRepName"))->text(), QStringLiteral("Client Survey"));
        click(child<QPushButton>(options, QStringLiteral("bOK")));
        // The settings dialog follows the options dialog instead of opening on top of it, so its
        // handler is registered after the click on OK. In addMarketingRow the second dialog opens
        // over the first, and the order is the reverse.
        whenDialog(QStringLiteral("fmClientSurveyMaketing"), [](QWidget *dialog) {
            EXPECT_FALSE(child<QPushButton>(dialog, QStringLiteral("bCancel"))->isVisible());
            EXPECT_TRUE(itemTexts(child<QListWidget>(dialog, QStringLiteral("bClientSurveyCat"))).contains(SurveyCategory));
            // Unchecked here is the state stored above, offered again for the run.
            EXPECT_FALSE(child<QCheckBox>(dialog, QStringLiteral("ckPrint"))->isChecked());
            click(child<QPushButton>(dialog, QStringLiteral("bOK")));
        });
    });
    choose(*day.main, {QStringLiteral("Reports"), QStringLiteral("Profile Reports"), QStringLiteral("Client Survey")});
    QWidget *report = waitForShown(QStringLiteral("fmProfSurveyRepNonMDI"));
    ASSERT_NE(report, nullptr) << day.messages.seen().join(u'\n').toStdString();
    // An MDI area wraps each window it holds in a QMdiSubWindow, so the cast of the parent gives
    // null if the report opened as a window of its own.
    EXPECT_NE(qobject_cast<QMdiSubWindow *>(report->parentWidget()), nullptr) << "the survey opens in the main window's area";
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Client Survey Report"));
    screenshot(report, QStringLiteral("client-survey"));

    const QString pdf = saveReportAsPdf(report, QStringLiteral("kv-journey-client-survey"));
    ASSERT_FALSE(pdf.isEmpty());
    // The text is taken before the file is removed, and the file is gone before the checks, so a
    // failing check leaves nothing behind.
    const QString text = pdfText(pdf);
    QFile::remove(pdf);
    // The survey code is expected although the client does not have it herself: with the box
    // unchecked, every code of the chosen category is printed.
    for (const QString &expected : {Client.lastName, QStringLiteral("Traveler Information"), QStringLiteral("Loyalty Programs:"),
                                    QStringLiteral("Travel Preferences"), SurveyCategory, SurveyCode})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfSurveyRepNonMDI")));
}

TEST_F(Journey, the_client_survey_from_her_profile_window_previews_her_alone_with_the_agencys_category)
{
    Day day;
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    whenDialog(QStringLiteral("fmSelectProfRep"), [](QWidget *choice) {
        // The client survey is expected to be the choice already made when the dialog opens, so
        // the test confirms it without clicking the radio button.
        EXPECT_TRUE(child<QRadioButton>(choice, QStringLiteral("rbClientSurvey"))->isChecked());
        click(child<QPushButton>(choice, QStringLiteral("btnOk")));
        whenDialog(QStringLiteral("fmClientSurveyMaketing"), [](QWidget *dialog) {
            EXPECT_TRUE(itemTexts(child<QListWidget>(dialog, QStringLiteral("bClientSurveyCat"))).contains(SurveyCategory));
            // Only her own codes this time: she has none of the category's.
            click(child<QCheckBox>(dialog, QStringLiteral("ckPrint")));
            // The click on the box before this relies on it starting unchecked, as the first test
            // stored it; OK then runs the survey with it checked.
            click(child<QPushButton>(dialog, QStringLiteral("bOK")));
        });
    });
    auto *print = child<QAbstractButton>(profile, QStringLiteral("btnPrintProfDet"));
    // A click on a disabled button does nothing, and the report would never appear, so the test
    // waits until printing is possible.
    ASSERT_TRUE(waitUntil([print] { return print->isEnabled(); }));
    click(print);
    QWidget *report = waitForShown(QStringLiteral("fmProfSurveyRepNonMDI"));
    ASSERT_NE(report, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Client Survey Report"));
    const QString pdf = saveReportAsPdf(report, QStringLiteral("kv-journey-client-survey-one"));
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = pdfText(pdf);
    QFile::remove(pdf);
    EXPECT_TRUE(text.contains(Client.lastName)) << text.toStdString();
    // The category's heading stays even when none of its codes is printed; only the code itself
    // must be missing.
    EXPECT_TRUE(text.contains(SurveyCategory)) << text.toStdString();
    EXPECT_FALSE(text.contains(SurveyCode)) << "a run for her own codes leaves the others out";
    // The box was checked for this run, yet the stored value must still be the Y of the agency's
    // settings.
    EXPECT_EQ(value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 2012 and AGENCY_LINKNO = "
                                   "(select first 1 AGENCY_LINKNO from PROFILE where LASTNAME = :LAST)"),
                    {{QStringLiteral("LAST"), Client.lastName}})
                  .toString(),
              QStringLiteral("Y"))
        << "a run stores nothing";
    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfSurveyRepNonMDI")));
}
