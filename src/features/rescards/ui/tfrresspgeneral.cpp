/*
 * Edits the main data of a reservation's service provider: travel category, name, code, dates and
 * the details that belong to the category. One details panel at most is shown, and the category
 * decides which panel, which date and time edits and which columns take part. SetProviderDetails
 * applies a category to the page and to the owner's tabs; loading and writing both settle the
 * category first, because the later steps depend on it. Leaving a control triggers the look-ups
 * between name and code, city code and city name, and start and end date. City and date helpers
 * are passed on to m_places.
 */
#include "features/rescards/ui/tfrresspgeneral.h"

#include "features/rescards/ui/resspgeneralplaces.h"

#include "data/dataset/dataset.h"
#include "data/currency.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileairlineclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/client/profileopener.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/gotoprofile.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrresspaddress.h"
#include "features/rescards/ui/tfrresspflightdet.h"
#include "features/rescards/ui/tfrresspitinerary.h"
#include "features/rescards/ui/tfrreservationsp.h"
#include "features/rescards/ui/tfrresvtngeneral.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "platform/exception.h"
#include "ui/comboboxfuncs.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"
#include "ui/timeedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "util/dateroutines.h"
#include "util/displaytexts.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace RescardProviderCols = RescardsTables::RescardProviderCols;
namespace RescardSegmentCols = RescardsTables::RescardSegmentCols;

namespace {

using namespace ProviderCategory;

// Lookup category numbers for the combo lists. These are not the travel categories of
// ProviderCategory, although both are plain integers.
constexpr qint64 DiningCategory = 7;
constexpr qint64 BeddingCategory = 46;
// Buffer numbers of the caption links. The four city links share one, and so do the two bedding
// links.
constexpr int CityBuffer = 37;
constexpr int DiningBuffer = 11;
constexpr int BeddingBuffer = 47;

// Uses a fixed translation context, so the free functions here and the members of the class find
// their texts under the same name. With tr() the class name would be the context instead.
QString spText(const char *text)
{
    return QCoreApplication::translate("frResSPGeneral", text);
}

// A date on or before day zero counts as no date. Times without a date are stored on day zero, and
// this keeps that placeholder from appearing as a real date.
QDate spDateOf(const Field &field)
{
    const QDateTime value = field.asDateTime();
    return value.isValid() && value.date() > ProviderDayZero ? value.date() : QDate();
}

// A date with the hours and minutes of a time combo; null without a time, day zero without a date.
QDateTime spDateWithTime(const QDate &date, const TTimeEdit *time)
{
    // Only a negative value means blank, so midnight is still a time. The null result lets
    // spSetDateTime clear the column.
    if (!time || time->Value() < 0)
        return {};
    return DateRoutines::CombineDateAndTime(date.isValid() ? date : ProviderDayZero,
                                            TTimeEdit::fractionToTime(time->Value()));
}

// Shows the time of day alone, whatever date it was stored with; a null column becomes -1, the
// blank value of the edit.
void spShowTime(TTimeEdit *edit, const Field &field)
{
    if (field.isNull()) {
        edit->SetValue(-1);
        return;
    }
    edit->SetValue(TTimeEdit::timeToFraction(field.asDateTime().time()));
}

// Stores empty text as null. Switching to a category that lacks a text therefore clears its column
// when an empty string is passed.
void spSetText(DataSet &row, QStringView name, const QString &text)
{
    Field &field = row.fieldByName(name);
    if (text.isEmpty())
        field.clear();
    else
        field.setAsString(text);
}

// The counterpart of spDateOf: a real date is stored at midnight, while an invalid date, or day
// zero and earlier, clears the column.
void spSetDate(DataSet &row, QStringView name, const QDate &date)
{
    Field &field = row.fieldByName(name);
    if (date.isValid() && date > ProviderDayZero)
        field.setAsDateTime(QDateTime(date, QTime(0, 0)));
    else
        field.clear();
}

// An invalid value means no time was entered, as returned by spDateWithTime, and is stored as
// null.
void spSetDateTime(DataSet &row, QStringView name, const QDateTime &value)
{
    Field &field = row.fieldByName(name);
    if (value.isValid())
        field.setAsDateTime(value);
    else
        field.clear();
}

QLineEdit *spLineEdit(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// Makes one half of a city pair: with `upper` the narrow combo for a city code, without it the
// wide one for a city name. The matching half is filled in by CityCodeToName or CityNameToCode.
QComboBox *spCityCombo(QWidget *parent, const char *name, bool upper)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Qt gives an editable combo a completer by default. It is removed so that typing is not
    // extended to some other city from the list.
    combo->setCompleter(nullptr);
    combo->lineEdit()->setMaxLength(80);
    if (upper) {
        combo->setMaximumWidth(90);
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo](const QString &text) {
            // setText does not emit textEdited, so this does not call itself again. It does move
            // the cursor to the end, hence the restore: typing "f" between J and K gives "JfK"
            // with the cursor at 2, and after the change to "JFK" it is put back to 2 instead of
            // staying at 3.
            if (text != text.toUpper()) {
                const int at = combo->lineEdit()->cursorPosition();
                combo->lineEdit()->setText(text.toUpper());
                combo->lineEdit()->setCursorPosition(at);
            }
        });
    }
    return combo;
}

// For the dining and bedding combos. Unlike the city combos they keep Qt's completer, and their
// items come from loadLookups.
QComboBox *spLookupCombo(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(80);
    return combo;
}

// Times start blank at -1. Zero would be written as a time, because spDateWithTime rejects only
// negative values.
TTimeEdit *spTimeEdit(QWidget *parent, const char *name)
{
    auto *edit = new TTimeEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetMinuteIntervals(30);
    edit->SetMilitary(false);
    edit->SetValue(-1);
    return edit;
}

TVlDateEdit *spDateEdit(QWidget *parent, const char *name)
{
    auto *edit = new TVlDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// The order of the items matters: index 1 is stored as "T", index 2 as "F", and index 0 as null.
// LoadFrameFromData and WriteFrameToData use these indexes, so an item added in front would change
// what is stored.
QComboBox *spSmokingCombo(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems({QStringLiteral(" "), spText("Smoking"), spText("Non-Smoking")});
    return combo;
}

// The grid becomes the panel's layout on construction, and spAddRow depends on finding exactly
// that kind of layout there.
QWidget *spPanel(QWidget *parent, const char *name)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    auto *grid = new QGridLayout(widget);
    grid->setContentsMargins(0, 0, 0, 0);
    return widget;
}

// The panel must come from spPanel, since the cast to a grid layout is not checked. The caption
// takes column 0 and the controls follow from column 1, so a date, a label and a time end up in
// columns 1, 2 and 3.
void spAddRow(QWidget *panel, int row, QWidget *caption, std::initializer_list<QWidget *> controls)
{
    auto *grid = static_cast<QGridLayout *>(panel->layout());
    grid->addWidget(caption, row, 0);
    int column = 1;
    for (QWidget *control : controls)
        grid->addWidget(control, row, column++);
}

QLabel *spLabel(QWidget *parent, const QString &text, const char *name = nullptr)
{
    auto *caption = new QLabel(text, parent);
    if (name)
        caption->setObjectName(QLatin1String(name));
    return caption;
}

THyperLabel *spHyperLabel(QWidget *parent, const QString &text, const char *name, int buffer)
{
    auto *link = new THyperLabel(parent);
    link->setObjectName(QLatin1String(name));
    link->setText(text);
    link->SetBufferID(buffer);
    return link;
}

} // namespace

