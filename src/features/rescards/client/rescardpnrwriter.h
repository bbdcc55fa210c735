#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

class DataSet;
class TdmRescardClient;

/**
 * Writes a booking (the PNR res card model) read from a reservation system or
 * a supplier session into the res card its module holds: traveler by
 * traveler, then reservation by reservation; nothing is saved here.
 */
class RescardPnrWriter final
{
public:
    explicit RescardPnrWriter(TdmRescardClient &card);
    Q_DISABLE_COPY_MOVE(RescardPnrWriter)

    /// Appends a name-only res card traveler for `P` and stores its key in P.PassNo.
    void WritePNRPassengers(struct TPnrPassenger &P);
    /// Gives each passenger the key of the res card traveler it is (`RescardTravelerMatch`); others keep theirs.
    void AssignPassengerNumber(class TPnrPassengerList &P);
    /// Writes the value of user-defined field `ResCardMFCatNo` of the res card; the row stays in edit state.
    void WritePNRUdid(int ResCardMFCatNo, const struct TPnrUdid &U);
    /**
     * With `OverwriteRes`, looks for the reservation the booking rewrites (same
     * vendor, travel category, confirmation number and record locator, and no
     * group-inventory link): found, it sets R.IsReservationExisted and R.Bookmark
     * and stays on it; else the cursor goes back to the reservation current before.
     */
    void CheckPNRReservationExist(struct TPnrReservation &R, bool OverwriteRes);
    /**
     * Writes reservation `R` with its travelers, itemized amounts and providers
     * into the reservation at R.Bookmark (when R.IsReservationExisted or
     * `FromResvtn`) or into a new one, and answers whether a new one was
     * appended. `P` carries the res card traveler keys; `DefResPass` puts
     * every passenger on the reservation; `TWBooking` marks a new reservation as
     * made by a supplier connection. An invoiced reservation issued through ARC
     * keeps its amounts and travelers. `ProfileNo` is not read.
     */
    bool WritePNRReservation(struct TPnrReservation &R, class TPnrPassengerList &P, int ProfileNo, bool DefResPass,
                             bool FromResvtn, bool TWBooking, class TdmNewRescardDefaultClient &dmNewRescardDefaults);
    /// Writes the current reservation row (in insert or edit state) as a cancelled reservation and posts it.
    void UpdateVAXStatus(qint64 RescardNo, qint64 ResvtnNo, qint64 VendorNo, const QString &VendorName,
                         const QDateTime &ResDate);
    /// The rate of tax on commission (hundredths of a percent): the agency's rate on first use, then the last set.
    int GetDefaultCommGSTRate();
    /// Sets the default rate for `R` by the Canadian regional rule.
    void CalcDefaultCommGSTRate(const struct TPnrReservation &R);
    /// The regional tax look-ups of the Canadian rule (not owned; null: no regional rate).
    void SetGstRegionRates(const class GstRegionRates *rates) { m_gstRegionRates = rates; }
    const class GstRegionRates *GstRates() const { return m_gstRegionRates; }
    /**
     * What was cut since the last call, one line a field ("CONFIRMATIONNUMBER was cut to 20 characters."):
     * a booking's text longer than the res card's field is cut to the field's size, never refused, and the
     * window that imports it tells the agent so.
     */
    QStringList TakeCutTexts();


private:
    TdmRescardClient &m_card;
    /// Writes `value` into the field, cut to its size and noted when longer.
    void setText(DataSet &row, QStringView column, const QString &value);
    bool reservationLinkedToInventory();
    int writePnrTravelers(const struct TPnrReservation &R, const class TPnrPassengerList &P, bool DefResPass,
                          bool gstFlag);
    void writePnrProvider(const struct TPnrReservation &R, const struct TPnrProvider &V,
                          const class TPnrPassengerList &P, bool DefResPass, const class TNewRescardDefaults &defaults);

    int m_defaultCommGSTRate = 0;
    bool m_defaultCommGSTRateFetched = false;
    const class GstRegionRates *m_gstRegionRates = nullptr;
    QStringList m_cutTexts;
};
