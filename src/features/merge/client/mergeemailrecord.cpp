/*
 * Derives from the written bodies and a recipient row what the document-merge query needs, then
 * hands it over. ColumnsFor and KeysOfRow only compute values; Prepare passes them to the query
 * module and is the one step that acts on it.
 */
#include "features/merge/client/mergeemailrecord.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/merge/client/tdmmergedoctempclient.h"
#include "platform/exception.h"

namespace MergeEmailRecord {

Columns ColumnsFor(const QString &htmlView, const QString &plainBody, bool linkedTraveler, bool usePermitMarketing)
{
    // Only the start of a field name is compared, with case: "«Phone" also finds a longer name
    // that begins so. A mention in either body is enough, except for "«Email", which is looked for
    // in the HTML view alone.
    const auto mentions = [&](const QString &start) { return htmlView.contains(start) || plainBody.contains(start); };
    Columns columns;
    columns.travelers = linkedTraveler || mentions(QStringLiteral("«Fam/Emp")) || mentions(QStringLiteral("«Traveler/Contact"))
        || mentions(QStringLiteral("«Emp Department"));
    columns.phone = mentions(QStringLiteral("«Phone"));
    columns.fax = mentions(QStringLiteral("«FAX"));
    columns.email = mentions(QStringLiteral("«E-mail")) || htmlView.contains(QStringLiteral("«Email"));
    columns.marketingPermissionOnly = usePermitMarketing;
    return columns;
}

Keys KeysOfRow(const DataSet &row)
{
    const Field *profile = row.findField(u"PROFILENO");
    if (!profile)
        profile = row.findField(u"PROFILE_LINKNO");
    if (!profile)
        throw Exception(QStringLiteral("Field = nil"));
    Keys keys;
    // A missing profile column raises, but a null one gives -1. For the traveler, a missing column
    // and a null value both leave NoTraveler.
    keys.profileNo = profile->isNull() ? -1 : profile->asLargeInt();
    const Field *passenger = row.findField(u"PASSENGERNO");
    if (!passenger)
        passenger = row.findField(u"PASSENGER_LINKNO");
    if (passenger && !passenger->isNull())
        keys.passengerNo = passenger->asLargeInt();
    return keys;
}

void Prepare(TdmMergeDocTempClient &docTemp, const Columns &columns, qint64 rescardNo, bool includeRescard,
             const Keys &keys)
{
    // Every option is set on each call, so none is left over from an earlier recipient, and the
    // query is prepared last because it is to use them.
    docTemp.SetSortBy(-1);
    docTemp.SetRescardNo(rescardNo);
    docTemp.SetIncludeRescard(includeRescard);
    docTemp.SetWithTrvlr(columns.travelers);
    docTemp.SetWithPhone(columns.phone);
    docTemp.SetWithFax(columns.fax);
    docTemp.SetWithEmail(columns.email);
    docTemp.SetIncMarkPermitOnly(columns.marketingPermissionOnly);
    docTemp.PrepareDocTempQuerySingle(keys.profileNo, keys.passengerNo);
}

} // namespace MergeEmailRecord
