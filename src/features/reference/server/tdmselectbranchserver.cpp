/*
 * Writes the branch query anew for each request, from the parameters that came with it.
 * CreateQueryParams declares the optional parameters; BeforeGetRecordsHook turns the filters that
 * were given into conditions, joins PROFILE when one needs it and sets the finished text on the
 * main query before the base hook runs. Filter values stay bound parameters and are not put into
 * the text.
 */
#include "features/reference/server/tdmselectbranchserver.h"

#include "data/dataset/params.h"

#include <QStringList>

namespace {

// The first four names are also the bind names in the statement, so parameter and SQL text change
// together.
const QString PickBranchNo = QStringLiteral("BRANCHNO");
const QString PickProfileNo = QStringLiteral("PROFILENO");
const QString PickBranchID = QStringLiteral("BRANCHID");
const QString PickPseudoCity = QStringLiteral("PSEUDOCITY");
const QString PickLinkedRecords = QStringLiteral("LINKEDRECORDS");

// Whether a profile, invoice, res card or payment of the branch's own agency names it; another
// agency's rows with the same branch number say nothing about this branch.
const QString PickLinkedRecordsSQL = QStringLiteral(
    "(select 1 from %GenericTableName% where "
    "exists (select 1 from PROFILE LP where LP.BRANCH_LINKNO=B.BRANCHNO and LP.AGENCY_LINKNO=B.AGENCY_LINKNO) or "
    "exists (select 1 from INVOICE LI where LI.BRANCH_LINKNO=B.BRANCHNO and LI.AGENCY_LINKNO=B.AGENCY_LINKNO) or "
    "exists (select 1 from RESCARD LR where LR.BRANCH_LINKNO=B.BRANCHNO and LR.AGENCY_LINKNO=B.AGENCY_LINKNO) or "
    "exists (select 1 from PAYMENT LY where LY.BRANCH_LINKNO=B.BRANCHNO and LY.AGENCY_LINKNO=B.AGENCY_LINKNO)) "
    "LinkedRecordsExist");

// The %1 after ARCNO takes the linked-records column with its leading comma, or nothing. The
// %GenericTableName% inside that column is no place marker for arg(), so it stays in the text
// until ExpandSQLMacros.
const QString PickBranchSelectList = QStringLiteral(
    "B.BRANCHNO, B.NAME, B.MISC1, B.ADDRESS, B.CITYSTZIP, B.PHONE, B.FAX, B.EMAIL, B.WEBSITE, "
    "B.BANKCCMERCHANT_LINKNO, B.BANKEFT_LINKNO, B.BANK_LINKNO, B.ARCNO%1, B.PSEUDOCITY, B.GLBRANCH_LINKNO, "
    "B.SALESINVOICENEXTNO, B.REFUNDINVOICENEXTNO, B.ADJUSTMENTINVOICENEXTNO, B.TICKETNO, B.VOUCHERINVOICENEXTNO, "
    "B.SPOILEDINVOICENEXTNO, B.BRANCHID, B.MAILMERGEID, B.BRANCHCODE, B.KSPINVOICENEXTNO, B.MISC2, "
    "B.DEFAULTPRINTINVONLY, B.KSPREFUNDINVOICENEXTNO, B.DEFAULTINVINCLDSUM, B.DEFAULTINVPREVBEFPRINT, "
    "B.DEFAULTINVPRINTSPGRAPHICS, B.DEFAULTITININVTEXTFORMAT, B.GSTRATE, B.SORTNO");

} // namespace

void TdmSelectBranchServer::CreateQueryParams(Params &params)
{
    TdmBaseDSUpdateProvider::CreateQueryParams(params);
    params.createParam(ftInteger, PickBranchNo);
    params.createParam(ftInteger, PickProfileNo);
    params.createParam(ftString, PickBranchID);
    params.createParam(ftString, PickPseudoCity);
    params.createParam(ftBoolean, PickLinkedRecords);
}

void TdmSelectBranchServer::BeforeGetRecordsHook()
{
    // Used twice below: the condition on P.PROFILENO needs the join that defines P, and one
    // without the other would break the statement.
    const bool byProfile = !ParamIsNull(PickProfileNo);
    // The agency condition is unconditional, so the list is never empty and "where" has something
    // to stand before.
    QStringList conditions{QStringLiteral("B.AGENCY_LINKNO=:AGENCY_LINKNO")};
    // Every value is bound by its request parameter's name.
    if (!ParamIsNull(PickBranchNo))
        conditions << QStringLiteral("B.BRANCHNO=:") + PickBranchNo;
    if (byProfile)
        conditions << QStringLiteral("P.PROFILENO=:") + PickProfileNo;
    // An empty text counts as not given, just like null; otherwise it would ask for branches with
    // an empty code.
    if (!ParamIsNull(PickBranchID) && !GetParamAsString(PickBranchID).isEmpty())
        conditions << QStringLiteral("B.BRANCHID=:") + PickBranchID;
    if (!ParamIsNull(PickPseudoCity) && !GetParamAsString(PickPseudoCity).isEmpty())
        conditions << QStringLiteral("B.PSEUDOCITY=:") + PickPseudoCity;

    // The four tests run over the agency's largest tables; a caller with no use for their answer leaves the column out.
    const bool withLinkedRecords = ParamIsNull(PickLinkedRecords) || GetParamAsBoolean(PickLinkedRecords);
    // Without the column the list reads "B.ARCNO, B.PSEUDOCITY"; with it, "B.ARCNO, (select 1 ...)
    // LinkedRecordsExist, B.PSEUDOCITY".
    const QString linked = withLinkedRecords ? QStringLiteral(", ") + PickLinkedRecordsSQL : QString();
    QString sql = QStringLiteral("select ") + PickBranchSelectList.arg(linked) + QStringLiteral(" from BRANCH B");
    if (byProfile)
        sql += QStringLiteral(" join PROFILE P on P.BRANCH_LINKNO=B.BRANCHNO and P.AGENCY_LINKNO=B.AGENCY_LINKNO");
    sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    MainQuery().setSql(ExpandSQLMacros(sql));
    // The base logs the statement just written.
    TdmBaseDSUpdateProvider::BeforeGetRecordsHook();
}
