#pragma once

#include "features/merge/client/mergefieldcatalogue.h"
#include "features/reports/client/mailercreator.h"

#include <QString>

#include <memory>

class DataSet;
class TDMAppServerClient;
class TdmMergeDocTempClient;
struct DocumentMergeInputs;

/**
 * The records of a document merge, one letter each: the document-merge query run for the inputs
 * with the columns the letter's fields need, and a cursor that the Document page moves.
 */
class DocumentMergeRecords
{
public:
    /// The column groups the query brings, from the field names a letter mentions.
    struct FieldKinds
    {
        bool travelers = false;
        bool phone = false;
        bool fax = false;
        bool email = false;
        bool primaryAddress = false;
        bool billToAddress = false;
        bool shipToAddress = false;

        bool operator==(const FieldKinds &) const = default;
    };

    explicit DocumentMergeRecords(TDMAppServerClient *connection);
    ~DocumentMergeRecords();

    /// The groups `letterText` mentions, the address words as the edition's catalogue `fields` writes them.
    static FieldKinds KindsOf(const QString &letterText, const DocTempFuncs::MergeFieldLists &fields);

    /// Runs the query for `inputs` and answers the number of records; the cursor on the first.
    int Prepare(const DocumentMergeInputs &inputs, const FieldKinds &kinds);
    int Count() const;
    /// The record under the cursor.
    const DataSet &Record() const;
    /// The cursor's record, from 0; -1 with no records.
    int Index() const;
    /// Moves the cursor to record `index` (from 0); an index outside the records is ignored.
    void MoveTo(int index);

    /// PRIMARYAGENT_LINKNO of the record; -1 when it has none.
    qint64 PrimaryAgentNo() const;
    /// BRANCH_LINKNO of the record; -1 when it has none.
    qint64 BranchNo() const;
    /// The record's profile (PROFILENO, else PROFILE_LINKNO) and res card (RESCARDNO, else RESCARD_LINKNO).
    MailerTarget Target() const;

private:
    qint64 keyOf(std::initializer_list<const char *> columns) const;

    std::unique_ptr<TdmMergeDocTempClient> m_query;
};
