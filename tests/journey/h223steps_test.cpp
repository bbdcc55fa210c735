// The administrator keeps the user-defined field categories and the marketing lists from Global Defaults:
// a profile more-field category and a res card category linked to it, a marketing category with a code the
// client's profile then offers, and at the end both more-field categories retired through the link between
// them. What a step adds for itself it takes away again or leaves inactive.

#include "agentsday.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

using namespace journey;

namespace {

// The first test stores SeatCategory in both more-field tables and the last test finds it there
// again by this name, so those two depend on their order and on working against the same data.
// InterestsCategory and WineCode are added and deleted within one test.
const QString SeatCategory = QStringLiteral("Seat Wish");
const QString InterestsCategory = QStringLiteral("Interests");
const QString WineCode = QStringLiteral("Wine Tours");

QStringList profileDefaults(const QString &item)
{
    return {QStringLiteral("Global Defaults"), QStringLiteral("Profile Defaults"), item};
}

/// Opens the look-up window `window` from `path`, runs `act` in it and presses its OK; false when it did not
/// come or did not close.
bool inLookupWindow(Day &day, const QStringList &path, const QString &window,
                    const std::function<void(QWidget *form)> &act)
{
    bool done = false;
    // The handler is registered before `choose` opens the window, so it is already waiting when
    // the window appears. `act` must leave the window open, because OK is pressed here after it
    // returns, and dialogs it opened itself must be closed by then.
    whenDialog(window, [&](QWidget *form) {
        act(form);
        click(child<QAbstractButton>(form, QStringLiteral("btnOK")));
        done = true;
    });
    choose(*day.main, path);
    // `done` is checked first because an absent window may just as well not have opened at all. If
    // the handler did not run in time, the `&&` stops there and the result is false.
    return waitUntil([&] { return done; }) && waitForGone(window);
}

/// Makes the row showing `text` the current one of the look-up window's grid; false when none shows it.
bool pickRowOf(QWidget *form, const QString &text)
{
    auto *grid = child<QAbstractItemView>(form, QStringLiteral("grdLookup"));
    const int row = rowHolding(grid, text);
    // The callers click btnDelete or btnModify next, which work on the current row. They must
    // check the result first: without a match the grid keeps whatever row was current.
    if (row >= 0)
        clickRow(grid, row);
    return row >= 0;
}

// Reads the table directly, past the windows. Callers rely on the column order: 0 is the category
// number, 1 the format, 2 the maximum length and 3 the active flag.
QVariantList storedProfileCategory()
{
    const QList<QVariantList> found =
        rows(QStringLiteral("select MOREFIELDCATNO, FORMATTYPE, MAXLENGTH, ISACTIVE from MOREFIELDCAT where CATEGORY = :NAME"),
             {{QStringLiteral("NAME"), SeatCategory}});
    // No row and two rows of the same name both give an empty list, so a duplicate fails the size
    // check of 4 just as a missing category does.
    return found.size() == 1 ? found.first() : QVariantList();
}

// Uses the same positions as storedProfileCategory except for 0, which here holds the number of
// the linked profile category and is null once the link is removed.
QVariantList storedResCardCategory()
{
    const QList<QVariantList> found = rows(
        QStringLiteral("select PROFMOREFIELDCAT_LINKNO, FORMATTYPE, MAXLENGTH, ISACTIVE from RESCARDMOREFIELDCAT "
                       "where CATEGORY = :NAME"),
        {{QStringLiteral("NAME"), SeatCategory}});
    return found.size() == 1 ? found.first() : QVariantList();
}

/// The Marketing tab's check list that offers `code`, paging down through the categories; null when none does.
QListWidget *listOffering(QWidget *profile, const QString &code)
{
    // Ten pages is a cap that ends the search even if btnDown stays enabled. A list counts when
    // its object name starts with cbMarketing, it is not hidden within the profile and one of its
    // items equals `code` in full; "Wine" would not find "Wine Tours".
    for (int page = 0; page < 10; ++page) {
        for (QListWidget *list : profile->findChildren<QListWidget *>()) {
            if (list->objectName().startsWith(QStringLiteral("cbMarketing")) && list->isVisibleTo(profile)
                && !list->findItems(code, Qt::MatchExactly).isEmpty())
                return list;
        }
        // btnDown is looked up inside the marketing frame and not in the whole profile, so a
        // button of the same name elsewhere in the window is not taken for it.
        auto *down = child<QAbstractButton>(child<QWidget>(profile, QStringLiteral("frProfMarketingDSP")),
                                            QStringLiteral("btnDown"));
        if (!down || !down->isEnabled())
            return nullptr;
        click(down);
        settle();
    }
    return nullptr;
}

} // namespace

