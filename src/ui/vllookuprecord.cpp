/*
 * Lets the user find a record in a dialog and shows the chosen one in a read-only edit.
 * TVlLookupRecord hands its module, filters and hooks to the dialog, which builds one editor per
 * filter, turns their contents into query parameters in Search and shows the rows in a grid.
 * Accepting stores the number of the current row, and the edit passes it to SetRecordNo, which
 * queries the same module again for the text to show. Both queries share that module's parameters,
 * so each run clears them first.
 */
#include "vllookuprecord.h"
#include "ui/standardicons.h"

#include "datasettablemodel.h"
#include "messagepresenter.h"
#include "velorctl.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/params.h"
#include "platform/exception.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString trLookup(const char *text)
{
    return QCoreApplication::translate("TfmVlLookupRecord", text);
}

// One filter line, split at semicolons: type letter, parameter name, upper-case mark and caption.
struct FilterDescriptor
{
    QChar type;
    QString param;
    bool upper = false;
    QString caption;
};

// "S;Name;UPPER;Surname" gives type S, parameter Name, upper case on and caption Surname. Missing
// parts come out empty, and a missing type counts as S.
FilterDescriptor readDescriptor(const QString &text)
{
    const QStringList parts = text.split(u';');
    FilterDescriptor descriptor;
    const QString type = parts.value(0).trimmed().toUpper();
    descriptor.type = type.isEmpty() ? QChar(u'S') : type.at(0);
    descriptor.param = parts.value(1).trimmed();
    // The mark needs a semicolon on both sides, so "S;Name;UPPER" with nothing after it does not
    // switch upper case on.
    descriptor.upper = text.trimmed().toUpper().mid(1).contains(QStringLiteral(";UPPER;"));
    descriptor.caption = parts.value(3);
    return descriptor;
}

// All parameters are cleared, so a filter left blank cannot keep its value from the previous
// search.
void prepareModule(TDMBaseLocalDatasnap &module)
{
    module.PrepareQuery();
    Params &params = module.GetParams();
    for (int i = 0; i < params.count(); ++i)
        params.at(i).clear();
}

} // namespace

// ---------------------------------------------------------------------------
// TfmVlLookupRecord

