/*
 * Branches: the branch row with its invoice and ticket counters, its one row
 * of print defaults per document kind, the page and report headers and
 * footers of printed documents (agency-wide or per branch), and the invoices,
 * whose branch tells that a branch is in use.
 * SQL dialect 3, character set UTF8.
 *
 * A branch number is chosen by the program (the lowest free one from 0) and
 * is unique within its agency only: every agency has its own branch 0, so
 * the branch key and every link to a branch go with AGENCY_LINKNO.
 */

CREATE GENERATOR ITININVDEFNO_GEN;
CREATE GENERATOR HEADERFOOTERNO_GEN;
CREATE GENERATOR INVOICENO_GENERATOR;

/*
 * One office of the agency. The counters hold the next number to hand out;
 * TICKETNO is kept as text. GSTRATE and QSTRATE are the branch's tax rates,
 * exact to four decimals.
 */
CREATE TABLE BRANCH (
    BRANCHNO                    BIGINT NOT NULL,
    ADDRESS                     VARCHAR(50),
    CITYSTZIP                   VARCHAR(50),
    ARCNO                       BIGINT,
    PSEUDOCITY                  VARCHAR(5),
    GLBRANCH_LINKNO             BIGINT,
    BANK_LINKNO                 BIGINT,
    BANKCCMERCHANT_LINKNO       BIGINT,
    BANKEFT_LINKNO              BIGINT,
    SALESINVOICENEXTNO          BIGINT,
    REFUNDINVOICENEXTNO         BIGINT,
    ADJUSTMENTINVOICENEXTNO     BIGINT,
    VOUCHERINVOICENEXTNO        BIGINT,
    SPOILEDINVOICENEXTNO        BIGINT,
    KSPINVOICENEXTNO            BIGINT,
    KSPREFUNDINVOICENEXTNO      BIGINT,
    TICKETNO                    VARCHAR(10),
    NAME                        VARCHAR(40),
    BRANCHID                    VARCHAR(12),
    PHONE                       VARCHAR(40),
    FAX                         VARCHAR(40),
    EMAIL                       VARCHAR(40),
    WEBSITE                     VARCHAR(128),
    MAILMERGEID                 VARCHAR(255),
    BRANCHCODE                  VARCHAR(12),
    MISC1                       VARCHAR(20),
    MISC2                       VARCHAR(20),
    SALESINVOICEMAXNO           BIGINT,
    DEFAULTPRINTINVONLY         CHAR(1),
    DEFAULTITININVTEXTFORMAT    CHAR(1),
    DEFAULTINVINCLDSUM          CHAR(1),
    DEFAULTINVPREVBEFPRINT      CHAR(1),
    DEFAULTINVPRINTSPGRAPHICS   CHAR(1),
    GSTRATE                     NUMERIC(18,4),
    QSTRATE                     NUMERIC(18,4),
    ISACTIVE                    CHAR(1),
    SORTNO                      BIGINT,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_BRANCH PRIMARY KEY (AGENCY_LINKNO, BRANCHNO)
);

/*
 * The print defaults of one branch, exactly one row per branch; the branch
 * list joins it, so a branch without it is not listed. Per document kind
 * (INV invoice, ITIN itinerary, TRIPSTMT trip statement, RCPT receipt,
 * TRIPPROP trip proposal) three USEGLOBAL flags make the document take the
 * agency-wide header/footer, remarks or settings instead of the branch's.
 * The row goes with its branch.
 */
