/*
 * Each agency keeps its own e-mail signatures: the program lists, inserts
 * and changes only the rows of the session's agency.
 * (upgrades/047_agency_email_signatures.sql gives an older database the column.)
 */
ALTER TABLE EMAILSIGNATURES ADD AGENCY_LINKNO BIGINT NOT NULL;
