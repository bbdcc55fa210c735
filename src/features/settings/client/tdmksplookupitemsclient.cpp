/*
 * Turns the lookup categories and their nested items into sorted in-memory lists, and answers
 * questions about a category from its row. LoadKSPLookupItems empties everything, runs the query
 * and has rebuildLists fill all lists in one pass. ListDefs steers that pass: it ties each list id
 * to a category number and a kind. The insert methods change only the datasets, so new rows reach
 * the lists with the next load.
 */
#include "features/settings/client/tdmksplookupitemsclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"

#include <QMultiHash>

#include <iterator>

namespace KSPLookupCatCols = ReferenceTables::KSPLookupCatCols;
namespace KSPLookupItemCols = ReferenceTables::KSPLookupItemCols;

namespace {

// Unique lists get their sorting and duplicate rule in clearLists, before any text arrives; Plain
// and Numbered ones are sorted at the end of rebuildLists. Only Numbered lists carry item keys;
// the other two carry 0.
enum class ListKind { Plain, Unique, Numbered };

struct ListDef
{
    // Compared with the KSPLookupCatNo of each category row; it is not the list's position.
    qint64 category;
    ListKind kind;
};

// By list, in the order of the list ids.
constexpr ListDef ListDefs[] = {
    {6, ListKind::Plain},     {16, ListKind::Plain},    {15, ListKind::Plain},    {23, ListKind::Unique},
    {17, ListKind::Unique},   {2, ListKind::Unique},    {1, ListKind::Plain},     {31, ListKind::Numbered},
    {46, ListKind::Numbered}, {18, ListKind::Plain},    {25, ListKind::Unique},   {4, ListKind::Unique},
    {26, ListKind::Unique},   {21, ListKind::Plain},    {24, ListKind::Unique},   {19, ListKind::Plain},
    {10, ListKind::Plain},    {9, ListKind::Plain},     {11, ListKind::Plain},    {7, ListKind::Unique},
    {49, ListKind::Plain},    {8, ListKind::Plain},     {53, ListKind::Plain},    {50, ListKind::Plain},
    {3, ListKind::Plain},     {13, ListKind::Plain},    {12, ListKind::Plain},    {14, ListKind::Plain},
    {20, ListKind::Plain},    {30, ListKind::Numbered}, {28, ListKind::Numbered}, {47, ListKind::Plain},
    {29, ListKind::Numbered}, {5, ListKind::Plain},     {51, ListKind::Plain},
};

const QString CategoryKey = KSPLookupCatCols::KSPLookupCatNo;
const QString ItemKey = KSPLookupItemCols::KSPLookupItemNo;
const QString ItemValue = KSPLookupItemCols::ItemValue;

/// The title of a stored colour text "#rrggbb;title"; empty unless ";" follows the six digits.
QString colorTitle(const QString &itemValue)
{
    // For "#ff0000;Red" the first semicolon is at index 7, so the title is "Red". In "#fff;Red" it
    // is at index 4, and without one indexOf gives -1; both yield an empty title.
    return itemValue.indexOf(u';') == 7 ? itemValue.mid(8) : QString();
}

} // namespace

TdmKSPLookupItemsClient::TdmKSPLookupItemsClient(TDMAppServerClient *ParamDMAppServerClient)
    : TdmLocalLookupItem(ParamDMAppServerClient)
    , m_categoryRows(CategoryKey)
{
    // This catches a list added on one side only. It can't catch a wrong order: two swapped
    // entries still compile and fill each other's lists, so ListDefs and ListId must be changed
    // together.
    static_assert(std::size(ListDefs) == size_t(ListCount));
    clearLists();
}

TdmKSPLookupItemsClient::~TdmKSPLookupItemsClient() = default;

void TdmKSPLookupItemsClient::clearLists()
{
    for (int id = 0; id < ListCount; ++id) {
        LookupList &list = m_lists[size_t(id)];
        // Assigning a new list drops the texts and the settings alike, which is why the Unique
        // settings are applied again on each clear.
        list = LookupList(Qt::CaseInsensitive);
        if (ListDefs[id].kind == ListKind::Unique) {
            list.setSorted(true);
            list.setDuplicates(LookupList::Duplicates::Ignore);
        }
    }
    m_profileColors.clear();
    m_categoryRows.clear();
}

void TdmKSPLookupItemsClient::LoadKSPLookupItems()
{
    // Clearing comes before the query, so a failure leaves no texts from the earlier load.
    clearLists();
    try {
        RunQuery();
    } catch (...) {
        // Rows of an earlier load must not answer look-ups after a failed one.
        LookupItemCDS().setDataSetField(nullptr);
        MainCDS().close();
        throw;
    }
    rebuildLists();
}

