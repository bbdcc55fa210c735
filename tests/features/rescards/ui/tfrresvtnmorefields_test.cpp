/*
 * Checks the editor's tab of user-defined fields from the database through the controls and back.
 * SetUp replaces the field tables, loads the res card and sets access rights on the cached
 * categories, after which each test opens the editor. Edits travel from the combo and check boxes
 * to the module with the OK button, and from there to the tables with ApplyUpdates. The login is
 * made on demand by the cache, so a changed login setting takes effect once the cache has been
 * cleared.
 */
#include "reservationfixture.h"

#include "features/query/ui/morefieldsboxes.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/query/model/tmorefieldscat.h"
#include "ui/validateballoonhint.h"
#include "features/rescards/ui/tfrresvtnmorefields.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/hyperlabel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTabWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const TSecAccessTypes ReadWrite = TSecAccessType::atRead | TSecAccessType::atWrite;

} // namespace

/**
 * Four res card categories: 1 "Cost centre" (numbers only, pick list 100 and
 * 200), 2 "Hidden" (inactive), 3 "Project", 4 "Audit" (read only for this
 * login), 5 "Secret" (no read right). The reservation holds values of 1 and 4.
 */
class ReservationMoreFields : public ReservationFixture
{
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        // Values and pick list items point at categories, so they are deleted before the
        // categories themselves.
        for (const char *table : {"RESCARDMOREFIELD", "RESCARDMOREFIELDITEM", "RESCARDMOREFIELDCAT"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        const struct
        {
            int no;
            const char *name;
            int format;
            const char *active;
        } categories[] = {{1, "Cost centre", 3, "Y"}, {2, "Hidden", 1, "N"}, {3, "Project", 1, "Y"},
                          {4, "Audit", 1, "Y"},       {5, "Secret", 1, "Y"}};
        // Marker %1 is used twice, so the sort number equals the category number and the list
        // order is 1 to 5.
        for (const auto &c : categories)
            run(QStringLiteral("insert into RESCARDMOREFIELDCAT (RESCARDMOREFIELDCATNO, CATEGORY, SORTNO, FORMATTYPE, "
                               "MAXLENGTH, ISACTIVE) values (%1, '%2', %1, %3, 10, '%4')")
                    .arg(c.no)
                    .arg(QLatin1String(c.name))
                    .arg(c.format)
                    .arg(QLatin1String(c.active)));
        run("insert into RESCARDMOREFIELDITEM (RESCARDMOREFIELDITEMNO, RESCARDMOREFIELDCAT_LINKNO, ITEMVALUE) "
            "values (1, 1, '100')");
        run("insert into RESCARDMOREFIELDITEM (RESCARDMOREFIELDITEMNO, RESCARDMOREFIELDCAT_LINKNO, ITEMVALUE) "
            "values (2, 1, '200')");
        // The chained arg calls fill the lowest markers still open: number, category, then text
        // and print flag together, and the reservation last. Changing their order would shift
        // values into other columns.
        for (const auto &[no, cat, text, print] : {std::tuple{11, 1, "100", "Y"}, std::tuple{14, 4, "AUDITED", "N"}})
            run(QStringLiteral("insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESCARDMOREFIELDCAT_LINKNO, "
                               "FIELDVALUE, PRINTONINVOICE, RESERVATION_LINKNO, AGENCY_LINKNO) "
                               "values (%1, %2, '%3', '%4', %5, 1)")
                    .arg(no)
                    .arg(cat)
                    .arg(QLatin1String(text), QLatin1String(print))
                    .arg(reservationNo));
        // Agency 2's value under the same reservation key is never read nor written.
        run(QStringLiteral("insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESCARDMOREFIELDCAT_LINKNO, "
                           "FIELDVALUE, PRINTONINVOICE, RESERVATION_LINKNO, AGENCY_LINKNO) "
                           "values (19, 3, 'OTHER', 'N', %1, 2)")
                .arg(reservationNo));
        // Loaded after the inserts, because the module would otherwise hold the reservation
        // without these values.
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();

        // The login is built by this function when the cache needs it, and disableLists is read at
        // that moment. Changing the flag later has no effect on a login already made.
        m_cache = makeCache({{TKSCache::Item::MyLogin, [this] {
                                  auto login = std::make_unique<TLoginSecurity>();
                                  if (disableLists)
                                      login->SetDisabledMenuItemNames({QStringLiteral("USERDEFINEDFIELDS1")});
                                  return TKSCache::made<TLoginSecurity>(std::move(login));
                              }}});
        TRescardMoreFieldsCats &cats = m_cache->dmResCardMoreFieldCats().RescardMoreFieldCats();
        for (int i = 0; i < cats.Count(); ++i) {
            TRescardMoreFieldCat *cat = cats.GetItems(i);
            // Category 4 can be read but not written, 5 gets an empty set, and the rest get both
            // rights. The rights sit on the cached objects, so they are lost when the cache is
            // cleared.
            cat->SetAccess(cat->CategoryNo() == 4   ? TSecAccessTypes(TSecAccessType::atRead)
                           : cat->CategoryNo() == 5 ? TSecAccessTypes()
                                                    : ReadWrite);
        }
    }

    // Valid just while an editor is open, since the tab belongs to the window.
    TfrResvtnMoreFields &tab() { return *window->frResMoreFields(); }

    /// "<category> <value> <print flag>" of every stored row of the reservation, in category order.
    QStringList storedRows()
    {
        QStringList rows;
        for (int cat = 1; cat <= 5; ++cat) {
            // Joining text with null gives null in SQL, so an empty value is first turned into an
            // empty string. A stored but emptied value of category 3 then reads "3  N", with two
            // blanks.
            const QVariant text = value(QStringLiteral("select coalesce(FIELDVALUE, '') || ' ' || PRINTONINVOICE from "
                                                       "RESCARDMOREFIELD where RESERVATION_LINKNO = %1 and "
                                                       "RESCARDMOREFIELDCAT_LINKNO = %2 and AGENCY_LINKNO = 1")
                                            .arg(reservationNo)
                                            .arg(cat));
            // An invalid result means that the category has no row, which keeps it distinct from a
            // row with an empty value.
            if (text.isValid())
                rows << QStringLiteral("%1 %2").arg(cat).arg(text.toString());
        }
        return rows;
    }

    // Read when the login is created, so it has to be set before that or be followed by
    // ClearCache.
    bool disableLists = false;
};

// Numbers count the categories without a row too: Project is headed "3." although the inactive
// second one is not shown.
TEST_F(ReservationMoreFields, ReadableActiveCategoriesGetRowsNumberedByTheirPlaceInTheWholeList)
{
    openExisting();
    TfrResvtnMoreFields &page = tab();
    struct Case
    {
        int catNo;
        const char *header; ///< nullptr: no row
        bool enabled;
        const char *text;
        bool print;
    } const cases[] = {
        {1, "1. Cost centre", true, "100", true},
        {2, nullptr, false, "", false},
        {3, "3. Project", true, "", false},
        {4, "4. Audit", false, "AUDITED", false},
        {5, nullptr, false, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.catNo);
        QComboBox *combo = page.ComboOf(c.catNo);
        // Asserted before the pointer is used: the box has to exist exactly when a header is
        // expected.
        ASSERT_EQ(combo != nullptr, c.header != nullptr);
        if (!combo)
            continue;
        EXPECT_EQ(page.LabelOf(c.catNo)->text(), QLatin1String(c.header));
        EXPECT_EQ(page.CheckOf(c.catNo)->text(), "Print On Invoice");
        EXPECT_EQ(combo->isEnabled(), c.enabled);
        EXPECT_EQ(page.CheckOf(c.catNo)->isEnabled(), c.enabled);
        EXPECT_EQ(combo->currentText(), QLatin1String(c.text));
        EXPECT_EQ(page.CheckOf(c.catNo)->isChecked(), c.print);
    }
    ASSERT_EQ(page.ComboOf(1)->count(), 2);
    EXPECT_EQ(page.ComboOf(1)->itemText(1), "200");
    // Filling the boxes from stored values must not count as an edit.
    EXPECT_FALSE(window->RecordChanged());
    window->close();
}

// The steps build on each other through the database, so their order matters. Category 3 gets no
// row while it stays empty, gets one with ALPHA, and keeps it when the text is removed again.
TEST_F(ReservationMoreFields, TheApplyWritesEditedAndNewValuesAndNeverAReadOnlyOne)
{
    struct Step
    {
        const char *name;
        QList<std::tuple<int, const char *, bool>> edits; ///< category, text, print flag
        QStringList rows;
    } const steps[] = {
        {"an empty value of a category without a row makes none", {{1, "200", true}}, {"1 200 Y", "4 AUDITED N"}},
        {"an edit, a new value and an untouched read-only one",
         {{1, "200", false}, {3, "ALPHA", true}},
         {"1 200 N", "3 ALPHA Y", "4 AUDITED N"}},
        {"an emptied value keeps its row", {{3, "", false}}, {"1 200 N", "3  N", "4 AUDITED N"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        openExisting();
        for (const auto &[cat, text, print] : step.edits) {
            tab().ComboOf(cat)->setEditText(QLatin1String(text));
            // The box is clicked only when its state differs, since a click toggles it. Clicking
            // goes the way a user would, unlike setting the state directly.
            if (tab().CheckOf(cat)->isChecked() != print)
                tab().CheckOf(cat)->click();
        }
        EXPECT_TRUE(window->RecordChanged());
        // OK brings the edits to the module, ApplyUpdates writes them to the tables, and reloading
        // prepares the next step. The rows are read by SQL, so they prove what was stored and not
        // what the module holds.
        window->bOK->click();
        module->ApplyUpdates(QStringLiteral("Res Card"));
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
        EXPECT_EQ(storedRows(), step.rows);
    }
    // Row 19 has the same reservation key and category 3, which the steps edit, so a write without
    // the agency condition would show here.
    EXPECT_EQ(value("select FIELDVALUE from RESCARDMOREFIELD where RESCARDMOREFIELDNO = 19").toString(), "OTHER");
}

TEST_F(ReservationMoreFields, AValueBreakingItsFormatIsClearedWithTheFormattingBalloon)
{
    openExisting();
    QComboBox *combo = tab().ComboOf(1);
    combo->setFocus();
    combo->setEditText("12a");
    EXPECT_NE(combo->currentText(), "12a");
    // What remains of "12a" is left open; the letter just has to be gone.
    EXPECT_FALSE(combo->currentText().contains(u'a'));
    const ValidateBalloonHint *balloon = nullptr;
    // The tab offers no access to the balloon here, so it is looked up among all widgets. Hidden
    // balloons are skipped, as they do not prove that a hint was shown.
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *hint = qobject_cast<ValidateBalloonHint *>(widget); hint && hint->isVisible())
            balloon = hint;
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->title().endsWith(" Formatting"));
    // The key filter refuses a letter in the numbers-only category.
    combo->setEditText("1");
    // The key goes to the inner line edit, where typing arrives. Setting the text from code, as
    // above, does not pass through key events and so tests the other path.
    QTest::keyClick(combo->lineEdit(), Qt::Key_B);
    EXPECT_EQ(combo->currentText(), "1");
    // Resets the changed flag so that closing has no unsaved edit to ask about.
    window->SetRecordChanged(false);
    window->close();
}

TEST_F(ReservationMoreFields, ACaptionClickReachesTheListControllerUnlessTheLoginMayNotEditLists)
{
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled);
        disableLists = disabled;
        // Comes after the flag is set: the next access builds a new login with it. The categories
        // are made anew as well, which is why their rights are set again below.
        m_cache->ClearCache();
        TRescardMoreFieldsCats &cats = m_cache->dmResCardMoreFieldCats().RescardMoreFieldCats();
        for (int i = 0; i < cats.Count(); ++i)
            cats.GetItems(i)->SetAccess(ReadWrite);
        THyperControler lists;
        QStringList asked;
        lists.SetOnMasterLabelClick([&asked](THyperLabel *, QStringList &buffer, bool &) { asked << buffer.join(u' '); });
        // The cache gets a pointer to a controller local to this round, so it is set back to null
        // before the round ends.
        m_cache->SethcUserDefine(&lists);
        openExisting();
        tab().LabelOf(3)->Click();
        // The buffer holds the category number and the list name, joined by a blank. A login with
        // the menu item disabled must not reach the handler at all.
        EXPECT_EQ(asked, disabled ? QStringList() : QStringList{"3 dResCardMoreFieldItems"});
        m_cache->SethcUserDefine(nullptr);
        window->SetRecordChanged(false);
        window->close();
    }
}

TEST_F(ReservationMoreFields, ScreenshotOfTheMoreFieldsTab)
{
    openExisting();
    // Index 6 is the position of this tab, so inserting a tab before it would capture a different
    // page.
    window->pcReservation()->setCurrentIndex(6);
    window->resize(980, 620);
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    // Creates missing folders; saving does not do so and would return false, failing the test.
    QDir().mkpath(folder);
    const QImage image = window->grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(folder + QStringLiteral("/reservation-more-fields.png")));
    window->close();
}
