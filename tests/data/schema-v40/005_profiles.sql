/*
 * Client profiles: the profile row with its travelers and their links,
 * addresses and the address types they serve, cards, communications,
 * marketing values and ticked codes, travel categories, client agents and
 * agent rates, special dates, user-defined values, PNR entries, document
 * remarks, preferred vendors, supplier-connection codes and linked service
 * providers; attachments with the link tables of their owners; the lookups
 * the profile load reads; the airline view; and the payments, bookings and
 * reservations that refer to profiles.
 * SQL dialect 3, character set UTF8.
 *
 * The rows a profile owns go with it: deleting a PROFILE row cascades to
 * them. A traveler (PASSENGER) may belong to several profiles through
 * PROFILEPASSENGER, so it is never deleted by a cascade: deleting a traveler
 * that another profile still links, or whose address another row still
 * names, is refused.
 */

CREATE GENERATOR PROFILENO_GENERATOR;
CREATE GENERATOR PASSENGERNO_GENERATOR;
-- Also numbers a traveler's own address.
CREATE GENERATOR ADDRESSNO_GENERATOR;
CREATE GENERATOR COMMNO_GENERATOR;
CREATE GENERATOR CCNO_GENERATOR;
CREATE GENERATOR MARKETINGNO_GENERATOR;
CREATE GENERATOR CLIENTAGENTNO_GENERATOR;
CREATE GENERATOR ITININVREMARKSNO_GENERATOR;
CREATE GENERATOR ENTRYID_GEN;
CREATE GENERATOR SPECIALDATENO_GEN;
CREATE GENERATOR SPECIALDATETYPENO_GEN;
CREATE GENERATOR PROFMOREFIELDNO_GEN;
CREATE GENERATOR ATTACHNO_GEN;
CREATE GENERATOR CODENO_GEN;
CREATE GENERATOR TIDEWIREPROVIDER_GENERATOR;
CREATE GENERATOR PAYMENTNO_GENERATOR;
CREATE GENERATOR BOOKINGNO_GENERATOR;
CREATE GENERATOR RESERVATIONNO_GENERATOR;

-- Profile numbers 1 to 3 are never listed (every profile list and manager query asks for numbers
-- above 3): the first profile saved is number 4.
SET GENERATOR PROFILENO_GENERATOR TO 3;

/*
 * Lookups read without an agency condition: card and account kinds
 * (0 credit card, 6 bank account), marketing codes and the
 * supplier-connection providers.
 */
CREATE TABLE CARDTYPE (
    CARDTYPENO                  BIGINT NOT NULL,
    DESCRIPTION                 VARCHAR(20),
    CONSTRAINT PK_CARDTYPE PRIMARY KEY (CARDTYPENO)
);

CREATE TABLE MARKETINGCODE (
    CODENO                      BIGINT NOT NULL,
    CATEGORY_LINKNO             BIGINT,
    CODEVALUE                   VARCHAR(80),
    MERGECODE                   VARCHAR(5),
    SORTNO                      BIGINT,
    CODESORTNO                  BIGINT,
    CATSORTNO                   BIGINT,
    CONSTRAINT PK_MARKETINGCODE PRIMARY KEY (CODENO)
);

CREATE INDEX IX_MARKETINGCODE_CATEGORY ON MARKETINGCODE (CATEGORY_LINKNO);

CREATE TABLE TIDEWIREPROVIDER (
    TIDEWIRENO                  BIGINT NOT NULL,
    PROVIDERNAME                VARCHAR(60),
    PROVLEVEL                   INTEGER,
    PROVURL                     VARCHAR(128),
    TRAVELCAT_LINKNO            BIGINT,
    ISGENERIC                   CHAR(1),
    XMLIMPORTIND                INTEGER,
    ISACTIVE                    CHAR(1),
    AUTHENTICATION              INTEGER,
    AUTHURL                     VARCHAR(128),
    INVENTORYIMPORT             CHAR(1),
    CONSTRAINT PK_TIDEWIREPROVIDER PRIMARY KEY (TIDEWIRENO)
);

CREATE TABLE SPECIALDATETYPE (
    SPECIALDATETYPENO           BIGINT NOT NULL,
    DESCRIPTION                 VARCHAR(40),
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_SPECIALDATETYPE PRIMARY KEY (SPECIALDATETYPENO)
);

CREATE INDEX IX_SPECIALDATETYPE_AGENCY ON SPECIALDATETYPE (AGENCY_LINKNO);

/*
 * The profile. NAMEUPPER is kept by the trigger below for name searches;
 * UNAPPLIEDBALANCE and CREDITLIMIT are whole hundredths.
 */
CREATE TABLE PROFILE (
    PROFILENO                   BIGINT NOT NULL,
    PROFILETYPE_LINKCODE        CHAR(1) NOT NULL,
    NAME                        VARCHAR(150),
    INTERFACEID                 VARCHAR(10),
    TITLE                       VARCHAR(15),
    BUSINESSTYPE                VARCHAR(50),
    FIRSTNAME                   VARCHAR(50),
    LASTNAME                    VARCHAR(50),
    MIDDLEINIT                  VARCHAR(50),
    COURTESYTITLE               VARCHAR(15),
    MODIFYBY                    VARCHAR(20),
    MODIFYDATETIME              TIMESTAMP,
    CREATIONDATE                TIMESTAMP,
    AIRLINENO                   BIGINT,
    GL_LINKNO                   BIGINT,
    PREFERREDVENDOR             CHAR(1) DEFAULT 'N',
    NOTES                       VARCHAR(128),
    ADDITIONALNOTES             VARCHAR(128),
    OTHER                       VARCHAR(128),
    STMTREMARKS                 VARCHAR(128),
    ISACTIVE                    CHAR(1) DEFAULT 'Y',
    PAYEENAME                   VARCHAR(128),
    RATE1                       INTEGER DEFAULT 0,
    OUTSIDERATE                 INTEGER DEFAULT 0,
    UNAPPLIEDBALANCE            BIGINT,
    TRAVELPREF                  VARCHAR(128),
    SALUTATION                  VARCHAR(80),
    PRIMARYAGENT_LINKNO         BIGINT,
    KS_NOTES                    BLOB SUB_TYPE TEXT,
    VENDORID                    VARCHAR(10),
    REFERREDBY                  VARCHAR(30),
    SERVICEPROVIDERONLY         CHAR(1),
    BRANCH_LINKNO               BIGINT,
    AGENCYREMARKS               BLOB SUB_TYPE TEXT,
    CREATEBY                    VARCHAR(20),
    WEBID                       VARCHAR(128),
    WEBPASSWORD                 VARCHAR(128),
    MISC1                       VARCHAR(20),
    MISC2                       VARCHAR(20),
    GL2_LINKNO                  BIGINT,
    GL2RATE                     INTEGER,
    CREDITLIMIT                 BIGINT,
    GLBRANCH_LINKNO             BIGINT,
    CHECKREMARKS                VARCHAR(128),
    ALTINTERFACEID              VARCHAR(20),
    BANKACCOUNTNO               VARCHAR(25),
    BANKROUTINGNO               VARCHAR(9),
    -- 1 plain text, 2 RTF, 3 HTML.
    KSNOTESBLOBTYPE_LINKNO      BIGINT DEFAULT 2,
    BANKACCOUNTNOENCRYPT        BLOB SUB_TYPE BINARY,
    KSPLOOKUPITEM_LINKNO        BIGINT,
    ADDITIONALNAME              VARCHAR(80),
    PROFILEID                   VARCHAR(80),
    MISCECOVALUE                VARCHAR(12),
    PRIVLABEL_LINKNO1           BIGINT,
    SEG_LINKNO1                 BIGINT,
    PRIVLABEL_LINKNO2           BIGINT,
    SEG_LINKNO2                 BIGINT,
    AGENCY_LINKNO               BIGINT NOT NULL,
    PCC                         VARCHAR(5),
    SPUNIQUEID                  VARCHAR(30),
    SYNCMODDATETIME             TIMESTAMP,
    NAMEUPPER                   VARCHAR(150),
    CONSTRAINT PK_PROFILE PRIMARY KEY (PROFILENO),
    CONSTRAINT CK_PROFILE_TYPE CHECK (PROFILETYPE_LINKCODE IN ('I', 'C', 'V', 'S', 'A', 'O'))
);

