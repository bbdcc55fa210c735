/*
 * Exercises the reservations tab of the res card window: its totals, list texts, access rights,
 * delete, sort, copy and paste, and the hand-over to the reservation editor. Tests seed
 * reservations with SQL, open the card and act through the tab's buttons, while a scripted
 * presenter answers the questions and records their texts. When an editor opens it takes the
 * card's data module with it, and on closing the Back helper reopens a card window on that same
 * module. Copy and paste communicate through globalSettings, which is why set-up resets it.
 */
#include "rescardwindowfixture.h"

#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfrresreservations.h"
#include "ui/cdslistview.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>

/// Records every message and answers the Yes/No questions in turn (Yes once the script runs out).
class ResvtnTabAnswers final : public MessagePresenter
{
public:
    // setInstance returns the presenter that was active, and the destructor puts it back, so
    // instances must be destroyed in the reverse order of their creation.
    ResvtnTabAnswers() : m_previous(MessagePresenter::setInstance(this)) {}
    ~ResvtnTabAnswers() override { MessagePresenter::setInstance(m_previous); }
    void showError(QWidget *, const QString &text) override { shown << text; }
    void showInformation(QWidget *, const QString &text) override { shown << text; }
    // This question gets a fixed "No" and takes nothing from the scripted answers.
    QMessageBox::StandardButton askYesNoCancel(QWidget *, const QString &text) override
    {
        shown << text;
        return QMessageBox::No;
    }
    bool askYesNo(QWidget *, const QString &text) override
    {
        shown << text;
        // An empty script means "Yes", so a test that sets no answers goes through with every
        // Yes/No question it meets.
        if (answers.empty())
            return true;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    QStringList shown;
    std::deque<bool> answers;

private:
    MessagePresenter *m_previous;
};

/// One reservation row as the tests seed it; amounts in hundredths.
struct ResvtnSeed
{
    qint64 no;
    int sortNo = 1;
    // The tests expect 2 to count as confirmed and 3 to show as "Cancelled"; 1 is left out of the
    // totals like 3.
    int status = 2;
    // 3 shows as "Per Traveler" and makes the commission tax count once for each of the pax
    // travelers.
    int chargedAs = 0;
    int pax = 0;
    qint64 afterAdjust = 0;
    qint64 comm = 0;
    qint64 commGst = 0;
    // "Y" makes the whole amount count as invoiced, which brings the balance to zero without a
    // booking row.
    const char *outside = "N";
    const char *multiCurrency = "N";
    const char *vendor = "GRAND HOTEL";
};

// Seeds reservations and follows the module between card window and editor. The members back and
// answers install themselves when the fixture is built and stay active through TearDown, so
// windows closed there still reach them.
class ReservationsTab : public RescardWindowFixture
{
protected:
    void SetUp() override
    {
        RescardWindowFixture::SetUp();
        for (const char *table : {"RESCARDAMOUNT", "RESRVTNPASSENGERS", "BOOKING"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // The copy marker is global and outlives a test. Without this reset a paste could pick up
        // a reservation copied by an earlier one.
        globalSettings.CopyTable = TCopyTable::ctNone;
        globalSettings.CopyRecNo = -1;
    }

    // Windows that asked for deferred deletion are destroyed first, then those still open. This
    // has to happen before the base tear-down, while everything the windows use still exists.
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QMdiSubWindow *child : mdi.subWindowList())
            delete child;
        RescardWindowFixture::TearDown();
    }

