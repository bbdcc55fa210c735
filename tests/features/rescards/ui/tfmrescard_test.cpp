/*
 * Checks the res card window from end to end against the test database: defaults, saving and
 * reopening, required fields, access rights, trip dates, totals and the handover to the
 * reservation editor and back. Most tests create or open a window through the fixture, change its
 * controls, save with ApplyAndRefresh and compare the controls with the stored rows. The shared
 * fixture holds the login, the field rules, the settings and the recorded messages, so a test with
 * several cases sets these again for each one. Windows live inside MDI sub-windows, and pending
 * deletions must be run by hand where a test needs a closed window to be gone.
 */
#include "rescardwindowfixture.h"

#include "features/rescards/ui/rescardwindows.h"

#include "features/profiles/client/tdmprofileclient.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/tdmdestbyregionclient.h"
#include "features/reference/client/tdmregionclient.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "data/currency.h"
#include "platform/exception.h"
#include "ui/kspenviron.h"
#include "ui/veloredits.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using RescardWindow = RescardWindowFixture;

namespace {

/// Reopens the res card window when the reservation editor gives the module back, as the program does.
struct EditorReturn final : RescardWindowOpener
{
    // Installs itself as the opener and keeps the one before, which the destructor puts back. A
    // test that declares one therefore leaves no opener pointing at a dead object for the next
    // test.
    explicit EditorReturn(RescardWindowFixture &f) : fixture(f), previous(SetInstance(this)) {}
    ~EditorReturn() override { SetInstance(previous); }
    // Passes the module on to ShowRescardForm, so the new window works on the rows the editor
    // leaves in it. The menu argument is null, as these tests do not look at the windows menu.
    void OpenRescardWindow(qint64 rescardNo, TdmRescardClient *module, QWidget *profile, bool isNew) override
    {
        reopened = TfmRescard::ShowRescardForm(fixture.context, &fixture.mdi, nullptr, rescardNo, module, profile,
                                               isNew);
    }
    RescardWindowFixture &fixture;
    RescardWindowOpener *previous;
    // Null until the editor has given the module back; a test checks it before use.
    TfmRescard *reopened = nullptr;
};

/// Appends a reservation of `status` (2 confirmed) from `start` to `end` to the res card's module.
void addReservation(TfmRescard *form, int status, const QDate &start, const QDate &end)
{
    DataSet &res = form->dmRes().cdsResvtn();
    // The new row goes to the end and stays current, so a test can reach the latest reservation
    // with last().
    res.append();
    res.fieldByName("RESCONFSTATUS_LINKNO").setAsLargeInt(status);
    res.fieldByName("STARTDATE").setAsDateTime(QDateTime(start, QTime(0, 0)));
    res.fieldByName("ENDDATE").setAsDateTime(QDateTime(end, QTime(0, 0)));
    res.post();
}

/// The trip dates as shown, each with "(locked)" when its edit takes no typing.
QStringList tripDates(const TfmRescard *form)
{
    QStringList shown;
    // Start comes first, then end. A date of 10 March 2027 whose edit is disabled reads
    // "2027-03-10 (locked)", so a test compares value and lock together.
    for (TVlDateEdit *edit : {form->dTripStartDate, form->dTripEndDate})
        shown << edit->Date().toString(Qt::ISODate) + (edit->isEnabled() ? QString() : QStringLiteral(" (locked)"));
    return shown;
}

} // namespace

// A new card counts as changed from the start: OK is enabled and the close button reads "Cancel"
// before anything is typed. Activities and attachments stay hidden, while the edit history is
// shown.
TEST_F(RescardWindow, a_new_res_card_takes_the_defaults_and_shows_no_activities_or_attachments)
{
    TfmRescard *form = createNew();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "New Res Card");
    EXPECT_EQ(form->lRescardNo->text(), "");
    EXPECT_EQ(form->edBranchNo->CurrentBranchNo(), AgentBranch);
    EXPECT_EQ(form->cbAgent->ProfileNo(), Agent);
    EXPECT_EQ(form->cbResCycle->currentText(), "Booked");
    EXPECT_EQ(form->cbStatus->currentText(), "Active");
    EXPECT_EQ(form->dpCreateDate->Date(), QDate::currentDate());
    QStringList travelers;
    for (int i = 0; i < form->gPassengers->count(); ++i)
        travelers << form->gPassengers->item(i)->text();
    EXPECT_EQ(travelers, (QStringList{"SMITH/ANN", "SMITH/BEN"}));
    EXPECT_FALSE(form->IsTabShown(TfmRescard::Tab::Activities));
    EXPECT_FALSE(form->IsTabShown(TfmRescard::Tab::Attachments));
    EXPECT_TRUE(form->IsTabShown(TfmRescard::Tab::EditHistory));
    EXPECT_FALSE(form->btnRemind->isVisibleTo(form));
    EXPECT_TRUE(form->ckUseProfShipTo->isChecked());
    EXPECT_TRUE(form->RecordChanged());
    EXPECT_TRUE(form->btnOk->isEnabled());
    EXPECT_EQ(form->btnClose->text(), "Cancel");
    // The travelers dialog comes with later work: its button waits for it.
    EXPECT_FALSE(form->btnAddTraveler->isEnabled());
}

TEST_F(RescardWindow, the_header_shows_the_changed_colour_from_an_edit_until_the_save)
{
    TfmRescard *form = createNew();
    form->edTripName->setText("COLOURS");
    // A new card already counts as changed, so it has to be saved once before the unchanged colour
    // can be seen.
    ASSERT_TRUE(form->ApplyAndRefresh());
    const auto backgrounds = [form] {
        QStringList names;
        // The list type is written out because the controls are of different classes and no common
        // element type could be deduced.
        for (QWidget *edit : std::initializer_list<QWidget *>{form->edProfile, form->cbAgent, form->edTripName,
                                                             form->edTripLocator, form->dTripStartDate,
                                                             form->cbGroup, form->mmBillTo})
            names << edit->palette().color(QPalette::Base).name();
        return names;
    };
    // The 7 is the number of controls listed in backgrounds; adding a control there means changing
    // both counts.
    const QStringList unchanged(7, UnchangedColor().name());
    const QStringList changed(7, ChangedColor().name());
    EXPECT_EQ(backgrounds(), unchanged) << "saved, nothing is changed";
    // Only the locator is typed into, yet all seven controls are expected to change: the colour
    // follows the state of the record and not that of the single field.
    QTest::keyClicks(form->edTripLocator, "XY9");
    EXPECT_TRUE(form->RecordChanged());
    EXPECT_EQ(backgrounds(), changed);
    EXPECT_NE(ChangedColor(), RequiredColor()) << "changed is never the colour that marks what is required";
    ASSERT_TRUE(form->ApplyAndRefresh());
    EXPECT_EQ(backgrounds(), unchanged);
}

