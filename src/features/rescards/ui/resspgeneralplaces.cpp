// Where and when a provider's service starts and ends: the date, time and city fields of the
// provider's kind, and the city lists with their code and name pairs.
#include "features/rescards/ui/resspgeneralplaces.h"

#include "features/rescards/ui/tfrresspgeneral.h"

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

using namespace ProviderCategory;

// Air and rail have date fields of their own, while the other categories share one pair. Reading
// the field through this method keeps callers from using the pair that does not belong to the
// category.
TVlDateEdit *ResSPGeneralPlaces::StartDateEdit() const
{
    const int category = m_w.GetProviderTravelCategoryNo();
    return category == Air || category == Rail ? m_w.dpDepartDate : m_w.dpStartDate;
}

TVlDateEdit *ResSPGeneralPlaces::EndDateEdit() const
{
    const int category = m_w.GetProviderTravelCategoryNo();
    return category == Air || category == Rail ? m_w.dpArrivalDate : m_w.dpEndDate;
}

// Categories outside the listed ones have no time field and give null, so callers must test the
// result. EndTimeEdit follows the same grouping.
TTimeEdit *ResSPGeneralPlaces::StartTimeEdit() const
{
    switch (m_w.GetProviderTravelCategoryNo()) {
    case Air:
    case Rail:
        return m_w.teDepartTime;
    case Hotel:
        return m_w.edCheckinTime;
    case Car:
    case Transportation:
        return m_w.tePickupTime;
    default:
        return nullptr;
    }
}

TTimeEdit *ResSPGeneralPlaces::EndTimeEdit() const
{
    switch (m_w.GetProviderTravelCategoryNo()) {
    case Air:
    case Rail:
        return m_w.teArrivalTime;
    case Hotel:
        return m_w.edCheckOutTime;
    case Car:
    case Transportation:
        return m_w.teDropoffTime;
    default:
        return nullptr;
    }
}

// Decides whether the shared start and end dates may be typed. Two or more itinerary segments lock
// them; a single segment locks them as soon as one of its four city fields is filled; with no
// segment, or a closed dataset, they stay open.
void ResSPGeneralPlaces::EnableStartEndDate()
{
    bool enabled = true;
    if (TdmRescardClient *module = m_w.ResData()) {
        DataSet &segments = module->cdsProvItin();
        if (segments.isActive() && segments.recordCount() > 1) {
            enabled = false;
        } else if (segments.isActive() && segments.recordCount() == 1) {
            segments.first();
            // One filled field is enough: a segment with only an end city name already turns
            // enabled to false.
            for (const ColumnName column : {RescardSegmentCols::STARTCITY, RescardSegmentCols::ENDCITY,
                                            RescardSegmentCols::STARTCITYNAME, RescardSegmentCols::ENDCITYNAME})
                enabled = enabled && segments.fieldByName(column).asString().isEmpty();
        }
    }
    // Read-only mode wins over the segment test. Only the shared pair is set here; the air and
    // rail date fields are not touched.
    m_w.dpStartDate->setEnabled(enabled && !m_w.ReadOnlyMode());
    m_w.dpEndDate->setEnabled(enabled && !m_w.ReadOnlyMode());
}

// The choice follows the detail panel currently set, not the category as the date methods do.
// Panels other than air/rail and car have no city fields and give null, which also holds for the
// three methods below.
QComboBox *ResSPGeneralPlaces::StartCityCode() const
{
    if (m_w.m_currentDetailPanel == m_w.pAirRail)
        return m_w.cbDepartShortCity;
    return m_w.m_currentDetailPanel == m_w.pCar ? m_w.cbPickUpCityCode : nullptr;
}

QComboBox *ResSPGeneralPlaces::StartCityName() const
{
    if (m_w.m_currentDetailPanel == m_w.pAirRail)
        return m_w.cbDepartLongCity;
    return m_w.m_currentDetailPanel == m_w.pCar ? m_w.cbPickUpCityName : nullptr;
}