    static void seed(qint64 rescardNo, const ResvtnSeed &s)
    {
        // The list shows the vendor profile's name.
        static QStringList vendorNames;
        // The list is static and grows across tests, so a vendor name keeps its number for the
        // whole run: the first name gets 2000, the next 2001. Seeding the same name again merely
        // updates its profile row.
        if (!vendorNames.contains(QLatin1String(s.vendor)))
            vendorNames << QLatin1String(s.vendor);
        const qint64 vendorNo = 2000 + vendorNames.indexOf(QLatin1String(s.vendor));
        run(QStringLiteral("update or insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, 'V', '%2', 1) matching (PROFILENO)")
                .arg(vendorNo)
                .arg(QLatin1String(s.vendor)));
        // %8 and %9 each appear twice, so the base equals the total after adjustment and both
        // commission columns agree. The travel category is fixed at 2, which the list shows as
        // "Hotel".
        run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, RESCONFSTATUS_LINKNO, "
                           "TRAVELCATEGORY_LINKNO, VENDOR_LINKNO, CHARGEDAS, NOOFPAX, CALCTOTALAFTERADJUST, "
                           "CALCTOTALCOMM, COMMGSTAMT, CALCTOTALBASE, TOTALCOMMISSION, INVOICEOUTOFKSP, "
                           "ALLOWMULTICURRENCY, AGENCY_LINKNO) values (%1, %2, %3, %4, 2, %5, %6, %7, %8, %9, %10, "
                           "%8, %9, '%11', '%12', 1)")
                .arg(s.no)
                .arg(rescardNo)
                .arg(s.sortNo)
                .arg(s.status)
                .arg(vendorNo)
                .arg(s.chargedAs)
                .arg(s.pax)
                .arg(s.afterAdjust)
                .arg(s.comm)
                .arg(s.commGst)
                .arg(QLatin1String(s.outside), QLatin1String(s.multiCurrency)));
    }

    TfrResReservations &tabOf(TfmRescard *form)
    {
        TfrResReservations *tab = form->ReservationsTab();
        EXPECT_NE(tab, nullptr);
        return *tab;
    }

    /// The vendor names in list order.
    static QStringList vendors(TfmRescard *form)
    {
        QStringList names;
        // Walks the card's own dataset rather than a copy and leaves it past the last record.
        // Select a row again before calling anything that works on the current reservation.
        DataSet &res = form->dmRes().cdsResvtn();
        for (res.first(); !res.eof(); res.next())
            names << res.fieldByName("VENDORNAME").asString();
        return names;
    }

    /// The reservation editor the res card handed its module to, or nullptr.
    TfmReservation *editor()
    {
        // Closed windows may still be waiting for deferred deletion, and no event loop runs here
        // to carry it out. Flushing first keeps an editor that is already closed from being found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QMdiSubWindow *child : mdi.subWindowList())
            if (auto *window = qobject_cast<TfmReservation *>(child->widget()))
                return window;
        return nullptr;
    }

    /// Closes the editor unchanged: it hands the module back to a new res card window.
    TfmRescard *closeEditor(TfmReservation *opened)
    {
        // Cleared first, so that the result is the window opened by this close and not one from an
        // earlier round; it stays null if no window was reopened.
        back.reopened = nullptr;
        // Dropping the changed flag lets the editor close as if nothing had been edited.
        opened->SetRecordChanged(false);
        opened->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return back.reopened;
    }

    /// Reopens the res card window when an editor gives the module back, as the program does.
    struct Back final : RescardWindowOpener
    {
        explicit Back(RescardWindowFixture &f) : fixture(f), previous(SetInstance(this)) {}
        ~Back() override { SetInstance(previous); }
        // Passes the handed module on to the new window, so unsaved reservations survive the
        // change of window.
        void OpenRescardWindow(qint64 rescardNo, TdmRescardClient *handed, QWidget *profile, bool isNew) override
        {
            reopened = TfmRescard::ShowRescardForm(fixture.context, &fixture.mdi, nullptr, rescardNo, handed, profile,
                                                   isNew);
        }
        RescardWindowFixture &fixture;
        RescardWindowOpener *previous;
        TfmRescard *reopened = nullptr;
    } back{*this};
    // Declared last and therefore destroyed first, which restores the earlier presenter before the
    // rest of the fixture goes away.
    ResvtnTabAnswers answers;
};


