/*
 * Opens the form with its single check box on different stored values of setting 2046 and checks
 * what the box shows and what OK, Cancel and a synchronised copy leave in the row. Because the
 * form loads the settings on opening, a test can seed a row and call open() straight away.
 */
#include "features/settings/ui/tfmcreditlimitprompting.h"

#include "agencysettingsformfixture.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

// The form loads the settings itself: what another workstation stored meanwhile is shown.
class TfmCreditLimitPromptingTest : public AgencySettingsFormFixture<TfmCreditLimitPrompting>
{
protected:
    TfmCreditLimitPrompting &open(bool syncCopy = false) { return showForm(syncCopy); }

    // The number is fixed here; the qualified call is needed because this name hides the base
    // class's store().
    static void store(const char *text) { AgencySettingsFormFixture::store(2046, QLatin1String(text)); }

    static QString stored() { return setting(2046); }
};

TEST_F(TfmCreditLimitPromptingTest, TheBoxShowsTheStoredSwitchAndOkStoresOneOrZero)
{
    // The case without a row has to come first, because the later ones leave a row behind. "Y"
    // shows as off and is rewritten as "0" by OK, though the tick does not change.
    const struct
    {
        const char *before;
        bool shown;
        bool ticked;
        const char *after;
    } cases[] = {{nullptr, false, true, "1"},
                 {"1", true, false, "0"},
                 {"0", false, true, "1"},
                 {"Y", false, false, "0"}}; // only "1" is on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before ? c.before : "no row");
        if (c.before)
            store(c.before);
        m_settings->LoadVelorSettings();
        TfmCreditLimitPrompting &form = open();
        EXPECT_EQ(form.chCredLimitPrompt()->isChecked(), c.shown);
        form.chCredLimitPrompt()->setChecked(c.ticked);
        form.OkButton()->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(stored(), QLatin1String(c.after));
        EXPECT_EQ(m_agency.CreditLimitPrompting(), c.ticked) << "the settings reloaded after the save";
    }
    EXPECT_EQ(m_messages.shown, QStringList());
}

TEST_F(TfmCreditLimitPromptingTest, OpeningReadsWhatWasStoredSinceTheLastLoad)
{
    m_settings->LoadVelorSettings();
    store("1");
    EXPECT_TRUE(open().chCredLimitPrompt()->isChecked());
}

TEST_F(TfmCreditLimitPromptingTest, CancelAndASynchronisedCopyStoreNothing)
{
    store("0");
    TfmCreditLimitPrompting &form = open();
    form.chCredLimitPrompt()->setChecked(true);
    form.CancelButton()->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(stored(), QStringLiteral("0"));

    TfmCreditLimitPrompting &copy = open(true);
    EXPECT_FALSE(copy.chCredLimitPrompt()->isEnabled());
    EXPECT_FALSE(copy.OkButton()->isEnabled());
    copy.chCredLimitPrompt()->setChecked(true);
    // The button is disabled, so the handler is called directly, with a tick that would give "1"
    // if it saved.
    copy.OkClicked();
    EXPECT_EQ(stored(), QStringLiteral("0"));

    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    copy.grab().save(QStringLiteral(KV_SHOTS_DIR "/creditlimitprompting.png"));
}
