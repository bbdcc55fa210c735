/*
 * Schema version 53: the partner publications' imprint columns, and the
 * agency as a part of their key (see 073_lumrpub.sql).
 */
ALTER TABLE LUMRPUB
    ADD COVERAGETAG             VARCHAR(60),
    ADD AGENCYNAME              VARCHAR(80),
    ADD ADDRESSLINE1            VARCHAR(80),
    ADD ADDRESSLINE2            VARCHAR(80),
    ADD CITYSTATEZIP            VARCHAR(80),
    ADD SIGNATURE               VARCHAR(80),
    ADD CONSULTANTNAME          VARCHAR(60),
    ADD AGENTTYPE               CHAR(2),
    ADD DBANAME                 VARCHAR(80),
    ADD PHONE1                  VARCHAR(30),
    ADD PHONE2                  VARCHAR(30),
    ADD FAX                     VARCHAR(30),
    ADD WEBADDR                 VARCHAR(128),
    ADD EMAIL                   VARCHAR(128),
    ADD STATEID                 VARCHAR(30),
    ADD BUSINESSTYPE            VARCHAR(40),
    ADD CHANGESERVREQ           CHAR(1);

ALTER TABLE LUMRPUB DROP CONSTRAINT PK_LUMRPUB;
ALTER TABLE LUMRPUB ADD CONSTRAINT PK_LUMRPUB_AGENCY
    PRIMARY KEY (AGENCY_LINKNO, BRANCH_LINKNO, PSEUDOAGENT_LINKNO, LUMRPUBNAME_LINKNO);