// Creates the controls of every category at once and hides the details; later only visibility and
// captions change. m_places receives this page before the body has made any control, so its
// constructor must not use them. Lookup lists and signals wait for DoOnCreateFrame, when the owner
// can be asked for its window.
TfrResSPGeneral::TfrResSPGeneral(QWidget *parent)
    : TfrBaseResSP(parent)
    , m_places(std::make_unique<ResSPGeneralPlaces>(*this))
{
    setObjectName(QStringLiteral("frResSPGeneral"));

    cbSPTravelCat = new QComboBox(this);
    cbSPTravelCat->setObjectName(QStringLiteral("cbSPTravelCat"));
    lProvider = spLabel(this, spText("Service Provider"), "lProvider");
    vlProvider = new TVLProfileEdit(this);
    vlProvider->setObjectName(QStringLiteral("vlProvider"));
    vlProvider->SetProfileTypes(int(ProfileTypeValue::prVendor));
    vlProvider->SetIncServiceProviderOnly(true);
    vlProvider->SetAllowBlank(true);
    // A provider need not have a profile: any name may be typed. Across this page a Value() above
    // 0 means that a profile is behind the name, and anything else means free text or nothing.
    vlProvider->SetAllowFreeFlow(true);
    vlProvider->SetAllowNew(false);
    vlProvider->SetAllowIncomplete(true);
    vlProvider->SetQueryAll(false);
    vlProvider->SetMaxHeight(8);
    vlProvider->SetShowPreview(false);
    vlProvider->setMaxLength(150);
    bGoToProvider = new QPushButton(QStringLiteral("…"), this);
    bGoToProvider->setObjectName(QStringLiteral("bGoToProvider"));
    bGoToProvider->setToolTip(spText("Go To Profile"));
    lCode = spLabel(this, spText("Code"), "lCode");
    cbCode = new QComboBox(this);
    cbCode->setObjectName(QStringLiteral("cbCode"));
    cbCode->setEditable(true);
    cbCode->setInsertPolicy(QComboBox::NoInsert);
    connect(cbCode->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toUpper())
            cbCode->lineEdit()->setText(text.toUpper());
    });

    // The start and end dates of all categories but Air and Rail. Those two have a date pair of
    // their own in pAirRail, so a stored date must go to the pair that matches the category.
    pDate = spPanel(this, "pDate");
    lStartDate = spLabel(pDate, spText("Start Date"), "lStartDate");
    dpStartDate = spDateEdit(pDate, "dpStartDate");
    lEndDate = spLabel(pDate, spText("End Date"), "lEndDate");
    dpEndDate = spDateEdit(pDate, "dpEndDate");
    spAddRow(pDate, 0, lStartDate, {dpStartDate});
    spAddRow(pDate, 1, lEndDate, {dpEndDate});

    // Separate from pAirRail because it sits in the right-hand column, where it trades places with
    // pDate.
    pFlight = spPanel(this, "pFlight");
    lFlightNo = spLabel(pFlight, spText("Flight No."), "lFlightNo");
    eFilghtNo = spLineEdit(pFlight, "eFilghtNo", 10);
    ckConnectFlight = new QCheckBox(spText("Connecting Flight"), pFlight);
    ckConnectFlight->setObjectName(QStringLiteral("ckConnectFlight"));
    spAddRow(pFlight, 0, lFlightNo, {eFilghtNo});
    spAddRow(pFlight, 1, new QWidget(pFlight), {ckConnectFlight});

    pAirRail = spPanel(this, "pAirRail");
    lblDepartDate = spLabel(pAirRail, spText("Depart Date"), "lblDepartDate");
    dpDepartDate = spDateEdit(pAirRail, "dpDepartDate");
    teDepartTime = spTimeEdit(pAirRail, "teDepartTime");
    lblArrivalDate = spLabel(pAirRail, spText("Arrival Date"), "lblArrivalDate");
    dpArrivalDate = spDateEdit(pAirRail, "dpArrivalDate");
    teArrivalTime = spTimeEdit(pAirRail, "teArrivalTime");
    // In each pair the first combo holds the city code, forced to upper case, and the second holds
    // the name. That order is the one CityCodeToName and CityNameToCode expect.
    cbDepartShortCity = spCityCombo(pAirRail, "cbDepartShortCity", true);
    cbDepartLongCity = spCityCombo(pAirRail, "cbDepartLongCity", false);
    cbArrivalShortCity = spCityCombo(pAirRail, "cbArrivalShortCity", true);
    cbArrivalLongCity = spCityCombo(pAirRail, "cbArrivalLongCity", false);
    eDepartTerminal = spLineEdit(pAirRail, "eDepartTerminal", 20);
    eArriveTerminal = spLineEdit(pAirRail, "eArriveTerminal", 20);
    spAddRow(pAirRail, 0, lblDepartDate, {dpDepartDate, spLabel(pAirRail, spText("Depart Time")), teDepartTime});
    spAddRow(pAirRail, 1, lblArrivalDate, {dpArrivalDate, spLabel(pAirRail, spText("Arrive Time")), teArrivalTime});
    hlDepartCity = spHyperLabel(pAirRail, spText("Depart City"), "hlDepartCity", CityBuffer);
    hlArriveCity = spHyperLabel(pAirRail, spText("Arrive City"), "hlArriveCity", CityBuffer);
    spAddRow(pAirRail, 2, hlDepartCity,
           {cbDepartShortCity, cbDepartLongCity});
    spAddRow(pAirRail, 3, hlArriveCity,
           {cbArrivalShortCity, cbArrivalLongCity});
    spAddRow(pAirRail, 4, spLabel(pAirRail, spText("Depart Terminal")), {eDepartTerminal});
    spAddRow(pAirRail, 5, spLabel(pAirRail, spText("Arrive Terminal")), {eArriveTerminal});

    pHotel = spPanel(this, "pHotel");
    edCheckinTime = spTimeEdit(pHotel, "edCheckinTime");
    edCheckOutTime = spTimeEdit(pHotel, "edCheckOutTime");
    edRoomType = spLineEdit(pHotel, "edRoomType", 40);
    edRoomDesc = spLineEdit(pHotel, "edRoomDesc", 256);
    cbSmoking = spSmokingCombo(pHotel, "cbSmoking");
    // Hotel and cruise each have a bedding combo, but both use the same lookup list and are stored
    // in the same column.
    hlHotelBedding = spHyperLabel(pHotel, spText("Bedding"), "hlHotelBedding", BeddingBuffer);
    cbHotelBedding = spLookupCombo(pHotel, "cbHotelBedding");
    spAddRow(pHotel, 0, spLabel(pHotel, spText("Check-in Time")), {edCheckinTime});
    spAddRow(pHotel, 1, spLabel(pHotel, spText("Check-out Time")), {edCheckOutTime});
    spAddRow(pHotel, 2, spLabel(pHotel, spText("Room Type")), {edRoomType});
    spAddRow(pHotel, 3, spLabel(pHotel, spText("Room Description")), {edRoomDesc});
    spAddRow(pHotel, 4, spLabel(pHotel, spText("Smoking")), {cbSmoking});
    spAddRow(pHotel, 5, hlHotelBedding, {cbHotelBedding});

    // Serves both Car and Transportation; SetProviderDetails only changes the two captions kept in
    // lCategory and lDescription.
    pCar = spPanel(this, "pCar");
    tePickupTime = spTimeEdit(pCar, "tePickupTime");
    teDropoffTime = spTimeEdit(pCar, "teDropoffTime");
    lCategory = spLabel(pCar, spText("Car Category"), "lCategory");
    edCarCategory = spLineEdit(pCar, "edCarCategory", 40);
    lDescription = spLabel(pCar, spText("Car Description"), "lDescription");
    edCarDesc = spLineEdit(pCar, "edCarDesc", 256);
    cbPickUpCityCode = spCityCombo(pCar, "cbPickUpCityCode", true);
    cbPickUpCityName = spCityCombo(pCar, "cbPickUpCityName", false);
    cbDropOffCityCode = spCityCombo(pCar, "cbDropOffCityCode", true);
    cbDropOffCityName = spCityCombo(pCar, "cbDropOffCityName", false);
    spAddRow(pCar, 0, spLabel(pCar, spText("Pick-up Time")), {tePickupTime});
    spAddRow(pCar, 1, spLabel(pCar, spText("Drop-off Time")), {teDropoffTime});
    hlPickUpCity = spHyperLabel(pCar, spText("Pick-up City"), "hlPickUpCity", CityBuffer);
    hlDropOffCity = spHyperLabel(pCar, spText("Drop-off City"), "hlDropOffCity", CityBuffer);
    spAddRow(pCar, 2, hlPickUpCity,
           {cbPickUpCityCode, cbPickUpCityName});
    spAddRow(pCar, 3, hlDropOffCity,
           {cbDropOffCityCode, cbDropOffCityName});
    spAddRow(pCar, 4, lCategory, {edCarCategory});
    spAddRow(pCar, 5, lDescription, {edCarDesc});

    pCruise = spPanel(this, "pCruise");
    edCategory = spLineEdit(pCruise, "edCategory", 40);
    edDeck = spLineEdit(pCruise, "edDeck", 20);
    edCabin = spLineEdit(pCruise, "edCabin", 20);
    edCruiseDesc = spLineEdit(pCruise, "edCruiseDesc", 256);
    hlDining = spHyperLabel(pCruise, spText("Dining"), "hlDining", DiningBuffer);
    cbDining = spLookupCombo(pCruise, "cbDining");
    cbShipSmoking = spSmokingCombo(pCruise, "cbShipSmoking");
    hlCruiseBedding = spHyperLabel(pCruise, spText("Bedding"), "hlCruiseBedding", BeddingBuffer);
    cbCruiseBedding = spLookupCombo(pCruise, "cbCruiseBedding");
    spAddRow(pCruise, 0, spLabel(pCruise, spText("Category")), {edCategory});
    spAddRow(pCruise, 1, spLabel(pCruise, spText("Deck")), {edDeck});
    spAddRow(pCruise, 2, spLabel(pCruise, spText("Cabin/Room")), {edCabin});
    spAddRow(pCruise, 3, spLabel(pCruise, spText("Description")), {edCruiseDesc});
    spAddRow(pCruise, 4, hlDining, {cbDining});
    spAddRow(pCruise, 5, spLabel(pCruise, spText("Smoking")), {cbShipSmoking});
    spAddRow(pCruise, 6, hlCruiseBedding, {cbCruiseBedding});

    pTour = spPanel(this, "pTour");
    edTourName = spLineEdit(pTour, "edTourName", 40);
    edTourDesc = spLineEdit(pTour, "edTourDesc", 256);
    spAddRow(pTour, 0, spLabel(pTour, spText("Tour Name")), {edTourName});
    spAddRow(pTour, 1, spLabel(pTour, spText("Tour Description")), {edTourDesc});

    pInsurance = spPanel(this, "pInsurance");
    // The edit's value is a whole number of hundredths, matching the cents conversions in loading
    // and writing: 12550 stands for 125.50. Zero is shown as blank.
    auto amountEdit = [this](const char *name) {
        auto *edit = new TDecimalEdit(pInsurance);
        edit->setObjectName(QLatin1String(name));
        edit->SetDecimals(2);
        edit->SetBlankZero(true);
        edit->setAlignment(Qt::AlignRight);
        return edit;
    };
    edDetuctible = amountEdit("edDetuctible");
    edMaxCoverage = amountEdit("edMaxCoverage");
    edInsuranceDesc = spLineEdit(pInsurance, "edInsuranceDesc", 256);
    spAddRow(pInsurance, 0, spLabel(pInsurance, spText("Deductible")), {edDetuctible});
    spAddRow(pInsurance, 1, spLabel(pInsurance, spText("Maximum Coverage")), {edMaxCoverage});
    spAddRow(pInsurance, 2, spLabel(pInsurance, spText("Description")), {edInsuranceDesc});

    pMisc = spPanel(this, "pMisc");
    edMiscDesc = spLineEdit(pMisc, "edMiscDesc", 256);
    spAddRow(pMisc, 0, spLabel(pMisc, spText("Description")), {edMiscDesc});

    // No category is chosen yet, so no details show. SetProviderDetails reveals one panel and
    // remembers it in m_currentDetailPanel.
    for (QWidget *detail : {pAirRail, pHotel, pCar, pCruise, pTour, pInsurance, pMisc})
        detail->setVisible(false);

    auto *top = new QGridLayout;
    top->addWidget(spLabel(this, spText("Travel Category")), 0, 0);
    top->addWidget(cbSPTravelCat, 1, 0);
    top->addWidget(lCode, 0, 1);
    top->addWidget(cbCode, 1, 1);
    top->addWidget(lProvider, 0, 2);
    auto *providerLine = new QHBoxLayout;
    providerLine->addWidget(vlProvider, 1);
    providerLine->addWidget(bGoToProvider);
    top->addLayout(providerLine, 1, 2);
    top->setColumnStretch(2, 1);
    auto *details = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    for (QWidget *detail : {pAirRail, pHotel, pCar, pCruise, pTour, pInsurance, pMisc})
        left->addWidget(detail);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(pDate);
    right->addWidget(pFlight);
    right->addStretch();
    details->addLayout(left, 1);
    details->addLayout(right);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->addLayout(top);
    main->addLayout(details, 1);

    // Each item carries its category number as data, because the display order differs from the
    // numbering. Code must therefore go through findData and currentData and not use the index as
    // a category.
    for (int index = 0; index < 10; ++index) {
        const int category = Display_Travelcategory::TravelCategoryFromIndex(index);
        cbSPTravelCat->addItem(Display_Travelcategory::TravelCategoryText(category), category);
    }
    // Qt selects the first item added to an empty combo; this undoes that, so a fresh page has no
    // category and not the first one by accident.
    cbSPTravelCat->setCurrentIndex(-1);
}

