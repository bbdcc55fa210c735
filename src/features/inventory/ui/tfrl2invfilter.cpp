/*
 * Builds the inventory filter tabs from tables of rows and carries their values between the
 * widgets and a TManagerQueryBuffer. One function per tab lists its rows; the constructor makes a
 * Line of each (caption, controls and perhaps an operator box), and saving, loading and clearing
 * walk those lines and switch on the row's Kind. At Level::Three the user picks the operators,
 * while otherwise a row's operator follows from whether a value was given. The travel category
 * decides the captions, and a row without a caption is hidden. An inventory pull fixes the
 * expiration criteria, which loading and clearing then leave alone.
 */
#include "features/inventory/ui/tfrl2invfilter.h"

#include "features/inventory/client/inventoryfilterbuffer.h"
#include "features/inventory/ui/invtimeofday.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/model/tabvalues.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/query/ui/tfrbasel3filter.h"
#include "platform/exception.h"
#include "ui/comboboxfuncs.h"
#include "ui/kspenviron.h"
#include "ui/manditoryfieldguifuncs.h"
#include "ui/hyperlabel.h"
#include "ui/opcombochecklist.h"
#include "ui/veloredits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTime>

using namespace Qt::StringLiterals;
using Kind = TfrL2InvFilter::Kind;
using Row = TfrL2InvFilter::Row;

