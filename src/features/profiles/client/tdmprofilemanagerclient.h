#pragma once

#include "data/cardnumbers.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/client/tdmmanagerclient.h"

#include <QVariant>

#include <functional>

class TMarkCatList;
class TMarketingList;
class TMoreFieldsCats;
class TdmProfileManagerServer;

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

    /// The profile statement of a window's profile filter.
    std::unique_ptr<ManagerSqlBuffer> SqlBufferOf(TManagerQueryBuffer &filter) const override;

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
