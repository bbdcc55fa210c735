/*
 * Edits the service providers of a reservation: a list of provider rows with a tab control whose
 * pages are built when first needed. ReadRecordToDataEntry() reloads the built pages from the
 * current provider. WriteDataEntryToRecord() goes the other way: the pages write the provider row,
 * then its travelers and itinerary segments are brought into line with it. That write branches on
 * the mode set by DoAppendRecord() or DoEditRecord(), so one of them has to run first. The trip
 * dates are worked out from the provider rows, shown on the window and stored on the reservation
 * by WriteFrameToData().
 */
#include "features/rescards/ui/tfrreservationsp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/model/rescardscolumns.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/client/rescardfuncs.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrresspaddress.h"
#include "features/rescards/ui/tfrresspallocpricing.h"
#include "features/rescards/ui/tfrresspassdet.h"
#include "features/rescards/ui/tfrresspflightdet.h"
#include "features/rescards/ui/tfrresspgeneral.h"
#include "features/rescards/ui/tfrresspitinerary.h"
#include "features/rescards/ui/tfrresvtngeneral.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "ui/timeedit.h"
#include "ui/veloredits.h"
#include "util/displaytexts.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace RescardProviderCols = RescardsTables::RescardProviderCols;
namespace RescardSegmentCols = RescardsTables::RescardSegmentCols;
namespace RescardReservationCols = RescardsTables::RescardReservationCols;

namespace {

using namespace ProviderCategory;

// Cruises and tours may keep several segments; a provider of another category is cut down to a
// single one in WriteDataEntryToRecord().
bool spHasItinerary(int category)
{
    return category == Cruise || category == Tour;
}

// Returns an invalid QDate for an invalid value and for a day on or before ProviderDayZero, so
// callers need to test only isValid().
QDate spProviderDate(const DataSet &row, QStringView name)
{
    const QDateTime value = row.fieldByName(name).asDateTime();
    return value.isValid() && value.date() > ProviderDayZero ? value.date() : QDate();
}

// A date with the time of a time combo, an entered midnight one second after it.
QDateTime spEntryDateTime(TVlDateEdit *date, TTimeEdit *time)
{
    const QDate day = date->Date();
    if (!day.isValid())
        return {};
    // A missing combo or a negative Value() counts as no time; an empty text and a null QTime are
    // then passed along with the day.
    const bool hasTime = time && time->Value() >= 0;
    return ResCardFuncs::CombineDateAndTimeEntry(hasTime ? time->currentText() : QString(),
                                                 hasTime ? TTimeEdit::fractionToTime(time->Value()) : QTime(),
                                                 day);
}

QString spComboText(QComboBox *combo)
{
    // A null combo reads as empty text, which spSetTextOrNull() then stores as null.
    return combo ? combo->currentText() : QString();
}

void spSetTextOrNull(DataSet &row, QStringView name, const QString &text)
{
    Field &field = row.fieldByName(name);
    if (text.isEmpty())
        field.clear();
    else
        field.setAsString(text);
}

// Indexed by the Tab values. The order must match m_tabCaptions, because the constructor walks
// both lists with one index.
const char *const TabNames[] = {"tsMain",   "tsAddress", "tsSPInvoiceRem", "tsSPAgentRem",
                                "tsItin",   "tsPricing", "tsFlightDet",    "tsPassengers"};

} // namespace

TfrReservationSP::TfrReservationSP(QWidget *parent)
    : TfrReservationDataEntryListView(parent)
{
    setObjectName(QStringLiteral("frReservationSP"));
    SetOwnerRecordChanged(false);
    SetSetRecordChangedAfterChange(false);

    pcProvider = new QTabWidget(pnlDataEntry);
    pcProvider->setObjectName(QStringLiteral("pcProvider"));
    // Room for the tallest detail panel (the air and rail one).
    pcProvider->setMinimumHeight(250);
    // Kept as a member because placeTab() has to give a tab its caption again each time it
    // reinserts it.
    m_tabCaptions = {tr("General"),           tr("Address"),         tr("Itin/Invoice Remarks"), tr("Agent Remarks"),
                     tr("Itinerary"),         tr("Allocated Pricing"), tr("Flight Details"),    tr("Traveler Details")};
    for (int tab = 0; tab < m_tabCaptions.size(); ++tab) {
        auto *sheet = new QWidget(pcProvider);
        sheet->setObjectName(QLatin1String(TabNames[tab]));
        auto *layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        m_tabPages << sheet;
        pcProvider->addTab(sheet, m_tabCaptions.at(tab));
    }
    auto *entry = new QVBoxLayout(pnlDataEntry);
    entry->setContentsMargins(0, 0, 0, 0);
    entry->addWidget(pcProvider);
    // Connected only after the tabs exist: the first addTab() makes its tab current and emits
    // currentChanged, which would build the General page inside the constructor.
    connect(pcProvider, &QTabWidget::currentChanged, this, [this](int index) { pcProviderChange(index); });

    // Sorting is off because the row order carries meaning: the arrows change it through
    // DoMoveRecord().
    listview->AllowSort = false;
    SetArrowsVisible(true);
    TCDSListColumns &columns = listview->DefinedColumns();
    columns.Add(tr("Type"), RescardProviderCols::TRAVELCATEGORY_LINKNO).Width = 52;
    columns.Add(tr("Start Date"), RescardProviderCols::STARTDATE).Width = 76;
    columns.Add(tr("End Date"), RescardProviderCols::ENDDATE).Width = 76;
    columns.Add(tr("Service Provider"), RescardProviderCols::SERVICEPROVIDERNAME).Width = 244;
    columns.Add(tr("Code"), RescardProviderCols::SERVICEPROVIDERCODE).Width = 52;
}

