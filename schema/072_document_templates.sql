/*
 * Document templates: a letter body with merge fields (BODYBLOBTYPE_LINKNO
 * 1 plain text, 2 RTF, 3 HTML) and whether the global header and footer and
 * the second address are used. A template's own header/footer designs are a
 * REPORTHEADERFOOTER row with SETUPIND 3 and DOCTEMP_LINKNO the template.
 * Each agency keeps its own templates.
 */
CREATE GENERATOR DOCTEMPLATENO_GEN;

CREATE TABLE DOCTEMPLATES (
    DOCTEMPLATENO               BIGINT NOT NULL,
    TITLE                       VARCHAR(80),
    BODY                        BLOB SUB_TYPE BINARY,
    INCHEADER                   CHAR(1),
    INCFOOTER                   CHAR(1),
    USESECONDADDR               CHAR(1),
    BODYBLOBTYPE_LINKNO         INTEGER,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_DOCTEMPLATES PRIMARY KEY (DOCTEMPLATENO)
);

CREATE INDEX IX_DOCTEMPLATES_AGENCY ON DOCTEMPLATES (AGENCY_LINKNO, TITLE);

GRANT ALL ON DOCTEMPLATES TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR DOCTEMPLATENO_GEN TO ROLE VELOR_USER;