// Defined here, where ResSPGeneralPlaces is a complete type, because the unique_ptr needs that to
// delete it.
TfrResSPGeneral::~TfrResSPGeneral() = default;

// The controls whose edits simply mark the record as changed. The travel category and the provider
// name are missing on purpose, since their own handlers in DoOnCreateFrame do more than that. A
// new entry control has to be added here, or its edits are not watched.
QList<QWidget *> TfrResSPGeneral::entryControls() const
{
    return {dpStartDate, dpEndDate, eFilghtNo, ckConnectFlight, dpDepartDate, teDepartTime, dpArrivalDate,
            teArrivalTime, cbDepartShortCity, cbDepartLongCity, cbArrivalShortCity, cbArrivalLongCity,
            eDepartTerminal, eArriveTerminal, edCheckinTime, edCheckOutTime, edRoomType, edRoomDesc, cbSmoking,
            cbHotelBedding, tePickupTime, teDropoffTime, edCarCategory, edCarDesc, cbPickUpCityCode,
            cbPickUpCityName, cbDropOffCityCode, cbDropOffCityName, edCategory, edDeck, edCabin, edCruiseDesc,
            cbDining, cbShipSmoking, cbCruiseBedding, edTourName, edTourDesc, edDetuctible, edMaxCoverage,
            edInsuranceDesc, edMiscDesc, cbCode};
}