// Compares three views of one card: the controls after the save, the rows in the database and a
// second window that loads them.
TEST_F(RescardWindow, saving_numbers_the_res_card_and_opening_it_again_shows_what_was_saved)
{
    TfmRescard *form = createNew();
    form->edTripName->setText("SPRING IN ROME");
    form->edTripLocator->setText("ABC123");
    form->cbGroup->setEditText("ALUMNI");
    form->cbRegion->setCurrentIndex(form->cbRegion->findText("Europe"));
    form->cbDestination->setEditText("Rome");
    form->dTripStartDate->SetDate(QDate(2027, 4, 2));
    form->dTripEndDate->SetDate(QDate(2027, 4, 9));
    // The box must be unticked before the address is entered, since with it ticked the address
    // comes from the profile instead of this text.
    form->ckUseProfBillTo->setChecked(false);
    form->mmBillTo->setPlainText("1 Via Roma\nRome");
    ASSERT_TRUE(form->ApplyAndRefresh());

    const qint64 no = form->GetRescardNo();
    ASSERT_GT(no, 0);
    EXPECT_EQ(form->lRescardNo->text(), QStringLiteral("No. %1").arg(no));
    EXPECT_FALSE(form->RecordChanged());
    EXPECT_FALSE(form->IsNewRecord());
    EXPECT_TRUE(form->IsTabShown(TfmRescard::Tab::Activities));
    EXPECT_TRUE(form->IsTabShown(TfmRescard::Tab::Attachments));
    EXPECT_EQ(form->btnClose->text(), "Close");
    EXPECT_EQ(stored("TRIPTITLE", no), "SPRING IN ROME");
    EXPECT_EQ(stored("TRIPLOCATOR", no), "ABC123");
    EXPECT_EQ(stored("BRANCH_LINKNO", no), "5");
    EXPECT_EQ(stored("CREATEAGENT_LINKNO", no), "300");
    EXPECT_EQ(stored("REGION_LINKNO", no), "3");
    EXPECT_EQ(stored("USEPROFBILLTO", no), "N");
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDPASSENGERS where RESCARD_LINKNO = %1").arg(no)).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select DESTINATION from RESCARDDESTINATION where RESCARD_LINKNO = %1").arg(no))
                  .toString(),
              "Rome");

    // Takes the window as an argument, so that the same list can be read from the saved window and
    // from the reopened one. The last entry is the number of travelers.
    auto header = [](TfmRescard *f) {
        return QStringList{f->edProfile->text(), f->cbAgent->text(), f->edBranchNo->currentText(),
                           f->cbStatus->currentText(), f->cbResCycle->currentText(), f->cbGroup->currentText(),
                           f->edTripName->text(), f->edTripLocator->text(), f->dTripStartDate->text(),
                           f->dTripEndDate->text(), f->cbRegion->currentText(), f->cbDestination->currentText(),
                           f->mmBillTo->toPlainText(), QString::number(f->gPassengers->count())};
    };
    const QStringList saved = header(form);
    form->close();
    TfmRescard *again = open(no);
    EXPECT_EQ(header(again), saved);
    EXPECT_FALSE(again->RecordChanged());
    EXPECT_EQ(again->windowTitle(), "Res Card");
}

