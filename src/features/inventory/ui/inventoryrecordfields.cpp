// The inventory record's header fields: shown in the window's controls when a record is read, written back
// from them (with the destinations and a flight's or train's single itinerary) when it is saved.

#include "features/inventory/ui/inventoryrecordfields.h"

#include "features/inventory/model/inventorycolumns.h"
#include "features/inventory/ui/inventoryvalues.h"
#include "features/inventory/ui/tfminventory.h"
#include "features/inventory/ui/tfrinvtrygroups.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "ui/hyperlabel.h"
#include "ui/velorctl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <algorithm>

namespace InventoryCols = InventoryTables::InventoryCols;
namespace InventoryItinCols = InventoryTables::InventoryItinCols;

// Fills the controls in a fixed order: category and layout first, then the header, the itinerary
// range, destinations, flight and address fields, the single itinerary, payment rules, and last
// the details and groups. A later step may override an earlier one, as the single itinerary does
// for the Start and End date boxes, so moving a block can change what the user may edit.
void InventoryRecordFields::AssignControlValues()
{
    // Lives until the method returns, so every setter below, and any signal it raises, runs inside
    // the loading scope.
    const TfmInventory::LoadingScope loading(m_window);
    DataSet &main = m_window.m_inv->inventoryRecord();
    m_window.lbRecordNo->setText(TfmInventory::tr("No. ") + InvValues::textOf(main, InventoryCols::INVENTORYNO));
    m_window.lbRecordNo->setVisible(true);
    InvValues::showDate(m_window.dtDateReserved, main.fieldByName(InventoryCols::DATERESERVED));
    // The category goes in before applyTravelCategoryLayout(), which takes no argument and so
    // relies on what the window already holds.
    m_window.selectCategory(int(main.fieldByName(InventoryCols::TRAVELCATEGORY_LINKNO).asLargeInt()));
    // The category is fixed once anything of the record is sold, and in read-only mode.
    m_window.cbTravelCategory->setEnabled(!m_window.ReadOnlyMode() && !m_window.m_inv->HasAnySold());
    m_window.applyTravelCategoryLayout();

    const qint64 vendor = main.fieldByName(InventoryCols::VENDOR_LINKNO).asLargeInt();
    // The vendor is found by its number, kept as the item data. For a number the list doesn't
    // hold, findData gives -1 and the record's own VENDORNAME is shown as free text, so the user
    // still sees a name.
    const int vendorIndex = m_window.cbVendor->findData(vendor);
    if (vendorIndex >= 0)
        m_window.cbVendor->setCurrentIndex(vendorIndex);
    else
        m_window.cbVendor->setEditText(InvValues::textOf(main, QStringLiteral("VENDORNAME")));
    m_window.cbProvider->setEditText(InvValues::textOf(main, InventoryCols::SERVICEPROVIDERNAME));
    m_window.cbCode->setEditText(InvValues::textOf(main, InventoryCols::SERVICEPROVIDERCODE));
    m_window.edInventoryID->setText(InvValues::textOf(main, InventoryCols::INVENTORYID));
    m_window.edDuration->setText(InvValues::textOf(main, InventoryCols::DURATION));
    InvValues::showDate(m_window.dtExpireDate, main.fieldByName(InventoryCols::EXPIREDATE));
    InvValues::showDate(m_window.dtUtilizationDate, main.fieldByName(InventoryCols::UTILIZATIONDATE));

    // Dates the itinerary gives are the itinerary's.
    QDateTime rangeStart, rangeEnd;
    // The call fills both values; one stays invalid when the itinerary gives no such date. They
    // only decide whether the date boxes below are enabled: the dates shown come from the record's
    // STARTDATE and ENDDATE.
    m_window.fillItineraryGrid(rangeStart, rangeEnd);
    DataSet &itin = m_window.m_inv->cdsInvItin();
    InvValues::showDate(m_window.dtStartDate, main.fieldByName(InventoryCols::STARTDATE));
    InvValues::showDate(m_window.dtEndDate, main.fieldByName(InventoryCols::ENDDATE));
    // With a start in the itinerary but no end, the Start box is disabled and the End box stays
    // open for typing.
    m_window.setDateEnabled(m_window.dtStartDate, !rangeStart.isValid());
    m_window.setDateEnabled(m_window.dtEndDate, !rangeEnd.isValid());

    m_window.edDescription->setText(InvValues::textOf(main, InventoryCols::DESCRIPTION));
    m_window.edConfirmation->setText(InvValues::textOf(main, InventoryCols::CONFIRMATIONNUMBER));
    // A null region is looked up as -1. The cast keeps both branches qint64, the type the numbers
    // are read in.
    const int region = m_window.cbRegion->findData(main.fieldByName(InventoryCols::REGION_LINKNO).isNull()
                                              ? qint64(-1)
                                              : main.fieldByName(InventoryCols::REGION_LINKNO).asLargeInt());
    // findData gives -1 for a region not in the list; max turns that into 0, so the first entry is
    // selected instead of none.
    m_window.cbRegion->setCurrentIndex(std::max(region, 0));
    m_window.edGroupID->setText(InvValues::textOf(main, InventoryCols::GROUPID));
    // A record whose GROUPPULL is "Y" keeps its group ID; the box opens for other records outside
    // read-only mode.
    m_window.edGroupID->setEnabled(!m_window.ReadOnlyMode() && InvValues::textOf(main, InventoryCols::GROUPPULL) != QLatin1String("Y"));
    m_window.m_lookups->regionChanged();
    // Comes after regionChanged(), so nothing that call does to the destination box can undo the
    // destinations shown here.
    readDestinations();

    m_window.edFlightNo->setText(InvValues::textOf(main, InventoryCols::FLIGHTNO));
    m_window.cbAircraftType->setEditText(InvValues::textOf(main, InventoryCols::AIRCRAFTTYPE));
    m_window.cbMealService->setEditText(InvValues::textOf(main, InventoryCols::MEALSERVICE));
    m_window.edFlightLength->setText(InvValues::textOf(main, InventoryCols::FLIGHTLENGTH));
    // Only the time of day matters, since writeHeader() stores it on the placeholder day
    // 1899-12-30. Midnight counts as no time: 00:00 shows blank, 14:05 shows as 2:05 PM.
    const QDateTime checkIn = main.fieldByName(InventoryCols::CHECKINTIME).value().toDateTime();
    m_window.edCheckInTime->setText(checkIn.isValid() && checkIn.time() > QTime(0, 0) ? checkIn.time().toString(QStringLiteral("h:mm AP")) : QString());
    m_window.edSegmentMileage->setText(InvValues::textOf(main, InventoryCols::SEGMENTMILEAGE));
    m_window.edLocator->setText(InvValues::textOf(main, InventoryCols::AIRCRAFTLOCATOR));
    m_window.edNoOfStops->setText(InvValues::textOf(main, InventoryCols::NOOFSTOPS));
    m_window.edMiscellaneous->setText(InvValues::textOf(main, InventoryCols::MISCELLANEOUS));
    // The first pair is spelled out as std::pair so that the element type of the braced list can
    // be deduced. writeHeader() walks the same eight pairs, so a field added here has to be added
    // there to be saved.
    for (auto [edit, column] : {std::pair{m_window.edAddr1, &InventoryCols::ADDRLINE1}, {m_window.edAddr2, &InventoryCols::ADDRLINE2},
                                {m_window.edCity, &InventoryCols::CITY}, {m_window.edState, &InventoryCols::STATE},
                                {m_window.edZip, &InventoryCols::ZIP}, {m_window.edCountry, &InventoryCols::COUNTRY},
                                {m_window.edPhone, &InventoryCols::PHONE}, {m_window.edFax, &InventoryCols::FAX}})
        edit->setText(InvValues::textOf(main, *column));

    if (m_window.singleItinerary() && !itin.isEmpty()) {
        // The fields are read from the row the cursor stands on, and filling the grid above may
        // have left it elsewhere.
        itin.first();
        const QDateTime start = itin.fieldByName(InventoryItinCols::STARTDATETIME).value().toDateTime();
        const QDateTime end = itin.fieldByName(InventoryItinCols::ENDDATETIME).value().toDateTime();
        // Date and time share one column, so each half has its own empty mark: day 1899-12-30 for
        // no date, 00:00 for no time. A stored 1899-12-30 14:05 gives a blank date and 2:05 PM; a
        // real day at 00:00 gives that day and a blank time. InvValues::dateTimeOf() writes the
        // same marks.
        m_window.dtDepartDate->SetValue(start.isValid() && start.date() > QDate(1899, 12, 30) ? start.date() : QDate());
        m_window.cbDepartTime->setEditText(start.isValid() && start.time() > QTime(0, 0) ? start.time().toString(QStringLiteral("h:mm AP")) : QString());
        m_window.cbDepartCityCode->setEditText(InvValues::textOf(itin, InventoryItinCols::STARTCITYCODE));
        m_window.cbDepartCityName->setEditText(InvValues::textOf(itin, InventoryItinCols::STARTCITYNAME));
        m_window.edDepartTerminal->setText(InvValues::textOf(itin, InventoryItinCols::STARTTERMINAL));
        m_window.dtArriveDate->SetValue(end.isValid() && end.date() > QDate(1899, 12, 30) ? end.date() : QDate());
        m_window.cbArriveTime->setEditText(end.isValid() && end.time() > QTime(0, 0) ? end.time().toString(QStringLiteral("h:mm AP")) : QString());
        m_window.cbArriveCityCode->setEditText(InvValues::textOf(itin, InventoryItinCols::ENDCITYCODE));
        m_window.cbArriveCityName->setEditText(InvValues::textOf(itin, InventoryItinCols::ENDCITYNAME));
        m_window.edArriveTerminal->setText(InvValues::textOf(itin, InventoryItinCols::ENDTERMINAL));
        // Replaces the state set from the itinerary range above: here a depart or arrive date that
        // is actually shown disables the matching record date.
        m_window.setDateEnabled(m_window.dtStartDate, !m_window.dtDepartDate->Value().isValid());
        m_window.setDateEnabled(m_window.dtEndDate, !m_window.dtArriveDate->Value().isValid());
    }

    // The column holds the index in the box, with -1 for the first entry, as writeHeader() stores
    // it. Null, negative or too large a value selects index 0: in a box of 4 entries, 3 selects
    // the last, while 4 and -1 select the first.
    const auto reference = [&](QComboBox *box, const ColumnName &column) {
        const Field &f = main.fieldByName(column);
        box->setCurrentIndex(f.isNull() || f.asLargeInt() < 0 || f.asLargeInt() >= box->count() ? 0 : int(f.asLargeInt()));
    };
    reference(m_window.cbDepositReference, InventoryCols::DEPOSITDUEREFERENCE);
    reference(m_window.cbFinalReference, InventoryCols::FINALPAYREFERENCE);
    // A sign the box doesn't list, or an empty column, falls back to the first entry through max,
    // because findText then gives -1.
    m_window.cbDepositSign->setCurrentIndex(std::max(0, m_window.cbDepositSign->findText(InvValues::textOf(main, InventoryCols::DEPOSITDUEPLUSMINUS))));
    m_window.cbFinalSign->setCurrentIndex(std::max(0, m_window.cbFinalSign->findText(InvValues::textOf(main, InventoryCols::FINALPAYPLUSMINUS))));
    m_window.edDepositDays->setText(InvValues::textOf(main, InventoryCols::DEPOSITDUENOOFDAYS));
    m_window.edFinalDays->setText(InvValues::textOf(main, InventoryCols::FINALPAYNOOFDAYS));
    InvValues::showDate(m_window.dtVenDepositDate, main.fieldByName(InventoryCols::VENDEPOSITPAYDATE));
    InvValues::showDate(m_window.dtVenFinalDate, main.fieldByName(InventoryCols::VENFINALPAYDATE));
    m_window.mmInvoiceRemarks->setPlainText(InvValues::textOf(main, InventoryCols::INVOICEREMARKS));
    m_window.mmAgentRemarks->setPlainText(InvValues::textOf(main, InventoryCols::AGENTREMARKS));
    m_window.fillDetailGrid();
    m_window.updateCounters();
    // Puts the detail dataset on the wanted row before showCurrentDetail() runs. At 0 or below the
    // cursor is left where it stands.
    if (m_window.m_viewDetailNo > 0)
        m_window.m_inv->cdsInvDet().locate(InventoryTables::InventoryDetailCols::INVENTORYDETAILNO, {m_window.m_viewDetailNo});
    m_window.m_details->showCurrentDetail();
    m_window.frGroups->LoadFrameFromData();
    m_window.m_lookups->restoreGridLayouts();
}

