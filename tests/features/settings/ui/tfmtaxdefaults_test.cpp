/*
 * Drives the tax defaults window against the test database and compares what it writes with what
 * was typed. The fixture empties the settings and province tables, and open() stores an edition,
 * reloads the settings module and builds a window on raw pointers to the two client modules. The
 * tests then fill in the widgets directly, press OK or Cancel and read the rows back with SQL, so
 * the window, the modules and the storage are checked together. Percentages are typed as decimals
 * and stored as whole hundredths, which is why 7.25 comes back as 725.
 */
#include "features/settings/ui/tfmtaxdefaults.h"

#include "client/clientmodulefixture.h"
#include "features/reference/client/tdmregiontaxrateclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "ui/recordingmessagepresenter.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

class TfmTaxDefaultsTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Some tests compare the whole province table or expect a count of zero settings, so rows
        // left by an earlier test would fail them.
        run("delete from VELOR_SETTINGS");
        run("delete from REGIONTAXRATE");
        connectClient(1);
        m_settings = CreateClientDM<TdmVelorSettingsClient>(m_manager.get());
        m_rates = CreateClientDM<TdmRegionTaxRateClient>(m_manager.get());
    }

    void TearDown() override
    {
        // The form holds plain pointers to both modules, so it goes first, and the modules go
        // before the connection they work on.
        m_form.reset();
        m_rates.reset();
        m_settings.reset();
        disconnectClient();
    }

    // The returned reference is to the window held in m_form. A second call destroys that window,
    // so references from an earlier call must not be used after it.
    TfmTaxDefaults &open(TCountryCodeType edition, bool syncCopy = false)
    {
        m_form.reset();
        // The database's edition, as the agency settings store it.
        run(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
                           "values (39, '39', '%1', 1) matching (FIELDNO, AGENCY_LINKNO)")
                .arg(int(edition)));
        // The edition row was written behind the module's back by SQL, so it has to load again
        // before the window reads from it.
        m_settings->LoadVelorSettings();
        m_form = std::make_unique<TfmTaxDefaults>(
            TfmTaxDefaults::Sources{m_settings.get(), m_rates.get(), edition, syncCopy});
        m_form->show();
        return *m_form;
    }

    // Reads a null as "<null>" so that it can be told from an empty string. There is no filter on
    // the agency, so the result is a single row only because SetUp emptied the table.
    static QString setting(int number)
    {
        return value(QStringLiteral("select coalesce(FIELDSTRVALUE, '<null>') from VELOR_SETTINGS where FIELDNO = %1")
                         .arg(number))
            .toString();
    }

    // Sorted by region code, so the text does not depend on the order of entry: NS comes before ON
    // even when ON was added first. An empty table reads as an empty string.
    static QString storedProvinces()
    {
        return value("select list(REGIONCODE || ':' || COUNTRYCODE || ':' || TAXCODE || ':' || cast(RATE as integer), "
                     "'|') from (select * from REGIONTAXRATE order by REGIONCODE)")
            .toString();
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmVelorSettingsClient> m_settings;
    std::unique_ptr<TdmRegionTaxRateClient> m_rates;
    std::unique_ptr<TfmTaxDefaults> m_form;
};

TEST_F(TfmTaxDefaultsTest, TypedRatesBecomeWholeHundredthsRoundedHalfUp)
{
    // 7.255 is 725.5 hundredths and goes up to 726, while 7.254 is 725.4 and goes down to 725.
    // Halves such as 7.255 and 0.005 have no exact binary form, which makes them the delicate
    // cases. Empty text counts as 0 and a minus sign is kept.
    const struct
    {
        const char *typed;
        int hundredths;
    } cases[] = {{"7.25", 725}, {"7.255", 726}, {"7.254", 725}, {"0.005", 1}, {"13", 1300}, {"", 0}, {"-1.5", -150}};
    for (const auto &c : cases) {
        EXPECT_EQ(TfmTaxDefaults::HundredthsOf(QLatin1String(c.typed)), c.hundredths) << c.typed;
    }
}