namespace {

namespace Cat = InvCategory;

/// The same caption for every category.
std::function<QString(int)> always(const QString &caption)
{
    // The caption is captured by value because the function lives on in the Row after this call
    // has returned.
    return [caption](int) { return caption; };
}

/// The caption for the listed categories only.
std::function<QString(int)> only(const QString &caption, QList<int> categories)
{
    // An empty caption is the sign to hide a row, which PrepareCategory() acts on. Airline Code,
    // listed for Cat::Air alone, therefore disappears under Cat::Hotel.
    return [caption, categories](int category) { return categories.contains(category) ? caption : QString(); };
}

// The row builders are free functions and need a translation function that uses the class's
// context. Inside the members the class's own tr() is found first and hides this one.
QString tr(const char *text)
{
    return QCoreApplication::translate("TfrL2InvFilter", text);
}

// A row gives its caption function, its kind, the buffer name of its operator, the operator level
// 2 sets for a given value, the buffer names of its values and, where they differ, the names of
// the widgets. Group Name is stored as cbGrouping but edited in edGrouping. Where both name lists
// are present they must pair up one to one, since saving and loading use one index for both. The
// order here is the order on the form.
std::vector<Row> generalRows()
{
    // The default branch keeps the caption from being empty, so the category changes the wording
    // of this row but does not hide it.
    const auto providerName = [](int category) {
        switch (category) {
        case Cat::Air: return tr("Airline");
        case Cat::Cruise: return tr("Ship");
        case Cat::Hotel: return tr("Property");
        case Cat::Rail: return tr("Rail");
        default: return tr("Service Provider");
        }
    };
    return {
        {always(tr("Date Reserved")), Kind::DateRange, u"fbDateReserved"_s, foEqual,
         {u"deDateReservedFrom"_s, u"deDateReservedTo"_s}},
        {always(tr("Travel Category")), Kind::TravelCategory, {}, foNoOp, {u"cbInvTravCat"_s}},
        {always(tr("Vendor")), Kind::Vendor, {}, foNoOp, {u"vlVendor"_s}},
        {always(tr("Inventory ID")), Kind::Text, u"fbInventoryID"_s, foStartsWith, {u"edInventoryID"_s}},
        {always(tr("Description")), Kind::Text, u"fbDescription"_s, foStartsWith, {u"edDescription"_s}},
        {always(tr("Duration")), Kind::NumberRange, u"fbDuration"_s, foEqual,
         {u"edDurationFrom"_s, u"edDurationTo"_s}},
        {always(tr("Start Date")), Kind::DateRange, u"fbStartDate"_s, foEqual,
         {u"dpStartDateFrom"_s, u"dpStartDateTo"_s}},
        {always(tr("End Date")), Kind::DateRange, u"fbEndDate"_s, foEqual, {u"dpEndDateFrom"_s, u"dpEndDateTo"_s}},
        {always(tr("Utilization Date")), Kind::DateRange, u"fbUtilDate"_s, foEqual,
         {u"dpUtilDateFrom"_s, u"dpUtilDateTo"_s}},
        {always(tr("Expiration Date")), Kind::DateRange, u"fbExpireDate"_s, foEqual,
         {u"dpExpireFrom"_s, u"dpExpireTo"_s}},
        {always(tr("Include Expired Inventory")), Kind::Check, {}, foNoOp, {u"chNotExpired"_s},
         {u"chIncExpiredInv"_s}},
        {always(tr("Destination")), Kind::Text, u"fbRegion"_s, foStartsWith, {u"cbRegion"_s}},
        {always(tr("Region")), Kind::List, u"fbNewRegion"_s, foEqual, {u"cbNewRegion"_s}},
        {always(tr("Group Name")), Kind::List, u"fbGrouping"_s, foInAny, {u"cbGrouping"_s}, {u"edGrouping"_s}},
        {always(tr("Group ID")), Kind::Text, u"fbGroupID"_s, foStartsWith, {u"edGroupID"_s}},
        {only(tr("Airline Code"), {Cat::Air}), Kind::Text, u"fbServProvCode"_s, foStartsWith,
         {u"cbServProvCode"_s}},
        {providerName, Kind::Text, u"fbServProvName"_s, foStartsWith, {u"cbServProvName"_s}},
        {always(tr("Inventory Record #")), Kind::Whole, u"fbInventoryNo"_s, foEqual, {u"edInventoryNo"_s}},
    };
}

// Names such as fbStartDate and edDescription also occur on the general tab. They do not clash,
// because values are addressed together with TabBufferClass() and widgets are searched for below
// their own frame.
std::vector<Row> itineraryRows()
{
    // A category missing from a list loses the rows that use it. Cat::Rail keeps the start and end
    // rows but has no stop rows, and Cat::Miscellaneous, which is in neither list, shows nothing
    // on this tab.
    const QList<int> startEnd = {Cat::None, Cat::Air, Cat::Cruise, Cat::Hotel, Cat::Tour, Cat::Rail};
    const QList<int> stops = {Cat::None, Cat::Cruise, Cat::Hotel, Cat::Tour};
    const auto flightNo = [](int category) {
        if (category == Cat::Rail)
            return tr("Train No.");
        return category == Cat::None || category == Cat::Air ? tr("Flight No.") : QString();
    };
    return {
        {flightNo, Kind::Text, u"fbFlightNo"_s, foStartsWith, {u"edFilghtNo"_s}, {u"edFlightNo"_s}},
        {only(tr("Start City Code"), startEnd), Kind::Text, u"fbStartCityCode"_s, foStartsWith,
         {u"cbStartCityCode"_s}},
        {only(tr("Start City Name"), startEnd), Kind::Text, u"fbStartCity"_s, foStartsWith, {u"cbStartCity"_s}},
        {only(tr("Start Date"), startEnd), Kind::DateRange, u"fbStartDate"_s, foEqual,
         {u"dpStartDateFrom"_s, u"dpStartDateTo"_s}},
        {only(tr("End City Code"), startEnd), Kind::Text, u"fbEndCityCode"_s, foStartsWith, {u"cbEndCityCode"_s}},
        {only(tr("End City Name"), startEnd), Kind::Text, u"fbEndCity"_s, foStartsWith, {u"cbEndCity"_s}},
        {only(tr("End Date"), startEnd), Kind::DateRange, u"fbEndDate"_s, foEqual,
         {u"dpEndDateFrom"_s, u"dpEndDateTo"_s}},
        // The stop city filters the arrival city of the itinerary rows.
        {only(tr("Stop City Code"), stops), Kind::Text, u"fbArriveShortCity"_s, foStartsWith,
         {u"cbArrivalShortCity"_s}, {u"cbStopShortCity"_s}},
        {only(tr("Stop City Name"), stops), Kind::Text, u"fbArriveLongCity"_s, foStartsWith,
         {u"cbArrivalLongCity"_s}, {u"cbStopLongCity"_s}},
        {only(tr("Arrival Date"), stops), Kind::DateRange, u"fbArriveDate"_s, foEqual,
         {u"dpArrivalDateFrom"_s, u"dpArrivalDateTo"_s}},
        {only(tr("Description"), stops), Kind::Text, u"fbDescription"_s, foStartsWith, {u"edDescription"_s}},
    };
}

std::vector<Row> flightInfoRows()
{
    // Neither caption is empty, so on this tab the category changes wording only and all rows
    // stay.
    const auto railOr = [](const QString &other, const QString &rail) {
        return [other, rail](int category) { return category == Cat::Rail ? rail : other; };
    };
    return {
        {railOr(tr("Aircraft Type"), tr("Train Type")), Kind::Text, u"fbAircraftType"_s, foStartsWith,
         {u"cbAircraftType"_s}},
        {always(tr("Meal Service")), Kind::Text, u"fbMealService"_s, foStartsWith, {u"cbMealService"_s}},
        {railOr(tr("Flight Duration"), tr("Duration")), Kind::DurationRange, u"fbFlightDuration"_s, foEqual,
         {u"edFlightLengthFrom"_s, u"edFlightLengthTo"_s}},
        {always(tr("Check-in Time")), Kind::TimeRange, u"fbCheckInTime"_s, foEqual,
         {u"edCheckinTimeFrom"_s, u"edCheckinTimeTo"_s}},
        {always(tr("Segment Mileage")), Kind::NumberRange, u"fbSegmentMileage"_s, foEqual,
         {u"edSegMileFrom"_s, u"edSegMileTo"_s}},
        {railOr(tr("Air Locator"), tr("Locator")), Kind::Text, u"fbAirLocator"_s, foStartsWith,
         {u"edAirLocator"_s}},
        {always(tr("Number of Stops")), Kind::Whole, u"fbNumStops"_s, foEqual, {u"edNumStops"_s}},
        {always(tr("Miscellaneous")), Kind::Text, u"fbMisc"_s, foStartsWith, {u"edMisc"_s}},
    };
}

// Operator and widget names are put together from the second item of each pair: Zip gives fbZip
// and edZip. offerList() and makeCaption() look for edCity, edState and edZip by these exact
// names, so renaming an item here also takes away its suggestions and its link.
std::vector<Row> addressRows()
{
    std::vector<Row> rows;
    const QList<QPair<const char *, QString>> fields = {
        {"Address Line 1", u"Address1"_s}, {"Address Line 2", u"Address2"_s}, {"City", u"City"_s},
        {"State", u"State"_s},             {"Zip Code", u"Zip"_s},            {"Country", u"Country"_s},
        {"Phone", u"Phone"_s},             {"FAX", u"Fax"_s}};
    for (const auto &[caption, name] : fields)
        rows.push_back({always(tr(caption)), Kind::Text, u"fb"_s + name, foStartsWith, {u"ed"_s + name}});
    return rows;
}

// Allocated To exists only when synchronised is set, and it stands before Rate Code, so the row
// numbers of this tab vary. Code that needs the row has to look it up by name and cope with not
// finding it.
std::vector<Row> detailRows(bool synchronised)
{
    // One stored value, fbMisc, is captioned differently from category to category. Cruise falls
    // to the empty default, which hides the row, and shows Category and Deck instead.
    const auto misc = [](int category) {
        switch (category) {
        case Cat::None:
        case Cat::Rail: return tr("Misc (Class of Service)");
        case Cat::Air: return tr("Class of Service");
        case Cat::Hotel: return tr("Room Type");
        case Cat::Tour: return tr("Tour Name");
        default: return QString();
        }
    };
    std::vector<Row> rows = {
        {always(tr("Blocked")), Kind::NumberRange, u"fbQuantity"_s, foEqual,
         {u"edQuantityFrom"_s, u"edQuantityTo"_s}},
        {always(tr("Available")), Kind::NumberRange, u"fbAvail"_s, foEqual, {u"edAvailFrom"_s, u"edAvailTo"_s}},
        {always(tr("Any Available?")), Kind::AnyAvailable, {}, foNoOp, {u"cbAnyAvail"_s}},
        {always(tr("Sold")), Kind::NumberRange, u"fbSold"_s, foEqual, {u"edSoldFrom"_s, u"edSoldTo"_s}},
        {always(tr("Description")), Kind::Text, u"fbDesciption"_s, foStartsWith, {u"edDesciption"_s}},
        {misc, Kind::Text, u"fbMisc"_s, foStartsWith, {u"edMisc"_s}},
        {only(tr("Category"), {Cat::None, Cat::Cruise}), Kind::Text, u"fbCategory"_s, foStartsWith,
         {u"edCategory"_s}},
        {only(tr("Deck"), {Cat::None, Cat::Cruise}), Kind::Text, u"fbDeck"_s, foStartsWith, {u"edDeck"_s}},
        {always(tr("Price")), Kind::NumberRange, u"fbPrice"_s, foEqual, {u"dePriceFrom"_s, u"dePriceTo"_s}},
        {always(tr("Inventory Detail Record #")), Kind::Whole, u"fbInvenDtlNo"_s, foEqual, {u"edInvenDtlNo"_s}},
    };
    if (synchronised)
        rows.push_back(
            {always(tr("Allocated To")), Kind::AllocatedTo, u"fbAllocatedTo"_s, foEqual, {u"cbAllocatedTo"_s}});
    rows.push_back({always(tr("Rate Code")), Kind::Text, u"fbRateCode"_s, foStartsWith, {u"edRateCode"_s}});
    return rows;
}

/// The operators a level-2 tab never sets from its rows (their rows are not offered here).
QStringList unofferedOps(InvFilterTab tab)
{
    // SaveToBuffer() sets these to foNoOp at level 2, so that an operator left in the buffer
    // earlier does not survive where no row shows it. fbAllocatedTo is listed although
    // detailRows() may offer it; the caller skips it in that case.
    switch (tab) {
    case InvFilterTab::Itinerary:
        return {u"fbDepartShortCity"_s, u"fbDepartLongCity"_s, u"fbDepartDate"_s, u"fbDepartTerminal"_s,
                u"fbArriveTerminal"_s};
    case InvFilterTab::Details: return {u"fbAllocatedTo"_s};
    default: return {};
    }
}

// The text is read in the default locale first and in plain C notation if that fails. Text that
// neither can read comes out of the second attempt as 0, so "abc" counts as zero just as an empty
// box does.
bool isZeroText(const QString &text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    return text.trimmed().isEmpty() || (ok && value == 0) || (!ok && text.trimmed().toDouble() == 0);
}

// Zero and empty mean the same for a number criterion: "0" becomes no value. Other input is passed
// on as typed, trimmed but not converted.
QString numberText(const QString &text)
{
    return isZeroText(text) ? QString() : text.trimmed();
}

/// The operators a level-3 row offers, by the kind of its values.
TDataKind opKindOf(const Row &row)
{
    // Destination is declared as Text because its value is stored as one string, yet its box is a
    // checklist. It is therefore recognised by name, here and in isValueList(), and the two tests
    // have to stay in step.
    switch (row.kind) {
    case Kind::NumberRange:
    case Kind::DurationRange:
    case Kind::DateRange:
    case Kind::TimeRange: return dkRange;
    case Kind::Whole: return dkNumber;
    case Kind::List: return dkString3;
    case Kind::AllocatedTo: return dkLinkNo;
    default: return row.valueNames.first() == u"cbRegion" ? dkString3 : dkString;
    }
}

/// A value box that takes several values under the "Any" operators.
bool isValueList(const Row &row)
{
    // makeControl() creates a TOpComboCheckList exactly when this holds, and opChanged() and
    // LoadFromBuffer() cast the first control to that type without a further check. A new kind of
    // list row must be recognised here for both sides to agree.
    return row.kind == Kind::List || row.valueNames.first() == u"cbRegion";
}


/// The typed time of day as a fraction of a day; empty for no or an unreadable time.
QString dayFraction(const QString &text)
{
    // Six in the morning is 21600000 ms, and divided by 86400000 that gives 0.25. Midnight gives
    // "0", which is not empty and so counts as a given time. The text is upper-cased before
    // matching, so the case it is typed in does not matter.
    const QTime time = QTime::fromString(text.trimmed().toUpper(), InvTimeOfDay::Format);
    if (text.trimmed().isEmpty() || !time.isValid())
        return {};
    return QString::number(double(time.msecsSinceStartOfDay()) / 86400000.0, 'g', 15);
}

QString timeOfDay(const QString &fraction)
{
    bool ok = false;
    const double value = fraction.toDouble(&ok);
    if (fraction.trimmed().isEmpty() || !ok)
        return {};
    // The 0.5 rounds to the nearest millisecond before the cast cuts off the rest. Eight o'clock
    // is kept as 0.333333333333333, which multiplies to just under 28800000; without rounding it
    // would come back as a time in the minute before.
    return QTime(0, 0).addMSecs(int(value * 86400000.0 + 0.5)).toString(InvTimeOfDay::Format);
}

void setReadOnly(QWidget *control, bool readOnly)
{
    // The defaults, built once, stand in when KSPEnviron() returns null. A checklist has a
    // read-only state of its own, which is set in addition to the treatment given to all controls
    // below.
    static const TKSEnvironment defaults;
    const TKSEnvironment *environment = KSPEnviron();
    if (auto *list = qobject_cast<TOpComboCheckList *>(control))
        list->SetReadOnly(readOnly);
    ManditoryFieldGUIFuncs::SetControlReadOnly(control, readOnly, environment ? *environment : defaults);
}

} // namespace

