/*
 * Tests the currency setup window, which edits the agency currency, two related settings and the
 * list of conversion rates. SetUp stores one EUR to CAD rate and the settings, and opened builds a
 * window on the two client modules. Entries are filled by the functions that enter returns, handed
 * to whenModal before the button that opens the entry is clicked. Rates are whole numbers of
 * ten-thousandths, so 1.45 is stored as 14500, and they reach the table when OK is clicked.
 */
#include "features/reference/ui/tfmcurrencysetup.h"

#include "client/clientmodulefixture.h"
#include "features/reference/client/tdmconvrateclient.h"
#include "features/reference/ui/tfmcurrencysetupentry.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "features/settings/client/velorcurrencysettings.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"
#include "ui/velorctl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>

class TfmCurrencySetupTest : public ClientModuleFixture
{
protected:
    // The tables are filled before the session connects and the settings are loaded, so the
    // modules start from these rows.
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // The seeded rate has number 1; starting the generator at 5000 keeps the numbers of added
        // rates away from it.
        run("set generator CONVRATENO_GEN to 5000");
        run("delete from CONVRATE");
        // Setting 2017 is deleted and not inserted again, so the check box starts unchecked. The
        // currency is stored with a trailing blank, which the window must not show.
        run("delete from VELOR_SETTINGS where FIELDNO in (34, 2017, 2050) and AGENCY_LINKNO = 1");
        run("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) values "
            "(34, 'AgencyCurrCode', 'CAD ', 1)");
        run("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) values "
            "(2050, 'AllowTrackForeignCurr', 'Y', 1)");
        run("insert into CONVRATE (CONVRATENO, RATEDATE, RATEPERIOD, RATEVALUE, FROMCURR, TOCURR, AGENCY_LINKNO) "
            "values (1, '2026-05-01', 0, 14500, 'EUR', 'CAD', 1)");
        // Rates are kept per alias and agency by the server: each test reads its own.
        connectClient(1, u'/' + QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()));
        m_rates = CreateClientDM<TdmConvRateClient>(m_manager.get());
        m_settings = CreateClientDM<TdmVelorSettingsClient>(m_manager.get());
        m_settings->PrepareQuery();
        m_settings->LoadVelorSettings();
    }

    void TearDown() override
    {
        m_rates.reset();
        m_settings.reset();
        disconnectClient();
    }

    // The window refers to the fixture's modules, so the caller must let it go before TearDown.
    // The tests keep it in a local variable, which does this.
    std::unique_ptr<TfmCurrencySetup> opened(bool syncCopy = false)
    {
        auto window = std::make_unique<TfmCurrencySetup>(
            *m_rates, std::make_unique<VelorCurrencySettings>(*m_settings), syncCopy);
        window->Load();
        window->show();
        return window;
    }

    // Gives for example "EUR>CAD@5/1=14500": from, to, month/day and rate, with '|' between rates.
    // For an empty table list gives null, which reads as an empty string.
    static QString rates()
    {
        return value("select list(FROMCURR || '>' || TOCURR || '@' || extract(month from RATEDATE) || '/' || "
                     "extract(day from RATEDATE) || '=' || RATEVALUE, '|') from "
                     "(select * from CONVRATE order by RATEDATE, TOCURR, FROMCURR)")
            .toString();
    }

    // Trimmed because the value may carry padding, as the seeded 'CAD ' does.
    static QString setting(int number)
    {
        return value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where AGENCY_LINKNO = 1 and FIELDNO = %1")
                         .arg(number))
            .toString()
            .trimmed();
    }

    // Fills the entry as typed: the date (a null one empties it), the code and the rate text.
    static std::function<void(TfmCurrencySetupEntry *)> enter(QDate date, const char *code, const char *rate)
    {
        // Captures the two text pointers and not copies, so they must stay valid until the entry
        // opens; the string literals passed here do. Selecting everything first makes the typed
        // text replace what the field held.
        return [date, code, rate](TfmCurrencySetupEntry *entry) {
            entry->dtEffectiveDate->SetValue(date);
            entry->edToCurrency->selectAll();
            QTest::keyClicks(entry->edToCurrency, QString::fromLatin1(code));
            entry->deConvRate->selectAll();
            QTest::keyClicks(entry->deConvRate, QString::fromLatin1(rate));
            entry->btnOk->click();
            // A refused entry stays open: the case ends it.
            if (entry->isVisible())
                entry->btnCancel->click();
        };
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmConvRateClient> m_rates;
    std::unique_ptr<TdmVelorSettingsClient> m_settings;
};