// Each seeded row covers one rule: confirmed, two statuses that do not count, and confirmed but
// invoiced outside. Rows follow sortNo, so row 0 is reservation 9001.
TEST_F(ReservationsTab, the_selected_reservation_row_counts_confirmed_amounts_only)
{
    const qint64 no = savedRescard();
    // Net Total takes off the commission tax once per traveler: 300.00 - 30.00 - 3 x 1.00.
    seed(no, {.no = 9001, .sortNo = 1, .status = 2, .chargedAs = 3, .pax = 3, .afterAdjust = 30000, .comm = 3000,
              .commGst = 100});
    seed(no, {.no = 9002, .sortNo = 2, .status = 1, .chargedAs = 0, .afterAdjust = 10000, .comm = 1000});
    seed(no, {.no = 9003, .sortNo = 3, .status = 3, .chargedAs = 0, .afterAdjust = 10000, .comm = 1000});
    // Invoiced outside the program: 123.45 counts as invoiced, the balance is 123.45 - 123.45 =
    // 0.00, and the net total is 123.45 - 10.00 = 113.45.
    seed(no, {.no = 9004, .sortNo = 4, .status = 2, .chargedAs = 0, .afterAdjust = 12345, .comm = 1000,
              .outside = "Y"});
    TfmRescard *form = open(no);
    TfrResReservations &tab = tabOf(form);

    struct Case
    {
        int row;
        // The order must match the Amount enum, because the loop below collects the texts by enum
        // value.
        QStringList amounts; // Res Total, Invoiced Total, Comm Total, Balance, Net Total
    };
    const Case cases[] = {
        {0, {"300.00", "0.00", "30.00", "300.00", "267.00"}},
        {1, {"0.00", "0.00", "0.00", "0.00", "0.00"}},
        {2, {"0.00", "0.00", "0.00", "0.00", "0.00"}},
        {3, {"123.45", "123.45", "10.00", "0.00", "113.45"}},
    };
    // isVisibleTo asks whether the label would show if the tab did, so the answer does not depend
    // on the window being on screen.
    EXPECT_FALSE(tab.lSelCaption->isVisibleTo(&tab));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        tab.listview->SelectRow(c.row);
        EXPECT_TRUE(tab.lSelCaption->isVisibleTo(&tab));
        EXPECT_EQ(tab.lSelCaption->text(), "Selected Reservation");
        QStringList shown;
        for (int a = 0; a < int(TfrResReservations::Amount::Count); ++a)
            shown << tab.AmountText(true, TfrResReservations::Amount(a));
        EXPECT_EQ(shown, c.amounts);
    }
    // The first row: every confirmed reservation, one currency without a code.
    EXPECT_EQ(tab.lAllCaption->text(), "All Confirmed Reservations");
    // 300.00 from the first row plus 123.45 from the fourth; the two rows with other statuses add
    // nothing.
    EXPECT_EQ(tab.AmountText(false, TfrResReservations::Amount::ResTotal), "423.45");
    EXPECT_FALSE(tab.bMoreCurr->isVisibleTo(&tab));
    tab.ClearSelection();
    EXPECT_FALSE(tab.lSelCaption->isVisibleTo(&tab));
}

TEST_F(ReservationsTab, the_list_shows_statuses_categories_and_money_as_text)
{
    const qint64 no = savedRescard();
    seed(no, {.no = 9001, .status = 3, .chargedAs = 3, .pax = 2, .afterAdjust = 123456, .comm = 0});
    TfmRescard *form = open(no);
    TfrResReservations &tab = tabOf(form);
    QStringList captions;
    // Only the first four columns are tied to a position. The cells below are found by caption,
    // and a missing column gives "<no column>", which fails the comparison with a readable text.
    for (int c = 0; c < 4; ++c)
        captions << tab.listview->VisibleColumnCaption(c);
    EXPECT_EQ(captions, (QStringList{"Booking Status", "Type", "Res Date", "Vendor"}));
    const QAbstractItemModel *model = tab.listview->model();
    auto cell = [&](const char *caption) {
        for (int c = 0; c < tab.listview->VisibleColumnCount(); ++c)
            if (tab.listview->VisibleColumnCaption(c) == QLatin1String(caption))
                return model->index(0, c).data().toString();
        return QStringLiteral("<no column>");
    };
    EXPECT_EQ(cell("Booking Status"), "Cancelled");
    EXPECT_EQ(cell("Type"), "Hotel");
    EXPECT_EQ(cell("Charge As"), "Per Traveler");
    // The seed of 123456 hundredths appears with a thousands separator and two decimals, and a
    // zero commission as "0.00" rather than blank.
    EXPECT_EQ(cell("Base"), "1,234.56");
    EXPECT_EQ(cell("Comm"), "0.00");
}