TfrReservationSP::~TfrReservationSP() = default;

void TfrReservationSP::DoOnDestroyFrame()
{
    // The pages keep their column layouts while the window is still whole.
    for (const QPointer<TfrBaseRecord> &page : pagesSoFar())
        if (page)
            page->DoOnDestroyFrame();
    m_frameList.clear();
    TfrReservationDataEntryListView::DoOnDestroyFrame();
}

void TfrReservationSP::DoOnCreateFrame(QWidget *sender)
{
    TfrReservationDataEntryListView::DoOnCreateFrame(sender);
    // The General page exists from the start, while the others wait until their tab is opened or a
    // method asks for them. UpdateResDate() then takes over the stored trip dates, so that a
    // WriteFrameToData() before any provider changes writes them back instead of clearing them.
    frSPGeneral();
    UpdateResDate();
}

DataSet *TfrReservationSP::GetDataSet()
{
    TdmRescardClient *module = ResData();
    return module ? &module->cdsResvtnProv() : nullptr;
}

void TfrReservationSP::InitSubjectArea(QString &singular, QString &plural)
{
    singular = tr("Service Provider");
    plural = tr("Service Providers");
}

void TfrReservationSP::GetColumnsRegKey(QString &key)
{
    TfmReservation *form = ReservationForm();
    key = form && form->Context().environment ? form->Context().environment->GetRESSERPROVGRIDREGKEY() : QString();
}

void TfrReservationSP::GetFieldText(int columnIndex, QString &text)
{
    DataSet *providers = GetDataSet();
    const TCDSListColumns &columns = listview->QueryColFields();
    if (!providers || !providers->isActive() || columnIndex < 0 || columnIndex >= columns.Count()) {
        text.clear();
        return;
    }
    // The format is picked by field name and not by column position, so it holds whatever order
    // the columns are in. A null travel category shows as blank.
    const Field &field = providers->fieldByName(columns.Items(columnIndex).FieldName());
    if (field.fieldName() == QLatin1String("TRAVELCATEGORY_LINKNO"))
        text = field.isNull() ? QString() : Display_Travelcategory::TravelCategoryText(int(field.asLargeInt()));
    else if (field.fieldName() == QLatin1String("STARTDATE") || field.fieldName() == QLatin1String("ENDDATE"))
        text = ProviderDateTimeText(field.asDateTime());
    else
        text = field.asString();
}

// ---------------------------------------------------------------------------
// Pages

template <class Page>
Page *TfrReservationSP::page(QPointer<Page> &page, Tab tab)
{
    // Builds the page on the first request and returns the same one afterwards. The pointer is set
    // before DoOnCreateFrame() runs, so a call back into the accessor during creation finds this
    // page and does not build a second one.
    if (!page) {
        QWidget *sheet = TabPage(tab);
        auto *made = new Page(sheet);
        page = made;
        m_frameList << made;
        sheet->layout()->addWidget(made);
        made->DoOnCreateFrame(this);
        // A page opened late has missed ReadRecordToDataEntry(), so it loads the current provider
        // here. The General page is left out because it is built with the frame and loaded later
        // together with the other pages.
        if (!IsNewRecord() && tab != tsMain) {
            const LoadingScope loading(*this);
            made->LoadFrameFromData();
        }
        made->setVisible(true);
    } else if (LoadingFrame() > 0) {
        // With LoadingFrame() above 0, asking for a built page also reloads it, so these accessors
        // are more than plain getters.
        page->LoadFrameFromData();
    }
    return page;
}

TfrResSPGeneral *TfrReservationSP::frSPGeneral()
{
    return page(m_general, tsMain);
}

TfrResSPItinerary *TfrReservationSP::frSPItinerary()
{
    return page(m_itinerary, tsItin);
}

TfrResSPPassDet *TfrReservationSP::frSPPassDet()
{
    return page(m_passDet, tsPassengers);
}

