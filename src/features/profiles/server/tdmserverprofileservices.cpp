// Questions about profiles that screens ask without loading the record, and bulk changes of groups
// and marketing codes over lists of profiles.

#include "features/profiles/server/tdmserverprofile.h"

#include "platform/exception.h"

#include "data/firebird/evelordatabaseexception.h"
#include "data/parsestr.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/server/attachmentreadright.h"
#include "server/encipheredparam.h"
#include "server/readrights.h"
#include "features/settings/server/tdmservertraveltype.h"

#include <QDateTime>

#include <cmath>
#include <optional>

namespace {

const QString ClassPrefix = QStringLiteral("TdmServerProfile.");
constexpr int GroupMarketingType = 1;
constexpr int CreditCardType = 0;
constexpr int BankAccountType = 6;
constexpr int ProgressEvery = 100;
constexpr int ModifyByLength = 20;

void bindValue(ServerQuery &query, const QString &name, const QVariant &value)
{
    Param &param = query.paramByName(name);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        param.setDataType(ftLargeint);
        break;
    case QMetaType::QDateTime:
        param.setDataType(ftDateTime);
        break;
    default:
        param.setDataType(ftString);
        break;
    }
    param.setValue(value);
}

std::optional<qint64> optionalNumber(const Field &field)
{
    if (field.isNull())
        return std::nullopt;
    return field.asLargeInt();
}

/// An amount column read as money, answered in whole hundredths as the profile questions give amounts.
std::optional<qint64> optionalHundredths(const Field &field)
{
    if (field.isNull())
        return std::nullopt;
    return field.asAmount().toCents();
}

/// A rate stored as a floating-point number, as a whole number (halves to even); -1 for NULL.
int wholeRate(const Field &field)
{
    return field.isNull() ? -1 : int(std::nearbyint(field.asFloat()));
}

/// The comma-separated groups in upper case, blanks trimmed, empty items left out.
QStringList groupList(const QString &groups)
{
    ParseStr parser;
    parser.Parse(groups, u',');
    QStringList result;
    for (const QString &group : parser) {
        const QString name = group.trimmed().toUpper();
        if (!name.isEmpty())
            result << name;
    }
    return result;
}

} // namespace

// ---------------------------------------------------------------------------
// Statements

ServerQuery &TdmServerProfile::openServiceQuery(ServerQuery &query, const QString &sql,
                                                const QList<std::pair<QString, QVariant>> &values)
{
    query.setSql(sql);
    for (const auto &[name, value] : values)
        bindValue(query, name, value);
    SetQueryParams(query, nullptr, true);
    LogQueryStart(query);
    LogQueryParams(query);
    query.open(GetDatabaseDM());
    LogQueryTime(query);
    return query;
}

// ---------------------------------------------------------------------------
// Balances and accounting links

qint64 TdmServerProfile::GetProfileOpenBalance(qint64 profileNo)
{
    ProfileReadRight::require(GetDatabaseDM(), profileNo);
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetProfileOpenBalance"));
    // The procedure computes the balances of one agency; the row is taken of that agency too.
    ServerQuery &query = openServiceQuery(
        m_servicesQuery,
        QStringLiteral("select sum(InvoiceAmt-UnappliedBalance-AppExCr) from clientbalances(:AGENCYNO) where "
                       "profileno=:ProfileNo and agency_linkno=:AGENCYNO"),
        {{QStringLiteral("ProfileNo"), profileNo}});
    const qint64 balance = query.eof() ? 0 : optionalHundredths(query.result().field(0)).value_or(0);
    query.close();
    hold.release();
    return balance;
}

qint64 TdmServerProfile::profileAmount(const QString &column, qint64 profileNo)
{
    ProfileReadRight::require(GetDatabaseDM(), profileNo);
    ConnectionHold hold(*this, Name() + QStringLiteral(":Get") + column);
    ServerQuery &query = openServiceQuery(
        m_servicesQuery,
        QStringLiteral("select %1 from profile where profileno=:ProfileNo and agency_linkno=:agencyno").arg(column),
        {{QStringLiteral("ProfileNo"), profileNo}});
    const qint64 amount = query.eof() ? 0 : optionalHundredths(query.result().field(0)).value_or(0);
    query.close();
    hold.release();
    return amount;
}

qint64 TdmServerProfile::GetProfileCreditLimit(qint64 profileNo)
{
    return profileAmount(QStringLiteral("CreditLimit"), profileNo);
}

