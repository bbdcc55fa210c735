/*
 * Shows four tabs of remark rows, each with a grid and a preview memo, and keeps the user's marks
 * in the widgets until they are written back. DoPrepareFrame fills the grids and builds each
 * preview from the rows already marked; LoadFrameFromData comes after it, since it may replace
 * those previews. Mouse and key events reach ToggleRow through the event filter, which changes the
 * mark and the preview together. Grid, memo and tab arrays share the Kind value as index, and a
 * hidden key column ties each grid row to its dataset row. WriteFrameToData then turns the marks
 * into field values.
 */
#include "features/accounting/ui/tfrresremarks.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/accounting/ui/selectboxcell.h"
#include "features/settings/model/settingscolumns.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int SelectColumn = 0;
// Hidden column with the row's ITININVREMARKSNO as text. Toggling and writing find the dataset row
// by this key, so they do not depend on the dataset's cursor or order.
constexpr int KeyColumn = 4;

QString remarkText(DataSet &rows)
{
    return rows.fieldByName(SettingsTables::ItinInvRemarksCols::Remarks).asString();
}

} // namespace

TfrResRemarks::TfrResRemarks(QWidget *parent)
    : TfrBaseResSettings(parent)
{
    setObjectName(QStringLiteral("frResRemarks"));
    pcRemarks = new QTabWidget(this);
    // The captions are indexed by Kind, so their order must follow the enum.
    const char *captions[] = {"Branch Remarks", "Agent Remarks", "Vendor Remarks", "Client Remarks"};
    for (int kind = Branch; kind <= Client; ++kind) {
        auto *tab = new QWidget(pcRemarks);
        auto *grid = new QTableWidget(tab);
        grid->setColumnCount(5);
        grid->verticalHeader()->hide();
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setItemDelegateForColumn(SelectColumn, new SelectBoxDelegate(grid));
        // Keys arrive at the grid itself but mouse events at its viewport, so the filter has to
        // sit on both.
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
        auto *memo = new QPlainTextEdit(tab);
        // The vendor preview cannot be typed into; the other three can, so their text may differ
        // from what the marks alone would give.
        memo->setReadOnly(kind == Vendor);
        auto *layout = new QVBoxLayout(tab);
        layout->addWidget(grid, 2);
        layout->addWidget(memo, 1);
        Tabs[std::size_t(kind)] = tab;
        Grids[std::size_t(kind)] = grid;
        Memos[std::size_t(kind)] = memo;
        pcRemarks->addTab(tab, tr(captions[kind]));
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pcRemarks);
}

// May return null when a set was not supplied, which is why the callers test the result.
DataSet *TfrResRemarks::rowsOf(Kind kind) const
{
    switch (kind) {
    case Branch: return Remarks.branch;
    case Agent: return Remarks.agent;
    case Vendor: return Remarks.vendor;
    case Client: return Remarks.client;
    }
    return nullptr;
}

// The page is hidden, not removed: its grid stays in the arrays and is still filled and written.
void TfrResRemarks::HideTab(Kind kind)
{
    const int index = pcRemarks->indexOf(Tabs[std::size_t(kind)]);
    if (index >= 0)
        pcRemarks->setTabVisible(index, false);
}

void TfrResRemarks::fillGrid(Kind kind)
{
    QTableWidget *grid = Grids[std::size_t(kind)];
    QPlainTextEdit *memo = Memos[std::size_t(kind)];
    const bool vendor = kind == Vendor;
    // Vendor gets five labels. The other kinds get four, the empty one landing on column 3, which
    // is hidden for them along with the key column.
    QStringList header{tr("Select"), tr("Description"), tr("Remarks")};
    if (vendor)
        header << tr("Vendor");
    header << QString();
    grid->setHorizontalHeaderLabels(header);
    grid->setColumnHidden(KeyColumn, true);
    grid->setColumnHidden(3, !vendor);
    grid->setColumnWidth(0, 38);
    grid->setColumnWidth(1, 70);
    grid->setColumnWidth(2, vendor ? 347 : 440);
    grid->setColumnWidth(3, 98);
    // Emptied before the dataset is tested, so a missing or closed set leaves a blank page instead
    // of the previous rows.
    grid->setRowCount(0);
    memo->clear();
    DataSet *rows = rowsOf(kind);
    if (!rows || !rows->isActive())
        return;
    QString preview;
    // Walks the dataset with its own cursor and leaves it at the end; later code must position it
    // again.
    for (rows->first(); !rows->eof(); rows->next()) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        const bool selected = rows->fieldByName(SettingsTables::ItinInvRemarksCols::AlwaysInclude).asString() == QLatin1String("Y");
        if (selected)
            preview += remarkText(*rows) + u'\n';
        // The order of the cells is the column order. The grid gets the first 100 characters of a
        // remark, while the preview takes the full text.
        const QString cells[] = {
            selected ? QStringLiteral("X") : QString(), rows->fieldByName(SettingsTables::ItinInvRemarksCols::Description).asString(),
            remarkText(*rows).left(100),
            vendor ? rows->fieldByName(QStringLiteral("PROFILENAME")).asString() : QString(),
            rows->fieldByName(SettingsTables::ItinInvRemarksCols::ItinInvRemarksNo).asString()};
        for (int column = 0; column < 5; ++column)
            grid->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    memo->setPlainText(preview);
}

void TfrResRemarks::DoPrepareFrame()
{
    LoadingScope loading(*this);
    for (int kind = Branch; kind <= Client; ++kind)
        fillGrid(Kind(kind));
    if (FInvSettings.IsReprint) {
        // The current tab is chosen after hiding, so a reprint opens on the agent page.
        HideTab(Branch);
        pcRemarks->setCurrentWidget(Tabs[Agent]);
    } else {
        pcRemarks->setCurrentWidget(Tabs[Branch]);
    }
}