TEST_F(ReservationsTab, the_list_shows_dates_with_a_time_of_day_only_where_they_hold_one)
{
    const qint64 no = savedRescard();
    seed(no, {.no = 9001});
    // Midnight stands for a date without a time. Only STARTDATE holds a time of day, and
    // FINALPYMNTDUEDATE is null to check that the cell stays empty.
    run("update RESCARDRESERVATION set RESDATE = '2026-12-31 00:00:00', STARTDATE = '2027-03-10 14:30:00', "
        "ENDDATE = '2027-03-15 00:00:00', DEPOSITDUEDATE = '2027-01-15 00:00:00', FINALPYMNTDUEDATE = NULL "
        "where RESERVATIONNO = 9001");
    TfmRescard *form = open(no);
    TfrResReservations &tab = tabOf(form);
    // The expected texts come from the default locale, so the test does not depend on the date
    // format of the machine it runs on.
    const QLocale locale;
    const auto day = [&](int y, int m, int d) { return locale.toString(QDate(y, m, d), QLocale::ShortFormat); };
    const std::pair<const char *, QString> cases[] = {
        {"Res Date", day(2026, 12, 31)},
        {"Start Date", locale.toString(QDateTime(QDate(2027, 3, 10), QTime(14, 30)), QLocale::ShortFormat)},
        {"End Date", day(2027, 3, 15)},
        {"Deposit Due", day(2027, 1, 15)},
        {"Final Pay Due", QString()},
    };
    for (const auto &[caption, expected] : cases) {
        int column = -1;
        for (int c = 0; c < tab.listview->VisibleColumnCount(); ++c)
            if (tab.listview->VisibleColumnCaption(c) == QLatin1String(caption))
                column = c;
        // A caption that is not found leaves column at -1, and the test stops here instead of
        // reading a cell that does not exist.
        ASSERT_GE(column, 0) << caption;
        EXPECT_EQ(tab.listview->model()->index(0, column).data().toString(), expected) << caption;
    }
}

TEST_F(ReservationsTab, a_read_write_user_adds_and_modifies_but_never_deletes)
{
    const qint64 no = savedRescard();
    seed(no, {.no = 9001});
    // Set before the window opens. Read and write without the delete right is the combination
    // under test.
    login.SetAccess(TLoginSecurity::AccessKind::ResCard, TSecAccessType::atRead | TSecAccessType::atWrite);
    TfmRescard *form = open(no);
    TfrResReservations &tab = tabOf(form);
    tab.listview->SelectRow(0);
    EXPECT_TRUE(tab.btnAdd->isEnabled());
    EXPECT_TRUE(tab.btnModify->isEnabled());
    EXPECT_TRUE(tab.btnCopy->isEnabled());
    EXPECT_FALSE(tab.btnDelete->isEnabled());
    EXPECT_FALSE(tab.miDelete->isEnabled());
    // The Delete key and the direct call both go around the disabled button and menu item, so the
    // right must also be checked where the deletion happens. Nothing may be asked either, since a
    // question would suggest that deleting is possible.
    QTest::keyClick(tab.listview, Qt::Key_Delete);
    tab.DeleteRecord();
    EXPECT_EQ(form->dmRes().cdsResvtn().recordCount(), 1);
    EXPECT_FALSE(form->RecordChanged());
    EXPECT_TRUE(answers.shown.isEmpty()) << answers.shown.join('|').toStdString();
}