qint64 TdmServerProfile::GetUnappliedBalance(qint64 profileNo)
{
    return profileAmount(QStringLiteral("UnappliedBalance"), profileNo);
}

void TdmServerProfile::GetGLNumbers(qint64 profileNo, qint64 &gl1, qint64 &gl2, int &gl2Rate, qint64 &glBranchNo)
{
    ProfileReadRight::require(GetDatabaseDM(), profileNo);
    gl1 = 0;
    gl2 = 0;
    gl2Rate = -1;
    glBranchNo = -1;
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetGLNumbers"));
    ServerQuery &query = openServiceQuery(
        m_servicesQuery,
        QStringLiteral("select GL_LinkNo, GL2_LinkNo, GL2Rate, GLBranch_LinkNo from profile where "
                       "profileno=:ProfileNo and agency_linkno=:agencyno"),
        {{QStringLiteral("ProfileNo"), profileNo}});
    if (!query.eof()) {
        DataSet &row = query.result();
        gl1 = optionalNumber(row.field(0)).value_or(0);
        gl2 = optionalNumber(row.field(1)).value_or(0);
        gl2Rate = int(optionalNumber(row.field(2)).value_or(-1));
        glBranchNo = optionalNumber(row.field(3)).value_or(-1);
    }
    query.close();
    hold.release();
}

void TdmServerProfile::GetRateInfo(qint64 profileNo, int &rate1, int &rate2, QString &interfaceID,
                                   int /*travelTypeNo*/)
{
    ProfileReadRight::require(GetDatabaseDM(), profileNo);
    rate1 = -1;
    rate2 = -1;
    interfaceID.clear();
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetRateInfo"));
    ServerQuery &query = openServiceQuery(
        m_servicesQuery,
        QStringLiteral("select Rate1, OutsideRate As Rate2, InterfaceID from profile where profileno=:ProfileNo and "
                       "agency_linkno=:agencyno"),
        {{QStringLiteral("ProfileNo"), profileNo}});
    if (!query.eof()) {
        DataSet &row = query.result();
        rate1 = int(optionalNumber(row.field(0)).value_or(-1));
        rate2 = int(optionalNumber(row.field(1)).value_or(-1));
        interfaceID = row.field(2).asString();
    }
    query.close();
    hold.release();
}

// ---------------------------------------------------------------------------
// An agent's commission

