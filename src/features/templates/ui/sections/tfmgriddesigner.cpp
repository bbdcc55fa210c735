/*
 * Builds the grid dialog and carries a grid's values into it and back. The constructor moves the
 * base dialog's placement panel onto the first page and adds the number boxes and the two field
 * lists. RunGridDesigner() is the part shared with the list view: it sets locks and numbers, runs
 * the dialog inside RunPlacementSetup() and returns the counts only when that reports success.
 * ShowGridSetup() adds the caption and column count around it and writes to the element last.
 */
#include "features/templates/ui/sections/tfmgriddesigner.h"

#include "features/templates/client/sections/tsdgrid.h"
#include "features/templates/ui/sections/tsectiondesigner.h"
#include "ui/velorctl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes an edit for numbers from 0 up to the largest int, with blanks not allowed and 0 to start
// with. The upper limit matches the getters, which convert the value to int.
TNumEdit *wholeNumberEdit(QWidget *parent, const char *name)
{
    auto *edit = new TNumEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetAllowBlank(false);
    edit->SetMin(0);
    edit->SetMax(std::numeric_limits<int>::max());
    edit->SetValue(0);
    edit->setFixedWidth(80);
    return edit;
}

// Makes an empty two-column list. The list view dialog relies on the layout: column 0 holds the
// field's name and column 1 its width.
QTableWidget *fieldList(QWidget *parent, const char *name)
{
    auto *list = new QTableWidget(0, 2, parent);
    list->setObjectName(QLatin1String(name));
    list->setHorizontalHeaderLabels({QObject::tr("Field"), QObject::tr("Width")});
    list->setColumnWidth(0, 95);
    list->setColumnWidth(1, 72);
    list->verticalHeader()->hide();
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, since the move buttons work on the current row alone.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumSize(190, 180);
    return list;
}

} // namespace

const QStringList &TfmGridDesigner::TableNames()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QStringList names = {QStringLiteral("ActiveResCards"), QStringLiteral("Cards"),
                                      QStringLiteral("LastXInvoices"),  QStringLiteral("LastXNotes"),
                                      QStringLiteral("MarkCodes"),      QStringLiteral("Passengers")};
    return names;
}

TfmGridDesigner::TfmGridDesigner(QWidget *parent) : TfmElementSetup(parent)
{
    setObjectName(QStringLiteral("fmGridDesigner"));
    setWindowTitle(tr("Grid Desinger"));
    lbGridName = new QLabel(tr("Grid Name"), this);
    edGridName = new QComboBox(this);
    edGridName->setObjectName(QStringLiteral("edGridName"));
    // The table names are suggestions only; another name can be typed in. TfmListViewDesigner
    // turns this off again.
    edGridName->setEditable(true);
    edGridName->addItems(TableNames());
    edGridName->setMinimumWidth(200);
    lbGridName->setBuddy(edGridName);

    pcPages = new QTabWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    auto *properties = new QWidget(pcPages);
    properties->setObjectName(QStringLiteral("tsProperties"));
    auto *propertiesLayout = new QHBoxLayout(properties);
    // The panel comes from the base dialog and is given to the page, so it is shown and hidden
    // with the Properties tab. Placement() still reaches it, as the end of this constructor does.
    TPlacementPanel *panel = TakePlacement();
    panel->setParent(properties);
    propertiesLayout->addWidget(panel, 0, Qt::AlignTop);
    auto *counts = new QGridLayout;
    edMaxRows = wholeNumberEdit(properties, "edMaxRows");
    edColumns = wholeNumberEdit(properties, "edColumns");
    // Narrows the general limit, as a grid has its own largest number of columns.
    edColumns->SetMax(TSDGrid::MaxColumns);
    edTabOrder = wholeNumberEdit(properties, "edTabOrder");
    counts->addWidget(new QLabel(tr("Max Rows"), properties), 0, 0);
    counts->addWidget(edMaxRows, 0, 1);
    counts->addWidget(new QLabel(tr("(0 means ALL)"), properties), 0, 2);
    counts->addWidget(new QLabel(tr("Coulmns"), properties), 1, 0);
    counts->addWidget(edColumns, 1, 1);
    counts->addWidget(new QLabel(tr("Tab Order"), properties), 2, 0);
    counts->addWidget(edTabOrder, 2, 1);
    counts->setRowStretch(3, 1);
    propertiesLayout->addLayout(counts);
    // Properties is tab 0 and Fields is tab 1; TfmListViewDesigner::readRows() opens the Fields
    // page by that number, so the order matters.
    pcPages->addTab(properties, tr("Properties"));

    auto *fields = new QWidget(pcPages);
    fields->setObjectName(QStringLiteral("tsFields"));
    veAvailFields = fieldList(fields, "veAvailFields");
    veSelectedFields = fieldList(fields, "veSelectedFields");
    const auto button = [fields](const char *name, const QString &caption) {
        auto *speed = new QToolButton(fields);
        speed->setObjectName(QLatin1String(name));
        speed->setText(caption);
        speed->setFixedWidth(32);
        return speed;
    };
    // The arrows point at the list that receives the fields: available fields are on the left,
    // selected ones on the right. The clicks are connected in TfmListViewDesigner, not here.
    SpeedButton1 = button("SpeedButton1", QStringLiteral("<<"));
    SpeedButton2 = button("SpeedButton2", QStringLiteral("<"));
    SpeedButton3 = button("SpeedButton3", QStringLiteral(">"));
    SpeedButton4 = button("SpeedButton4", QStringLiteral(">>"));
    SpeedButton5 = button("SpeedButton5", QStringLiteral("U"));
    SpeedButton6 = button("SpeedButton6", QStringLiteral("D"));
    auto *fieldsLayout = new QHBoxLayout(fields);
    fieldsLayout->addWidget(veAvailFields, 1);
    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QToolButton *speed : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4})
        moves->addWidget(speed);
    moves->addStretch(1);
    fieldsLayout->addLayout(moves);
    fieldsLayout->addWidget(veSelectedFields, 1);
    auto *order = new QVBoxLayout;
    order->addStretch(1);
    order->addWidget(SpeedButton5);
    order->addWidget(SpeedButton6);
    order->addStretch(1);
    fieldsLayout->addLayout(order);
    pcPages->addTab(fields, tr("Fields"));

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(lbGridName);
    nameRow->addWidget(edGridName, 1);
    QVBoxLayout *content = ContentLayout();
    content->addLayout(nameRow);
    content->addWidget(pcPages, 1);
    Placement().lbTag->hide();
    Placement().edTag->hide();
}

