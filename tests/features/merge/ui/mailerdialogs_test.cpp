/*
 * Checks the dialogs with which a user describes a mailer, and the activity rows that come out of
 * them. The fixture seeds the database, connects a client and hands each dialog its connection,
 * lookup lists and caption handler through sources(). A test fills the dialog with describe(),
 * saves directly or by pressing OK, and then reads the database back with stored() or a count.
 * Seeding comes before the client loads its lists, because the dialogs fill their boxes from what
 * was loaded. Questions to the user go to a recording presenter whose answer has to be set before
 * the click that asks.
 */
#include "features/merge/ui/mailersofdialog.h"
#include "features/merge/ui/tfmcreatemailer.h"
#include "features/merge/ui/tfmcreatemailertemplate.h"

#include "client/tdmappserverclient.h"
#include "features/activities/client/activitymailers.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "platform/timezoneutils.h"
#include "ui/hyperlabel.h"
#include "ui/timeedit.h"
#include "ui/veloredits.h"

#include "client/clientmodulefixture.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

/**
 * The mailer dialogs over a fresh agency database in New York time (five hours
 * behind UTC in March), as AGENT1: profile 10 "Smith, Anna" with res card 500,
 * subjects (list 28) "Spring offers" and "Cruise news", mailer types (list 47)
 * "Postcard" and "E-mail".
 */
class MailerDialogTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        // A fixed zone makes the expected UTC time independent of the machine that runs the test;
        // TearDown() takes it back.
        TimeZoneUtils::SetLocalTimeZone(QTimeZone("America/New_York"));
        // Rows that refer to others go first: activities before res cards, and lookup items before
        // their categories. The profiles follow, once nothing seeded points at them.
        for (const char *table : {"ACTIVITY", "RESCARD", "KSPLOOKUPITEM", "KSPLOOKUPCAT"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        run("delete from PROFILE where PROFILENO in (10, 11, 12)");
        // The closing bracket is replaced to add the columns all three share: "(10, 'Smith,
        // Anna')" becomes "(10, 'Smith, Anna', 'I', 1)". A name with a bracket of its own would be
        // broken by this.
        for (const char *profile : {"(10, 'Smith, Anna')", "(11, 'Jones, Carl')", "(12, 'Brown, Lea')"})
            run(QStringLiteral("insert into PROFILE (PROFILENO, NAME, PROFILETYPE_LINKCODE, AGENCY_LINKNO) values ")
                + QString::fromLatin1(profile).replace(u')', QStringLiteral(", 'I', 1)")));
        run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, AGENCY_LINKNO) values (500, 10, 'Rome', 1)");
        run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
            "values (28, 'Mailer Regarding', 50, 'Y', 1)");
        run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
            "values (47, 'Mailer Type', 50, 'Y', 1)");
        // The subjects are inserted out of alphabetical order, so the sorted lists expected later
        // cannot come from the order of insertion.
        addItem(9901, "Spring offers", 28);
        addItem(9902, "Cruise news", 28);
        addItem(9903, "Postcard", 47);
        addItem(9904, "E-mail", 47);
        connectClient(1);
        // Mailers are saved as the activities feature installs them with its client modules.
        MailerActivities::SetInstance(&m_mailerActivities);
        // Created once the client is connected, and loaded after all the seeding above, so that
        // the four items are in it.
        m_lists = CreateClientDM<TdmKSPLookupItemsClient>(m_manager.get());
        m_lists->LoadKSPLookupItems();
        // The list editor behind the captions: here it returns at once, as after the user closed it.
        m_listEditor.SetOnMasterLabelClick([this](THyperLabel *label, QStringList &, bool &valid) {
            // Notes which list a caption stands for, so a test can tell that the click reached the
            // editor with the right category number.
            editedLists << label->BufferID();
            valid = true;
        });
    }

    void TearDown() override
    {
        TimeZoneUtils::SetLocalTimeZone(QTimeZone());
        // The registered pointer leads to a member of this fixture, so it is withdrawn before the
        // fixture is destroyed.
        MailerActivities::SetInstance(nullptr);
        // The lookup module was created on the client's connection and is therefore released
        // before that is closed.
        m_lists.reset();
        disconnectClient();
    }

    static void addItem(qint64 no, const char *text, qint64 category)
    {
        // The text is placed between single quotes as it stands, so it must not contain one.
        run(QStringLiteral("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, ITEMVALUE, KSPLOOKUPCAT_LINKNO, "
                           "AGENCY_LINKNO) values (%1, '%2', %3, 1)")
                .arg(no)
                .arg(QLatin1String(text))
                .arg(category));
    }

    CreateMailerSources sources()
    {
        CreateMailerSources sources;
        sources.connection = m_manager.get();
        sources.lookupItems = m_lists.get();
        sources.listController = &m_listEditor;
        sources.loginName = QStringLiteral("AGENT1");
        return sources;
    }

    /// The dialog's values for a mailer sent on 1 March 2026 at 11:30 PM.
    static void describe(TfmBaseCreateMailer &dialog)
    {
        dialog.dtpMailDate->SetDate(QDate(2026, 3, 1));
        dialog.teEventTime->SetValue(TTimeEdit::timeToFraction(QTime(23, 30)));
        dialog.cbSubject->setCurrentText(QStringLiteral("Spring offers"));
        dialog.cbMailerType->setCurrentText(QStringLiteral("Postcard"));
        // Typed key by key, so the field's own input handling applies: "spring-26" goes in and
        // "SPRING-26" is what the tests find in the field and in the database.
        QTest::keyClicks(dialog.edMailerID, QStringLiteral("spring-26"));
        dialog.edLink->setText(QStringLiteral("/home/agent/mailings/spring.pdf"));
        dialog.mRemarks->setPlainText(QStringLiteral("Spring brochure\nwith the price list"));
    }

    // Reads one column of the mailer stored for a profile; with profile number 0 it looks for the
    // row that has no profile. The join needs the matching ACTDATETIME row, so a mailer saved
    // without its date would not be found at all.
    static QVariant stored(const QString &column, qint64 profileNo)
    {
        const QString where = profileNo > 0 ? QStringLiteral("A.PROFILE_LINKNO = %1").arg(profileNo)
                                            : QStringLiteral("A.PROFILE_LINKNO is null");
        return value(QStringLiteral("select %1 from ACTIVITY A join ACTDATETIME AD on AD.ACTIVITY_LINKNO = "
                                    "A.ACTIVITYNO where ")
                         .arg(column)
                     + where);
    }

    ActivityMailers m_mailerActivities;
    std::unique_ptr<TdmKSPLookupItemsClient> m_lists;
    THyperControler m_listEditor;
    QList<qint32> editedLists;
    RecordingMessagePresenter messages;
};

