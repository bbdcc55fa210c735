#pragma once

#include <QString>

class ApolloPnrReader;
struct TPnrPassenger;
struct TPnrReservation;
struct TPnrResPassengerAmount;

/**
 * The stored fare quote of an Apollo/Galileo PNR read into the travelers'
 * amounts of the air reservations (taxes, commission, the quoted tickets),
 * the ticket document's numbers given to their travelers, and the service
 * fee tickets made into reservations of their own.
 */
class ApolloFareRecords
{
public:
    explicit ApolloFareRecords(ApolloPnrReader &reader) : m_reader(reader) {}

    void ParseFareQuote();
    void ApplyTicketNumbers();
    /// False when the agent cancelled a vendor choice.
    bool ParseServiceFeeTickets();

private:
    /// The quote's passenger amount without a ticket yet, for the name numbers; a new one when none.
    TPnrResPassengerAmount &quoteAmount(TPnrReservation &r, int lastNo, int firstNo, int absNo) const;
    TPnrPassenger *ticketPassenger(const QString &lastName, const QString &firstName, bool prefix) const;

    ApolloPnrReader &m_reader;
};
