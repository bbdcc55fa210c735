/*
 * Shows the rows of a DataSet in a table without copying them: the model holds only an item count
 * and reads cells from the dataset as they are painted. The count may run ahead of the rows
 * fetched so far, and painting such an item queues a fetch that takes packets until the row exists
 * or the source runs dry. Column definitions and visible columns are separate lists joined by a
 * tag, the index of the definition; sorting, searching, saved layouts and export go through it. A
 * watcher follows the dataset: opening it sets the count and, if wanted, the columns, closing it
 * empties and disables the list. Text handlers read the dataset's current record, so the list
 * moves the cursor for them and uses m_currentRecNo to put it back.
 */
#include "ui/cdslistview.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/datasetobserver.h"
#include "data/dataset/field.h"
#include "data/debuglog.h"
#include "platform/exception.h"
#include "platform/registry.h"
#include "util/ttranslationlookuplist.h"

#include <QAbstractTableModel>
#include <QFile>
#include <QFont>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>

// ---------------------------------------------------------------------------
// Column definitions

void TCDSListColumn::SetFieldName(const QString &name)
{
    m_fieldName = name;
    if (Caption.isEmpty())
        Caption = name;
}

// Makes a stored integer show as a line of `text`, counting from 1: with "Open\r\nClosed" a stored
// 1 shows "Open" and a stored 2 "Closed". An empty text changes nothing, so a list set earlier
// stays.
void TCDSListColumn::SetLookupString(const QString &text)
{
    if (text.isEmpty())
        return;
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A closing line break ends the last entry and does not start another; without this "A\nB\n"
    // would give a third, empty text.
    if (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    m_lookupStringList = lines.split(QLatin1Char('\n'));
    m_hasLookupList = true;
    // Put back to 1 with each new list, so a caller that counts from another base must set the
    // index after this call.
    LookupStringIndex = 1;
}

QString TCDSListColumn::DisplayName() const
{
    return Caption.isEmpty() ? QStringLiteral("TCDSListColumn") : Caption;
}

TCDSListColumn &TCDSListColumns::Add(const QString &caption, const QString &fieldName, int colType)
{
    TCDSListColumn &column = m_items.emplace_back();
    // The caption must come before the field name, because SetFieldName() fills in only a caption
    // that is still empty.
    column.Caption = caption;
    column.SetFieldName(fieldName);
    column.ColType = colType;
    return column;
}

// Ignores case; when two columns show the same field, the one added first is found.
TCDSListColumn *TCDSListColumns::ColumnByFieldName(const QString &fieldName)
{
    for (TCDSListColumn &column : m_items)
        if (column.FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return &column;
    return nullptr;
}

QString TCDSListColumns::CommaList() const
{
    QString list;
    // The list ends with a comma too: fields A and B give "A,B,".
    for (const TCDSListColumn &column : m_items)
        list += column.FieldName() + QLatin1Char(',');
    return list;
}

// ---------------------------------------------------------------------------
// Model: the items of the list, read from the dataset as they are painted

class TCDSListView::Model : public QAbstractTableModel
{
public:
    explicit Model(TCDSListView &view) : QAbstractTableModel(&view), m_view(view) {}

    // The items shown, not the records at hand: rows still to be fetched count as well, so code
    // that takes a row from here must check it against recordCount().
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_itemCount; }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_view.m_visible.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.column() >= int(m_view.m_visible.size()))
            return {};
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(m_view.m_visible[size_t(index.column())].alignment | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        DataSet *dataSet = m_view.m_dataSet;
        // Cells stay blank while either the list or the dataset has its controls disabled, so
        // nothing is read from rows that are being changed or from columns that are being
        // replaced.
        if (!dataSet || !dataSet->isActive() || m_view.m_controlsDisabled || dataSet->controlsDisabled())
            return {};
        if (index.row() >= dataSet->recordCount()) {
            // Painting must not change the row count; the fetch follows at once.
            if (dataSet->pendingRowSource())
                m_view.queueFetch(index.row());
            return {};
        }
        // Qt does not support exceptions that pass through its painting code, so a cell whose text
        // fails is left blank.
        try {
            return m_view.cellText(index.row(), index.column());
        } catch (const std::exception &) {
            return {}; // logged where the text failed; painting goes on
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= int(m_view.m_visible.size()))
            return QAbstractTableModel::headerData(section, orientation, role);
        const VisibleColumn &column = m_view.m_visible[size_t(section)];
        if (role == Qt::DisplayRole)
            return column.caption;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
        return {};
    }

    // Translated column titles land on the column and its definition.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
            || section >= int(m_view.m_visible.size()))
            return false;
        VisibleColumn &column = m_view.m_visible[size_t(section)];
        column.caption = value.toString();
        // Layouts are rebuilt from the definitions, as after a column drag, so a title kept only
        // in the visible column would be lost then.
        if (column.tag >= 0 && column.tag < m_view.m_columns.Count())
            m_view.m_columns.Items(column.tag).Caption = column.caption;
        emit headerDataChanged(orientation, section, section);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                               : Qt::NoItemFlags;
    }

    bool canFetchMore(const QModelIndex &parent) const override
    {
        const DataSet *dataSet = m_view.m_dataSet;
        return !parent.isValid() && dataSet && dataSet->isActive() && dataSet->pendingRowSource();
    }

    void fetchMore(const QModelIndex &parent) override
    {
        // Asks for the last item shown: once the records have caught up with the items,
        // fetchUpTo() adds the next step of items, and there is something to scroll to again.
        if (!parent.isValid())
            m_view.fetchUpTo(m_itemCount - 1);
    }

    // Grows or shrinks at the end only, so the selection on the remaining rows survives, which a
    // model reset would drop. Going from 10 items to 7 removes rows 7 to 9, whichever records have
    // really gone.
    void setItemCount(int count)
    {
        count = std::max(count, 0);
        if (count > m_itemCount) {
            beginInsertRows({}, m_itemCount, count - 1);
            m_itemCount = count;
            endInsertRows();
        } else if (count < m_itemCount) {
            beginRemoveRows({}, count, m_itemCount - 1);
            m_itemCount = count;
            endRemoveRows();
        }
    }

    // The change has to run between the begin and end calls, so that the view and its header drop
    // what they know of the old columns and count the new ones.
    void resetColumns(const std::function<void()> &change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

    void repaintRows(int first)
    {
        // Without rows or columns there is no valid index to report, so nothing is emitted then.
        if (m_itemCount > 0 && !m_view.m_visible.empty() && first < m_itemCount)
            emit dataChanged(index(std::max(first, 0), 0), index(m_itemCount - 1, int(m_view.m_visible.size()) - 1));
    }

    int m_itemCount = 0;

private:
    TCDSListView &m_view;
};

