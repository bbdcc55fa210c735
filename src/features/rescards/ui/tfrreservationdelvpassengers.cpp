/*
 * Runs the traveler page of a reservation: a list of passenger rows with tickets, fares, taxes,
 * commission, GST and adjustments, and the entry controls that edit one row. A row travels from
 * the client data set into the controls, through the amount rules in a helper object, and back
 * when the entry is written; the footer totals are then summed again from all rows. Controls hold
 * money as whole cents. Four states steer most methods: ARC or other ticketing, foreign or agency
 * amounts, invoiced or open, and US or other edition. The ARC and foreign flags pick the controls
 * and columns for both reading and writing, so they must not change between the two.
 */
#include "features/rescards/ui/tfrreservationdelvpassengers.h"

#include "features/rescards/ui/passengerentrylayout.h"
#include "features/rescards/ui/passengerentryamounts.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfrresvtnexpandedfare.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfmrescurrview.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrresvtnmoretaxes.h"
#include "features/settings/client/ksglobalsettings.h"
#include "platform/exception.h"
#include "ui/comboboxfuncs.h"
#include "ui/cdslistview.h"
#include "ui/editcontrols.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "util/amountrounding.h"
#include "util/ksenvironment.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"
#include "util/stringfuncs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace RescardPassengersCols = RescardsTables::RescardPassengersCols;
namespace ResrvtnPassengersCols = RescardsTables::ResrvtnPassengersCols;

namespace {

// Limit applied when the fare ladder and remarks are written to the row: longer text is cut there
// without a message, so the tail is lost once the entry is stored.
constexpr int MemoMaxLength = 500;
// Characters 8 to 10 of an ARC ticket number are the range's first three digits.
constexpr int ArcTicketStem = 7;
// Largest allowed distance between first and last ticket. The message in edEndTicketNoExit spells
// the number out in its text, so changing this constant means changing that text and its
// translations too.
constexpr int ArcRangeLimit = 27;

// The five GST columns the US edition leaves out of the list.
const ColumnName GstColumns[] = {
    ResrvtnPassengersCols::INCLUDEGST, ResrvtnPassengersCols::CLIENTGSTAMT, ResrvtnPassengersCols::CLIENTGSTRATE,
    ResrvtnPassengersCols::COMMGSTAMT, ResrvtnPassengersCols::COMMGSTRATE};
// Columns whose list text goes through GetAmountText. The two GST rates are included, so they are
// formatted like the money columns. GetFieldText compares upper-cased names with these entries.
const ColumnName AmountColumns[] = {
    ResrvtnPassengersCols::BASE, ResrvtnPassengersCols::TAX, ResrvtnPassengersCols::COMMISSION,
    ResrvtnPassengersCols::CLIENTGSTAMT, ResrvtnPassengersCols::CLIENTGSTRATE, ResrvtnPassengersCols::COMMGSTAMT,
    ResrvtnPassengersCols::COMMGSTRATE, ResrvtnPassengersCols::VENDORBASE, ResrvtnPassengersCols::VENDORTAX,
    ResrvtnPassengersCols::VENDORCOMM};

// Money leaves the row as integer cents, the unit the decimal edits and the totals work in, so
// sums need no floating point. An amount of 12.34 arrives as 1234.
qint64 cents(const DataSet &row, QStringView column)
{
    return row.fieldByName(column).asAmount().toCents();
}

// Reads rates, link numbers and type codes as stored, with no scaling; an amount must go through
// cents instead.
qint64 number(const DataSet &row, QStringView column)
{
    return row.fieldByName(column).asLargeInt();
}

QString text(const DataSet &row, QStringView column)
{
    return row.fieldByName(column).asString();
}

// Counterpart of cents: 1234 is stored as the amount 12.34. Passing a rate here would divide it by
// a hundred.
void setCents(DataSet &row, QStringView column, qint64 value)
{
    row.fieldByName(column).setAsAmount(Currency::fromCents(value));
}

void setNumber(DataSet &row, QStringView column, qint64 value)
{
    row.fieldByName(column).setAsLargeInt(value);
}

// An empty string is stored as null rather than as empty text, so a blanked control clears its
// column. The e-ticket flag relies on this for its unchecked state.
void setText(DataSet &row, QStringView column, const QString &value)
{
    Field &field = row.fieldByName(column);
    if (value.isEmpty())
        field.clear();
    else
        field.setAsString(value);
}

void setNull(DataSet &row, QStringView column)
{
    row.fieldByName(column).clear();
}

} // namespace

// Both helpers receive this frame by reference while it is still being constructed. The controls
// must be built before any method that touches them, which is why buildControls runs ahead of the
// column definitions.
TfrReservationDELVPassengers::TfrReservationDELVPassengers(QWidget *parent)
    : TfrReservationDataEntryListView(parent)
    , m_layout(std::make_unique<PassengerEntryLayout>(*this))
    , m_amounts(std::make_unique<PassengerEntryAmounts>(*this))
{
    setObjectName(QStringLiteral("frReservationDELVPassengers"));
    m_layout->buildControls();

    TCDSListColumns &columns = listview->DefinedColumns();
    // Binds a caption to a column name; only the amount and rate columns ask for right alignment.
    auto add = [&](const QString &caption, QStringView field, bool right = false) {
        TCDSListColumn &column = columns.Add(caption, field.toString());
        if (right)
            column.Alignment = Qt::AlignRight;
    };
    add(tr("Start Ticket #"), ResrvtnPassengersCols::STARTTICKETNUMBER);
    add(tr("End Ticket #"), ResrvtnPassengersCols::ENDTICKETNUMBER);
    add(tr("Base"), ResrvtnPassengersCols::BASE, true);
    add(tr("Tax"), ResrvtnPassengersCols::TAX, true);
    add(tr("Commission"), ResrvtnPassengersCols::COMMISSION, true);
    add(tr("Fare Ladder"), ResrvtnPassengersCols::FARELATTER);
    add(tr("Fare Remarks"), ResrvtnPassengersCols::FAREREMARKS);
    add(tr("Include GST"), ResrvtnPassengersCols::INCLUDEGST);
    add(tr("Client GST"), ResrvtnPassengersCols::CLIENTGSTAMT, true);
    add(tr("Client GST Rate"), ResrvtnPassengersCols::CLIENTGSTRATE, true);
    add(tr("Comm GST"), ResrvtnPassengersCols::COMMGSTAMT, true);
    add(tr("Comm GST Rate"), ResrvtnPassengersCols::COMMGSTRATE, true);
    add(tr("Foreign Base"), ResrvtnPassengersCols::VENDORBASE, true);
    add(tr("Foreign Tax"), ResrvtnPassengersCols::VENDORTAX, true);
    add(tr("Foreign Comm"), ResrvtnPassengersCols::VENDORCOMM, true);
    // These last two columns are not taken from the passenger row for display: GetFieldText
    // recognises their names and looks the traveler up in the reservation card's own passenger
    // list.
    add(tr("Name"), u"PASSNAME");
    add(tr("Middle Name"), u"MIDDLENAME");
}