TfrResSPAddress *TfrReservationSP::frSPAddress()
{
    return page(m_address, tsAddress);
}

TfrResSPItinInvRem *TfrReservationSP::frSPItinInvRem()
{
    return page(m_itinInvRem, tsSPInvoiceRem);
}

TfrResSPAgentRem *TfrReservationSP::frSPAgentRem()
{
    return page(m_agentRem, tsSPAgentRem);
}

TfrResSPAllocPricing *TfrReservationSP::frSPAllocPrice()
{
    return page(m_allocPrice, tsPricing);
}

TfrResSPFlightDet *TfrReservationSP::frSPFlightDet()
{
    return page(m_flightDet, tsFlightDet);
}

// Gives the pointer as it stands, null until the page exists, without the building or reloading
// that frSPGeneral() may do.
TfrResSPGeneral *TfrReservationSP::GeneralIfMade() const
{
    return m_general;
}

TfrResSPFlightDet *TfrReservationSP::FlightDetIfMade() const
{
    return m_flightDet;
}

TfrResvtnGeneral *TfrReservationSP::frResGeneral() const
{
    return ReservationForm() ? ReservationForm()->frResGeneral() : nullptr;
}

void TfrReservationSP::pcProviderChange(int index)
{
    // Compares sheets and not indexes because placeTab() moves tabs. Index 2, for example, starts
    // as Itin/Invoice Remarks and becomes Flight Details once an Air provider is shown.
    QWidget *sheet = pcProvider->widget(index);
    if (sheet == TabPage(tsMain))
        frSPGeneral();
    else if (sheet == TabPage(tsItin))
        frSPItinerary();
    else if (sheet == TabPage(tsPassengers))
        frSPPassDet();
    else if (sheet == TabPage(tsAddress))
        frSPAddress();
    else if (sheet == TabPage(tsSPInvoiceRem))
        frSPItinInvRem();
    else if (sheet == TabPage(tsSPAgentRem))
        frSPAgentRem();
    else if (sheet == TabPage(tsPricing))
        frSPAllocPrice();
    else if (sheet == TabPage(tsFlightDet))
        frSPFlightDet();
}

bool TfrReservationSP::IsTabShown(Tab tab) const
{
    // A hidden tab keeps its index in pcProvider, so having an index is not enough and the
    // visibility decides.
    const int index = pcProvider->indexOf(TabPage(tab));
    return index >= 0 && pcProvider->isTabVisible(index);
}

// Moves a tab to `position` and shows or hides it. A tab that is to be hidden is not moved; it
// stays where it is and still counts in the positions of the others.
void TfrReservationSP::placeTab(Tab tab, int position, bool shown)
{
    QWidget *sheet = TabPage(tab);
    const int index = pcProvider->indexOf(sheet);
    if (shown && index != position && position < pcProvider->count()) {
        // Removing and inserting tabs can change the current one, and the resulting currentChanged
        // would build pages nobody opened. The blocker lasts until the current sheet is restored.
        // The enabled state is carried over by hand because removeTab() drops it.
        const QSignalBlocker quiet(pcProvider);
        QWidget *current = pcProvider->currentWidget();
        const bool enabled = pcProvider->isTabEnabled(index);
        pcProvider->removeTab(index);
        pcProvider->insertTab(position, sheet, m_tabCaptions.at(tab));
        pcProvider->setTabEnabled(position, enabled);
        pcProvider->setCurrentWidget(current);
    }
    pcProvider->setTabVisible(pcProvider->indexOf(sheet), shown);
}

// Chooses tabs by travel category. Air, for example, hides Address and Itinerary, puts Flight
// Details at 2 and Traveler Details at 3; the hidden Address tab still fills position 1. Flight
// Details and Itinerary can both claim position 2 because no category shows both.
void TfrReservationSP::ApplyTabRules(int category)
{
    const bool itinerary = spHasItinerary(category);
    const bool flight = category == Air || category == Rail;
    const bool address = !(flight || category == Cruise || category == ServiceFee);
    // Set before the placeTab() calls, which reinsert a moved tab with this caption. The
    // setTabText() below covers the case where the tab does not move.
    m_tabCaptions[tsFlightDet] =
        category == Rail ? tr("Train Details") : LookupString(QStringLiteral("FLIGHTDETAILS_TEXT"), QStringLiteral("Flight Details"));
    pcProvider->setTabText(pcProvider->indexOf(TabPage(tsFlightDet)), m_tabCaptions.at(tsFlightDet));
    placeTab(tsAddress, 1, address);
    placeTab(tsFlightDet, 2, flight);
    placeTab(tsItin, 2, itinerary);
    placeTab(tsPassengers, 3, true);
    if (m_general) {
        // Without an itinerary the dates are typed on the General page, so only read-only mode
        // locks them. For a cruise or tour EnableStartEndDate() decides, and it is called only
        // while the segment data set is open.
        if (!itinerary) {
            m_general->dpStartDate->setEnabled(!ReadOnlyMode());
            m_general->dpEndDate->setEnabled(!ReadOnlyMode());
        } else if (TdmRescardClient *module = ResData(); module && module->cdsProvItin().isActive()) {
            m_general->EnableStartEndDate();
        }
    }
    // Uses the member and not frSPItinerary(), so that a change of category does not build the
    // page.
    if (m_itinerary)
        m_itinerary->SetPrintOptionVisible(category == Cruise);
}

