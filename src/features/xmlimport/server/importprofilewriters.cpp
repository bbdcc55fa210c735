/*
 * Hands each part of an imported profile to the writer that stores it and controls the transaction
 * those writers share. A child kind comes in through Write, which passes it with the read state to
 * the details, res card, travel history or activity writer. The writers work on the same run,
 * TdmXml and set of insert statements, and the read state carries the keys of rows already written
 * to the rows that link to them.
 */
#include "features/xmlimport/server/importprofilewriters.h"

#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmxml.h"

// The members are built in the order the header declares them, not in the order of this list.
// m_profileRow takes m_rows, m_resCards takes m_profileRow and m_travelHistory takes both of the
// latter, so the header must keep each one after those it is given.
ImportProfileWriters::ImportProfileWriters(XmlImport::ProfileRun &run, TdmXml &xml, TdmInserts &inserts,
                                           TdmUpdates &updates)
    : m_xml(xml)
    , m_inserts(inserts)
    , m_rows(run, xml, inserts)
    , m_profileRow(run, xml, inserts, updates, m_rows)
    , m_details(run, xml, inserts)
    , m_resCards(run, xml, inserts, m_profileRow)
    , m_travelHistory(run, xml, inserts, m_profileRow, m_resCards)
    , m_activities(run, xml, inserts)
{
}

void ImportProfileWriters::Write(XmlImport::ChildWrite write, XmlImport::ProfileReadState &state)
{
    using XmlImport::ChildWrite;
    // There is no default branch, so a kind without a case writes nothing and raises nothing.
    switch (write) {
    case ChildWrite::Passenger: return m_details.InsertPassenger(state);
    case ChildWrite::SpecialDate: return m_details.InsertSpecialDate(state);
    case ChildWrite::Card: return m_details.InsertCard(state);
    case ChildWrite::Group: return m_details.InsertGroup(state);
    case ChildWrite::ProfMoreField: return m_details.InsertProfMoreField(state);
    case ChildWrite::Marketing: return m_details.InsertProfileMarketing(state);
    case ChildWrite::ResCard: return m_resCards.AddResCard(state);
    case ChildWrite::ResCardBranch: return m_resCards.UpdateResCardBranch(state);
    case ChildWrite::ResCardAgent: return m_resCards.UpdateResCardAgent(state);
    case ChildWrite::ResCardPassenger: return m_resCards.AddResCardPassenger(state);
    case ChildWrite::Reservation: return m_resCards.AddReservation(state);
    case ChildWrite::ReservationVendor: return m_resCards.UpdateReservationVendor(state);
    case ChildWrite::ReservationPassenger: return m_resCards.AddReservationPassenger(state);
    case ChildWrite::Invoice: return m_travelHistory.InsertInvoice(state);
    case ChildWrite::InvoiceBranch: return m_travelHistory.UpdateInvoiceBranch(state);
    case ChildWrite::Booking: return m_travelHistory.InsertBooking(state);
    case ChildWrite::BookingVendor: return m_travelHistory.UpdateBookingVendor(state);
    case ChildWrite::BookingAgent: return m_travelHistory.InsertBookingAgent(state);
    case ChildWrite::Payment: return m_travelHistory.InsertPayment(state);
    case ChildWrite::Segment: return m_travelHistory.InsertSegment(state);
    case ChildWrite::Udid: return m_travelHistory.InsertUdid(state);
    case ChildWrite::Activity: return m_activities.InsertActivity(state);
    case ChildWrite::ActDateTime: return m_activities.InsertActDateTime(state);
    }
}

void ImportProfileWriters::StartTransaction()
{
    // ImportStatement gets its transaction from this same call; here the result is not needed.
    m_xml.Transaction();
}

void ImportProfileWriters::Commit()
{
    m_xml.Commit();
}

void ImportProfileWriters::Rollback()
{
    m_xml.Rollback();
}

void ImportProfileWriters::ResetInsertQueries()
{
    // The statements of the other parts are reset by their writers before each row.
    m_inserts.ResetProfile();
    m_inserts.ResetAddress();
    m_inserts.ResetAddrInstance();
    m_inserts.ResetCommunication();
}
