/*
 * Answers look-ups about profiles, agents, vendors and airlines, mainly by one pattern: prepare
 * the main query, set the parameters that select the rows, run it and read the main dataset. The
 * query methods share that dataset, so a look-up replaces the rows of the one before it, and a
 * CloseRows guard normally closes it at the end. LoadAssociatedProfiles, GetPNRVendorInfo and
 * GetAgentRateInfo with travel type -1 leave it open for the caller instead. A few questions go
 * straight to the in-process server module, which may be absent.
 */
#include "features/profiles/client/tdmselectprofileclient.h"

#include "data/dataset/field.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/settings/model/settingscolumns.h"
#include "platform/exception.h"
#include "util/amountrounding.h"
#include "util/lookuplist.h"
#include "util/stringfuncs.h"

#include <QDate>

#include <cstdlib>

namespace AddressCols = ProfilesTables::AddressCols;
namespace AgentRateCols = ProfilesTables::AgentRateCols;
namespace ClientAgentCols = ProfilesTables::ClientAgentCols;
namespace PassengerCols = ProfilesTables::PassengerCols;
namespace ProfileCols = ProfilesTables::ProfileCols;
namespace TidewireProviderCols = ProfilesTables::TidewireProviderCols;

namespace {

/// Closes the main dataset when a look-up ends, also after a failure.
class CloseRows
{
public:
    // The guard keeps a reference, so the dataset must outlive it. Created before RunQuery, it
    // also closes the rows when the query throws.
    explicit CloseRows(DataSet &dataSet) : m_dataSet(dataSet) {}
    ~CloseRows() { m_dataSet.close(); }
    // A copy would close the dataset at the end of its own scope, while the first guard's rows may
    // still be in use.
    CloseRows(const CloseRows &) = delete;
    CloseRows &operator=(const CloseRows &) = delete;

private:
    DataSet &m_dataSet;
};

QString pickText(DataSet &rows, QStringView name)
{
    return rows.fieldByName(name).asString();
}

// An agent's amount from a rate: to the nearest cent, halves to the even cent.
qint64 amountAtRate(qint64 rate, qint64 base)
{
    // The helper takes the base first and the rate second, the reverse of this function's order;
    // both are qint64 here, so a swap would still compile.
    return AmountRounding::RateOfNearest(base, rate);
}

const QString NotInProcess = QStringLiteral("TdmSelectProfileClient.GetProfileNoBySPUniqueID code incomplete for "
                                            "fRemoteAppServer");

} // namespace

std::unique_ptr<TdmBaseDataSnap> TdmSelectProfileClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSelectProfileServer>();
}

// Null when the local server is missing or of another class, so each caller checks it.
// GetProfileBranchNo and PassengerIsLinkedToProfile then answer -1 and false, while the other
// three throw.
TdmSelectProfileServer *TdmSelectProfileClient::inProcess() const
{
    return dynamic_cast<TdmSelectProfileServer *>(LocalAppServer());
}

void TdmSelectProfileClient::GetPrimAgentInfo(qint64 PrimAgentNo, TPrimAgentInfo &InfoRec)
{
    // Resetting first gives a caller who reuses the record blank texts, not those of the former
    // agent, when the profile is unknown.
    InfoRec = TPrimAgentInfo{};
    PrepareQuery();
    ParamByName(QStringLiteral("LookupValue")).setAsLargeInt(PrimAgentNo);
    DataSet &rows = GetMainQueryDataset();
    CloseRows close(rows);
    RunQuery();
    if (rows.isEmpty())
        return;
    rows.first();
    InfoRec.Name = pickText(rows, ProfileCols::Name);
    InfoRec.FirstName = pickText(rows, ProfileCols::FirstName);
    InfoRec.LastName = pickText(rows, ProfileCols::LastName);
    InfoRec.CTitle = pickText(rows, ProfileCols::CourtesyTitle);
    InfoRec.InterfaceID = pickText(rows, ProfileCols::InterfaceID);
    InfoRec.Phone = pickText(rows, u"PHONE");
    InfoRec.Email = pickText(rows, u"EMAIL");
}

// An unknown profile and one with a blank name both give an empty text; FindProfileName tells them
// apart.
QString TdmSelectProfileClient::GetProfileName(qint64 ProfileNo)
{
    TPrimAgentInfo info;
    GetPrimAgentInfo(ProfileNo, info);
    return info.Name;
}

QString TdmSelectProfileClient::GetProfileFirstName(qint64 ProfileNo)
{
    TPrimAgentInfo info;
    GetPrimAgentInfo(ProfileNo, info);
    return info.FirstName;
}

