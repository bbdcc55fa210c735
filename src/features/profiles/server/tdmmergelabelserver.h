#pragma once

#include "server/tdmbasedsqueryprovider.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The mailing-label addresses: one row per label for a list of the agency's
 * profiles (a manager's results, or one profile), each with the address the
 * layout asks for, its primary agent's name and, as asked, its travelers with
 * their own addresses, the primary phone, fax and e-mail. Address kind "0" takes
 * the secondary address (kind 4) in the months its instance marks, else the
 * primary one. With the marketing-permission option only addresses and
 * communications that permit marketing are used. Every profile needs the
 * login's read right. Request parameters:
 * - LABELPROFILENOS, LABELPASSENGERNOS: comma lists of numbers; travelers
 *   listed limit the traveler rows of their profile;
 * - LABELADDRTYPE "0", "1", "2", "3" or "5"; LABELMONTH "JAN1" ... "DEC12";
 * - WITHTRVLR, WITHPHONE, WITHFAX, WITHEMAIL, INCMARKPERMITONLY (Boolean);
 * - LABELSORTBY 0 name ... 6 country, 7/8 traveler first/last name.
 * Anything else is refused before the statement runs.
 */
class TdmMergeLabelServer : public TdmBaseDSQueryProvider
{
public:
    static const QString ProfileNosParam;
    static const QString PassengerNosParam;
    static const QString AddrTypeParam;
    static const QString MonthParam;
    static const QString WithTravelersParam;
    static const QString WithPhoneParam;
    static const QString WithFaxParam;
    static const QString WithEmailParam;
    static const QString MarketingOnlyParam;
    static const QString SortByParam;

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void CreateParams(Params &params) override;
    QString BuildQuerySQL() override;

private:
    bool flag(const QString &name);
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmMergeLabelServerRemoteClass{{
    .serverModule = "TdmMergeLabelServer",
    .clientModule = "TdmMergeLabelClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};