// Connects the page to its owner and window. The lookup lists are loaded before the controls are
// watched, and the event filters put in place here are what drives the look-ups on leaving a
// control.
void TfrResSPGeneral::DoOnCreateFrame(QWidget *sender)
{
    TfrBaseResSP::DoOnCreateFrame(sender);
    TfmReservation *window = OwnerFrame() ? OwnerFrame()->ReservationForm() : nullptr;
    if (window && window->Context().selectProfile)
        vlProvider->SetDataset(window->Context().selectProfile);
    // SetProviderDetails hides the remembered panel when the category changes, so it has to start
    // from "none shown".
    m_currentDetailPanel = nullptr;
    loadLookups();
    if (window)
        window->JoinListLinks({hlDepartCity, hlArriveCity, hlPickUpCity, hlDropOffCity, hlDining, hlCruiseBedding,
                               hlHotelBedding});
    // Back from a list's editor: that list again, and its combo takes the focus.
    for (auto [link, combo] : {std::pair{hlDining, cbDining}, std::pair{hlCruiseBedding, cbCruiseBedding},
                               std::pair{hlHotelBedding, cbHotelBedding}}) {
        // The combo is captured with an initializer because a structured binding cannot be
        // captured by its plain name in C++17.
        link->SetOnMasterReturn([this, combo = combo](THyperLabel *, QStringList &) {
            loadLookups(combo);
            if (combo->isEnabled())
                combo->setFocus();
        });
    }

    for (QWidget *control : entryControls())
        watchForChanges(control);
    // activated is sent only for a user's choice, not for setCurrentIndex. Code that selects a
    // category itself must therefore call the follow-up methods too, as SetProviderName does.
    connect(cbSPTravelCat, &QComboBox::activated, this, [this] { cbSPTravelCatChange(); });
    // Typing only raises the flag. The address is not touched with each key; vlProviderExit
    // handles it once the field is left.
    connect(vlProvider, &TVLProfileEdit::textEdited, this, [this] {
        m_providerEdited = true;
        SetRecordChanged(true);
    });
    connect(vlProvider, &TVLProfileEdit::OnValueChanged, this, [this] {
        if (!IsLoading()) {
            // A profile picked (or the pick undone) brings its address along.
            FillAddressFromProvider();
            // The address has just been filled for this value, so the flag is dropped; otherwise
            // leaving the field would fill it a second time.
            m_providerEdited = false;
            SetRecordChanged(true);
        }
        // Stands outside the loading test, because the button has to follow a provider that was
        // loaded as well as one that was picked.
        bGoToProvider->setEnabled(ProfileOpener::IsAvailable() && vlProvider->Value() > 0);
    });
    connect(bGoToProvider, &QPushButton::clicked, this, [this] {
        if (vlProvider->Value() <= 0)
            return;
        // Qt does not support exceptions leaving a slot, so a failure to open the profile is
        // caught and shown here.
        try {
            GoToProfile(vlProvider->Value());
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
        }
    });
    bGoToProvider->setEnabled(false);
    vlProvider->installEventFilter(this);
    cbCode->lineEdit()->installEventFilter(this);
    dpStartDate->installEventFilter(this);
    dpDepartDate->installEventFilter(this);
    for (QComboBox *city : {cbDepartShortCity, cbDepartLongCity, cbArrivalShortCity, cbArrivalLongCity,
                            cbPickUpCityCode, cbPickUpCityName, cbDropOffCityCode, cbDropOffCityName}) {
        city->lineEdit()->installEventFilter(this);
        // editTextChanged also comes when a program sets the text, for instance while a row loads.
        // Only a change outside loading counts as the user's and raises m_cityNameCodeChanged.
        connect(city, &QComboBox::editTextChanged, this, [this] {
            if (IsLoading())
                return;
            m_cityNameCodeChanged = true;
            SetRecordChanged(true);
        });
    }
}

// With a null argument all three lists are loaded; with a combo, only that one, which is how a
// return from a list's editor refreshes just the list concerned. Without a lookup client nothing
// changes.
void TfrResSPGeneral::loadLookups(QComboBox *only)
{
    TfmReservation *window = OwnerFrame() ? OwnerFrame()->ReservationForm() : nullptr;
    TdmKSPLookupItemsClient *items = window ? window->Context().lookupItems : nullptr;
    if (!items)
        return;
    auto load = [items, only](QComboBox *combo, const LookupList &list, qint64 category) {
        if (only && combo != only)
            return;
        const QSignalBlocker quiet(combo);
        // Loading the items replaces what the combo shows, so the text is kept and put back, even
        // if the new list no longer contains it. The signal blocker keeps the refresh from looking
        // like an edit.
        const QString text = combo->currentText();
        ComboBoxFuncs::LoadComboItems(combo, list.texts(), items->GetKSPLookupCatMaxLen(category),
                                      items->GetKSPLookupCatIsFreeFlow(category));
        combo->setEditText(text);
    };
    load(cbDining, items->CruiseDiningItemList(), DiningCategory);
    load(cbCruiseBedding, items->BeddingItemList(), BeddingCategory);
    load(cbHotelBedding, items->BeddingItemList(), BeddingCategory);
}

// ---------------------------------------------------------------------------
// Category

int TfrResSPGeneral::GetProviderTravelCategoryNo() const
{
    // -1 means no choice. Callers test for values above 0 or compare with a known category, so the
    // missing choice needs no special case.
    return cbSPTravelCat->currentIndex() < 0 ? -1 : cbSPTravelCat->currentData().toInt();
}

// Selects a category from code. Compared with cbSPTravelCatChange it does not mark the record as
// changed and skips SetProviderDetailTab. A number that is not in the list gives index -1 and so
// leaves no category selected.
void TfrResSPGeneral::SetProviderTravelCategory(int travelCategory)
{
    cbSPTravelCat->setCurrentIndex(cbSPTravelCat->findData(travelCategory));
    ApplyProviderFilter();
    SetProviderDetails();
}

// The full reaction to a new category: the page, then the address and itinerary pages, then the
// filter of the provider field, and finally the change mark.
void TfrResSPGeneral::cbSPTravelCatChange()
{
    SetProviderDetails();
    SetProviderDetailTab();
    ApplyProviderFilter();
    SetRecordChanged(true);
}

// Limits the provider search to the chosen travel category if the defaults ask for it. 0 is passed
// when the filter is off, the defaults are missing or no category is chosen. It reads the category
// combo, so it has to run after the selection.
void TfrResSPGeneral::ApplyProviderFilter()
{
    TfmReservation *window = OwnerFrame() ? OwnerFrame()->ReservationForm() : nullptr;
    const TNewRescardDefaults *defaults = window ? window->Context().newRescardDefaults : nullptr;
    const int category = GetProviderTravelCategoryNo();
    vlProvider->SetTravelCatNo(defaults && defaults->FilterProvProf && category > 0 ? category : 0);
}

