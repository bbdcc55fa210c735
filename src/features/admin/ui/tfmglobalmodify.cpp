/*
 * Builds the window that applies one field change to many profile, activity or res card records,
 * and handles the runs of its profile tab. SetManager chooses which record kinds and tabs are
 * offered, and SetDBGrid supplies the grid whose rows are worked on. Choosing a function and a
 * field swaps the visible editor; on the button click that editor's content is turned into a
 * GlobalModifyRun::Change, a function object that a run panel receives together with the record
 * choice. The "Include Records" group is a single set of widgets moved from tab to tab, so the
 * record choice is shared by the pages. The column boxes store positions in m_profColList, and
 * itemOf leads from a box back to its column.
 */
#include "features/admin/ui/tfmglobalmodify.h"

#include "features/admin/client/profileexchange.h"
#include "features/admin/client/profilesetvalue.h"
#include "features/admin/ui/globalmodifymarketingpages.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/query/model/tmorefielditemslist.h"
#include "features/query/model/tmorefieldscat.h"
#include "platform/exception.h"
#include "ui/datasettablemodel.h"
#include "ui/editcontrols.h"
#include "ui/kspenviron.h"
#include "ui/messagepresenter.h"
#include "ui/tvlprofileedit.h"
#include "util/lookupstring.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Kind = ActiveManagerWindow::Kind;

const QString ProfileTable = QStringLiteral("PROFILE");

// Compares the whole table name and ignores case, so "profile" matches "PROFILE" but
// "PROFILEPASSENGER" does not.
bool tableIs(const TColItem &item, const char *table)
{
    return item.TableName.compare(QLatin1String(table), Qt::CaseInsensitive) == 0;
}

bool fieldIs(const TColItem &item, const QString &field)
{
    return item.FieldName.compare(field, Qt::CaseInsensitive) == 0;
}

bool isCode(const TColItem &item)
{
    return fieldIs(item, GlobalModifyNames::CountryCode) || fieldIs(item, GlobalModifyNames::AreaCode);
}

bool isPcc(const TColItem &item)
{
    return fieldIs(item, QStringLiteral("PCC"));
}

/// Columns an exchange never offers: the phone codes, the partner segment, the PCCs and the primary agent.
bool exchangeable(const TColItem &item)
{
    return !isCode(item) && !isPcc(item) && !fieldIs(item, QStringLiteral("SEG_LINKNO2"))
           && !(tableIs(item, "PROFILE") && fieldIs(item, QStringLiteral("PRIMARYAGENT_LINKNO")));
}

// The number returned here is passed on to the phone code and marketing permission setters: 1 for
// fax, 2 for phone, 3 for e-mail. The primary phone and fax tables share the number of their plain
// counterparts. 0 covers every other table, and permitKind reads it as an address.
int commTypeOf(const TColItem &item)
{
    if (tableIs(item, "PHONETABLE") || tableIs(item, "PRIMARYPHONETABLE"))
        return 2;
    if (tableIs(item, "FAXTABLE") || tableIs(item, "PRIMARYFAXTABLE"))
        return 1;
    if (tableIs(item, "EMAILTABLE"))
        return 3;
    return 0;
}

// Gives the word for the kind of contact a permission applies to; showEditorFor passes it on to
// build the permission entries.
QString permitKind(const TColItem &item)
{
    switch (commTypeOf(item)) {
    case 2:
        return LookupString(QStringLiteral("TEXT_PHONE"), QStringLiteral("Phone"));
    case 1:
        return LookupString(QStringLiteral("TEXT_FAX"), QStringLiteral("FAX"));
    case 3:
        return LookupString(QStringLiteral("TEXT_EMAIL"), QStringLiteral("E-mail"));
    default:
        return LookupString(QStringLiteral("TEXT_ADDRESS"), QStringLiteral("Address"));
    }
}

/// Draws each colour entry's text in its colour, on white or on the highlight when selected.
class ColorItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base class must fill the option first, because it would otherwise overwrite the palette
    // and background set here.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant color = index.data(Qt::ForegroundRole);
        // The "Remove Color" entry carries no colour, so it keeps the normal look of the list.
        if (!color.isValid())
            return;
        option->palette.setColor(QPalette::Text, color.value<QColor>());
        option->palette.setColor(QPalette::HighlightedText, color.value<QColor>());
        // The white background is left out for the selected row, where it would hide the
        // highlight.
        if (!(option->state & QStyle::State_Selected))
            option->backgroundBrush = QBrush(Qt::white);
    }
};

} // namespace

// m_profColList is built from m_sources and not from the parameter, which has been moved from by
// then. This needs m_sources to be declared before m_profColList in the class.
TfmGlobalModify::TfmGlobalModify(Sources sources, QWidget *parent)
    : GlobalRunWindow(parent, true)
    , m_sources(std::move(sources))
    , m_profColList(m_sources.moreFieldCats)
{
    setObjectName(QStringLiteral("fmGlobalModify"));
    setWindowTitle(tr("Global Modify"));
    m_profColList.SetLumrSegVisible(m_sources.lumrSegAllowed);
    m_profColList.ResetCols();
    buildLayout();
    // Needs the boxes made by buildLayout. False matches the function box, which starts on "Set
    // Value".
    fillFieldNames(false);
    // The radio buttons were checked before their signals were connected, so the enabled state of
    // the range bounds has to be set once by hand.
    includeModeChanged();
    adjustSize();
}

// Stops the panels while they still exist: child widgets are deleted later, in the QWidget base
// destructor, after this body has finished.
TfmGlobalModify::~TfmGlobalModify()
{
    for (GlobalModifyRunPanel *panel : panels())
        panel->Stop();
}

// The single list of run panels, used for the signal wiring, for IsRunning and for the stop in the
// destructor. A new page with its own panel must be added here, or Cancel and the running state
// will pass it by. Callable only once buildLayout has created the pages.
QList<GlobalModifyRunPanel *> TfmGlobalModify::panels() const
{
    return {pnResults1, tahMarketing->pnResults2, tabProfGroups->pnResults3, tabResCard->pnResults4,
            tabActivity->pnResultsActivity};
}

