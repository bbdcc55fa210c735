/*
 * Drives the marketing category and marketing code windows through their buttons and compares what
 * the grids show and what the tables hold. SetUp seeds three categories and four codes;
 * openCategories and openCodes build new client modules with a form on top, a test clicks, and
 * storedCategories or storedCodes reads the result back as one line of text. Dialogs are answered
 * by reactions set before the click that opens them, while messages and questions end up in
 * m_messages. A form has to be released before the next opening, because opening replaces the
 * modules the form points to.
 */
#include "features/reference/ui/tfmmarketingcat.h"
#include "features/reference/ui/tfmmarketingitems.h"

#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/ui/tfmcategoryname.h"
#include "features/reference/ui/tfmmarkitem.h"

#include "categorywindowsfixture.h"
#include "common/qtprinters.h"
#include "common/settingssandbox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

class MarketingWindowsTest : public RequiredFieldsFixture
{
protected:
    // The base connects the session first; the rows are seeded after that and before a test
    // creates its modules, so the forms load exactly these categories and codes.
    void SetUp() override
    {
        RequiredFieldsFixture::SetUp();
        // These are the profile numbers that the test of codes in use inserts; clearing them keeps
        // that insert from meeting rows of an earlier run.
        run("delete from PROFILE where PROFILENO between 9001 and 9003");
        // The tables go from the dependent one to the one depended on: profile links point to
        // codes and codes point to categories.
        for (const char *table : {"PROFILEMARKETING", "MARKETINGCODE", "MARKETINGCATEGORY"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        seedCategory(10, "Hobbies", 1);
        seedCategory(20, "Diet", 2);
        seedCategory(30, "Travel", 3);
        // The sort numbers run on across the categories, 1 and 2 in Hobbies, 3 and 4 in Diet. Ski
        // and Vegan are therefore neighbours even though they belong to different categories,
        // which the moving test needs.
        seedCode(101, 10, "Golf", 1);
        seedCode(102, 10, "Ski", 2);
        seedCode(201, 20, "Vegan", 3);
        seedCode(202, 20, "Kosher", 4);
    }

    // The forms hold plain pointers to the modules, so they go first. The modules were created on
    // the session's manager and go before the base disconnects it.
    void TearDown() override
    {
        m_codeForm.reset();
        m_categoryForm.reset();
        m_codes.reset();
        m_categories.reset();
        RequiredFieldsFixture::TearDown();
    }

    // The name is put between quotes as it is, so it must not contain an apostrophe. The same
    // holds for the value in seedCode.
    static void seedCategory(int no, const char *name, int sortNo)
    {
        run(QStringLiteral("insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (%1, '%2', %3)")
                .arg(no)
                .arg(QLatin1String(name))
                .arg(sortNo));
    }

    static void seedCode(int no, int category, const char *value, int sortNo)
    {
        run(QStringLiteral("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) "
                           "values (%1, %2, '%3', %4)")
                .arg(no)
                .arg(category)
                .arg(QLatin1String(value))
                .arg(sortNo));
    }

    // Replaces both modules, so a form still open on the old ones would be left with dangling
    // pointers. The categories get a function instead of a pointer: it reads m_codes at the time
    // of the call and so returns the module that is current then.
    void makeModules()
    {
        m_codes = CreateClientDM<TdmMarketingCodesClient>(m_manager.get());
        m_categories = CreateClientDM<TdmMarketingCategoriesClient>(m_manager.get());
        m_categories->SetCodesSource([this] { return m_codes.get(); });
    }

    // The form gets the codes module as well, since deleting a category depends on how many codes
    // it has. The reference returned is valid until m_categoryForm is reset or assigned again.
    TfmMarketingCat &openCategories()
    {
        makeModules();
        m_categoryForm = std::make_unique<TfmMarketingCat>(
            TfmMarketingCat::Sources{m_categories.get(), m_codes.get(), nullptr, false});
        m_categoryForm->Load();
        m_categoryForm->show();
        return *m_categoryForm;
    }

    // Works like openCategories with the roles of the modules exchanged: the codes are edited and
    // the categories supply the names. Each call passes the same path, so a second window finds
    // the settings of the first.
    TfmMarketingItems &openCodes()
    {
        makeModules();
        m_codeForm = std::make_unique<TfmMarketingItems>(TfmMarketingItems::Sources{
            m_codes.get(), m_categories.get(), QStringLiteral("SOFTWARE\\TESTER\\FORMS\\MARKCODES"), false});
        m_codeForm->Load();
        m_codeForm->show();
        return *m_codeForm;
    }

    // Gives for example "Hobbies=1 Diet=2 Travel=3". The ordering sits in the inner select because
    // list joins the rows as they arrive; CATEGORYNO decides between equal sort numbers.
    static QString storedCategories()
    {
        return value("select list(r, ' ') from (select DESCRIPTION || '=' || SORTNO r from MARKETINGCATEGORY "
                     "order by SORTNO, CATEGORYNO)")
            .toString();
    }

    // Gives "20:Vegan=3" for a code without a partner ID and "20:Halal=5/ABCDE" for one with it.
    // Joining '/' to a null MERGECODE gives null, which coalesce turns into nothing, so the slash
    // goes too.
    static QString storedCodes()
    {
        return value("select list(r, ' ') from (select CATEGORY_LINKNO || ':' || CODEVALUE || '=' || SORTNO || "
                     "coalesce('/' || MERGECODE, '') r from MARKETINGCODE order by CATEGORY_LINKNO, SORTNO, CODENO)")
            .toString();
    }

    /// Selects the row of the category or code shown as `text` in the grid's column `column`.
    static void pick(QTableView *grid, int column, const QString &text)
    {
        // The comparison is exact and the first match wins. Without a match the test is marked as
        // failed but runs on, with the current row unchanged.
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            if (grid->model()->index(row, column).data().toString() == text) {
                grid->setCurrentIndex(grid->model()->index(row, column));
                return;
            }
        }
        ADD_FAILURE() << "no row shows " << text.toStdString();
    }

    // Declared before the forms, so it still exists while they are destroyed; the code window's
    // geometry has to be stored by then.
    SettingsSandbox m_settings;
    std::unique_ptr<TdmMarketingCodesClient> m_codes;
    std::unique_ptr<TdmMarketingCategoriesClient> m_categories;
    std::unique_ptr<TfmMarketingCat> m_categoryForm;
    std::unique_ptr<TfmMarketingItems> m_codeForm;
};

// A new category is named in the plain name dialog and sorts after the highest sort number.
TEST_F(MarketingWindowsTest, ANewCategoryIsNamedInThePlainDialogAndSortsLast)
{
    // Leaves a gap, so that the highest sort number (8) differs from the number of categories (3).
    // The new category must get 9, which a count plus one would miss.
    run("update MARKETINGCATEGORY set SORTNO = 8 where CATEGORYNO = 20");
    TfmMarketingCat &form = openCategories();
    EXPECT_EQ(gridRows(form.grdLookup()), QStringList({"Hobbies", "Travel", "Diet"}));
    whenShown<TfmCategoryName>([](TfmCategoryName &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Marketing Category");
        // Three categories exist, so the dialog shows 4. This is neither the sort number 9 that
        // gets stored nor a value that follows from the keys 10, 20 and 30.
        EXPECT_EQ(dialog.lbCatNo->text(), "4");
        EXPECT_TRUE(dialog.cmbFormatType->isHidden());
        EXPECT_TRUE(dialog.edtMaxLength->isHidden());
        EXPECT_EQ(dialog.focusWidget(), dialog.edCatName) << "the name is typed at once";
        QTest::keyClicks(dialog.edCatName, QStringLiteral("Sports"));
        shoot(&dialog, "marketing_category");
        dialog.btnOk->click();
        EXPECT_FALSE(dialog.isVisible()) << "any name is accepted";
    });
    // The reaction above has to be in place before this click, because the next line already
    // expects the named category in the grid.
    form.btnAdd()->click();
    EXPECT_EQ(gridRows(form.grdLookup()), QStringList({"Hobbies", "Travel", "Diet", "Sports"}));
    shoot(&form, "marketing_categories");
    form.btnOK()->click();
    EXPECT_EQ(storedCategories(), "Hobbies=1 Travel=3 Diet=8 Sports=9");
}

// Up and Down exchange the sort numbers of neighbours only; at either end they change nothing.
TEST_F(MarketingWindowsTest, UpAndDownSwapTheSortNumbersOfNeighboursAndStopAtTheEnds)
{
    // A null stored means that the click must change nothing: DataChanged stays false and the
    // tables are not read.
    struct Case
    {
        const char *row;
        bool up;
        const char *shown;
        const char *stored;
    };
    // Diet has sort number 2. Up exchanges it with the 1 of Hobbies, down with the 3 of Travel,
    // and the third category keeps its number. The first two cases push the end rows outwards.
    const Case cases[] = {
        {"Hobbies", true, "Hobbies Diet Travel", nullptr},
        {"Travel", false, "Hobbies Diet Travel", nullptr},
        {"Diet", true, "Diet Hobbies Travel", "Diet=1 Hobbies=2 Travel=3"},
        {"Diet", false, "Hobbies Travel Diet", "Hobbies=1 Travel=2 Diet=3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.row) + (c.up ? " up" : " down"));
        TfmMarketingCat &form = openCategories();
        pick(form.grdLookup(), 0, QString::fromLatin1(c.row));
        (c.up ? form.btnUp() : form.btnDown())->click();
        EXPECT_EQ(gridRows(form.grdLookup()).join(u' '), c.shown);
        EXPECT_EQ(form.DataChanged(), c.stored != nullptr);
        if (c.stored) {
            form.btnOK()->click();
            EXPECT_EQ(storedCategories(), c.stored);
            EXPECT_EQ(storedCodes(), "10:Golf=1 10:Ski=2 20:Vegan=3 20:Kosher=4") << "the codes keep their category";
            // Puts back the seeded order for the next case, as the keys 10, 20 and 30 divided by
            // 10 give 1, 2 and 3.
            run("update MARKETINGCATEGORY set SORTNO = CATEGORYNO / 10");
        }
        // Must come before the next openCategories, which replaces the modules this form uses.
        m_categoryForm.reset();
    }
}

// The confirmation is asked before the codes are counted, so a refused deletion leaves two
// messages. Diet has Vegan and Kosher, hence the 2 in the text.
TEST_F(MarketingWindowsTest, ACategoryWithCodesIsNotDeleted)
{
    TfmMarketingCat &form = openCategories();
    pick(form.grdLookup(), 0, QStringLiteral("Diet"));
    form.btnDelete()->click();
    EXPECT_EQ(m_messages.shown,
              QStringList({"Delete Category name from list?",
                           "Cannot delete marketing category.  2 marketing code(s) exist for category Diet."}));
    // Travel was seeded without codes, so the same button removes it. The stored result also shows
    // that the refused Diet is still there after OK.
    pick(form.grdLookup(), 0, QStringLiteral("Travel"));
    form.btnDelete()->click();
    form.btnOK()->click();
    EXPECT_EQ(storedCategories(), "Hobbies=1 Diet=2");
}

// Moving the last code of a category down, after Yes, puts it into the next category and that category's
// first code into its own; No leaves both as they were. Within a category the two codes swap places.
TEST_F(MarketingWindowsTest, MovingACodePastItsCategoryAsksAndSwapsTheCategoriesOfBothCodes)
{
    // A null question means that the move must not ask, and a null stored that it must not change
    // anything.
    struct Case
    {
        const char *code;
        bool up;
        QMessageBox::StandardButton answer;
        const char *question;
        const char *stored;
    };
    // Ski (category 10, sort 2) and Vegan (category 20, sort 3) exchange both values on Yes,
    // giving 10:Vegan=2 and 20:Ski=3. Kosher moves up inside Diet without a question, taking 3 and
    // leaving 4 to Vegan. Kosher down is the end of the whole list.
    const Case cases[] = {
        {"Ski", false, QMessageBox::Yes, "Do you want to move marketing item Ski from category Hobbies to category Diet?",
         "10:Golf=1 10:Vegan=2 20:Ski=3 20:Kosher=4"},
        {"Ski", false, QMessageBox::No, "Do you want to move marketing item Ski from category Hobbies to category Diet?",
         nullptr},
        {"Kosher", true, QMessageBox::Yes, nullptr, "10:Golf=1 10:Ski=2 20:Kosher=3 20:Vegan=4"},
        {"Kosher", false, QMessageBox::Yes, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.up ? " up" : " down"));
        // The recorder belongs to the fixture and collects over the whole loop, so the questions
        // of the previous case would otherwise count here.
        m_messages.questions.clear();
        m_messages.answer = c.answer;
        TfmMarketingItems &form = openCodes();
        pick(form.grdLookup(), 1, QString::fromLatin1(c.code));
        (c.up ? form.btnUp() : form.btnDown())->click();
        EXPECT_EQ(m_messages.questions, c.question ? QStringList{QString::fromLatin1(c.question)} : QStringList());
        EXPECT_EQ(form.DataChanged(), c.stored != nullptr);
        EXPECT_EQ(form.grdLookup()->currentIndex().siblingAtColumn(1).data().toString(), c.code) << "the cursor stays on the code";
        if (c.stored) {
            form.btnOK()->click();
            EXPECT_EQ(storedCodes(), c.stored);
            // A move can change the category as well as the sort number, so the codes are seeded
            // anew instead of being renumbered. Cases that store nothing skip this.
            run("delete from MARKETINGCODE");
            seedCode(101, 10, "Golf", 1);
            seedCode(102, 10, "Ski", 2);
            seedCode(201, 20, "Vegan", 3);
            seedCode(202, 20, "Kosher", 4);
        }
        m_codeForm.reset();
    }
}

// Sorting a category gives its codes, in alphabetical order whatever their case, the sort numbers the
// category's codes had, in ascending order; the other categories stay as they are.
TEST_F(MarketingWindowsTest, SortingACategoryOrdersItsCodesOnTheirOwnSortNumbers)
{
    // The new numbers 5, 7 and 9 have gaps to show that they are reused: A takes 5, b takes 7 and
    // c keeps 9. A renumbering from 1 would show in the stored text.
    run("delete from MARKETINGCODE where CATEGORY_LINKNO = 10");
    seedCode(111, 10, "b", 5);
    seedCode(112, 10, "A", 7);
    seedCode(113, 10, "c", 9);
    TfmMarketingItems &form = openCodes();
    pick(form.grdLookup(), 1, QStringLiteral("b"));
    form.btnSort()->click();
    EXPECT_EQ(m_messages.questions, QStringList{"Sort these Marketing Items for Category \"Hobbies\"?"});
    // Diet stays below Hobbies although its codes have the lower numbers 3 and 4, so the grid
    // orders by category first and by the code's number within it.
    EXPECT_EQ(gridRows(form.grdLookup()),
              QStringList({"Hobbies|A|", "Hobbies|b|", "Hobbies|c|", "Diet|Vegan|", "Diet|Kosher|"}));
    form.btnOK()->click();
    EXPECT_EQ(storedCodes(), "10:A=5 10:b=7 10:c=9 20:Vegan=3 20:Kosher=4");
}

// Changing a code that profiles have checked asks with their count, the category and the old code; No keeps
// the code as it was.
TEST_F(MarketingWindowsTest, ChangingOrDeletingACodeThatProfilesUseAsksWithTheirCount)
{
    // Gives three profiles the checked code 201, which is Vegan; this is where the 3 in the
    // questions comes from.
    for (int profile = 9001; profile <= 9003; ++profile) {
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, BRANCH_LINKNO, AGENCY_LINKNO) "
                           "values (%1, 'I', 'Client %1', 1, 1)")
                .arg(profile));
        run(QStringLiteral("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) "
                           "values (%1, 201, 'Y', 1)")
                .arg(profile));
    }
    const QString used = QStringLiteral("3 Profiles have marketing code [Diet/Vegan].\n");
    // No has to come first: it leaves the code named Vegan, so the second round can pick it again.
    // After Yes it is called Veganish.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer);
        m_messages.questions.clear();
        m_messages.answer = answer;
        TfmMarketingItems &form = openCodes();
        pick(form.grdLookup(), 1, QStringLiteral("Vegan"));
        whenShown<TfmMarkItem>([](TfmMarkItem &dialog) {
            EXPECT_EQ(dialog.cbNumber->currentText(), "Diet");
            // The text is typed behind the existing one, so Vegan becomes Veganish.
            QTest::keyClicks(dialog.edItem, QStringLiteral("ish"));
            dialog.btnOk->click();
        });
        form.btnModify()->click();
        EXPECT_EQ(m_messages.questions, QStringList{used + "Update marketing code?"});
        EXPECT_EQ(form.DataChanged(), answer == QMessageBox::Yes);
        if (form.DataChanged())
            form.btnOK()->click();
        m_codeForm.reset();
    }
    EXPECT_EQ(storedCodes(), "10:Golf=1 10:Ski=2 20:Veganish=3 20:Kosher=4");

    // Deleting asks twice, first in general and then with the count, and the one prepared Yes
    // answers both. The second question already has the new name, as the code was saved and loaded
    // again.
    m_messages.questions.clear();
    m_messages.answer = QMessageBox::Yes;
    TfmMarketingItems &form = openCodes();
    pick(form.grdLookup(), 1, QStringLiteral("Veganish"));
    form.btnDelete()->click();
    EXPECT_EQ(m_messages.questions,
              QStringList({"Delete marketing code?",
                           "3 Profiles have marketing code [Diet/Veganish].\nDelete marketing code?"}));
    form.btnOK()->click();
    EXPECT_EQ(storedCodes(), "10:Golf=1 10:Ski=2 20:Kosher=4");
}

