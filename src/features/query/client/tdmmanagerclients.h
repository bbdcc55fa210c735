#pragma once

#include "features/query/client/tdmmanagerclient.h"
#include "data/cardnumbers.h"
#include "data/currency.h"
#include "features/query/server/managerlogin.h"
#include "features/query/server/tprofmanagerqueryl3buffer.h"

#include <QVariant>

#include <functional>
#include <optional>

class TMarkCatList;
class TMarketingList;
class TMoreFieldsCats;
class TdmProfileManagerServer;

/// The activity manager's client module (also the base of the dashboard's activity list).
class TdmActivityManagerClient : public TdmManagerClient
{
public:
    using TdmManagerClient::TdmManagerClient;

    QString ClassName() const override { return QStringLiteral("TdmActivityManagerClient"); }
    QString LocalAppServerClientClass() const override { return QStringLiteral("TdmActivityManagerServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The login the filters are built for (in process; unset, the session's).
    void SetLogin(const ManagerLogin &login);

    /// Profile type, agents, partner segments, branch, activity type, priority,
    /// private flag, the local action and alarm times, memos.
    void AfterQueryOpen(DataSet &dataset) override;
};

class TdmDashActivityManagerClient : public TdmActivityManagerClient
{
public:
    using TdmActivityManagerClient::TdmActivityManagerClient;

    QString ClassName() const override { return QStringLiteral("TdmDashActivityManagerClient"); }
    QString LocalAppServerClientClass() const override { return QStringLiteral("TdmDashActivityManagerServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
};

/**
 * The texts of a profile's partial dates, which the profiles feature knows:
 * registered by it at start-up (RegisterProfileManagerDateTexts). Until then
 * those columns show their stored values.
 */
struct ProfileManagerDateTexts
{
    /// A value of the row's column by name; null when the row has none.
    using RowReader = std::function<QVariant(const QString &columnName)>;

    /// The special date of MONTHDAY and the row's YEARMONTHDAY code.
    std::function<QString(const QString &monthDay, const QString &code)> specialDate;
    /// The row's partial birth date from the columns ending in `suffix`.
    std::function<QString(const RowReader &row, const QString &suffix)> partialBirthDate;
    /// The age in whole years; empty when the year is missing.
    std::function<QString(const RowReader &row, const QString &suffix)> age;
};

/// The profile manager's client module (also the base of the dashboard's profile list).
class TdmProfileManagerClient : public TdmManagerClient
{
public:
    using TdmManagerClient::TdmManagerClient;

    QString ClassName() const override { return QStringLiteral("TdmProfileManagerClient"); }
    QString LocalAppServerClientClass() const override { return QStringLiteral("TdmProfileManagerServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    static void SetDateTexts(ProfileManagerDateTexts texts);

    /// The more-field categories of the column list (not owned); read when the list is made.
    void SetMoreFieldsCategories(const TMoreFieldsCats *categories) { m_categories = categories; }
    const LookupList *SpecialDateTypesItemList() const { return m_specialDateTypes; }
    void SetSpecialDateTypesItemList(const LookupList *list) { m_specialDateTypes = list; }

    TMarketingList *MarketingList() const;
    void SetMarketingList(TMarketingList *list);
    TMarkCatList *MarketingCategories() const;
    void SetMarketingCategories(TMarkCatList *categories);
    const CardTypePrefixes *CCCodeLookupList() const;
    void SetCCCodeLookupList(const CardTypePrefixes &prefixes);
    /// Also hands the segment numbers to the server module.
    void SetLumrSegNoItemList(const LookupList *list) override;
    /// What the server module's filters take from the login and the agency (its limits stay the session's).
    void SetQuerySetup(const ProfileManagerSetup &setup);

    /// Rich-text memos, profile type, agent, segments, branch, special and
    /// birth dates, age, travel preferences, smoking and creation date.
    void AfterQueryOpen(DataSet &dataset) override;

protected:
    TdmProfileManagerServer *ProfileServer() const;
    /// Fills the server module's column hooks (the catalogue list of `Columns`).
    template <typename Columns>
    void installColumnHooks(TdmProfileManagerServer &server) const;

private:
    void choiceText(DataSet &dataset, const QString &fieldName, const QStringList &words);
    const TMoreFieldsCats *m_categories = nullptr;
    const LookupList *m_specialDateTypes = nullptr;
};

class TdmDashProfileManagerClient : public TdmProfileManagerClient
{
public:
    using TdmProfileManagerClient::TdmProfileManagerClient;

    QString ClassName() const override { return QStringLiteral("TdmDashProfileManagerClient"); }
    QString LocalAppServerClientClass() const override { return QStringLiteral("TdmDashProfileManagerServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The profile manager's texts, and partner segments for PRIVLABEL_LINKNO1 and 2.
    void AfterQueryOpen(DataSet &dataset) override;
};

/// The inventory manager's client module (also the base of the inventory pull list).
class TdmInventoryManagerClient : public TdmManagerClient
{
public:
    using TdmManagerClient::TdmManagerClient;

    QString ClassName() const override { return QStringLiteral("TdmInventoryManagerClient"); }
    QString LocalAppServerClientClass() const override { return QStringLiteral("TdmInventoryManagerServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The server module's test that a per-detail report can run on `dataset`; false on the remote paths.
    bool CheckInventoryFilterDetailColumnDetail(const DataSet &dataset) const;

    /// Profile type, prices in hundredths as amounts, travel category, check-in time, region, memos.
    void AfterQueryOpen(DataSet &dataset) override;
};

/// The inventory pull list's client module: level 2 always returns the in-memory copy.
class TdmInventoryPullManagerClient : public TdmInventoryManagerClient
{
public:
    using TdmInventoryManagerClient::TdmInventoryManagerClient;

    QString ClassName() const override { return QStringLiteral("TdmInventoryPullManagerClient"); }
    QString LocalAppServerClientClass() const override { return QStringLiteral("TdmInventoryPullManagerServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
};
