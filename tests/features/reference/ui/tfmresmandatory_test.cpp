/*
 * Runs the window for required res card fields against seeded rules, above all its more-field
 * rows, where a rule, a reservation box and a list of travel categories depend on one another.
 * open() builds the window from m_sources, and the rows are then addressed by category number.
 * Saved results are read from the tables as text and also through a newly opened window or the
 * module's cached rules. The later tests check that a synchronised copy, a refused save and Cancel
 * change neither the tables nor the cache.
 */
#include "features/reference/ui/tfmresmandatory.h"

#include "features/query/model/tmorefieldscat.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/reference/client/tdmrescardmandatoryclient.h"
#include "ui/hyperlabel.h"
#include "ui/vlcombochecklist.h"

#include "common/qtprinters.h"
#include "requiredfieldsfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

// m_sources holds pointers to the module and the category list of this fixture, so both have to
// live as long as the window does.
class TfmResMandatoryTest : public RequiredFieldsFixture
{
protected:
    void SetUp() override
    {
        RequiredFieldsFixture::SetUp();
        m_module = CreateClientDM<TdmRescardMandatoryClient>(m_manager.get());
        // Category 2 is inactive and stands in the middle, so a row's position and its category
        // number differ from the second row on.
        for (int number : {1, 2, 3, 4}) {
            auto cat = std::make_unique<TRescardMoreFieldCat>(number);
            cat->SetCategoryName(QStringLiteral("Extra %1").arg(number));
            cat->SetIsActive(number != 2);
            m_cats.Add(std::move(cat));
        }
        m_sources.rules = m_module.get();
        m_sources.moreFieldCategories = &m_cats;
        for (int category = 1; category <= 6; ++category)
            m_sources.travelCategories << QStringLiteral("Category %1").arg(category);
    }

    // The window is released before the module it points at, and the module before the base
    // fixture ends.
    void TearDown() override
    {
        m_form.reset();
        m_module.reset();
        RequiredFieldsFixture::TearDown();
    }

    // Replaces the window of an earlier call, whose reference must not be used afterwards.
    TfmResMandatory &open()
    {
        m_form = std::make_unique<TfmResMandatory>(m_sources);
        m_form->Prepare();
        return *m_form;
    }

    /// The positions checked in a travel-category list.
    static QList<int> checked(const TVLComboCheckList *list)
    {
        QList<int> positions;
        for (int i = 0; i < list->List()->count(); ++i)
            if (list->GetChecked(i))
                positions << i;
        return positions;
    }

    /// "category=flag/requires[travel categories]" of every stored more-field rule.
    static QString storedMoreFields()
    {
        // A rule such as "4=O/Y[2,5]" is Optional, needs a reservation and names two travel
        // categories. Both levels are sorted so that the text is stable, and coalesce gives "[]"
        // for a rule without travel categories, since a NULL there would drop the rule from the
        // list.
        return value("select list(r) from (select m.RESCARDMOREFIELDCAT_LINKNO || '=' || m.MANDATORYFLD || '/' || "
                     "m.REQUIRERESEXIST || '[' || coalesce((select list(t.TRAVELCATEGORY_LINKNO) from (select * from "
                     "RESMANDATORYMFTVL order by TRAVELCATEGORY_LINKNO) t where t.RESMANDATORYMF_LINKNO = "
                     "m.RESMANDATORYMFNO), '') || ']' r from RESMANDATORYMF m order by m.RESCARDMOREFIELDCAT_LINKNO)")
            .toString();
    }

    std::unique_ptr<TdmRescardMandatoryClient> m_module;
    TRescardMoreFieldsCats m_cats;
    TfmResMandatory::Sources m_sources;
    std::unique_ptr<TfmResMandatory> m_form;
};

