#pragma once

#include <QString>
#include <QTime>

#include <vector>

/// The default value of one res card more field for new res cards.
class TResMoreFieldDefault
{
public:
    TResMoreFieldDefault(int aFieldNo, const QString &aDefVal, bool aPrintInv);

    /// The res card more-field category.
    int FieldNo() const { return m_fieldNo; }
    /// The value a new res card's field starts with.
    const QString &DefVal() const { return m_defVal; }
    /// Whether that value prints on invoices.
    bool PrinInvVal() const { return m_printInvVal; }

private:
    int m_fieldNo = 0;
    QString m_defVal;
    bool m_printInvVal = false;
};

/// The more-field defaults, in the order they were loaded.
class TResMoreFieldDefaults
{
public:
    /// Appends a default; answers its index.
    int Add(int aFieldNo, const QString &aDefVal, bool aPrintInv);
    const TResMoreFieldDefault &GetItem(int Index) const;
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }

private:
    std::vector<TResMoreFieldDefault> m_items;
};

/**
 * The agency's defaults for new res cards and reservations, and the default
 * values of the res card more fields. One object lives as long as its client
 * module and is refilled in place by each load, so readers may keep it.
 * A fresh object holds the values ResetValues gives.
 */
class TNewRescardDefaults
{
public:
    TNewRescardDefaults() { ResetValues(); }

    /// The values of an agency that stored none (the more-field defaults emptied).
    void ResetValues();

    TResMoreFieldDefaults ResMoreField;
    /// Reservation cycle of a new res card.
    QString ResCycle;
    /// A new res card of a leisure profile takes all the profile's travelers.
    bool DefProfPass;
    /// The tab a res card opens on.
    int DefResTab;
    /// Booking status and travel category of a new reservation.
    int BookingStatus;
    int TravelCategory;
    /// Vendor and service-provider choices are filtered by the reservation's travel category.
    bool FilterVenProf;
    bool FilterProvProf;
    /// The service provider's name defaults to the vendor's.
    bool DefaultSPName;
    /// Reservations imported from a PNR default to invoiced outside this program.
    bool DefaultInvOutOfKSP;
    /// Print the provider's address on itineraries and invoices, per travel category.
    bool PrintItinAddrHotel;
    bool PrintItinAddrCar;
    bool PrintItinAddrIns;
    bool PrintItinAddrMisc;
    bool PrintItinAddrTour;
    bool PrintItinAddrTrans;
    /// Cruise itineraries print in date order.
    bool CruiseItinByDate;
    /// How itemized amounts print (ITEMIZEPRINTOPTION of new reservations).
    int ItemPrintOption;
    /// Open the supplier connection automatically for vendors that have one.
    bool AutoLaunchTidewire;
    /// New payment reminders have their alarm enabled, at PaymentReminderTime.
    bool CreatePaymentRemindersWithAlarms;
    QTime PaymentReminderTime;
    /// Payment reminders are made automatically for bookings from supplier connections and PNR imports.
    bool AutoReminderTWPNR;
    /// Home host of a new reservation.
    qint64 DefHostCode;
};