// ---------------------------------------------------------------------------
// The placeholder provider and clearing

void TfrReservationSP::PrepareNewRecord()
{
    // Gives a new record one empty placeholder provider to fill in. Each UpdateResetEnabled(true)
    // needs its matching false, which is why the catch block releases it before passing the
    // exception on.
    UpdateResetEnabled(true);
    try {
        ResetRecord();
        // The placeholder may go only into an empty data set; otherwise a blank provider would be
        // added next to real ones.
        if (!IsNewRecord())
            throw Exception(QStringLiteral("PrepareNewRecord IsNewRecord is false.  Reason:  Dataset might not be empty."));
        DataSet &providers = *GetDataSet();
        providers.append();
        providers.post();
        listview->SetItemCount(providers.recordCount());
        SetFocusToCurrentRecord();
        ResetFrame();
        SetSavePoints();
        // Tells WriteDataEntryToRecord() to fill the placeholder on the first append instead of
        // adding a second row, and RecordChangedColors() to keep Modify disabled meanwhile.
        m_isFirstProvider = true;
        frSPGeneral()->PrepareNewRecord();
    } catch (...) {
        UpdateResetEnabled(false);
        throw;
    }
    UpdateResetEnabled(false);
    SetRecordChanged(true);
}

void TfrReservationSP::ClearFrame()
{
    TfrReservationDataEntryListView::ClearFrame();
    // The built pages are reset first, since the defaults set below would otherwise be wiped
    // again.
    for (const QPointer<TfrBaseRecord> &page : pagesSoFar())
        if (page)
            page->ResetFrame();
    TfrResSPGeneral *general = frSPGeneral();
    TfmReservation *window = ReservationForm();
    const TNewRescardDefaults *defaults = window ? window->Context().newRescardDefaults : nullptr;
    TfrResvtnGeneral *resGeneral = frResGeneral();
    if (defaults && defaults->DefaultSPName && resGeneral)
        general->SetProviderName(resGeneral->vlVendor->text(), resGeneral->vlVendor->Value(), -1);
    if (resGeneral)
        general->SetProviderTravelCategory(resGeneral->GetReservationTravelCategoryNo());
    pcProvider->setCurrentWidget(TabPage(tsMain));
    ClearProviderItinerary();
    ResetProviderTravelers();
    DefaultProviderName();
}

// Empties the entry's segments for a new provider. The save point is taken before the rows go, so
// that RestoreSavePoint() in WriteDataEntryToRecord() can give the previous provider its segments
// back.
void TfrReservationSP::ClearProviderItinerary()
{
    TdmRescardClient *module = ResData();
    if (!module || GetDataSet()->isEmpty())
        return;
    frSPItinerary()->SetSavePoint();
    DataSet &segments = module->cdsProvItin();
    if (!segments.isActive())
        return;
    segments.first();
    // Needs no next(): deleting a row brings the following one into its place, until the end is
    // reached.
    while (!segments.eof())
        segments.deleteRow();
    frSPItinerary()->RefreshList();
}

// Replaces the entry's travelers with one row for each traveler on the reservation, with the seat
// and fare columns left unfilled. As with the segments, the save point comes first so that the
// previous provider's rows can be restored.
void TfrReservationSP::ResetProviderTravelers()
{
    TdmRescardClient *module = ResData();
    if (!module || GetDataSet()->isEmpty())
        return;
    frSPPassDet()->SetSavePoint();
    DataSet &travelers = module->cdsProvPass();
    if (!travelers.isActive())
        return;
    travelers.first();
    while (!travelers.eof())
        travelers.deleteRow();
    DataSet &onReservation = module->cdsResvtnPass();
    for (onReservation.first(); !onReservation.eof(); onReservation.next()) {
        travelers.append();
        travelers.fieldByName(QStringLiteral("RESCARDPASSENGER_LINKNO"))
            .setValue(onReservation.fieldByName(QStringLiteral("RESCARDPASSENGER_LINKNO")).value());
        // PASSNAME is looked up with findField() because the source may lack it; the link number
        // is required.
        if (Field *name = onReservation.findField(QStringLiteral("PASSNAME")))
            travelers.fieldByName(QStringLiteral("PASSNAME")).setValue(name->value());
        travelers.post();
    }
    frSPPassDet()->LoadFrameFromData();
}

