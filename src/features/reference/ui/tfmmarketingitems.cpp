/*
 * Lists the marketing codes with their category names and edits them in the codes client's
 * dataset. A code row stores only its category's number; the name is looked up in the categories
 * client's list whenever it is shown, so both clients are required and have to outlive the window.
 * Methods that change something work on the dataset's current row, post, and call SetDataChanged;
 * ApplyChanges later passes the posted rows on. Order rests on two numbers in each row, CatSortNo
 * for the category and CodeSortNo for the code, which move and sortCategory rewrite.
 */
#include "features/reference/ui/tfmmarketingitems.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/formattabargs.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/ui/categoryformattypes.h"
#include "features/reference/ui/lookupsidebuttons.h"
#include "features/reference/ui/tfmmarkitem.h"
#include "ui/datagrid.h"
#include "ui/datasettablemodel.h"
#include "ui/messagepresenter.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

#include <algorithm>
#include <utility>

namespace CodeCols = ReferenceTables::MarketingCodeCols;

TfmMarketingItems::TfmMarketingItems(const Sources &sources, QWidget *parent)
    : TfmBaseLookup(parent, sources.syncCopy)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmMarketingItems"));
    setWindowTitle(tr("Marketing Codes"));
    setSizeGripEnabled(true);
    m_up = AddLookupSideButton(*this, tr("Up"), QStringLiteral("btnUp"));
    m_down = AddLookupSideButton(*this, tr("Down"), QStringLiteral("btnDown"));
    m_sort = AddLookupSideButton(*this, tr("sort"), QStringLiteral("btnSort"));
    connect(m_up, &QPushButton::clicked, this, [this] { move(true); });
    connect(m_down, &QPushButton::clicked, this, [this] { move(false); });
    connect(m_sort, &QPushButton::clicked, this, &TfmMarketingItems::sortCategory);
    SetUpDataGrid(grdLookup(), codes());
    resize(640, 520);
    // This comes after resize so that a stored size replaces the default one. m_sources is already
    // set by now, which GetFormStateRegKey needs.
    LoadFormState();
}

TfmMarketingItems::~TfmMarketingItems()
{
    // Saving belongs in this destructor: once it has finished, m_sources is gone and a virtual
    // call no longer reaches this class's GetFormStateRegKey.
    SaveFormState();
    CategoryFormatTypes::ReleaseColumns(codes());
}

DataSet &TfmMarketingItems::codes() const
{
    return m_sources.codes->GetMainQueryDataset();
}

void TfmMarketingItems::showEvent(QShowEvent *event)
{
    TfmBaseLookup::showEvent(event);
    if (!event->spontaneous() && SyncCopy()) {
        for (QPushButton *button : {m_up, m_down, m_sort})
            button->setEnabled(false);
    }
}

QString TfmMarketingItems::categoryName(qint64 category) const
{
    TMarkCatList &categories = m_sources.categories->MarketingCategories();
    const int index = categories.IndexOfCatNo(category);
    // An unknown category number gives an empty name, not an error.
    return index < 0 ? QString() : categories.CatNames(index);
}

void TfmMarketingItems::LoadData()
{
    TfmBaseLookup::LoadData();
    m_sources.codes->PrepareQuery();
    m_sources.codes->LoadMarketingCodes();
    m_sources.categories->PrepareQuery();
    m_sources.categories->LoadMarketingCategories();
    setUpColumns();
}

void TfmMarketingItems::setUpColumns()
{
    DataSet &rows = codes();
    if (!rows.isActive())
        return;
    for (int i = 0; i < rows.fieldCount(); ++i)
        rows.field(i).setVisible(false);
    Field &category = rows.fieldByName(CodeCols::Category_LinkNo);
    category.setDisplayLabel(tr("Category"));
    category.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    category.setDisplayWidth(20);
    // The category comes first so that it is grid column 0, which the width set at the end of this
    // method counts on.
    category.setIndex(0);
    category.setVisible(true);
    TdmMarketingCategoriesClient *categories = m_sources.categories;
    // The handler sits on a field of the client's dataset, so it captures the categories client
    // and not the window. The list is fetched at each call, so names follow a reload. A null or
    // unknown number shows as blank.
    category.setOnGetText([categories](const Field &sender, QString &text, bool) {
        TMarkCatList &list = categories->MarketingCategories();
        const int index = sender.isNull() ? -1 : list.IndexOfCatNo(sender.asLargeInt());
        text = index < 0 ? QString() : list.CatNames(index);
    });
    Field &code = rows.fieldByName(CodeCols::CodeValue);
    code.setDisplayLabel(tr("Marketing Code"));
    code.setVisible(true);
    Field &partner = rows.fieldByName(CodeCols::MergeCode);
    partner.setDisplayLabel(tr("Marketing Partner ID"));
    partner.setVisible(true);
    if (auto *model = qobject_cast<DataSetTableModel *>(grdLookup()->model()))
        model->refresh();
    // Widths are set after the refresh, when the model has the new columns. They follow the grid's
    // font: about 22 average characters for the category and 40 for the code.
    grdLookup()->setColumnWidth(0, grdLookup()->fontMetrics().averageCharWidth() * 22);
    grdLookup()->setColumnWidth(1, grdLookup()->fontMetrics().averageCharWidth() * 40);
}

