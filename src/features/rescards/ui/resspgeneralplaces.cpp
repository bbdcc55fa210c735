// Where and when a provider's service starts and ends: the date, time and city fields of the
// provider's kind, and the city lists with their code and name pairs.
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

TVlDateEdit *TfrResSPGeneral::StartDateEdit() const
{
    const int category = GetProviderTravelCategoryNo();
    return category == Air || category == Rail ? dpDepartDate : dpStartDate;
}

TVlDateEdit *TfrResSPGeneral::EndDateEdit() const
{
    const int category = GetProviderTravelCategoryNo();
    return category == Air || category == Rail ? dpArrivalDate : dpEndDate;
}

TTimeEdit *TfrResSPGeneral::StartTimeEdit() const
{
    switch (GetProviderTravelCategoryNo()) {
    case Air:
    case Rail:
        return teDepartTime;
    case Hotel:
        return edCheckinTime;
    case Car:
    case Transportation:
        return tePickupTime;
    default:
        return nullptr;
    }
}

TTimeEdit *TfrResSPGeneral::EndTimeEdit() const
{
    switch (GetProviderTravelCategoryNo()) {
    case Air:
    case Rail:
        return teArrivalTime;
    case Hotel:
        return edCheckOutTime;
    case Car:
    case Transportation:
        return teDropoffTime;
    default:
        return nullptr;
    }
}

void TfrResSPGeneral::EnableStartEndDate()
{
    bool enabled = true;
    if (TdmRescardClient *module = ResData()) {
        DataSet &segments = module->cdsProvItin();
        if (segments.isActive() && segments.recordCount() > 1) {
            enabled = false;
        } else if (segments.isActive() && segments.recordCount() == 1) {
            segments.first();
            for (const ColumnName column : {RescardSegmentCols::STARTCITY, RescardSegmentCols::ENDCITY,
                                            RescardSegmentCols::STARTCITYNAME, RescardSegmentCols::ENDCITYNAME})
                enabled = enabled && segments.fieldByName(column).asString().isEmpty();
        }
    }
    dpStartDate->setEnabled(enabled && !ReadOnlyMode());
    dpEndDate->setEnabled(enabled && !ReadOnlyMode());
}

QComboBox *TfrResSPGeneral::StartCityCode() const
{
    if (m_currentDetailPanel == pAirRail)
        return cbDepartShortCity;
    return m_currentDetailPanel == pCar ? cbPickUpCityCode : nullptr;
}

QComboBox *TfrResSPGeneral::StartCityName() const
{
    if (m_currentDetailPanel == pAirRail)
        return cbDepartLongCity;
    return m_currentDetailPanel == pCar ? cbPickUpCityName : nullptr;
}

QComboBox *TfrResSPGeneral::EndCityCode() const
{
    if (m_currentDetailPanel == pAirRail)
        return cbArrivalShortCity;
    return m_currentDetailPanel == pCar ? cbDropOffCityCode : nullptr;
}

QComboBox *TfrResSPGeneral::EndCityName() const
{
    if (m_currentDetailPanel == pAirRail)
        return cbArrivalLongCity;
    return m_currentDetailPanel == pCar ? cbDropOffCityName : nullptr;
}

