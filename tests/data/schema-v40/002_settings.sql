/*
 * Agency settings: the settings table keyed by agency and setting number,
 * the agency's accounting period and the scheduled schema upgrade.
 * SQL dialect 3, character set UTF8.
 */

/*
 * One row per agency and setting number; the value is always text.
 * APPTYPE_LINKNO limits a row to one application type (NULL: all of them).
 * The sync columns are kept by the synchronisation of database copies and
 * never written by the program's generated statements.
 */
CREATE TABLE VELOR_SETTINGS (
    FIELDNO             BIGINT NOT NULL,
    FIELDNAME           VARCHAR(40),
    FIELDSTRVALUE       VARCHAR(2048),
    APPTYPE_LINKNO      BIGINT,
    SYNCMODDATETIME     TIMESTAMP,
    CREATE_DBGUIDNO     BIGINT,
    CREATE_RECNO1       BIGINT,
    AGENCY_LINKNO       BIGINT NOT NULL,
    CONSTRAINT PK_VELOR_SETTINGS PRIMARY KEY (AGENCY_LINKNO, FIELDNO)
);

-- The end of the agency's closed accounting period.
CREATE TABLE VELOR_GLOBAL (
    EOPDATE             DATE,
    AGENCY_LINKNO       BIGINT NOT NULL,
    CONSTRAINT PK_VELOR_GLOBAL PRIMARY KEY (AGENCY_LINKNO)
);

/*
 * The schema upgrade scheduled for the database: both version columns hold
 * the same version number, TARGETDATE when it is due.
 */
CREATE TABLE AGENCY_VERSCHEDULE (
    KSVERSION           VARCHAR(20),
    VQZVERSION          VARCHAR(20),
    TARGETDATE          TIMESTAMP
);

GRANT ALL ON VELOR_SETTINGS TO ROLE VELOR_USER;
GRANT ALL ON VELOR_GLOBAL TO ROLE VELOR_USER;
GRANT ALL ON AGENCY_VERSCHEDULE TO ROLE VELOR_USER;
COMMIT;
