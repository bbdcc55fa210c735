/*
 * Interface records: the raw texts the GDS interfaces deliver, one row per
 * record locator and delivery, with the messages their processing gave.
 * TEXT_ENCRYPT holds the text zipped and enciphered with the agency key.
 * IF_TYPE 1 marks the agency's records still waiting to be processed.
 * LOCKOWNER and LOCKTIME are a committed claim of the one workstation that
 * processes the record; it is given up when that workstation saves or lets go.
 * A record's messages go with it.
 */

CREATE GENERATOR IFTEXTNO_GENERATOR;

CREATE TABLE INTERFACE_TEXT (
    RECNO                       BIGINT NOT NULL,
    INVOICENO                   BIGINT,
    RECLOC                      VARCHAR(6),
    INDEXNO                     BIGINT,
    ARCNO                       BIGINT,
    INVOICETYPE                 INTEGER,
    CRS                         INTEGER,
    TEXT_ENCRYPT                BLOB SUB_TYPE 0,
    IF_TYPE                     INTEGER,
    PROCESS_ERRORMSG            VARCHAR(80),
    PROCESS_TIMESTAMP           TIMESTAMP,
    TIME_STAMP                  TIMESTAMP,
    SOURCE_RECNO                BIGINT,
    AGENTID                     VARCHAR(10),
    SEQNO                       BIGINT,
    GDSSEQNO                    VARCHAR(20),
    AGENCY_LINKNO               BIGINT NOT NULL,
    LOCKOWNER                   VARCHAR(40),
    LOCKTIME                    TIMESTAMP,
    CONSTRAINT PK_INTERFACE_TEXT PRIMARY KEY (RECNO)
);

CREATE TABLE INTERFACE_MSG (
    INVOICENO                   BIGINT,
    MSG                         VARCHAR(255),
    MSG_SOURCE                  INTEGER,
    MSG_TYPE                    INTEGER,
    MSG_CATEGORY                INTEGER,
    INTERFACE_LINKNO            BIGINT NOT NULL,
    TIME_STAMP                  TIMESTAMP,
    RECLOC                      VARCHAR(6),
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT FK_INTERFACE_MSG_TEXT FOREIGN KEY (INTERFACE_LINKNO)
        REFERENCES INTERFACE_TEXT (RECNO) ON DELETE CASCADE
);

CREATE INDEX IX_INTERFACE_TEXT_RECLOC ON INTERFACE_TEXT (AGENCY_LINKNO, RECLOC);
CREATE INDEX IX_INTERFACE_TEXT_TYPE ON INTERFACE_TEXT (AGENCY_LINKNO, IF_TYPE, TIME_STAMP);

GRANT ALL ON INTERFACE_TEXT TO ROLE VELOR_USER;
GRANT ALL ON INTERFACE_MSG TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR IFTEXTNO_GENERATOR TO ROLE VELOR_USER;