// Flag "M" refuses the save whatever the answer is, which is why those cases set answerYes and
// still expect no save. Flag "O" asks, and the answer decides.
TEST_F(RescardWindow, the_required_field_rules_refuse_or_ask_with_their_texts_and_focus)
{
    struct Case
    {
        const char *name;
        // Gets the fixture for the rules and the window for its controls. It runs after the window
        // is made, so the rules take effect on a window that is already open.
        std::function<void(RescardWindowFixture &, TfmRescard &)> arrange;
        bool answerYes;
        QString message;
        const char *focus; // object name of the control that gets the focus, or empty
        bool saves;
    };
    const QString mandatory = " field is mandatory and must be completed before saving this record.";
    const QString optional = " field is not completed. Save Res Card anyway?";
    const Case cases[] = {
        {"trip name M", [](auto &f, auto &) { f.rules.SetFlag(ResField::TripName, "M"); }, true,
         "Trip Name" + mandatory, "edTripName", false},
        {"locator O, No", [](auto &f, auto &) { f.rules.SetFlag(ResField::LocatorNo, "O"); }, false,
         "Locator No." + optional, "edTripLocator", false},
        {"locator O, Yes", [](auto &f, auto &) { f.rules.SetFlag(ResField::LocatorNo, "O"); }, true,
         "Locator No." + optional, "edTripLocator", true},
        {"cycle M met", [](auto &f, auto &) { f.rules.SetFlag(ResField::ResCycle, "M"); }, true, {}, "", true},
        {"group M", [](auto &f, auto &) { f.rules.SetFlag(ResField::GroupName, "M"); }, true, "Group" + mandatory,
         "", false},
        {"ship-to of blanks M",
         [](auto &f, auto &w) {
             // With the box unticked the window's own text is what counts, and spaces and line
             // breaks alone are treated as no address.
             f.rules.SetFlag(ResField::ClientShipTo, "M");
             w.ckUseProfShipTo->setChecked(false);
             w.mmShipTo->setPlainText("   \n  ");
         },
         true, "Client Ship To Address" + mandatory, "mmShipTo", false},
        {"agent remarks M on the row", [](auto &f, auto &) { f.rules.SetFlag(ResField::AgentRemarks, "M"); }, true,
         "Agent Remarks" + mandatory, "", false},
        {"more field M",
         [](auto &f, auto &) { f.rules.ResMoreFieldList().Add(VendorCodeCategory, "M", false); }, true,
         "Res Card More Field (Vendor Code)" + mandatory, "", false},
        {"more field O, No",
         [](auto &f, auto &) { f.rules.ResMoreFieldList().Add(VendorCodeCategory, "O", false); }, false,
         "Res Card More Field (Vendor Code)" + optional, "", false},
        {"more field M for hotels, no hotel",
         [](auto &f, auto &) {
             // The third argument ties the rule to travel categories, here 2. Without a
             // reservation of that category the card saves with no message; the next case adds one
             // and the same rule refuses.
             f.rules.ResMoreFieldList().Add(VendorCodeCategory, "M", true);
             f.rules.ResMoreFieldList().GetItem(0).TravelCats().Add(2);
         },
         true, {}, "", true},
        {"more field M for hotels, a hotel",
         [](auto &f, auto &w) {
             f.rules.ResMoreFieldList().Add(VendorCodeCategory, "M", true);
             f.rules.ResMoreFieldList().GetItem(0).TravelCats().Add(2);
             DataSet &res = w.dmRes().cdsResvtn();
             res.append();
             res.fieldByName("TRAVELCATEGORY_LINKNO").setAsLargeInt(2);
             res.post();
         },
         true, "Res Card More Field (Vendor Code)" + mandatory, "", false},
        {"more field of a hidden category",
         [](auto &f, auto &) { f.rules.ResMoreFieldList().Add(99, "M", false); }, true, {}, "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rules and messages belong to the fixture, so what one case set would otherwise still
        // hold in the next.
        rules.Reset();
        rules.ResMoreFieldList().Clear();
        messages.shown.clear();
        messages.yes = c.answerYes;
        TfmRescard *form = createNew();
        c.arrange(*this, *form);
        // Makes sure there is something to save, so that the field rules are reached.
        form->SetRecordChanged(true);
        const bool saved = form->ApplyAndRefresh();
        EXPECT_EQ(saved, c.saves);
        EXPECT_EQ(messages.shown, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        // An empty focus name means that the focus is not checked, not that no control may have
        // it.
        if (*c.focus) {
            EXPECT_EQ(form->focusWidget() ? form->focusWidget()->objectName() : QString(), QLatin1String(c.focus));
        }
        // A number above 0 is not taken as proof by itself; the window must also have stopped
        // being a new record.
        EXPECT_EQ(form->GetRescardNo() > 0 && !form->IsNewRecord(), c.saves);
        if (!c.saves) {
            EXPECT_TRUE(form->RecordChanged());
        }
        // Deletes the MDI sub-window and the window within it. Deleting does not go through
        // close(), so the question about unsaved changes does not come up.
        delete form->parentWidget();
    }
}

TEST_F(RescardWindow, header_checks_refuse_a_missing_agent_profile_or_branch)
{
    struct Case
    {
        const char *name;
        std::function<void(TfmRescard &)> arrange;
        QString message;
    };
    const Case cases[] = {
        {"no agent", [](TfmRescard &w) { w.cbAgent->SetProfileNo(0); }, "Agent cannot be blank."},
        {"no branch", [](TfmRescard &w) { w.edBranchNo->setCurrentIndex(-1); }, "Branch No cannot be blank."},
    };
    // Each case gets a fresh window, which starts with both agent and branch filled in, so the
    // value the case takes away is the only one missing.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        TfmRescard *form = createNew();
        c.arrange(*form);
        EXPECT_FALSE(form->ApplyAndRefresh());
        EXPECT_EQ(messages.shown, QStringList{c.message});
        delete form->parentWidget();
    }
}

TEST_F(RescardWindow, without_the_write_right_the_window_is_read_only_and_asks_nothing_on_closing)
{
    // The card is saved first, while the login may still write; the right is cut down only for
    // opening it.
    const qint64 no = savedRescard();
    login.SetAccess(TLoginSecurity::AccessKind::ResCard, TSecAccessType::atRead);
    TfmRescard *form = open(no);
    EXPECT_TRUE(form->ReadOnlyMode());
    EXPECT_TRUE(form->edTripName->isReadOnly());
    EXPECT_TRUE(form->mmShipTo->isReadOnly());
    for (QWidget *control : {static_cast<QWidget *>(form->cbStatus), static_cast<QWidget *>(form->edBranchNo),
                             static_cast<QWidget *>(form->cbRegion), static_cast<QWidget *>(form->cbAgent)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // In read-only mode the request to mark the record as changed has no effect, and so closing
    // finds nothing to ask about.
    form->SetRecordChanged(true);
    EXPECT_FALSE(form->RecordChanged());
    EXPECT_FALSE(form->btnOk->isEnabled());
    EXPECT_FALSE(form->btnApply->isEnabled());
    messages.shown.clear();
    form->close();
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(RescardWindow, opening_is_refused_for_a_missing_res_card_another_branch_or_without_the_read_right)
{
    // The card belongs to branch 7, which is not in the list of branches 0 and 5 that the second
    // case allows.
    run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, BRANCH_LINKNO, STATUS, CREATEDATE, AGENCY_LINKNO) "
        "values (9107, 100, 7, 0, '2026-01-05', 1)");
    struct Case
    {
        const char *name;
        qint64 rescardNo;
        std::function<void(RescardWindowFixture &)> arrange;
        QString message;
    };
    // The branch restriction set by the second case stays in force after the loop, and the last
    // check relies on it.
    const Case cases[] = {
        {"missing", 9999, [](auto &) {}, "Record does not exist!"},
        {"other branch", 9107,
         [](auto &f) {
             f.login.SetUseBranchRestrictions(true);
             f.login.SetBranchesAllowed({"0", "5"});
         },
         "You do not have permission to view this Res Card"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        // A refused opening shows as an exception. ADD_FAILURE catches the case where open returns
        // normally, which would otherwise pass unnoticed.
        try {
            open(c.rescardNo);
            ADD_FAILURE() << "opened";
        } catch (const std::exception &error) {
            EXPECT_EQ(messageOf(error), c.message);
        }
        // A refusal must not leave an empty sub-window behind.
        EXPECT_TRUE(mdi.subWindowList().isEmpty());
    }
    // The same res card in an allowed branch opens.
    login.SetBranchesAllowed({"7"});
    // The restriction is still on and only the list of branches has changed, so the refusal above
    // came from the branch and from nothing else in the card.
    EXPECT_NE(open(9107), nullptr);
}

// Without the right, creating a card returns null, whereas opening a stored one, as in the test
// before, throws.
TEST_F(RescardWindow, a_new_res_card_needs_the_read_right)
{
    login.SetAccess(TLoginSecurity::AccessKind::ResCard, TSecAccessTypes());
    EXPECT_EQ(createNew(), nullptr);
    EXPECT_TRUE(mdi.subWindowList().isEmpty());
}

TEST_F(RescardWindow, cancelling_with_a_confirmed_reservation_warns_once_and_still_changes_the_status)
{
    TfmRescard *form = createNew();
    DataSet &res = form->dmRes().cdsResvtn();
    res.append();
    res.fieldByName("RESCONFSTATUS_LINKNO").setAsLargeInt(2);
    res.post();
    messages.shown.clear();
    // Index 2 is "Cancelled". Choosing it again changes nothing, and QComboBox does not signal an
    // unchanged index, so exactly one warning is expected. The warning does not hold the status
    // back.
    form->cbStatus->setCurrentIndex(2);
    form->cbStatus->setCurrentIndex(2);
    EXPECT_EQ(messages.shown,
              QStringList{"Confirmed Reservations still exist for this Res Card.  Change Reservation Booking Status "
                          "to Cancelled before changing the Res Card status to Cancelled."});
    EXPECT_EQ(form->cbStatus->currentText(), "Cancelled");
}

TEST_F(RescardWindow, confirmed_reservations_set_and_lock_the_trip_dates)
{
    TfmRescard *form = createNew();
    DataSet &res = form->dmRes().cdsResvtn();
    // The second reservation has status 1 and spans 1 April to 4 June, wider than the confirmed
    // one. If it counted, the trip would start on 1 April instead of 1 May.
    for (auto [status, start, end] : {std::tuple{2, QDate(2027, 5, 1), QDate(2027, 5, 4)},
                                      std::tuple{1, QDate(2027, 4, 1), QDate(2027, 6, 4)}}) {
        res.append();
        res.fieldByName("RESCONFSTATUS_LINKNO").setAsLargeInt(status);
        res.fieldByName("STARTDATE").setAsDateTime(QDateTime(start, QTime(0, 0)));
        res.fieldByName("ENDDATE").setAsDateTime(QDateTime(end, QTime(0, 0)));
        res.post();
    }
    form->RecalcTotals();
    EXPECT_EQ(form->dTripStartDate->Date(), QDate(2027, 5, 1));
    EXPECT_EQ(form->dTripEndDate->Date(), QDate(2027, 5, 4));
    EXPECT_FALSE(form->dTripStartDate->isEnabled());
    // Cancelling it unlocks the dates, which keep their values.
    res.first();
    // The first row is the confirmed one. With it cancelled no confirmed reservation is left, so
    // RecalcTotals frees the edits but does not clear them.
    res.edit();
    res.fieldByName("RESCONFSTATUS_LINKNO").setAsLargeInt(3);
    res.post();
    form->RecalcTotals();
    EXPECT_TRUE(form->dTripStartDate->isEnabled());
    EXPECT_EQ(form->dTripStartDate->Date(), QDate(2027, 5, 1));
}

TEST_F(RescardWindow, the_reservation_editor_hands_the_module_back_with_its_unsaved_header)
{
    const qint64 no = savedRescard();
    TfmRescard *form = open(no);
    form->edTripName->setText("CHANGED TITLE");
    form->SetRecordChanged(true);
    // Must exist before the module is handed back and until the test ends, as it is the opener in
    // use meanwhile.
    EditorReturn back(*this);
    auto info = form->PrepareForReservationFormTransfer();
    // The module is taken from the transfer record because the window it came from is closed and
    // destroyed below, while the module has to live on.
    TdmRescardClient *module = info->RescardDM;
    EXPECT_TRUE(info->RescardRecordChanged);
    EXPECT_EQ(info->RescardNo, no);
    EXPECT_EQ(info->ProfileNo, Client);
    EXPECT_EQ(info->RescardPassengersList, (QStringList{"SMITH/ANN", "SMITH/BEN"}));
    form->close();
    // Runs the deletions that closing has only queued, so the old window is really gone before the
    // module is given to a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    back.OpenRescardWindow(no, module, nullptr, false);
    ASSERT_NE(back.reopened, nullptr);
    // The same address shows that the module itself went round; a reload would have lost the
    // unsaved title checked next.
    EXPECT_EQ(&back.reopened->dmRes(), module);
    EXPECT_EQ(back.reopened->edTripName->text(), "CHANGED TITLE");
    EXPECT_TRUE(back.reopened->RecordChanged());
}

TEST_F(RescardWindow, a_failing_save_keeps_the_window_changed_with_the_server_reason)
{
    TfmRescard *form = createNew();
    form->edTripName->setText("SPRING");
    // A profile that does not exist breaks the row's link to it.
    form->edProfile->SetProfileNameAndNo("GHOST", 777);
    // A failure on the server reaches the caller as an exception and not as a false result, which
    // is what the required-field checks give.
    try {
        form->ApplyAndRefresh();
        ADD_FAILURE() << "saved";
    } catch (const Exception &error) {
        EXPECT_TRUE(error.message().startsWith("Error Saving Res Card: ")) << error.message().toStdString();
    }
    // The window must stay changed and new, so that the user can correct the profile and save
    // again without losing the input.
    EXPECT_TRUE(form->RecordChanged());
    EXPECT_TRUE(form->IsNewRecord());
}

TEST_F(RescardWindow, reminders_cached_before_the_first_save_are_created_with_it)
{
    TfmRescard *form = createNew();
    const QDateTime due(QDate(2027, 3, 1), QTime(9, 0));
    // The card has no stored row yet that an activity could link to, so the reminder waits in the
    // module until the save gives the number.
    form->dmRes().CacheReminder("Final payment due", due);
    ASSERT_TRUE(form->ApplyAndRefresh());
    // The list must be empty after the save; entries left there could be created a second time by
    // a later one.
    EXPECT_TRUE(form->dmRes().CachedReminderList().isEmpty());
    EXPECT_EQ(value(QStringLiteral("select SUBJECT from ACTIVITY where RESCARD_LINKNO = %1").arg(form->GetRescardNo()))
                  .toString(),
              "Final payment due");
}

TEST_F(RescardWindow, a_copy_keeps_the_trip_and_takes_the_new_profile_state)
{
    const qint64 source = savedRescard("ALPS WEEK");
    // The blank region and empty trip dates are stored as NULL.
    EXPECT_EQ(stored("REGION_LINKNO", source), "<null>");
    EXPECT_EQ(stored("TRIPSTARTDATE", source), "<null>");
    // The last argument is the number of the card to copy. The copy is a new record with its own
    // number, so saving it does not touch the source.
    TfmRescard *copy = TfmRescard::CreateNewRescard(context, &mdi, nullptr, Client, nullptr, source);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsNewRecord());
    EXPECT_NE(copy->GetRescardNo(), source);
    EXPECT_EQ(copy->edTripName->text(), "ALPS WEEK");
    EXPECT_EQ(copy->edProfile->ProfileNo(), Client);
    ASSERT_TRUE(copy->ApplyAndRefresh());
    EXPECT_EQ(stored("TRIPTITLE", copy->GetRescardNo()), "ALPS WEEK");
}

// The menu text is the profile followed by "(New)" until the first save. After the title is
// entered and saved, the title stands in its place.
TEST_F(RescardWindow, the_windows_menu_names_the_profile_and_then_the_trip)
{
    QMenu windows;
    TfmRescard *form = TfmRescard::CreateNewRescard(context, &mdi, &windows, Client);
    ASSERT_NE(form->WindowMenuItem(), nullptr);
    EXPECT_EQ(form->WindowMenuItem()->text(), form->edProfile->text() + " (New)");
    form->edTripName->setText("ALPS WEEK");
    ASSERT_TRUE(form->ApplyAndRefresh());
    EXPECT_EQ(form->WindowMenuItem()->text(), form->edProfile->text() + " (ALPS WEEK)");
}

TEST_F(RescardWindow, the_totals_band_follows_the_number_of_currencies)
{
    // The band is tested with both currency settings on, so the layout depends only on the
    // reservations.
    settings.values.resEnableMultiCurr = true;
    settings.values.allowTrackForeignCurr = true;
    struct Case
    {
        QStringList currencies; // empty text: the agency's
        bool multi;
        bool more;
    };
    // The steps are at two and three currencies: from two on the band shows the second column, and
    // from three on also the button for more, since the band itself has room for only one foreign
    // currency.
    const Case cases[] = {
        {{}, false, false},
        {{""}, false, false},
        {{"", "EUR"}, true, false},
        {{"", "EUR", "GBP"}, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.currencies.join(',').toStdString());
        TfmRescard *form = createNew();
        DataSet &res = form->dmRes().cdsResvtn();
        // One confirmed reservation for each currency. Only those with a currency text allow
        // multiple currencies, so the empty text counts towards the agency's own.
        for (const QString &currency : c.currencies) {
            res.append();
            res.fieldByName("RESCONFSTATUS_LINKNO").setAsLargeInt(2);
            res.fieldByName("CHARGEDAS").setAsInteger(0);
            res.fieldByName("ALLOWMULTICURRENCY").setAsString(currency.isEmpty() ? "N" : "Y");
            res.fieldByName("VENDORCURRENCY").setAsString(currency);
            res.fieldByName("VENDORBASEAMT").setAsAmount(Currency::fromCents(12000));
            res.fieldByName("TOTALBASE").setAsAmount(Currency::fromCents(50000));
            res.post();
        }
        form->RecalcTotals();
        EXPECT_EQ(form->totalsBand->MultiCurrencyLayout(), c.multi);
        EXPECT_EQ(form->totalsBand->HeaderHeight(),
                  c.multi ? RescardTotalsBand::MultiHeaderHeight : RescardTotalsBand::SingleHeaderHeight);
        EXPECT_EQ(form->totalsBand->bMoreCurr->isVisibleTo(form->totalsBand), c.more);
        if (c.currencies.size() == 2) {
            EXPECT_EQ(form->totalsBand->lCurrCode2->text(), "EUR");
            // 12000 cents in the vendor's currency show as 120.00. The 500.00 in TOTALBASE is the
            // other amount on the row and must not appear here.
            EXPECT_EQ(form->totalsBand->lbResTotal2->text(), "120.00");
            // Saves a picture of the window beside the test program for looking at; no check
            // depends on it.
            form->parentWidget()->resize(1100, 700);
            form->grab().save(QCoreApplication::applicationDirPath() + "/rescard_two_currencies.png");
        }
        delete form->parentWidget();
    }
}

TEST_F(RescardWindow, a_commission_track_update_that_fails_is_shown_kept_and_replayed_by_the_next_save)
{
    // Bookings link to invoices and invoices to a branch, so the tables are emptied in this order,
    // with INVOICE and BRANCH at the end.
    for (const char *table : {"PAYDTL", "PAYMENT", "AGENTBKG", "UDIDS", "SEGMENTS", "TAXDETAIL", "BOOKING", "INVOICE",
                              "BRANCH"})
        run(QStringLiteral("delete from ") + QLatin1String(table));
    run("insert into BRANCH (BRANCHNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, TICKETNO, AGENCY_LINKNO) "
        "values (5, 700, 800, '4000000000', 1)");
    run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
        "CLIENT_LINKNO, AGENCY_LINKNO) values (900, '2026-02-01', 700, 5, 'S', 100, 1)");
    run("insert into BOOKING (BOOKINGNO, VENDORPAYSTATUS_LINKCODE, CLIENTPAYSTATUS_LINKCODE, TOTALFARE, INDEXNO, "
        "INVOICE_LINKNO, SUBMITTO_LINKCODE, AGENCY_LINKNO) values (911, 'O', 'O', 18000, 1, 900, 'C', 1)");
    TfmRescard *form = createNew();
    DataSet &queue = form->dmRes().cdsInvUpdate();
    // One waiting update for booking 911 on invoice 900, marked as cancelled and without a vendor
    // payment.
    queue.append();
    queue.fieldByName("RESVTNNO").setAsLargeInt(1);
    queue.fieldByName("INVOICENO").setAsLargeInt(900);
    queue.fieldByName("BOOKNO").setAsLargeInt(911);
    queue.fieldByName("HASVENDORPAY").setAsString("N");
    queue.fieldByName("ISCANCELLED").setAsString("Y");
    queue.post();
    // Taking away the permission makes the update of the invoice fail while the card itself can
    // still be saved. That is why ApplyAndRefresh is expected to return true.
    m_session->KSUserPermissions().SetDisableGenerateInvoice(true);
    messages.shown.clear();
    ASSERT_TRUE(form->ApplyAndRefresh());
    ASSERT_EQ(form->CommissionTrackFailures().size(), 1);
    EXPECT_TRUE(form->CommissionTrackFailures().first().startsWith("Error Saving Invoice: "));
    EXPECT_EQ(messages.shown, form->CommissionTrackFailures());
    // The failed entry stays in the queue, and the booking still has status "O". This is what lets
    // the next save try it again.
    EXPECT_EQ(queue.recordCount(), 1);
    EXPECT_EQ(value("select CLIENTPAYSTATUS_LINKCODE from BOOKING where BOOKINGNO = 911").toString(), "O");

    m_session->KSUserPermissions().SetDisableGenerateInvoice(false);
    // The first save has cleared the changed state, so the card is marked again before the second
    // one. This time the queue runs empty and the booking goes from "O" to "V".
    form->SetRecordChanged(true);
    ASSERT_TRUE(form->ApplyAndRefresh());
    EXPECT_TRUE(form->CommissionTrackFailures().isEmpty());
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(value("select CLIENTPAYSTATUS_LINKCODE from BOOKING where BOOKINGNO = 911").toString(), "V");
}

TEST_F(RescardWindow, in_list_mode_destinations_of_another_region_stay_checked_and_are_saved)
{
    for (const char *table : {"KSPLOOKUPITEM", "KSPLOOKUPCAT", "DESTBYREGION", "REGION"})
        run(QStringLiteral("delete from ") + QLatin1String(table));
    // ISFREEFLOW "N" is what brings the window into list mode, with a check list in place of the
    // free text box.
    run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
        "values (22, 'Destination', 80, 'N', 1)");
    for (auto [no, name] : {std::pair{3, "Europe"}, std::pair{4, "Asia"}})
        run(QStringLiteral("insert into REGION (REGIONNO, REGIONSTR) values (%1, '%2')").arg(no).arg(QLatin1String(name)));
    for (auto [no, name, region] : {std::tuple{1, "Rome", 3}, std::tuple{2, "Paris", 3}, std::tuple{3, "Tokyo", 4}})
        run(QStringLiteral("insert into DESTBYREGION (DESTBYREGIONNO, DESTBYREGIONSTR, REGION_LINKNO) values (%1, '%2', %3)")
                .arg(no)
                .arg(QLatin1String(name))
                .arg(region));
    // The fixture's context read the lists before these rows existed: read them again.
    m_cache->ClearCache();
    // The context is built anew, which drops what the fixture had put into it, so each of its
    // pointers has to be set again below.
    context = RescardFormContext::FromCache(*m_cache, &login);
    context.globalSettings = &globalSettings;
    context.newRescardDefaults = &defaults;
    context.rules = &rules;
    context.moreFieldCats = &moreFieldCats;
    context.branches = &branches;
    context.groupsFreeFlow = true;
    context.lookupItems = &m_cache->dmKSPLookupItems();
    context.destinations = &m_cache->dmDestByRegion();
    context.regions = &m_cache->dmDestByRegion().dmRegion().RegionsList();
    // Writes a checked entry with a star behind it, so "Rome*" compares text and check mark in one
    // go.
    auto items = [](QListWidget *list) {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? "*" : "");
        return lines;
    };

    TfmRescard *form = createNew();
    EXPECT_TRUE(form->cbDestinationList->isVisibleTo(form));
    EXPECT_FALSE(form->cbDestination->isVisibleTo(form));
    form->cbRegion->setCurrentIndex(form->cbRegion->findText("Europe"));
    EXPECT_EQ(items(form->cbDestinationList), (QStringList{"Paris", "Rome"}));
    // The list is sorted by name, so row 1 is Rome, although it was inserted before Paris.
    form->cbDestinationList->item(1)->setCheckState(Qt::Checked);
    form->cbRegion->setCurrentIndex(form->cbRegion->findText("Asia"));
    // Paris was not checked and goes with its region; Rome is kept because it is checked and is
    // sorted in with the entries for Asia.
    EXPECT_EQ(items(form->cbDestinationList), (QStringList{"Rome*", "Tokyo"}));
    ASSERT_TRUE(form->ApplyAndRefresh());
    // The aggregate joins all destinations of the card into one text, so "Rome" alone also proves
    // that there is no second row.
    EXPECT_EQ(value(QStringLiteral("select list(DESTINATION) from RESCARDDESTINATION where RESCARD_LINKNO = %1")
                        .arg(form->GetRescardNo()))
                  .toString(),
              "Rome");
    EXPECT_EQ(items(form->cbDestinationList), (QStringList{"Rome*", "Tokyo"}));

    // Nothing checked under a mandatory destination rule refuses the save.
    rules.SetFlag(ResField::Destination, "M");
    // Rome has moved to row 0 since the region was changed. It was the only checked entry, so the
    // mandatory rule now finds none.
    form->cbDestinationList->item(0)->setCheckState(Qt::Unchecked);
    messages.shown.clear();
    EXPECT_FALSE(form->ApplyAndRefresh());
    EXPECT_EQ(messages.shown,
              QStringList{"Destination field is mandatory and must be completed before saving this record."});
}