bool TfmGlobalModify::IsRunning() const
{
    const QList<GlobalModifyRunPanel *> all = panels();
    return std::any_of(all.begin(), all.end(), [](const GlobalModifyRunPanel *panel) { return panel->IsRunning(); });
}

// Only the Selected mode is told apart here; Current View and Range both pass false.
int TfmGlobalModify::RecordsToModify() const
{
    return GlobalModifyRunPanel::RecordTotal(m_grid, rbSelected->isChecked());
}

// Returns true when the user agrees. On a refusal the given panel is reset to the current record
// total, so the counters of an earlier run do not stay on display.
bool TfmGlobalModify::ConfirmRun(GlobalModifyRunPanel &results)
{
    if (MessagePresenter::instance().askYesNo(this, tr("Are you sure you want to Global Modify Now?")))
        return true;
    results.ClearResults(RecordsToModify());
    return false;
}

// Pages are created and added before any signal is connected. Adding the first tab already changes
// the current index, and PageControl1Change must not run while some of the pages do not exist yet.
void TfmGlobalModify::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Records to Modify"), this));
    cbRecToMod = new QComboBox(this);
    cbRecToMod->setObjectName(QStringLiteral("cbRecToMod"));
    top->addWidget(cbRecToMod, 1);
    layout->addLayout(top);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tabProfile = buildProfileTab();
    PageControl1->addTab(tabProfile, tr("Profile Fields"));
    tahMarketing = new GlobalModifyMarketingPage(*this, m_sources.marketingCodes, m_sources.marketingCategories,
                                                 m_sources.newProfileModule);
    PageControl1->addTab(tahMarketing, tr("Marketing Fields"));
    tabProfGroups = new GlobalModifyGroupsPage(*this, m_sources.newProfileModule);
    PageControl1->addTab(tabProfGroups, tr("Profile Groups"));
    tabResCard = new GlobalModifyResCardPage(*this, m_sources.resCard);
    PageControl1->addTab(tabResCard, tr("Res Card"));
    tabActivity = new GlobalModifyActivityPage(*this, m_sources.activity);
    PageControl1->addTab(tabActivity, tr("Activities"));
    layout->addWidget(PageControl1);

    AddRunButtons(*layout);

    connect(cbRecToMod, &QComboBox::currentIndexChanged, this, &TfmGlobalModify::cbRecToModChange);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfmGlobalModify::PageControl1Change);
    // One Cancel button serves all the panels: a click reaches each of them, whether it is running
    // or not, and each reports its state back to the same slots.
    for (GlobalModifyRunPanel *panel : panels()) {
        connect(btnCancel, &QPushButton::clicked, panel, &GlobalModifyRunPanel::Cancel);
        connect(panel, &GlobalModifyRunPanel::RunningChanged, this, &TfmGlobalModify::setRunning);
        connect(panel, &GlobalModifyRunPanel::RunEnded, this, &TfmGlobalModify::RunEnded);
    }
}

