/*
 * The SEQUENCE of the last calendar e-mail sent for a reminder (RFC 5546):
 * each send raises it, so a calendar program takes an update or a
 * cancellation as newer than what it holds. Null while none was sent.
 */
ALTER TABLE ACTIVITY ADD ICALSEQUENCE INTEGER;
