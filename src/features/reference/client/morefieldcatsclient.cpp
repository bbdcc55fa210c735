#include "features/reference/client/morefieldcatsclient.h"

#include "data/dataset/field.h"
#include "data/tabledeclaration.h"
#include "platform/exception.h"

namespace {

// A NULL or non-numeric stored value reads as 0, which the category's setters clamp.
int storedCategoryNumber(const DataSet &rows, int row, const Field &field)
{
    bool ok = false;
    const int number = rows.valueAt(row, field).toString().trimmed().toInt(&ok);
    return ok ? number : 0;
}

// The item table's link to its category.
QString categoryLinkOf(const TableDecl &items)
{
    for (const ColumnDecl &column : items.columns) {
        if (column.kind == ColumnKind::Link)
            return column.columnName();
    }
    throw Exception(QStringLiteral("MoreFieldCatsClient: the table %1 has no category link").arg(items.tableName()));
}

} // namespace

MoreFieldCatsClient::MoreFieldCatsClient(TDMAppServerClient *ParamDMAppServerClient, const TableDecl &categories,
                                         const TableDecl &items, std::unique_ptr<TMoreFieldsCats> list)
    : LookupProviderClient(ParamDMAppServerClient, categories)
    , m_items(items)
    , m_categories(std::move(list))
{
}

MoreFieldCatsClient::~MoreFieldCatsClient()
{
    // The lists go before the item module, as they were built from it.
    m_itemLists.Clear();
    m_categories->Clear();
    m_itemsModule.reset();
}

LookupProviderClient &MoreFieldCatsClient::itemsModule()
{
    if (!m_itemsModule)
        m_itemsModule = makeItemsModule();
    return *m_itemsModule;
}

int MoreFieldCatsClient::InsertCategory()
{
    DataSet &main = GetMainQueryDataset();
    const int next = main.recordCount() + 1;
    main.append();
    main.fieldByName(KeyField()).setAsLargeInt(next);
    return next;
}

void MoreFieldCatsClient::RebuildLists()
{
    m_itemLists.Clear();
    m_categories->Clear();
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;

    LookupProviderClient &items = itemsModule();
    items.PrepareQuery();
    items.Load();

    const Field &category = rows.fieldByName(QStringLiteral("CATEGORY"));
    const Field &maxLength = rows.fieldByName(QStringLiteral("MAXLENGTH"));
    const Field &formatType = rows.fieldByName(QStringLiteral("FORMATTYPE"));
    const Field &isActive = rows.fieldByName(QStringLiteral("ISACTIVE"));
    const Field &key = rows.fieldByName(KeyField());
    for (int row = 0; row < rows.recordCount(); ++row) {
        const int catNo = int(rows.valueAt(row, key).toLongLong());
        std::unique_ptr<TMoreFieldsCat> cat = makeCategory(rows, row, catNo);
        cat->SetAccess(TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete);
        cat->SetCategoryName(rows.valueAt(row, category).toString());
        cat->SetMaxLength(storedCategoryNumber(rows, row, maxLength));
        cat->SetFormatType(storedCategoryNumber(rows, row, formatType));
        cat->SetIsActive(rows.valueAt(row, isActive).toString() == QLatin1String("Y"));
        m_categories->Add(std::move(cat));
        m_itemLists.Add(catNo);
    }

    // One pass over the items: each goes to its category's list, found by number.
    DataSet &itemRows = items.GetMainQueryDataset();
    if (!itemRows.isActive())
        return;
    const Field &link = itemRows.fieldByName(categoryLinkOf(m_items));
    const Field &value = itemRows.fieldByName(QStringLiteral("ITEMVALUE"));
    for (int row = 0; row < itemRows.recordCount(); ++row) {
        if (LookupList *list = m_itemLists.ItemsOf(int(itemRows.valueAt(row, link).toLongLong())))
            list->add(itemRows.valueAt(row, value).toString());
    }
}
