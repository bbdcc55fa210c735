/*
 * Builds a two-row filter in which the field chosen in a row decides which one of its value
 * controls is visible and which one is read back. makeRow creates the widgets and gives them
 * number tags, ShowValueControl switches and refills them when a field is chosen, and RowValue
 * turns the visible control into text for the query. The same tags, added to the frame's group
 * number, identify the controls when a view is saved and loaded. Sources have to be set before
 * DoOnCreateFrame, which fills the choosers from them. A login restricted to its own agent is
 * applied last, after clearing and after loading, so neither can replace the fixed agent.
 */
#include "features/rescards/ui/tfrrescardquerylevel1.h"

#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/query/ui/uppercaseinput.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/manditoryfieldguifuncs.h"
#include "ui/messagepresenter.h"
#include "ui/tvlprofileedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace SV = SaveViewDatasetFuncs;

namespace {

// Equals QLineEdit's default maximum length, so setting it takes the traveler name limit off
// again.
constexpr int kResL1NoLimit = 32767;
constexpr int kResL1ProfileTextLength = 150;

// A null list gives no texts, so a pick-list whose source was not set is simply empty.
QStringList resL1Texts(const LookupList *list)
{
    QStringList texts;
    if (list)
        for (qsizetype i = 0; i < list->count(); ++i)
            texts << list->text(i);
    return texts;
}

} // namespace

// The result keeps plain pointers to the lists and the look-up module, so these have to outlive
// the frame that uses them.
ResCardQueryL1Sources ResCardQueryL1Sources::fromCache(TKSCache &cache)
{
    const ResCardFilterSources lists = ResCardFilterSources::fromCache(cache);
    ResCardQueryL1Sources sources;
    sources.profileLookup = lists.profileLookup;
    sources.resCycles = lists.resCycles;
    sources.resCardSources = lists.resCardSources;
    sources.regions = lists.regions;
    sources.groups = lists.groups;
    // The wrapper is made only when there is a function to wrap. Wrapping an empty one would give
    // a non-empty std::function that passes the check in ShowValueControl and then throws
    // std::bad_function_call. The function is captured by value, so it does not depend on the
    // local `lists`.
    if (lists.destinations)
        sources.destinations = [all = lists.destinations] { return all(0); };
    const TLoginSecurity &login = cache.MyLogin();
    sources.viewOwnResCardsOnly = login.ViewOwnResCardsOnly();
    sources.multipleAgentsAllowed = login.HasMultipleAgentsAllowed();
    sources.singleAgentAllowedValue = login.SingleAgentAllowedValue();
    return sources;
}

// Agent, traveler and vendor captions go through LookupString with an English default; the others
// are fixed texts. FieldCount, or a number outside the enum, gives an empty string.
QString TfrResCardQueryLevel1::FieldCaption(Field field)
{
    switch (field) {
    case fAgentName:
        return LookupString(QStringLiteral("TEXT_AGENTNAME"), QStringLiteral("Agent Name"));
    case fTripName:
        return QStringLiteral("Trip Name");
    case fStatus:
        return QStringLiteral("Status");
    case fResCycle:
        return QStringLiteral("Reservation Cycle");
    case fMarketingSource:
        return QStringLiteral("Res Card Marketing Source");
    case fLocatorNo:
        return QStringLiteral("Locator No.");
    case fGroupName:
        return QStringLiteral("Group Name");
    case fDestination:
        return QStringLiteral("Destination");
    case fRecordNumber:
        return QStringLiteral("Res Card Record Number");
    case fTravelerName:
        return LookupString(QStringLiteral("TEXT_RESCARDPASSENGERNAME"), QStringLiteral("Res Card Traveler Name"));
    case fClient:
        return QStringLiteral("Client");
    case fVendor:
        return LookupString(QStringLiteral("TEXT_VENDOR"), QStringLiteral("Vendor"));
    case fRegion:
        return QStringLiteral("Region");
    case FieldCount:
        break;
    }
    return {};
}

// The position of a caption equals its Field value, for example "Status" at index 2 for fStatus.
// selectField and the switches over currentIndex() rely on this, so the items must not be sorted
// or filtered.
QStringList TfrResCardQueryLevel1::FieldCaptions()
{
    QStringList captions;
    for (int f = 0; f < FieldCount; ++f)
        captions << FieldCaption(Field(f));
    return captions;
}

