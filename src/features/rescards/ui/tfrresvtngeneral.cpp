/*
 * Moves one reservation between a data set row and the widgets of a tab, and runs the steps that
 * follow a user's change of vendor, category or status. DoOnCreateFrame binds the row's data set
 * and fills the choice lists, LoadFrameFromData shows a row, WriteFrameToData stores it, and
 * CheckBookFieldChanges compares the two before the store. Loading scopes mark the times when code
 * rather than the user sets controls, and the change handlers stay quiet inside them. Money is
 * held as whole cents, and ResShowForeignCurr decides whether the amounts come from the vendor
 * currency columns or the total columns.
 */
#include "features/rescards/ui/tfrresvtngeneral.h"

#include "features/rescards/ui/resvtngenerallayout.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/client/profileopener.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/gotoprofile.h"
#include "features/rescards/ui/newprofilelookup.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/tdmconvrateclient.h"
#include "features/reference/client/tdmhomehostclient.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrreservationsp.h"
#include "features/rescards/ui/tfrresspgeneral.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "platform/exception.h"
#include "ui/editcontrols.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace RescardReservationCols = RescardsTables::RescardReservationCols;

namespace {

QString fieldText(const DataSet &ds, QStringView name)
{
    return ds.fieldByName(name).asString();
}

qint64 fieldNumber(const DataSet &ds, QStringView name)
{
    return ds.fieldByName(name).asLargeInt();
}

bool fieldIsNull(const DataSet &ds, QStringView name)
{
    return ds.fieldByName(name).isNull();
}

// Amounts are handled as whole cents, so 12.34 is 1234 and the sums and comparisons on this tab
// are exact integer work.
qint64 fieldCents(const DataSet &ds, QStringView name)
{
    return ds.fieldByName(name).asAmount().toCents();
}

// An empty text is kept as null, so a row written back unedited keeps its nulls.
void setFieldText(DataSet &ds, QStringView name, const QString &value)
{
    Field &field = ds.fieldByName(name);
    if (value.isEmpty())
        field.clear();
    else
        field.setAsString(value);
}

// A zero is stored as zero here, unlike an empty text in setFieldText. Callers that need "no
// value" use setFieldNull instead.
void setFieldNumber(DataSet &ds, QStringView name, qint64 value)
{
    ds.fieldByName(name).setAsLargeInt(value);
}

void setFieldCents(DataSet &ds, QStringView name, qint64 value)
{
    ds.fieldByName(name).setAsAmount(Currency::fromCents(value));
}

void setFieldNull(DataSet &ds, QStringView name)
{
    ds.fieldByName(name).clear();
}

// Flags are stored as Y or N. The loading code tests for Y alone, so a null or any other text
// reads as off.
QString yesNo(bool on)
{
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

// The wording that one travel category needs for its charging choices and counts. An empty perUnit
// drops the list item and also makes SetVendorFields hide the unit count.
struct ChargedAsRow
{
    QString perDuration; ///< empty: no per-duration item
    QString perUnit;     ///< empty: no per-unit item
    QString unitsLabel;
    QString durationLabel;
};

// Picks the wording by category number. Cruise, for example, has no per-duration text, so its list
// becomes blank, Per Cabin and Per Person.
ChargedAsRow chargedAsFor(int category)
{
    const QString perDay = QObject::tr("Per Day");
    const QString duration = QObject::tr("Duration");
    switch (category) {
    case TfrResvtnGeneral::Hotel:
        return {LookupString(QStringLiteral("NIGHTTEXT"), QStringLiteral("Per Night")), QObject::tr("Per Room"),
                QObject::tr("No. of Rooms"), QObject::tr("No. of Nights")};
    case TfrResvtnGeneral::Car:
        return {perDay, QObject::tr("Per Car"), QObject::tr("No. of Cars"), duration};
    case TfrResvtnGeneral::Cruise:
        return {QString(), QObject::tr("Per Cabin"), QObject::tr("No. of Cabins"), duration};
    case TfrResvtnGeneral::Insurance:
        return {perDay, LookupString(QStringLiteral("POLICYTEXT"), QStringLiteral("Per Policy")),
                QObject::tr("No. of Policies"), duration};
    case TfrResvtnGeneral::Transportation:
    case TfrResvtnGeneral::ServiceFee:
    case TfrResvtnGeneral::Miscellaneous:
        return {perDay, QObject::tr("Per Unit"), QObject::tr("No. of Units"), duration};
    // Any number without a case of its own also lands here and gets only the blank and Per Person
    // items, with no unit count.
    default: // Air, Tour, Rail
        return {QString(), QString(), QString(), duration};
    }
}

} // namespace

TfrResvtnGeneral::TfrResvtnGeneral(QWidget *parent)
    : TfrBaseReservation(parent)
    , m_layout(std::make_unique<ResvtnGeneralLayout>(*this))
{
    setObjectName(QStringLiteral("frResvtnGeneral"));
    TWForVendor.setSorted(false);
    // The controls must exist before any other method runs, since the methods use them without
    // null checks. Their reactions are connected later, in DoOnCreateFrame.
    m_layout->buildControls();
}

// Defined here because unique_ptr needs the complete layout type in order to delete it.
TfrResvtnGeneral::~TfrResvtnGeneral() = default;

// Without a window the edition is unknown and the answer is false, so the GST controls are treated
// as in use.
bool TfrResvtnGeneral::isUsEdition() const
{
    return ResForm() && ResForm()->Edition() == TCountryCodeType::Ver_US;
}

void TfrResvtnGeneral::DoOnCreateFrame(QWidget *form)
{
    TfrBaseReservation::DoOnCreateFrame(form);
    // The base creation starts the loading count afresh: the scope opens after it.
    const LoadingScope loading(*this);
    TfmReservation *window = ResForm();
    const ReservationContext context = window ? window->Context() : ReservationContext{};
    // Stays null when there is no data module. LoadFrameFromData, WriteFrameToData and
    // CheckBookFieldChanges then return without doing anything.
    dataSet = ResData() ? &ResData()->cdsResvtn() : nullptr;
    if (context.selectProfile)
        vlVendor->SetDataset(context.selectProfile);

    deDateReserved->SetDate(QDate::currentDate());
    // Each entry carries its status number as item data. Code reads and selects by that number, so
    // the order of the entries can differ from the numbering.
    cbConfStatus->clear();
    cbConfStatus->addItem(tr("Quoted"), int(Quoted));
    cbConfStatus->addItem(tr("Confirmed"), int(Confirmed));
    cbConfStatus->addItem(tr("Cancelled"), int(Cancelled));
    cbConfStatus->setCurrentIndex(1);
    // Kept in step with the index set just above, so that the remembered status matches the box
    // from the start.
    m_previousStatusIndex = 1;
    cbTravelCat->clear();
    const std::pair<const char *, int> categories[] = {{"Air", Air},           {"Hotel", Hotel},
                                                       {"Car", Car},           {"Cruise", Cruise},
                                                       {"Insurance", Insurance}, {"Miscellaneous", Miscellaneous},
                                                       {"Rail", Rail},         {"Tour", Tour},
                                                       {"Service Fee", ServiceFee}, {"Transportation", Transportation}};
    for (const auto &[caption, number] : categories)
        cbTravelCat->addItem(tr(caption), number);
    // No category is chosen until a record is loaded or prepared. GetReservationTravelCategoryNo
    // returns -1 meanwhile, and SetVendorFields then leaves the controls as they are.
    cbTravelCat->setCurrentIndex(-1);

    cbHost->clear();
    if (context.homeHosts)
        for (const auto &item : context.homeHosts->HostCodeList())
            cbHost->addItem(item.text, item.object);
    // The box is shown only when it has at least two entries. WriteFrameToData stores index 0 as
    // null, so a single entry would offer no real choice.
    const bool hasHosts = cbHost->count() > 1;
    lHost->setVisible(hasHosts);
    cbHost->setVisible(hasHosts);
    lAir->setVisible(false);
    eValidal->setVisible(false);

    cbSourceOfBooking->clear();
    cbStatus->clear();
    if (context.lookupItems) {
        cbSourceOfBooking->addItems(context.lookupItems->ResSourceOfBookingItemList().texts());
        cbStatus->addItems(context.lookupItems->ResStatusItemList().texts());
    }
    cbSourceOfBooking->setCurrentIndex(-1);
    cbStatus->setCurrentIndex(-1);

    cbIndicator->clear();
    cbIndicator->addItems({QStringLiteral(" "), tr("Domestic"), tr("International"), tr("Transborder")});
    cbIndicator->setCurrentIndex(0);
    lTax->setText(isUsEdition() ? LookupString(QStringLiteral("TAX_TEXT"), QStringLiteral("Tax"))
                                : LookupString(QStringLiteral("OTHERTAX_TEXT"), QStringLiteral("Other Tax")));
    FCommIncGST = 0;
    FBaseIncGST = 0;

    const bool us = isUsEdition();
    for (QWidget *gst : {static_cast<QWidget *>(ckIncGst), static_cast<QWidget *>(lClientGST),
                         static_cast<QWidget *>(eClientGst), static_cast<QWidget *>(dClientGSTRate),
                         static_cast<QWidget *>(Label54)})
        gst->setVisible(!us);
    const TCountryCodeType edition = window ? window->Edition() : TCountryCodeType::Ver_unknown;
    bTotalIncGST->setVisible(edition == TCountryCodeType::Ver_Australia || edition == TCountryCodeType::Ver_AMEA);

    for (TDecimalEdit *edit : {edFare, edBase, edTax, edTaxPercent, edCommission, edCommPercent, eClientGst,
                               dClientGSTRate, dAfterAdjAmt})
        edit->SetValue(0);
    UnlinkInventory = false;

    const QString agencyCurrency = context.globalSettings ? context.globalSettings->AgencyCurrCode() : QString();
    cbResCurr->clear();
    // The agency's own currency goes first and is skipped in the loop below, so it appears once
    // even though the rate list may hold it too.
    cbResCurr->addItem(agencyCurrency);
    if (context.convRates)
        for (const QString &code : context.convRates->CurrencyCodeList().texts())
            if (code != agencyCurrency)
                cbResCurr->addItem(code);
    CurrentCurrency = agencyCurrency;
    edAgencyCurr->setText(agencyCurrency);

    FHasMultiCurrency = false;
    FHasPassengerAmts = false;
    PrintItemOption = 1;
    TWForVendor.clear();
    VenCountry.clear();
    VenState.clear();
    // A negative value marks that no default rate is held, which leaves 0 free to be a real rate.
    FResDefaultGSTRate = -1;
    SetGenFieldsAccToExpFare(0);
    ArrangeCurrencyControls();
    // Connected after the lists and starting values are in place, so that the handlers meet a
    // fully filled tab.
    m_layout->connectReactions();
}

void TfrResvtnGeneral::DoOnDestroyFrame()
{
    TWForVendor.clear();
    TfrBaseReservation::DoOnDestroyFrame();
}

// Change handlers call this freely. The loading test keeps values set by code from marking the
// record as edited.
void TfrResvtnGeneral::markChanged()
{
    if (!IsLoading())
        SetRecordChanged(true);
}

// Returns the category number from the item data, not the list position, and -1 when nothing is
// selected.
int TfrResvtnGeneral::GetReservationTravelCategoryNo() const
{
    return cbTravelCat->currentIndex() < 0 ? -1 : cbTravelCat->currentData().toInt();
}

// Selects the entry whose item data equals the number, which is narrowed to int because the
// entries were added with int data. A number that is not in the list gives index -1, which clears
// the selection.
void TfrResvtnGeneral::setComboByObject(QComboBox *box, qint64 object)
{
    box->setCurrentIndex(box->findData(QVariant::fromValue(int(object))));
}

// Rebuilds the charging list, the unit count and the labels for the selected category. It must run
// after the category box is set, and it resets the charging choice, so a stored choice has to be
// selected afterwards.
void TfrResvtnGeneral::SetVendorFields()
{
    const int category = GetReservationTravelCategoryNo();
    if (category < 0)
        return;
    const ChargedAsRow row = chargedAsFor(category);
    // Clearing and refilling the box can fire its change signal. The scope keeps that from
    // counting as a user's edit.
    const LoadingScope quiet(*this);
    cbChargedAs->clear();
    // The item data 0 to 3 is what CHARGEDAS stores, and it does not follow the position. For a
    // cruise, Per Person sits at index 2 but still carries 3, so the choice must be read and found
    // by data.
    cbChargedAs->addItem(QStringLiteral(" "), 0);
    if (!row.perDuration.isEmpty())
        cbChargedAs->addItem(row.perDuration, 1);
    if (!row.perUnit.isEmpty())
        cbChargedAs->addItem(row.perUnit, 2);
    cbChargedAs->addItem(tr("Per Person"), 3);
    // The unit count is hidden for categories without a per-unit item, and WriteFrameToData then
    // stores null for it.
    const bool units = !row.perUnit.isEmpty();
    lNoUnit->setVisible(units);
    eNoUnit->setVisible(units);
    lNoUnit->setText(row.unitsLabel);
    lNoPax->setVisible(true);
    eNoPax->setVisible(true);
    lDuration->setText(row.durationLabel);
    cbChargedAs->setCurrentIndex(0);
}

// Moves the category box and its label before or after the vendor. Nothing is moved when the order
// already matches the flag, but the tab order is set on each call.
void TfrResvtnGeneral::PositionTravelCategory(int boxWidth, bool travelCatFirst)
{
    // The first row is a layout; the order of vendor and category follows the flag.
    auto *row = qobject_cast<QHBoxLayout *>(layout()->itemAt(0)->layout());
    if (!row)
        return;
    const int vendorAt = row->indexOf(lVendor);
    const int categoryAt = row->indexOf(cbTravelCat);
    const bool categoryFirstNow = categoryAt < vendorAt;
    if (categoryFirstNow != travelCatFirst) {
        // The label has no name here and is found as the item directly before the box. Whoever
        // changes this row must keep the two adjacent.
        QLayoutItem *categoryLabel = row->takeAt(row->indexOf(cbTravelCat) - 1);
        row->removeWidget(cbTravelCat);
        // Looked up only after both items are taken out, because removing them can shift the
        // positions of the rest.
        const int insertAt = travelCatFirst ? row->indexOf(lVendor) : row->count();
        row->insertWidget(insertAt, cbTravelCat, 1);
        // The label goes in at the same index as the box and pushes it one to the right. With
        // insertAt 2, the box is first at 2, then the label takes 2 and the box ends at 3.
        row->insertItem(insertAt, categoryLabel);
    }
    (void)boxWidth;
    // Keyboard order follows the visible order, with the validating code before the vendor in both
    // arrangements.
    if (travelCatFirst) {
        setTabOrder(cbTravelCat, eValidal);
        setTabOrder(eValidal, vlVendor);
    } else {
        setTabOrder(eValidal, vlVendor);
        setTabOrder(vlVendor, cbTravelCat);
    }
}

// Switches the fare labels and the adjusted fare between no adjustment (0 or less), markup (1) and
// discount (anything higher). Parts that belong to the window are touched only if they exist,
// since the tab may run without them.
void TfrResvtnGeneral::SetGenFieldsAccToExpFare(int adjust)
{
    TfmReservation *window = ResForm();
    if (adjust <= 0) {
        lFare->setText(tr("Total Fare"));
        lAfterAdjust->setVisible(false);
        dAfterAdjAmt->setVisible(false);
        if (window && window->pAdjust)
            window->pAdjust->setVisible(false);
        return;
    }
    lFare->setText(tr("Fare"));
    lAfterAdjust->setVisible(true);
    dAfterAdjAmt->setVisible(true);
    if (window && window->pAdjust)
        window->pAdjust->setVisible(true);
    lAfterAdjust->setText(adjust == 1 ? tr("After Markup") : tr("After Discount"));
    if (window && window->lClientAdj)
        window->lClientAdj->setText(tr("Client") + u' ' + (adjust == 1 ? tr("Markup") : tr("Discount")));
}

// True only when the global setting, the tracking test and the reservation's own flag all agree.
// It reads FHasMultiCurrency, so that flag must be up to date before amounts are loaded, compared
// or shown.
bool TfrResvtnGeneral::ResShowForeignCurr() const
{
    const TKSGlobalSettings *settings = ResForm() ? ResForm()->Context().globalSettings : nullptr;
    return settings && settings->ResEnableMultiCurr() && TracksForeignCurrency() && FHasMultiCurrency;
}

// An inactive data set counts as not itemized, and so does an active one without rows.
bool TfrResvtnGeneral::HasItemization() const
{
    TdmRescardClient *module = ResData();
    return module && module->cdsResvtnAmt().isActive() && module->cdsResvtnAmt().recordCount() > 0;
}

// Amounts can be typed only if nothing else supplies them: traveler amounts, a multi-currency lock
// or itemized rows each close the edits.
bool TfrResvtnGeneral::AmountsEditable() const
{
    return !FHasPassengerAmts && !multiCurrencyLocked() && !HasItemization();
}

// A blank count is taken as 0, so callers can calculate with it without testing for empty text.
qint64 TfrResvtnGeneral::countOf(TDecimalEdit *edit) const
{
    return edit->text().trimmed().isEmpty() ? 0 : edit->Value();
}

// Narrows the vendor lookup only when the vendor filter is on and a category is selected;
// otherwise the lookup keeps its present restriction.
void TfrResvtnGeneral::restrictVendorsToCategory()
{
    TfmReservation *window = ResForm();
    const TNewRescardDefaults *defaults = window ? window->Context().newRescardDefaults : nullptr;
    if (defaults && defaults->FilterVenProf && GetReservationTravelCategoryNo() >= 0)
        vlVendor->SetTravelCatNo(GetReservationTravelCategoryNo());
}

// Fills the same edits from one of two column sets, vendor currency or agency totals.
// FHasMultiCurrency must already come from the row, because the choice depends on it.
void TfrResvtnGeneral::loadAmounts()
{
    DataSet &ds = *dataSet;
    if (ResShowForeignCurr()) {
        edBase->SetValue(fieldCents(ds, RescardReservationCols::VENDORBASEAMT));
        edTax->SetValue(fieldCents(ds, RescardReservationCols::VENDORTAXAMT));
        edTaxPercent->SetValue(fieldNumber(ds, RescardReservationCols::VENDORTAXRATE));
        edCommission->SetValue(fieldCents(ds, RescardReservationCols::VENDORCOMMAMT));
        edCommPercent->SetValue(fieldNumber(ds, RescardReservationCols::VENDORCOMMRATE));
        const QString currency = fieldText(ds, RescardReservationCols::VENDORCURRENCY);
        // The row's currency may be absent from the rate list. It is added first so that it can be
        // selected.
        if (cbResCurr->findText(currency) < 0)
            cbResCurr->addItem(currency);
        cbResCurr->setCurrentText(currency);
        eConvRate->SetValue(fieldNumber(ds, RescardReservationCols::AGENCYCONVRATE));
    } else {
        edBase->SetValue(fieldCents(ds, RescardReservationCols::TOTALBASE));
        edTax->SetValue(fieldCents(ds, RescardReservationCols::TOTALTAX));
        edTaxPercent->SetValue(fieldNumber(ds, RescardReservationCols::TOTALTAXPERCENT));
        edCommission->SetValue(fieldCents(ds, RescardReservationCols::TOTALCOMMISSION));
        edCommPercent->SetValue(fieldNumber(ds, RescardReservationCols::TOTALCOMMPERCENT));
        cbResCurr->setCurrentText(edAgencyCurr->text());
    }
    // The fare is not read but summed: a base of 10000 and a tax of 1300 cents show 11300. Outside
    // the US edition LoadFrameFromData sets it again with the client GST added.
    edFare->SetValue(edBase->Value() + edTax->Value());
    // Remembered after the box is set, so that it names the currency in which the loaded amounts
    // are expressed.
    CurrentCurrency = cbResCurr->currentText();
}

// Applies AmountsEditable to the amount edits. The charging choice also stays open for a
// multi-currency reservation, even when its amounts are locked.
void TfrResvtnGeneral::lockAmounts()
{
    const bool editable = AmountsEditable();
    for (TDecimalEdit *edit : {edBase, edTax, edTaxPercent, edCommission, edCommPercent})
        edit->setEnabled(editable);
    cbChargedAs->setEnabled(editable || FHasMultiCurrency);
}

// Shows the current row. The order counts: the category comes before the fields that depend on it,
// the multi-currency flag before the amounts, and the amounts before the GST sums.
void TfrResvtnGeneral::LoadFrameFromData()
{
    if (!dataSet)
        return;
    // Held to the end of the method, so that the many values set below neither mark the record
    // changed nor run the vendor and status steps.
    const LoadingScope loading(*this);
    DataSet &ds = *dataSet;
    TfmReservation *window = ResForm();
    const TNewRescardDefaults *defaults = window ? window->Context().newRescardDefaults : nullptr;
    const bool filterVendors = defaults && defaults->FilterVenProf;

    deDateReserved->SetDate(ds.fieldByName(RescardsTables::RescardReservationCols::RESDATE).asDateTime());
    setComboByObject(cbConfStatus, fieldNumber(ds, RescardReservationCols::RESCONFSTATUS_LINKNO));
    m_previousStatusIndex = cbConfStatus->currentIndex();
    // Must precede the next two calls, because both read the selected category from this box.
    setComboByObject(cbTravelCat, fieldNumber(ds, RescardReservationCols::TRAVELCATEGORY_LINKNO));
    restrictVendorsToCategory();
    SetVendorFields();
    eValidal->setText(fieldText(ds, RescardReservationCols::VALIDAL));
    // A vendor without a linked profile still keeps its typed name and gets the number 0, so a
    // later write does not lose the text.
    if (fieldNumber(ds, RescardReservationCols::VENDOR_LINKNO) > 0)
        vlVendor->SetProfileNameAndNo(fieldText(ds, u"VENDORNAME"),
                                      fieldNumber(ds, RescardReservationCols::VENDOR_LINKNO));
    else
        vlVendor->SetProfileNameAndNo(fieldText(ds, u"VENDORNAME"), 0);
    LoadVendorProviders();

    // Null selects nothing, while a number is looked up by item data. WriteFrameToData turns index
    // -1 back into null, so a reservation without a host stays without one.
    cbHost->setCurrentIndex(fieldIsNull(ds, RescardReservationCols::HOMEHOST_LINKNO)
                                ? -1
                                : cbHost->findData(
                                    QVariant::fromValue(fieldNumber(ds, RescardReservationCols::HOMEHOST_LINKNO))));

    cbInvoiceOutKSP->setChecked(fieldText(ds, RescardReservationCols::INVOICEOUTOFKSP) == QLatin1String("Y"));
    ckARC->setChecked(fieldText(ds, RescardReservationCols::ISSUEDTHROUGHARC) == QLatin1String("Y"));
    lAir->setVisible(ckARC->isChecked());
    eValidal->setVisible(ckARC->isChecked());
    PositionTravelCategory(ckARC->isChecked() ? eValidal->width() + 5 : 0, filterVendors);

    // Each edit holds as much as its field of the reservation.
    for (const auto &[edit, column] : {std::pair<QLineEdit *, const char *>{edConfirmationNo, "CONFIRMATIONNUMBER"},
                                       {edRecordLocator, "RECORDLOCATOR"},
                                       {edPromoID, "PROMOID"},
                                       {edGroupID, "GROUPID"},
                                       {edRateCode, "GROUPRATECODE"},
                                       {eValidal, "VALIDAL"},
                                       {cbSourceOfBooking->lineEdit(), "SOURCEOFBOOKING"},
                                       {cbStatus->lineEdit(), "STATUS"}})
        EditControls::FitToField(edit, ds.findField(QString::fromLatin1(column)));
    edConfirmationNo->setText(fieldText(ds, RescardReservationCols::CONFIRMATIONNUMBER));
    edRecordLocator->setText(fieldText(ds, RescardReservationCols::RECORDLOCATOR));
    edPromoID->setText(fieldText(ds, RescardReservationCols::PROMOID));
    edGroupID->setText(fieldText(ds, RescardReservationCols::GROUPID));
    edRateCode->setText(fieldText(ds, RescardReservationCols::GROUPRATECODE));
    cbSourceOfBooking->setCurrentIndex(cbSourceOfBooking->findText(fieldText(ds,
                                                                             RescardReservationCols::SOURCEOFBOOKING)));
    // The text is set after the index because the stored value may not be in the list. Index -1
    // would leave the box empty, and this puts the stored text back.
    cbSourceOfBooking->setEditText(fieldText(ds, RescardReservationCols::SOURCEOFBOOKING));
    cbStatus->setCurrentIndex(cbStatus->findText(fieldText(ds, RescardReservationCols::STATUS)));
    cbStatus->setEditText(fieldText(ds, RescardReservationCols::STATUS));
    edDuration->SetValue(fieldNumber(ds, RescardReservationCols::DURATION));
    eNoPax->SetValue(fieldNumber(ds, RescardReservationCols::NOOFPAX));
    eNoUnit->SetValue(fieldNumber(ds, RescardReservationCols::NOOFUNITS));

    // Maps the stored letter to the list position; an empty or unknown code falls back to the
    // blank entry at 0.
    const QString indicator = fieldText(ds, RescardReservationCols::INTER_LINKCODE);
    cbIndicator->setCurrentIndex(indicator == QLatin1String("D")   ? 1
                                 : indicator == QLatin1String("I") ? 2
                                 : indicator == QLatin1String("T") ? 3
                                                                   : 0);
    m_previousIndicatorIndex = cbIndicator->currentIndex();

    // Read before loadAmounts, which uses the flag through ResShowForeignCurr to choose its
    // columns.
    FHasMultiCurrency = fieldText(ds, RescardReservationCols::ALLOWMULTICURRENCY) == QLatin1String("Y");
    loadAmounts();
    const bool itemized = HasItemization();
    // Itemized and multi-currency reservations do not take their amounts from the travelers, so
    // that flag is cleared before the edits are locked. Other reservations let the traveler check
    // decide the entry mode.
    if (itemized || FHasMultiCurrency) {
        FHasPassengerAmts = false;
        lockAmounts();
    } else {
        SetAmountEntryMode(AmountEntryMode::CheckTravelers);
    }
    if (itemized) {
        // Itemized rows price the reservation: a later base change must not recompute their totals.
        if (window)
            window->WithItemize = true;
        LockForItemization(false);
    }
    ArrangeCurrencyControls();
    if (FHasMultiCurrency) {
        if (TracksForeignCurrency())
            ShowAgencyCurrency(false);
        else
            SetMultiCurrencyLock(false);
    }
    ShowTotalsCurrency();

    // Done after SetVendorFields has rebuilt the list and reset it to blank. If the category has
    // no matching item, as with a stored 2 for Air, the blank entry is chosen.
    const int chargedAt
        = cbChargedAs->findData(QVariant::fromValue(int(fieldNumber(ds, RescardReservationCols::CHARGEDAS))));
    cbChargedAs->setCurrentIndex(chargedAt < 0 ? 0 : chargedAt);

    ReloadTravelerNames();
    TidewireProvNo = fieldNumber(ds, RescardReservationCols::TIDEWIRE_LINKNO);

    if (!isUsEdition()) {
        ckIncGst->setChecked(fieldText(ds, RescardReservationCols::INCLUDEGST) == QLatin1String("Y"));
        // The GST edits open only if the box is ticked and enabled and the amounts themselves may
        // be typed.
        const bool gstOn = ckIncGst->isChecked() && ckIncGst->isEnabled() && AmountsEditable();
        eClientGst->setEnabled(gstOn);
        dClientGSTRate->setEnabled(gstOn);
        eClientGst->SetValue(fieldCents(ds, RescardReservationCols::CLIENTGSTAMT));
        dClientGSTRate->SetValue(fieldNumber(ds, RescardReservationCols::CLIENTGSTRATE));
        // Keeps the GST-inclusive commission and base beside the net figures. A base of 10000 with
        // a client GST of 700 gives 10700.
        if (ckIncGst->isChecked()) {
            FCommIncGST = edCommission->Value() + fieldCents(ds, RescardReservationCols::COMMGSTAMT);
            FBaseIncGST = edBase->Value() + eClientGst->Value();
        }
        // Replaces the fare from loadAmounts, which had no GST in it: 10000 plus 1300 tax plus 700
        // GST gives 12000.
        edFare->SetValue(edBase->Value() + edTax->Value() + eClientGst->Value());
        setGstControlsEnabled();
    }
    // Taxes 2 to 4 make the tax the sum of the More Taxes tab.
    if (fieldCents(ds, RescardReservationCols::TAX2AMT) + fieldCents(ds, RescardReservationCols::TAX3AMT)
        + fieldCents(ds, RescardReservationCols::TAX4AMT) > 0)
        SetTaxEditsEnabled(false);

    Invoiced = false;
    // Only a saved reservation with a number can have been invoiced, so the module is not asked
    // about a new record and the flag stays false.
    if (TdmRescardClient *module = ResData(); module && window && !window->IsNewRecord()) {
        const qint64 reservationNo = fieldNumber(ds, RescardReservationCols::RESERVATIONNO);
        Invoiced = reservationNo > 0 && module->IsReservationInvoiced(reservationNo);
    }
    ckARC->setEnabled(!Invoiced && !HasItemization() && !FHasMultiCurrency);
    // A quote cannot be marked as invoiced elsewhere. A stored Y is shown as off here, and the
    // next write therefore stores N.
    if (cbConfStatus->currentData().toInt() == Quoted) {
        cbInvoiceOutKSP->setChecked(false);
        cbInvoiceOutKSP->setEnabled(false);
    } else {
        cbInvoiceOutKSP->setEnabled(!Invoiced);
    }

    ShowInventoryLink();

    // A null option is read as 1, the same value DoOnCreateFrame starts with.
    PrintItemOption = fieldIsNull(ds, RescardReservationCols::ITEMIZEPRINTOPTION) ? 1
        : int(fieldNumber(ds, RescardReservationCols::ITEMIZEPRINTOPTION));
    // The rates now shown come from the row itself, so they do not count as changed until
    // something alters them after loading.
    FGSTRateChanged = false;
    FCommGSTRateChanged = false;
    FResDefaultGSTRate = -1;
    SetCurrencyBoxEnabled();
}

// Copies the controls into the current row. Any comparison with the old values, as in
// CheckBookFieldChanges, has to come first, because afterwards row and controls agree.
void TfrResvtnGeneral::WriteFrameToData()
{
    if (!dataSet)
        return;
    TfrBaseReservation::WriteFrameToData();
    DataSet &ds = *dataSet;
    // A blank or invalid date becomes today's, so the row gets a real reservation date. It is
    // stored at midnight, without a time of day.
    QDate reserved = deDateReserved->Date();
    if (!reserved.isValid())
        reserved = QDate::currentDate();
    ds.fieldByName(RescardsTables::RescardReservationCols::RESDATE).setAsDateTime(QDateTime(reserved, QTime(0, 0)));
    setFieldNumber(ds, RescardReservationCols::RESCONFSTATUS_LINKNO, cbConfStatus->currentData().toInt());
    // With nothing selected this stores -1, the number that stands for no category throughout the
    // tab.
    setFieldNumber(ds, RescardReservationCols::TRAVELCATEGORY_LINKNO, GetReservationTravelCategoryNo());
    setFieldText(ds, RescardReservationCols::VALIDAL, eValidal->text());
    setFieldNumber(ds, RescardReservationCols::VENDOR_LINKNO, vlVendor->Value());
    setFieldText(ds, u"VENDORNAME", vlVendor->text());
    // Covers both no selection (-1) and the first entry (0); only later entries name a host that
    // is stored.
    if (cbHost->currentIndex() < 1)
        setFieldNull(ds, RescardReservationCols::HOMEHOST_LINKNO);
    else
        setFieldNumber(ds, RescardReservationCols::HOMEHOST_LINKNO, cbHost->currentData().toLongLong());
    setFieldText(ds, RescardReservationCols::INVOICEOUTOFKSP, yesNo(cbInvoiceOutKSP->isChecked()));
    setFieldText(ds, RescardReservationCols::ISSUEDTHROUGHARC, yesNo(ckARC->isChecked()));
    setFieldText(ds, RescardReservationCols::CONFIRMATIONNUMBER, edConfirmationNo->text());
    setFieldText(ds, RescardReservationCols::RECORDLOCATOR, edRecordLocator->text());
    setFieldText(ds, RescardReservationCols::PROMOID, edPromoID->text());
    setFieldText(ds, RescardReservationCols::GROUPID, edGroupID->text());
    setFieldText(ds, RescardReservationCols::GROUPRATECODE, edRateCode->text());
    setFieldText(ds, RescardReservationCols::SOURCEOFBOOKING, cbSourceOfBooking->currentText());
    setFieldText(ds, RescardReservationCols::STATUS, cbStatus->currentText());
    // A hidden or blank count is stored as null, while a typed 0 is stored as 0, so "not given"
    // and "none" stay distinct.
    auto writeCount = [&](QStringView name, TDecimalEdit *edit, bool shown) {
        if (!shown || edit->text().trimmed().isEmpty())
            setFieldNull(ds, name);
        else
            setFieldNumber(ds, name, edit->Value());
    };
    writeCount(RescardReservationCols::DURATION, edDuration, true);
    // Tests isHidden, not isVisible: a count on a tab that is not in front is invisible without
    // being hidden, and its value would otherwise be erased.
    writeCount(RescardReservationCols::NOOFUNITS, eNoUnit, !eNoUnit->isHidden());
    writeCount(RescardReservationCols::NOOFPAX, eNoPax, !eNoPax->isHidden());
    setFieldNumber(ds, RescardReservationCols::CHARGEDAS, cbChargedAs->currentData().toInt());
    // Indexed by list position, the reverse of the mapping in LoadFrameFromData. Slot 0 has no
    // letter, and the range test below keeps it and -1 from being read.
    static const char *const indicators[] = {nullptr, "D", "I", "T"};
    const int indicator = cbIndicator->currentIndex();
    if (indicator < 1 || indicator > 3)
        setFieldNull(ds, RescardReservationCols::INTER_LINKCODE);
    else
        setFieldText(ds, RescardReservationCols::INTER_LINKCODE, QLatin1String(indicators[indicator]));
    setFieldText(ds, RescardReservationCols::ALLOWMULTICURRENCY, yesNo(FHasMultiCurrency));
    writeCurrencyAmounts(ds);
    // The US edition does not use these columns, so they are cleared rather than stored as zeros
    // from hidden controls.
    if (isUsEdition()) {
        setFieldNull(ds, RescardReservationCols::CLIENTGSTAMT);
        setFieldNull(ds, RescardReservationCols::CLIENTGSTRATE);
        setFieldNull(ds, RescardReservationCols::INCLUDEGST);
    } else {
        // Typed, summed from the travelers or computed over itemized totals: the tab shows the amount.
        setFieldCents(ds, RescardReservationCols::CLIENTGSTAMT, eClientGst->Value());
        setFieldNumber(ds, RescardReservationCols::CLIENTGSTRATE, dClientGSTRate->Value());
        setFieldText(ds, RescardReservationCols::INCLUDEGST, yesNo(ckIncGst->isChecked()));
    }
    if (TidewireProvNo < 1)
        setFieldNull(ds, RescardReservationCols::TIDEWIRE_LINKNO);
    else
        setFieldNumber(ds, RescardReservationCols::TIDEWIRE_LINKNO, TidewireProvNo);
    setFieldNumber(ds, RescardReservationCols::ITEMIZEPRINTOPTION, PrintItemOption);
}

// Raises the book-field flag if a watched control differs from the row. It never lowers the flag,
// and it must run before WriteFrameToData, which would make both sides equal.
void TfrResvtnGeneral::CheckBookFieldChanges()
{
    TfmReservation *window = ResForm();
    if (!window || !window->UpdateVaviRezezBook || !dataSet)
        return;
    const DataSet &ds = *dataSet;
    auto differs = [&]() {
        if (fieldNumber(ds, RescardReservationCols::CHARGEDAS) != cbChargedAs->currentData().toInt()
            || fieldNumber(ds, RescardReservationCols::RESCONFSTATUS_LINKNO) != cbConfStatus->currentData().toInt()
            || fieldNumber(ds, RescardReservationCols::TRAVELCATEGORY_LINKNO) != GetReservationTravelCategoryNo()
            || fieldNumber(ds, RescardReservationCols::VENDOR_LINKNO) != vlVendor->Value()
            || fieldText(ds, RescardReservationCols::CONFIRMATIONNUMBER) != edConfirmationNo->text()
            || fieldText(ds, RescardReservationCols::RECORDLOCATOR) != edRecordLocator->text()
            || fieldText(ds, RescardReservationCols::NOOFPAX) != eNoPax->text()
                || fieldText(ds, RescardReservationCols::NOOFUNITS) != eNoUnit->text())
            return true;
        // Compares with the same column set that loadAmounts would choose, since the edits hold
        // amounts in that currency.
        if (ResShowForeignCurr()) {
            if (fieldCents(ds, RescardReservationCols::VENDORBASEAMT) != edBase->Value()
                || fieldCents(ds, RescardReservationCols::VENDORTAXAMT) != edTax->Value()
                || fieldNumber(ds, RescardReservationCols::VENDORTAXRATE) != edTaxPercent->Value()
                || fieldCents(ds, RescardReservationCols::VENDORCOMMAMT) != edCommission->Value()
                || fieldNumber(ds, RescardReservationCols::VENDORCOMMRATE) != edCommPercent->Value())
                return true;
        } else if (fieldCents(ds, RescardReservationCols::TOTALBASE) != edBase->Value()
                   || fieldCents(ds, RescardReservationCols::TOTALTAX) != edTax->Value()
                   || fieldNumber(ds, RescardReservationCols::TOTALTAXPERCENT) != edTaxPercent->Value()
                   || fieldCents(ds, RescardReservationCols::TOTALCOMMISSION) != edCommission->Value()) {
            return true;
        }
        if (fieldNumber(ds, RescardReservationCols::TOTALCOMMPERCENT) != edCommPercent->Value()
            || fieldCents(ds, RescardReservationCols::CLIENTGSTAMT) != eClientGst->Value()
            || fieldNumber(ds, RescardReservationCols::CLIENTGSTRATE) != dClientGSTRate->Value())
            return true;
        // Index -1 is not treated as a difference. The first entry differs only if the row names a
        // host, and a later one if its number is not the stored one.
        const int host = cbHost->currentIndex();
        if ((host > 0 && fieldNumber(ds, RescardReservationCols::HOMEHOST_LINKNO) != cbHost->currentData().toLongLong())
            || (host == 0 && !fieldIsNull(ds, RescardReservationCols::HOMEHOST_LINKNO)))
            return true;
        const QString code = fieldText(ds, RescardReservationCols::INTER_LINKCODE);
        const int indicator = cbIndicator->currentIndex();
        if (indicator == 0)
            return !code.isEmpty();
        // The letter is cut from the text by list position: index 2 takes one character at
        // position 2, which is I. No selection (-1) is not a difference.
        return indicator > 0 && code != QStringLiteral(" DIT").mid(indicator, 1);
    };
    if (differs())
        SetBookFieldChanged(true);
}

// Fills the tab for a new reservation in two stages: the defaults are set quietly, then the
// calculations and the default vendor run with the handlers active.
void TfrResvtnGeneral::PrepareNewRecord()
{
    TfmReservation *window = ResForm();
    if (!window)
        return;
    const ReservationContext &context = window->Context();
    {
        // The braces end this scope before the vendor is set below. If it were still open,
        // vlVendorValueChanged would return at once and the vendor steps would be skipped.
        const LoadingScope loading(*this);
        FHasMultiCurrency = false;
        ArrangeCurrencyControls();
        ShowTotalsCurrency();
        setComboByObject(cbTravelCat, window->DefaultTravelCat);
        SetVendorFields();
        ReloadTravelerNames();
        edBase->SetValue(window->DefaultBaseAmt);
        if (vlVendor->Value() > 0 && context.selectProfile) {
            // Starts at -1 for "no rate known", so a vendor's real rate of 0 can still be told
            // apart and applied.
            qint64 rate = -1;
            QString id;
            context.selectProfile->GetVendorIDRate(vlVendor->Value(), rate, id);
            if (rate >= 0)
                edCommPercent->SetValue(rate);
        }
        edFare->SetValue(edBase->Value() + edTax->Value());
        if (!isUsEdition()) {
            dClientGSTRate->SetValue(window->GSTRate);
            ckIncGst->setChecked(context.globalSettings && context.globalSettings->GlobalIncGST());
            setGstControlsEnabled();
        }
        // The window's rate is used only while the percent is still 0 and that rate is not
        // negative, so a vendor's own nonzero rate wins.
        if (edCommPercent->Value() == 0 && window->VendorCommissionRate >= 0)
            edCommPercent->SetValue(window->VendorCommissionRate);
        SetInventoryLinkCount(0);
        // Without any travelers the passenger count is left as it was, not set to 0.
        if (gPassengers->count() > 0)
            eNoPax->SetValue(gPassengers->count());
        SetGenFieldsAccToExpFare(0);
        if (context.newRescardDefaults)
            PrintItemOption = context.newRescardDefaults->ItemPrintOption;
        SetAmountEntryMode(AmountEntryMode::CheckTravelers);
    }
    if (edFare->Value() > 0)
        window->CalculateFromBase();
    SetCurrencyBoxEnabled();
    // Setting the vendor from code runs the vendor steps as a user's choice would.
    if (window->DefaultVendorNo > 0)
        vlVendor->SetProfileNo(window->DefaultVendorNo);
    // Comes last because choosing the default vendor may have changed the commission percent.
    CalculateResTotals();
}

// Applies a new vendor: its region, category, code and commission, and finally the provider. It
// ignores changes made while loading and input that the vendor edit reports as invalid.
void TfrResvtnGeneral::vlVendorValueChanged()
{
    TfmReservation *window = ResForm();
    if (!window || window->LoadingRecord() > 0 || IsLoading() || vlVendor->IsInvalid())
        return;
    markChanged();
    const ReservationContext &context = window->Context();
    const qint64 vendorNo = vlVendor->Value();
    // Cleared before the lookups, so that nothing of the previous vendor remains when the new one
    // is empty or unknown.
    sIntID.clear();
    VenCountry.clear();
    VenState.clear();
    if (vendorNo <= 0 || !context.selectProfile) {
        passVendorToProvider(-1);
        return;
    }
    context.selectProfile->GetProfileRegion(vendorNo, VenCountry, VenState);
    // Upper case gives country and state one spelling for later comparisons, however the profile
    // has them.
    VenCountry = VenCountry.toUpper();
    VenState = VenState.toUpper();

    const bool filterVendors = context.newRescardDefaults && context.newRescardDefaults->FilterVenProf;
    // Remains -1 if the filter is on, there is no connection or the profile lists no category.
    // That value is passed on to the provider at the end.
    qint64 category = -1;
    // With the filter on, the category limits the vendors, so a vendor must not change the
    // category in return. Otherwise the first category in the vendor's profile is taken.
    if (!filterVendors && context.connection) {
        auto profile = CreateClientDM<TdmProfileClient>(context.connection);
        profile->LoadProfile(vendorNo, false);
        DataSet &categories = profile->dsProfTravelCats();
        if (categories.isActive()) {
            categories.first();
            if (!categories.eof())
                category = fieldNumber(categories, u"TRAVELCATEGORY_LINKNO");
        }
        if (!vlVendor->text().isEmpty() && category > 0 && category != GetReservationTravelCategoryNo()) {
            setComboByObject(cbTravelCat, category);
            // Called directly so that the labels, totals and provider follow the new category
            // before the vendor's commission is applied.
            cbTravelCatChange();
        }
    }

    qint64 rate = -1;
    context.selectProfile->GetVendorIDRate(vendorNo, rate, sIntID);
    // Only a visible and empty code is filled in; a code the user has typed is kept.
    if (eValidal->isVisible() && eValidal->text().isEmpty())
        eValidal->setText(sIntID);
    // A disabled percent means the amounts are locked, so neither the rate nor the totals are
    // touched.
    if (edCommPercent->isEnabled()) {
        // -1 means the vendor has no rate, and the window's remembered rate is used. A rate of 0
        // is a real one and takes the other branch.
        if (rate == -1) {
            if (window->VendorCommissionRate >= 0)
                edCommPercent->SetValue(window->VendorCommissionRate);
        } else {
            edCommPercent->SetValue(rate);
            // Remembered for the window: after a vendor with its own rate, a vendor without one
            // gets this same rate.
            window->VendorCommissionRate = int(rate);
        }
        CalculateResTotals();
    }
    DefaultRegionGST();
    passVendorToProvider(int(category));
}

// Passes the vendor on as the service provider if the defaults ask for it. ProvidersIfMade may
// return null, and then there is no provider page to fill.
void TfrResvtnGeneral::passVendorToProvider(int vendorCategory)
{
    TfmReservation *window = ResForm();
    TfrReservationSP *providers = window ? window->ProvidersIfMade() : nullptr;
    const TNewRescardDefaults *defaults = window ? window->Context().newRescardDefaults : nullptr;
    if (!providers || !defaults || !defaults->DefaultSPName)
        return;
    // A provider that is already saved on a saved reservation keeps its name; one of the two must
    // be new.
    if (!providers->IsNewRecord() && !window->IsNewRecord())
        return;
    providers->frSPGeneral()->SetProviderName(vlVendor->text(), vlVendor->Value(), vendorCategory);
}

void TfrResvtnGeneral::vlVendorAltBtnClick()
{
    const qint64 vendorNo = vlVendor->Value();
    if (vendorNo <= 0)
        return;
    try {
        GoToProfile(vendorNo);
    } catch (const Exception &error) {
        // Shown to the user here, so that a profile that cannot be opened does not send the
        // exception out of the click handler.
        MessagePresenter::instance().showError(this, error.message());
    }
}

// Finds the vendor from the validating code when the field is left, but only if no vendor is
// entered, so an existing choice is not overwritten. An unknown code changes nothing.
void TfrResvtnGeneral::eValidalExit()
{
    TfmReservation *window = ResForm();
    if (!window || eValidal->text().isEmpty() || !vlVendor->text().isEmpty() || !window->Context().selectProfile)
        return;
    const qint64 airline = window->Context().selectProfile->GetAirlineByValidAL(eValidal->text().toUpper());
    if (airline > 0)
        vlVendor->SetProfileNo(airline);
}

// Runs the steps that depend on the category. vlVendorValueChanged also calls it, so it must work
// for a category set by code as well as for one picked by the user.
void TfrResvtnGeneral::cbTravelCatChange()
{
    markChanged();
    SetVendorFields();
    const int category = GetReservationTravelCategoryNo();
    restrictVendorsToCategory();
    // ARC applies to Air and Rail alone. Leaving them unticks the box and clears the ARC fields in
    // the data module, so none of them remain on, say, a hotel.
    if (category != Air && category != Rail && ckARC->isChecked()) {
        ckARC->setChecked(false);
        if (TdmRescardClient *module = ResData())
            module->ClearARCFields();
    }
    CalculateResTotals();
    DefaultRegionGST();
    // A new reservation's only provider follows the reservation's category; every provider page shows
    // the detail tab of its own.
    TfmReservation *window = ResForm();
    if (TfrReservationSP *providers = window ? window->ProvidersIfMade() : nullptr) {
        TfrResSPGeneral *provider = providers->frSPGeneral();
        DataSet *rows = providers->GetDataSet();
        // With two or more provider rows the category can no longer be assigned to one of them
        // with certainty, so they are left alone. A missing or inactive row set counts as a single
        // provider.
        if (window->IsNewRecord() && (!rows || !rows->isActive() || rows->recordCount() <= 1)) {
            provider->SetProviderTravelCategory(category);
            if (category == Air)
                provider->SetProviderName(vlVendor->text(), vlVendor->Value(), -1);
        }
        provider->SetProviderDetailTab();
    }
}

// The link may be on the reservation itself or on any of its travelers, so the traveler rows are
// searched when the reservation has none.
bool TfrResvtnGeneral::reservationLinkedToInventory() const
{
    if (dataSet && fieldNumber(*dataSet, RescardReservationCols::INVENTORYINSTANCE_LINKNO) > 0)
        return true;
    TdmRescardClient *module = ResData();
    if (!module || !module->cdsResvtnPass().isActive())
        return false;
    DataSet &travelers = module->cdsResvtnPass();
    bool linked = false;
    for (travelers.first(); !travelers.eof() && !linked; travelers.next())
        linked = fieldNumber(travelers, RescardsTables::ResrvtnPassengersCols::INVENTORYINSTANCE_LINKNO) > 0;
    // The search moves the cursor of the shared data set. It ends on the first row, whichever row
    // was current before, so callers must not rely on their position.
    travelers.first();
    return linked;
}

void TfrResvtnGeneral::cbConfStatusChange()
{
    if (IsLoading())
        return;
    const int status = cbConfStatus->currentData().toInt();
    // Quoting or cancelling gives up linked inventory, so the user is asked first. Once
    // UnlinkInventory is set, the question is not repeated for this tab.
    if ((status == Quoted || status == Cancelled) && !UnlinkInventory && reservationLinkedToInventory()) {
        if (!MessagePresenter::instance().askYesNo(
                this, tr("This will free the Inventory attached to this Reservation. Do you want to continue?"))) {
            // Putting the status back can run this handler again. Inside the scope it returns at
            // the loading test, so the user is not asked twice and the record is not marked
            // changed.
            const LoadingScope quiet(*this);
            setComboByObject(cbConfStatus, Confirmed);
            m_previousStatusIndex = cbConfStatus->currentIndex();
            return;
        }
        // Records the user's consent and sets the displayed link count to zero.
        UnlinkInventory = true;
        SetInventoryLinkCount(0);
    }
    m_previousStatusIndex = cbConfStatus->currentIndex();
    markChanged();
    // The same rule as on loading: a quote cannot be invoiced elsewhere, so the tick is removed
    // before the box is disabled.
    if (status == Quoted) {
        cbInvoiceOutKSP->setChecked(false);
        cbInvoiceOutKSP->setEnabled(false);
    } else {
        cbInvoiceOutKSP->setEnabled(true);
    }
}


