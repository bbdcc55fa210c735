/*
 * Drives the profile more-field category window and the dialogs it leads to against a database,
 * checking both what the controls show and what is stored. A test seeds its rows, calls open(),
 * and registers a whenShown handler before the click that brings up a dialog, since the click
 * returns only after the dialog has closed. Edits made in a dialog stay pending in the window
 * until the window itself is saved. m_messages supplies the answer to questions and records what
 * was asked, so the answer has to be set before the step that asks. The stored tables are read
 * back as single strings.
 */
#include "features/reference/ui/tfmmorefieldscats.h"

#include "features/reference/ui/tfmcategoryname.h"
#include "features/reference/ui/tfmrescardcategoryname.h"

#include "categorywindowsfixture.h"
#include "common/qtprinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

// Owns the window under test. The data modules it works on belong to the base fixture, and the
// window gets them as raw pointers.
class TfmMoreFieldsCatsTest : public CategoryWindowsFixture
{
protected:
    void TearDown() override
    {
        // The window goes first, because it still points at modules that the base fixture takes
        // down next.
        m_form.reset();
        CategoryWindowsFixture::TearDown();
    }

    // Loads the modules from the tables and shows a new window over them, so rows have to be
    // seeded before the call. The modules are loaded before m_form is replaced, so a test that
    // opens the window repeatedly resets m_form between rounds. The reference is valid until that
    // reset.
    TfmMoreFieldsCats &open()
    {
        loadModules();
        m_form = std::make_unique<TfmMoreFieldsCats>(
            TfmMoreFieldsCats::Sources{m_cats.get(), m_resCats.get(), m_profRules.get(), m_resRules.get(), false});
        m_form->setWindowTitle(QStringLiteral("Profile More Fields Categories"));
        m_form->Load();
        m_form->show();
        return *m_form;
    }

    // Gives one token per category in number order, as number:name:format:length:active. A
    // category 1 with format 1 and length 20 reads "1:Seat:1:20:Y"; a null format or length reads
    // "-", which keeps it apart from a stored 0.
    static QString stored()
    {
        return value("select list(r, ' ') from (select MOREFIELDCATNO || ':' || CATEGORY || ':' || "
                     "coalesce(FORMATTYPE, '-') || ':' || coalesce(MAXLENGTH, '-') || ':' || ISACTIVE r "
                     "from MOREFIELDCAT order by MOREFIELDCATNO)")
            .toString();
    }

    static QString storedRules()
    {
        return value("select list(r, ' ') from (select p.PROFILETYPE_LINKCODE || m.MOREFIELDCAT_LINKNO || "
                     "m.CODEVALUE r from MOREFIELDMANDATORY m join PROFMANDATORY p on p.PROFMANDATORYNO = "
                     "m.PROFMANDATORY_LINKNO order by 1)")
            .toString();
    }

    // Gives each res card category with the profile category it links to: "1>1" while linked,
    // "1>-" once the link is null. The list has no set order, so it suits tests with a single res
    // card category.
    static QString storedLinks()
    {
        return value("select list(RESCARDMOREFIELDCATNO || '>' || coalesce(PROFMOREFIELDCAT_LINKNO, '-'), ' ') "
                     "from RESCARDMOREFIELDCAT")
            .toString();
    }

    // Held by pointer so that a test can destroy the window and open another over freshly loaded
    // modules.
    std::unique_ptr<TfmMoreFieldsCats> m_form;
};