// Brings the page in line with the selected category: the details panel, captions, date or flight
// panel, code list and the owner's tabs. It changes no stored data and does not mark the record,
// so loading can use it too.
void TfrResSPGeneral::SetProviderDetails()
{
    const int category = GetProviderTravelCategoryNo();
    QWidget *detail = nullptr;
    // The default caption. Tour, the fee and miscellaneous categories and an empty choice set no
    // other, so they keep it.
    QString provider = LookupString(QStringLiteral("TEXT_SERVICEPROVIDER"), QStringLiteral("Service Provider"));
    switch (category) {
    case Air:
        detail = pAirRail;
        provider = LookupString(QStringLiteral("AIRLINETEXT"), QStringLiteral("Airline"));
        lFlightNo->setText(LookupString(QStringLiteral("FLIGHTNO_TEXT"), QStringLiteral("Flight No.")));
        ckConnectFlight->setText(LookupString(QStringLiteral("CONNECTING_TEXT"), QStringLiteral("Connecting Flight")));
        break;
    case Rail:
        detail = pAirRail;
        provider = spText("Rail");
        lFlightNo->setText(LookupString(QStringLiteral("TRAINNO_TEXT"), QStringLiteral("Train No.")));
        ckConnectFlight->setText(spText("Connection"));
        break;
    case Hotel:
        detail = pHotel;
        provider = spText("Property");
        break;
    case Car:
        detail = pCar;
        provider = spText("Car Company");
        lCategory->setText(LookupString(QStringLiteral("CARCATEGORY_TEXT"), QStringLiteral("Car Category")));
        lDescription->setText(LookupString(QStringLiteral("CARDESCRIPTION_TEXT"), QStringLiteral("Car Description")));
        break;
    case Transportation:
        detail = pCar;
        provider = spText("Company");
        lCategory->setText(spText("Category"));
        lDescription->setText(spText("Description"));
        break;
    case Cruise:
        detail = pCruise;
        provider = spText("Ship");
        break;
    case Tour:
        detail = pTour;
        break;
    case Insurance:
        detail = pInsurance;
        provider = spText("Insurance Co");
        break;
    case ServiceFee:
    case Miscellaneous:
        detail = pMisc;
        break;
    default:
        break;
    }
    // Air and Rail share a panel, as do Car and Transportation. The comparison avoids hiding and
    // showing the same panel again when switching within such a pair.
    if (m_currentDetailPanel && m_currentDetailPanel != detail)
        m_currentDetailPanel->setVisible(false);
    if (detail)
        detail->setVisible(true);
    m_currentDetailPanel = detail;
    const bool airRail = category == Air || category == Rail;
    // Exactly one of the two panels is visible: pFlight for Air, Rail and no category, pDate for
    // the others. With no category (-1) the page therefore looks like the flight form without its
    // details.
    pDate->setVisible(!airRail && category > 0);
    pFlight->setVisible(airRail || category <= 0);
    lProvider->setText(provider);
    lProvider->setVisible(!provider.isEmpty());
    const bool code = category == Air;
    lCode->setVisible(code);
    cbCode->setVisible(code);
    if (code) {
        TfmReservation *window = OwnerFrame() ? OwnerFrame()->ReservationForm() : nullptr;
        if (window && window->Context().airlines) {
            // The airline codes are read again each time Air is applied. Clearing the combo would
            // lose the code being shown, so its text is kept and restored while signals are
            // blocked.
            LookupList codes;
            window->Context().airlines->GetAirCodes(&codes, nullptr);
            const QSignalBlocker quiet(cbCode);
            const QString text = cbCode->currentText();
            cbCode->clear();
            cbCode->addItems(codes.texts());
            cbCode->setEditText(text);
        }
    }
    if (OwnerFrame()) {
        OwnerFrame()->ApplyTabRules(category);
        // Air and Rail details live on the flight details page, made the first time either shows.
        if (category == Air || category == Rail) {
            // An existing page must be told about the category. A new one needs no call, because
            // it asks this page for the category while it is being created.
            if (TfrResSPFlightDet *flight = OwnerFrame()->FlightDetIfMade())
                flight->SetCategory(category);
            else
                OwnerFrame()->frSPFlightDet();
        }
    }
}

// Carries a category change to the other pages of the owner. Loading a row does not come through
// here, because these steps set print defaults, which belong to a new choice and not to stored
// data.
void TfrResSPGeneral::SetProviderDetailTab()
{
    TfrReservationSP *area = OwnerFrame();
    if (!area)
        return;
    const int category = GetProviderTravelCategoryNo();
    area->ApplyTabRules(category);
    area->frSPAddress()->SetPrintAddress(category);
    // Only a cruise has the itinerary page apply its print default; other categories leave that
    // page alone.
    if (category == Cruise)
        area->frSPItinerary()->ApplyPrintDefault();
}

// ---------------------------------------------------------------------------
// The provider's name and code

void TfrResSPGeneral::ClearProviderName()
{
    vlProvider->SetText(QString());
}

// Shows a provider given by name and links it to its profile if one matches exactly. Otherwise the
// name stays as free text with no profile behind it. An empty name empties the field without a
// query.
void TfrResSPGeneral::FindProviderByName(const QString &name)
{
    if (name.isEmpty()) {
        vlProvider->SetText(QString());
        return;
    }
    TfmReservation *window = OwnerFrame() ? OwnerFrame()->ReservationForm() : nullptr;
    TdmSelectProfileClient *profiles = window ? window->Context().selectProfile : nullptr;
    // Without the profile client no search is possible, but the name must still be shown, or
    // writing the page would blank it in the row.
    if (!profiles) {
        vlProvider->SetText(name);
        return;
    }
    // The query has to be prepared before its parameters are set. The name is passed in upper
    // case, and the two flags ask for vendors that are service providers.
    profiles->PrepareQuery();
    profiles->ParamByName(ProfilesTables::ProfileCols::Name).setAsString(name.toUpper());
    profiles->ParamByName(QStringLiteral("ProfileTypeVen")).setAsLargeInt(1);
    profiles->ParamByName(QStringLiteral("IncServProv")).setAsLargeInt(1);
    profiles->RunQuery();
    DataSet &rows = profiles->GetMainQueryDataset();
    qint64 found = 0;
    QString foundName;
    if (rows.isActive()) {
        rows.setIndexFieldNames(QStringLiteral("NAMEUPPER"));
        for (rows.first(); !rows.eof(); rows.next()) {
            const QString rowName = rows.fieldByName(ProfilesTables::ProfileCols::Name).asString();
            // A row counts only if the whole name is equal, ignoring case. For "sea view" a row
            // "Sea View Inn" is passed over and "Sea View" is taken. With several equal names the
            // first in NAMEUPPER order wins.
            if (rowName.compare(name, Qt::CaseInsensitive) == 0) {
                found = rows.fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt();
                foundName = rowName;
                break;
            }
        }
        // The provider field searches through this same client, so the index and the open result
        // are not left behind for its next search.
        rows.setIndexFieldNames(QString());
        rows.close();
    }
    // A match is shown in the profile's own spelling, so a name typed in lower case is corrected
    // along the way.
    if (found > 0)
        vlProvider->SetProfileNameAndNo(foundName, found);
    else
        vlProvider->SetText(name);
}

// Sets the airline code that belongs to the provider name; cbCodeExit goes the other way. Signals
// are blocked so that this is not taken for typing.
void TfrResSPGeneral::SyncCodeFromProvider()
{
    // isVisibleTo asks whether the combo would show if this page did, so the check also holds
    // while the page is behind another tab.
    if (!cbCode->isVisibleTo(this) || GetProviderTravelCategoryNo() != Air)
        return;
    TfmReservation *window = OwnerFrame() ? OwnerFrame()->ReservationForm() : nullptr;
    if (!window || !window->Context().airlines)
        return;
    const QString code = window->Context().airlines->GetInterfaceIDByName(vlProvider->text());
    const QSignalBlocker quiet(cbCode);
    ComboBoxFuncs::SetComboTextByItem(cbCode, code, true);
}

// Finds the airline for the typed code and shows it as the provider. An empty or unknown code
// leaves the name alone, so a provider already entered is not lost to a mistyped code.
void TfrResSPGeneral::cbCodeExit()
{
    if (GetProviderTravelCategoryNo() != Air || cbCode->currentText().trimmed().isEmpty())
        return;
    TfmReservation *window = OwnerFrame() ? OwnerFrame()->ReservationForm() : nullptr;
    if (!window || !window->Context().airlines)
        return;
    const QString name = window->Context().airlines->GetNameByInterfaceID(cbCode->currentText().trimmed());
    if (!name.isEmpty())
        FindProviderByName(name);
}

