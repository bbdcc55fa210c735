#pragma once

// The profile manager or the res card manager as far as the res card tab
// sees it: the manager type, the login's branches and agents, and three
// res card more-field categories (the third one hidden from the login).

#include "features/query/model/managerquerybuffer.h"
#include "features/rescards/server/rescardtabsql.h"

#include "data/userpermissions.h"

#include <QStringList>

namespace rescardfilter {

class ResCardBuffer : public TManagerQueryBuffer
{
public:
    explicit ResCardBuffer(TOriginalManagerType type, QStringList branches = {}, bool ownResCardsOnly = false,
                           QList<qint64> agents = {})
        : m_type(type), m_branches(std::move(branches))
    {
        login.SetViewOwnResCardsOnly(ownResCardsOnly);
        if (!agents.isEmpty()) {
            login.SetDefAgentProfile_LinkNo(agents.first());
            login.SetUserSecurityAgents(agents.mid(1));
        }
        tab.BranchesAllowed = &m_branches;
        tab.MyLogin = &login;
        tab.SetAlwaysInclude(type == omtResCard);
        tab.SetMoreFieldCategories({{QStringLiteral("Color"), 1}, {QStringLiteral("Size"), 3},
                                    {QStringLiteral("Hidden"), 0}, {QStringLiteral("Meal"), 1}});
        AddTab(&tab);
    }
    TKSUserPermissions login;
    TResCardTabBuffer2 tab{this};

    TOriginalManagerType GetMyManagerType() const override { return m_type; }
    QString GetTitle() const override { return {}; }
    void GetTabClassNames(QStringList &names) const override { names << QStringLiteral("TResCardTabBuffer2"); }
    QString GetAllRecordsCaption() const override { return {}; }

private:
    TOriginalManagerType m_type;
    QStringList m_branches;
};

} // namespace rescardfilter