// Defined in this file because the unique_ptr members need the complete helper classes to destroy
// them, and those are included here.
TfrReservationDELVPassengers::~TfrReservationDELVPassengers() = default;

// The controls that read-only mode and colouring treat as one group. GST controls are kept apart
// in gstControls because the US edition leaves them out, so a new entry control belongs in exactly
// one of the two lists.
QList<QWidget *> TfrReservationDELVPassengers::entryControls() const
{
    QList<QWidget *> controls{cbPassName, edTicketNo, edEndTicketNo, eNonArcStartTicket, eNonArcEndTicket, ckEticket,
                              edBase, edTax, edTaxPercent, edComm, edCommPercent, mFareLatter, mRemarks, dHighFare,
                              dLowFare, cbFareCode, cbAdjust, dAdjAmt, dAdjRate, bResCurr};
    for (int n = 0; n < 4; ++n)
        controls << m_tax[n] << m_rate[n];
    return controls;
}

QList<QWidget *> TfrReservationDELVPassengers::gstControls() const
{
    return {ckIncGst, eClientGst, dClientGSTRate, dCommGST, dCommGSTPercent};
}

// Without a reservation form the answer is false, so the page then follows the GST rules of the
// other editions.
bool TfrReservationDELVPassengers::isUsEdition() const
{
    return ReservationForm() && ReservationForm()->Edition() == TCountryCodeType::Ver_US;
}

void TfrReservationDELVPassengers::DoOnCreateFrame(QWidget *sender)
{
    TfrReservationDataEntryListView::DoOnCreateFrame(sender);
    // Stays in scope to the end of the method, so the combo box fills below all happen while the
    // frame is marked as loading.
    const LoadingScope loading(*this);
    const bool us = isUsEdition();
    const QString taxCaption = us ? LookupString(QStringLiteral("TAX_TEXT"), QStringLiteral("Tax"))
                                  : LookupString(QStringLiteral("OTHERTAX_TEXT"), QStringLiteral("Other Tax"));
    lTax->setText(taxCaption);
    lTotalTax->setText(taxCaption);
    // The casts give the braced list a single element type; labels, check boxes and edits together
    // would not let the compiler deduce one.
    for (QWidget *w : {static_cast<QWidget *>(ckIncGst), static_cast<QWidget *>(lClientGst),
                       static_cast<QWidget *>(eClientGst), static_cast<QWidget *>(lClientGstRate),
                       static_cast<QWidget *>(dClientGSTRate), static_cast<QWidget *>(lCommGST),
                       static_cast<QWidget *>(dCommGST), static_cast<QWidget *>(lCommGSTPercent),
                       static_cast<QWidget *>(dCommGSTPercent), static_cast<QWidget *>(lTotalClientGST),
                       static_cast<QWidget *>(tClientGST)})
        w->setVisible(!us);
    for (QCheckBox *box : m_gstApplies)
        box->setVisible(!us);

    cbAdjust->clear();
    // The entry without adjustment must stay first: ClearFrame and ReadRecordToDataEntry select
    // index 0 to mean that no adjustment applies. The item data, not the position, is what gets
    // stored in the row.
    cbAdjust->addItem(QStringLiteral(" "), int(NoAdjustment));
    cbAdjust->addItem(tr("Markup"), int(Markup));
    cbAdjust->addItem(tr("Discount"), int(Discount));
    cbAdjust->setCurrentIndex(0);
    // The adjustment edits start disabled to match the first combo entry, which carries no
    // adjustment.
    dAdjAmt->setEnabled(false);
    dAdjRate->setEnabled(false);

    cbFareCode->clear();
    if (TfmReservation *form = ReservationForm())
        FillFareCodeBox(cbFareCode, form->Context(), this);
    cbFareCode->setCurrentIndex(-1);
    cbPassName->clear();
    if (TdmRescardClient *module = ResData()) {
        LookupList travelers;
        module->GetRescardPassengerList(travelers);
        ComboBoxFuncs::AddLookupItems(cbPassName, travelers);
    }
    // Filling a combo box selects its first item, so the selection is removed again; otherwise a
    // new entry would silently start with the first traveler and pass the check in
    // GetDataEntryErrors.
    cbPassName->setCurrentIndex(-1);
    // Called after the boxes are filled and reset, so signals raised by that setup do not reach
    // the slots connected here.
    m_layout->connectReactions();
}

void TfrReservationDELVPassengers::LoadFrameFromData()
{
    TfrReservationDataEntryListView::LoadFrameFromData();
    // The totals follow the host's settings (foreign amounts) and the entry just read (Include GST), so
    // they are summed once the rows are loaded rather than as the page is made.
    AfterDataEntryApplied();
}

// ---------------------------------------------------------------------------
// Host settings

void TfrReservationDELVPassengers::SetIssuedARC(bool value)
{
    // Besides swapping the two ticket panels, this flag decides which pair of ticket edits is read
    // and written. It has to be set before a row is loaded, or the numbers land in the hidden
    // panel.
    m_issuedARC = value;
    pArc->setVisible(value);
    pNonArc->setVisible(!value);
}

// Foreign amounts reuse the ordinary base, tax and commission edits, so the flag also switches
// which columns those edits stand for. GST, the four separate taxes, high and low fare and the
// adjustment have no foreign counterpart in the entry and are closed while it is on.
void TfrReservationDELVPassengers::SetForeignCurrShowing(bool value)
{
    m_foreignCurrShowing = value;
    for (QWidget *w : {static_cast<QWidget *>(lResCurr), static_cast<QWidget *>(eResCurr),
                       static_cast<QWidget *>(lConvRate), static_cast<QWidget *>(eConvRate),
                       static_cast<QWidget *>(bResCurr)})
        w->setVisible(value);
    // Being in agency currency is not enough to open the edits: an invoiced or read-only page
    // keeps them closed.
    const bool on = !value && !m_invoiced && !ReadOnlyMode();
    for (QWidget *w : gstControls())
        w->setEnabled(on);
    for (int n = 0; n < 4; ++n) {
        m_tax[n]->setEnabled(on);
        m_rate[n]->setEnabled(on);
    }
    for (QWidget *w : {static_cast<QWidget *>(dHighFare), static_cast<QWidget *>(dLowFare),
                       static_cast<QWidget *>(cbAdjust), static_cast<QWidget *>(dAdjAmt),
                       static_cast<QWidget *>(dAdjRate)})
        w->setEnabled(on);
}

