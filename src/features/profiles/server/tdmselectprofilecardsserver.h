#pragma once

#include "remote/remotemethod.h"
#include "server/tdmbasedsprovider.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The cards of one profile and of its travelers, for the payment fields of
 * invoices, receipts and reservation payment dates. Read-only.
 *
 * Request parameters (Integer): "LookupValue", the profile (0 when not above
 * 0), and "CardTypeCC", "CardTypeFF", "CardTypeHP", "CardTypeCP",
 * "CardTypeOther": each one that has a value (any value) admits card type 0,
 * 1, 2, 3 or 4; with none set every type is listed, and a traveler of the
 * profile who holds no card adds one row of empty card columns.
 *
 * A row carries the masked number (CCNUMBERMASK) and the card's key (CCNO),
 * never a deciphered number: the whole number of one chosen card comes from
 * GetCardNumber.
 */
class TdmSelectProfileCardsServer : public TdmBaseDSProvider
{
public:
    QString ClassName() const override { return QStringLiteral("TdmSelectProfileCardsServer"); }

    /**
     * The whole number of card `ccNo`, which must be the profile's own or a
     * card of one of its travelers, in the session's agency. Refused with "No
     * Permission To View Full CC Number" for a user without the right to see
     * whole numbers, and with "The card does not belong to this profile." for
     * any other card; every answer writes a "View Encrypted Field" change-log
     * row on the profile.
     */
    QString GetCardNumber(qint64 profileNo, qint64 ccNo);

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void CreateParams(Params &params) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;

private:
    /// The union of the profile's and its travelers' cards, with the card-type condition the request asks for.
    QString cardsSql();
};

/// The operation of the profile-cards module a client calls; provider lookups work in process only.
namespace ProfileCardMethods {

inline constexpr RemoteMethod<TdmSelectProfileCardsServer, QString(qint64, qint64),
                              &TdmSelectProfileCardsServer::GetCardNumber>
    GetCardNumber{.className = "TdmSelectProfileCardsServer",
                  .name = "GetCardNumber",
                  .args = {"ProfileNo", "CCNo"},
                  .served = RemoteServed::InProcessOnly};

} // namespace ProfileCardMethods

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmSelectProfileCardsServerRemoteClass{{
    .serverModule = "TdmSelectProfileCardsServer",
    .clientModule = "TdmSelectProfileCardsClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};
