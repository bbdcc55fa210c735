/*
 * Drives the rule list and its detail dialog through their own buttons, then compares the window's
 * dataset with the PNRRULE table. A test typically seeds rows by SQL, opens the list, registers a
 * callback with SetDetailsShown and clicks Add or Modify; the callback works the dialog and queues
 * the click that closes it. Changes collect in the list's dataset until its OK button writes them,
 * so pending and stored counts can differ on purpose. The fixture owns the settings module and the
 * windows get a raw pointer to it, so a window must be gone before TearDown releases the module.
 */
#include "features/pnrbuilder/ui/tfmpnrruledetails.h"
#include "features/pnrbuilder/ui/tfmpnrrules.h"

#include "data/dataset/dataset.h"
#include "features/reference/client/tdmpnrsettingsclient.h"

#include "client/clientmodulefixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <functional>

/// The rule list and the rule dialog on a real database, driven through their controls.
class PNRRuleWindowsTest : public ClientModuleFixture
{
protected:
    // Emptying the table first lets later counts over PNRRULE see just the rows that a test makes.
    // The settings module is created on the manager and loaded here, so sources() can hand it over
    // ready for use.
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run(QStringLiteral("delete from PNRRULE"));
        connectClient(1);
        m_settings = CreateClientDM<TdmPNRSettingsClient>(m_manager.get());
        m_settings->PrepareQuery();
        m_settings->Load();
    }

    // Reverses SetUp: the settings module was created on m_manager, so it is released while the
    // client is still connected.
    void TearDown() override
    {
        m_settings.reset();
        disconnectClient();
        ClientModuleFixture::TearDown();
    }

    // Puts a rule straight into the table, past the windows. The group also makes the description:
    // seedRule("Apollo", "FAX", "9F-") stores 'FAX rule' with ALWAYSMOVE 'T' and DISPLAYONSCREEN
    // 'F'. The rule text is read as UTF-8 because it may hold the « and » marks of a merge field.
    static void seedRule(const char *crs, const char *group, const char *rule, const char *alwaysMove = "T")
    {
        run(QStringLiteral("insert into PNRRULE (PNRRULENO, CRS, FIELDGROUP, DESCRIPTION, ALWAYSMOVE, DISPLAYONSCREEN, "
                           "TRANSLATEFORMAT, RULE) values (gen_id(RULEID_GEN, 1), '%1', '%2', '%2 rule', '%4', 'F', 'Y', '%3')")
                .arg(QLatin1String(crs), QLatin1String(group), QString::fromUtf8(rule), QLatin1String(alwaysMove)));
    }

    // Counts rows in the database, not in a window's dataset, so a change that is still pending
    // does not show up here.
    static int rulesOf(const char *crs, const char *group)
    {
        return value(QStringLiteral("select count(*) from PNRRULE where CRS = '%1' and FIELDGROUP = '%2'")
                         .arg(QLatin1String(crs), QLatin1String(group)))
            .toInt();
    }

    // Passes raw pointers; the fixture keeps ownership of both objects. userCrs is left for
    // openRules() to fill in.
    PnrMaintenanceSources sources(bool syncCopy = false) const
    {
        PnrMaintenanceSources made;
        made.connection = m_manager.get();
        made.pnrSettings = m_settings.get();
        made.syncCopy = syncCopy;
        return made;
    }

    std::unique_ptr<TfmPNRRules> openRules(const QString &gds, bool syncCopy = false)
    {
        PnrMaintenanceSources made = sources(syncCopy);
        made.userCrs = gds;
        return std::make_unique<TfmPNRRules>(made, nullptr);
    }

    /// Selects the row of `group` in the grid as the user clicks it.
    static void selectGroup(TfmPNRRules &rules, const QString &group)
    {
        DataSet &rows = rules.Rules();
        for (int row = 0; row < rows.recordCount(); ++row) {
            const QModelIndex cell = rules.grdRules()->model()->index(row, 0);
            // Moving the grid's current cell is what moves the dataset's current record, and the
            // field read below comes from that record. On a match the loop returns at once,
            // leaving the wanted row current for the Modify button.
            rules.grdRules()->setCurrentIndex(cell);
            if (rows.fieldByName(QStringLiteral("FIELDGROUP")).asString() == group)
                return;
        }
        // FAIL leaves this helper alone; the calling test carries on with the last row current.
        FAIL() << "no rule of " << group.toStdString();
    }

    static void chooseGroup(TfmPNRRuleDetails &details, const QString &group)
    {
        const int index = details.cbFieldGroups()->findText(group);
        ASSERT_GE(index, 0) << group.toStdString();
        details.cbFieldGroups()->setCurrentIndex(index);
        // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is
        // sent by hand to run what the dialog does on a real selection.
        emit details.cbFieldGroups()->activated(index);
    }

    std::unique_ptr<TdmPNRSettingsClient> m_settings;
};