TEST_F(RescardWindow, the_close_question_saves_discards_or_stays)
{
    struct Case
    {
        QMessageBox::StandardButton answer;
        bool closes;
        bool saved;
    };
    for (const Case &c : {Case{QMessageBox::Yes, true, true}, Case{QMessageBox::No, true, false},
                          Case{QMessageBox::Cancel, false, false}}) {
        SCOPED_TRACE(int(c.answer));
        // The travelers link to the card and must go first. Emptying both lets the count below be
        // 1 or 0 for this case alone.
        run("delete from RESCARDPASSENGERS");
        run("delete from RESCARD");
        messages.shown.clear();
        messages.closeAnswer = c.answer;
        // The guarded pointer turns null when the window is destroyed. A closed window is gone
        // after the pending deletions have run, so the cleanup at the end deletes only the one
        // that "Cancel" kept open.
        QPointer<TfmRescard> form = createNew();
        QTest::keyClicks(form->edTripName, "CLOSING");
        // close() returns false when the window refuses the close event, which is how "Cancel"
        // shows.
        EXPECT_EQ(form->close(), c.closes);
        EXPECT_EQ(messages.shown, QStringList{"Save changes before closing?"});
        EXPECT_EQ(value("select count(*) from RESCARD").toInt(), c.saved ? 1 : 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (form)
            delete form->parentWidget();
    }
}

TEST_F(RescardWindow, go_to_refuses_a_profile_whose_agent_an_own_profiles_login_may_not_reach)
{
    // The profile gets agent 300 as its primary agent, the one the login works as at first.
    run("update PROFILE set PRIMARYAGENT_LINKNO = 300 where PROFILENO = 100");
    login.SetFlag(TLoginSecurity::Restriction::ViewOwnProfilesOnly, true);
    TfmRescard *form = createNew();
    EXPECT_TRUE(form->OkViewProfileNo(Client)); // agent 300 is the login's own
    // With no agent of its own the login no longer matches the profile's agent, although the
    // profile has not changed. The window asks the login each time, so no reopening is needed.
    login.SetDefAgentProfile_LinkNo(0);
    EXPECT_FALSE(form->OkViewProfileNo(Client));
    messages.shown.clear();
    form->btnGoTo->click();
    EXPECT_EQ(messages.shown, QStringList{"You do not have access rights to this profile."});
    // With the restriction off, the agent of the profile no longer matters.
    login.SetFlag(TLoginSecurity::Restriction::ViewOwnProfilesOnly, false);
    EXPECT_TRUE(form->OkViewProfileNo(Client));
}

TEST_F(RescardWindow, go_to_follows_the_logins_branches_when_it_does_not_see_them_all)
{
    // The agency has four branches, East among them. The login's list lacks East until the last
    // case adds it.
    LookupList allBranches;
    for (auto [name, no] : {std::pair{"Main", 0}, std::pair{"North", 5}, std::pair{"South", 7}, std::pair{"East", 9}})
        allBranches.add(QLatin1String(name), no);
    context.allBranches = &allBranches;
    TfmRescard *form = createNew();
    struct Case
    {
        const char *branch; ///< the profile's BRANCH_LINKNO
        bool allSeen;       ///< the login sees as many branches as the agency has
        bool expected;
    };
    // The case with all branches seen must be last, because the branch it adds stays in the
    // login's list. Branch 9 is refused before that and accepted after it; a profile without a
    // branch is accepted from the start.
    const Case cases[] = {
        {"5", false, true}, {"9", false, false}, {"null", false, true}, {"9", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.branch) + (c.allSeen ? " all seen" : ""));
        // The text goes into the statement without quotes, so "null" becomes a real NULL and not a
        // word.
        run(QStringLiteral("update PROFILE set BRANCH_LINKNO = %1 where PROFILENO = 100").arg(QLatin1String(c.branch)));
        if (c.allSeen)
            branches.add(QStringLiteral("East"), 9);
        EXPECT_EQ(form->OkViewProfileNo(Client), c.expected);
    }
}

