// The after-login warnings of Managers and SYSDBA.

#include "shell/afterloginwarnings.h"

#include "data/debuglog.h"
#include "features/reference/client/tdmsyncclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "platform/registry.h"
#include "shell/tfmwarnprompt.h"
#include "ui/messagepresenter.h"
#include "util/lookuplist.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// Texts are looked up under the fixed context "TfmMain", so translations must be filed there. A
// text without a translation comes back unchanged.
QString trw(const char *text)
{
    return QCoreApplication::translate("TfmMain", text);
}

const QString UserKey = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS");
const QString CrLf = QStringLiteral("\r\n");
/// The program's own major version: an online upgrade to it needs no warning.
const QString OwnMajorVersion = QStringLiteral("117");

/// Day 0 of the stored day numbers.
const QDate DayZero(1899, 12, 30);

QString dateText(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString dateTimeText(const QDateTime &when)
{
    return QLocale().toString(when, QLocale::ShortFormat);
}

/// A stored date (ISO text), day 0 when none is stored.
QDate storedDate(const QString &name)
{
    try {
        const QDate date = QDate::fromString(Registry::readString(HKEY_CURRENT_USER, UserKey, name).value_or(QString()),
                                             Qt::ISODate);
        // Missing, unreadable and malformed values all end up as day 0, so callers need no
        // separate error case; a raised registry error is logged on the way.
        return date.isValid() ? date : DayZero;
    } catch (const Exception &error) {
        DebugLog().Add(QStringLiteral("Warning settings ") + name + QStringLiteral(": ") + error.message());
        return DayZero;
    }
}

// Writes the ISO form that storedDate() reads back. Exceptions are not caught here, unlike there.
void storeDate(const QString &name, const QDate &date)
{
    Registry::writeString(HKEY_CURRENT_USER, UserKey, name, date.toString(Qt::ISODate));
}

int syncMaxDaysWarn()
{
    try {
        // A missing value and a failed read both mean 7 days.
        return int(Registry::readDWord(HKEY_CURRENT_USER, UserKey, QStringLiteral("SyncMaxDaysWarn")).value_or(7));
    } catch (const Exception &) {
        return 7;
    }
}

} // namespace

// A runner, when one is set, takes the place of the modal exec(). The warnings here that use a
// TfmWarnPrompt go through this method, so the choice is made in one place.
int AfterLoginWarnings::run(TfmWarnPrompt &prompt)
{
    return m_runner ? m_runner(prompt) : prompt.exec();
}

bool AfterLoginWarnings::ManagerOrSysdba() const
{
    const TLoginSecurity &login = m_cache.MyLogin();
    return login.IsAdministratorLogin() || login.AuthorizationNo() == TLoginSecurity::AuthorizationManager;
}

// The login is tested before the sync-copy setting is asked for. Without a methods object or a
// login the answer is false, the same as for a database that is no sync copy.
bool AfterLoginWarnings::syncCopyDatabase() const
{
    TDMLocalAppMethods *methods = m_factory.dmLocalAppMethods();
    return methods && methods->LoggedIn() && methods->SyncCopyEnabled();
}

