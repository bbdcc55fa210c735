/*
 * Drives the window that lists the res card categories together with the dialog that adds or
 * changes one of them. Categories are seeded as rows, open() loads the modules and shows the
 * window, and a handler given to whenShown fills in the dialog that a click on Add or Modify
 * brings up. The dialog's OK changes only what the window holds, and the window's own OK writes it
 * to the table. For that reason the tests look at the grid before that second OK and at the stored
 * row after it.
 */
#include "features/reference/ui/tfmrescardmorefieldscat.h"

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

class TfmRescardMoreFieldsCatTest : public CategoryWindowsFixture
{
protected:
    void SetUp() override
    {
        CategoryWindowsFixture::SetUp();
        // The arguments are number, name, format and length. Seat is Numbers Only with 30
        // characters; Diet is Letters Only with 0, which stands for the full length of 80.
        seedCategory(1, "Seat", 3, "30");
        seedCategory(2, "Diet", 2, "0");
    }

    // The window holds pointers to modules that belong to the base fixture, so it has to go first.
    void TearDown() override
    {
        m_form.reset();
        CategoryWindowsFixture::TearDown();
    }

    TfmRescardMoreFieldsCat &open()
    {
        // The modules have to be loaded before their pointers are taken for the window's sources;
        // rows seeded after this call are not part of what the window starts with.
        loadModules();
        m_form = std::make_unique<TfmRescardMoreFieldsCat>(
            TfmRescardMoreFieldsCat::Sources{m_resCats.get(), m_cats.get(), m_resRules.get(), false});
        m_form->Load();
        m_form->show();
        return *m_form;
    }

