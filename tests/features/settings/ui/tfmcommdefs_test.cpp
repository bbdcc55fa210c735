/*
 * Fills the dialog's fields as a user would, presses OK or Cancel, and compares the rows of
 * VELOR_SETTINGS with what was entered. A shared table of controls pairs an accessor with a
 * setting number and a sample text, and both the round-trip and the Cancel test walk it. Forms are
 * opened through open(), which reloads the settings beforehand, so rows seeded with store() have
 * to be written before that call. Other tests look at the warning label, the zero check on the
 * country code and a save the database refuses.
 */
#include "features/settings/ui/tfmcommdefs.h"

#include "agencysettingsformfixture.h"
#include "ui/kspenviron.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using PermissionKind = TfmCommDefs::PermissionKind;

// One control of the form, the setting it is stored in and the text typed or chosen there.
struct StoredControl
{
    const char *name;
    int setting;
    QString stored;
    std::function<void(TfmCommDefs &, const QString &)> put;
    std::function<QString(const TfmCommDefs &)> shown;
};

// Both lambdas capture the accessor and not a widget, so one entry can fill the first form and
// later read the reopened one.
StoredControl edit(const char *name, int setting, const char *text, QLineEdit *(TfmCommDefs::*control)() const)
{
    return {name, setting, QString::fromUtf8(text),
            [control](TfmCommDefs &form, const QString &value) {
                QLineEdit *edit = (form.*control)();
                // A fresh agency already shows texts such as "Phone" here, and typed keys are
                // added to what the field holds.
                edit->clear();
                QTest::keyClicks(edit, value);
            },
            [control](const TfmCommDefs &form) { return (form.*control)()->text(); }};
}

// The position travels as text: 1 is stored as "1", put() turns it back into index 1, and shown()
// gives "1" again, which is also the text expected in the table.
StoredControl permission(const char *name, int setting, int position, PermissionKind kind)
{
    return {name, setting, QString::number(position),
            [kind](TfmCommDefs &form, const QString &value) { form.Permission(kind)->setCurrentIndex(value.toInt()); },
            [kind](const TfmCommDefs &form) { return QString::number(form.Permission(kind)->currentIndex()); }};
}

const std::vector<StoredControl> &storedControls()
{
    // The list is built at the first call and then shared. Neighbouring permissions alternate
    // between 0 and 1, so a form that mixed up two neighbours would store the wrong values.
    static const std::vector<StoredControl> controls{
        edit("area code", 32, "416", &TfmCommDefs::edAC),
        edit("country code", 33, "44", &TfmCommDefs::edCC),
        edit("phone description", 2025, "Mobile", &TfmCommDefs::edPhone),
        edit("fax description", 2018, "Office Fax", &TfmCommDefs::edFAX),
        edit("e-mail description", 2016, "Personal Mail", &TfmCommDefs::edEmail),
        edit("web site description", 2029, "Home Page", &TfmCommDefs::edWeb),
        edit("social media description", 2055, "Instagram", &TfmCommDefs::edSocialMedia),
        permission("phone permission", 2041, 0, TfmCommDefs::PhonePermission),
        permission("fax permission", 2042, 1, TfmCommDefs::FaxPermission),
        permission("e-mail permission", 2043, 0, TfmCommDefs::EmailPermission),
        permission("social media permission", 2057, 1, TfmCommDefs::SocialMediaPermission),
    };
    return controls;
}

} // namespace

class TfmCommDefsTest : public AgencySettingsFormFixture<TfmCommDefs>
{
protected:
    TfmCommDefs &open(bool syncCopy = false)
    {
        m_settings->LoadVelorSettings();
        return showForm(syncCopy);
    }

    // Every marketing permission stored as "Not allow".
    static void storeNoPermissions()
    {
        for (int number : {2041, 2042, 2043, 2057})
            store(number, QStringLiteral("0"));
    }

    static int settingRows()
    {
        // An insert changes this count but an update of an existing row does not, so a test that
        // must rule out an update has to read the value as well.
        return value("select count(*) from VELOR_SETTINGS").toInt();
    }
};

TEST_F(TfmCommDefsTest, EachControlIsStoredInItsSettingAtOkAndShownAgainOnReopening)
{
    TfmCommDefs &form = open();
    for (const StoredControl &control : storedControls())
        control.put(form, control.stored);
    form.bOK()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(m_messages.shown, QStringList());
    for (const StoredControl &control : storedControls()) {
        SCOPED_TRACE(control.name);
        EXPECT_EQ(setting(control.setting), control.stored);
    }
    // The settings reloaded after the save: what the rest of the program reads is the stored value.
    EXPECT_EQ(m_agency.DefCountryCode(), QStringLiteral("44"));
    EXPECT_EQ(m_agency.GlobalDefPhoneDesc(), QStringLiteral("Mobile"));
    EXPECT_EQ(m_agency.DefFAXMarkPerm(), 1);

    TfmCommDefs &again = open();
    for (const StoredControl &control : storedControls()) {
        SCOPED_TRACE(control.name);
        // Showing is checked apart from saving: a form that saved under the right number but
        // loaded from another would pass the loop above and fail here.
        EXPECT_EQ(control.shown(again), control.stored);
    }
}

