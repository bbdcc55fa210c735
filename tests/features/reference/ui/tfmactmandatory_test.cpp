/*
 * Checks the window that sets which fields of a reminder, note or mailer are required, from the
 * rows it shows to what it stores in ACTMANDATORY. The open helper reloads the module and builds a
 * form for one kind; a test then sets rule lists by index and clicks OK or Cancel. The outcome is
 * read from the table through storedRow and from the module, which must agree after a save and
 * after a refusal. The base fixture empties the table, so each test inserts the rows it needs.
 */
#include "features/reference/ui/tfmactmandatory.h"

#include "features/reference/client/tdmactivitymandatoryclient.h"
#include "platform/exception.h"

#include "common/failureof.h"
#include "common/qtprinters.h"
#include "requiredfieldsfixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

class TfmActMandatoryTest : public RequiredFieldsFixture
{
protected:
    void SetUp() override
    {
        RequiredFieldsFixture::SetUp();
        m_module = CreateClientDM<TdmActivityMandatoryClient>(m_manager.get());
    }

    // The form uses the module through a plain pointer and the module uses the session, so they
    // are released in that order.
    void TearDown() override
    {
        m_form.reset();
        m_module.reset();
        RequiredFieldsFixture::TearDown();
    }

    // The module is loaded before the form is built, and the kind is set last, on the finished
    // form. Calling this again destroys the previous form, so a reference from an earlier call
    // must not be used afterwards.
    TfmActMandatory &open(TManActType kind, bool syncCopy = false)
    {
        m_module->PrepareQuery();
        m_module->LoadActivityMandatory();
        m_form = std::make_unique<TfmActMandatory>(TfmActMandatory::Sources{m_module.get(), syncCopy});
        m_form->SetManActType(kind);
        return *m_form;
    }

    /// The captions of the rows shown, top to bottom.
    static QStringList rowCaptions(const TfmActMandatory &form)
    {
        QList<const QLabel *> labels;
        for (const QLabel *label : form.ManFields()->findChildren<QLabel *>())
            labels << label;
        // findChildren does not promise the order on the screen, so the labels are sorted by their
        // vertical position.
        std::sort(labels.begin(), labels.end(), [](auto *a, auto *b) { return a->y() < b->y(); });
        QStringList captions;
        for (const QLabel *label : labels)
            captions << label->text();
        return captions;
    }

    // Gives one character per rule in the order reminder type, subject, remarks, alarm. "MO-M"
    // means M, O, empty and M.
    static QString storedRow(int kind)
    {
        // A rule left empty is stored blank or null: both read "-".
        return value(QStringLiteral("select coalesce(nullif(trim(REMINDERTYPE), ''), '-') || "
                                    "coalesce(nullif(trim(SUBJECT), ''), '-') || coalesce(nullif(trim(REMARKS), ''), '-') "
                                    "|| coalesce(nullif(trim(ALARM), ''), '-') from ACTMANDATORY where ACTTYPE_LINKNO = %1")
                         .arg(kind))
            .toString();
    }

    std::unique_ptr<TdmActivityMandatoryClient> m_module;
    std::unique_ptr<TfmActMandatory> m_form;
};

