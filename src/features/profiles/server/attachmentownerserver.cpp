/*
 * Writes attachment rows and their link rows through five statements that the constructor creates
 * by name. prepareAttachmentWrites gives them their SQL and has to run before applyAttachmentRow,
 * which handles one delta row at a time. The two tables are written in opposite orders: an insert
 * writes the attachment before its link, a delete removes the link before the attachment. A change
 * leaves the link alone.
 */
#include "features/profiles/server/attachmentownerserver.h"

#include "data/dataset/fielddefs.h"
#include "data/tabledeclaration.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"

namespace {

// Zero and negative numbers count as no key, just like null or an invalid variant.
bool isAttachmentOwnerUnsaved(const QVariant &key)
{
    return !key.isValid() || key.isNull() || key.toLongLong() <= 0;
}

} // namespace

// The link statements read their name from m_link, not from the parameter, which has been moved
// from by then. This relies on m_link being declared before the query members.
AttachmentOwnerServer::AttachmentOwnerServer(const QString &rowQueryName, AttachmentLink link)
    : m_link(std::move(link))
    , m_insertAttachment(CreateWriteQuery(QStringLiteral("Insert") + rowQueryName))
    , m_updateAttachment(CreateWriteQuery(QStringLiteral("Update") + rowQueryName))
    , m_deleteAttachment(CreateWriteQuery(QStringLiteral("Delete") + rowQueryName))
    , m_insertLink(CreateWriteQuery(QStringLiteral("Insert") + m_link.queryName))
    , m_deleteLink(CreateWriteQuery(QStringLiteral("Delete") + m_link.queryName))
{
}

void AttachmentOwnerServer::prepareAttachmentWrites()
{
    const TableDecl &attachment = ProfilesTables::Attachment;
    m_insertAttachment.setSql(TableStatements::insertStatement(attachment));
    // The file is written only when the client sends one (as a blob afterwards): loads never carry it.
    m_updateAttachment.setSql(BuildUpdateSQL(declaredFieldDefs(attachment), attachment.tableName(), true,
                                             QStringLiteral("Data"), QStringLiteral("AttachNo")));
    m_updateAttachment.setWrites(attachment);
    // An attachment that another record still names stays.
    m_deleteAttachment.setSql(QStringLiteral(
        "DELETE FROM ATTACHMENT A WHERE A.ATTACHNO=:AttachNo AND A.AGENCY_LINKNO=:AGENCY_LINKNO "
        "AND NOT EXISTS (SELECT 1 FROM ATTACHMENTRESCARD L WHERE L.ATTACHMENT_LINKNO=A.ATTACHNO) "
        "AND NOT EXISTS (SELECT 1 FROM ATTACHMENTPROFILE L WHERE L.ATTACHMENT_LINKNO=A.ATTACHNO) "
        "AND NOT EXISTS (SELECT 1 FROM ATTACHMENTINVOICE L WHERE L.ATTACHMENT_LINKNO=A.ATTACHNO) "
        "AND NOT EXISTS (SELECT 1 FROM ATTACHMENTPAYMENT L WHERE L.ATTACHMENT_LINKNO=A.ATTACHNO)"));
    // The table pointer is dereferenced here, so the link given to the constructor has to name a
    // table.
    m_insertLink.setSql(TableStatements::insertStatement(*m_link.table));
    m_insertLink.setWrites(*m_link.table);
    m_deleteLink.setSql(TableStatements::deleteStatement(*m_link.table));
}

void AttachmentOwnerServer::applyAttachmentRow(DataSet &delta, UpdateKind updateKind)
{
    StampDeclaredRow(delta, ProfilesTables::Attachment, updateKind);
    const QString key = ProfilesTables::AttachmentCols::AttachNo;
    // Shared by insert and delete, since both link statements take the same two parameters: the
    // attachment and its owner.
    auto bindLink = [&](ServerQuery &query) {
        ParameterBinder::bindField(delta.fieldByName(key), query.paramByName(QStringLiteral("Attachment_LinkNo")),
                                   fvtDeltaValue);
        // A loaded attachment row does not carry its link: it is the record's own key.
        QVariant ownerNo = ParameterBinder::deltaValue(delta, m_link.ownerLink);
        // If the row's own link is null or 0 and the enclosing record's key is 512, 512 is bound.
        // A new record therefore needs its key before its attachments are saved.
        if (isAttachmentOwnerUnsaved(ownerNo))
            ownerNo = ParameterBinder::deltaValue(delta.dataSetField()->dataSet(), m_link.ownerKey);
        Param &owner = query.paramByName(m_link.ownerLink);
        // The type is set explicitly, because the value may come from either of two fields and the
        // key is a 64-bit number.
        owner.setDataType(ftLargeint);
        owner.setValue(ownerNo);
    };
    switch (updateKind) {
    case UpdateKind::Insert: {
        qint64 newKey = 0;
        // The key has to be in the row before the binding below, as both the attachment and its
        // link are written with it.
        AssignNewKey(delta, key, {}, newKey, QStringLiteral("AttachNo_gen"));
        Binder().bindAllFields(m_insertAttachment.params(), delta);
        if (ExecuteWrite(m_insertAttachment) != 1)
            throw Exception(QStringLiteral("Error Inserting Attachment."));
        // Comes second because the link names the attachment just inserted. Here too exactly one
        // row must be written, or the save fails.
        bindLink(m_insertLink);
        if (ExecuteWrite(m_insertLink) != 1)
            throw Exception(QStringLiteral("Error Inserting Attachment."));
        return;
    }
    case UpdateKind::Modify:
        // The key is left out and bound separately with its old value, so the statement finds the
        // row under the key it was loaded with.
        Binder().bindDeltaExcept(m_updateAttachment.params(), delta, key);
        ParameterBinder::bindField(delta.fieldByName(key), m_updateAttachment.paramByName(key), fvtOldValue);
        RequireRowAsLoaded(delta, m_updateAttachment, ProfilesTables::Attachment.tableName(), key);
        if (ExecuteWrite(m_updateAttachment) != 1)
            throw Exception(QStringLiteral("Error Updating Attachment."));
        UpdateBlobColumns(delta, QStringLiteral("Attachment"), true, key);
        return;
    case UpdateKind::Delete:
        // The link has to go first: the attachment's DELETE skips rows that a link still names,
        // and this record's own link would keep it in place.
        bindLink(m_deleteLink);
        if (ExecuteWrite(m_deleteLink) != 1 && !m_link.deleteError.isEmpty())
            throw Exception(m_link.deleteError);
        ParameterBinder::bindField(delta.fieldByName(key), m_deleteAttachment.paramByName(key), fvtOldValue);
        // The row count is not checked, because zero is a normal outcome when another record still
        // links to the attachment.
        ExecuteWrite(m_deleteAttachment);
        return;
    }
}