TEST_F(PNRRuleWindowsTest, EveryGroupButTheFreeOnesHoldsOneRulePerSystem)
{
    seedRule("Amadeus", "Phone", "9-");
    seedRule("Amadeus", "E-mail", "APE-");
    seedRule("Apollo", "FAX", "9F-");
    struct Case
    {
        const char *name;
        bool add;
        const char *group;
        const char *error;
        int phoneRules;
        int emailRules;
    };
    // The last two numbers are the Phone and E-mail counts expected for Amadeus after saving. A
    // second Phone rule is refused and leaves 1, while E-mail may repeat and goes to 2.
    const Case cases[] = {
        {"a second Phone rule", true, "Phone", "Phone Rule already exist. Use modify rule.", 1, 1},
        {"a second E-mail rule", true, "E-mail", nullptr, 1, 2},
        {"the only Phone rule modified", false, "Phone", nullptr, 1, 1},
        {"a FAX rule: Apollo's does not count", true, "FAX", nullptr, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one table, so each pass first restores the two seeded Amadeus rules. This
        // statement drops a group added by an earlier pass; the next keeps the lowest number per
        // system and group, which removes the second E-mail rule once its case is over.
        run(QStringLiteral("delete from PNRRULE where CRS = 'Amadeus' and FIELDGROUP not in ('Phone', 'E-mail')"));
        run(QStringLiteral("delete from PNRRULE where PNRRULENO not in (select min(PNRRULENO) from PNRRULE "
                           "group by CRS, FIELDGROUP)"));
        RecordingMessagePresenter messages;
        auto rules = openRules(QStringLiteral("Amadeus"));
        ASSERT_EQ(rules->cbCRS()->currentText(), "Amadeus");
        ASSERT_EQ(rules->Rules().recordCount(), 2);
        bool shown = false;
        rules->SetDetailsShown([&](TfmPNRRuleDetails &details) {
            shown = true;
            EXPECT_EQ(details.edGDS()->text(), "Amadeus");
            chooseGroup(details, QString::fromLatin1(c.group));
            details.edDescription()->setText(QStringLiteral("typed"));
            // A zero timer fires when control is back in an event loop, so the callback ends
            // before the dialog is accepted.
            QTimer::singleShot(0, details.btnOk(), &QPushButton::click);
        });
        if (c.add) {
            rules->btnAdd()->click();
        } else {
            selectGroup(*rules, QString::fromLatin1(c.group));
            rules->btnModify()->click();
        }
        EXPECT_TRUE(shown);
        rules->btnOK()->click();
        EXPECT_EQ(messages.errors, c.error ? QStringList{QString::fromLatin1(c.error)} : QStringList());
        EXPECT_EQ(rulesOf("Amadeus", "Phone"), c.phoneRules);
        EXPECT_EQ(rulesOf("Amadeus", "E-mail"), c.emailRules);
        // The typed description marks the row that went through the dialog: one such row when the
        // save is allowed, none when the rule is refused.
        const int typed = value("select count(*) from PNRRULE where DESCRIPTION = 'typed'").toInt();
        EXPECT_EQ(typed, c.error ? 0 : 1);
        // Restores the descriptions, otherwise the 'typed' row kept by this pass would be counted
        // again in the next one.
        run(QStringLiteral("update PNRRULE set DESCRIPTION = FIELDGROUP || ' rule'"));
    }
    EXPECT_EQ(rulesOf("Apollo", "FAX"), 1);
}

TEST_F(PNRRuleWindowsTest, TheDialogReadsAndWritesARuleAsTheEditorShowsIt)
{
    seedRule("Apollo", "Passenger Miscellaneous", "5/\u00ABPassenger Name\u00BB", "T");
    RecordingMessagePresenter messages;
    auto rules = openRules(QStringLiteral("Apollo"));
    ASSERT_EQ(rules->Rules().recordCount(), 1);
    rules->SetDetailsShown([&](TfmPNRRuleDetails &details) {
        EXPECT_EQ(details.cbFieldGroups()->currentText(), "Traveler Miscellaneous");
        EXPECT_EQ(details.mmRule()->toPlainText(), "5/\u00ABTraveler Name\u00BB");
        EXPECT_TRUE(details.chAlwaysMove()->isChecked());
        EXPECT_FALSE(details.chDisplayOnScreen()->isChecked());
        EXPECT_GT(details.lbAvailFields()->count(), 0);
        // Another group starts an empty rule; typing is in capitals and Enter does nothing for Apollo.
        chooseGroup(details, QStringLiteral("Phone"));
        EXPECT_EQ(details.mmRule()->toPlainText(), "");
        QTest::keyClicks(details.mmRule(), QStringLiteral("abc"));
        QTest::keyClick(details.mmRule(), Qt::Key_Return);
        QTest::keyClicks(details.mmRule(), QStringLiteral("9-"));
        EXPECT_EQ(details.mmRule()->toPlainText(), "ABC9-");
        // A catalogue entry goes in at the caret as a merge field.
        details.lbAvailFields()->setCurrentRow(0);
        const QString entry = details.lbAvailFields()->currentItem()->text();
        details.btnInsert()->click();
        EXPECT_EQ(details.mmRule()->toPlainText(), QStringLiteral("ABC9-\u00AB") + entry + QStringLiteral("\u00BB"));
        // Not always moved: offered on the selection screen, whatever the box showed.
        details.chAlwaysMove()->setChecked(false);
        EXPECT_TRUE(details.chDisplayOnScreen()->isChecked());
        EXPECT_FALSE(details.chDisplayOnScreen()->isEnabled());
        QTimer::singleShot(0, details.btnOk(), &QPushButton::click);
    });
    // No row is selected beforehand: the list holds a single rule, and that one is opened.
    rules->btnModify()->click();
    rules->btnOK()->click();
    EXPECT_EQ(messages.errors, QStringList());
    // Reads as group, then ALWAYSMOVE F, DISPLAYONSCREEN T and TRANSLATEFORMAT Y. The T was never
    // clicked; it follows from unchecking the always-move box, while the Y is the seeded value.
    EXPECT_EQ(value("select FIELDGROUP || ':' || ALWAYSMOVE || DISPLAYONSCREEN || TRANSLATEFORMAT from PNRRULE").toString(),
              "Phone:FTY");
    // Compares just the part before the field name, since the stored name may be spelled
    // differently from the shown catalogue entry, as the seeded field was.
    EXPECT_TRUE(value("select RULE from PNRRULE").toString().startsWith(QStringLiteral("ABC9-\u00AB")));
}

TEST_F(PNRRuleWindowsTest, EnterBreaksTheLineOnlyInATeskarRule)
{
    for (const QString &gds : {QStringLiteral("Teskar"), QStringLiteral("Apollo"), QStringLiteral("Amadeus")}) {
        SCOPED_TRACE(gds.toStdString());
        auto rules = openRules(gds);
        rules->SetDetailsShown([&](TfmPNRRuleDetails &details) {
            QTest::keyClicks(details.mmRule(), QStringLiteral("a"));
            QTest::keyClick(details.mmRule(), Qt::Key_Return);
            QTest::keyClicks(details.mmRule(), QStringLiteral("b"));
            // Typed letters become capitals for all three systems, so the results differ just in
            // the line break. Cancel then drops the new rule, and the next pass starts with an
            // empty table again.
            EXPECT_EQ(details.mmRule()->toPlainText(), gds == QLatin1String("Teskar") ? "A\nB" : "AB");
            QTimer::singleShot(0, details.btnCancel(), &QPushButton::click);
        });
        rules->btnAdd()->click();
    }
}

TEST_F(PNRRuleWindowsTest, ARefusedSaveKeepsTheWindowOpenWithItsChanges)
{
    // The exception has to exist before the trigger that raises it. The trigger refuses an insert
    // by its description alone, so the same pending row can be saved later once that text is
    // changed.
    run(QStringLiteral("create or alter exception PNRRULE_TEST_REFUSED 'rules are locked'"));
    run(QStringLiteral("create or alter trigger PNRRULE_TEST_LOCK for PNRRULE before insert as begin "
                       "if (new.DESCRIPTION = 'locked') then exception PNRRULE_TEST_REFUSED; end"));
    RecordingMessagePresenter messages;
    auto rules = openRules(QStringLiteral("Worldspan"));
    rules->SetDetailsShown([&](TfmPNRRuleDetails &details) {
        chooseGroup(details, QStringLiteral("Miscellaneous"));
        details.edDescription()->setText(QStringLiteral("locked"));
        QTimer::singleShot(0, details.btnOk(), &QPushButton::click);
    });
    // The list must really be shown, because isVisible() is used below to tell a closed window
    // from one that stayed open.
    rules->show();
    rules->btnAdd()->click();
    rules->btnOK()->click();
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors.at(0).startsWith(QStringLiteral("Error Saving Merge to PNR Rules: ")))
        << messages.errors.at(0).toStdString();
    EXPECT_TRUE(messages.errors.at(0).contains(QStringLiteral("rules are locked"))) << messages.errors.at(0).toStdString();
    EXPECT_TRUE(rules->isVisible());
    // The refused row is still in the dataset while the table has none, which is what allows it to
    // be corrected instead of typed again.
    EXPECT_EQ(rules->Rules().recordCount(), 1);
    EXPECT_EQ(value("select count(*) from PNRRULE").toInt(), 0);
    // The agent corrects the rule the database refused and saves again.
    rules->SetDetailsShown([&](TfmPNRRuleDetails &details) {
        EXPECT_EQ(details.edDescription()->text(), "locked");
        details.edDescription()->setText(QStringLiteral("open"));
        QTimer::singleShot(0, details.btnOk(), &QPushButton::click);
    });
    rules->btnModify()->click();
    rules->btnOK()->click();
    // The list of errors still holds the first refusal, so a size of 1 means that the second save
    // reported nothing new.
    EXPECT_EQ(messages.errors.size(), 1) << messages.errors.join(u'|').toStdString();
    EXPECT_FALSE(rules->isVisible());
    EXPECT_EQ(value("select count(*) from PNRRULE where DESCRIPTION = 'open'").toInt(), 1);
}

