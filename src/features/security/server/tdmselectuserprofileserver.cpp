/*
 * Reads the logins of an agency for a selection list, each with its group name and back-office
 * setting. Two optional request parameters shape the result: one adds the name, phone and email of
 * the login's agent profile, the other narrows the list to a single login. GetData joins the
 * SELECT from pieces according to them, binds the parameters those pieces brought in and copies
 * the rows into the declared fields.
 */
#include "features/security/server/tdmselectuserprofileserver.h"

#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/security/model/securitycolumns.h"
#include "server/serverquery.h"

namespace UserProfileCols = SecurityTables::UserProfileCols;

namespace {

const QString IncPrimAgentInfo = QStringLiteral("INCPRIMAGENTINFO");
const QString LoginName = QStringLiteral("LOGINNAME");

// The security item that holds whether the login may use the back-office program.
constexpr int BackOfficeSecurityItem = 5000;
// This and the next number are compared with COMMUNICATION.COMMTYPE_LINKNO to pick out the phone
// and the email.
constexpr int PhoneCommType = 2;
constexpr int EmailCommType = 3;

/// The declared login column `name`, under the upper-case name the statement answers it by.
void addLoginField(FieldDefs &defs, ColumnName name)
{
    const ColumnDecl &column = name.declaration();
    defs.add(column.columnName().toUpper(), column.fieldType(), column.size);
}

} // namespace

void TdmSelectUserProfileServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    // These seven agent fields are declared for every request, so the result has the same shape
    // with or without agent data.
    fieldDefs.add(QStringLiteral("NAME"), ftString, 150);
    fieldDefs.add(QStringLiteral("FIRSTNAME"), ftString, 50);
    fieldDefs.add(QStringLiteral("LASTNAME"), ftString, 50);
    fieldDefs.add(QStringLiteral("COURTESYTITLE"), ftString, 15);
    fieldDefs.add(QStringLiteral("BRANCH_LINKNO"), ftLargeint);
    fieldDefs.add(QStringLiteral("PHONE"), ftString, 200);
    fieldDefs.add(QStringLiteral("EMAIL"), ftString, 200);
    for (ColumnName name : {UserProfileCols::userProfileNo, UserProfileCols::userName, UserProfileCols::title,
                            UserProfileCols::loginName, UserProfileCols::KSPEnabled})
        addLoginField(fieldDefs, name);
    // Declared by hand because it is no column of USERPROFILE but the result of a subselect;
    // KSPGROUPSECURITYNAME below likewise comes from the group table.
    fieldDefs.add(QStringLiteral("ZRDENABLED"), ftInteger);
    for (ColumnName name : {UserProfileCols::KSPRemToEmailCal, UserProfileCols::KSPDefAgentProfile_LinkNo,
                            UserProfileCols::userProfEmail})
        addLoginField(fieldDefs, name);
    fieldDefs.add(QStringLiteral("KSPGROUPSECURITYNAME"), ftString, 50);
}

void TdmSelectUserProfileServer::CreateParams(Params &params)
{
    TdmBaseDSProvider::CreateParams(params);
    params.createParam(ftString, IncPrimAgentInfo);
    params.createParam(ftString, LoginName);
}

void TdmSelectUserProfileServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSProvider::GetData(dataSet, sourceDataSet);
    // Only a capital "Y" asks for agent data; null, "y" or any other text gives the plain list.
    const bool agentData = !ParamIsNull(IncPrimAgentInfo) && GetParamAsString(IncPrimAgentInfo) == u"Y";
    // Upper case because the statement compares with upper(U.LOGINNAME): "kim" is looked up as
    // "KIM". A null or empty parameter sets no condition and lists every login.
    const QString login = ParamIsNull(LoginName) ? QString() : GetParamAsString(LoginName).toUpper();

    // Only the session's agency: its logins, their groups, security items and agent profiles.
    QString sql = QStringLiteral("select ");
    if (agentData) {
        // A subselect used as a column may return one row at most, so `first 1` keeps a profile
        // with two primary numbers from failing the whole query. The piece ends in a comma because
        // the login columns follow directly.
        sql += QStringLiteral(
            "P.NAME, P.FIRSTNAME, P.LASTNAME, P.COURTESYTITLE, P.BRANCH_LINKNO, "
            "(select first 1 C.COMMVALUE from COMMUNICATION C where C.PROFILE_LINKNO = P.PROFILENO "
            "and C.COMMTYPE_LINKNO = :PHONETYPE and C.ISPRIMARY = 'Y' and C.AGENCY_LINKNO = U.AGENCY_LINKNO) PHONE, "
            "(select first 1 C.COMMVALUE from COMMUNICATION C where C.PROFILE_LINKNO = P.PROFILENO "
            "and C.COMMTYPE_LINKNO = :EMAILTYPE and C.ISPRIMARY = 'Y' and C.AGENCY_LINKNO = U.AGENCY_LINKNO) EMAIL, ");
    }
    // max() always gives exactly one row, and null when the login has no such item, so ZRDENABLED
    // can be null as well as a number. The agency test on G belongs to the join: moved to the
    // WHERE it would drop logins without a group, which now stay with a null group name.
    sql += QStringLiteral(
        "U.USERPROFILENO, U.USERNAME, U.TITLE, upper(U.LOGINNAME) LOGINNAME, U.KSPENABLED, "
        "(select max(I.FIELDINTVALUE) from USERSECURITYITEM I where I.USERPROFILE_LINKNO = U.USERPROFILENO "
        "and I.FIELDNO1 = :SECURITYITEM and I.AGENCY_LINKNO = U.AGENCY_LINKNO) ZRDENABLED, "
        "U.KSPREMTOEMAILCAL, U.KSPDEFAGENTPROFILE_LINKNO, U.USERPROFEMAIL, G.NAME KSPGROUPSECURITYNAME "
        "from USERPROFILE U "
        "left join GROUPSECURITY G on G.GROUPSECURITYNO = U.KSPGROUPSECURITY_LINKNO "
        "and G.AGENCY_LINKNO = U.AGENCY_LINKNO ");
    // Joined under the same flag as the agent columns, which use the alias P. The left join keeps
    // logins that have no agent profile.
    if (agentData) {
        sql += QStringLiteral("left join PROFILE P on P.PROFILENO = U.KSPDEFAGENTPROFILE_LINKNO "
                              "and P.AGENCY_LINKNO = U.AGENCY_LINKNO ");
    }
    // A login row with a null LOGINNAME is left out as well, since comparing null with `<>` is
    // never true.
    sql += QStringLiteral("where U.AGENCY_LINKNO = :AGENCY_LINKNO and upper(U.LOGINNAME) <> :SYNCUSER");
    if (!login.isEmpty())
        sql += QStringLiteral(" and upper(U.LOGINNAME) = :LOGINNAME");

    ServerQuery &query = MainQuery();
    query.setSql(sql);
    query.paramByName(QStringLiteral("SYNCUSER")).setAsString(QString::fromUtf16(SyncUserLoginName));
    query.paramByName(QStringLiteral("SECURITYITEM")).setAsLargeInt(BackOfficeSecurityItem);
    // These parameters exist only if the matching SQL piece was added, so binding follows the same
    // conditions as the building above.
    if (agentData) {
        query.paramByName(QStringLiteral("PHONETYPE")).setAsLargeInt(PhoneCommType);
        query.paramByName(QStringLiteral("EMAILTYPE")).setAsLargeInt(EmailCommType);
    }
    if (!login.isEmpty())
        query.paramByName(LoginName).setAsString(login);
    // The agent columns are absent from a list without agent data: they stay null.
    const QString fields = agentData ? QString() : QStringLiteral(
        "USERPROFILENO,USERNAME,TITLE,LOGINNAME,KSPENABLED,ZRDENABLED,KSPREMTOEMAILCAL,"
        "KSPDEFAGENTPROFILE_LINKNO,USERPROFEMAIL,KSPGROUPSECURITYNAME");
    CopyEveryRow(query, dataSet, fields);
}
