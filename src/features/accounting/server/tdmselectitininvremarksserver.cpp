/*
 * Builds one select over the receipt remarks, in one of two forms. CreateFieldDefs declares the
 * shape of the result, CreateParams the two keys a request may set, and BuildQuerySQL picks the
 * statement by the key it finds. Both statements return the same eight columns under the same
 * names, so the one shape serves both. The profile key is tested first and returns at once, so it
 * wins when both keys are set.
 */
#include "features/accounting/server/tdmselectitininvremarksserver.h"

#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/attachmentreadright.h"

namespace {

const QString ProfileNo = QStringLiteral("PROFILENO");
const QString BranchNo = QStringLiteral("BRANCHNO");

} // namespace

void TdmSelectItinInvRemarksServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    const TableDecl &remarks = ProfilesTables::ItinInvRemarks;
    // Type and size come from the table declaration, so a change to a column there reaches this
    // result without an edit here. The names must be columns of ITININVREMARKS.
    for (const char16_t *name : {u"ITININVREMARKSNO", u"DESCRIPTION", u"ALWAYSINCLUDE", u"REMARKS", u"BRANCH_LINKNO",
                                 u"PROFILE_LINKNO"}) {
        const ColumnDecl &column = remarks.column(name);
        fieldDefs.add(QString::fromUtf16(name), column.fieldType(), column.size);
    }
    const ColumnDecl &profileName = ProfilesTables::Profile.column(u"Name");
    fieldDefs.add(QStringLiteral("PROFILENAME"), profileName.fieldType(), profileName.size);
    fieldDefs.add(QStringLiteral("RESREMARKSTYPE_LINKNO"),
                  ProfilesTables::ItinInvRemInstance.column(u"RESREMARKSTYPE_LINKNO").fieldType());
}

void TdmSelectItinInvRemarksServer::CreateParams(Params &params)
{
    TdmBaseDSQueryProvider::CreateParams(params);
    params.createParam(ftLargeint, ProfileNo);
    params.createParam(ftLargeint, BranchNo);
}

QString TdmSelectItinInvRemarksServer::BuildQuerySQL()
{
    TdmBaseDSQueryProvider::BuildQuerySQL();
    Where().add(QStringLiteral("I.AGENCY_LINKNO = :AGENCY_LINKNO"));
    // The kind is bound once, before the two forms part. The text starts with a colon and can be
    // put behind either column: the instance's kind for a profile, SETUPIND for a branch.
    const QString kind = QStringLiteral(":") + Where().values().add(QStringLiteral("RECEIPTKIND"), qint64(ReceiptKind));
    if (!ParamIsNull(ProfileNo)) {
        const qint64 profileNo = GetParamAsLargeInt(ProfileNo);
        // The right to read the profile is demanded before its key enters the statement.
        ProfileReadRight::require(GetDatabaseDM(), profileNo);
        Where().add(QStringLiteral("I.PROFILE_LINKNO = :") + Where().values().add(ProfileNo, profileNo));
        Where().add(QStringLiteral("II.RESREMARKSTYPE_LINKNO = ") + kind);
        return QStringLiteral("select I.ITININVREMARKSNO, I.DESCRIPTION, I.ALWAYSINCLUDE, I.REMARKS, I.BRANCH_LINKNO, "
                              "I.PROFILE_LINKNO, V.NAME PROFILENAME, II.RESREMARKSTYPE_LINKNO "
                              "from ITININVREMARKS I "
                              "join ITININVREMINSTANCE II on II.ITININVREMARKS_LINKNO = I.ITININVREMARKSNO "
                              "and II.AGENCY_LINKNO = I.AGENCY_LINKNO "
                              "left join PROFILE V on V.PROFILENO = I.PROFILE_LINKNO and V.AGENCY_LINKNO = I.AGENCY_LINKNO ")
            + BuildWhereClause(Where().conditions(), QStringLiteral("AND"))
            + QStringLiteral(" order by I.PROFILE_LINKNO, I.SORTNO, I.ITININVREMARKSNO");
    }
    // With neither key set, 1 = 0 keeps the statement valid and stops it from listing the remarks
    // of the whole agency.
    if (!ParamIsNull(BranchNo))
        Where().add(QStringLiteral("I.BRANCH_LINKNO = :")
                    + Where().values().add(BranchNo, GetParamAsLargeInt(BranchNo)));
    else
        Where().add(QStringLiteral("1 = 0"));
    Where().add(QStringLiteral("I.SETUPIND = ") + kind);
    // The two casts fill the columns for which this form has no join, so the row still fits the
    // declared fields: an empty name and a null kind.
    return QStringLiteral("select I.ITININVREMARKSNO, I.DESCRIPTION, I.ALWAYSINCLUDE, I.REMARKS, I.BRANCH_LINKNO, "
                          "I.PROFILE_LINKNO, cast('' as varchar(150)) PROFILENAME, "
                          "cast(null as bigint) RESREMARKSTYPE_LINKNO "
                          "from ITININVREMARKS I ")
        + BuildWhereClause(Where().conditions(), QStringLiteral("AND"))
        + QStringLiteral(" order by I.SORTNO, I.ITININVREMARKSNO");
}