TEST_F(RescardWindow, picking_another_profile_asks_about_the_addresses_unless_read_only)
{
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (101, 'C', 'ACME', 1)");
    const qint64 no = savedRescard();
    for (bool writable : {true, false}) {
        SCOPED_TRACE(writable);
        // The conversion on the second branch gives both sides of the conditional the same type, a
        // set of rights.
        login.SetAccess(TLoginSecurity::AccessKind::ResCard,
                        writable ? TSecAccessType::atRead | TSecAccessType::atWrite : TSecAccessTypes(TSecAccessType::atRead));
        TfmRescard *form = open(no);
        messages.shown.clear();
        form->edProfile->SetProfileNo(101);
        // A read-only window takes over the new profile number too, but it neither asks about the
        // addresses nor counts as changed.
        EXPECT_EQ(messages.shown, writable ? QStringList{"Update Res Card Bill To and Ship To Addresses?"} : QStringList{});
        EXPECT_EQ(form->GetProfileNo(), 101);
        EXPECT_EQ(form->RecordChanged(), writable);
        delete form->parentWidget();
    }
}

TEST_F(RescardWindow, a_profile_over_its_credit_limit_asks_before_a_new_res_card)
{
    settings.values.creditLimitPrompting = true;
    const QString question = "This profile has exceeded their credit limit.\nContinue?";
    struct Case
    {
        const char *limit; // hundredths
        bool yes;
        QStringList asked;
        bool opens;
    };
    // The limits are in hundredths: 10000 is 100.00 and lies below the balance of 500.00, so the
    // question comes up; 100000 is 1000.00 and does not. The last case answers "No" and still
    // opens, which shows that a limit of 0 asks nothing.
    const Case cases[] = {
        {"10000", true, {question}, true},
        {"10000", false, {question}, false},
        {"100000", true, {}, true}, // the balance of 500.00 is within it
        {"0", false, {}, true},      // no limit
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.limit) + (c.yes ? " yes" : " no"));
        // The open balance is what the client owes: here 500.00 of unapplied credit taken.
        run(QStringLiteral("update PROFILE set CREDITLIMIT = %1, UNAPPLIEDBALANCE = -50000 where PROFILENO = 100")
                .arg(QLatin1String(c.limit)));
        // The profile has to be loaded after the update, so that it carries the limit and balance
        // of this case.
        auto profile = CreateClientDM<TdmProfileClient>(m_factory->dmDBConnection());
        profile->LoadProfile(Client, false);
        messages.shown.clear();
        messages.yes = c.yes;
        TfmRescard *form = nullptr;
        // Answering "No" ends in an exception, so form stays null and is compared with the
        // expected outcome below.
        try {
            form = TfmRescard::CreateNewRescard(context, &mdi, nullptr, Client, profile.get());
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), "This profile has exceeded their credit limit.");
        }
        EXPECT_EQ(messages.shown, c.asked);
        EXPECT_EQ(form != nullptr, c.opens);
        if (form)
            delete form->parentWidget();
    }
}

