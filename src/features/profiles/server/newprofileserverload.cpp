// Loading one profile record: the profile row, its children by profile type, its travelers and theirs.

#include "features/profiles/server/newprofileserverload.h"

#include "features/profiles/server/tdmservernewprofile.h"

#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "data/velorfielddefs.h"
#include "features/profiles/model/profilescolumns.h"
#include "server/readrights.h"

namespace ProfileCols = ProfilesTables::ProfileCols;

namespace {

// Compared with the session's AppType. The back office is refused by permission level, while a
// program that is neither this nor the login program needs an administrator.
constexpr int LoadBackOfficeProgram = 1;
// The back-office profile permission level that sees no profiles.
constexpr int NoProfilesLevel = 3;
// Compared with UserAuthorization(). It admits the remaining programs and spares the login program
// the check by profile type, but it does not lift the back office's refusal at level 3.
constexpr int AdministratorLevel = 2;

// The load statements bind it as :RecNo beside :Agency_LinkNo, so the number of another agency's
// profile finds nothing.
const QString RecordKeyParam = QStringLiteral("RecNo");
// The child statements return the profile's key under this name, and loadRequest gives it as the
// parent key by which their rows find the profile.
const QString RecordKeyColumn = ProfileCols::ProfileNo;
// Enciphered values never leave the server.
const QString NeverSentColumns = QStringLiteral("numberEncrypt,bankAccountNoEncrypt,webPassword");

// Throws, so nothing after the call in ExecuteMainQuery runs. The record has been emptied by then,
// so a refused user is not left with the one loaded before.
[[noreturn]] void refuseView()
{
    throw EViewPermissionException::forRecords(QStringLiteral("profiles"));
}

} // namespace