CREATE INDEX IX_PROFILE_AGENCY_INTERFACEID ON PROFILE (AGENCY_LINKNO, INTERFACEID, PROFILETYPE_LINKCODE);
CREATE INDEX IX_PROFILE_AGENCY_NAMEUPPER ON PROFILE (AGENCY_LINKNO, NAMEUPPER);
-- The airline look-up reads by interface ID without an agency.
CREATE INDEX IX_PROFILE_INTERFACEID ON PROFILE (INTERFACEID);
CREATE INDEX IX_PROFILE_PRIMARYAGENT ON PROFILE (PRIMARYAGENT_LINKNO);
CREATE INDEX IX_PROFILE_BRANCH ON PROFILE (BRANCH_LINKNO);

/*
 * Addresses of a profile (PROFILE_LINKNO set) and a traveler's own address
 * (named by PASSENGER.ADDRESS_LINKNO, without a profile link).
 */
CREATE TABLE ADDRESS (
    ADDRESSNO                   BIGINT NOT NULL,
    PROFILE_LINKNO              BIGINT,
    ADDRESS1                    VARCHAR(80),
    ADDRESS2                    VARCHAR(80),
    CITY                        VARCHAR(80),
    STATE                       VARCHAR(30),
    ZIP                         VARCHAR(12),
    COUNTRY                     VARCHAR(80),
    APTSUITE                    VARCHAR(20),
    DESCRIPTION                 VARCHAR(40),
    PERMITMARKET                CHAR(1) DEFAULT 'N',
    ISVALID                     CHAR(1) DEFAULT 'Y',
    AGENCY_LINKNO               BIGINT NOT NULL,
    SPUNIQUEID                  VARCHAR(30),
    SYNCMODDATETIME             TIMESTAMP,
    ADDRESS1UPPER               VARCHAR(80),
    -- Where the row was first made, for copies of the database kept in step.
    CREATE_DBGUIDNO             BIGINT,
    CREATE_RECNO                BIGINT,
    CONSTRAINT PK_ADDRESS PRIMARY KEY (ADDRESSNO),
    CONSTRAINT FK_ADDRESS_PROFILE FOREIGN KEY (PROFILE_LINKNO) REFERENCES PROFILE (PROFILENO) ON DELETE CASCADE
);

CREATE INDEX IX_ADDRESS_ADDRESS1UPPER ON ADDRESS (ADDRESS1UPPER);

/*
 * The uses of a profile's addresses: address type 1 primary, 2 bill-to,
 * 3 ship-to, 4 seasonal (with its months), 5 alternate. A type belongs to
 * one address of the profile.
 */
CREATE TABLE ADDRINSTANCE (
    PROFILE_LINKNO              BIGINT NOT NULL,
    ADDRTYPE_LINKNO             BIGINT NOT NULL,
    ADDRESS_LINKNO              BIGINT NOT NULL,
    JAN1                        CHAR(1),
    FEB2                        CHAR(1),
    MAR3                        CHAR(1),
    APR4                        CHAR(1),
    MAY5                        CHAR(1),
    JUN6                        CHAR(1),
    JUL7                        CHAR(1),
    AUG8                        CHAR(1),
    SEP9                        CHAR(1),
    OCT10                       CHAR(1),
    NOV11                       CHAR(1),
    DEC12                       CHAR(1),
    AGENCY_LINKNO               BIGINT NOT NULL,
    SPUNIQUEID                  VARCHAR(30),
    SYNCMODDATETIME             TIMESTAMP,
    CONSTRAINT PK_ADDRINSTANCE PRIMARY KEY (PROFILE_LINKNO, ADDRTYPE_LINKNO),
    CONSTRAINT FK_ADDRINSTANCE_PROFILE FOREIGN KEY (PROFILE_LINKNO) REFERENCES PROFILE (PROFILENO)
        ON DELETE CASCADE,
    CONSTRAINT FK_ADDRINSTANCE_ADDRESS FOREIGN KEY (ADDRESS_LINKNO) REFERENCES ADDRESS (ADDRESSNO)
        ON DELETE CASCADE
);

/*
 * A traveler, shared by every profile that links it. NAMEUPPER,
 * FIRSTNAMEUPPER and LASTNAMEUPPER are kept by the trigger below.
 */
CREATE TABLE PASSENGER (
    PASSENGERNO                 BIGINT NOT NULL,
    NAME                        VARCHAR(150),
    LASTNAME                    VARCHAR(50),
    FIRSTNAME                   VARCHAR(50),
    MIDDLEINIT                  VARCHAR(50),
    SMOKING                     CHAR(1),
    CRUISESIZE                  VARCHAR(30),
    CRUISEDINING                VARCHAR(30),
    HTLBEDDING                  VARCHAR(30),
    HTLSPECIAL                  VARCHAR(30),
    HTLROOMLOCATION             VARCHAR(30),
    AIRSPECIAL                  VARCHAR(30),
    CARSPECIAL                  VARCHAR(30),
    NOTES                       VARCHAR(512),
    DESCRIPTION                 VARCHAR(50),
    PASSPORTNO                  VARCHAR(25),
    PASSPORTEXPIRE              DATE,
    COURTESYTITLE               VARCHAR(15),
    ESCORTPREFID                INTEGER,
    ORIGINCOUNTRY               VARCHAR(20),
    AIRMEALS                    INTEGER,
    AIRSEATS                    INTEGER,
    AIRCLASS                    INTEGER,
    CARTYPE                     INTEGER,
    SPECIALSERVICES             BLOB SUB_TYPE TEXT,
    PASSPORTNO2                 VARCHAR(25),
    PASSPORTEXPIRE2             DATE,
    ORIGINCOUNTRY2              VARCHAR(20),
    ISSUEDATE                   DATE,
    ISSUECITY                   VARCHAR(40),
    ISSUEDATE2                  DATE,
    ISSUECITY2                  VARCHAR(40),
    GENDER                      CHAR(1),
    CITIZENSHIP                 VARCHAR(80),
    SALUTATION                  VARCHAR(80),
    BIRTHMDYMONTH               INTEGER,
    BIRTHMDYDAY                 INTEGER,
    BIRTHMDYYEAR                INTEGER,
    REDRESSNO                   VARCHAR(13),
    KNOWNTRAVNO                 VARCHAR(25),
    EMERGNCNAME                 VARCHAR(50),
    EMERGNCRELATIONSHIP         VARCHAR(50),
    EMERGNCPHONE                VARCHAR(40),
    EMERGNCEMAIL                VARCHAR(200),
    EMERGNCMISC                 VARCHAR(128),
    TRAVELERID                  VARCHAR(80),
    AIRMEALPREF                 VARCHAR(60),
    AIRMEALPREFCODE             VARCHAR(8),
    AIRCRAFT                    VARCHAR(30),
    CRUISESPECIAL               VARCHAR(30),
    TOURSPECIAL                 VARCHAR(30),
    CRUISESHIPNAME              VARCHAR(30),
    DEPARTPORT                  VARCHAR(80),
    -- No cascade: an address still named here cannot be deleted.
    ADDRESS_LINKNO              BIGINT,
    PCC                         VARCHAR(5),
    SPUNIQUEID                  VARCHAR(30),
    SYNCMODDATETIME             TIMESTAMP,
    AGENCY_LINKNO               BIGINT NOT NULL,
    NAMEUPPER                   VARCHAR(150),
    FIRSTNAMEUPPER              VARCHAR(50),
    LASTNAMEUPPER               VARCHAR(50),
    CONSTRAINT PK_PASSENGER PRIMARY KEY (PASSENGERNO),
    CONSTRAINT FK_PASSENGER_ADDRESS FOREIGN KEY (ADDRESS_LINKNO) REFERENCES ADDRESS (ADDRESSNO)
);

CREATE INDEX IX_PASSENGER_AGENCY_NAMEUPPER ON PASSENGER (AGENCY_LINKNO, NAMEUPPER);
CREATE INDEX IX_PASSENGER_LASTNAMEUPPER ON PASSENGER (LASTNAMEUPPER);
CREATE INDEX IX_PASSENGER_FIRSTNAMEUPPER ON PASSENGER (FIRSTNAMEUPPER);

/*
 * A traveler's link to one profile and what is particular to it. Deleting
 * the profile removes its links; a traveler with a link cannot be deleted.
 */