// Runs its own query because GetPrimAgentInfo does not report whether a row was found.
std::optional<QString> TdmSelectProfileClient::FindProfileName(qint64 ProfileNo)
{
    PrepareQuery();
    ParamByName(QStringLiteral("LookupValue")).setAsLargeInt(ProfileNo);
    DataSet &rows = GetMainQueryDataset();
    CloseRows close(rows);
    RunQuery();
    if (rows.isEmpty())
        return std::nullopt;
    rows.first();
    return pickText(rows, ProfileCols::Name);
}

QString TdmSelectProfileClient::GetProfileType(qint64 ProfileNo)
{
    PrepareQuery();
    ParamByName(QStringLiteral("LookupValue")).setAsLargeInt(ProfileNo);
    DataSet &rows = GetMainQueryDataset();
    CloseRows close(rows);
    RunQuery();
    if (rows.isEmpty())
        return {};
    rows.first();
    return pickText(rows, ProfileCols::ProfileType_LinkCode);
}

qint64 TdmSelectProfileClient::GetProfileBranchNo(qint64 ProfileNo)
{
    TdmSelectProfileServer *server = inProcess();
    return server ? server->GetProfileBranchNo(ProfileNo) : -1;
}

bool TdmSelectProfileClient::PassengerIsLinkedToProfile(qint64 aProfileNo, qint64 aPassengerNo)
{
    TdmSelectProfileServer *server = inProcess();
    return server && server->PassengerIsLinkedToProfile(aProfileNo, aPassengerNo);
}

qint64 TdmSelectProfileClient::GetProfileLinkNoFromPassenger(qint64 aPassengerNo)
{
    TdmSelectProfileServer *server = inProcess();
    if (!server)
        throw Exception(QStringLiteral(
            "TdmSelectProfileClient.GetProfileLinkNoFromPassenger code incomplete for fRemoteAppServer"));
    return server->GetProfileLinkNoFromPassenger(aPassengerNo);
}

qint64 TdmSelectProfileClient::GetClientProfileNoBySPUniqueID(const QString &SPUniqueID)
{
    TdmSelectProfileServer *server = inProcess();
    if (!server)
        throw Exception(NotInProcess);
    return server->GetClientProfileNoBySPUniqueID(SPUniqueID);
}

// aProfileNo keeps the caller's value when there is no in-process server and the method throws.
qint64 TdmSelectProfileClient::GetPassengerNoBySPUniqueID(const QString &SPUniqueID, qint64 &aProfileNo)
{
    TdmSelectProfileServer *server = inProcess();
    if (!server)
        throw Exception(NotInProcess);
    return server->GetPassengerNoBySPUniqueID(SPUniqueID, aProfileNo);
}

// Fills L with the names of one kind of profile, each carrying its profile number. typeFlag is the
// name of the query parameter that picks the kind, such as ProfileTypeVen. L is emptied before the
// query, so a failing query leaves it empty and not with old entries.
void TdmSelectProfileClient::fillList(LookupList &L, const QString &typeFlag, bool includeServiceProviders)
{
    L.clear();
    PrepareQuery();
    ParamByName(typeFlag).setAsLargeInt(1);
    if (includeServiceProviders)
        ParamByName(QStringLiteral("IncServProv")).setAsLargeInt(1);
    DataSet &rows = GetMainQueryDataset();
    CloseRows close(rows);
    RunQuery();
    // The index puts the rows in NAMEUPPER order for the walk below. It is taken off afterwards so
    // that the next look-up on the shared dataset does not inherit it.
    rows.setIndexFieldNames(QStringLiteral("NAMEUPPER"));
    for (rows.first(); !rows.eof(); rows.next())
        L.add(pickText(rows, ProfileCols::Name), rows.fieldByName(ProfileCols::ProfileNo).asLargeInt());
    rows.setIndexFieldNames(QString());
}

void TdmSelectProfileClient::GetVendors(LookupList &L, bool ExcludeSPOnly)
{
    // The flag is turned round here: ExcludeSPOnly false sets IncServProv to 1, and true leaves
    // that parameter as the prepare left it.
    fillList(L, QStringLiteral("ProfileTypeVen"), !ExcludeSPOnly);
}

void TdmSelectProfileClient::GetAgents(LookupList &L)
{
    fillList(L, QStringLiteral("ProfileTypeAgt"), false);
}