// Setting the flag before locking matters, because SetControlsReadOnly consults it. From then on
// even a later SetControlsReadOnly(false) leaves the entry closed.
void TfrReservationDELVPassengers::SetInvoiced(bool value)
{
    m_invoiced = value;
    if (value)
        SetControlsReadOnly(true);
}

// Works in two passes: first every control gets the same state, then, if the entry is open, the
// finer rules close some of them again. Reversing the passes would reopen edits that foreign
// amounts, GST or the adjustment type should keep closed.
void TfrReservationDELVPassengers::SetControlsReadOnly(bool readOnly)
{
    TfrReservationDataEntryListView::SetControlsReadOnly(readOnly);
    const bool on = !readOnly && !m_invoiced;
    for (QWidget *control : entryControls())
        control->setEnabled(on);
    if (!isUsEdition())
        for (QWidget *control : gstControls())
            control->setEnabled(on);
    // When the page is locked everything is already disabled and no finer rule may enable
    // anything, so the second pass is skipped.
    if (!on)
        return;
    // Back to the rules of the entry: foreign amounts, Include GST and the adjustment type decide.
    if (m_foreignCurrShowing)
        SetForeignCurrShowing(true);
    else if (!isUsEdition())
        setGstEditsEnabled();
    // The adjustment edits are usable only with a markup or discount chosen and agency amounts
    // showing. With the blank type, or with foreign amounts, both end up disabled although the
    // first pass enabled them.
    const bool adjusted = cbAdjust->currentData().toInt() != NoAdjustment && !m_foreignCurrShowing;
    dAdjAmt->setEnabled(adjusted);
    dAdjRate->setEnabled(adjusted);
}

void TfrReservationDELVPassengers::SetColors(const QColor &color)
{
    QList<QWidget *> controls = entryControls();
    if (!isUsEdition())
        controls << gstControls();
    EditControls::SetBackgrounds(controls, color);
}

// Index 0 asks whether GST is included at all; 1 to 4 ask whether it applies to that tax and map
// to array positions 0 to 3, so tax 3 reads position 2. Any other index throws. Without settings,
// index 0 answers false.
bool TfrReservationDELVPassengers::GetIncGST(int index) const
{
    const TKSGlobalSettings *settings = ReservationForm() ? ReservationForm()->Context().globalSettings : nullptr;
    if (index == 0)
        return settings && settings->GlobalIncGST();
    if (index >= 1 && index <= 4)
        return TfrResvtnMoreTaxes::GSTAppliesToTaxes(settings)[std::size_t(index - 1)];
    throw Exception(QStringLiteral("GetIncGST index unknown(%1)").arg(index));
}

// Default rate for tax 1 to 4, counted from one as in taxEdit and rateEdit. Missing settings give
// 0, which callers treat as no rate; an index outside the range throws, with or without settings.
qint64 TfrReservationDELVPassengers::GetRate(int index) const
{
    const TKSGlobalSettings *settings = ReservationForm() ? ReservationForm()->Context().globalSettings : nullptr;
    switch (index) {
    case 1: return settings ? settings->GlobalTaxRate1() : 0;
    case 2: return settings ? settings->GlobalTaxRate2() : 0;
    case 3: return settings ? settings->GlobalTaxRate3() : 0;
    case 4: return settings ? settings->GlobalTaxRate4() : 0;
    default: throw Exception(QStringLiteral("GetRate index unknown(%1)").arg(index));
    }
}

// Returns 0 when there is no form, no profile client or no validating airline. Callers take any
// value not above 0 as no airline rate and use Comm instead. The airline code is upper-cased for
// the lookup but not trimmed.
qint64 TfrReservationDELVPassengers::airlineRate() const
{
    TfmReservation *form = ReservationForm();
    if (!form || !form->Context().selectProfile || ValidAL.trimmed().isEmpty())
        return 0;
    return form->Context().selectProfile->GetAirlineRate1(ValidAL.toUpper());
}

// ---------------------------------------------------------------------------
// The list

DataSet *TfrReservationDELVPassengers::GetDataSet()
{
    TdmRescardClient *module = ResData();
    return module ? &module->cdsResvtnPass() : nullptr;
}

void TfrReservationDELVPassengers::InitSubjectArea(QString &singular, QString &plural)
{
    singular = tr("Traveler");
    plural = tr("Travelers");
}

void TfrReservationDELVPassengers::GetColumnsRegKey(QString &key)
{
    TfmReservation *form = ReservationForm();
    key = form && form->Context().environment ? form->Context().environment->GetRESPASSREGKEY() : QString();
}

// Exclusions are kept as positions in the current column list, so they are cleared and worked out
// afresh each time; positions from an earlier layout would hide the wrong columns. Outside the US
// edition the set simply stays empty.
void TfrReservationDELVPassengers::SetupColumns()
{
    listview->ExcludedColumns.clear();
    if (!isUsEdition())
        return;
    const TCDSListColumns &columns = listview->QueryColFields();
    for (int i = 0; i < columns.Count(); ++i)
        for (const ColumnName gst : GstColumns)
            if (columns.Items(i).FieldName() == QStringView(gst))
                listview->ExcludedColumns.insert(i);
}

// Supplies the text of one list cell for the current row. An inactive data set or a column index
// out of range gives empty text, which lets the list repaint while the data is closed.
void TfrReservationDELVPassengers::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = GetDataSet();
    if (!rows || !rows->isActive() || columnIndex < 0 || columnIndex >= listview->QueryColFields().Count()) {
        text.clear();
        return;
    }
    // Upper-cased so that the comparisons with the column constants and the two name columns do
    // not depend on how the column was spelled.
    const QString name = listview->QueryColFields().Items(columnIndex).FieldName().toUpper();
    for (const ColumnName amount : AmountColumns) {
        if (name == QStringView(amount)) {
            GetAmountText(rows->fieldByName(name), text);
            return;
        }
    }
    if (name == QLatin1String("PASSNAME"))
        text = GetTravelerName();
    else if (name == QLatin1String("MIDDLENAME"))
        text = GetTravelerMiddleName();
    else
        TfrReservationDataEntryListView::GetFieldText(columnIndex, text);
}

