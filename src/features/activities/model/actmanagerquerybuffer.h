#pragma once

#include "features/activities/model/activitytabbuffer.h"
#include "features/profiles/model/loginmanagerquerybuffer.h"

#include <memory>

/**
 * The filter of the activity manager: the activity tab (always included),
 * the general information of the activity's profile and that profile's
 * communications; the statement is the server's (ActManagerSqlBuffer).
 *
 * A login kept to its own activities starts every new filter limited to its
 * agent (the profile's primary agent) or its login name.
 */
class TActManagerQueryL3Buffer : public LoginManagerQueryBuffer
{
public:
    explicit TActManagerQueryL3Buffer(ManagerLogin login);
    ~TActManagerQueryL3Buffer() override;

    TActivityTabBuffer2 &tabActivity();

    void Reset() override;
    TOriginalManagerType GetMyManagerType() const override { return omtActivity; }
    TManager GetManagerType() const override { return TManager::mActivity; }
    QString GetTitle() const override;
    QString GetAllRecordsCaption() const override;
    void ProcessMyLogin() override;

protected:
    QString MainTabClassName() const override;

private:
    bool ownAgentRestricted() const;
    void setOwnAgentValue();

    std::unique_ptr<TActivityTabBuffer2> m_tabActivity;
};