// Takes the reservation's vendor as the provider when DefaultSPName is set, and otherwise empties
// code and name. The dates are enabled or disabled last on both paths.
void TfrReservationSP::DefaultProviderName()
{
    TfrResSPGeneral *general = frSPGeneral();
    TfmReservation *window = ReservationForm();
    const TNewRescardDefaults *defaults = window ? window->Context().newRescardDefaults : nullptr;
    TfrResvtnGeneral *resGeneral = frResGeneral();
    if (defaults && defaults->DefaultSPName && resGeneral) {
        general->SetProviderName(resGeneral->vlVendor->text(), resGeneral->vlVendor->Value(), -1);
    } else {
        general->cbCode->setCurrentIndex(-1);
        general->cbCode->setEditText(QString());
        general->ClearProviderName();
    }
    general->EnableStartEndDate();
}

// ---------------------------------------------------------------------------
// Loading and reading

void TfrReservationSP::LoadFrameFromData()
{
    DataSet *providers = GetDataSet();
    // Existing rows mean there is no placeholder. The flag has to fall before the base class
    // loads, as RecordChangedColors() would otherwise keep Modify disabled for real providers.
    if (providers && providers->isActive() && !providers->isEmpty())
        m_isFirstProvider = false;
    TfrReservationDataEntryListView::LoadFrameFromData();
}

void TfrReservationSP::ReadRecordToDataEntry()
{
    {
        // The inner block ends the loading scope before the changed mark is cleared, so a provider
        // that was just read counts as unchanged whatever its pages did while filling their edits.
        const LoadingScope loading(*this);
        for (const QPointer<TfrBaseRecord> &page : pagesSoFar())
            if (page)
                page->LoadFrameFromData();
    }
    SetRecordChanged(false);
}

void TfrReservationSP::DoSetSavePoints()
{
    TfrReservationDataEntryListView::DoSetSavePoints();
    TdmRescardClient *module = ResData();
    if (!module)
        return;
    // A new record without segments has no state to return to, so its save point is dropped;
    // otherwise the present rows become the state to restore. Travelers follow the same rule
    // below. Both accessors build their page if needed.
    if (IsNewRecord() && (!module->cdsProvItin().isActive() || module->cdsProvItin().isEmpty()))
        frSPItinerary()->ClearSavePoint();
    else
        frSPItinerary()->SetSavePoint();
    if (IsNewRecord() && (!module->cdsProvPass().isActive() || module->cdsProvPass().isEmpty()))
        frSPPassDet()->ClearSavePoint();
    else
        frSPPassDet()->SetSavePoint();
}

void TfrReservationSP::RecordChangedColors(bool changed)
{
    TfrReservationDataEntryListView::RecordChangedColors(changed);
    // Overrides the base class: the placeholder is no real provider yet, so it must be added and
    // cannot be modified.
    if (m_isFirstProvider)
        UpdateModifyEnabled(false);
    for (const QPointer<TfrBaseRecord> &page : pagesSoFar())
        if (page)
            page->SetRecordChanged(changed);
}

// ---------------------------------------------------------------------------
// Validation

void TfrReservationSP::GetDataEntryErrors(DataEntryErrors &errors)
{
    TfrResSPGeneral *general = frSPGeneral();
    TfmReservation *window = ReservationForm();
    const TResMandatoryField *rules = window ? window->Context().resMandatory : nullptr;
    if (!rules)
        return;
    // Flag "M" makes an empty date an error, "O" asks the user, and an empty flag skips the check.
    // Once `errors` holds anything, the remaining checks are skipped, so the user is not asked
    // further questions about an entry that is already refused.
    auto check = [&](QLabel *caption, TVlDateEdit *edit, ResField rule) {
        const QString flag = rules->Flag(rule);
        if (!errors.isEmpty() || !edit->isVisibleTo(general) || flag.isEmpty() || !edit->text().trimmed().isEmpty())
            return;
        if (flag == QLatin1String("M")) {
            errors << DataEntryError{caption->text() + tr(" field is mandatory and must be completed before saving this record."), edit};
        } else if (flag == QLatin1String("O")) {
            // With the caption "Start Date" and an untranslated text the question reads "Start
            // Date field is not completed. Save Res Card anyway?".
            QString question = caption->text() + tr(" field is not completed. Save % anyway?");
            question.replace(u'%', tr("Res Card"));
            if (!MessagePresenter::instance().askYesNo(this, question))
                errors << DataEntryError{QString(), edit};
        }
    };
    // The two panels have their own date edits but share the same two rules. isVisibleTo() is used
    // because it still answers for the panel while another tab covers the General page.
    if (general->pDate->isVisibleTo(general)) {
        check(general->lStartDate, general->dpStartDate, ResField::SPStartDt);
        check(general->lEndDate, general->dpEndDate, ResField::SPEndDt);
    } else if (general->pAirRail->isVisibleTo(general)) {
        check(general->lblDepartDate, general->dpDepartDate, ResField::SPStartDt);
        check(general->lblArrivalDate, general->dpArrivalDate, ResField::SPEndDt);
    }
    if (!errors.isEmpty())
        pcProvider->setCurrentWidget(TabPage(tsMain));
}

