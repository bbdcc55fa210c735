// The administrator keeps the agency's profile colours and the supplier-connection providers with their
// agency-wide logins, each from its menu item, and checks what was stored; every step takes away what it added.

#include "agentsday.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>

using namespace journey;

namespace {

// Works through three administrator windows and checks each against the database, before and
// after. inWindow opens a window from its menu path, runs the test's lambda in it and makes sure
// it is closed, even when a save was refused. The small helpers read the same facts from two
// sides: tableOf and shownProviders from the grid, storedColors, storedProviders and
// agencyLoginsAt from the tables. Two of the tests add an entry, check it and delete it on a
// second visit, while the providers test changes nothing and proves that it cannot.
const QStringList ProfileColorsMenu{QStringLiteral("Global Defaults"), QStringLiteral("Profile Defaults"),
                                    QStringLiteral("Profile Colors")};
const QStringList ProvidersMenu{QStringLiteral("Utilities"), QStringLiteral("Tide Wire Providers")};
const QStringList SupplierLoginMenu{QStringLiteral("Global Defaults"), QStringLiteral("Res Card Defaults"),
                                    QStringLiteral("Tide Wire Login")};

// The login test types these texts and later searches the grid and the stored columns for them, so
// they must be distinctive enough not to turn up there by chance.
const QString AgencyLoginName = QStringLiteral("harbour.agency");
const QString AgencyPassword = QStringLiteral("H4rb0ur!pw");

// Opens the window from `menu`, runs `act` in it and waits until it is gone; false when it did not come or go.
bool inWindow(Day &day, const QStringList &menu, const QString &name, const std::function<void(QWidget *)> &act)
{
    bool seen = false;
    whenDialog(name, [&](QWidget *window) {
        seen = true;
        // A failed ASSERT inside act leaves only act, not the test, so control still comes back
        // here and the window is closed below.
        act(window);
        // A window its OK could not close (a refused save) is left without saving, so that the step goes on.
        if (window->isVisible()) {
            ADD_FAILURE() << name.toStdString() << " stayed open: " << day.messages.seen().join(u'\n').toStdString();
            // The answer has to be registered before close, which may ask whether to save.
            day.messages.answerWith(QStringLiteral("Save changes before closing?"), QMessageBox::No);
            window->close();
        }
    });
    choose(*day.main, menu);
    // After a forced close this still gives true, because the window came and went; the test fails
    // through ADD_FAILURE and yet runs on to its later steps.
    return waitUntil([&] { return seen; }) && waitForGone(name);
}

QTableView *tableOf(const QWidget *window)
{
    return child<QTableView>(window, QStringLiteral("grdLookup"));
}

QAbstractButton *named(const QWidget *window, const char *name)
{
    return child<QAbstractButton>(window, QString::fromLatin1(name));
}

// Makes the grid's row holding `text` the current one; false when none holds it.
bool pickRow(QWidget *window, const QString &text)
{
    // rowHolding gives a negative number when no row holds the text, and clicking such a row would
    // make no sense.
    const int row = rowHolding(tableOf(window), text);
    if (row < 0)
        return false;
    clickRow(tableOf(window), row);
    return true;
}

QString storedColors()
{
    // Sorted in the inner select so that two readings can be compared as plain text. An entry is a
    // colour and its title, as in #FF0000;VIP.
    return value(QStringLiteral("select list(ITEMVALUE, '|') from (select ITEMVALUE from KSPLOOKUPITEM "
                                "where KSPLOOKUPCAT_LINKNO = 48 order by 1)"))
        .toString();
}

// Every provider as name|address|active, by name.
QStringList storedProviders()
{
    // A missing address is turned into an empty text, so such a provider reads as its name, two
    // bars and the active flag, the form shownProviders builds from the grid.
    QStringList providers;
    for (const QVariantList &row :
         rows(QStringLiteral("select PROVIDERNAME, coalesce(PROVURL, ''), ISACTIVE from TIDEWIREPROVIDER order by 1")))
        providers << row[0].toString() + u'|' + row[1].toString() + u'|' + row[2].toString();
    return providers;
}

QStringList shownProviders(const QTableView *list)
{
    QStringList providers;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        providers << cellOf(list, row, QStringLiteral("Provider Name")) + u'|' + cellOf(list, row, QStringLiteral("URL"))
                         + u'|' + cellOf(list, row, QStringLiteral("Active"));
    // The grid may show its rows in another order than the query, so the caller compares two lists
    // sorted by the same rule.
    providers.sort();
    return providers;
}

int agencyLoginsAt(const QString &provider)
{
    // A login without a user profile is the agency-wide one; logins of single users at the same
    // provider are not counted.
    return value(QStringLiteral("select count(*) from USERTIDEWIRE u join TIDEWIREPROVIDER p on p.TIDEWIRENO = "
                                "u.TIDEWIRE_LINKNO where p.PROVIDERNAME = :NAME and u.USERPROFILE_LINKNO is null"),
                 {{QStringLiteral("NAME"), provider}})
        .toInt();
}

} // namespace