// A new code sorts last in its category, its partner ID in upper case and cut to five characters.
TEST_F(MarketingWindowsTest, ANewCodeSortsLastWithItsPartnerIdInUpperCase)
{
    TfmMarketingItems &form = openCodes();
    whenShown<TfmMarkItem>([](TfmMarkItem &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Marketing Code");
        EXPECT_EQ(dialog.cbNumber->currentText(), "Hobbies");
        EXPECT_FALSE(dialog.btnOk->isEnabled());
        // Setting the index in code does not make Qt emit activated, which is reserved for a
        // choice by the user. The test emits it itself so that the dialog reacts as it would to a
        // user picking Diet.
        dialog.cbNumber->setCurrentIndex(1);
        emit dialog.cbNumber->activated(1);
        QTest::keyClicks(dialog.edItem, QStringLiteral("Halal"));
        QTest::keyClicks(dialog.edMCode, QStringLiteral("abcdef"));
        EXPECT_EQ(dialog.edMCode->text(), "ABCDE");
        shoot(&dialog, "marketing_code");
        dialog.btnOk->click();
    });
    form.btnAdd()->click();
    // Skips the two Hobbies rows, which the new Diet code must not affect. Halal gets 5, one above
    // the highest number 4.
    EXPECT_EQ(gridRows(form.grdLookup()).mid(2),
              QStringList({"Diet|Vegan|", "Diet|Kosher|", "Diet|Halal|ABCDE"}));
    shoot(&form, "marketing_codes");
    form.btnOK()->click();
    EXPECT_EQ(storedCodes(), "10:Golf=1 10:Ski=2 20:Vegan=3 20:Kosher=4 20:Halal=5/ABCDE");
}

