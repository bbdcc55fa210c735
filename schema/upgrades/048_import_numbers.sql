/*
 * Schema version 48: invoice numbers are as wide as the branch counters they
 * come from (BIGINT), payments keep the imported check number in ALTCHECKNO,
 * and the agency's ARC numbers get their table (see
 * 068_import_numbers.sql).
 */
ALTER TABLE INVOICE ALTER COLUMN INVOICENUMBER TYPE BIGINT;
ALTER TABLE PAYMENT ADD ALTCHECKNO VARCHAR(20);

CREATE TABLE ARCBRANCH (
    ARCNO                       BIGINT NOT NULL,
    NAME                        VARCHAR(40),
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_ARCBRANCH PRIMARY KEY (AGENCY_LINKNO, ARCNO)
);

GRANT ALL ON ARCBRANCH TO ROLE VELOR_USER;