// Puts all value editors side by side in one row and hides them. showEditorFor later shows the one
// that fits the chosen column, so switching fields creates no widgets and text typed in an editor
// survives the switch.
QWidget *TfmGlobalModify::buildProfileTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabProfile"));
    auto *layout = new QVBoxLayout(tab);

    gProfDetails = new QGroupBox(tr("Details"), tab);
    auto *form = new QFormLayout(gProfDetails);
    cbFunction = new QComboBox(gProfDetails);
    cbFunction->setObjectName(QStringLiteral("cbFunction"));
    cbFunction->addItems({tr("Set Value"), tr("Exchange with")});
    form->addRow(tr("What to do"), cbFunction);
    cbFieldName = new QComboBox(gProfDetails);
    cbFieldName->setObjectName(QStringLiteral("cbFieldName"));
    cbFieldName->setMinimumContentsLength(40);
    form->addRow(tr("Field to Modify"), cbFieldName);

    auto *editors = new QWidget(gProfDetails);
    auto *row = new QHBoxLayout(editors);
    row->setContentsMargins(0, 0, 0, 0);
    cbFieldName2 = new QComboBox(editors);
    edEditValue = new QLineEdit(editors);
    // textEdited fires for typing only, not for setText, so the correction below does not call
    // this handler again. The cursor is saved because setText moves it to the end, which would
    // disturb typing in the middle of the text.
    connect(edEditValue, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_upperCase && text != text.toUpper()) {
            const int cursor = edEditValue->cursorPosition();
            edEditValue->setText(text.toUpper());
            edEditValue->setCursorPosition(cursor);
        }
    });
    // Without explicit bounds the validator accepts the range of int.
    edNumValue = new QLineEdit(editors);
    edNumValue->setValidator(new QIntValidator(edNumValue));
    edDecValue = new QLineEdit(editors);
    edDecValue->setAlignment(Qt::AlignRight);
    edDateValue = new QDateEdit(editors);
    edDateValue->setCalendarPopup(true);
    edDateValue->setDate(QDate::currentDate());
    cbBranchNo = new QComboBox(editors);
    // The blank entry has no user data. setValueChange checks for that and then leaves the value
    // unset instead of sending a branch number.
    cbBranchNo->addItem(QString());
    for (const auto &[number, name] : m_sources.branches)
        cbBranchNo->addItem(QStringLiteral("[%1] %2").arg(number).arg(name), number);
    buildColorEditor(editors);
    buildAgentEditor(editors);
    cbProfStatus = new QComboBox(editors);
    cbProfStatus->addItems({tr("Active"), tr("Inactive")});
    cbRelationship = new QComboBox(editors);
    cbRelationship->setEditable(true);
    // Works on a copy, so the list in m_sources keeps its order. Duplicates are removed by exact
    // spelling: "Spouse" and "spouse" would both stay and end up next to each other after the
    // sort, which ignores case.
    QStringList relationships = m_sources.relationships;
    relationships.removeDuplicates();
    relationships.sort(Qt::CaseInsensitive);
    cbRelationship->addItems(relationships);
    cmbPCC = new QComboBox(editors);
    cmbPCC->setEditable(true);
    cmbPCC->addItem(QString());
    cmbPCC->addItems(m_sources.profilePccs);
    // Limits what can be typed into the editable box to five characters.
    cmbPCC->lineEdit()->setMaxLength(5);
    cbMoreFieldItem = new QComboBox(editors);
    cbMoreFieldItem->setEditable(true);
    cbPermitMark = new QComboBox(editors);
    buildSegmentEditors(editors);
    ccTravelCategory = new QListWidget(editors);
    ccTravelCategory->setMaximumHeight(90);
    // Entries keep the order of m_sources.travelCategories. setValueChange sends only a list of
    // check marks by position, so this order gives each mark its meaning.
    for (const QString &category : m_sources.travelCategories) {
        auto *entry = new QListWidgetItem(category, ccTravelCategory);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
    }
    const std::pair<QWidget *, const char *> named[] = {
        {cbFieldName2, "cbFieldName2"},  {edEditValue, "edEditValue"},       {edNumValue, "edNumValue"},
        {edDecValue, "edDecValue"},      {edDateValue, "edDateValue"},       {cbBranchNo, "cbBranchNo"},
        {cbColor, "cbColor"},            {edAgentProfile, "edAgentProfile"}, {cbProfStatus, "cbProfStatus"},
        {cbRelationship, "cbRelationship"}, {cmbPCC, "cmbPCC"},             {cbMoreFieldItem, "cbMoreFieldItem"},
        {cbPermitMark, "cbPermitMark"},  {lbSegmentNumber, "lbSegmentNumber"}, {cbLumrMarkSegNo, "cbLumrMarkSegNo"},
        {lbSegmentName, "lbSegmentName"}, {cbLumrMarkSegName, "cbLumrMarkSegName"},
        {ccTravelCategory, "ccTravelCategory"}};
    for (const auto &[widget, name] : named) {
        widget->setObjectName(QLatin1String(name));
        widget->hide();
        // Labels get stretch 0 and keep their own width, while the editors share the remaining
        // space.
        row->addWidget(widget, qobject_cast<QLabel *>(widget) ? 0 : 1);
        // cbFieldName2 stays out of m_editors because its visibility follows the exchange mode and
        // not the chosen column.
        if (widget != cbFieldName2)
            m_editors << widget;
    }
    // The widest editor row, the two segment lists with their labels, fits whole.
    int segmentRow = 3 * row->spacing();
    // Four widgets have three gaps between them. With a spacing of 6 and widths of 100, 60, 90 and
    // 120 the row needs 18 + 370 = 388 pixels. Size hints can be read although the widgets are
    // hidden at this point.
    for (QWidget *part : std::initializer_list<QWidget *>{lbSegmentNumber, cbLumrMarkSegNo, lbSegmentName,
                                                          cbLumrMarkSegName})
        segmentRow += part->sizeHint().width();
    // The minimum is set on the container, so the row is wide enough from the start and does not
    // have to grow when the segment lists appear.
    editors->setMinimumWidth(segmentRow);
    lbProfSetValue = new QLabel(tr("Set Value"), gProfDetails);
    form->addRow(lbProfSetValue, editors);
    layout->addWidget(gProfDetails);

    gbSelectCriteria = new QGroupBox(tr("Include Records"), tab);
    auto *criteria = new QGridLayout(gbSelectCriteria);
    rbCurrentView = new QRadioButton(tr("Current View"), gbSelectCriteria);
    rbCurrentView->setChecked(true);
    rbSelected = new QRadioButton(tr("Selected"), gbSelectCriteria);
    rbRange = new QRadioButton(tr("Range (M'th to N'th)"), gbSelectCriteria);
    neRangeFrom = new QSpinBox(gbSelectCriteria);
    neRangeTo = new QSpinBox(gbSelectCriteria);
    for (QSpinBox *bound : {neRangeFrom, neRangeTo}) {
        bound->setRange(0, 999999999);
        // A spin box shows its special text at the minimum value, so a bound of 0 looks blank. The
        // text is a space because an empty string would switch this feature off.
        bound->setSpecialValueText(QStringLiteral(" "));
    }
    criteria->addWidget(rbCurrentView, 0, 0, 1, 4);
    criteria->addWidget(rbSelected, 1, 0, 1, 4);
    criteria->addWidget(rbRange, 2, 0);
    criteria->addWidget(neRangeFrom, 2, 1);
    criteria->addWidget(new QLabel(tr("to"), gbSelectCriteria), 2, 2);
    criteria->addWidget(neRangeTo, 2, 3);
    layout->addWidget(gbSelectCriteria);
    pnResults1 = new GlobalModifyRunPanel(tr("Global Modify Now"), m_sources.newProfileModule, m_sources.rights, tab);
    layout->addWidget(pnResults1);
    connect(pnResults1->btnDoProfModify1, &QPushButton::clicked, this, &TfmGlobalModify::btnDoProfModify1Click);
    const std::pair<QWidget *, const char *> parts[] = {
        {gProfDetails, "gProfDetails"},   {lbProfSetValue, "lbProfSetValue"}, {gbSelectCriteria, "gbSelectCriteria"},
        {rbCurrentView, "rbCurrentView"}, {rbSelected, "rbSelected"},         {rbRange, "rbRange"},
        {neRangeFrom, "neRangeFrom"},     {neRangeTo, "neRangeTo"}};
    for (const auto &[widget, name] : parts)
        widget->setObjectName(QLatin1String(name));

    // Connected after the boxes and editors exist, since both slots touch nearly all of them.
    connect(cbFunction, &QComboBox::currentIndexChanged, this, &TfmGlobalModify::cbFunctionChange);
    connect(cbFieldName, &QComboBox::currentIndexChanged, this, &TfmGlobalModify::cbFieldNameChange);
    for (QRadioButton *mode : {rbCurrentView, rbSelected, rbRange})
        connect(mode, &QRadioButton::toggled, this, &TfmGlobalModify::includeModeChanged);
    // Uses clicked and not toggled, so the count is also reported when the button is already
    // checked and the user clicks it again after changing the selection. Setting the mode with
    // setChecked shows no message.
    connect(rbSelected, &QRadioButton::clicked, this, [this] {
        // Without a grid, or with a grid that has no selection model yet, the count is 0.
        const int count = m_grid && m_grid->selectionModel() ? int(m_grid->selectionModel()->selectedRows().size()) : 0;
        MessagePresenter::instance().showInformation(this, QString::number(count) + u' ' + tr("rows are selected"));
    });
    return tab;
}