// Touches the memos alone and leaves the grid marks as they are. Vendor has no list here, and an
// empty list keeps the preview built from the marks.
void TfrResRemarks::LoadFrameFromData()
{
    const std::pair<Kind, const QStringList *> lists[] = {
        {Branch, &FInvSettings.FRemarks}, {Agent, &FInvSettings.FAgentRemarks}, {Client, &FInvSettings.FClientRemarks}};
    for (const auto &[kind, lines] : lists)
        if (!lines->isEmpty())
            Memos[std::size_t(kind)]->setPlainText(lines->join(u'\n') + u'\n');
}

QStringList TfrResRemarks::PreviewLines(Kind kind) const
{
    QStringList lines = Memos[std::size_t(kind)]->toPlainText().split(u'\n');
    // Drops the one empty piece that a final line break produces: "A\nB\n" splits into A, B and an
    // empty string and gives A, B. An empty memo gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void TfrResRemarks::ToggleRow(Kind kind, int row)
{
    QTableWidget *grid = Grids[std::size_t(kind)];
    DataSet *rows = rowsOf(kind);
    if (row < 0 || row >= grid->rowCount() || !rows)
        return;
    const qint64 key = grid->item(row, KeyColumn)->text().toLongLong();
    // A key that is no longer in the dataset ends the toggle before the mark or the preview
    // changes.
    if (!rows->locate(QStringLiteral("ITININVREMARKSNO"), {key}))
        return;
    const QString remark = remarkText(*rows);
    QPlainTextEdit *memo = Memos[std::size_t(kind)];
    QString text = memo->toPlainText();
    QTableWidgetItem *select = grid->item(row, SelectColumn);
    if (select->text() == QLatin1String("X")) {
        select->setText(QString());
        const QString trimmed = remark.trimmed();
        // An empty search text would match at position 0, so a blank remark is treated as not
        // found. A remark the user has edited in the memo may not be found either; then the mark
        // goes but the text stays.
        const qsizetype at = trimmed.isEmpty() ? -1 : text.indexOf(trimmed);
        if (at >= 0) {
            qsizetype length = trimmed.size();
            // The line break after the remark goes with it. Unmarking "A" in "A\nB\n" removes two
            // characters and leaves "B\n", with no blank line.
            if (at + length < text.size() && text.at(at + length) == u'\n')
                ++length;
            text.remove(at, length);
        }
    } else {
        select->setText(QStringLiteral("X"));
        // Typed text may lack a final line break; without this the remark would join its last
        // line. "A" plus "B" becomes "A\nB\n".
        if (!text.isEmpty() && !text.endsWith(u'\n'))
            text += u'\n';
        text += remark + u'\n';
    }
    memo->setPlainText(text);
    m_toggled = true;
    SetRecordChanged(true);
}

void TfrResRemarks::WriteFrameToData()
{
    // Text typed into a memo does not count as a toggle, so it alone causes no write to the rows.
    if (!m_toggled)
        return;
    for (int kind = Branch; kind <= Client; ++kind) {
        DataSet *rows = rowsOf(Kind(kind));
        QTableWidget *grid = Grids[std::size_t(kind)];
        if (!rows || !rows->isActive())
            continue;
        // After one toggle the rows of all four kinds are written, changed or not. A row whose key
        // is not found is skipped.
        for (int row = 0; row < grid->rowCount(); ++row) {
            if (!rows->locate(QStringLiteral("ITININVREMARKSNO"), {grid->item(row, KeyColumn)->text().toLongLong()}))
                continue;
            rows->edit();
            rows->fieldByName(SettingsTables::ItinInvRemarksCols::AlwaysInclude)
                .setAsString(grid->item(row, SelectColumn)->text() == QLatin1String("X") ? QStringLiteral("Y")
                                                                                          : QStringLiteral("N"));
            rows->post();
        }
    }
}

// Accepts a grid or its viewport, as both are filtered; -1 means the event belongs to another
// object.
int TfrResRemarks::kindOfGrid(const QObject *object) const
{
    for (int kind = Branch; kind <= Client; ++kind)
        if (object == Grids[std::size_t(kind)] || object == Grids[std::size_t(kind)]->viewport())
            return kind;
    return -1;
}

bool TfrResRemarks::eventFilter(QObject *watched, QEvent *event)
{
    const int kind = kindOfGrid(watched);
    if (kind < 0)
        return TfrBaseResSettings::eventFilter(watched, event);
    QTableWidget *grid = Grids[std::size_t(kind)];
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
            && grid->currentColumn() == SelectColumn) {
            ToggleRow(Kind(kind), grid->currentRow());
            // Returning true consumes the key, so the grid does not act on it and Return does not
            // travel on to the window.
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const QPoint point = static_cast<QMouseEvent *>(event)->position().toPoint();
        const QModelIndex index = grid->indexAt(point);
        const bool inBox = index.isValid() && index.column() == SelectColumn
                           && SelectBoxCell::Hits(grid->visualRect(index), point);
        if (event->type() == QEvent::MouseButtonPress) {
            // A double click arrives as a press followed by a double-click event in place of the
            // second press. Remembering where the press fell lets two quick clicks in a box toggle
            // twice, while a double click that began outside a box does nothing here.
            m_boxClicked = inBox;
            if (inBox) {
                // The press is consumed below, so the grid would not move its current cell by
                // itself.
                grid->setCurrentCell(index.row(), index.column());
                ToggleRow(Kind(kind), index.row());
                return true;
            }
        } else if (inBox && m_boxClicked) {
            ToggleRow(Kind(kind), index.row());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return TfrBaseResSettings::eventFilter(watched, event);
}
