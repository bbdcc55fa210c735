/*
 * Drives the insurance waiver prompt form against a database: the tests seed numbered rows in
 * VELOR_SETTINGS, open the form through open(), work its widgets as a user would and read the
 * tables back with SQL. A save can leave two traces, the value in its setting row and an "Update"
 * entry for INSPROMPT in CHANGELOG, so many tests check both. The form borrows the client data
 * modules by raw pointer and must therefore be destroyed before them. Its messages and questions
 * end up in m_messages, where a test also puts the answer to the close question before it triggers
 * it.
 */
#include "features/settings/ui/tfminsuranceprompt.h"

#include "client/clientmodulefixture.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/reports/ui/changelogreportsopener.h"
#include "features/reports/ui/tfmrpppreview.h"
#include "features/security/client/changelogwriter.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/tvlprofileedit.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest/QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Log text for setting 2027 going from off to on. Three tests compare against it, so a changed
// wording is followed here once.
const QString TurnedOnInvoices = QStringLiteral("Turned on Insurance Waiver Prompt for Invoices");

} // namespace

/// Vendors 501 "Alpha Tours" and 502 "Beta Cruises", and 503 "Gamma Travel", a commercial profile.
class TfmInsurancePromptTest : public ClientModuleFixture
{
protected:
    // Clears the settings and the log so that a missing row or an empty log later proves that the
    // test itself wrote nothing. The profiles use fixed numbers and are deleted first, since a
    // second insert of 501 would otherwise meet the row of the test before.
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from VELOR_SETTINGS");
        run("delete from CHANGELOG");
        run("delete from PROFILE where PROFILENO in (501, 502, 503)");
        // 503 differs by its type C: it has a name that can be typed into the vendor edit but must
        // not be accepted there.
        const struct
        {
            int no;
            const char *type;
            const char *name;
        } profiles[] = {{501, "V", "Alpha Tours"}, {502, "V", "Beta Cruises"}, {503, "C", "Gamma Travel"}};
        // The number fills %1 first, then both strings fill %2 and %3 in a single pass, giving for
        // example "values (501, 'V', 'Alpha Tours', 1)".
        for (const auto &p : profiles)
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                               "values (%1, '%2', '%3', 1)")
                    .arg(p.no)
                    .arg(QLatin1String(p.type), QLatin1String(p.name)));
        // Both modules are made from m_manager, so they follow the connection; TearDown releases
        // them before it disconnects.
        connectClient(1);
        m_settings = CreateClientDM<TdmVelorSettingsClient>(m_manager.get());
        m_profiles = CreateClientDM<TdmSelectProfileClient>(m_manager.get());
    }

    // The order matters: the form holds raw pointers to both modules and to the manager, so it
    // goes first, then the modules, and the connection last.
    void TearDown() override
    {
        m_form.reset();
        m_profiles.reset();
        m_settings.reset();
        disconnectClient();
    }

    // Shows a new form and returns it by reference. A second call in the same test destroys the
    // earlier form, so a reference from the first call must not be used afterwards. The tests
    // reopen this way to see what was really stored instead of what the widgets still held.
    TfmInsurancePrompt &open(bool syncCopy = false)
    {
        // Without this reset the new form would be built while the old one still exists, because
        // the assignment below deletes the old form only after construction.
        m_form.reset();
        m_form = std::make_unique<TfmInsurancePrompt>(
            TfmInsurancePrompt::Sources{m_settings.get(), m_profiles.get(), m_manager.get(),
                                        AppMethodsChangeLogWriter(*m_manager), syncCopy});
        m_form->show();
        return *m_form;
    }

    // Writes a setting behind the form's back, which leaves no log entry. "matching" makes a
    // repeated call for the same number update its row instead of adding a second one. The number
    // also serves as FIELDNAME, as arg() replaces both places of %1. The text is pasted between
    // quotes, so it must not contain an apostrophe.
    static void store(int number, const QString &text)
    {
        run(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
                           "values (%1, '%1', '%2', 1) matching (FIELDNO, AGENCY_LINKNO)")
                .arg(number)
                .arg(text));
    }

    static QString setting(int number)
    {
        return value(QStringLiteral("select coalesce(max(FIELDSTRVALUE), '<none>') from VELOR_SETTINGS "
                                    "where FIELDNO = %1")
                         .arg(number))
            .toString();
    }

    /// The log's rows as "action|table|record|description", oldest first.
    static QStringList logRows()
    {
        // In SQL a concatenation with NULL is NULL, and list() skips NULLs, so without coalesce an
        // entry that has no record number would vanish from the result. Such entries read as -1,
        // as in "Update|INSPROMPT|-1|...". The separator is a made-up word because descriptions
        // may themselves contain line breaks, as the one for the message "Sign here\nwhen
        // declining" does.
        const QString rows =
            value("select list(LOGACTION || '|' || TABLENAME || '|' || coalesce(RECNO, -1) || '|' || DESCRIPTION, "
                  "'#ROW#') from (select * from CHANGELOG order by TIME_STAMP)")
                .toString();
        // Splitting an empty string would give a list with one empty element, which would not
        // equal the empty QStringList that tests expect for an empty log.
        return rows.isEmpty() ? QStringList() : rows.split(QStringLiteral("#ROW#"));
    }

    /// Types the start of a vendor's name and leaves the edit with Tab; a list of matches is answered with Return.
    static void chooseVendor(TfmInsurancePrompt &form, const QString &name)
    {
        // Keyboard focus is given only inside the active window, so the form is activated before
        // the edit asks for it.
        QApplication::setActiveWindow(&form);
        form.peVendor()->setFocus();
        // Selecting the present text makes the typing replace it: with "Alpha Tours" in the edit,
        // typing "Beta" leaves "Beta" and not a mixture of both.
        form.peVendor()->selectAll();
        QTest::keyClicks(form.peVendor(), name);
        QTest::keyClick(form.peVendor(), Qt::Key_Tab);
        // When several vendors match, the choice appears as a list placed directly on the form.
        // The visibility check covers the case of a single match, where no list needs an answer.
        for (auto *list : form.findChildren<QListWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (list->isVisible())
                QTest::keyClick(list, Qt::Key_Return);
        }
    }

    // Collects messages in shown, errors and questions, and hands out answer as the reply to a
    // question. The lists grow through a whole test unless it clears them, so tests that loop over
    // cases either clear a list or expect it to stay empty throughout.
    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmVelorSettingsClient> m_settings;
    std::unique_ptr<TdmSelectProfileClient> m_profiles;
    // Declared last and so destroyed first: even without TearDown the form would go before the
    // modules it points to.
    std::unique_ptr<TfmInsurancePrompt> m_form;
};