// A new category is numbered from the row count, starts with the first format and the full length, and the
// full length is stored as 0 and listed as 80; categories are never deleted.
TEST_F(TfmMoreFieldsCatsTest, NewCategoriesTakeTheNextNumbersAndStoreTheFullLengthAsZero)
{
    // A length of 20 shows that a shorter length is listed as it is stored, beside the 80 of the
    // new categories.
    seedCategory(1, "Seat", 1, "20");
    TfmMoreFieldsCats &form = open();
    EXPECT_TRUE(form.btnDelete()->isHidden());
    for (const char *name : {"Diet", "Hotel"}) {
        whenShown<TfmCategoryName>([name](TfmCategoryName &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "More Fields Category");
            // The number is not settled while the dialog is open: the label holds a placeholder
            // and is hidden. It first appears in the grid.
            EXPECT_EQ(dialog.lbCatNo->text(), "???");
            EXPECT_TRUE(dialog.lbCatNo->isHidden());
            EXPECT_EQ(dialog.cmbFormatType->currentText(), "None");
            EXPECT_TRUE(dialog.cmbFormatType->isEnabled());
            EXPECT_EQ(dialog.edtMaxLength->value(), 80);
            EXPECT_TRUE(dialog.edtMaxLength->isEnabled());
            EXPECT_FALSE(dialog.chInactive->isEnabled());
            EXPECT_FALSE(dialog.btnOk->isEnabled()) << "OK waits for a change";
            // Typing the name is the change that enables OK; without it the click below would do
            // nothing.
            QTest::keyClicks(dialog.edCatName, QLatin1String(name));
            shoot(&dialog, "more_fields_category");
            dialog.btnOk->click();
        });
        form.btnAdd()->click();
    }
    // The grid already lists both additions here, before the window's OK has saved them.
    EXPECT_EQ(gridRows(form.grdLookup()),
              QStringList({"1|Seat|None|20|Y", "2|Diet|None|80|Y", "3|Hotel|None|80|Y"}));
    shoot(&form, "profile_more_fields_categories");
    form.btnOK()->click();
    EXPECT_EQ(stored(), "1:Seat:1:20:Y 2:Diet:1:0:Y 3:Hotel:1:0:Y");
    EXPECT_EQ(m_messages.shown, QStringList());
}

// An existing category keeps its format; its length may only grow, and not at all once it is the full 80.
TEST_F(TfmMoreFieldsCatsTest, AnExistingCategoryKeepsItsFormatAndItsLengthOnlyGrows)
{
    // One edit of a single category and its outcome. A stored length of "0" stands for the full
    // 80, both for the category and for a linked res card category.
    struct Case
    {
        const char *storedLength;
        bool lengthEditable;
        // Ignored when the length cannot be edited; such a case changes nothing but still saves.
        int typed;
        // Null when the edit is expected to be accepted. Otherwise the dialog has to stay open
        // with exactly this error, and the stored row stays as it was.
        const char *refusal;
        const char *stored;
        const char *linkedLength = nullptr; // of a res card category linked to the category
    };
    // From 40, typing 30 is refused, 55 is stored as 55 and 80 is stored as 0. A linked length of
    // 50 is an upper bound that may be reached: 60 is refused and 50 passes. A linked "0" means
    // 80, so 80 passes as well.
    const Case cases[] = {
        {"40", true, 30, "Max Length cannot be less than the previous value.", "1:Seat:3:40:Y"},
        {"40", true, 55, nullptr, "1:Seat:3:55:Y"},
        {"40", true, 80, nullptr, "1:Seat:3:0:Y"},
        {"0", false, 0, nullptr, "1:Seat:3:0:Y"},
        {"40", true, 60,
         "Max Length cannot be greater than the Max Length of the linked Res Card More Field Categories.",
         "1:Seat:3:40:Y", "50"},
        {"40", true, 50, nullptr, "1:Seat:3:50:Y", "50"},
        {"40", true, 80, nullptr, "1:Seat:3:0:Y", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.typed) + " linked " + (c.linkedLength ? c.linkedLength : "-"));
        // Links are deleted before the categories they point to, and each case then seeds its own
        // rows.
        run("delete from RESCARDMOREFIELDCAT");
        run("delete from MOREFIELDCAT");
        seedCategory(1, "Seat", 3, c.storedLength);
        if (c.linkedLength)
            seedResCardCategory(1, "Seat pref", "1", "null", 3, c.linkedLength);
        // Errors pile up across cases, and the checks below compare the whole list.
        m_messages.errors.clear();
        TfmMoreFieldsCats &form = open();
        whenShown<TfmCategoryName>([&c, this](TfmCategoryName &dialog) {
            EXPECT_EQ(dialog.lbCatNo->text(), "1");
            EXPECT_EQ(dialog.cmbFormatType->currentText(), "Numbers Only");
            EXPECT_FALSE(dialog.cmbFormatType->isEnabled());
            EXPECT_EQ(dialog.edtMaxLength->isEnabled(), c.lengthEditable);
            if (c.lengthEditable)
                dialog.edtMaxLength->setValue(c.typed);
            // The dialog opens with the name selected: End keeps it while marking a change.
            QTest::keyClick(dialog.edCatName, Qt::Key_End);
            // The name ends up unchanged, yet the edit enables OK. The case with a fixed length
            // depends on this, as it has nothing else to change.
            QTest::keyClicks(dialog.edCatName, QStringLiteral("x"));
            QTest::keyClick(dialog.edCatName, Qt::Key_Backspace);
            dialog.btnOk->click();
            // A dialog still visible after OK has refused the edit. It has to be cancelled here so
            // that the click on Modify can return. If no refusal was expected, the null text
            // becomes an empty string and the comparison fails.
            if (dialog.isVisible()) {
                EXPECT_EQ(m_messages.errors, QStringList{QString::fromLatin1(c.refusal)});
                dialog.btnCancel->click();
            }
        });
        form.btnModify()->click();
        // A refused edit that is then cancelled must leave the window with nothing to save.
        EXPECT_EQ(form.DataChanged(), c.refusal == nullptr);
        if (form.DataChanged())
            form.btnOK()->click();
        EXPECT_EQ(stored(), c.stored);
        if (!c.refusal) {
            EXPECT_EQ(m_messages.errors, QStringList());
        }
        // The window is gone before the next case deletes the rows and reloads the modules.
        m_form.reset();
    }
}

