#pragma once

#include "server/tdmbasedsupdateprovider.h"

class FieldDefs;

/**
 * The rows of ATTACHMENT: files attached to profiles, res cards, invoices
 * and payments, the file itself in DATA (zipped when IsCompressed is "Y").
 *
 * Records that own attachments (each with its own link table, which the
 * owner writes) use this module for the attachment columns and rows: they
 * declare their nested attachment dataset with CreateFieldDefs and add their
 * link column, and in their apply they call BeforeApplyUpdates, hand every
 * attachment row of their change set to DoProcessUpdates, and end with
 * AfterApplyUpdates, on the same session.
 *
 * The module never reads DATA: a record request ("RecNo" = an AttachNo)
 * answers the row without it. It stores what the client sends: new rows get
 * a generator key when theirs is temporary, the session's application type
 * as AppType_Owner and type 1 unless given; updates keep AppType_Owner as
 * stored and write a changed DATA after the row. A delete leaves a file that a link row of any owner still
 * names, and a delete that fails does not stop the apply.
 */
class TdmServerAttachment : public TdmBaseDSUpdateProvider
{
public:
    TdmServerAttachment();

    QString GetGeneratorName() const override;
    QString GetTableName() const override;
    QString GetPrimaryKeyFields() const override;

    /// The attachment columns (AttachNo … Agency_LinkNo); owners add their link column after them.
    void CreateFieldDefs(FieldDefs &fieldDefs) override;

    // The apply steps an owner runs around the attachment rows of its own apply.
    using TdmBaseDSUpdateProvider::AfterApplyUpdates;
    using TdmBaseDSUpdateProvider::BeforeApplyUpdates;
    using TdmBaseDSUpdateProvider::DoProcessUpdates;

protected:
    void AfterCreateHook() override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;

private:
    void insertRow(DataSet &delta);
    void deleteRow(DataSet &delta);
    /// True when a link row of any owner still names the attachment.
    bool stillLinked(const DataSet &delta);

    // Read inside the apply's own transaction, where the owner's link changes are visible.
    ServerQuery &m_linkedQuery;
};
