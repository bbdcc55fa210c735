#pragma once

#include <QString>

#include <functional>

class TRescardMoreFieldsCats;
class TdmRescardClient;
struct TPnrRescard;
struct TPnrReservation;

/**
 * Lands a booking read from a reservation system, a supplier session or
 * group inventory (the PNR res card model) in a res card, without a window.
 *
 * Write() puts the booking into the res card the module holds: the remarks
 * and record locator of its header, its user-defined fields, its travelers
 * (a traveler of the same name is the res card's, any case) and its
 * reservations (one the booking rewrites is overwritten in place), with the
 * reminders of new reservations when the agency wants them. Nothing is saved;
 * a window that holds the module shows what it answers.
 *
 * Save() is the whole trip in one call: it opens res card `RescardNo` (or a
 * new one for -1), writes the booking and saves everything in one apply, that
 * is one server call and one transaction, and answers the saved res card.
 */
class RescardBookingService final
{
public:
    struct Options
    {
        /// Every res card traveler goes on each reservation; off when the importer names each reservation's own.
        bool EveryTravelerOnEachReservation = true;
        /// The agent matched the imported travelers with the res card's (agency setting 2100).
        bool TravelersMatched = false;
        /// A new reservation counts as made by a supplier connection.
        bool SupplierBooking = false;
        /// The categories of the res card's user-defined fields; a booking's field without one is left out.
        const TRescardMoreFieldsCats *MoreFieldCats = nullptr;
        /// The res card is new (never saved): its reminders are created as a new res card's.
        bool NewRescard = false;
        /// The login the reminders are created for.
        QString LoginName;
        /// Payment reminders for each reservation when the agency's defaults ask for them.
        bool Reminders = true;
        /// The booking's remarks, record locator and user-defined fields go into the res card.
        bool Header = true;
        /**
         * The booking rewrites the reservation the module's cursor is on (a
         * reservation editor's read-back); the res card row is left as it is.
         */
        bool IntoCurrentReservation = false;
        /// A reservation the booking rewrites is looked for even while the res card has none.
        bool AlwaysLookForRewritten = false;
        /// Called for each reservation after the one it rewrites was looked for, just before it is written.
        std::function<void(TPnrReservation &)> BeforeWrite;
    };

    /// What a landing answers.
    struct Landed
    {
        /// The res card's key (for a saved res card, the key it was saved under).
        qint64 RescardNo = 0;
        /// How many reservations the booking added (the others rewrote reservations of the res card).
        int AddedReservations = 0;
        /// What had to be cut to fit the res card's fields ("Some texts ... were cut: ..."); empty when nothing.
        QString CutNotice;
    };

    explicit RescardBookingService(TdmRescardClient &card) : m_card(card) {}

    /// Writes `booking` into the res card the module holds; nothing is saved.
    Landed Write(TPnrRescard &booking, const Options &options);
    /**
     * Opens res card `RescardNo` (-1: a new one), writes `booking` into it and
     * saves it in one apply; the module then holds the saved res card.
     */
    Landed Save(TPnrRescard &booking, qint64 RescardNo, Options options);

private:
    void writeHeader(const TPnrRescard &booking);
    void writeUdids(const TPnrRescard &booking, const TRescardMoreFieldsCats *categories);

    TdmRescardClient &m_card;
};