void TdmServerProfile::GetAgentRateInfo(qint64 agentNo, const QString &agentType, int trTyp, int &rate,
                                        qint64 &amount, int &profileInsideRate, int &profileOutsideRate,
                                        int &ttInsideRate, int &ttOutsideRate, qint64 &ttInsideAmt,
                                        qint64 &ttOutsideAmt, QString &interfaceID)
{
    rate = 0;
    amount = 0;
    profileInsideRate = 0;
    profileOutsideRate = 0;
    ttInsideRate = 0;
    ttOutsideRate = 0;
    ttInsideAmt = 0;
    ttOutsideAmt = 0;
    interfaceID.clear();

    // The agent is a profile like any other: its rates are read with its read right.
    ProfileReadRight::require(GetDatabaseDM(), agentNo);
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetAgentRateInfo"));
    ServerQuery &query = openServiceQuery(
        m_servicesQuery,
        QStringLiteral("Select P.Rate1, P.OutsideRate, PTT.InsideRate InsideRateByTT, PTT.OutsideRate "
                       "OutSideRateByTT, PTT.InsideAmt InsideAmtByTT, PTT.OutsideAmt OutsideAmtByTT, P.InterfaceID "
                       "From Profile P Left Join ProfAgentRateByTT PTT On PTT.Profile_LinkNo=P.ProfileNo and "
                       "PTT.agency_linkno=P.agency_linkno And PTT.TravelType_LinkNo=:TravelType Where "
                       "P.agency_linkno=:AGENCYNO and P.ProfileNo=:AgentNo"),
        {{QStringLiteral("TravelType"), qint64(trTyp)}, {QStringLiteral("AgentNo"), agentNo}});
    if (query.eof()) {
        query.close();
        return;
    }
    DataSet &row = query.result();
    const std::optional<qint64> agentInsideRate = optionalNumber(row.fieldByName(QStringLiteral("Rate1")));
    const std::optional<qint64> agentOutsideRate = optionalNumber(row.fieldByName(QStringLiteral("OutsideRate")));
    const std::optional<qint64> insideRateByTT = optionalNumber(row.fieldByName(QStringLiteral("InsideRateByTT")));
    const std::optional<qint64> outsideRateByTT = optionalNumber(row.fieldByName(QStringLiteral("OutSideRateByTT")));
    const std::optional<qint64> insideAmtByTT = optionalHundredths(row.fieldByName(QStringLiteral("InsideAmtByTT")));
    const std::optional<qint64> outsideAmtByTT = optionalHundredths(row.fieldByName(QStringLiteral("OutsideAmtByTT")));
    interfaceID = row.fieldByName(QStringLiteral("InterfaceID")).asString();
    query.close();

    // The travel type's own agent values; a travel type the agency does not have has none.
    int typeInsideRate = -1;
    int typeOutsideRate = -1;
    qint64 typeInsideAmt = -1;
    qint64 typeOutsideAmt = -1;
    {
        TdmServerTravelType travelTypes;
        travelTypes.SetDatabaseDM(&GetDatabaseDM());
        DataSet &types = travelTypes.GetData();
        if (types.locate(QStringLiteral("TravelTypeNo"), {qint64(trTyp)})) {
            typeInsideRate = wholeRate(types.fieldByName(QStringLiteral("InsideAgentRate")));
            typeOutsideRate = wholeRate(types.fieldByName(QStringLiteral("OutsideAgentRate")));
            // The travel type's amounts are money; the agent values here are whole hundredths.
            auto hundredths = [&types](const QString &name) {
                const Field &amount = types.fieldByName(name);
                return amount.isNull() ? -1 : amount.asAmount().toCents();
            };
            typeInsideAmt = hundredths(QStringLiteral("InsideAgentAmt"));
            typeOutsideAmt = hundredths(QStringLiteral("OutsideAgentAmt"));
        }
    }
    hold.release();

    profileInsideRate = int(agentInsideRate.value_or(0));
    profileOutsideRate = int(agentOutsideRate.value_or(0));
    ttInsideRate = int(insideRateByTT.value_or(0));
    ttOutsideRate = int(outsideRateByTT.value_or(0));
    ttInsideAmt = insideAmtByTT.value_or(0);
    ttOutsideAmt = outsideAmtByTT.value_or(0);

    const bool inside = agentType == u" " || agentType == u"I";
    const std::optional<qint64> rateByTT = inside ? insideRateByTT : outsideRateByTT;
    const std::optional<qint64> amountByTT = inside ? insideAmtByTT : outsideAmtByTT;
    const int typeRate = inside ? typeInsideRate : typeOutsideRate;
    const qint64 typeAmount = inside ? typeInsideAmt : typeOutsideAmt;
    const std::optional<qint64> agentRate = inside ? agentInsideRate : agentOutsideRate;
    if (rateByTT)
        rate = int(*rateByTT);
    else if (amountByTT)
        amount = *amountByTT;
    else if (typeRate >= 0)
        rate = typeRate;
    else if (typeAmount >= 0)
        amount = typeAmount;
    else if (agentRate)
        rate = int(*agentRate);
}

// ---------------------------------------------------------------------------
// Interface IDs

bool TdmServerProfile::CheckInterfaceID(const QString &id, const QString &profileType, qint64 profileNo)
{
    ReadRights::requireProfiles(GetDatabaseDM());
    // Leisure and corporate profiles share one set of interface IDs; every other type has its own.
    const bool clientType = profileType == u"I" || profileType == u"C";
    QList<std::pair<QString, QVariant>> values{{QStringLiteral("InterfaceID"), id},
                                               {QStringLiteral("ProfileNo"), profileNo}};
    if (!clientType)
        values.append({QStringLiteral("ProfileType"), profileType});
    ConnectionHold hold(*this, Name() + QStringLiteral(":CheckInterfaceID"));
    ServerQuery &query = openServiceQuery(
        m_servicesQuery,
        QStringLiteral("Select InterfaceID from Profile Where agency_linkno=:AGENCYNO and InterfaceID=:InterfaceID "
                       "And ProfileNo<>:ProfileNo And ProfileType_LinkCode")
            + (clientType ? QStringLiteral(" In ('I','C')") : QStringLiteral("=:ProfileType")),
        values);
    const bool used = !query.eof();
    query.close();
    hold.release();
    return used;
}