TEST_F(ReservationsTab, no_at_any_delete_question_keeps_the_reservation)
{
    const qint64 no = savedRescard();
    seed(no, {.no = 9001});
    // Invoiced, linked to inventory, and a traveler on it linked too.
    run("update RESCARDRESERVATION set INVENTORYINSTANCE_LINKNO = 7001 where RESERVATIONNO = 9001");
    run("insert into BOOKING (BOOKINGNO, RESERVATION_LINKNO, TOTALFARE, AGENCY_LINKNO) values (1, 9001, 10000, 1)");
    run(QStringLiteral("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, AGENCY_LINKNO) "
                       "values (8001, %1, 'SMITH/CY', 1)")
            .arg(no));
    // Ties traveler 8001 to reservation 9001 with an inventory link of its own.
    run("insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, RESCARDPASSENGER_LINKNO, "
        "INVENTORYINSTANCE_LINKNO, AGENCY_LINKNO) values (8101, 9001, 8001, 7002, 1)");
    const QString invoiced = "Invoice(s) exist for this Reservation. The Invoice(s) will remain in Travel History, but "
                             "will no longer be attached to this Res Card. Do you want to continue?";
    const QString inventory = "This will free the Inventory attached to this Reservation. Do you want to continue?";
    const QStringList questions{invoiced, inventory, inventory, "Delete Reservation?"};
    TfmRescard *form = open(no);
    TfrResReservations &tab = tabOf(form);
    // Each round says "Yes" no_at times and then "No". With no_at = 2 the script is yes, yes, no,
    // so the first three questions appear and the fourth does not.
    for (int no_at = 0; no_at < questions.size(); ++no_at) {
        SCOPED_TRACE(no_at);
        answers.shown.clear();
        answers.answers.assign(std::size_t(no_at), true);
        answers.answers.push_back(false);
        tab.listview->SelectRow(0);
        tab.btnDelete->click();
        EXPECT_EQ(answers.shown, questions.mid(0, no_at + 1));
        // A "No" at any point must leave both the data and the changed flag alone, even after
        // earlier questions were accepted.
        EXPECT_EQ(form->dmRes().cdsResvtn().recordCount(), 1);
        EXPECT_FALSE(form->RecordChanged());
    }
    // The rounds used up their scripts, so every question now gets the default "Yes" and the
    // deletion goes through.
    answers.shown.clear();
    tab.listview->SelectRow(0);
    tab.btnDelete->click();
    EXPECT_EQ(answers.shown, questions);
    // The reservation leaves the loaded data and the card counts as changed; the test does not
    // save.
    EXPECT_EQ(form->dmRes().cdsResvtn().recordCount(), 0);
    EXPECT_TRUE(form->RecordChanged());
}

TEST_F(ReservationsTab, moving_a_reservation_swaps_its_sort_number_with_the_neighbour)
{
    const qint64 no = savedRescard();
    seed(no, {.no = 9001, .sortNo = 1, .vendor = "ALPHA"});
    seed(no, {.no = 9002, .sortNo = 2, .vendor = "BRAVO"});
    seed(no, {.no = 9003, .sortNo = 3, .vendor = "CHARLIE"});
    TfmRescard *form = open(no);
    TfrResReservations &tab = tabOf(form);
    EXPECT_TRUE(tab.btnUp->isVisibleTo(&tab));
    // Row 2 is CHARLIE. Moving it up swaps it with BRAVO and gives ALPHA, CHARLIE, BRAVO; moving
    // row 0 down afterwards swaps ALPHA with CHARLIE.
    tab.listview->SelectRow(2);
    tab.btnUp->click();
    EXPECT_EQ(vendors(form), (QStringList{"ALPHA", "CHARLIE", "BRAVO"}));
    EXPECT_TRUE(form->dmRes().ReservationSorted);
    EXPECT_TRUE(form->RecordChanged());
    // Row 0 is selected explicitly, since vendors() has just moved the dataset to its end.
    tab.listview->SelectRow(0);
    tab.btnDown->click();
    EXPECT_EQ(vendors(form), (QStringList{"CHARLIE", "ALPHA", "BRAVO"}));
    ASSERT_TRUE(form->ApplyAndRefresh());
    // Reads the order from the stored sort numbers, which proves that the swaps were saved and not
    // just shown.
    const QString order = QStringLiteral("select list(NAME, ',') from (select P.NAME from RESCARDRESERVATION R join "
                                         "PROFILE P on P.PROFILENO = R.VENDOR_LINKNO where R.RESCARD_LINKNO = %1 "
                                         "order by R.SORTNO)")
                              .arg(no);
    EXPECT_EQ(value(order).toString(), "CHARLIE,ALPHA,BRAVO");
}