// ---------------------------------------------------------------------------
// Header: captions as usual, sort arrows and (with two keys or more) key positions

class TCDSListView::Header : public QHeaderView
{
public:
    explicit Header(TCDSListView &view) : QHeaderView(Qt::Horizontal, &view), m_view(view)
    {
        setSectionsClickable(true);
        setSectionsMovable(true);
        setHighlightSections(false);
    }

protected:
    // Room for the sort arrow and the key position beside the caption.
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        return QHeaderView::sectionSizeFromContents(logicalIndex) + QSize(24, 0);
    }

    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        // SortBy holds signed keys: tag + 1 for ascending, the same number negated for descending,
        // 0 for an unused place. With {3, -1} the column with tag 2 has position 1 and the column
        // with tag 0 has position 2, sorted down.
        const int tag = m_view.ColumnTag(logicalIndex);
        if (tag < 0)
            return;
        int position = 0;
        int key = 0;
        int keysInUse = 0;
        for (int k = 0; k < int(m_view.SortBy.size()); ++k) {
            const int entry = m_view.SortBy[size_t(k)];
            if (entry == 0)
                continue;
            // Counting goes on after the column's own key is found, because the total decides
            // below whether a digit is drawn: a single key needs no number.
            ++keysInUse;
            if (std::abs(entry) == tag + 1 && position == 0) {
                position = k + 1;
                key = entry;
            }
        }
        if (position == 0)
            return;
        painter->save();
        QStyleOptionHeader arrow;
        arrow.initFrom(this);
        // The right margin of 4, an arrow of up to 10 and 10 for the digit make up the 24 pixels
        // that sectionSizeFromContents() adds; a change to one needs a change to the other.
        const int size = std::min(rect.height() - 8, 10);
        arrow.rect = QRect(rect.right() - 4 - size, rect.center().y() - size / 2, size, size);
        // Qt's own header also draws ascending order with SortDown, so the arrow points the same
        // way as in other sorted tables.
        arrow.sortIndicator = key > 0 ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, painter, this);
        if (keysInUse > 1) {
            QFont digits = font();
            digits.setPointSize(7);
            painter->setFont(digits);
            painter->setPen(palette().color(QPalette::Dark));
            const QRect digitRect(arrow.rect.left() - 10, rect.top(), 9, rect.height());
            painter->drawText(digitRect, Qt::AlignRight | Qt::AlignVCenter, QString::number(position));
        }
        painter->restore();
    }

private:
    TCDSListView &m_view;
};

// ---------------------------------------------------------------------------
// Watcher: the dataset's state changes and changes of its rows

class TCDSListView::Watcher : public DataSetObserver
{
public:
    explicit Watcher(TCDSListView &view) : m_view(view) {}
    void dataChanged(DataSet &) override { m_view.Repaint(); }
    // Rows posted or deleted one by one: a list holding every row follows the count.
    void rowsInserted(DataSet &dataSet, int, int) override { followCount(dataSet); }
    void rowsRemoved(DataSet &dataSet, int, int) override { followCount(dataSet); }
    void rowMoved(DataSet &, int, int) override { m_view.Repaint(); }
    void pendingRowChanged(DataSet &) override {}
    void rowEdited(DataSet &, const Field *field) override
    {
        // An edit reported for one field does not repaint the list; only a report without a field
        // does.
        if (!field)
            m_view.Repaint();
    }
    void cursorMoved(DataSet &) override {}
    void stateChanged(DataSet &) override { m_view.stateChanged(); }

private:
    void followCount(DataSet &dataSet)
    {
        // While rows are still to be fetched, the items run ahead of the records on purpose, and
        // cutting them to the count would take away the rows that scrolling is to fetch.
        if (!dataSet.pendingRowSource() && !m_view.m_controlsDisabled)
            m_view.SetItemCount(dataSet.recordCount());
        m_view.Repaint();
    }

    TCDSListView &m_view;
};

// ---------------------------------------------------------------------------

TCDSListView::TCDSListView(QWidget *parent)
    : QTableView(parent)
    , m_watcher(std::make_unique<Watcher>(*this))
{
    // The model and the header are Qt children of the view, which deletes them; the plain pointers
    // own nothing.
    m_model = new Model(*this);
    m_header = new Header(*this);
    setHorizontalHeader(m_header);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setShowGrid(false);
    // The dataset does the sorting: a click on a title goes through OnColumnClickProc() to
    // SortCDS(), and Qt's own sorting would interfere.
    setSortingEnabled(false);
    // Tab moves on to the next control instead of to the next cell.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_header, &QHeaderView::sectionClicked, this, [this](int logical) { OnColumnClickProc(logical); });
    // The header is still busy with the move when it sends this signal, and the rebuild resets the
    // model and moves sections itself, so it waits for the event loop.
    connect(m_header, &QHeaderView::sectionMoved, this, [this] {
        if (!m_rebuilding)
            QMetaObject::invokeMethod(this, [this] { rebuildAfterDrag(); }, Qt::QueuedConnection);
    });
    connect(m_header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!m_rebuilding && logical >= 0 && logical < int(m_visible.size()))
            m_visible[size_t(logical)].width = size;
    });
}

// The watcher stops observing the datasets that are still there when it goes; the dataset may have gone first.
TCDSListView::~TCDSListView() = default;

// The dataset is not owned. The watcher leaves the old dataset before it joins the new one, so the
// list never follows two at a time.
void TCDSListView::SetDataset(DataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        m_dataSet->removeObserver(m_watcher.get());
    m_dataSet = dataSet;
    m_lastState = int(DataSetState::Inactive);
    if (!m_dataSet) {
        OnCloseDataset();
        return;
    }
    m_dataSet->addObserver(m_watcher.get());
    // The new dataset may be open already, and then no state change would arrive to announce it;
    // so its state is taken over and the open or close step runs here at once.
    m_lastState = int(m_dataSet->state());
    if (m_dataSet->isActive())
        OnOpenDataset();
    else
        OnCloseDataset();
}

