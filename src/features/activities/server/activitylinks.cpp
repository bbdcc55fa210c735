/*
 * Holds two helpers that run on an activity's own rows: one keeps the invoice link row in step
 * with a changed field, the other reads the stored activity type. Callers pass in the prepared
 * statements and the way to run them, while the parameters are bound here, the agency's included.
 */
#include "features/activities/server/activitylinks.h"

#include "data/dataset/dataset.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/activities/model/activitiescolumns.h"
#include "server/parameterbinder.h"

namespace ActivityCols = ActivitiesTables::ActivityCols;
namespace ActivityInvoiceCols = ActivitiesTables::ActivityInvoiceCols;

namespace {

void bindActivity(ServerQuery &query, qint64 activityNo)
{
    Param &activity = query.paramByName(ActivityInvoiceCols::Activity_LinkNo);
    activity.setDataType(ftLargeint);
    activity.setValue(activityNo);
}

} // namespace

namespace ActivityLinks {

void relinkInvoice(const Field &invoice, qint64 activityNo, const ParameterBinder &binder, ServerQuery &remove,
                   ServerQuery &insert, const RunStatement &run)
{
    // From here on, invoice 5 changed to 7 removes the row of 5 and then inserts one for 7. Empty
    // to 7 only inserts, and 5 to empty only removes.
    if (!invoice.isAssigned())
        return;
    const QString link = ActivityInvoiceCols::Invoice_LinkNo;
    if (invoice.oldValue().isValid() && !invoice.oldValue().isNull()) {
        bindActivity(remove, activityNo);
        // The row to remove is found by the old value; the field's current value would name the
        // new invoice.
        ParameterBinder::bindField(invoice, remove.paramByName(link), fvtOldValue);
        binder.bindAgency(remove.params());
        run(remove);
    }
    if (!invoice.isNull()) {
        bindActivity(insert, activityNo);
        ParameterBinder::bindField(invoice, insert.paramByName(link), fvtNewValue);
        binder.bindAgency(insert.params());
        run(insert);
    }
}

int storedType(TBaseDatabaseDataModule &session, const ParameterBinder &binder, qint64 activityNo)
{
    ServerQuery read(QStringLiteral("ActTypeQuery"), ServerQuery::TransactionKind::ReadWrite);
    read.setSql(QStringLiteral(
        "select ActType_LinkNo from Activity where ActivityNo=:ACTIVITYNO and Agency_LinkNo=:AGENCY_LINKNO"));
    Param &key = read.paramByName(ActivityCols::ActivityNo);
    key.setDataType(ftLargeint);
    key.setValue(activityNo);
    // The agency is part of the key, so another agency's activity number finds no row and gives
    // -1.
    binder.bindAgency(read.params());
    read.open(session);
    // Zero cannot stand for "none", since it is the type number of reminders.
    int type = -1;
    if (!read.eof() && !read.result().field(0).isNull())
        type = int(read.result().field(0).asLargeInt());
    read.close();
    return type;
}

} // namespace ActivityLinks
