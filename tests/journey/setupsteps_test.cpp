// What a new agency finds set up: its default mailing label, shown in Global Defaults > General Setup >
// Labels and used by Merge To > Labels at once; and where a supplier command has no provider, its message
// names the set-up window that adds one.

#include "agentsday.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace journey;

namespace {

// The second test types this name into the quick entry, binds it in the database check and picks
// the vendor by its first seven letters, so a change here must keep a distinctive start.
const QString NewVendor = QStringLiteral("Harbour Coaches");

} // namespace

// Follows one default layout through three places: the LABELS table, the label set-up window and a
// printed label. Both windows are left without choosing a layout, so the label printed at the end
// depends on the stored default.
TEST_F(Journey, the_agencys_default_label_is_in_label_setup_and_merge_to_labels_prints_with_it)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    // The row is kept because the same client is clicked again further down, after the label
    // set-up has come and gone. A negative row means the client was not found.
    const int row = findClientInLevel1(manager);
    ASSERT_GE(row, 0);
    // The layout the agency started with: the stock sheet, not one a window made.
    EXPECT_EQ(value(QStringLiteral("select list(LBLNAME || ' ' || LBLCUSTOM || LBLRPPNAME) from LABELS "
                                   "where DEFAULTLBL = 'T'"))
                  .toString(),
              QStringLiteral("Avery 5160 FlbAV5160"));

    // Set inside the handler, which has to be in place before the menu choice opens the window.
    bool shown = false;
    whenDialog(QStringLiteral("fmLabelSetup"), [&shown](QWidget *setup) {
        shown = true;
        EXPECT_EQ(child<QComboBox>(setup, QStringLiteral("cbLabelName"))->currentText(), QStringLiteral("Avery 5160"));
        auto *tabs = child<QTabWidget>(setup, QStringLiteral("pcLabel"));
        chooseTab(tabs, QStringLiteral("Options"));
        auto *isDefault = child<QCheckBox>(setup, QStringLiteral("cbSetAsDefault"));
        EXPECT_TRUE(isDefault->isChecked());
        // Ticked but disabled: the default cannot be unticked here, it changes when another layout
        // is made the default.
        EXPECT_FALSE(isDefault->isEnabled());
        chooseTab(tabs, QStringLiteral("Field Layout"));
        EXPECT_TRUE(child<QPlainTextEdit>(setup, QStringLiteral("mFields"))->toPlainText().startsWith(
            QStringLiteral("{Name}\n")));
        // Cancel leaves the layouts as they were, which the count at the end of the test relies
        // on.
        click(child<QPushButton>(setup, QStringLiteral("bCancel")));
    });
    choose(*day.main, {QStringLiteral("Global Defaults"), QStringLiteral("General Setup"), QStringLiteral("Labels")});
    // Without this wait the expectations inside the handler could be skipped unnoticed, because a
    // window that never opened is also gone.
    ASSERT_TRUE(waitUntil([&shown] { return shown; }));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmLabelSetup")));

    // The client's label from the Profile Manager's results, with that layout.
    clickRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), row);
    // Limits the merge to the clicked row, hence the label count of 1 below. No layout is picked
    // here, so the default has to apply.
    whenDialog(QStringLiteral("fmLabelDialog"), [](QWidget *dialog) {
        click(child<QRadioButton>(dialog, QStringLiteral("rbSelected")));
        click(child<QAbstractButton>(dialog, QStringLiteral("bOK")));
    });
    choose(*day.main, {QStringLiteral("Merge To"), QStringLiteral("Labels")});
    QWidget *report = waitForShown(QStringLiteral("fmLabelRep"));
    ASSERT_NE(report, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(child<QLabel>(report, QStringLiteral("lLabelCount"))->text(), QStringLiteral("1"));
    const QString saved = saveReportAsPdf(report, QStringLiteral("kv-journey-label-default"));
    const QString printed = pdfText(saved);
    QFile::remove(saved);
    EXPECT_TRUE(printed.contains(Client.address)) << printed.toStdString();
    EXPECT_EQ(day.messages.seen(), QStringList());
    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmLabelRep")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from LABELS where DEFAULTLBL = 'T'")).toInt(), 1);
}

