/*
 * Sorts the loaded card programs into a code list and a description list per program kind. Kind is
 * the shared index: it selects both the stored type name and the pair of lists, so the enum and
 * the name table must keep the same order.
 */
#include "features/reference/client/tdmcardclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmcardserver.h"

#include <iterator>

namespace CardCols = ReferenceTables::CardCols;

namespace {

// The stored names of the program kinds, in the order of TdmCardClient::Kind; stored data, compared as
// written and never translated.
constexpr const char *CardKindNames[] = {
    "Credit Card",    "Frequent Flyer",
    "Hotel Program",  "Car Program",
    "Cruise Program", "Other",
    "Discount Card",
};
// Catches a kind added without a name, or the reverse, but not two names in the wrong order.
static_assert(std::size(CardKindNames) == std::size_t(TdmCardClient::Kind::Count));

} // namespace

TdmCardClient::TdmCardClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::Card)
{
}

TdmCardClient::~TdmCardClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmCardClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmCardServer>();
}

// Pass a real kind: Count is the number of kinds and lies one past the last name.
QString TdmCardClient::KindName(Kind kind)
{
    return QString::fromLatin1(CardKindNames[index(kind)]);
}

void TdmCardClient::RebuildLists()
{
    // Cleared before the active check, so a closed dataset leaves no old entries.
    for (KindLists &lists : m_lists) {
        lists.codes.clear();
        lists.descriptions.clear();
    }
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;
    const Field &type = rows.fieldByName(CardCols::CARDTYPE);
    const Field &code = rows.fieldByName(CardCols::CARDCODE);
    const Field &description = rows.fieldByName(CardCols::CARDDESC);
    for (int row = 0; row < rows.recordCount(); ++row) {
        const QString typeName = rows.valueAt(row, type).toString();
        for (std::size_t kind = 0; kind < m_lists.size(); ++kind) {
            // The comparison is exact: "Hotel Program" goes to index 2, while "hotel program"
            // matches no kind and the row is skipped.
            if (typeName != QLatin1String(CardKindNames[kind]))
                continue;
            m_lists[kind].codes.add(rows.valueAt(row, code).toString());
            m_lists[kind].descriptions.add(rows.valueAt(row, description).toString());
            break;
        }
    }
}
