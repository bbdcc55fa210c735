#include "features/profiles/ui/profileheaderlookups.h"

#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "features/profiles/client/travelhistoryquery.h"
#include "features/profiles/client/profilerescardsources.h"

ProfileHeaderLookups::ProfileHeaderLookups() = default;
ProfileHeaderLookups::~ProfileHeaderLookups() = default;

void ProfileHeaderLookups::useConnection(TDMAppServerClient *connection)
{
    if (connection == m_connection)
        return;
    m_activities = nullptr;
    m_rescards.reset();
    m_history.reset();
    m_vouchers = nullptr;
    m_connection = connection;
}

bool ProfileHeaderLookups::HasActivities(TDMAppServerClient *connection, qint64 profileNo, const QString &loginName)
{
    useConnection(connection);
    if (!m_activities) {
        const auto &make = ProfileHeaderSources::instance().activities;
        if (!make)
            return false;
        m_activities = make(connection);
    }
    return m_activities(profileNo, loginName);
}

bool ProfileHeaderLookups::HasResCards(TDMAppServerClient *connection, qint64 profileNo)
{
    useConnection(connection);
    if (!m_rescards) {
        const auto &make = ProfileRescardSources::instance().newPickList;
        if (!make)
            return false;
        m_rescards = make(connection);
    }
    m_rescards->PrepareQuery();
    m_rescards->ParamByName(QStringLiteral("PROFILE_LINKNO")).setAsLargeInt(profileNo);
    m_rescards->ParamByName(QStringLiteral("STATUS")).setAsLargeInt(0);
    m_rescards->RunQuery();
    return !m_rescards->GetMainQueryDataset().isEmpty();
}

bool ProfileHeaderLookups::HasTravelHistory(TDMAppServerClient *connection, qint64 profileNo,
                                            const QString &profileType)
{
    useConnection(connection);
    if (!m_history)
        m_history = TravelHistoryQuery::Make(connection);
    return m_history && m_history->HasTravelHistory(profileNo, profileType);
}

Currency ProfileHeaderLookups::VoucherBalance(TDMAppServerClient *connection, qint64 profileNo)
{
    useConnection(connection);
    if (!m_vouchers) {
        const auto &make = ProfileHeaderSources::instance().voucherBalance;
        if (!make)
            return {};
        m_vouchers = make(connection);
    }
    return m_vouchers(profileNo);
}