TEST_F(TfmCommDefsTest, AFreshAgencyShowsTheDefaultDescriptionsWithMarketingAllowedAndNoWebSitePermission)
{
    TfmCommDefs &form = open();
    EXPECT_EQ(form.edPhone()->text(), QStringLiteral("Phone"));
    EXPECT_EQ(form.edFAX()->text(), QStringLiteral("FAX"));
    EXPECT_EQ(form.edEmail()->text(), QStringLiteral("E-mail"));
    EXPECT_EQ(form.edWeb()->text(), QStringLiteral("Web Site"));
    EXPECT_EQ(form.edSocialMedia()->text(), QString());
    // PermissionKinds is used as the number of kinds, so the loop runs from 0 to PermissionKinds -
    // 1 and covers a kind added later without a change here.
    for (int kind = 0; kind < TfmCommDefs::PermissionKinds; ++kind) {
        QComboBox *dropDown = form.Permission(PermissionKind(kind));
        EXPECT_EQ(dropDown->currentIndex(), 1) << dropDown->objectName().toStdString();
        EXPECT_EQ(dropDown->count(), 2);
        EXPECT_EQ(dropDown->itemText(0), QStringLiteral("Not allow Marketing Permission (unchecked)"));
        EXPECT_EQ(dropDown->itemText(1), QStringLiteral("Allow Marketing Permission (checked)"));
    }
    EXPECT_EQ(form.findChildren<QComboBox *>().size(), TfmCommDefs::PermissionKinds) << "none for the web site";
    EXPECT_TRUE(form.lbWarning()->isVisible());

    // Nothing was edited, yet OK turns the defaults on show into stored rows: 2029 gets "Web Site"
    // and 2041 gets "1".
    form.bOK()->click();
    EXPECT_EQ(setting(2029), QStringLiteral("Web Site"));
    EXPECT_EQ(setting(2041), QStringLiteral("1"));
}

TEST_F(TfmCommDefsTest, CancelStoresNothing)
{
    const int before = settingRows();
    TfmCommDefs &form = open();
    const int loaded = settingRows(); // the first load adds the rows every agency has
    // The baseline for Cancel is the count after loading; the one from before would make rows
    // added by the load look as if Cancel had stored them.
    ASSERT_GE(loaded, before);
    for (const StoredControl &control : storedControls())
        control.put(form, control.stored);
    form.bCancel()->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(settingRows(), loaded);
    for (int number : {32, 33, 2025, 2041}) {
        EXPECT_EQ(value(QStringLiteral("select count(*) from VELOR_SETTINGS where FIELDNO = %1").arg(number)).toInt(),
                  0)
            << number;
    }
}

TEST_F(TfmCommDefsTest, ASynchronisedCopyShowsTheDefaultsReadOnlyAndCannotStoreThem)
{
    store(33, QStringLiteral("1"));
    TfmCommDefs &form = open(true);
    EXPECT_EQ(form.edCC()->text(), QStringLiteral("1"));
    for (QLineEdit *edit : form.findChildren<QLineEdit *>()) {
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(edit->palette().color(QPalette::Base), ReadOnlyColor());
    }
    for (QComboBox *dropDown : form.findChildren<QComboBox *>())
        EXPECT_FALSE(dropDown->isEnabled()) << dropDown->objectName().toStdString();
    EXPECT_FALSE(form.bOK()->isEnabled());
    const int rows = settingRows();
    // click() does nothing on a disabled button, so the handler is called directly to show that it
    // refuses the save by itself.
    form.OkClicked();
    EXPECT_EQ(settingRows(), rows);
    EXPECT_EQ(setting(33), QStringLiteral("1"));
    EXPECT_EQ(value("select count(*) from VELOR_SETTINGS where FIELDNO = 32").toInt(), 0);
}

TEST_F(TfmCommDefsTest, TheWarningShowsWhileAnyKindAllowsMarketingAndTheFormGrowsByItsHeight)
{
    // With the four permissions at 0, the one switched on in a pass is the sole reason for the
    // warning.
    storeNoPermissions();
    for (int kind = 0; kind < TfmCommDefs::PermissionKinds; ++kind) {
        // No pass presses OK, so the stored zeros stay and the next form opens without the warning
        // again.
        TfmCommDefs &form = open();
        SCOPED_TRACE(form.Permission(PermissionKind(kind))->objectName().toStdString());
        EXPECT_FALSE(form.lbWarning()->isVisible());
        const QSize without = form.size();
        const QRect codesWithout = form.edCC()->geometry();

        form.Permission(PermissionKind(kind))->setCurrentIndex(1);
        // Size and positions are read after pending events have run, because a layout may be
        // recalculated through a posted event.
        QApplication::processEvents();
        EXPECT_TRUE(form.lbWarning()->isVisible());
        // The label brings one layout gap with it: with a height of 40 and a spacing of 6, the
        // form has to grow by 46.
        const int warningHeight = form.lbWarning()->height() + form.layout()->spacing();
        EXPECT_GT(form.lbWarning()->height(), 0);
        EXPECT_EQ(form.size(), QSize(without.width(), without.height() + warningHeight));
        // QRect::bottom() is top + height - 1, hence the + 1. A label at top 10 with height 40
        // ends at 49, the next free line is 50, and a spacing of 6 puts the codes at 56 plus their
        // former offset.
        EXPECT_EQ(form.edCC()->mapTo(&form, QPoint()).y(),
                  form.lbWarning()->geometry().bottom() + 1 + form.layout()->spacing() + codesWithout.top())
            << "the codes move down below the warning";

        form.Permission(PermissionKind(kind))->setCurrentIndex(0);
        QApplication::processEvents();
        EXPECT_FALSE(form.lbWarning()->isVisible());
        EXPECT_EQ(form.size(), without);
    }
}