void TfrL2InvFilter::offerList(QLineEdit *edit, const QString &name) const
{
    // The airline codes, the providers' names and the cities drop down under their edits as the user types.
    static const QStringList codes{u"cbStartCityCode"_s, u"cbEndCityCode"_s, u"cbStopShortCity"_s};
    static const QStringList names{u"cbStartCity"_s, u"cbEndCity"_s, u"cbStopLongCity"_s};
    QStringList entries;
    if (name == u"cbServProvCode")
        entries = m_lists.airCodes;
    else if (name == u"cbServProvName")
        for (const auto &[vendor, number] : m_lists.vendors)
            entries << vendor;
    else if (codes.contains(name))
        entries = m_lists.cityCodes;
    else if (names.contains(name))
        entries = m_lists.cityNames;
    else if (name == u"cbAircraftType")
        entries = m_lists.aircraftTypes;
    else if (name == u"cbMealService")
        entries = m_lists.mealServices;
    else if (name == u"edCity")
        entries = m_lists.addressCities;
    else if (name == u"edState")
        entries = m_lists.addressStates;
    else if (name == u"edZip")
        entries = m_lists.addressZips;
    // Returning here leaves an existing completer in place. listsMaintained() therefore removes
    // the old one before it calls, or a list that has become empty would go on offering its former
    // entries.
    if (entries.isEmpty())
        return;
    auto *completer = new QCompleter(entries, edit);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    edit->setCompleter(completer);
}

// The tab's number indexes the name tables and the group numbers here and the class names in
// TabBufferClass(). Their entries must keep the order of InvFilterTab, and a new tab needs an
// entry in each of them.
TfrL2InvFilter::TfrL2InvFilter(InvFilterTab tab, const InvFilterLists &lists, QWidget *parent, Level level)
    : TfrBaseFilter(parent)
    , m_tab(tab)
    , m_level(level)
    , m_lists(lists)
{
    static const char *const names[] = {"frL2InvFilterGen", "frL2InvFilterItin2", "frL2InvFilterFlightInfo",
                                        "frL2InvFilterAddress", "frL2InvFilterDetail"};
    static const char *const names3[] = {"frL3InvFilterGen", "frL3InvFilterItin2", "frL3InvFilterFlightInfo",
                                         "frL3InvFilterAddress", "frL3InvFilterDetail"};
    setObjectName(QLatin1String(level == Level::Three ? names3[int(tab)] : names[int(tab)]));
    m_form = new QFormLayout(this);
    std::vector<Row> rows;
    switch (tab) {
    case InvFilterTab::General: rows = generalRows(); break;
    case InvFilterTab::Itinerary: rows = itineraryRows(); break;
    case InvFilterTab::FlightInfo: rows = flightInfoRows(); break;
    case InvFilterTab::Address: rows = addressRows(); break;
    case InvFilterTab::Details: rows = detailRows(lists.syncGuidNo > 0); break;
    }
    for (const Row &row : rows)
        addRow(row);
    // Only the general tab has this box; on the others Edit() returns null and nothing is
    // connected. textChanged also fires for text set by code, so the destinations on offer follow
    // a loaded region as well as a typed one.
    if (QLineEdit *regions = Edit(u"cbNewRegion"_s))
        connect(regions, &QLineEdit::textChanged, this, &TfrL2InvFilter::FilterDestinationsByRegion);
    static const int groups[] = {21000, 22000, 23000, 24000, 25000};
    SetFrameGroupNo(groups[int(tab)]);
    // The labels are created without text. This gives them their first captions, and it has to
    // come after the rows are added because it goes through the finished lines.
    PrepareCategory(0);
}

