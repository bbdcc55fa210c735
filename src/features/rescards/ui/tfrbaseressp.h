#pragma once

#include "ui/tfrbaserecord.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>

class DataSet;
class TdmRescardClient;
class TfrReservationSP;

/// The travel categories a service provider is of (TRAVELCATEGORY_LINKNO).
namespace ProviderCategory {
enum Value : int { Air = 1, Hotel = 2, Car = 3, Cruise = 4, Tour = 5, Rail = 6, Transportation = 7, Insurance = 8,
                   ServiceFee = 9, Miscellaneous = 10 };
} // namespace ProviderCategory

/// The day the program's date-times count from: a time alone is kept on it.
inline const QDate ProviderDayZero{1899, 12, 30};

/// A date-time after day zero (a date, or a time alone on day zero); null is none.
bool ProviderDateIsSet(const QDateTime &value);
/// The list text of a provider or segment date-time: empty, the time alone, or date and time.
QString ProviderDateTimeText(const QDateTime &value);

/**
 * A page of the service-provider area: it edits the provider row the area's
 * list stands on (cdsResvtnProv of the reservation window's res card module).
 */
class TfrBaseResSP : public TfrBaseRecord
{
    Q_OBJECT

public:
    explicit TfrBaseResSP(QWidget *parent = nullptr);

    TfrReservationSP *OwnerFrame() const;
    /// The area's res card module; null without an owning area.
    TdmRescardClient *ResData() const;
    /// The provider dataset; null without a module.
    DataSet *Providers() const;
    qint64 ProviderNo() const;

    using TfrBaseRecord::DoOnCreateFrame;
    /// Places the page: `sender` is the owning area.
    virtual void DoOnCreateFrame(QWidget *sender);

private:
    QPointer<TfrReservationSP> m_ownerFrame;
};

/// A dataset save point a page holds for the area; -1 when none is held.
class ProviderSavePoint
{
public:
    void Set(DataSet *dataSet);
    void Clear() { m_point = -1; }
    bool IsHeld() const { return m_point >= 0; }
    int Point() const { return m_point; }
    void Adopt(int point) { m_point = point; }
    /// Goes back to the save point when one is held (or when forced: to the
    /// beginning of the level when none is held).
    void Restore(DataSet *dataSet, bool force);

private:
    int m_point = -1;
};
