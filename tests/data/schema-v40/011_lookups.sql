/*
 * The agency's lookup lists: one category per list (courtesy titles,
 * countries of origin, reservation statuses, profile colours, ...) with the
 * items the editors offer. A category has a fixed number within its agency;
 * the program changes its description, maximum item length and free-text
 * flag, never adds or removes one. Items belong to their category and its
 * agency.
 * SQL dialect 3, character set UTF8.
 */

CREATE GENERATOR KSPLOOKUPITEMNO_GEN;

-- ISFREEFLOW 'Y': a field fed by the category also takes text that is not one of its items.
CREATE TABLE KSPLOOKUPCAT (
    KSPLOOKUPCATNO              BIGINT NOT NULL,
    DESCRIPTION                 VARCHAR(80),
    MAXLEN                      INTEGER,
    ISFREEFLOW                  CHAR(1) DEFAULT 'N',
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_KSPLOOKUPCAT PRIMARY KEY (KSPLOOKUPCATNO, AGENCY_LINKNO)
);

CREATE TABLE KSPLOOKUPITEM (
    KSPLOOKUPITEMNO             BIGINT NOT NULL,
    KSPLOOKUPCAT_LINKNO         BIGINT NOT NULL,
    ITEMVALUE                   VARCHAR(128),
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_KSPLOOKUPITEM PRIMARY KEY (KSPLOOKUPITEMNO, AGENCY_LINKNO),
    CONSTRAINT FK_KSPLOOKUPITEM_CAT FOREIGN KEY (KSPLOOKUPCAT_LINKNO, AGENCY_LINKNO)
        REFERENCES KSPLOOKUPCAT (KSPLOOKUPCATNO, AGENCY_LINKNO) ON DELETE CASCADE
);

GRANT ALL ON KSPLOOKUPCAT TO ROLE VELOR_USER;
GRANT ALL ON KSPLOOKUPITEM TO ROLE VELOR_USER;