// The order matters: empty the record, test the program and user, read the profile row, check the
// right to its type, then read the children, parents first. The statements go through loadRows,
// which merges their rows into one record, so a child step must follow the step that brings its
// parent rows.
void NewProfileServerLoad::ExecuteMainQuery()
{
    m_w.ResetFilters();
    // Empties the last record where its structure still holds; makes it anew only where it does not.
    m_w.CreateMainDataset();
    // Without a number the call ends with the emptied record, before any permission is looked at.
    if (m_w.ParamIsNull(RecordKeyParam))
        return;
    TBaseDatabaseDataModule &session = m_w.GetDatabaseDM();
    const bool administrator = session.UserAuthorization() == AdministratorLevel;
    // These refusals need no profile data, so they come before the first statement. AppType 1 at
    // permission level 3 is refused even when the user's authorization is 2.
    if ((session.AppType() == LoadBackOfficeProgram && session.VQZUserPermissions().ProfilePermissions() == NoProfilesLevel)
        || (session.AppType() != LoadBackOfficeProgram && session.AppType() != LoginProgram::ThisProgram
            && !administrator))
        refuseView();

    MasterDetailCopy::NestedCursors cursors;
    // Steps are kept per set of requested columns, because the statement texts depend on them. The
    // separator keeps the two lists apart: including A,B and excluding C gives a different key
    // from including A and excluding B,C.
    m_w.m_stepsOfLoad = &m_w.m_loadSteps[m_w.IncludeCols().join(u',') + u'\x1f' + m_w.ExcludeCols().join(u',')];
    m_w.m_loadCursors = &cursors;
    // Clears the borrowed pointers on every way out, the early return and a thrown exception
    // included. The cursors live in this stack frame, so a pointer left in the module would
    // dangle.
    struct Lent
    {
        TdmServerNewProfile &module;
        ~Lent()
        {
            module.m_stepsOfLoad = nullptr;
            module.m_loadCursors = nullptr;
        }
    } lent{m_w};
    // No levels are passed: these rows are the record itself, and loadRequest leaves parentsLoaded
    // false for them.
    loadRows(QStringLiteral("profile"), [this] {
        return QStringLiteral("select %1 from Profile PR where PR.ProfileNo=:RecNo AND PR.Agency_LinkNo=:Agency_LinkNo")
            .arg(m_w.GenerateColumnList({}, nullptr, false, NeverSentColumns));
    }, {});
    DataSet &record = m_w.MainCDSQuery();
    // The agency has no such profile: the record stays empty and no child statement runs.
    if (record.isEmpty())
        return;
    record.first();
    const QString type = record.fieldByName(ProfileCols::ProfileType_LinkCode).asString().trimmed();
    // The right depends on the type and the primary agent, which are known only once the row is
    // read. The check still precedes the first child statement.
    if (session.AppType() == LoginProgram::ThisProgram && !administrator)
        checkViewRight(record, type);

    if (type == QLatin1String("I") || type == QLatin1String("C")) {
        loadChild(QStringLiteral("agent"), QStringLiteral("client_LinkNo"));
    } else if (type == QLatin1String("V")) {
        loadChild(QStringLiteral("vendorTidewire"), QStringLiteral("profile_LinkNo"));
        // Profile_LinkNo is this record's end of the link, and Provider_LinkNo is the profile
        // joined as P, whose columns are shown. The closing true belongs with
        // columnsWithCalculated: without it the copy would drop the calculated columns just
        // selected.
        loadRows(QStringLiteral("profProvLink"), [this] {
            return QStringLiteral("select PP.Profile_LinkNo ProfileNo, %1 from ProfProvLink PP join Profile P on "
                                  "P.ProfileNo=PP.Provider_LinkNo and P.Agency_LinkNo=PP.Agency_LinkNo Where "
                                  "PP.Profile_LinkNo=:RecNo AND PP.Agency_LinkNo=:Agency_LinkNo")
                .arg(columnsWithCalculated(QStringLiteral("profProvLink")));
        }, {QStringLiteral("profProvLink")}, true);
    } else if (type == QLatin1String("A")) {
        loadChild(QStringLiteral("agentRate"), QStringLiteral("profile_LinkNo"));
    }
    // address must be loaded in this loop, since the addressInstance rows below are placed under
    // their address by AddressNo.
    for (const char *child : {"travelCategory", "card", "comm", "marketing", "address"})
        loadChild(QLatin1String(child), QStringLiteral("profile_LinkNo"));
    loadRows(QStringLiteral("addressInstance"), [this] {
        return QStringLiteral("select A.profile_LinkNo ProfileNo, A.addressNo AddressNo, %1 from address A join "
                              "addrInstance AI on AI.address_LinkNo=A.addressNo and AI.Agency_LinkNo=A.Agency_LinkNo "
                              "where A.profile_LinkNo=:RecNo AND A.Agency_LinkNo=:Agency_LinkNo")
            .arg(m_w.GenerateColumnList(QStringLiteral("addressInstance")));
    }, {QStringLiteral("address,AddressNo"), QStringLiteral("addressInstance")});
    loadRows(QStringLiteral("attachment"), [this] {
        return QStringLiteral("select AP.Profile_LinkNo ProfileNo, %1 from AttachmentProfile AP join Attachment A on "
                              "AP.Attachment_LinkNo=A.AttachNo and A.Agency_LinkNo=AP.Agency_LinkNo Where "
                              "AP.Profile_LinkNo=:RecNo AND AP.Agency_LinkNo=:Agency_LinkNo")
            .arg(m_w.GenerateColumnList(QStringLiteral("attachment"), nullptr, false, QStringLiteral("data")));
    }, {QStringLiteral("attachment")});
    // itinInvRemarks must be loaded before the next step, whose rows are placed under it by
    // ItinInvRemarksNo.
    for (const char *child : {"profilePNREntry", "profMoreField", "specialDate", "profileMarketing", "itinInvRemarks"})
        loadChild(QLatin1String(child), QStringLiteral("profile_LinkNo"));
    loadRows(QStringLiteral("itinInvRemInstance"), [this] {
        return QStringLiteral("select IR.profile_LinkNo ProfileNo, IR.itinInvRemarksNo ItinInvRemarksNo, %1 from "
                              "itinInvRemarks IR join itinInvRemInstance II on II.itinInvRemarks_LinkNo="
                              "IR.itinInvRemarksNo and II.Agency_LinkNo=IR.Agency_LinkNo where IR.profile_LinkNo=:RecNo "
                              "AND IR.Agency_LinkNo=:Agency_LinkNo")
            .arg(m_w.GenerateColumnList(QStringLiteral("itinInvRemInstance")));
    }, {QStringLiteral("itinInvRemarks,ItinInvRemarksNo"), QStringLiteral("itinInvRemInstance")});

    // The travelers: their own row joined with this profile's link row.
    const QString links = QStringLiteral("from profilepassenger PP join passenger P on P.passengerNo="
                                         "PP.passenger_LinkNo and P.Agency_LinkNo=PP.Agency_LinkNo ");
    const QString ofProfile = QStringLiteral(" where PP.profile_LinkNo=:RecNo AND PP.Agency_LinkNo=:Agency_LinkNo");
    loadRows(QStringLiteral("passenger"), [&] {
        return QStringLiteral("select PP.profile_LinkNo ProfileNo, %1 ").arg(m_w.GenerateColumnList(QStringLiteral("passenger")))
               + links + ofProfile;
    }, {QStringLiteral("passenger,passengerNo")});
    const QString travelerKeys =
        QStringLiteral("select PP.profile_LinkNo ProfileNo, PP.passenger_LinkNo PassengerNo, %1 from profilepassenger PP ");
    // These are inner joins, so a traveler without a card adds no row here but keeps the one the
    // passenger step loaded. passengerAddr goes through passenger because the address number is
    // held there.
    const std::pair<const char *, const char *> travelerChildren[] = {
        {"passengerCard", "join CC on CC.passenger_LinkNo=PP.passenger_LinkNo and CC.Agency_LinkNo=PP.Agency_LinkNo"},
        {"passengerComm",
         "join communication C on C.passenger_LinkNo=PP.passenger_LinkNo and C.Agency_LinkNo=PP.Agency_LinkNo"},
        {"pasPrefVendor",
         "join pasPrefVendor PV on PV.passenger_LinkNo=PP.passenger_LinkNo and PV.Agency_LinkNo=PP.Agency_LinkNo"},
        {"passengerPNREntry",
         "join PNREntry PE on PE.passenger_LinkNo=PP.passenger_LinkNo and PE.Agency_LinkNo=PP.Agency_LinkNo"},
        {"passengerAddr", "join passenger P on P.passengerNo=PP.passenger_LinkNo and P.Agency_LinkNo=PP.Agency_LinkNo "
                          "join address PA on PA.addressNo=P.address_LinkNo and PA.Agency_LinkNo=PP.Agency_LinkNo"},
    };
    for (const auto &traveler : travelerChildren) {
        const QString name = QLatin1String(traveler.first);
        const char *join = traveler.second;
        // Capturing by reference works because loadRows calls the lambda during the call, if at
        // all, and does not keep it.
        loadRows(name, [&] {
            return travelerKeys.arg(m_w.GenerateColumnList(name, nullptr, false, NeverSentColumns)) + QLatin1String(join)
                   + ofProfile;
        }, {QStringLiteral("passenger,PassengerNo"), name});
    }
}