// ---------------------------------------------------------------------------
// Applying the entry

void TfrReservationSP::DoAppendRecord()
{
    m_isAppending = true;
}

void TfrReservationSP::DoEditRecord()
{
    m_isAppending = false;
}

int TfrReservationSP::segmentCount()
{
    TdmRescardClient *module = ResData();
    return module && module->cdsProvItin().isActive() ? module->cdsProvItin().recordCount() : 0;
}

void TfrReservationSP::WriteDataEntryToRecord()
{
    TdmRescardClient *module = ResData();
    DataSet &providers = *GetDataSet();
    const int category = frSPGeneral()->GetProviderTravelCategoryNo();
    // True when a provider is added next to real ones. The first append of a new record is not
    // `further`, because it fills the placeholder.
    const bool further = m_isAppending && !m_isFirstProvider;
    if (!further) {
        if (!m_isAppending || (providers.recordCount() == 1 && providers.state() == DataSetState::Browse))
            providers.edit();
    } else {
        // Until now the entered travelers and segments sit under the provider that was selected.
        // Say A is shown, its seats are changed and the entry is added as B: the changed rows are
        // copied aside, A gets its own rows back from the save point, B is appended, and the
        // copies are added under B below. Copying after the restore would lose the entry, and
        // appending before it would leave A changed.
        module->CopyProvPassChanges();
        frSPPassDet()->RestoreSavePoint(false);
        if (!spHasItinerary(category)) {
            // The copy set is emptied so that segments from an earlier append do not end up under
            // a provider that has no itinerary.
            DataSet &copied = module->cdsTProvItin();
            if (copied.isActive()) {
                copied.first();
                while (!copied.eof())
                    copied.deleteRow();
            }
        } else {
            module->CopyProvItinChanges();
        }
        frSPItinerary()->RestoreSavePoint(false);
        providers.append();
    }
    // Posts the provider row, so that the segments and travelers written next have it to belong
    // to.
    WritePagesToProvider();

    DataSet &segments = module->cdsProvItin();
    // A cruise with three legs that becomes a hotel loses all three here; the count is then 0 and
    // UpdateSingleSegment() adds one fresh segment. A lone segment is kept and reused.
    if (!spHasItinerary(category) && segmentCount() > 1) {
        segments.first();
        while (!segments.eof())
            segments.deleteRow();
    }
    if (further) {
        DataSet &travelers = module->cdsProvPass();
        DataSet &copiedTravelers = module->cdsTProvPass();
        for (copiedTravelers.first(); copiedTravelers.isActive() && !copiedTravelers.eof(); copiedTravelers.next()) {
            travelers.append();
            // Only the listed columns reach the new provider. A column added to the traveler entry
            // has to be listed here too, or its value is lost on a further append.
            for (const char *column : {"RESCARDPASSENGER_LINKNO", "PASSNAME", "SEATNO", "SEATTYPE", "SEGMENTINFO",
                                       "FAREBASIS", "SEGMENTFARE", "CLASSOFSERVICE", "STATUS"})
                travelers.fieldByName(QLatin1String(column))
                    .setValue(copiedTravelers.fieldByName(QLatin1String(column)).value());
            travelers.post();
        }
        DataSet &copiedSegments = module->cdsTProvItin();
        for (copiedSegments.first(); copiedSegments.isActive() && !copiedSegments.eof(); copiedSegments.next()) {
            segments.append();
            for (const ColumnName column : {RescardSegmentCols::SEGMENTNO, RescardSegmentCols::STARTCITY,
                                            RescardSegmentCols::ENDCITY, RescardSegmentCols::AIRFLIGHTNUMBER,
                                            RescardSegmentCols::AIRISCONNECTION, RescardSegmentCols::AIRCLASS,
                                            RescardSegmentCols::AIRFAREBASIS, RescardSegmentCols::SEGMENTFARE,
                                            RescardSegmentCols::SEATNUMBER, RescardSegmentCols::STARTCITYNAME,
                                            RescardSegmentCols::ENDCITYNAME, RescardSegmentCols::DESCRIPTION})
                segments.fieldByName(column)
                    .setValue(copiedSegments.fieldByName(column).value());
            for (const ColumnName column : {RescardSegmentCols::STARTDATETIME, RescardSegmentCols::ENDDATETIME}) {
                const Field &from = copiedSegments.fieldByName(column);
                // An unset date is not copied, so the column stays as append() left it.
                if (ProviderDateIsSet(from.asDateTime()))
                    segments.fieldByName(column).setValue(from.value());
            }
            segments.post();
        }
    }
    // With two or more segments the itinerary rows stand as entered; below that the General page
    // supplies the dates and places.
    if (segmentCount() < 2)
        UpdateSingleSegment();
    // The applied rows become the new state to restore, so this must follow the last change to
    // segments and travelers.
    SetSavePoints();
    m_isFirstProvider = false;
    if (m_itinerary)
        m_itinerary->RefreshList();
    if (m_passDet)
        m_passDet->LoadFrameFromData();
}