TEST_F(MailerDialogTest, a_mailer_is_saved_with_the_dialogs_values_and_its_local_moment_in_utc)
{
    struct Case
    {
        const char *name;
        qint64 profileNo;
        qint64 rescardNo;
        bool rescardLinked;
    };
    // Zero means no link, and both columns must then be null, not 0. The second row has both
    // numbers and expects both links.
    const Case cases[] = {
        {"neither a profile nor a res card", 0, 0, false},
        {"the client and her res card", 10, 500, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from an empty table, so the count of 1 below belongs to this round's
        // mailer alone.
        run("delete from ACTIVITY");
        TfmCreateMailer dialog(sources());
        describe(dialog);
        ASSERT_NO_THROW(dialog.InsertMailerRec(c.profileNo, c.rescardNo));

        EXPECT_EQ(value("select count(*) from ACTIVITY").toInt(), 1);
        EXPECT_EQ(stored("A.PROFILE_LINKNO", c.profileNo).isNull(), c.profileNo < 1);
        EXPECT_EQ(stored("A.RESCARD_LINKNO", c.profileNo).isNull(), !c.rescardLinked);
        EXPECT_EQ(stored("A.ACTTYPE_LINKNO", c.profileNo).toInt(), 2);
        // 11:30 PM on 1 March in New York is 04:30 the next morning in UTC.
        EXPECT_EQ(stored("AD.ACTDATETIME", c.profileNo).toDateTime().toString("yyyy-MM-dd hh:mm"),
                  "2026-03-02 04:30");
        EXPECT_EQ(stored("A.SUBJECT", c.profileNo).toString(), "Spring offers");
        EXPECT_EQ(stored("A.SUBCATEGORY", c.profileNo).toString(), "Postcard");
        EXPECT_EQ(stored("A.MAILERID", c.profileNo).toString(), "SPRING-26");
        EXPECT_EQ(stored("A.LINKDETAILS", c.profileNo).toString(), "/home/agent/mailings/spring.pdf");
        EXPECT_EQ(stored("A.REMARKS", c.profileNo).toString(), "Spring brochure\nwith the price list");
        EXPECT_EQ(stored("A.USERNAME", c.profileNo).toString(), "AGENT1");
        EXPECT_EQ(stored("A.PRIVATE", c.profileNo).toString(), "0");
    }
}

TEST_F(MailerDialogTest, a_login_without_the_mailer_right_meets_the_servers_refusal_and_nothing_is_stored)
{
    // The right is lowered in the server's session, so the dialog can still be opened and filled;
    // the refusal comes when the mailer is saved.
    m_session->KSUserPermissions().SetMailerAccessRights(TSecAccessType::atRead);
    TfmCreateMailer dialog(sources());
    describe(dialog);
    QString failure;
    try {
        dialog.InsertMailerRec(10, -1);
    } catch (const std::exception &error) {
        failure = messageOf(error);
    }
    // The message has two parts: what the client puts in front and, at the end, the server's
    // reason. They are checked separately, so text between them does not matter.
    EXPECT_TRUE(failure.startsWith("Error Saving Activity: ")) << failure.toStdString();
    EXPECT_TRUE(failure.endsWith("ACTIVITY insert/update permissions denied")) << failure.toStdString();
    EXPECT_EQ(value("select count(*) from ACTIVITY").toInt(), 0);
}

TEST_F(MailerDialogTest, the_lists_come_from_their_categories_and_their_captions_reload_them_from_the_editor)
{
    TfmCreateMailer dialog(sources());
    const auto items = [](QComboBox *box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    // The subject may be left blank: its list offers an empty entry first.
    EXPECT_EQ(items(dialog.cbSubject), (QStringList{"", "Cruise news", "Spring offers"}));
    EXPECT_EQ(items(dialog.cbMailerType), (QStringList{"E-mail", "Postcard"}));
    // Matches the MAXLEN of 50 seeded for list 28.
    EXPECT_EQ(dialog.cbSubject->lineEdit()->maxLength(), 50);
    EXPECT_EQ(dialog.edMailerID->maxLength(), 30);
    EXPECT_EQ(dialog.teEventTime->MinuteIntervals(), 30);
    EXPECT_FALSE(dialog.teEventTime->Military());
    EXPECT_EQ(dialog.dtpMailDate->Date(), QDate::currentDate());
    // isHidden() is asked because this dialog is never shown; isVisible() would be false for its
    // other fields too.
    EXPECT_TRUE(dialog.lNumRec->isHidden());
    EXPECT_TRUE(dialog.eNumRec->isHidden());

    // Back from the editor through a caption, that list is filled again from its category, the text kept.
    dialog.cbMailerType->setCurrentText(QStringLiteral("Postcard"));
    // Emptying the box first makes the refill visible. This also clears the typed text, so it is
    // set again to see whether the reload keeps it.
    dialog.cbMailerType->clear();
    dialog.cbMailerType->setCurrentText(QStringLiteral("Postcard"));
    dialog.hlMailerType->Click();
    EXPECT_EQ(editedLists, QList<qint32>{47});
    EXPECT_EQ(items(dialog.cbMailerType), (QStringList{"E-mail", "Postcard"}));
    EXPECT_EQ(dialog.cbMailerType->currentText(), "Postcard");
    dialog.cbSubject->clear();
    dialog.hlSubject->Click();
    // The record grows with each click: 47 from the mailer type's caption, then 28 from the
    // subject's.
    EXPECT_EQ(editedLists, (QList<qint32>{47, 28}));
    EXPECT_EQ(items(dialog.cbSubject), (QStringList{"", "Cruise news", "Spring offers"}));
}

TEST_F(MailerDialogTest, cancel_asks_first_and_no_keeps_the_dialog_with_its_values)
{
    TfmCreateMailer dialog(sources());
    // Giving a number of records is what brings up the count field, which stays hidden in a dialog
    // without this call.
    dialog.ShowRecordCount(3);
    describe(dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.eNumRec->text(), "3");
    EXPECT_TRUE(dialog.eNumRec->isVisible());
    EXPECT_TRUE(dialog.eNumRec->isReadOnly());
    EXPECT_EQ(dialog.eNumRec->focusPolicy(), Qt::NoFocus);
    saveScreenshot(&dialog, QStringLiteral("create_mailer"));

    // With No as the answer, the click on Cancel must leave the dialog open with its values; the
    // same click with Yes closes it as rejected.
    messages.answer = QMessageBox::No;
    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    EXPECT_EQ(messages.questions, QStringList{"Cancel Create Mailers?"});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.edMailerID->text(), "SPRING-26");
    EXPECT_EQ(dialog.mRemarks->toPlainText(), "Spring brochure\nwith the price list");

    messages.answer = QMessageBox::Yes;
    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // The template variant closes at once.
    messages.questions.clear();
    TfmCreateMailerTemplate preset(sources());
    EXPECT_EQ(preset.windowTitle(), "Mailer Template");
    preset.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preset));
    saveScreenshot(&preset, QStringLiteral("mailer_template"));
    QTest::mouseClick(preset.btnCancel, Qt::LeftButton);
    EXPECT_FALSE(preset.isVisible());
    // The record was emptied before the template opened, so a question found here could come from
    // its Cancel button alone.
    EXPECT_TRUE(messages.questions.isEmpty());
}