// The rows stay open after the call: the caller reads them from GetMainQueryDataset and closes
// them.
void TdmSelectProfileClient::LoadAssociatedProfiles(qint64 PassNo)
{
    PrepareQuery();
    ParamByName(PassengerCols::PassengerNo).setAsLargeInt(PassNo);
    ParamByName(QStringLiteral("AllProfStatus")).setAsString(QStringLiteral("Y"));
    RunQuery();
}

// Finds an agent's inside and outside rate, where -1 stands for no rate. The agent's own rates
// from the first row are the default, and the row of the wanted travel type may replace them. Own
// rates of 50 and 30 with a travel type row of 60 and null give 60 and -1: the missing outside
// rate does not fall back to 30.
void TdmSelectProfileClient::GetAgentRateInfo(qint64 AgentNo, qint64 TravelTypeNo, qint64 &AgentInsideRate,
                                              qint64 &AgentOutsideRate)
{
    AgentInsideRate = -1;
    AgentOutsideRate = -1;
    PrepareQuery();
    ParamByName(QStringLiteral("AgentRate_Linkno")).setAsLargeInt(AgentNo);
    RunQueryForLookups();
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isEmpty()) {
        rows.first();
        const Field &inside = rows.fieldByName(ProfileCols::Rate1);
        const Field &outside = rows.fieldByName(ProfileCols::OutsideRate);
        if (!inside.isNull())
            AgentInsideRate = inside.asLargeInt();
        if (!outside.isNull())
            AgentOutsideRate = outside.asLargeInt();
    }
    // With no travel type the agent's rows stay open for the caller.
    if (TravelTypeNo == -1)
        return;
    // The guard starts only here because the return above must leave the rows open. Negative
    // travel types other than -1 do close them, match no row and keep the agent's own rates.
    CloseRows close(rows);
    for (rows.first(); !rows.eof(); rows.next()) {
        const Field &travelType = rows.fieldByName(AgentRateCols::TravelType_LinkNo);
        if (TravelTypeNo < 0 || travelType.isNull() || travelType.asLargeInt() != TravelTypeNo)
            continue;
        const Field &ttInside = rows.fieldByName(QStringLiteral("TTINSIDERATE"));
        const Field &ttOutside = rows.fieldByName(QStringLiteral("TTOUTSIDERATE"));
        // A row with neither rate set leaves the agent's own rates standing. The search ends there
        // too, so a later row of the same travel type is not considered.
        if (ttInside.isNull() && ttOutside.isNull())
            break;
        AgentInsideRate = ttInside.isNull() ? -1 : ttInside.asLargeInt();
        AgentOutsideRate = ttOutside.isNull() ? -1 : ttOutside.asLargeInt();
        break;
    }
}

QList<TdmSelectProfileClient::TSaleAgentDefault> TdmSelectProfileClient::SaleAgentDefaults(qint64 ProfileNo,
                                                                                         qint64 ResAgentNo,
                                                                                         qint64 BaseAmount)
{
    QList<TSaleAgentDefault> agents;
    const auto append = [&agents](qint64 agentNo, const QString &name, const QString &status, qint64 rate,
                                  qint64 amount, const char *kind) {
        // The braces fill TSaleAgentDefault by position, so this order must match the type's own.
        agents.append({agentNo, name, status, rate, amount, QString::fromLatin1(kind)});
    };

    PrepareQuery();
    ParamByName(QStringLiteral("AgentRate_Linkno")).setAsLargeInt(ResAgentNo);
    DataSet &rows = GetMainQueryDataset();
    {
        // The inner scope closes the dataset before it is prepared again for the second query,
        // which reads through the same reference.
        CloseRows close(rows);
        RunQuery();
        qint64 agentNo = 0;
        QString name;
        QString status = QStringLiteral("I");
        qint64 rate = 0;
        if (!rows.isEmpty()) {
            rows.first();
            agentNo = rows.fieldByName(ProfileCols::ProfileNo).asLargeInt();
            name = pickText(rows, ProfileCols::Name);
            const Field &inside = rows.fieldByName(ProfileCols::Rate1);
            const Field &outside = rows.fieldByName(ProfileCols::OutsideRate);
            // An inside rate that is set wins, even when it is 0. The outside rate and status O
            // apply only when the inside rate is null.
            if (!inside.isNull()) {
                rate = inside.asLargeInt();
            } else if (!outside.isNull()) {
                status = QStringLiteral("O");
                rate = outside.asLargeInt();
            }
        }
        append(agentNo, name, status, rate, amountAtRate(rate, BaseAmount), "P");
    }

    PrepareQuery();
    ParamByName(QStringLiteral("ProfAgents_Linkno")).setAsLargeInt(ProfileNo);
    CloseRows close(rows);
    RunQuery();
    const QDate today = QDate::currentDate();
    for (rows.first(); !rows.eof(); rows.next()) {
        const Field &start = rows.fieldByName(ClientAgentCols::StartDate);
        const Field &end = rows.fieldByName(ClientAgentCols::EndDate);
        // Both limits count as valid days, and a null date leaves that side open: an agent whose
        // EndDate is today is kept, one whose StartDate is tomorrow is skipped.
        if ((!start.isNull() && start.asDateTime().date() > today) || (!end.isNull() && end.asDateTime().date() < today))
            continue;
        const Field &rateField = rows.fieldByName(ClientAgentCols::Rate);
        const qint64 rate = rateField.isNull() ? 0 : rateField.asLargeInt();
        // A rate other than 0 takes precedence over the stored amount. With a rate of null or 0
        // the row's own Amount is used as it stands, whatever BaseAmount is.
        const qint64 amount
            = rate != 0 ? amountAtRate(rate, BaseAmount) : rows.fieldByName(ClientAgentCols::Amount).asLargeInt();
        append(rows.fieldByName(ProfileCols::ProfileNo).asLargeInt(), pickText(rows, ProfileCols::Name),
            pickText(rows, ClientAgentCols::AgentStatus_LinkCode), rate, amount, "C");
    }
    return agents;
}