CREATE TABLE PROFILEPASSENGER (
    PROFILE_LINKNO              BIGINT NOT NULL,
    PASSENGER_LINKNO            BIGINT NOT NULL,
    RELATIONSHIP                VARCHAR(50),
    DEPT                        VARCHAR(40),
    SORTNO                      BIGINT,
    ISPRIMARY                   CHAR(1) DEFAULT 'N',
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_PROFILEPASSENGER PRIMARY KEY (PROFILE_LINKNO, PASSENGER_LINKNO),
    CONSTRAINT FK_PROFILEPASSENGER_PROFILE FOREIGN KEY (PROFILE_LINKNO) REFERENCES PROFILE (PROFILENO)
        ON DELETE CASCADE,
    CONSTRAINT FK_PROFILEPASSENGER_PASSENGER FOREIGN KEY (PASSENGER_LINKNO) REFERENCES PASSENGER (PASSENGERNO),
    CONSTRAINT CK_PROFILEPASSENGER_ISPRIMARY CHECK (ISPRIMARY IN ('Y', 'N'))
);

CREATE INDEX IX_PROFILEPASSENGER_PRIMARY ON PROFILEPASSENGER (PROFILE_LINKNO, ISPRIMARY);

/*
 * Cards and accounts of a profile or of a traveler. CCNUMBER holds the
 * masked number for card types 0 and 6; NUMBERENCRYPT the full number
 * enciphered with the agency key. CARDLIMIT is in currency units, exact to
 * four decimals. SECURITYCODE stays empty: security codes are never kept.
 */
CREATE TABLE CC (
    CCNO                        BIGINT NOT NULL,
    PROFILE_LINKNO              BIGINT,
    PASSENGER_LINKNO            BIGINT,
    CCNUMBER                    VARCHAR(35),
    NAMEONACCT                  VARCHAR(40),
    EXPDATE                     TIMESTAMP,
    CARDTYPE_LINKNO             BIGINT,
    ISSUEDBY                    VARCHAR(25),
    CARDCODE                    VARCHAR(8),
    CARDDESCRIPTION             VARCHAR(25),
    FFMILES                     INTEGER,
    FFMILESDATE                 TIMESTAMP,
    CARDLIMIT                   NUMERIC(18,4),
    CARDDETAILS                 VARCHAR(512),
    SECURITYCODE                VARCHAR(10),
    -- 0 the global rule, 1 always, 2 optional.
    MERGETOPNR                  INTEGER,
    SORTNO                      BIGINT,
    NUMBERENCRYPT               BLOB SUB_TYPE BINARY,
    CCDATAMASKED                CHAR(1) DEFAULT 'N',
    AGENCY_LINKNO               BIGINT NOT NULL,
    SPUNIQUEID                  VARCHAR(30),
    SYNCMODDATETIME             TIMESTAMP,
    CONSTRAINT PK_CC PRIMARY KEY (CCNO),
    CONSTRAINT FK_CC_PROFILE FOREIGN KEY (PROFILE_LINKNO) REFERENCES PROFILE (PROFILENO) ON DELETE CASCADE,
    CONSTRAINT FK_CC_PASSENGER FOREIGN KEY (PASSENGER_LINKNO) REFERENCES PASSENGER (PASSENGERNO)
        ON DELETE CASCADE,
    CONSTRAINT CK_CC_CCDATAMASKED CHECK (CCDATAMASKED IN ('Y', 'N'))
);

CREATE INDEX IX_CC_AGENCY_TYPE ON CC (AGENCY_LINKNO, CARDTYPE_LINKNO);

/*
 * Phone, fax, e-mail, web and social-media values of a profile or of a
 * traveler: one primary value per owner and type. COMMVALUEUPPER is kept by
 * the trigger below.
 */
CREATE TABLE COMMUNICATION (
    COMMNO                      BIGINT NOT NULL,
    PROFILE_LINKNO              BIGINT,
    PASSENGER_LINKNO            BIGINT,
    ISPRIMARY                   CHAR(1) DEFAULT 'N',
    -- 1 fax, 2 phone, 3 e-mail, 4 web, 5 social media.
    COMMTYPE_LINKNO             BIGINT,
    COMMVALUE                   VARCHAR(200),
    DESCRIPTION                 VARCHAR(50),
    PERMITMARKET                CHAR(1) DEFAULT 'N',
    SORTNO                      BIGINT,
    ISVALID                     CHAR(1) DEFAULT 'Y',
    SOCMEDSUBTYPE_LINKNO        BIGINT,
    AGENCY_LINKNO               BIGINT NOT NULL,
    SPUNIQUEID                  VARCHAR(30),
    SYNCMODDATETIME             TIMESTAMP,
    COMMVALUEUPPER              VARCHAR(200),
    CONSTRAINT PK_COMMUNICATION PRIMARY KEY (COMMNO),
    CONSTRAINT FK_COMMUNICATION_PROFILE FOREIGN KEY (PROFILE_LINKNO) REFERENCES PROFILE (PROFILENO)
        ON DELETE CASCADE,
    CONSTRAINT FK_COMMUNICATION_PASSENGER FOREIGN KEY (PASSENGER_LINKNO) REFERENCES PASSENGER (PASSENGERNO)
        ON DELETE CASCADE,
    CONSTRAINT CK_COMMUNICATION_ISPRIMARY CHECK (ISPRIMARY IN ('Y', 'N'))
);

-- The primary rules reset the other values of one owner and type.
CREATE INDEX IX_COMMUNICATION_PROFILE_TYPE ON COMMUNICATION (PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY);
CREATE INDEX IX_COMMUNICATION_PASS_TYPE ON COMMUNICATION (PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY);
CREATE INDEX IX_COMMUNICATION_VALUEUPPER ON COMMUNICATION (COMMVALUEUPPER);

-- Marketing values of a profile; type 1 is a group, its name in upper case.
CREATE TABLE MARKETING (
    MARKETINGNO                 BIGINT NOT NULL,
    PROFILE_LINKNO              BIGINT NOT NULL,
    MARKETINGTYPE_LINKNO        BIGINT,
    MARKETINGVALUE              VARCHAR(128),
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_MARKETING PRIMARY KEY (MARKETINGNO),
    CONSTRAINT FK_MARKETING_PROFILE FOREIGN KEY (PROFILE_LINKNO) REFERENCES PROFILE (PROFILENO) ON DELETE CASCADE
);

-- A profile holds a group once: adding it again fails.
CREATE UNIQUE INDEX UX_MARKETING_PROFILE_VALUE ON MARKETING (AGENCY_LINKNO, PROFILE_LINKNO, MARKETINGTYPE_LINKNO,
                                                             MARKETINGVALUE);
CREATE INDEX IX_MARKETING_AGENCY_VALUE ON MARKETING (AGENCY_LINKNO, MARKETINGTYPE_LINKNO, MARKETINGVALUE);

-- Marketing codes ticked for a profile; unticking keeps the row with CHECKED 'N'.
CREATE TABLE PROFILEMARKETING (
    PROFILE_LINKNO              BIGINT NOT NULL,
    CODE_LINKNO                 BIGINT NOT NULL,
    CHECKED                     CHAR(1),
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_PROFILEMARKETING PRIMARY KEY (PROFILE_LINKNO, CODE_LINKNO),
    CONSTRAINT FK_PROFILEMARKETING_PROFILE FOREIGN KEY (PROFILE_LINKNO) REFERENCES PROFILE (PROFILENO)
        ON DELETE CASCADE,
    CONSTRAINT CK_PROFILEMARKETING_CHECKED CHECK (CHECKED IN ('Y', 'N'))
);

CREATE INDEX IX_PROFILEMARKETING_CODE ON PROFILEMARKETING (AGENCY_LINKNO, CODE_LINKNO, CHECKED);

CREATE TABLE PROFILETRVLCAT (
    PROFILE_LINKNO              BIGINT NOT NULL,
    TRAVELCATEGORY_LINKNO       BIGINT NOT NULL,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_PROFILETRVLCAT PRIMARY KEY (PROFILE_LINKNO, TRAVELCATEGORY_LINKNO),
    CONSTRAINT FK_PROFILETRVLCAT_PROFILE FOREIGN KEY (PROFILE_LINKNO) REFERENCES PROFILE (PROFILENO)
        ON DELETE CASCADE
);