CREATE TABLE ITININVDEFAULTS (
    ITININVDEFNO                BIGINT NOT NULL,
    BRANCH_LINKNO               BIGINT NOT NULL,
    AGENCY_LINKNO               BIGINT NOT NULL,
    INVUSEGLOBALHEADER          CHAR(1),
    INVUSEGLOBALREMARKS         CHAR(1),
    INVUSEGLOBALSETTINGS        CHAR(1),
    INVPRINTINVONLY             CHAR(1),
    INVINCLUDESUMM              CHAR(1),
    INVPREVBEFOREPRINT          CHAR(1),
    INVPRINTGRAPHICS            CHAR(1),
    INVHIDEVENNAME              CHAR(1),
    INVHIDERESTOTALS            CHAR(1),
    INVPRINTSFASLINE            CHAR(1),
    INVSERVICEFEELABEL          VARCHAR(25),
    INVPRINTAIRASLINE           CHAR(1),
    INVPRINTHOTELASLINE         CHAR(1),
    INVPRINTCARASLINE           CHAR(1),
    INVPRINTCRUISEASLINE        CHAR(1),
    INVPRINTINSASLINE           CHAR(1),
    INVPRINTMISCASLINE          CHAR(1),
    INVPRINTRAILASLINE          CHAR(1),
    INVPRINTTOURASLINE          CHAR(1),
    INVPRINTTRANSASLINE         CHAR(1),
    ITINUSEGLOBALHEADER         CHAR(1),
    ITINUSEGLOBALREMARKS        CHAR(1),
    ITINUSEGLOBALSETTINGS       CHAR(1),
    ITINFORMAT                  INTEGER,
    ITININCREMARKS              CHAR(1),
    ITINPRINTGRAPHICS           CHAR(1),
    ITINHIDEVENNAME             CHAR(1),
    ITINHIDERESTOTALS           CHAR(1),
    ITINPRINTSFASLINE           CHAR(1),
    ITINSERVICEFEELABEL         VARCHAR(25),
    ITINPRINTAIRASLINE          CHAR(1),
    ITINPRINTHOTELASLINE        CHAR(1),
    ITINPRINTCARASLINE          CHAR(1),
    ITINPRINTCRUISEASLINE       CHAR(1),
    ITINPRINTINSASLINE          CHAR(1),
    ITINPRINTMISCASLINE         CHAR(1),
    ITINPRINTRAILASLINE         CHAR(1),
    ITINPRINTTOURASLINE         CHAR(1),
    ITINPRINTTRANSASLINE        CHAR(1),
    TRIPSTMTUSEGLOBALHEADER     CHAR(1),
    TRIPSTMTUSEGLOBALREMARKS    CHAR(1),
    TRIPSTMTUSEGLOBALSETTINGS   CHAR(1),
    TRIPSTMTINCUNAPPBAL         CHAR(1),
    TRIPSTMTINCUNAPPVOUCH       CHAR(1),
    TRIPSTMTINCSPDETAILS        CHAR(1),
    TRIPSTMTINCREMARKS          CHAR(1),
    RCPTUSEGLOBALHEADER         CHAR(1),
    RCPTUSEGLOBALREMARKS        CHAR(1),
    RCPTUSEGLOBALSETTINGS       CHAR(1),
    RCPTINCREMINVOUCH           CHAR(1),
    RCPTINCREMINPAYMENT         CHAR(1),
    TRIPPROPUSEGLOBALHEADER     CHAR(1),
    TRIPPROPUSEGLOBALREMARKS    CHAR(1),
    TRIPPROPUSEGLOBALSETTINGS   CHAR(1),
    TRIPPROPFORMAT              INTEGER,
    TRIPPROPREMARKS             CHAR(1),
    -- 1 English, 2 French, 3 Spanish.
    INVLANGUAGE                 INTEGER,
    INVSHOWAGENCYCURR           CHAR(1),
    INVSHOWVENDORCURR           CHAR(1),
    INVSHOWCLIENTCURR           CHAR(1),
    DISPLAYINVZEROBAL           CHAR(1),
    CONSTRAINT PK_ITININVDEFAULTS PRIMARY KEY (ITININVDEFNO),
    CONSTRAINT UQ_ITININVDEFAULTS_BRANCH UNIQUE (AGENCY_LINKNO, BRANCH_LINKNO),
    CONSTRAINT FK_ITININVDEFAULTS_BRANCH FOREIGN KEY (AGENCY_LINKNO, BRANCH_LINKNO)
        REFERENCES BRANCH (AGENCY_LINKNO, BRANCHNO) ON DELETE CASCADE
);

/*
 * Page and report headers and footers of printed documents, per application
 * type and setup kind (0 invoice, 1 itinerary, 2 trip statement, 3 document
 * template, 4 report, 5 receipt, 6 trip proposal); a row without branch
 * serves the whole agency. ISDEFAULT marks the default row of its kind. The
 * four sections are the section designer's saved form, kept as bytes.
 */
CREATE TABLE REPORTHEADERFOOTER (
    HEADERFOOTERNO              BIGINT NOT NULL,
    DESCRIPTION                 VARCHAR(80),
    BRANCH_LINKNO               BIGINT,
    SETUPIND                    INTEGER,
    HEADER                      BLOB SUB_TYPE BINARY,
    FOOTER                      BLOB SUB_TYPE BINARY,
    REPORTHEADER                BLOB SUB_TYPE BINARY,
    REPORTFOOTER                BLOB SUB_TYPE BINARY,
    LEFTMARGIN                  DOUBLE PRECISION,
    TOPMARGIN                   DOUBLE PRECISION,
    RIGHTMARGIN                 DOUBLE PRECISION,
    BOTTOMMARGIN                DOUBLE PRECISION,
    ISDEFAULT                   CHAR(1),
    -- 0 every page, 1 first page only, 2 every page but the first.
    HEADERPAGEIND               INTEGER,
    FOOTERPAGEIND               INTEGER,
    DOCTEMP_LINKNO              BIGINT,
    FIRSTPAGEONLY               CHAR(1),
    APPTYPE_LINKNO              BIGINT,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_REPORTHEADERFOOTER PRIMARY KEY (HEADERFOOTERNO)
);

-- The loads by application type, and the print's look-up of a kind's rows of one branch or agency-wide.
CREATE INDEX IX_REPORTHEADERFOOTER_APPTYPE ON REPORTHEADERFOOTER (AGENCY_LINKNO, APPTYPE_LINKNO, SETUPIND,
                                                                   BRANCH_LINKNO);