void TdmKSPLookupItemsClient::rebuildLists()
{
    DataSet &categories = MainCDS();
    if (!categories.isActive())
        return;
    // Maps a category number to the ids of its lists, so the walk below needs no search through
    // ListDefs and would also serve several lists sharing one category.
    QMultiHash<qint64, int> listsByCategory;
    for (int id = 0; id < ListCount; ++id) {
        listsByCategory.insert(ListDefs[id].category, id);
        // The empty text sorts ahead of the item texts, so this entry is still first after the
        // final sort.
        if (ListDefs[id].kind == ListKind::Numbered)
            m_lists[size_t(id)].add(QString(), -1);
    }

    // One walk over every category's items fills all lists.
    DataSet items;
    categories.disableControls();
    try {
        for (categories.first(); !categories.eof(); categories.next()) {
            const qint64 category = categories.fieldByName(CategoryKey).asLargeInt();
            const QList<int> ids = listsByCategory.values(category);
            const bool colors = category == ProfileColorCategory;
            // Category 48 has no entry in ListDefs; without the colour test it would be skipped
            // here and the colour list would stay empty.
            if (ids.isEmpty() && !colors)
                continue;
            items.setDataSetField(&categories.fieldByName(ItemsField));
            // Looked up again for each category, after the items are bound to that category's
            // nested field.
            const Field &value = items.fieldByName(ItemValue);
            const Field &key = items.fieldByName(ItemKey);
            for (items.first(); !items.eof(); items.next()) {
                if (colors)
                    m_profileColors.add(value.asString(), key.asLargeInt());
                for (int id : ids)
                    m_lists[size_t(id)].add(value.asString(),
                                            ListDefs[id].kind == ListKind::Numbered ? key.asLargeInt() : 0);
            }
            items.setDataSetField(nullptr);
        }
    } catch (...) {
        // Unbinding and enabling the controls again must also happen on failure, as the
        // disableControls call above needs its counterpart on both paths.
        items.setDataSetField(nullptr);
        categories.enableControls();
        throw;
    }
    categories.first();
    categories.enableControls();
    // Unique lists are already in order. The colour list is not part of m_lists and so keeps its
    // item order.
    for (LookupList &list : m_lists) {
        if (!list.isSorted())
            list.sort();
    }
}

bool TdmKSPLookupItemsClient::GetKSPLookupCatIsFreeFlow(qint64 CatID)
{
    const int row = m_categoryRows.find(MainCDS(), CatID);
    if (row < 0)
        return false;
    DataSet &categories = MainCDS();
    return categories.valueAt(row, categories.fieldByName(KSPLookupCatCols::IsFreeFlow)).toString()
        == QLatin1String("Y");
}

int TdmKSPLookupItemsClient::GetKSPLookupCatMaxLen(qint64 CatID)
{
    const int row = m_categoryRows.find(MainCDS(), CatID);
    if (row < 0)
        return -1;
    DataSet &categories = MainCDS();
    const QVariant maxLen = categories.valueAt(row, categories.fieldByName(KSPLookupCatCols::MaxLen));
    // A category without a stored length gives 0, distinct from the -1 for an unknown one.
    // InsertKSPLookupCategory sets no MaxLen.
    return maxLen.isNull() ? 0 : maxLen.toInt();
}

qint64 TdmKSPLookupItemsClient::InsertKSPLookupItem()
{
    return AppendRowWithTempKey(LookupItemCDS(), ItemKey);
}

void TdmKSPLookupItemsClient::InsertKSPLookupCategory(qint64 CatID, const QString &description)
{
    DataSet &categories = MainCDS();
    categories.append();
    // The caller supplies the real category number here, whereas InsertKSPLookupItem hands out a
    // temporary key.
    categories.fieldByName(KSPLookupCatCols::KSPLookupCatNo).setAsLargeInt(CatID);
    categories.fieldByName(KSPLookupCatCols::Description).setAsString(description);
    categories.fieldByName(KSPLookupCatCols::IsFreeFlow).setAsString(QStringLiteral("Y"));
    categories.post();
}

NumberedTextList TdmKSPLookupItemsClient::profileColors() const
{
    NumberedTextList colors;
    colors.reserve(m_profileColors.count());
    // A colour text without a readable title still gets an entry, with an empty title and its item
    // number, so positions match ProfileColorList.
    for (const LookupList::Item &item : m_profileColors)
        colors.append({colorTitle(item.text), item.object});
    return colors;
}