-- The agents of a client profile; AMOUNT in whole hundredths, RATE in hundredths of a percent.
CREATE TABLE CLIENTAGENT (
    RECNO                       BIGINT NOT NULL,
    CLIENT_LINKNO               BIGINT NOT NULL,
    AGENT_LINKNO                BIGINT,
    STARTDATE                   TIMESTAMP,
    ENDDATE                     TIMESTAMP,
    AGENTSTATUS_LINKCODE        CHAR(1),
    REMARKS                     VARCHAR(50),
    AMOUNT                      BIGINT,
    RATE                        INTEGER,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_CLIENTAGENT PRIMARY KEY (RECNO),
    CONSTRAINT FK_CLIENTAGENT_CLIENT FOREIGN KEY (CLIENT_LINKNO) REFERENCES PROFILE (PROFILENO) ON DELETE CASCADE
);

CREATE INDEX IX_CLIENTAGENT_AGENT ON CLIENTAGENT (AGENT_LINKNO);

-- An agent's commission rates per travel type.
CREATE TABLE PROFAGENTRATEBYTT (
    PROFILE_LINKNO              BIGINT NOT NULL,
    TRAVELTYPE_LINKNO           BIGINT NOT NULL,
    INSIDERATE                  INTEGER,
    OUTSIDERATE                 INTEGER,
    INSIDEAMT                   INTEGER,
    OUTSIDEAMT                  INTEGER,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_PROFAGENTRATEBYTT PRIMARY KEY (PROFILE_LINKNO, TRAVELTYPE_LINKNO),
    CONSTRAINT FK_PROFAGENTRATEBYTT_PROFILE FOREIGN KEY (PROFILE_LINKNO) REFERENCES PROFILE (PROFILENO)
        ON DELETE CASCADE
);

/*
 * Special dates of a profile, each perhaps of one of its travelers. The
 * traveler link has no foreign key: a date entered with a new traveler may
 * be stored before that traveler.
 */
CREATE TABLE SPECIALDATE (
    SPECIALDATENO               BIGINT NOT NULL,
    PROFILE_LINKNO              BIGINT NOT NULL,
    PASSENGER_LINKNO            BIGINT,
    SPECIALDATETYPE_LINKNO      BIGINT,
    MONTHDAY                    VARCHAR(4),
    YEARMONTHDAY                VARCHAR(8),
    DESCRIPTION                 VARCHAR(40),
    SORTNO                      BIGINT,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_SPECIALDATE PRIMARY KEY (SPECIALDATENO),
    CONSTRAINT FK_SPECIALDATE_PROFILE FOREIGN KEY (PROFILE_LINKNO) REFERENCES PROFILE (PROFILENO)
        ON DELETE CASCADE
);

CREATE INDEX IX_SPECIALDATE_PASSENGER ON SPECIALDATE (PASSENGER_LINKNO);
CREATE INDEX IX_SPECIALDATE_AGENCY_TYPE ON SPECIALDATE (AGENCY_LINKNO, SPECIALDATETYPE_LINKNO);

-- Values of the user-defined profile fields.
CREATE TABLE PROFMOREFIELD (
    PROFMOREFIELDNO             BIGINT NOT NULL,
    MOREFIELDCAT_LINKNO         BIGINT,
    PROFILE_LINKNO              BIGINT NOT NULL,
    FIELDVALUE                  VARCHAR(80),
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_PROFMOREFIELD PRIMARY KEY (PROFMOREFIELDNO),
    CONSTRAINT FK_PROFMOREFIELD_PROFILE FOREIGN KEY (PROFILE_LINKNO) REFERENCES PROFILE (PROFILENO)
        ON DELETE CASCADE
);

CREATE INDEX IX_PROFMOREFIELD_PROFILE_CAT ON PROFMOREFIELD (PROFILE_LINKNO, MOREFIELDCAT_LINKNO);

/*
 * Entries the PNR builder writes into a reservation-system record: of a
 * profile, of a traveler (PASSENGER_LINKNO) or of a branch (BRANCH_LINKNO).
 */
CREATE TABLE PNRENTRY (
    ENTRYNO                     BIGINT NOT NULL,
    PROFILE_LINKNO              BIGINT,
    BRANCH_LINKNO               BIGINT,
    PASSENGER_LINKNO            BIGINT,
    CRS                         VARCHAR(20),
    FIELDGROUP                  VARCHAR(20),
    DESCRIPTION                 VARCHAR(40),
    ENTRY                       VARCHAR(80),
    ALWAYSMOVE                  CHAR(1),
    DISPLAYONSCREEN             CHAR(1),
    ASSIGNPOSITION              CHAR(1),
    SORTNO                      BIGINT,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_PNRENTRY PRIMARY KEY (ENTRYNO),
    CONSTRAINT FK_PNRENTRY_PROFILE FOREIGN KEY (PROFILE_LINKNO) REFERENCES PROFILE (PROFILENO) ON DELETE CASCADE,
    CONSTRAINT FK_PNRENTRY_PASSENGER FOREIGN KEY (PASSENGER_LINKNO) REFERENCES PASSENGER (PASSENGERNO)
        ON DELETE CASCADE
);

CREATE INDEX IX_PNRENTRY_BRANCH ON PNRENTRY (BRANCH_LINKNO, CRS);

/*
 * Remarks printed on documents: of a profile, or of a branch (SETUPIND the
 * document kind). A new branch remark takes its own key as SORTNO.
 */
CREATE TABLE ITININVREMARKS (
    ITININVREMARKSNO            BIGINT NOT NULL,
    BRANCH_LINKNO               BIGINT,
    DESCRIPTION                 VARCHAR(15),
    ALWAYSINCLUDE               CHAR(1),
    REMARKS                     BLOB SUB_TYPE TEXT,
    SORTNO                      BIGINT,
    SETUPIND                    INTEGER,
    PROFILE_LINKNO              BIGINT,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_ITININVREMARKS PRIMARY KEY (ITININVREMARKSNO),
    CONSTRAINT FK_ITININVREMARKS_PROFILE FOREIGN KEY (PROFILE_LINKNO) REFERENCES PROFILE (PROFILENO)
        ON DELETE CASCADE
);

CREATE INDEX IX_ITININVREMARKS_BRANCH ON ITININVREMARKS (AGENCY_LINKNO, BRANCH_LINKNO, SETUPIND);

-- The documents a remark prints on: 0 invoice, 1 itinerary, 2 trip statement, 5 receipt, 6 trip proposal.
CREATE TABLE ITININVREMINSTANCE (
    ITININVREMARKS_LINKNO       BIGINT NOT NULL,
    RESREMARKSTYPE_LINKNO       BIGINT NOT NULL,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_ITININVREMINSTANCE PRIMARY KEY (ITININVREMARKS_LINKNO, RESREMARKSTYPE_LINKNO),
    CONSTRAINT FK_ITININVREMINSTANCE_REMARKS FOREIGN KEY (ITININVREMARKS_LINKNO)
        REFERENCES ITININVREMARKS (ITININVREMARKSNO) ON DELETE CASCADE
);

-- A traveler's preferred vendors (vendor profiles); one row per traveler and vendor.
CREATE TABLE PASPREFVENDOR (
    PASSENGER_LINKNO            BIGINT NOT NULL,
    VENDOR_LINKNO               BIGINT NOT NULL,
    TRAVELCATEGORY_LINKNO       BIGINT,
    DESIRABILITY                INTEGER,
    SPECIAL                     VARCHAR(30),
    AIRMEALPREF                 VARCHAR(60),
    AIRMEALPREFCODE             VARCHAR(8),
    AIRCRAFT                    VARCHAR(30),
    AIRCLASS                    INTEGER,
    AIRSEATS                    INTEGER,
    CARTYPE                     INTEGER,
    CRUISEDINING                VARCHAR(30),
    CRUISESIZE                  VARCHAR(30),
    HTLROOMLOCATION             VARCHAR(30),
    HTLBEDDING                  VARCHAR(30),
    ESCORTPREFID                INTEGER,
    CRUISESHIPNAME              VARCHAR(30),
    DEPARTPORT                  VARCHAR(80),
    AGENCY_LINKNO               BIGINT NOT NULL,
    SPUNIQUEID                  VARCHAR(30),
    CONSTRAINT PK_PASPREFVENDOR PRIMARY KEY (PASSENGER_LINKNO, VENDOR_LINKNO),
    CONSTRAINT FK_PASPREFVENDOR_PASSENGER FOREIGN KEY (PASSENGER_LINKNO) REFERENCES PASSENGER (PASSENGERNO)
        ON DELETE CASCADE
);