// The level plays no part here: both levels address a value by the same class name together with
// its value name.
QString TfrL2InvFilter::TabBufferClass() const
{
    static const char *const classes[] = {"TInvGenTabBuffer", "TInvItinTabBuffer", "TInvFlightInfoTabBuffer",
                                          "TInvAddressTabBuffer", "TInvDetailTabBuffer"};
    return QLatin1String(classes[int(m_tab)]);
}

// Makes the widget for one value, so a range row calls it twice with different names. Items, masks
// and completers are set before the change signals are connected, which keeps the building of a
// box from marking the filter as changed. The object name given at the end is what Control() and
// listsMaintained() go by.
QWidget *TfrL2InvFilter::makeControl(const Row &row, const QString &name)
{
    QWidget *control = nullptr;
    switch (row.kind) {
    case Kind::DateRange: control = new TVlDateEdit(this); break;
    case Kind::TimeRange: {
        auto *combo = new QComboBox(this);
        combo->setEditable(true);
        combo->addItems(InvTimeOfDay::HalfHours());
        // Filling the box makes its first item current; -1 takes that back, so a new box shows no
        // time.
        combo->setCurrentIndex(-1);
        connect(combo, &QComboBox::currentTextChanged, this, &TfrL2InvFilter::MarkFilterChanged);
        control = combo;
        break;
    }
    case Kind::Check: {
        auto *box = new QCheckBox(this);
        connect(box, &QCheckBox::toggled, this, &TfrL2InvFilter::MarkFilterChanged);
        control = box;
        break;
    }
    case Kind::AnyAvailable: {
        auto *combo = new QComboBox(this);
        // The positions carry the meaning: the index itself is saved, and given() and
        // anyAvailableChanged() test it by number. Reordering the items would change what stored
        // filters say.
        combo->addItems({QString(), tr("Yes"), tr("No")});
        connect(combo, &QComboBox::currentIndexChanged, this, &TfrL2InvFilter::anyAvailableChanged);
        control = combo;
        break;
    }
    case Kind::TravelCategory: {
        auto *combo = new QComboBox(this);
        for (int category : {0, int(Cat::Air), int(Cat::Cruise), int(Cat::Hotel), int(Cat::Miscellaneous),
                             int(Cat::Rail), int(Cat::Tour)})
            combo->addItem(InventoryFilterBuffer::CategoryCaption(category), category);
        // TravelCategoryChanged is held back while a buffer is being loaded. The rows are not
        // relabelled here either; that takes a call of PrepareCategory().
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            MarkFilterChanged();
            if (!LoadingFrame())
                emit TravelCategoryChanged();
        });
        control = combo;
        break;
    }
    case Kind::Vendor: {
        auto *combo = new QComboBox(this);
        // Because text can be typed freely, the current index need not belong to what the box
        // shows, so saveLine() and VendorUnknown() find the item by its text. Item 0 is blank and
        // stands for no vendor.
        combo->setEditable(true);
        combo->addItem(QString(), qint64(0));
        for (const auto &[vendor, number] : m_lists.vendors)
            combo->addItem(vendor, number);
        combo->lineEdit()->setMaxLength(150);
        connect(combo, &QComboBox::currentTextChanged, this, &TfrL2InvFilter::MarkFilterChanged);
        control = combo;
        break;
    }
    case Kind::AllocatedTo: {
        auto *combo = new QComboBox(this);
        combo->addItem(QString(), qint64(0));
        for (const auto &[title, number] : m_lists.syncDatabases)
            combo->addItem(title, number);
        connect(combo, &QComboBox::currentIndexChanged, this, &TfrL2InvFilter::MarkFilterChanged);
        control = combo;
        break;
    }
    default: {
        QLineEdit *edit = nullptr;
        if (isValueList(row)) {
            auto *list = new TOpComboCheckList(this);
            LookupList items;
            // Regions are listed with their numbers, destinations and group names as text only.
            // The name tested is the widget's, so the group row arrives as edGrouping and takes
            // the groupNames side of the choice below.
            if (name == u"cbNewRegion") {
                for (const auto &[region, number] : m_lists.regions)
                    if (!region.isEmpty())
                        items.add(region, number);
            } else {
                for (const QString &entry : name == u"cbRegion" ? m_lists.destinations : m_lists.groupNames)
                    items.add(entry);
            }
            list->SetItems(items);
            edit = list;
        } else {
            edit = new QLineEdit(this);
            offerList(edit, name);
        }
        // Typed input can be neither negative nor above 2147483647, the largest signed 32-bit
        // number, so toLongLong() has room for it when the value is saved.
        if (row.kind == Kind::Whole)
            edit->setValidator(new QIntValidator(0, 2147483647, edit));
        // The mask takes two digits, a colon and two digits, with a space for a place not filled
        // in. durationText() relies on that space when it turns gaps into zeros.
        if (row.kind == Kind::DurationRange)
            edit->setInputMask(u"99:99;_"_s.replace(u'_', u' '));
        // textEdited fires for typing but not for setText(), so the bounds written by
        // anyAvailableChanged() do not come back through availableEdited() and reset the choice
        // that caused them.
        if (name == u"edAvailFrom" || name == u"edAvailTo")
            connect(edit, &QLineEdit::textEdited, this, &TfrL2InvFilter::availableEdited);
        connect(edit, &QLineEdit::textChanged, this, &TfrL2InvFilter::MarkFilterChanged);
        control = edit;
        break;
    }
    }
    control->setObjectName(name);
    return control;
}

// Adds one row to the form and one entry to m_lines, so that a line's index is also its row number
// in m_form. PrepareCategory() and RowShown() depend on this, and a form row added elsewhere would
// shift them.
void TfrL2InvFilter::addRow(const Row &row)
{
    Line line;
    line.row = row;
    const QStringList names = row.controlNames.isEmpty() ? row.valueNames : row.controlNames;
    auto *box = new QWidget(this);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // line.op stays null at level 2 and for rows without an operator name, which is why the other
    // methods test it before use.
    if (m_level == Level::Three && !row.opName.isEmpty()) {
        line.op = new TFieldOpBox(box);
        line.op->setObjectName(row.opName);
        line.op->SetDataKind(opKindOf(row));
        line.op->SetFieldOp(foNoOp);
        layout->addWidget(line.op);
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            layout->addWidget(new QLabel(tr("to"), box));
        QWidget *control = makeControl(row, names.at(i));
        // The control was created as a child of the frame and now moves into the row's box.
        // Control() still finds it, since findChild() searches all levels below the frame.
        control->setParent(box);
        layout->addWidget(control);
        line.controls << control;
    }
    line.label = makeCaption(names.first());
    line.label->setBuddy(line.controls.first());
    m_form->addRow(line.label, box);
    m_lines.push_back(std::move(line));
    if (TFieldOpBox *op = m_lines.back().op) {
        // The closure keeps an index and not a pointer, because the vector may move its elements
        // as more rows are added. Connecting after push_back() ensures that the entry exists by
        // the time the signal arrives.
        const size_t index = m_lines.size() - 1;
        connect(op, &QComboBox::currentIndexChanged, this, [this, index] { opChanged(m_lines.at(index)); });
    }
}

