/*
 * Lets the user narrow a query by reservation card, mostly through an operator box paired with one
 * or two value controls. DoOnCreateFrame() fills the lists from m_sources, which come from the
 * host or else from the cache, and only then connects the change handlers. From there an operator
 * change marks the filter changed and decides how its value controls may be used, while the main
 * filter type swaps the operators and choices offered across the page. Values travel to and from
 * the TResCardTabBuffer2 of a query buffer through L3ResCardFilterTabValues, which works on this
 * frame's controls.
 */
#include "features/rescards/ui/tfrl3proffilterrescard.h"

#include "features/query/ui/filtertabregistry.h"
#include "features/rescards/ui/l3rescardfilterlayout.h"
#include "features/rescards/ui/l3rescardfiltertabvalues.h"

#include "features/query/client/bufferobjs.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/rescards/model/rescardtabbuffer.h"
#include "ui/contentscrollarea.h"
#include "features/query/ui/filtervalueadapters.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/ui/tabvaluecontrols.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/query/ui/uppercaseinput.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/query/model/tmorefielditemslist.h"
#include "ui/tibbranchcombobox.h"
#include "client/loginrights.h"
#include "client/tkscache.h"
#include "ui/hyperlabel.h"
#include "ui/manditoryfieldguifuncs.h"
#include "ui/messagepresenter.h"
#include "ui/opcombochecklist.h"
#include "ui/tvlprofileedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/lookuplist.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

/// `source` without its leading blank entry.
LookupList l3ResCardWithoutBlank(const LookupList *source)
{
    // Only entry 0 is tested, so a blank text further down stays. For example, {"", "Open",
    // "Closed"} comes back as two entries, each still with its own object number. A null source
    // gives an empty list.
    LookupList list;
    if (source)
        for (qsizetype i = 0; i < source->count(); ++i)
            if (i > 0 || !source->text(i).isEmpty())
                list.add(source->text(i), source->object(i));
    return list;
}

} // namespace

// Only creates the controls. Lists, more-field rows and change handlers wait for
// DoOnCreateFrame(), so a host can call SetSources() in between.
TfrL3ProfFilterResCard::TfrL3ProfFilterResCard(QWidget *parent) : TfrBaseL3Filter(parent)
{
    setObjectName(QStringLiteral("frL3ProfFilterResCard"));
    buildControls();
}

void TfrL3ProfFilterResCard::buildControls()
{
    L3ResCardFilterLayout(*this).buildControls();
}

// ---- sources and lists

void TfrL3ProfFilterResCard::SetSources(const ResCardFilterSources &sources)
{
    // Storing the sources fills nothing by itself: the lists are read from them in
    // DoOnCreateFrame(). The flag keeps that method from replacing a host's sources with those of
    // the cache.
    m_sources = sources;
    m_sourcesSet = true;
}

// Offers the destinations of one region; callers pass 0 when no region is chosen. Without a
// destinations callback the list becomes empty.
void TfrL3ProfFilterResCard::fillDestinations(qint64 regionNo)
{
    cbRegionOfTrip->SetItems(L3ResCardFilterLayout::TextItems(m_sources.destinations ? m_sources.destinations(regionNo) : QStringList()));
}

