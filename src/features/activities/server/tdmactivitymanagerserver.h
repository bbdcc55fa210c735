#pragma once

#include "features/query/server/managerloginrules.h"
#include "features/query/server/tdmmanagerserver.h"

#include <functional>
#include <memory>
#include <optional>

/**
 * The server module of the activity manager: its filters are activity
 * filters (TActManagerQueryL3Buffer), its rows activities ("ACTIVITY",
 * "ACTIVITYNO"), and it finishes each SELECT with the agents' names, the res
 * card the activity belongs to and the ORDER BY of the column list's sort
 * columns (an activity type sort runs the other way round).
 *
 * The column list comes from the client folder (TActManagerColList), so the
 * module is given a way to make it; without one it keeps a list of no
 * columns that knows the catalogue's table aliases.
 */
class TdmActivityManagerServer : public TdmManagerServer
{
public:
    using ColumnListFactory = std::function<std::unique_ptr<TColList>()>;

    explicit TdmActivityManagerServer(ColumnListFactory makeColumns = {});
    ~TdmActivityManagerServer() override;

    /// The login the filters are built for; unset, the session's.
    void SetLogin(const ManagerLogin &login) { m_login = login; }

protected:
    bool PassColumnsToGenerator() const override { return true; }
    TOriginalManagerType GetOriginalManagerType() const override { return omtActivity; }
    TManagerOverride GetManagerOverride() const override { return moActivity; }
    void AdjustCopyFieldDef(FieldDef &def) override;
    std::unique_ptr<TColList> CreateColumnList() override;
    std::unique_ptr<ManagerSqlBuffer> CreateQueryBuffer() override;
    void BuildDatasetSQL(TKSPlusSQLGenerator &g, TColList *columns, QStringList &sql) override;
    QString GetMainTableName() const override { return QStringLiteral("ACTIVITY"); }
    QString GetKeyFieldName() const override { return QStringLiteral("ACTIVITYNO"); }
    void CreateQueryForks(std::vector<std::unique_ptr<TQueryFork>> &list) override;
    void PrepareGenerator(TManagerQueryBuffer &buffer, TKSPlusSQLGenerator &g) override;

private:
    void finishPart(TKSPlusSQLGenerator &part, TKSPlusSQLGenerator &head, TColList *columns);

    ColumnListFactory m_makeColumns;
    std::optional<ManagerLogin> m_login;
};