CREATE INDEX IX_PASPREFVENDOR_VENDOR ON PASPREFVENDOR (VENDOR_LINKNO);

-- A vendor's code at each supplier-connection provider.
CREATE TABLE VENDORTIDEWIRE (
    PROFILE_LINKNO              BIGINT NOT NULL,
    TIDEWIRE_LINKNO             BIGINT NOT NULL,
    VENDORCODE                  VARCHAR(128),
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_VENDORTIDEWIRE PRIMARY KEY (PROFILE_LINKNO, TIDEWIRE_LINKNO),
    CONSTRAINT FK_VENDORTIDEWIRE_PROFILE FOREIGN KEY (PROFILE_LINKNO) REFERENCES PROFILE (PROFILENO)
        ON DELETE CASCADE
);

CREATE INDEX IX_VENDORTIDEWIRE_PROVIDER ON VENDORTIDEWIRE (TIDEWIRE_LINKNO, VENDORCODE);

-- Service-provider profiles linked to a profile.
CREATE TABLE PROFPROVLINK (
    PROFILE_LINKNO              BIGINT NOT NULL,
    PROVIDER_LINKNO             BIGINT NOT NULL,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_PROFPROVLINK PRIMARY KEY (PROFILE_LINKNO, PROVIDER_LINKNO),
    CONSTRAINT FK_PROFPROVLINK_PROFILE FOREIGN KEY (PROFILE_LINKNO) REFERENCES PROFILE (PROFILENO)
        ON DELETE CASCADE
);

CREATE INDEX IX_PROFPROVLINK_PROVIDER ON PROFPROVLINK (PROVIDER_LINKNO);

/*
 * Files attached to profiles, res cards, invoices and payments; DATA is the
 * file, zipped when ISCOMPRESSED is 'Y'. Each owner has its link table; a
 * deleted attachment takes its link rows with it.
 */
CREATE TABLE ATTACHMENT (
    ATTACHNO                    BIGINT NOT NULL,
    -- 1 a file, 2 the logo of an agent profile.
    ATTACHTYPE                  INTEGER DEFAULT 1,
    FILENAME                    VARCHAR(128),
    DIRECTORYNAME               VARCHAR(255),
    COMPUTERNAME                VARCHAR(20),
    ORIGINALSIZE                INTEGER,
    COMPRESSEDSIZE              INTEGER,
    FILEDATETIME                TIMESTAMP,
    MODIFIEDDATETIME            TIMESTAMP,
    MODIFIEDBY                  VARCHAR(20),
    DATA                        BLOB SUB_TYPE BINARY,
    ISCOMPRESSED                CHAR(1),
    DESCRIPTION                 VARCHAR(255),
    -- The application type of the session that stored it.
    APPTYPE_OWNER               INTEGER,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_ATTACHMENT PRIMARY KEY (ATTACHNO),
    CONSTRAINT CK_ATTACHMENT_ISCOMPRESSED CHECK (ISCOMPRESSED IN ('Y', 'N'))
);

CREATE TABLE ATTACHMENTPROFILE (
    ATTACHMENT_LINKNO           BIGINT NOT NULL,
    PROFILE_LINKNO              BIGINT NOT NULL,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_ATTACHMENTPROFILE PRIMARY KEY (ATTACHMENT_LINKNO, PROFILE_LINKNO),
    CONSTRAINT FK_ATTACHMENTPROFILE_ATTACH FOREIGN KEY (ATTACHMENT_LINKNO) REFERENCES ATTACHMENT (ATTACHNO)
        ON DELETE CASCADE,
    CONSTRAINT FK_ATTACHMENTPROFILE_PROFILE FOREIGN KEY (PROFILE_LINKNO) REFERENCES PROFILE (PROFILENO)
        ON DELETE CASCADE
);

CREATE TABLE ATTACHMENTRESCARD (
    ATTACHMENT_LINKNO           BIGINT NOT NULL,
    RESCARD_LINKNO              BIGINT NOT NULL,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_ATTACHMENTRESCARD PRIMARY KEY (ATTACHMENT_LINKNO, RESCARD_LINKNO),
    CONSTRAINT FK_ATTACHMENTRESCARD_ATTACH FOREIGN KEY (ATTACHMENT_LINKNO) REFERENCES ATTACHMENT (ATTACHNO)
        ON DELETE CASCADE
);

CREATE INDEX IX_ATTACHMENTRESCARD_RESCARD ON ATTACHMENTRESCARD (RESCARD_LINKNO);

CREATE TABLE ATTACHMENTINVOICE (
    INVOICE_LINKNO              BIGINT NOT NULL,
    ATTACHMENT_LINKNO           BIGINT NOT NULL,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_ATTACHMENTINVOICE PRIMARY KEY (ATTACHMENT_LINKNO, INVOICE_LINKNO),
    CONSTRAINT FK_ATTACHMENTINVOICE_ATTACH FOREIGN KEY (ATTACHMENT_LINKNO) REFERENCES ATTACHMENT (ATTACHNO)
        ON DELETE CASCADE
);

CREATE INDEX IX_ATTACHMENTINVOICE_INVOICE ON ATTACHMENTINVOICE (INVOICE_LINKNO);

CREATE TABLE ATTACHMENTPAYMENT (
    ATTACHMENT_LINKNO           BIGINT NOT NULL,
    PAYMENT_LINKNO              BIGINT NOT NULL,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_ATTACHMENTPAYMENT PRIMARY KEY (ATTACHMENT_LINKNO, PAYMENT_LINKNO),
    CONSTRAINT FK_ATTACHMENTPAYMENT_ATTACH FOREIGN KEY (ATTACHMENT_LINKNO) REFERENCES ATTACHMENT (ATTACHNO)
        ON DELETE CASCADE
);

CREATE INDEX IX_ATTACHMENTPAYMENT_PAYMENT ON ATTACHMENTPAYMENT (PAYMENT_LINKNO);

-- The profile deletion refuses an agent that a login names as its default agent.
CREATE INDEX IX_USERPROFILE_DEFAGENT ON USERPROFILE (AGENCY_LINKNO, KSPDEFAGENTPROFILE_LINKNO);

/*
 * Airline profiles (those with an airline number) with their primary
 * address, their first two phones, fax and e-mail, primary values first.
 * Read by interface ID for every agency.
 */
CREATE VIEW PROFILE_AIRLINE (PROFILENO, NAME, AIRLINENO, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, COUNTRY,
                             PREFERREDVENDOR, RATE1, PHONE1, PHONE2, FAX, INTERFACEID, COURTESYTITLE,
                             FIRSTNAME, LASTNAME, MIDDLEINIT, EMAIL)
AS
SELECT P.PROFILENO, P.NAME, P.AIRLINENO, A.ADDRESS1, A.ADDRESS2, A.CITY, A.STATE, A.ZIP, A.COUNTRY,
       P.PREFERREDVENDOR, P.RATE1,
       (SELECT FIRST 1 C.COMMVALUE FROM COMMUNICATION C
         WHERE C.PROFILE_LINKNO = P.PROFILENO AND C.COMMTYPE_LINKNO = 2
         ORDER BY CASE WHEN C.ISPRIMARY = 'Y' THEN 0 ELSE 1 END, C.SORTNO, C.COMMNO),
       (SELECT FIRST 1 SKIP 1 C.COMMVALUE FROM COMMUNICATION C
         WHERE C.PROFILE_LINKNO = P.PROFILENO AND C.COMMTYPE_LINKNO = 2
         ORDER BY CASE WHEN C.ISPRIMARY = 'Y' THEN 0 ELSE 1 END, C.SORTNO, C.COMMNO),
       (SELECT FIRST 1 C.COMMVALUE FROM COMMUNICATION C
         WHERE C.PROFILE_LINKNO = P.PROFILENO AND C.COMMTYPE_LINKNO = 1
         ORDER BY CASE WHEN C.ISPRIMARY = 'Y' THEN 0 ELSE 1 END, C.SORTNO, C.COMMNO),
       P.INTERFACEID, P.COURTESYTITLE, P.FIRSTNAME, P.LASTNAME, P.MIDDLEINIT,
       (SELECT FIRST 1 C.COMMVALUE FROM COMMUNICATION C
         WHERE C.PROFILE_LINKNO = P.PROFILENO AND C.COMMTYPE_LINKNO = 3
         ORDER BY CASE WHEN C.ISPRIMARY = 'Y' THEN 0 ELSE 1 END, C.SORTNO, C.COMMNO)
