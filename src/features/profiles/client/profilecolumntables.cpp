#include "features/profiles/client/profilecolumntables.h"

#include <functional>

namespace ProfileColumnTables {

namespace {

int firstFetchedOf(const TColList &list, const QStringList &tables)
{
    for (int i = 0; i < list.Count(); ++i) {
        const TColItem &item = *list.GetColItems(i);
        if (item.IsIncludedInSql() && tables.contains(item.TableName))
            return i;
    }
    return -1;
}

} // namespace

const QStringList &TravelerCommRoles()
{
    static const QStringList roles = {
        QStringLiteral("TRAVELER/CONTACTPRIMARYEMAILTABLE"),
        QStringLiteral("TRAVELER/CONTACTPRIMARYFAXTABLE"),
        QStringLiteral("TRAVELER/CONTACTPRIMARYPHONETABLE"),
        QStringLiteral("TRAVELER/CONTACTPRIMARYWEBSITETABLE"),
    };
    return roles;
}

int ContainsPassengerTables(const TColList &list)
{
    return firstFetchedOf(list, {QStringLiteral("PASSENGER")});
}

int ContainsAddressTables(const TColList &list)
{
    return firstFetchedOf(list, {QStringLiteral("ADDRESS"), QStringLiteral("PRIMARYADDRTABLE"),
                                 QStringLiteral("BILLTOADDRTABLE"), QStringLiteral("SHIPADDRTABLE"),
                                 QStringLiteral("SECONDARYADDRTABLE"), QStringLiteral("ALTERNATEADDRTABLE")});
}

int ContainsAddrInstTables(const TColList &list)
{
    return firstFetchedOf(list, {QStringLiteral("ADDRINSTANCE"), QStringLiteral("PRIMARYADDRDEFTABLE"),
                                 QStringLiteral("BILLTOADDRDEFTABLE"), QStringLiteral("SHIPADDRDEFTABLE"),
                                 QStringLiteral("SECONDARYADDRDEFTABLE"), QStringLiteral("ALTERNATEADDRDEFTABLE")});
}

int ContainsCommunTables(const TColList &list)
{
    return firstFetchedOf(list, {QStringLiteral("COMMUNICATION"), QStringLiteral("PRIMARYPHONETABLE"),
                                 QStringLiteral("PRIMARYFAXTABLE"), QStringLiteral("PRIMARYEMAILTABLE"),
                                 QStringLiteral("PRIMARYWEBSITETABLE")});
}

void ForceOneRowPerPassenger(TColList &list)
{
    const auto anyFetched = [&list](const std::function<bool(const TColItem &)> &match) {
        for (int i = 0; i < list.Count(); ++i) {
            const TColItem &item = *list.GetColItems(i);
            if (item.IsIncludedInSql() && match(item))
                return true;
        }
        return false;
    };

    TColItem *passengerNo = list.ColByTableFieldName(QStringLiteral("PASSENGER"), QStringLiteral("PASSENGERNO"));
    if (passengerNo && passengerNo->IncludeIfSiblingsIncluded &&
        (passengerNo->ColState == cisIncludedInSQL_NotVisibleToUser ||
         passengerNo->ColState == cisVisibleToUserAndNotSelected)) {
        passengerNo->ColState = cisVisibleToUserAndNotSelected;
        if (anyFetched([](const TColItem &item) {
                return (item.TableName == u"PASSENGER" && item.FieldName != u"PASSENGERNO") ||
                       item.TableName == u"PASSENGERADDRTABLE";
            }))
            passengerNo->ColState = cisIncludedInSQL_NotVisibleToUser;
    }

    TColItem *link = list.ColByTableFieldName(QStringLiteral("PROFILEPASSENGER"), QStringLiteral("PASSENGER_LINKNO"));
    if (!link)
        return;
    if (link->IsIncludedInSql())
        link->ColState = cisNotUsed;
    const bool travelerColumns = anyFetched([](const TColItem &item) {
        return item.TableName == u"PROFILEPASSENGER" || TravelerCommRoles().contains(item.TableName);
    });
    if (!travelerColumns)
        link->ColState = cisNotUsed;
    else if (!link->IsIncludedInSql())
        link->ColState = cisIncludedInSQL_NotVisibleToUser;
}

} // namespace ProfileColumnTables