// Checks each new category in the window's grid and then in its table. Both are left active and
// linked, because the last test starts from that state.
TEST_F(Journey, a_profile_more_field_category_and_a_res_card_category_linked_to_it_are_named_in_their_windows)
{
    Day day;
    ASSERT_TRUE(inLookupWindow(day, profileDefaults(QStringLiteral("More Fields Categories")),
                               QStringLiteral("fmMoreFieldsCats"), [&](QWidget *form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Profile More Fields Categories"));
        whenDialog(QStringLiteral("fmCategoryName"), [](QWidget *dialog) {
            typeInto(child<QLineEdit>(dialog, QStringLiteral("edCatName")), SeatCategory);
            chooseItem(child<QComboBox>(dialog, QStringLiteral("cmbFormatType")), QStringLiteral("Letters Only"));
            click(child<QAbstractButton>(dialog, QStringLiteral("btnOk")));
        });
        click(child<QAbstractButton>(form, QStringLiteral("btnAdd")));
        auto *grid = child<QAbstractItemView>(form, QStringLiteral("grdLookup"));
        const int row = rowHolding(grid, SeatCategory);
        // A failed ASSERT returns from this lambda and not from the test: the failure is recorded,
        // inLookupWindow still presses OK and the test goes on with the checks on the table.
        ASSERT_GE(row, 0);
        EXPECT_EQ(cellOf(grid, row, QStringLiteral("Max Length")), QStringLiteral("80"));
        EXPECT_EQ(cellOf(grid, row, QStringLiteral("Input Format")), QStringLiteral("Letters Only"));
        screenshot(form, QStringLiteral("h223_profile_more_fields_categories"));
    })) << day.messages.seen().join(u'\n').toStdString();
    const QVariantList profile = storedProfileCategory();
    ASSERT_EQ(profile.size(), 4) << "one category of the name is stored";
    // The count already includes the new row: with three categories numbered 1 to 3 the new one
    // gets 4 and the count is 4. This holds as long as the numbers run from 1 without gaps.
    EXPECT_EQ(profile.at(0).toLongLong(), value(QStringLiteral("select count(*) from MOREFIELDCAT")).toLongLong())
        << "numbered after the categories there were";
    // mid(1) leaves out the number checked above. What remains is format 2, which the grid showed
    // as Letters Only, length 0, which it showed as 80, and the active flag.
    EXPECT_EQ(profile.mid(1), QVariantList({2, 0, QStringLiteral("Y")})) << "the full length is stored as 0";

    ASSERT_TRUE(inLookupWindow(day, resCardDefaults(QStringLiteral("More Fields Categories")),
                               QStringLiteral("fmRescardMoreFieldsCat"), [&](QWidget *form) {
        whenDialog(QStringLiteral("fmRescardCategoryName"), [](QWidget *dialog) {
            typeInto(child<QLineEdit>(dialog, QStringLiteral("edCatName")), SeatCategory);
            // The link is chosen before the format is read, because choosing it fills in the
            // format and locks that box. The test therefore picks no format here.
            chooseItem(child<QComboBox>(dialog, QStringLiteral("cbProfLink")), SeatCategory);
            auto *format = child<QComboBox>(dialog, QStringLiteral("cmbFormatType"));
            EXPECT_EQ(format->currentText(), QStringLiteral("Letters Only")) << "the linked category's format";
            EXPECT_FALSE(format->isEnabled());
            click(child<QAbstractButton>(dialog, QStringLiteral("btnOk")));
        });
        click(child<QAbstractButton>(form, QStringLiteral("btnAdd")));
        auto *grid = child<QAbstractItemView>(form, QStringLiteral("grdLookup"));
        const int row = rowHolding(grid, SeatCategory);
        ASSERT_GE(row, 0);
        EXPECT_EQ(cellOf(grid, row, QStringLiteral("Profile More Field Cat Link")), SeatCategory);
        screenshot(form, QStringLiteral("h223_res_card_more_fields_categories"));
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(storedResCardCategory(), QVariantList({profile.at(0), 2, 0, QStringLiteral("Y")}));
    EXPECT_EQ(day.messages.seen(), QStringList());
}

// The order follows the data: the category must exist before a code can be filed under it, and the
// code before the profile is opened to look for it. The deletions run the other way round, code
// first, because its row points to the category through CATEGORY_LINKNO.
TEST_F(Journey, a_marketing_code_added_in_a_new_category_is_offered_on_the_clients_marketing_tab)
{
    Day day;
    ASSERT_TRUE(inLookupWindow(day, profileDefaults(QStringLiteral("Marketing Categories")),
                               QStringLiteral("fmMarketingCat"), [](QWidget *form) {
        whenDialog(QStringLiteral("fmCategoryName"), [](QWidget *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Marketing Category"));
            typeInto(child<QLineEdit>(dialog, QStringLiteral("edCatName")), InterestsCategory);
            click(child<QAbstractButton>(dialog, QStringLiteral("btnOk")));
        });
        click(child<QAbstractButton>(form, QStringLiteral("btnAdd")));
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(value(QStringLiteral("select SORTNO from MARKETINGCATEGORY where DESCRIPTION = :NAME"),
                    {{QStringLiteral("NAME"), InterestsCategory}})
                  .toLongLong(),
              value(QStringLiteral("select max(SORTNO) from MARKETINGCATEGORY")).toLongLong())
        << "a new category sorts last";

    ASSERT_TRUE(inLookupWindow(day, profileDefaults(QStringLiteral("Marketing Codes")),
                               QStringLiteral("fmMarketingItems"), [](QWidget *form) {
        whenDialog(QStringLiteral("fmMarkItem"), [](QWidget *dialog) {
            chooseItem(child<QComboBox>(dialog, QStringLiteral("cbNumber")), InterestsCategory);
            typeInto(child<QLineEdit>(dialog, QStringLiteral("edItem")), WineCode);
            // Six lower-case letters exercise both rules checked below: "wtours" becomes WTOURS
            // and is then cut to WTOUR.
            typeInto(child<QLineEdit>(dialog, QStringLiteral("edMCode")), QStringLiteral("wtours"));
            click(child<QAbstractButton>(dialog, QStringLiteral("btnOk")));
        });
        click(child<QAbstractButton>(form, QStringLiteral("btnAdd")));
        screenshot(form, QStringLiteral("h223_marketing_codes"));
    })) << day.messages.seen().join(u'\n').toStdString();
    // The join finds the code only under Interests, so one filed under another category gives no
    // row. Comparing with a list of one row also fails on a duplicate.
    EXPECT_EQ(rows(QStringLiteral("select c.MERGECODE from MARKETINGCODE c join MARKETINGCATEGORY k on "
                                  "k.CATEGORYNO = c.CATEGORY_LINKNO where c.CODEVALUE = :CODE and k.DESCRIPTION = :NAME"),
                   {{QStringLiteral("CODE"), WineCode}, {QStringLiteral("NAME"), InterestsCategory}}),
              QList<QVariantList>{{QStringLiteral("WTOUR")}})
        << "the partner ID in upper case, cut to five characters";

    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Marketing"));
    QListWidget *offering = listOffering(profile, WineCode);
    // EXPECT and not ASSERT, so that a missing code still lets the test close the profile and
    // delete what it added.
    EXPECT_NE(offering, nullptr) << "the new code is offered on the profile's Marketing tab";
    screenshot(profile, QStringLiteral("h223_profile_marketing_tab"));
    click(child<QAbstractButton>(profile, QStringLiteral("btnCancel")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));

    // The code and the category go again, each from its own window.
    ASSERT_TRUE(inLookupWindow(day, profileDefaults(QStringLiteral("Marketing Codes")),
                               QStringLiteral("fmMarketingItems"), [](QWidget *form) {
        // If the row is not found, the lambda ends before btnDelete is clicked, so another code
        // that happens to be current is not deleted.
        ASSERT_TRUE(pickRowOf(form, WineCode));
        click(child<QAbstractButton>(form, QStringLiteral("btnDelete")));
    }));
    ASSERT_TRUE(inLookupWindow(day, profileDefaults(QStringLiteral("Marketing Categories")),
                               QStringLiteral("fmMarketingCat"), [](QWidget *form) {
        ASSERT_TRUE(pickRowOf(form, InterestsCategory));
        click(child<QAbstractButton>(form, QStringLiteral("btnDelete")));
    }));
    EXPECT_TRUE(day.messages.seen().contains(QStringLiteral("Delete marketing code?")));
    EXPECT_TRUE(day.messages.seen().contains(QStringLiteral("Delete Category name from list?")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from MARKETINGCATEGORY where DESCRIPTION = :NAME"),
                    {{QStringLiteral("NAME"), InterestsCategory}})
                  .toInt(),
              0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from MARKETINGCODE where CODEVALUE = :CODE"),
                    {{QStringLiteral("CODE"), WineCode}})
                  .toInt(),
              0);
}

TEST_F(Journey, a_linked_profile_more_field_category_is_made_inactive_once_the_res_card_link_is_removed)
{
    Day day;
    ASSERT_EQ(storedResCardCategory().value(0), storedProfileCategory().value(0)) << "the first step linked them";
    ASSERT_TRUE(inLookupWindow(day, profileDefaults(QStringLiteral("More Fields Categories")),
                               QStringLiteral("fmMoreFieldsCats"), [](QWidget *form) {
        ASSERT_TRUE(pickRowOf(form, SeatCategory));
        // The handlers are nested in the order the windows come: btnModify opens this dialog, and
        // its btnOk opens the res card one, whose handler must be registered before that click.
        whenDialog(QStringLiteral("fmCategoryName"), [](QWidget *dialog) {
            click(child<QCheckBox>(dialog, QStringLiteral("chInactive")));
            // OK leads to the linked res card category, whose link is taken away there.
            whenDialog(QStringLiteral("fmRescardCategoryName"), [](QWidget *resCard) {
                chooseItem(child<QComboBox>(resCard, QStringLiteral("cbProfLink")), QStringLiteral(" "));
                click(child<QAbstractButton>(resCard, QStringLiteral("btnOk")));
            });
            click(child<QAbstractButton>(dialog, QStringLiteral("btnOk")));
        });
        click(child<QAbstractButton>(form, QStringLiteral("btnModify")));
        // inLookupWindow presses the look-up window's OK as soon as this lambda returns, so the
        // name dialog has to be gone first.
        EXPECT_TRUE(waitForGone(QStringLiteral("fmCategoryName")));
    })) << day.messages.seen().join(u'\n').toStdString();
    // The messages are joined into one text because `contains` on a list needs a whole message to
    // match, while this looks for part of one.
    EXPECT_TRUE(day.messages.seen().join(u'\n').contains(QStringLiteral("You must remove the link before you make "
                                                                        "this More Field inactive")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(storedProfileCategory().value(3), QStringLiteral("N"));
    EXPECT_TRUE(storedResCardCategory().value(0).isNull()) << "the link is gone";

    // The res card category is retired too.
    ASSERT_TRUE(inLookupWindow(day, resCardDefaults(QStringLiteral("More Fields Categories")),
                               QStringLiteral("fmRescardMoreFieldsCat"), [](QWidget *form) {
        ASSERT_TRUE(pickRowOf(form, SeatCategory));
        whenDialog(QStringLiteral("fmRescardCategoryName"), [](QWidget *dialog) {
            click(child<QCheckBox>(dialog, QStringLiteral("chInactive")));
            click(child<QAbstractButton>(dialog, QStringLiteral("btnOk")));
        });
        click(child<QAbstractButton>(form, QStringLiteral("btnModify")));
    }));
    // This also confirms that the row was kept: a deleted category would give an invalid value
    // here and not N.
    EXPECT_EQ(storedResCardCategory().value(3), QStringLiteral("N"));
}
