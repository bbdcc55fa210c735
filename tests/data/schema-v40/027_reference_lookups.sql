/*
 * The reference tables of places, rates and small codes: cities and postal
 * codes, regions and their destinations, regional tax and currency
 * conversion rates, fare codes, air meals, rail carriers, the PNR builder's
 * terminal settings, the free-text setting of each group type and the card
 * programs. Rates are whole numbers of hundredths of a percent (tax) and of
 * ten-thousandths (conversion), so nothing is rounded on the way.
 */

CREATE GENERATOR CITYNO_GEN;
CREATE GENERATOR CITYSTATEZIPNO_GEN;
CREATE GENERATOR DESTBYREGIONNO_GEN;
CREATE GENERATOR REGIONTAXRATENO_GEN;
CREATE GENERATOR CONVRATENO_GEN;
CREATE GENERATOR AIRMEALNO_GEN;
CREATE GENERATOR RAILNO_GEN;
CREATE GENERATOR CARDNO_GEN;

-- Airport and city codes (CODETYPE 'A') and rail stations ('R') of one agency.
CREATE TABLE CITY (
    CITYNO                      BIGINT NOT NULL,
    CITY                        VARCHAR(3),
    INTER_LINKCODE              CHAR(1),
    CITYNAME                    VARCHAR(80),
    STATECOUNTRY                VARCHAR(80),
    COUNTRYCODE                 VARCHAR(2),
    LATITUDE                    DOUBLE PRECISION,
    LONGITUDE                   DOUBLE PRECISION,
    CODETYPE                    CHAR(1),
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_CITY PRIMARY KEY (CITYNO)
);
CREATE INDEX IX_CITY_AGENCY ON CITY (AGENCY_LINKNO);

-- Postal codes with their city, state and country; one list for every agency.
CREATE TABLE CITYSTATEZIP (
    CITYSTATEZIPNO              BIGINT NOT NULL,
    ZIP                         VARCHAR(12),
    CITY                        VARCHAR(80),
    STATE                       VARCHAR(30),
    COUNTRY                     VARCHAR(80),
    CONSTRAINT PK_CITYSTATEZIP PRIMARY KEY (CITYSTATEZIPNO)
);

-- World regions; region 12 stands for all of them.
CREATE TABLE REGION (
    REGIONNO                    BIGINT NOT NULL,
    REGIONSTR                   VARCHAR(40),
    CONSTRAINT PK_REGION PRIMARY KEY (REGIONNO)
);

CREATE TABLE DESTBYREGION (
    DESTBYREGIONNO              BIGINT NOT NULL,
    DESTBYREGIONSTR             VARCHAR(80),
    REGION_LINKNO               BIGINT,
    MERGECODE                   VARCHAR(20),
    CONSTRAINT PK_DESTBYREGION PRIMARY KEY (DESTBYREGIONNO)
);

-- A province's or state's sales tax for one tax code, in hundredths of a percent (1300 is 13.00 %).
CREATE TABLE REGIONTAXRATE (
    REGIONTAXRATENO             BIGINT NOT NULL,
    REGIONCODE                  VARCHAR(15),
    COUNTRYCODE                 VARCHAR(2),
    TAXCODE                     VARCHAR(5),
    RATE                        BIGINT,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_REGIONTAXRATE PRIMARY KEY (REGIONTAXRATENO)
);
CREATE INDEX IX_REGIONTAXRATE_AGENCY ON REGIONTAXRATE (AGENCY_LINKNO);

-- The rate from FROMCURR into the agency's TOCURR from RATEDATE on, in ten-thousandths (13456 is 1.3456).
CREATE TABLE CONVRATE (
    CONVRATENO                  BIGINT NOT NULL,
    RATEDATE                    TIMESTAMP,
    RATEPERIOD                  INTEGER DEFAULT 0,
    RATEVALUE                   BIGINT,
    FROMCURR                    VARCHAR(3),
    TOCURR                      VARCHAR(3),
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_CONVRATE PRIMARY KEY (CONVRATENO)
);
CREATE INDEX IX_CONVRATE_AGENCY_PAIR ON CONVRATE (AGENCY_LINKNO, FROMCURR, TOCURR, RATEDATE);