// Only the change from Inactive to Browse counts as opening, and a change from another state to
// Inactive as closing. Changes among the other states leave the count, the columns and the
// selection alone.
void TCDSListView::stateChanged()
{
    const auto now = m_dataSet ? m_dataSet->state() : DataSetState::Inactive;
    const auto before = DataSetState(m_lastState);
    // Stored before the calls below, so that a state change they set off is compared with the new
    // state and does not open or close the list twice.
    m_lastState = int(now);
    if (before == DataSetState::Inactive && now == DataSetState::Browse)
        OnOpenDataset();
    else if (before != DataSetState::Inactive && now == DataSetState::Inactive)
        OnCloseDataset();
}

void TCDSListView::OnOpenDataset()
{
    const int records = m_dataSet->recordCount();
    const int packet = m_dataSet->packetRecords();
    // All rows are taken to be at hand when no source is pending, when the packet size is
    // negative, or when the first packet came back short: 30 records with packets of 50 give 30
    // items. With 50 records the list starts at ItemStep items, and painting or scrolling fetches
    // the rest.
    const bool holdsAll = !m_dataSet->pendingRowSource() || packet < 0 || (packet > 0 && packet > records);
    SetItemCount(holdsAll ? records : ItemStep);
    setEnabled(true);
    // Record numbers count from 1; -1 means that there is no record for cellText() to go back to.
    m_currentRecNo = -1;
    // Columns are set up once for the list, not at each opening. Without AutoCreateCols the list
    // waits for a call of LoadColumnSettings(), and until then the first row is not selected
    // either.
    if (!m_columnsInitialised && !AutoCreateCols)
        return;
    if (!m_columnsInitialised) {
        if (m_columns.Count() > 0)
            setVisibleColumns({});
        if (!m_visible.empty())
            m_columnsInitialised = true;
        else
            LoadColumnSettings(QString());
    }
    // Has to follow the column setup: a model without columns has no valid index for row 0, so
    // there would be nothing to select.
    if (SelectFirstRowOnOpen && records > 0 && ItemCount() > 0) {
        selectOnly(0);
        scrollTo(m_model->index(0, 0));
    }
}

void TCDSListView::OnCloseDataset()
{
    // Only the items go. The columns and their widths stay, so a dataset opened again shows the
    // same layout.
    SetItemCount(0);
    setEnabled(false);
}

void TCDSListView::SetCurrentRecNo(int recNo)
{
    m_currentRecNo = recNo;
    // A record number of 0 or less is only remembered; the dataset's cursor stays where it is.
    if (m_dataSet && m_dataSet->isActive() && recNo > 0)
        m_dataSet->setRecNo(recNo);
}

