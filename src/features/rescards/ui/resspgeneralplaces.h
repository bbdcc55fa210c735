#pragma once

class QComboBox;
class TTimeEdit;
class TVlDateEdit;

class TfrResSPGeneral;

/**
 * Where and when a provider's service starts and ends: the date, time and
 * city fields that the provider's kind shows, and the city lists with their
 * code and name pairs kept in step.
 */
class ResSPGeneralPlaces final
{
public:
    explicit ResSPGeneralPlaces(TfrResSPGeneral &window) : m_w(window) {}

    /// Leaving a city code or name combo: the partner follows.
    void CityCodeToName(QComboBox *code, QComboBox *name);
    void CityNameToCode(QComboBox *code, QComboBox *name);
    /// The dates are entered here unless the itinerary has cities.
    void EnableStartEndDate();
    QComboBox *EndCityCode() const;
    QComboBox *EndCityName() const;
    TVlDateEdit *EndDateEdit() const;
    TTimeEdit *EndTimeEdit() const;
    void LoadCityLists();
    /// The one look-up behind both: `left` was left, `partner` is the other combo of its pair.
    void LookUpPartnerCity(QComboBox *left, QComboBox *partner, bool leftIsCode);
    /// The start and end place combos (code, name) of the category; null without places.
    QComboBox *StartCityCode() const;
    QComboBox *StartCityName() const;
    /// The start and end date edits of the category (depart and arrival for Air and Rail).
    TVlDateEdit *StartDateEdit() const;
    /// The time combos of the category's start and end; null for categories without times.
    TTimeEdit *StartTimeEdit() const;
    void afterPickUpCity();
    void populatePair(QComboBox *code, QComboBox *name);

private:
    TfrResSPGeneral &m_w;
};