// Fills the choices that do not depend on the operators. A source that is not set leaves its list
// empty, except for the branch box and the profile lookups, which are then not touched.
void TfrL3ProfFilterResCard::fillLists()
{
    // Signals are blocked so that refilling does not look like a user's change. An editable box
    // ends with no entry selected (-1), a fixed one on its first entry, which in the lists written
    // out below is the blank "no condition" line.
    const auto fillCombo = [](QComboBox *combo, const QStringList &items) {
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(items);
        combo->setCurrentIndex(combo->isEditable() ? -1 : 0);
    };
    cbStatus->SetItems(TResCardTabBuffer2::StatusItems());
    ccRsvnTravCats->SetItems(TResCardTabBuffer2::TravelCategoryItems());
    ccSPTravCats->SetItems(TResCardTabBuffer2::TravelCategoryItems());
    fillCombo(cbCheckActivities, L3ResCardFilterTabValues::ActivityCaptions());
    fillCombo(cbInvOutKSP, {QString(), tr("Invoiced from outside of KS"),
                            tr("NOT Invoiced from outside of KS (Invoice from inside of KS)")});
    // Positions matter here: UpdateDependentGroups() tests for index 1, so "has been Invoiced"
    // must stay directly after the blank. The same holds for "Yes" in cbPulledFromInv.
    fillCombo(cbCheckBookings,
              {QString(), tr("Reservation has been Invoiced"), tr("Reservation has NOT been Invoiced")});
    fillCombo(cbPulledFromInv, {QString(), tr("Yes"), tr("No")});
    fillCombo(cbSPSmoking, {QString(), tr("Smoking"), tr("Non-Smoking")});

    cbResCycle->SetItems(m_sources.resCycles ? *m_sources.resCycles : LookupList());
    cbSource->SetItems(m_sources.resCardSources ? *m_sources.resCardSources : LookupList());
    cbSourceOfBooking->SetItems(m_sources.bookingMethods ? *m_sources.bookingMethods : LookupList());
    // In a check list a blank line would be one more item to tick, so the leading blank of the
    // shared list is left out here and for regions and hosts.
    ccResStatus->SetItems(l3ResCardWithoutBlank(m_sources.resStatuses));
    cbRegion->SetItems(l3ResCardWithoutBlank(m_sources.regions));
    fillDestinations(0);
    cbHost->SetItems(l3ResCardWithoutBlank(m_sources.hosts));
    cbGroup->SetItems(L3ResCardFilterLayout::TextItems(m_sources.groups ? m_sources.groups() : QStringList()));
    cbSPCode->SetItems(L3ResCardFilterLayout::TextItems(m_sources.airCodes ? m_sources.airCodes() : QStringList()));
    {
        const QSignalBlocker block(edSPDining);
        TabValueControls::SetComboItems(edSPDining,
                                        m_sources.diningItems ? m_sources.diningItems->texts() : QStringList());
    }
    {
        const QSignalBlocker block(cbSPProvider);
        cbSPProvider->clear();
        if (m_sources.vendors)
            for (const auto &[name, no] : m_sources.vendors())
                cbSPProvider->addLookupItem(name, no);
        cbSPProvider->setCurrentIndex(-1);
    }
    if (m_sources.branches) {
        const QSignalBlocker block(cbResBranch);
        cbResBranch->SetBranchBuffer(m_sources.branches);
        // Index 0 is preselected only if the first line stands for all branches. Otherwise it
        // would be one particular branch, and the filter would start with a condition nobody
        // chose, so nothing is selected.
        cbResBranch->setCurrentIndex(cbResBranch->count() > 0 && cbResBranch->FirstLineAllItem() ? 0 : -1);
    }
    if (m_sources.profileLookup) {
        cbAgent->SetDataset(m_sources.profileLookup);
        vlVendor->SetDataset(m_sources.profileLookup);
    }
}

// Builds one row per readable category in both more-field boxes. Each box is cleared first, so a
// second call replaces the rows instead of doubling them, and without categories the boxes stay
// empty.
void TfrL3ProfFilterResCard::addMoreFieldRows()
{
    const TRescardMoreFieldsCats *cats = m_sources.moreFieldCats;
    for (TFilterMoreFieldsBox *box : {mfMoreFields, mfResMoreFields}) {
        box->Clear();
        if (!cats)
            continue;
        for (int p = 0; p < cats->Count(); ++p) {
            const TMoreFieldsCat *cat = cats->GetItems(p);
            // A category the login may not read gets no row at all; one it may read but not write
            // gets a locked row.
            if (!cat->Access().testFlag(TSecAccessType::atRead))
                continue;
            const bool readOnly = !cat->Access().testFlag(TSecAccessType::atWrite);
            // The number in the caption is the place in the full category list, not the row. If
            // the second of three categories is not readable, the rows read "1. " and "3. ".
            box->Add(QString::number(p + 1) + QStringLiteral(". ") + cat->CategoryName(), cat->CategoryNo(), readOnly);
            // Skipped categories make p run ahead of the rows, so the row just added is found from
            // the count: with the second category skipped, p is 2 for the third one but its row is
            // 1.
            const int row = box->Count() - 1;
            TOpComboCheckList *values = box->ComboBoxes(row);
            values->SetMaxLength(cat->MaxLength());
            values->setEnabled(!readOnly);
            if (m_sources.moreFieldItems) {
                const int at = m_sources.moreFieldItems->IndexOfCatNo(cat->CategoryNo());
                if (at >= 0)
                    values->SetItems(m_sources.moreFieldItems->GetMoreFieldItems(at));
            }
            box->Labels(row)->SetMasterControler(hcMoreFields);
            // Both boxes show the same categories: an edited pick list is read again for both rows.
            box->Labels(row)->SetOnMasterReturn([this, catNo = cat->CategoryNo()](THyperLabel *, QStringList &) {
                // The position is looked up again by category number when the user comes back,
                // because the item lists may have changed since the row was built. The lambda
                // therefore holds catNo and not an index.
                const int at = m_sources.moreFieldItems ? m_sources.moreFieldItems->IndexOfCatNo(catNo) : -1;
                if (at < 0)
                    return;
                for (TFilterMoreFieldsBox *b : {mfMoreFields, mfResMoreFields}) {
                    const int i = b->IndexOfCatNo(catNo);
                    if (i >= 0)
                        b->ComboBoxes(i)->SetItems(m_sources.moreFieldItems->GetMoreFieldItems(at));
                }
            });
            TFieldOpBox *rowOp = box->FieldOpBoxes(row);
            connect(values, &QLineEdit::textChanged, this, &TfrL3ProfFilterResCard::MarkFilterChanged);
            // Operator boxes of these rows are in neither opComboPairs() nor valuePairs(), so they
            // get their handler here. It refreshes the value boxes of all rows in the same box,
            // not just its own.
            connect(rowOp, &QComboBox::currentIndexChanged, this, [this, box] {
                SetFilterChanged(true);
                UpdateControlStates();
                for (int i = 0; i < box->Count(); ++i)
                    UpdateValueBoxForOp(box->FieldOpBoxes(i), box->ComboBoxes(i));
            });
        }
    }
}

