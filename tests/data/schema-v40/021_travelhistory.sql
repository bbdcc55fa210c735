/*
 * Travel history: the sub-selects of a booking row and its filters look up
 * the booking's user-defined values and its first inside or outside agent by
 * the booking alone.
 * SQL dialect 3, character set UTF8.
 */

CREATE INDEX IX_UDIDS_BOOKING ON UDIDS (BOOKING_LINKNO, UDIDNO);
CREATE INDEX IX_AGENTBKG_BOOKING_STATUS ON AGENTBKG (BOOKING_LINKNO, AGENTSTATUS_LINKCODE);
CREATE INDEX IX_SEGMENTS_BOOKING_FLIGHT ON SEGMENTS (BOOKING_LINKNO, FLIGHTNO);
