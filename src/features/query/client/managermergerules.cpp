#include "features/query/client/managermergerules.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/exception.h"
#include "util/namedregistry.h"

#include <QCoreApplication>

namespace ManagerMergeRules {

namespace {

// The registry keeps the one registration under this name.
const QString ProfileColumnsName = QStringLiteral("profile");

NamedRegistry<ProfileColumns> &profileColumns()
{
    static NamedRegistry<ProfileColumns> instance;
    return instance;
}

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
    if (manager != TManager::mProfile && manager != TManager::mActivity && manager != TManager::mResCard)
        throw Exception(QStringLiteral("ActiveManager does not support ") + QLatin1String(operationName(kind)));
    // A PNR is made from one profile row, which a duplicate-check row also is.
    if (kind != MergeKind::Pnr && level == ptDupeCheck)
        throw Exception(QStringLiteral("Cannot merge Dupe Checker Results."));
}

void RegisterProfileColumns(const ProfileColumns &columns)
{
    if (!profileColumns().RegisterOnce(ProfileColumnsName, columns))
        throw Exception(QCoreApplication::translate("ManagerMergeRules",
                                                    "The profile columns of the managers' rows are registered twice."));
}

std::optional<RowProfile> ProfileOfRow(const DataSet &result)
{
    const std::optional<ProfileColumns> columns = profileColumns().Find(ProfileColumnsName);
    if (!columns)
        return std::nullopt;
    const Field *number = result.findField(columns->number);
    if (!number)
        return std::nullopt;
    const Field *type = result.findField(columns->type);
    return RowProfile{number->asLargeInt(), type ? type->asString().trimmed() : QString()};
}

bool PnrProfileTypeAllowed(const QString &profileType)
{
    return profileType == u"I" || profileType == u"C";
}

bool CreditLimitExceeded(qint64 creditLimit, qint64 openBalance)
{
    return creditLimit > 0 && creditLimit - openBalance < 0;
}

} // namespace ManagerMergeRules