// Operators whose value is a check list that must be adapted to the operator through
// UpdateValueBoxForOp(). Connecting, refreshing and locking all walk this table, so a new pair of
// this kind needs an entry here and nowhere else for those steps.
QList<QPair<TFieldOpBox *, TOpComboCheckList *>> TfrL3ProfFilterResCard::opComboPairs() const
{
    return {{fbResCycle, cbResCycle},       {fbSource, cbSource}, {fbGroup, cbGroup},
            {fbRegionOfTrip, cbRegionOfTrip}, {fbSourceOfBooking, cbSourceOfBooking}, {fbHost, cbHost},
            {fbSPCode, cbSPCode},           {fbResStatus, ccResStatus}};
}

// The remaining operators with their plain value controls, two where the condition is a from/to
// range. An operator box missing from both tables would get no change handler, since the general
// pass in connectChanges() skips every TFieldOpBox.
QList<QPair<TFieldOpBox *, QList<QWidget *>>> TfrL3ProfFilterResCard::valuePairs() const
{
    return {
        {fbResCreateDate, {deFromResCreateDate, deToResCreateDate}},
        {fbAgent, {cbAgent}},
        {fbTripName, {edTripName}},
        {fbTripLocator, {edTripLocator}},
        {fbResBranch, {cbResBranch}},
        {fbTripStartDt, {deFromTripStartDt, deToTripStartDt}},
        {fbTripEndDt, {deFromTripEndDt, deToTripEndDt}},
        {fbResCardFare, {edResCardFareFrom, edResCardFareTo}},
        {fbResCardComm, {edResCardCommFrom, edResCardCommTo}},
        {fbResCardNo, {neResCardNoFrom, neResCardNoTo}},
        {fbResCardPassName, {edResCardPassName}},
        {fbVendorID, {edVendorID}},
        {fbResDate, {deFromResDate, deToResDate}},
        {fbConfirmationNo, {edConfirmationNo}},
        {fbRecordLocator, {edRecordLocator}},
        {fbResDuration, {edFromResDuration, edToResDuration}},
        {fbNoUnit, {edFromNoUnit, edToNoUnit}},
        {fbNoPax, {edFromNoPax, edToNoPax}},
        {fbDepDueDate, {dpDepDueDateFrom, dpDepDueDateTo}},
        {fbFinPayDate, {dpFinPayDateFrom, dpFinPayDateTo}},
        {fbResvFare, {edResvFareFrom, edResvFareTo}},
        {fbResvComm, {edResvCommFrom, edResvCommTo}},
        {fbPromoID, {edPromoID}},
        {fbInventoryID, {edInventoryID}},
        {fbInvenNo, {edInvenNo}},
        {fbInvenDtlNo, {edInvenDtlNo}},
        {fbGroupID, {edGroupID}},
        {fbRateCode, {edRateCode}},
        {fbSPStartDate, {dpSPStartDateFrom, dpSPStartDateTo}},
        {fbSPEndDate, {dpSPEndDateFrom, dpSPEndDateTo}},
        {fbSPProvider, {cbSPProvider}},
        {fbSPCategory, {edSPCategory}},
        {fbSPDescription, {edSPDescription}},
        {fbSPDeck, {edSPDeck}},
        {fbSPCabinRoom, {edSPCabinRoom}},
        {fbSPDining, {edSPDining}},
        {fbServFare, {edServFareFrom, edServFareTo}},
        {fbServComm, {edServCommFrom, edServCommTo}},
        {fbDepartCityCode, {edDepartCityCode}},
        {fbDepartCityName, {edDepartCityName}},
        {fbArriveCityCode, {edArriveCityCode}},
        {fbArriveCityName, {edArriveCityName}},
    };
}

