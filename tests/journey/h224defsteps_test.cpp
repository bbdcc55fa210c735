// The administrator sets the values new records start with and the agency's invoice and tax defaults from
// Global Defaults > Profile Defaults and Res Card Defaults: a new profile takes the interface ID format she
// chose, and each window shows again what it stored. Each step puts the defaults back as it found them.

#include "agentsday.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>

using namespace journey;

namespace {

const QStringList ProfileDefaultsMenu{QStringLiteral("Global Defaults"), QStringLiteral("Profile Defaults")};
const QStringList ResCardDefaultsMenu{QStringLiteral("Global Defaults"), QStringLiteral("Res Card Defaults")};

// Opens the window `name` from `path`, lets `act` work in it and waits until it is gone; false when it did not
// come or stayed.
bool inWindow(Day &day, const QStringList &path, const QString &name, const std::function<void(QWidget *)> &act)
{
    // Unlike a helper that presses OK itself, this leaves closing to `act`: it must end with OK,
    // Cancel or close(), or the wait for the window to go fails.
    return inMenuDialog(*day.main, path, name, act);
}

// Built from ProfileDefaultsMenu when the program starts. Constants in one source file are
// initialised in the order they are written, so this one must stay below the list it extends.
const QStringList NewProfileDefaults =
    ProfileDefaultsMenu + QStringList{QStringLiteral("Default Field Values for New Profiles")};

// The ASSERT ends only this function, or only the lambda when it fails inside it, and the calling
// test goes on. That is why the callers read IFIDFORMATIDX from the table after each call.
void chooseInterfaceIDFormat(Day &day, const QString &format)
{
    ASSERT_TRUE(inWindow(day, NewProfileDefaults, QStringLiteral("fmNewProfFieldDefs"), [&](QWidget *dialog) {
        chooseTab(child<QTabWidget>(dialog, QStringLiteral("pcDefaults")), QStringLiteral("Interface ID"));
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbInterfaceIDFormat")), format);
        click(child<QAbstractButton>(dialog, QStringLiteral("btnOk")));
    })) << day.messages.seen().join(u'\n').toStdString();
}

QString setting(int number)
{
    return value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = :NO"),
                 {{QStringLiteral("NO"), number}})
        .toString();
}

} // namespace

