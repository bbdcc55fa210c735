/*
 * Runs the document-merge query and keeps the cursor over its rows, one row for each letter.
 * KindsOf searches the letter's text for field names, and Prepare hands the groups found, together
 * with the chosen inputs, to the query. The methods that read keys take them from the record under
 * the cursor, so MoveTo decides which letter they speak of. Callers count letters from 0, while
 * the data set numbers its records from 1.
 */
#include "features/templates/ui/doceditor/documentmergerecords.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/merge/client/mergefieldvalue.h"
#include "features/merge/client/tdmmergedoctempclient.h"
#include "features/templates/ui/doceditor/documentmergeinputs.h"

namespace {

/// The fixed English address texts of one owner ("Primary", "Bill To", "Ship To").
QStringList addressTexts(const QString &owner)
{
    // For "Bill To" the list runs from "Bill To AddrLine1" to "Bill To Country".
    QStringList texts;
    for (const char *part : {"AddrLine1", "AddrLine2", "Apt/Suite", "Zip Code", "Zip", "City", "State", "Country"})
        texts << owner + u' ' + QLatin1String(part);
    return texts;
}

bool mentionsAny(const QString &text, const QStringList &words)
{
    // A case-sensitive search for substrings: "Primary Zip" is also found inside "Primary Zip
    // Code".
    for (const QString &word : words) {
        if (text.contains(word))
            return true;
    }
    return false;
}

} // namespace

DocumentMergeRecords::DocumentMergeRecords(TDMAppServerClient *connection)
    : m_query(CreateClientDM<TdmMergeDocTempClient>(connection))
{
}

DocumentMergeRecords::~DocumentMergeRecords() = default;

DocumentMergeRecords::FieldKinds DocumentMergeRecords::KindsOf(const QString &letterText,
                                                               const DocTempFuncs::MergeFieldLists &fields)
{
    FieldKinds kinds;
    kinds.travelers = mentionsAny(letterText, {QStringLiteral("Fam/Emp"), QStringLiteral("Traveler/Contact")});
    // Ordinary words count as well: "Phone us" in the letter sets the flag though no field stands
    // there.
    kinds.phone = letterText.contains(u"Phone");
    kinds.fax = letterText.contains(u"FAX");
    kinds.email = mentionsAny(letterText, {QStringLiteral("E-mail"), QStringLiteral("Email")});
    // The edition's own words for zip code, city and state come from its catalogue.
    struct Owner
    {
        const char *keyPrefix;
        QString text;
        // A pointer to member, so that one loop can set a different flag for each owner.
        bool FieldKinds::*flag;
    };
    const Owner owners[] = {{"PRIMARY_", QStringLiteral("Primary"), &FieldKinds::primaryAddress},
                            {"BILLTO_", QStringLiteral("Bill To"), &FieldKinds::billToAddress},
                            {"SHIPTO_", QStringLiteral("Ship To"), &FieldKinds::shipToAddress}};
    for (const Owner &owner : owners) {
        QStringList texts = addressTexts(owner.text);
        for (qsizetype i = 0; i < fields.keys.size(); ++i) {
            // Both tests are needed: the prefix picks the owner, and IsAddressMergeKey drops that
            // owner's fields that are not part of an address.
            if (!fields.keys[i].startsWith(QLatin1String(owner.keyPrefix)) || !DocTempFuncs::IsAddressMergeKey(fields.keys[i]))
                continue;
            // The lists run in parallel by index; value() gives an empty string where names is the
            // shorter one.
            texts << fields.names.value(i);
            if (i < fields.displayNames.size())
                texts << fields.displayNames[i];
        }
        // Each text contains the empty string, so a single blank name would switch the group on
        // for every letter.
        texts.removeAll(QString());
        kinds.*owner.flag = mentionsAny(letterText, texts);
    }
    return kinds;
}

int DocumentMergeRecords::Prepare(const DocumentMergeInputs &inputs, const FieldKinds &kinds)
{
    TdmMergeDocTempClient &query = *m_query;
    // The query object lives on from merge to merge, so the settings are passed again on each run;
    // otherwise those of the last merge would remain.
    query.SetSortBy(inputs.SortBy);
    query.SetCurrentGrid(inputs.CurrentGrid);
    query.SetCurrentQuery(inputs.CurrentQuery, inputs.CurrentQuerySql);
    query.SetIsCurrentView(inputs.IsCurrentView);
    query.SetSingleProfileOnly(inputs.IsSingleProf);
    query.SetWithTrvlr(kinds.travelers);
    query.SetWithPhone(kinds.phone);
    query.SetWithFax(kinds.fax);
    query.SetWithEmail(kinds.email);
    query.SetProfileNo(inputs.SingleProfNo);
    query.SetPassNoList(inputs.PassNoList);
    query.SetIncMarkPermitOnly(inputs.IncMarkPermitOnly);
    query.SetWithPrimAddr(kinds.primaryAddress);
    query.SetWithBillAddr(kinds.billToAddress);
    query.SetWithShipAddr(kinds.shipToAddress);
    query.SetIncludeRescard(inputs.IncludeRescard);
    // Builds on the settings above, which must be in place before the call.
    const int total = query.PrepareDocTempQuery(inputs.IsRequery, inputs.MergeToQuery);
    if (query.MainQuery().isActive())
        query.MainQuery().first();
    return total;
}

int DocumentMergeRecords::Count() const
{
    const DataSet &rows = m_query->MainQuery();
    return rows.isActive() ? rows.recordCount() : 0;
}

const DataSet &DocumentMergeRecords::Record() const
{
    return m_query->MainQuery();
}

int DocumentMergeRecords::Index() const
{
    // The third record has recNo 3 and gives 2.
    return Count() > 0 ? m_query->MainQuery().recNo() - 1 : -1;
}

void DocumentMergeRecords::MoveTo(int index)
{
    // With 5 records, index 4 becomes record number 5, while index 5 leaves the cursor where it
    // is.
    if (index >= 0 && index < Count())
        m_query->MainQuery().setRecNo(index + 1);
}

qint64 DocumentMergeRecords::keyOf(std::initializer_list<const char *> columns) const
{
    if (Count() == 0)
        return -1;
    // The first column that exists and holds a value wins. With PROFILENO null and PROFILE_LINKNO
    // 42, the list {PROFILENO, PROFILE_LINKNO} gives 42; a column the result does not have is
    // passed over.
    for (const char *column : columns) {
        const Field *field = Record().findField(QLatin1String(column));
        if (field && !field->isNull() && !field->asString().isEmpty())
            return field->asLargeInt();
    }
    return -1;
}

qint64 DocumentMergeRecords::PrimaryAgentNo() const
{
    return keyOf({"PRIMARYAGENT_LINKNO"});
}

qint64 DocumentMergeRecords::BranchNo() const
{
    return keyOf({"BRANCH_LINKNO"});
}

MailerTarget DocumentMergeRecords::Target() const
{
    return {keyOf({"PROFILENO", "PROFILE_LINKNO"}), keyOf({"RESCARDNO", "RESCARD_LINKNO"})};
}