TEST_F(RescardWindow, a_stored_group_is_matched_ignoring_case_or_kept_when_gone_from_the_list)
{
    context.groups.add("Alumni", 8);
    context.groups.add("Choir", 8);
    context.groupsFreeFlow = false;
    const qint64 no = savedRescard();
    // With free text off, "alumni" is replaced by the list's spelling, and the save writes that
    // spelling back. "OLD TOUR" matches no entry and must survive the save unchanged instead of
    // being blanked.
    for (auto [storedText, shown] : {std::pair{"alumni", "ALUMNI"}, std::pair{"OLD TOUR", "OLD TOUR"}}) {
        SCOPED_TRACE(storedText);
        run(QStringLiteral("update RESCARD set GROUPNAME = '%1' where RESCARDNO = %2").arg(QLatin1String(storedText)).arg(no));
        TfmRescard *form = open(no);
        EXPECT_FALSE(form->cbGroup->isEditable());
        EXPECT_EQ(form->cbGroup->currentText(), QLatin1String(shown));
        form->SetRecordChanged(true);
        ASSERT_TRUE(form->ApplyAndRefresh());
        EXPECT_EQ(stored("GROUPNAME", no), QLatin1String(shown));
        delete form->parentWidget();
    }
}

TEST_F(RescardWindow, a_round_trip_through_the_reservation_editor_comes_back_to_the_same_module)
{
    // The context is supplied by a function, so windows opened later get the fixture's context as
    // it is then.
    RescardWindows windows([this] { return context; }, &mdi, nullptr);
    windows.Install();
    TfmRescard *form = windows.CreateNewRescard(Client);
    form->edTripName->setText("ROUND TRIP");
    DataSet &res = form->dmRes().cdsResvtn();
    res.append();
    res.fieldByName("RESCONFSTATUS_LINKNO").setAsLargeInt(2);
    res.fieldByName("TRAVELCATEGORY_LINKNO").setAsLargeInt(2);
    res.post();
    TdmRescardClient *module = &form->dmRes();

    QPointer<TfmReservation> reservation = form->OpenReservation(false);
    ASSERT_FALSE(reservation.isNull());
    // The res card window is destroyed here, while its module must stay alive for the editor,
    // which the next check confirms.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(reservation->dmRes, module);
    reservation->bCancel->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The window that comes back is a new object, so it has to be looked up among the MDI
    // children; the old pointer is no longer valid.
    TfmRescard *back = nullptr;
    for (QMdiSubWindow *child : mdi.subWindowList())
        if (auto *candidate = qobject_cast<TfmRescard *>(child->widget()))
            back = candidate;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(&back->dmRes(), module);
    EXPECT_TRUE(back->IsNewRecord());
    // The card was never saved, so after the round trip it must still be new and changed, or the
    // later save would have nothing to write.
    EXPECT_TRUE(back->RecordChanged());
    EXPECT_EQ(back->edTripName->text(), "ROUND TRIP");
    EXPECT_FALSE(back->IsTabShown(TfmRescard::Tab::Activities));
    ASSERT_TRUE(back->ApplyAndRefresh());
    EXPECT_EQ(stored("TRIPTITLE", back->GetRescardNo()), "ROUND TRIP");
}

