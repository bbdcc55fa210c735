/*
 * Checks the dialog for the default service fee vendor and amount, which are kept as text in
 * VELOR_SETTINGS under field numbers 2014 and 2015. The vendor is typed by name and stored as its
 * profile number; the amount is typed as a decimal and stored in hundredths. Tests place settings
 * with store(), call open(), which reloads the settings module before showing the form, and read
 * the result with setting() and stored(). Closing with changes asks first, and a vendor name that
 * cannot be matched stops the whole save.
 */
#include "features/settings/ui/tfmservicefee.h"

#include "client/clientmodulefixture.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"
#include "ui/usertyping.h"
#include "ui/tvlprofileedit.h"
#include "ui/velorctl.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Profile number and name belong together: SetUpTestSuite inserts them as one vendor, so typing
// the name must store "30".
const qint64 FeeVendorNo = 30;
const QString FeeVendorName = QStringLiteral("Harbour Cruises");
const QString VanishedVendorMessage =
    QStringLiteral("Invalid Profile Number\r\nThe Default Service Fee Vendor no longer exists. Please select another "
                   "Default Service Fee Vendor.");

} // namespace

class TfmServiceFeeTest : public ClientModuleFixture
{
protected:
    // The profiles are inserted once for all tests, since no test changes them. The base call
    // comes first because the inserts need its database.
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, 'V', '%2', 1)")
                .arg(FeeVendorNo)
                .arg(FeeVendorName));
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
            "values (31, 'I', 'Harbour, Ina', 1)");
    }

    void SetUp() override
    {
        // Both settings are removed so that a test starts with nothing stored, whatever the
        // previous one saved.
        run("delete from VELOR_SETTINGS where FIELDNO in (2014, 2015)");
        connectClient(1);
        m_settings = CreateClientDM<TdmVelorSettingsClient>(m_manager.get());
        m_profiles = CreateClientDM<TdmSelectProfileClient>(m_manager.get());
    }

    void TearDown() override
    {
        // The form points to both modules, so it is destroyed before them, and the modules before
        // the connection.
        m_form.reset();
        m_profiles.reset();
        m_settings.reset();
        disconnectClient();
    }

    TfmServiceFee &open(bool syncCopy = false)
    {
        m_form.reset();
        // store() writes directly to the table, past the module, so the settings are read again
        // before the form is built from them.
        m_settings->LoadVelorSettings();
        m_form = std::make_unique<TfmServiceFee>(
            TfmServiceFee::Sources{m_settings.get(), m_profiles.get(), syncCopy});
        m_form->show();
        return *m_form;
    }

    // Writes a setting whether or not it exists, because the statement matches on field number and
    // agency. The first arg() fills every %1, so the field name is simply the number.
    static void store(int number, const QString &text)
    {
        run(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
                           "values (%1, '%1', '%2', 1) matching (FIELDNO, AGENCY_LINKNO)")
                .arg(number)
                .arg(text));
    }

    // Gives an empty string for an empty setting, for a null one and for a missing row. Where the
    // difference matters, tests also ask stored().
    static QString setting(int number)
    {
        return value(QStringLiteral("select coalesce(FIELDSTRVALUE, '') from VELOR_SETTINGS where FIELDNO = %1 "
                                    "and AGENCY_LINKNO = 1")
                         .arg(number))
            .toString();
    }

    static bool stored(int number)
    {
        return value(QStringLiteral("select count(*) from VELOR_SETTINGS where FIELDNO = %1").arg(number)).toInt() > 0;
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmVelorSettingsClient> m_settings;
    std::unique_ptr<TdmSelectProfileClient> m_profiles;
    std::unique_ptr<TfmServiceFee> m_form;
};