TEST_F(MailerDialogTest, many_clients_get_one_mailer_each_from_what_the_user_described_once)
{
    // The sources are given as a function, so they are gathered when a dialog is needed.
    MailersOfDialog mailers([this] { return sources(); });
    // A res card number of -1 means that the mailer is linked to the client alone.
    const QList<MailerTarget> targets{{10, -1}, {11, -1}, {12, -1}};
    struct Case
    {
        const char *name;
        bool ok;
        int made;
    };
    const Case cases[] = {{"cancelled", false, 0}, {"described and confirmed", true, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from ACTIVITY");
        QString count;
        // Registered before CreateMailers(), which does not return until its dialog is closed; the
        // callback acts as the user while it is open.
        whenModal<TfmCreateMailer>([&](TfmCreateMailer *dialog) {
            count = dialog->eNumRec->text();
            if (!c.ok) {
                // Cancel asks for confirmation, so Yes has to be ready. With No the dialog would
                // stay open and CreateMailers() would not return.
                messages.answer = QMessageBox::Yes;
                dialog->btnCancel->click();
                return;
            }
            describe(*dialog);
            dialog->btnOK->click();
        });
        EXPECT_EQ(mailers.CreateMailers(nullptr, targets), c.made);
        // The dialog shows the number of targets in both rounds. As `count` starts empty, this
        // also proves that the callback ran.
        EXPECT_EQ(count, "3");
        // The mailer is described once for client 10, 11 and 12 together, so confirming gives
        // three rows with the same mailer ID, and cancelling gives none.
        EXPECT_EQ(value("select count(*) from ACTIVITY where ACTTYPE_LINKNO = 2 and MAILERID = 'SPRING-26' "
                        "and PROFILE_LINKNO in (10, 11, 12)")
                      .toInt(),
                  c.made);
    }
}
