/*
 * The invoice window reads what earlier invoices took of a reservation, of
 * one ticket of it, and a client's open vouchers: bookings by reservation
 * and ticket, invoices by client, type and pay status.
 */

CREATE INDEX IX_BOOKING_RESERVATION_TICKET ON BOOKING (RESERVATION_LINKNO, STARTINGTICKETNO);
CREATE INDEX IX_INVOICE_CLIENT_TYPE_STATUS ON INVOICE (CLIENT_LINKNO, INVOICETYPE_LINKCODE, PAYSTATUS_LINKCODE);