// Finds the traveler that the current passenger row links to and hands it to the callback; returns
// false if data is missing or no number matches. The scan is linear, and it moves the shared
// traveler cursor, so the bookmark and the disabled controls keep other users of that data set
// from noticing.
bool TfrReservationDELVPassengers::locateRescardTraveler(const std::function<void(const DataSet &)> &read)
{
    TdmRescardClient *module = ResData();
    DataSet *rows = GetDataSet();
    if (!module || !rows || !module->cdsResPass().isActive())
        return false;
    DataSet &travelers = module->cdsResPass();
    const qint64 wanted = number(*rows, ResrvtnPassengersCols::RESCARDPASSENGER_LINKNO);
    const Bookmark mark = travelers.bookmark();
    travelers.disableControls();
    bool found = false;
    for (travelers.first(); !travelers.eof() && !found; travelers.next()) {
        if (number(travelers, RescardPassengersCols::RESCARDPASSENGERNO) == wanted) {
            // The callback must copy what it needs here. After a match the loop still calls next()
            // before its condition ends it, so the cursor has already left the row when the method
            // continues.
            read(travelers);
            found = true;
        }
    }
    if (travelers.bookmarkValid(mark))
        travelers.gotoBookmark(mark);
    travelers.enableControls();
    return found;
}

// A traveler linked to a profile shows the profile's names, unless the module asks for the names
// kept on the card; an unlinked traveler always shows the latter. Last name DOE and first name
// JANE give DOE/JANE. If no traveler is found the result is empty.
QString TfrReservationDELVPassengers::GetTravelerName()
{
    const bool ownName = ResData() && ResData()->UseRescardPassengerName;
    QString name;
    locateRescardTraveler([&](const DataSet &traveler) {
        if (!ownName && !traveler.fieldByName(RescardPassengersCols::PASSENGER_LINKNO).isNull())
            name = text(traveler, u"LASTNAME") + u'/' + text(traveler, u"FIRSTNAME");
        else
            name = text(traveler, RescardPassengersCols::PASSLASTNAME) + u'/'
                + text(traveler, RescardPassengersCols::PASSFIRSTNAME);
    });
    return name.trimmed();
}

// Follows the same choice of source as GetTravelerName, so the name and middle name columns never
// mix profile and card data. A change to the rule has to be made in both.
QString TfrReservationDELVPassengers::GetTravelerMiddleName()
{
    const bool ownName = ResData() && ResData()->UseRescardPassengerName;
    QString name;
    locateRescardTraveler([&](const DataSet &traveler) {
        name = !ownName && !traveler.fieldByName(RescardPassengersCols::PASSENGER_LINKNO).isNull()
                   ? text(traveler, u"MIDDLEINIT")
                   : text(traveler, RescardPassengersCols::MIDDLENAME);
    });
    return name;
}

// Deleting a traveler here also removes rows from the provider passengers, so that data set gets a
// save point of its own. The value -1 records that it was not active and there is nothing to go
// back to.
void TfrReservationDELVPassengers::DoSetSavePoints()
{
    TfrReservationDataEntryListView::DoSetSavePoints();
    TdmRescardClient *module = ResData();
    m_provStartSavingPoint = module && module->cdsProvPass().isActive() ? module->cdsProvPass().savePoint() : -1;
}

void TfrReservationDELVPassengers::DoRestoreSavePoints()
{
    TfrReservationDataEntryListView::DoRestoreSavePoints();
    TdmRescardClient *module = ResData();
    // Restores only if a save point was really taken and the data set is still active; a data set
    // opened after DoSetSavePoints is left untouched.
    if (module && module->cdsProvPass().isActive() && m_provStartSavingPoint >= 0)
        module->cdsProvPass().restoreSavePoint(m_provStartSavingPoint);
}

// The inventory question comes only after the ordinary confirmation is accepted and only for rows
// linked to an inventory instance. Answering no to either stops the deletion.
bool TfrReservationDELVPassengers::ConfirmDelete()
{
    if (!TfrReservationDataEntryListView::ConfirmDelete())
        return false;
    DataSet *rows = GetDataSet();
    if (rows && number(*rows, ResrvtnPassengersCols::INVENTORYINSTANCE_LINKNO) > 0)
        return MessagePresenter::instance().askYesNo(
            this, tr("This will free the Inventory attached to this Reservation. Do you want to continue?"));
    return true;
}

// Removes the traveler from the passengers of each provider on the reservation. The provider
// cursor is moved through all rows and then put back, and the passenger set is scanned from its
// start at every stop.
void TfrReservationDELVPassengers::deleteProviderTravelers(qint64 rescardPassengerNo)
{
    TdmRescardClient *module = ResData();
    if (!module || !module->cdsResvtnProv().isActive())
        return;
    DataSet &providers = module->cdsResvtnProv();
    DataSet &onProvider = module->cdsProvPass();
    const Bookmark mark = providers.bookmark();
    for (providers.first(); !providers.eof(); providers.next()) {
        onProvider.first();
        while (onProvider.isActive() && !onProvider.eof()) {
            if (number(onProvider, RescardsTables::ResProvPassengersCols::RESCARDPASSENGER_LINKNO)
                == rescardPassengerNo)
                onProvider.deleteRow();
            else
                onProvider.next();
        }
    }
    if (providers.bookmarkValid(mark))
        providers.gotoBookmark(mark);
}

void TfrReservationDELVPassengers::DeleteCurrentRecord()
{
    DataSet *rows = GetDataSet();
    if (!rows)
        return;
    // The link number is read from the row being deleted, so this step must come first; afterwards
    // the cursor would give another traveler's number.
    deleteProviderTravelers(number(*rows, ResrvtnPassengersCols::RESCARDPASSENGER_LINKNO));
    DoDeleteDataSetRecord();
}

// Without a selection the combo box has no item data, and WriteDataEntryToRecord would store
// traveler link 0. This check keeps such an entry from counting as valid.
void TfrReservationDELVPassengers::GetDataEntryErrors(DataEntryErrors &errors)
{
    if (cbPassName->currentIndex() < 0)
        errors << DataEntryError{tr("Please select traveler."), cbPassName};
}

