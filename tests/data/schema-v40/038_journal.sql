/*
 * Journal entries, their lines and the general-ledger balances that posting
 * adds them to. Amounts are whole hundredths. A line's AMOUNT is its debit
 * less its credit, written by the server with the line.
 */

CREATE GENERATOR JENO_GENERATOR;
CREATE GENERATOR JEDTLNO_GENERATOR;
CREATE GENERATOR GLNO_GENERATOR;
CREATE GENERATOR GLDETAILNO_GENERATOR;

-- Journal entries: 1 ordinary, 2 end of period, 3 year end; unposted while POSTDATE is null.
CREATE TABLE JE (
    JERECORDNO                  BIGINT NOT NULL,
    JETYPE_LINKNO               BIGINT NOT NULL,
    CODE                        VARCHAR(10),
    CREATIONDATE                DATE,
    POSTDATE                    DATE,
    REMARKS                     VARCHAR(512),
    POSTEDBYBRANCH              CHAR(1),
    JEGROUP                     VARCHAR(128),
    ALTJETYPE                   INTEGER,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_JE PRIMARY KEY (JERECORDNO),
    CONSTRAINT CK_JE_TYPE CHECK (JETYPE_LINKNO BETWEEN 1 AND 6)
);

-- The lines of an entry, in INDEXNO order.
CREATE TABLE JEDTL (
    JEDETAILNO                  BIGINT NOT NULL,
    INDEXNO                     BIGINT NOT NULL,
    JERECORD_LINKNO             BIGINT NOT NULL,
    GL_LINKNO                   BIGINT NOT NULL,
    BRANCH_LINKNO               BIGINT,
    AMOUNT                      BIGINT NOT NULL,
    CREDITAMOUNT                BIGINT,
    DEBITAMOUNT                 BIGINT,
    REMARKS                     VARCHAR(80),
    FC_LINKNO                   BIGINT,
    CLEARED                     CHAR(1),
    JEDTLGROUP                  VARCHAR(128),
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_JEDTL PRIMARY KEY (JEDETAILNO)
);

-- The general-ledger accounts of an agency.
CREATE TABLE GL (
    GLNO                        BIGINT NOT NULL,
    GLNAME                      VARCHAR(80),
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_GL PRIMARY KEY (GLNO)
);

-- Running balances: one row per account without a branch, one per account and branch.
CREATE TABLE GLDETAIL (
    GLDETAILNO                  BIGINT NOT NULL,
    GL_LINKNO                   BIGINT NOT NULL,
    GLBRANCH_LINKNO             BIGINT,
    BALANCE                     BIGINT DEFAULT 0 NOT NULL,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_GLDETAIL PRIMARY KEY (GLDETAILNO)
);

-- One end-of-period entry per agency and date; other types leave the key null.
CREATE UNIQUE INDEX JETYPEUNIQUE ON JE COMPUTED BY
    (CASE WHEN JETYPE_LINKNO = 2 THEN AGENCY_LINKNO || '/' || CREATIONDATE END);
-- Posting, counting and the end-of-period chain read by agency, type and date.
CREATE INDEX IX_JE_AGENCY_TYPE_DATE ON JE (AGENCY_LINKNO, JETYPE_LINKNO, CREATIONDATE);
CREATE INDEX IX_JEDTL_JE ON JEDTL (JERECORD_LINKNO, AGENCY_LINKNO);
CREATE INDEX IX_GL_AGENCY ON GL (AGENCY_LINKNO);
CREATE INDEX IX_GLDETAIL_ACCOUNT ON GLDETAIL (GL_LINKNO, AGENCY_LINKNO, GLBRANCH_LINKNO);
CREATE INDEX IX_PAYMENT_JE ON PAYMENT (JERECORD_LINKNO);

GRANT ALL ON JE TO ROLE VELOR_USER;
GRANT ALL ON JEDTL TO ROLE VELOR_USER;
GRANT ALL ON GL TO ROLE VELOR_USER;
GRANT ALL ON GLDETAIL TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR JENO_GENERATOR TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR JEDTLNO_GENERATOR TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR GLNO_GENERATOR TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR GLDETAILNO_GENERATOR TO ROLE VELOR_USER;
COMMIT;
