/*
 * The agency's field rules and new-record defaults: which profile, traveler,
 * res card, reservation and activity fields are required ('M') or
 * recommended ('O'), and what a new profile starts with. The rule tables
 * serve every agency of the database; NEWPROFDEFAULT belongs to one agency.
 */

CREATE GENERATOR PROFMANDATORYNO_GEN;
CREATE GENERATOR MARKMANDATORYNO_GEN;
CREATE GENERATOR MOREFIELDMANDATORYNO_GEN;
CREATE GENERATOR RESMANDATORYMF_GEN;
CREATE GENERATOR RESMANDATORYMFTVL_GEN;
CREATE GENERATOR NEWPROFDEFNO_GEN;

-- Which profile and traveler fields are required ('M') or recommended ('O'), one row per profile type letter.
CREATE TABLE PROFMANDATORY (
    PROFMANDATORYNO             BIGINT NOT NULL,
    BRANCH_LINKNO               BIGINT,
    APPTYPE_LINKNO              BIGINT,
    PROFILETYPE_LINKCODE        CHAR(1),
    PROFNAME                    CHAR(1),
    LASTNAME                    CHAR(1),
    FIRSTNAME                   CHAR(1),
    MIDINIT                     CHAR(1),
    COURTTITLE                  CHAR(1),
    ADDR1                       CHAR(1),
    ADDR2                       CHAR(1),
    APTSUITE                    CHAR(1),
    ZIPCODE                     CHAR(1),
    CITY                        CHAR(1),
    STATE                       CHAR(1),
    COUNTRY                     CHAR(1),
    INTERFACEID                 CHAR(1),
    PRIMAGENT                   CHAR(1),
    BRANCHNO                    CHAR(1),
    WEBID                       CHAR(1),
    WEBPASS                     CHAR(1),
    REFERREDBY                  CHAR(1),
    SALUTATION                  CHAR(1),
    VENDORID                    CHAR(1),
    PRIMPHONENO                 CHAR(1),
    PRIMPHONEDESC               CHAR(1),
    PRIMFAXNO                   CHAR(1),
    PRIMFAXDESC                 CHAR(1),
    PRIMEMAILADDR               CHAR(1),
    PRIMWEBADDR                 CHAR(1),
    SPECIALDATE1                CHAR(1),
    SPECIALDATE2                CHAR(1),
    REMARKS                     CHAR(1),
    AGENTREMARKS                CHAR(1),
    MISC1                       CHAR(1),
    MISC2                       CHAR(1),
    TRAVCAT                     CHAR(1),
    PROFILEID                   CHAR(1),
    TRAVELERID                  CHAR(1),
    PASSRELATIONSHIP            CHAR(1),
    PASSCTITLE                  CHAR(1),
    PASSGENDER                  CHAR(1),
    PASSFIRSTNAME               CHAR(1),
    PASSMIDDLENAME              CHAR(1),
    PASSLASTNAME                CHAR(1),
    PASSCITIZENSHIP             CHAR(1),
    PASSBMONTH                  CHAR(1),
    PASSBDAY                    CHAR(1),
    PASSBYEAR                   CHAR(1),
    PASSPRIMPASSPNO             CHAR(1),
    PASSPRIMPASSISSUED          CHAR(1),
    PASSPRIMPASSISSUECITY       CHAR(1),
    PASSPRIMPASSEXPD            CHAR(1),
    PASSSALNICKNAME             CHAR(1),
    PASSREDRESSNO               CHAR(1),
    PASSKNOWNTRAVNO             CHAR(1),
    PASSEMERGNCNAME             CHAR(1),
    EMERGNCRELATIONSHIP         CHAR(1),
    PASSEMERGNCPHONE            CHAR(1),
    PASSEMERGNCEMAIL            CHAR(1),
    PASSEMERGNCMISC             CHAR(1),
    TIDEWIRE                    CHAR(1),
    PREFERRED                   CHAR(1),
    CONSTRAINT PK_PROFMANDATORY PRIMARY KEY (PROFMANDATORYNO)
);

-- The marketing categories a profile type's rule set requires or recommends.
CREATE TABLE MARKMANDATORY (
    MARKMANDATORYNO             BIGINT NOT NULL,
    PROFMANDATORY_LINKNO        BIGINT,
    CATEGORY_LINKNO             BIGINT,
    CODECOUNT                   INTEGER,
    CODEVALUE                   CHAR(1),
    CONSTRAINT PK_MARKMANDATORY PRIMARY KEY (MARKMANDATORYNO)
);
CREATE INDEX IX_MARKMANDATORY_RULES ON MARKMANDATORY (PROFMANDATORY_LINKNO);

-- The profile more fields a profile type's rule set requires or recommends.
CREATE TABLE MOREFIELDMANDATORY (
    MOREFIELDMANDATORYNO        BIGINT NOT NULL,
    PROFMANDATORY_LINKNO        BIGINT,
    MOREFIELDCAT_LINKNO         BIGINT,
    CODEVALUE                   CHAR(1),
    CONSTRAINT PK_MOREFIELDMANDATORY PRIMARY KEY (MOREFIELDMANDATORYNO)
);
CREATE INDEX IX_MOREFIELDMANDATORY_RULES ON MOREFIELDMANDATORY (PROFMANDATORY_LINKNO);