// Must run after the lists and more-field rows are in place, so that filling them does not set off
// these handlers.
void TfrL3ProfFilterResCard::connectChanges()
{
    QSet<QObject *> opBoxes;
    for (const auto &[box, list] : opComboPairs()) {
        opBoxes.insert(box);
        // The names are captured as box = box because structured bindings cannot be captured
        // plainly in C++17. The value box is adapted to the new operator before the read-only
        // states are worked out.
        connect(box, &QComboBox::currentIndexChanged, this, [this, box = box, list = list] {
            SetFilterChanged(true);
            UpdateValueBoxForOp(box, list);
            UpdateControlStates();
        });
    }
    for (const auto &pair : valuePairs()) {
        TFieldOpBox *box = pair.first;
        opBoxes.insert(box);
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            SetFilterChanged(true);
            UpdateControlStates();
        });
    }
    for (QLineEdit *e : gbMainResCard->findChildren<QLineEdit *>()) {
        // The inner line edit of an editable combo box is left out; its typing is reported by
        // editTextChanged, connected in the next loop.
        if (qobject_cast<QComboBox *>(e->parent()))
            continue;
        connect(e, &QLineEdit::textChanged, this, &TfrL3ProfFilterResCard::MarkFilterChanged);
    }
    for (QComboBox *c : gbMainResCard->findChildren<QComboBox *>()) {
        // Operator boxes already have handlers that also refresh their value controls, so they are
        // kept out of this pass.
        if (opBoxes.contains(c) || qobject_cast<TFieldOpBox *>(c))
            continue;
        connect(c, &QComboBox::currentIndexChanged, this, &TfrL3ProfFilterResCard::MarkFilterChanged);
        if (c->isEditable())
            connect(c, &QComboBox::editTextChanged, this, &TfrL3ProfFilterResCard::MarkFilterChanged);
    }
    for (TVLProfileEdit *e : {cbAgent, vlVendor})
        connect(e, &TVLBaseComboEdit::OnValueChanged, this, &TfrL3ProfFilterResCard::MarkFilterChanged);
    // Besides marking the change, a new type has to rebuild operators and choices, which
    // ApplyFilterType() does.
    connect(cbMainFilterType, &QComboBox::currentIndexChanged, this, [this] {
        SetFilterChanged(true);
        ApplyFilterType();
    });
    connect(cbRegion, &QLineEdit::textChanged, this, [this] { cbRegionChange(); });
    connect(cbCheckBookings, &QComboBox::currentIndexChanged, this, [this] { UpdateDependentGroups(); });
    connect(cbPulledFromInv, &QComboBox::currentIndexChanged, this, [this] { UpdateDependentGroups(); });
    // The city boxes are watched so that their lists can be loaded on first use rather than when
    // the page is created.
    for (QComboBox *c : std::initializer_list<QComboBox *>{edDepartCityCode, edDepartCityName, edArriveCityCode,
                                                           edArriveCityName})
        c->installEventFilter(this);

    // After the user edited the list behind a caption, the list beside it is read again.
    const auto onReturn = [](THyperLabel *label, QWidget *focus, std::function<void()> reload) {
        // The list is read again first, and the focus moves to the control only if it is enabled,
        // as its operator or the login may have locked it.
        label->SetOnMasterReturn([focus, reload](THyperLabel *, QStringList &) {
            reload();
            if (focus->isEnabled())
                focus->setFocus();
        });
    };
    onReturn(hlResCycle, cbResCycle, [this] {
        cbResCycle->SetItems(m_sources.resCycles ? *m_sources.resCycles : LookupList());
    });
    onReturn(hlGroup, cbGroup,
             [this] { cbGroup->SetItems(L3ResCardFilterLayout::TextItems(m_sources.groups ? m_sources.groups() : QStringList())); });
    onReturn(lbResRegion, cbRegionOfTrip, [this] { fillDestinations(0); });
    onReturn(hlSourceBook, cbSource, [this] {
        cbSource->SetItems(m_sources.resCardSources ? *m_sources.resCardSources : LookupList());
    });
    onReturn(hcResSourceofBook, cbSourceOfBooking, [this] {
        cbSourceOfBooking->SetItems(m_sources.bookingMethods ? *m_sources.bookingMethods : LookupList());
    });
    onReturn(HyperLabel2, edSPDining, [this] {
        TabValueControls::SetComboItems(edSPDining,
                                        m_sources.diningItems ? m_sources.diningItems->texts() : QStringList());
    });
    onReturn(HyperLabel3, ccResStatus, [this] { ccResStatus->SetItems(l3ResCardWithoutBlank(m_sources.resStatuses)); });
}

bool TfrL3ProfFilterResCard::eventFilter(QObject *watched, QEvent *event)
{
    // Filters run before the watched box handles the event, so the first click or focus already
    // meets a filled list. The event is then passed on, never swallowed here.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
        && (watched == edDepartCityCode || watched == edDepartCityName || watched == edArriveCityCode
            || watched == edArriveCityName))
        LoadCityLists();
    return TfrBaseL3Filter::eventFilter(watched, event);
}