// The blank entry lets the user take a status back, because this pick-list is not editable and its
// text cannot be deleted.
QStringList TfrResCardQueryLevel1::StatusItems()
{
    return {QString(), QStringLiteral("Active"), QStringLiteral("Departed"), QStringLiteral("Cancelled")};
}

// The rows' layout has to exist before makeRow runs, since makeRow adds its line through
// parent->layout().
TfrResCardQueryLevel1::TfrResCardQueryLevel1(QWidget *parent) : TfrBaseFilterLevel1(parent)
{
    setObjectName(QStringLiteral("frResCardQueryLevel1"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *rows = new QWidget(this);
    auto *rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rows, 1);
    makeRow(m_row1, 1, rows);
    makeRow(m_row2, 2, rows);
    rowsLayout->addStretch(1);
    // The public members point to the same widgets as m_row1 and m_row2, so a change through
    // either is seen by both. They can be copied only after makeRow has filled the rows.
    cbResField1 = m_row1.field;
    cbResFilter1 = m_row1.filter;
    edResFilter1 = m_row1.edit;
    edAgent1 = m_row1.agent;
    neFrom1 = m_row1.from;
    neTo1 = m_row1.to;
    Label1 = m_row1.toLabel;
    edClient1 = m_row1.client;
    edVendor1 = m_row1.vendor;
    cbResField2 = m_row2.field;
    cbResFilter2 = m_row2.filter;
    edResFilter2 = m_row2.edit;
    edAgent2 = m_row2.agent;
    neFrom2 = m_row2.from;
    neTo2 = m_row2.to;
    Label2 = m_row2.toLabel;
    edClient2 = m_row2.client;
    edVendor2 = m_row2.vendor;

    auto *buttons = new QVBoxLayout;
    btnResRefresh = new QPushButton(tr("Refresh"), this);
    btnResRefresh->setObjectName(QStringLiteral("btnResRefresh"));
    btnResetFilters = new QPushButton(tr("Reset"), this);
    btnResetFilters->setObjectName(QStringLiteral("btnResetFilters"));
    buttons->addWidget(btnResRefresh);
    buttons->addWidget(btnResetFilters);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // currentIndexChanged comes only when the index really changes. Code that sets the field
    // itself goes through selectField, which updates the value control in either case.
    connect(cbResField1, &QComboBox::currentIndexChanged, this, [this] { ShowValueControl(m_row1); });
    connect(cbResField2, &QComboBox::currentIndexChanged, this, [this] { ShowValueControl(m_row2); });
}

// Row 1 gets the tags 1, 2, 3, 7, 9, 10, 13 and 15, row 2 the tags 4, 5, 6, 8, 11, 12, 14 and 16.
// ReadControlsFromDataSet switches on these numbers and saved views contain them, so a changed tag
// would send stored values to another control.
void TfrResCardQueryLevel1::makeRow(Row &row, int number, QWidget *parent)
{
    const QString n = QString::number(number);
    const int second = number == 2 ? 1 : 0;
    auto *line = new QWidget(parent);
    parent->layout()->addWidget(line);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    // Names the widget with the row number, such as "cbResField2", and returns it with its own
    // type so that it can be assigned to the row member. Tag 0, used for the label, means that no
    // tag is set and nothing is saved.
    const auto place = [&](auto *w, const char *name, int tag) {
        w->setObjectName(QLatin1String(name) + n);
        if (tag > 0)
            SV::SetControlTag(w, tag);
        layout->addWidget(w);
        return w;
    };
    row.field = place(new TVlComboBox(line), "cbResField", 1 + 3 * second);
    row.filter = place(new TVlComboBox(line), "cbResFilter", 2 + 3 * second);
    row.edit = place(new QLineEdit(line), "edResFilter", 3 + 3 * second);
    row.agent = place(new TVLProfileEdit(line), "edAgent", 7 + second);
    row.from = place(new TNumEdit(line), "neFrom", 9 + 2 * second);
    row.toLabel = place(new QLabel(tr("to"), line), "Label", 0);
    row.to = place(new TNumEdit(line), "neTo", 10 + 2 * second);
    row.client = place(new TVLProfileEdit(line), "edClient", 13 + second);
    row.vendor = place(new TVLProfileEdit(line), "edVendor", 15 + second);
    layout->addStretch(1);

    row.field->setEditable(false);
    row.agent->SetProfileTypes(int(ProfileTypeValue::prAgent));
    row.client->SetProfileTypes(int(ProfileTypeValue::prIndividual) | int(ProfileTypeValue::prCommercial));
    row.vendor->SetProfileTypes(int(ProfileTypeValue::prVendor));
    // The value controls start hidden except the text edit; ShowValueControl later decides which
    // one is seen.
    for (TVLProfileEdit *edit : {row.agent, row.client, row.vendor}) {
        edit->SetAllowBlank(true);
        edit->SetAllowNew(false);
        edit->SetAllowIncomplete(false);
        edit->SetQueryAll(false);
        edit->SetShowPreview(true);
        edit->SetMaxHeight(8);
        edit->hide();
    }
    for (QWidget *w : std::initializer_list<QWidget *>{row.filter, row.from, row.to, row.toLabel})
        w->hide();
}

// Marks the sources as given even when they are all empty, which keeps DoOnCreateFrame from
// reading the cache in their place.
void TfrResCardQueryLevel1::SetSources(const ResCardQueryL1Sources &sources)
{
    m_sources = sources;
    m_sourcesSet = true;
}

// DoOnCreateFrame prepares the edits in this list and IsComponentValid checks by it, so an edit
// left out would have neither a look-up module nor the profile check.
QList<TVLProfileEdit *> TfrResCardQueryLevel1::ProfileEdits() const
{
    return {edAgent1, edAgent2, edClient1, edClient2, edVendor1, edVendor2};
}

// Sources come first because the edits and pick-lists are filled from them. With neither given
// sources nor a cache, the defaults hold: empty lists and no locked agent. The choosers get their
// items before selectField, since an index cannot be selected in an empty combo. ResetFrame runs
// after the loading scope has ended.
void TfrResCardQueryLevel1::DoOnCreateFrame()
{
    TfrBaseFilterLevel1::DoOnCreateFrame();
    if (!m_sourcesSet && Cache())
        SetSources(ResCardQueryL1Sources::fromCache(*Cache()));
    {
        LoadingScope loading(*this);
        for (TVLProfileEdit *edit : ProfileEdits()) {
            ManditoryFieldGUIFuncs::SetTextCompLength(edit, kResL1ProfileTextLength);
            if (m_sources.profileLookup)
                edit->SetDataset(m_sources.profileLookup);
        }
        SetFrameGroupNo(GroupNo);
        for (TVlComboBox *chooser : {cbResField1, cbResField2}) {
            const QSignalBlocker block(chooser);
            chooser->clear();
            chooser->addItems(FieldCaptions());
        }
        selectField(m_row1, fAgentName);
        selectField(m_row2, fStatus);
    }
    ResetFrame();
}

// Blocking the signal and calling ShowValueControl directly makes it run exactly once, also when
// the field was already selected and no signal would come. The row's pick-list is therefore
// emptied and refilled on each call.
void TfrResCardQueryLevel1::selectField(const Row &row, Field field)
{
    {
        const QSignalBlocker block(row.field);
        row.field->setCurrentIndex(field);
    }
    ShowValueControl(row);
}

// Both conditions are needed: a user limited to his own res cards who may see several agents'
// keeps a free choice. The default sources give false.
bool TfrResCardQueryLevel1::AgentEditLocked() const
{
    return m_sources.viewOwnResCardsOnly && !m_sources.multipleAgentsAllowed;
}

// `shown` starts as the text edit, and the cases for other controls replace it. For a record
// number, `from` stands for the whole range, so `to` and its label follow it. Changing between
// trip name and traveler name keeps the typed text, while the locator number and an index of -1
// empty it.
void TfrResCardQueryLevel1::ShowValueControl(const Row &row)
{
    const int index = row.field->currentIndex();
    QWidget *shown = row.edit;
    bool listOnly = false;
    bool upperCase = false;
    QStringList items;
    switch (index) {
    case fAgentName:
        shown = row.agent;
        break;
    case fClient:
        shown = row.client;
        break;
    case fVendor:
        shown = row.vendor;
        break;
    case fRecordNumber:
        shown = row.from;
        break;
    case fTripName:
    case fTravelerName:
        break;
    case fLocatorNo:
        row.edit->clear();
        break;
    case fStatus:
        shown = row.filter;
        listOnly = true;
        items = StatusItems();
        break;
    case fResCycle:
        shown = row.filter;
        items = resL1Texts(m_sources.resCycles);
        break;
    case fMarketingSource:
        shown = row.filter;
        items = resL1Texts(m_sources.resCardSources);
        break;
    case fGroupName:
        shown = row.filter;
        upperCase = true;
        if (m_sources.groups)
            items = m_sources.groups();
        break;
    case fDestination:
        shown = row.filter;
        if (m_sources.destinations)
            items = m_sources.destinations();
        break;
    case fRegion:
        shown = row.filter;
        listOnly = true;
        items = resL1Texts(m_sources.regions);
        break;
    default:
        row.edit->clear();
        break;
    }
    row.edit->setVisible(shown == row.edit);
    row.filter->setVisible(shown == row.filter);
    row.agent->setVisible(shown == row.agent);
    row.client->setVisible(shown == row.client);
    row.vendor->setVisible(shown == row.vendor);
    for (QWidget *w : std::initializer_list<QWidget *>{row.from, row.to, row.toLabel})
        w->setVisible(shown == row.from);
    // A text longer than 150 characters is cut by QLineEdit when the field changes to the traveler
    // name.
    row.edit->setMaxLength(index == fTravelerName ? kResL1ProfileTextLength : kResL1NoLimit);
    {
        // The list is refilled on every change of the chooser.
        const QSignalBlocker block(row.filter);
        row.filter->clear();
        row.filter->setEditable(!listOnly);
        // setEditable(false) removes the combo's line edit and setEditable(true) creates a new
        // one, so the input mode and the connection have to be set again here. When the line edit
        // stayed the same, Qt::UniqueConnection prevents a second connection, which would emit
        // ListEnterPressed twice for one key press.
        if (QLineEdit *typing = row.filter->lineEdit()) {
            SetUpperCaseInput(typing, upperCase);
            connect(typing, &QLineEdit::returnPressed, this, &TfrResCardQueryLevel1::ListEnterPressed,
                    Qt::UniqueConnection);
        }
        row.filter->addItems(items);
        // A combo that was empty selects its first item when items are added. Without this step
        // the row would filter by, say, the first reservation cycle although nobody chose it.
        row.filter->setCurrentIndex(-1);
        if (row.filter->lineEdit())
            row.filter->lineEdit()->clear();
    }
    SetFilterChanged(true);
}

// Values go first, then the fields return to Agent Name and Status. ProcessMyLogin has to come
// last because the loop has also emptied the agent edits of a restricted login, and it fills them
// again.
void TfrResCardQueryLevel1::ClearFrame()
{
    TfrBaseFilterLevel1::ClearFrame();
    for (const Row *row : {&m_row1, &m_row2}) {
        row->edit->clear();
        {
            const QSignalBlocker block(row->filter);
            row->filter->setCurrentIndex(-1);
            row->filter->clear();
        }
        for (TVLProfileEdit *edit : {row->agent, row->client, row->vendor}) {
            // The read-only state is lifted only for SetText and then restored, so a locked agent
            // edit comes out of the clearing still read-only.
            const bool readOnly = edit->isReadOnly();
            edit->setReadOnly(false);
            edit->SetText(QString());
            edit->setReadOnly(readOnly);
        }
        row->from->clear();
        row->to->clear();
    }
    selectField(m_row1, fAgentName);
    selectField(m_row2, fStatus);
    // Focus is moved only when the edit can take it; a frame that is not on screen or a disabled
    // agent edit leaves the focus where it is.
    if (edAgent1->isVisible() && edAgent1->isEnabled() && edAgent1->focusPolicy() != Qt::NoFocus)
        edAgent1->setFocus();
    ProcessMyLogin();
}

// For a restricted login, row 1 is put on Agent Name and both agent edits get the single allowed
// agent. Row 2 keeps its field, but if the user picks Agent Name there, the same fixed agent
// appears. With an allowed value of 42, for instance, RowValue gives "42" for such a row once the
// edit holds that profile.
void TfrResCardQueryLevel1::ProcessMyLogin()
{
    TfrBaseFilterLevel1::ProcessMyLogin();
    if (!AgentEditLocked())
        return;
    if (cbResField1->currentIndex() != fAgentName)
        selectField(m_row1, fAgentName);
    for (TVLProfileEdit *agent : {edAgent1, edAgent2}) {
        agent->setReadOnly(false);
        try {
            agent->SetProfileNo(m_sources.singleAgentAllowedValue);
        } catch (const Exception &e) {
            // A failed look-up is shown to the user and the loop goes on, so the edit is still
            // locked below and the second one is still handled.
            MessagePresenter::instance().showInformation(this, e.message());
        }
        agent->setReadOnly(true);
        agent->setEnabled(false);
    }
}

void TfrResCardQueryLevel1::SetControlsReadOnly(bool readOnly)
{
    TfrBaseFilterLevel1::SetControlsReadOnly(readOnly);
    for (const Row *row : {&m_row1, &m_row2})
        for (QWidget *w : std::initializer_list<QWidget *>{row->field, row->filter, row->edit, row->agent, row->from,
                                                           row->to, row->toLabel, row->client, row->vendor})
            w->setEnabled(!readOnly);
    btnResRefresh->setEnabled(!readOnly);
    btnResetFilters->setEnabled(!readOnly);
    // The loop above also enables the agent edits when read-only ends, so a restricted login's
    // edits have to be disabled again afterwards.
    if (AgentEditLocked())
        for (TVLProfileEdit *agent : {edAgent1, edAgent2})
            agent->setEnabled(false);
}

// A profile edit counts as valid only with a chosen profile, that is a number of 1 or more. One
// whose Value is 0 is not valid here, even though the edits allow a blank.
bool TfrResCardQueryLevel1::IsComponentValid(QObject *sender)
{
    for (TVLProfileEdit *edit : ProfileEdits())
        if (sender == edit)
            return !edit->IsInvalid() && edit->Value() >= 1;
    return TfrBaseFilterLevel1::IsComponentValid(sender);
}

// A chooser as sender empties and refills the pick-list of its row, so a value for that list has
// to be set after this call, not before.
void TfrResCardQueryLevel1::UpdateFilter(QObject *sender)
{
    TfrBaseFilterLevel1::UpdateFilter(sender);
    if (sender == cbResField1)
        ShowValueControl(m_row1);
    else if (sender == cbResField2)
        ShowValueControl(m_row2);
}

// Reads only the control that belongs to the chosen field, so text left in a hidden control never
// reaches the query. No chosen profile gives an empty string, not "0".
QString TfrResCardQueryLevel1::RowValue(const Row &row) const
{
    const auto profileNumber = [](const TVLProfileEdit *edit) {
        return edit->IsInvalid() || edit->Value() <= 0 ? QString() : QString::number(edit->Value());
    };
    switch (row.field->currentIndex()) {
    case fAgentName:
        return profileNumber(row.agent);
    case fClient:
        return profileNumber(row.client);
    case fVendor:
        return profileNumber(row.vendor);
    case fRecordNumber:
        // From 100 to 200 gives "100", TAB, CR, "200", TAB. With both ends empty the separators
        // remain, so the value of a record number row is never an empty string.
        return row.from->text() + QStringLiteral("\t\r") + row.to->text() + u'\t';
    case fStatus:
    case fResCycle:
    case fMarketingSource:
    case fGroupName:
    case fDestination:
    case fRegion:
        return row.filter->currentText();
    case fTripName:
    case fLocatorNo:
    case fTravelerName:
        return row.edit->text();
    default:
        return {};
    }
}

// The field name is the caption on screen, so for agent, traveler and vendor it is whatever
// LookupString returned when the chooser was filled.
QString TfrResCardQueryLevel1::GetFieldName1() const { return cbResField1->currentText(); }
QString TfrResCardQueryLevel1::GetFieldName2() const { return cbResField2->currentText(); }
QString TfrResCardQueryLevel1::GetFieldValue1() const { return RowValue(m_row1); }
QString TfrResCardQueryLevel1::GetFieldValue2() const { return RowValue(m_row2); }

// Hidden controls are saved as well as the visible ones. The id is the group number plus the tag:
// with group 10000, neFrom1 with tag 9 is stored as 10009. The casts pick the overloads for the
// base classes.
void TfrResCardQueryLevel1::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo)
{
    const auto id = [this](QObject *control) { return FrameGroupNo() + SV::ControlTag(control); };
    for (const Row *row : {&m_row1, &m_row2}) {
        SV::SaveFieldComboToView(*row->field, controls, dialogLinkNo, id(row->field));
        SV::SaveControlToView(static_cast<const QComboBox &>(*row->filter), controls, dialogLinkNo, id(row->filter));
        SV::SaveControlToView(*row->edit, controls, dialogLinkNo, id(row->edit));
        for (TVLProfileEdit *edit : {row->agent, row->client, row->vendor})
            SV::SaveControlToView(static_cast<const TVLBaseComboEdit &>(*edit), controls, dialogLinkNo, id(edit));
        SV::SaveControlToView(*row->from, controls, dialogLinkNo, id(row->from));
        SV::SaveControlToView(*row->to, controls, dialogLinkNo, id(row->to));
    }
}