qint64 TdmServerProfile::FindProfileByID(const QString &id, const QString &profileType, bool isAirlineProfile)
{
    ReadRights::requireProfiles(GetDatabaseDM());
    ConnectionHold hold(*this, Name() + QStringLiteral(":FindProfileByID"));
    ServerQuery &query = openServiceQuery(
        m_servicesQuery,
        QStringLiteral("Select ProfileNo From Profile Where agency_linkno=:AGENCYNO and "
                       "ProfileType_LinkCode=:ProfileType And InterfaceID=:InterfaceID")
            + (isAirlineProfile ? QStringLiteral(" And AirlineNo Is Not Null") : QString())
            + QStringLiteral(" Order By ProfileNo"),
        {{QStringLiteral("ProfileType"), profileType}, {QStringLiteral("InterfaceID"), id}});
    const qint64 profileNo = query.eof() ? -1 : query.result().field(0).asLargeInt();
    query.close();
    hold.release();
    return profileNo;
}

// ---------------------------------------------------------------------------
// Other questions

QString TdmServerProfile::GetProfileProvince(qint64 profileNo, QString &profileName)
{
    ProfileReadRight::require(GetDatabaseDM(), profileNo);
    profileName.clear();
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetProfileProvince"));
    // Among several Canadian addresses the one serving as address type 1 comes first, then the oldest.
    ServerQuery &query = openServiceQuery(
        m_servicesQuery,
        QStringLiteral("select A.State, P.Name From Profile P Join Address A On A.Profile_LinkNo=P.ProfileNo and "
                       "A.agency_linkno=P.agency_linkno Left Join AddrInstance AI On AI.Profile_LinkNo=P.ProfileNo "
                       "and AI.agency_linkno=P.agency_linkno and AI.AddrType_LinkNo=1 and "
                       "AI.Address_LinkNo=A.AddressNo Where P.agency_linkno=:AGENCYNO and P.ProfileNo=:ProfileNo and "
                       "(A.Country is null or A.Country='' or upper(A.Country)='CANADA' or upper(A.Country)='CA') "
                       "Order By case when AI.Address_LinkNo is null then 1 else 0 end, A.AddressNo"),
        {{QStringLiteral("ProfileNo"), profileNo}});
    QString province;
    if (!query.eof()) {
        province = query.result().field(0).asString();
        profileName = query.result().field(1).asString();
    }
    query.close();
    hold.release();
    return province;
}

bool TdmServerProfile::ProfileHasClientAgents(qint64 profileNo)
{
    ProfileReadRight::require(GetDatabaseDM(), profileNo);
    ConnectionHold hold(*this, Name() + QStringLiteral(":ProfileHasClientAgents"));
    ServerQuery &query = openServiceQuery(
        m_servicesQuery,
        QStringLiteral("select agent_linkno from ClientAgent where agency_linkno=:AGENCYNO and "
                       "client_linkno=:ProfileNo"),
        {{QStringLiteral("ProfileNo"), profileNo}});
    const bool found = !query.eof();
    query.close();
    hold.release();
    return found;
}

bool TdmServerProfile::ProfileHasSingleLinkSPTravelers(qint64 profileNo)
{
    ProfileReadRight::require(GetDatabaseDM(), profileNo);
    ConnectionHold hold(*this, Name() + QStringLiteral(":ProfileHasSingleLinkSPTravelers"));
    ServerQuery &query = openServiceQuery(
        m_servicesQuery,
        QStringLiteral("select p.passengerno from profilepassenger pp left join passenger p on "
                       "p.passengerno=pp.passenger_linkno and p.agency_linkno=pp.agency_linkno where "
                       "pp.agency_linkno=:AGENCYNO and pp.profile_linkno=:ProfileNo and p.spuniqueid<>'' and "
                       "p.spuniqueid is not null and not exists (select 1 from profilepassenger pp2 where "
                       "pp2.agency_linkno=pp.agency_linkno and pp2.passenger_linkno=pp.passenger_linkno and "
                       "pp2.profile_linkno<>pp.profile_linkno)"),
        {{QStringLiteral("ProfileNo"), profileNo}});
    const bool found = !query.eof();
    query.close();
    hold.release();
    return found;
}

