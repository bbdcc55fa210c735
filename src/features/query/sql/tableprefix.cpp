#include "features/query/sql/tableprefix.h"

#include <QHash>

namespace {

const QString MoreFieldsTableName = QStringLiteral("MOREFIELDSTABLE");

const QHash<QString, QString> &tablePrefixes()
{
    static const QHash<QString, QString> prefixes = {
        {QStringLiteral("PRIMARYADDRDEFTABLE"), QStringLiteral("AD_PRIM")},
        {QStringLiteral("BILLTOADDRDEFTABLE"), QStringLiteral("AD_BILL")},
        {QStringLiteral("SHIPADDRDEFTABLE"), QStringLiteral("AD_SHIP")},
        {QStringLiteral("SECONDARYADDRDEFTABLE"), QStringLiteral("AD_SEC")},
        {QStringLiteral("ALTERNATEADDRDEFTABLE"), QStringLiteral("AD_BUS")},
        {QStringLiteral("PRIMARYADDRTABLE"), QStringLiteral("A_PRIM")},
        {QStringLiteral("BILLTOADDRTABLE"), QStringLiteral("A_BILL")},
        {QStringLiteral("SHIPADDRTABLE"), QStringLiteral("A_SHIP")},
        {QStringLiteral("SECONDARYADDRTABLE"), QStringLiteral("A_SEC")},
        {QStringLiteral("ALTERNATEADDRTABLE"), QStringLiteral("A_BUS")},
        {QStringLiteral("PRIMARYPHONETABLE"), QStringLiteral("C_PHONE")},
        {QStringLiteral("PRIMARYFAXTABLE"), QStringLiteral("C_FAX")},
        {QStringLiteral("PRIMARYEMAILTABLE"), QStringLiteral("C_EMAIL")},
        {QStringLiteral("PRIMARYWEBSITETABLE"), QStringLiteral("C_WEB")},
        {QStringLiteral("PRIMPASSPHONETABLE"), QStringLiteral("PPC_PHONE")},
        {QStringLiteral("PRIMPASSFAXTABLE"), QStringLiteral("PPC_FAX")},
        {QStringLiteral("PRIMPASSEMAILTABLE"), QStringLiteral("PPC_EMAIL")},
        {QStringLiteral("PRIMPASSWEBTABLE"), QStringLiteral("PPC_WEB")},
        {QStringLiteral("PRIMPASSPASSENGERTABLE"), QStringLiteral("T_PRIMPASS")},
        {QStringLiteral("PRIMPASSPROFPASSTABLE"), QStringLiteral("PP_PRIMPASS")},
        {QStringLiteral("PASSENGERADDRTABLE"), QStringLiteral("A_PASS")},
        {QStringLiteral("TRAVELER/CONTACTPRIMARYEMAILTABLE"), QStringLiteral("C_PASSPRIMEMAIL")},
        {QStringLiteral("TRAVELER/CONTACTPRIMARYFAXTABLE"), QStringLiteral("C_PASSPRIMFAX")},
        {QStringLiteral("TRAVELER/CONTACTPRIMARYPHONETABLE"), QStringLiteral("C_PASSPRIMPHONE")},
        {QStringLiteral("TRAVELER/CONTACTPRIMARYWEBSITETABLE"), QStringLiteral("C_PASSPRIMWEB")},
        {QStringLiteral("RESCARDRESERVATION"), QStringLiteral("RV")},
        {QStringLiteral("RESCARDPROVIDER"), QStringLiteral("RP")},
        {QStringLiteral("PROFILETRVLCAT"), QStringLiteral("PTC")},
        {QStringLiteral("INVENTORY"), QStringLiteral("IG")},
        {QStringLiteral("INVENTORYDESTINATION"), QStringLiteral("IYDST")},
        {QStringLiteral("INVENTORYITINA"), QStringLiteral("II1A")},
        {QStringLiteral("INVENTORYITINB"), QStringLiteral("II1B")},
        {QStringLiteral("INVENTORYITIN2"), QStringLiteral("II2")},
        {QStringLiteral("INVENTORYITIN3"), QStringLiteral("II3")},
        {QStringLiteral("INVENTORYDETAIL"), QStringLiteral("ID")},
        {QStringLiteral("INVENTORYVENDOR"), QStringLiteral("IV")},
        {QStringLiteral("INVENTORYINSTANCE"), QStringLiteral("IIN")},
        {QStringLiteral("INVENTORYMARKETING"), QStringLiteral("IGRP")},
        {QStringLiteral("PROFILE"), QStringLiteral("P")},
        {QStringLiteral("ADDRESS"), QStringLiteral("A")},
        {QStringLiteral("ADDRINSTANCE"), QStringLiteral("AD")},
        {QStringLiteral("COMMUNICATION"), QStringLiteral("C")},
        {QStringLiteral("CC"), QStringLiteral("CC")},
        {QStringLiteral("SPECIALDATE"), QStringLiteral("SD1")},
        {QStringLiteral("PROFILEMARKETING"), QStringLiteral("PMK")},
        {QStringLiteral("USERPROFILE"), QStringLiteral("UP")},
        {QStringLiteral("ACTIVITY"), QStringLiteral("AC")},
        {QStringLiteral("ACTDATETIME"), QStringLiteral("D")},
        {QStringLiteral("PASSENGER"), QStringLiteral("T")},
        {QStringLiteral("PROFILEPASSENGER"), QStringLiteral("PP")},
        {QStringLiteral("RESCARD"), QStringLiteral("RC")},
        {QStringLiteral("RESCARDDESTINATION"), QStringLiteral("RDST")},
        {QStringLiteral("TRAVELCATEGORY"), QStringLiteral("TCAT")},
        {QStringLiteral("TRAVELTYPE"), QStringLiteral("TTYP")},
        {QStringLiteral("BOOKING"), QStringLiteral("B")},
        {QStringLiteral("INVOICE"), QStringLiteral("I")},
    };
    return prefixes;
}

} // namespace

QString TablePrefixOf(const QString &tableName)
{
    const auto found = tablePrefixes().constFind(tableName);
    if (found != tablePrefixes().constEnd())
        return *found;
    if (tableName.startsWith(MoreFieldsTableName))
        return QStringLiteral("MF") + tableName.mid(MoreFieldsTableName.size());
    return {};
}
