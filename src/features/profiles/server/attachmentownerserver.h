#pragma once

#include "server/tdmserverbasedseditprovider.h"

#include <QString>

struct TableDecl;

/**
 * A server module whose record links attachments: ATTACHMENT rows joined to
 * the record through a link table (ATTACHMENTINVOICE, ATTACHMENTRESCARD),
 * saved from the record's nested attachment rows in the record's save. A new
 * row gets its key from AttachNo_gen and its link; a changed row writes its
 * columns and, when sent, its file; a deleted row loses its link, and the
 * attachment itself goes once no profile, res card, invoice or payment names it.
 */
class AttachmentOwnerServer : public TdmServerBaseDSEditProvider
{
protected:
    /// How the record's link rows name it.
    struct AttachmentLink
    {
        const TableDecl *table = nullptr;
        QString queryName;   ///< completes the names of the link statements ("Insert…", "Delete…")
        QString ownerLink;   ///< the link column naming the record
        QString ownerKey;    ///< the record's key field, for rows loaded without their link
        QString deleteError; ///< empty: a link already gone is accepted
    };

    /// `rowQueryName` completes the names of the attachment row statements ("Insert…", "Update…", "Delete…").
    AttachmentOwnerServer(const QString &rowQueryName, AttachmentLink link);

    /// Sets the text of the attachment and link statements; called where the module prepares its writes.
    void prepareAttachmentWrites();
    /// Saves one nested attachment row of the delta.
    void applyAttachmentRow(DataSet &delta, UpdateKind updateKind);

private:
    AttachmentLink m_link;
    ServerQuery &m_insertAttachment;
    ServerQuery &m_updateAttachment;
    ServerQuery &m_deleteAttachment;
    ServerQuery &m_insertLink;
    ServerQuery &m_deleteLink;
};
