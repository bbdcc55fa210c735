#pragma once

#include "features/security/ui/tfmsecuritylevel.h"
#include "shell/mainmenutree.h"

#include "client/clientmodulefixture.h"

#include <QStringList>

/// A fresh agency database with two branches and a session of `agency` that the editors read through.
class SecurityEditorFixture : public ClientModuleFixture
{
protected:
    void openAgency(qint64 agency)
    {
        m_agency = agency;
        run(QStringLiteral("delete from ITININVDEFAULTS where AGENCY_LINKNO=%1").arg(agency));
        run(QStringLiteral("delete from BRANCH where AGENCY_LINKNO=%1").arg(agency));
        for (const auto &[number, name] : {std::pair{1, "North"}, std::pair{2, "South"}}) {
            run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, SORTNO, AGENCY_LINKNO) values (%1, '%2', %1, %3)")
                    .arg(number)
                    .arg(QLatin1String(name))
                    .arg(agency));
            // A branch is read with its print defaults.
            run(QStringLiteral("insert into ITININVDEFAULTS (BRANCH_LINKNO, AGENCY_LINKNO) values (%1, %2)")
                    .arg(number)
                    .arg(agency));
        }
        connectClient(agency);
    }

    /// The sources of a SYSDBA session of the agency: its two branches, credit-limit prompting on.
    static SecurityFormSources sysdbaSources()
    {
        SecurityFormSources sources;
        sources.branches = {{QStringLiteral("North"), 1}, {QStringLiteral("South"), 2}};
        sources.creditLimitPrompting = true;
        sources.myLoginName = QStringLiteral("SYSDBA");
        return sources;
    }

    /// Every item name of the main menu, depth-first, as the main window records them.
    static QStringList menuItemNames()
    {
        QStringList names;
        const std::function<void(const std::vector<MenuNode> &)> walk = [&](const std::vector<MenuNode> &nodes) {
            for (const MenuNode &node : nodes) {
                if (QLatin1String(node.caption) != QLatin1String("-"))
                    names << QString::fromLatin1(node.name).toUpper();
                walk(node.items);
            }
        };
        walk(MainMenuTree());
        return names;
    }

    /// A login object as the login editor hands it over: the main menu recorded, on this session's connection.
    void prepareLogin(TLoginSecurity &login, const QString &loginName)
    {
        login.SetConnection(m_manager.get());
        login.SetLoginName(loginName);
        login.ProcessMainMenu(menuItemNames());
    }

    void TearDown() override
    {
        disconnectClient();
        ClientModuleFixture::TearDown();
    }

    qint64 m_agency = 0;
};