TEST_F(ReservationsTab, paste_copies_a_reservation_from_another_res_card_with_the_currency_questions)
{
    // The currency questions are tested with the multi-currency setting switched on.
    settings.values.resEnableMultiCurr = true;
    const QString itemization = "Itemization exist and are not supported when balances are not tracked in the Foreign "
                                "Currency. Continuing will clear any Itemization entered in the Reservation you are "
                                "pasting.  Continue?";
    const QString fareSavings = "Fare Savings or Markup/Discounts exist and are not supported when balances are tracked "
                                "in the Foreign Currency.  Continuing will clear any Fare Savings or Markup/Discounts "
                                "entered in the Reservation you are pasting.  Continue?";
    struct Case
    {
        const char *name;
        const char *sourceTracks;
        const char *targetTracks;
        const char *multiCurrency;
        bool itemized;
        bool fareSavings;
        bool answer;
        QStringList questions;
        bool pasted;
        int amountRows; // itemized rows of the copy
    };
    // A question comes up only if the cards track differently and the reservation is
    // multi-currency: itemization is lost going into an untracked card, fare savings going into a
    // tracked one. The first two rows each break one of these conditions and paste unasked with
    // their itemized row intact.
    const Case cases[] = {
        {"same tracking", "N", "N", "Y", true, true, true, {}, true, 1},
        {"agency currency reservation", "Y", "N", "N", true, false, true, {}, true, 1},
        {"itemized into untracked, yes", "Y", "N", "Y", true, false, true, {itemization}, true, 0},
        {"itemized into untracked, no", "Y", "N", "Y", true, false, false, {itemization}, false, 0},
        {"fare savings into tracked, yes", "N", "Y", "Y", false, true, true, {fareSavings}, true, 0},
        {"fare savings into tracked, no", "N", "Y", "Y", false, true, false, {fareSavings}, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets two new cards, and the reservation number is built from the source
        // card's number, so rows from earlier cases cannot collide with it.
        const qint64 source = savedRescard("SOURCE");
        const qint64 target = savedRescard("TARGET");
        run(QStringLiteral("update RESCARD set ALLOWTRACKFOREIGNCURR = '%1' where RESCARDNO = %2")
                .arg(QLatin1String(c.sourceTracks))
                .arg(source));
        run(QStringLiteral("update RESCARD set ALLOWTRACKFOREIGNCURR = '%1' where RESCARDNO = %2")
                .arg(QLatin1String(c.targetTracks))
                .arg(target));
        const qint64 reservation = 9000 + source;
        seed(source, {.no = reservation, .multiCurrency = c.multiCurrency, .vendor = "COPIED"});
        if (c.itemized)
            run(QStringLiteral("insert into RESCARDAMOUNT (AMOUNTNO, RESERVATION_LINKNO, DESCRIPTION, QTY, BASE, "
                               "SORTNO, AGENCY_LINKNO) values (%1, %1, 'Port fee', 100, 250000, 1, 1)")
                    .arg(reservation));
        if (c.fareSavings)
            run(QStringLiteral("update RESCARDRESERVATION set HIGHFARE = 90000, LOWFARE = 70000 where "
                               "RESERVATIONNO = %1")
                    .arg(reservation));

        TfmRescard *from = open(source);
        TfrResReservations &fromTab = tabOf(from);
        fromTab.listview->SelectRow(0);
        fromTab.btnCopy->click();
        // Copy stores just the kind of record and its number. The source window can therefore be
        // closed before the paste.
        EXPECT_EQ(globalSettings.CopyTable, TCopyTable::ctResCardReservation);
        EXPECT_EQ(globalSettings.CopyRecNo, reservation);
        // Copying also clears the selection in the list.
        EXPECT_FALSE(fromTab.HasSelectedRecord());
        from->close();

        TfmRescard *to = open(target);
        TfrResReservations &toTab = tabOf(to);
        ASSERT_TRUE(toTab.btnPaste->isEnabled());
        answers.shown.clear();
        // Assigning replaces any answer that a case without questions left unused.
        answers.answers = {c.answer};
        toTab.btnPaste->click();
        EXPECT_EQ(answers.shown, c.questions);
        TfmReservation *opened = editor();
        // After "No" no editor opens, the target stays empty and it does not count as changed.
        if (!c.pasted) {
            EXPECT_EQ(opened, nullptr);
            EXPECT_EQ(to->dmRes().cdsResvtn().recordCount(), 0);
            EXPECT_FALSE(to->RecordChanged());
            to->close();
            continue;
        }
        // The copy opens in the reservation editor on the target's module.
        ASSERT_NE(opened, nullptr);
        TdmRescardClient &module = *opened->dmRes;
        EXPECT_EQ(module.RescardNo(), target);
        EXPECT_EQ(module.cdsResvtn().recordCount(), 1);
        EXPECT_EQ(module.cdsResvtn().fieldByName("VENDORNAME").asString(), "COPIED");
        // The copy gets a negative number of its own, so it cannot be mistaken for the source's
        // row.
        EXPECT_LT(module.cdsResvtn().fieldByName("RESERVATIONNO").asLargeInt(), 0);
        // "Yes" to the itemization question drops the itemized rows from the copy, while the count
        // at the end of the loop shows that the source kept its own.
        EXPECT_EQ(module.cdsResvtnAmt().recordCount(), c.amountRows);
        // The card window this reopens is left for TearDown to delete.
        closeEditor(opened);
        // The source res card is untouched.
        EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDAMOUNT where RESERVATION_LINKNO = %1")
                            .arg(reservation))
                      .toInt(),
                  c.itemized ? 1 : 0);
    }
}