void AfterLoginWarnings::OnlineSyncUpgrade()
{
    if (!ManagerOrSysdba())
        return;
    TDMLocalAppMethods &methods = *m_factory.dmLocalAppMethods();
    const int versionNo = methods.KSOUpgradeVersionNo();
    const QDateTime upgrade = methods.KSOUpgradeVersionDate();
    // Neither a version nor a date means that no upgrade is announced. One of the two is enough to
    // go on.
    if (versionNo == 0 && !upgrade.isValid())
        return;
    const QString n = QString::number(versionNo);
    if (n == OwnMajorVersion)
        return;
    const QDateTime when = upgrade.isValid() ? upgrade : QDateTime(DayZero, QTime());
    // Whole calendar days, with the time of day ignored: an upgrade later today counts as 0, and
    // so does one earlier today.
    const qint64 days = QDate::currentDate().daysTo(when.date());
    const QString d = dateTimeText(when);
    const QString later = dateTimeText(when.addDays(14));
    QString text;
    // The notice starts 14 days ahead. At 15 days or more the text stays empty and nothing is
    // shown; from the day after the upgrade the second text applies. Both name the upgrade time
    // plus 14 days as the end of the period.
    if (days >= 0 && days < 15) {
        text = trw("Your database is currently configured to Synchronize with Kestrovane Online. Your Kestrovane "
                   "Online is currently scheduled to be upgraded to Kestrovane Ver. ")
            + n + trw(" on ") + d + trw(" date.  Please coordinate upgrading your local installation of Kestrovane "
                                        "Windows to version ")
            + n + trw(" sometime between ") + d + trw(" and ") + later + u'.';
    } else if (days < 0) {
        text = trw("Your database is currently configured to Synchronize with Kestrovane Online.  Kestrovane Online "
                   "was upgraded to Ver. ")
            + n + trw(" on ") + d + trw(" and therefore synchronization has not occured since ") + d
            + trw(". Please upgrade your local installation of Kestrovane Windows to version ") + n
            + trw(" so that Synchronization can be resumed.  ")
            + trw("If you do not upgrade your local installation of Kestrovane Windows to Ver. ") + n + trw(" by ")
            + later + trw(", Kestrovane Online will become disabled until the upgrade occurs.");
    }
    if (!text.isEmpty())
        MessagePresenter::instance().showError(m_parent, text);
}

void AfterLoginWarnings::SyncOverdue()
{
    if (!ManagerOrSysdba())
        return;
    TDMLocalAppMethods &methods = *m_factory.dmLocalAppMethods();
    const qint64 myGuidNo = methods.SyncGUIDNo();
    // Without a positive sync number this database has no sync partners to ask about.
    if (myGuidNo <= 0)
        return;
    const bool syncCopy = methods.SyncCopyEnabled();
    const int maxDays = syncMaxDaysWarn();
    TdmSyncClient &sync = m_cache.dmSync();
    LookupList others;
    sync.GetGetOtherDBGuidNos(myGuidNo, others, true);
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime never(DayZero, QTime());

    struct Direction
    {
        TfmWarnPrompt::Picture picture;
        const char *start;
        const char *contact;
        const char *suppressName;
        const char *dontPrompt;
    };
    // Both directions run through the same loop and differ only in these texts and the registry
    // name. The texts are plain literals here and are translated when the prompt is built.
    const Direction directions[] = {
        {TfmWarnPrompt::Picture::SyncIn, "Your last SyncIn from ", "Contact your Sync administrator to do another SyncIn.",
         "SuppressSyncInMsg", "Don't prompt me again until after next Sync is done"},
        {TfmWarnPrompt::Picture::SyncOut, "Your last SyncOut to ",
         "Contact your Sync administrator to do another SyncOut.", "SuppressSyncOutMsg",
         "Don't prompt me again until after next Sync is done"},
    };
    for (qsizetype i = 0; i < others.count(); ++i) {
        const QString title = others.text(i);
        const qint64 otherNo = others.object(i);
        for (const Direction &direction : directions) {
            QDateTime last = direction.picture == TfmWarnPrompt::Picture::SyncIn
                                 ? sync.GetLastSyncInDateForGuidNoFromGuidNo(myGuidNo, otherNo)
                                 : sync.GetLastSyncOutDateForGuidNoFromGuidNo(myGuidNo, otherNo);
            // A sync that has no date on record is treated as done on day 0, so the calculations
            // below have a valid date.
            if (!last.isValid())
                last = never;
            // Compared in seconds, so exactly 7 times 24 hours is not yet overdue but one second
            // more is. The 64-bit product matters for large settings: 30000 days are 2,592,000,000
            // seconds, more than an int holds.
            if (last.secsTo(now) <= qint64(maxDays) * 24 * 3600)
                continue;
            const QString name = QString::fromLatin1(direction.suppressName);
            // The stored date is that of the sync the user last silenced. With the 10th stored, a
            // last sync on the 10th stays silent, while one on the 12th prompts again once it is
            // overdue. A sync dated day 0 does not pass either, since a missing stored date is day
            // 0 too.
            if (!(storedDate(name) < last.date()))
                continue;
            const QString text = trw(direction.start) + u'"' + title + u'"' + trw(" (SYNC DB ")
                + QString::number(otherNo) + trw(") was done on ") + dateTimeText(last) + trw(" (over ")
                + QString::number(maxDays) + trw(" days ago).") + CrLf + trw(direction.contact);
            TfmWarnPrompt prompt(direction.picture, text, trw(direction.dontPrompt), m_parent);
            run(prompt);
            // Stores the date of the sync, not today's, so that the next sync makes the warning
            // possible again.
            if (prompt.DontPromptChosen())
                storeDate(name, last.date());
        }
        // A sync copy is checked against the first database of the list only, in both directions.
        if (syncCopy)
            break;
    }
}

