/*
 * Describes the rows of the remarks list and builds its SELECT from the profile numbers in the
 * request. The field definitions and the select list are written separately, so a column added to
 * one needs its counterpart in the other. BuildQuerySQL first binds the numbers, then checks the
 * read right for them, and returns the text only after both steps.
 */
#include "features/profiles/server/tdmselectprofileremarksserver.h"

#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/attachmentreadright.h"

namespace {

const QString RemarksProfileNos = QStringLiteral("RemarksProfileNos");

} // namespace

// Used both as the field's name and to look up its column declaration, so it must stay equal to
// the column name in the table and in the select list.
const QString TdmSelectProfileRemarksServer::RemarksTypeField = QStringLiteral("RESREMARKSTYPE_LINKNO");

void TdmSelectProfileRemarksServer::AddRemarkFields(FieldDefs &fieldDefs)
{
    const auto remarkColumns = {u"PROFILE_LINKNO", u"ITININVREMARKSNO", u"DESCRIPTION", u"ALWAYSINCLUDE", u"REMARKS"};
    for (const char16_t *name : remarkColumns) {
        const ColumnDecl &column = ProfilesTables::ItinInvRemarks.column(name);
        fieldDefs.add(QString::fromUtf16(name), column.fieldType(), column.size);
    }
    // As wide as the profile's name column: a shorter field would cut long names.
    const ColumnDecl &profileName = ProfilesTables::Profile.column(u"Name");
    fieldDefs.add(QStringLiteral("PROFILENAME"), profileName.fieldType(), profileName.size);
}

void TdmSelectProfileRemarksServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    AddRemarkFields(fieldDefs);
    fieldDefs.add(RemarksTypeField, ProfilesTables::ItinInvRemInstance.column(RemarksTypeField).fieldType());
}

void TdmSelectProfileRemarksServer::CreateParams(Params &params)
{
    TdmBaseDSQueryProvider::CreateParams(params);
    params.createParam(ftString, RemarksProfileNos);
}

QString TdmSelectProfileRemarksServer::BuildQuerySQL()
{
    // Called for its effect on the base's state; what it returns is dropped, since the whole
    // statement is composed below.
    TdmBaseDSQueryProvider::BuildQuerySQL();
    Where().add(QStringLiteral("I.AGENCY_LINKNO = :AGENCY_LINKNO"));
    // Each number is parsed and bound; a text that is no list of numbers raises here.
    const QString profileNos = ParamIsNull(RemarksProfileNos) ? QString() : GetParamAsString(RemarksProfileNos);
    // A blank list binds the single number 0, because an IN list would have no items.
    if (profileNos.trimmed().isEmpty())
        Where().add(QStringLiteral("I.PROFILE_LINKNO = :") + Where().values().add(RemarksProfileNos, qint64(0)));
    else
        Where().addInList(QStringLiteral("I.PROFILE_LINKNO"), RemarksProfileNos);
    // "12, 15" checks profile 12 and then 15; empty parts between commas are skipped.
    for (const QString &number : profileNos.split(u',', Qt::SkipEmptyParts))
        ProfileReadRight::require(GetDatabaseDM(), number.trimmed().toLongLong());
    // The agency test on II sits in its ON clause: in the WHERE it would drop remarks without an
    // instance row.
    return QStringLiteral("select I.PROFILE_LINKNO, I.ITININVREMARKSNO, I.DESCRIPTION, I.ALWAYSINCLUDE, I.REMARKS, "
                          "V.NAME PROFILENAME, II.RESREMARKSTYPE_LINKNO "
                          "from ITININVREMARKS I "
                          "left join ITININVREMINSTANCE II on II.ITININVREMARKS_LINKNO = I.ITININVREMARKSNO "
                          "and II.AGENCY_LINKNO = I.AGENCY_LINKNO "
                          "left join PROFILE V on I.PROFILE_LINKNO = V.PROFILENO and V.AGENCY_LINKNO = I.AGENCY_LINKNO ")
        + BuildWhereClause(Where().conditions(), QStringLiteral("AND"))
        + QStringLiteral(" order by I.PROFILE_LINKNO, I.SORTNO, I.ITININVREMARKSNO");
}