// The profile types' rules on a category made inactive are dropped only when the window saves: No at the
// window's closing question keeps them, OK removes them from every type and leaves other categories' rules.
TEST_F(TfmMoreFieldsCatsTest, InactivatingARequiredCategoryDropsItsRulesWhenTheWindowSaves)
{
    seedCategory(1, "Seat", 1, "0");
    seedCategory(2, "Diet", 1, "0");
    run("insert into PROFMANDATORY (PROFMANDATORYNO, APPTYPE_LINKNO, PROFILETYPE_LINKCODE) values (40, 2000, 'I')");
    run("insert into PROFMANDATORY (PROFMANDATORYNO, APPTYPE_LINKNO, PROFILETYPE_LINKCODE) values (41, 2000, 'C')");
    run("insert into MOREFIELDMANDATORY values (1001, 40, 1, 'O')");
    run("insert into MOREFIELDMANDATORY values (1002, 40, 2, 'M')");
    run("insert into MOREFIELDMANDATORY values (1003, 41, 2, 'O')");
    const QString question = QStringLiteral(
        "This More Field is currently set to Required or Optional for one or more profile types. Once you set it "
        "to Inactive status, this will no longer be the case. Continue?");
    // No has to come first: it leaves the rules in place for the second round, whereas Yes removes
    // them for good.
    for (const QMessageBox::StandardButton atClosing : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(atClosing);
        m_messages.questions.clear();
        TfmMoreFieldsCats &form = open();
        // Category 2 is not the first row, so it has to be picked before Modify.
        pickRow(form.grdLookup(), QStringLiteral("2"));
        whenShown<TfmCategoryName>([this](TfmCategoryName &dialog) {
            m_messages.answer = QMessageBox::No;
            dialog.chInactive->click();
            dialog.btnOk->click();
            EXPECT_TRUE(dialog.isVisible()) << "Cancel at the question keeps the dialog open";
            m_messages.answer = QMessageBox::Yes;
            // The same dialog asks again on the second OK, which is why the question is expected
            // twice.
            dialog.btnOk->click();
        });
        form.btnModify()->click();
        EXPECT_EQ(m_messages.questions, QStringList({question, question}));
        EXPECT_EQ(storedRules(), "C2O I1O I2M") << "nothing is written before the window saves";
        // Set only now, because the same answer field served the dialog's question. The recorded
        // questions are also compared before closing, which asks one of its own.
        m_messages.answer = atClosing;
        form.btnCancel()->click();
        m_form.reset();
    }
    // This is the state after the Yes round. That No kept the rules is shown by the second round,
    // which still finds all three before it closes.
    EXPECT_EQ(storedRules(), "I1O");
    EXPECT_EQ(stored(), "1:Seat:1:0:Y 2:Diet:1:0:N");
    // The rules held in memory have to lose the entry too, not just the table.
    EXPECT_EQ(m_profRules->GetProfMandatory(TProfType::ptCommercial).MoreFields().Count(), 0);
}