TEST_F(ReservationsTab, paste_within_one_res_card_makes_a_second_copy_without_questions)
{
    // Multi-currency is on, the card tracks foreign balances and the reservation is
    // multi-currency. Source and target are the same card, though, so their tracking cannot differ
    // and nothing is asked.
    settings.values.resEnableMultiCurr = true;
    const qint64 no = savedRescard();
    run(QStringLiteral("update RESCARD set ALLOWTRACKFOREIGNCURR = 'Y' where RESCARDNO = %1").arg(no));
    seed(no, {.no = 9001, .multiCurrency = "Y", .vendor = "ONLY"});
    TfmRescard *form = open(no);
    TfrResReservations &tab = tabOf(form);
    tab.listview->SelectRow(0);
    tab.CopyReservation();
    tab.PasteReservation();
    EXPECT_TRUE(answers.shown.isEmpty()) << answers.shown.join('|').toStdString();
    TfmReservation *opened = editor();
    ASSERT_NE(opened, nullptr);
    // Two records: the original and its copy, both in the module the editor now holds.
    EXPECT_EQ(opened->dmRes->cdsResvtn().recordCount(), 2);
    closeEditor(opened);
}

TEST_F(ReservationsTab, paste_of_reservation_copied_from_res_card_number_one_is_offered)
{
    // Res card 1 is an ordinary res card: a reservation copied there pastes like any other.
    run(QStringLiteral("update or insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, AGENCY_LINKNO) values "
                       "(1, %1, 'FIRST', 1) matching (RESCARDNO)")
            .arg(Client));
    // New res cards are numbered past it.
    value("select gen_id(RESCARDNO_GENERATOR, 10) from RDB$DATABASE");
    // Has to follow the generator step above, or the new card could be given a number that is
    // already taken.
    const qint64 target = savedRescard("TARGET");
    seed(1, {.no = 9100, .vendor = "FROM ONE"});
    // Sets the marker that the Copy button would leave, so card 1 never has to be opened.
    globalSettings.CopyTable = TCopyTable::ctResCardReservation;
    globalSettings.CopyRecNo = 9100;
    TfmRescard *to = open(target);
    tabOf(to).PasteReservation();
    TfmReservation *opened = editor();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->dmRes->cdsResvtn().fieldByName("VENDORNAME").asString(), "FROM ONE");
    closeEditor(opened);
}