void TCDSListView::SetMultiSelect(bool multi)
{
    setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TCDSListView::MultiSelect() const
{
    return selectionMode() == QAbstractItemView::ExtendedSelection;
}

int TCDSListView::ItemCount() const
{
    return m_model->m_itemCount;
}

void TCDSListView::SetItemCount(int count)
{
    m_model->setItemCount(count);
}

// Takes the model's column number, not the place on screen, and returns the index of its
// definition, or -1 when there is no such column. Callers still check the tag against
// m_columns.Count() before they use it.
int TCDSListView::ColumnTag(int column) const
{
    return column >= 0 && column < int(m_visible.size()) ? m_visible[size_t(column)].tag : -1;
}

int TCDSListView::VisibleColumnCount() const
{
    return int(m_visible.size());
}

int TCDSListView::VisibleColumnWidth(int column) const
{
    return columnWidth(column);
}

QString TCDSListView::VisibleColumnCaption(int column) const
{
    return column >= 0 && column < int(m_visible.size()) ? m_visible[size_t(column)].caption : QString();
}

QList<int> TCDSListView::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows << index.row();
    // Qt gives the rows in no fixed order. SelectNext(), SelectPrev() and FindKey() take the first
    // as the topmost, and ExportToFile() stops at the first row without a record, so they must
    // ascend.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TCDSListView::SelectRow(int row)
{
    selectOnly(row);
}

int TCDSListView::FocusedRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TCDSListView::selectOnly(int row)
{
    if (row < 0 || row >= ItemCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    // Makes the row the current one as well as the selected one, so the arrow keys go on from
    // there.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void TCDSListView::AppendToDataset()
{
    SetItemCount(ItemCount() + 1);
}

void TCDSListView::DeleteFromDataset(int itemIndex)
{
    if (!m_dataSet)
        return;
    // The remembered record is about to be deleted, so there is nothing left to go back to.
    if (itemIndex + 1 == m_currentRecNo)
        m_currentRecNo = -1;
    m_dataSet->setRecNo(itemIndex + 1);
    m_dataSet->deleteRow();
    // The watcher leaves the count alone while rows are pending or controls are disabled, so it is
    // set here too; setting the same count again does nothing.
    SetItemCount(m_dataSet->recordCount());
    // The model drops its last item, not the one at itemIndex: after deleting row 2 of 10 the
    // selection is still on row 2, which now shows the next record. It is lost only when it was on
    // the last item, and then the new last item takes it.
    if (SelectedRows().isEmpty() && ItemCount() > 0)
        selectOnly(ItemCount() - 1);
    if (ItemCount() == 0)
        viewport()->update();
    else
        m_model->repaintRows(itemIndex);
}

void TCDSListView::EnableControls()
{
    // The flag is not a counter: one call ends any number of DisableControls() calls. Code that
    // sets it for a while, such as ExportToFile(), therefore restores the value it found.
    m_controlsDisabled = false;
    Repaint();
}

void TCDSListView::DisableControls()
{
    m_controlsDisabled = true;
}

bool TCDSListView::SelectNext()
{
    const QList<int> rows = SelectedRows();
    // No selection counts as row -1, so the first call selects row 0; in an empty list -1 is
    // already the last row and the answer is false. With several rows selected, the topmost
    // counts.
    const int row = rows.isEmpty() ? -1 : rows.first();
    if (row >= ItemCount() - 1)
        return false;
    selectOnly(row + 1);
    return true;
}

void TCDSListView::SelectPrev()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty() || rows.first() == 0)
        return;
    selectOnly(rows.first() - 1);
}

void TCDSListView::Repaint()
{
    m_model->repaintRows(0);
    // repaintRows() does nothing for an empty list, so the viewport is also updated directly;
    // otherwise deleted rows could stay on screen.
    viewport()->update();
}

// ---------------------------------------------------------------------------
// Texts

QString TCDSListView::columnText(int column, int row)
{
    // The first source that applies gives the text: the column's handler, its list of texts, its
    // dictionary, the handler of the whole list, and last the field's display text. cellText() and
    // plainTextField() test for the same sources, so a new one has to be added in all three.
    QString text;
    if (m_columns.Count() == 0 || column >= int(m_visible.size()))
        return text;
    const int tag = m_visible[size_t(column)].tag;
    if (tag < 0 || tag >= m_columns.Count())
        return text;
    const TCDSListColumn &definition = m_columns.Items(tag);
    Field *field = definition.FieldName().isEmpty() ? nullptr : m_dataSet->findField(definition.FieldName());
    // Row -1: the dataset's current row.
    auto value = [&](const Field &f) { return row < 0 ? f.asString() : m_dataSet->valueAt(row, f).toString(); };
    try {
        if (definition.OnGetText) {
            definition.OnGetText(definition, text, tag);
        } else if (definition.HasLookupList()) {
            const QString raw = field ? value(*field) : QString();
            // A list needs a number, so an empty value is an error here, while the dictionary
            // branch below shows it as empty text.
            if (raw.isEmpty())
                throw Exception(QStringLiteral("Invalid Integer Field: ") + definition.FieldName());
            // With LookupStringIndex 1 a stored 3 takes entry 2, the third text. A number outside
            // the list gives an empty text, because value() checks the range.
            text = definition.LookupStringList().value(raw.toInt() - definition.LookupStringIndex);
        } else if (definition.LookupDictionary) {
            const QString raw = field ? value(*field) : QString();
            text = raw.isEmpty() ? QString() : definition.LookupDictionary->TranslateItem(raw);
        } else if (OnGetFieldText) {
            OnGetFieldText(tag, text);
        } else if (!definition.FieldName().isEmpty()) {
            Field &shown = field ? *field : m_dataSet->fieldByName(definition.FieldName());
            text = row < 0 ? shown.displayText() : m_dataSet->displayTextAt(row, shown);
        }
    } catch (const DataSetError &error) {
        const QString message = QStringLiteral("TCDSListView.GetFieldText Error ") + error.message() + QStringLiteral(", ")
                                + QStringLiteral("Column.FieldName = ") + definition.FieldName()
                                + QStringLiteral(", Column.Tag = ") + QString::number(tag)
                                + QStringLiteral(", Column Index = ") + QString::number(column)
                                + QStringLiteral(", QueryColFields.FieldName = ") + definition.FieldName();
        // The log entry is what remains of the error when the cell was being painted, since data()
        // swallows the exception.
        DebugLog().AddPriority(message, 2);
        throw Exception(message);
    }
    return text;
}

void TCDSListView::GetFieldText(int column, QString &text)
{
    text = columnText(column, -1);
}

QString TCDSListView::cellText(int row, int column)
{
    const int tag = ColumnTag(column);
    // Handlers are given no row number, so they can only read the dataset's current record. The
    // handler of the whole list counts only where neither a list of texts nor a dictionary comes
    // before it, as in columnText().
    const bool needsCursor = (tag >= 0 && tag < m_columns.Count()
                              && (m_columns.Items(tag).OnGetText || (OnGetFieldText && !m_columns.Items(tag).HasLookupList()
                                                                     && !m_columns.Items(tag).LookupDictionary)));
    // Field, list and dictionary texts are read by row number and leave the cursor alone. It is
    // moved for a handler only in Browse; in any other state the handler reads the record that is
    // current.
    if (!needsCursor || m_dataSet->state() != DataSetState::Browse)
        return columnText(column, needsCursor ? -1 : row);
    // A handler reads the current row: move there and back.
    const int remembered = m_currentRecNo;
    m_dataSet->setRecNo(row + 1);
    QString text;
    try {
        text = columnText(column, -1);
    } catch (...) {
        // The cursor goes back even when the handler throws. min() covers a remembered record
        // beyond the rows there are now; with -1 the cursor stays on the row just read.
        if (remembered != -1)
            m_dataSet->setRecNo(std::min(remembered, m_dataSet->recordCount()));
        throw;
    }
    if (remembered != -1)
        m_dataSet->setRecNo(std::min(remembered, m_dataSet->recordCount()));
    // Undoes a change that a handler may have made through SetCurrentRecNo().
    m_currentRecNo = remembered;
    return text;
}

// ---------------------------------------------------------------------------
// Fetching

void TCDSListView::queueFetch(int row)
{
    // One paint asks for each missing row it touches, but a single queued fetch is enough: it ends
    // in a repaint, which asks again for the rows that are still missing.
    if (m_fetchQueued)
        return;
    m_fetchQueued = true;
    QMetaObject::invokeMethod(this, [this, row] {
        // Cleared before the fetch, so that the list can queue again even when the fetch throws.
        m_fetchQueued = false;
        fetchUpTo(row);
    }, Qt::QueuedConnection);
}

void TCDSListView::fetchUpTo(int row)
{
    if (!m_dataSet || !m_dataSet->isActive())
        return;
    while (row >= m_dataSet->recordCount()) {
        int fetched = 0;
        try {
            // A dataset without a pending source counts as an empty packet, which ends the loop.
            fetched = m_dataSet->pendingRowSource() ? m_dataSet->getNextPacket() : 0;
        } catch (...) {
            SetItemCount(m_dataSet->recordCount());
            throw;
        }
        if (fetched == 0) {
            // Nothing more will come, so the items that ran ahead are cut back to the records
            // there are.
            SetItemCount(m_dataSet->recordCount());
            break;
        }
        // When the records reach the items, one more step is shown, so the scroll bar leaves room
        // for the next fetch. If the source then proves empty, the extra items are cut off again.
        if (m_dataSet->recordCount() >= ItemCount())
            SetItemCount(ItemCount() + ItemStep);
    }
    Repaint();
}

// False means that the row lies beyond the end of the result, not merely that it has not been
// fetched yet.
bool TCDSListView::ensureRow(int row)
{
    if (row < m_dataSet->recordCount())
        return true;
    fetchUpTo(row);
    return row < m_dataSet->recordCount();
}

// ---------------------------------------------------------------------------
// Sorting and searching

void TCDSListView::SortCDS()
{
    if (!AllowSort || !m_dataSet || !m_dataSet->isActive() || m_dataSet->isEmpty())
        return;
    // An entry of 2 means definition 1 ascending, -2 the same descending. With SortBy {2, -1} and
    // the fields CITY and NAME in that order, the fields are "NAME;CITY", the descending list is
    // "CITY" and the index name is "2,-1,".
    QStringList fields;
    QStringList descending;
    QString indexName;
    for (int entry : SortBy) {
        if (entry == 0 || std::abs(entry) > m_columns.Count())
            continue;
        const TCDSListColumn &definition = m_columns.Items(std::abs(entry) - 1);
        if (definition.FieldName().isEmpty())
            continue;
        fields << definition.FieldName();
        if (entry < 0)
            descending << definition.FieldName();
        indexName += QString::number(entry) + QLatin1Char(',');
    }
    const bool hadSelection = !SelectedRows().isEmpty();
    // One descending key is enough to need a named index, which takes the list of descending
    // fields; ascending keys alone get by with field names. rowsInOrderOf() tells the two cases
    // apart by the index name.
    if (!descending.isEmpty()) {
        m_dataSet->addIndex(indexName, fields.join(QLatin1Char(';')), IndexOption::CaseInsensitive,
                            descending.join(QLatin1Char(';')));
        m_dataSet->setIndexName(indexName);
    } else if (!fields.isEmpty()) {
        m_dataSet->setIndexFieldNames(fields.join(QLatin1Char(';')));
    } else {
        m_dataSet->setIndexFieldNames(QString());
        m_dataSet->setIndexName(QString());
    }
    // The old row number may now show another record, so the selection is set to the row of the
    // dataset's current record; without a selection before, none is made.
    if (hadSelection && m_dataSet->recNo() > 0)
        selectOnly(m_dataSet->recNo() - 1);
    Repaint();
}

void TCDSListView::OnColumnClickProc(int column)
{
    const int tag = ColumnTag(column);
    if (!AllowSort || tag < 0 || tag >= m_columns.Count() || m_columns.Items(tag).FieldName().isEmpty())
        return;
    // The first click sorts up, the next one on the same title down: for tag 2 the entry goes 3,
    // -3, 3. A click also drops the further keys.
    SortBy[0] = SortBy[0] == tag + 1 ? -(tag + 1) : tag + 1;
    for (size_t k = 1; k < SortBy.size(); ++k)
        SortBy[k] = 0;
    SortCDS();
    // The arrows are painted from SortBy, and a changed sort alone does not make the header paint
    // again.
    m_header->viewport()->update();
    SearchKey.clear();
}

int TCDSListView::visibleColumnOfTag(int tag) const
{
    for (size_t c = 0; c < m_visible.size(); ++c)
        if (m_visible[c].tag == tag)
            return int(c);
    return -1;
}

namespace {

/**
 * Compares the first key.size() characters of `text`, in capitals, with `key`
 * as text.left(key.size()).toUpper().compare(key) does (below 0, 0 or above
 * 0), without making the prefix: a plain ASCII prefix is compared as it is
 * read, and only a prefix with another character is made and upper-cased.
 */
int compareCapitalisedPrefix(QStringView text, QStringView key)
{
    // The key must already be in capitals, as FindKey() makes it; a small letter in it would equal
    // no ASCII character, as those are compared as capitals.
    const qsizetype length = std::min(text.size(), key.size());
    for (qsizetype i = 0; i < length; ++i) {
        char16_t c = text[i].unicode();
        // Capitals of other characters can be longer than the original (ß becomes SS), so the
        // whole prefix is converted and compared from its start. What was read before was equal,
        // so the result is the same.
        if (c >= 0x80)
            return text.left(key.size()).toString().toUpper().compare(key);
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - (u'a' - u'A'));
        const char16_t k = key[i].unicode();
        if (c != k)
            return c < k ? -1 : 1;
    }
    // A text that ends early comes before the key, as "AB" does before "ABC"; a text that goes on
    // after the key counts as equal.
    return text.size() < key.size() ? -1 : 0;
}

} // namespace

