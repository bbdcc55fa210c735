// The booking half of an agent's day in the program as it starts: a res card for a client, a reservation
// with its amounts, the invoice and the receipt, each found again where the program lists it. Every window
// is opened the way a user opens it, from the main window or the window before it.

#include "modaldriver.h"
#include "programfixture.h"

#include "common/localescope.h"
#include "common/shownmoney.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/vlcomboedit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// For amounts as the program shows them. The tests write them in English notation, with a comma
// between thousands, and shownMoney gives the text to compare with labels and cells.
QString money(const char *english)
{
    return shownMoney(english);
}

// For amounts to be keyed into an edit, written without the comma between thousands: "1234.50"
// here, "1,234.50" for money.
QString typed(const char *english)
{
    return typedMoney(english);
}

template <class T = QWidget>
T *child(QWidget *parent, const char *name)
{
    // A null parent gives null instead of a crash, so a missing window shows as a failed
    // expectation. The failure does not stop the test: a caller that uses the result straight away
    // counts on the child being there, and one that can do without it checks for null.
    T *found = parent ? parent->findChild<T *>(QLatin1String(name)) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
}

bool showTab(QWidget *window, const QString &caption)
{
    // Goes through the tab widgets at any depth below the window, since a page may hold tabs of
    // its own; the first tab with the caption wins. False means that no tab has it.
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            // The & that marks a shortcut letter is taken out before comparing, so "&Invoices"
            // matches "Invoices". tabText returns a copy, so the tab keeps its caption.
            if (tabs->tabText(i).remove(u'&') == caption) {
                tabs->setCurrentIndex(i);
                // Lets the page handle the events that its showing has queued before the caller
                // looks into it.
                QCoreApplication::processEvents();
                return true;
            }
        }
    }
    return false;
}

// Finds a button by its caption, for those looked up without an object name. Hidden buttons are
// passed over, so one on a tab page that is not in front does not match. Null when nothing fits.
QAbstractButton *buttonWithText(QWidget *parent, const QString &text)
{
    for (QAbstractButton *button : parent->findChildren<QAbstractButton *>())
        if (button->text().remove(u'&') == text && button->isVisible())
            return button;
    return nullptr;
}

/// Types `text` into `edit` over what it holds, and leaves it with Tab as a user does.
void typeInto(QLineEdit *edit, const QString &text)
{
    // The assertion returns from this helper alone. The test goes on with the failure recorded,
    // and the edit stays untouched.
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // With the old text selected, the first key replaces it: 500.00 typed over 0.00 gives 500.00,
    // not the two run together.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // Leaving the edit ends the editing, which is when a QLineEdit reports it as finished. Values
    // that depend on this one, such as the fare checked in airAmounts, are read after that.
    QTest::keyClick(edit, Qt::Key_Tab);
}

/// Types the start of a name into a profile search edit, over what it holds, and takes the match it drops down.
void pickProfile(QLineEdit *edit, const QString &start)
{
    // The cast gives null both for a null edit and for one that is not a profile search, so the
    // assertion below covers the two cases.
    auto *search = qobject_cast<TVLBaseComboEdit *>(edit);
    ASSERT_NE(search, nullptr);
    search->setFocus();
    search->selectAll();
    QTest::keyClicks(search, start);
    QTest::keyClick(search, Qt::Key_Tab);
    // When Tab leaves the list of matches open, Return goes to the list and takes its current row.
    // With no list showing, the edit stays as Tab left it, and the callers check the name that
    // came in where it matters.
    if (search->List() && search->List()->isVisible())
        QTest::keyClick(search->List(), Qt::Key_Return);
}

void choose(QComboBox *box, const QString &text)
{
    ASSERT_NE(box, nullptr);
    // findText wants the whole text in the same case, so a branch must be given as the box shows
    // it, with its number: "[0] Main Office". A text that is not there gives -1 and fails the
    // assertion.
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    // setCurrentIndex does not send activated, which a choice by the user does. Without this line,
    // code that listens to activated would miss the choice.
    emit box->activated(index);
}

/// The shown cell of `row` under the column captioned `caption`.
QString cellOf(const QAbstractItemView *view, int row, const QString &caption)
{
    const QAbstractItemModel *model = view->model();
    // Columns are found by the caption shown, not by position, so the tests stand when columns are
    // moved.
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == caption)
            return model->index(row, column).data().toString();
    // A missing column gives a text that no expected cell equals, so the comparison fails and its
    // message names the caption, as in "(no column Tax)".
    return QStringLiteral("(no column %1)").arg(caption);
}

} // namespace

/**
 * The program after its first start and login, with what a booking needs of
 * the agency that the first start's database does not hold yet (its travel
 * types, the main office, an agent and two vendors), and a leisure client
 * saved through File > New > Leisure Profile.
 */
