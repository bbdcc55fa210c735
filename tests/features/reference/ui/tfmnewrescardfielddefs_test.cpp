/*
 * Drives the window that sets the field defaults for new res cards and checks what it stores: one
 * NEWRESCARDDEFAULT row, a row per more-field category in NEWRESMOREFIELDDEFAULT, and a numbered
 * setting. The window takes its values from a defaults module, a list of home hosts, the settings
 * and a category list that is built in memory with access rights for the login. Tests open it,
 * change controls, save through OK or through the closing question, and compare the stored rows as
 * strings. Reopening it over the same modules shows whether the choices come back.
 */
#include "features/reference/ui/tfmnewrescardfielddefs.h"

#include "features/query/model/tmorefieldscat.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/reference/client/tdmhomehostclient.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "ui/hyperlabel.h"

#include "newrecorddefaultsfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// Owns the modules, the category list and the window. The categories are plain objects, so each
// test can count on the same mix of access rights.
class TfmNewRescardFieldDefsTest : public NewRecordDefaultsFixture
{
protected:
    void SetUp() override
    {
        NewRecordDefaultsFixture::SetUp();
        run("delete from NEWRESMOREFIELDDEFAULT");
        run("delete from NEWRESCARDDEFAULT");
        run("delete from HOMEHOST");
        // The row stores a host by its number, so choosing "1A" in the window is expected to be
        // stored as 7001.
        run("insert into HOMEHOST (HOMEHOSTNO, CODE, TYPENO, DESCRIPTION) values (7001, '1A', 1, 'Home')");
        loadSettings();
        m_defaults = CreateClientDM<TdmNewRescardDefaultClient>(m_manager.get());
        m_hosts = CreateClientDM<TdmHomeHostClient>(m_manager.get());
        // The query has to be prepared before the hosts are loaded, and both before a window lists
        // them.
        m_hosts->PrepareQuery();
        m_hosts->LoadHomeHosts();
        // Three categories: the second the login may not read, the third only read.
        const struct
        {
            int number;
            const char *name;
            TSecAccessTypes access;
        } cats[] = {
            {1, "Deposit", TSecAccessTypes(TSecAccessType::atRead) | TSecAccessType::atWrite},
            {2, "Secret", TSecAccessTypes()},
            {3, "Agent", TSecAccessTypes(TSecAccessType::atRead)},
        };
        for (const auto &c : cats) {
            // The list takes ownership of each category. The order of adding matters, because the
            // window's labels number the categories by their place in this list.
            auto cat = std::make_unique<TRescardMoreFieldCat>(c.number);
            cat->SetCategoryName(QLatin1String(c.name));
            cat->SetIsActive(true);
            cat->SetAccess(c.access);
            m_cats.Add(std::move(cat));
        }
    }

    void TearDown() override
    {
        // The window points at the modules and the category list, so it is destroyed first.
        m_form.reset();
        m_hosts.reset();
        m_defaults.reset();
        NewRecordDefaultsFixture::TearDown();
    }

    // Replaces the previous window, which ends the life of references to it, but keeps the modules
    // and categories. With syncCopy the window only shows the defaults.
    TfmNewRescardFieldDefs &open(bool syncCopy = false)
    {
        m_form.reset();
        TfmNewRescardFieldDefs::Sources sources;
        sources.defaults = m_defaults.get();
        sources.moreFieldCategories = &m_cats;
        sources.homeHosts = m_hosts.get();
        sources.settings = m_agency.get();
        sources.syncCopy = syncCopy;
        m_form = std::make_unique<TfmNewRescardFieldDefs>(sources);
        return *m_form;
    }