void TfrL3ProfFilterResCard::LoadCityLists()
{
    // Returns at once after the first load, so repeated focus changes cost nothing. Without a
    // cities callback the flag stays false, and a later call can still load if one has been set.
    if (m_cityNamesCodesLoaded || !m_sources.cities)
        return;
    QStringList codes;
    QStringList names;
    m_sources.cities(codes, names);
    LoadingScope loading(*this);
    for (auto [combo, items] : {std::pair<QComboBox *, QStringList *>{edDepartCityCode, &codes},
                                {edArriveCityCode, &codes}, {edDepartCityName, &names}, {edArriveCityName, &names}}) {
        // Filling the box may alter its index or text; with signals blocked this does not mark the
        // filter as changed.
        const QSignalBlocker block(combo);
        TabValueControls::SetComboItems(combo, *items);
    }
    // Set even when the callback returned no cities, so an empty answer is not asked for again.
    // DoOnCreateFrame() clears the flag.
    m_cityNamesCodesLoaded = true;
}

// Narrows the trip destinations to those of the regions chosen in cbRegion.
void TfrL3ProfFilterResCard::cbRegionChange()
{
    SetFilterChanged(true);
    const QStringList names = TOpComboCheckList::ReadValueList(cbRegion->text());
    if (names.isEmpty()) {
        fillDestinations(0);
        return;
    }
    // Collects the union over the chosen regions: with {A, B} for one and {B, C} for the other,
    // the list becomes A, B, C.
    LookupList destinations;
    destinations.setDuplicates(LookupList::Duplicates::Ignore);
    const LookupList &regions = cbRegion->Items();
    for (const QString &name : names) {
        // A name that matches no region adds nothing. If none matches, the destination list ends
        // up empty, unlike an empty text, which brings back the list for region 0.
        const qsizetype at = regions.indexOf(name);
        if (at < 0 || !m_sources.destinations)
            continue;
        for (const QString &destination : m_sources.destinations(regions.object(at)))
            if (destinations.indexOf(destination) < 0)
                destinations.add(destination, 0);
    }
    cbRegionOfTrip->SetItems(destinations);
}

// ---- creation, clearing, states

void TfrL3ProfFilterResCard::SetAlwaysInclude(bool value)
{
    // When the condition is always part of the query, the type choice is hidden and fixed on index
    // 1, so the criteria are shown whatever the user had chosen before.
    m_alwaysInclude = value;
    for (QWidget *w : std::initializer_list<QWidget *>{Label27, cbMainFilterType, Bevel5})
        w->setVisible(!value);
    if (value && cbMainFilterType->currentIndex() != 1) {
        LoadingScope loading(*this);
        cbMainFilterType->setCurrentIndex(1);
    }
    gbMainResCard->setVisible(value || cbMainFilterType->currentIndex() > 0);
}

// The order counts: sources before anything that reads them, rows and lists before the handlers,
// and operators before the methods that derive control states from them.
void TfrL3ProfFilterResCard::DoOnCreateFrame()
{
    // Sources given by the host win; the cache is used only if SetSources() was not called.
    if (!m_sourcesSet && Cache())
        SetSources(ResCardFilterSources::fromCache(*Cache()));
    SetFrameGroupNo(GroupNo);
    if (Cache() && Cache()->hcUserDefine())
        for (THyperLabel *l : {hlGroup, hlResCycle, lbResRegion, hlSourceBook, hcResSourceofBook, HyperLabel2,
                               HyperLabel3})
            l->SetMasterControler(Cache()->hcUserDefine());
    TfrBaseL3Filter::DoOnCreateFrame();
    for (QWidget *w : std::initializer_list<QWidget *>{edResCardPassName, vlVendor, cbAgent, cbSPProvider})
        ManditoryFieldGUIFuncs::SetTextCompLength(w, 150);
    // Held to the end of the method, because the handlers connected below already react to the
    // index changes that follow.
    LoadingScope loading(*this);
    SetAlwaysInclude(m_alwaysInclude);
    m_cityNamesCodesLoaded = false;
    addMoreFieldRows();
    fillLists();
    connectChanges();
    // Runs after addMoreFieldRows(), so the operator boxes of those rows start on their first
    // entry as well.
    for (TFieldOpBox *box : findChildren<TFieldOpBox *>())
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    // Called directly because SetAlwaysInclude() may have set the type before its handler was
    // connected.
    ApplyFilterType();
    UpdateValueBoxes();
    UpdateControlStates();
}

void TfrL3ProfFilterResCard::Translate()
{
    LoadTranslations(QStringLiteral("frL3ProfFilterResCard"));
    TfrBaseL3Filter::Translate();
}