TfmVlLookupRecord::TfmVlLookupRecord(QWidget *parent)
    : QDialog(parent)
{
    m_filterGroup = new QGroupBox(trLookup("Filters"), this);
    new QGridLayout(m_filterGroup);
    m_search = new QPushButton(trLookup("Search"), this);
    m_grid = new QTableView(this);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // The casts of model() in this class rely on this exact type, so another model must not be set
    // on the grid.
    m_grid->setModel(new DataSetTableModel(m_grid));
    m_ok = new QPushButton(trLookup("OK"), this);
    // Search enables the button once there are rows to take.
    m_ok->setEnabled(false);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(trLookup("Cancel"), this);

    auto *top = new QHBoxLayout;
    top->addWidget(m_filterGroup, 1);
    top->addWidget(m_search, 0, Qt::AlignBottom);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addSpacing(8);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    connect(m_search, &QPushButton::clicked, this, [this] {
        // An exception must not leave a slot into Qt's event loop, so a failed search ends in a
        // message and the dialog stays open.
        try {
            Search();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    });
    connect(m_ok, &QPushButton::clicked, this, &TfmVlLookupRecord::takeCurrentRow);
    connect(m_grid, &QTableView::doubleClicked, this, &TfmVlLookupRecord::takeCurrentRow);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmVlLookupRecord::~TfmVlLookupRecord()
{
    // The model must not outlive its view's interest in a dataset owned elsewhere.
    static_cast<DataSetTableModel *>(m_grid->model())->setDataSet(nullptr);
}

// Editors are kept in the order of the filters, and Search pairs them by index; the two lists must
// be changed together. Editors of an earlier call are deleted first.
void TfmVlLookupRecord::SetUpFilters(TDMBaseLocalDatasnap *dataset, const QStringList &filters,
                                     const QString &parentLinkName, qint64 parentLinkNo)
{
    m_dataset = dataset;
    m_parentLinkName = parentLinkName;
    m_parentLinkNo = parentLinkNo;
    m_filters = filters;
    qDeleteAll(m_editors);
    m_editors.clear();
    auto *grid = static_cast<QGridLayout *>(m_filterGroup->layout());
    for (int i = 0; i < filters.size(); ++i) {
        const FilterDescriptor descriptor = readDescriptor(filters.at(i));
        auto *label = new QLabel(descriptor.caption, m_filterGroup);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QWidget *editor = nullptr;
        if (descriptor.type == u'I') {
            editor = new TNumEdit(m_filterGroup);
        } else if (descriptor.type == u'F') {
            editor = new TDecimalEdit(m_filterGroup);
        } else if (descriptor.type == u'B') {
            auto *combo = new QComboBox(m_filterGroup);
            combo->addItems({QString(), trLookup("Yes"), trLookup("No")});
            // A yes/no filter starts at Yes and therefore takes part in the search until the user
            // picks the blank entry.
            combo->setCurrentIndex(1);
            editor = combo;
        } else {
            editor = new QLineEdit(m_filterGroup);
        }
        grid->addWidget(label, i, 0);
        grid->addWidget(editor, i, 1);
        m_editors << editor;
    }
    m_filterGroup->setVisible(!filters.isEmpty());
}

// Blocks until the dialog closes; after true, RecordNo() holds the chosen record.
bool TfmVlLookupRecord::ShowFilters(TDMBaseLocalDatasnap *dataset, const QStringList &filters,
                                    const QString &parentLinkName, qint64 parentLinkNo)
{
    SetUpFilters(dataset, filters, parentLinkName, parentLinkNo);
    return exec() == QDialog::Accepted;
}

void TfmVlLookupRecord::Search()
{
    auto *model = static_cast<DataSetTableModel *>(m_grid->model());
    // The grid lets go of the old rows before the query behind them is prepared and run again.
    model->setDataSet(nullptr);
    m_ok->setEnabled(false);
    if (!m_dataset)
        return;
    prepareModule(*m_dataset);
    Params &params = m_dataset->GetParams();
    // Without a name or with a link number of 0 or less, the search is not tied to a parent
    // record.
    if (!m_parentLinkName.isEmpty() && m_parentLinkNo > 0)
        params.paramByName(m_parentLinkName).setAsLargeInt(m_parentLinkNo);
    for (int i = 0; i < m_filters.size(); ++i) {
        const FilterDescriptor descriptor = readDescriptor(m_filters.at(i));
        QWidget *editor = m_editors.at(i);
        if (auto *number = qobject_cast<TBaseEdit *>(editor)) {
            // A blank number leaves its parameter cleared, which differs from searching for 0.
            if (!number->text().trimmed().isEmpty())
                number->SetParamValue(params.paramByName(descriptor.param));
        } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // Entry 0 is blank and sets no parameter; 1 sends Y and 2 sends N.
            if (combo->currentIndex() > 0)
                params.paramByName(descriptor.param)
                    .setAsString(combo->currentIndex() == 1 ? QStringLiteral("Y") : QStringLiteral("N"));
        } else if (auto *edit = qobject_cast<QLineEdit *>(editor); edit && !edit->text().isEmpty()) {
            params.paramByName(descriptor.param).setAsString(descriptor.upper ? edit->text().toUpper() : edit->text());
        }
    }
    // The hook runs after the filters, so it can add to their values or replace them, and before
    // the query uses them.
    if (OnSetParams)
        OnSetParams(*m_dataset);
    m_dataset->RunQuery();
    DataSet &rows = m_dataset->GetMainQueryDataset();
    QStringList names;
    QStringList titles;
    for (const QString &column : m_displayColumns) {
        // "No;Record;Number" gives the name No and the title "Record;Number": only the first
        // semicolon separates. Without one the title is empty.
        names << column.section(u';', 0, 0).trimmed();
        titles << column.section(u';', 1);
    }
    // Fields that are not among the display columns are hidden, the names compared without case.
    for (int i = 0; i < rows.fieldCount(); ++i)
        rows.field(i).setVisible(names.contains(rows.field(i).fieldName(), Qt::CaseInsensitive));
    if (!m_sortBy.isEmpty())
        rows.setIndexFieldNames(m_sortBy);
    // The rows are open and sorted here but not yet in the grid, so the hook can still adjust
    // them.
    if (AfterOpen)
        AfterOpen(rows);
    model->setDataSet(&rows);
    // Visible fields come in field order: put them in the display order with their titles.
    QHeaderView *header = m_grid->horizontalHeader();
    for (int target = 0; target < names.size(); ++target) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const Field *field = model->field(column);
            if (field && field->fieldName().compare(names.at(target), Qt::CaseInsensitive) == 0) {
                // Only the visual position moves; the model's column numbers stay valid for the
                // loop. With fields A, B and the display order B, A, B moves to place 0 and A is
                // then already at place 1. Going through the targets in rising order leaves placed
                // columns where they are.
                header->moveSection(header->visualIndex(column), target);
                model->setHeaderData(column, Qt::Horizontal, titles.at(target));
            }
        }
    }
    if (rows.isActive() && !rows.isEmpty()) {
        m_grid->selectRow(0);
        m_ok->setEnabled(true);
    }
}

