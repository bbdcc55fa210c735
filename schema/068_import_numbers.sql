/*
 * Invoice numbers are as wide as the branch counters they are handed out
 * from. Payments brought in by the XML import keep the sender's check number
 * in ALTCHECKNO ('-' followed by the sender's payment key), beside CHECKNO.
 */
ALTER TABLE INVOICE ALTER COLUMN INVOICENUMBER TYPE BIGINT;
ALTER TABLE PAYMENT ADD ALTCHECKNO VARCHAR(20);

/*
 * The agency's airline reporting (ARC) numbers: an imported invoice names
 * one of them by its number.
 */
CREATE TABLE ARCBRANCH (
    ARCNO                       BIGINT NOT NULL,
    NAME                        VARCHAR(40),
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_ARCBRANCH PRIMARY KEY (AGENCY_LINKNO, ARCNO)
);

GRANT ALL ON ARCBRANCH TO ROLE VELOR_USER;