// One round trip for each row of the table: change a control, save, check the setting and the log,
// then reopen and compare what the control shows.
TEST_F(TfmInsurancePromptTest, each_control_is_stored_in_its_setting_and_shown_again_at_reopening)
{
    // change works the control and shown reads it back as text in the spelling of the stored
    // value, so that check boxes, the vendor and the message can share one loop.
    struct Case
    {
        const char *name;
        int setting;
        QString stored;
        std::function<void(TfmInsurancePrompt &)> change;
        std::function<QString(TfmInsurancePrompt &)> shown;
        QString logged;
    };
    const Case cases[] = {
        {"invoice prompt", 2027, "Y", [](TfmInsurancePrompt &f) { f.ckPromptInv()->click(); },
         [](TfmInsurancePrompt &f) { return f.ckPromptInv()->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"); },
         TurnedOnInvoices},
        {"itinerary prompt", 2028, "Y", [](TfmInsurancePrompt &f) { f.ckPromptItin()->click(); },
         [](TfmInsurancePrompt &f) { return f.ckPromptItin()->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"); },
         "Turned on Insurance Waiver Prompt for Itins"},
        {"vendor", 2013, "502",
         [](TfmInsurancePrompt &f) {
             // The vendor edit is disabled until a prompt is ticked, so this case switches
             // invoices on first. It therefore saves two changes, and the message case does the
             // same with the itinerary prompt.
             f.ckPromptInv()->click();
             chooseVendor(f, QStringLiteral("Beta"));
         },
         [](TfmInsurancePrompt &f) { return QString::number(f.peVendor()->Value()) + u'=' + f.peVendor()->text(); },
         "Changed Default Insurance Vendor from  to Beta Cruises"},
        {"message", 2020, "Sign here\nwhen declining",
         [](TfmInsurancePrompt &f) {
             f.ckPromptItin()->click();
             f.mPromptMsg()->setPlainText(QStringLiteral("Sign here\nwhen declining"));
         },
         [](TfmInsurancePrompt &f) { return f.mPromptMsg()->toPlainText(); },
         "Changed Default Insurance Waiver Message from \"\" to \"Sign here\nwhen declining\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from empty tables fixes the old value in the descriptions: no vendor is stored
        // yet, which is why "from  to Beta Cruises" has two spaces.
        run("delete from VELOR_SETTINGS");
        run("delete from CHANGELOG");
        TfmInsurancePrompt &form = open();
        c.change(form);
        form.bOK()->click();
        EXPECT_EQ(m_messages.shown, QStringList());
        EXPECT_EQ(form.result(), int(QDialog::Accepted));
        EXPECT_EQ(setting(c.setting), c.stored);
        // Looks for the entry among the others instead of comparing the whole log, since the
        // vendor and message cases also log the prompt they had to tick.
        EXPECT_TRUE(logRows().contains(QStringLiteral("Update|INSPROMPT|-1|") + c.logged))
            << logRows().join(u'\n').toStdString();
        TfmInsurancePrompt &again = open();
        // The vendor is stored as a bare number but shown as number and name, so "502" in the
        // table corresponds to "502=Beta Cruises" here. This also proves that the name was looked
        // up again at reopening.
        const QString expectedShown = c.setting == 2013 ? QStringLiteral("502=Beta Cruises") : c.stored;
        EXPECT_EQ(c.shown(again), expectedShown);
    }
}

// Starts from a stored "N" instead of a missing row, and compares the whole log, so a second entry
// or one for another setting would fail the test.
TEST_F(TfmInsurancePromptTest, switching_the_invoice_prompt_on_writes_Y_and_one_update_entry)
{
    store(2027, QStringLiteral("N"));
    TfmInsurancePrompt &form = open();
    form.ckPromptInv()->click();
    form.bOK()->click();
    EXPECT_EQ(setting(2027), QStringLiteral("Y"));
    EXPECT_EQ(logRows(), QStringList{QStringLiteral("Update|INSPROMPT|-1|") + TurnedOnInvoices});
    // Nothing else is written: no row of the other settings appears.
    for (int other : {2028, 2013, 2020})
        EXPECT_EQ(setting(other), QStringLiteral("<none>")) << other;
}

// OK accepts the form in these cases, yet the tables must stay as they were. The message case
// relies on the comparison being made on trimmed text: "  Please sign.\n " and "Please sign."
// count as equal, so the stored text keeps its old spelling. The last case shows that a prompt is
// compared with its state at loading and not by how often it was clicked; its setting 2028 does
// not even get a row.
TEST_F(TfmInsurancePromptTest, ok_without_a_real_change_writes_and_logs_nothing)
{
    const struct
    {
        const char *name;
        std::function<void(TfmInsurancePrompt &)> change;
    } cases[] = {
        {"nothing touched", [](TfmInsurancePrompt &) {}},
        {"spaces around the message",
         [](TfmInsurancePrompt &f) { f.mPromptMsg()->setPlainText(QStringLiteral("  Please sign.\n ")); }},
        {"a prompt ticked and unticked",
         [](TfmInsurancePrompt &f) {
             f.ckPromptItin()->click();
             f.ckPromptItin()->click();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store(2027, QStringLiteral("Y"));
        store(2020, QStringLiteral("Please sign."));
        TfmInsurancePrompt &form = open();
        c.change(form);
        form.bOK()->click();
        EXPECT_EQ(form.result(), int(QDialog::Accepted));
        EXPECT_EQ(setting(2020), QStringLiteral("Please sign."));
        EXPECT_EQ(setting(2028), QStringLiteral("<none>"));
        EXPECT_EQ(logRows(), QStringList());
    }
}

TEST_F(TfmInsurancePromptTest, a_changed_vendor_and_message_log_the_old_and_new_values_one_entry_each)
{
    store(2027, QStringLiteral("Y"));
    store(2028, QStringLiteral("Y"));
    store(2013, QStringLiteral("501"));
    // The blanks around the old text check that the log quotes it trimmed, as "Old text".
    store(2020, QStringLiteral(" Old text "));
    TfmInsurancePrompt &form = open();
    EXPECT_EQ(form.peVendor()->text(), QStringLiteral("Alpha Tours"));
    // Invoices stay ticked, so the vendor and the message remain enabled for the changes below
    // although this prompt goes off.
    form.ckPromptItin()->click();
    chooseVendor(form, QStringLiteral("Beta"));
    form.mPromptMsg()->setPlainText(QStringLiteral("New text  "));
    const QStringList descriptions{
        QStringLiteral("Turned off Insurance Waiver Prompt for Itins"),
        QStringLiteral("Changed Default Insurance Vendor from Alpha Tours to Beta Cruises"),
        QStringLiteral("Changed Default Insurance Waiver Message from \"Old text\" to \"New text\""),
    };
    // Read before OK, while the form still knows the old values. The order is fixed here: prompt,
    // vendor, message.
    EXPECT_EQ(form.ChangeDescriptions(), descriptions);
    form.bOK()->click();
    EXPECT_EQ(m_messages.shown, QStringList());
    EXPECT_EQ(setting(2028), QStringLiteral("N"));
    EXPECT_EQ(setting(2013), QStringLiteral("502"));
    // The message is compared trimmed but stored as typed.
    EXPECT_EQ(setting(2020), QStringLiteral("New text  "));
    // One entry each; entries of one save may share their time stamp, so their order is not compared here.
    QStringList expected;
    for (const QString &description : descriptions)
        expected << QStringLiteral("Update|INSPROMPT|-1|") + description;
    QStringList logged = logRows();
    // Sorting both lists makes the comparison independent of order while it still catches a
    // missing, doubled or additional entry.
    logged.sort();
    expected.sort();
    EXPECT_EQ(logged, expected);
}

// Covers text that was typed but led to no vendor. The focus is moved to the message before OK, so
// finding it on the vendor afterwards proves that the form put it there.
TEST_F(TfmInsurancePromptTest, vendor_text_naming_no_vendor_profile_blocks_ok_with_the_focus_on_the_vendor)
{
    store(2027, QStringLiteral("Y"));
    TfmInsurancePrompt &form = open();
    QApplication::setActiveWindow(&form);
    form.peVendor()->setFocus();
    // A commercial profile's name is no vendor's.
    QTest::keyClicks(form.peVendor(), QStringLiteral("Gamma"));
    form.mPromptMsg()->setFocus();
    m_messages.shown.clear();
    form.bOK()->click();
    // Leaving the edit may already have reported the same error, and errors is not cleared above,
    // so just the last one is compared.
    EXPECT_EQ(m_messages.errors.last(), QStringLiteral("No Matching Vendor Profiles Found."));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.peVendor()->hasFocus());
    EXPECT_EQ(setting(2013), QStringLiteral("<none>"));
    EXPECT_EQ(logRows(), QStringList());
}

// 777 is none of the numbers the fixture inserts. Comparing the whole list also checks that
// opening reports it once and not again for a second lookup.
TEST_F(TfmInsurancePromptTest, a_stored_vendor_that_is_gone_is_reported_at_opening)
{
    store(2027, QStringLiteral("Y"));
    store(2013, QStringLiteral("777"));
    open();
    EXPECT_EQ(m_messages.errors, QStringList{QStringLiteral("Invalid Profile Number")});
}

TEST_F(TfmInsurancePromptTest, vendor_and_message_are_editable_only_while_a_prompt_is_ticked)
{
    store(2013, QStringLiteral("501"));
    store(2020, QStringLiteral("Kept"));
    TfmInsurancePrompt &form = open();
    // The four combinations of the two prompts; editable is true as soon as one of them is.
    const struct
    {
        bool invoices;
        bool itineraries;
        bool editable;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.invoices).arg(c.itineraries).toStdString());
        // Clicks a box only when it differs from the wanted state, so each row continues from the
        // one before. The first row needs no click, as neither prompt is stored; going from
        // true/false to false/true clicks both boxes and passes through a moment with both off.
        if (form.ckPromptInv()->isChecked() != c.invoices)
            form.ckPromptInv()->click();
        if (form.ckPromptItin()->isChecked() != c.itineraries)
            form.ckPromptItin()->click();
        EXPECT_EQ(form.peVendor()->isEnabled(), c.editable);
        EXPECT_EQ(form.mPromptMsg()->isEnabled(), c.editable);
        const QList<QLabel *> labels = form.findChildren<QLabel *>();
        for (QLabel *label : labels) {
            // The captions are found by their buddy, so the test follows a label to its edit
            // without knowing its name or text. They have to grey out together with the edits.
            if (label->buddy() == form.peVendor() || label->buddy() == form.mPromptMsg()) {
                EXPECT_EQ(label->isEnabled(), c.editable) << label->text().toStdString();
            }
        }
    }
    // The stored vendor and message stay as they are while the prompts are off.
    EXPECT_EQ(form.peVendor()->text(), QStringLiteral("Alpha Tours"));
    EXPECT_EQ(form.mPromptMsg()->toPlainText(), QStringLiteral("Kept"));
}

// Closing the window discards a change without a question, whereas Cancel asks when something
// changed. Of the three answers, Yes saves and closes, No closes without saving, and Cancel leaves
// the form open with its change.
TEST_F(TfmInsurancePromptTest, closing_asks_about_changes_only_after_cancel)
{
    struct Case
    {
        const char *name;
        bool change;
        bool viaCancel;
        QMessageBox::StandardButton answer;
        bool asked;
        bool stillOpen;
        QString stored;
    };
    // The two rows without a question still set Yes as the answer: if a question came up after
    // all, it would be recorded and, in the first row, could also save the change.
    const Case cases[] = {
        {"close box after a change", true, false, QMessageBox::Yes, false, false, "<none>"},
        {"Cancel without a change", false, true, QMessageBox::Yes, false, false, "<none>"},
        {"Cancel, then No", true, true, QMessageBox::No, true, false, "<none>"},
        {"Cancel, then Cancel", true, true, QMessageBox::Cancel, true, true, "<none>"},
        {"Cancel, then Yes", true, true, QMessageBox::Yes, true, false, "Y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from VELOR_SETTINGS");
        run("delete from CHANGELOG");
        TfmInsurancePrompt &form = open();
        if (c.change)
            form.ckPromptInv()->click();
        // Questions of the previous case would otherwise be counted again. The answer has to be in
        // place before the close, which asks at once.
        m_messages.questions.clear();
        m_messages.answer = c.answer;
        if (c.viaCancel)
            form.bCancel()->click();
        else
            form.close();
        EXPECT_EQ(m_messages.questions,
                  c.asked ? QStringList{QStringLiteral("Save changes before closing?")} : QStringList());
        EXPECT_EQ(form.isVisible(), c.stillOpen);
        EXPECT_EQ(setting(2027), c.stored);
        // Nothing but the Yes row saves, so it alone has an entry; the log was emptied at the
        // start of the case.
        EXPECT_EQ(logRows().size(), c.stored == u"Y" ? 1 : 0);
    }
}

// In a synchronised copy the check boxes and OK are disabled, while the vendor and the message are
// read-only. The second half goes round these locks to check that saving itself refuses too.
TEST_F(TfmInsurancePromptTest, a_synchronised_copy_shows_the_settings_but_stores_nothing)
{
    store(2027, QStringLiteral("Y"));
    store(2013, QStringLiteral("501"));
    store(2020, QStringLiteral("Shown"));
    TfmInsurancePrompt &form = open(true);
    EXPECT_TRUE(form.ckPromptInv()->isChecked());
    EXPECT_EQ(form.peVendor()->text(), QStringLiteral("Alpha Tours"));
    EXPECT_EQ(form.mPromptMsg()->toPlainText(), QStringLiteral("Shown"));
    EXPECT_FALSE(form.bOK()->isEnabled());
    EXPECT_FALSE(form.ckPromptInv()->isEnabled());
    EXPECT_FALSE(form.ckPromptItin()->isEnabled());
    EXPECT_TRUE(form.peVendor()->isReadOnly());
    EXPECT_TRUE(form.mPromptMsg()->isReadOnly());
    // Whatever reaches the form, nothing is stored: OK from code and Yes at the close question alike.
    form.mPromptMsg()->setPlainText(QStringLiteral("Changed"));
    // Called directly because a click on the disabled OK button would do nothing and so prove
    // nothing about the save.
    form.OkClicked();
    m_messages.answer = QMessageBox::Yes;
    form.bCancel()->click();
    EXPECT_EQ(setting(2020), QStringLiteral("Shown"));
    EXPECT_EQ(logRows(), QStringList());
}

// Checks that a failed save leaves the form usable: the message carries the server's reason, no
// log entry claims a change that was not stored, and the change is still there for a second try.
TEST_F(TfmInsurancePromptTest, a_refused_save_shows_why_keeps_the_form_open_and_logs_nothing)
{
    TfmInsurancePrompt &form = open();
    // The server refuses the agency's settings to a login that is no administrator.
    m_session->SetUserAuthorization(1);
    form.ckPromptInv()->click();
    form.bOK()->click();
    // Restored before the assertions, since a failing ASSERT leaves the test at once and would
    // skip it.
    m_session->SetUserAuthorization(0);
    // An ASSERT, because first() below may not be called on an empty list.
    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_TRUE(m_messages.errors.first().startsWith(QStringLiteral("Error Saving changes.  Reason: ")))
        << m_messages.errors.first().toStdString();
    EXPECT_TRUE(m_messages.errors.first().endsWith(QStringLiteral("No permission to change settings.")))
        << m_messages.errors.first().toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(setting(2027), QStringLiteral("<none>"));
    EXPECT_EQ(logRows(), QStringList());
    // Once the server takes it, the same OK stores the change and logs it once.
    form.bOK()->click();
    EXPECT_EQ(setting(2027), QStringLiteral("Y"));
    EXPECT_EQ(logRows(), QStringList{QStringLiteral("Update|INSPROMPT|-1|") + TurnedOnInvoices});
}

TEST_F(TfmInsurancePromptTest, the_edit_history_lists_the_entries_newest_first_loaded_once)
{
    // Inserted as March, May, April, so neither the order of insertion nor its reverse gives the
    // expected Third, Second, First; it has to come from sorting by time.
    const struct
    {
        const char *at;
        const char *user;
        const char *description;
    } entries[] = {{"2026-03-01 09:00:00", "AGENT1", "First"},
                   {"2026-05-01 09:00:00", "AGENT2", "Third"},
                   {"2026-04-01 09:00:00", "AGENT1", "Second"}};
    for (const auto &e : entries)
        run(QStringLiteral("insert into CHANGELOG (TABLENAME, TIME_STAMP, LOGACTION, DESCRIPTION, USERID, "
                           "AGENCY_LINKNO) values ('INSPROMPT', '%1', 'Update', '%2', '%3', 1)")
                .arg(QLatin1String(e.at), QLatin1String(e.description), QLatin1String(e.user)));
    // Another record's history is not this log.
    run("insert into CHANGELOG (TABLENAME, TIME_STAMP, LOGACTION, RECNO, DESCRIPTION, USERID, AGENCY_LINKNO) "
        "values ('RESCARD', '2026-06-01 09:00:00', 'Update', 5, 'Res card', 'AGENT1', 1)");
    TfmInsurancePrompt &form = open();
    // Index 1 is the page with the log; the grid's model is examined after this switch.
    form.PageControl1()->setCurrentIndex(1);
    QAbstractItemModel *model = form.gLog()->model();
    ASSERT_NE(model, nullptr);
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Login Name", "Time Stamp", "Description"}));
    QStringList descriptions;
    // Takes the column by its caption, index 2 in the headers checked above, instead of a fixed
    // number.
    for (int row = 0; row < model->rowCount(); ++row)
        descriptions << model->index(row, headers.indexOf(u"Description")).data().toString();
    EXPECT_EQ(descriptions, (QStringList{"Third", "Second", "First"}));
    // Added after the first visit to the page. Going away and back must not read the log again, so
    // the count stays 3; a reload would give 4.
    run("insert into CHANGELOG (TABLENAME, TIME_STAMP, LOGACTION, DESCRIPTION, USERID, AGENCY_LINKNO) "
        "values ('INSPROMPT', '2026-07-01 09:00:00', 'Update', 'Later', 'AGENT1', 1)");
    form.PageControl1()->setCurrentIndex(0);
    form.PageControl1()->setCurrentIndex(1);
    EXPECT_EQ(form.gLog()->model()->rowCount(), 3);
}

TEST_F(TfmInsurancePromptTest, the_message_keeps_at_most_512_characters)
{
    store(2027, QStringLiteral("Y"));
    TfmInsurancePrompt &form = open();
    form.mPromptMsg()->setPlainText(QString(600, u'x'));
    // Compared with the form's own constant here and with a literal 512 in the table below, so
    // that changing the constant alone makes the test fail.
    EXPECT_EQ(form.mPromptMsg()->toPlainText().size(), TfmInsurancePrompt::MaxMessageLength);
    form.bOK()->click();
    EXPECT_EQ(setting(2020), QString(512, u'x'));
    // Two long messages make a description longer than the log keeps: it is cut, not refused.
    TfmInsurancePrompt &again = open();
    again.mPromptMsg()->setPlainText(QString(512, u'y'));
    again.bOK()->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(setting(2020), QString(512, u'y'));
    // The second description has 46 characters up to "from ", 514 for each quoted message and 4
    // for " to ", together 1078, and is cut to 1024. The first, from an empty message, has 566, so
    // max() picks the cut one.
    EXPECT_EQ(value("select max(char_length(DESCRIPTION)) from CHANGELOG").toInt(), 1024);
}

// The Print button depends on an installed ChangeLogReports instance: without one it is disabled,
// and with one it opens a preview of the log.
TEST_F(TfmInsurancePromptTest, print_previews_the_edit_log_once_the_reports_are_installed)
{
    run("insert into CHANGELOG (TABLENAME, TIME_STAMP, LOGACTION, DESCRIPTION, USERID, AGENCY_LINKNO) "
        "values ('INSPROMPT', '2026-03-01 09:00:00', 'Update', 'Older entry', 'AGENT1', 1)");
    run("insert into CHANGELOG (TABLENAME, TIME_STAMP, LOGACTION, DESCRIPTION, USERID, AGENCY_LINKNO) "
        "values ('INSPROMPT', '2026-04-01 09:00:00', 'Update', 'Newer entry', 'AGENT2', 1)");
    EXPECT_FALSE(open().bPrint()->isEnabled());
    ChangeLogReportsOpener reports([] { return QStringLiteral("agent1"); });
    // SetInstance returns the instance it replaces, kept so that it can be put back.
    ChangeLogReports *previous = ChangeLogReports::SetInstance(&reports);
    // Opened anew, because the form above was built before the reports were installed.
    TfmInsurancePrompt &form = open();
    ASSERT_TRUE(form.bPrint()->isEnabled());
    form.bPrint()->click();
    // reports is a local object, so the global pointer must not outlast this test. It is put back
    // before the ASSERT lines below, which could end the test early.
    ChangeLogReports::SetInstance(previous);
    TfmRPPPreview *preview = nullptr;
    // The click returns nothing, so the preview is looked up among the application's visible
    // top-level windows.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *shown = qobject_cast<TfmRPPPreview *>(window); shown && shown->isVisible())
            preview = shown;
    }
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Title, QStringLiteral("Insurance Prompt Edit Log"));
    ASSERT_TRUE(preview->ReportStream);
    const QString text = preview->ReportStream->TextLines().join(u'\n');
    EXPECT_LT(text.indexOf(u"Newer entry"), text.indexOf(u"Older entry")) << text.toStdString();
    // The log rows carry AGENT1 in capitals and the search is case-sensitive, so "agent1" can only
    // come from the function given to the opener.
    EXPECT_TRUE(text.contains(u"agent1")) << text.toStdString();
    // An open preview would stay among the top-level windows, where a later search could find it.
    preview->close();
}