TEST_F(TfmServiceFeeTest, WithNothingStoredItShowsNoVendorAndNoAmount)
{
    TfmServiceFee &form = open();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Service Fee"));
    EXPECT_EQ(form.peVendor()->text(), QString());
    EXPECT_EQ(form.peVendor()->Value(), 0);
    EXPECT_EQ(form.eAmount()->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(form.Changed());
    EXPECT_EQ(m_messages.shown, QStringList());
    saveScreenshot(&form, QStringLiteral("service_fee_empty"));
}

// Amounts are multiplied by 100 and rounded: 12.50 becomes 1250, 0.05 becomes 5, and 3.455 gives
// 345.5, which is stored as 346 and shown as 3.46.
TEST_F(TfmServiceFeeTest, OkStoresTheVendorNumberAndTheAmountInHundredthsAndShowsThemAgain)
{
    const struct
    {
        const char *name;
        QString vendorTyped;
        const char *amountTyped;
        const char *storedVendor;
        const char *storedAmount;
        const char *shownAmount;
    } cases[] = {
        {"vendor and amount", FeeVendorName, "12.50", "30", "1250", "12.50"},
        {"one decimal", FeeVendorName, "7.5", "30", "750", "7.50"},
        {"whole amount", FeeVendorName, "40", "30", "4000", "40.00"},
        {"no vendor", QString(), "0.05", "", "5", "0.05"},
        {"third decimal rounds", QString(), "3.455", "", "346", "3.46"},
    };
    // The settings are not deleted between cases, so the first case without a vendor also has to
    // clear the 30 that the case before it stored.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TfmServiceFee &form = open();
        retypeAsUser(form.peVendor(), c.vendorTyped);
        retypeAsUser(form.eAmount(), QLatin1String(c.amountTyped));
        form.bOK()->click();
        EXPECT_EQ(m_messages.shown, QStringList());
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(setting(2014), QLatin1String(c.storedVendor));
        EXPECT_EQ(setting(2015), QLatin1String(c.storedAmount));

        // Reopening reloads from the table, so the values shown come from what was saved. The
        // first form is destroyed here.
        TfmServiceFee &again = open();
        EXPECT_EQ(again.peVendor()->text(), c.vendorTyped);
        EXPECT_EQ(again.peVendor()->Value(), c.vendorTyped.isEmpty() ? 0 : FeeVendorNo);
        EXPECT_EQ(again.eAmount()->text(), QLatin1String(c.shownAmount));
        // Filling the edits while loading must not count as a change, or Cancel would ask whether
        // to save.
        EXPECT_FALSE(again.Changed());
        again.bCancel()->click();
        EXPECT_TRUE(m_messages.questions.isEmpty()) << "nothing changed: nothing to ask";
    }
}

TEST_F(TfmServiceFeeTest, ClearingTheVendorStoresAnEmptyVendorSetting)
{
    store(2014, QString::number(FeeVendorNo));
    store(2015, QStringLiteral("1250"));
    TfmServiceFee &form = open();
    EXPECT_EQ(form.peVendor()->text(), FeeVendorName);
    saveScreenshot(&form, QStringLiteral("service_fee"));
    retypeAsUser(form.peVendor(), QString());
    EXPECT_TRUE(form.Changed());
    form.bOK()->click();
    EXPECT_EQ(m_messages.shown, QStringList());
    // The row stays with an empty value instead of being deleted; setting() alone could not show
    // that.
    EXPECT_TRUE(stored(2014));
    EXPECT_EQ(setting(2014), QString());
    EXPECT_EQ(setting(2015), QStringLiteral("1250"));
}

TEST_F(TfmServiceFeeTest, AVanishedVendorIsReportedAtShowAndAnotherCanBeChosen)
{
    // No profile has number 999, so the dialog meets a vendor it cannot find as it is shown.
    store(2014, QStringLiteral("999"));
    store(2015, QStringLiteral("300"));
    TfmServiceFee &form = open();
    EXPECT_EQ(m_messages.errors, QStringList{VanishedVendorMessage});
    EXPECT_EQ(form.eAmount()->text(), QStringLiteral("3.00")) << "the rest of the dialog works";
    EXPECT_FALSE(form.Changed());
    retypeAsUser(form.peVendor(), FeeVendorName);
    form.bOK()->click();
    // Still the single message from showing the form: choosing a valid vendor and saving adds no
    // second one.
    EXPECT_EQ(m_messages.errors, QStringList{VanishedVendorMessage});
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(setting(2014), QString::number(FeeVendorNo));
    EXPECT_EQ(setting(2015), QStringLiteral("300"));
}

