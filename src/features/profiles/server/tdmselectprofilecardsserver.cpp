/*
 * Lists the cards of a profile and its travelers with the stored display number, and hands out one
 * full number on request. GetData checks the read right, builds the SQL from the card-type
 * parameters and copies the rows. GetCardNumber is a separate path with a stricter right: it looks
 * up one card within the profile, deciphers it and logs the viewing.
 */
#include "features/profiles/server/tdmselectprofilecardsserver.h"

#include "data/columnname.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/attachmentreadright.h"
#include "features/profiles/server/cardownership.h"
#include "platform/exception.h"
#include "server/encipheredparam.h"
#include "server/serverquery.h"

#include <QCoreApplication>
#include <QStringList>

namespace CardCols = ProfilesTables::CardCols;

namespace {

const QString LookupValue = QStringLiteral("LookupValue");
const QString ProfileNo = QStringLiteral("ProfileNo");
const QString CCNo = QStringLiteral("CCNO");

struct CardTypeParam
{
    const char *name;
    int cardType;
};
// The request parameter of each card type it admits.
constexpr CardTypeParam CardTypeParams[] = {
    {"CardTypeCC", 0}, {"CardTypeFF", 1}, {"CardTypeHP", 2}, {"CardTypeCP", 3}, {"CardTypeOther", 4},
};

// Shared by both halves of the union, which need the same columns in the same order;
// CreateFieldDefs declares its fields in this order too.
const QString CardColumns = QStringLiteral(
    "C.CCNUMBER as CCNUMBERMASK, C.NAMEONACCT, C.EXPDATE, C.CARDCODE, C.CARDDESCRIPTION, C.ISSUEDBY, C.CCNO");

} // namespace

void TdmSelectProfileCardsServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    // Types and sizes come from the card table's declaration, so the answer follows a change
    // there. The first field is CCNumber under the alias the SQL gives it.
    const ColumnDecl &number = ProfilesTables::Card.column(u"CCNumber");
    fieldDefs.add(QStringLiteral("CCNUMBERMASK"), number.fieldType(), number.size);
    for (ColumnName name : {CardCols::NameOnAcct, CardCols::ExpDate, CardCols::CardCode, CardCols::CardDescription,
                            CardCols::IssuedBy, CardCols::CCNo}) {
        const ColumnDecl &column = ProfilesTables::Card.column(name);
        fieldDefs.add(QString(name).toUpper(), column.fieldType(), column.size);
    }
}

void TdmSelectProfileCardsServer::CreateParams(Params &params)
{
    TdmBaseDSProvider::CreateParams(params);
    params.createParam(ftInteger, LookupValue);
    for (const CardTypeParam &type : CardTypeParams)
        params.createParam(ftInteger, QString::fromLatin1(type.name));
}

// Builds a union of the profile's own cards and its travelers' cards. As a plain union it drops
// equal rows: a card linked to both the profile and a traveler is listed once, and several
// travelers without a card share one row of nulls.
QString TdmSelectProfileCardsServer::cardsSql()
{
    // The card types are fixed numbers chosen by which parameters are set, never text from the request.
    QStringList types;
    for (const CardTypeParam &type : CardTypeParams) {
        // Only whether the parameter is set matters, not its value: CardTypeCC and CardTypeHP set
        // give "in (0,2)", even if both hold 0. With none set, cards of every type are listed.
        if (!ParamIsNull(QString::fromLatin1(type.name)))
            types << QString::number(type.cardType);
    }
    const QString typeCondition =
        types.isEmpty() ? QString() : QStringLiteral(" and C.CARDTYPE_LINKNO in (") + types.join(u',') + u')';
    // A traveler without a card gives a row of nulls through the left join; a card-type condition drops it.
    return QStringLiteral("select ") + CardColumns
        + QStringLiteral(" from CC C where C.AGENCY_LINKNO=:AGENCY_LINKNO and C.PROFILE_LINKNO=:ProfileNo")
        + typeCondition + QStringLiteral(" union select ") + CardColumns
        + QStringLiteral(" from PROFILEPASSENGER P left join CC C on C.PASSENGER_LINKNO=P.PASSENGER_LINKNO "
                         "and C.AGENCY_LINKNO=P.AGENCY_LINKNO "
                         "where P.AGENCY_LINKNO=:AGENCY_LINKNO and P.PROFILE_LINKNO=:ProfileNo")
        + typeCondition;
}

void TdmSelectProfileCardsServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSProvider::GetData(dataSet, sourceDataSet);
    const qint64 requested = ParamIsNull(LookupValue) ? 0 : GetParamAsLargeInt(LookupValue);
    // A null, zero or negative request becomes 0; a positive number must pass the read right
    // before the query runs.
    const qint64 profileNo = requested > 0 ? requested : 0;
    if (profileNo > 0)
        ProfileReadRight::require(GetDatabaseDM(), profileNo);

    ServerQuery &query = MainQuery();
    query.setSql(cardsSql());
    query.paramByName(ProfileNo).setAsLargeInt(profileNo);
    // Forced: the empty row of a traveler without a card is a row of the answer.
    CopyEveryRow(query, dataSet);
}

QString TdmSelectProfileCardsServer::GetCardNumber(qint64 profileNo, qint64 ccNo)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // Listing cards needs only the read right on the profile; the full number needs this
    // permission as well, and both are checked before the card is read.
    if (!MayViewFullCardNumbers(session))
        throw Exception(QStringLiteral("No Permission To View Full CC Number"));
    ProfileReadRight::require(session, profileNo);

    ConnectionHold hold(*this, Name() + QStringLiteral(":GetCardNumber"));
    ServerQuery query(QStringLiteral("CardNumberQuery"));
    // The card number alone is not enough: the card must also be in the session's agency and
    // belong to the profile or one of its travelers. Otherwise a caller could pair a readable
    // profile with some other card's number.
    query.setSql(QStringLiteral(
        "select C.CCNUMBER, C.NUMBERENCRYPT from CC C where C.CCNO=:CCNO and C.AGENCY_LINKNO=:AGENCY_LINKNO and ")
        + CardOfProfileOrTravelersCondition(QStringLiteral(":ProfileNo")));
    query.paramByName(CCNo).setAsLargeInt(ccNo);
    query.paramByName(ProfileNo).setAsLargeInt(profileNo);
    // This query is created here and not taken from MainQuery, so :AGENCY_LINKNO is bound by hand.
    Binder().bindAgency(query.params());
    LogQueryStart(query);
    query.open(session);
    // An unknown card, one of another agency and one of another profile all end here with the same
    // message.
    if (query.eof()) {
        query.close();
        throw Exception(
            QCoreApplication::translate("TdmSelectProfileCardsServer", "The card does not belong to this profile."));
    }
    // A reference into the open result, so the number must be taken out before the query is
    // closed.
    const Field &encrypted = query.result().fieldByName(CardCols::NumberEncrypt);
    // A card kept without its enciphered twin has only the stored text.
    const QString number = encrypted.isNull() ? query.result().fieldByName(CardCols::CCNumber).asString()
                                              : session.DecryptField(encrypted);
    query.close();
    hold.release();
    // Reached only once the number has been read, so refused or failed requests leave no such
    // entry. It names the profile and the field, not the number itself.
    session.LogMsg(QStringLiteral("PROFILE"), QStringLiteral("View Encrypted Field"), profileNo, {},
                   QStringLiteral("CC No"), {}, {});
    return number;
}