TEST_F(TfmResMandatoryTest, MoreFieldRowsAreNumberedInTheWholeListAndStartDisabled)
{
    TfmResMandatory &form = open();
    form.show();
    // Pending events are handled first so that the positions and widths measured below are the
    // final ones.
    QApplication::processEvents();
    ASSERT_EQ(form.MoreFieldsBox()->Count(), 3) << "the inactive category has no row";
    // Labels() goes by row, counted from 0, while the calls in the loop below go by category
    // number. Row 1 is therefore category 3.
    EXPECT_EQ(form.MoreFieldsBox()->Labels(1)->text(), "3. Extra 3") << "the inactive one is counted";
    EXPECT_FALSE(form.TravelCategoryCaption()->isHidden());
    for (int category : {1, 3, 4}) {
        EXPECT_FALSE(form.ReservationBox(category)->isEnabled());
        EXPECT_FALSE(form.TravelCategoryList(category)->isEnabled());
        EXPECT_EQ(form.TravelCategoryList(category)->Items().size(), 6);
        // Beside the rule list, on its line.
        EXPECT_EQ(form.ReservationBox(category)->y(), form.MoreFieldRule(category)->y());
        EXPECT_GT(form.ReservationBox(category)->x(), form.MoreFieldRule(category)->geometry().right());
        EXPECT_GT(form.TravelCategoryList(category)->x(), form.ReservationBox(category)->geometry().right());
        EXPECT_EQ(form.MoreFieldRule(category)->width(), 145);
        EXPECT_GE(form.ReservationBox(category)->width(), form.ReservationBox(category)->sizeHint().width())
            << "the box's caption is not cut";
    }
    EXPECT_TRUE(form.RuleList(ResField::TripReminder)->isHidden());
    // The sources point at this list, so the next window sees it empty without a change to
    // m_sources.
    m_cats.Clear();
    TfmResMandatory &none = open();
    EXPECT_TRUE(none.TravelCategoryCaption()->isHidden()) << "no category, no caption";
}

TEST_F(TfmResMandatoryTest, TheReservationBoxAndItsTravelCategoriesFollowTheRule)
{
    TfmResMandatory &form = open();
    QComboBox *rule = form.MoreFieldRule(3);
    QCheckBox *reservation = form.ReservationBox(3);
    TVLComboCheckList *travelCats = form.TravelCategoryList(3);
    // A rule alone frees the reservation box; the travel categories stay locked until that box is
    // ticked as well.
    rule->setCurrentIndex(1);
    EXPECT_TRUE(reservation->isEnabled());
    EXPECT_FALSE(travelCats->isEnabled());
    reservation->click();
    EXPECT_TRUE(travelCats->isEnabled());
    EXPECT_TRUE(travelCats->AllChecked());
    // Five of the six are unchecked without a message because one is still left. Only taking away
    // the last, at position 5, warns and checks them all again.
    for (int i = 0; i < 5; ++i)
        travelCats->SetChecked(i, false);
    EXPECT_EQ(m_messages.informations, QStringList());
    travelCats->SetChecked(5, false);
    EXPECT_EQ(m_messages.informations, QStringList({"Travel Category Required"}));
    EXPECT_TRUE(travelCats->AllChecked()) << "all checked again";
    // Unticking the box empties the list too, but that is no mistake by the user and must not
    // warn.
    reservation->click();
    EXPECT_FALSE(travelCats->isEnabled());
    EXPECT_FALSE(travelCats->SomethingChecked());
    // The box is ticked again so that clearing the rule has something to undo: it must reset both
    // the box and its list in one step.
    reservation->click();
    rule->setCurrentIndex(0);
    EXPECT_FALSE(reservation->isChecked());
    EXPECT_FALSE(reservation->isEnabled());
    EXPECT_FALSE(travelCats->isEnabled());
    EXPECT_FALSE(travelCats->SomethingChecked());
    // Still the one message from above, so emptying the list through the box or the rule added
    // none.
    EXPECT_EQ(m_messages.informations.size(), 1);
}

