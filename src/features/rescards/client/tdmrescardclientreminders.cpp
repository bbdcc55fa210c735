// Payment reminders, attachment files opened for editing and read back, invoice report files, and the
// print remarks of a res card. Questions and notices go through the owner's RescardPrompts; what the
// neighbouring modules answer (existing reminders, reminder defaults, login, branch print defaults)
// comes through RescardClientServices.

#include "features/rescards/client/tdmrescardclient.h"

#include "features/rescards/client/rescardclientservices.h"
#include "features/rescards/client/rescardprompts.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/profiles/client/tdmselectprofileremarksclient.h"
#include "features/profiles/server/profilestables.h"
#include "features/settings/client/tresinvsettings.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "platform/exception.h"
#include "platform/timezoneutils.h"
#include "features/profiles/client/attachmentfiles.h"
#include "util/dateroutines.h"
#include "util/filefuncs.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <optional>

namespace {

// Fixes the translation context to the class name, so texts built in these free functions are
// looked up beside those of the class itself.
QString tr(const char *text)
{
    return QCoreApplication::translate("TdmRescardClient", text);
}

/// A date-time as the standard short form shows it: the short date, and the time only when it is not midnight.
QString standardDateTimeText(const QDateTime &value)
{
    const QLocale locale;
    QString text = locale.toString(value.date(), StringFuncs::ShortDateFormat());
    if (value.time() != QTime(0, 0)) {
        // The long time format ends in a time zone mark on many locales. Dropping each "t" and
        // then trimming turns "h:mm:ss AP t" into "h:mm:ss AP".
        QString timeFormat = locale.timeFormat(QLocale::LongFormat);
        timeFormat.remove(u't');
        text += u' ' + locale.toString(value.time(), timeFormat.trimmed());
    }
    return text;
}

void deleteAllRows(DataSet &dataSet)
{
    // Going back to the first row before each deletion makes the loop independent of where the
    // cursor lands after deleteRow. An empty set is left as it is.
    while (!dataSet.isEmpty()) {
        dataSet.first();
        dataSet.deleteRow();
    }
}

/// The file's modification time when it exists and is newer than `recorded`; null otherwise.
QDateTime newerModification(const QString &fileName, const QDateTime &recorded)
{
    if (!QFileInfo::exists(fileName))
        return {};
    const QDateTime modified = GetFileDateTime(fileName);
    // The comparison is strict: a file whose time equals the recorded one yields null and counts
    // as unmodified.
    return modified > recorded ? modified : QDateTime();
}

} // namespace

// ---------------------------------------------------------------------------
// Payment reminders

RescardPrompts &TdmRescardClient::prompts() const
{
    // The check happens on use, so a card without prompts works until a question or notice is
    // actually due.
    if (!m_prompts)
        throw Exception(QStringLiteral("TdmRescardClient: no prompts were handed in for the reminders"));
    return *m_prompts;
}

RescardClientServices &TdmRescardClient::services() const
{
    if (!m_services)
        throw Exception(QStringLiteral("TdmRescardClient: no services were handed in"));
    return *m_services;
}

void TdmRescardClient::CacheReminder(const QString &Subject, const QDateTime &RemDate)
{
    // Appends without looking for duplicates; cacheOrCreateReminder has already asked about those.
    m_cachedReminders.append({Subject, RemDate, 0});
}

bool TdmRescardClient::CheckReminderCached(const QDateTime &ActDateTime, const QString &Subject) const
{
    for (const TCachedReminder &reminder : m_cachedReminders) {
        // Both parts must match exactly, including letter case and time of day. "Deposit Due" on
        // the same day at another hour is a different reminder.
        if (reminder.Subject == Subject && reminder.ReminderDate == ActDateTime)
            return true;
    }
    return false;
}