// The first entry has neither an item number nor a colour; setValueChange turns it into a null
// value. The other entries hold the item number as user data and the colour under the foreground
// role, which both the delegate and cbColorChange read.
void TfmGlobalModify::buildColorEditor(QWidget *parent)
{
    cbColor = new QComboBox(parent);
    cbColor->setItemDelegate(new ColorItemDelegate(cbColor));
    cbColor->addItem(LookupString(QStringLiteral("REMOVECOLORTEXT"), QStringLiteral("Remove Color")));
    for (int i = 0; i < m_sources.profileColors.Count(); ++i) {
        const TProfileColor &color = m_sources.profileColors.GetItem(i);
        cbColor->addItem(color.Title(), color.ItemNo());
        cbColor->setItemData(cbColor->count() - 1, color.Color(), Qt::ForegroundRole);
    }
    // Connected last, so filling the list does not trigger the slot.
    connect(cbColor, &QComboBox::currentIndexChanged, this, &TfmGlobalModify::cbColorChange);
}

// The delegate colours only the drop-down list; this slot colours the closed box to match. An
// entry without a colour goes back to the default text colour, which clears the colour of the
// entry chosen before it.
void TfmGlobalModify::cbColorChange()
{
    const QVariant color = cbColor->currentData(Qt::ForegroundRole);
    QPalette palette = cbColor->palette();
    const QColor text = color.isValid() ? color.value<QColor>() : QPalette().color(QPalette::ButtonText);
    // Both text roles are set, so the result does not depend on which of them the style uses to
    // paint the box.
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Text, text);
    cbColor->setPalette(palette);
}

void TfmGlobalModify::buildAgentEditor(QWidget *parent)
{
    edAgentProfile = new TVLProfileEdit(parent);
    edAgentProfile->SetProfileTypes(int(ProfileTypeValue::prAgent));
    // Blank is a valid entry here: agentValue turns it into a null value for the primary agent.
    edAgentProfile->SetAllowBlank(true);
    edAgentProfile->SetAllowNew(false);
    edAgentProfile->SetShowPreview(true);
    edAgentProfile->setMaxLength(150);
    if (m_sources.agentLookup)
        edAgentProfile->SetDataset(m_sources.agentLookup);
}

// Both lists are filled in one loop after a blank entry, so the same index means the same segment
// in each, and index 0 means none. This is what allows the index of one list to be copied straight
// to the other.
void TfmGlobalModify::buildSegmentEditors(QWidget *parent)
{
    lbSegmentNumber = new QLabel(tr("Segment Number:"), parent);
    cbLumrMarkSegNo = new QComboBox(parent);
    lbSegmentName = new QLabel(tr("Segment Name:"), parent);
    cbLumrMarkSegName = new QComboBox(parent);
    cbLumrMarkSegNo->addItem(QString());
    cbLumrMarkSegName->addItem(QString());
    for (const auto &[number, name] : m_sources.partnerSegments) {
        cbLumrMarkSegNo->addItem(QString::number(number), number);
        cbLumrMarkSegName->addItem(name, number);
    }
    // Either list chooses the same segment in the other.
    connect(cbLumrMarkSegNo, &QComboBox::currentIndexChanged, cbLumrMarkSegName, &QComboBox::setCurrentIndex);
    // The two connections do not chase each other: setting an index that is already current emits
    // no signal, so the exchange ends after one round.
    connect(cbLumrMarkSegName, &QComboBox::currentIndexChanged, cbLumrMarkSegNo, &QComboBox::setCurrentIndex);
}

// ---------------------------------------------------------------------------
// The manager and its result

void TfmGlobalModify::SetManager(ActiveManagerWindow::Kind manager)
{
    // One row describes one manager: its display name, the record kinds offered, and the position
    // of the kind chosen at first. For the Res Card Manager position 1 selects "Res Cards", while
    // the other two start at position 0.
    struct Texts
    {
        Kind kind;
        const char *name;
        QStringList items;
        int selected;
    };
    const QString profiles = LookupString(QStringLiteral("TEXT_PROFILES"), QStringLiteral("Profiles"));
    const QString activities = LookupString(QStringLiteral("TEXT_ACTIVITIES"), QStringLiteral("Activities"));
    const Texts texts[] = {{Kind::Profile, "Profile Manager", {profiles}, 0},
                           {Kind::Activity, "Activity Manager", {activities, profiles}, 0},
                           {Kind::ResCard, "Res Card Manager", {profiles, QStringLiteral("Res Cards")}, 1}};
    // m_manager and the texts change only once a row matches, so an unsupported kind reaches the
    // exception with the window untouched.
    for (const Texts &t : texts) {
        if (t.kind != manager)
            continue;
        m_manager = manager;
        const QString name = QLatin1String(t.name);
        setWindowTitle(tr("Global Modify from ") + name);
        rbCurrentView->setText(tr("Current Results in ") + name);
        rbSelected->setText(tr("Selected Results in ") + name);
        gProfDetails->setTitle(tr("For each Profile in ") + name);
        tahMarketing->gbMarkDetails->setTitle(tr("For each Profile in ") + name);
        tahMarketing->gbAction->setTitle(tr("For each Profile in ") + name);
        // Clearing and refilling would run cbRecToModChange on half-built content, and an empty
        // box hides the whole tab control. The signals are therefore blocked and the slot is
        // called once when the list is complete.
        const QSignalBlocker blocker(cbRecToMod);
        cbRecToMod->clear();
        cbRecToMod->addItems(t.items);
        cbRecToMod->setCurrentIndex(t.selected);
        cbRecToModChange();
        adjustSize();
        return;
    }
    throw Exception(tr("Manager type not supported"));
}

