/*
 * Declares the panels of the travel preferences, one for each section. They all derive from
 * TfrBasePreferences and override the same pair, LoadFromPref to take values from a
 * TVendorTravelPref and WriteToPref to put them into one, so that a caller can handle the sections
 * alike. Their controls are public pointers that start out null. The air panel goes further: it
 * reloads its own combos, filters events and keeps two lookup lists to pair meal names with meal
 * codes.
 */
#pragma once

#include "features/profiles/ui/tfrbasepreferences.h"

#include "util/lookuplist.h"

class QComboBox;
class QPlainTextEdit;

/// Air preferences: aircraft, meal name and code, special options, class of service and seat.
class TfrTravPrefAirFrame : public TfrBasePreferences
{
    Q_OBJECT

public:
    explicit TfrTravPrefAirFrame(QWidget *parent = nullptr);

    // The record is const here, so loading a section can't alter it; changes go through
    // WriteToPref.
    void LoadFromPref(const TVendorTravelPref &pref) override;
    void WriteToPref(TVendorTravelPref &pref) override;

    QComboBox *cbAircraftType = nullptr;
    QComboBox *cbMealType = nullptr;
    QComboBox *cbMealCode = nullptr;
    QComboBox *cbAirSpecial = nullptr;
    TPrefRadioGroup *rgClassOfService = nullptr;
    TPrefRadioGroup *rgSeatPref = nullptr;

protected:
    void ReloadCombo(QComboBox *combo) override;
    // Qt calls this only for objects the filter was installed on, before they handle the event
    // themselves; returning true keeps the event from them.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Leaving one meal box with an item chosen chooses the other box's item of the same meal.
    void matchMeal(QComboBox *from, const LookupList &fromList, QComboBox *to, const LookupList &toList);

    // The lists are kept beside the combos because matchMeal needs both, the list of the box being
    // left and the list of the box to set.
    LookupList m_meals;
    LookupList m_mealCodes;
};

class TfrTravPrefCarFrame : public TfrBasePreferences
{
    Q_OBJECT

public:
    explicit TfrTravPrefCarFrame(QWidget *parent = nullptr);

    void LoadFromPref(const TVendorTravelPref &pref) override;
    void WriteToPref(TVendorTravelPref &pref) override;

    QComboBox *cbCarSpecial = nullptr;
    TPrefRadioGroup *rgCarTypes = nullptr;
};

class TfrTravPrefCruiseFrame : public TfrBasePreferences
{
    Q_OBJECT

public:
    explicit TfrTravPrefCruiseFrame(QWidget *parent = nullptr);

    void LoadFromPref(const TVendorTravelPref &pref) override;
    void WriteToPref(TVendorTravelPref &pref) override;

    QComboBox *cbDiningPrefs = nullptr;
    QComboBox *cbShipSize = nullptr;
    QComboBox *cbShipName = nullptr;
    QComboBox *cbDeparturePort = nullptr;
    QComboBox *cbCruiseSpecial = nullptr;
};

class TfrTravPrefHotelFrame : public TfrBasePreferences
{
    Q_OBJECT

public:
    explicit TfrTravPrefHotelFrame(QWidget *parent = nullptr);

    void LoadFromPref(const TVendorTravelPref &pref) override;
    void WriteToPref(TVendorTravelPref &pref) override;

    QComboBox *cbBeddingType = nullptr;
    QComboBox *cbRoomLocation = nullptr;
    QComboBox *cbHotelSpecial = nullptr;
};

class TfrTravPrefTourFrame : public TfrBasePreferences
{
    Q_OBJECT

public:
    explicit TfrTravPrefTourFrame(QWidget *parent = nullptr);

    void LoadFromPref(const TVendorTravelPref &pref) override;
    void WriteToPref(TVendorTravelPref &pref) override;

    QComboBox *cbTourSpecial = nullptr;
    TPrefRadioGroup *rgTourEscorted = nullptr;
};

/// The general section: smoking and the special-services memo.
class TfrTravPrefGeneralFrame : public TfrBasePreferences
{
    Q_OBJECT

public:
    explicit TfrTravPrefGeneralFrame(QWidget *parent = nullptr);

    void LoadFromPref(const TVendorTravelPref &pref) override;
    void WriteToPref(TVendorTravelPref &pref) override;

    TPrefRadioGroup *rgSmoking = nullptr;
    QPlainTextEdit *mmSpecialServices = nullptr;
};