bool TdmServerProfile::IsPassengerLinkedToRescardPassengers(qint64 passengerNo)
{
    ReadRights::requireProfiles(GetDatabaseDM());
    ConnectionHold hold(*this, Name() + QStringLiteral(":IsPassengerLinkedToRescardPassengers"));
    ServerQuery &query = openServiceQuery(
        m_servicesQuery,
        QStringLiteral("SELECT PASSENGER_LINKNO FROM RESCARDPASSENGERS WHERE AGENCY_LINKNO=:AGENCYNO AND "
                       "PASSENGER_LINKNO=:PassengerNo"),
        {{QStringLiteral("PassengerNo"), passengerNo}});
    const bool found = !query.eof();
    query.close();
    hold.release();
    return found;
}

// ---------------------------------------------------------------------------
// Card and bank numbers for an invoice

QString TdmServerProfile::cardLines(qint64 profileNo, qint64 invoiceNo, bool bankAccounts)
{
    ProfileReadRight::require(GetDatabaseDM(), profileNo);
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    QStringList lines;
    auto line = [&](QString number, const QString &masked, const QString &travelerName) {
        lines << number + u'\t' + masked + u'\t' + travelerName;
    };
    // Whole numbers only for a user with the right, and every such answer leaves
    // a change-log row; everyone else gets the masked numbers to choose from.
    const bool fullNumbers = MayViewFullCardNumbers(session);
    auto shownNumber = [&](const Field &encrypted, const QString &stored) {
        if (!fullNumbers)
            return encrypted.isNull() ? session.MaskNo(stored, !bankAccounts) : stored;
        return encrypted.isNull() ? stored : session.DecryptField(encrypted);
    };

    ConnectionHold hold(*this, Name() + (bankAccounts ? QStringLiteral(":GetBankNumbers")
                                                      : QStringLiteral(":GetCCNumbers")));
    if (invoiceNo != 0) {
        // The invoice's first client payment, when it was made by card (or from a bank account).
        ServerQuery &payment = openServiceQuery(
            m_servicesQuery,
            QStringLiteral("select ckccno, ckccnoencrypt from payment where paymentno=(Select Min(Payment_LinkNo+0) "
                           "From PayDtl Where Invoice_LinkNo=:InvoiceNo And coalesce(ProfileType_LinkCode,'')<>'V' "
                           "and Agency_LinkNo=:AgencyNo) and ")
                + (bankAccounts ? QStringLiteral("paymethod_linkno=7") : QStringLiteral("paymethod_linkno in (3,5)"))
                + QStringLiteral(" and agency_linkno=:AgencyNo"),
            {{QStringLiteral("InvoiceNo"), invoiceNo}});
        if (!payment.eof()) {
            DataSet &row = payment.result();
            const Field &encrypted = row.field(1);
            const QString stored = row.field(0).asString();
            if (!encrypted.isNull())
                line(shownNumber(encrypted, stored), bankAccounts ? QString() : stored, {});
            else
                line(shownNumber(encrypted, stored), {}, {});
        }
        payment.close();
    }

    const qint64 cardType = bankAccounts ? BankAccountType : CreditCardType;
    const QString profileCards =
        QStringLiteral("select profilecc.CCNUMBER, profilecc.expdate, profilecc.numberencrypt, "
                       "profilecc.carddescription, cast(null as varchar(150)) travelername from cc profilecc where "
                       "profilecc.profile_linkno=:ProfileNo And profilecc.cardtype_linkno=:CardType and "
                       "profilecc.agency_linkno=:agencyno order by profilecc.ccno");
    const QString travelerCards =
        QStringLiteral("select travelercc.CCNUMBER, travelercc.expdate, travelercc.numberencrypt, "
                       "travelercc.carddescription, p.Name travelername from profilepassenger pp join cc travelercc "
                       "on travelercc.passenger_linkno=pp.passenger_linkno and "
                       "travelercc.agency_linkno=pp.agency_linkno join passenger p on "
                       "p.passengerno=pp.passenger_linkno and p.agency_linkno=pp.agency_linkno where "
                       "pp.profile_linkno=:ProfileNo and pp.agency_linkno=:agencyno and "
                       "travelercc.cardtype_linkno=:CardType order by pp.sortno, travelercc.ccno");
    for (const QString &sql : {profileCards, travelerCards}) {
        ServerQuery &cards = openServiceQuery(
            m_servicesQuery, sql, {{QStringLiteral("ProfileNo"), profileNo}, {QStringLiteral("CardType"), cardType}});
        DataSet &rows = cards.result();
        for (rows.first(); !rows.eof(); rows.next()) {
            const Field &encrypted = rows.fieldByName(QStringLiteral("numberencrypt"));
            const QString stored = rows.fieldByName(QStringLiteral("CCNUMBER")).asString();
            QString number = shownNumber(encrypted, stored);
            const QString masked = encrypted.isNull() ? QString() : stored;
            if (bankAccounts) {
                const QString description = rows.fieldByName(QStringLiteral("carddescription")).asString();
                if (!description.isEmpty())
                    number += u'/' + description;
            } else {
                const Field &expiry = rows.fieldByName(QStringLiteral("expdate"));
                if (!expiry.isNull() && !number.contains(u'/'))
                    number += u'/' + expiry.asDateTime().date().toString(QStringLiteral("MMyy"));
            }
            line(number, masked, rows.fieldByName(QStringLiteral("travelername")).asString());
        }
        cards.close();
    }
    hold.release();
    if (fullNumbers && !lines.isEmpty())
        session.LogMsg(QStringLiteral("PROFILE"), QStringLiteral("View Encrypted Field"), profileNo, {},
                       bankAccounts ? QStringLiteral("Bank Account No") : QStringLiteral("CC No"), {}, {});
    return lines.join(u'\r');
}