// The vendor is entered, confirmed in the database as having no provider, and then used in a
// reservation whose Supplier button must answer with a message instead of the wizard. The
// reservation is discarded at the end, while the vendor stays stored.
TEST_F(Journey, tide_wire_for_a_vendor_without_providers_names_where_the_vendor_gets_them)
{
    Day day(AgentLogin, AgentFirstPassword);
    // A vendor the agent enters today, which no supplier provider knows yet.
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Vendor Profile")});
    QWidget *entry = waitForShown(QStringLiteral("fmProfQuickEntryDSP"));
    ASSERT_NE(entry, nullptr) << day.messages.seen().join(u'\n').toStdString();
    typeInto(child<QLineEdit>(entry, QStringLiteral("edProfileName")), NewVendor);
    click(button(entry, QStringLiteral("Next")));
    click(button(entry, QStringLiteral("OK")));
    QWidget *vendor = waitForShown(QStringLiteral("fmProfileDSP"));
    ASSERT_NE(vendor, nullptr) << day.messages.seen().join(u'\n').toStdString();
    // Where the message below sends the agent: the vendor's General tab assigns its providers.
    QAbstractButton *providers = button(vendor, QStringLiteral("Tide Wire Providers"));
    ASSERT_NE(providers, nullptr);
    // isVisibleTo disregards whether the vendor window itself is showing, but a button on a tab
    // page that is not in front would still fail. The agent must therefore find it without
    // changing tabs.
    EXPECT_TRUE(providers->isVisibleTo(vendor) && providers->isEnabled());
    click(child<QAbstractButton>(vendor, QStringLiteral("btnCancel")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));
    // Exactly 1 proves two things at once: the vendor was stored although its profile was closed
    // with Cancel, and it has no provider row. A vendor with a provider would give 0, a second one
    // of the same name without providers 2.
    EXPECT_EQ(value(QStringLiteral("select count(*) from PROFILE P where P.PROFILETYPE_LINKCODE = 'V' and P.NAME = :NAME "
                                   "and not exists (select 1 from VENDORTIDEWIRE V where V.PROFILE_LINKNO = P.PROFILENO)"),
                    {{QStringLiteral("NAME"), NewVendor}})
                  .toInt(),
              1);
    // Taken before the reservation window opens and compared at the end, so the test does not
    // depend on how many reservations the database already holds.
    const int reservationsBefore = value(QStringLiteral("select count(*) from RESCARDRESERVATION")).toInt();

    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Reservations"));
    // The button is looked up inside the Reservations frame, so one of the same name elsewhere in
    // the res card cannot be taken for it.
    click(child<QAbstractButton>(child<QWidget>(rescard, QStringLiteral("frResReservations")), QStringLiteral("btnAdd")));
    QWidget *reservation = waitForShown(QStringLiteral("fmReservation"));
    ASSERT_NE(reservation, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseItem(child<QComboBox>(reservation, QStringLiteral("cbTravelCat")), QStringLiteral("Air"));
    // Types just "Harbour", the first seven letters; the next check shows that the pick filled in
    // the full name "Harbour Coaches".
    pickProfile(child<QLineEdit>(reservation, QStringLiteral("vlVendor")), NewVendor.left(7));
    EXPECT_EQ(child<QLineEdit>(reservation, QStringLiteral("vlVendor"))->text(), NewVendor);

    // Its Supplier button: no wizard, and the message names where the vendor's providers are assigned.
    day.messages.clear();
    // Expected to stay false. Should the wizard open after all, the handler rejects it, so the
    // test goes on to report the failure instead of waiting on an open dialog.
    bool wizard = false;
    whenDialog(QStringLiteral("fmTidewireOptions"), [&wizard](QWidget *options) {
        wizard = true;
        static_cast<QDialog *>(options)->reject();
    });
    click(button(reservation, QStringLiteral("Supplier")));
    EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Vendor is not assigned to any Tide Wire Provider.")))
        << day.messages.seen().join(u'\n').toStdString();
    // The wait above matches on the first sentence alone. This compares the whole list, cleared
    // just before the click, so different wording or a second message fails.
    EXPECT_EQ(day.messages.seen(),
              QStringList{QStringLiteral("Vendor is not assigned to any Tide Wire Provider. Assign it one with Tide "
                                         "Wire Providers on the General tab of the vendor's profile.")});
    // Checked after the message has arrived, since straight after the click a false flag would
    // prove little.
    EXPECT_FALSE(wizard) << "the supplier wizard opened without a provider";

    // Nothing of it is kept: the reservation and the res card close without saving.
    day.messages.answerWith(QStringLiteral("Save"), QMessageBox::No);
    click(child<QAbstractButton>(reservation, QStringLiteral("bCancel")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmReservation")));
    // Looked up afresh by name, which also proves that the res card is showing again once the
    // reservation has closed.
    QWidget *back = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(back, nullptr);
    click(child<QAbstractButton>(back, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDRESERVATION")).toInt(), reservationsBefore);
}
