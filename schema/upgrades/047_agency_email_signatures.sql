/*
 * Schema version 47: each agency keeps its own e-mail signatures (see
 * 067_agency_email_signatures.sql).
 *
 * The signatures stored so far were every agency's. Each now belongs to the
 * agency of a login that has it as default signature, else to the agency
 * with the lowest number, so that no login loses its default. The column is
 * filled after the preparation has added it; the preparation's default only
 * lets the NOT NULL hold for the rows already stored and is dropped again.
 */
ALTER TABLE EMAILSIGNATURES ADD AGENCY_LINKNO_UPGRADING BIGINT DEFAULT 0 NOT NULL;
COMMIT;
UPDATE EMAILSIGNATURES S SET AGENCY_LINKNO_UPGRADING = COALESCE(
    (SELECT MIN(U.AGENCY_LINKNO) FROM USERPROFILE U WHERE U.DEFAULTEMAILSIGNATURE = S.SIGNATURENO),
    (SELECT MIN(A.AGENCYNO) FROM AGENCY A),
    0);
ALTER TABLE EMAILSIGNATURES ALTER COLUMN AGENCY_LINKNO_UPGRADING TO AGENCY_LINKNO;
ALTER TABLE EMAILSIGNATURES ALTER COLUMN AGENCY_LINKNO DROP DEFAULT;