QString TdmServerProfile::GetCCNumbers(qint64 profileNo, qint64 invoiceNo)
{
    return cardLines(profileNo, invoiceNo, false);
}

QString TdmServerProfile::GetBankNumbers(qint64 profileNo, qint64 invoiceNo)
{
    return cardLines(profileNo, invoiceNo, true);
}

// ---------------------------------------------------------------------------
// Bulk changes

bool TdmServerProfile::isAgencyProfile(qint64 profileNo)
{
    return rowExists(QStringLiteral("select 1 from PROFILE where PROFILENO=:ProfileNo and "
                                    "AGENCY_LINKNO=:AGENCY_LINKNO"),
                     {QStringLiteral("ProfileNo")}, {profileNo});
}

bool TdmServerProfile::insertGroup(qint64 profileNo, const QString &group)
{
    ServerQuery &insert = *statements(QStringLiteral("MarketingQuery")).insert;
    const qint64 marketingNo = GetDatabaseDM().GetGeneratorValue(QStringLiteral("MarketingNo_Generator"));
    bindValue(insert, QStringLiteral("MarketingNo"), marketingNo);
    bindValue(insert, QStringLiteral("Profile_LinkNo"), profileNo);
    bindValue(insert, QStringLiteral("MarketingType_LinkNo"), qint64(GroupMarketingType));
    bindValue(insert, QStringLiteral("MarketingValue"), group);
    try {
        ExecuteWrite(insert);
    } catch (const DatabaseUniqueKeyError &) {
        // The profile has the group already.
        return false;
    }
    return true;
}

bool TdmServerProfile::deleteGroup(qint64 profileNo, const QString &group)
{
    ServerQuery &remove = m_deleteMarketingByValue;
    if (remove.sql().isEmpty())
        remove.setSql(QStringLiteral("delete from MARKETING where AGENCY_LINKNO=:AGENCY_LINKNO and "
                                     "PROFILE_LINKNO=:PROFILE_LINKNO and MARKETINGTYPE_LINKNO=:MARKETINGTYPE_LINKNO "
                                     "and MARKETINGVALUE=:MARKETINGVALUE"));
    bindValue(remove, QStringLiteral("PROFILE_LINKNO"), profileNo);
    bindValue(remove, QStringLiteral("MARKETINGTYPE_LINKNO"), qint64(GroupMarketingType));
    bindValue(remove, QStringLiteral("MARKETINGVALUE"), group);
    return ExecuteWrite(remove) > 0;
}