void AfterLoginWarnings::BackupOverdue()
{
    // A sync copy gets no backup reminder, whoever logs in.
    if (!ManagerOrSysdba() || syncCopyDatabase())
        return;
    TdmVelorSettingsClient &settings = m_cache.dmVelorSettings();
    settings.LoadVelorSettings();
    bool isNumber = false;
    // Setting 41 holds the last backup as a count of days from day 0. Empty or non-numeric text
    // becomes -1 and is handled as no backup.
    int dayNo = settings.GetVelorSettingsValue(41, QString()).trimmed().toInt(&isNumber);
    if (!isNumber)
        dayNo = -1;
    const QDate backup = DayZero.addDays(dayNo);
    if (dayNo <= 0) {
        // No backup yet: the days are counted from the first login that found none, so a database made
        // minutes ago is not warned before it is as old as the warning says.
        const QString since = QStringLiteral("NOBACKUPSINCE");
        const QDate firstSeen = storedDate(since);
        if (firstSeen == DayZero)
            storeDate(since, QDate::currentDate());
        // The first login that finds no backup only records the date. A first sighting 5 days ago
        // is still silent, one 6 days ago lets the warning through.
        if (firstSeen == DayZero || firstSeen.daysTo(QDate::currentDate()) <= 5)
            return;
    }
    const qint64 age = backup.daysTo(QDate::currentDate());
    const QString heading = trw("Database backup has not been performed within the last 5 days.") + CrLf;
    QString text;
    if (dayNo <= 0)
        text = heading + trw("A backup was never been done.");
    else if (age >= 6)
        text = heading + trw("The last backup was done on") + u' ' + dateText(backup) + u'.';
    const QString name = QStringLiteral("LASTBACKUP");
    // Silenced by equality with the backup date, so any other backup date ends the silence. The -1
    // for no backup gives the day before day 0, which differs from the day 0 of a missing entry;
    // the first warning is therefore shown and can still be silenced.
    if (text.isEmpty() || age <= 5 || storedDate(name) == backup)
        return;
    TfmWarnPrompt prompt(TfmWarnPrompt::Picture::Backup, text,
                         trw("Don't prompt me again until after next Backup is done"), m_parent);
    run(prompt);
    if (prompt.DontPromptChosen())
        storeDate(name, backup);
}

// Shows the reason kept in setting 55. The prompt gets no text for a "don't prompt" choice and
// nothing is stored, so it returns at each run until the setting is empty.
void AfterLoginWarnings::BackupFailed()
{
    if (!ManagerOrSysdba())
        return;
    TdmVelorSettingsClient &settings = m_cache.dmVelorSettings();
    const QString reason = settings.GetVelorSettingsValue(55, QString()).trimmed();
    if (reason.isEmpty())
        return;
    TfmWarnPrompt prompt(TfmWarnPrompt::Picture::Backup,
                         trw("The last backup was not successful.") + CrLf + trw("Reason: %1").arg(reason), QString(),
                         m_parent);
    run(prompt);
}

void AfterLoginWarnings::ForcedWritesOff()
{
    // The flag is tested first, so for a database that is not on a server neither the login nor
    // the write mode is asked for.
    if (!m_databaseOnServer || !ManagerOrSysdba())
        return;
    // Write mode 0 is forced writes off; any other value ends the check without a prompt.
    if (m_factory.dmLocalAppMethods()->DBWriteMode() != 0)
        return;
    TfmWarnPrompt prompt(TfmWarnPrompt::Picture::Backup,
                         trw("Forced writes are off for this database.") + CrLf
                             + trw("The Firebird server may keep saved changes in memory for a while: when the server "
                                   "or its machine stops unexpectedly they are lost and the database can be damaged.")
                             + CrLf + trw("Ask the server's administrator to turn forced writes on (gfix -write sync)."),
                         QString(), m_parent);
    run(prompt);
}