// Runs when the provider field loses the focus. The address is refilled only if text was typed
// since the last pick, so tabbing through the field does not overwrite an address edited by hand.
// The code is brought in line either way.
void TfrResSPGeneral::vlProviderExit()
{
    if (m_providerEdited)
        FillAddressFromProvider();
    m_providerEdited = false;
    SyncCodeFromProvider();
}

// A provider with a profile brings that profile's address; free text has none, so the address
// fields are cleared to keep an earlier provider's address from staying beside the new name.
void TfrResSPGeneral::FillAddressFromProvider()
{
    if (!OwnerFrame())
        return;
    TfrResSPAddress *address = OwnerFrame()->frSPAddress();
    if (vlProvider->Value() > 0)
        address->SetAddressFields(vlProvider->Value());
    else
        address->ClearAddressFields();
}

// Sets the provider by profile number; the name argument is ignored. A number of 0 or less empties
// the field. For travelCategory a positive value is applied, a negative one asks for the profile's
// own category, and 0 leaves the category as it is.
void TfrResSPGeneral::SetProviderName(const QString &, qint64 vendorNo, int travelCategory)
{
    // Remembered before the field changes, because the comparison further down would otherwise
    // always find the same number.
    const qint64 remembered = vlProvider->Value();
    if (vendorNo > 0)
        vlProvider->SetProfileNo(vendorNo);
    else
        vlProvider->SetText(QString());
    SyncCodeFromProvider();
    if (OwnerFrame())
        OwnerFrame()->frSPAddress()->SetAddressFields(vendorNo);
    // For the same provider only the code and address were refreshed. Stopping here keeps the
    // user's choice of category.
    if (vendorNo == remembered)
        return;
    TfmReservation *window = OwnerFrame() ? OwnerFrame()->ReservationForm() : nullptr;
    if (travelCategory < 0 && vendorNo > 0 && window && window->Context().connection) {
        // A client of its own is used for this one look-up, so no other profile in use is
        // disturbed. Only the first travel category of the profile is taken; if it has none, the
        // argument stays negative and nothing is selected.
        auto profile = CreateClientDM<TdmProfileClient>(window->Context().connection);
        profile->LoadProfile(vendorNo, false);
        DataSet &categories = profile->dsProfTravelCats();
        if (categories.isActive()) {
            categories.first();
            if (!categories.eof())
                travelCategory = int(categories.fieldByName(RescardsTables::RescardProviderCols::TRAVELCATEGORY_LINKNO).asLargeInt());
        }
    }
    if (travelCategory > 0) {
        // Selecting from code does not send activated, so the handler is called directly. It also
        // marks the record as changed.
        cbSPTravelCat->setCurrentIndex(cbSPTravelCat->findData(travelCategory));
        cbSPTravelCatChange();
    }
}

// Starts a new provider with the reservation's vendor, if one is entered on the general page.
// LoadFrameFromData leaves this name in place as long as the new row has none of its own.
void TfrResSPGeneral::PrepareNewRecord()
{
    SetProviderDetails();
    TfmReservation *window = OwnerFrame() ? OwnerFrame()->ReservationForm() : nullptr;
    TfrResvtnGeneral *general = window ? window->frResGeneral() : nullptr;
    if (general && !general->vlVendor->text().isEmpty())
        FindProviderByName(general->vlVendor->text());
    SyncCodeFromProvider();
}

// ---------------------------------------------------------------------------
// Dates