// Shows the destination rows in one of two ways, depending on whether destinations may be typed
// freely. Reading moves the cursor of cdsInvDest to its end.
void InventoryRecordFields::readDestinations()
{
    QStringList names;
    DataSet &rows = m_window.m_inv->cdsInvDest();
    for (rows.first(); !rows.eof(); rows.next())
        names << InvValues::textOf(rows, QStringLiteral("DESTINATION"));
    if (m_window.m_allowDestFreeFlow) {
        // Free text keeps the order of the rows: Rome followed by Paris becomes "Rome/Paris".
        m_window.cbDestination->setEditText(names.join(u'/'));
    } else {
        // The list is stored and sorted, ignoring case, before the merge, which takes the names
        // from the window and gets no argument.
        m_window.m_destinationList = names;
        m_window.m_destinationList.sort(Qt::CaseInsensitive);
        m_window.m_lookups->mergeDestinationChecks();
    }
    // Cleared last, so that filling the box above doesn't count as a change by the user.
    m_window.m_destinationChanged = false;
}

// Copies the controls into the main record and posts once. The OrNull helpers turn blank text,
// unreadable numbers and empty dates into null, so they don't end up as empty strings or zeros.
// The provider code is kept if its box is visible or the category is AirCategory, and is set to
// null otherwise.
void InventoryRecordFields::writeHeader()
{
    DataSet &main = m_window.m_inv->inventoryRecord();
    // A record already being inserted or edited stays in that state; edit() is needed only from
    // browse, before the first value is set.
    if (main.state() == DataSetState::Browse)
        main.edit();
    const auto set = [&](const ColumnName &column, const QVariant &value) { main.fieldByName(column).setValue(value); };
    set(InventoryCols::DATERESERVED, InvValues::dateOrNull(m_window.dtDateReserved));
    set(InventoryCols::TRAVELCATEGORY_LINKNO, m_window.selectedCategory());
    set(InventoryCols::VENDOR_LINKNO, m_window.vendorNo());
    // Trimmed before the cut, so surrounding blanks don't use up the 80 characters.
    const QString provider = m_window.cbProvider->currentText().trimmed().left(80);
    set(InventoryCols::SERVICEPROVIDERNAME, provider);
    // MatchFixedString ignores case, so a provider typed in small letters still gets its link
    // number. A name not in the list is saved with a null link.
    const int providerIndex = m_window.cbProvider->findText(m_window.cbProvider->currentText(), Qt::MatchFixedString);
    set(InventoryCols::SERVICEPROVIDER_LINKNO,
        providerIndex >= 0 ? m_window.cbProvider->itemData(providerIndex) : QVariant());
    set(InventoryCols::SERVICEPROVIDERCODE, InvValues::textOrNull(m_window.cbCode->isVisible() || m_window.selectedCategory() == InventoryRecordFields::AirCategory
                                                            ? m_window.cbCode->currentText().trimmed().toUpper()
                                                            : QString()));
    set(InventoryCols::INVENTORYID, InvValues::textOrNull(m_window.edInventoryID->text()));
    set(InventoryCols::DURATION, InvValues::numberOrNull(m_window.edDuration->text()));
    set(InventoryCols::STARTDATE, InvValues::dateOrNull(m_window.dtStartDate));
    set(InventoryCols::ENDDATE, InvValues::dateOrNull(m_window.dtEndDate));
    set(InventoryCols::UTILIZATIONDATE, InvValues::dateOrNull(m_window.dtUtilizationDate));
    set(InventoryCols::EXPIREDATE, InvValues::dateOrNull(m_window.dtExpireDate));
    set(InventoryCols::DESCRIPTION, InvValues::textOrNull(m_window.edDescription->text()));
    set(InventoryCols::CONFIRMATIONNUMBER, InvValues::textOrNull(m_window.edConfirmation->text()));
    // An entry without a number reads as 0, and it and the -1 used for a null region are both
    // saved as null. The REGION column next to it takes the destinations text, cut to 30
    // characters, not the name of the region.
    const qint64 region = m_window.cbRegion->currentData().toLongLong();
    set(InventoryCols::REGION_LINKNO, region > 0 ? QVariant(region) : QVariant());
    set(InventoryCols::REGION, InvValues::textOrNull(m_window.m_lookups->destinationsText().left(30)));
    set(InventoryCols::GROUPID, InvValues::textOrNull(m_window.edGroupID->text()));
    set(InventoryCols::FLIGHTNO, InvValues::textOrNull(m_window.edFlightNo->text()));
    set(InventoryCols::AIRCRAFTTYPE, InvValues::textOrNull(m_window.cbAircraftType->currentText()));
    set(InventoryCols::MEALSERVICE, InvValues::textOrNull(m_window.cbMealService->currentText()));
    // A lone ":" means nothing was entered and is saved as null. Otherwise blanks become zeros, so
    // " 2:30" is saved as "02:30".
    QString length = m_window.edFlightLength->text();
    set(InventoryCols::FLIGHTLENGTH, length.trimmed() == QLatin1String(":") ? QVariant() : QVariant(length.replace(u' ', u'0')));
    // Text that doesn't parse, blank included, is saved as null. A valid time goes on day
    // 1899-12-30, as the column holds a date with the time.
    const QTime checkIn = QTime::fromString(m_window.edCheckInTime->text().trimmed(), QStringLiteral("h:mm AP"));
    set(InventoryCols::CHECKINTIME, checkIn.isValid() ? QVariant(QDateTime(QDate(1899, 12, 30), checkIn)) : QVariant());
    set(InventoryCols::SEGMENTMILEAGE, InvValues::numberOrNull(m_window.edSegmentMileage->text()));
    set(InventoryCols::AIRCRAFTLOCATOR, InvValues::textOrNull(m_window.edLocator->text()));
    set(InventoryCols::NOOFSTOPS, InvValues::numberOrNull(m_window.edNoOfStops->text()));
    set(InventoryCols::MISCELLANEOUS, InvValues::textOrNull(m_window.edMiscellaneous->text()));
    for (auto [edit, column] : {std::pair{m_window.edAddr1, &InventoryCols::ADDRLINE1}, {m_window.edAddr2, &InventoryCols::ADDRLINE2},
                                {m_window.edCity, &InventoryCols::CITY}, {m_window.edState, &InventoryCols::STATE},
                                {m_window.edZip, &InventoryCols::ZIP}, {m_window.edCountry, &InventoryCols::COUNTRY},
                                {m_window.edPhone, &InventoryCols::PHONE}, {m_window.edFax, &InventoryCols::FAX}})
        set(*column, InvValues::textOrNull(edit->text()));
    set(InventoryCols::VENDEPOSITPAYDATE, InvValues::dateOrNull(m_window.dtVenDepositDate));
    set(InventoryCols::VENFINALPAYDATE, InvValues::dateOrNull(m_window.dtVenFinalDate));
    set(InventoryCols::DEPOSITDUEREFERENCE, m_window.cbDepositReference->currentIndex() <= 0 ? -1 : m_window.cbDepositReference->currentIndex());
    set(InventoryCols::FINALPAYREFERENCE, m_window.cbFinalReference->currentIndex() <= 0 ? -1 : m_window.cbFinalReference->currentIndex());
    set(InventoryCols::DEPOSITDUEPLUSMINUS, InvValues::textOrNull(m_window.cbDepositSign->currentText()));
    set(InventoryCols::FINALPAYPLUSMINUS, InvValues::textOrNull(m_window.cbFinalSign->currentText()));
    set(InventoryCols::DEPOSITDUENOOFDAYS, InvValues::numberOrNull(m_window.edDepositDays->text()));
    set(InventoryCols::FINALPAYNOOFDAYS, InvValues::numberOrNull(m_window.edFinalDays->text()));
    set(InventoryCols::INVOICEREMARKS, InvValues::textOrNull(m_window.mmInvoiceRemarks->toPlainText().left(4000)));
    set(InventoryCols::AGENTREMARKS, InvValues::textOrNull(m_window.mmAgentRemarks->toPlainText().left(4000)));
    // The values set above are posted together here; both reference boxes have stored -1 for their
    // first entry by then.
    main.post();
}

