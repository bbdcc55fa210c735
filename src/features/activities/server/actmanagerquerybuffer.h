#pragma once

#include "features/query/model/activitytabbuffer.h"
#include "features/query/model/communtabbuffer.h"
#include "features/query/server/managerlogin.h"
#include "features/query/server/managersqlbuffer.h"
#include "features/query/model/profgeninfotabbuffer.h"

#include <memory>

/**
 * The filter of the activity manager: the activity tab (always included),
 * the general information of the activity's profile and that profile's
 * communications. It builds one activity SELECT driven by "ACTIVITY AC",
 * the profile joined as "P".
 *
 * A login kept to its own activities starts every new filter limited to its
 * agent (the profile's primary agent) or its login name; whatever a filter
 * holds, the statement keeps the login's restrictions (ManagerLoginRules).
 */
class TActManagerQueryL3Buffer : public ManagerSqlBuffer
{
public:
    explicit TActManagerQueryL3Buffer(ManagerLogin login);
    ~TActManagerQueryL3Buffer() override;

    TActivityTabBuffer2 &tabActivity();
    TProfGenInfoTabBuffer2 &tabGenInfo();
    TCommunTabBuffer2 &tabCommunication();
    const ManagerLogin &Login() const { return m_login; }

    void Reset() override;
    void BuildSQL(TKSPlusSQLGenerator &g, QStringList *sql, bool countOnly, const TColList *manColumns,
                  bool isLevel1) override;
    TOriginalManagerType GetMyManagerType() const override { return omtActivity; }
    QString GetTitle() const override;
    void GetTabClassNames(QStringList &names) const override;
    QString GetAllRecordsCaption() const override;
    void ProcessMyLogin() override;
    void SetSelectCountClause(TKSPlusSQLGenerator &g) override;

private:
    bool ownAgentRestricted() const;
    void setOwnAgentValue();
    void buildActivitySQL(TKSPlusSQLGenerator &g, bool countOnly, const TColList *manColumns);

    ManagerLogin m_login;
    std::unique_ptr<TProfGenInfoTabBuffer2> m_tabGenInfo;
    std::unique_ptr<TActivityTabBuffer2> m_tabActivity;
    std::unique_ptr<TCommunTabBuffer2> m_tabCommunication;
};