TEST_F(RescardWindow, an_edited_travelers_dialog_holds_the_save_and_a_clean_one_is_closed)
{
    struct Travelers final : RescardTravelersOpener
    {
        // Has to be in place before the window is created, because the travelers button is enabled
        // only with an opener; the defaults test finds it disabled without one.
        Travelers() : previous(SetInstance(this)) {}
        // Puts the previous opener back and deletes the dialog, which has no parent to do so.
        // Deleting a null pointer does nothing, so it does not matter whether the dialog was ever
        // opened.
        ~Travelers() override
        {
            SetInstance(previous);
            delete dialog.data();
        }
        QWidget *ShowResCardTravelers(TfmRescard &) override
        {
            // Keeps one dialog and hands it out again on a later call.
            if (!dialog)
                dialog = new QWidget;
            return dialog;
        }
        bool HasUnsavedChanges(QWidget *) override { return edited; }
        RescardTravelersOpener *previous;
        QPointer<QWidget> dialog;
        bool edited = true;
    } travelers;
    TfmRescard *form = createNew();
    ASSERT_TRUE(form->btnAddTraveler->isEnabled());
    form->btnAddTraveler->click();
    ASSERT_FALSE(travelers.dialog.isNull());
    travelers.dialog->show();
    messages.shown.clear();
    EXPECT_FALSE(form->ApplyAndRefresh());
    EXPECT_EQ(messages.shown, QStringList{"Passengers form is still open."});
    EXPECT_TRUE(form->IsNewRecord());
    // The same dialog, still open, now has nothing unsaved. The save goes through and closes it
    // instead of refusing.
    travelers.edited = false;
    EXPECT_TRUE(form->ApplyAndRefresh());
    EXPECT_FALSE(travelers.dialog->isVisible());
}

TEST_F(RescardWindow, leaving_the_start_date_fills_only_an_empty_end_date_and_an_empty_create_date_is_today)
{
    TfmRescard *form = createNew();
    // The first pair starts with no end date and gets the start date; in the second the end of 9
    // April is left alone.
    for (auto [end, expected] : {std::pair{QDate(), QDate(2027, 4, 2)}, std::pair{QDate(2027, 4, 9), QDate(2027, 4, 9)}}) {
        form->dTripEndDate->SetDate(end);
        form->dTripStartDate->SetDate(QDate(2027, 4, 2));
        // Setting the date in code is not the same as leaving the field, so the signal that stands
        // for leaving it is sent by hand.
        emit form->dTripStartDate->editingFinished();
        EXPECT_EQ(form->dTripEndDate->Date(), expected);
    }
    form->dpCreateDate->clear();
    emit form->dpCreateDate->editingFinished();
    EXPECT_EQ(form->dpCreateDate->Date(), QDate::currentDate());
}

TEST_F(RescardWindow, a_stored_region_that_no_longer_exists_shows_none_and_saves_null)
{
    const qint64 no = savedRescard();
    // Region 99 is not in the list, so the combo box has no entry to select.
    run(QStringLiteral("update RESCARD set REGION_LINKNO = 99 where RESCARDNO = %1").arg(no));
    TfmRescard *form = open(no);
    EXPECT_EQ(form->cbRegion->currentIndex(), -1);
    form->SetRecordChanged(true);
    ASSERT_TRUE(form->ApplyAndRefresh());
    // The save writes what the window shows, so the dead link is replaced by NULL and not carried
    // on.
    EXPECT_EQ(stored("REGION_LINKNO", no), "<null>");
}

