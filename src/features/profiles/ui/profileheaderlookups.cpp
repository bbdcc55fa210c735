#include "features/profiles/ui/profileheaderlookups.h"

#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "features/accounting/client/tdmlocalbookingquery.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/rescards/client/tdmselectrescardclient.h"

ProfileHeaderLookups::ProfileHeaderLookups() = default;
ProfileHeaderLookups::~ProfileHeaderLookups() = default;

void ProfileHeaderLookups::useConnection(TDMAppServerClient *connection)
{
    if (connection == m_connection)
        return;
    m_activities = nullptr;
    m_rescards.reset();
    m_history.reset();
    m_invoices.reset();
    m_connection = connection;
}

template <typename T>
T &ProfileHeaderLookups::moduleOn(std::unique_ptr<T> &module, TDMAppServerClient *connection)
{
    useConnection(connection);
    if (!module)
        module = CreateClientDM<T>(connection);
    return *module;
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
    TdmSelectRescardClient &rescards = moduleOn(m_rescards, connection);
    rescards.PrepareQuery();
    rescards.ParamByName(QStringLiteral("PROFILE_LINKNO")).setAsLargeInt(profileNo);
    rescards.ParamByName(QStringLiteral("STATUS")).setAsLargeInt(0);
    rescards.RunQuery();
    return !rescards.GetMainQueryDataset().isEmpty();
}

bool ProfileHeaderLookups::HasTravelHistory(TDMAppServerClient *connection, qint64 profileNo,
                                            const QString &profileType)
{
    return moduleOn(m_history, connection).HasTravelHistory(profileNo, profileType);
}

Currency ProfileHeaderLookups::VoucherBalance(TDMAppServerClient *connection, qint64 profileNo)
{
    return moduleOn(m_invoices, connection).GetProfileVouchers(profileNo);
}