TEST_F(Journey, a_new_leisure_profile_takes_the_interface_id_format_set_in_the_new_profile_defaults)
{
    Day day;
    chooseInterfaceIDFormat(day, QStringLiteral("<PROFILENO>"));
    // The table holds the position of the format and not its text: "<PROFILENO>" is stored as 3.
    // The query takes the row with the lowest NEWPROFDEFNO.
    EXPECT_EQ(value("select IFIDFORMATIDX from NEWPROFDEFAULT order by NEWPROFDEFNO rows 1").toInt(), 3);
    EXPECT_EQ(day.messages.seen(), QStringList());

    choose(*day.main, {QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Leisure Profile")});
    QWidget *entry = waitForShown(QStringLiteral("fmProfQuickEntryDSP"));
    ASSERT_NE(entry, nullptr) << day.messages.seen().join(u'\n').toStdString();
    typeInto(child<QLineEdit>(entry, QStringLiteral("edLastName")), QStringLiteral("Okafor"));
    typeInto(child<QLineEdit>(entry, QStringLiteral("edFirstName")), QStringLiteral("Ada"));
    click(button(entry, QStringLiteral("Next")));
    click(button(entry, QStringLiteral("OK")));
    QWidget *profile = waitForShown(QStringLiteral("fmProfileDSP"));
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    const QList<QVariantList> saved = rows(QStringLiteral("select PROFILENO, INTERFACEID from PROFILE where LASTNAME = "
                                                          "'Okafor' and FIRSTNAME = 'Ada'"));
    // Exactly one Ada Okafor may exist, or it would be unclear which row this step made. The
    // profile is not deleted afterwards, so a second run against the same data would find two and
    // stop here.
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().at(1).toString(), saved.first().at(0).toString())
        << "the interface ID is the profile number";
    click(child<QAbstractButton>(profile, QStringLiteral("btnCancel")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmProfileDSP")));

    // Shown again as stored, then no format again: the other steps make profiles without one.
    QString shown;
    ASSERT_TRUE(inWindow(day, NewProfileDefaults, QStringLiteral("fmNewProfFieldDefs"), [&](QWidget *dialog) {
        shown = child<QComboBox>(dialog, QStringLiteral("cbInterfaceIDFormat"))->currentText();
        // Cancel, because this visit only reads the box; the format is taken back by the separate
        // call below.
        click(child<QAbstractButton>(dialog, QStringLiteral("btnCancel")));
    }));
    EXPECT_EQ(shown, QStringLiteral("<PROFILENO>"));
    chooseInterfaceIDFormat(day, QString());
    EXPECT_EQ(value("select IFIDFORMATIDX from NEWPROFDEFAULT order by NEWPROFDEFNO rows 1").toInt(), 0);
    EXPECT_EQ(day.messages.seen(), QStringList());
}

// Three visits to the same window, and each one toggles the same box, so each depends on the state
// the one before left: unsaved, then saved as Y, then saved as N.
TEST_F(Journey, the_res_card_defaults_ask_before_closing_unsaved_and_store_what_ok_saves)
{
    Day day;
    const QStringList path = ResCardDefaultsMenu + QStringList{QStringLiteral("Default Field Values for Res Cards")};
    const QString filter = QStringLiteral("ckFilterVendor");
    // A change closed with the window's close box asks first; No keeps nothing.
    day.messages.answerWith(QStringLiteral("Save changes before closing?"), QMessageBox::No);
    ASSERT_TRUE(inWindow(day, path, QStringLiteral("fmNewRescardFieldDefs"), [&](QWidget *dialog) {
        chooseTab(child<QTabWidget>(dialog, QStringLiteral("pcDefaults")), QStringLiteral("Reservation"));
        click(child<QCheckBox>(dialog, filter));
        // close() takes the way of the window's close box and not of a button, which is what
        // brings up the question. The answer was set beforehand because the question comes during
        // this call.
        dialog->close();
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(day.messages.seen().contains(QStringLiteral("Save changes before closing?")));
    EXPECT_EQ(value("select count(*) from NEWRESCARDDEFAULT where FILTERVENDORPROF = 'Y'").toInt(), 0);

    // Forgets the question from the first visit; otherwise the check below that saving with OK
    // shows no message would fail.
    day.messages.clear();
    ASSERT_TRUE(inWindow(day, path, QStringLiteral("fmNewRescardFieldDefs"), [&](QWidget *dialog) {
        chooseTab(child<QTabWidget>(dialog, QStringLiteral("pcDefaults")), QStringLiteral("Reservation"));
        click(child<QCheckBox>(dialog, filter));
        click(child<QAbstractButton>(dialog, QStringLiteral("btnOK")));
    }));
    EXPECT_EQ(value("select FILTERVENDORPROF from NEWRESCARDDEFAULT").toString(), QStringLiteral("Y"));
    EXPECT_EQ(day.messages.seen(), QStringList());

    // Shown again as stored, then taken back.
    bool shownTicked = false;
    ASSERT_TRUE(inWindow(day, path, QStringLiteral("fmNewRescardFieldDefs"), [&](QWidget *dialog) {
        // Read before the click further down, which would turn the stored tick into its opposite.
        shownTicked = child<QCheckBox>(dialog, filter)->isChecked();
        chooseTab(child<QTabWidget>(dialog, QStringLiteral("pcDefaults")), QStringLiteral("Reservation"));
        click(child<QCheckBox>(dialog, filter));
        click(child<QAbstractButton>(dialog, QStringLiteral("btnOK")));
    }));
    EXPECT_TRUE(shownTicked);
    EXPECT_EQ(value("select FILTERVENDORPROF from NEWRESCARDDEFAULT").toString(), QStringLiteral("N"));
}

TEST_F(Journey, the_invoice_and_tax_defaults_are_stored_from_their_windows_and_shown_again)
{
    Day day;
    const QStringList invoices = ResCardDefaultsMenu + QStringList{QStringLiteral("Default Field Values for Invoices")};
    // The starting value is kept because the box is toggled and not set, so the step works whether
    // it was on or off.
    const QString cashBefore = setting(2032);
    ASSERT_TRUE(inWindow(day, invoices, QStringLiteral("fmInvoiceDefault"), [&](QWidget *dialog) {
        auto *cash = child<QCheckBox>(dialog, QStringLiteral("ckCash"));
        click(cash);
        click(child<QAbstractButton>(dialog, QStringLiteral("btnOK")));
    })) << day.messages.seen().join(u'\n').toStdString();
    const QString cashAfter = setting(2032);
    // A stored Y must have become N; everything else, an empty value included, counts as off and
    // must have become Y.
    EXPECT_EQ(cashAfter, cashBefore == u"Y" ? QStringLiteral("N") : QStringLiteral("Y"));
    bool shown = false;
    ASSERT_TRUE(inWindow(day, invoices, QStringLiteral("fmInvoiceDefault"), [&](QWidget *dialog) {
        auto *cash = child<QCheckBox>(dialog, QStringLiteral("ckCash"));
        shown = cash->isChecked();
        click(cash);
        click(child<QAbstractButton>(dialog, QStringLiteral("btnOK")));
    }));
    EXPECT_EQ(shown, cashAfter == u"Y");
    // Both sides are reduced to on or off before they are compared. If the setting was empty at
    // first, the two toggles take it to Y and then N, which differs as text but is off again.
    EXPECT_EQ(setting(2032) == u"Y", cashBefore == u"Y");

    // Tax 1: a rate typed with three decimals is kept in whole hundredths; then the stored values go back.
    const QStringList taxes = ResCardDefaultsMenu + QStringList{QStringLiteral("Tax and Commission Defaults")};
    // These live outside the lambda because the first visit fills them and the second types them
    // back.
    QString codeBefore;
    QString rateBefore;
    ASSERT_TRUE(inWindow(day, taxes, QStringLiteral("fmTaxDefaults"), [&](QWidget *dialog) {
        auto *code = child<QLineEdit>(dialog, QStringLiteral("eTax1Code"));
        auto *rate = child<QLineEdit>(dialog, QStringLiteral("dTax1Rate"));
        codeBefore = code->text();
        rateBefore = rate->text();
        // The field is emptied first so that the typed text replaces the old code and is not added
        // to it.
        code->clear();
        typeInto(code, QStringLiteral("ST"));
        rate->clear();
        // 7.255 percent is 725.5 hundredths, which is rounded up and stored as 726.
        typeInto(rate, QStringLiteral("7.255"));
        click(child<QAbstractButton>(dialog, QStringLiteral("bOK")));
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(setting(14), QStringLiteral("ST"));
    EXPECT_EQ(setting(18), QStringLiteral("726"));
    QString shownRate;
    ASSERT_TRUE(inWindow(day, taxes, QStringLiteral("fmTaxDefaults"), [&](QWidget *dialog) {
        auto *code = child<QLineEdit>(dialog, QStringLiteral("eTax1Code"));
        auto *rate = child<QLineEdit>(dialog, QStringLiteral("dTax1Rate"));
        shownRate = rate->text();
        code->clear();
        typeInto(code, codeBefore);
        rate->clear();
        typeInto(rate, rateBefore);
        click(child<QAbstractButton>(dialog, QStringLiteral("bOK")));
    }));
    // The way back from the table: the stored 726 is shown as 7.26, so the third decimal that was
    // typed is gone for good.
    EXPECT_EQ(shownRate, QStringLiteral("7.26"));
    EXPECT_EQ(setting(14), codeBefore);
    EXPECT_EQ(day.messages.seen(), QStringList());
}