TEST_F(TfmResMandatoryTest, ARuleSavedWithTheBoxAndTwoCategoriesReadsBackWithExactlyThose)
{
    TfmResMandatory &form = open();
    form.MoreFieldRule(4)->setCurrentIndex(2);
    form.ReservationBox(4)->click();
    TVLComboCheckList *travelCats = form.TravelCategoryList(4);
    // Ticking the box checked all six, and this loop leaves positions 1 and 4. At no step is the
    // list empty, so the warning that would check them all again does not come up.
    for (int i = 0; i < 6; ++i)
        travelCats->SetChecked(i, i == 1 || i == 4);
    // A second rule without the box shows that the flag N and an empty travel list are stored for
    // it, and later that it outlives the removal of the other rule.
    form.MoreFieldRule(1)->setCurrentIndex(1);
    form.btnOK()->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(storedMoreFields(), "1=M/N[],4=O/Y[2,5]");

    TfmResMandatory &again = open();
    EXPECT_EQ(again.MoreFieldRule(4)->currentText(), "Optional");
    EXPECT_TRUE(again.ReservationBox(4)->isChecked());
    EXPECT_TRUE(again.ReservationBox(4)->isEnabled());
    // Exactly these two must come back. Filling the list on opening must not end in the state
    // where everything is checked, as ticking the box by hand does.
    EXPECT_EQ(checked(again.TravelCategoryList(4)), QList<int>({1, 4}));
    EXPECT_FALSE(again.ReservationBox(1)->isChecked());
    EXPECT_EQ(m_messages.informations, QStringList()) << "reading rules does not warn";
    EXPECT_TRUE(again.Summary()->toPlainText().contains(QStringLiteral("4. Extra 4 = Optional")));
    again.Tabs()->setCurrentIndex(3);
    shoot(&again, "required-res-card-fields");
    EXPECT_EQ(again.TravelCategoryList(4)->text(), "[Category 2/Category 5]");

    // Cleared, the rule goes with its travel categories; the other stays.
    again.MoreFieldRule(4)->setCurrentIndex(0);
    again.btnOK()->click();
    EXPECT_EQ(storedMoreFields(), "1=M/N[]");
    // Travel categories sit in a table of their own, which is counted separately because
    // storedMoreFields() shows only those that still have a rule.
    EXPECT_EQ(value("select count(*) from RESMANDATORYMFTVL").toInt(), 0);
}

TEST_F(TfmResMandatoryTest, RegionAndDestinationSurviveASaveAndReloadAndTheHiddenTripRemindersRuleIsSummed)
{
    // The column names and the captions are crossed: NEWREGION feeds the Region list and REGION
    // feeds Destination. Different flags, M and O, are used so that a mix-up on loading or saving
    // would show.
    run("insert into RESMANDATORY (APPTYPE_LINKNO, NEWREGION, REGION, TRIPREMINDER) values (2000, 'M', 'O', 'M')");
    TfmResMandatory &form = open();
    EXPECT_EQ(form.RuleList(ResField::Region)->currentText(), "Required");
    EXPECT_EQ(form.RuleList(ResField::Destination)->currentText(), "Optional");
    const QString summary = form.Summary()->toPlainText();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("*** Res Card-------------------------------\n")));
    // The Trip Reminders list is hidden, yet its rule is in the summary. This differs from the
    // profile window, where the rule of a hidden row is left out.
    EXPECT_TRUE(summary.contains(QStringLiteral("Trip Reminders = Required")));
    EXPECT_TRUE(summary.contains(QStringLiteral("\n\n*** Res Card More Fields-----------------------------\n")));
    EXPECT_TRUE(summary.contains(QStringLiteral("\n\n*** Reservation---------------------------\n")));
    form.RuleList(ResField::HostCode)->setCurrentIndex(1);
    form.btnOK()->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    // The text reads NEWREGION M, REGION O, TRIPREMINDER M and the new HOSTCODE M. A NULL in one
    // of the four columns would make the whole result NULL, so a lost flag cannot go unnoticed.
    EXPECT_EQ(value("select NEWREGION || REGION || TRIPREMINDER || HOSTCODE from RESMANDATORY where APPTYPE_LINKNO = "
                    "2000")
                  .toString(),
              "MOMM");
    TfmResMandatory &again = open();
    EXPECT_EQ(again.RuleList(ResField::Region)->currentText(), "Required");
    EXPECT_EQ(again.RuleList(ResField::Destination)->currentText(), "Optional");
    EXPECT_TRUE(again.Summary()->toPlainText().contains(QStringLiteral("Host Code = Required")));
}