// Loading a field calls ShowValueControl, which empties that row's pick-list. A pick-list value
// (tag 2 or 5) therefore survives only when it is loaded after its field (tag 1 or 4).
void TfrResCardQueryLevel1::ReadControlsFromDataSet(DataSet &controls)
{
    const int group = FrameGroupNo();
    ReadControlRows(controls, [&](int tag) {
        switch (tag) {
        case 1:
        case 4: {
            const Row &row = tag == 1 ? m_row1 : m_row2;
            {
                // The signal is blocked so that the value control is rebuilt once, by the call
                // below, whether or not the stored field differs from the current one.
                const QSignalBlocker block(row.field);
                SV::LoadFieldComboFromView(*row.field, controls, group);
            }
            ShowValueControl(row);
            break;
        }
        case 2:
        case 5:
            SV::LoadControlFromView(static_cast<QComboBox &>(*(tag == 2 ? cbResFilter1 : cbResFilter2)), controls,
                                    group);
            break;
        case 3:
        case 6:
            SV::LoadControlFromView(*(tag == 3 ? edResFilter1 : edResFilter2), controls, group);
            break;
        case 9: SV::LoadControlFromView(*neFrom1, controls, group); break;
        case 10: SV::LoadControlFromView(*neTo1, controls, group); break;
        case 11: SV::LoadControlFromView(*neFrom2, controls, group); break;
        case 12: SV::LoadControlFromView(*neTo2, controls, group); break;
        case 7:
        case 8:
        case 13:
        case 14:
        case 15:
        case 16: {
            // Indexed by tag minus 7: tag 8 gives index 1, edAgent2, and tag 13 gives index 6,
            // edClient1. The four null entries stand for tags 9 to 12, the number edits, which
            // have their own cases and never get here.
            TVLProfileEdit *const byTag[] = {edAgent1, edAgent2, nullptr, nullptr, nullptr, nullptr,
                                             edClient1, edClient2, edVendor1, edVendor2};
            // A profile that no longer exists is told, and the rest of the view still loads.
            try {
                SV::LoadControlFromView(static_cast<TVLBaseComboEdit &>(*byTag[tag - 7]), controls, group);
            } catch (const Exception &e) {
                MessagePresenter::instance().showInformation(this, e.message());
            }
            break;
        }
        default:
            break;
        }
    });
    // A saved view may contain another agent or another first field, so the login's restriction is
    // applied again over what was loaded.
    ProcessMyLogin();
}

// The texts are loaded under the frame's object name before the base class translates.
void TfrResCardQueryLevel1::Translate()
{
    LoadTranslations(QStringLiteral("frResCardQueryLevel1"));
    TfrBaseFilterLevel1::Translate();
}
