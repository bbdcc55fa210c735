/*
 * Dashboard reports: the report files an agency's dashboard offers, each
 * with the text the user reads, the path of its file and a default mark.
 * Each agency keeps its own list.
 */

CREATE GENERATOR DASHREPORTS_GENERATOR;

CREATE TABLE DASHREPORTS (
    DASHREPNO                   BIGINT NOT NULL,
    DESCRIPTION                 VARCHAR(60),
    REPORTPATH                  VARCHAR(255),
    ISDEFAULT                   CHAR(1),
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_DASHREPORTS PRIMARY KEY (DASHREPNO)
);

CREATE INDEX IX_DASHREPORTS_AGENCY ON DASHREPORTS (AGENCY_LINKNO);

GRANT ALL ON DASHREPORTS TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR DASHREPORTS_GENERATOR TO ROLE VELOR_USER;