void TfmMarketingItems::AddRecord()
{
    TMarkCatList &categories = m_sources.categories->MarketingCategories();
    // Every new code is linked to a category, so with an empty list the dialog would have nothing
    // to offer.
    if (categories.Count() == 0) {
        MessagePresenter::instance().showInformation(
            this, tr("There is no marketing category yet. Add the category in Marketing Categories first."));
        return;
    }
    TfmMarkItem dialog(this);
    dialog.LoadMarketingCategories(categories);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const qint64 category = dialog.GetCatNo();
    DataSet &rows = codes();
    m_sources.codes->InsertMarketingCode();
    rows.fieldByName(CodeCols::Category_LinkNo).setAsLargeInt(category);
    rows.fieldByName(CodeCols::CodeValue).setAsString(dialog.edItem->text());
    rows.fieldByName(CodeCols::MergeCode).setAsString(dialog.edMCode->text());
    rows.fieldByName(CodeCols::CodeSortNo).setAsLargeInt(m_sources.codes->MarketingList().GetNextMaxCodeSortNo());
    // The row carries its own copy of the category's sort number. For a category with sort number
    // 4 it gets 4, and 0 if the number is not in the list.
    const int index = categories.IndexOfCatNo(category);
    rows.fieldByName(CodeCols::CatSortNo).setAsLargeInt(index < 0 ? 0 : categories.SortNos(index));
    rows.post();
    SetDataChanged(true);
}

// The names are read from the current row, so the cursor has to stand on the code in question.
QString TfmMarketingItems::usedByProfilesText(qint64 count, const QString &question) const
{
    DataSet &rows = codes();
    return QString::number(count) + u' ' + tr("Profiles have marketing code") + QStringLiteral(" [")
        + categoryName(rows.fieldByName(CodeCols::Category_LinkNo).asLargeInt()) + u'/'
        + rows.fieldByName(CodeCols::CodeValue).asString() + QStringLiteral("].") + u'\n' + question;
}

void TfmMarketingItems::ModifyRecord()
{
    DataSet &rows = codes();
    if (!rows.isActive() || rows.isEmpty())
        return;
    TMarkCatList &categories = m_sources.categories->MarketingCategories();
    TfmMarkItem dialog(this);
    dialog.LoadMarketingCategories(categories);
    // The list index can serve as the combo index because LoadMarketingCategories adds one entry
    // per category in list order. An unknown category gives -1, which selects nothing.
    dialog.cbNumber->setCurrentIndex(categories.IndexOfCatNo(rows.fieldByName(CodeCols::Category_LinkNo).asLargeInt()));
    dialog.edItem->setText(rows.fieldByName(CodeCols::CodeValue).asString());
    dialog.edMCode->setText(rows.fieldByName(CodeCols::MergeCode).asString());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The use is checked after the dialog and before edit(), so answering No drops what was typed
    // and leaves the row as it was.
    const qint64 users = m_sources.codes->NumberOfProfilesUsingCode(rows.fieldByName(CodeCols::CodeNo).asLargeInt());
    if (users > 0
        && !MessagePresenter::instance().askYesNo(this, usedByProfilesText(users, tr("Update marketing code?"))))
        return;
    rows.edit();
    rows.fieldByName(CodeCols::Category_LinkNo).setAsLargeInt(dialog.GetCatNo());
    rows.fieldByName(CodeCols::CodeValue).setAsString(dialog.edItem->text());
    rows.fieldByName(CodeCols::MergeCode).setAsString(dialog.edMCode->text());
    rows.post();
    SetDataChanged(true);
}

void TfmMarketingItems::DeleteRecord()
{
    DataSet &rows = codes();
    if (!rows.isActive() || rows.isEmpty())
        return;
    MessagePresenter &messages = MessagePresenter::instance();
    const QString question = tr("Delete marketing code?");
    if (!messages.askYesNo(this, question))
        return;
    // A code in use takes two confirmations: the plain question first, then the same question with
    // the number of profiles in front of it.
    const qint64 users = m_sources.codes->NumberOfProfilesUsingCode(rows.fieldByName(CodeCols::CodeNo).asLargeInt());
    if (users > 0 && !messages.askYesNo(this, usedByProfilesText(users, question)))
        return;
    rows.deleteRow();
    SetDataChanged(true);
}

