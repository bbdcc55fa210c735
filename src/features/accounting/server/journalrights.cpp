/*
 * Both gates run the same test on the session at each call: an administrator passes whatever the
 * level, while another login needs level 1 or 2. Only the exception differs, so that a refused
 * void is worded as a void.
 */
#include "features/accounting/server/journalrights.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "server/sessionrights.h"

namespace JournalRights {

namespace {

const QString Records = QStringLiteral("journal entries");

bool mayChangeEntries(TBaseDatabaseDataModule &session)
{
    const int level = session.VQZUserPermissions().GLPermissions();
    return SessionRights::IsAdministrator(session) || level == 1 || level == 2;
}

} // namespace

void requireWrite(TBaseDatabaseDataModule &session)
{
    if (!mayChangeEntries(session))
        throw EInsertUpdatePermissionException::forRecords(Records);
}

void requireVoid(TBaseDatabaseDataModule &session)
{
    if (!mayChangeEntries(session))
        throw EDeletePermissionException::forRecords(Records, EDeletePermissionException::Verb::Void);
}

} // namespace JournalRights
