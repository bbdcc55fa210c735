// The administrator's PNR maintenance: the rules and entry settings of each GDS under "Merge to PNR Defaults",
// the agency's Teskar pseudo-cities and the marketing permission of new addresses under "Profile Defaults".

#include "journey.h"
#include "agentsday.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace journey;

namespace {

// Menu captions from the outermost level inwards, in the order choose() is given them. The last
// step is added by under().
const QStringList PnrDefaults{QStringLiteral("Global Defaults"), QStringLiteral("Merge to PNR Defaults")};
const QStringList ProfileDefaults{QStringLiteral("Global Defaults"), QStringLiteral("Profile Defaults")};

// Builds a new list and leaves the shared constant as it is: PnrDefaults with "PNR Rules" gives
// three captions.
QStringList under(const QStringList &menu, const QString &item)
{
    return menu + QStringList{item};
}

} // namespace

// PNR Rules: an Amadeus phone rule typed in capitals, a second phone rule refused, and OK writes the one rule.
TEST_F(Journey, the_administrator_keeps_one_phone_rule_per_gds)
{
    Day day;
    bool shown = false;
    // Stays -1 when the dialog never opens or its grid is not found, so neither case can pass for
    // an empty list, which would give 0.
    int rulesListed = -1;
    // Registered before the menu item is chosen, because the dialog is handled while choose() and
    // the wait after it run. The handler writes to this test's locals, so the test waits for the
    // dialog to go before it reads them.
    whenDialog(QStringLiteral("fmPNRRules"), [&](QWidget *rules) {
        shown = true;
        chooseItem(child<QComboBox>(rules, QStringLiteral("cbCRS")), QStringLiteral("Amadeus"));

        // Both passes use the same system, field group and rule text and differ only in the
        // description. The refusal therefore comes from the second phone rule as such, and the
        // stored description tells which of the two was kept.
        for (const QString &description : {QStringLiteral("Home phone"), QStringLiteral("Second phone")}) {
            whenDialog(QStringLiteral("fmPNRRuleDetails"), [&](QWidget *details) {
                chooseItem(child<QComboBox>(details, QStringLiteral("cbFieldGroups")), QStringLiteral("Phone"));
                typeInto(child<QLineEdit>(details, QStringLiteral("edDescription")), description);
                // Typed in small letters on purpose: the stored AP9-HOME then shows that the
                // program does the capitals.
                typeInto(child<QPlainTextEdit>(details, QStringLiteral("mmRule")), QStringLiteral("ap9-home"));
                screenshot(details, QStringLiteral("pnrmaint_rule_details"));
                click(child<QAbstractButton>(details, QStringLiteral("btnOk")));
            });
            click(child<QAbstractButton>(rules, QStringLiteral("btnAdd")));
            // The details must be gone before the next pass, which registers a handler for the
            // same dialog name, and before `description`, held by reference, goes out of scope.
            EXPECT_TRUE(waitForGone(QStringLiteral("fmPNRRuleDetails")));
        }
        auto *grid = child<QTableView>(rules, QStringLiteral("grdRules"));
        // Counted while the dialog is still open, before OK closes it and its grid can go away.
        rulesListed = grid ? grid->model()->rowCount() : -1;
        screenshot(rules, QStringLiteral("pnrmaint_rules"));
        click(child<QAbstractButton>(rules, QStringLiteral("btnOK")));
    });
    choose(*day.main, under(PnrDefaults, QStringLiteral("PNR Rules")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmPNRRules")));
    ASSERT_TRUE(shown) << day.messages.seen().join(u'\n').toStdString();
    // The whole list is compared, so the first rule must be accepted silently and the second must
    // give exactly one message.
    EXPECT_EQ(day.messages.seen(), QStringList{QStringLiteral("Phone Rule already exist. Use modify rule.")});
    EXPECT_EQ(rulesListed, 1);

    // The description is left out of the condition, so a second phone rule would show as a second
    // row.
    const QList<QVariantList> saved = rows(QStringLiteral("select DESCRIPTION, RULE, ALWAYSMOVE, DISPLAYONSCREEN from "
                                                          "PNRRULE where CRS = 'Amadeus' and FIELDGROUP = 'Phone'"));
    // Stops here on an empty result, since first() needs at least one row.
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().at(0).toString(), QStringLiteral("Home phone"));
    EXPECT_EQ(saved.first().at(1).toString(), QStringLiteral("AP9-HOME"));
    // The test touches neither option, so both flags hold what a new rule starts with; "T" and "T"
    // joined compare as "TT".
    EXPECT_EQ(saved.first().at(2).toString() + saved.first().at(3).toString(), QStringLiteral("TT"));
}

// PNR Settings: Galileo sends through its interface with a 15-second timeout and a picked special key.
TEST_F(Journey, the_administrator_sets_galileos_entry_settings_and_picks_a_special_key)
{
    Day day;
    bool shown = false;
    QString picked;
    whenDialog(QStringLiteral("fmPNRSettings"), [&](QWidget *settings) {
        shown = true;
        chooseItem(child<QComboBox>(settings, QStringLiteral("cbCRS")), QStringLiteral("Galileo"));
        chooseItem(child<QComboBox>(settings, QStringLiteral("cbDelivery")), QStringLiteral("Use API"));
        typeInto(child<QSpinBox>(settings, QStringLiteral("edTimeout")), QStringLiteral("15"));

        // The picker opens from within the settings dialog, so its handler is registered here,
        // before the special keys button is clicked.
        whenDialog(QStringLiteral("fmPNRSymbol"), [&](QWidget *picker) {
            auto *grid = child<QTableWidget>(picker, QStringLiteral("grdSymbols"));
            // A failed ASSERT leaves only this handler, not the test; it keeps item(5, 7) from
            // being asked of a null grid.
            ASSERT_NE(grid, nullptr);
            // Row 5, column 7: code 32 + 5 * 32 + 7 = 199, the C with cedilla.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(5, 7)).center());
            screenshot(picker, QStringLiteral("pnrmaint_symbol"));
            click(child<QAbstractButton>(picker, QStringLiteral("btnOK")));
        });
        click(child<QAbstractButton>(settings, QStringLiteral("btnSpecialKeys")));
        EXPECT_TRUE(waitForGone(QStringLiteral("fmPNRSymbol")));
        // Read before OK closes the dialog. This is the character as the field shows it, while the
        // table keeps its code.
        picked = child<QLineEdit>(settings, QStringLiteral("edSpecialKeys"))->text();
        screenshot(settings, QStringLiteral("pnrmaint_settings"));
        click(child<QAbstractButton>(settings, QStringLiteral("btnOK")));
    });
    choose(*day.main, under(PnrDefaults, QStringLiteral("PNR Settings")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmPNRSettings")));
    ASSERT_TRUE(shown) << day.messages.seen().join(u'\n').toStdString();
    // Hexadecimal C7 is 12 * 16 + 7 = 199, the same code that the stored value is checked for
    // below.
    EXPECT_EQ(picked, QStringLiteral("\u00C7"));
    EXPECT_EQ(day.messages.seen(), QStringList());

    // The row is found by its number, so the CRS column is checked too, to prove that it is
    // Galileo's.
    const QList<QVariantList> saved = rows(QStringLiteral("select CRS, USECLIPBOARD, CRSCOMMTYPE, APOLLOTIMEOUT, "
                                                          "SPECIALKEYS from PNRSETTING where PNRSETTINGNO = 5"));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().at(0).toString(), QStringLiteral("Galileo"));
    // "Use API" is stored in two columns: USECLIPBOARD "F" and CRSCOMMTYPE "1", joined here as
    // "F1".
    EXPECT_EQ(saved.first().at(1).toString() + saved.first().at(2).toString(), QStringLiteral("F1"));
    EXPECT_EQ(saved.first().at(3).toInt(), 15);
    // Stored as the decimal code followed by a semicolon, not as the character itself.
    EXPECT_EQ(saved.first().at(4).toString(), QStringLiteral("199;"));
}

// Teskar Profiles PCCs: the agency's valid pseudo-city is listed, the retired one is kept but not shown.
TEST_F(Journey, the_administrator_sees_the_agencys_teskar_pseudo_cities)
{
    // Entries are parted by semicolons and their fields by commas. QDL1 with Y,Y is expected as
    // "QDL1/Yes"; OLD9 with N,N must not appear.
    const QString stored = QStringLiteral("QDL1,Y,Y;OLD9,N,N");
    const QString setting = QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 2070 and "
                                           "AGENCY_LINKNO = 1");
    QVariant before;
    // Serves both to set up and to restore: a null value deletes the row, any other value is
    // written to it.
    const auto writeList = [](const QVariant &list) {
        HomeInUse home;
        if (list.isNull()) {
            execute(QStringLiteral("delete from VELOR_SETTINGS where FIELDNO = 2070 and AGENCY_LINKNO = 1"));
            return;
        }
        // Matching on agency and field number updates a row that is already there instead of
        // adding a second one.
        execute(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
                               "values (2070, 'SPPCCINFO', :Value, 1) matching (AGENCY_LINKNO, FIELDNO)"),
                {{QStringLiteral("Value"), list}});
    };
    {
        // The synchronisation with Teskar Profiles, a service outside the program, writes the agency's list.
        HomeInUse home;
        // Must be read before the test's list is written, or the restore at the end would put back
        // the test's own value.
        before = value(setting);
    }
    writeList(stored);
    Day day;
    QStringList listed;
    bool okWaited = false;
    whenDialog(QStringLiteral("frmTeskarProfilePCCs"), [&](QWidget *pccs) {
        auto *grid = child<QTableView>(pccs, QStringLiteral("grdLookup"));
        // Without a grid the loop does not run, `listed` stays empty and the comparison below
        // fails instead of the test crashing.
        for (int row = 0; grid && row < grid->model()->rowCount(); ++row)
            listed << cellOf(grid, row, QStringLiteral("Teskar PCC")) + u'/' + cellOf(grid, row, QStringLiteral("Enabled"));
        screenshot(pccs, QStringLiteral("pnrmaint_teskar_pccs"));
        // The list is only shown: nothing changed, OK waits, and closing asks nothing.
        okWaited = !child<QAbstractButton>(pccs, QStringLiteral("btnOK"))->isEnabled();
        click(child<QAbstractButton>(pccs, QStringLiteral("btnCancel")));
    });
    choose(*day.main, under(ProfileDefaults, QStringLiteral("Teskar Profiles PCCs")));
    EXPECT_TRUE(waitForGone(QStringLiteral("frmTeskarProfilePCCs")));
    // Also covers a dialog that never opened, as the list would then be empty.
    EXPECT_EQ(listed, QStringList{QStringLiteral("QDL1/Yes")}) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(okWaited);
    EXPECT_EQ(day.messages.seen(), QStringList());
    // Compares the full text, so the retired entry must still be there although the dialog did not
    // list it.
    EXPECT_EQ(value(setting).toString(), stored) << "left as it was read";
    // Reached even when a check above fails, because they are EXPECTs and let the test run on to
    // this restore.
    writeList(before);
}