-- A fare code is its own key within the agency: renaming one deletes and inserts its row.
CREATE TABLE FARECODE (
    FARECODE                    VARCHAR(2) NOT NULL,
    FAREDESC                    VARCHAR(80),
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_FARECODE PRIMARY KEY (FARECODE, AGENCY_LINKNO)
);

CREATE TABLE AIRMEALS (
    AIRMEALNO                   BIGINT NOT NULL,
    AIRMEAL                     VARCHAR(60),
    AIRMEALCODE                 VARCHAR(8),
    CONSTRAINT PK_AIRMEALS PRIMARY KEY (AIRMEALNO)
);

CREATE TABLE RAIL (
    RAILNO                      BIGINT NOT NULL,
    RAILNAME                    VARCHAR(60),
    RAILCODE                    VARCHAR(8),
    CONSTRAINT PK_RAIL PRIMARY KEY (RAILNO)
);

-- How the PNR builder talks to the terminal of each reservation system.
CREATE TABLE PNRSETTING (
    PNRSETTINGNO                BIGINT NOT NULL,
    CRS                         VARCHAR(30),
    FONTNAME                    VARCHAR(60),
    FONTSIZE                    INTEGER,
    USECLIPBOARD                CHAR(1),
    ONETRANSMISSION             CHAR(1),
    SPECIALKEYS                 VARCHAR(100),
    ENTRYSORT                   VARCHAR(200),
    APOLLOTIMEOUT               INTEGER,
    PASSNAMEFORMAT              VARCHAR(100),
    COMBINESAMENAMEENTRY        CHAR(1),
    EMAILSYMBOL                 VARCHAR(5),
    CRSCOMMTYPE                 INTEGER,
    AUTODETECTCHDINFFORMAT      CHAR(1),
    CHILDNAMEFORMAT             VARCHAR(100),
    INFANTNAMEFORMAT            VARCHAR(100),
    CONSTRAINT PK_PNRSETTING PRIMARY KEY (PNRSETTINGNO)
);

-- Whether a group field of a type also takes free text; rows are only ever updated.
CREATE TABLE GROUPTYPESETTINGS (
    GROUPTYPE_LINKNO            BIGINT NOT NULL,
    ISFREEFLOW                  CHAR(1) DEFAULT 'N',
    CONSTRAINT PK_GROUPTYPESETTINGS PRIMARY KEY (GROUPTYPE_LINKNO)
);

-- Card programs (credit, frequent flyer, hotel, car, cruise, discount, other) with their codes.
CREATE TABLE CARD (
    CARDNO                      BIGINT NOT NULL,
    CARDTYPE                    VARCHAR(20),
    CARDCODE                    VARCHAR(8),
    CARDDESC                    VARCHAR(40),
    CONSTRAINT PK_CARD PRIMARY KEY (CARDNO)
);

GRANT ALL ON CITY TO ROLE VELOR_USER;
GRANT ALL ON CITYSTATEZIP TO ROLE VELOR_USER;
GRANT ALL ON REGION TO ROLE VELOR_USER;
GRANT ALL ON DESTBYREGION TO ROLE VELOR_USER;
GRANT ALL ON REGIONTAXRATE TO ROLE VELOR_USER;
GRANT ALL ON CONVRATE TO ROLE VELOR_USER;
GRANT ALL ON FARECODE TO ROLE VELOR_USER;
GRANT ALL ON AIRMEALS TO ROLE VELOR_USER;
GRANT ALL ON RAIL TO ROLE VELOR_USER;
GRANT ALL ON PNRSETTING TO ROLE VELOR_USER;
GRANT ALL ON GROUPTYPESETTINGS TO ROLE VELOR_USER;
GRANT ALL ON CARD TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR CITYNO_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR CITYSTATEZIPNO_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR DESTBYREGIONNO_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR REGIONTAXRATENO_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR CONVRATENO_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR AIRMEALNO_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR RAILNO_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR CARDNO_GEN TO ROLE VELOR_USER;
-- Created by older scripts without a grant; the program's logins read and key them too.
GRANT ALL ON HOMEHOST TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR HOMEHOSTNO_GENERATOR TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR KSPLOOKUPITEMNO_GEN TO ROLE VELOR_USER;