// ---------------------------------------------------------------------------
// The entry

qint64 TfrReservationDELVPassengers::percentOf(qint64 amount, qint64 rate)
{
    return AmountRounding::RateOfRoundAmount(amount, rate);
}

// Sums taxes 2 to 4 only. A positive result means the total tax is made up of several parts, and
// the single tax edits are then closed in ReadRecordToDataEntry.
qint64 TfrReservationDELVPassengers::otherTaxes()
{
    return dTax2->Value() + dTax3->Value() + dTax4->Value();
}

// Opens or closes the combined tax amount and percent. The enabled argument is a wish: an invoiced
// or read-only entry stays closed whatever it says.
void TfrReservationDELVPassengers::setTaxEditsEnabled(bool enabled, bool moveFocus)
{
    const bool on = enabled && !m_invoiced && !ReadOnlyMode();
    edTax->setEnabled(on);
    edTaxPercent->setEnabled(on);
    // Focus moves on to the commission only when the tax edits are being closed, the caller asks
    // for it and the window is visible. Loading a row passes false, so it never pulls the focus.
    if (!enabled && moveFocus && edComm->isEnabled() && window()->isVisible())
        edComm->setFocus();
}

// The Include GST box itself is left out of the list on purpose of use: if it were disabled with
// the edits, the user could not tick it again.
void TfrReservationDELVPassengers::setGstEditsEnabled()
{
    const bool on = ckIncGst->isChecked() && !m_invoiced && !m_foreignCurrShowing && !ReadOnlyMode();
    for (TDecimalEdit *edit : {eClientGst, dClientGSTRate, dCommGST, dCommGSTPercent})
        edit->setEnabled(on);
}

// Fills in the rates from the settings, leaving amounts alone. The combined tax percent takes rate
// 1 only if rates 2 to 4 are all zero, since one percentage cannot stand for several taxes; with
// rate 2 set, the percent keeps its previous value.
void TfrReservationDELVPassengers::applyDefaultRates(bool withAirlineFallback)
{
    dTax1Rate->SetValue(GetRate(1));
    if (GetRate(2) == 0 && GetRate(3) == 0 && GetRate(4) == 0)
        edTaxPercent->SetValue(GetRate(1));
    for (int n = 2; n <= 4; ++n)
        rateEdit(n)->SetValue(GetRate(n));
    if (withAirlineFallback) {
        const qint64 airline = airlineRate();
        edCommPercent->SetValue(airline > 0 ? airline : Comm);
    }
}

// Empties the entry and then lays the defaults over it, in that order, because the zeroing would
// wipe them out. Ends by recomputing the adjusted fare from the cleared amounts.
void TfrReservationDELVPassengers::ClearFrame()
{
    TfrReservationDataEntryListView::ClearFrame();
    cbPassName->setCurrentIndex(-1);
    for (TDecimalEdit *amount : {edBase, edTax, edComm, edTotalFare, dAfterAdjAmt, eClientGst, dCommGST})
        amount->SetValue(0);
    edTaxPercent->clear();
    edCommPercent->clear();
    for (int n = 1; n <= 4; ++n) {
        taxEdit(n)->SetValue(0);
        rateEdit(n)->SetValue(0);
    }
    dClientGSTRate->SetValue(0);
    dCommGSTPercent->SetValue(0);
    mFareLatter->clear();
    mRemarks->clear();
    ckEticket->setChecked(false);
    applyDefaultRates(false);
    // ARC entries start with a commission rate: the airline's own if it is above zero, otherwise
    // Comm. For other tickets the percent stays blank.
    if (m_issuedARC) {
        const qint64 airline = airlineRate();
        edCommPercent->SetValue(airline > 0 ? airline : Comm);
    }
    for (QLineEdit *ticket : {edTicketNo, edEndTicketNo, eNonArcStartTicket, eNonArcEndTicket})
        ticket->clear();
    dHighFare->SetValue(0);
    dLowFare->SetValue(0);
    cbFareCode->setCurrentIndex(-1);
    cbFareCode->setEditText(QString());
    cbAdjust->setCurrentIndex(0);
    dAdjAmt->SetValue(0);
    dAdjRate->SetValue(0);
    dAdjAmt->setEnabled(false);
    dAdjRate->setEnabled(false);
    if (!isUsEdition()) {
        ckIncGst->setChecked(GetIncGST(0));
        for (int n = 1; n <= 4; ++n)
            m_gstApplies[n - 1]->setChecked(GetIncGST(n));
        // The GST rates are offered only when the settings include GST; otherwise they keep the
        // zeros set above.
        if (ckIncGst->isChecked()) {
            dClientGSTRate->SetValue(GSTRate);
            dCommGSTPercent->SetValue(GSTRate);
        }
        setGstEditsEnabled();
    }
    setTaxEditsEnabled(true, false);
    UpdateAfterAdjustment();
}

