/*
 * Drives the passenger list dialog against a reservation that already carries two travelers. Each
 * test builds the dialog on the fixture's module, changes check marks, ends it by OK or by
 * closing, and then reads the reservation's passenger rows and the seeded provider rows back. The
 * recorded messages show whether a question was asked, and the answer is set before the step that
 * brings it up.
 */
#include "travelerpricingfixture.h"

#include "features/rescards/ui/tfmpassengerlist.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

class PassengerListTest : public TravelerPricingFixture
{
protected:
    // The messages are cleared last, so that whatever opening and seeding may have shown does not
    // count in a test.
    void SetUp() override
    {
        TravelerPricingFixture::SetUp();
        openExisting();
        seedProviders();
        messages.shown.clear();
    }

    // QListWidget gives null for a row it does not have, so a test that is unsure of the row count
    // has to check it first.
    QListWidgetItem *item(TfmPassengerList &dialog, int row) { return dialog.chPassengers->item(row); }

    // Lists the traveler numbers in row order. It moves the module's own cursor to the end, so a
    // caller has to position the data set again before reading fields.
    QStringList travelerLinks()
    {
        QStringList links;
        DataSet &pass = module->cdsResvtnPass();
        for (pass.first(); !pass.eof(); pass.next())
            links << QString::number(pass.fieldByName("RESCARDPASSENGER_LINKNO").asLargeInt());
        return links;
    }
};

TEST_F(PassengerListTest, unticked_traveler_loses_its_row_and_provider_rows_and_a_ticked_one_gets_an_unpriced_row)
{
    // A third traveler named like the first: matched by number, never by the name shown.
    DataSet &travelers = module->cdsResPass();
    // The traveler is added to the res card only, not to the reservation, which is why its box
    // starts unticked.
    travelers.append();
    travelers.fieldByName("PASSLASTNAME").setAsString("SMITH");
    travelers.fieldByName("PASSFIRSTNAME").setAsString("ANN");
    travelers.fieldByName("PASSNAME").setAsString("SMITH/ANN");
    travelers.post();
    const QString ann = QString::number(rescardTraveler(0));
    const QString ben = QString::number(rescardTraveler(1));
    const QString secondAnn = QString::number(rescardTraveler(2));

    TfmPassengerList dialog(module.get(), window);
    dialog.show();
    ASSERT_EQ(dialog.chPassengers->count(), 3);
    EXPECT_EQ(item(dialog, 0)->text(), item(dialog, 2)->text());
    EXPECT_EQ(item(dialog, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(item(dialog, 1)->checkState(), Qt::Checked);
    EXPECT_EQ(item(dialog, 2)->checkState(), Qt::Unchecked);

    // Ben goes out and the second Ann comes in. The expected numbers below would show it if the
    // first Ann had been matched by name instead.
    item(dialog, 1)->setCheckState(Qt::Unchecked);
    item(dialog, 2)->setCheckState(Qt::Checked);
    // Ticking one already on the reservation again adds nothing.
    item(dialog, 0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(messages.shown.isEmpty()) << "unpriced rows are removed without a question";
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(travelerLinks(), (QStringList{ann, secondAnn}));
    // Each of the two seeded entries loses Ben, and the newly ticked traveler is not added to
    // them.
    EXPECT_EQ(seededProviderTravelers(), (QStringList{ann, ann}));
    // The added row is the last one, and travelerLinks has left the cursor at the end.
    module->cdsResvtnPass().last();
    EXPECT_EQ(travelerRows({"PASSNAME", "BASE", "TAX", "COMMISSION", "STARTTICKETNUMBER", "TAX4RATE"}).last(),
              "PASSNAME=SMITH/ANN BASE=<null> TAX=<null> COMMISSION=<null> STARTTICKETNUMBER=<null> TAX4RATE=0");
    EXPECT_EQ(module->cdsResvtnPass().fieldByName("TAX1AMT").asAmount(), Currency());
    // Tells a stored zero from a null: TAX1AMT is filled with 0, while BASE and TAX are left null.
    EXPECT_FALSE(module->cdsResvtnPass().fieldByName("TAX1AMT").isNull());
}

TEST_F(PassengerListTest, unticking_a_priced_traveler_asks_first_and_no_ticks_it_again)
{
    // One traveler gets only a ticket number and the other only an amount, so the test shows that
    // either is enough to bring the question.
    priceRow(0, [](DataSet &row) { row.fieldByName("STARTTICKETNUMBER").setAsString("0141234567"); });
    priceRow(1, [](DataSet &row) { row.fieldByName("BASE").setAsAmount(Currency::fromCents(10000)); });
    const QString ann = QString::number(rescardTraveler(0));
    const QString ben = QString::number(rescardTraveler(1));
    struct Case
    {
        const char *name;
        int row;
        bool answer;
        QStringList remaining;
    };
    // The order matters, because both cases work on the same module. The "No" case needs both
    // travelers still there; after the second case only Ann is left.
    const Case cases[] = {
        {"No keeps the ticketed traveler", 0, false, {ann, ben}},
        {"Yes removes the priced traveler", 1, true, {ann}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        messages.yes = c.answer;
        TfmPassengerList dialog(module.get(), window);
        dialog.show();
        item(dialog, c.row)->setCheckState(Qt::Unchecked);
        // Counted after the answer has been handled, so ticking the box again on "No" must not ask
        // a second time.
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown.first(), QStringLiteral("Remove %1 and the tickets and amounts entered for this traveler?")
                                              .arg(item(dialog, c.row)->text()));
        EXPECT_EQ(item(dialog, c.row)->checkState(), c.answer ? Qt::Unchecked : Qt::Checked);
        dialog.btnOkClick();
        EXPECT_EQ(travelerLinks(), c.remaining);
    }
}

TEST_F(PassengerListTest, closing_after_changes_asks_and_no_leaves_the_rows_as_they_were)
{
    const QStringList before = travelerLinks();
    TfmPassengerList dialog(module.get(), window);
    dialog.show();
    item(dialog, 0)->setCheckState(Qt::Unchecked);
    // The question on closing has its own answer, apart from messages.yes, which answers the
    // removal question.
    messages.closeAnswer = QMessageBox::No;

    dialog.close();

    EXPECT_TRUE(messages.shown.contains(QStringLiteral("Save changes before closing?")));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(travelerLinks(), before);
    // Both provider entries still name both travelers, joined by a comma.
    EXPECT_EQ(seededProviderTravelers(), (QStringList{before.join(u','), before.join(u',')}));
}