CREATE INDEX IX_REPORTHEADERFOOTER_DOCTEMP ON REPORTHEADERFOOTER (DOCTEMP_LINKNO);

/*
 * Invoices. INVOICENUMBER is the number people read, handed out from the
 * branch's counters per invoice type (S sale, R refund, A adjustment,
 * V voucher, O spoiled); PAYSTATUS_LINKCODE is O open, C closed, V void or
 * N nothing to collect. PARTPAYAMT is whole hundredths. A new invoice may
 * name no branch yet (-1), so BRANCH_LINKNO is a plain number.
 */
CREATE TABLE INVOICE (
    INVOICENO                   BIGINT NOT NULL,
    ISSUEDATE                   DATE NOT NULL,
    INVOICENUMBER               INTEGER NOT NULL,
    BRANCH_LINKNO               BIGINT NOT NULL,
    INVOICETYPE_LINKCODE        CHAR(1) NOT NULL,
    CLIENT_LINKNO               BIGINT NOT NULL,
    PAYSTATUS_LINKCODE          CHAR(1) DEFAULT 'O',
    INVOICEGROUP                VARCHAR(128),
    RECORDLOCATOR               VARCHAR(20),
    ARC_LINKNO                  BIGINT,
    REMARKS                     BLOB SUB_TYPE TEXT,
    HOMEHOST_LINKNO             BIGINT,
    ACCOUNTINGREMARKS           VARCHAR(1024),
    AGENCY_LINKNO               BIGINT NOT NULL,
    PARTPAYAMT                  BIGINT DEFAULT 0,
    PNRCREATIONDATE             TIMESTAMP,
    RECEIVEDBY                  VARCHAR(80),
    ITININVREMARKS              BLOB SUB_TYPE TEXT,
    MARKETID                    VARCHAR(10),
    -- The first inside and outside agent bookings, which decide the invoice's agents.
    FIRSTINSIDEAGENTBKG_LINKNO  BIGINT,
    FIRSTOUTSIDEAGENTBKG_LINKNO BIGINT,
    -- Invoice numbers in the forms some editions print beside INVOICENUMBER.
    CALCINVOICENUMBER           VARCHAR(20),
    ALTINVOICENUMBER            VARCHAR(20),
    FACTURANO                   BIGINT,
    SERVICIONO                  BIGINT,
    CONSTRAINT PK_INVOICE PRIMARY KEY (INVOICENO),
    CONSTRAINT CK_INVOICE_PAYSTATUS CHECK (PAYSTATUS_LINKCODE IN ('O', 'C', 'V', 'N'))
);

-- Whether a branch is in use, and the numbering's duplicate checks per agency, branch and type.
CREATE INDEX IX_INVOICE_BRANCH_NUMBER ON INVOICE (AGENCY_LINKNO, BRANCH_LINKNO, INVOICETYPE_LINKCODE,
                                                  INVOICENUMBER);
CREATE INDEX IX_INVOICE_CLIENT ON INVOICE (CLIENT_LINKNO, AGENCY_LINKNO);

-- The branch list asks whether a payment names the branch.
CREATE INDEX IX_PAYMENT_BRANCH ON PAYMENT (BRANCH_LINKNO, AGENCY_LINKNO);

SET TERM ^ ;

-- A row written without its key or agency takes the next key of its generator and the writing transaction's agency.
CREATE TRIGGER BRANCH_BI FOR BRANCH
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = CONNECTIONAGENCYNO();
END^

CREATE TRIGGER ITININVDEFAULTS_BI FOR ITININVDEFAULTS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.ITININVDEFNO IS NULL) THEN
        NEW.ITININVDEFNO = GEN_ID(ITININVDEFNO_GEN, 1);
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = CONNECTIONAGENCYNO();
END^

CREATE TRIGGER REPORTHEADERFOOTER_BI FOR REPORTHEADERFOOTER
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.HEADERFOOTERNO IS NULL) THEN
        NEW.HEADERFOOTERNO = GEN_ID(HEADERFOOTERNO_GEN, 1);
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = CONNECTIONAGENCYNO();
END^

CREATE TRIGGER INVOICE_BI FOR INVOICE
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.INVOICENO IS NULL) THEN
        NEW.INVOICENO = GEN_ID(INVOICENO_GENERATOR, 1);
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = CONNECTIONAGENCYNO();
END^

SET TERM ; ^

GRANT ALL ON BRANCH TO ROLE VELOR_USER;
GRANT ALL ON ITININVDEFAULTS TO ROLE VELOR_USER;
GRANT ALL ON REPORTHEADERFOOTER TO ROLE VELOR_USER;
GRANT ALL ON INVOICE TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR ITININVDEFNO_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR HEADERFOOTERNO_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR INVOICENO_GENERATOR TO ROLE VELOR_USER;
COMMIT;