TEST_F(TfmTaxDefaultsTest, AUsDatabaseHidesTheGstYetWritesTheCodesAndRates)
{
    TfmTaxDefaults &form = open(TCountryCodeType::Ver_US);
    EXPECT_FALSE(form.Pages()->isTabVisible(1));
    // isHidden reads the widget's own flag. isVisible would also be false for a widget that merely
    // sits on a page not in front.
    EXPECT_TRUE(form.dGSTRate()->isHidden());
    EXPECT_TRUE(form.ckIncludeGst()->isHidden());
    EXPECT_TRUE(form.GstApplies(0)->isHidden());
    for (int i = 0; i < 4; ++i)
        form.TaxCode(i)->setText(QStringLiteral("T%1").arg(i + 1));
    form.TaxRate(0)->setText(QStringLiteral("7.25"));
    form.TaxRate(1)->setText(QStringLiteral("7.255"));
    form.dCommRate()->setText(QStringLiteral("10"));
    form.eGSTCode()->setText(QStringLiteral("G"));
    form.bOK()->click();
    EXPECT_EQ(m_messages.shown, QStringList());
    // The GST code is still stored under 46, but the GST rate and flags come back as empty text,
    // neither "0" nor "N". A null would read "<null>" and fail, so these rows must exist.
    const QString expected[][2] = {{"14", "T1"}, {"17", "T4"}, {"18", "725"}, {"19", "726"}, {"24", "1000"},
                                   {"46", "G"},  {"22", ""},   {"2019", ""}, {"25", ""},    {"54", ""}};
    for (const auto &[number, text] : expected) {
        EXPECT_EQ(setting(number.toInt()), text) << number.toStdString();
    }
}

TEST_F(TfmTaxDefaultsTest, OtherEditionsWriteTheGstAndCanadaShowsItsRateWithTheGlobalBox)
{
    TfmTaxDefaults &other = open(TCountryCodeType::Ver_UK);
    EXPECT_FALSE(other.dGSTRate()->isHidden());
    EXPECT_TRUE(other.ckUseGlobalGSTRate()->isHidden());
    other.dGSTRate()->setText(QStringLiteral("5"));
    other.ckIncludeGst()->setChecked(true);
    // Ticking box 2 alone turns 27 to "Y" and leaves 25 at "N"; in the US edition 25 is empty
    // instead.
    other.GstApplies(2)->setChecked(true);
    other.bOK()->click();
    EXPECT_EQ(setting(22), "500");
    EXPECT_EQ(setting(2019), "Y");
    EXPECT_EQ(setting(27), "Y");
    EXPECT_EQ(setting(25), "N");

    // Only the edition row is replaced here, so the Canadian window opens on the values the first
    // window has just saved.
    TfmTaxDefaults &canada = open(TCountryCodeType::Ver_Canada);
    EXPECT_TRUE(canada.Pages()->isTabVisible(1));
    EXPECT_FALSE(canada.ckUseGlobalGSTRate()->isHidden());
    EXPECT_TRUE(canada.dGSTRate()->isHidden()) << "shown only while the global rate is used";
    canada.ckUseGlobalGSTRate()->click();
    EXPECT_FALSE(canada.dGSTRate()->isHidden());
    canada.bOK()->click();
    EXPECT_EQ(setting(54), "Y");
}