    // A null number reads -9, which keeps it apart from the -1 that the window itself stores for
    // no choice. An empty table gives an empty string.
    static QString storedDefaults()
    {
        return value("select coalesce(BOOKINGSTATUS, -9) || '|' || coalesce(DEFHOMEHOST_LINKNO, -9) || '|' || "
                     "coalesce(DEFAULTTAB, -9) || '|' || coalesce(ITEMIZEPRINTOPTION, -9) || '|' || "
                     "coalesce(TRAVELCATEGORY, -9) || '|' || coalesce(cast(PAYMENTREMINDERTIME as varchar(20)), "
                     "'null') || '|' || coalesce(AUTOREMINDERTW, '-') || '|' || coalesce(CRUISEITINSORTBYDATE, '-') "
                     "|| '|' || coalesce(DEFALLPROFPASSENGER, '-') from NEWRESCARDDEFAULT")
            .toString();
    }

    // Gives category=value/print flag in category order. "1=/N" is a row with an empty value that
    // is not printed, whereas a null value would read "<null>".
    static QString storedMoreFields()
    {
        return value("select list(RESCARDMOREFIELDCAT_LINKNO || '=' || coalesce(DEFAULTVALUE, '<null>') || '/' || "
                     "PRINTONINVOICE, ';') from (select * from NEWRESMOREFIELDDEFAULT order by "
                     "RESCARDMOREFIELDCAT_LINKNO)")
            .toString();
    }

    std::unique_ptr<TdmNewRescardDefaultClient> m_defaults;
    std::unique_ptr<TdmHomeHostClient> m_hosts;
    TRescardMoreFieldsCats m_cats;
    // Declared after what it points to, so it is also destroyed first when the members go.
    std::unique_ptr<TfmNewRescardFieldDefs> m_form;
};

TEST_F(TfmNewRescardFieldDefsTest, AFreshDatabaseStoresNoChoiceAsNoneAndTheChoicesRoundTrip)
{
    TfmNewRescardFieldDefs &fresh = open();
    EXPECT_EQ(fresh.windowTitle(), "Field Defaults for Res Cards");
    // 9:00 AM is only what the disabled box displays; as the stored row below shows, it is not
    // saved while alarms are off.
    EXPECT_EQ(fresh.teReminderStartTime()->currentText(), "9:00 AM");
    EXPECT_FALSE(fresh.teReminderStartTime()->isEnabled()) << "alarms are off";
    EXPECT_TRUE(fresh.Check(QStringLiteral("chCreatePaymentRemindersTWBook"))->isChecked());
    fresh.btnOK()->click();
    EXPECT_EQ(m_messages.shown, QStringList());
    // Booking status and travel category are stored as -1 for no choice, while the home host stays
    // null (-9) because it links to another table. The reminder time is null as well.
    EXPECT_EQ(storedDefaults(), "-1|-9|0|0|-1|null|Y|N|N");

    TfmNewRescardFieldDefs &form = open();
    // Entries are looked up by their text, so the test does not depend on the order of the list.
    form.cbBookingStatus()->setCurrentIndex(form.cbBookingStatus()->findText(QStringLiteral("Confirmed")));
    form.cbHostCode()->setCurrentIndex(form.cbHostCode()->findText(QStringLiteral("1A")));
    form.cbDefaultTab()->setCurrentIndex(form.cbDefaultTab()->findText(QStringLiteral("Invoices")));
    // Index 4 is stored as 5, so the stored option is not simply the position in the list.
    form.cbItemOption()->setCurrentIndex(4);
    form.cbCruiseOption()->setCurrentIndex(1);
    form.Check(QStringLiteral("ckDefProfPass"))->setChecked(true);
    form.Check(QStringLiteral("ckPromptMatchTravelers"))->setChecked(false);
    // click() also emits clicked, which setChecked() does not, so this acts as a user would.
    // Alarms have to be on before the time can be chosen.
    form.Check(QStringLiteral("chCreatePaymentRemindersWithAlarms"))->click();
    EXPECT_TRUE(form.teReminderStartTime()->isEnabled());
    form.teReminderStartTime()->setCurrentIndex(form.teReminderStartTime()->findText(QStringLiteral("10:30 AM")));
    form.btnOK()->click();
    EXPECT_EQ(m_messages.shown, QStringList());
    EXPECT_EQ(storedDefaults(), "2|7001|2|5|-1|10:30:00.0000|Y|Y|Y");
    // This check box goes to a setting and not to the defaults row, so it is checked separately.
    EXPECT_EQ(setting(2100), "N");
    EXPECT_EQ(m_defaults->NewRescardDefaults().BookingStatus, 2);

    TfmNewRescardFieldDefs &again = open();
    EXPECT_EQ(again.cbBookingStatus()->currentText(), "Confirmed");
    EXPECT_EQ(again.cbHostCode()->currentText(), "1A");
    EXPECT_EQ(again.cbDefaultTab()->currentText(), "Invoices");
    EXPECT_EQ(again.teReminderStartTime()->currentText(), "10:30 AM");
    EXPECT_FALSE(again.Check(QStringLiteral("ckPromptMatchTravelers"))->isChecked());
    // Filling the controls from the stored row must not count as an edit, or closing would ask
    // about changes nobody made.
    EXPECT_FALSE(again.Changed());
    // The second click turns alarms off again, which has to clear the stored 10:30 and not just
    // disable the box.
    again.Check(QStringLiteral("chCreatePaymentRemindersWithAlarms"))->click();
    again.btnOK()->click();
    EXPECT_EQ(value("select count(*) from NEWRESCARDDEFAULT where PAYMENTREMINDERTIME is null").toInt(), 1);
    EXPECT_EQ(open().teReminderStartTime()->currentText(), "9:00 AM") << "alarms off show 9:00 AM again";
}

