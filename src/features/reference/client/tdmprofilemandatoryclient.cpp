/*
 * Translates between stored rows and the in-memory rule sets, one per profile type. Each main row
 * holds a type letter, the field flags and two nested datasets with the marketing and more-field
 * rules; those follow the main dataset's current row, so loading and saving both position the main
 * row before touching them. LoadProfileMandatory fills the rule sets, SaveProfMandatory puts one
 * set back into the datasets, and ApplyProfMandatory sends the pending changes and loads again.
 */
#include "features/reference/client/tdmprofilemandatoryclient.h"

#include "data/dataset/field.h"
#include "features/reference/client/savechanges.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmprofilemandatoryserver.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace MoreFieldMandatoryCols = ReferenceTables::MoreFieldMandatoryCols;

namespace MarkMandatoryCols = ReferenceTables::MarkMandatoryCols;
namespace ProfMandatoryCols = ReferenceTables::ProfMandatoryCols;

namespace {

const QString MarkNested = QStringLiteral("MarkMandatoryQuery");
const QString MoreFieldNested = QStringLiteral("MoreFieldMandatoryQuery");
const QString MainKey = ProfMandatoryCols::PROFMANDATORYNO;
const QString TypeColumn = ProfMandatoryCols::PROFILETYPE_LINKCODE;
const QString RuleLink = QStringLiteral("PROFMANDATORY_LINKNO");
const QString RuleValue = QStringLiteral("CODEVALUE");

// The position of a letter is the ordinal of its TProfType minus 1: 'C' at index 1 stands for
// ordinal 2. The order must stay in step with the enumeration, as both conversions rely on it.
const char TypeLetters[] = "ICVSAO";

QString invalidProfileType(const QString &what)
{
    return u'"' + what + u'"'
        + QCoreApplication::translate("TdmProfileMandatoryClient", " is an invalid profile type.");
}

/**
 * Makes the nested rows of `rows` match `rules`: rows of categories no rule
 * names are deleted, the first row of each rule's category is edited (or a
 * row added) to hold the rule.
 */
void writeListRules(DataSet &rows, const TMandatoryFieldList &rules, const QString &keyColumn,
                    const QString &categoryColumn, bool withCount, qint64 ruleKey)
{
    // Deletes first, then edits or adds. With rows for categories 3 and 5 and rules for 5 and 8,
    // row 3 is deleted, row 5 is edited and a row for 8 is appended.
    rows.first();
    while (!rows.eof()) {
        // After a deletion the next row becomes the current one, so the loop advances only past
        // rows it keeps; an extra next() would skip a row unchecked.
        if (rules.FindFieldNo(rows.fieldByName(categoryColumn).asInteger()))
            rows.next();
        else
            rows.deleteRow();
    }
    for (int i = 0; i < rules.Count(); ++i) {
        const TMandatoryField &rule = rules.GetItem(i);
        if (rows.locate(categoryColumn, {qint64(rule.FieldNo())})) {
            rows.edit();
        } else {
            rows.append();
            // A new row gets a temporary key and a link to the key of its main row; an existing
            // row keeps both.
            rows.fieldByName(keyColumn).setAsLargeInt(GetNextTempRecNo());
            rows.fieldByName(RuleLink).setAsLargeInt(ruleKey);
        }
        rows.fieldByName(categoryColumn).setAsLargeInt(rule.FieldNo());
        if (withCount)
            rows.fieldByName(MarkMandatoryCols::CODECOUNT).setAsInteger(1);
        rows.fieldByName(RuleValue).setAsString(rule.OpType());
        rows.post();
    }
}

} // namespace

TdmProfileMandatoryClient::TdmProfileMandatoryClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::ProfMandatory)
{
    // Slot i holds the rule set of ordinal i + 1. The objects are created once and only refilled
    // by a load, so references from GetProfMandatory remain valid for the life of this client.
    for (std::size_t i = 0; i < m_rules.size(); ++i)
        m_rules[i] = std::make_unique<TProfManditoryField>(TProfType(int(i) + 1));
}

TdmProfileMandatoryClient::~TdmProfileMandatoryClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmProfileMandatoryClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmProfileMandatoryServer>();
}

TProfManditoryField &TdmProfileMandatoryClient::GetProfMandatory(TProfType aProfType)
{
    const int index = int(aProfType) - 1;
    // Ordinal 0 gives index -1 and ordinal 7 gives index 6; both fall outside the six slots and
    // raise.
    if (index < 0 || index >= int(m_rules.size()))
        throw Exception(invalidProfileType(QString::number(int(aProfType))));
    return *m_rules[std::size_t(index)];
}

QString TdmProfileMandatoryClient::ProfTypeToCode(TProfType aProfType)
{
    const int index = int(aProfType) - 1;
    if (index < 0 || index >= 6)
        throw Exception(invalidProfileType(QString::number(int(aProfType))));
    return QString(QLatin1Char(TypeLetters[index]));
}

std::optional<TProfType> TdmProfileMandatoryClient::ProfTypeOfCode(const QString &Code)
{
    for (int i = 0; i < 6; ++i) {
        // Compares the whole text, so "i", "IC" and an empty text match no letter.
        if (Code == QLatin1Char(TypeLetters[i]))
            return TProfType(i + 1);
    }
    return std::nullopt;
}

TProfType TdmProfileMandatoryClient::CodeToProfType(const QString &Code)
{
    if (const std::optional<TProfType> type = ProfTypeOfCode(Code))
        return *type;
    throw Exception(invalidProfileType(Code));
}