void TfmGlobalModify::SetDBGrid(QTableView *grid)
{
    // May be null: choice() and the message about selected rows then see no rows. A later call
    // replaces the grid for the following runs.
    m_grid = grid;
}

// The record kind is recognised by its displayed text, so the lookups here must use the same keys
// and defaults as the ones in SetManager. If one side changes alone, nothing matches and the tabs
// disappear.
void TfmGlobalModify::cbRecToModChange()
{
    const QString kind = cbRecToMod->currentText();
    const bool profiles = kind == LookupString(QStringLiteral("TEXT_PROFILES"), QStringLiteral("Profiles"));
    const bool activities = kind == LookupString(QStringLiteral("TEXT_ACTIVITIES"), QStringLiteral("Activities"));
    const bool resCards = kind == QLatin1String("Res Cards");
    const std::pair<QWidget *, bool> tabs[] = {{tabProfile, profiles},    {tahMarketing, profiles},
                                               {tabProfGroups, profiles}, {tabResCard, resCards},
                                               {tabActivity, activities}};
    for (const auto &[tab, shown] : tabs)
        PageControl1->setTabVisible(PageControl1->indexOf(tab), shown);
    PageControl1->setVisible(profiles || activities || resCards);
    QWidget *first = profiles ? tabProfile : resCards ? static_cast<QWidget *>(tabResCard) : tabActivity;
    PageControl1->setCurrentWidget(first);
    // Called directly because setCurrentWidget emits nothing when the page is already current. A
    // second call is no problem, since PageControl1Change returns once the criteria group is on
    // the page.
    PageControl1Change();
}

void TfmGlobalModify::PageControl1Change()
{
    // A check list of a page left behind keeps no focus.
    if (QWidget *focused = focusWidget(); qobject_cast<QListWidget *>(focused))
        focused->clearFocus();
    QWidget *page = PageControl1->currentWidget();
    // Only a page with a QVBoxLayout can take the criteria group. For any other page, or with no
    // current page, the group stays where it is.
    auto *layout = page ? qobject_cast<QVBoxLayout *>(page->layout()) : nullptr;
    if (!layout || gbSelectCriteria->parentWidget() == page)
        return;
    // Below the page's details, above its counters.
    layout->insertWidget(1, gbSelectCriteria);
    // A widget becomes hidden when its parent changes, so it has to be shown again after the move.
    gbSelectCriteria->show();
}

// A change of mode toggles two radio buttons and so runs this twice. It reads the state of rbRange
// and not the signal's argument, so both calls lead to the same result.
void TfmGlobalModify::includeModeChanged()
{
    const bool range = rbRange->isChecked();
    neRangeFrom->setEnabled(range);
    neRangeTo->setEnabled(range);
    EditControls::SetBackgrounds({neRangeFrom, neRangeTo}, range ? UnchangedColor() : ReadOnlyColor());
}

// Turns the shared criteria group into the value a run starts with. For Current View nothing is
// set and the defaults of RecordChoice apply.
RecordChoice TfmGlobalModify::choice() const
{
    RecordChoice result;
    if (rbSelected->isChecked()) {
        result.mode = RecordChoice::Mode::Selected;
        // Without a grid the mode is still Selected, with an empty row list; it does not fall back
        // to the current view.
        if (m_grid && m_grid->selectionModel()) {
            // selectedRows returns only rows in which all columns are selected, so single selected
            // cells do not count.
            for (const QModelIndex &index : m_grid->selectionModel()->selectedRows())
                result.selectedRows << index.row();
        }
    } else if (rbRange->isChecked()) {
        result.mode = RecordChoice::Mode::Range;
        result.from = RecordChoice::BoundOf(neRangeFrom->value());
        result.to = RecordChoice::BoundOf(neRangeTo->value());
    }
    return result;
}

// ---------------------------------------------------------------------------
// The columns and their editors

const TColItem *TfmGlobalModify::itemOf(const QComboBox *box) const
{
    // The box index cannot be used as the column position, because a blank entry may come first
    // and some columns are left out. In "Set Value" mode column 0 sits at box index 1, for
    // example. The stored data holds the true position.
    const QVariant position = box->currentData();
    // The blank entry has no data and an empty box has no current entry; both give null, which
    // callers treat as no column chosen.
    if (!position.isValid() || box->currentIndex() < 0)
        return nullptr;
    return m_profColList.GetColItems(position.toInt());
}

// The blank entry exists only for "Set Value"; an exchange starts on the first column allowed. PCC
// columns are dropped when there are no PCCs to offer. Signals are blocked, so a caller that needs
// the editors to follow has to call cbFieldNameChange itself.
void TfmGlobalModify::fillFieldNames(bool exchange)
{
    const QSignalBlocker blocker(cbFieldName);
    cbFieldName->clear();
    if (!exchange)
        cbFieldName->addItem(QString());
    for (int i = 0; i < m_profColList.Count(); ++i) {
        const TColItem &item = *m_profColList.GetColItems(i);
        if ((exchange && !exchangeable(item)) || (isPcc(item) && m_sources.profilePccs.isEmpty()))
            continue;
        cbFieldName->addItem(item.DisplayText, i);
    }
    cbFieldName->setCurrentIndex(0);
}

void TfmGlobalModify::fillExchangeWithList()
{
    if (!m_isExchange)
        return;
    const TColItem *first = itemOf(cbFieldName);
    if (!first)
        return;
    // The additional name is a special case: it is exchanged with a column of the primary address
    // and not with another profile column.
    const bool additionalName = tableIs(*first, "PROFILE") && fieldIs(*first, QStringLiteral("ADDITIONALNAME"));
    const TColItem *second = itemOf(cbFieldName2);
    // The second list already fits when its current column is from the same table. Moving between
    // two columns of one address table thus keeps the user's second choice. The additional name
    // skips this shortcut, since its list comes from a different table.
    if (!additionalName && second && second->TableName == first->TableName)
        return;
    cbFieldName2->clear();
    for (int i = 0; i < m_profColList.Count(); ++i) {
        const TColItem &item = *m_profColList.GetColItems(i);
        // Normally both columns must come from one table. The "more field" tables are the
        // exception: any of them may be paired with any other. The first column is itself listed
        // too, and the pair is checked at the button click.
        const bool take = additionalName
                              ? tableIs(item, "PRIMARYADDRTABLE")
                              : exchangeable(item)
                                    && (item.TableName == first->TableName
                                        || (TGlobalModProfColList::IsMoreFieldTable(item.TableName)
                                            && TGlobalModProfColList::IsMoreFieldTable(first->TableName)));
        if (take)
            cbFieldName2->addItem(item.DisplayText, i);
    }
    cbFieldName2->setCurrentIndex(0);
}