FROM PROFILE P
LEFT JOIN ADDRINSTANCE AI ON AI.PROFILE_LINKNO = P.PROFILENO AND AI.ADDRTYPE_LINKNO = 1
LEFT JOIN ADDRESS A ON A.ADDRESSNO = AI.ADDRESS_LINKNO
WHERE P.AIRLINENO IS NOT NULL;

/*
 * Payments received and made. Amounts are whole hundredths, CONVRATE in
 * ten-thousandths; CKCCNO holds the masked number, CKCCNOENCRYPT the full one
 * enciphered with the agency key.
 */
CREATE TABLE PAYMENT (
    PAYMENTNO                   BIGINT NOT NULL,
    PROFILE_LINKNO              BIGINT,
    CKCCNO                      VARCHAR(35),
    CKCCNOENCRYPT               BLOB SUB_TYPE BINARY,
    PAYMETHOD_LINKNO            BIGINT,
    PAYTYPE_LINKNO              BIGINT,
    AMOUNT                      BIGINT,
    DATECLEARED                 DATE,
    PAYMENTDATE                 TIMESTAMP,
    CURRENCYCODE                VARCHAR(3),
    CONVRATE                    INTEGER,
    BANK_LINKNO                 BIGINT,
    BRANCH_LINKNO               BIGINT,
    AGENCY_LINKNO               BIGINT NOT NULL,
    REMARKS                     VARCHAR(512),
    PAYMENTGROUP                VARCHAR(128),
    CODE                        VARCHAR(10),
    JERECORD_LINKNO             BIGINT,
    CHECKNO                     BIGINT,
    SUBMITTO_LINKCODE           CHAR(1),
    APPEXCR                     BIGINT DEFAULT 0,
    PAYEENAME                   VARCHAR(128),
    EQUIVAMOUNT                 BIGINT,
    PAYEEADDR                   VARCHAR(512),
    VOIDED                      CHAR(1),
    VOUCHER_LINKNO              BIGINT,
    INVOICEREF                  VARCHAR(30),
    CCDATAMASKED                CHAR(1) DEFAULT 'N',
    CONSTRAINT PK_PAYMENT PRIMARY KEY (PAYMENTNO)
);

/*
 * Invoice bookings. Amounts are whole hundredths, rates hundredths of a
 * percent, CONVRATE ten-thousandths. PASSENGERNAMEUPPER and
 * PASSENGERDEPTUPPER are kept by the trigger below.
 */
CREATE TABLE BOOKING (
    BOOKINGNO                   BIGINT NOT NULL,
    INVOICE_LINKNO              BIGINT,
    RESERVATION_LINKNO          BIGINT,
    VENDOR_LINKNO               BIGINT,
    TOTALFARE                   BIGINT DEFAULT 0,
    COMMAMT                     BIGINT DEFAULT 0,
    TAX1AMT                     BIGINT DEFAULT 0,
    TAX2AMT                     BIGINT DEFAULT 0,
    TAX3AMT                     BIGINT DEFAULT 0,
    TAX4AMT                     BIGINT DEFAULT 0,
    CLIENTGSTAMT                BIGINT DEFAULT 0,
    GSTAMT                      BIGINT DEFAULT 0,
    CLIENTPAYSTATUS_LINKCODE    CHAR(1) DEFAULT 'O',
    VENDORPAYSTATUS_LINKCODE    CHAR(1) DEFAULT 'O',
    SUBMITTO_LINKCODE           CHAR(1),
    TRAVELTYPE_LINKNO           BIGINT DEFAULT 1,
    TICKETTYPE_LINKNO           BIGINT DEFAULT 1,
    STARTINGTICKETNO            VARCHAR(10),
    ENDINGTICKETNO              VARCHAR(10),
    ORIGTICKETNO                VARCHAR(10),
    CONFIRMNO                   VARCHAR(40),
    PASSENGERNAME               VARCHAR(255),
    PASSENGERNAMEUPPER          VARCHAR(255),
    PASSENGERDEPT               VARCHAR(40),
    PASSENGERDEPTUPPER          VARCHAR(40),
    DEPARTDATE                  TIMESTAMP,
    RETURNDATE                  TIMESTAMP,
    HOMEHOST_LINKNO             BIGINT,
    RECORDLOCATOR               VARCHAR(20),
    CLIENTREMARKS               VARCHAR(1024),
    VENDORREMARKS               VARCHAR(1024),
    TOURCODE                    VARCHAR(25),
    TICKETDESIG                 VARCHAR(25),
    ITINERARY                   VARCHAR(85),
    VAVIREZEZCCNO               VARCHAR(35),
    VAVIREZEZCCNOENCRYPT        BLOB SUB_TYPE BINARY,
    CONVCURRCODE                VARCHAR(3),
    CONVRATE                    INTEGER,
    CONVTOTALFARE               BIGINT DEFAULT 0,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CARDESC                     VARCHAR(10),
    FARECODE                    VARCHAR(6),
    FINALPAYDATE                DATE,
    NUMBERINPARTY               INTEGER,
    NUMBEROFROOMS               INTEGER,
    RESUBMITDATE                DATE,
    VALIDAL                     VARCHAR(3),
    INDEXNO                     BIGINT,
    FLOWNCARRIER                VARCHAR(85),
    INTER_LINKCODE              CHAR(1) DEFAULT 'D',
    CLIENTPAIDBYCC              CHAR(1) DEFAULT 'N',
    COMMRATE                    INTEGER DEFAULT 0,
    FACEVALUE                   BIGINT DEFAULT 0,
    FINALPAYAMT                 BIGINT DEFAULT 0,
    FINALPAYCOMMAMT             BIGINT DEFAULT 0,
    HIGHFARE                    BIGINT DEFAULT 0,
    LOWFARE                     BIGINT DEFAULT 0,
    QSTAMT                      BIGINT DEFAULT 0,
    QSTRATE                     INTEGER DEFAULT 0,
    REMITAMOUNT                 BIGINT DEFAULT 0,
    TAX1RATE                    INTEGER DEFAULT 0,
    TAX2RATE                    INTEGER DEFAULT 0,
    TAX3RATE                    INTEGER DEFAULT 0,
    TAX4RATE                    INTEGER DEFAULT 0,
    GSTRATE                     INTEGER DEFAULT 0,
    ETICKETIND                  CHAR(1),
    CONVCOMMAMT                 BIGINT DEFAULT 0,
    CONVTAX1AMT                 BIGINT DEFAULT 0,
    CONVTAX2AMT                 BIGINT DEFAULT 0,
    CONVTAX3AMT                 BIGINT DEFAULT 0,
    CONVTAX4AMT                 BIGINT DEFAULT 0,
    CONVGSTAMT                  BIGINT DEFAULT 0,
    CONVQSTAMT                  BIGINT DEFAULT 0,
    CONVFACEVALUE               BIGINT DEFAULT 0,
    CONVREMITAMT                BIGINT DEFAULT 0,
    CADDESTCODE                 INTEGER,
    CLIENTGSTRATE               INTEGER DEFAULT 0,
    SPLITCOUNT                  INTEGER,
    CONVCLIENTGSTAMT            BIGINT,
    CCDATAMASKED                CHAR(1) DEFAULT 'N',
    PASSENGER_LINKNO            BIGINT,
    CONSTRAINT PK_BOOKING PRIMARY KEY (BOOKINGNO)
);

/*
 * The reservations of res cards. Amounts are whole hundredths, rates
 * hundredths of a percent, conversion rates ten-thousandths. The CALC*
 * totals are filled by the res card's own rules, not here.
 */