// Saving writes a row for each category in the list, whether or not the login can see it, and
// leaves out rows whose category is no longer there.
TEST_F(TfmNewRescardFieldDefsTest, TheMoreFieldRowsAreThoseTheLoginReadsAndEachIsStoredEvenEmpty)
{
    run("insert into NEWRESMOREFIELDDEFAULT (RESCARDMOREFIELDCAT_LINKNO, DEFAULTVALUE, PRINTONINVOICE) values "
        "(1, 'PAID', 'Y')");
    run("insert into NEWRESMOREFIELDDEFAULT (RESCARDMOREFIELDCAT_LINKNO, DEFAULTVALUE, PRINTONINVOICE) values "
        "(2, 'hidden', 'Y')");
    // Category 9 is not in the list, so it has no row in the window and its default disappears
    // with the save.
    run("insert into NEWRESMOREFIELDDEFAULT (RESCARDMOREFIELDCAT_LINKNO, DEFAULTVALUE, PRINTONINVOICE) values "
        "(9, 'gone', 'N')");
    TfmNewRescardFieldDefs &form = open();
    TResMoreFieldsBox *rows = form.MoreFields();
    // Asserted, because the checks below reach into rows 0 and 1.
    ASSERT_EQ(rows->Count(), 2);
    EXPECT_EQ(rows->Labels(0)->text(), "1. Deposit");
    EXPECT_EQ(rows->Labels(1)->text(), "3. Agent") << "numbered by the place in the whole list";
    EXPECT_EQ(rows->ComboBoxes(0)->currentText(), "PAID");
    EXPECT_TRUE(rows->CheckBoxes(0)->isChecked());
    EXPECT_FALSE(rows->ComboBoxes(1)->isEnabled()) << "a category the login only reads";
    EXPECT_FALSE(rows->CheckBoxes(1)->isEnabled());

    // Row 0 starts as PAID and printed; both are cleared, so the save has to keep a row that holds
    // no value.
    rows->ComboBoxes(0)->setEditText(QString());
    rows->CheckBoxes(0)->click();
    EXPECT_TRUE(form.Changed());
    form.btnOK()->click();
    EXPECT_EQ(m_messages.shown, QStringList());
    // Category 1 was emptied by hand, category 2 keeps the value the login could not see, category
    // 3 gets a row although it had none, and category 9 is gone.
    EXPECT_EQ(storedMoreFields(), "1=/N;2=hidden/Y;3=/N");
}

