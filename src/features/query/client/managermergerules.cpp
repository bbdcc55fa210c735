/*
 * Holds stateless checks made before a merge: CheckMergeSource stops the merge by throwing, while
 * the other two return an answer for the caller to act on.
 */
#include "features/query/client/managermergerules.h"

#include "platform/exception.h"

namespace ManagerMergeRules {

namespace {

const char *operationName(MergeKind kind)
{
    switch (kind) {
    case MergeKind::Label:
        return "MergeToLabel";
    case MergeKind::Email:
        return "MergeToEmail";
    case MergeKind::DocTemp:
        return "MergeToDocTemp";
    case MergeKind::Pnr:
        return "MergeToPNR";
    }
    return "";
}

} // namespace

void CheckMergeSource(MergeKind kind, TManager manager, TTabLevel level)
{
    // Tested first, so an unsupported manager is reported as such even at the duplicate-check
    // level.
    if (manager != TManager::mProfile && manager != TManager::mActivity && manager != TManager::mResCard)
        throw Exception(QStringLiteral("ActiveManager does not support ") + QLatin1String(operationName(kind)));
    // A PNR is made from one profile row, which a duplicate-check row also is.
    if (kind != MergeKind::Pnr && level == ptDupeCheck)
        throw Exception(QStringLiteral("Cannot merge Dupe Checker Results."));
}

bool PnrProfileTypeAllowed(const QString &profileType)
{
    // Matches exactly: a lower-case or padded code such as "I " is refused, so the code must come
    // trimmed.
    return profileType == u"I" || profileType == u"C";
}

bool CreditLimitExceeded(qint64 creditLimit, qint64 openBalance)
{
    // Reaching the limit is still allowed: 50000 against 50000 leaves 0, while a balance of 50001
    // leaves -1 and exceeds it.
    return creditLimit > 0 && creditLimit - openBalance < 0;
}

} // namespace ManagerMergeRules