void TfmGlobalModify::cbFunctionChange()
{
    // Relies on the order of the entries added in buildProfileTab, where "Exchange with" is
    // second.
    const bool exchange = cbFunction->currentIndex() == 1;
    if (exchange != m_isExchange) {
        m_isExchange = exchange;
        fillFieldNames(exchange);
        // Emptying the second box leaves it without a current column, which forces
        // fillExchangeWithList to build the list anew.
        cbFieldName2->clear();
    }
    cbFieldNameChange();
}

// Hides all editors first, so exactly the widgets needed for the new column or mode are visible
// afterwards. setValueChange depends on this, as it finds the value by asking which editor is
// visible.
void TfmGlobalModify::cbFieldNameChange()
{
    for (QWidget *editor : m_editors)
        editor->hide();
    cbFieldName2->setVisible(m_isExchange);
    if (m_isExchange) {
        lbProfSetValue->setText(tr("Exchange with"));
        fillExchangeWithList();
        lbProfSetValue->show();
        return;
    }
    lbProfSetValue->setText(tr("Set Value"));
    showEditorFor(itemOf(cbFieldName));
}

// The order of the tests matters: columns with a special editor come first and the plain field
// types last. A link column such as BRANCH_LINKNO therefore gets its list whatever its FieldType
// is. With no column, no editor is chosen and the label is hidden as well.
void TfmGlobalModify::showEditorFor(const TColItem *item)
{
    QWidget *editor = nullptr;
    // Lifts the limit left by the previous column. The shared text editor would otherwise stay as
    // short as the last sized column allowed.
    edEditValue->setMaxLength(32767);
    if (!item) {
    } else if (fieldIs(*item, GlobalModifyNames::MarketingPermission)) {
        cbPermitMark->clear();
        cbPermitMark->addItems(ProfileSetValue::PermitMarkItems(permitKind(*item), !tableIs(*item, "ADDRTABLE")));
        editor = cbPermitMark;
    } else if (isCode(*item)) {
        editor = edEditValue;
    } else if (tableIs(*item, "PROFILETRVLCAT")) {
        editor = ccTravelCategory;
    } else if (tableIs(*item, "PROFILE") && fieldIs(*item, QStringLiteral("ISACTIVE"))) {
        editor = cbProfStatus;
    } else if (TGlobalModProfColList::IsMoreFieldTable(item->TableName)) {
        const int category = TGlobalModProfColList::MoreFieldCategoryOf(item->TableName);
        const TMoreFieldsCat *cat =
            m_sources.moreFieldCats ? m_sources.moreFieldCats->GetMoreFieldCatByCategoryNo(category) : nullptr;
        cbMoreFieldItem->clear();
        // The blank entry comes first. If the category has no stored items it is the only one, but
        // text can still be typed because the box is editable.
        cbMoreFieldItem->addItem(QString());
        if (const int entry = m_sources.moreFieldItems ? m_sources.moreFieldItems->IndexOfCatNo(category) : -1; entry >= 0)
            cbMoreFieldItem->addItems(m_sources.moreFieldItems->GetMoreFieldItems(entry).texts());
        // A category that cannot be found gets the general maximum, so the limit of the category
        // shown before does not linger.
        cbMoreFieldItem->lineEdit()->setMaxLength(cat ? cat->MaxLength() : TMoreFieldsCat::MaxLengthPossible);
        editor = cbMoreFieldItem;
    } else if (tableIs(*item, "PROFILE") && fieldIs(*item, QStringLiteral("BRANCH_LINKNO"))) {
        editor = cbBranchNo;
    } else if (tableIs(*item, "PROFILE") && fieldIs(*item, QStringLiteral("KSPLOOKUPITEM_LINKNO"))) {
        editor = cbColor;
    } else if (tableIs(*item, "PROFILE") && fieldIs(*item, QStringLiteral("PRIMARYAGENT_LINKNO"))) {
        editor = edAgentProfile;
    } else if (tableIs(*item, "PROFILE") && fieldIs(*item, QStringLiteral("SEG_LINKNO2"))) {
        // The number list stands for the whole group, because setValueChange tests its visibility
        // and reads its data. The labels and the name list have to be shown separately.
        editor = cbLumrMarkSegNo;
        for (QWidget *part : {static_cast<QWidget *>(lbSegmentNumber), static_cast<QWidget *>(lbSegmentName),
                              static_cast<QWidget *>(cbLumrMarkSegName)})
            part->show();
    } else if (tableIs(*item, "PROFILEPASSENGER")) {
        editor = cbRelationship;
    } else if (isPcc(*item)) {
        editor = cmbPCC;
    } else if (item->FieldType == QMetaType::Int) {
        editor = edNumValue;
    } else if (item->FieldType == QMetaType::Double) {
        editor = edDecValue;
    } else if (item->FieldType == QMetaType::QDateTime) {
        editor = edDateValue;
    } else {
        editor = edEditValue;
        // Setting a shorter limit also cuts text already in the box: with a field size of 10, only
        // the first 10 characters of a longer text remain.
        if (item->FieldSize() > 0)
            edEditValue->setMaxLength(item->FieldSize());
    }
    // Upper case is forced only for the ZIP column of an address table. The flag is worked out
    // anew for each column, so it does not carry over to the next one.
    m_upperCase = editor == edEditValue && item && TGlobalModProfColList::AddressTypeOf(item->TableName) > 0
                  && fieldIs(*item, QStringLiteral("ZIP"));
    // The typing handler sees only new input, so text left over from another column is converted
    // here.
    if (m_upperCase)
        edEditValue->setText(edEditValue->text().toUpper());
    if (editor)
        editor->show();
    lbProfSetValue->setVisible(editor != nullptr);
}