// The record number is read from the first display column, so that column must hold the key.
// Without rows or display columns nothing is taken and the dialog stays open.
void TfmVlLookupRecord::takeCurrentRow()
{
    auto *model = static_cast<DataSetTableModel *>(m_grid->model());
    DataSet *rows = model->dataSet();
    if (!rows || !rows->isActive() || rows->isEmpty() || m_displayColumns.isEmpty())
        return;
    // With no current cell the first row is taken.
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    // Grid rows count from 0 and record positions from 1: grid row 3 is record 4.
    rows->setRecNo(row + 1);
    m_recordNo = rows->fieldByName(m_displayColumns.first().section(u';', 0, 0).trimmed()).asLargeInt();
    accept();
}

// ---------------------------------------------------------------------------
// TVlLookupRecord

TVlLookupRecord::TVlLookupRecord(QWidget *parent)
    : QLineEdit(parent)
{
    // Typing cannot change the text; it changes through SetRecordNo and clearRecord.
    setReadOnly(true);
    m_button = addAction(StandardIcon(this, QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    m_button->setVisible(false);
    connect(m_button, &QAction::triggered, this, &TVlLookupRecord::Lookup);
}

// -1 stands for no record.
void TVlLookupRecord::clearRecord()
{
    m_recordNo = -1;
    m_foundRecordNo = false;
    clear();
}

// 0 and -1 clear the edit without a query, as does a missing module. Any other number is looked up
// through the LookupValue parameter, and the first field of the first row becomes the text.
void TVlLookupRecord::SetRecordNo(qint64 recordNo)
{
    if (recordNo == 0 || recordNo == -1 || !m_dataset) {
        clearRecord();
        return;
    }
    prepareModule(*m_dataset);
    m_dataset->GetParams().paramByName(QStringLiteral("LookupValue")).setAsLargeInt(recordNo);
    m_dataset->RunQuery();
    DataSet &rows = m_dataset->GetMainQueryDataset();
    if (!rows.isActive() || rows.isEmpty()) {
        // Cleared before the throw, so the edit does not go on showing the former record. Only a
        // positive number that finds nothing is an error; a negative one just clears.
        clearRecord();
        if (recordNo > 0)
            throw Exception(QCoreApplication::translate("TVlLookupRecord", "Invalid Record Number"));
        return;
    }
    rows.first();
    QString shown = rows.fieldCount() > 0 ? rows.field(0).asString() : QString();
    // The number is in place before the hook runs, and the text is written after it.
    m_recordNo = recordNo;
    m_foundRecordNo = true;
    if (OnAfterSetRecordNo)
        OnAfterSetRecordNo(shown);
    setText(shown);
}

void TVlLookupRecord::SetFilterLinkNo(qint64 linkNo)
{
    m_filterLinkNo = linkNo;
    // The dialog can be opened by the button only while a parent record is linked.
    m_button->setVisible(linkNo > 0);
}

void TVlLookupRecord::Lookup()
{
    TfmVlLookupRecord dialog(window());
    dialog.setWindowTitle(m_caption);
    dialog.SetDisplayColumns(m_displayColumns);
    dialog.SetSortBy(m_sortBy);
    // The hooks must be set before ShowFilters, since searches run while that call blocks.
    dialog.OnSetParams = OnSetParams;
    dialog.AfterOpen = AfterOpen;
    const bool chosen = dialog.ShowFilters(m_dataset, m_filters, m_filterLinkName, m_filterLinkNo);
    try {
        // After a cancel the held number is looked up again, because the dialog's searches may
        // have left other rows in the shared module.
        SetRecordNo(chosen ? dialog.RecordNo() : m_recordNo);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

void TVlLookupRecord::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
    const bool clearKey = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    // Backspace and Delete are the way to empty the edit. They act only on a held record in an
    // enabled edit that allows changes, and only after the user agrees.
    if (clearKey && !m_readOnly && isEnabled() && m_recordNo > 0
        && MessagePresenter::instance().askYesNo(this, QCoreApplication::translate("TVlLookupRecord", "Clear value to ?")))
        clearRecord();
}
