#pragma once

#include "features/query/model/communtabbuffer.h"
#include "features/query/server/managerlogin.h"
#include "features/query/server/managersqlbuffer.h"
#include "features/query/model/profgeninfotabbuffer.h"
#include "features/query/model/rescardtabbuffer.h"

#include <QStringList>

#include <memory>

/**
 * The filter of the res card manager: the res card tab (always included),
 * the general information of the res card's profile and that profile's
 * communications. The statement is assembled from "PROFILE P" with the res
 * card joined as "RC" and then turned round so that "RESCARD RC" drives it.
 *
 * Its SELECT list knows the computed res card columns: the confirmed
 * reservation total, the invoiced total and their balance (correlated
 * sub-selects, zero when there is nothing to add), the reservation's vendor,
 * the allocated fare and the travel categories of reservations and providers.
 * Whatever a filter holds, the statement keeps the login's restrictions
 * (ManagerLoginRules).
 */
class TRescardManagerQueryL3Buffer : public ManagerSqlBuffer
{
public:
    /// The SELECT items of the three totals, by their aliases.
    static const QString ResTotalItem;
    static const QString InvoicedTotalItem;
    static const QString BalanceItem;

    explicit TRescardManagerQueryL3Buffer(ManagerLogin login);
    ~TRescardManagerQueryL3Buffer() override;

    TResCardTabBuffer2 &tabResCards();
    TProfGenInfoTabBuffer2 &tabGenInfo();
    TCommunTabBuffer2 &tabCommunication();
    const ManagerLogin &Login() const { return m_login; }

    void Reset() override;
    void BuildSQL(TKSPlusSQLGenerator &g, QStringList *sql, bool countOnly, const TColList *manColumns,
                  bool isLevel1) override;
    TOriginalManagerType GetMyManagerType() const override { return omtResCard; }
    QString GetTitle() const override;
    void GetTabClassNames(QStringList &names) const override;
    QString GetAllRecordsCaption() const override;
    void SetSelectCountClause(TKSPlusSQLGenerator &g) override;

private:
    void buildRescardSQL(TKSPlusSQLGenerator &g, bool countOnly, const TColList *manColumns);

    ManagerLogin m_login;
    QStringList m_branchesAllowed;
    std::unique_ptr<TProfGenInfoTabBuffer2> m_tabGenInfo;
    std::unique_ptr<TResCardTabBuffer2> m_tabResCards;
    std::unique_ptr<TCommunTabBuffer2> m_tabCommunication;
};