// Takes one of two routes. For a new card or record the reminder only goes into the cache, to be
// written later by ApplyCachedReminders; otherwise the activity is saved at once. Either way a
// duplicate needs the user's consent, and `made` reports whether anything was cached or saved.
void TdmRescardClient::cacheOrCreateReminder(qint64 rescardNo, bool isNew, const QString &loginName,
                                             const QString &subject, const QDateTime &date, bool &made)
{
    // Reads, for example, "A Deposit Due reminder for 3/10/2025 already exist for this Res Card.
    // Continue creating Deposit Due reminder?" Both routes ask the same question.
    const QString question = QStringList{tr("A"),
                                         subject,
                                         tr("reminder for"),
                                         standardDateTimeText(date),
                                         tr("already exist for this Res Card. Continue creating"),
                                         subject,
                                         tr("reminder?")}
                                 .join(u' ');
    // Reset first, so that a refused question returns false whatever the caller's variable held
    // before.
    made = false;
    if (isNew) {
        // The user is asked only when a duplicate is found. A yes adds a second equal entry, and
        // both become activities when the cache is applied.
        if (CheckReminderCached(date, subject) && !prompts().confirm(question))
            return;
        CacheReminder(subject, date);
        made = true;
        return;
    }
    // Fetched only on this route, so caching for a new card needs no services.
    RescardClientServices &neighbours = services();
    const TNewRescardDefaults &defaults = neighbours.dmNewRescardDefault().GetNewRescardDefaults();
    const bool withAlarms = defaults.CreatePaymentRemindersWithAlarms;
    // The alarm setting and time go to both the duplicate check and the creation, so the two work
    // from the same values.
    const QTime reminderTime = defaults.PaymentReminderTime;
    if (neighbours.RescardReminderExists(rescardNo, date, subject, true, withAlarms, reminderTime)
        && !prompts().confirm(question))
        return;
    CreateReminderActivity(subject, loginName, date, true, withAlarms, reminderTime);
    made = true;
}

void TdmRescardClient::CreateRescardReminders(qint64 RescardNo, bool Prompt, bool IsNewRescard, bool IsNewRecord,
                                              const QString &RemLoginName, const QDateTime &DepositDate,
                                              const QDateTime &FinalPymntDate)
{
    const std::pair<QString, QDateTime> reminders[] = {{tr("Deposit Due"), DepositDate},
                                                       {tr("Final Payment Due"), FinalPymntDate}};
    bool lastMade = false;
    for (const auto &[subject, date] : reminders) {
        // A date that was never filled in is invalid and gets no reminder, so a card may end up
        // with two, one or none.
        if (!date.isValid())
            continue;
        // Either flag alone is enough to choose the cache.
        cacheOrCreateReminder(RescardNo, IsNewRescard || IsNewRecord, RemLoginName, subject, date, lastMade);
    }
    if (Prompt && lastMade)
        prompts().inform(tr("Reminder(s) created."));
}

// Writes out what was cached while the card was new. The cache holds no card or profile number:
// CreateReminderActivity reads both from the current card, so call this once the card has the
// number its reminders should link to.
void TdmRescardClient::ApplyCachedReminders(const QString &LoginName)
{
    // The defaults are read now, not when the reminder was cached, so a setting changed in between
    // takes effect.
    const TNewRescardDefaults &defaults = services().dmNewRescardDefault().GetNewRescardDefaults();
    const bool withAlarms = defaults.CreatePaymentRemindersWithAlarms;
    const QTime reminderTime = defaults.PaymentReminderTime;
    for (const TCachedReminder &reminder : std::as_const(m_cachedReminders))
        CreateReminderActivity(reminder.Subject, LoginName, reminder.ReminderDate, true, withAlarms, reminderTime);
    // Emptied so that a second call does not create the same activities again.
    m_cachedReminders.clear();
}

