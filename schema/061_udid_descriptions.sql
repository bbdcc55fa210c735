/*
 * The descriptions of the user-defined booking fields (UDIDS.UDIDNO), one
 * row per field number and agency; printed before each value on reprints.
 */

CREATE TABLE UDIDDESC (
    UDIDNO                      BIGINT NOT NULL,
    DESCRIPTION                 VARCHAR(80),
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_UDIDDESC PRIMARY KEY (UDIDNO, AGENCY_LINKNO)
);

GRANT ALL ON UDIDDESC TO ROLE VELOR_USER;