// Gives the field when the column shows nothing but that field's own text, so that a search can
// read it by row number. With nullptr, also for a field the dataset does not have, searchedText()
// goes through cellText().
const Field *TCDSListView::plainTextField(int column) const
{
    const int tag = ColumnTag(column);
    if (tag < 0 || tag >= m_columns.Count())
        return nullptr;
    const TCDSListColumn &definition = m_columns.Items(tag);
    if (definition.OnGetText || definition.HasLookupList() || definition.LookupDictionary || OnGetFieldText
        || definition.FieldName().isEmpty())
        return nullptr;
    return m_dataSet->findField(definition.FieldName());
}

// The view returned points into the dataset's stored text or into `made`, so it holds only until
// the row changes or `made` is written again; use it before the next call.
QStringView TCDSListView::searchedText(int row, int column, const Field *plain, QString &made)
{
    // cellText() puts the cursor back on this record, so after a column with a handler the dataset
    // stands on the row just read.
    m_currentRecNo = row + 1;
    if (!plain) {
        made = cellText(row, column);
        return made;
    }
    // A text field without a handler shows its value as it is: a text cell is read in place.
    if (isTextType(plain->dataType()) && !plain->onGetText()) {
        QStringView stored;
        if (m_dataSet->textAt(row, *plain, stored))
            return stored;
        made = m_dataSet->valueAt(row, *plain).toString();
        return made;
    }
    made = m_dataSet->displayTextAt(row, *plain);
    return made;
}