// Fills in a new activity linked to the current card and profile, saves it through its own
// activity module and returns its number. Whether there is an alarm decides how the date is stored
// and whether the entry is a to-do. A failed save leaves by exception, so a returned number
// belongs to a saved activity.
qint64 TdmRescardClient::CreateReminderActivity(const QString &Subject, const QString &LoginName,
                                                const QDateTime &RemDate, bool IsPaymentReminder, bool WithAlarms,
                                                const QTime &ReminderTime)
{
    Q_UNUSED(IsPaymentReminder); // every reminder of a res card is a payment reminder
    auto activityModule = CreateClientDM<TdmActivityClient>(&DMAppServerClient());
    // Must come before the fields are set, since they are written into the row it starts.
    activityModule->NewActivity(false);
    DataSet &activity = activityModule->GetMainQueryDataset();
    auto field = [&activity](const char *name) -> Field & { return activity.fieldByName(QLatin1String(name)); };

    // A res card without a profile stores no profile link, so the reminder still counts as one of no profile.
    const qint64 profileNo = ProfileNo();
    if (profileNo < 1)
        field("PROFILE_LINKNO").clear();
    else
        field("PROFILE_LINKNO").setAsLargeInt(profileNo);
    field("RESCARD_LINKNO").setAsLargeInt(RescardNo());
    field("ACTTYPE_LINKNO").setAsLargeInt(0);
    field("USERNAME").setAsString(LoginName);
    field("SUBJECT").setAsString(Subject);
    field("PRIORITY").setAsInteger(0);
    field("PRIVATE").setAsString(QStringLiteral("0"));
    field("DURATION").setAsInteger(0);
    if (WithAlarms) {
        // Alarmed activities are kept in UTC.
        field("ISTODO").setAsString(QStringLiteral("N"));
        // Only the day of RemDate counts here; the time comes from ReminderTime. With 10 March,
        // 09:00 and a local zone two hours ahead of UTC, 10 March 07:00 is stored.
        field("ACTDATETIME")
            .setAsDateTime(TimeZoneUtils::LocalToUTC(DateRoutines::CombineDateAndTime(RemDate.date(), ReminderTime)));
        field("ALARMMINOFFSET").setAsInteger(0);
    } else {
        field("ISTODO").setAsString(QStringLiteral("Y"));
        // Without an alarm the date is stored as given, with no shift to UTC, and ReminderTime is
        // not used.
        field("ACTDATETIME").setAsDateTime(RemDate);
        // Null means no alarm, whereas the 0 above is an alarm at the very time of the activity.
        field("ALARMMINOFFSET").clear();
    }
    // The row has to be posted before ApplyUpdates can send it.
    activity.post();
    // Raises "Error Saving Activity: <the server's reason>".
    activityModule->ApplyUpdates(tr("Activity"));
    return activityModule->recNo();
}

// ---------------------------------------------------------------------------
// Attachment files opened for editing, and invoice report files

TExecuteStatus TdmRescardClient::ExecuteAttachment(const QString &FileName, qint64 RecordID, QObject *ParentHandle)
{
    // Keyed by the upper-cased name, because that is the form trackedFileName gets back from the
    // list. Opening the same file again in other letter case replaces the earlier spelling.
    m_trackedFileNames.insert(FileName.toUpper(), FileName);
    return m_attachFileList.Execute(FileName, RecordID, ParentHandle);
}

TExecuteStatus TdmRescardClient::ExecuteInvoiceReport(const QString &FileName, qint64 RecordID,
                                                      QObject *ParentHandle)
{
    // Shares the spelling map with the attachments; the two lists themselves stay separate.
    m_trackedFileNames.insert(FileName.toUpper(), FileName);
    return m_invoiceReportList.Execute(FileName, RecordID, ParentHandle);
}

QString TdmRescardClient::trackedFileName(const TFileTrackingList &list, int index) const
{
    // The list keeps names upper-cased; the file system needs them as they were opened.
    const QString upper = list.Strings(index);
    // Falls back to the upper-cased name when no original spelling was recorded.
    return m_trackedFileNames.value(upper, upper);
}