class BookingPathTest : public ProgramFixture
{
protected:
    // The order matters: the login comes first, the agency's rows are put in next, and the client
    // is entered last, through windows that then find the seeded agency.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        logInFirstTime();
        seedAgency();
        newClient();
    }

    /// The open window `name` of the MDI area; one that was closed and waits to be deleted is not.
    QWidget *mdiWindow(const char *name) const
    {
        // What is returned is the widget inside the sub window, not the sub window itself; its
        // parentWidget() is the QMdiSubWindow. Null means not open, so the tests wait for a window
        // to open or to close by calling this again and again.
        for (QMdiSubWindow *sub : main->MdiArea()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == QLatin1String(name) && sub->widget()->isVisible())
                return sub->widget();
        return nullptr;
    }

    /// The first value of the first row `text` selects, as text.
    QString sqlText(const QString &text) { return valueOf(text).toString(); }

    // Categories, branch and number sequence are each looked at before they are touched, but the
    // profiles at the end are inserted without a look. It is therefore to run once per database.
    void seedAgency()
    {
        // Rows that are there already are left alone.
        if (sqlText(QStringLiteral("select count(*) from TRAVELCATEGORY")) == u"0") {
            // The first text of a pair names the category, the second its travel type; they differ
            // for the last two. The position gives the number, so Air is 1 and Hotel 2, the
            // numbers by which the queries in the tests pick their reservations.
            const char *categories[][2] = {{"Air", "Air"},       {"Hotel", "Hotel"},
                                           {"Car", "Car"},       {"Cruise", "Cruise"},
                                           {"Tour", "Tour"},     {"Rail", "Rail"},
                                           {"Transportation", "Transportation"}, {"Insurance", "Insurance"},
                                           {"Serv Fee", "Service Fee"},          {"Other", "Miscellaneous"}};
            for (int n = 1; n <= 10; ++n) {
                run(QStringLiteral("insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (:No, :Name)"),
                    {{QStringLiteral("No"), n}, {QStringLiteral("Name"), QLatin1String(categories[n - 1][0])}});
                // One number serves as the type's key, its category and its place in the sort
                // order, so travel type 3 belongs to category 3, Car.
                run(QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELCATEGORY_LINKNO, TRAVELTYPE, PRINTIND, "
                                   "ISDEFAULT, SORTNO, AGENCY_LINKNO) values (:No, :No, :Name, 'N', 'Y', :No, 1)"),
                    {{QStringLiteral("No"), n}, {QStringLiteral("Name"), QLatin1String(categories[n - 1][1])}});
            }
        }
        if (sqlText(QStringLiteral("select count(*) from BRANCH")) == u"0") {
            // The office is branch 0, the number in the caption "[0] Main Office" that the tests
            // choose. A branch inserted here starts its next numbers at 1, in line with the
            // Invoice No. 1 that a test expects.
            run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, BRANCHID, SORTNO, ISACTIVE, SALESINVOICENEXTNO, "
                               "REFUNDINVOICENEXTNO, VOUCHERINVOICENEXTNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, "
                               "AGENCY_LINKNO) values (0, 'Main Office', 'MAIN', 1, 'N', 1, 1, 1, 1, 1, 1)"));
            // Under the same condition as the branch: the defaults point to branch 0 and are
            // inserted together with it, not looked for on their own.
            run(QStringLiteral("insert into ITININVDEFAULTS (ITININVDEFNO, BRANCH_LINKNO, AGENCY_LINKNO, INVLANGUAGE, "
                               "TRIPPROPFORMAT, ITINFORMAT, INVINCLUDESUMM, INVPREVBEFOREPRINT, INVPRINTGRAPHICS, "
                               "INVPRINTSFASLINE, TRIPSTMTINCUNAPPBAL, TRIPSTMTINCUNAPPVOUCH, ITINPRINTGRAPHICS, "
                               "ITINPRINTSFASLINE, ITINHIDEVENNAME, ITINHIDERESTOTALS, RCPTINCREMINVOUCH, "
                               "RCPTINCREMINPAYMENT, INVSERVICEFEELABEL, ITINSERVICEFEELABEL) values "
                               "(gen_id(ITININVDEFNO_GEN, 1), 0, 1, 1, 1, 1, 'Y', 'Y', 'Y', 'Y', 'Y', 'Y', 'Y', 'Y', "
                               "'N', 'N', 'N', 'N', 'Agency Fee', 'Agency Fee')"));
        }
        // The profiles a name search lists are numbered beyond the built-in ones.
        if (sqlText(QStringLiteral("select gen_id(PROFILENO_GENERATOR, 0) from RDB$DATABASE")).toLongLong() < 100)
            run(QStringLiteral("alter sequence PROFILENO_GENERATOR restart with 100"));
        // Category 0 stands for none and keeps the agent out of PROFILETRVLCAT. The vendors are
        // tied to the numbers given above: AIR FRANCE to 1, Air, and GRAND HOTEL to 2, Hotel.
        const struct
        {
            const char *type;
            const char *name;
            int category;
        } profiles[] = {{"A", "AGENT/ANNA", 0}, {"V", "AIR FRANCE", 1}, {"V", "GRAND HOTEL", 2}};
        for (const auto &profile : profiles) {
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, ISACTIVE, AGENCY_LINKNO) "
                               "values (gen_id(PROFILENO_GENERATOR, 1), :Type, :Name, 'Y', 1)"),
                {{QStringLiteral("Type"), QLatin1String(profile.type)}, {QStringLiteral("Name"), QLatin1String(profile.name)}});
            // The profile's number came from the generator inside the insert, so the profile is
            // found again by its name. The names must therefore be unique, or the select would tie
            // the category to more than one profile.
            if (profile.category > 0)
                run(QStringLiteral("insert into PROFILETRVLCAT (PROFILE_LINKNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) "
                                   "select PROFILENO, :Category, 1 from PROFILE where NAME = :Name"),
                    {{QStringLiteral("Category"), profile.category}, {QStringLiteral("Name"), QLatin1String(profile.name)}});
        }
    }

    /// File > New > Leisure Profile: Duval, Claire through the quick entry; the profile window opens.
    void newClient()
    {
        main->MenuItem(QStringLiteral("IndividualProfile1"))->trigger();
        QWidget *quick = nullptr;
        // The wait also sets quick: the condition stores the window it found, and the test goes on
        // once that is not null.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (quick = mdiWindow("fmProfQuickEntryDSP")) != nullptr; }));
        QTest::keyClicks(child<QLineEdit>(quick, "edLastName"), QStringLiteral("Duval"));
        QTest::keyClicks(child<QLineEdit>(quick, "edFirstName"), QStringLiteral("Claire"));
        // The one button is pressed twice to take the entry to its end, so the pointer is kept.
        // The profile window is then waited for, since it need not be there when the click
        // returns.
        auto *next = child<QPushButton>(quick, "btnNextOK");
        next->click();
        next->click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return mdiWindow("fmProfileDSP") != nullptr; }));
        // Duval must be the one client of that last name. When nothing was saved, the empty text
        // turns into 0 and the next assertion stops here.
        m_clientNo = sqlText(QStringLiteral("select PROFILENO from PROFILE where LASTNAME = 'Duval'")).toLongLong();
        ASSERT_GT(m_clientNo, 0);
        // The name is read back instead of being put together here, so titles and edits are
        // compared with the form the program itself saved.
        m_clientName = sqlText(QStringLiteral("select NAME from PROFILE where PROFILENO = %1").arg(m_clientNo));
        ASSERT_FALSE(m_clientName.isEmpty());
    }

    /// The profile window's Res Cards tab, Add: a new res card for the client, with agent and branch chosen.
    QWidget *newRescard()
    {
        QWidget *profile = mdiWindow("fmProfileDSP");
        EXPECT_TRUE(showTab(profile, QStringLiteral("Res Cards")));
        QWidget *tab = child(profile, "frProfResCardsDSP");
        if (!tab)
            return nullptr;
        child<QPushButton>(tab, "btnAdd")->click();
        QWidget *rescard = mdiWindow("fmRescard");
        // Google Test's ASSERT macros return without a value, so a function that returns a window
        // cannot use them. It records the failure with EXPECT and returns null, and the test then
        // stops with its own ASSERT_NE.
        EXPECT_NE(rescard, nullptr);
        if (!rescard)
            return nullptr;
        EXPECT_EQ(rescard->windowTitle(), QStringLiteral("New Res Card"));
        // Opened from the client's profile, the res card has to name that client already; nothing
        // is typed here.
        EXPECT_EQ(child<QLineEdit>(rescard, "edProfile")->text(), m_clientName);
        pickProfile(child<QLineEdit>(rescard, "cbAgent"), QStringLiteral("AGENT"));
        // Only the start, AGENT, was typed; the full name shows that the search took the seeded
        // agent.
        EXPECT_EQ(child<QLineEdit>(rescard, "cbAgent")->text(), QStringLiteral("AGENT/ANNA"));
        choose(child<QComboBox>(rescard, "edBranchNo"), QStringLiteral("[0] Main Office"));
        return rescard;
    }

    /// The Reservations tab's Add, in the reservation editor: the category, the vendor and the amounts, then OK.
    QWidget *addReservation(QWidget *rescard, const QString &category, const QString &vendor,
                            const std::function<void(QWidget *)> &amounts)
    {
        // Add is looked up below the reservations tab's own frame, since a button of the same name
        // exists elsewhere, as on the profile's Res Cards tab.
        child<QPushButton>(child(rescard, "frResReservations"), "btnAdd")->click();
        QWidget *reservation = mdiWindow("fmReservation");
        EXPECT_NE(reservation, nullptr);
        if (!reservation)
            return nullptr;
        // The category comes before the vendor, as each seeded vendor belongs to one category. The
        // pair given by a test has to fit: Air with AIR FRANCE, Hotel with GRAND HOTEL.
        choose(child<QComboBox>(reservation, "cbTravelCat"), category);
        pickProfile(child<QLineEdit>(reservation, "vlVendor"), vendor);
        // The caller's part runs while the editor is still open, before OK, so it may also open
        // the editor's further dialogs.
        amounts(reservation);
        child<QPushButton>(reservation, "bOK")->click();
        // The res card is looked up again after OK, and callers go on with the window returned
        // here in place of the one they passed in.
        QWidget *back = mdiWindow("fmRescard");
        EXPECT_NE(back, nullptr);
        return back;
    }

    /// The air fare every booking starts with: base 1,234.50, tax 100.25 and commission 123.45.
    static void airAmounts(QWidget *reservation)
    {
        typeInto(child<QLineEdit>(reservation, "edBase"), typed("1234.50"));
        typeInto(child<QLineEdit>(reservation, "edTax"), typed("100.25"));
        typeInto(child<QLineEdit>(reservation, "edCommission"), typed("123.45"));
        // The fare is base plus tax, 1,234.50 + 100.25 = 1,334.75; the commission of 123.45 is no
        // part of it. The check comes before OK, so it sees the editor's own sum.
        EXPECT_EQ(child<QLineEdit>(reservation, "edFare")->text(), money("1,334.75"));
    }

    /// The res card's totals band: Res Total, Invoiced Total and Balance as shown.
    static QStringList totalsBand(QWidget *rescard)
    {
        QWidget *band = child(rescard, "totalsBand");
        // Without the band the list is empty, which differs from the three texts expected, so the
        // test fails at its comparison.
        if (!band)
            return {};
        QStringList shown;
        for (const char *name : {"lbResTotal", "lbInvoiceTotal", "lbUnInvTotal"})
            shown << child<QLabel>(band, name)->text();
        return shown;
    }

    /// The Travelers button: the client ticked as the res card's traveler.
    void addClientAsTraveler(QWidget *rescard)
    {
        child<QPushButton>(rescard, "btnAddTraveler")->click();
        QWidget *travelers = mdiWindow("fmResCardPassengers");
        ASSERT_NE(travelers, nullptr);
        auto *list = child<QListWidget>(travelers, "cblTravelers");
        // Asserted before item(0) is used, which would be null in an empty list. The one entry is
        // the client, offered without having been added.
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Duval/Claire"));
        list->item(0)->setCheckState(Qt::Checked);
        child<QPushButton>(travelers, "btnOk")->click();
        // Waits until the travelers window is gone, so that the caller returns to the res card and
        // not to a window about to close.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !mdiWindow("fmResCardPassengers"); }));
    }

    void apply(QWidget *rescard)
    {
        child<QPushButton>(rescard, "btnApply")->click();
        // The list of errors is not cleared here, so an error from an earlier step of the test
        // shows up as well.
        EXPECT_EQ(messages.errors, QStringList());
        // The number on the label is taken as the sign that the res card was saved.
        EXPECT_EQ(child<QLabel>(rescard, "lRescardNo")->text().isEmpty(), false);
    }

    // 0 until newClient has found the saved row; afterwards the number that the invoice query
    // expects as its client.
    qint64 m_clientNo = 0;
    QString m_clientName;
};