// A checklist is first adapted to the new operator; after that UpdateValueControls() decides
// whether the value may be edited.
void TfrL2InvFilter::opChanged(const Line &line)
{
    if (isValueList(line.row))
        TfrBaseL3Filter::UpdateValueBoxForOp(line.op, static_cast<TOpComboCheckList *>(line.controls.first()));
    MarkFilterChanged();
    UpdateValueControls();
}

// Locks the values of operators that take none and unlocks the rest. It covers all lines and not
// just a changed one, so it also serves after loading and clearing. At level 2 no line has an
// operator box and nothing happens.
void TfrL2InvFilter::UpdateValueControls()
{
    for (const Line &line : m_lines) {
        if (!line.op)
            continue;
        const bool locked = TfrBaseL3Filter::TakesNoValue(line.op->GetFieldOp());
        for (QWidget *control : line.controls)
            setReadOnly(control, locked);
    }
}

// The result is null at level 2, for an unknown name and for rows without an operator.
TFieldOpBox *TfrL2InvFilter::OpBox(const QString &opName) const
{
    for (const Line &line : m_lines)
        if (line.op && line.row.opName.compare(opName, Qt::CaseInsensitive) == 0)
            return line.op;
    return nullptr;
}

// Only captions and visibility change; a row that gets hidden keeps its value. The category is
// remembered so that SetFromInvPull() can run this again with the same one.
void TfrL2InvFilter::PrepareCategory(int category)
{
    m_category = category;
    for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i) {
        const Line &line = m_lines.at(size_t(i));
        const QString caption = line.row.caption(category);
        line.label->setText(caption);
        // In a pull both expiration rows are hidden whatever the category. They are recognised by
        // their first value name, which for the check box differs from the widget name
        // chIncExpiredInv.
        const bool pullHidden = m_fromInvPull && (line.row.valueNames.first() == u"dpExpireFrom"
                                                  || line.row.valueNames.first() == u"chNotExpired");
        m_form->setRowVisible(int(i), !caption.isEmpty() && !pullHidden);
    }
}

// Takes the buffer's value name or the widget's, in upper or lower case, so cbGrouping and
// edGrouping both lead to the group row. RowShown() works out the row number from the address, so
// the result has to point into m_lines and not at a copy.
const TfrL2InvFilter::Line *TfrL2InvFilter::lineOf(const QString &valueName) const
{
    for (const Line &line : m_lines) {
        const QStringList names = line.row.controlNames.isEmpty() ? line.row.valueNames : line.row.controlNames;
        if (names.contains(valueName, Qt::CaseInsensitive) || line.row.valueNames.contains(valueName, Qt::CaseInsensitive))
            return &line;
    }
    return nullptr;
}

// Unlike lineOf() this knows widget names only and is case-sensitive: cbGrouping finds nothing, as
// that widget is called edGrouping. Edit() and Combo() pass a null on, and they also give null for
// a widget of another type.
QWidget *TfrL2InvFilter::Control(const QString &valueName) const
{
    return findChild<QWidget *>(valueName);
}

QLabel *TfrL2InvFilter::makeCaption(const QString &controlName)
{
    // The numbers the program's list editor knows the lists by.
    static const QHash<QString, int> listBuffers{
        {u"cbRegion"_s, 20},        {u"edGrouping"_s, 43},  {u"cbStartCityCode"_s, 37}, {u"cbStartCity"_s, 37},
        {u"cbEndCityCode"_s, 37},   {u"cbEndCity"_s, 37},   {u"cbStopShortCity"_s, 37}, {u"cbStopLongCity"_s, 37},
        {u"cbAircraftType"_s, 28},  {u"cbMealService"_s, 29},   {u"edCity"_s, 2},           {u"edState"_s, 3},
        {u"edZip"_s, 4}};
    // value() gives 0 for a name that is not in the table, so 0 means a plain label and cannot
    // serve as a list number.
    const int buffer = listBuffers.value(controlName);
    if (buffer == 0)
        return new QLabel(this);
    auto *link = new THyperLabel(this);
    // The two-letter prefix is exchanged, so cbRegion gets the link hlRegion.
    link->setObjectName(u"hl"_s + controlName.mid(2));
    link->SetBufferID(buffer);
    if (m_lists.listController)
        link->SetMasterControler(m_lists.listController);
    link->SetOnMasterReturn([this, controlName](THyperLabel *, QStringList &) { listsMaintained(Control(controlName)); });
    return link;
}

void TfrL2InvFilter::listsMaintained(QWidget *focus)
{
    if (m_lists.reload) {
        InvFilterLists again = m_lists.reload();
        // The reloaded lists replace m_lists as a whole. Controller and reload function are
        // carried over by hand, so that the next return from the list editor can reload again
        // whether or not reload() fills them in.
        again.listController = m_lists.listController;
        again.reload = m_lists.reload;
        m_lists = std::move(again);
    }
    for (const Line &line : m_lines) {
        for (QWidget *control : line.controls) {
            if (control->objectName() == u"edGrouping") {
                LookupList groups;
                for (const QString &group : std::as_const(m_lists.groupNames))
                    groups.add(group);
                static_cast<TOpComboCheckList *>(control)->SetItems(groups);
            } else if (auto *edit = qobject_cast<QLineEdit *>(control); edit && !qobject_cast<TOpComboCheckList *>(control)) {
                // The line edit frees the completer it parents.
                edit->setCompleter(nullptr);
                offerList(edit, control->objectName());
            }
        }
    }
    // The destinations are not refreshed in the loop above because they depend on the regions
    // chosen. On tabs without these two boxes the call returns at once.
    FilterDestinationsByRegion();
    if (focus && focus->isEnabled())
        focus->setFocus();
}

void TfrL2InvFilter::FilterDestinationsByRegion()
{
    auto *destinations = qobject_cast<TOpComboCheckList *>(Control(u"cbRegion"_s));
    const QLineEdit *regions = Edit(u"cbNewRegion"_s);
    if (!destinations || !regions)
        return;
    LookupList offered;
    // Each name is turned into its region number, and the destinations carrying that number are
    // offered. A region numbered 3 brings in the entries of destinationsByRegion whose object is
    // 3. With no region named, all destinations are on offer.
    const QStringList named = TOpComboCheckList::ReadValueList(regions->text());
    if (named.isEmpty()) {
        for (const QString &destination : std::as_const(m_lists.destinations))
            offered.add(destination);
    }
    // A name that is no region adds nothing.
    for (const QString &name : named) {
        for (const auto &[region, regionNo] : m_lists.regions) {
            if (region != name)
                continue;
            for (const LookupList::Item &destination : m_lists.destinationsByRegion) {
                if (destination.object == regionNo)
                    offered.add(destination.text);
            }
        }
    }
    destinations->SetItems(offered);
}