QComboBox *TfrResSPGeneral::smokingBox() const
{
    // The edit in use for the category. Null means the category has no smoking choice, and
    // WriteFrameToData then clears the column.
    switch (GetProviderTravelCategoryNo()) {
    case Hotel:
        return cbSmoking;
    case Cruise:
        return cbShipSmoking;
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------------------
// Loading, writing, clearing

void TfrResSPGeneral::LoadFrameFromData()
{
    DataSet *row = Providers();
    if (!row || !row->isActive() || row->isEmpty())
        return;
    // Only the fields of the row's own category are filled below, so the page is reset first;
    // otherwise the other panels could still hold values of the previous row.
    ResetFrame();
    const LoadingScope loading(*this);
    auto field = [row](QStringView name) -> Field & { return row->fieldByName(name); };
    // The category comes first: the panels, the date and time edits and the switch below all
    // depend on it. An unknown number selects nothing, and then only the common fields are loaded.
    cbSPTravelCat->setCurrentIndex(
        cbSPTravelCat->findData(int(field(RescardProviderCols::TRAVELCATEGORY_LINKNO).asLargeInt())));
    SetProviderDetails();
    const QString name = field(RescardProviderCols::SERVICEPROVIDERNAME).asString();
    // A new record without a name may already show the vendor that PrepareNewRecord put there, and
    // looking up the empty name would erase it.
    const bool keepShown = OwnerFrame() && OwnerFrame()->IsNewRecord() && name.isEmpty();
    if (!keepShown)
        FindProviderByName(name);
    ApplyProviderFilter();
    {
        const QSignalBlocker quiet(cbCode);
        ComboBoxFuncs::SetComboTextByItem(cbCode, field(RescardProviderCols::SERVICEPROVIDERCODE).asString(), true);
    }
    const QDate start = spDateOf(field(RescardProviderCols::STARTDATE));
    const QDate end = spDateOf(field(RescardProviderCols::ENDDATE));
    // Shows a stored text in an editable combo without raising change signals. Despite its name it
    // serves the bedding and dining combos as well.
    auto city = [&](QComboBox *combo, QStringView name) {
        const QSignalBlocker quiet(combo);
        ComboBoxFuncs::SetComboTextByItem(combo, field(name).asString(), true);
    };
    // The counterpart of the mapping in WriteFrameToData: "T" selects index 1, "F" index 2, and
    // anything else, null included, the blank item at 0.
    auto smoking = [&](QComboBox *combo) {
        const QString value = field(RescardProviderCols::SMOKING).asString();
        combo->setCurrentIndex(value == QLatin1String("T") ? 1 : value == QLatin1String("F") ? 2 : 0);
    };
    const int category = GetProviderTravelCategoryNo();
    // Both date pairs are stored in the same two columns, so the category decides which pair shows
    // them.
    if (category == Air || category == Rail) {
        dpDepartDate->SetDate(start);
        dpArrivalDate->SetDate(end);
    } else {
        dpStartDate->SetDate(start);
        dpEndDate->SetDate(end);
    }
    // A category without time edits returns null here, and the stored time is then not shown.
    if (TTimeEdit *time = StartTimeEdit())
        spShowTime(time, field(RescardProviderCols::STARTTIME));
    if (TTimeEdit *time = EndTimeEdit())
        spShowTime(time, field(RescardProviderCols::ENDTIME));
    switch (category) {
    case Air:
    case Rail:
        eFilghtNo->setText(field(RescardProviderCols::FLIGHTNO).asString());
        city(cbDepartShortCity, RescardProviderCols::DEPARTCITYCODE);
        city(cbDepartLongCity, RescardProviderCols::DEPARTCITYNAME);
        city(cbArrivalShortCity, RescardProviderCols::ARRIVECITYCODE);
        city(cbArrivalLongCity, RescardProviderCols::ARRIVECITYNAME);
        ckConnectFlight->setChecked(field(RescardProviderCols::CONNECTINGFLIGHT).asString() == QLatin1String("Y"));
        // The terminals are kept in the check-in and check-out terminal columns; writing uses the
        // same pairing.
        eDepartTerminal->setText(field(RescardProviderCols::CHECKINTERMINAL).asString());
        eArriveTerminal->setText(field(RescardProviderCols::CHECKOUTTERMINAL).asString());
        break;
    case Hotel:
        // The CATEGORY column is shared: it holds the room type here, and the car category, cruise
        // category or tour name in the cases below. DESCRIPTION is shared in the same way.
        edRoomType->setText(field(RescardProviderCols::CATEGORY).asString());
        edRoomDesc->setText(field(RescardProviderCols::DESCRIPTION).asString());
        city(cbHotelBedding, RescardProviderCols::BEDDING);
        smoking(cbSmoking);
        break;
    case Car:
    case Transportation:
        city(cbPickUpCityCode, RescardProviderCols::DEPARTCITYCODE);
        city(cbPickUpCityName, RescardProviderCols::DEPARTCITYNAME);
        city(cbDropOffCityCode, RescardProviderCols::ARRIVECITYCODE);
        city(cbDropOffCityName, RescardProviderCols::ARRIVECITYNAME);
        edCarCategory->setText(field(RescardProviderCols::CATEGORY).asString());
        edCarDesc->setText(field(RescardProviderCols::DESCRIPTION).asString());
        break;
    case Cruise:
        edCategory->setText(field(RescardProviderCols::CATEGORY).asString());
        edDeck->setText(field(RescardProviderCols::SHIPDECK).asString());
        edCruiseDesc->setText(field(RescardProviderCols::DESCRIPTION).asString());
        edCabin->setText(field(RescardProviderCols::CABINROOM).asString());
        city(cbDining, RescardProviderCols::DINING);
        city(cbCruiseBedding, RescardProviderCols::BEDDING);
        smoking(cbShipSmoking);
        break;
    case Tour:
        edTourName->setText(field(RescardProviderCols::CATEGORY).asString());
        edTourDesc->setText(field(RescardProviderCols::DESCRIPTION).asString());
        break;
    case Insurance:
        // The amounts are held in hundredths in the edits, so 500.00 in the row becomes 50000
        // here.
        edDetuctible->SetValue(field(RescardProviderCols::DEDUCTIBLES).asAmount().toCents());
        edMaxCoverage->SetValue(field(RescardProviderCols::MAXCOVEREGE).asAmount().toCents());
        edInsuranceDesc->setText(field(RescardProviderCols::DESCRIPTION).asString());
        break;
    case ServiceFee:
    case Miscellaneous:
        edMiscDesc->setText(field(RescardProviderCols::DESCRIPTION).asString());
        break;
    default:
        break;
    }
}

// Writes the page to the current provider row. Columns shared between categories are cleared or
// reset where the chosen category does not use them, so a changed category does not keep the old
// one's values there. The row must be open for editing by the caller, as nothing here starts or
// posts an edit.
void TfrResSPGeneral::WriteFrameToData()
{
    DataSet *rowPtr = Providers();
    if (!rowPtr)
        return;
    DataSet &row = *rowPtr;
    const int category = GetProviderTravelCategoryNo();
    // Written first, and this page has to be written before the flight details page, which reads
    // the category back from the row to decide about the description.
    row.fieldByName(RescardsTables::RescardProviderCols::TRAVELCATEGORY_LINKNO).setAsLargeInt(category);

    // The edits that belong to the category, so a date left in the hidden pair is not stored.
    const QDate start = StartDateEdit()->Date();
    const QDate end = EndDateEdit()->Date();
    spSetDate(row, RescardProviderCols::STARTDATE, start);
    spSetDate(row, RescardProviderCols::ENDDATE, end);
    TTimeEdit *startTime = StartTimeEdit();
    TTimeEdit *endTime = EndTimeEdit();
    if (startTime || endTime) {
        // A time is stored together with its date: 3 May and 14:30 become 3 May 14:30. With no
        // date it is 14:30 on day zero, and with no time the column is null even if there is a
        // date.
        spSetDateTime(row, RescardProviderCols::STARTTIME, spDateWithTime(start, startTime));
        spSetDateTime(row, RescardProviderCols::ENDTIME, spDateWithTime(end, endTime));
    } else {
        // No time combos: the dates at midnight.
        spSetDate(row, RescardProviderCols::STARTTIME, start);
        spSetDate(row, RescardProviderCols::ENDTIME, end);
    }
    spSetText(row, RescardProviderCols::SERVICEPROVIDERNAME, vlProvider->text());
    // Only Air has a code. The hidden combo may still hold one after a switch to another category,
    // so it is not read then.
    spSetText(row, RescardProviderCols::SERVICEPROVIDERCODE, category == Air ? cbCode->currentText().trimmed()
              : QString());

    // These two texts gather what the category keeps in the shared columns. They start empty, so a
    // category that does not set them clears the column.
    QString detailCategory;
    QString description;
    switch (category) {
    case Hotel:
        detailCategory = edRoomType->text();
        description = edRoomDesc->text();
        break;
    case Car:
    case Transportation:
        detailCategory = edCarCategory->text();
        description = edCarDesc->text();
        break;
    case Cruise:
        detailCategory = edCategory->text();
        description = edCruiseDesc->text();
        break;
    case Tour:
        detailCategory = edTourName->text();
        description = edTourDesc->text();
        break;
    case Insurance:
        description = edInsuranceDesc->text();
        break;
    case ServiceFee:
    case Miscellaneous:
        description = edMiscDesc->text();
        break;
    // Air and Rail end up here, with both texts empty. For Air the flight details page then writes
    // its own description over the cleared one.
    default:
        break;
    }
    spSetText(row, RescardProviderCols::CATEGORY, detailCategory);
    spSetText(row, RescardProviderCols::DESCRIPTION, description);
    const bool insurance = category == Insurance;
    // Any category but Insurance stores 0 in both amounts, so figures left in the hidden edits are
    // not saved.
    row.fieldByName(RescardsTables::RescardProviderCols::DEDUCTIBLES).setAsAmount(Currency::fromCents(insurance ? edDetuctible->Value() : 0));
    row.fieldByName(RescardsTables::RescardProviderCols::MAXCOVEREGE).setAsAmount(Currency::fromCents(insurance ? edMaxCoverage->Value() : 0));
    QString smoking;
    // The blank item and a category without a smoking box both leave the text empty, and so the
    // column null.
    if (QComboBox *box = smokingBox())
        smoking = box->currentIndex() == 1 ? QStringLiteral("T") : box->currentIndex() == 2 ? QStringLiteral("F") : QString();
    spSetText(row, RescardProviderCols::SMOKING, smoking);

    // Cities belong only to Air, Rail, Car and Transportation. Clearing them first means that the
    // other categories need no code for it, and the switch below fills them again where they
    // apply.
    for (const ColumnName column : {RescardProviderCols::DEPARTCITYCODE, RescardProviderCols::DEPARTCITYNAME,
                                    RescardProviderCols::ARRIVECITYCODE, RescardProviderCols::ARRIVECITYNAME})
        row.fieldByName(column).clear();
    switch (category) {
    case Cruise:
        spSetText(row, RescardProviderCols::SHIPDECK, edDeck->text());
        spSetText(row, RescardProviderCols::CABINROOM, edCabin->text());
        spSetText(row, RescardProviderCols::DINING, cbDining->currentText());
        spSetText(row, RescardProviderCols::BEDDING, cbCruiseBedding->currentText());
        break;
    case Air:
    case Rail:
        spSetText(row, RescardProviderCols::FLIGHTNO, eFilghtNo->text());
        spSetText(row, RescardProviderCols::DEPARTCITYCODE, cbDepartShortCity->currentText());
        spSetText(row, RescardProviderCols::DEPARTCITYNAME, cbDepartLongCity->currentText());
        spSetText(row, RescardProviderCols::ARRIVECITYCODE, cbArrivalShortCity->currentText());
        spSetText(row, RescardProviderCols::ARRIVECITYNAME, cbArrivalLongCity->currentText());
        spSetText(row, RescardProviderCols::CHECKINTERMINAL, eDepartTerminal->text());
        spSetText(row, RescardProviderCols::CHECKOUTTERMINAL, eArriveTerminal->text());
        // An unchecked box is stored as "N", not as null; loading checks the box for "Y" alone.
        spSetText(row, RescardProviderCols::CONNECTINGFLIGHT, ckConnectFlight->isChecked() ? QStringLiteral("Y")
                  : QStringLiteral("N"));
        break;
    case Car:
    case Transportation:
        spSetText(row, RescardProviderCols::DEPARTCITYCODE, cbPickUpCityCode->currentText());
        spSetText(row, RescardProviderCols::DEPARTCITYNAME, cbPickUpCityName->currentText());
        spSetText(row, RescardProviderCols::ARRIVECITYCODE, cbDropOffCityCode->currentText());
        spSetText(row, RescardProviderCols::ARRIVECITYNAME, cbDropOffCityName->currentText());
        break;
    case Hotel:
        spSetText(row, RescardProviderCols::BEDDING, cbHotelBedding->currentText());
        break;
    default:
        break;
    }
}

// Empties the entries of all categories, hidden panels included. The travel category, provider and
// code are not touched here, and the lookup lists keep their items.
void TfrResSPGeneral::ClearFrame()
{
    TfrBaseResSP::ClearFrame();
    for (TVlDateEdit *date : {dpStartDate, dpEndDate, dpDepartDate, dpArrivalDate})
        date->SetDate(QDate());
    for (TTimeEdit *time : {teDepartTime, teArrivalTime, edCheckinTime, edCheckOutTime, tePickupTime, teDropoffTime})
        time->SetValue(-1);
    for (QLineEdit *edit : {eFilghtNo, eDepartTerminal, eArriveTerminal, edRoomType, edRoomDesc, edCarCategory,
                            edCarDesc, edCategory, edDeck, edCabin, edCruiseDesc, edTourName, edTourDesc,
                            edInsuranceDesc, edMiscDesc})
        edit->clear();
    for (QComboBox *combo : {cbDepartShortCity, cbDepartLongCity, cbArrivalShortCity, cbArrivalLongCity,
                             cbPickUpCityCode, cbPickUpCityName, cbDropOffCityCode, cbDropOffCityName, cbDining,
                             cbCruiseBedding, cbHotelBedding}) {
        // The city combos report each text change. Without the blocker, clearing outside a load
        // would raise m_cityNameCodeChanged and mark the record as changed.
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    edDetuctible->SetValue(0);
    edMaxCoverage->SetValue(0);
    ckConnectFlight->setChecked(false);
    // The smoking combos cannot be edited, so their blank state is the item at index 0 and not
    // index -1.
    cbSmoking->setCurrentIndex(0);
    cbShipSmoking->setCurrentIndex(0);
}

void TfrResSPGeneral::SetColors(const QColor &color)
{
    colorOwnedEdits(color);
}

// ---------------------------------------------------------------------------
// Leaving controls and the city look-ups

bool TfrResSPGeneral::eventFilter(QObject *watched, QEvent *event)
{
    // The city lists are requested when a city field gets the focus, so a page opened only to be
    // read does not ask for them.
    if (event->type() == QEvent::FocusIn) {
        for (QComboBox *city : {cbDepartShortCity, cbDepartLongCity, cbArrivalShortCity, cbArrivalLongCity,
                                cbPickUpCityCode, cbPickUpCityName, cbDropOffCityCode, cbDropOffCityName}) {
            if (watched == city->lineEdit()) {
                LoadCityLists();
                break;
            }
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == vlProvider) {
            vlProviderExit();
        } else if (watched == cbCode->lineEdit()) {
            cbCodeExit();
        } else if (watched == dpStartDate || watched == dpDepartDate) {
            TVlDateEdit *from = watched == dpStartDate ? dpStartDate : dpDepartDate;
            TVlDateEdit *to = watched == dpStartDate ? dpEndDate : dpArrivalDate;
            // Leaving the start date suggests it as the end date, but only while the end date is
            // empty: with 3 May as the start, an empty end becomes 3 May and an end of 10 May
            // stays.
            if (from->Date().isValid() && !to->Date().isValid())
                to->SetDate(from->Date());
        } else {
            // Each pair names a code combo and its name combo. Leaving one looks up the other, and
            // the loop ends at the first match because a line edit belongs to just one pair.
            const std::pair<QComboBox *, QComboBox *> pairs[] = {{cbDepartShortCity, cbDepartLongCity},
                                                                 {cbArrivalShortCity, cbArrivalLongCity},
                                                                 {cbPickUpCityCode, cbPickUpCityName},
                                                                 {cbDropOffCityCode, cbDropOffCityName}};
            for (const auto &[code, name] : pairs) {
                if (watched == code->lineEdit())
                    CityCodeToName(code, name);
                else if (watched == name->lineEdit())
                    CityNameToCode(code, name);
                else
                    continue;
                // Runs after the look-up, so both the code and the name of the pick-up city are
                // settled by then. Leaving either half leads here.
                if (code == cbPickUpCityCode)
                    m_places->afterPickUpCity();
                break;
            }
        }
    }
    // The event is not swallowed by the handling above; the base class decides, so the control
    // still gets its focus change in the usual way.
    return TfrBaseResSP::eventFilter(watched, event);
}

// The methods from here on only pass the call to m_places, so the owner and other pages can keep
// calling this page for them.
void TfrResSPGeneral::CityCodeToName(QComboBox *code, QComboBox *name) { m_places->CityCodeToName(code, name); }
void TfrResSPGeneral::CityNameToCode(QComboBox *code, QComboBox *name) { m_places->CityNameToCode(code, name); }
void TfrResSPGeneral::EnableStartEndDate() { m_places->EnableStartEndDate(); }
QComboBox *TfrResSPGeneral::EndCityCode() const { return m_places->EndCityCode(); }
QComboBox *TfrResSPGeneral::EndCityName() const { return m_places->EndCityName(); }
// Like StartDateEdit, this must return an edit for every category, even when none is chosen,
// because WriteFrameToData uses the result without a null test.
TVlDateEdit *TfrResSPGeneral::EndDateEdit() const { return m_places->EndDateEdit(); }
// May return null for a category without time edits, as may StartTimeEdit. Callers have to test
// for it; WriteFrameToData stores the plain dates when both are null.
TTimeEdit *TfrResSPGeneral::EndTimeEdit() const { return m_places->EndTimeEdit(); }
void TfrResSPGeneral::LoadCityLists() { m_places->LoadCityLists(); }
void TfrResSPGeneral::LookUpPartnerCity(QComboBox *left, QComboBox *partner, bool leftIsCode) { m_places->LookUpPartnerCity(left, partner, leftIsCode); }
QComboBox *TfrResSPGeneral::StartCityCode() const { return m_places->StartCityCode(); }
QComboBox *TfrResSPGeneral::StartCityName() const { return m_places->StartCityName(); }
TVlDateEdit *TfrResSPGeneral::StartDateEdit() const { return m_places->StartDateEdit(); }
TTimeEdit *TfrResSPGeneral::StartTimeEdit() const { return m_places->StartTimeEdit(); }
