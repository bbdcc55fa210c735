/*
 * Builds the filter page for activities and registers it under its group number. The constructor
 * creates the controls through a FilterFrameLayout, which is handed finished rows one by one, so
 * the order of the add calls is the order in which rows are supplied. Control pointers are kept in
 * members, while the layout helper and the two lambdas live only as long as the constructor.
 * DoOnCreateFrame then runs the base step and sets the group number.
 */
#include "features/query/ui/tfrproffilteractivity.h"

#include "features/query/ui/filterframelayout.h"
#include "features/query/ui/tintervalcombobox.h"
#include "ui/timeedit.h"
#include "ui/veloredits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

TfrProfFilterActivity::TfrProfFilterActivity(QWidget *parent) : TfrBaseFilter(parent)
{
    setObjectName(QStringLiteral("frProfFilterActivity"));
    FilterFrameLayout f(this);
    // The number handed over with each name is unique on this page, 1 to 26, but does not follow
    // the row order: 21 to 23 come right after 3. A new control needs a number not yet used here.
    const auto check = [&](const QString &name, int tag, const QString &caption) {
        auto *c = f.make<QCheckBox>(name, tag);
        c->setText(caption);
        return c;
    };
    // Makes a combo box that accepts free text as well as list entries, with the typed length
    // capped at maxLength, for example 15 characters for a login name and 50 for the subject.
    const auto typed = [&](const QString &name, int tag, int maxLength) {
        auto *c = f.make<TVlComboBox>(name, tag);
        // Must come before the lineEdit() call below, because a QComboBox that is not editable has
        // no line edit and returns null.
        c->setEditable(true);
        // By default Qt would append typed text to the list when Enter is pressed; this keeps the
        // list as it was filled.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->lineEdit()->setMaxLength(maxLength);
        return c;
    };

    chReminder = check(QStringLiteral("chReminder"), 1, tr("Reminders"));
    chNotes = check(QStringLiteral("chNotes"), 2, tr("Notes"));
    chMailer = check(QStringLiteral("chMailer"), 3, tr("Mailers"));
    // The row caption is empty because each check box carries its own text.
    f.add(QString(), chReminder, chNotes, chMailer);
    cbCompleted = f.make<TVlComboBox>(QStringLiteral("cbCompleted"), 21);
    f.add(tr("Completed/Responded"), cbCompleted);
    deCompletedDateFrom = f.make<TVlDateEdit>(QStringLiteral("deCompletedDateFrom"), 22);
    deCompletedDateTo = f.make<TVlDateEdit>(QStringLiteral("deCompletedDateTo"), 23);
    f.add(tr("Completed/Responded Date"), deCompletedDateFrom, deCompletedDateTo);
    deFromActDate = f.make<TVlDateEdit>(QStringLiteral("deFromActDate"), 4);
    deToActDate = f.make<TVlDateEdit>(QStringLiteral("deToActDate"), 5);
    f.add(tr("Activity Date"), deFromActDate, deToActDate);
    chTimeless = check(QStringLiteral("chTimeless"), 6, tr("To Do (Timeless)"));
    f.add(QString(), chTimeless);
    teEventTime = f.make<TTimeEdit>(QStringLiteral("teEventTime"), 7);
    teEventEndTime = f.make<TTimeEdit>(QStringLiteral("teEventEndTime"), 8);
    // Both time fields exist as members but are not added to a row, so they are hidden here;
    // otherwise they could show up unplaced on the page.
    for (TTimeEdit *t : {teEventTime, teEventEndTime}) {
        t->hide();
        t->setEnabled(false);
    }
    icDurationFrom = f.make<TIntervalComboBox>(QStringLiteral("icDurationFrom"), 9);
    icDurationTo = f.make<TIntervalComboBox>(QStringLiteral("icDurationTo"), 10);
    f.add(tr("Duration"), icDurationFrom, icDurationTo);
    cbUserName = typed(QStringLiteral("cbUserName"), 11, 15);
    f.add(tr("Login Name"), cbUserName);
    cbCreateUser = typed(QStringLiteral("cbCreateUser"), 25, 15);
    f.add(tr("Create User"), cbCreateUser);
    cbPriority = f.make<TVlComboBox>(QStringLiteral("cbPriority"), 12);
    f.add(tr("Priority"), cbPriority);
    chPrivate = check(QStringLiteral("chPrivate"), 13, tr("Private"));
    chSetAlarm = check(QStringLiteral("chSetAlarm"), 19, tr("Alarm Set"));
    f.add(QString(), chPrivate, chSetAlarm);
    edAlarmPrior = f.make<TIntervalComboBox>(QStringLiteral("edAlarmPrior"), 20);
    // Handled like the time fields above: created, given no row, hidden and disabled.
    edAlarmPrior->hide();
    edAlarmPrior->setEnabled(false);
    // Made as a separate label, not as a caption string, so that a member keeps a pointer to it
    // and it can be reached after construction. The mailer type and subject labels work the same
    // way.
    hlReminderType = f.label(QStringLiteral("hlReminderType"), tr("Reminder Type"));
    cbReminderType = typed(QStringLiteral("cbReminderType"), 14, 20);
    f.add(hlReminderType, cbReminderType);
    hlMailerType = f.label(QStringLiteral("hlMailerType"), tr("Mailer Type"));
    cbMailerType = typed(QStringLiteral("cbMailerType"), 26, 20);
    f.add(hlMailerType, cbMailerType);
    deActFromCreateDate = f.make<TVlDateEdit>(QStringLiteral("deActFromCreateDate"), 15);
    deActToCreateDate = f.make<TVlDateEdit>(QStringLiteral("deActToCreateDate"), 16);
    f.add(tr("Create Date"), deActFromCreateDate, deActToCreateDate);
    lbRegarding = f.label(QStringLiteral("lbRegarding"), tr("Subject"));
    cbDescription = typed(QStringLiteral("cbDescription"), 17, 50);
    f.add(lbRegarding, cbDescription);
    edMailerID = typed(QStringLiteral("edMailerID"), 24, 30);
    f.add(tr("Mailer ID"), edMailerID);
    cbReservation = f.make<TLookupComboBox>(QStringLiteral("cbReservation"), 18);
    cbReservation->hide();
}

void TfrProfFilterActivity::Translate() {}

void TfrProfFilterActivity::DoOnCreateFrame()
{
    TfrBaseFilter::DoOnCreateFrame();
    // The group number is set here and not in the constructor, so do not rely on it before this
    // method has run.
    SetFrameGroupNo(GroupNo);
}

void TfrProfFilterActivity::ClearFrame()
{
    TfrBaseFilter::ClearFrame();
}

void TfrProfFilterActivity::ProcessMyLogin() {}

void TfrProfFilterActivity::SaveControlsToDataSet(DataSet &, qint64) {}

void TfrProfFilterActivity::ReadControlsFromDataSet(DataSet &) {}

void TfrProfFilterActivity::FiltersToStrings(QStringList &) {}

void TfrProfFilterActivity::SaveToBuffer(TManagerQueryBuffer &) {}

void TfrProfFilterActivity::LoadFromBuffer(TManagerQueryBuffer &) {}