// Copies the current row into the controls while the frame is marked as loading. Expects the ARC
// and foreign flags to be set already, and enables or closes edits according to the values it
// finds.
void TfrReservationDELVPassengers::ReadRecordToDataEntry()
{
    TfrReservationDataEntryListView::ReadRecordToDataEntry();
    const LoadingScope loading(*this);
    DataSet &row = *GetDataSet();
    // A traveler no longer in the list gives -1, which clears the selection and makes the entry
    // ask for a traveler again.
    cbPassName->setCurrentIndex(
        cbPassName->findData(QVariant::fromValue(number(row, ResrvtnPassengersCols::RESCARDPASSENGER_LINKNO))));

    if (m_issuedARC) {
        edTicketNo->setText(text(row, ResrvtnPassengersCols::STARTTICKETNUMBER));
        // Only the last three digits of the end number are edited; the stem is taken from the
        // start number on writing. A stored 1234567895 shows as 895.
        edEndTicketNo->setText(text(row, ResrvtnPassengersCols::ENDTICKETNUMBER).right(3));
    } else {
        eNonArcStartTicket->setText(text(row, ResrvtnPassengersCols::STARTTICKETNUMBER));
        eNonArcEndTicket->setText(text(row, ResrvtnPassengersCols::ENDTICKETNUMBER));
    }

    if (m_foreignCurrShowing) {
        edBase->SetValue(cents(row, ResrvtnPassengersCols::VENDORBASE));
        edTax->SetValue(cents(row, ResrvtnPassengersCols::VENDORTAX));
        edTaxPercent->SetValue(number(row, ResrvtnPassengersCols::VENDORTAXRATE));
        edComm->SetValue(cents(row, ResrvtnPassengersCols::VENDORCOMM));
        edCommPercent->SetValue(number(row, ResrvtnPassengersCols::VENDORCOMMRATE));
        // In foreign mode there is one vendor tax and no split, so tax 1 repeats the combined tax
        // and its rate.
        dTax1->SetValue(cents(row, ResrvtnPassengersCols::VENDORTAX));
        dTax1Rate->SetValue(number(row, ResrvtnPassengersCols::VENDORTAXRATE));
    } else {
        edBase->SetValue(cents(row, ResrvtnPassengersCols::BASE));
        edTax->SetValue(cents(row, ResrvtnPassengersCols::TAX));
        edTaxPercent->SetValue(number(row, ResrvtnPassengersCols::TAXPERCENT));
        edComm->SetValue(cents(row, ResrvtnPassengersCols::COMMISSION));
        edCommPercent->SetValue(number(row, ResrvtnPassengersCols::COMMPERCENT));
        dTax1->SetValue(cents(row, ResrvtnPassengersCols::TAX1AMT));
        dTax1Rate->SetValue(number(row, ResrvtnPassengersCols::TAX1RATE));
    }
    edTotalFare->SetValue(edBase->Value() + edTax->Value());
    mFareLatter->setPlainText(text(row, ResrvtnPassengersCols::FARELATTER));
    mRemarks->setPlainText(text(row, ResrvtnPassengersCols::FAREREMARKS));
    for (int n = 2; n <= 4; ++n) {
        // The column names differ only by the tax number, so for n = 2 these become TAX2AMT and
        // TAX2RATE. Tax 1 is left out because its source depends on the currency shown.
        const QString amount = QStringLiteral("TAX%1AMT").arg(n);
        const QString rate = QStringLiteral("TAX%1RATE").arg(n);
        taxEdit(n)->SetValue(cents(row, amount));
        rateEdit(n)->SetValue(number(row, rate));
    }

    const bool us = isUsEdition();
    if (!us) {
        const QString include = text(row, ResrvtnPassengersCols::INCLUDEGST);
        // A stored flag wins, and only Y ticks the box. An empty flag falls back to the setting in
        // agency currency, but counts as not included when foreign amounts are showing.
        ckIncGst->setChecked(!include.isEmpty() || m_foreignCurrShowing ? include == QLatin1String("Y") : GetIncGST(0));
        for (int n = 1; n <= 4; ++n)
            m_gstApplies[n - 1]->setChecked(GetIncGST(n));
        eClientGst->SetValue(cents(row, ResrvtnPassengersCols::CLIENTGSTAMT));
        dClientGSTRate->SetValue(number(row, ResrvtnPassengersCols::CLIENTGSTRATE));
        dCommGST->SetValue(cents(row, ResrvtnPassengersCols::COMMGSTAMT));
        dCommGSTPercent->SetValue(number(row, ResrvtnPassengersCols::COMMGSTRATE));
        edTotalFare->SetValue(edTotalFare->Value() + eClientGst->Value());
        setGstEditsEnabled();
    }

    // Judged by the amounts just loaded into the edits, so in foreign mode it is the vendor
    // amounts that decide. All three must be zero; a row with only a commission keeps its stored
    // rates.
    if (edBase->Value() == 0 && edTax->Value() == 0 && edComm->Value() == 0) {
        // A row never priced offers the agency's and the airline's defaults.
        applyDefaultRates(true);
        if (!us) {
            dCommGSTPercent->SetValue(GSTRate);
            dClientGSTRate->SetValue(GSTRate);
        }
    }
    setTaxEditsEnabled(otherTaxes() <= 0, false);

    dHighFare->SetValue(cents(row, ResrvtnPassengersCols::HIGHFARE));
    dLowFare->SetValue(cents(row, ResrvtnPassengersCols::LOWFARE));
    cbFareCode->setEditText(text(row, ResrvtnPassengersCols::FARECODE));
    const int adjust = cbAdjust->findData(QVariant::fromValue(int(number(row, ResrvtnPassengersCols::ADJUSTMENTTYPE))));
    // A type code that is not in the box falls back to the first entry, so the row is then treated
    // as having no adjustment.
    cbAdjust->setCurrentIndex(adjust < 0 ? 0 : adjust);
    const bool adjusted = cbAdjust->currentData().toInt() != NoAdjustment && !m_foreignCurrShowing && !m_invoiced
                          && !ReadOnlyMode();
    dAdjAmt->setEnabled(adjusted);
    dAdjRate->setEnabled(adjusted);
    dAdjAmt->SetValue(cents(row, ResrvtnPassengersCols::ADJUSTMENTAMT));
    dAdjRate->SetValue(number(row, ResrvtnPassengersCols::ADJUSTMENTRATE));
    ckEticket->setChecked(text(row, ResrvtnPassengersCols::ETICKETIND) == QLatin1String("1"));
    // Runs last because the fare and the adjustment must both be in the controls before the
    // adjusted amount is worked out.
    UpdateAfterAdjustment();
}