// ---------------------------------------------------------------------------
// The runs

void TfmGlobalModify::btnDoProfModify1Click()
{
    MessagePresenter &messages = MessagePresenter::instance();
    // Only "Set Value" stops silently without a column. In an exchange a missing column goes on to
    // ValidateExchange, whose text is then shown to the user.
    if (!m_isExchange && !itemOf(cbFieldName))
        return;
    const int total = GlobalModifyRunPanel::RecordTotal(m_grid, rbSelected->isChecked());
    // On a refusal the counters are reset to the record total and no change is built.
    if (!messages.askYesNo(this, tr("Are you sure you want to Global Modify Now?"))) {
        pnResults1->ClearResults(total);
        return;
    }
    GlobalModifyRun::Change change;
    if (m_isExchange) {
        const TColItem *first = itemOf(cbFieldName);
        const TColItem *second = itemOf(cbFieldName2);
        // An empty answer has to mean that both columns are present, because both pointers are
        // dereferenced below. After a refusal the focus goes to the first box if it has no column,
        // otherwise to the second.
        const QString refusal = ProfileExchange::ValidateExchange(first, second);
        if (!refusal.isEmpty()) {
            (first ? cbFieldName2 : cbFieldName)->setFocus();
            return messages.showInformation(this, refusal);
        }
        if (TGlobalModProfColList::IsMoreFieldTable(first->TableName) && m_sources.moreFieldCats) {
            const QString moreFieldRefusal =
                ProfileExchange::CanExchangeMoreFields(*first, *second, *m_sources.moreFieldCats);
            if (!moreFieldRefusal.isEmpty())
                return messages.showError(this, moreFieldRefusal);
        }
        change = exchangeChange(*first, *second);
    } else {
        change = setValueChange(*itemOf(cbFieldName));
    }
    // An empty change means that building it was refused or that an agent still has to be picked.
    // Nothing is started and the counters keep their values.
    if (!change)
        return;
    DataSet *result = GlobalModifyRunPanel::ResultSetOf(m_grid);
    if (!result)
        return;
    // The counters are reset before the start, so the new run does not add to the figures of the
    // last one.
    pnResults1->ClearResults(total);
    pnResults1->Start(*result, choice(), std::move(change));
}

// Reads the editors once and returns a function that holds copies of the values, so the run does
// not touch the widgets and later input does not affect it. An empty function means that no run
// may start. The tables are tested from the most special to the general address case.
GlobalModifyRun::Change TfmGlobalModify::setValueChange(const TColItem &item)
{
    MessagePresenter &messages = MessagePresenter::instance();
    const QString table = item.TableName;
    const QString field = item.FieldName;
    const QString text = edEditValue->text();
    if (tableIs(item, "PROFILE") || tableIs(item, "PROFILEPASSENGER") || tableIs(item, "PASSENGER")) {
        // Traveler fields need a column that identifies the traveler. Any one of the four names is
        // enough; without a result set none is found and the run is refused.
        if (!tableIs(item, "PROFILE")) {
            const DataSet *result = GlobalModifyRunPanel::ResultSetOf(m_grid);
            bool traveler = false;
            for (const char *column : {"PASSENGERNO", "PASSENGER_LINKNO", "PASSENGERNO_PASS", "PASSENGER_LINKNO_PASS"})
                traveler = traveler || (result && result->findField(QLatin1String(column)));
            if (!traveler) {
                cbFieldName->setFocus();
                messages.showInformation(
                    this, tr("A Traveler column is required in your query in order to Global Modify this field.")
                              + QStringLiteral("\n\n") + tr("Please re-run your query with a Traveler column included."));
                return {};
            }
        }
        // Stays invalid when the visible editor is blank, for example an empty text or segment
        // index 0. That differs from the null pointer variant, which is set on purpose to remove a
        // colour or an agent.
        QVariant value;
        // Only one editor is visible, so at most one branch can apply. An empty text box fails its
        // own test and, with the others hidden, falls through to the end without a value.
        if (edEditValue->isVisible() && !text.isEmpty()) {
            value = text;
        } else if (edNumValue->isVisible() && !edNumValue->text().isEmpty()) {
            value = qint64(edNumValue->text().toLongLong());
        } else if (edDecValue->isVisible() && !edDecValue->text().trimmed().isEmpty()) {
            // Input that cannot be converted stops the run and puts the focus back in the box.
            // Blank input does not get this far and simply leaves the value unset.
            const std::optional<qint64> hundredths = ProfileSetValue::HundredthsOf(edDecValue->text());
            if (!hundredths) {
                edDecValue->setFocus();
                messages.showError(this, tr("Enter a number with at most two decimals."));
                return {};
            }
            value = *hundredths;
        } else if (edDateValue->isVisible()) {
            // The box holds only a date, so the time is set to midnight.
            value = QDateTime(edDateValue->date(), QTime(0, 0));
        } else if (cbBranchNo->isVisible() && cbBranchNo->currentData().isValid()) {
            value = cbBranchNo->currentData().toLongLong();
        } else if (cbColor->isVisible()) {
            const QVariant itemNo = cbColor->currentData();
            value = itemNo.isValid() ? QVariant(itemNo.toLongLong()) : QVariant::fromValue(nullptr);
        } else if (edAgentProfile->isVisible()) {
            value = agentValue();
            // An invalid result means stop, unlike the null pointer variant of a blank box, which
            // is a real value and goes on.
            if (!value.isValid())
                return {};
        } else if (cbLumrMarkSegNo->isVisible() && cbLumrMarkSegNo->currentIndex() > 0) {
            value = cbLumrMarkSegNo->currentData().toLongLong();
        } else if (cbProfStatus->isVisible()) {
            value = cbProfStatus->currentIndex() == 0 ? QStringLiteral("Y") : QStringLiteral("N");
        } else if (cbRelationship->isVisible() && !cbRelationship->currentText().isEmpty()) {
            value = cbRelationship->currentText();
        } else if (cmbPCC->isVisible()) {
            // A blank PCC is passed as an empty string and not as an unset value.
            value = cmbPCC->currentText().trimmed();
        }
        // Copied to a local variable so that the function captures the number and not the window.
        const qint64 edition = m_sources.privateLabelNo;
        return [table, field, value, edition](TdmProfileClient &p, const RecordStep &step) {
            return ProfileSetValue::SetProfOrTravelerField(p, step, table, field, value, edition);
        };
    }
    // The check marks are collected in list order, one per entry, including the unchecked ones.
    // With the first and third of three entries checked the list is true, false, true.
    if (tableIs(item, "PROFILETRVLCAT")) {
        QList<bool> checked;
        for (int i = 0; i < ccTravelCategory->count(); ++i)
            checked << (ccTravelCategory->item(i)->checkState() == Qt::Checked);
        return [checked](TdmProfileClient &p, const RecordStep &) {
            return ProfileSetValue::SetVendorTravelCategories(p, checked);
        };
    }
    if (TGlobalModProfColList::IsMoreFieldTable(table)) {
        const int category = TGlobalModProfColList::MoreFieldCategoryOf(table);
        // Takes the text and not the index, so a typed entry that is not in the list works too. A
        // blank box passes an empty string.
        const QString itemText = cbMoreFieldItem->currentText();
        return [category, itemText](TdmProfileClient &p, const RecordStep &) {
            return ProfileSetValue::SetProfMoreField(p, category, itemText);
        };
    }
    if (isCode(item)) {
        const int type = commTypeOf(item);
        const bool country = fieldIs(item, GlobalModifyNames::CountryCode);
        return [type, country, text](TdmProfileClient &p, const RecordStep &) {
            return ProfileSetValue::SetPrimaryPhoneCode(p, type, country, text);
        };
    }
    // Tested by field name before the address tables, because a permission can belong to an
    // address as well, with type 0. The address branch would otherwise treat it as ordinary text.
    if (fieldIs(item, GlobalModifyNames::MarketingPermission)) {
        const int type = commTypeOf(item);
        // The position in the list is the value sent, so the order of the entries made by
        // PermitMarkItems must agree with what SetMarketingPermission expects.
        const int permit = cbPermitMark->currentIndex();
        return [type, permit](TdmProfileClient &p, const RecordStep &) {
            return ProfileSetValue::SetMarketingPermission(p, type, permit);
        };
    }
    if (const int addressType = TGlobalModProfColList::AddressTypeOf(table); addressType > 0) {
        return [addressType, field, text](TdmProfileClient &p, const RecordStep &) {
            return ProfileSetValue::SetProfAddressField(p, addressType, field, text);
        };
    }
    messages.showInformation(this, tr("Missing Set Value function for table ") + table);
    return {};
}