// A null primary agent is passed on as 0, and a record without the ServiceProviderOnly column
// gives an empty string to the choice of rights type.
void NewProfileServerLoad::checkViewRight(DataSet &record, const QString &type)
{
    const Field &agent = record.fieldByName(ProfileCols::PrimaryAgent_LinkNo);
    const Field *providerOnly = record.findField(ProfileCols::ServiceProviderOnly);
    ReadRights::requireProfile(m_w.GetDatabaseDM(),
        TKSUserPermissions::ProfileRightsType(type, providerOnly ? providerOnly->asString() : QString()),
        agent.isNull() ? 0 : agent.asLargeInt(), record.fieldByName(ProfileCols::ProfileNo).asLargeInt());
}

QString NewProfileServerLoad::columnsWithCalculated(const QString &childName)
{
    // The provider's own columns are read from its profile row (alias P) though no statement writes them.
    TVelorFieldDefs &defs = *m_w.VelorFieldDefs().FindField(childName)->ChildDefs();
    QStringList columns;
    for (int i = 0; i < defs.count(); ++i) {
        const TVelorFieldDef &def = defs.at(i);
        const QString alias = def.TableAlias().isEmpty() ? defs.TableAlias() : def.TableAlias();
        // Keeps output names within 30 characters by shortening the child's name, not the
        // column's. In profProvLink, a 4-letter column keeps the whole prefix, while a 20-letter
        // one leaves 28-20=8 letters, "profProv_" plus the column, 29 in all.
        const QString output = def.Name().size() < 30 ? childName.left(qMax(0, 28 - int(def.Name().size()))) + u'_' + def.Name()
                                                      : def.Name().left(30);
        columns << alias + u'.' + def.Name() + u' ' + output;
    }
    return columns.join(u',');
}

