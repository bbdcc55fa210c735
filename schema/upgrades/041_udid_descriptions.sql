/*
 * Schema version 41: the descriptions of the user-defined booking fields
 * (see 061_udid_descriptions.sql).
 */

CREATE TABLE UDIDDESC (
    UDIDNO                      BIGINT NOT NULL,
    DESCRIPTION                 VARCHAR(80),
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_UDIDDESC PRIMARY KEY (UDIDNO, AGENCY_LINKNO)
);

GRANT ALL ON UDIDDESC TO ROLE VELOR_USER;