QLineEdit *TfrL2InvFilter::Edit(const QString &valueName) const
{
    return qobject_cast<QLineEdit *>(Control(valueName));
}

QComboBox *TfrL2InvFilter::Combo(const QString &valueName) const
{
    return qobject_cast<QComboBox *>(Control(valueName));
}

bool TfrL2InvFilter::RowShown(const QString &valueName) const
{
    const Line *line = lineOf(valueName);
    if (!line)
        return false;
    const auto index = line - m_lines.data();
    return m_form->isRowVisible(int(index));
}

QString TfrL2InvFilter::RowCaption(const QString &valueName) const
{
    const Line *line = lineOf(valueName);
    return line ? line->label->text() : QString();
}

// displayText() keeps the gaps that text() drops, so the digits stay in their places: " 2:30"
// becomes "02:30".
QString TfrL2InvFilter::durationText(const QLineEdit &edit) const
{
    // The mask's blanks count as zeros; an untouched mask is no duration.
    QString text = edit.displayText();
    text.replace(u' ', u'0');
    return text == u"00:00" || text.isEmpty() ? QString() : text;
}

// Decides whether a row takes part in a level-2 filter: saveLine() sets the row's operator if this
// is true, and RefreshFieldOps() switches it off if not. For a range one bound is enough. Kinds
// that have no operator end in the default, and both callers ask only about rows with an operator
// name.
bool TfrL2InvFilter::given(const Line &line) const
{
    const auto edit = [&](int i) { return qobject_cast<QLineEdit *>(line.controls.value(i)); };
    const auto hasText = [&](int i) { return edit(i) && !edit(i)->text().trimmed().isEmpty(); };
    switch (line.row.kind) {
    case Kind::Text:
    case Kind::List: return hasText(0);
    case Kind::Whole: return edit(0) && edit(0)->text().toLongLong() != 0;
    case Kind::NumberRange: {
        const bool any = !numberText(edit(0)->text()).isEmpty() || !numberText(edit(1)->text()).isEmpty();
        // Choosing Yes under Any Available writes 1 into the lower bound. That 1 must not count as
        // a range the user entered, so the range applies only while the choice is blank.
        if (line.row.opName == u"fbAvail")
            return any && qobject_cast<QComboBox *>(Control(u"cbAnyAvail"_s))->currentIndex() <= 0;
        return any;
    }
    case Kind::DurationRange: return !durationText(*edit(0)).isEmpty() || !durationText(*edit(1)).isEmpty();
    case Kind::DateRange: return hasText(0) || hasText(1);
    case Kind::TimeRange: {
        const auto time = [&](int i) { return qobject_cast<QComboBox *>(line.controls.value(i)); };
        // The parsed time is tested, not the text, so an unreadable entry counts as none, in line
        // with the empty value saveLine() stores for it.
        return !dayFraction(time(0)->currentText()).isEmpty() || !dayFraction(time(1)->currentText()).isEmpty();
    }
    case Kind::AllocatedTo: {
        auto *combo = qobject_cast<QComboBox *>(line.controls.first());
        // isVisibleTo() tells whether the box would show if the frame did, so the answer is also
        // right while the tab is in the background. Index 0 is the blank entry.
        return combo->isVisibleTo(this) && combo->currentIndex() > 0;
    }
    default: return false;
    }
}

void TfrL2InvFilter::saveLine(const Line &line, TManagerQueryBuffer &buffer) const
{
    using namespace InventoryFilterBuffer;
    const QString tab = TabBufferClass();
    if (!line.row.opName.isEmpty()) {
        // Level 3 stores the operator the user picked, even foNoOp beside a filled value. Level 2
        // has nothing to pick and switches between the row's own operator and foNoOp.
        TFieldOperation &op = Get<TabValues::Op>(buffer, tab, line.row.opName).op;
        if (m_level == Level::Three)
            op = line.op ? line.op->GetFieldOp() : foNoOp;
        else
            op = given(line) ? line.row.op : foNoOp;
    }
    for (qsizetype i = 0; i < line.row.valueNames.size(); ++i) {
        // True means the value has been dealt with, and the switch below must not write it a
        // second time.
        if (m_level == Level::Three && saveLevel3Value(line, i, buffer))
            continue;
        const QString &name = line.row.valueNames.at(i);
        QWidget *control = line.controls.at(i);
        auto *edit = qobject_cast<QLineEdit *>(control);
        auto *combo = qobject_cast<QComboBox *>(control);
        switch (line.row.kind) {
        case Kind::Text: Get<TabValues::Text>(buffer, tab, name).text = edit->text().trimmed(); break;
        case Kind::TimeRange:
            Get<TabValues::Number>(buffer, tab, name).text = dayFraction(combo->currentText());
            break;
        case Kind::List: {
            auto &list = Get<TabValues::OpCombo>(buffer, tab, name);
            list.Reset();
            // "East, West" gives the two entries East and West. Only cbNewRegion entries get a
            // number, looked up by exact name; group names and names that are no region keep 0.
            for (const QString &entry : edit->text().split(u',', Qt::SkipEmptyParts)) {
                qint64 number = 0;
                for (const auto &[region, regionNo] : m_lists.regions) {
                    if (name == u"cbNewRegion" && region == entry.trimmed())
                        number = regionNo;
                }
                list.Add(entry.trimmed(), number);
            }
            break;
        }
        case Kind::Whole:
            // The field's type in the buffer decides the form. A Number takes text, with zero
            // stored as empty, while other fields go through SetWhole(), where an empty box
            // becomes 0. loadLine() makes the same distinction.
            if (dynamic_cast<TabValues::Number *>(Find(buffer, tab, name)))
                Get<TabValues::Number>(buffer, tab, name).text = numberText(edit->text());
            else
                SetWhole(buffer, tab, name, edit->text().toLongLong());
            break;
        case Kind::NumberRange: Get<TabValues::Number>(buffer, tab, name).text = numberText(edit->text()); break;
        case Kind::DurationRange: Get<TabValues::Text>(buffer, tab, name).text = durationText(*edit); break;
        case Kind::DateRange: {
            auto &date = Get<TabValues::Date>(buffer, tab, name);
            auto *dateEdit = static_cast<TVlDateEdit *>(control);
            const QString text = dateEdit->text().trimmed();
            // Text that starts with "=" is not read as a date but kept as typed, with day number
            // 0, and loadLine() puts it back as text. SetFromInvPull() writes such a value.
            if (text.startsWith(u'=')) {
                date.text = text;
                date.dayNumber = 0;
            } else {
                date.SetDate(text.isEmpty() ? QDate() : dateEdit->Date());
            }
            break;
        }
        case Kind::Check:
            Get<TabValues::Check>(buffer, tab, name).checked = static_cast<QCheckBox *>(control)->isChecked();
            break;
        case Kind::AnyAvailable: Get<TabValues::Index>(buffer, tab, name).value = qMax(0, combo->currentIndex()); break;
        case Kind::TravelCategory:
            SetWhole(buffer, tab, name, ChosenTravelCategory());
            break;
        case Kind::Vendor: {
            auto &vendor = Get<TabValues::RecordNo>(buffer, tab, name);
            // An index of 0 or less means blank text or a name that is not in the list, and both
            // reset the field. A mistyped vendor is therefore not stored; VendorUnknown() is how a
            // caller can notice it.
            const int index = ComboBoxFuncs::ItemNamedByText(combo);
            const qint64 number = index > 0 ? combo->itemData(index).toLongLong() : 0;
            if (number > 0) {
                vendor.recordNo = number;
                vendor.text = combo->itemText(index);
            } else {
                vendor.Reset();
            }
            break;
        }
        case Kind::AllocatedTo:
            // While the row is hidden the number in the buffer is left as it is, and not
            // overwritten with the blank entry's 0.
            if (combo->isVisibleTo(this) && combo->currentIndex() >= 0)
                SetWhole(buffer, tab, name, combo->currentData().toLongLong());
            break;
        }
    }
}

