/*
 * Drives the traveler match dialog with simulated mouse clicks and checks both what it displays
 * and what ends up in the imported traveler. A candidate list and one imported traveler go in;
 * choosing a candidate carries its number and name over to the traveler, while the add choice
 * leaves the traveler as it was. The first two tests open the dialog themselves. The last one
 * calls the matching function, which opens the dialog on its own, so its clicks come from a
 * handler registered before the call.
 */
#include "features/pnrimport/ui/tfmpnrtraveler.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/pnrimport/client/travelermatching.h"
#include "features/pnrimport/ui/pnrimportdialogs.h"
#include "features/pnrimport/ui/tradiobuttonsbox.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "shell/modaldriver.h"
#include "ui/screenshot.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void addCandidate(TPnrPassengerList &list, qint64 no, const char *last, const char *first, const char *middle = "")
{
    // `add` returns the new entry by reference, so the assignments below fill it in place.
    // AbsNameNo is the last two digits of the number: 4000000001 gives 1 and 502 gives 2.
    TPnrPassenger &p = list.add();
    p.PassNo = no;
    p.LastName = QString::fromLatin1(last);
    p.FirstName = QString::fromLatin1(first);
    p.MiddleName = QString::fromLatin1(middle);
    p.AbsNameNo = int(no % 100);
}

TPnrPassenger imported()
{
    // PassNo -1 is the starting value that tells the outcomes apart: a match must replace it,
    // adding as new must leave it.
    TPnrPassenger t;
    t.LastName = QStringLiteral("SMITH");
    t.FirstName = QStringLiteral("JOHN");
    t.Name = QStringLiteral("SMITH/JOHN");
    t.PassNo = -1;
    t.LNameNo = 1;
    t.FNameNo = 1;
    return t;
}

} // namespace