// True leaves the dataset open on its first row, and the caller has to close it; false means it is
// closed already. That is why callers create their CloseRows only after the check.
bool TdmSelectProfileClient::lookUp(qint64 ProfileNo)
{
    PrepareQuery();
    ParamByName(QStringLiteral("LookupValue")).setAsLargeInt(ProfileNo);
    RunQueryForLookups();
    DataSet &rows = GetMainQueryDataset();
    if (rows.isEmpty()) {
        rows.close();
        return false;
    }
    rows.first();
    return true;
}

// Finds the first active profile with the given code and an airline number other than 0. When it
// answers false, profileNo and rate1 are left untouched.
bool TdmSelectProfileClient::findAirline(const QString &interfaceId, qint64 &profileNo, qint64 &rate1)
{
    const QString wanted = interfaceId.toUpper();
    PrepareQuery();
    ParamByName(ProfileCols::InterfaceID).setAsString(wanted);
    DataSet &rows = GetMainQueryDataset();
    CloseRows close(rows);
    RunQuery();
    for (rows.first(); !rows.eof(); rows.next()) {
        const Field &airline = rows.fieldByName(ProfileCols::AirlineNo);
        // The rows are checked again after the query: the stored code must equal the upper-cased
        // argument exactly, so "xx" finds a row stored as "XX".
        if (airline.isNull() || airline.asLargeInt() == 0 || pickText(rows, ProfileCols::InterfaceID) != wanted
            || pickText(rows, ProfileCols::IsActive) != QLatin1String("Y"))
            continue;
        profileNo = rows.fieldByName(ProfileCols::ProfileNo).asLargeInt();
        const Field &rate = rows.fieldByName(ProfileCols::Rate1);
        rate1 = rate.isNull() ? 0 : rate.asLargeInt();
        return true;
    }
    return false;
}

qint64 TdmSelectProfileClient::GetAirlineByValidAL(const QString &ValidAL)
{
    qint64 profileNo = 0;
    qint64 rate = 0;
    return findAirline(ValidAL, profileNo, rate) ? profileNo : 0;
}

qint64 TdmSelectProfileClient::GetAirlineRate1(const QString &InterfaceID)
{
    // A result of 0 stands alike for an empty code, answered without a query, for an unknown
    // airline and for a rate that is null or 0.
    if (InterfaceID.isEmpty())
        return 0;
    qint64 profileNo = 0;
    qint64 rate = 0;
    return findAirline(InterfaceID, profileNo, rate) ? rate : 0;
}

void TdmSelectProfileClient::GetVendorIDRate(qint64 VendorNo, qint64 &Rate, QString &IntID)
{
    // Here -1 means that no rate was found, unlike the 0 of GetAirlineRate1, so a stored rate of 0
    // can be told from a missing one.
    Rate = -1;
    IntID.clear();
    if (!lookUp(VendorNo))
        return;
    DataSet &rows = GetMainQueryDataset();
    CloseRows close(rows);
    const Field &rate = rows.fieldByName(ProfileCols::Rate1);
    if (!rate.isNull())
        Rate = rate.asLargeInt();
    IntID = pickText(rows, ProfileCols::InterfaceID);
}