TEST_F(Journey, profile_colors_stores_a_red_vip_colour_in_upper_case_hex_and_deletes_it_again)
{
    Day day;
    // Taken first, so that the end of the test can prove the list of colours is back as it was.
    const QString before = storedColors();
    ASSERT_TRUE(inWindow(day, ProfileColorsMenu, QStringLiteral("fmProfColorTypes"), [&](QWidget *list) {
        // With nothing changed there is nothing to save; the button becomes usable through the
        // added colour.
        EXPECT_FALSE(named(list, "btnOK")->isEnabled());
        whenDialog(QStringLiteral("fmProfileColorItem"), [](QWidget *item) {
            EXPECT_FALSE(named(item, "btnOk")->isEnabled()) << "nothing is changed yet";
            chooseItem(child<QComboBox>(item, QStringLiteral("cbColor")), QStringLiteral("Red"));
            typeInto(child<QLineEdit>(item, QStringLiteral("edtTitle")), QStringLiteral("VIP"));
            click(named(item, "btnOk"));
        });
        click(named(list, "btnAdd"));
        EXPECT_GE(rowHolding(tableOf(list), QStringLiteral("VIP")), 0);
        screenshot(list, QStringLiteral("profile_colors"));
        click(named(list, "btnOK"));
    })) << day.messages.seen().join(u'\n').toStdString();
    // The comparison in SQL is case-sensitive, so a colour stored as #ff0000 would give 0 here.
    EXPECT_EQ(value("select count(*) from KSPLOOKUPITEM where KSPLOOKUPCAT_LINKNO = 48 and ITEMVALUE = '#FF0000;VIP'")
                  .toInt(),
              1);

    day.messages.answerWith(QStringLiteral("Delete?"), QMessageBox::Yes);
    ASSERT_TRUE(inWindow(day, ProfileColorsMenu, QStringLiteral("fmProfColorTypes"), [&](QWidget *list) {
        // If the row is missing the lambda ends here, and inWindow then reports and closes the
        // window that is still open.
        ASSERT_TRUE(pickRow(list, QStringLiteral("VIP")));
        click(named(list, "btnDelete"));
        click(named(list, "btnOK"));
    }));
    EXPECT_EQ(storedColors(), before);
    EXPECT_TRUE(day.messages.seen().contains(QStringLiteral("Delete?"))) << day.messages.seen().join(u'\n').toStdString();
}