// At level 3 the operator is picked apart from the value, so an empty value has to be told from 0.
// Both fields handled here store -1 for empty, and loadLevel3Value() reads it back the same way.
bool TfrL2InvFilter::saveLevel3Value(const Line &line, qsizetype i, TManagerQueryBuffer &buffer) const
{
    using namespace InventoryFilterBuffer;
    const QString tab = TabBufferClass();
    const QString &name = line.row.valueNames.at(i);
    if (name == u"edInventoryNo") {
        // An empty record number is stored as -1: no record is numbered so.
        const QString text = static_cast<QLineEdit *>(line.controls.at(i))->text().trimmed();
        SetWhole(buffer, tab, name, text.isEmpty() ? -1 : text.toLongLong());
        return true;
    }
    if (line.row.kind == Kind::AllocatedTo) {
        auto *combo = static_cast<QComboBox *>(line.controls.at(i));
        SetWhole(buffer, tab, name, combo->currentIndex() <= 0 ? -1 : combo->currentData().toLongLong());
        return true;
    }
    return false;
}

void TfrL2InvFilter::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    for (const Line &line : m_lines)
        saveLine(line, buffer);
    // Level 3 leaves the criteria it offers no row for as the buffer's reset left them.
    if (m_level == Level::Three)
        return;
    for (const QString &op : unofferedOps(m_tab)) {
        // When the Allocated To row exists, saveLine() has just stored its operator, which must
        // not be wiped here.
        if (m_tab == InvFilterTab::Details && lineOf(u"cbAllocatedTo"_s))
            continue;
        InventoryFilterBuffer::Get<TabValues::Op>(buffer, TabBufferClass(), op).op = foNoOp;
    }
}

void TfrL2InvFilter::loadLine(const Line &line, TManagerQueryBuffer &buffer)
{
    using namespace InventoryFilterBuffer;
    const QString tab = TabBufferClass();
    // The operator goes in before the values, because loadLevel3Value() looks at this box to
    // decide whether the record number is shown.
    if (line.op)
        line.op->SetFieldOp(Get<TabValues::Op>(buffer, tab, line.row.opName).op);
    for (qsizetype i = 0; i < line.row.valueNames.size(); ++i) {
        if (m_level == Level::Three && loadLevel3Value(line, i, buffer))
            continue;
        const QString &name = line.row.valueNames.at(i);
        QWidget *control = line.controls.at(i);
        auto *edit = qobject_cast<QLineEdit *>(control);
        auto *combo = qobject_cast<QComboBox *>(control);
        switch (line.row.kind) {
        case Kind::Text:
        case Kind::DurationRange: edit->setText(Get<TabValues::Text>(buffer, tab, name).text); break;
        case Kind::TimeRange: {
            const QString time = timeOfDay(Get<TabValues::Number>(buffer, tab, name).text);
            // A time that is not among the items gives index -1, which empties the box, so the
            // text has to be set afterwards. In the other order it would be lost.
            combo->setCurrentIndex(combo->findText(time));
            combo->setEditText(time);
            break;
        }
        case Kind::List: edit->setText(Get<TabValues::OpCombo>(buffer, tab, name).Text()); break;
        case Kind::Whole:
            if (dynamic_cast<TabValues::Number *>(Find(buffer, tab, name)))
                edit->setText(numberText(Get<TabValues::Number>(buffer, tab, name).text));
            else
                edit->setText(Whole(buffer, tab, name) > 0 ? QString::number(Whole(buffer, tab, name)) : QString());
            break;
        case Kind::NumberRange: edit->setText(numberText(Get<TabValues::Number>(buffer, tab, name).text)); break;
        case Kind::DateRange: {
            // The "=" set by SetFromInvPull() has to survive loading, as the hidden row gives the
            // user no way to enter it again. The upper bound dpExpireTo is loaded as usual.
            if (m_fromInvPull && name == u"dpExpireFrom")
                break;
            const auto &date = Get<TabValues::Date>(buffer, tab, name);
            auto *dateEdit = static_cast<TVlDateEdit *>(control);
            if (date.text.startsWith(u'='))
                dateEdit->setText(date.text);
            else
                dateEdit->SetDate(date.DateValue());
            break;
        }
        case Kind::Check:
            if (!m_fromInvPull)
                static_cast<QCheckBox *>(control)->setChecked(Get<TabValues::Check>(buffer, tab, name).checked);
            break;
        case Kind::AnyAvailable: combo->setCurrentIndex(Get<TabValues::Index>(buffer, tab, name).value); break;
        case Kind::TravelCategory:
        {
            // A buffer without a category (reset, or the blank item stored) shows none chosen.
            const qint64 category = Whole(buffer, tab, name);
            combo->setCurrentIndex(category >= 1 ? combo->findData(int(category)) : -1);
            break;
        }
        case Kind::Vendor: {
            const auto &vendor = Get<TabValues::RecordNo>(buffer, tab, name);
            // findData() gives -1 for a vendor that is not in the list; qMax() below turns that
            // into the blank item 0.
            const int index = vendor.recordNo > 0 ? combo->findData(vendor.recordNo) : 0;
            combo->setCurrentIndex(qMax(0, index));
            break;
        }
        case Kind::AllocatedTo:
            combo->setCurrentIndex(qMax(0, combo->findData(Whole(buffer, tab, name))));
            break;
        }
    }
}