void TdmServerProfile::runBulkChange(const QString &operation, const QList<qint64> &recNoList, int &profilesSkipped,
                                     const std::function<bool(qint64 profileNo)> &changeProfile)
{
    EnsureCreated();
    profilesSkipped = 0;
    ServerQuery &stamp = m_stampProfileModified;
    if (stamp.sql().isEmpty())
        stamp.setSql(QStringLiteral("UPDATE PROFILE SET MODIFYBY=:MODIFYBY, MODIFYDATETIME=:MODIFYDATETIME WHERE "
                                    "AGENCY_LINKNO=:AGENCY_LINKNO AND PROFILENO=:PROFILENO"));
    const TBaseDatabaseDataModule &session = GetDatabaseDM();
    const QString modifyBy = (session.AppUserName().isEmpty() ? session.Username() : session.AppUserName())
                                 .left(ModifyByLength);

    StartTransaction(operation);
    try {
        const qsizetype count = recNoList.size();
        for (qsizetype position = 0; position < count; ++position) {
            const qint64 profileNo = recNoList.at(position);
            // A key of another agency (or of no profile) is passed over like a profile nothing changed for.
            if (isAgencyProfile(profileNo) && changeProfile(profileNo)) {
                bindValue(stamp, QStringLiteral("MODIFYBY"), modifyBy);
                bindValue(stamp, QStringLiteral("MODIFYDATETIME"), QDateTime::currentDateTime());
                bindValue(stamp, QStringLiteral("PROFILENO"), profileNo);
                ExecuteWrite(stamp);
            } else {
                ++profilesSkipped;
            }
            if (position % ProgressEvery == 0
                && ReportQueryStatus(operation, int(qint64(position) * 100 / count)))
                throw ECancelQueryException(operation + QStringLiteral(" Cancelled"));
        }
    } catch (const std::exception &error) {
        SetExceptionMsg(messageOf(error));
        LogDebug(ClassPrefix + operation + QStringLiteral(" Error: ") + messageOf(error), 2);
        RollbackTransaction(operation);
        throw;
    }
    CommitTransaction(operation);
    LogDebug(ClassPrefix + operation + QStringLiteral(": Profiles Skipped=") + QString::number(profilesSkipped), 1);
}

void TdmServerProfile::AddGroupsToProfiles(const QString &newValue, const QList<qint64> &recNoList)
{
    int profilesSkipped = 0;
    AddRemoveGroups(recNoList, newValue, {}, profilesSkipped);
}

void TdmServerProfile::AddRemoveGroups(const QList<qint64> &recNoList, const QString &groupsToAdd,
                                       const QString &groupsToRemove, int &profilesSkipped)
{
    const QString operation = QStringLiteral("AddRemoveGroups");
    LogDebug(ClassPrefix + operation + QStringLiteral(": Profile Count=") + QString::number(recNoList.size())
                 + QStringLiteral(", AddGroups=") + groupsToAdd + QStringLiteral(", RemoveGroups=") + groupsToRemove,
             1);
    const QStringList adding = groupList(groupsToAdd);
    const QStringList removing = groupList(groupsToRemove);
    runBulkChange(operation, recNoList, profilesSkipped, [&](qint64 profileNo) {
        // A group added and one removed both change the profile.
        bool changed = false;
        for (const QString &group : adding)
            changed = insertGroup(profileNo, group) || changed;
        for (const QString &group : removing)
            changed = deleteGroup(profileNo, group) || changed;
        return changed;
    });
}

void TdmServerProfile::ReplaceGroup(const QList<qint64> &recNoList, const QString &oldGroup, const QString &newGroup,
                                    int &profilesSkipped)
{
    const QString operation = QStringLiteral("ReplaceGroup");
    LogDebug(ClassPrefix + operation + QStringLiteral(": Profile Count=") + QString::number(recNoList.size())
                 + QStringLiteral(", OldGroup=") + oldGroup + QStringLiteral(", NewGroup=") + newGroup,
             1);
    const QString oldName = oldGroup.trimmed().toUpper();
    const QString newName = newGroup.trimmed().toUpper();
    runBulkChange(operation, recNoList, profilesSkipped, [&](qint64 profileNo) {
        if (oldName.isEmpty() || !deleteGroup(profileNo, oldName))
            return false;
        // The old group is gone whether or not the profile had the new one already.
        if (!newName.isEmpty())
            insertGroup(profileNo, newName);
        return true;
    });
}

void TdmServerProfile::AddRemoveMarketingCodes(const QList<qint64> &recNoList, const QList<qint64> &codesToAdd,
                                               const QList<qint64> &codesToRemove, int &profilesSkipped)
{
    const QString operation = QStringLiteral("AddRemoveMarketingCodes");
    LogDebug(ClassPrefix + operation + QStringLiteral(": Profile Count=") + QString::number(recNoList.size()), 1);
    runBulkChange(operation, recNoList, profilesSkipped, [&](qint64 profileNo) {
        bool changed = false;
        for (qint64 code : codesToAdd)
            changed = CheckMarketingCode(code, profileNo) || changed;
        for (qint64 code : codesToRemove)
            changed = UncheckMarketingCode(code, profileNo) || changed;
        return changed;
    });
}
