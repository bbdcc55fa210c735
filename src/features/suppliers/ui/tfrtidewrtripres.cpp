#include "features/suppliers/ui/tfrtidewrtripres.h"

#include "client/tdmbaselocaldatasnap.h"
#include "client/tkscache.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/profiles/client/tdmselectprofileairlineclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "ui/cdslistview.h"
#include "ui/comboboxfuncs.h"
#include "ui/veloredits.h"
#include "util/displaytexts.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"
#include "util/stringfuncs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace RescardProviderCols = RescardsTables::RescardProviderCols;
namespace RescardReservationCols = RescardsTables::RescardReservationCols;

namespace {

QVariant valueOf(const DataSet &rows, QStringView column)
{
    const Field *field = rows.findField(column);
    return field && !field->isNull() ? field->value() : QVariant();
}

QDateTime dateTimeOf(const DataSet &rows, QStringView column)
{
    return valueOf(rows, column).toDateTime();
}

/// Amounts in hundredths however the column keeps them.
qint64 centsOf(const DataSet &rows, QStringView column)
{
    const Field *field = rows.findField(column);
    return field && !field->isNull() ? field->asAmount().toCents() : 0;
}

/// The value of a list column: a money column as hundredths.
QVariant shownValue(const Field &field)
{
    if (field.isNull())
        return {};
    return field.isMoney() || field.dataType() == ftCurrency ? QVariant(field.asAmount().toCents()) : field.value();
}

QComboBox *editableCombo(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

void fillCombo(QComboBox *combo, const QStringList &items)
{
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

} // namespace

TfrTidewrTripRes::TfrTidewrTripRes(TKSCache &cache, QWidget *parent)
    : TfrListView(parent)
    , m_cache(cache)
{
    setObjectName(QStringLiteral("frTidewrTripRes"));
    SetSetRecordChangedAfterChange(false);
    miAdd->setVisible(false);
    miModify->setVisible(false);
    miDelete->setVisible(false);
    btnUp->hide();
    btnDown->hide();
    listview->AllowSort = false;
    listview->SetMultiSelect(true);
    lCaption = new QLabel(tr("Select Reservation(s) to be insured:"), this);
    lCaption->setObjectName(QStringLiteral("lCaption"));
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->insertWidget(0, lCaption);
    buildTravelInfo();
}

TfrTidewrTripRes::~TfrTidewrTripRes()
{
    listview->SetDataset(nullptr);
}

void TfrTidewrTripRes::buildTravelInfo()
{
    gbTravelInfo = new QGroupBox(tr("Travel Information"), this);
    gbTravelInfo->setObjectName(QStringLiteral("gbTravelInfo"));
    auto *form = new QFormLayout(gbTravelInfo);
    const auto dateBox = [this](const char *name) {
        auto *box = new TVlDateEdit(gbTravelInfo);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    cbVendor = editableCombo(gbTravelInfo, "cbVendor");
    dpDepartDate = dateBox("dpDepartDate");
    dpReturnDate = dateBox("dpReturnDate");
    dpDeposit = dateBox("dpDeposit");
    dpFinalPymnt = dateBox("dpFinalPymnt");
    eDestination = new QLineEdit(gbTravelInfo);
    eDestination->setObjectName(QStringLiteral("eDestination"));
    eTripCost = new QLineEdit(QStringLiteral("0.00"), gbTravelInfo);
    eTripCost->setObjectName(QStringLiteral("eTripCost"));
    cbCode = editableCombo(gbTravelInfo, "cbCode");
    cbAirline = editableCombo(gbTravelInfo, "cbAirline");
    cbCar = editableCombo(gbTravelInfo, "cbCar");
    form->addRow(tr("Principal Supplier/Tour Operator"), cbVendor);
    form->addRow(tr("Departure Date"), dpDepartDate);
    form->addRow(tr("Return Date"), dpReturnDate);
    form->addRow(tr("Deposit Date"), dpDeposit);
    form->addRow(tr("Final Payment Date"), dpFinalPymnt);
    form->addRow(tr("Destination"), eDestination);
    form->addRow(tr("Trip Cost"), eTripCost);
    form->addRow(tr("Code"), cbCode);
    form->addRow(tr("Airline"), cbAirline);
    form->addRow(tr("Car Rental Company"), cbCar);
    if (layout())
        layout()->addWidget(gbTravelInfo);
    connect(cbCode->lineEdit(), &QLineEdit::editingFinished, this, &TfrTidewrTripRes::codeLeft);
    connect(cbAirline->lineEdit(), &QLineEdit::editingFinished, this, &TfrTidewrTripRes::airlineLeft);
}

void TfrTidewrTripRes::DoOnCreateFrame()
{
    TfrListView::DoOnCreateFrame();
    LookupList vendors;
    m_cache.dmSelectProfile().GetVendors(vendors, true);
    fillCombo(cbVendor, vendors.texts());
    LookupList cars;
    m_cache.dmSelectProfile().GetVendors(cars, false);
    fillCombo(cbCar, cars.texts());
    LookupList codes;
    LookupList names;
    m_cache.dmSelectProfileAirline().GetAirCodes(&codes, &names);
    fillCombo(cbCode, codes.texts());
    QStringList airlines = names.texts();
    airlines.sort(Qt::CaseInsensitive);
    fillCombo(cbAirline, airlines);
}

TDMAppServerClient *TfrTidewrTripRes::connection() const
{
    return &m_cache.DMAppServerClient();
}

void TfrTidewrTripRes::SetRescardNo(qint64 no)
{
    if (!m_dmRescard)
        m_dmRescard = CreateClientDM<TdmRescardClient>(connection());
    if (!m_dmRescard2)
        m_dmRescard2 = CreateClientDM<TdmRescardClient>(connection());
    listview->SetDataset(nullptr);
    m_dmRescard->LoadResCard(no);
    m_dmRescard2->LoadResCard(no);
    listview->SetDataset(&m_dmRescard->cdsResvtn());
    LoadFrameFromData();
}

DataSet *TfrTidewrTripRes::GetDataSet()
{
    return m_dmRescard ? &m_dmRescard->cdsResvtn() : nullptr;
}

void TfrTidewrTripRes::AdjustColumns()
{
    TCDSListColumns &columns = listview->DefinedColumns();
    columns.Clear();
    const struct
    {
        const char *caption;
        const char *field;
        int width;
    } defined[] = {{"Booking Status", "RESCONFSTATUS_LINKNO", 84},
                   {"Type", "TRAVELCATEGORY_LINKNO", 64},
                   {"Res Date", "RESDATE", 150},
                   {"Vendor", "VENDORNAME", 484},
                   {"Reservation Status", "STATUS", 124},
                   {"Conf #", "CONFIRMATIONNUMBER", 124},
                   {"Base", "CALCTOTALBASE", 64},
                   {"Tax", "CALCTOTALTAX", 64},
                   {"Comm", "CALCTOTALCOMM", 64},
                   {"Total Fare", "CALCTOTALFARE", 64},
                   {"Charge As", "CHARGEDAS", 64},
                   {"Booking Method", "SOURCEOFBOOKING", 154},
                   {"Start Date", "STARTDATE", 208},
                   {"End Date", "ENDDATE", 150},
                   {"Deposit Due", "DEPOSITDUEDATE", 150},
                   {"Final Pay Due", "FINALPYMNTDUEDATE", 150},
                   {"Rec Locator", "RECORDLOCATOR", 124},
                   {"Last Modified", "LASTMODIFIEDDATE", 150},
                   {"No of Pax", "NOOFPAX", 64},
                   {"Duration", "DURATION", 64},
                   {"No of Units", "NOOFUNITS", 72},
                   {"Invoice outside KS", "INVOICEOUTOFKSP", 102}};
    for (const auto &column : defined) {
        // The vendor column is named as the program names vendor profiles.
        const QString caption = QLatin1String(column.field) == QLatin1String("VENDORNAME")
            ? LookupString(QStringLiteral("TEXT_VENDOR"), QStringLiteral("Vendor"))
            : tr(column.caption);
        columns.Add(caption, QLatin1String(column.field)).Width = column.width;
    }
}

void TfrTidewrTripRes::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = listview->Dataset();
    if (rows && rows->isActive() && columnIndex >= 0 && columnIndex < listview->QueryColFields().Count()) {
        const QString name = listview->QueryColFields().Items(columnIndex).FieldName();
        if (const Field *field = rows->findField(name.toUpper())) {
            if (TidewireTripInfo::ColumnText(name, shownValue(*field), text))
                return;
        }
    }
    TfrListView::GetFieldText(columnIndex, text);
}

void TfrTidewrTripRes::ItemSelected(int row, bool selected)
{
    TfrListView::ItemSelected(row, selected);
    ShowTravelInfo();
}

QList<TidewireTripReservation> TfrTidewrTripRes::reservations()
{
    QList<TidewireTripReservation> result;
    if (!m_dmRescard2)
        return result;
    DataSet &rows = m_dmRescard2->cdsResvtn();
    if (!rows.isActive())
        return result;
    DataSet &providers = m_dmRescard2->cdsResvtnProv();
    for (rows.first(); !rows.eof(); rows.next()) {
        TidewireTripReservation reservation;
        reservation.ReservationNo = valueOf(rows, RescardReservationCols::RESERVATIONNO).toLongLong();
        const QVariant category = valueOf(rows, RescardReservationCols::TRAVELCATEGORY_LINKNO);
        reservation.TravelCat = category.isNull() ? -1 : category.toLongLong();
        reservation.VendorName = valueOf(rows, u"VENDORNAME").toString();
        reservation.ConfirmationNo = valueOf(rows, RescardReservationCols::CONFIRMATIONNUMBER).toString();
        reservation.RecordLocator = valueOf(rows, RescardReservationCols::RECORDLOCATOR).toString();
        reservation.StartDate = dateTimeOf(rows, RescardReservationCols::STARTDATE);
        reservation.EndDate = dateTimeOf(rows, RescardReservationCols::ENDDATE);
        reservation.DepositDueDate = dateTimeOf(rows, RescardReservationCols::DEPOSITDUEDATE);
        reservation.FinalPaymentDueDate = dateTimeOf(rows, RescardReservationCols::FINALPYMNTDUEDATE);
        reservation.ChargedAs = valueOf(rows, RescardReservationCols::CHARGEDAS);
        reservation.Duration = valueOf(rows, RescardReservationCols::DURATION);
        reservation.NoOfUnits = valueOf(rows, RescardReservationCols::NOOFUNITS);
        reservation.NoOfPax = valueOf(rows, RescardReservationCols::NOOFPAX);
        reservation.TotalBase = centsOf(rows, RescardReservationCols::TOTALBASE);
        reservation.TotalTax = centsOf(rows, RescardReservationCols::TOTALTAX);
        if (providers.isActive()) {
            for (providers.first(); !providers.eof(); providers.next()) {
                const QVariant providerCategory = valueOf(providers, RescardProviderCols::TRAVELCATEGORY_LINKNO);
                reservation.Providers.append({providerCategory.isNull() ? -1 : providerCategory.toLongLong(),
                                              valueOf(providers, RescardProviderCols::SERVICEPROVIDERNAME).toString(),
                                              valueOf(providers, RescardProviderCols::SERVICEPROVIDERCODE).toString()});
            }
        }
        result.append(reservation);
    }
    rows.first();
    return result;
}

void TfrTidewrTripRes::ShowTravelInfo()
{
    std::vector<qint64> numbers;
    if (listview->Dataset() && listview->Dataset()->isActive())
        listview->BuildRecNoList(true, QStringLiteral("RESERVATIONNO"), numbers);
    if (numbers.empty())
        return;
    const QList<qint64> selected(numbers.begin(), numbers.end());
    // The boxes show what was filled also when a reservation is missing.
    struct ShowOnExit
    {
        TfrTidewrTripRes &frame;
        ~ShowOnExit() { frame.showInfo(); }
    } show{*this};
    TidewireTripInfo::ShowTravelInfo(reservations(), selected, m_destination, m_info);
}

void TfrTidewrTripRes::showInfo()
{
    const QSignalBlocker vendorQuiet(cbVendor);
    const QSignalBlocker carQuiet(cbCar);
    eDestination->setText(m_info.Destination);
    dpDepartDate->SetDate(m_info.DepartDate);
    dpReturnDate->SetDate(m_info.ReturnDate);
    dpDeposit->SetDate(m_info.DepositDate);
    dpFinalPymnt->SetDate(m_info.FinalPaymentDate);
    ComboBoxFuncs::SelectComboItemByText(cbVendor, m_info.Vendor, true);
    ComboBoxFuncs::SelectComboItemByText(cbCar, m_info.CarRental, true);
    cbCode->setEditText(m_info.Code);
    cbAirline->setEditText(m_info.Airline);
    eTripCost->setText(StringFuncs::FormatCents(m_info.TripCostCents));
}

int TfrTidewrTripRes::TravelCat() const
{
    return m_info.TravelCat >= 0 ? Display_Travelcategory::TravelCategoryToIndex(int(m_info.TravelCat)) : -1;
}

qint64 TfrTidewrTripRes::TripCostCents() const
{
    // The box shows the amount in the agent's number format; it is read back in the same.
    const std::optional<Currency> amount = ReadCurrency(eTripCost->text().trimmed());
    return amount ? amount->toCents() : 0;
}

void TfrTidewrTripRes::codeLeft()
{
    const QString code = cbCode->currentText().trimmed().toUpper();
    if (code.isEmpty())
        return;
    cbCode->setEditText(code);
    m_info.Code = code;
    m_info.Airline = m_cache.dmSelectProfileAirline().GetNameByInterfaceID(code);
    cbAirline->setEditText(m_info.Airline);
}

void TfrTidewrTripRes::airlineLeft()
{
    const QString name = cbAirline->currentText().trimmed();
    if (name.isEmpty())
        return;
    m_info.Airline = name;
    m_info.Code = m_cache.dmSelectProfileAirline().GetInterfaceIDByName(name).toUpper();
    cbCode->setEditText(m_info.Code);
}