void TdmSelectProfileClient::GetProfileRegion(qint64 ProfileNo, QString &Country, QString &State)
{
    Country.clear();
    State.clear();
    if (!lookUp(ProfileNo))
        return;
    DataSet &rows = GetMainQueryDataset();
    CloseRows close(rows);
    // Upper case lets callers compare the two texts without regard to how they were typed in.
    Country = pickText(rows, AddressCols::Country).toUpper();
    State = pickText(rows, AddressCols::State).toUpper();
}

QHash<QString, QString> TdmSelectProfileClient::GetProfileTexts(qint64 ProfileNo)
{
    QHash<QString, QString> texts;
    if (!lookUp(ProfileNo))
        return texts;
    DataSet &rows = GetMainQueryDataset();
    CloseRows close(rows);
    // Takes every column the query returns, so a column added there becomes a key here.
    // QHash::insert replaces, so of two columns with the same name the later one stays.
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const Field &field = rows.field(i);
        texts.insert(field.fieldName(), field.asString());
    }
    return texts;
}

void TdmSelectProfileClient::QueryBillShipAddresses(qint64 ProfileNo, TBillShipAddresses &Result)
{
    Result = TBillShipAddresses{};
    if (!lookUp(ProfileNo))
        return;
    DataSet &rows = GetMainQueryDataset();
    CloseRows close(rows);
    Result.ProfType = pickText(rows, ProfileCols::ProfileType_LinkCode);
    Result.CompanyName = pickText(rows, ProfileCols::Name);
    Result.ProfName
        = StringFuncs::BuildFullName(pickText(rows, ProfileCols::CourtesyTitle), pickText(rows, ProfileCols::FirstName),
            pickText(rows, ProfileCols::MiddleInit), pickText(rows, ProfileCols::LastName));
    QString title, first, middle, last;
    // The additional name is stored as one text. Splitting it first lets it go through
    // BuildFullName just as the main name does.
    StringFuncs::SplitPersonName(pickText(rows, ProfileCols::AdditionalName), title, first, middle, last);
    Result.PAddlName = StringFuncs::BuildFullName(title, first, middle, last);
    // Reads one address by putting the prefix before the plain address column names. All seven
    // targets are QString references, so a swapped pair in the calls below would still compile.
    const auto address = [&](const char *prefix, QString &line1, QString &line2, QString &apt, QString &city,
                             QString &state, QString &zip, QString &country) {
        const auto column
            = [&](QStringView name) { return rows.fieldByName(QLatin1String(prefix) + name.toString()).asString(); };
        line1 = column(AddressCols::Address1);
        line2 = column(AddressCols::Address2);
        apt = column(AddressCols::AptSuite);
        city = column(AddressCols::City);
        state = column(AddressCols::State);
        zip = column(AddressCols::Zip);
        country = column(AddressCols::Country);
    };
    address("BA_", Result.BAddr1, Result.BAddr2, Result.BApt, Result.BCity, Result.BST, Result.BZip, Result.BCountry);
    address("SA_", Result.SAddr1, Result.SAddr2, Result.SApt, Result.SCity, Result.SST, Result.SZip, Result.SCountry);
}

// Gives the number of rows found and leaves the dataset open, even when that number is 0, for the
// caller to read and close.
int TdmSelectProfileClient::GetPNRVendorInfo(const QString &InterfaceID, const QString &TidewireID,
                                             const QString &PhoneNo, qint64 TidewireNo, qint64 TravelCatNo)
{
    PrepareQuery();
    ParamByName(QStringLiteral("ProfileTypeVen")).setAsLargeInt(1);
    ParamByName(QStringLiteral("PNRVendorCode")).setAsString(InterfaceID);
    ParamByName(QStringLiteral("TidewireVendorCode")).setAsString(TidewireID);
    ParamByName(QStringLiteral("PNRVendorPhone")).setAsString(PhoneNo);
    // A negative number means that the caller gives no value, and the parameter stays as prepared;
    // 0 is passed on as a real value.
    if (TidewireNo >= 0)
        ParamByName(TidewireProviderCols::TidewireNo).setAsLargeInt(TidewireNo);
    if (TravelCatNo >= 0)
        ParamByName(QStringLiteral("TravelCatNo")).setAsLargeInt(TravelCatNo);
    RunQuery();
    return GetMainQueryDataset().recordCount();
}