// Has three outcomes: a null pointer variant for a blank box, which clears the agent; the profile
// number once an agent is resolved; and an invalid variant, which makes setValueChange give up.
QVariant TfmGlobalModify::agentValue()
{
    if (edAgentProfile->text().trimmed().isEmpty())
        return QVariant::fromValue(nullptr);
    if (edAgentProfile->Unresolved() || edAgentProfile->Value() <= 0) {
        // Several agents match: the drop-down list is open for the choice.
        if (edAgentProfile->Choosing())
            return {};
        edAgentProfile->setFocus();
        MessagePresenter::instance().showInformation(this, tr("No Matching Agent Profiles Found."));
        return {};
    }
    return edAgentProfile->Value();
}

// Chooses the exchange by the table of the first column and returns a function holding only names
// and numbers. It expects a pair that the click handler has already had checked.
GlobalModifyRun::Change TfmGlobalModify::exchangeChange(const TColItem &first, const TColItem &second)
{
    const QString a = first.FieldName;
    const QString b = second.FieldName;
    // Must come before the general PROFILE branch, which would look for both fields in the
    // profile. Only the second name is passed on, since the partner is a primary address column.
    if (tableIs(first, "PROFILE") && fieldIs(first, QStringLiteral("ADDITIONALNAME")))
        return [b](TdmProfileClient &p, const RecordStep &) {
            return ProfileExchange::ExchangeAdditionalNameWithAddress(p, b);
        };
    if (tableIs(first, "PROFILE"))
        return [a, b](TdmProfileClient &p, const RecordStep &) { return ProfileExchange::ExchangeProfileFields(p, a, b); };
    if (TGlobalModProfColList::IsMoreFieldTable(first.TableName)) {
        // Two "more field" columns can belong to different categories, so each category is taken
        // from its own table.
        const int catA = TGlobalModProfColList::MoreFieldCategoryOf(first.TableName);
        const int catB = TGlobalModProfColList::MoreFieldCategoryOf(second.TableName);
        return [catA, catB](TdmProfileClient &p, const RecordStep &) {
            return ProfileExchange::ExchangeMoreFields(p, catA, catB);
        };
    }
    // One address type is enough for both fields, because the second list offers only columns of
    // the same table.
    if (const int addressType = TGlobalModProfColList::AddressTypeOf(first.TableName); addressType > 0)
        return [addressType, a, b](TdmProfileClient &p, const RecordStep &) {
            return ProfileExchange::ExchangeAddressFields(p, addressType, a, b);
        };
    // A table without an exchange yields an empty function, and the click handler then starts
    // nothing.
    return {};
}

void TfmGlobalModify::setRunning(bool running)
{
    // Serves whichever page's panel reports a change. The tab control and the record kind box are
    // handed over because a run concerns them both.
    ShowRunning(running, {PageControl1, cbRecToMod});
}

void TfmGlobalModify::showEvent(QShowEvent *event)
{
    GlobalRunWindow::showEvent(event);
    // Sizes the window again once it is being shown, when styles and fonts have been applied to
    // the widgets and their size hints are settled.
    adjustSize();
}