// Halves the range at each step, so the rows must ascend by the same plain QString comparison;
// recordCount() means that all of them come before the key. With ADAMS, Baker, COLE and the key
// "B", row 1 is tested, then row 0, and the answer is 1.
int TCDSListView::firstStoredAtOrAfter(const Field &field, const QString &key) const
{
    int low = 0;
    int high = m_dataSet->recordCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (m_dataSet->valueAt(middle, field).toString().compare(key) >= 0)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

bool TCDSListView::rowsInOrderOf(const Field *plain) const
{
    // The jump needs stored text that is shown unchanged, all rows at hand and an order by field
    // names. The named indexes that SortCDS() makes ignore case, which is not the order
    // firstStoredAtOrAfter() compares in.
    if (!plain || !isTextType(plain->dataType()) || plain->onGetText() || m_dataSet->pendingRowSource()
        || !m_dataSet->indexName().isEmpty())
        return false;
    const QString first = m_dataSet->indexFieldNames().section(QLatin1Char(';'), 0, 0).trimmed();
    return first.compare(plain->fieldName(), Qt::CaseInsensitive) == 0;
}

TCDSListView::KeyRow TCDSListView::firstRowFrom(int from, int column, const QString &key, bool sorted)
{
    const Field *plain = plainTextField(column);
    // Rows sorted up on their stored text: every row before the first at or
    // after an ASCII key in that order reads, in capitals, before the key too
    // (capitals come before small letters), so the walk starts there.
    const bool ascii = std::all_of(key.cbegin(), key.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (sorted && ascii && rowsInOrderOf(plain))
        from = firstStoredAtOrAfter(*plain, key);
    // The walk reads each row's stored text in place: a million rows are a million values not made.
    QString made;
    // Fetches as it goes, so a search without a hit reads the result to its end.
    for (int row = from; ensureRow(row); ++row) {
        const int order = compareCapitalisedPrefix(searchedText(row, column, plain, made), key);
        // In sorted rows the walk stops at the first row at or after the key: with ADAMS and COLE
        // the key "B" gives COLE, marked as not equal. In unsorted rows only a match counts.
        if (sorted ? order >= 0 : order == 0)
            return {row, order == 0};
    }
    return {};
}

// Returns true only when the row found begins with the key. In a sorted column the next row after
// the key is selected even when the answer is false. An empty key matches the first row looked at.
bool TCDSListView::FindKey(const QString &searched)
{
    if (!m_dataSet || !m_dataSet->isActive() || m_visible.empty())
        return false;
    const QString key = searched.toUpper();
    const QList<int> selected = SelectedRows();
    int start = 0;
    if (selected.size() == 1)
        start = selected.first();
    else if (selected.size() > 1)
        start = std::max(m_dataSet->recNo() - 1, 0);

    // Only an ascending first key whose column is visible makes a sorted search; otherwise the
    // first visible column is searched row by row.
    int column = SortBy[0] > 0 ? visibleColumnOfTag(SortBy[0] - 1) : -1;
    const bool sorted = column >= 0;
    if (!sorted)
        column = 0;
    // In unsorted rows the search goes on below the selection: with row 4 selected it starts at
    // row 5, so repeating a key moves to the next match. In all other cases it starts at the top.
    const int from = (sorted || SortBy[0] < 0 || selected.isEmpty()) ? 0 : start + 1;
    const KeyRow found = firstRowFrom(from, column, key, sorted);
    if (found.row < 0) {
        SearchKey.clear();
        return false;
    }
    if (!(selected.size() == 1 && selected.first() == found.row)) {
        selectOnly(found.row);
        setFocus();
    }
    // The typed prefix is kept only while it matches: after "S", an "M" searches for "SM", and if
    // no row begins with that, the next letter starts a new prefix.
    if (found.equal)
        SearchKey = key;
    else
        SearchKey.clear();
    return found.equal;
}

// ---------------------------------------------------------------------------
// Column layout

void TCDSListView::setVisibleColumns(std::vector<VisibleColumn> columns)
{
    // The reset and the moves below send the header's move and resize signals too. Without this
    // flag they would queue another rebuild and overwrite the widths that applyColumnWidths() is
    // about to set.
    m_rebuilding = true;
    m_model->resetColumns([&] { m_visible = std::move(columns); });
    // A reset keeps moved sections moved; the new order is the model's.
    for (int logical = 0; logical < m_header->count(); ++logical) {
        // After each step the sections up to this one stand in their places. If the screen shows
        // 2, 0, 1, section 0 moves to the front (0, 2, 1), then section 1 moves from place 2 to
        // place 1 (0, 1, 2).
        const int visual = m_header->visualIndex(logical);
        if (visual != logical)
            m_header->moveSection(visual, logical);
    }
    applyColumnWidths();
    m_rebuilding = false;
}

int TCDSListView::definedWidth(const TCDSListColumn &definition) const
{
    // A column the user has not sized yet shows its whole caption.
    if (definition.Width <= 0)
        return definition.Width;
    const int margin = m_header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_header);
    return std::max(definition.Width, m_header->fontMetrics().horizontalAdvance(definition.Caption) + 2 * margin);
}

void TCDSListView::applyColumnWidths()
{
    for (size_t c = 0; c < m_visible.size(); ++c)
        if (m_visible[c].width > 0)
            setColumnWidth(int(c), m_visible[c].width);
}

void TCDSListView::rebuildAfterDrag()
{
    // Runs later from the event loop, when the columns may already have gone.
    if (m_visible.empty())
        return;
    for (int d = 0; d < m_columns.Count(); ++d)
        m_columns.Items(d).ColSeq = -1;
    for (int logical = 0; logical < int(m_visible.size()); ++logical) {
        const int tag = m_visible[size_t(logical)].tag;
        if (tag < 0 || tag >= m_columns.Count())
            continue;
        // Width and place have to be read from the view now, because setVisibleColumns() below
        // resets both.
        m_columns.Items(tag).Width = columnWidth(logical);
        m_columns.Items(tag).ColSeq = m_header->visualIndex(logical);
    }
    std::vector<int> order;
    for (int d = 0; d < m_columns.Count(); ++d)
        if (m_columns.Items(d).ColSeq >= 0)
            order.push_back(d);
    // Dragging the third of the columns 0, 1, 2 to the front gives them ColSeq 1, 2 and 0, and so
    // the order 2, 0, 1. After the rebuild, model order and screen order are the same again.
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_columns.Items(a).ColSeq < m_columns.Items(b).ColSeq; });
    std::vector<VisibleColumn> columns;
    for (int d : order) {
        const TCDSListColumn &definition = m_columns.Items(d);
        columns.push_back({d, definition.Width, definition.Alignment, definition.Caption});
    }
    setVisibleColumns(std::move(columns));
}

