#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class DataSet;

/// Travel categories of preferences and preferred vendors (TRAVELCATEGORY_LINKNO).
namespace TravelCategoryNo {
inline constexpr int Air = 1;
inline constexpr int Hotel = 2;
inline constexpr int Car = 3;
inline constexpr int Cruise = 4;
inline constexpr int Tour = 5;
} // namespace TravelCategoryNo

/**
 * A traveler's preference of one kind, held in memory while the travel
 * preferences tab edits it. Setters store only a changed value; those of the
 * category texts trim leading and trailing blanks.
 *
 * A preference names the columns it is stored under (categoryColumns()):
 * the same names in the traveler's PASSENGER row and in a PASPREFVENDOR row,
 * except for Special, whose PASSENGER column each kind names itself
 * (generalSpecialColumn()); vendor rows keep it in SPECIAL.
 */
class TVendorTravelPref
{
public:
    TVendorTravelPref() = default;
    virtual ~TVendorTravelPref() = default;
    TVendorTravelPref(const TVendorTravelPref &) = delete;
    TVendorTravelPref &operator=(const TVendorTravelPref &) = delete;

    QString Special() const { return m_special; }
    void SetSpecial(const QString &value);

    /// Copies Special and, from a preference of the same class, the category's own values.
    virtual void CopyFrom(const TVendorTravelPref &Pref);

    /// A text or integer value of the preference and the column it is stored under.
    struct TextColumn
    {
        const char *column;
        std::function<QString()> get;
        std::function<void(const QString &)> set;
    };
    struct IntegerColumn
    {
        const char *column;
        std::function<int()> get;
        std::function<void(int)> set;
    };
    /// The category's own values with their columns (Special not among them).
    virtual void categoryColumns(QList<TextColumn> &texts, QList<IntegerColumn> &integers);
    /// The PASSENGER column of Special.
    virtual QString generalSpecialColumn() const = 0;

private:
    QString m_special;
};

/// Smoking and special services: the general section, stored only in the traveler's row.
class TGeneralTravelPref : public TVendorTravelPref
{
public:
    /// "U" not stated, "X" smoking, "N" non-smoking.
    QString Smoking() const { return m_smoking; }
    void SetSmoking(const QString &value);

    void CopyFrom(const TVendorTravelPref &Pref) override;
    void categoryColumns(QList<TextColumn> &texts, QList<IntegerColumn> &integers) override;
    QString generalSpecialColumn() const override { return QStringLiteral("SPECIALSERVICES"); }

private:
    QString m_smoking = QStringLiteral("U");
};

/**
 * A preference of one travel category: the traveler's general one for the
 * category, or one for a vendor (ProfileNo above 0) with its desirability
 * from -2 "Do Not Use" to 2 "Very Favorable".
 */
class TVendorTravelCatTravelPref : public TVendorTravelPref
{
public:
    int Desirability() const { return m_desirability; }
    void SetDesirability(int value);
    qint64 ProfileNo() const { return m_profileNo; }
    void SetProfileNo(qint64 value);
    QString ProfileName() const { return m_profileName; }
    void SetProfileName(const QString &value);
    int TravelCategory() const { return GetTravelCategory(); }

protected:
    virtual int GetTravelCategory() const = 0;

private:
    int m_desirability = 0;
    qint64 m_profileNo = 0;
    QString m_profileName;
};

class TAirVendorTravelPref : public TVendorTravelCatTravelPref
{
public:
    QString AirCraft() const { return m_airCraft; }
    void SetAirCraft(const QString &value);
    QString Meal() const { return m_meal; }
    void SetMeal(const QString &value);
    QString MealCode() const { return m_mealCode; }
    void SetMealCode(const QString &value);
    /// Radio-group values: -1 "Unknown", 0 "No Preference", then the further choices.
    int ClassOfService() const { return m_classOfService; }
    void SetClassOfService(int value);
    int Seat() const { return m_seat; }
    void SetSeat(int value);

    void CopyFrom(const TVendorTravelPref &Pref) override;
    void categoryColumns(QList<TextColumn> &texts, QList<IntegerColumn> &integers) override;
    QString generalSpecialColumn() const override { return QStringLiteral("AIRSPECIAL"); }

protected:
    int GetTravelCategory() const override { return TravelCategoryNo::Air; }

private:
    QString m_airCraft;
    QString m_meal;
    QString m_mealCode;
    int m_classOfService = -1;
    int m_seat = -1;
};

class THotelVendorTravelPref : public TVendorTravelCatTravelPref
{
public:
    QString RoomLocation() const { return m_roomLocation; }
    void SetRoomLocation(const QString &value);
    QString Bedding() const { return m_bedding; }
    void SetBedding(const QString &value);