TEST_F(PNRRuleWindowsTest, DeletingAsksAndClosingWithChangesAsksToSave)
{
    struct Case
    {
        const char *name;
        bool deleteAnswer;
        QMessageBox::StandardButton closeAnswer;
        bool stillOpen;
        int rulesLeft;
    };
    // Deleting removes the row from the dataset at once, but the table changes just when the close
    // question is answered with Yes. After 'Yes, then No' the dataset had 0 rows and the table
    // still has 1.
    const Case cases[] = {
        {"No to the delete: nothing changes, nothing asks", false, QMessageBox::Yes, false, 1},
        {"Yes, then Yes: saved", true, QMessageBox::Yes, false, 0},
        {"Yes, then No: discarded", true, QMessageBox::No, false, 1},
        {"Yes, then Cancel: stays open", true, QMessageBox::Cancel, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral("delete from PNRRULE"));
        seedRule("Galileo", "Phone", "9-");
        RecordingMessagePresenter messages;
        messages.answer = c.deleteAnswer ? QMessageBox::Yes : QMessageBox::No;
        auto rules = openRules(QStringLiteral("Galileo"));
        rules->show();
        rules->btnDelete()->click();
        EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Delete PNR Rule?")});
        EXPECT_EQ(rules->Rules().recordCount(), c.deleteAnswer ? 0 : 1);
        // The presenter gives the same answer to whatever it is asked, so the answer is changed
        // between the delete question and the close question. Its question list keeps growing,
        // which is why the expected list below repeats the first one.
        messages.answer = c.closeAnswer;
        rules->close();
        const QStringList asked = c.deleteAnswer
            ? QStringList{QStringLiteral("Delete PNR Rule?"), QStringLiteral("Save changes before closing?")}
            : QStringList{QStringLiteral("Delete PNR Rule?")};
        EXPECT_EQ(messages.questions, asked);
        EXPECT_EQ(rules->isVisible(), c.stillOpen);
        EXPECT_EQ(value("select count(*) from PNRRULE").toInt(), c.rulesLeft);
        // Cancel left the window open with its deletion pending; answering No now discards it, so
        // the next case starts without a leftover window.
        if (c.stillOpen) {
            messages.answer = QMessageBox::No;
            rules->close();
        }
    }
}