void TCDSListView::LoadColumnSettings(const QString &regKey)
{
    // Set first, so that a layout loaded before the dataset opens is not replaced by the default
    // one in OnOpenDataset().
    m_columnsInitialised = true;
    const bool wasDisabled = m_controlsDisabled;
    // Cells give no text meanwhile, so resizeColumnToContents() below goes by the title and not by
    // the rows.
    m_controlsDisabled = true;
    int savedCount = 0;
    QString legacyFields;
    QString legacyWidths;
    bool haveLegacy = false;
    if (!regKey.isEmpty() && Registry::keyExists(HKEY_CURRENT_USER, regKey)) {
        savedCount = int(Registry::readDWord(HKEY_CURRENT_USER, regKey, QStringLiteral("ColCount")).value_or(0));
        // Without a ColCount the key may hold the layout as two lists parted by semicolons. They
        // are only read here; applyLegacyOrder() needs the default columns in place first.
        if (savedCount == 0) {
            if (auto fields = Registry::readString(HKEY_CURRENT_USER, regKey, QStringLiteral("FIELDS"))) {
                legacyFields = *fields;
                haveLegacy = true;
            }
            legacyWidths = Registry::readString(HKEY_CURRENT_USER, regKey, QStringLiteral("WIDTHS")).value_or(QString());
        }
    }
    std::vector<VisibleColumn> columns;
    if (savedCount > 0) {
        // The definitions that may still be placed. Taking each one out as it is used keeps a tag
        // saved twice from showing its column twice, and excluded columns never get in.
        std::set<int> pending;
        for (int d = 0; d < m_columns.Count(); ++d)
            if (!ExcludedColumns.count(d))
                pending.insert(d);
        for (int n = 0; n < savedCount; ++n) {
            const QString key = regKey + QStringLiteral("\\Col") + QString::number(n);
            if (!Registry::keyExists(HKEY_CURRENT_USER, key)) {
                // A gap in the numbered keys ends the saved layout, and what was read so far
                // counts. When that is nothing, the count becomes 0 and the default layout is
                // used.
                savedCount = int(columns.size());
                break;
            }
            const auto tag = Registry::readDWord(HKEY_CURRENT_USER, key, QStringLiteral("Tag"));
            if (!tag || !pending.count(int(*tag)))
                continue;
            pending.erase(int(*tag));
            const int width = int(Registry::readDWord(HKEY_CURRENT_USER, key, QStringLiteral("Width")).value_or(50));
            const TCDSListColumn &definition = m_columns.Items(int(*tag));
            columns.push_back({int(*tag), width, definition.Alignment, definition.Caption});
        }
        if (AddMissingColumns)
            for (int d : pending)
                columns.push_back({d, definedWidth(m_columns.Items(d)), m_columns.Items(d).Alignment, m_columns.Items(d).Caption});
    }
    if (savedCount == 0) {
        // A saved layout that broke off at once may already have had the missing columns added
        // above; they would appear twice.
        columns.clear();
        for (int d = 0; d < m_columns.Count(); ++d) {
            if (ExcludedColumns.count(d))
                continue;
            const TCDSListColumn &definition = m_columns.Items(d);
            columns.push_back({d, definedWidth(definition), definition.Alignment, definition.Caption});
        }
    }
    setVisibleColumns(std::move(columns));
    if (savedCount == 0) {
        if (haveLegacy)
            applyLegacyOrder(legacyFields, legacyWidths);
        for (size_t c = 0; c < m_visible.size(); ++c) {
            if (m_visible[c].width <= 0) {
                resizeColumnToContents(int(c));
                // Read back from the view, since the header signals a resize only when the width
                // really changes.
                m_visible[c].width = columnWidth(int(c));
            }
        }
    }
    m_controlsDisabled = wasDisabled;
    Repaint();
}

void TCDSListView::applyLegacyOrder(const QString &fields, const QString &widths)
{
    QStringList names = fields.split(QLatin1Char(';'));
    QStringList sizes = widths.split(QLatin1Char(';'));
    // A list that ends with a semicolon, such as "NAME;CITY;", splits into a last, empty name,
    // which stands for no column.
    if (!fields.isEmpty() && names.last().isEmpty())
        names.removeLast();
    std::vector<VisibleColumn> named;
    // Marks the columns already named, so that a field shown by two columns can be named twice.
    // With the columns A, B, C, D and the list "D;B", places 1 and 3 are taken and the result is
    // A, D, C, B.
    std::vector<bool> taken(m_visible.size(), false);
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names[i].toUpper();
        for (size_t c = 0; c < m_visible.size(); ++c) {
            const int tag = m_visible[c].tag;
            if (taken[c] || tag < 0 || tag >= m_columns.Count() || m_columns.Items(tag).FieldName().toUpper() != name)
                continue;
            taken[c] = true;
            VisibleColumn column = m_visible[c];
            // A list of widths shorter than the names gives 0 as well, and widths of 3 or less
            // leave the column as it was.
            const int width = sizes.value(i).toInt(); // not a number: 0
            if (width > 3)
                column.width = width;
            named.push_back(column);
            break;
        }
    }
    // Unnamed columns keep their places; the named fill the others in list order.
    std::vector<VisibleColumn> columns = m_visible;
    // Each taken place has exactly one entry in `named`, so this index cannot run past its end.
    size_t next = 0;
    for (size_t c = 0; c < columns.size(); ++c)
        if (taken[c])
            columns[c] = named[next++];
    setVisibleColumns(std::move(columns));
}

