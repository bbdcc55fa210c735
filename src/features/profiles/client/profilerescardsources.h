#pragma once

#include "client/tdmbaselocaldsprovider.h"

#include <functional>
#include <memory>

class TDMAppServerClient;
class TKSCache;

/**
 * What the profile windows ask of the res cards feature about a profile's res
 * cards, installed by that feature's client registration. While nothing is
 * installed a profile lists no res cards, opens none from its travel history
 * and deletes none.
 */
struct ProfileRescardSources
{
    /**
     * A new res card pick list on `connection`: set its request parameters
     * (PROFILE_LINKNO, STATUS, INCDEST) after PrepareQuery and read its rows
     * after RunQuery. The caller keeps it to run it again.
     */
    std::function<std::unique_ptr<TDMBaseLocalDSProvider>(TDMAppServerClient *connection)> newPickList;
    /// Whether the login of `cache` may open res card `rescardNo` (its branch and own-res-card limits).
    std::function<bool(TKSCache &cache, qint64 rescardNo)> allowedToGoTo;
    /// Deletes res card `rescardNo` on `connection`; raises what refused it.
    std::function<void(TDMAppServerClient *connection, qint64 rescardNo)> deleteRescard;

    static ProfileRescardSources &instance();
};