TEST_F(PNRRuleWindowsTest, OnASynchronisedCopyARuleOpensReadOnly)
{
    seedRule("Amadeus", "Phone", "9-");
    RecordingMessagePresenter messages;
    auto rules = openRules(QStringLiteral("Amadeus"), true);
    EXPECT_FALSE(rules->btnAdd()->isEnabled());
    EXPECT_FALSE(rules->btnDelete()->isEnabled());
    EXPECT_EQ(rules->btnModify()->text(), "Open");
    bool shown = false;
    rules->SetDetailsShown([&](TfmPNRRuleDetails &details) {
        shown = true;
        EXPECT_TRUE(details.mmRule()->isReadOnly());
        EXPECT_TRUE(details.edDescription()->isReadOnly());
        EXPECT_FALSE(details.cbFieldGroups()->isEnabled());
        EXPECT_FALSE(details.btnInsert()->isEnabled());
        EXPECT_EQ(details.mmRule()->toPlainText(), "9-");
        QTest::keyClicks(details.mmRule(), QStringLiteral("x"));
        EXPECT_EQ(details.mmRule()->toPlainText(), "9-");
        QTimer::singleShot(0, details.btnOk(), &QPushButton::click);
    });
    rules->btnModify()->click();
    // Guards the checks inside the callback: if the dialog never opened, they would be skipped
    // without a failure.
    EXPECT_TRUE(shown);
    // OK in a read-only dialog must not mark the record as edited, so the list has nothing to
    // write when its own OK is clicked.
    EXPECT_EQ(rules->Rules().changeCount(), 0);
    rules->btnOK()->click();
    EXPECT_EQ(messages.errors, QStringList());
    // Description and rule joined: 'Phone rule' followed by '9-', both as seeded.
    EXPECT_EQ(value("select DESCRIPTION || RULE from PNRRULE").toString(), "Phone rule9-");
}

TEST_F(PNRRuleWindowsTest, OnlyAnAdministratorsRulesAreWritten)
{
    // An agent's login (level 1), not the administrator's.
    m_session->SetUsername(QStringLiteral("MTRAVIS"));
    m_session->SetUserAuthorization(1);
    RecordingMessagePresenter messages;
    auto rules = openRules(QStringLiteral("Amadeus"));
    rules->show();
    rules->SetDetailsShown([&](TfmPNRRuleDetails &details) {
        chooseGroup(details, QStringLiteral("Phone"));
        QTimer::singleShot(0, details.btnOk(), &QPushButton::click);
    });
    rules->btnAdd()->click();
    rules->btnOK()->click();
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors.at(0).startsWith(QStringLiteral("Error Saving Merge to PNR Rules: ")));
    EXPECT_TRUE(messages.errors.at(0).contains(QStringLiteral("No permission to change settings.")))
        << messages.errors.at(0).toStdString();
    EXPECT_TRUE(rules->isVisible());
    EXPECT_EQ(value("select count(*) from PNRRULE").toInt(), 0);
    // The refused rule is still pending, so closing would ask to save it; No lets the window go
    // without another attempt.
    messages.answer = QMessageBox::No;
    rules->close();
}