void TfrReservationSP::WritePagesToProvider()
{
    // Each page writes only its own columns: a provider priced earlier keeps BASE and TAX
    // while its pricing page was never opened.
    DataSet &providers = *GetDataSet();
    for (const QPointer<TfrBaseRecord> &page : pagesSoFar())
        if (page)
            page->WriteFrameToData();
    // Needs the row in edit or insert state, which WriteDataEntryToRecord() has arranged before
    // the pages write.
    providers.post();
}

// Keeps one segment in step with the General page: appends it when there is none, rewrites a lone
// one, and leaves two or more alone.
void TfrReservationSP::UpdateSingleSegment()
{
    TdmRescardClient *module = ResData();
    if (!module)
        return;
    TfrResSPGeneral *general = frSPGeneral();
    DataSet &segments = module->cdsProvItin();
    DataSet &providers = *GetDataSet();
    QWidget *detail = general->CurrentDetailPanel();
    QDateTime start;
    QDateTime end;
    // Four empty texts, so the at(0) to at(3) reads below hold for panels without cities too, and
    // those columns become null.
    QStringList places(4);
    if (detail == general->pCar || detail == general->pHotel || detail == general->pAirRail) {
        start = spEntryDateTime(general->StartDateEdit(), general->StartTimeEdit());
        end = spEntryDateTime(general->EndDateEdit(), general->EndTimeEdit());
        places = {spComboText(general->StartCityCode()), spComboText(general->StartCityName()),
                  spComboText(general->EndCityCode()), spComboText(general->EndCityName())};
    } else {
        QTime startTime;
        QTime endTime;
        // These panels supply dates only, so the times come from the existing segment. A stored
        // 14:30 with a new start date of 5 May gives 5 May 14:30; without a segment the time is
        // 0:00. The times must be read before the row is rewritten below.
        if (segments.isActive() && segments.recordCount() == 1) {
            segments.first();
            startTime = segments.fieldByName(RescardsTables::RescardSegmentCols::STARTDATETIME).asDateTime().time();
            endTime = segments.fieldByName(RescardsTables::RescardSegmentCols::ENDDATETIME).asDateTime().time();
        }
        const QDate startDate = general->StartDateEdit()->Date();
        const QDate endDate = general->EndDateEdit()->Date();
        start = startDate.isValid() ? QDateTime(startDate, startTime.isValid() ? startTime : QTime(0, 0)) : QDateTime();
        end = endDate.isValid() ? QDateTime(endDate, endTime.isValid() ? endTime : QTime(0, 0)) : QDateTime();
    }

    const int count = segments.isActive() ? segments.recordCount() : 0;
    if (count == 0) {
        segments.append();
    } else if (count == 1) {
        segments.first();
        const int category = int(providers.fieldByName(RescardsTables::RescardProviderCols::TRAVELCATEGORY_LINKNO).asLargeInt());
        // A cruise or tour leg that names any city holds itinerary data of its own, and
        // overwriting it would lose the cities, as `places` is usually empty for these categories.
        if (spHasItinerary(category)) {
            for (const ColumnName column : {RescardSegmentCols::STARTCITY, RescardSegmentCols::ENDCITY,
                                            RescardSegmentCols::STARTCITYNAME, RescardSegmentCols::ENDCITYNAME})
                if (!segments.fieldByName(column).asString().isEmpty())
                    return;
        }
        segments.edit();
    } else {
        return;
    }
    segments.fieldByName(RescardsTables::RescardSegmentCols::SEGMENTNO).clear();
    for (auto [column, value] : {std::pair{RescardSegmentCols::STARTDATETIME, start},
                                 std::pair{RescardSegmentCols::ENDDATETIME, end}}) {
        Field &field = segments.fieldByName(column);
        if (ProviderDateIsSet(value))
            field.setAsDateTime(value);
        else
            field.clear();
    }
    spSetTextOrNull(segments, RescardSegmentCols::STARTCITY, places.at(0));
    spSetTextOrNull(segments, RescardSegmentCols::STARTCITYNAME, places.at(1));
    spSetTextOrNull(segments, RescardSegmentCols::ENDCITY, places.at(2));
    spSetTextOrNull(segments, RescardSegmentCols::ENDCITYNAME, places.at(3));
    // A reused row may still hold flight, fare and seat values of a leg, and a segment derived
    // from the General page carries none.
    for (const ColumnName column : {RescardSegmentCols::AIRFLIGHTNUMBER, RescardSegmentCols::AIRISCONNECTION,
                                    RescardSegmentCols::AIRCLASS, RescardSegmentCols::AIRFAREBASIS,
                                    RescardSegmentCols::SEGMENTFARE, RescardSegmentCols::SEATNUMBER})
        segments.fieldByName(column).clear();
    segments.post();
}