CREATE TABLE RESCARDRESERVATION (
    RESERVATIONNO               BIGINT NOT NULL,
    RESCARD_LINKNO              BIGINT,
    VENDOR_LINKNO               BIGINT,
    RESDATE                     TIMESTAMP,
    CONFIRMATIONNUMBER          VARCHAR(20),
    RECORDLOCATOR               VARCHAR(20),
    SOURCEOFBOOKING             VARCHAR(25),
    TOTALBASE                   BIGINT DEFAULT 0,
    TOTALTAX                    BIGINT DEFAULT 0,
    TOTALCOMMISSION             BIGINT DEFAULT 0,
    TOTALTAXPERCENT             BIGINT,
    TOTALCOMMPERCENT            BIGINT,
    STARTDATE                   TIMESTAMP,
    ENDDATE                     TIMESTAMP,
    DURATION                    INTEGER,
    NOOFUNITS                   INTEGER,
    NOOFPAX                     INTEGER,
    CHARGEDAS                   INTEGER,
    STATUS                      VARCHAR(20),
    DEPOSITDUEDATE              TIMESTAMP,
    FINALPYMNTDUEDATE           TIMESTAMP,
    TIDEWIRE_LINKNO             BIGINT,
    LASTMODIFIEDDATE            TIMESTAMP,
    ISSUEDTHROUGHARC            CHAR(1),
    VALIDAL                     VARCHAR(3),
    TAX1AMT                     BIGINT,
    TAX2AMT                     BIGINT,
    TAX3AMT                     BIGINT,
    TAX4AMT                     BIGINT,
    TAX1RATE                    BIGINT,
    TAX2RATE                    BIGINT,
    TAX3RATE                    BIGINT,
    TAX4RATE                    BIGINT,
    PRINTINDICATOR              CHAR(1),
    SORTNO                      BIGINT,
    INCLUDEGST                  CHAR(1),
    CLIENTGSTAMT                BIGINT,
    CLIENTGSTRATE               BIGINT,
    COMMGSTAMT                  BIGINT,
    COMMGSTRATE                 BIGINT,
    RESCONFSTATUS_LINKNO        BIGINT DEFAULT 2,
    INVOICEOUTOFKSP             CHAR(1),
    ALLOWMULTICURRENCY          CHAR(1),
    VENDORCURRENCY              VARCHAR(3),
    VENDORBASEAMT               BIGINT,
    VENDORTAXAMT                BIGINT,
    VENDORTAXRATE               BIGINT,
    VENDORCOMMAMT               BIGINT,
    VENDORCOMMRATE              BIGINT,
    AGENCYCONVRATE              BIGINT,
    CLIENTCURRENCY              VARCHAR(3),
    CLIENTCONVRATE              BIGINT,
    KESTROVANEAMT               BIGINT,
    CLIENTTAXAMT                BIGINT,
    CLIENTTAXRATE               BIGINT,
    CLIENTCOMMAMT               BIGINT,
    CLIENTCOMMRATE              BIGINT,
    INVENTORYINSTANCE_LINKNO    BIGINT,
    CALCTOTALBASE               BIGINT,
    CALCTOTALTAX                BIGINT,
    CALCTOTALCOMM               BIGINT,
    CALCTOTALGST                BIGINT,
    CALCTOTALFARE               BIGINT,
    HOMEHOST_LINKNO             BIGINT,
    INTER_LINKCODE              CHAR(1),
    HIGHFARE                    BIGINT,
    LOWFARE                     BIGINT,
    FARECODE                    VARCHAR(6),
    ADJUSTMENTTYPE              INTEGER,
    ADJUSTMENTAMT               BIGINT,
    ADJUSTMENTRATE              BIGINT,
    CALCTOTALADJUSTMENT         BIGINT,
    CALCTOTALAFTERADJUST        BIGINT,
    PAY1TAMT                    BIGINT,
    PAY1PAYMETHOD_LINKNO        BIGINT,
    PAY1CHECKCCNO               VARCHAR(35),
    PROMOID                     VARCHAR(20),
    ITEMIZEPRINTOPTION          INTEGER,
    PLUSAPPTAXES                CHAR(1),
    AGENTREMARKS                BLOB SUB_TYPE TEXT,
    INVOICEREMARKS              BLOB SUB_TYPE TEXT,
    PAY1CHECKCCNOENCRYPT        BLOB SUB_TYPE BINARY,
    AGENCY_LINKNO               BIGINT NOT NULL,
    TIDEWIRECREATED             CHAR(1),
    CCDATAMASKED                CHAR(1) DEFAULT 'N',
    CLIENTQSTAMT                BIGINT,
    CLIENTQSTRATE               BIGINT,
    COMMQSTAMT                  BIGINT,
    COMMQSTRATE                 BIGINT,
    GROUPID                     VARCHAR(128),
    GROUPRATECODE               VARCHAR(128),
    TRAVELCATEGORY_LINKNO       BIGINT,
    CONSTRAINT PK_RESCARDRESERVATION PRIMARY KEY (RESERVATIONNO)
);

-- The profile deletion looks for payments, bookings and reservations of the profile.
CREATE INDEX IX_PAYMENT_PROFILE ON PAYMENT (PROFILE_LINKNO, AGENCY_LINKNO);
CREATE INDEX IX_BOOKING_VENDOR ON BOOKING (VENDOR_LINKNO, AGENCY_LINKNO);
CREATE INDEX IX_BOOKING_INVOICE ON BOOKING (INVOICE_LINKNO);
CREATE INDEX IX_BOOKING_RESERVATION ON BOOKING (RESERVATION_LINKNO);
CREATE INDEX IX_RESCARDRESERVATION_VENDOR ON RESCARDRESERVATION (VENDOR_LINKNO, AGENCY_LINKNO);
CREATE INDEX IX_RESCARDRESERVATION_RESCARD ON RESCARDRESERVATION (RESCARD_LINKNO);

SET TERM ^ ;

/*
 * A row written without its agency takes its owner's (profile, traveler,
 * remark or attachment), else the agency of the writing transaction. The
 * upper-case shadows follow the values they copy.
 */
CREATE TRIGGER SPECIALDATETYPE_BI FOR SPECIALDATETYPE
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = CONNECTIONAGENCYNO();
END^

CREATE TRIGGER PROFILE_BIU FOR PROFILE
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (INSERTING AND NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = CONNECTIONAGENCYNO();
    NEW.NAMEUPPER = UPPER(NEW.NAME);
END^

CREATE TRIGGER ADDRESS_BIU FOR ADDRESS
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (INSERTING AND NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM PROFILE WHERE PROFILENO = NEW.PROFILE_LINKNO),
                                     CONNECTIONAGENCYNO());
    NEW.ADDRESS1UPPER = UPPER(NEW.ADDRESS1);
END^

CREATE TRIGGER ADDRINSTANCE_BI FOR ADDRINSTANCE
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM PROFILE WHERE PROFILENO = NEW.PROFILE_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER PASSENGER_BIU FOR PASSENGER
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (INSERTING AND NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = CONNECTIONAGENCYNO();
    NEW.NAMEUPPER = UPPER(NEW.NAME);
    NEW.FIRSTNAMEUPPER = UPPER(NEW.FIRSTNAME);
    NEW.LASTNAMEUPPER = UPPER(NEW.LASTNAME);
END^

CREATE TRIGGER PROFILEPASSENGER_BI FOR PROFILEPASSENGER
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM PROFILE WHERE PROFILENO = NEW.PROFILE_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

-- Card-holding rows written without a key take the next one of their generator.
CREATE TRIGGER CC_BI FOR CC
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CCNO IS NULL) THEN
        NEW.CCNO = GEN_ID(CCNO_GENERATOR, 1);
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM PROFILE WHERE PROFILENO = NEW.PROFILE_LINKNO),
                                     (SELECT AGENCY_LINKNO FROM PASSENGER WHERE PASSENGERNO = NEW.PASSENGER_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER COMMUNICATION_BIU FOR COMMUNICATION
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (INSERTING AND NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM PROFILE WHERE PROFILENO = NEW.PROFILE_LINKNO),
                                     (SELECT AGENCY_LINKNO FROM PASSENGER WHERE PASSENGERNO = NEW.PASSENGER_LINKNO),
                                     CONNECTIONAGENCYNO());
    NEW.COMMVALUEUPPER = UPPER(NEW.COMMVALUE);
END^