    void CopyFrom(const TVendorTravelPref &Pref) override;
    void categoryColumns(QList<TextColumn> &texts, QList<IntegerColumn> &integers) override;
    QString generalSpecialColumn() const override { return QStringLiteral("HTLSPECIAL"); }

protected:
    int GetTravelCategory() const override { return TravelCategoryNo::Hotel; }

private:
    QString m_roomLocation;
    QString m_bedding;
};

class TCarVendorTravelPref : public TVendorTravelCatTravelPref
{
public:
    int CarType() const { return m_carType; }
    void SetCarType(int value);

    void CopyFrom(const TVendorTravelPref &Pref) override;
    void categoryColumns(QList<TextColumn> &texts, QList<IntegerColumn> &integers) override;
    QString generalSpecialColumn() const override { return QStringLiteral("CARSPECIAL"); }

protected:
    int GetTravelCategory() const override { return TravelCategoryNo::Car; }

private:
    int m_carType = -1;
};

class TCruiseVendorTravelPref : public TVendorTravelCatTravelPref
{
public:
    QString Dining() const { return m_dining; }
    void SetDining(const QString &value);
    QString ShipSize() const { return m_shipSize; }
    void SetShipSize(const QString &value);
    QString ShipName() const { return m_shipName; }
    void SetShipName(const QString &value);
    QString DepartPort() const { return m_departPort; }
    void SetDepartPort(const QString &value);

    void CopyFrom(const TVendorTravelPref &Pref) override;
    void categoryColumns(QList<TextColumn> &texts, QList<IntegerColumn> &integers) override;
    QString generalSpecialColumn() const override { return QStringLiteral("CRUISESPECIAL"); }

protected:
    int GetTravelCategory() const override { return TravelCategoryNo::Cruise; }

private:
    QString m_dining;
    QString m_shipSize;
    QString m_shipName;
    QString m_departPort;
};

class TTourVendorTravelPref : public TVendorTravelCatTravelPref
{
public:
    int Escorted() const { return m_escorted; }
    void SetEscorted(int value);

    void CopyFrom(const TVendorTravelPref &Pref) override;
    void categoryColumns(QList<TextColumn> &texts, QList<IntegerColumn> &integers) override;
    QString generalSpecialColumn() const override { return QStringLiteral("TOURSPECIAL"); }

protected:
    int GetTravelCategory() const override { return TravelCategoryNo::Tour; }

private:
    int m_escorted = -1;
};

/**
 * Moves preferences between objects and the rows of a traveler: the
 * general ones in the PASSENGER row, the vendor ones in the traveler's
 * PASPREFVENDOR rows (nested under the traveler row). Rows are only changed
 * in the datasets; the traveler's save stores them.
 *
 * Every column is written by the same rules: an empty text clears it, a text
 * is written only when it differs from the column's; an integer below its
 * lower bound (-1 for radio-group values, none for DESIRABILITY) clears it,
 * another is written only when it differs. A row whose values all stay as
 * they are is therefore not changed at all.
 */
namespace TravelPrefStorage {

/// A new empty preference of the category's class; nullptr for a number outside 1 to 5.
std::unique_ptr<TVendorTravelCatTravelPref> createForCategory(int category);

/// Takes every non-null column of the traveler row into `pref`; null columns leave its defaults.
void readGeneral(const DataSet &passenger, TVendorTravelPref &pref);
/// Writes the general preferences of every object into the traveler row (edit and post).
void writeGeneral(DataSet &passenger, const std::vector<TVendorTravelPref *> &prefs);

/**
 * The traveler's vendor preferences of categories 1 to 5 in vendor-name
 * order (the cursor gets the case-insensitive index NAME_IDX on NAME); rows
 * of other categories are left out.
 */
std::vector<std::unique_ptr<TVendorTravelCatTravelPref>> readVendors(DataSet &vendors);
/**
 * Writes each vendor preference as a fresh row: a row of the same traveler,
 * vendor and category is deleted, then a row appended with every value.
 */
void writeVendors(DataSet &vendors, qint64 passengerNo, const std::vector<TVendorTravelCatTravelPref *> &prefs);
/**
 * Deletes the rows of the `deleted` preferences (oldest first) unless one of
 * `remaining` holds the same vendor in the same category again.
 */
void writeDeletedVendors(DataSet &vendors, qint64 passengerNo,
                         const std::vector<TVendorTravelCatTravelPref *> &deleted,
                         const std::vector<TVendorTravelCatTravelPref *> &remaining);

} // namespace TravelPrefStorage