void TfmMarketingItems::move(bool up)
{
    DataSet &rows = codes();
    if (!rows.isActive() || rows.isEmpty())
        return;
    if ((up && rows.recNo() <= 1) || (!up && rows.recNo() >= rows.recordCount()))
        return;
    const LookupBusyCursor busy;
    struct Place
    {
        qint64 code;
        qint64 category;
        qint64 sortNo;
        qint64 catSortNo;
    };
    // Takes a full copy of the current row's key and place, so the values outlast the cursor's
    // moves and the first write.
    const auto placeHere = [&rows] {
        return Place{rows.fieldByName(CodeCols::CodeNo).asLargeInt(), rows.fieldByName(CodeCols::Category_LinkNo).asLargeInt(),
                     rows.fieldByName(CodeCols::CodeSortNo).asLargeInt(),
                     rows.fieldByName(CodeCols::CatSortNo).asLargeInt()};
    };
    const Place own = placeHere();
    // The code's text is read before the step, because afterwards the current row is the
    // neighbour.
    const QString value = rows.fieldByName(CodeCols::CodeValue).asString();
    if (up)
        rows.prior();
    else
        rows.next();
    const Place other = placeHere();
    if (own.category != other.category) {
        const QString question = FormatTabArgs(
            tr("Do you want to move marketing item %1 from category %2 to category %3?"),
            value + u'\t' + categoryName(own.category) + u'\t' + categoryName(other.category));
        if (!MessagePresenter::instance().askYesNo(this, question)) {
            QApplication::beep();
            // The step has already moved the cursor to the neighbour, so a refusal has to bring it
            // back to the chosen code.
            rows.locate(CodeCols::CodeNo.toString(), {own.code});
            return;
        }
    }
    // Each row takes the other's place: its category (and the category's order) and its sort number.
    const auto write = [&rows](qint64 code, const Place &place) {
        // The key is used only to find the row and is not rewritten, so profiles that refer to a
        // code by its number keep it.
        rows.locate(CodeCols::CodeNo.toString(), {code});
        rows.edit();
        rows.fieldByName(CodeCols::Category_LinkNo).setAsLargeInt(place.category);
        rows.fieldByName(CodeCols::CodeSortNo).setAsLargeInt(place.sortNo);
        rows.fieldByName(CodeCols::CatSortNo).setAsLargeInt(place.catSortNo);
        rows.post();
    };
    // Take code 12 in category 1 with sort number 9, moved down past code 20 in category 2 with
    // sort number 3: code 20 becomes category 1, number 9, and code 12 becomes category 2, number
    // 3. The chosen code is written last, which leaves it current for the next click.
    write(other.code, own);
    write(own.code, other);
    SetDataChanged(true);
}

void TfmMarketingItems::sortCategory()
{
    DataSet &rows = codes();
    if (!rows.isActive() || rows.recordCount() <= 1)
        return;
    // The current row decides which category is sorted; rows of other categories are skipped
    // below.
    const qint64 category = rows.fieldByName(CodeCols::Category_LinkNo).asLargeInt();
    if (!MessagePresenter::instance().askYesNo(this, tr("Sort these Marketing Items for Category ") + u'"'
                                                         + categoryName(category) + QStringLiteral("\"?")))
        return;
    const LookupBusyCursor busy;
    const Field &link = rows.fieldByName(CodeCols::Category_LinkNo);
    const Field &sortNo = rows.fieldByName(CodeCols::CodeSortNo);
    const Field &value = rows.fieldByName(CodeCols::CodeValue);
    const Field &key = rows.fieldByName(CodeCols::CodeNo);
    // Two parallel lists: the category's sort numbers in row order, and its codes with their keys.
    // Only the codes are sorted, then the numbers are dealt out again by position. Rows "pear" 4,
    // "Apple" 7 and "fig" 9 end as Apple 4, fig 7 and pear 9, so no number outside the category's
    // own set is used.
    QList<qint64> sortNumbers;
    QList<std::pair<QString, qint64>> values;
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (rows.valueAt(row, link).toLongLong() != category)
            continue;
        bool whole = false;
        const qint64 number = rows.valueAt(row, sortNo).toLongLong(&whole);
        // A sort number that does not convert to a whole number counts as 0.
        sortNumbers << (whole ? number : 0);
        // The upper-case copy is only a sort key, so case does not affect the order and the stored
        // code keeps its spelling.
        values << std::pair{rows.valueAt(row, value).toString().toUpper(), rows.valueAt(row, key).toLongLong()};
    }
    // Codes that differ only in case compare as equal, and the stable sort keeps them in their
    // present order.
    std::stable_sort(values.begin(), values.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Rows are found by key, since the row indexes from the first loop may no longer hold once
        // a post has changed a sort number.
        rows.locate(CodeCols::CodeNo.toString(), {values[i].second});
        rows.edit();
        rows.fieldByName(CodeCols::CodeSortNo).setAsLargeInt(sortNumbers[i]);
        rows.post();
    }
    if (!values.isEmpty())
        SetDataChanged(true);
}

void TfmMarketingItems::ApplyChanges()
{
    m_sources.codes->ApplyUpdates(windowTitle());
}
