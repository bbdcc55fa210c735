/*
 * Security groups: named sets of rights that many logins share. A login whose
 * USERPROFILE.KSPGROUPSECURITY_LINKNO names a group takes the group's items
 * (GROUPSECURITYITEM, created with the logins) instead of its own.
 * SQL dialect 3, character set UTF8.
 *
 * The group module leaves AGENCY_LINKNO out of its insert; the trigger fills
 * it from the writing transaction's connection values.
 */

CREATE GENERATOR GROUPSECURITYNO_GENERATOR;

CREATE TABLE GROUPSECURITY (
    GROUPSECURITYNO             BIGINT NOT NULL,
    NAME                        VARCHAR(50),
    -- Carried through unchanged; nothing reads its content.
    FLAGS                       BLOB SUB_TYPE BINARY,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_GROUPSECURITY PRIMARY KEY (GROUPSECURITYNO)
);

CREATE INDEX IX_GROUPSECURITY_AGENCY ON GROUPSECURITY (AGENCY_LINKNO);

SET TERM ^ ;

CREATE TRIGGER GROUPSECURITY_BI FOR GROUPSECURITY
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.AGENCY_LINKNO IS NULL) THEN
        NEW.AGENCY_LINKNO = CONNECTIONAGENCYNO();
END^

SET TERM ; ^

GRANT ALL ON GROUPSECURITY TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR GROUPSECURITYNO_GENERATOR TO ROLE VELOR_USER;
COMMIT;
