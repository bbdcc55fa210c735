#include "features/settings/client/tdmlocalbranch.h"

#include "data/dataset/field.h"
#include "features/settings/server/tdmserverbranch.h"

namespace {

const char *const IntegersSetToOne[] = {"VoucherInvoiceNextNo", "ITINFORMAT", "TRIPPROPFORMAT", "INVLANGUAGE"};

const char *const FlagsSetToYes[] = {
    "DEFAULTINVINCLDSUM", "DEFAULTINVPREVBEFPRINT", "DEFAULTINVPRINTSPGRAPHICS", "INVINCLUDESUMM",
    "INVPREVBEFOREPRINT", "INVPRINTGRAPHICS",       "INVPRINTSFASLINE",          "ITINPRINTGRAPHICS",
    "ITINPRINTSFASLINE",  "TRIPSTMTINCUNAPPBAL",    "TRIPSTMTINCUNAPPVOUCH",     "INVSHOWAGENCYCURR",
    "INVSHOWVENDORCURR",  "INVSHOWCLIENTCURR",
};

const char *const FeeLabels[] = {"INVSERVICEFEELABEL", "ITINSERVICEFEELABEL"};

const char *const FlagsSetToNo[] = {
    "DefaultPrintInvOnly",     "DEFAULTITININVTEXTFORMAT", "INVUSEGLOBALHEADER",       "INVUSEGLOBALREMARKS",
    "INVUSEGLOBALSETTINGS",    "ITINUSEGLOBALHEADER",      "ITINUSEGLOBALREMARKS",     "ITINUSEGLOBALSETTINGS",
    "TRIPSTMTUSEGLOBALHEADER", "TRIPSTMTUSEGLOBALREMARKS", "TRIPSTMTUSEGLOBALSETTINGS", "RCPTUSEGLOBALHEADER",
    "RCPTUSEGLOBALREMARKS",    "RCPTUSEGLOBALSETTINGS",    "TRIPPROPUSEGLOBALHEADER",  "TRIPPROPUSEGLOBALREMARKS",
    "TRIPPROPUSEGLOBALSETTINGS", "INVPRINTINVONLY",        "INVHIDEVENNAME",           "INVHIDERESTOTALS",
    "INVPRINTAIRASLINE",       "INVPRINTHOTELASLINE",      "INVPRINTCARASLINE",        "INVPRINTCRUISEASLINE",
    "INVPRINTINSASLINE",       "INVPRINTMISCASLINE",       "INVPRINTRAILASLINE",       "INVPRINTTOURASLINE",
    "INVPRINTTRANSASLINE",     "ITINPRINTAIRASLINE",       "ITINPRINTHOTELASLINE",     "ITINPRINTCARASLINE",
    "ITINPRINTCRUISEASLINE",   "ITINPRINTINSASLINE",       "ITINPRINTMISCASLINE",      "ITINPRINTRAILASLINE",
    "ITINPRINTTOURASLINE",     "ITINPRINTTRANSASLINE",     "ITININCREMARKS",           "ITINHIDEVENNAME",
    "ITINHIDERESTOTALS",       "TRIPSTMTINCSPDETAILS",     "TRIPSTMTINCREMARKS",       "RCPTINCREMINVOUCH",
    "RCPTINCREMINPAYMENT",     "DISPLAYINVZEROBAL",
};

/// The rows of `source` in ascending `fieldName` order, read through a cursor of their own.
QList<qint64> sortedValues(DataSet &source, const QString &fieldName)
{
    QList<qint64> values;
    if (!source.isActive())
        return values;
    DataSet clone;
    clone.cloneCursor(source, true);
    clone.setIndexFieldNames(fieldName);
    for (clone.first(); !clone.eof(); clone.next()) {
        const Field &field = clone.fieldByName(fieldName);
        // A row without a number holds none.
        if (!field.isNull())
            values << field.asLargeInt();
    }
    return values;
}

} // namespace

TDMLocalBranch::TDMLocalBranch(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalBranch::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerBranch>();
}

void TDMLocalBranch::SetNewBranchDefaults(DataSet &BranchCDS)
{
    // The first gap from 0 upward, else one past the highest number.
    qint64 branchNo = 0;
    for (qint64 used : sortedValues(BranchCDS, QStringLiteral("BranchNo"))) {
        if (used > branchNo)
            break;
        branchNo = used + 1;
    }
    const QList<qint64> sortNos = sortedValues(BranchCDS, QStringLiteral("SortNo"));
    const qint64 sortNo = sortNos.isEmpty() ? 1 : sortNos.last() + 1;

    BranchCDS.fieldByName(QStringLiteral("BranchNo")).setAsLargeInt(branchNo);
    BranchCDS.fieldByName(QStringLiteral("SortNo")).setAsLargeInt(sortNo);
    for (const char *name : IntegersSetToOne)
        BranchCDS.fieldByName(QLatin1String(name)).setAsInteger(1);
    for (const char *name : FlagsSetToYes)
        BranchCDS.fieldByName(QLatin1String(name)).setAsString(QStringLiteral("Y"));
    for (const char *name : FeeLabels)
        BranchCDS.fieldByName(QLatin1String(name)).setAsString(QStringLiteral("Agency Fee"));
    for (const char *name : FlagsSetToNo)
        BranchCDS.fieldByName(QLatin1String(name)).setAsString(QStringLiteral("N"));
}