// Attaches the two nested datasets to the fields of the open main dataset. Each load calls this
// before it reads any list rules.
void TdmProfileMandatoryClient::bindNestedRules()
{
    DataSet &rows = GetMainQueryDataset();
    m_markMandatory.setDataSetField(&rows.fieldByName(MarkNested));
    m_moreFieldMandatory.setDataSetField(&rows.fieldByName(MoreFieldNested));
}

void TdmProfileMandatoryClient::LoadProfileMandatory()
{
    Load();
    // A type whose row is gone reads empty after a reload.
    for (const auto &rules : m_rules)
        rules->Reset();
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;
    bindNestedRules();
    // The edition is asked for at every load, so a change of it takes effect with the next one.
    const TCountryCodeType edition = m_edition ? m_edition() : TCountryCodeType::Ver_unknown;
    const bool misc1 = edition == TCountryCodeType::Ver_Australia || edition == TCountryCodeType::Ver_AMEA;
    const bool misc2 = edition == TCountryCodeType::Ver_Australia;
    const auto &fields = TProfManditoryField::Fields();
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString code = rows.fieldByName(TypeColumn).asString().trimmed();
        if (code.isEmpty())
            continue;
        // An unknown letter raises here, in the middle of the load: types read before it are
        // filled, the remaining ones stay empty from the reset above.
        TProfManditoryField &rules = GetProfMandatory(CodeToProfType(code));
        // Should two rows carry the same letter, this second reset makes the later row replace the
        // earlier one instead of adding its list rules to it.
        rules.Reset();
        rules.SetProfManNo(rows.fieldByName(MainKey).asLargeInt());
        for (std::size_t i = 0; i < fields.size(); ++i)
            rules.SetFlag(ProfField(i), rows.fieldByName(fields[i].column).asString());
        // Must follow the loop that copies the flags, because that loop also copies the stored
        // values of both Misc fields.
        if (!misc1)
            rules.SetFlag(ProfField::Misc1, {});
        if (!misc2)
            rules.SetFlag(ProfField::Misc2, {});
        for (m_markMandatory.first(); !m_markMandatory.eof(); m_markMandatory.next()) {
            rules.Marketing().Add(m_markMandatory.fieldByName(MarkMandatoryCols::CATEGORY_LINKNO).asInteger(),
                                  m_markMandatory.fieldByName(RuleValue).asString());
        }
        for (m_moreFieldMandatory.first(); !m_moreFieldMandatory.eof(); m_moreFieldMandatory.next()) {
            const Field &category = m_moreFieldMandatory.fieldByName(MoreFieldMandatoryCols::MOREFIELDCAT_LINKNO);
            rules.MoreFields().Add(category.asInteger(), m_moreFieldMandatory.fieldByName(RuleValue).asString());
        }
    }
    // Returns to the first row, and the nested datasets go with it.
    rows.first();
}

void TdmProfileMandatoryClient::SaveProfMandatory(const TProfManditoryField &M)
{
    // Converting the type first means an unsupported one raises before any row is touched.
    const QString code = ProfTypeToCode(M.ProfType());
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        LoadProfileMandatory();
    bool found = false;
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName(TypeColumn).asString().trimmed() == code) {
            found = true;
            // Leaves the loop with the matching row current, which is the row that is then edited.
            break;
        }
    }
    if (found) {
        rows.edit();
    } else {
        rows.append();
        rows.fieldByName(MainKey).setAsLargeInt(GetNextTempRecNo());
    }
    rows.fieldByName(ProfMandatoryCols::BRANCH_LINKNO).clear();
    rows.fieldByName(TypeColumn).setAsString(code);
    const auto &fields = TProfManditoryField::Fields();
    // The index i serves both as the ProfField value and as the position in Fields(), so the two
    // must keep the same order.
    for (std::size_t i = 0; i < fields.size(); ++i)
        rows.fieldByName(fields[i].column).setAsString(M.Flag(ProfField(i)));
    rows.fieldByName(ProfMandatoryCols::APPTYPE_LINKNO).setAsLargeInt(2000);
    rows.post();
    // The key is read after the post, whether the row was found or added, and the list rules below
    // are linked to it. The main dataset has to stay on this row until both lists are written.
    const qint64 ruleKey = rows.fieldByName(MainKey).asLargeInt();
    writeListRules(m_markMandatory, M.Marketing(), MarkMandatoryCols::MARKMANDATORYNO,
                   MarkMandatoryCols::CATEGORY_LINKNO, true, ruleKey);
    writeListRules(m_moreFieldMandatory, M.MoreFields(), MoreFieldMandatoryCols::MOREFIELDMANDATORYNO,
                   MoreFieldMandatoryCols::MOREFIELDCAT_LINKNO, false, ruleKey);
}

void TdmProfileMandatoryClient::ApplyProfMandatory()
{
    // Only the sending is inside the try: an error in the reload below is not reported as a failed
    // save. When sending fails, the throw skips the reload, which would otherwise replace the
    // pending changes.
    try {
        RunDSMethod(QStringLiteral("TdmProfileMandatoryClient.ApplyProfMandatory"), [this] { ApplyProviderUpdates(); },
                    Repeat::Never);
    } catch (const std::exception &error) {
        throw SaveChangesFailure(error);
    }
    PrepareQuery();
    LoadProfileMandatory();
}