// Mirror of ReadRecordToDataEntry: each control goes back to the column it was read from. In
// foreign mode the agency columns are also derived from the vendor amounts, so both sets stay in
// step.
void TfrReservationDELVPassengers::WriteDataEntryToRecord()
{
    DataSet &row = *GetDataSet();
    setNumber(row, ResrvtnPassengersCols::RESCARDPASSENGER_LINKNO, cbPassName->currentData().toLongLong());
    setText(row, u"PASSNAME", cbPassName->currentText());

    if (m_issuedARC) {
        const QString start = edTicketNo->text();
        setText(row, ResrvtnPassengersCols::STARTTICKETNUMBER, start);
        const QString end = edEndTicketNo->text();
        // An empty end stays empty instead of becoming a bare stem. With start 1234567890 and end
        // 895, the first seven characters 1234567 plus 895 store 1234567895.
        setText(row, ResrvtnPassengersCols::ENDTICKETNUMBER, end.isEmpty() ? QString() : start.left(ArcTicketStem)
                + end);
    } else {
        setText(row, ResrvtnPassengersCols::STARTTICKETNUMBER, eNonArcStartTicket->text());
        setText(row, ResrvtnPassengersCols::ENDTICKETNUMBER, eNonArcEndTicket->text());
    }

    if (m_foreignCurrShowing) {
        setCents(row, ResrvtnPassengersCols::VENDORBASE, edBase->Value());
        setCents(row, ResrvtnPassengersCols::VENDORTAX, edTax->Value());
        setNumber(row, ResrvtnPassengersCols::VENDORTAXRATE, edTaxPercent->Value());
        setCents(row, ResrvtnPassengersCols::VENDORCOMM, edComm->Value());
        setNumber(row, ResrvtnPassengersCols::VENDORCOMMRATE, edCommPercent->Value());
        // The agency amounts at the conversion rate, each to the cent (halves away from zero).
        const qint64 rate = eConvRate->Value();
        // The rate is held in ten-thousandths, so 12500 means 1.25: a vendor amount of 10000 cents
        // gives 10000 * 12500 / 10000 = 12500 cents. Multiplying before dividing keeps the
        // fraction until the one rounding at the end.
        auto agency = [rate](qint64 vendor) { return AmountRounding::DivideRoundAmount(vendor * rate, 10000); };
        setCents(row, ResrvtnPassengersCols::BASE, agency(edBase->Value()));
        setCents(row, ResrvtnPassengersCols::TAX, agency(edTax->Value()));
        setCents(row, ResrvtnPassengersCols::COMMISSION, agency(edComm->Value()));
        // Tax 1 takes the whole converted tax, matching the single vendor tax in the entry. The
        // percentages below are copied as they are, since a rate does not change with the
        // currency.
        setCents(row, ResrvtnPassengersCols::TAX1AMT, agency(edTax->Value()));
        setNumber(row, ResrvtnPassengersCols::TAXPERCENT, edTaxPercent->Value());
        setNumber(row, ResrvtnPassengersCols::TAX1RATE, edTaxPercent->Value());
        setNumber(row, ResrvtnPassengersCols::COMMPERCENT, edCommPercent->Value());
    } else {
        setCents(row, ResrvtnPassengersCols::BASE, edBase->Value());
        setCents(row, ResrvtnPassengersCols::TAX, edTax->Value());
        setNumber(row, ResrvtnPassengersCols::TAXPERCENT, edTaxPercent->Value());
        setCents(row, ResrvtnPassengersCols::COMMISSION, edComm->Value());
        setNumber(row, ResrvtnPassengersCols::COMMPERCENT, edCommPercent->Value());
        setCents(row, ResrvtnPassengersCols::TAX1AMT, dTax1->Value());
        setNumber(row, ResrvtnPassengersCols::TAX1RATE, dTax1Rate->Value());
    }
    setText(row, ResrvtnPassengersCols::FARELATTER, mFareLatter->toPlainText().left(MemoMaxLength));
    setText(row, ResrvtnPassengersCols::FAREREMARKS, mRemarks->toPlainText().left(MemoMaxLength));
    for (int n = 2; n <= 4; ++n) {
        const QString amount = QStringLiteral("TAX%1AMT").arg(n);
        const QString rate = QStringLiteral("TAX%1RATE").arg(n);
        setCents(row, amount, taxEdit(n)->Value());
        setNumber(row, rate, rateEdit(n)->Value());
    }

    if (isUsEdition()) {
        // The US edition has no GST in its entry, so the columns are set to null; any GST value
        // the row held before is removed on writing.
        for (const ColumnName gst : GstColumns)
            setNull(row, gst);
    } else {
        setCents(row, ResrvtnPassengersCols::CLIENTGSTAMT, eClientGst->Value());
        setNumber(row, ResrvtnPassengersCols::CLIENTGSTRATE, dClientGSTRate->Value());
        setCents(row, ResrvtnPassengersCols::COMMGSTAMT, dCommGST->Value());
        setNumber(row, ResrvtnPassengersCols::COMMGSTRATE, dCommGSTPercent->Value());
        setText(row, ResrvtnPassengersCols::INCLUDEGST, ckIncGst->isChecked() ? QStringLiteral("Y")
                : QStringLiteral("N"));
    }

    setCents(row, ResrvtnPassengersCols::HIGHFARE, dHighFare->Value());
    setCents(row, ResrvtnPassengersCols::LOWFARE, dLowFare->Value());
    setText(row, ResrvtnPassengersCols::FARECODE, cbFareCode->currentText());
    setNumber(row, ResrvtnPassengersCols::ADJUSTMENTTYPE, cbAdjust->currentData().toInt());
    setCents(row, ResrvtnPassengersCols::ADJUSTMENTAMT, dAdjAmt->Value());
    setNumber(row, ResrvtnPassengersCols::ADJUSTMENTRATE, dAdjRate->Value());
    // Unchecked is stored as null through setText, and reading compares with 1, so null comes back
    // as unchecked.
    setText(row, ResrvtnPassengersCols::ETICKETIND, ckEticket->isChecked() ? QStringLiteral("1") : QString());
}

// ---------------------------------------------------------------------------
// Amount rules

void TfrReservationDELVPassengers::edEndTicketNoExit()
{
    const QString end = edEndTicketNo->text();
    if (end.size() != 3)
        return;
    bool startIsNumber = false;
    bool endIsNumber = false;
    const int first = edTicketNo->text().mid(ArcTicketStem, 3).toInt(&startIsNumber);
    const int last = end.toInt(&endIsNumber);
    if (!startIsNumber || !endIsNumber)
        return;
    if (last < first || last > first + ArcRangeLimit) {
        edEndTicketNo->clear();
        MessagePresenter::instance().showInformation(
            this, tr("To ticket # can only be 27 greater than From ticket number."));
    }
}

// Opens the currency view with the amounts now in the entry, not those stored in the row. The rate
// is locked there, and nothing is copied back when the dialog closes, so the entry is unchanged.
void TfrReservationDELVPassengers::bResCurrClick()
{
    TfmReservation *form = ReservationForm();
    TfmResCurrView dialog(form ? form->Context().globalSettings : nullptr, this);
    dialog.SetChargedAs(1);
    dialog.SetChargedAsType(QString());
    dialog.ResBase = edBase->Value();
    dialog.ResTax = edTax->Value();
    dialog.ResComm = edComm->Value();
    // Amounts and rate must be in the dialog before CalculateAmountsFromRes is called to work from
    // them.
    dialog.SetConvRate(eConvRate->Value());
    dialog.eConvRate->setEnabled(false);
    dialog.CalculateAmountsFromRes();
    dialog.exec();
}

// ---------------------------------------------------------------------------
// Totals

