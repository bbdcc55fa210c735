/*
 * Schema version 34: an activity keeps the SEQUENCE of the last calendar
 * e-mail sent for it (see 055_ical_sequence.sql); none was sent before.
 */
ALTER TABLE ACTIVITY ADD ICALSEQUENCE INTEGER;