/// Each booking day runs once in the C locale and once as a French user, with a decimal comma.
class BookingDayTest : public BookingPathTest, public ::testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        // The locale is set before the program starts, so windows made during the start and login
        // already work in it, and so do the texts that money and typed give.
        m_locale.emplace(QLocale(QString::fromLatin1(GetParam())));
        BookingPathTest::SetUp();
    }

    // Optional because the parameter is first used in SetUp. It lasts until Google Test destroys
    // the test object, which is after TearDown, so the program also closes under the same locale.
    std::optional<LocaleScope> m_locale;
};

TEST_P(BookingDayTest, a_reservation_on_a_new_res_card_keeps_its_amounts_exactly_after_the_save)
{
    QWidget *rescard = newRescard();
    ASSERT_NE(rescard, nullptr);
    rescard = addReservation(rescard, QStringLiteral("Air"), QStringLiteral("AIR"), airAmounts);
    ASSERT_NE(rescard, nullptr);
    // Before the save nothing is invoiced, so the balance equals the whole total.
    EXPECT_EQ(totalsBand(rescard), (QStringList{money("1,334.75"), money("0.00"), money("1,334.75")}));
    addClientAsTraveler(rescard);
    // Looked up again after the travelers window has closed, rather than trusting the pointer from
    // before.
    rescard = mdiWindow("fmRescard");
    apply(rescard);

    // Read back from the database after the save, the band shows what was typed.
    EXPECT_EQ(totalsBand(rescard), (QStringList{money("1,334.75"), money("0.00"), money("1,334.75")}));
    QWidget *list = child(rescard, "frResReservations");
    auto *reservations = list->findChild<QAbstractItemView *>();
    ASSERT_NE(reservations, nullptr);
    ASSERT_EQ(reservations->model()->rowCount(), 1);
    EXPECT_EQ(cellOf(reservations, 0, QStringLiteral("Total Fare")), money("1,334.75"));
    EXPECT_EQ(cellOf(reservations, 0, QStringLiteral("Comm")), money("123.45"));
    // The database holds amounts as whole hundredths: 1,234.50 is 123450, and 123450 + 10025 gives
    // the fare 133475. The closing 1 is the category, Air. The select has no condition, as this is
    // still the sole reservation.
    EXPECT_EQ(sqlText(QStringLiteral("select TOTALBASE || ' ' || TOTALTAX || ' ' || TOTALCOMMISSION || ' ' || "
                                     "CALCTOTALFARE || ' ' || CALCTOTALCOMM || ' ' || CALCTOTALAFTERADJUST || ' ' || "
                                     "TRAVELCATEGORY_LINKNO from RESCARDRESERVATION")),
              QStringLiteral("123450 10025 12345 133475 12345 133475 1"));
    EXPECT_EQ(sqlText(QStringLiteral("select PASSNAME from RESCARDPASSENGERS")), QStringLiteral("Duval/Claire"));

    // A hotel of three nights at 200.10 with the client as its traveler counts three times.
    rescard = addReservation(rescard, QStringLiteral("Hotel"), QStringLiteral("GRAND"), [this](QWidget *reservation) {
        // The base is the price of one night, so the way of charging and the number of nights both
        // enter the total: 3 x 200.10 = 600.30.
        choose(child<QComboBox>(reservation, "cbChargedAs"), QStringLiteral("Per Night"));
        typeInto(child<QLineEdit>(reservation, "edDuration"), QStringLiteral("3"));
        typeInto(child<QLineEdit>(reservation, "edBase"), typed("200.10"));
        // Set before the bPassenger click below, which opens this dialog. OK is clicked even when
        // there is nobody to tick, so the dialog closes and the count after it reports the
        // failure.
        whenModal<QDialog>([](QDialog *dialog) {
            auto *travelers = dialog->findChild<QListWidget *>(QStringLiteral("chPassengers"));
            if (travelers && travelers->count() > 0)
                travelers->item(0)->setCheckState(Qt::Checked);
            dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        child<QPushButton>(reservation, "bPassenger")->click();
        EXPECT_EQ(child<QListWidget>(reservation, "gPassengers")->count(), 1);
    });
    ASSERT_NE(rescard, nullptr);
    apply(rescard);
    // Both reservations together: 1,334.75 for the flight and 600.30 for the hotel make 1,935.05,
    // still without an invoice.
    EXPECT_EQ(totalsBand(rescard), (QStringList{money("1,935.05"), money("0.00"), money("1,935.05")}));
    // TOTALBASE keeps the price of one night, 20010, and the calculated columns hold it times
    // DURATION: 20010 x 3 = 60030. The condition picks the hotel, category 2, now that there are
    // two rows.
    EXPECT_EQ(sqlText(QStringLiteral("select TOTALBASE || ' ' || DURATION || ' ' || CALCTOTALBASE || ' ' || "
                                     "CALCTOTALAFTERADJUST from RESCARDRESERVATION where TRAVELCATEGORY_LINKNO = 2")),
              QStringLiteral("20010 3 60030 60030"));
    EXPECT_EQ(sqlText(QStringLiteral("select count(*) from RESRVTNPASSENGERS R join RESCARDRESERVATION V on "
                                     "V.RESERVATIONNO = R.RESERVATION_LINKNO where V.TRAVELCATEGORY_LINKNO = 2")),
              QStringLiteral("1"));
    EXPECT_EQ(messages.errors, QStringList());
}

TEST_P(BookingDayTest, the_invoice_and_the_receipt_are_saved_exactly_and_found_again_in_the_client_profile)
{
    QWidget *rescard = newRescard();
    ASSERT_NE(rescard, nullptr);
    rescard = addReservation(rescard, QStringLiteral("Air"), QStringLiteral("AIR"), airAmounts);
    ASSERT_NE(rescard, nullptr);
    apply(rescard);

    // The Invoice button: the reservation's line ticked, sold to the supplier, generated.
    QStringList invoice;
    // The handlers are nested in the order the dialogs appear, and each writes what it saw into
    // invoice, which is compared once afterwards. The texts must therefore be added in the order
    // of the expected list.
    whenModal<QWidget>([&invoice](QWidget *dialog) {
        invoice << dialog->objectName();
        auto *grid = dialog->findChild<QTableView *>(QStringLiteral("gReservation"));
        // Space works on the current cell, so the cell in the first row and second column is made
        // current before the key is sent.
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_Space);
        choose(dialog->findChild<QComboBox *>(QStringLiteral("cbSubmitTo")), QStringLiteral("Supplier"));
        for (const char *name : {"eSaleBase", "eSaleTax", "eSaleComm", "eSaleTotal"})
            invoice << dialog->findChild<QLineEdit *>(QLatin1String(name))->text();
        invoice << dialog->findChild<QLabel *>(QStringLiteral("lTotInvTotFare"))->text();
        // Nothing is paid yet: the program asks when the balance is due.
        whenModal<QDialog>([&invoice](QDialog *due) {
            invoice << due->objectName() << due->findChild<QLabel *>(QStringLiteral("lMessage"))->text();
            // The date is typed in the locale's short form, as the user would write it; the remark
            // checked further down must show the same day in the same form.
            typeInto(due->findChild<QLineEdit *>(QStringLiteral("vlPymntDueDt")),
                     QLocale().toString(QDate::currentDate().addDays(30), QLocale::ShortFormat));
            due->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
            // Once saved, the invoice's document shows in "Report Preview".
            whenModal<QDialog>([&invoice](QDialog *viewer) {
                // This handler is set from inside the one for the due date, since the viewer
                // follows once that dialog is answered and the invoice saved. Unless it is closed
                // here, the click on btnGenerate would not come back.
                invoice << viewer->objectName();
                viewer->findChild<QAbstractButton *>(QStringLiteral("SBDone"))->click();
            });
        });
        dialog->findChild<QPushButton *>(QStringLiteral("btnGenerate"))->click();
        // If generating failed, the window is still open. Closing it lets the btnInvoice click
        // return, so the test fails at its comparisons instead of hanging.
        if (dialog->isVisible())
            dialog->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    });
    // The whole exchange runs inside this click, so the list is complete on the next line and the
    // references to it held by the handlers are still good.
    child<QToolButton>(rescard, "btnInvoice")->click();
    EXPECT_EQ(invoice, (QStringList{QStringLiteral("fmInvoice"), money("1,234.50"), money("100.25"), money("123.45"),
                                    money("1,334.75"), money("1,334.75"), QStringLiteral("fmInvoicePayDueMsg"),
                                    QStringLiteral("Booking 1, has open balance."), QStringLiteral("InvoiceRepViewer")}));
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Invoice No. 1 was generated.")});
    // The first S is the type of the invoice, the last one the Supplier chosen in cbSubmitTo.
    // Between them stand the client, the fare 133475, the tax 10025 and the commission 12345, the
    // same hundredths as in the reservation.
    EXPECT_EQ(sqlText(QStringLiteral("select I.INVOICETYPE_LINKCODE || ' ' || I.CLIENT_LINKNO || ' ' || B.TOTALFARE || "
                                     "' ' || B.TAX1AMT || ' ' || B.COMMAMT || ' ' || B.SUBMITTO_LINKCODE from INVOICE I "
                                     "join BOOKING B on B.INVOICE_LINKNO = I.INVOICENO")),
              QStringLiteral("S %1 133475 10025 12345 S").arg(m_clientNo));
    // Only the end of the remark is compared, so what stands before it is left open. The two
    // spaces after "on" belong to the text.
    EXPECT_TRUE(sqlText(QStringLiteral("select CLIENTREMARKS from BOOKING"))
                    .endsWith(QStringLiteral(":Payment due on  ")
                              + QLocale().toString(QDate::currentDate().addDays(30), QLocale::ShortFormat)));
    // The invoice moves the amount from the balance to the invoiced total: 1,334.75 - 1,334.75
    // leaves 0.00, while the res total stays. The window shows this without being opened again.
    EXPECT_EQ(totalsBand(rescard), (QStringList{money("1,334.75"), money("1,334.75"), money("0.00")}));
    // The res card's Invoices tab lists it.
    ASSERT_TRUE(showTab(rescard, QStringLiteral("Invoices")));
    auto *invoices = child(rescard, "frResInvoice")->findChild<QAbstractItemView *>();
    ASSERT_NE(invoices, nullptr);
    ASSERT_EQ(invoices->model()->rowCount(), 1);
    EXPECT_EQ(cellOf(invoices, 0, QStringLiteral("Invoice #")), QStringLiteral("1"));
    EXPECT_EQ(cellOf(invoices, 0, QStringLiteral("Total")), money("1,334.75"));

    // The profile window's Receipt: 500.00 received in cash at the main office, shown in the program's viewer.
    QStringList receiptsShown;
    QWidget *profile = mdiWindow("fmProfileDSP");
    child<QAbstractButton>(profile, "btnReceipt")->click();
    QWidget *receipt = mdiWindow("fmReceipt");
    ASSERT_NE(receipt, nullptr);
    EXPECT_EQ(receipt->windowTitle(), QStringLiteral("Receipt ") + m_clientName);
    EXPECT_EQ(child<QLineEdit>(receipt, "edAmount")->text(), money("0.00"));
    // Emptied here, so the check for no questions further down covers the receipt alone and not
    // the steps before it.
    messages.questions.clear();
    typeInto(child<QLineEdit>(receipt, "edAmount"), typed("500.00"));
    choose(child<QComboBox>(receipt, "cbPaymentType"), QStringLiteral("Cash"));
    choose(child<QComboBox>(receipt, "edBranchNo"), QStringLiteral("[0] Main Office"));
    messages.shown.clear();
    // The issued receipt shows in the report preview of the main window's area, closed again from its Exit.
    const auto closeShownReceipt = [this, &receiptsShown] {
        QWidget *preview = nullptr;
        // If no preview comes, this returns without a failure of its own; the missing title then
        // shows in the comparisons of receiptsShown.
        if (!QTest::qWaitFor([&] { return (preview = mdiWindow("fmRPPPreview")) != nullptr; }))
            return;
        receiptsShown << preview->windowTitle();
        preview->findChild<QAbstractButton *>(QStringLiteral("SBDone"))->click();
        // The preview must be gone before the next call, or the second call would find the first
        // receipt's window and count it again.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !mdiWindow("fmRPPPreview"); }));
    };
    child<QPushButton>(receipt, "bIssueReceipt")->click();
    // The receipt window closes once the receipt is issued. After a refusal it would stay open,
    // and the test stops here.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !mdiWindow("fmReceipt"); }));
    closeShownReceipt();
    EXPECT_EQ(messages.errors, QStringList());
    // The branch chosen, its remarks came in without a question: the remarks were not typed into.
    EXPECT_EQ(messages.questions, QStringList());
    EXPECT_EQ(receiptsShown, QStringList{QStringLiteral("Report Preview")});
    // The receipt is stored as a PAYMENT tied by VOUCHER_LINKNO to an INVOICE row of type V.
    // 500.00 appears as 50000 three times: the amount, its equivalent and the part paid on the
    // voucher. The 1 after the first two is the payment method, and the remark with its number
    // follows.
    EXPECT_EQ(sqlText(QStringLiteral("select P.AMOUNT || ' ' || P.EQUIVAMOUNT || ' ' || P.PAYMETHOD_LINKNO || ' ' || "
                                     "P.REMARKS || ' ' || I.INVOICETYPE_LINKCODE || ' ' || I.PARTPAYAMT from PAYMENT P "
                                     "join INVOICE I on I.INVOICENO = P.VOUCHER_LINKNO")),
              QStringLiteral("50000 50000 1 Kestrovane Receipt # 1 V 50000"));

    // The client's Travel History lists the invoice, the Payment History the receipt's payment.
    ASSERT_TRUE(showTab(profile, QStringLiteral("Travel History")));
    QAbstractButton *run = buttonWithText(profile, QStringLiteral("Run Query"));
    ASSERT_NE(run, nullptr);
    run->click();
    auto *history = child(profile, "frProfTravHistoryDSP")->findChild<QAbstractItemView *>(QStringLiteral("listview"));
    ASSERT_NE(history, nullptr);
    // One row, not two: the receipt's own INVOICE row of type V must not be listed among the
    // travel.
    ASSERT_EQ(history->model()->rowCount(), 1);
    EXPECT_EQ(cellOf(history, 0, QStringLiteral("Invoice #")), QStringLiteral("1"));
    EXPECT_EQ(cellOf(history, 0, QStringLiteral("Total Fare")), money("1,334.75"));
    EXPECT_EQ(cellOf(history, 0, QStringLiteral("Commission")), money("123.45"));
    ASSERT_TRUE(showTab(profile, QStringLiteral("Payment History")));
    QWidget *payments = child(profile, "frProfPayHistoryDSP");
    child<QPushButton>(payments, "btnRunQuery")->click();
    auto *paid = payments->findChild<QAbstractItemView *>(QStringLiteral("listview"));
    ASSERT_NE(paid, nullptr);
    ASSERT_EQ(paid->model()->rowCount(), 1);
    EXPECT_EQ(cellOf(paid, 0, QStringLiteral("Amount")), money("500.00"));
    EXPECT_EQ(cellOf(paid, 0, QStringLiteral("Payment Method")), QStringLiteral("Cash"));
    EXPECT_EQ(cellOf(paid, 0, QStringLiteral("Remarks")), QStringLiteral("Kestrovane Receipt # 1"));
    // Its receipt is printed again from there.
    paid->setCurrentIndex(paid->model()->index(0, 0));
    // The row is selected as a whole besides being made current, and only then is the state of
    // btnReprint looked at.
    paid->selectionModel()->select(paid->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    auto *reprint = child<QPushButton>(payments, "btnReprint");
    ASSERT_TRUE(reprint->isEnabled());
    reprint->click();
    closeShownReceipt();
    EXPECT_EQ(messages.errors, QStringList());
    // One title from issuing the receipt and one from printing it again. value(1) gives an empty
    // text when the second is missing, so the next check fails instead of reading past the end.
    EXPECT_EQ(receiptsShown.size(), 2);
    EXPECT_EQ(receiptsShown.value(1), QStringLiteral("Report Preview"));
}

INSTANTIATE_TEST_SUITE_P(Locales, BookingDayTest, ::testing::Values("C", "fr_FR"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             // The names may hold only letters, digits and underscores and must
                             // differ. Whatever does not start with C is called french_locale,
                             // which fits the two values here; a third locale needs a name of its
                             // own, as Google Test refuses duplicates.
                             return std::string(info.param[0] == 'C' ? "c_locale" : "french_locale");
                         });

TEST_F(BookingPathTest, the_res_card_is_found_again_by_create_date_and_by_client_and_reopens_with_its_amounts)
{
    QWidget *rescard = newRescard();
    ASSERT_NE(rescard, nullptr);
    rescard = addReservation(rescard, QStringLiteral("Air"), QStringLiteral("AIR"), airAmounts);
    ASSERT_NE(rescard, nullptr);
    apply(rescard);
    child<QPushButton>(rescard, "btnClose")->click();
    // The old window has to be gone, because the test later waits for a window of the same name to
    // show that the double click opened one.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !mdiWindow("fmRescard"); }));

    // Windows > Res Card Manager, Level 2: the res cards created today.
    main->MenuItem(QStringLiteral("ResCard1"))->trigger();
    QWidget *manager = mdiWindow("fmManager");
    ASSERT_NE(manager, nullptr);
    // The manager is the widget inside, so its parent is the sub window that the MDI area can
    // activate.
    main->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(manager->parentWidget()));
    QWidget *frame = child(manager, "frRescardManager");
    ASSERT_NE(frame, nullptr);
    child<QTabWidget>(frame, "pcFilterLevels")->setCurrentWidget(child(frame, "tsLevel2"));
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    // The same day is typed as both ends of the range, so the range has to include its ends for
    // today's res card to be found.
    whenModal<QWidget>([today](QWidget *dialog) {
        typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("deFromCreateDate")), today);
        typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("deToCreateDate")), today);
        dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        // If OK was refused, the dialog is cancelled so that the btnFilterL2 click returns and the
        // checks after it can fail.
        if (dialog->isVisible())
            dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    child<QPushButton>(frame, "btnFilterL2")->click();
    // One arg() call fills both places, since it replaces each %1 in the text.
    EXPECT_TRUE(child<QPlainTextEdit>(frame, "mmLevel2")
                    ->toPlainText()
                    .contains(QStringLiteral("Create Date Between \"%1\" And \"%1\"").arg(today)));
    // Choosing the filter merely describes it in mmLevel2; the list is filled by this button.
    child<QPushButton>(frame, "btnRefreshL2")->click();
    auto *results = child<QTableView>(frame, "gResults");
    ASSERT_TRUE(QTest::qWaitFor([results] { return results->model()->rowCount() == 1; }));
    EXPECT_EQ(cellOf(results, 0, QStringLiteral("Name  (Profile)")), m_clientName);

    // Level 1: the res cards of the client typed.
    auto *levels = child<QTabWidget>(frame, "pcFilterLevels");
    levels->setCurrentWidget(child(frame, "tsLevel1"));
    QWidget *level1 = child(frame, "frResCardQueryLevel1");
    ASSERT_NE(level1, nullptr);
    choose(child<QComboBox>(level1, "cbResField1"), QStringLiteral("Client"));
    pickProfile(child<QLineEdit>(level1, "edClient1"), QStringLiteral("Duval"));
    EXPECT_EQ(child<QLineEdit>(level1, "edClient1")->text(), m_clientName);
    // A changed filter empties the list until it runs.
    EXPECT_EQ(results->model()->rowCount(), 0);
    child<QPushButton>(level1, "btnResRefresh")->click();
    ASSERT_TRUE(QTest::qWaitFor([results] { return results->model()->rowCount() == 1; }));
    // The select has no condition, as the database holds the one res card this test made. The
    // caption has two spaces before its bracket.
    EXPECT_EQ(cellOf(results, 0, QStringLiteral("Res Card No.  (Res Card)")),
              sqlText(QStringLiteral("select RESCARDNO from RESCARD")));

    // A double click opens it again, every amount as saved.
    const QRect cell = results->visualRect(results->model()->index(0, 0));
    // As a mouse does it: the first click of the two, then the second, which the system makes a double click.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, cell.center());
    // The clicks go to the viewport, because visualRect gives the cell in the viewport's
    // coordinates.
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(QTest::qWaitFor([this] { return mdiWindow("fmRescard") != nullptr; }));
    rescard = mdiWindow("fmRescard");
    EXPECT_EQ(child<QLineEdit>(rescard, "edProfile")->text(), m_clientName);
    EXPECT_EQ(child<QLineEdit>(rescard, "cbAgent")->text(), QStringLiteral("AGENT/ANNA"));
    // The res card was saved but not invoiced in this test, so the whole 1,334.75 is still the
    // balance.
    EXPECT_EQ(totalsBand(rescard), (QStringList{money("1,334.75"), money("0.00"), money("1,334.75")}));
    auto *reservations = child(rescard, "frResReservations")->findChild<QAbstractItemView *>();
    ASSERT_NE(reservations, nullptr);
    ASSERT_EQ(reservations->model()->rowCount(), 1);
    EXPECT_EQ(cellOf(reservations, 0, QStringLiteral("Vendor")), QStringLiteral("AIR FRANCE"));
    EXPECT_EQ(cellOf(reservations, 0, QStringLiteral("Base")), money("1,234.50"));
    EXPECT_EQ(cellOf(reservations, 0, QStringLiteral("Tax")), money("100.25"));
    EXPECT_EQ(cellOf(reservations, 0, QStringLiteral("Comm")), money("123.45"));
    EXPECT_EQ(cellOf(reservations, 0, QStringLiteral("Total Fare")), money("1,334.75"));
    EXPECT_EQ(messages.errors, QStringList());
}

TEST_F(BookingPathTest, ending_the_program_with_record_windows_open_lets_them_go_before_the_session)
{
    QWidget *rescard = newRescard();
    ASSERT_NE(rescard, nullptr);
    rescard = addReservation(rescard, QStringLiteral("Air"), QStringLiteral("AIR"), airAmounts);
    ASSERT_NE(rescard, nullptr);
    apply(rescard);
    // Two record windows are open now, the client's profile and the saved res card, so leaving the
    // program has more than one to close.
    ASSERT_NE(mdiWindow("fmProfileDSP"), nullptr);

    // File > Exit, answered Yes: the profile and the res card window are not asked, and none outlives the session.
    main->MenuItem(QStringLiteral("Exit1"))->trigger();
    EXPECT_FALSE(main->isVisible());
    // An empty list means the sub windows were taken out of the area, not merely hidden along with
    // the main window.
    EXPECT_EQ(main->MdiArea()->subWindowList(), QList<QMdiSubWindow *>());
    EXPECT_EQ(messages.questions, QStringList());
}