bool TfrL2InvFilter::loadLevel3Value(const Line &line, qsizetype i, TManagerQueryBuffer &buffer)
{
    using namespace InventoryFilterBuffer;
    const QString tab = TabBufferClass();
    const QString &name = line.row.valueNames.at(i);
    if (name == u"edInventoryNo") {
        const qint64 number = Whole(buffer, tab, name);
        // Zero is shown here, unlike in loadLine(). Only -1 or an operator box on foNoOp leaves
        // the edit empty.
        const bool shown = number != -1 && line.op && line.op->GetFieldOp() != foNoOp;
        static_cast<QLineEdit *>(line.controls.at(i))->setText(shown ? QString::number(number) : QString());
        return true;
    }
    if (line.row.kind == Kind::AllocatedTo) {
        auto *combo = static_cast<QComboBox *>(line.controls.at(i));
        const qint64 number = Whole(buffer, tab, name);
        if (!combo->isVisibleTo(this) || number < 0) {
            combo->setCurrentIndex(-1);
            return true;
        }
        // A stored number that is not in the list ends the loading with an exception, where level
        // 2 would fall back to the blank entry. The lines after this one are then not loaded, so
        // callers must be ready for it.
        const int index = combo->findData(number);
        if (index < 0)
            throw Exception(u"Cannot find SYNCDBGUIDNO="_s + QString::number(number)
                            + u" for ALLOCATED TO Field filter"_s);
        combo->setCurrentIndex(index);
        return true;
    }
    return false;
}

void TfrL2InvFilter::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    const LoadingScope loading(*this);
    for (const Line &line : m_lines)
        loadLine(line, buffer);
    if (m_level == Level::Three) {
        // An operator box signals only when its index changes. Lines whose operator was the same
        // before loading have not been through opChanged(), so all checklists are brought into
        // step here.
        for (const Line &line : m_lines)
            if (line.op && isValueList(line.row))
                TfrBaseL3Filter::UpdateValueBoxForOp(line.op,
                                                     static_cast<TOpComboCheckList *>(line.controls.first()));
        UpdateValueControls();
    }
}

void TfrL2InvFilter::clearLine(const Line &line)
{
    // Checklists are line edits too and are emptied by the first branch. The travel category and
    // the times go to -1, with nothing chosen; the other combos go to 0, their blank entry.
    for (QWidget *control : line.controls) {
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->clear();
        else if (auto *box = qobject_cast<QCheckBox *>(control))
            box->setChecked(false);
        else if (auto *combo = qobject_cast<QComboBox *>(control))
            combo->setCurrentIndex(line.row.kind == Kind::TravelCategory || line.row.kind == Kind::TimeRange ? -1 : 0);
    }
    if (line.op)
        line.op->SetFieldOp(foNoOp);
    // Text typed into the vendor box is erased as well, so VendorUnknown() answers false after a
    // clear.
    if (line.row.kind == Kind::Vendor)
        qobject_cast<QComboBox *>(line.controls.first())->setEditText(QString());
}

void TfrL2InvFilter::ClearFrame()
{
    TfrBaseFilter::ClearFrame();
    for (const Line &line : m_lines) {
        // The criteria fixed by a pull outlast a clear. Testing for Kind::Check is enough for the
        // second one, as the expired inventory row is the only one of that kind in the tables
        // above.
        if (m_fromInvPull && (line.row.valueNames.first() == u"dpExpireFrom" || line.row.kind == Kind::Check))
            continue;
        clearLine(line);
    }
    UpdateValueControls();
}

// Gives -1 when nothing is chosen or the tab has no such box, and 0 for the first item.
int TfrL2InvFilter::ChosenTravelCategory() const
{
    QComboBox *combo = Combo(u"cbInvTravCat"_s);
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : -1;
}

// A category that is not among the items leaves the box with nothing chosen, since findData() then
// gives -1.
void TfrL2InvFilter::ChooseTravelCategory(int category)
{
    if (QComboBox *combo = Combo(u"cbInvTravCat"_s))
        combo->setCurrentIndex(combo->findData(category));
}

// An empty box is not an unknown vendor but no vendor, so it answers false, as do tabs without the
// box.
bool TfrL2InvFilter::VendorUnknown() const
{
    QComboBox *combo = Combo(u"vlVendor"_s);
    if (!combo || combo->currentText().trimmed().isEmpty())
        return false;
    return ComboBoxFuncs::ItemNamedByText(combo) <= 0;
}

// A number of 0 or less, or one that is not in the list, selects the blank item.
void TfrL2InvFilter::SetVendorNo(qint64 vendorNo)
{
    if (QComboBox *combo = Combo(u"vlVendor"_s))
        combo->setCurrentIndex(qMax(0, vendorNo > 0 ? combo->findData(vendorNo) : 0));
}

// The two values are set before the rows are hidden; from then on loadLine() and ClearFrame() skip
// them because of m_fromInvPull. Tabs other than the general one have neither widget and only
// refresh their captions.
void TfrL2InvFilter::SetFromInvPull(bool fromPull)
{
    m_fromInvPull = fromPull;
    if (fromPull) {
        if (QLineEdit *from = Edit(u"dpExpireFrom"_s))
            from->setText(u"="_s);
        if (auto *box = findChild<QCheckBox *>(u"chIncExpiredInv"_s))
            box->setChecked(false);
    }
    PrepareCategory(m_category);
}

// Yes is entered as available from 1 upwards, and No empties both bounds. Index 0 leaves them
// alone, which availableEdited() needs: it sets that index while the user is typing a bound.
void TfrL2InvFilter::anyAvailableChanged(int index)
{
    const LoadingScope loading(*this);
    QLineEdit *from = Edit(u"edAvailFrom"_s);
    QLineEdit *to = Edit(u"edAvailTo"_s);
    if (index == 1) {
        from->setText(u"1"_s);
        to->clear();
    } else if (index == 2) {
        from->clear();
        to->clear();
    }
}

// A typed bound and the Any Available choice exclude each other, so typing 5 sets the choice back
// to blank. Typing 0 or emptying the box leaves the choice as it is.
void TfrL2InvFilter::availableEdited(const QString &text)
{
    if (!LoadingFrame() && !isZeroText(text)) {
        if (QComboBox *any = Combo(u"cbAnyAvail"_s)) {
            const LoadingScope loading(*this);
            any->setCurrentIndex(0);
        }
    }
}

// Only switches operators off, for rows without a value. An operator the buffer already holds for
// a filled row stays as it is, and the values are not touched.
void TfrL2InvFilter::RefreshFieldOps(TManagerQueryBuffer &buffer)
{
    const LoadingScope loading(*this);
    for (const Line &line : m_lines) {
        if (!line.row.opName.isEmpty() && !given(line))
            InventoryFilterBuffer::Get<TabValues::Op>(buffer, TabBufferClass(), line.row.opName).op = foNoOp;
    }
}

// A number that is not in the list selects the blank entry, and tabs without the row ignore the
// call. Disabling the box does not take it out of the filter, because given() and saveLine() ask
// whether it is visible, not whether it is enabled.
void TfrL2InvFilter::SetAllocatedTo(qint64 databaseNo, bool enabled)
{
    if (QComboBox *combo = Combo(u"cbAllocatedTo"_s)) {
        combo->setCurrentIndex(qMax(0, combo->findData(databaseNo)));
        combo->setEnabled(enabled);
    }
}