// Replaces all destination rows instead of comparing them with the old ones, so a row's identity
// doesn't survive a save.
void InventoryRecordFields::writeDestinations()
{
    DataSet &rows = m_window.m_inv->cdsInvDest();
    rows.first();
    // Ends only because each deletion shrinks the dataset; no next() is needed.
    while (!rows.isEmpty())
        rows.deleteRow();
    m_window.m_lookups->writeDestinationRows();
}

// Brings the itinerary down to one row and writes the depart and arrive controls into it. It
// doesn't check the category itself, so call it only for a record with a single itinerary: on
// others it would delete the legs after the first.
void InventoryRecordFields::writeAirRailItinerary()
{
    DataSet &itin = m_window.m_inv->cdsInvItin();
    if (itin.isEmpty()) {
        // Either branch has to leave a current row that accepts values, since the setters and
        // post() below serve both.
        m_window.m_inv->AppendItinerary();
    } else {
        itin.first();
        // Steps over the first row, which is kept and updated; the deletions start behind it.
        itin.next();
        while (!itin.eof())
            itin.deleteRow();
        // Returns to the kept row, as the deletions have moved the cursor.
        itin.first();
        itin.edit();
    }
    // For the two date columns, dateTimeOf() gives null when both halves are missing, and day
    // 1899-12-30 when only the time is known. City codes are saved in capitals, and DESCRIPTION is
    // cleared on each save.
    const auto set = [&](const ColumnName &column, const QVariant &value) { itin.fieldByName(column).setValue(value); };
    set(InventoryItinCols::STARTDATETIME, InvValues::dateTimeOf(m_window.dtDepartDate->Value(), InvValues::timeOf(m_window.cbDepartTime)));
    set(InventoryItinCols::ENDDATETIME, InvValues::dateTimeOf(m_window.dtArriveDate->Value(), InvValues::timeOf(m_window.cbArriveTime)));
    set(InventoryItinCols::STARTCITYCODE, InvValues::textOrNull(m_window.cbDepartCityCode->currentText().toUpper()));
    set(InventoryItinCols::STARTCITYNAME, InvValues::textOrNull(m_window.cbDepartCityName->currentText()));
    set(InventoryItinCols::STARTTERMINAL, InvValues::textOrNull(m_window.edDepartTerminal->text()));
    set(InventoryItinCols::ENDCITYCODE, InvValues::textOrNull(m_window.cbArriveCityCode->currentText().toUpper()));
    set(InventoryItinCols::ENDCITYNAME, InvValues::textOrNull(m_window.cbArriveCityName->currentText()));
    set(InventoryItinCols::ENDTERMINAL, InvValues::textOrNull(m_window.edArriveTerminal->text()));
    set(InventoryItinCols::DESCRIPTION, QVariant());
    itin.post();
}