-- The res card and reservation field rules, one row per application type.
CREATE TABLE RESMANDATORY (
    APPTYPE_LINKNO              BIGINT NOT NULL,
    RESCYCLE                    CHAR(1),
    SOURCEBOOKING               CHAR(1),
    TRIPNAME                    CHAR(1),
    LOCATORNO                   CHAR(1),
    GROUPNAME                   CHAR(1),
    REGION                      CHAR(1),
    CLIENTSHIPTO                CHAR(1),
    CLIENTBILLTO                CHAR(1),
    TRIPREMINDER                CHAR(1),
    AGENTREMARKS                CHAR(1),
    CLIENTFEEDBACK              CHAR(1),
    RESCONFNO                   CHAR(1),
    RESPASSENGERS               CHAR(1),
    RESBOOKINGMETHOD            CHAR(1),
    RESDEPOSITDUEDT             CHAR(1),
    RESFINALDUEDT               CHAR(1),
    RESDEPOSITAMT               CHAR(1),
    SPSTARTDT                   CHAR(1),
    SPENDDT                     CHAR(1),
    SPUNIQUESP                  CHAR(1),
    HOSTCODE                    CHAR(1),
    NEWREGION                   CHAR(1),
    CONSTRAINT PK_RESMANDATORY PRIMARY KEY (APPTYPE_LINKNO)
);

-- Res card more fields that are required or recommended, optionally only with a reservation of some travel categories.
CREATE TABLE RESMANDATORYMF (
    RESMANDATORYMFNO            BIGINT NOT NULL,
    RESCARDMOREFIELDCAT_LINKNO  BIGINT,
    MANDATORYFLD                CHAR(1),
    REQUIRERESEXIST             CHAR(1),
    CONSTRAINT PK_RESMANDATORYMF PRIMARY KEY (RESMANDATORYMFNO)
);

CREATE TABLE RESMANDATORYMFTVL (
    RESMANDATORYMFTVLNO         BIGINT NOT NULL,
    RESMANDATORYMF_LINKNO       BIGINT,
    TRAVELCATEGORY_LINKNO       BIGINT,
    CONSTRAINT PK_RESMANDATORYMFTVL PRIMARY KEY (RESMANDATORYMFTVLNO)
);
CREATE INDEX IX_RESMANDATORYMFTVL_RULE ON RESMANDATORYMFTVL (RESMANDATORYMF_LINKNO);

-- The activity field rules, one row per activity kind (0 reminder, 1 note, 2 mailer).
CREATE TABLE ACTMANDATORY (
    ACTTYPE_LINKNO              BIGINT NOT NULL,
    APPTYPE_LINKNO              BIGINT,
    REMINDERTYPE                CHAR(1),
    SUBJECT                     CHAR(1),
    REMARKS                     CHAR(1),
    ALARM                       CHAR(1),
    CONSTRAINT PK_ACTMANDATORY PRIMARY KEY (ACTTYPE_LINKNO)
);

-- What a new profile of the agency starts with, and how its interface ID is formed.
CREATE TABLE NEWPROFDEFAULT (
    NEWPROFDEFNO                BIGINT NOT NULL,
    BRANCH_LINKNO               BIGINT,
    AGENT_LINKNO                BIGINT,
    SALFORMATIDX                INTEGER,
    IFIDFORMATIDX               INTEGER,
    COURTESYTITLE               VARCHAR(15),
    ZIPCODE                     VARCHAR(12),
    CITY                        VARCHAR(80),
    STATE                       VARCHAR(15),
    COUNTRY                     VARCHAR(80),
    NFLMASK                     VARCHAR(80),
    SYNCMODDATETIME             TIMESTAMP,
    CREATE_DBGUIDNO             BIGINT,
    CREATE_RECNO1               INTEGER,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_NEWPROFDEFAULT PRIMARY KEY (NEWPROFDEFNO)
);
CREATE INDEX IX_NEWPROFDEFAULT_AGENCY ON NEWPROFDEFAULT (AGENCY_LINKNO, NEWPROFDEFNO);

GRANT ALL ON PROFMANDATORY TO ROLE VELOR_USER;
GRANT ALL ON MARKMANDATORY TO ROLE VELOR_USER;
GRANT ALL ON MOREFIELDMANDATORY TO ROLE VELOR_USER;
GRANT ALL ON RESMANDATORY TO ROLE VELOR_USER;
GRANT ALL ON RESMANDATORYMF TO ROLE VELOR_USER;
GRANT ALL ON RESMANDATORYMFTVL TO ROLE VELOR_USER;
GRANT ALL ON ACTMANDATORY TO ROLE VELOR_USER;
GRANT ALL ON NEWPROFDEFAULT TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR PROFMANDATORYNO_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR MARKMANDATORYNO_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR MOREFIELDMANDATORYNO_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR RESMANDATORYMF_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR RESMANDATORYMFTVL_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR NEWPROFDEFNO_GEN TO ROLE VELOR_USER;