// Profile Address Defaults: new addresses start without marketing permission, as the next new client shows.
TEST_F(Journey, new_profile_addresses_start_without_marketing_permission)
{
    Day day;
    // Used twice, to change the default and to set it back. It waits for the dialog to close
    // before returning, since the handler refers to its local `shown` and to its parameters.
    const auto setDefault = [&](const QString &choice, const QString &shot) {
        bool shown = false;
        whenDialog(QStringLiteral("fmAddrDefs"), [&](QWidget *defaults) {
            shown = true;
            chooseItem(child<QComboBox>(defaults, QStringLiteral("cbMarketPerm")), choice);
            screenshot(defaults, shot);
            click(child<QAbstractButton>(defaults, QStringLiteral("btnOK")));
        });
        choose(*day.main, under(ProfileDefaults, QStringLiteral("Profile Address Defaults")));
        EXPECT_TRUE(waitForGone(QStringLiteral("fmAddrDefs")));
        EXPECT_TRUE(shown) << day.messages.seen().join(u'\n').toStdString();
    };
    setDefault(QStringLiteral("Not allow Marketing Permission (unchecked)"), QStringLiteral("pnrmaint_address_defaults"));
    // The unchecked choice is stored as "0", the checked one as "1".
    EXPECT_EQ(value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 2047 and AGENCY_LINKNO = 1"))
                  .toString(),
              QStringLiteral("0"));

    // The client is created after the default has changed, and the test never touches the
    // permission itself, so the stored value can come only from the default.
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Leisure Profile")});
    QWidget *entry = waitForShown(QStringLiteral("fmProfQuickEntryDSP"));
    ASSERT_NE(entry, nullptr) << day.messages.seen().join(u'\n').toStdString();
    typeInto(child<QLineEdit>(entry, QStringLiteral("edLastName")), QStringLiteral("Haverford"));
    typeInto(child<QLineEdit>(entry, QStringLiteral("edFirstName")), QStringLiteral("Ines"));
    typeInto(child<QLineEdit>(entry, QStringLiteral("edAddress1")), QStringLiteral("4 Quay Road"));
    click(button(entry, QStringLiteral("Next")));
    click(button(entry, QStringLiteral("OK")));
    QWidget *profile = waitForShown(QStringLiteral("fmProfileDSP"));
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    // list() joins the values of all matching addresses with commas, so "N" means exactly one
    // address without permission; two would give "N,N".
    EXPECT_EQ(value(QStringLiteral("select list(a.PERMITMARKET) from ADDRESS a join PROFILE p on p.PROFILENO = "
                                   "a.PROFILE_LINKNO where p.LASTNAME = 'Haverford'"))
                  .toString(),
              QStringLiteral("N"));

    // The agency goes back to its usual default.
    setDefault(QStringLiteral("Allow Marketing Permission (checked)"), QStringLiteral("pnrmaint_address_defaults_again"));
    EXPECT_EQ(value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 2047 and AGENCY_LINKNO = 1"))
                  .toString(),
              QStringLiteral("1"));
}
