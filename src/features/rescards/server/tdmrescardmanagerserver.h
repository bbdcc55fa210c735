#pragma once

#include "features/query/server/managerloginrules.h"
#include "features/query/server/tdmmanagerserver.h"

#include <functional>
#include <memory>
#include <optional>

/**
 * The server module of the res card manager: its filters are res card
 * filters (TRescardManagerQueryL3Buffer), its rows res cards ("RESCARD",
 * "RESCARDNO"; destinations, reservations and providers repeat them), and it
 * finishes each SELECT with the agents' names and the ORDER BY of the column
 * list's sort columns.
 *
 * The column list comes from the client folder (TResCardManagerColList), so
 * the module is given a way to make it; without one it keeps a list of no
 * columns that knows the catalogue's table aliases.
 */
class TdmRescardManagerServer : public TdmManagerServer
{
public:
    using ColumnListFactory = std::function<std::unique_ptr<TColList>()>;

    /// The sort item of a BLOB column: its first 80 characters, which a cast
    /// alone would refuse for a longer text.
    static QString BlobSortItem(const QString &column, const QString &alias);

    explicit TdmRescardManagerServer(ColumnListFactory makeColumns = {});
    ~TdmRescardManagerServer() override;

    /// The login the filters are built for; unset, the session's.
    void SetLogin(const ManagerLogin &login) { m_login = login; }
    /// The res card user-defined field categories the filters offer, whichever login runs them.
    void SetResCardMoreFieldCategories(const QList<TabValues::MoreFieldRows::Category> &categories)
    {
        m_resCardMoreFieldCategories = categories;
    }

protected:
    TOriginalManagerType GetOriginalManagerType() const override { return omtResCard; }
    TManagerOverride GetManagerOverride() const override { return moResCard; }
    void AdjustCopyFieldDef(FieldDef &def) override;
    bool IsDetailTable(const QString &tableName) const override;
    std::unique_ptr<TColList> CreateColumnList() override;
    std::unique_ptr<ManagerSqlBuffer> CreateQueryBuffer() override;
    void BuildDatasetSQL(TKSPlusSQLGenerator &g, TColList *columns, QStringList &sql) override;
    QString GetMainTableName() const override { return QStringLiteral("RESCARD"); }
    QString GetKeyFieldName() const override { return QStringLiteral("RESCARDNO"); }
    void CreateQueryForks(std::vector<std::unique_ptr<TQueryFork>> &list) override;
    void PrepareGenerator(TManagerQueryBuffer &buffer, TKSPlusSQLGenerator &g) override;

private:
    void finishPart(TKSPlusSQLGenerator &part, TKSPlusSQLGenerator &head);

    ColumnListFactory m_makeColumns;
    std::optional<ManagerLogin> m_login;
    std::optional<QList<TabValues::MoreFieldRows::Category>> m_resCardMoreFieldCategories;
};