TEST_F(TfmCommDefsTest, ACountryCodeStartingWithZeroIsReportedWhenLeftYetOkStoresIt)
{
    TfmCommDefs &form = open();
    // The check runs when the field loses the focus, and QApplication::focusWidget() needs an
    // active window to report one.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.edCC()->setFocus();
    QTest::keyClicks(form.edCC(), QStringLiteral("01"));
    QTest::keyClick(form.edCC(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(m_messages.errors, QStringList{QStringLiteral("Country Code cannot start with 0.")});
    EXPECT_EQ(QApplication::focusWidget(), form.edCC()) << "the country code has the focus again";

    form.edCC()->setText(QStringLiteral("1"));
    QTest::keyClick(form.edCC(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), form.edCC());
    EXPECT_EQ(m_messages.errors.size(), 1) << "a code not starting with 0 leaves quietly";

    form.edCC()->setFocus();
    form.edCC()->setText(QStringLiteral("01"));
    // Return accepts the dialog from inside the field, and the code is stored as text, so "01"
    // keeps its zero.
    QTest::keyClick(form.edCC(), Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(setting(33), QStringLiteral("01"));
}

TEST_F(TfmCommDefsTest, ARefusedSaveSaysWhyKeepsTheFormOpenAndLeavesNothingPending)
{
    run("create exception E_SETTING_REFUSED 'The settings are locked.'");
    // The trigger refuses a single row, 32 with '999'. The other settings would pass on their own,
    // so their absence afterwards shows that the save was undone as a whole.
    run("create trigger VELOR_SETTINGS_REFUSE for VELOR_SETTINGS before insert or update as begin if (new.FIELDNO = "
        "32 and new.FIELDSTRVALUE = '999') then exception E_SETTING_REFUSED; end");
    TfmCommDefs &form = open();
    form.edAC()->setText(QStringLiteral("999"));
    form.bOK()->click();
    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_TRUE(m_messages.errors.first().startsWith(QStringLiteral("Error Saving changes.  Reason: ")))
        << m_messages.errors.first().toStdString();
    EXPECT_TRUE(m_messages.errors.first().contains(QStringLiteral("The settings are locked.")));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(value("select count(*) from VELOR_SETTINGS where FIELDNO in (32, 33, 2057)").toInt(), 0)
        << "the eleven settings are one apply";

    // The next save of another setting carries none of the refused ones; OK again stores them all.
    m_settings->ModifyVelorSettings(2046, QStringLiteral("1"), true);
    EXPECT_EQ(value("select count(*) from VELOR_SETTINGS where FIELDNO in (32, 33, 2057)").toInt(), 0);
    form.edAC()->setText(QStringLiteral("212"));
    form.bOK()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted) << m_messages.errors.join(u'\n').toStdString();
    EXPECT_EQ(setting(32), QStringLiteral("212"));
    EXPECT_EQ(setting(2057), QStringLiteral("1"));
    // The form goes before the settings, both go before the connection is closed, and the trigger
    // is dropped before the exception because it refers to it.
    m_form.reset();
    m_settings.reset();
    disconnectClient(); // the session's attachment lets go of the trigger
    run("drop trigger VELOR_SETTINGS_REFUSE");
    run("drop exception E_SETTING_REFUSED");
}

TEST_F(TfmCommDefsTest, Screenshots)
{
    store(33, QStringLiteral("1"));
    store(32, QStringLiteral("416"));
    storeNoPermissions();
    TfmCommDefs &form = open();
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    QApplication::processEvents();
    EXPECT_LE(form.height(), 800);
    form.grab().save(QStringLiteral(KV_SHOTS_DIR "/commdefs_nowarning.png"));
    // One permission is enough to bring up the warning, which makes this the taller of the two
    // pictures.
    form.Permission(TfmCommDefs::EmailPermission)->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_LE(form.height(), 800);
    EXPECT_LE(form.width(), 1280);
    form.grab().save(QStringLiteral(KV_SHOTS_DIR "/commdefs_warning.png"));
}