TEST_F(TfmTaxDefaultsTest, ProvincesAreAddedOnceChangedAndDeletedAndStoredAtOk)
{
    TfmTaxDefaults &form = open(TCountryCodeType::Ver_Canada);
    EXPECT_TRUE(form.eRegion()->isEnabled()) << "no provinces: ready for a new one";
    // Called directly with the region still blank; the refusal must add no row.
    form.InsertProvince();
    EXPECT_EQ(m_messages.errors, QStringList{QStringLiteral("Province cannot be blank.")});
    form.eRegion()->setText(QStringLiteral("ON"));
    form.dRate()->setText(QStringLiteral("13"));
    form.bInsert()->click();
    // After an insert the form is in changing mode: the code is locked and Update is enabled. New
    // unlocks it for another province.
    EXPECT_FALSE(form.eRegion()->isEnabled());
    EXPECT_TRUE(form.bUpdate()->isEnabled());
    form.bNew()->click();
    form.eRegion()->setText(QStringLiteral("ON"));
    form.bInsert()->click();
    EXPECT_EQ(m_messages.errors.last(), "Province Tax Rate already exist.");
    form.eRegion()->setText(QStringLiteral("NS"));
    form.dRate()->setText(QStringLiteral("14.995"));
    form.bInsert()->click();
    form.dRate()->setText(QStringLiteral("15"));
    form.bUpdate()->click();
    EXPECT_EQ(form.Provinces()->model()->rowCount(), 2);
    m_messages.answer = QMessageBox::No;
    form.bDelete()->click();
    EXPECT_EQ(m_messages.questions, QStringList{QStringLiteral("Delete Province Tax Rate Details?")});
    EXPECT_EQ(form.Provinces()->model()->rowCount(), 2);
    EXPECT_EQ(storedProvinces(), "") << "nothing stored before OK";
    form.bOK()->click();
    // The two errors are the blank code and the repeated ON, so OK itself raised none.
    EXPECT_EQ(m_messages.errors.size(), 2);
    EXPECT_EQ(storedProvinces(), "NS:CA:HST:1500|ON:CA:HST:1300");

    TfmTaxDefaults &again = open(TCountryCodeType::Ver_Canada);
    again.Provinces()->selectRow(0);
    // The grid's order is not assumed: whichever province is in the first row is deleted and the
    // other one is expected to remain.
    const QString first = again.eRegion()->text();
    m_messages.answer = QMessageBox::Yes;
    again.bDelete()->click();
    again.bOK()->click();
    EXPECT_EQ(storedProvinces(), first == u"NS" ? "ON:CA:HST:1300" : "NS:CA:HST:1500");
}

TEST_F(TfmTaxDefaultsTest, ASynchronisedCopyOnlyShowsAndCancelStoresNothing)
{
    TfmTaxDefaults &copy = open(TCountryCodeType::Ver_Canada, true);
    EXPECT_FALSE(copy.bOK()->isEnabled());
    EXPECT_FALSE(copy.TaxCode(0)->isEnabled());
    EXPECT_FALSE(copy.bInsert()->isEnabled());
    EXPECT_TRUE(copy.Provinces()->isEnabled());
    // The button is disabled, so the handler is called directly; the count at the end shows that
    // it stored nothing.
    copy.OkClicked();
    TfmTaxDefaults &form = open(TCountryCodeType::Ver_US);
    form.TaxCode(0)->setText(QStringLiteral("X"));
    form.bCancel()->click();
    // The range leaves out 39 but for the two ends around it, because open() itself writes that
    // edition row.
    EXPECT_EQ(value("select count(*) from VELOR_SETTINGS where FIELDNO between 14 and 28 or FIELDNO in (46, 54)")
                  .toInt(),
              0);
}

TEST_F(TfmTaxDefaultsTest, TheWindowFitsTheScreen)
{
    TfmTaxDefaults &form = open(TCountryCodeType::Ver_Canada);
    // Saving a pixmap does not create folders, so the directory has to exist first.
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    for (int page = 0; page < 2; ++page) {
        form.Pages()->setCurrentIndex(page);
        // Lets the newly chosen page be laid out and painted before it is grabbed and measured.
        QApplication::processEvents();
        form.grab().save(QStringLiteral(KV_SHOTS_DIR "/taxdefaults_%1.png").arg(page));
        EXPECT_LE(form.frameGeometry().width(), 1280);
        EXPECT_LE(form.frameGeometry().height(), 800);
    }
}
