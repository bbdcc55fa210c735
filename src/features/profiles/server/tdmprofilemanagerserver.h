#pragma once

#include "features/query/server/tdmmanagerserver.h"
#include "features/profiles/server/profilemanagersql.h"

#include <functional>
#include <memory>
#include <optional>

class TMarkCatList;
class TMarketingList;

/**
 * The server module of the profile manager: the profile filter
 * (TProfManagerQueryL3Buffer) for every level, the four query forks, and the
 * final touch of every SELECT (the primary agent's name, the birthday parts,
 * ORDER BY by position in unions). The login's rights come from the
 * module's session; the agency's lists (marketing codes and categories,
 * partner segments, card codes) are handed in by the client side.
 *
 * The column list is the client's (the profile manager's catalogue list); as
 * this folder does not reach the client folder, its owner injects how to
 * make and prepare it (SetColumnListHooks). Without hooks the module keeps a
 * list without columns and selects the default profile columns.
 */
class TdmProfileManagerServer : public TdmManagerServer
{
public:
    struct ColumnListHooks
    {
        std::function<std::unique_ptr<TColList>()> create;
        /// Before each query (the traveler keys fetched exactly when traveler columns are).
        std::function<void(TColList &)> prepare;
        std::function<void(TColList &)> reinitializeMoreFields;
    };

    TdmProfileManagerServer();
    ~TdmProfileManagerServer() override;

    void SetColumnListHooks(ColumnListHooks hooks) { m_hooks = std::move(hooks); }
    const ColumnListHooks &ColumnListHooksInUse() const { return m_hooks; }
    /// The agency's settings the filter tabs read (the login itself always comes from the session).
    ProfileManagerSetup &Setup() { return m_setup; }

    TMarketingList *MarketingList() const { return m_marketingList; }
    void SetMarketingList(TMarketingList *list);
    TMarkCatList *MarketingCategories() const { return m_marketingCategories; }
    void SetMarketingCategories(TMarkCatList *categories);
    const std::optional<QList<qint64>> &LumrSegNoItemList() const { return m_lumrSegNoItemList; }
    void SetLumrSegNoItemList(const std::optional<QList<qint64>> &numbers);
    const CardTypePrefixes &CCCodeLookupList() const { return m_ccCodeLookupList; }
    void SetCCCodeLookupList(const CardTypePrefixes &prefixes);

protected:
    TOriginalManagerType GetOriginalManagerType() const override { return omtProfile; }
    TManagerOverride GetManagerOverride() const override { return moProfile; }
    void AdjustCopyFieldDef(FieldDef &def) override;
    bool IsDetailTable(const QString &tableName) const override;
    std::unique_ptr<TColList> CreateColumnList() override;
    std::unique_ptr<ManagerSqlBuffer> CreateQueryBuffer() override;
    void PrepareColumnList(TColList *columns) override;
    void BuildDatasetSQL(TKSPlusSQLGenerator &g, TColList *columns, QStringList &sql) override;
    QString GetMainTableName() const override { return QStringLiteral("PROFILE"); }
    QString GetKeyFieldName() const override { return QStringLiteral("PROFILENO"); }
    bool CanUseCountQuery(DataSet &dataset) override;
    bool UseUnionAll(TManagerQueryBuffer &buffer, QStringList &lines) override;
    void CreateQueryForks(std::vector<std::unique_ptr<TQueryFork>> &list) override;
    void PrepareGenerator(TManagerQueryBuffer &buffer, TKSPlusSQLGenerator &g) override;
    void DoReinitializeColumnList() override;

private:
    void finishPart(TKSPlusSQLGenerator &g, TColList *columns, TKSPlusSQLGenerator &head);
    void addSortOrder(TKSPlusSQLGenerator &g, TColList &columns, TKSPlusSQLGenerator &head, int position);

    ColumnListHooks m_hooks;
    ProfileManagerSetup m_setup;
    TMarketingList *m_marketingList = nullptr;
    TMarkCatList *m_marketingCategories = nullptr;
    std::optional<QList<qint64>> m_lumrSegNoItemList;
    CardTypePrefixes m_ccCodeLookupList;
};

/// The profile filter `buffer` is, or "<class> is not valid.  TProfManagerQueryL3Buffer is required".
TProfManagerQueryL3Buffer &ProfileBufferOf(TManagerQueryBuffer &buffer);