// Rules and reservation boxes are both checked, because a box left enabled would still let a
// more-field rule be changed.
TEST_F(TfmResMandatoryTest, OnASynchronisedCopyNothingCanBeChanged)
{
    m_sources.syncCopy = true;
    TfmResMandatory &form = open();
    EXPECT_FALSE(form.btnOK()->isEnabled());
    for (const QComboBox *list : form.findChildren<QComboBox *>())
        EXPECT_FALSE(list->isEnabled()) << list->objectName().toStdString();
    for (const QCheckBox *box : form.findChildren<QCheckBox *>())
        EXPECT_FALSE(box->isEnabled());
}

TEST_F(TfmResMandatoryTest, ARefusedSaveShowsTheReasonAndChangesNothing)
{
    // The row has to exist beforehand so that the save changes it and runs into the refusal.
    run("insert into RESMANDATORY (APPTYPE_LINKNO, HOSTCODE) values (2000, 'O')");
    refuseUpdatesOf("RESMANDATORY");
    TfmResMandatory &form = open();
    form.show();
    form.RuleList(ResField::HostCode)->setCurrentIndex(1);
    // This rule belongs to another table, which is not the one refused. It must not be stored
    // either, so the save has to succeed or fail as a whole.
    form.MoreFieldRule(1)->setCurrentIndex(1);
    form.btnOK()->click();
    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_TRUE(m_messages.errors.first().startsWith(QStringLiteral("Error Saving changes.  Reason: ")))
        << m_messages.errors.first().toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(value("select HOSTCODE from RESMANDATORY").toString(), "O");
    EXPECT_EQ(value("select count(*) from RESMANDATORYMF").toInt(), 0);
    // The table and the cache must agree on the old flag, and no change may wait in the dataset
    // for the next save.
    EXPECT_EQ(m_module->ResMandatoryField().Flag(ResField::HostCode), "O");
    EXPECT_EQ(m_module->GetMainQueryDataset().changeCount(), 0);
}

TEST_F(TfmResMandatoryTest, CancelWritesNothingAndLeavesTheCachedRulesAsLoaded)
{
    run("insert into RESMANDATORY (APPTYPE_LINKNO, TRIPNAME) values (2000, 'O')");
    TfmResMandatory &form = open();
    // Changes a plain field that has a stored rule and a more field that has none, so both a
    // changed and an added rule have to disappear on Cancel.
    form.RuleList(ResField::TripName)->setCurrentIndex(1);
    form.MoreFieldRule(3)->setCurrentIndex(1);
    form.ReservationBox(3)->click();
    form.btnCancel()->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(value("select TRIPNAME from RESMANDATORY").toString(), "O");
    EXPECT_EQ(value("select count(*) from RESMANDATORYMF").toInt(), 0);
    EXPECT_EQ(m_module->ResMandatoryField().Flag(ResField::TripName), "O");
    // The cached list must still be empty: the rule and the ticked box for category 3 may exist
    // only in the window until OK.
    EXPECT_EQ(m_module->ResMandatoryField().ResMoreFieldList().Count(), 0);
    EXPECT_EQ(m_module->GetMainQueryDataset().changeCount(), 0);
}