// OK is disabled until the check box is clicked. Saving then adds setting 2017, while 2050 and 34
// keep the values they had.
TEST_F(TfmCurrencySetupTest, TheSettingsShowAboveTheRatesAndOnlyAChangeEnablesOk)
{
    auto window = opened();
    EXPECT_EQ(window->edAgencyCurr->text(), QStringLiteral("CAD"));
    EXPECT_FALSE(window->ckEnableForiegnCur->isChecked());
    EXPECT_EQ(window->cbTrackResBal->currentText(), QStringLiteral("Foreign Currency"));
    EXPECT_EQ(window->grdLookup()->model()->rowCount(), 1);
    EXPECT_FALSE(window->btnOK()->isEnabled());
    saveScreenshot(window.get(), QStringLiteral("currency_setup"));
    window->ckEnableForiegnCur->click();
    EXPECT_TRUE(window->btnOK()->isEnabled());
    window->btnOK()->click();
    EXPECT_EQ(setting(2017), QStringLiteral("Y"));
    EXPECT_EQ(setting(2050), QStringLiteral("Y"));
    EXPECT_EQ(setting(34), QStringLiteral("CAD"));
}

// Each case acts on a freshly opened window, then presses OK (when it may); what the rates and the
// settings hold afterwards, and the messages shown, are what the case says.
TEST_F(TfmCurrencySetupTest, RatesAndSettingsAreCheckedAndStoredAtOk)
{
    const QDate may1(2026, 5, 1);
    // The act function works on the open window and leaves the final OK or Cancel to the loop.
    // Errors are listed in the order in which they must appear.
    struct Case
    {
        const char *name;
        std::function<void(TfmCurrencySetup &)> act;
        const char *rates;
        const char *agencyCurrency;
        QStringList errors;
    };
    const QString blankAgency = QStringLiteral("Agency Currency cannot be blank.");
    const QString stored = QStringLiteral("EUR>CAD@5/1=14500");
    const Case cases[] = {
        {"a blank agency currency refuses Add, Modify and OK",
         [](TfmCurrencySetup &window) {
             window.edAgencyCurr->selectAll();
             QTest::keyClick(window.edAgencyCurr, Qt::Key_Delete);
             // Stands by to reject an entry in case one opens after all. It is deleted after the
             // two clicks, since a waiting one could catch the entry of the next case.
             QTimer *none = whenModal<TfmCurrencySetupEntry>([](TfmCurrencySetupEntry *entry) { entry->reject(); });
             window.btnAdd()->click();
             window.btnModify()->click();
             delete none;
             window.btnOK()->click();
             EXPECT_TRUE(window.isVisible());
             // Puts a valid currency back so that the loop's own OK or Cancel can close the window
             // and CAD stays stored.
             window.edAgencyCurr->setText(QStringLiteral("CAD"));
         },
         "EUR>CAD@5/1=14500", "CAD", {blankAgency, blankAgency, blankAgency}},
        {"a second EUR rate to the agency currency for one date is refused",
         [&](TfmCurrencySetup &window) {
             // The code is typed in lower case and the rate differs from the stored 1.45, so the
             // duplicate is found by the code regardless of case and by the date, not by the rate.
             whenModal<TfmCurrencySetupEntry>(enter(may1, "eur", "1.5"));
             window.btnAdd()->click();
         },
         "EUR>CAD@5/1=14500", "CAD", {QStringLiteral("Duplicate Conversion Rate Code and Date.")}},
        {"the same code and date to another agency currency is taken",
         [&](TfmCurrencySetup &window) {
             // The new rate takes the agency currency now in the field, although it is not saved
             // yet. EUR to USD at 1.08 is therefore stored as 10800 next to the CAD rate of the
             // same day.
             window.edAgencyCurr->selectAll();
             QTest::keyClicks(window.edAgencyCurr, QStringLiteral("usd"));
             whenModal<TfmCurrencySetupEntry>(enter(may1, "EUR", "1.08"));
             window.btnAdd()->click();
         },
         "EUR>CAD@5/1=14500|EUR>USD@5/1=10800", "USD", QStringList()},
        {"a rate below a ten-thousandth is taken as one",
         [&](TfmCurrencySetup &window) {
             // 0.00005 is half a ten-thousandth and would leave nothing to store as a whole
             // number, so 1 is stored. A typed 0 is refused instead, as the next case shows.
             whenModal<TfmCurrencySetupEntry>(enter(may1.addDays(1), "GBP", "0.00005"));
             window.btnAdd()->click();
         },
         "EUR>CAD@5/1=14500|GBP>CAD@5/2=1", "CAD", QStringList()},
        {"a zero rate is refused",
         [&](TfmCurrencySetup &window) {
             whenModal<TfmCurrencySetupEntry>(enter(may1.addDays(1), "GBP", "0"));
             window.btnAdd()->click();
         },
         "EUR>CAD@5/1=14500", "CAD", {QStringLiteral("Conversion Rate cannot be zero.")}},
        {"an entry without a date or a code is refused",
         [&](TfmCurrencySetup &window) {
             // A reaction serves one entry, so it is set again before the second click. The
             // missing date is reported first because that entry comes first.
             whenModal<TfmCurrencySetupEntry>(enter(QDate(), "GBP", "2"));
             window.btnAdd()->click();
             whenModal<TfmCurrencySetupEntry>(enter(may1, "", "2"));
             window.btnAdd()->click();
         },
         "EUR>CAD@5/1=14500", "CAD",
         {QStringLiteral("Enter Effective Date."), QStringLiteral("Currency Code cannot be blank.")}},
        {"modifying a rate without changing its code or date is taken",
         [&](TfmCurrencySetup &window) {
             // The rate being modified must not count as a duplicate of itself. Its OK is disabled
             // until the text changes, and 1.4 is then stored as 14000.
             whenModal<TfmCurrencySetupEntry>([](TfmCurrencySetupEntry *entry) {
                 EXPECT_EQ(entry->edToCurrency->text(), QStringLiteral("EUR"));
                 EXPECT_EQ(entry->deConvRate->Value(), 14500);
                 EXPECT_FALSE(entry->btnOk->isEnabled());
                 entry->deConvRate->selectAll();
                 QTest::keyClicks(entry->deConvRate, QStringLiteral("1.4"));
                 saveScreenshot(entry, QStringLiteral("currency_setup_entry"));
                 entry->btnOk->click();
             });
             window.btnModify()->click();
         },
         "EUR>CAD@5/1=14000", "CAD", QStringList()},
        {"changing only the agency currency by the keyboard stores it",
         [](TfmCurrencySetup &window) {
             // Typed and not set with setText, so that the field reports an edit by the user. This
             // alone has to enable OK, as nothing else changes.
             window.edAgencyCurr->selectAll();
             QTest::keyClicks(window.edAgencyCurr, QStringLiteral("usd"));
         },
         "EUR>CAD@5/1=14500", "USD", QStringList()},
        {"a deleted rate goes at OK",
         [this](TfmCurrencySetup &window) {
             // The question appears at the click, but the row stays in the table until OK; the
             // loop checks this in between.
             m_messages.answer = QMessageBox::Yes;
             window.btnDelete()->click();
             EXPECT_EQ(m_messages.questions, QStringList{QStringLiteral("Delete?")});
         },
         "", "CAD", QStringList()},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        m_messages.errors.clear();
        m_messages.questions.clear();
        // Undoes the previous case: added rates go, and rate 1 is put back whether it was modified
        // or deleted.
        run("delete from CONVRATE where CONVRATENO <> 1");
        run("update or insert into CONVRATE (CONVRATENO, RATEDATE, RATEPERIOD, RATEVALUE, FROMCURR, TOCURR, "
            "AGENCY_LINKNO) values (1, '2026-05-01', 0, 14500, 'EUR', 'CAD', 1) matching (CONVRATENO)");
        // The currency is reset through the module and not by a statement, because the module was
        // loaded once in SetUp and the next window reads its values from there.
        m_settings->ModifyVelorSettings(34, QStringLiteral("CAD"), true);
        auto window = opened();
        each.act(*window);
        EXPECT_EQ(rates(), stored) << "nothing is written before OK";
        // A refused entry can leave the window without a change and OK disabled; Cancel closes it
        // then. Either way the window must be gone afterwards.
        if (window->btnOK()->isEnabled())
            window->btnOK()->click();
        else
            window->btnCancel()->click();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(rates(), QString::fromLatin1(each.rates));
        EXPECT_EQ(setting(34), QString::fromLatin1(each.agencyCurrency));
        EXPECT_EQ(m_messages.errors, each.errors);
    }
}

TEST_F(TfmCurrencySetupTest, OnASynchronisedCopyTheWindowOnlyShows)
{
    auto window = opened(true);
    for (QWidget *control : std::initializer_list<QWidget *>{window->edAgencyCurr, window->ckEnableForiegnCur,
                                                             window->cbTrackResBal, window->btnAdd(),
                                                             window->btnModify(), window->btnDelete()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // Sets the change flag by force, since the disabled controls give no way to make a change. OK
    // must stay disabled even so, and the rate must be the same after Cancel.
    window->SetDataChanged(true);
    EXPECT_FALSE(window->btnOK()->isEnabled());
    m_messages.answer = QMessageBox::No;
    window->btnCancel()->click();
    EXPECT_EQ(rates(), QStringLiteral("EUR>CAD@5/1=14500"));
}