int TfmGridDesigner::MaxRows() const
{
    return int(const_cast<TNumEdit *>(edMaxRows)->Value());
}

void TfmGridDesigner::SetMaxRows(int rows)
{
    edMaxRows->SetValue(rows);
}

int TfmGridDesigner::Columns() const
{
    return int(const_cast<TNumEdit *>(edColumns)->Value());
}

void TfmGridDesigner::SetColumns(int columns)
{
    edColumns->SetValue(columns);
}

int TfmGridDesigner::TabOrder() const
{
    return int(const_cast<TNumEdit *>(edTabOrder)->Value());
}

void TfmGridDesigner::SetTabOrder(int order)
{
    edTabOrder->SetValue(order);
}

void TfmGridDesigner::readValues()
{
    // The base reads its own values first, then the three numbers are read and their results
    // dropped; the getters read them again later. A number box added to this dialog belongs in the
    // loop too.
    TfmElementSetup::readValues();
    for (TNumEdit *edit : {edMaxRows, edColumns, edTabOrder})
        edit->Value();
}

void TfmGridDesigner::SetGridNameReadOnly(bool readOnly)
{
    m_gridNameReadOnly = readOnly;
    edGridName->setEnabled(!readOnly);
}

void TfmGridDesigner::SetReadOnly(bool readOnly)
{
    TfmElementSetup::SetReadOnly(readOnly);
    // The name follows the general lock, so this call overwrites whatever SetGridNameReadOnly()
    // set before.
    SetGridNameReadOnly(readOnly);
}

std::optional<GridDesignerCounts> RunGridDesigner(TSDElement &element, TSectionDesigner *designer,
                                                  TfmGridDesigner &dialog, bool readOnly, bool gridNameReadOnly,
                                                  int maxRows, int tabOrder, const std::function<void()> &prepare)
{
    // The general lock must come first because it also sets the name's lock. With readOnly false
    // and gridNameReadOnly true, the first call enables the name box and the second disables it;
    // the other way round the name would stay editable.
    dialog.SetReadOnly(readOnly);
    dialog.SetGridNameReadOnly(readOnly || gridNameReadOnly);
    dialog.SetMaxRows(maxRows);
    dialog.SetTabOrder(tabOrder);
    // The column count is not passed in, so a caller that uses it sets it on the dialog
    // beforehand.
    GridDesignerCounts counts;
    const bool confirmed = RunPlacementSetup(element, designer, dialog, [&] {
        // Runs after the locks and numbers are set, so it can still change them before the dialog
        // opens.
        if (prepare)
            prepare();
        if (!dialog.Execute())
            return false;
        // Read before the placement is taken back, so that a refused number leaves the element as it was.
        counts = {dialog.MaxRows(), dialog.TabOrder(), dialog.Columns()};
        return true;
    });
    // Covers a cancelled dialog as well as a placement hand-over that reports failure; the counts
    // are then dropped.
    if (!confirmed)
        return std::nullopt;
    return counts;
}

bool ShowGridSetup(TSDGrid &element, TSectionDesigner *designer, bool readOnly, bool gridNameReadOnly,
                   QWidget *parent, const std::function<void(TfmGridDesigner &)> &prepare)
{
    TfmGridDesigner dialog(parent);
    // The box is editable, so a caption that is not among the offered tables is still shown and
    // comes back unchanged.
    dialog.edGridName->setCurrentText(element.Caption);
    dialog.SetColumns(element.ColumnCount());
    const std::optional<GridDesignerCounts> counts =
        RunGridDesigner(element, designer, dialog, readOnly, gridNameReadOnly, element.MaxRows, element.TabOrder, [&] {
            // Adapts the caller's function, which takes the dialog, to the parameterless one
            // expected here. Calling an empty std::function throws, hence the test.
            if (prepare)
                prepare(dialog);
        });
    if (!counts)
        return false;
    // Reached only after OK, when the placement has already been handed back; until here the
    // grid's caption and counts are untouched.
    element.Caption = dialog.edGridName->currentText();
    element.SetMaxRows(counts->maxRows);
    element.TabOrder = counts->tabOrder;
    element.SetColumnCount(counts->columns);
    return true;
}