// The first window is destroyed without being closed by a button, so its geometry has to be stored
// on that path too.
TEST_F(MarketingWindowsTest, TheCodeWindowReopensWhereAndAsLargeAsItWasClosed)
{
    TfmMarketingItems &form = openCodes();
    const QRect chosen(60, 40, 600, 480);
    form.setGeometry(chosen);
    // The window system may place the window elsewhere than asked, so the position is compared
    // with what it really got. The size is also compared with the one chosen.
    const QRect placed = form.geometry();
    m_codeForm.reset();
    TfmMarketingItems &again = openCodes();
    EXPECT_EQ(again.geometry(), placed);
    EXPECT_EQ(again.size(), chosen.size());
}

// A synchronised copy only shows the lists: the order buttons stay disabled with the base's row buttons.
TEST_F(MarketingWindowsTest, OnASynchronisedCopyTheOrderButtonsStayDisabled)
{
    // Both windows are open at once here, so the modules are made once and the forms are locals.
    // openCodes after openCategories would replace the modules under the first form. The locals
    // are gone before TearDown releases the modules.
    makeModules();
    TfmMarketingCat categories({m_categories.get(), m_codes.get(), nullptr, true});
    categories.Load();
    categories.show();
    TfmMarketingItems codes({m_codes.get(), m_categories.get(), QString(), true});
    codes.Load();
    codes.show();
    for (QPushButton *button : {categories.btnUp(), categories.btnDown(), categories.btnAdd(), categories.btnOK(),
                                codes.btnUp(), codes.btnDown(), codes.btnSort(), codes.btnModify()}) {
        EXPECT_FALSE(button->isEnabled()) << button->window()->objectName().toStdString() << "."
                                          << button->objectName().toStdString();
    }
    EXPECT_EQ(gridRows(codes.grdLookup()).size(), 4) << "the codes are shown";
}

// No reaction to a dialog is set, because btnAdd has to answer with the message alone and leave
// the form unchanged.
TEST_F(MarketingWindowsTest, AddingACodeWithoutAnyCategorySaysWhereToStart)
{
    run("delete from MARKETINGCODE");
    run("delete from MARKETINGCATEGORY");
    TfmMarketingItems &form = openCodes();
    form.btnAdd()->click();
    EXPECT_EQ(m_messages.informations,
              QStringList{"There is no marketing category yet. Add the category in Marketing Categories first."});
    EXPECT_FALSE(form.DataChanged());
}
