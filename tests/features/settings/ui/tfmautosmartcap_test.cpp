/*
 * Checks the dialog whose fifteen check boxes decide which name and address fields get their case
 * converted, each stored as "T" or "F" under its own setting number. One table ties each box to
 * its page, caption and number, and most tests loop over it. Opening reloads the settings and
 * builds a new dialog; the tests then click boxes and compare the result with the rows read
 * straight from the database.
 */
#include "features/settings/ui/tfmautosmartcap.h"

#include "agencysettingsformfixture.h"
#include "util/lookupstring.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Every switch as an administrator sees it: page, check box, caption and the agency setting it stores.
struct ShownSwitch
{
    const char *page;
    // The object name by which box() finds the widget. The caption would not do, since "First
    // Name" stands on two pages.
    const char *box;
    const char *caption;
    int settingNo;
};

// The numbers run from 2500 to 2514 without a gap, though not in order. The SQL ranges, onlyOn()
// and the expected count of 15 rely on that, so a new switch means changing them too. Some tests
// also pick the first two rows by index.
constexpr ShownSwitch Switches[] = {
    {"Profile", "chProfFName", "First Name", 2500},
    {"Profile", "chProfLName", "Last Name", 2501},
    {"Profile", "chProfCTitle", "Courtesy Title", 2502},
    {"Profile", "chProfCompanyName", "Company Name", 2512},
    {"Profile", "chAddlName", "Additional Name", 2514},
    {"Profile Address", "chAddrLine1", "Address Line 1", 2503},
    {"Profile Address", "chAddrLine2", "Address Line 2", 2504},
    {"Profile Address", "chAddrSuite", "Apt/Suite", 2505},
    {"Profile Address", "chAddrCity", "City", 2506},
    {"Profile Address", "chAddrCountry", "Country", 2511},
    {"Traveler/Contact", "chPassFName", "First Name", 2507},
    {"Traveler/Contact", "chPassMName", "Middle Name", 2513},
    {"Traveler/Contact", "chPassLName", "Last Name", 2508},
    {"Traveler/Contact", "chPassCTitle", "Courtesy Title", 2509},
    {"Traveler/Contact", "chPassRelation", "Relationship/Position", 2510},
};

} // namespace

class TfmAutoSmartCapTest : public AgencySettingsFixture
{
protected:
    // The dialog was given plain pointers to the fixture's settings and agency, so it has to go
    // before they do.
    void closeForm() override { m_form.reset(); }

    // Destroys the previous dialog, so a reference from an earlier call must not be used
    // afterwards. The settings are reloaded before the new one is built, which lets it show rows a
    // test has just written by SQL.
    TfmAutoSmartCap &open(bool syncCopy = false)
    {
        m_form.reset();
        m_settings->LoadVelorSettings();
        m_form = std::make_unique<TfmAutoSmartCap>(TfmAutoSmartCap::Sources{m_settings.get(), &m_agency, syncCopy});
        m_form->show();
        return *m_form;
    }

    QCheckBox *box(const ShownSwitch &shown) const
    {
        return m_form->findChild<QCheckBox *>(QLatin1String(shown.box));
    }

    /// "number=text" of the stored case switches, by number.
    static QString storedSwitches()
    {
        // A null text is replaced because joining it with || would make the whole entry null and
        // drop it from the list. With no rows at all the result is an empty string, which the
        // tests read as nothing stored.
        return value("select list(r, ' ') from (select FIELDNO || '=' || coalesce(FIELDSTRVALUE, '<null>') r from "
                     "VELOR_SETTINGS where FIELDNO between 2500 and 2514 order by FIELDNO)")
            .toString();
    }

    /// The stored switches with `on` "T" and every other one "F".
    static QString onlyOn(int on)
    {
        QStringList texts;
        for (int number = 2500; number <= 2514; ++number)
            texts << QStringLiteral("%1=%2").arg(number).arg(QChar(number == on ? u'T' : u'F'));
        return texts.join(u' ');
    }

    std::unique_ptr<TfmAutoSmartCap> m_form;
};

TEST_F(TfmAutoSmartCapTest, EachBoxStoresItsOwnSettingAndShowsItAgain)
{
    for (const ShownSwitch &shown : Switches) {
        SCOPED_TRACE(shown.box);
        TfmAutoSmartCap &form = open();
        QCheckBox *ticked = box(shown);
        ASSERT_NE(ticked, nullptr);
        EXPECT_EQ(ticked, form.BoxOf(shown.settingNo));
        EXPECT_EQ(ticked->text(), QLatin1String(shown.caption));
        // The box must sit directly on its page: with another container between them, indexOf
        // would return -1.
        const int page = form.Pages()->indexOf(ticked->parentWidget());
        EXPECT_EQ(form.Pages()->tabText(page), QLatin1String(shown.page));
        // Clears the box under test as well, so the click that follows turns it on whatever the
        // last pass stored.
        for (const ShownSwitch &other : Switches)
            box(other)->setChecked(false);
        ticked->click();
        form.OkButton()->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(storedSwitches(), onlyOn(shown.settingNo));

        open();
        for (const ShownSwitch &other : Switches)
            EXPECT_EQ(box(other)->isChecked(), other.settingNo == shown.settingNo) << other.box;
    }
    EXPECT_EQ(m_messages.shown, QStringList());
}