    // Picks an entry as a user would: setCurrentIndex() does not send activated, so it is sent by
    // hand. A missing text fails the test but ends only this helper, and the caller carries on.
    static void choose(QComboBox *list, const QString &text)
    {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // Gives a row as name:link:UDID:format:length:active, such as "Trip:1:-:3:30:Y". The "-"
    // stands for NULL and is needed because joining a NULL with || would make the whole text NULL.
    static QString stored(int no)
    {
        return value(QStringLiteral("select CATEGORY || ':' || coalesce(PROFMOREFIELDCAT_LINKNO, '-') || ':' || "
                                    "coalesce(UDIDNO, '-') || ':' || FORMATTYPE || ':' || MAXLENGTH || ':' || "
                                    "ISACTIVE from RESCARDMOREFIELDCAT where RESCARDMOREFIELDCATNO = %1")
                         .arg(no))
            .toString();
    }

    std::unique_ptr<TfmRescardMoreFieldsCat> m_form;
};

// Linking a new category to a profile category takes the profile category's format (the list is then
// locked) and makes its length the least the new one may have; the full length is stored as 0.
TEST_F(TfmRescardMoreFieldsCatTest, ALinkedNewCategoryTakesTheProfileFormatAndAtLeastItsLength)
{
    // The expectations for one choice of link: the format taken over, whether it can still be
    // changed, the least length, whether the length can be edited, and the row stored.
    struct Case
    {
        const char *link;
        const char *format;
        bool formatFree;
        int minimum;
        bool lengthEditable;
        const char *stored;
    };
    // Seat's 30 leaves room up to 80, so the length stays editable. Diet already needs the full
    // 80, so there is nothing left to choose and 0 is stored. The blank link is an entry with one
    // space, not an empty text.
    const Case cases[] = {
        {"Seat", "Numbers Only", false, 30, true, "Trip:1:-:3:30:Y"},
        {"Diet", "Letters Only", false, 80, false, "Trip:2:-:2:0:Y"},
        {" ", "None", true, 1, true, "Trip:-:-:1:0:Y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link);
        // The table is emptied on each pass so that the new category gets number 1 again, which
        // stored(1) relies on.
        run("delete from RESCARDMOREFIELDCAT");
        TfmRescardMoreFieldsCat &form = open();
        // The handler is set before btnAdd is clicked, because that click brings the dialog up and
        // the dialog must be answered before the window's OK.
        whenShown<TfmRescardCategoryName>([&c, this](TfmRescardCategoryName &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Res Card More Fields Category");
            EXPECT_EQ(dialog.lbCatNo->text(), "???");
            QTest::keyClicks(dialog.edCatName, QStringLiteral("Trip"));
            choose(dialog.cbProfLink, QString::fromLatin1(c.link));
            EXPECT_EQ(dialog.cmbFormatType->currentText(), c.format);
            EXPECT_EQ(dialog.cmbFormatType->isEnabled(), c.formatFree);
            EXPECT_EQ(dialog.MinimumLength(), c.minimum);
            EXPECT_EQ(dialog.edtMaxLength->isEnabled(), c.lengthEditable);
            // Only Seat gets here: 29 is put back to 30. With Diet the box is disabled, and
            // without a link the least length is 1.
            if (c.lengthEditable && c.minimum > 1) {
                // A length below the linked category's is set back to it, with the reason.
                dialog.edtMaxLength->setValue(c.minimum - 1);
                EXPECT_EQ(dialog.edtMaxLength->value(), c.minimum);
                EXPECT_EQ(m_messages.errors, QStringList{"Res Card More Field Max Length cannot be less than the "
                                                         "linked Profile More Field Max Length."});
                // The refusal above was expected, and both records of it are cleared so that the
                // check for no messages after the save still holds.
                m_messages.errors.clear();
                m_messages.shown.clear();
            }
            if (c.formatFree)
                shoot(&dialog, "res_card_more_fields_category");
            dialog.btnOk->click();
            EXPECT_FALSE(dialog.isVisible());
        });
        form.btnAdd()->click();
        form.btnOK()->click();
        EXPECT_EQ(stored(1), c.stored);
        EXPECT_EQ(m_messages.shown, QStringList());
        // The window is dropped before the next open() loads the modules again, as it points at
        // them.
        m_form.reset();
    }
}

// The refusals of OK, each leaving the dialog open with its reason; a category's own UDID number is its own.
TEST_F(TfmRescardMoreFieldsCatTest, OkRefusesAUdidOfAnotherCategoryAndAnInactiveCategoryStillMappedOrLinked)
{
    // The arguments are number, name, linked profile category, UDID number, format and length.
    // Trip holds UDID 7 without a link, and Dest is linked to category 1 without a UDID, so each
    // meets a different refusal.
    seedResCardCategory(1, "Trip", "null", "7", 1, "0");
    seedResCardCategory(2, "Dest", "1", "null", 3, "40");
    // A null refusal means that OK must accept the dialog. The separate message covers a warning
    // that comes while the change is made but does not stop OK.
    struct Case
    {
        const char *row;
        std::function<void(TfmRescardCategoryName &)> change;
        const char *refusal;
        const char *message = nullptr; // shown while the change is made
    };
    const Case cases[] = {
        {"2", [](TfmRescardCategoryName &d) { choose(d.cbUdid, QStringLiteral("UDID 7")); },
         "UDID number is already assigned to a More Field Category."},
        {"1", [](TfmRescardCategoryName &d) { choose(d.cbUdid, QStringLiteral("UDID 7")); }, nullptr},
        {"1", [](TfmRescardCategoryName &d) { d.chInactive->click(); },
         "This More Field is mapped to a UDID. You must remove the UDID Number from this More Field before "
         "inactivating it."},
        {"2", [](TfmRescardCategoryName &d) { d.chInactive->click(); },
         "This Res Card More Field has been linked to Profile More Field (1). You must remove the link before you "
         "make this More Field inactive."},
        {"2",
         [](TfmRescardCategoryName &d) {
             d.edtMaxLength->setValue(30);
             // The length falls back to 40, the category's own, and not to the 30 of the linked
             // Seat category. The added letter gives this case a change to save.
             EXPECT_EQ(d.edtMaxLength->value(), 40);
             QTest::keyClicks(d.edCatName, QStringLiteral("x"));
         },
         nullptr, "Max Length cannot be less than the previous value."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refusal ? c.refusal : c.row);
        // Messages pile up over the passes, so the list is emptied for the comparison at the end
        // to see this case alone.
        m_messages.shown.clear();
        TfmRescardMoreFieldsCat &form = open();
        pickRow(form.grdLookup(), QString::fromLatin1(c.row));
        bool accepted = false;
        whenShown<TfmRescardCategoryName>([&](TfmRescardCategoryName &dialog) {
            c.change(dialog);
            dialog.btnOk->click();
            // A refused OK leaves the dialog open, and it has to be cancelled so that the click on
            // Modify can finish.
            accepted = !dialog.isVisible();
            if (!accepted)
                dialog.btnCancel->click();
        });
        form.btnModify()->click();
        EXPECT_EQ(accepted, c.refusal == nullptr);
        // A refused and cancelled change leaves the window nothing to save, so its OK is clicked
        // only when there is something.
        if (form.DataChanged())
            form.btnOK()->click();
        const char *shown = c.refusal ? c.refusal : c.message;
        EXPECT_EQ(m_messages.shown, shown ? QStringList{QString::fromLatin1(shown)} : QStringList());
        m_form.reset();
    }
    EXPECT_EQ(stored(2), "Destx:1:-:3:40:Y") << "the length of an existing category does not go below its own";
}

// With five categories the next is numbered 6; a link cleared is stored as NULL and shown blank; a category
// made inactive loses its res card rule when the window saves.
TEST_F(TfmRescardMoreFieldsCatTest, TheNextCategoryFollowsTheCountAndAClearedLinkIsStoredAsNull)
{
    // Category 5 alone has a link, to Diet, and with it the Letters Only format. The others have
    // neither link nor UDID, so nothing stops category 3 from being made inactive.
    for (int no = 1; no <= 5; ++no)
        seedResCardCategory(no, "Cat", no == 5 ? "2" : "null", "null", no == 5 ? 2 : 1, "0");
    run("insert into RESMANDATORYMF (RESMANDATORYMFNO, RESCARDMOREFIELDCAT_LINKNO, MANDATORYFLD, REQUIRERESEXIST) "
        "values (1, 3, 'M', 'N')");
    TfmRescardMoreFieldsCat &form = open();
    // The columns are number, name, linked category, UDID, format, length and active. The stored
    // length 0 is shown as 80.
    EXPECT_EQ(gridRows(form.grdLookup()).at(4), "5|Cat|Diet||Letters Only|80|Y");
    whenShown<TfmRescardCategoryName>([](TfmRescardCategoryName &dialog) {
        QTest::keyClicks(dialog.edCatName, QStringLiteral("Sixth"));
        choose(dialog.cbUdid, QStringLiteral("UDID 12"));
        dialog.btnOk->click();
    });
    form.btnAdd()->click();
    pickRow(form.grdLookup(), QStringLiteral("5"));
    whenShown<TfmRescardCategoryName>([](TfmRescardCategoryName &dialog) {
        // Clearing the link removes the reference only; the format taken from Diet stays at
        // Letters Only, as the grid and the stored 2 show.
        choose(dialog.cbProfLink, QStringLiteral(" "));
        dialog.btnOk->click();
    });
    form.btnModify()->click();
    pickRow(form.grdLookup(), QStringLiteral("3"));
    whenShown<TfmRescardCategoryName>([](TfmRescardCategoryName &dialog) {
        // Category 3 has a Required rule, so the click asks before going on. Neither the new
        // category nor the cleared link may ask, which is why exactly one question is expected.
        dialog.chInactive->click();
        dialog.btnOk->click();
    });
    form.btnModify()->click();
    EXPECT_EQ(m_messages.questions,
              QStringList{"This More Field is currently set to Required or Optional. Once you set it to Inactive "
                          "status, this will no longer be the case. Continue?"});
    EXPECT_EQ(value("select count(*) from RESMANDATORYMF").toInt(), 1) << "the rule goes only when the window saves";
    // mid(4) leaves out the first four rows, so this covers the changed category 5 and the new
    // one, numbered 6 after the five already there.
    EXPECT_EQ(gridRows(form.grdLookup()).mid(4),
              QStringList({"5|Cat|||Letters Only|80|Y", "6|Sixth||12|None|80|Y"}));
    shoot(&form, "res_card_more_fields_categories");
    form.btnOK()->click();
    EXPECT_EQ(stored(5), "Cat:-:-:2:0:Y");
    EXPECT_EQ(stored(6), "Sixth:-:12:1:0:Y");
    EXPECT_EQ(stored(3), "Cat:-:-:1:0:N");
    EXPECT_EQ(value("select count(*) from RESMANDATORYMF").toInt(), 0);
    EXPECT_TRUE(form.btnDelete()->isHidden());
}