void TCDSListView::SaveColumnSettings(const QString &regKey)
{
    Registry::createKey(HKEY_CURRENT_USER, regKey);
    // Keys left over from a wider layout stay in the registry; this count keeps
    // LoadColumnSettings() from reading them.
    Registry::writeDWord(HKEY_CURRENT_USER, regKey, QStringLiteral("ColCount"), quint32(m_visible.size()));
    for (int visual = 0; visual < int(m_visible.size()); ++visual) {
        // Saved in screen order, so that Col0 is the leftmost column even while a rebuild after a
        // drag is still waiting.
        const int logical = m_header->logicalIndex(visual);
        const QString key = regKey + QStringLiteral("\\Col") + QString::number(visual);
        Registry::writeDWord(HKEY_CURRENT_USER, key, QStringLiteral("Width"), quint32(columnWidth(logical)));
        // The tag is the position of the definition, so reordering the definitions in code would
        // give saved widths and places to other columns; add new ones at the end.
        Registry::writeDWord(HKEY_CURRENT_USER, key, QStringLiteral("Tag"), quint32(m_visible[size_t(logical)].tag));
    }
}

// ---------------------------------------------------------------------------
// Export and record lists

void TCDSListView::ExportToFile(const QString &fileName, bool onlySelected, bool withHeader, const QString &delimiter)
{
    // Only a comma brings quoting: 5" pipe is then written as "5"" pipe". With any other delimiter
    // the values go out as they are.
    const bool quoted = delimiter == QStringLiteral(",");
    auto joined = [&](const QStringList &values) {
        QString line;
        for (int i = 0; i < values.size(); ++i) {
            if (i > 0)
                line += delimiter;
            if (quoted) {
                QString value = values[i];
                line += QLatin1Char('"') + value.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            } else {
                line += values[i];
            }
        }
        return line + QStringLiteral("\r\n");
    };
    QFile file(fileName);
    // Opened before the list is disabled, so a file that cannot be created leaves the list as it
    // was.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Cannot create file %1").arg(fileName), file.errorString());
    const bool wasDisabled = m_controlsDisabled;
    m_controlsDisabled = true;
    setEnabled(false);
    // Runs on each way out, exceptions included, so a failed export does not leave the list
    // disabled.
    struct Restore
    {
        TCDSListView &view;
        bool disabled;
        ~Restore()
        {
            view.m_controlsDisabled = disabled;
            view.setEnabled(true);
        }
    } restore{*this, wasDisabled};
    QByteArray out;
    if (withHeader) {
        QStringList captions;
        for (const VisibleColumn &column : m_visible)
            captions << (column.tag >= 0 && column.tag < m_columns.Count() ? m_columns.Items(column.tag).Caption
                                                                          : column.caption);
        out += joined(captions).toUtf8();
    }
    QList<int> rows;
    if (onlySelected) {
        rows = SelectedRows();
    } else {
        if (m_dataSet && m_dataSet->isActive())
            fetchUpTo(ItemCount() - 1);
        for (int row = 0; row < ItemCount(); ++row)
            rows << row;
    }
    QStringList values;
    for (int row : rows) {
        // Items may run ahead of the records, and as the rows ascend, the first one without a
        // record ends the export.
        if (!m_dataSet || row >= m_dataSet->recordCount())
            break;
        values.clear();
        for (int c = 0; c < int(m_visible.size()); ++c) {
            QString text = cellText(row, c);
            // Only the first line of a value is written: "Main St\r\nFloor 2" becomes "Main St".
            const qsizetype cr = text.indexOf(QLatin1Char('\r'));
            if (cr >= 0)
                text.truncate(cr);
            values << text;
        }
        out += joined(values).toUtf8();
        // Written in pieces of about one megabyte, so memory use does not grow with the number of
        // rows.
        if (out.size() > (1 << 20)) {
            file.write(out);
            out.clear();
        }
    }
    file.write(out);
    // Sends out what is still buffered, so an error in writing it becomes an exception here and
    // does not pass unseen when the file closes.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Cannot write file %1").arg(fileName), file.errorString());
}

void TCDSListView::BuildRecNoList(bool onlySelected, const QString &fieldName, std::vector<qint64> &recNos)
{
    recNos.clear();
    if (!m_dataSet || !m_dataSet->isActive())
        return;
    QList<int> rows;
    if (onlySelected)
        rows = SelectedRows();
    else
        for (int row = 0; row < std::min(ItemCount(), m_dataSet->recordCount()); ++row)
            rows << row;
    Field &field = m_dataSet->fieldByName(fieldName);
    recNos.reserve(size_t(rows.size()));
    for (int row : rows) {
        // The field reads the current record, so the cursor has to visit each row. It is not put
        // back: afterwards the dataset stands on the last row listed.
        m_dataSet->setRecNo(row + 1);
        recNos.push_back(field.asLargeInt());
    }
}

// ---------------------------------------------------------------------------
// Keys and mouse

void TCDSListView::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (m_dataSet && m_dataSet->isActive() && text.size() == 1) {
        const QChar ch = text.at(0);
        if (ch == QLatin1Char('\b')) {
            // Backspace drops the whole typed prefix, not just its last character, and leaves the
            // selection where it is.
            SearchKey.clear();
            event->accept();
            return;
        }
        const bool searchable = ch == QLatin1Char(' ') || ch == QLatin1Char('-') || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                                || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
                                || (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'));
        // Combinations with Ctrl or Alt go on to the table, so that shortcuts do not start a
        // search.
        if (searchable && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            SearchKey += ch.toUpper();
            FindKey(SearchKey);
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void TCDSListView::keyboardSearch(const QString &)
{
    // Type-ahead is ours (keyPressEvent).
}

void TCDSListView::focusOutEvent(QFocusEvent *event)
{
    // A prefix typed before the focus left must not be joined to letters typed after it returns; a
    // mouse click ends it for the same reason.
    SearchKey.clear();
    QTableView::focusOutEvent(event);
}

void TCDSListView::mousePressEvent(QMouseEvent *event)
{
    SearchKey.clear();
    QTableView::mousePressEvent(event);
}

void TCDSListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class comes first, so the test sees the selection that the click has made.
    QTableView::mouseDoubleClickEvent(event);
    if (!SelectedRows().isEmpty())
        emit rowDoubleClicked();
}
