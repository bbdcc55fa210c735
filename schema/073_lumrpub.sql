/*
 * The agency's imprints on the partner network's publications: for each
 * branch, agent (PSEUDOAGENT_LINKNO 0 for the branch default, AGENT_LINKNO
 * then null) and publication (LUMRPUBNAME_LINKNO 1..7) the texts printed on
 * the piece. 016_profiledelete.sql made the keys and the agent link; the rest
 * of the columns come here. Each agency keeps its own rows: the agency is a
 * part of the key, so two agencies may imprint the same branch number.
 * SQL dialect 3, character set UTF8.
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