TEST_F(RescardWindow, the_trip_spans_its_confirmed_reservations_and_keeps_the_wider_dates_of_its_own)
{
    struct Case
    {
        const char *name;
        // Dates typed for the trip itself before any reservation is added; an invalid date stands
        // for none.
        QDate ownStart, ownEnd;
        QStringList shown;      // with a confirmed reservation of 10 to 15 March
        QStringList afterMoved; // once that reservation is 11 to 13 March
    };
    const QDate march10(2027, 3, 10), march15(2027, 3, 15);
    // Start and end are decided separately. With an own end of 22 April the start is taken from
    // the reservation and locked, while the end stays at 22 April and open. Own dates of 12 to 14
    // March lie within 10 to 15 March and give way to the reservation.
    const Case cases[] = {
        {"no dates of its own", {}, {}, {"2027-03-10 (locked)", "2027-03-15 (locked)"},
         {"2027-03-11 (locked)", "2027-03-13 (locked)"}},
        {"a later end", {}, QDate(2027, 4, 22), {"2027-03-10 (locked)", "2027-04-22"},
         {"2027-03-11 (locked)", "2027-04-22"}},
        {"an earlier start", QDate(2027, 3, 1), {}, {"2027-03-01", "2027-03-15 (locked)"},
         {"2027-03-01", "2027-03-13 (locked)"}},
        {"dates within the reservation", QDate(2027, 3, 12), QDate(2027, 3, 14),
         {"2027-03-10 (locked)", "2027-03-15 (locked)"}, {"2027-03-11 (locked)", "2027-03-13 (locked)"}},
        {"the reservation's own dates", march10, march15, {"2027-03-10 (locked)", "2027-03-15 (locked)"},
         {"2027-03-11 (locked)", "2027-03-13 (locked)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TfmRescard *form = createNew();
        form->dTripStartDate->SetDate(c.ownStart);
        form->dTripEndDate->SetDate(c.ownEnd);
        // Spans the whole year on purpose: if a reservation with status 1 counted, the expected
        // dates would not come out in a single case.
        addReservation(form, 1, QDate(2027, 1, 1), QDate(2027, 12, 31));
        addReservation(form, 2, march10, march15);
        form->RecalcTotals();
        EXPECT_EQ(tripDates(form), c.shown) << "a quoted reservation does not count";

        DataSet &res = form->dmRes().cdsResvtn();
        // The confirmed reservation was added last. It is narrowed here, which shows that a locked
        // date can also move inwards and is not kept as if it had been typed.
        res.last();
        res.edit();
        res.fieldByName("STARTDATE").setAsDateTime(QDateTime(QDate(2027, 3, 11), QTime(0, 0)));
        res.fieldByName("ENDDATE").setAsDateTime(QDateTime(QDate(2027, 3, 13), QTime(0, 0)));
        res.post();
        form->RecalcTotals();
        EXPECT_EQ(tripDates(form), c.afterMoved) << "a date the reservations gave follows them";

        // Saved and opened again, the trip is as it was left.
        ASSERT_TRUE(form->ApplyAndRefresh());
        const qint64 no = form->GetRescardNo();
        EXPECT_EQ(tripDates(form), c.afterMoved) << "after the save";
        form->close();
        // Reopening has only stored data to go by, so the difference between dates typed and dates
        // given by reservations must survive the save.
        EXPECT_EQ(tripDates(open(no)), c.afterMoved) << "reopened";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(RescardWindow, a_new_res_card_back_from_the_reservation_editor_keeps_its_header_and_the_profiles_addresses)
{
    run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, ZIP, AGENCY_LINKNO) values "
        "(801, 100, '1 BILL ROAD', 'BOSTON', 'MA', '02110', 1)");
    run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, ZIP, AGENCY_LINKNO) values "
        "(802, 100, '2 SHIP LANE', 'SALEM', 'MA', '01970', 1)");
    // Address types 1 and 2 point to address 801 and type 3 to 802. The ship-to text is expected
    // from 802 and the bill-to text from 801, so the two cannot be mixed up unnoticed.
    for (auto [type, address] : {std::pair{1, 801}, std::pair{2, 801}, std::pair{3, 802}})
        run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                           "values (100, %1, %2, 1)")
                .arg(type)
                .arg(address));
    const auto addresses = [](const TfmRescard *f) {
        return QStringList{f->mmShipTo->toPlainText(), f->mmBillTo->toPlainText()};
    };
    TfmRescard *form = createNew();
    const QStringList fromProfile = addresses(form);
    ASSERT_EQ(fromProfile.size(), 2);
    EXPECT_TRUE(fromProfile.at(0).contains("2 SHIP LANE\nSALEM, MA 01970")) << fromProfile.at(0).toStdString();
    EXPECT_TRUE(fromProfile.at(1).contains("1 BILL ROAD\nBOSTON, MA 02110")) << fromProfile.at(1).toStdString();
    // Typed later than the reservation's end, so it must come back unlocked, while the start is
    // taken from the reservation.
    form->dTripEndDate->SetDate(QDate(2027, 4, 22));

    // The editor takes the module, adds a confirmed reservation and gives it back to a new window.
    EditorReturn back(*this);
    auto info = form->PrepareForReservationFormTransfer();
    TdmRescardClient *module = info->RescardDM;
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DataSet &res = module->cdsResvtn();
    res.append();
    res.fieldByName("STARTDATE").setAsDateTime(QDateTime(QDate(2027, 3, 10), QTime(0, 0)));
    res.fieldByName("ENDDATE").setAsDateTime(QDateTime(QDate(2027, 3, 15), QTime(0, 0)));
    res.post();
    // The rows are changed without a window here, so the mark that there is something unsaved is
    // set on the module directly.
    module->RescardRecordChanged = true;
    // The last argument says that the card is still new, which keeps its number hidden until the
    // first save.
    back.OpenRescardWindow(module->RescardNo(), module, nullptr, true);
    TfmRescard *again = back.reopened;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(addresses(again), fromProfile);
    EXPECT_TRUE(again->ckUseProfShipTo->isChecked());
    EXPECT_TRUE(again->mmShipTo->isReadOnly());
    EXPECT_EQ(tripDates(again), (QStringList{"2027-03-10 (locked)", "2027-04-22"}));
    EXPECT_EQ(again->dpCreateDate->Date(), QDate::currentDate()) << "made today, not yet saved";
    EXPECT_EQ(again->lRescardNo->text(), "") << "no number before the first save";
    EXPECT_TRUE(again->IsNewRecord());

    ASSERT_TRUE(again->ApplyAndRefresh());
    const qint64 no = again->GetRescardNo();
    EXPECT_EQ(again->lRescardNo->text(), QStringLiteral("No. %1").arg(no));
    EXPECT_EQ(addresses(again), fromProfile) << "after the save";
    EXPECT_EQ(stored("USEPROFSHIPTO", no), "Y");
    EXPECT_EQ(stored("USEPROFBILLTO", no), "Y");
    // The stored text is compared without leading and trailing blanks, which the text shown in the
    // window may have.
    EXPECT_EQ(stored("SHIPTOADDRESS", no), fromProfile.at(0).trimmed());
    EXPECT_EQ(stored("BILLTOADDRESS", no), fromProfile.at(1).trimmed());
    again->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The profile's addresses change: a ticked box shows them as they are now.
    run("update ADDRESS set ADDRESS1 = '3 NEW STREET' where ADDRESSNO = 802");
    // Only address 802 was changed, so the ship-to text is new and the bill-to text is as before.
    // Showing the current address must not count as an edit, or the user would be asked to save on
    // closing.
    TfmRescard *reopened = open(no);
    EXPECT_TRUE(reopened->mmShipTo->toPlainText().contains("3 NEW STREET")) << reopened->mmShipTo->toPlainText().toStdString();
    EXPECT_EQ(reopened->mmBillTo->toPlainText(), fromProfile.at(1));
    EXPECT_EQ(tripDates(reopened), (QStringList{"2027-03-10 (locked)", "2027-04-22"}));
    EXPECT_FALSE(reopened->RecordChanged());
}