TEST_F(TfmServiceFeeTest, ATypedNameOfNoVendorIsRefusedAndTheVendorEditFocused)
{
    const struct
    {
        const char *name;
        const char *typed;
    } cases[] = {{"no profile", "Nobody Travel"}, {"a client, not a vendor", "Harbour, Ina"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.errors.clear();
        TfmServiceFee &form = open();
        form.activateWindow();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus check below needs an active form.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        retypeAsUser(form.peVendor(), QLatin1String(c.typed));
        // Focus is moved away first; otherwise the later check would pass even if OK did not set
        // it back to the vendor edit.
        form.eAmount()->setFocus();
        // Drops whatever was reported when the vendor edit lost focus, so the list holds only what
        // OK itself reports.
        m_messages.errors.clear();
        form.bOK()->click();
        EXPECT_EQ(m_messages.errors, QStringList{QStringLiteral("No Matching Vendor Profiles Found.")});
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), form.peVendor());
        // Neither setting is written: the unmatched vendor stops the amount from being saved too.
        EXPECT_FALSE(stored(2014));
        EXPECT_FALSE(stored(2015));
        // The typed name is an unsaved change, so Cancel asks. No discards it, and Yes is set
        // again for the next case.
        m_messages.answer = QMessageBox::No;
        form.bCancel()->click();
        m_messages.answer = QMessageBox::Yes;
    }
}

TEST_F(TfmServiceFeeTest, ClosingAfterAChangeAsksAndTheAnswerDecides)
{
    // Both ways of closing share the same question. Cancel as the answer is the one case that
    // keeps the form open.
    const struct
    {
        const char *name;
        QMessageBox::StandardButton answer;
        bool byCloseBox;
        bool staysOpen;
        const char *storedAmount; // nullptr: nothing stored
    } cases[] = {
        {"close box, Yes stores", QMessageBox::Yes, true, false, "995"},
        {"close box, No discards", QMessageBox::No, true, false, nullptr},
        {"close box, Cancel stays", QMessageBox::Cancel, true, true, nullptr},
        {"Cancel button, Yes stores", QMessageBox::Yes, false, false, "995"},
        {"Cancel button, No discards", QMessageBox::No, false, false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what an earlier Yes stored, so a case that expects nothing stored is not misled
        // by old rows.
        run("delete from VELOR_SETTINGS where FIELDNO in (2014, 2015)");
        m_messages.questions.clear();
        TfmServiceFee &form = open();
        retypeAsUser(form.eAmount(), QStringLiteral("9.95"));
        // Set before closing, because the question is answered while the close is still running.
        m_messages.answer = c.answer;
        if (c.byCloseBox)
            form.close();
        else
            form.bCancel()->click();
        EXPECT_EQ(m_messages.questions, QStringList{QStringLiteral("Save changes before closing?")});
        EXPECT_EQ(form.isVisible(), c.staysOpen);
        if (c.storedAmount) {
            // The typed 9.95 is stored as 995. The vendor was never filled in, so its setting
            // reads as empty.
            EXPECT_EQ(setting(2015), QLatin1String(c.storedAmount));
            EXPECT_EQ(setting(2014), QString());
        } else {
            EXPECT_FALSE(stored(2015));
        }
    }
    m_messages.answer = QMessageBox::Yes;
}

TEST_F(TfmServiceFeeTest, OnASynchronisedCopyTheSettingsAreOnlyShown)
{
    store(2014, QString::number(FeeVendorNo));
    store(2015, QStringLiteral("1250"));
    TfmServiceFee &form = open(true);
    EXPECT_FALSE(form.bOK()->isEnabled());
    EXPECT_TRUE(form.peVendor()->isReadOnly());
    EXPECT_TRUE(form.eAmount()->isReadOnly());
    EXPECT_EQ(form.peVendor()->text(), FeeVendorName);
    EXPECT_EQ(form.eAmount()->text(), QStringLiteral("12.50"));
    // setText works on a read-only edit, so the form now shows 1.00 instead of the stored 12.50.
    // Even so, the direct call to OkClicked() must not save it, and closing must not ask.
    form.eAmount()->setText(QStringLiteral("1.00"));
    form.OkClicked();
    EXPECT_TRUE(form.isVisible());
    form.close();
    EXPECT_EQ(m_messages.shown, QStringList());
    EXPECT_EQ(setting(2015), QStringLiteral("1250"));
}