TEST_F(TfmAutoSmartCapTest, UntickingEveryBoxStoresFifteenFsAndNoRowsShowEveryBoxTicked)
{
    TfmAutoSmartCap &form = open();
    for (const ShownSwitch &shown : Switches)
        EXPECT_TRUE(box(shown)->isChecked()) << shown.box << ": never stored converts";
    for (const ShownSwitch &shown : Switches)
        box(shown)->click();
    form.OkButton()->click();
    EXPECT_EQ(value("select count(*) from VELOR_SETTINGS where FIELDNO between 2500 and 2514 and FIELDSTRVALUE = 'F'")
                  .toInt(),
              15);
    // Read without another LoadVelorSettings(), so the save itself must have updated the settings
    // object.
    EXPECT_EQ(m_settings->AutoCaseConvert().ProfLastName(), "F") << "the editors read the stored switches";
}

TEST_F(TfmAutoSmartCapTest, CancelAndASynchronisedCopyStoreNothing)
{
    TfmAutoSmartCap &form = open();
    // With no rows stored the box starts ticked, so this click unticks it and leaves a real change
    // to cancel.
    box(Switches[0])->click();
    form.CancelButton()->click();
    EXPECT_EQ(storedSwitches(), QString());

    TfmAutoSmartCap &copy = open(true);
    EXPECT_FALSE(copy.OkButton()->isEnabled());
    for (const ShownSwitch &shown : Switches)
        EXPECT_FALSE(box(shown)->isEnabled()) << shown.box;
    // Called directly because click() does nothing on a disabled button; the handler itself must
    // also refuse to store.
    copy.OkClicked();
    EXPECT_EQ(storedSwitches(), QString());
    EXPECT_EQ(m_settings->AutoCaseConvert().ProfFirstName(), "T");
}

TEST_F(TfmAutoSmartCapTest, TheCityIsCaptionedAsTheTranslationNamesIt)
{
    SetTranslationLookup([](const QString &key, const QString &def) {
        return key == u"TEXT_CITY" ? QStringLiteral("Town/Suburb") : def;
    });
    open();
    // The lookup is shared by the whole program, so it is reset before the check. The caption must
    // already have been set while the dialog was opening.
    SetTranslationLookup({});
    EXPECT_EQ(m_form->BoxOf(2506)->text(), "Town/Suburb");
}

TEST_F(TfmAutoSmartCapTest, TheWindowFitsTheScreen)
{
    run("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) values (2501, '2501', 'F', 1)");
    TfmAutoSmartCap &form = open();
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    for (int page = 0; page < form.Pages()->count(); ++page) {
        form.Pages()->setCurrentIndex(page);
        // Lets the newly chosen page be laid out before it is captured and measured.
        QApplication::processEvents();
        form.grab().save(QStringLiteral(KV_SHOTS_DIR "/autosmartcap_%1.png").arg(page));
        EXPECT_LE(form.frameGeometry().width(), 1280);
        EXPECT_LE(form.frameGeometry().height(), 800);
    }
}

TEST_F(TfmAutoSmartCapTest, ARefusedSaveSaysWhyAndTheDialogStaysOpen)
{
    run("create exception ASC_REFUSED 'case switches refused'");
    // Only 2510 is refused, so the other switches could be written. Finding no rows afterwards
    // shows that a failure on one undoes the whole group.
    run("create trigger ASC_REFUSE for VELOR_SETTINGS before insert or update as begin "
        "if (new.FIELDNO = 2510) then exception ASC_REFUSED; end");
    TfmAutoSmartCap &form = open();
    box(Switches[1])->click();
    form.OkButton()->click();
    // Removed before the ASSERT, which would leave the test on failure with the trigger still in
    // place. The trigger goes first because it uses the exception.
    run("drop trigger ASC_REFUSE");
    run("drop exception ASC_REFUSED");
    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_TRUE(m_messages.errors.first().startsWith("Error Saving changes.  Reason: "))
        << m_messages.errors.first().toStdString();
    EXPECT_TRUE(m_messages.errors.first().contains("case switches refused")) << m_messages.errors.first().toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(storedSwitches(), QString()) << "the group is stored whole or not at all";
}