void NewProfileServerLoad::loadChild(const QString &childName, const QString &linkColumn)
{
    loadRows(childName, [&] {
        const TVelorFieldDefs &defs = *m_w.VelorFieldDefs().FindField(childName)->ChildDefs();
        // The four values go in through one arg call, which replaces them in a single pass, so a
        // percent sign inside the column list is not taken for a placeholder.
        return QStringLiteral("select %1.%4 ProfileNo, %3 from %2 %1 where %1.%4=:RecNo and "
                              "%1.Agency_LinkNo=:Agency_LinkNo")
            .arg(defs.TableAlias(), defs.TableName(), m_w.GenerateColumnList(childName, nullptr, false, NeverSentColumns),
                 linkColumn);
    }, {childName});
}

void NewProfileServerLoad::loadRows(const QString &stepName, const std::function<QString()> &makeSql,
                                   const QStringList &levels, bool withCalculated)
{
    // Each step keeps its statement, prepared once while the module holds its connection, its text and the
    // columns its copy leaves out: all made again only when some definitions or the requested columns changed.
    TdmServerNewProfile::LoadStep &step = (*m_w.m_stepsOfLoad)[stepName];
    // ShapeChanges is not tied to one child, so a change in any definitions renews each step on
    // its next run. Otherwise makeSql is not called and the kept text is run again.
    if (!step.query || step.shape != TVelorFieldDefs::ShapeChanges()) {
        const QString sql = m_w.ExpandSQLMacros(makeSql());
        if (!step.query)
            step.query = &m_w.CreateQuery(QStringLiteral("LoadQuery%1").arg(++m_w.m_loadQueries), ServerQuery::TransactionKind::ReadOnly);
        if (step.query->sql() != sql)
            step.query->setSql(sql);
        step.request = loadRequest(levels, withCalculated);
        // What was kept for reuse belongs to the former statement and request, so it is dropped
        // together with them.
        step.reuse = {};
        step.shape = TVelorFieldDefs::ShapeChanges();
    }
    step.request.params = &m_w.GetParams();
    // The hash may have moved the step since its last run.
    step.request.reuse = &step.reuse;
    // The cursors belong to the current load alone and must be set on each run; the pointer of an
    // earlier load is no longer valid.
    step.request.cursors = m_w.m_loadCursors;
    m_w.ProcessMasterDetailQuery(*step.query, m_w.MainCDSQuery(), step.request);
}

TdmServerNewProfile::MasterDetailRequest NewProfileServerLoad::loadRequest(const QStringList &levels,
                                                                          bool withCalculated) const
{
    // The columns never selected are left out of the copies too.
    QString hidden = NeverSentColumns + QStringLiteral(",data,") + m_w.VelorFieldDefs().GetHiddenFields();
    TdmServerNewProfile::MasterDetailRequest request;
    request.parentKeyFields = RecordKeyColumn;
    request.detailLevels = levels;
    // The first entry is for the profile itself and one more follows per level, so entry i+1
    // belongs to level i. A level must add its entry even when it is empty, or the later ones
    // would shift.
    request.levelExcludeFields << m_w.VelorFieldDefs().GetNonSelectFields();
    for (const QString &level : levels) {
        // A level may carry its key after a comma: "address,AddressNo" looks up the definitions of
        // address.
        const TVelorFieldDefs &defs = *m_w.VelorFieldDefs().FindField(level.section(u',', 0, 0))->ChildDefs();
        hidden += u',' + defs.GetHiddenFields();
        // The calculated columns a statement reads from joined rows are kept.
        request.levelExcludeFields << (withCalculated ? QString() : defs.GetNonSelectFields());
    }
    request.excludeFields = hidden;
    // Each step after the profile row's runs once the rows its levels above stand for are loaded: the profile
    // row, then the travelers, addresses and remarks before the steps of their children.
    request.parentsLoaded = !levels.isEmpty();
    return request;
}