TEST_F(TfmActMandatoryTest, EachKindShowsItsRows)
{
    const struct
    {
        TManActType kind;
        const char *title;
        QStringList rows;
    } cases[] = {
        {TManActType::matReminder, "Required Reminder Fields", {"Subject", "Remarks", "Reminder Type"}},
        {TManActType::matNote, "Required Note Fields", {"Subject", "Remarks"}},
        {TManActType::matMailer, "Required Mailer Fields", {"Subject", "Remarks", "Mailer Type"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        TfmActMandatory &form = open(c.kind);
        EXPECT_EQ(form.windowTitle(), c.title);
        EXPECT_EQ(rowCaptions(form), c.rows);
        // The three entries are the empty rule at index 0, M at index 1 and O at index 2, the
        // indexes the other tests use.
        EXPECT_EQ(form.RuleList(QStringLiteral("Subject"))->count(), 3);
    }
}

TEST_F(TfmActMandatoryTest, TheMailerTypeIsStoredAsTheMailerRowsReminderTypeAndTheAlarmRuleStays)
{
    // The alarm has no row in the mailer window, so its M must survive the save. The type goes
    // from O to M and the subject from empty to O, which makes "MO-M".
    run("insert into ACTMANDATORY (ACTTYPE_LINKNO, APPTYPE_LINKNO, REMINDERTYPE, SUBJECT, REMARKS, ALARM) values "
        "(2, 2000, 'O', null, null, 'M')");
    TfmActMandatory &form = open(TManActType::matMailer);
    EXPECT_EQ(form.RuleList(QStringLiteral("MailerType"))->currentText(), "Optional");
    form.RuleList(QStringLiteral("MailerType"))->setCurrentIndex(1);
    form.RuleList(QStringLiteral("Subject"))->setCurrentIndex(2);
    form.btnOK()->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(storedRow(2), "MO-M");
    EXPECT_EQ(m_module->GetActMandatory(TManActType::matMailer).ReminderType, "M");
}

TEST_F(TfmActMandatoryTest, AKindWithoutARowGetsOneAndANoteKeepsItsReminderType)
{
    // The note window has no row for the reminder type, so the stored M has to stay beside the new
    // remarks rule: "M-M-". Kind 0 has no row yet and gets one on saving, hence two rows at the
    // end.
    run("insert into ACTMANDATORY (ACTTYPE_LINKNO, APPTYPE_LINKNO, REMINDERTYPE, SUBJECT, REMARKS, ALARM) values "
        "(1, 2000, 'M', null, null, null)");
    TfmActMandatory &note = open(TManActType::matNote);
    note.RuleList(QStringLiteral("Remarks"))->setCurrentIndex(1);
    note.btnOK()->click();
    EXPECT_EQ(storedRow(1), "M-M-");
    TfmActMandatory &reminder = open(TManActType::matReminder);
    reminder.RuleList(QStringLiteral("ReminderType"))->setCurrentIndex(2);
    reminder.btnOK()->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(storedRow(0), "O---");
    EXPECT_EQ(value("select count(*) from ACTMANDATORY").toInt(), 2);
}

TEST_F(TfmActMandatoryTest, CancelAndASynchronisedCopyWriteNothing)
{
    TfmActMandatory &form = open(TManActType::matReminder, true);
    EXPECT_FALSE(form.btnOK()->isEnabled());
    for (const QComboBox *list : form.ManFields()->findChildren<QComboBox *>())
        EXPECT_FALSE(list->isEnabled());
    // This second form may be edited, so here it is Cancel that must keep the change away from
    // both the table and the module.
    TfmActMandatory &other = open(TManActType::matReminder);
    other.RuleList(QStringLiteral("Subject"))->setCurrentIndex(1);
    other.btnCancel()->click();
    EXPECT_EQ(value("select count(*) from ACTMANDATORY").toInt(), 0);
    EXPECT_EQ(m_module->GetActMandatory(TManActType::matReminder).Subject, "");
}

TEST_F(TfmActMandatoryTest, ARefusedSaveAndUnknownKindsRaise)
{
    // The trigger refuses inserts too, which matters because the table is empty and saving a note
    // has to add a row.
    refuseUpdatesOf("ACTMANDATORY");
    TfmActMandatory &form = open(TManActType::matNote);
    form.show();
    form.RuleList(QStringLiteral("Subject"))->setCurrentIndex(1);
    form.btnOK()->click();
    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_TRUE(m_messages.errors.first().startsWith(QStringLiteral("Error Saving changes.  Reason: ")))
        << m_messages.errors.first().toStdString();
    EXPECT_TRUE(form.isVisible());
    // After the refusal the module must hold neither the new rule nor a pending change; otherwise
    // a later save would send it again. The window stays open with the error shown.
    EXPECT_EQ(m_module->GetActMandatory(TManActType::matNote).Subject, "");
    EXPECT_EQ(m_module->GetMainQueryDataset().changeCount(), 0);

    // An unknown kind raises directly instead of going to the message recorder. ActTypeNo is
    // static and needs no form.
    TfmActMandatory fresh({m_module.get(), false});
    EXPECT_EQ(failureOf<Exception>([&] { fresh.SetManActType(TManActType(7)); }), "Unknown TManActType");
    EXPECT_EQ(failureOf<Exception>([] { TfmActMandatory::ActTypeNo(TManActType(5)); }), "\"5\" is an invalid activity type.");
}