void TfrResSPGeneral::populatePair(QComboBox *code, QComboBox *name)
{
    TfmReservation *window = OwnerFrame() ? OwnerFrame()->ReservationForm() : nullptr;
    TdmCityClient *cities = window ? window->Context().cities : nullptr;
    if (!cities)
        return;
    LookupList codes;
    LookupList names;
    cities->PopulateCity(codes, names);
    for (auto [combo, list] : {std::pair{code, &codes}, std::pair{name, &names}}) {
        const QSignalBlocker quiet(combo);
        const QString text = combo->currentText();
        combo->clear();
        combo->addItems(list->texts());
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
}

void TfrResSPGeneral::LoadCityLists()
{
    m_insideCityNameCode = true;
    auto copyLists = [](QComboBox *from, QComboBox *to) {
        const QSignalBlocker quiet(to);
        const QString text = to->currentText();
        to->clear();
        for (int i = 0; i < from->count(); ++i)
            to->addItem(from->itemText(i));
        to->setCurrentIndex(-1);
        to->setEditText(text);
    };
    if (cbDepartShortCity->count() == 0 && cbDepartLongCity->count() == 0 && pAirRail->isVisibleTo(this)) {
        populatePair(cbDepartShortCity, cbDepartLongCity);
        copyLists(cbDepartShortCity, cbArrivalShortCity);
        copyLists(cbDepartLongCity, cbArrivalLongCity);
    }
    if (cbPickUpCityCode->count() == 0 && cbPickUpCityName->count() == 0 && pCar->isVisibleTo(this)) {
        populatePair(cbPickUpCityCode, cbPickUpCityName);
        copyLists(cbPickUpCityCode, cbDropOffCityCode);
        copyLists(cbPickUpCityName, cbDropOffCityName);
    }
}

void TfrResSPGeneral::CityCodeToName(QComboBox *code, QComboBox *name)
{
    LookUpPartnerCity(code, name, true);
}

void TfrResSPGeneral::CityNameToCode(QComboBox *code, QComboBox *name)
{
    LookUpPartnerCity(name, code, false);
}

void TfrResSPGeneral::LookUpPartnerCity(QComboBox *left, QComboBox *partner, bool leftIsCode)
{
    struct ResetFlags
    {
        TfrResSPGeneral *page;
        ~ResetFlags()
        {
            page->m_insideCityNameCode = false;
            page->m_cityNameCodeChanged = false;
        }
    } reset{this};
    const bool edited = m_insideCityNameCode && m_cityNameCodeChanged;
    if (!edited && !(partner->currentText().isEmpty() && !left->currentText().isEmpty()))
        return;
    TfmReservation *window = OwnerFrame() ? OwnerFrame()->ReservationForm() : nullptr;
    TdmCityClient *cities = window ? window->Context().cities : nullptr;
    if (!cities)
        return;
    // The code type follows the category's shown name: air codes for "Air", station codes for "Rail".
    const QString category = cbSPTravelCat->currentText();
    const QString type = category == Display_Travelcategory::TravelCategoryText(Air)    ? QStringLiteral("A")
                         : category == Display_Travelcategory::TravelCategoryText(Rail) ? QStringLiteral("R")
                                                                                         : QString();
    QStringList found;
    if (leftIsCode) {
        found = cities->CityNamesOfCode(left->currentText().trimmed(), type);
    } else if (const QString code = cities->LookUpCityCodeByCityName(left->currentText(), type).trimmed();
               !code.isEmpty()) {
        found << code;
    }
    QComboBox *code = leftIsCode ? left : partner;
    QComboBox *name = leftIsCode ? partner : left;
    if (found.size() == 1) {
        {
            const QSignalBlocker quiet(partner);
            ComboBoxFuncs::SetComboTextByItem(partner, found.first(), true);
        }
        SetRecordChanged(true);
    } else if (found.size() > 1) {
        // Several places share the entry: the partner offers exactly those and keeps a typed one among them.
        if (found.contains(partner->currentText().trimmed(), Qt::CaseInsensitive))
            return;
        const QSignalBlocker quiet(partner);
        partner->clear();
        partner->addItems(found);
        partner->setCurrentIndex(-1);
        partner->setEditText(QString());
        SetRecordChanged(true);
    } else {
        populatePair(code, name);
    }
}

void TfrResSPGeneral::afterPickUpCity()
{
    if (cbPickUpCityCode->currentText().isEmpty() && cbPickUpCityName->currentText().isEmpty())
        return;
    TfmReservation *window = OwnerFrame() ? OwnerFrame()->ReservationForm() : nullptr;
    if (window && window->Edition() == TCountryCodeType::Ver_Canada)
        window->frResGeneral()->DefaultRegionGST();
}