TEST(TfmPNRTravelerTest, a_clicked_candidate_shows_its_ticked_remember_box_below_it_and_Next_takes_it)
{
    TPnrPassengerList candidates;
    // 4000000001 is above 2147483647, so a passenger number cut to 32 bits on its way through the
    // dialog fails the PassNo check at the end.
    addCandidate(candidates, 4000000001LL, "Smith", "John", "Q");
    addCandidate(candidates, 502, "Jones", "Ann");
    TPnrPassenger traveler = imported();
    TfmPNRTraveler dialog(candidates, traveler, 0);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    TRadioButtonsBox *box = dialog.rbbTravelers;
    // Two candidates plus the choice to add the traveler as new, which comes last, at the index
    // equal to the number of candidates.
    ASSERT_EQ(box->GetCount(), 3);
    EXPECT_EQ(box->GetRadioButton(0)->text(), QStringLiteral("Smith/John Q"));
    EXPECT_EQ(box->GetRadioButton(1)->text(), QStringLiteral("Jones/Ann"));
    EXPECT_EQ(box->GetRadioButton(2)->text(), QStringLiteral("Add SMITH/JOHN to the Res Card as a new traveler"));
    EXPECT_EQ(box->GetCheckBox(0)->text(),
              QStringLiteral("Remember this match for any additional reservations imported with this name"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Traveler Match"));
    EXPECT_EQ(dialog.lbLine1->text(), QStringLiteral("Select the Res Card traveler that matches the importing traveler below."));
    // The sentence is spread over three labels; joining them keeps the check independent of where
    // it is split.
    EXPECT_EQ(dialog.lbLine2->text() + dialog.lbLine3->text() + dialog.lbLine4->text(),
              QStringLiteral("Match traveler SMITH/JOHN to:"));
    EXPECT_FALSE(dialog.btnNext->isEnabled());

    QRadioButton *smith = box->GetRadioButton(0);
    QRadioButton *jones = box->GetRadioButton(1);
    EXPECT_EQ(jones->y(), smith->y() + smith->height() + 10);
    // The click goes 5 pixels in from the left edge, onto the button's indicator. Without a
    // position it would go to the widget's centre, which a wide radio button need not count as a
    // hit.
    QTest::mouseClick(smith, Qt::LeftButton, {}, QPoint(5, smith->height() / 2));
    QCheckBox *remember = box->GetCheckBox(0);
    EXPECT_TRUE(dialog.btnNext->isEnabled());
    EXPECT_TRUE(remember->isVisible());
    EXPECT_TRUE(remember->isChecked());
    EXPECT_EQ(remember->y(), smith->y() + smith->height() + 10);
    // The next candidate moves down to make room. With a radio button at y 0 and 20 high, the
    // check box starts at 30 and the next button at 70, instead of 30 before the click.
    EXPECT_EQ(jones->y(), smith->y() + smith->height() + smith->height() + 30);
    saveScreenshot(&dialog, QStringLiteral("pnr-traveler-match"));

    // Choosing another candidate closes the first gap again and shows the check box that belongs
    // to the new choice.
    QTest::mouseClick(jones, Qt::LeftButton, {}, QPoint(5, jones->height() / 2));
    EXPECT_FALSE(remember->isVisible());
    EXPECT_EQ(jones->y(), smith->y() + smith->height() + 10);
    EXPECT_TRUE(box->GetCheckBox(1)->isVisible());

    QTest::mouseClick(smith, Qt::LeftButton, {}, QPoint(5, smith->height() / 2));
    QTest::mouseClick(dialog.btnNext, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Save());
    EXPECT_FALSE(dialog.New());
    // The choice is read from the object handed to the dialog. Its name is now built from the
    // candidate's last, first and middle name.
    EXPECT_EQ(traveler.PassNo, 4000000001LL);
    EXPECT_EQ(traveler.Name, QStringLiteral("Smith/John Q"));
    EXPECT_EQ(traveler.AbsNameNo, 1);
    EXPECT_EQ(traveler.LNameNo, 1) << "the imported name numbers stay";
}

TEST(TfmPNRTravelerTest, adding_the_imported_traveler_leaves_it_unchanged_and_Cancel_refuses)
{
    TPnrPassengerList candidates;
    addCandidate(candidates, 501, "Smith", "John");
    TPnrPassenger traveler = imported();
    {
        // The dialog lives in a scope of its own, so it is gone before the traveler is checked and
        // a second dialog opens on the same data.
        TfmPNRTraveler dialog(candidates, traveler, 0);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // With a single candidate at index 0, index 1 is the choice to add.
        QRadioButton *add = dialog.rbbTravelers->GetRadioButton(1);
        QTest::mouseClick(add, Qt::LeftButton, {}, QPoint(5, add->height() / 2));
        QTest::mouseClick(dialog.btnNext, Qt::LeftButton);
        EXPECT_TRUE(dialog.New());
        EXPECT_FALSE(dialog.Save());
    }
    EXPECT_EQ(traveler.PassNo, -1);
    EXPECT_EQ(traveler.Name, QStringLiteral("SMITH/JOHN"));
    TfmPNRTraveler dialog(candidates, traveler, 0);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(TfmPNRTravelerTest, a_remembered_match_in_the_dialog_links_the_next_reservation_without_asking)
{
    // The Res Card side is a table in memory with one traveler. PASSNAME and MIDDLENAME are left
    // unset, so the name expected at the end, Smith/John, has to come from the last and first
    // name.
    auto resPass = std::make_unique<DataSet>();
    FieldDefs defs;
    defs.add("RESCARDPASSENGERNO", ftLargeint);
    for (const char *name : {"PASSLASTNAME", "PASSFIRSTNAME", "MIDDLENAME", "PASSNAME"})
        defs.add(QString::fromLatin1(name), ftString, 50);
    resPass->setFieldDefs(defs);
    resPass->createDataSet();
    resPass->append();
    resPass->fieldByName(QStringLiteral("RESCARDPASSENGERNO")).setAsLargeInt(4000000001LL);
    resPass->fieldByName(QStringLiteral("PASSLASTNAME")).setAsString(QStringLiteral("Smith"));
    resPass->fieldByName(QStringLiteral("PASSFIRSTNAME")).setAsString(QStringLiteral("John"));
    resPass->post();

    TPnrRescard card;
    TPnrPassenger &smith = card.Passengers.add();
    // Assigning through the reference overwrites the entry inside the card's list, making the
    // imported traveler its only passenger.
    smith = imported();
    card.Reservations.add();
    card.Reservations.add();
    PnrImportDialogs dialogs({});
    int shown = 0;
    // The handler has to be in place before the matching starts, because a modal dialog holds up
    // the caller until it is closed. It leaves the remember box alone, which is ticked once a
    // candidate is chosen.
    whenModal<TfmPNRTraveler>([&](TfmPNRTraveler *dialog) {
        ++shown;
        QRadioButton *candidate = dialog->rbbTravelers->GetRadioButton(0);
        QTest::mouseClick(candidate, Qt::LeftButton, {}, QPoint(5, candidate->height() / 2));
        QTest::mouseClick(dialog->btnNext, Qt::LeftButton);
    });
    EXPECT_TRUE(PNRImportFuncs::MatchImportedTravelers(card.Reservations, card.Passengers, *resPass, &dialogs));
    // Two reservations but one dialog: the remembered answer serves the second, and the loop below
    // checks that both were linked.
    EXPECT_EQ(shown, 1);
    for (const TPnrReservation &r : card.Reservations) {
        ASSERT_EQ(r.Travelers.count(), 1);
        EXPECT_EQ(r.Travelers.at(0).PassNo, 4000000001LL);
    }
    ASSERT_EQ(card.Passengers.count(), 1);
    EXPECT_EQ(card.Passengers.at(0).Name, QStringLiteral("Smith/John"));
}