// Empties all conditions without this counting as user input, then derives the visible groups and
// control states anew.
void TfrL3ProfFilterResCard::ClearFrame()
{
    TfrBaseL3Filter::ClearFrame();
    LoadingScope loading(*this);
    sbFilters->ensureVisible(0, 0);
    cbMainFilterType->setCurrentIndex(m_alwaysInclude ? 1 : 0);
    // Needed even though the type box has a handler: setting the index it already has sends no
    // signal.
    ApplyFilterType();
    for (TFilterMoreFieldsBox *box : {mfMoreFields, mfResMoreFields}) {
        for (int i = 0; i < box->Count(); ++i) {
            box->FieldOpBoxes(i)->SetFieldOp(foNoOp);
            box->ComboBoxes(i)->clear();
        }
    }
    // Three kinds of line edit are passed over: those inside combo boxes, check lists and profile
    // boxes. They hold more than their text and are reset through their own methods below.
    for (QLineEdit *e : gbMainResCard->findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(e->parent()) && !qobject_cast<TVLComboCheckList *>(e)
            && !qobject_cast<TVLBaseComboEdit *>(e))
            e->clear();
    for (TVLProfileEdit *e : {cbAgent, vlVendor})
        e->SetProfileNo(0);
    // An empty filter must not ask for reservations with a travel category, so nothing is checked.
    for (TVLComboCheckList *l : {cbStatus, ccRsvnTravCats, ccSPTravCats})
        l->SetAllChecked(false);
    for (QComboBox *c : {cbCheckActivities, cbInvOutKSP, cbCheckBookings, cbSPSmoking, cbPulledFromInv})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    cbResBranch->setCurrentIndex(cbResBranch->count() > 0 && cbResBranch->FirstLineAllItem() ? 0 : -1);
    for (QComboBox *c : std::initializer_list<QComboBox *>{edDepartCityCode, edDepartCityName, edArriveCityCode,
                                                           edArriveCityName, edSPDining, cbSPProvider}) {
        // These boxes accept typed text, so both index and text are reset. Their handlers do not
        // run while signals are blocked; the refresh at the end of the method takes their place.
        const QSignalBlocker block(c);
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    cbSPProvider->SetDesiredNo(-1);
    fillDestinations(0);
    // Covers the whole frame, more-field rows included. It has to come before the refresh below,
    // which reads the operators.
    for (TFieldOpBox *box : findChildren<TFieldOpBox *>())
        box->SetFieldOp(foNoOp);
    UpdateDependentGroups();
    UpdateValueBoxes();
    UpdateControlStates();
}

// Shows the invoice and inventory details only while their leading question is answered with index
// 1. That answer sits at index 1 in the lists of both filter types, so the test holds after
// ApplyFilterType() too.
void TfrL3ProfFilterResCard::UpdateDependentGroups()
{
    gbInvoiced->setVisible(cbCheckBookings->currentIndex() == 1);
    gInventory->setVisible(cbPulledFromInv->currentIndex() == 1);
}

// For a login limited to certain branches, only the first two operators remain. Entries are
// removed from the end, so of five entries 4, 3 and 2 go and 0 and 1 keep their places.
void TfrL3ProfFilterResCard::limitBranchOperators()
{
    if (m_sources.branchesAllowed.isEmpty())
        return;
    const QSignalBlocker block(fbResBranch);
    while (fbResBranch->count() > 2)
        fbResBranch->removeItem(fbResBranch->count() - 1);
}

// Gives each operator box the data kind for the chosen type: the first kind for "has", the second
// for "does not have". Region of trip and vendor ID use the same kind for both.
void TfrL3ProfFilterResCard::setFilterTypeKinds(bool doesNotHave)
{
    const auto kind = [doesNotHave](std::initializer_list<TFieldOpBox *> boxes, TDataKind have, TDataKind notHave) {
        for (TFieldOpBox *box : boxes)
            box->SetDataKind(doesNotHave ? notHave : have);
    };
    kind({fbResCreateDate, fbTripStartDt, fbTripEndDt, fbResCardFare, fbResCardComm, fbResCardNo, fbResDate,
          fbResDuration, fbNoUnit, fbNoPax, fbDepDueDate, fbFinPayDate, fbResvFare, fbResvComm, fbSPStartDate,
          fbSPEndDate, fbServFare, fbServComm},
         dkRange, dkRange2);
    kind({fbAgent, fbResBranch, fbDepartCityCode, fbDepartCityName, fbArriveCityCode, fbArriveCityName}, dkLinkNo,
         dkLinkNo2);
    kind({fbResCycle, fbGroup, fbSource, fbSourceOfBooking, fbResStatus, fbSPCode}, dkString3, dkString4);
    kind({fbRegionOfTrip}, dkString4, dkString4);
    kind({fbTripName, fbTripLocator, fbResCardPassName, fbConfirmationNo, fbRecordLocator, fbPromoID, fbInventoryID,
          fbGroupID, fbRateCode, fbSPProvider, fbSPCategory, fbSPDescription, fbSPDeck, fbSPCabinRoom, fbSPDining},
         dkString, dkString2);
    kind({fbVendorID}, dkString, dkString);
    kind({fbHost}, dkLinkNo5, dkLinkNo6);
    for (TFilterMoreFieldsBox *box : {mfMoreFields, mfResMoreFields})
        box->SetFieldOpDataKind(doesNotHave ? dkString4 : dkString3);
    // The inventory numbers offer a fixed list of their own.
    const QString equal = FieldOpBoxes::FieldOpCaption(foEqual);
    const QString notEqual = FieldOpBoxes::FieldOpCaption(foNotEqual);
    for (TFieldOpBox *box : {fbInvenNo, fbInvenDtlNo}) {
        // Read before clear() empties the box and put back after the refill, so a choice still on
        // offer survives the change of type.
        const TFieldOperation op = box->GetFieldOp();
        box->clear();
        box->addItem(QString());
        box->addItem(equal);
        // "Not equal" is dropped for "does not have", where it would negate a condition that is
        // already negative.
        if (!doesNotHave)
            box->addItem(notEqual);
        box->SetFieldOp(op);
    }
    // Comes last, so that the limit applies to the operator list as the new data kind leaves it.
    limitBranchOperators();
}

// Rebuilds everything that depends on the main filter type, where index 0 means no filter, 1 "has"
// and 2 "does not have". The user's choices are kept where the new lists still offer them.
void TfrL3ProfFilterResCard::ApplyFilterType()
{
    bool reset = false;
    {
        LoadingScope loading(*this);
        const bool notHave = cbMainFilterType->currentIndex() == 2;
        // Keeps the position, which works because the shorter lists only lose entries at the end.
        // With "Non-Smoking" at index 2 and a new list of two entries, the box falls back to 0 and
        // reset becomes true; a box without a selection goes to 0 without counting as reset.
        const auto refill = [&reset](QComboBox *combo, const QStringList &items) {
            const int index = combo->currentIndex();
            combo->clear();
            combo->addItems(items);
            if (index >= 0 && index < items.size()) {
                combo->setCurrentIndex(index);
            } else {
                combo->setCurrentIndex(0);
                reset = reset || index > 0;
            }
        };
        const QString blank;
        refill(cbSPSmoking, notHave ? QStringList{blank, tr("Smoking")}
                                    : QStringList{blank, tr("Smoking"), tr("Non-Smoking")});
        refill(cbInvOutKSP, notHave ? QStringList{blank, tr("Invoiced from outside of KS")}
                                    : QStringList{blank, tr("Invoiced from outside of KS"),
                                                  tr("NOT Invoiced from outside of KS (Invoice from inside of KS)")});
        refill(cbCheckBookings, notHave ? QStringList{blank, tr("Reservation has been Invoiced")}
                                        : QStringList{blank, tr("Reservation has been Invoiced"),
                                                      tr("Reservation has NOT been Invoiced")});
        refill(cbPulledFromInv, notHave ? QStringList{blank, tr("Yes")} : QStringList{blank, tr("Yes"), tr("No")});

        // The activities choice keeps its meaning, not its position.
        const QString chosen = cbCheckActivities->currentText();
        QStringList activities = L3ResCardFilterTabValues::ActivityCaptions();
        // The short list takes entries from the middle, so the caption at position 3 moves to
        // position 2. That is why the choice is found again by its text and not by its index.
        if (notHave)
            activities = {blank, activities.at(1), activities.at(3), activities.at(5)};
        cbCheckActivities->clear();
        cbCheckActivities->addItems(activities);
        const int at = activities.indexOf(chosen);
        // A caption no longer offered gives -1, which becomes the blank entry 0. It counts as a
        // reset only if something had been chosen.
        cbCheckActivities->setCurrentIndex(std::max(0, at));
        reset = reset || (at < 0 && !chosen.isEmpty());

        // The operators come first, since the value boxes and read-only states that follow are
        // worked out from them.
        setFilterTypeKinds(notHave);
        UpdateDependentGroups();
        UpdateValueBoxes();
        UpdateControlStates();
        gbMainResCard->setVisible(m_alwaysInclude || cbMainFilterType->currentIndex() > 0);
    }
    // Stands after the block so that this method's own loading scope has ended. The message then
    // appears for a user's change, but not while a caller such as ClearFrame() is still loading.
    if (reset && LoadingFrame() == 0)
        MessagePresenter::instance().showInformation(
            this, tr("This option has reset some of your filters. Please review your filters."));
}

// Brings the check lists in line with their current operators, for cases where no operator handler
// can be relied on to have run.
void TfrL3ProfFilterResCard::UpdateValueBoxes()
{
    for (const auto &[box, list] : opComboPairs())
        UpdateValueBoxForOp(box, list);
    for (TFilterMoreFieldsBox *box : {mfMoreFields, mfResMoreFields})
        for (int i = 0; i < box->Count(); ++i)
            UpdateValueBoxForOp(box->FieldOpBoxes(i), box->ComboBoxes(i));
}

void TfrL3ProfFilterResCard::UpdateControlStates()
{
    for (TFilterMoreFieldsBox *box : {mfMoreFields, mfResMoreFields})
        for (int i = 0; i < box->Count(); ++i)
            if (box->FieldOpBoxes(i)->isEnabled()) // a category the login may only read stays locked
                SetReadOnlyByOp(box->FieldOpBoxes(i), {box->ComboBoxes(i)});
    // Each control is passed on its own, so both ends of a from/to range follow the same operator.
    for (const auto &[box, controls] : valuePairs())
        for (QWidget *control : controls)
            SetReadOnlyByOp(box, {control});
    for (const auto &[box, list] : opComboPairs())
        SetReadOnlyByOp(box, {list});
    // Runs last, once the operators have settled which controls are in use.
    ClearInactiveValues();
}

void TfrL3ProfFilterResCard::ProcessMyLogin()
{
    TfrBaseL3Filter::ProcessMyLogin();
    TKSCache *cache = Cache();
    // Applies only where the owner is the reservation card manager and the login may see just its
    // own cards through a single agent. With several agents allowed, the agent stays a free
    // choice.
    const bool ownOnly = cache && OwnerManagerType() == TManager::mResCard && cache->MyLoginUser().ViewOwnResCardsOnly()
        && !cache->MyLoginUser().HasMultipleAgentsAllowed();
    if (ownOnly) {
        // The operator is forced here, not chosen, so its handler must not run and mark the filter
        // changed. The agent box is therefore locked and filled by hand below.
        const QSignalBlocker block(fbAgent);
        fbAgent->SetFieldOp(foEqual);
        fbAgent->setEnabled(false);
        SetControlReadOnly(cbAgent, true);
        cbAgent->SetProfileNo(cache->MyLoginUser().SingleAgentAllowedValue());
        cbAgent->setEnabled(false);
    } else {
        // Lifts the lock a previous login may have left. Whether the agent can be edited then
        // depends on the operator again.
        fbAgent->setEnabled(true);
        cbAgent->setEnabled(true);
        SetControlReadOnly(cbAgent, TakesNoValue(fbAgent->GetFieldOp()));
    }
}

void TfrL3ProfFilterResCard::ValidateFrame(FilterErrors &errors)
{
    TfrBaseL3Filter::ValidateFrame(errors);
    errors.addUnmatched(vlVendor, tr("No Matching Vendor Profiles Found."));
    errors.addUnmatched(cbAgent, tr("No Matching Agent Profiles Found."));
}

// ---- buffer

TResCardTabBuffer2 *TfrL3ProfFilterResCard::tabOf(TManagerQueryBuffer &buffer)
{
    // Gives null when the buffer has no such tab or it is of another class. Saving and loading
    // then do nothing, and the controls keep their values.
    return dynamic_cast<TResCardTabBuffer2 *>(buffer.GetTabBufferByClass(QStringLiteral("TResCardTabBuffer2")));
}

void TfrL3ProfFilterResCard::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    if (TResCardTabBuffer2 *tab = tabOf(buffer))
        SaveToTab(*tab);
}

void TfrL3ProfFilterResCard::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    if (TResCardTabBuffer2 *tab = tabOf(buffer))
        LoadFromTab(*tab);
}

void TfrL3ProfFilterResCard::SaveToTab(TResCardTabBuffer2 &t)
{
    // The helper is a temporary made for this one call, so it keeps no state between saving and
    // loading.
    L3ResCardFilterTabValues(*this).SaveToTab(t);
}

void TfrL3ProfFilterResCard::LoadFromTab(TResCardTabBuffer2 &t)
{
    L3ResCardFilterTabValues(*this).LoadFromTab(t);
}

void RegisterResCardFilterTab()
{
    // Registers two factories under one key, the second for this page. Each call makes a new frame
    // without a parent, so the caller has to take ownership of it.
    FilterTabRegistry::Register(FilterTabRegistry::ResCard,
                                {[] { return new TfrProfFilterResCard; }, [] { return new TfrL3ProfFilterResCard; }});
}

void UnregisterResCardFilterTab()
{
    // Uses the same key as the registration, so both factories go together.
    FilterTabRegistry::Unregister(FilterTabRegistry::ResCard);
}