void TfrReservationDELVPassengers::AfterDataEntryApplied()
{
    // Totals are rebuilt from zero on each call rather than adjusted, so added, changed and
    // deleted rows need no separate handling. With no active data set the footer shows zeros.
    m_totalBase = m_totalTax = m_totalComm = m_totalClientGST = m_totalCommGST = 0;
    m_totalHighFare = m_totalLowFare = 0;
    m_fareCode.clear();
    m_hasPassAmount = false;
    m_totalAdj = NoAdjustment;
    qint64 net = 0;
    bool mixed = false;
    DataSet *rows = GetDataSet();
    if (rows && rows->isActive()) {
        const Bookmark mark = rows->bookmark();
        // Controls are switched off here only if no caller has done so already, and switched on
        // again under the same condition, so an outer block stays in force.
        const bool quiet = !rows->controlsDisabled();
        if (quiet)
            rows->disableControls();
        // The columns are found once, not by name for every row of a long group.
        const auto field = [rows](QStringView name) -> const Field & {
            return rows->fieldByName(name);
        };
        const Field &base
            = field(m_foreignCurrShowing ? ResrvtnPassengersCols::VENDORBASE : ResrvtnPassengersCols::BASE);
        const Field &tax = field(m_foreignCurrShowing ? ResrvtnPassengersCols::VENDORTAX : ResrvtnPassengersCols::TAX);
        const Field &comm
            = field(m_foreignCurrShowing ? ResrvtnPassengersCols::VENDORCOMM : ResrvtnPassengersCols::COMMISSION);
        const Field &clientGst = field(ResrvtnPassengersCols::CLIENTGSTAMT);
        const Field &commGst = field(ResrvtnPassengersCols::COMMGSTAMT);
        const Field &highFare = field(ResrvtnPassengersCols::HIGHFARE);
        const Field &lowFare = field(ResrvtnPassengersCols::LOWFARE);
        const Field &adjustmentType = field(ResrvtnPassengersCols::ADJUSTMENTTYPE);
        const Field &adjustmentAmt = field(ResrvtnPassengersCols::ADJUSTMENTAMT);
        const Field &fareCode = field(ResrvtnPassengersCols::FARECODE);
        // These are the agency columns even when the foreign ones are being summed; a single
        // nonzero value in any row sets m_hasPassAmount.
        const Field *const passAmounts[]
            = {&field(ResrvtnPassengersCols::BASE), &clientGst, &commGst, &field(ResrvtnPassengersCols::TAX),
               &field(ResrvtnPassengersCols::COMMISSION)};
        const auto amount = [](const Field &f) { return f.asAmount().toCents(); };
        rows->first();
        if (!rows->eof())
            m_fareCode = fareCode.asString();
        for (; !rows->eof(); rows->next()) {
            m_totalBase += amount(base);
            m_totalTax += amount(tax);
            m_totalComm += amount(comm);
            // GST is kept in agency currency, so it is not added to foreign totals; both GST sums
            // then stay at 0.
            if (!m_foreignCurrShowing) {
                m_totalClientGST += amount(clientGst);
                m_totalCommGST += amount(commGst);
            }
            m_totalHighFare += amount(highFare);
            m_totalLowFare += amount(lowFare);
            // Markups and discounts are set off against each other across all rows: a markup of
            // 50.00 and a discount of 20.00 leave 3000 cents, a net markup. Rows with another type
            // do not count.
            switch (adjustmentType.asLargeInt()) {
            case Markup: net += amount(adjustmentAmt); break;
            case Discount: net -= amount(adjustmentAmt); break;
            default: break;
            }
            const QString code = fareCode.asString();
            // Leading rows without a code adopt the first code found. Once a code is held, a row
            // that differs marks the group as mixed, and m_fareCode is cleared at the end.
            if (!m_fareCode.isEmpty() && m_fareCode != code)
                mixed = true;
            else
                m_fareCode = code;
            for (const Field *passAmount : passAmounts)
                m_hasPassAmount = m_hasPassAmount || amount(*passAmount) != 0;
        }
        if (rows->bookmarkValid(mark))
            rows->gotoBookmark(mark);
        if (quiet)
            rows->enableControls();
    }
    tBase->setText(StringFuncs::FormatCents(m_totalBase));
    tTax->setText(StringFuncs::FormatCents(m_totalTax));
    tComm->setText(StringFuncs::FormatCents(m_totalComm));
    if (net < 0) {
        m_totalAdj = Discount;
        lAfterTotAdj->setText(tr("After Discount"));
    } else if (net > 0) {
        m_totalAdj = Markup;
        lAfterTotAdj->setText(tr("After Markup"));
    }
    lAfterTotAdj->setVisible(net != 0);
    tAfterTotAdj->setVisible(net != 0);
    qint64 fare = m_totalBase + m_totalTax;
    if (!isUsEdition()) {
        tClientGST->setText(StringFuncs::FormatCents(m_totalClientGST));
        // The tick box of the current entry, not the flag of each row, decides whether the summed
        // client GST counts in the fare. The entry must therefore be loaded before these totals
        // are right.
        if (ckIncGst->isChecked())
            fare += m_totalClientGST;
    }
    tFare->setText(StringFuncs::FormatCents(fare));
    tAfterTotAdj->setText(StringFuncs::FormatCents(fare + net));
    if (mixed)
        m_fareCode.clear();
    // The direction is kept in m_totalAdj and the size here without a sign, so a net of -2000
    // becomes a Discount of 2000.
    m_totalAdjAmt = net < 0 ? -net : net;
}



// The arithmetic behind these calls sits in PassengerEntryAmounts, which works on this frame's
// controls through the reference given in the constructor. These forwards let the rest of the
// frame call the rules without knowing the helper.
void TfrReservationDELVPassengers::CalcClientGST() { m_amounts->CalcClientGST(); }
void TfrReservationDELVPassengers::CalcCommGST() { m_amounts->CalcCommGST(); }
void TfrReservationDELVPassengers::RecalcAmounts() { m_amounts->RecalcAmounts(); }
void TfrReservationDELVPassengers::SumTaxes() { m_amounts->SumTaxes(); }
void TfrReservationDELVPassengers::TaxAmountChanged(TDecimalEdit *edit) { m_amounts->TaxAmountChanged(edit); }
void TfrReservationDELVPassengers::TaxRateChanged(int n) { m_amounts->TaxRateChanged(n); }
void TfrReservationDELVPassengers::UpdateAfterAdjustment() { m_amounts->UpdateAfterAdjustment(); }
