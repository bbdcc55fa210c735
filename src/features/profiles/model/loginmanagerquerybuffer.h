#pragma once

#include "features/profiles/model/communtabbuffer.h"
#include "features/query/model/managerlogin.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/profiles/model/profgeninfotabbuffer.h"

#include <memory>

/**
 * The filter of a manager whose records belong to a profile (activities, res
 * cards): its own main tab, the general information of the record's profile
 * and that profile's communications, all under the login's restrictions.
 */
class LoginManagerQueryBuffer : public virtual TManagerQueryBuffer
{
public:
    explicit LoginManagerQueryBuffer(ManagerLogin login) : m_login(std::move(login)) {}
    ~LoginManagerQueryBuffer() override;

    TProfGenInfoTabBuffer2 &tabGenInfo();
    TCommunTabBuffer2 &tabCommunication();
    const ManagerLogin &Login() const { return m_login; }

    /// The main tab's class name, then the general information's and the communications'.
    void GetTabClassNames(QStringList &names) const override;

protected:
    virtual QString MainTabClassName() const = 0;

    ManagerLogin m_login;

private:
    std::unique_ptr<TProfGenInfoTabBuffer2> m_tabGenInfo;
    std::unique_ptr<TCommunTabBuffer2> m_tabCommunication;
};