TEST_F(ReservationsTab, add_hands_the_module_to_the_reservation_editor_and_takes_it_back_changed)
{
    const qint64 no = savedRescard();
    TfmRescard *form = open(no);
    // Keeps the module's address to show that the same object travels to the editor and back,
    // rather than a second one loaded from the database.
    TdmRescardClient *module = &form->dmRes();

    tabOf(form).btnAdd->click();
    TfmReservation *opened = editor();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->dmRes, module);
    // Add starts the editor with travel category 4, whereas the service fee button below uses 9.
    EXPECT_EQ(opened->frResGeneral()->GetReservationTravelCategoryNo(), 4);
    opened->frResGeneral()->edConfirmationNo->setText("CR1");
    opened->frResGeneral()->vlVendor->SetProfileNameAndNo("AGENT/AMY", Agent);
    opened->bOK->click();

    ASSERT_NE(back.reopened, nullptr);
    EXPECT_EQ(&back.reopened->dmRes(), module);
    // The new reservation exists only in the module so far, so the reopened card must count as
    // changed or it could be closed without saving.
    EXPECT_TRUE(back.reopened->RecordChanged());
    TfrResReservations &tab = tabOf(back.reopened);
    EXPECT_EQ(tab.listview->ItemCount(), 1);
    EXPECT_EQ(module->cdsResvtn().fieldByName("CONFIRMATIONNUMBER").asString(), "CR1");
}

TEST_F(ReservationsTab, service_fee_takes_its_vendor_and_base_from_the_agency_settings)
{
    const qint64 no = savedRescard();
    struct Case
    {
        QString vendor, base;
        qint64 wantVendor, wantBase;
    };
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (2100, 'V', "
        "'FEES INC', 1)");
    // "2100" and "2500" are taken as numbers. "none" is no number and falls back to vendor -1, and
    // "12.5" is not a whole number and falls back to a base of 0.
    const Case cases[] = {{"2100", "2500", 2100, 2500}, {"none", "12.5", -1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.vendor.toStdString());
        // Captures the case by value, because the function stays in context after the loop
        // variable is gone. Setting 2014 supplies the vendor and 2015 the base; any other number
        // gets the caller's default.
        context.agencySetting = [c](int number, const QString &def) {
            return number == 2014 ? c.vendor : number == 2015 ? c.base : def;
        };
        TfmRescard *form = open(no);
        tabOf(form).btnServiceFee->click();
        TfmReservation *opened = editor();
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->DefaultTravelCat, 9);
        EXPECT_EQ(opened->DefaultVendorNo, c.wantVendor);
        EXPECT_EQ(opened->DefaultBaseAmt, c.wantBase);
        // Closes the reopened card, so that the next case opens its own window with the new
        // settings.
        if (TfmRescard *reopened = closeEditor(opened))
            reopened->close();
    }
}

TEST_F(ReservationsTab, tide_wire_says_so_while_the_browser_runtime_did_not_start)
{
    const qint64 no = savedRescard();
    TfmRescard *form = open(no);
    tabOf(form).btnTidewire->click();
    // The comparison covers the whole list, so the text must appear exactly once and with no other
    // message beside it.
    EXPECT_EQ(answers.shown,
              QStringList{"The Chrome/CEFpackage components required for Tide Wire were not detected. Please save your "
                          "work and close then reopen Kestrovane to be prompted to install these necessary files."});
}

TEST_F(ReservationsTab, screenshot_of_the_reservations_tab)
{
    const qint64 no = savedRescard("SPRING IN ROME");
    seed(no, {.no = 9001, .sortNo = 1, .status = 2, .chargedAs = 3, .pax = 2, .afterAdjust = 259000, .comm = 25900,
              .vendor = "GRAND HOTEL"});
    seed(no, {.no = 9002, .sortNo = 2, .status = 1, .chargedAs = 0, .afterAdjust = 48000, .comm = 4800,
              .vendor = "ROMA TOURS"});
    TfmRescard *form = open(no);
    // The form sits inside an MDI sub-window, so the size is set on that parent for the picture to
    // have fixed outer dimensions.
    form->parentWidget()->resize(1150, 720);
    // Totals are brought up to date and a row is selected before the grab, so the picture includes
    // the amounts of the selected reservation.
    form->RecalcTotals();
    TfrResReservations &tab = tabOf(form);
    tab.listview->SelectRow(0);
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folder);
    // Checks only that the picture could be written; its content is not compared with anything.
    EXPECT_TRUE(form->grab().save(folder + QStringLiteral("/rescard-reservations-tab.png")));
}
