#include "features/settings/ui/tfmcreditlimitprompting.h"

#include "client/clientmodulefixture.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

class TfmCreditLimitPromptingTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from VELOR_SETTINGS");
        connectClient(1);
        m_settings = CreateClientDM<TdmVelorSettingsClient>(m_manager.get());
        m_agency.dmVelorSettings = m_settings.get();
    }

    void TearDown() override
    {
        m_form.reset();
        m_settings.reset();
        disconnectClient();
    }

    // The form loads the settings itself: what another workstation stored meanwhile is shown.
    TfmCreditLimitPrompting &open(bool syncCopy = false)
    {
        m_form.reset();
        m_form = std::make_unique<TfmCreditLimitPrompting>(
            TfmCreditLimitPrompting::Sources{m_settings.get(), &m_agency, syncCopy});
        m_form->show();
        return *m_form;
    }

    static void store(const char *text)
    {
        run(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
                           "values (2046, '2046', '%1', 1) matching (FIELDNO, AGENCY_LINKNO)")
                .arg(QLatin1String(text)));
    }

    static QString stored()
    {
        return value("select coalesce(FIELDSTRVALUE, '<null>') from VELOR_SETTINGS where FIELDNO = 2046").toString();
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmVelorSettingsClient> m_settings;
    TKSGlobalSettings m_agency;
    std::unique_ptr<TfmCreditLimitPrompting> m_form;
};

TEST_F(TfmCreditLimitPromptingTest, TheBoxShowsTheStoredSwitchAndOkStoresOneOrZero)
{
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
        form.bOK()->click();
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
    form.bCancel()->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(stored(), QStringLiteral("0"));

    TfmCreditLimitPrompting &copy = open(true);
    EXPECT_FALSE(copy.chCredLimitPrompt()->isEnabled());
    EXPECT_FALSE(copy.bOK()->isEnabled());
    copy.chCredLimitPrompt()->setChecked(true);
    copy.OkClicked();
    EXPECT_EQ(stored(), QStringLiteral("0"));

    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    copy.grab().save(QStringLiteral(KV_SHOTS_DIR "/creditlimitprompting.png"));
}
