/*
 * Updates a single large-object column of one row, with a statement composed at each call from the
 * table, field and key names. An unchanged field ends the call early. Otherwise the text is set
 * first, then the keys and value are bound from the delta and the agency by the module's binder,
 * and the query is logged and run. All calls share one query object, so each replaces its text
 * before binding anything.
 */
#include "server/blobcolumnwriter.h"

#include "server/parameterbinder.h"
#include "server/serverquery.h"
#include "server/tdmbasedatasnap.h"
#include "server/wherebuilder.h"

#include "platform/exception.h"

#include "data/dataset/dataset.h"
#include "data/json/deltaroutines.h"
#include "data/tdmbasedatabaseconnection.h"
#include "data/textroutines.h"

namespace {

const QString BlobAgencyKey = QStringLiteral("AGENCY_LINKNO");

} // namespace

BlobColumnWriter::BlobColumnWriter(TdmBaseDataSnap &module)
    : m_module(module)
    , m_query(module.Statements().Create(QStringLiteral("UpdateBlobQuery"), ServerQuery::TransactionKind::ReadWrite))
{
}

void BlobColumnWriter::Write(const DataSet &delta, const Field &field, bool addAgency,
                                      const QString &keyFields, const QString &tableName)
{
    if (!DeltaFieldChanged(field))
        return;
    // Names are concatenated into the SQL text and cannot be bound, so anything but a plain
    // identifier stops the write before a statement is composed.
    if (!IsPlainSqlIdentifier(tableName) || !IsPlainSqlIdentifier(field.fieldName()))
        throw Exception(QStringLiteral("UpdateBlobField: Invalid table or field name: ") + tableName + u'.'
                        + field.fieldName());
    // An assigned field is judged by its new value, an unassigned one by whether it holds an old
    // value at all.
    const bool isNull = field.isAssigned() ? field.newValue().isNull() || !field.newValue().isValid()
                                           : !field.oldValue().isValid();
    const QString where = WhereBuilder::keyCondition(keyFields, addAgency);
    ServerQuery &query = m_query;
    if (isNull)
        query.setSql(QStringLiteral("update ") + tableName + QStringLiteral(" set ") + field.fieldName()
                     + QStringLiteral("=NULL where ") + where);
    else
        query.setSql(QStringLiteral("update ") + tableName + QStringLiteral(" set ") + field.fieldName() + QStringLiteral("=:")
                     + field.fieldName() + QStringLiteral(" where ") + where);
    for (const QString &key : SplitNameList(keyFields)) {
        // The agency's value comes from bindAgency() below, not from the delta.
        if (key.compare(BlobAgencyKey, Qt::CaseInsensitive) != 0)
            ParameterBinder::bindField(delta.fieldByName(key), query.paramByName(key), fvtDeltaValue);
    }
    if (!isNull)
        ParameterBinder::bindField(field, query.paramByName(field.fieldName()), fvtDeltaValue);
    m_module.Binder().bindAgency(query.params());
    m_module.LogQueryStart(query);
    m_module.LogQueryParams(query);
    query.execute(m_module.GetDatabaseDM());
}