// A category a res card category links to can be made inactive only once the link is gone: OK leads to the
// res card category's dialog and is refused while the link stays; the link removed there is saved with the
// window, or kept as stored when the window's changes are discarded.
TEST_F(TfmMoreFieldsCatsTest, InactivatingALinkedCategoryLeadsToTheResCardCategoryAndWaitsForTheLinkToGo)
{
    seedCategory(1, "Seat", 1, "0");
    seedResCardCategory(1, "Seat pref", "1", "null", 1, "0");
    const QString question = QStringLiteral(
        "This Profile More Field has been linked to Res Card More Field (1). You must remove the link before you "
        "make this More Field inactive. Click OK to go to the Res Card More Field to modify it.");
    for (const QMessageBox::StandardButton atClosing : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(atClosing);
        m_messages.questions.clear();
        TfmMoreFieldsCats &form = open();
        whenShown<TfmCategoryName>([this](TfmCategoryName &dialog) {
            // The res card dialog opens from within this dialog's OK, so its handler is registered
            // here, inside the outer handler and before that click.
            dialog.chInactive->click();
            // First the res card dialog is left as it was: the link stays and OK is refused.
            whenShown<TfmRescardCategoryName>([](TfmRescardCategoryName &resCard) {
                EXPECT_EQ(resCard.lbCatNo->text(), "1");
                EXPECT_EQ(resCard.cbProfLink->currentText(), "Seat");
                resCard.btnCancel->click();
            });
            dialog.btnOk->click();
            EXPECT_TRUE(dialog.isVisible());
            // The second OK opens the res card dialog once more, and that showing needs a handler
            // of its own.
            whenShown<TfmRescardCategoryName>([](TfmRescardCategoryName &resCard) {
                resCard.cbProfLink->setCurrentIndex(0);
                // In Qt, setCurrentIndex does not emit activated, which is reserved for a choice
                // by the user, so the signal is sent by hand. Index 0 is the entry without a link.
                emit resCard.cbProfLink->activated(0);
                resCard.btnOk->click();
                EXPECT_FALSE(resCard.isVisible());
            });
            dialog.btnOk->click();
            EXPECT_FALSE(dialog.isVisible());
        });
        form.btnModify()->click();
        EXPECT_EQ(m_messages.questions, QStringList({question, question}));
        // Accepting both dialogs has written nothing yet; the removed link waits for the window to
        // save.
        EXPECT_EQ(storedLinks(), "1>1");
        m_messages.answer = atClosing;
        form.btnCancel()->click();
        m_form.reset();
        if (atClosing == QMessageBox::No) {
            EXPECT_EQ(storedLinks(), "1>1");
            EXPECT_EQ(stored(), "1:Seat:1:0:Y");
            // Discarding has to drop the pending link removal from the res card module as well, or
            // a later save there could still write it.
            EXPECT_EQ(m_resCats->GetMainQueryDataset().changeCount(), 0);
        }
        // The No given at closing would otherwise carry over and decline the question that leads
        // to the res card dialog in the next round.
        m_messages.answer = QMessageBox::Yes;
    }
    EXPECT_EQ(storedLinks(), "1>-");
    EXPECT_EQ(stored(), "1:Seat:1:0:N");
}

// A format number without a known format is reported in the grid's format column instead of
// stopping the list from loading. The null length is listed as 80, just as a stored 0 is.
TEST_F(TfmMoreFieldsCatsTest, AFormatTypeNoFormatHasShowsWhyItCannotBeShown)
{
    seedCategory(1, "Seat", 7, "null");
    TfmMoreFieldsCats &form = open();
    EXPECT_EQ(gridRows(form.grdLookup()), QStringList{"1|Seat|7 is an invalid More Field Format Type.|80|Y"});
}