bool TdmRescardClient::AnyAttachmentsOpen() const
{
    return m_attachFileList.AnyOpenFiles();
}

// Only looks, and leaves the recorded times alone, so it keeps answering true until
// UpdateModifiedAttachments has read the change back. A file that no longer exists counts as
// unchanged.
bool TdmRescardClient::AnyAttachmentsChanged() const
{
    for (int i = 0; i < m_attachFileList.Count(); ++i) {
        const TFileInfo *info = m_attachFileList.FileRecByIndex(i);
        if (newerModification(trackedFileName(m_attachFileList, i), info->ModifiedDateTime).isValid())
            return true;
    }
    return false;
}

void TdmRescardClient::UpdateModifiedAttachments()
{
    for (int i = 0; i < m_attachFileList.Count(); ++i) {
        TFileInfo *info = m_attachFileList.FileRecByIndex(i);
        const QString fileName = trackedFileName(m_attachFileList, i);
        const QDateTime modified = newerModification(fileName, info->ModifiedDateTime);
        if (!modified.isValid())
            continue;
        // The new time is recorded only after this call returns. If it throws, the old time stays
        // and the change is found again on the next pass.
        UpdateAttachmentFromFile(MakeFileInfoRec(fileName, info->RecordID, modified));
        // Read back once per change.
        info->ModifiedDateTime = modified;
    }
}

// Leaves the cursor on the row of the given attachment, which callers rely on when they read
// fields afterwards. It returns normally only when the row was found; a closed or empty set throws
// as well.
void TdmRescardClient::LocateAttachment(qint64 AttachNo)
{
    DataSet &attach = m_cdsAttach;
    const QString key = QStringLiteral("ATTACHNO");
    // Already on the right row: the cursor need not move.
    if (attach.isActive() && !attach.isEmpty() && attach.fieldByName(key).asLargeInt() == AttachNo)
        return;
    if (attach.isActive()) {
        for (attach.first(); !attach.eof(); attach.next()) {
            if (attach.fieldByName(key).asLargeInt() == AttachNo)
                return;
        }
    }
    throw Exception(tr("Attachment file not found saved to drive. ATTACHNO=") + QString::number(AttachNo));
}

// Returns false only when the file is gone; an attachment number without a row throws. True means
// the row was handed to ReplaceAttachment, even if the file turned out to be unchanged.
bool TdmRescardClient::UpdateAttachmentFromFile(const TFileInfoRec &Info)
{
    if (!QFileInfo::exists(Info.FileName))
        return false;
    // Has to precede every field read below, since they all take the current row.
    LocateAttachment(Info.RecordID);
    DataSet &attach = m_cdsAttach;
    const qint64 size = GetFileSize(Info.FileName);
    // A newer time or a different size marks the file as changed. With equal times, 500 bytes on
    // disk against a stored 480 still counts, but a size of 0 is never taken as a difference.
    const QDateTime stored = attach.fieldByName(QStringLiteral("FILEDATETIME")).asDateTime();
    // A row without a file time counts as older than any file.
    const bool changed = (!stored.isValid() || stored < Info.ModifiedDateTime)
                         || (size > 0 && attach.fieldByName(QStringLiteral("ORIGINALSIZE")).asLargeInt() != size);
    // An unchanged file is passed as an empty name. Type, compression and description come from
    // the row itself, so they go back as they were.
    ReplaceAttachment(attach, attach.fieldByName(QStringLiteral("ATTACHTYPE")).asInteger(),
                      changed ? Info.FileName : QString(), {},
                      attach.fieldByName(QStringLiteral("ISCOMPRESSED")).asString() == QLatin1String("Y"),
                      attach.fieldByName(QStringLiteral("DESCRIPTION")).asString());
    return true;
}