CREATE TRIGGER MARKETING_BI FOR MARKETING
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM PROFILE WHERE PROFILENO = NEW.PROFILE_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER PROFILEMARKETING_BI FOR PROFILEMARKETING
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM PROFILE WHERE PROFILENO = NEW.PROFILE_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER PROFILETRVLCAT_BI FOR PROFILETRVLCAT
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM PROFILE WHERE PROFILENO = NEW.PROFILE_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER PROFAGENTRATEBYTT_BI FOR PROFAGENTRATEBYTT
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM PROFILE WHERE PROFILENO = NEW.PROFILE_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER SPECIALDATE_BI FOR SPECIALDATE
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM PROFILE WHERE PROFILENO = NEW.PROFILE_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER PROFMOREFIELD_BI FOR PROFMOREFIELD
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM PROFILE WHERE PROFILENO = NEW.PROFILE_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER ITININVREMARKS_BI FOR ITININVREMARKS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM PROFILE WHERE PROFILENO = NEW.PROFILE_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER VENDORTIDEWIRE_BI FOR VENDORTIDEWIRE
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM PROFILE WHERE PROFILENO = NEW.PROFILE_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER PROFPROVLINK_BI FOR PROFPROVLINK
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM PROFILE WHERE PROFILENO = NEW.PROFILE_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER CLIENTAGENT_BI FOR CLIENTAGENT
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM PROFILE WHERE PROFILENO = NEW.CLIENT_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER PNRENTRY_BI FOR PNRENTRY
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM PROFILE WHERE PROFILENO = NEW.PROFILE_LINKNO),
                                     (SELECT AGENCY_LINKNO FROM PASSENGER WHERE PASSENGERNO = NEW.PASSENGER_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER ITININVREMINSTANCE_BI FOR ITININVREMINSTANCE
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM ITININVREMARKS
                                      WHERE ITININVREMARKSNO = NEW.ITININVREMARKS_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER PASPREFVENDOR_BI FOR PASPREFVENDOR
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM PASSENGER WHERE PASSENGERNO = NEW.PASSENGER_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER ATTACHMENT_BI FOR ATTACHMENT
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = CONNECTIONAGENCYNO();
END^

-- The profile module writes this link without its agency: it takes the attachment's.
CREATE TRIGGER ATTACHMENTPROFILE_BI FOR ATTACHMENTPROFILE
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM ATTACHMENT WHERE ATTACHNO = NEW.ATTACHMENT_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER ATTACHMENTRESCARD_BI FOR ATTACHMENTRESCARD
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM ATTACHMENT WHERE ATTACHNO = NEW.ATTACHMENT_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER ATTACHMENTINVOICE_BI FOR ATTACHMENTINVOICE
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM ATTACHMENT WHERE ATTACHNO = NEW.ATTACHMENT_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER ATTACHMENTPAYMENT_BI FOR ATTACHMENTPAYMENT
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = COALESCE((SELECT AGENCY_LINKNO FROM ATTACHMENT WHERE ATTACHNO = NEW.ATTACHMENT_LINKNO),
                                     CONNECTIONAGENCYNO());
END^

CREATE TRIGGER PAYMENT_BI FOR PAYMENT
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.PAYMENTNO IS NULL) THEN
        NEW.PAYMENTNO = GEN_ID(PAYMENTNO_GENERATOR, 1);
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = CONNECTIONAGENCYNO();
END^

CREATE TRIGGER BOOKING_BIU FOR BOOKING
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (INSERTING AND NEW.BOOKINGNO IS NULL) THEN
        NEW.BOOKINGNO = GEN_ID(BOOKINGNO_GENERATOR, 1);
    IF (INSERTING AND NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = CONNECTIONAGENCYNO();
    NEW.PASSENGERNAMEUPPER = UPPER(NEW.PASSENGERNAME);
    NEW.PASSENGERDEPTUPPER = UPPER(NEW.PASSENGERDEPT);
END^

CREATE TRIGGER RESCARDRESERVATION_BI FOR RESCARDRESERVATION
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.RESERVATIONNO IS NULL) THEN
        NEW.RESERVATIONNO = GEN_ID(RESERVATIONNO_GENERATOR, 1);
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = CONNECTIONAGENCYNO();
END^

/*
 * A deleted profile takes the attachments that belong to it alone; their
 * link rows go with them, and the profile's remaining links with the
 * profile.
 */
CREATE TRIGGER PROFILE_BD FOR PROFILE
ACTIVE BEFORE DELETE POSITION 0
AS
DECLARE VARIABLE ATTACHNO BIGINT;
BEGIN
    FOR SELECT ATTACHMENT_LINKNO FROM ATTACHMENTPROFILE WHERE PROFILE_LINKNO = OLD.PROFILENO INTO :ATTACHNO DO
        IF (NOT EXISTS (SELECT 1 FROM ATTACHMENTPROFILE
                         WHERE ATTACHMENT_LINKNO = :ATTACHNO AND PROFILE_LINKNO <> OLD.PROFILENO)
            AND NOT EXISTS (SELECT 1 FROM ATTACHMENTRESCARD WHERE ATTACHMENT_LINKNO = :ATTACHNO)
            AND NOT EXISTS (SELECT 1 FROM ATTACHMENTINVOICE WHERE ATTACHMENT_LINKNO = :ATTACHNO)
            AND NOT EXISTS (SELECT 1 FROM ATTACHMENTPAYMENT WHERE ATTACHMENT_LINKNO = :ATTACHNO)) THEN
            DELETE FROM ATTACHMENT WHERE ATTACHNO = :ATTACHNO;
END^

SET TERM ; ^

GRANT ALL ON CARDTYPE TO ROLE VELOR_USER;
GRANT ALL ON MARKETINGCODE TO ROLE VELOR_USER;
GRANT ALL ON TIDEWIREPROVIDER TO ROLE VELOR_USER;
GRANT ALL ON SPECIALDATETYPE TO ROLE VELOR_USER;
GRANT ALL ON PROFILE TO ROLE VELOR_USER;
GRANT ALL ON ADDRESS TO ROLE VELOR_USER;
GRANT ALL ON ADDRINSTANCE TO ROLE VELOR_USER;
GRANT ALL ON PASSENGER TO ROLE VELOR_USER;
GRANT ALL ON PROFILEPASSENGER TO ROLE VELOR_USER;
GRANT ALL ON CC TO ROLE VELOR_USER;
GRANT ALL ON COMMUNICATION TO ROLE VELOR_USER;
GRANT ALL ON MARKETING TO ROLE VELOR_USER;
GRANT ALL ON PROFILEMARKETING TO ROLE VELOR_USER;
GRANT ALL ON PROFILETRVLCAT TO ROLE VELOR_USER;
GRANT ALL ON CLIENTAGENT TO ROLE VELOR_USER;
GRANT ALL ON PROFAGENTRATEBYTT TO ROLE VELOR_USER;
GRANT ALL ON SPECIALDATE TO ROLE VELOR_USER;
GRANT ALL ON PROFMOREFIELD TO ROLE VELOR_USER;
GRANT ALL ON PNRENTRY TO ROLE VELOR_USER;
GRANT ALL ON ITININVREMARKS TO ROLE VELOR_USER;
GRANT ALL ON ITININVREMINSTANCE TO ROLE VELOR_USER;
GRANT ALL ON PASPREFVENDOR TO ROLE VELOR_USER;
GRANT ALL ON VENDORTIDEWIRE TO ROLE VELOR_USER;
GRANT ALL ON PROFPROVLINK TO ROLE VELOR_USER;
GRANT ALL ON ATTACHMENT TO ROLE VELOR_USER;
GRANT ALL ON ATTACHMENTPROFILE TO ROLE VELOR_USER;
GRANT ALL ON ATTACHMENTRESCARD TO ROLE VELOR_USER;
GRANT ALL ON ATTACHMENTINVOICE TO ROLE VELOR_USER;
GRANT ALL ON ATTACHMENTPAYMENT TO ROLE VELOR_USER;
GRANT ALL ON PAYMENT TO ROLE VELOR_USER;
GRANT ALL ON BOOKING TO ROLE VELOR_USER;
GRANT ALL ON RESCARDRESERVATION TO ROLE VELOR_USER;
GRANT SELECT ON PROFILE_AIRLINE TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR PROFILENO_GENERATOR TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR PASSENGERNO_GENERATOR TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR ADDRESSNO_GENERATOR TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR COMMNO_GENERATOR TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR CCNO_GENERATOR TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR MARKETINGNO_GENERATOR TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR CLIENTAGENTNO_GENERATOR TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR ITININVREMARKSNO_GENERATOR TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR ENTRYID_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR SPECIALDATENO_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR SPECIALDATETYPENO_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR PROFMOREFIELDNO_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR ATTACHNO_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR CODENO_GEN TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR TIDEWIREPROVIDER_GENERATOR TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR PAYMENTNO_GENERATOR TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR BOOKINGNO_GENERATOR TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR RESERVATIONNO_GENERATOR TO ROLE VELOR_USER;
COMMIT;
