/*
 * Tests the automatic update settings dialog against rows in VELOR_SETTINGS. A test writes fields
 * 2062, 2063 and 2064 with plain SQL, has the settings module load them, and opens the dialog on
 * that module. It then checks the radio buttons, or clicks some and reads the rows back from the
 * database. Messages go to a recording presenter that is installed for each test, so no message
 * box can hold up the run and any complaint can be compared as text.
 */
#include "shell/tfmautoupdates.h"

#include "features/settings/client/cachesessionfixture.h"
#include "features/settings/client/tdmvelorsettingsclient.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "ui/messagepresenter.h"

#include <map>

/// Records what the dialog tells the user instead of showing a box.
class AutoUpdatesRecordingPresenter : public MessagePresenter
{
public:
    QStringList texts;
    void showError(QWidget *, const QString &text) override { texts << text; }
    void showInformation(QWidget *, const QString &text) override { texts << text; }
    QMessageBox::StandardButton askYesNoCancel(QWidget *, const QString &text) override
    {
        // The question is kept like any other message, and the answer is Cancel, so nothing the
        // dialog might ask is ever agreed to.
        texts << text;
        return QMessageBox::Cancel;
    }
};

class AutoUpdatesDialogTest : public CacheSessionFixture
{
protected:
    static constexpr qint64 Agency = 1;

    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the session exists for
        // everything done in between.
        CacheSessionFixture::SetUp();
        startSession(Agency, {"VELOR_SETTINGS"});
        // The agency's settings are changed by a manager.
        m_session->SetUserAuthorization(2);
        m_cache = makeCache();
        // The presenter is a global pointer to a member of this fixture. The previous one is kept
        // and put back in TearDown, before the member is destroyed.
        m_previous = MessagePresenter::setInstance(&m_presenter);
    }

    void TearDown() override
    {
        MessagePresenter::setInstance(m_previous);
        CacheSessionFixture::TearDown();
    }

    AutoUpdatesRecordingPresenter m_presenter;
    MessagePresenter *m_previous = nullptr;

    static void store(int fieldNo, const QString &text)
    {
        // The field name is the same X in every row, because stored() finds the rows by field
        // number and agency alone.
        run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
                           "values (%1, 'X', '%2', %3)")
                .arg(fieldNo)
                .arg(text)
                .arg(Agency));
    }

    static std::map<int, QString> stored()
    {
        // Asks the database and not the settings module, so a change that was never saved does not
        // show up here.
        std::map<int, QString> values;
        for (int field : {2062, 2063, 2064})
            values[field] = value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = %1 and "
                                                 "AGENCY_LINKNO = %2")
                                      .arg(field)
                                      .arg(Agency))
                                .toString();
        return values;
    }
};

TEST_F(AutoUpdatesDialogTest, loads_the_choices_and_enables_beta_only_with_the_login_check)
{
    struct Case
    {
        QString beta, noCheck;
        const char *chosenBeta;
        bool alwaysCheck;
    };
    // Field 2064 holds the opposite of the login check: only N turns the check on, while Y and
    // even ? leave it off. Field 2062 is Y in every case, so it does not decide. For beta, Yes
    // counts like Y.
    const Case cases[] = {
        {"Y", "N", "rbMandatoryBeta", true},
        {"O", "N", "rbAllowOptInBeta", true},
        {"N", "Y", "rbNoBeta", false},
        {"Yes", "?", "rbMandatoryBeta", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosenBeta);
        // Each case starts without rows, so the three stored below are the only ones and none is
        // left from the case before.
        run(QStringLiteral("delete from VELOR_SETTINGS"));
        store(2062, QStringLiteral("Y"));
        store(2063, c.beta);
        store(2064, c.noCheck);
        // The rows were written behind the module's back, so it has to load them before the dialog
        // is built on it.
        m_cache->dmVelorSettings().LoadVelorSettings();
        TfmAutoUpdates dialog(m_cache->dmVelorSettings());
        EXPECT_TRUE(dialog.findChild<QRadioButton *>(QString::fromLatin1(c.chosenBeta))->isChecked());
        EXPECT_EQ(dialog.rbAlwaysCheck()->isChecked(), c.alwaysCheck);
        EXPECT_EQ(dialog.rbNeverCheck()->isChecked(), !c.alwaysCheck);
        EXPECT_EQ(dialog.gbBetaOptions()->isEnabled(), c.alwaysCheck);
    }
}

TEST_F(AutoUpdatesDialogTest, ok_writes_the_settings_of_the_clicked_choice)
{
    struct Case
    {
        const char *name;
        std::vector<const char *> clicks;
        std::map<int, QString> expected;
    };
    // The start is the never-check state. Always check turns both fields around, 2062 from N to Y
    // and 2064 from Y to N.
    const std::map<int, QString> start{{2062, "N"}, {2063, "N"}, {2064, "Y"}};
    // In the last case the mandatory beta choice was clicked, but never check came after it, so
    // 2063 keeps its N and all three rows end as they started.
    const Case cases[] = {
        {"nothing clicked writes nothing", {}, start},
        {"always check with opt-in beta", {"rbAlwaysCheck", "rbAllowOptInBeta"}, {{2062, "Y"}, {2063, "O"}, {2064, "N"}}},
        {"always check with mandatory beta", {"rbAlwaysCheck", "rbMandatoryBeta"}, {{2062, "Y"}, {2063, "Y"}, {2064, "N"}}},
        {"always check, no beta", {"rbAlwaysCheck"}, {{2062, "Y"}, {2063, "N"}, {2064, "N"}}},
        {"never check writes only its own setting", {"rbAlwaysCheck", "rbMandatoryBeta", "rbNeverCheck"},
         {{2062, "N"}, {2063, "N"}, {2064, "Y"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("delete from VELOR_SETTINGS"));
        for (const auto &[field, text] : start)
            store(field, text);
        m_cache->dmVelorSettings().LoadVelorSettings();
        TfmAutoUpdates dialog(m_cache->dmVelorSettings());
        dialog.show();
        // The order of the clicks matters: the beta group is enabled only while always check is
        // chosen, and a click on a disabled button does nothing, so rbAlwaysCheck comes first.
        for (const char *name : c.clicks)
            dialog.findChild<QRadioButton *>(QString::fromLatin1(name))->click();
        dialog.btnOk()->click();
        // Checked before the rows, so a refused save shows its message text along with the wrong
        // values.
        EXPECT_EQ(m_presenter.texts, QStringList{});
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(stored(), c.expected);
    }
}
