#pragma once

#include "features/profiles/model/loginmanagerquerybuffer.h"
#include "features/rescards/model/rescardtabbuffer.h"

#include <QStringList>

#include <memory>

/**
 * The filter of the res card manager: the res card tab (always included),
 * the general information of the res card's profile and that profile's
 * communications; the statement is the server's (ResCardManagerSqlBuffer).
 */
class TRescardManagerQueryL3Buffer : public LoginManagerQueryBuffer
{
public:
    explicit TRescardManagerQueryL3Buffer(ManagerLogin login);
    ~TRescardManagerQueryL3Buffer() override;

    TResCardTabBuffer2 &tabResCards();

    void Reset() override;
    TOriginalManagerType GetMyManagerType() const override { return omtResCard; }
    TManager GetManagerType() const override { return TManager::mResCard; }
    QString GetTitle() const override;
    QString GetAllRecordsCaption() const override;

protected:
    QString MainTabClassName() const override;

private:
    QStringList m_branchesAllowed;
    std::unique_ptr<TResCardTabBuffer2> m_tabResCards;
};