QComboBox *ResSPGeneralPlaces::EndCityCode() const
{
    if (m_w.m_currentDetailPanel == m_w.pAirRail)
        return m_w.cbArrivalShortCity;
    return m_w.m_currentDetailPanel == m_w.pCar ? m_w.cbDropOffCityCode : nullptr;
}

QComboBox *ResSPGeneralPlaces::EndCityName() const
{
    if (m_w.m_currentDetailPanel == m_w.pAirRail)
        return m_w.cbArrivalLongCity;
    return m_w.m_currentDetailPanel == m_w.pCar ? m_w.cbDropOffCityName : nullptr;
}

// Fills a code box and a name box with the full city lists and keeps whatever text each one shows.
// Without a reservation window or its city client both are left as they are.
void ResSPGeneralPlaces::populatePair(QComboBox *code, QComboBox *name)
{
    TfmReservation *window = m_w.OwnerFrame() ? m_w.OwnerFrame()->ReservationForm() : nullptr;
    TdmCityClient *cities = window ? window->Context().cities : nullptr;
    if (!cities)
        return;
    LookupList codes;
    LookupList names;
    cities->PopulateCity(codes, names);
    for (auto [combo, list] : {std::pair{code, &codes}, std::pair{name, &names}}) {
        // Signals are held back while the list is rebuilt, so the change handlers do not take the
        // refill for user input.
        const QSignalBlocker quiet(combo);
        const QString text = combo->currentText();
        combo->clear();
        combo->addItems(list->texts());
        // Adding items to an empty combo box can select the first one, and clearing the selection
        // empties the edit text. The saved text therefore has to be put back last.
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
}

// Fills the city lists when they are first needed. A pair is loaded only while both of its boxes
// are empty and its panel is shown, so later calls cost little; if no city client was available,
// the next call tries again.
void ResSPGeneralPlaces::LoadCityLists()
{
    // Together with m_cityNameCodeChanged this tells LookUpPartnerCity that the user edited a
    // city. The lookup clears both flags when it ends.
    m_w.m_insideCityNameCode = true;
    auto copyLists = [](QComboBox *from, QComboBox *to) {
        const QSignalBlocker quiet(to);
        const QString text = to->currentText();
        to->clear();
        for (int i = 0; i < from->count(); ++i)
            to->addItem(from->itemText(i));
        to->setCurrentIndex(-1);
        to->setEditText(text);
    };
    if (m_w.cbDepartShortCity->count() == 0 && m_w.cbDepartLongCity->count() == 0 && m_w.pAirRail->isVisibleTo(&m_w)) {
        populatePair(m_w.cbDepartShortCity, m_w.cbDepartLongCity);
        // The arrival boxes take their entries from the departure boxes instead of asking the city
        // client a second time, and keep their own text.
        copyLists(m_w.cbDepartShortCity, m_w.cbArrivalShortCity);
        copyLists(m_w.cbDepartLongCity, m_w.cbArrivalLongCity);
    }
    if (m_w.cbPickUpCityCode->count() == 0 && m_w.cbPickUpCityName->count() == 0 && m_w.pCar->isVisibleTo(&m_w)) {
        populatePair(m_w.cbPickUpCityCode, m_w.cbPickUpCityName);
        copyLists(m_w.cbPickUpCityCode, m_w.cbDropOffCityCode);
        copyLists(m_w.cbPickUpCityName, m_w.cbDropOffCityName);
    }
}

void ResSPGeneralPlaces::CityCodeToName(QComboBox *code, QComboBox *name)
{
    LookUpPartnerCity(code, name, true);
}

// The boxes are passed in swapped order: the name is the side looked up and the code is the
// partner to be filled.
void ResSPGeneralPlaces::CityNameToCode(QComboBox *code, QComboBox *name)
{
    LookUpPartnerCity(name, code, false);
}

// Fills one box of a code and name pair from the other. One match is entered, several are offered
// as a list, and none brings back the full lists.
void ResSPGeneralPlaces::LookUpPartnerCity(QComboBox *left, QComboBox *partner, bool leftIsCode)
{
    // The destructor clears both edit flags on each way out, the early returns included, so an old
    // edit cannot trigger a later lookup.
    struct ResetFlags
    {
        TfrResSPGeneral *page;
        ~ResetFlags()
        {
            page->m_insideCityNameCode = false;
            page->m_cityNameCodeChanged = false;
        }
    } reset{&m_w};
    // A lookup runs after a user's edit, or when the partner is empty and this side has text.
    // Otherwise a pair that is already filled would be looked up again without need.
    const bool edited = m_w.m_insideCityNameCode && m_w.m_cityNameCodeChanged;
    if (!edited && !(partner->currentText().isEmpty() && !left->currentText().isEmpty()))
        return;
    TfmReservation *window = m_w.OwnerFrame() ? m_w.OwnerFrame()->ReservationForm() : nullptr;
    TdmCityClient *cities = window ? window->Context().cities : nullptr;
    if (!cities)
        return;
    // The code type follows the category's shown name: air codes for "Air", station codes for "Rail".
    const QString category = m_w.cbSPTravelCat->currentText();
    // A category other than air or rail gives an empty type, as for a car's pick-up city.
    const QString type = category == Display_Travelcategory::TravelCategoryText(Air)    ? QStringLiteral("A")
                         : category == Display_Travelcategory::TravelCategoryText(Rail) ? QStringLiteral("R")
                                                                                         : QString();
    QStringList found;
    if (leftIsCode) {
        // One code can stand for several city names, so this direction may return a list. The
        // other direction yields one code at most, and an empty answer leaves the list empty.
        found = cities->CityNamesOfCode(left->currentText().trimmed(), type);
    } else if (const QString code = cities->LookUpCityCodeByCityName(left->currentText(), type).trimmed();
               !code.isEmpty()) {
        found << code;
    }
    QComboBox *code = leftIsCode ? left : partner;
    QComboBox *name = leftIsCode ? partner : left;
    if (found.size() == 1) {
        {
            // Held back so that filling the partner does not start a lookup in the opposite
            // direction.
            const QSignalBlocker quiet(partner);
            ComboBoxFuncs::SetComboTextByItem(partner, found.first(), true);
        }
        // Set by hand because the partner's own change signal was blocked.
        m_w.SetRecordChanged(true);
    } else if (found.size() > 1) {
        // Several places share the entry: the partner offers exactly those and keeps a typed one among them.
        if (found.contains(partner->currentText().trimmed(), Qt::CaseInsensitive))
            return;
        // Reached when the partner's text is not among the matches. The old text is dropped, and
        // the user has to choose from the list, which now holds only the matches.
        const QSignalBlocker quiet(partner);
        partner->clear();
        partner->addItems(found);
        partner->setCurrentIndex(-1);
        partner->setEditText(QString());
        m_w.SetRecordChanged(true);
    } else {
        // Both boxes get their full lists back, which also undoes an earlier narrowing to a few
        // matches. The typed texts stay, and the record is not marked as changed.
        populatePair(code, name);
    }
}

// Does nothing while both the code and the name are empty. Otherwise the Canadian edition has the
// general tab set its regional GST default; other editions need no step here.
void ResSPGeneralPlaces::afterPickUpCity()
{
    if (m_w.cbPickUpCityCode->currentText().isEmpty() && m_w.cbPickUpCityName->currentText().isEmpty())
        return;
    TfmReservation *window = m_w.OwnerFrame() ? m_w.OwnerFrame()->ReservationForm() : nullptr;
    if (window && window->Edition() == TCountryCodeType::Ver_Canada)
        window->frResGeneral()->DefaultRegionGST();
}