// ---------------------------------------------------------------------------
// Trip dates

void TfrReservationSP::AfterDataEntryApplied()
{
    // Works out the trip span as the earliest start and latest end of the providers. A flight of 3
    // to 10 May and a hotel of 2 to 8 May give 2 to 10 May; insurance and service fee rows are
    // passed over, since their dates say nothing about travel.
    DataSet *providers = GetDataSet();
    m_resStartDate = QDate();
    m_resEndDate = QDate();
    if (!providers || !providers->isActive())
        return;
    const int recNo = providers->recNo();
    // Keeps the walk over the rows from driving the attached controls. The former row is selected
    // again before they are enabled.
    providers->disableControls();
    bool first = true;
    for (providers->first(); !providers->eof(); providers->next()) {
        const qint64 category = providers->fieldByName(RescardsTables::RescardProviderCols::TRAVELCATEGORY_LINKNO).asLargeInt();
        if (category == Insurance || category == ServiceFee)
            continue;
        const QDate start = spProviderDate(*providers, RescardProviderCols::STARTDATE);
        const QDate end = spProviderDate(*providers, RescardProviderCols::ENDDATE);
        // The first counted provider may have unset dates; a later valid date then takes their
        // place, and an unset date never replaces a valid one.
        if (first) {
            m_resStartDate = start;
            m_resEndDate = end;
            first = false;
            continue;
        }
        if (!m_resStartDate.isValid())
            m_resStartDate = start;
        else if (start.isValid() && start < m_resStartDate)
            m_resStartDate = start;
        if (end.isValid() && (!m_resEndDate.isValid() || end > m_resEndDate))
            m_resEndDate = end;
    }
    // An empty data set has no row to go back to.
    if (recNo > 0)
        providers->setRecNo(recNo);
    providers->enableControls();
    ShowTripDates();
}

void TfrReservationSP::ShowTripDates()
{
    TfmReservation *window = ReservationForm();
    if (!window)
        return;
    auto shown = [](const QDate &date) {
        return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
    };
    window->lResStartDate->setText(shown(m_resStartDate));
    window->lResEndDate->setText(shown(m_resEndDate));
}

// Takes the stored dates without recomputing them from the providers. Without an open reservation
// row the members keep what they hold.
void TfrReservationSP::UpdateResDate()
{
    TdmRescardClient *module = ResData();
    if (!module || !module->cdsResvtn().isActive() || module->cdsResvtn().isEmpty())
        return;
    m_resStartDate = spProviderDate(module->cdsResvtn(), RescardReservationCols::STARTDATE);
    m_resEndDate = spProviderDate(module->cdsResvtn(), RescardReservationCols::ENDDATE);
}

void TfrReservationSP::WriteFrameToData()
{
    TfrReservationDataEntryListView::WriteFrameToData();
    TdmRescardClient *module = ResData();
    if (!module)
        return;
    DataSet &reservation = module->cdsResvtn();
    for (auto [column, date] : {std::pair{RescardReservationCols::STARTDATE, m_resStartDate},
                                std::pair{RescardReservationCols::ENDDATE, m_resEndDate}}) {
        // An unset trip date is stored as null, by the same limit that spProviderDate() applies
        // when reading, so a date survives the round trip unchanged.
        Field &field = reservation.fieldByName(column);
        if (date.isValid() && date > ProviderDayZero)
            field.setAsDateTime(QDateTime(date, QTime(0, 0)));
        else
            field.clear();
    }
}

// ---------------------------------------------------------------------------
// Moving and deleting

bool TfrReservationSP::DoMoveRecord(bool up)
{
    TdmRescardClient *module = ResData();
    if (!module)
        return false;
    const bool moved = up ? module->MoveUpProvider() : module->MoveDownProvider();
    // A refused move reports no data change and just returns false.
    if (moved)
        DoDataChange();
    return moved;
}

void TfrReservationSP::AfterDeleteRecord()
{
    // Once the last provider is gone the record counts as new again, and the placeholder has to be
    // put back for the next entry to fill.
    if (IsNewRecord())
        PrepareNewRecord();
}