// The providers are every agency's and only SYSDBA changes them: the agency's administrator sees them as stored.
TEST_F(Journey, tide_wire_providers_shows_the_shared_providers_as_stored_and_only_sysdba_may_change_them)
{
    Day day;
    const QStringList before = storedProviders();
    // An empty table would make the comparison below pass without proving anything and leave no
    // row to double-click.
    ASSERT_FALSE(before.isEmpty()) << "the providers the earlier steps' installation keeps";
    ASSERT_TRUE(inWindow(day, ProvidersMenu, QStringLiteral("fmTWProviders"), [&](QWidget *list) {
        // A sorted copy, because the database may order names differently from QStringList;
        // `before` keeps the query's own order for the comparison after the visit.
        QStringList sorted = before;
        sorted.sort();
        EXPECT_EQ(shownProviders(tableOf(list)), sorted);
        for (const char *name : {"btnAdd", "btnModify", "btnDelete"})
            EXPECT_FALSE(named(list, name)->isEnabled()) << name;
        // This administrator gets no OK at all, which is why the window is left through its Close
        // button.
        EXPECT_FALSE(named(list, "btnOK")->isVisible());
        doubleClickRow(tableOf(list), 0);
        // An opened provider would be a modal window on top, and the list would no longer be the
        // active one.
        EXPECT_EQ(QApplication::activeModalWidget(), list) << "no provider opens for a change";
        screenshot(list, QStringLiteral("tide_wire_providers"));
        click(button(list, QStringLiteral("Close")));
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(storedProviders(), before);
    EXPECT_EQ(day.messages.seen(), QStringList());
}

TEST_F(Journey, tide_wire_login_keeps_one_agency_wide_login_per_provider_its_password_only_enciphered)
{
    Day day;
    QString provider;
    ASSERT_TRUE(inWindow(day, SupplierLoginMenu, QStringLiteral("fmGlobalUserTidewire"), [&](QWidget *list) {
        // `provider` is filled in while the first dialog is open; the second dialog and the checks
        // after the visit depend on it.
        whenDialog(QStringLiteral("fmTidewireUser"), [&provider](QWidget *login) {
            // The first provider offered: an active one other than 2, 3, 5 and 10.
            provider = child<QComboBox>(login, QStringLiteral("cbProvider"))->currentText();
            typeInto(child<QLineEdit>(login, QStringLiteral("eUserName")), AgencyLoginName);
            typeInto(child<QLineEdit>(login, QStringLiteral("ePassword")), AgencyPassword);
            typeInto(child<QLineEdit>(login, QStringLiteral("eAccountNo")), QStringLiteral("HL-2201"));
            click(named(login, "btnOK"));
        });
        // This click runs the first handler to its end. Only then is the next handler set for the
        // same window name, so each of the two dialogs gets its own entries.
        click(named(list, "btnAdd"));
        // A second agency-wide login at the same provider is refused.
        whenDialog(QStringLiteral("fmTidewireUser"), [&provider](QWidget *login) {
            chooseItem(child<QComboBox>(login, QStringLiteral("cbProvider")), provider);
            typeInto(child<QLineEdit>(login, QStringLiteral("eUserName")), QStringLiteral("second.login"));
            screenshot(login, QStringLiteral("tide_wire_user"));
            click(named(login, "btnOK"));
        });
        click(named(list, "btnAdd"));
        EXPECT_GE(rowHolding(tableOf(list), AgencyLoginName), 0);
        // The refused login must not reach the grid, although its user name differs from the first
        // one's.
        EXPECT_LT(rowHolding(tableOf(list), QStringLiteral("second.login")), 0);
        EXPECT_LT(rowHolding(tableOf(list), AgencyPassword), 0) << "the password never shows in the list";
        screenshot(list, QStringLiteral("tide_wire_login"));
        click(named(list, "btnOK"));
    })) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_FALSE(provider.isEmpty());
    EXPECT_TRUE(day.messages.seen().contains(QStringLiteral("User Name and Password for ") + provider
                                             + QStringLiteral(" has already been defined. Please use Modify.")))
        << day.messages.seen().join(u'\n').toStdString();
    // Counted in the table as well: the refusal kept the second login from being saved.
    EXPECT_EQ(agencyLoginsAt(provider), 1);
    // In SQL a null in one of the three columns makes the whole joined value null, so the check
    // for a non-empty result also shows that user name, password and account number were all
    // written.
    const QByteArray stored = value("select USERNAME_ENCRYPT || PASSWORD_ENCRYPT || ACCOUNTNUMBER_ENCRYPT from "
                                    "USERTIDEWIRE where USERPROFILE_LINKNO is null")
                                  .toByteArray();
    EXPECT_FALSE(stored.isEmpty());
    // Searches the stored bytes for each typed text. The test title speaks of the password, but
    // user name and account number must not be readable either.
    for (const QString &secret : {AgencyLoginName, AgencyPassword, QStringLiteral("HL-2201")})
        EXPECT_FALSE(stored.contains(secret.toUtf8())) << secret.toStdString();

    // The login goes again.
    day.messages.answerWith(QStringLiteral("Delete Tide Wire Login?"), QMessageBox::Yes);
    ASSERT_TRUE(inWindow(day, SupplierLoginMenu, QStringLiteral("fmGlobalUserTidewire"), [&](QWidget *list) {
        ASSERT_TRUE(pickRow(list, AgencyLoginName));
        click(named(list, "btnDelete"));
        click(named(list, "btnOK"));
    }));
    // The provider itself stays; only its agency-wide login is gone.
    EXPECT_EQ(agencyLoginsAt(provider), 0);
    EXPECT_TRUE(day.messages.seen().contains(QStringLiteral("Delete Tide Wire Login?")));
}