void TdmRescardClient::DeleteClosedInvoiceReport()
{
    // Entries stay in the list after their file is removed, so indexes hold during the loop; later
    // calls pass over them because the file no longer exists.
    for (int i = 0; i < m_invoiceReportList.Count(); ++i) {
        const QString fileName = trackedFileName(m_invoiceReportList, i);
        // A file its program still holds may refuse; it stays for a later call.
        if (QFileInfo::exists(fileName) && !m_invoiceReportList.IsFileOpenByIndex(i))
            QFile::remove(fileName);
    }
}

// ---------------------------------------------------------------------------
// Print remarks

DataSet &TdmRescardClient::remarkDataSet(DataSet &dataSet, const char *name)
{
    // The structure is built on first use only. Later calls return the set with its rows, and
    // `name` then has no effect.
    if (!dataSet.isActive()) {
        dataSet.setName(QString::fromLatin1(name));
        FieldDefs defs;
        for (const char16_t *name :
             {u"ITININVREMARKSNO", u"DESCRIPTION", u"ALWAYSINCLUDE", u"REMARKS", u"BRANCH_LINKNO", u"PROFILE_LINKNO"}) {
            // Type and size are taken from the table's own declaration, so the columns here follow
            // it when it changes.
            const ColumnDecl &column = ProfilesTables::ItinInvRemarks.column(name);
            defs.add(QString::fromUtf16(name), column.fieldType(), column.size);
        }
        // As wide as a profile's name, so that no name is cut.
        const ColumnDecl &profileName = ProfilesTables::Profile.column(u"Name");
        defs.add(QStringLiteral("PROFILENAME"), profileName.fieldType(), profileName.size);
        dataSet.setFieldDefs(defs);
        dataSet.createDataSet();
    }
    return dataSet;
}

void TdmRescardClient::GetReportDefaults(int SetupInd, qint64 BranchNo, qint64 AgentNo, qint64 ClientProfileNo,
                                         TResInvSettings &InvSettings)
{
    // Emptied before either source fills them, so no remarks of an earlier branch, agent or client
    // remain.
    for (DataSet *remarks : {&cdsBranchRemarks(), &cdsAgentRemarks(), &cdsVendorRemarks(), &cdsClientRemarks()})
        deleteAllRows(*remarks);
    // The branch goes first, so the profile step receives InvSettings as the branch defaults left
    // them.
    services().GetBranchItinInvoiceDefaults(SetupInd, BranchNo, InvSettings, cdsBranchRemarks());
    auto remarks = CreateClientDM<TdmSelectProfileRemarksClient>(&DMAppServerClient());
    // Vendors are not a parameter of this method: they come from the card's reservations. Note the
    // order of the last three sets: agent, client, vendor.
    remarks->GetProfileRemarks(SetupInd, AgentNo, ClientProfileNo, GetResVendorNos(), InvSettings, cdsAgentRemarks(),
                               cdsClientRemarks(), cdsVendorRemarks());
}

// Collects each vendor once, in order of first appearance, and skips reservations without one: 5,
// null, 7, 5 gives 5, 7. A closed set gives an empty list.
QList<qint64> TdmRescardClient::GetResVendorNos()
{
    QList<qint64> vendors;
    DataSet &res = m_cdsResvtn;
    if (!res.isActive())
        return vendors;
    // Stays unset for an empty set, which has no row to come back to.
    std::optional<Bookmark> position;
    if (!res.isEmpty())
        position = res.bookmark();
    // Keeps attached controls from following the cursor through the scan.
    res.disableControls();
    for (res.first(); !res.eof(); res.next()) {
        const Field &vendor = res.fieldByName(QStringLiteral("VENDOR_LINKNO"));
        if (!vendor.isNull() && !vendors.contains(vendor.asLargeInt()))
            vendors.append(vendor.asLargeInt());
    }
    // Done before the controls are enabled again, so they find the row the user was on.
    if (position && res.bookmarkValid(*position))
        res.gotoBookmark(*position);
    res.enableControls();
    return vendors;
}