// Closing counts as leaving without OK: Cancel keeps the window open, No discards the change and
// Yes saves it.
TEST_F(TfmNewRescardFieldDefsTest, ClosingAfterAChangeAsksWhetherToSave)
{
    const struct
    {
        QMessageBox::StandardButton answer;
        bool staysOpen;
        int storedRows;
    } cases[] = {
        {QMessageBox::Cancel, true, 0},
        {QMessageBox::No, false, 0},
        {QMessageBox::Yes, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        run("delete from NEWRESCARDDEFAULT");
        m_messages.questions.clear();
        m_messages.answer = c.answer;
        TfmNewRescardFieldDefs &form = open();
        form.show();
        form.close();
        // The first close comes before any edit, so it also shows that opening alone does not mark
        // a change.
        EXPECT_FALSE(form.isVisible()) << "nothing changed: no question";
        EXPECT_EQ(m_messages.questions, QStringList());
        form.show();
        // Going from no choice to the first entry is the change. That entry is stored as 1, which
        // is what the count below looks for.
        form.cbBookingStatus()->setCurrentIndex(0);
        form.close();
        EXPECT_EQ(m_messages.questions, QStringList{QStringLiteral("Save changes before closing?")});
        EXPECT_EQ(form.isVisible(), c.staysOpen);
        EXPECT_EQ(value("select count(*) from NEWRESCARDDEFAULT where BOOKINGSTATUS = 1").toInt(), c.storedRows);
        // Saving through the question has to end the dialog with the same result as an accepted
        // one.
        if (c.answer == QMessageBox::Yes) {
            EXPECT_EQ(form.result(), QDialog::Accepted);
        }
    }
}

TEST_F(TfmNewRescardFieldDefsTest, ASynchronisedCopyOnlyShowsTheDefaults)
{
    TfmNewRescardFieldDefs &form = open(true);
    EXPECT_FALSE(form.btnOK()->isEnabled());
    EXPECT_FALSE(form.cbBookingStatus()->isEnabled());
    EXPECT_FALSE(form.Check(QStringLiteral("ckDefProfPass"))->isEnabled());
    // The login may write to this category, so the box can only be disabled because of the
    // synchronised copy.
    EXPECT_FALSE(form.MoreFields()->ComboBoxes(0)->isEnabled());
    // The title is checked first, so that the hidden page is known to be the reminders page and
    // not just whatever sits at index 3.
    EXPECT_EQ(form.Pages()->tabText(3), "Payment Reminders");
    EXPECT_FALSE(form.Pages()->isTabVisible(3));
    // Called directly, since the disabled OK button would ignore a click; the handler has to
    // refuse on its own.
    form.OkClicked();
    EXPECT_EQ(value("select count(*) from NEWRESCARDDEFAULT").toInt(), 0);
}

TEST_F(TfmNewRescardFieldDefsTest, EachPageFitsTheScreen)
{
    // Gives the more fields page a filled row to show.
    run("insert into NEWRESMOREFIELDDEFAULT (RESCARDMOREFIELDCAT_LINKNO, DEFAULTVALUE, PRINTONINVOICE) values "
        "(1, 'PAID', 'Y')");
    TfmNewRescardFieldDefs &form = open();
    // Indexed by page number, so the names have to follow the order of the tabs, and a page added
    // to the window needs a name here too.
    const char *names[] = {"newrescardfielddefs_rescard", "newrescardfielddefs_reservation",
                           "newrescardfielddefs_morefields", "newrescardfielddefs_reminders"};
    for (int page = 0; page < form.Pages()->count(); ++page) {
        form.Pages()->setCurrentIndex(page);
        shoot(&form, names[page]);
    }
}
