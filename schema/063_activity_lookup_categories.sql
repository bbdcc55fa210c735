/*
 * Every agency has the lookup categories of its activity windows from the
 * start: the reminder types, the mailer types and the subjects of
 * reminders, notes and mailers. Each accepts text of its own besides its
 * items, so an agency that has listed none yet still types them; an
 * administrator may restrict a category to its items later. The maximum
 * lengths are those of the activity columns the texts go to.
 * (upgrades/043_activity_lookup_categories.sql gives them to an older database.)
 */

SET TERM ^ ;

CREATE TRIGGER AGENCY_ACTIVITYLOOKUPCATS FOR AGENCY
ACTIVE AFTER INSERT POSITION 0
AS
BEGIN
    INSERT INTO KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO)
    SELECT C.CATNO, C.DESCRIPTION, C.MAXLEN, 'Y', NEW.AGENCYNO FROM (
        SELECT 20 AS CATNO, CAST('Reminder Type' AS VARCHAR(80)) AS DESCRIPTION, 20 AS MAXLEN FROM RDB$DATABASE
        UNION ALL SELECT 28, 'Subject for Mailer', 50 FROM RDB$DATABASE
        UNION ALL SELECT 29, 'Subject for Note', 50 FROM RDB$DATABASE
        UNION ALL SELECT 30, 'Subject for Reminder', 50 FROM RDB$DATABASE
        UNION ALL SELECT 47, 'Mailer Type', 20 FROM RDB$DATABASE
    ) C
    WHERE NOT EXISTS (SELECT 1 FROM KSPLOOKUPCAT K
                      WHERE K.KSPLOOKUPCATNO = C.CATNO AND K.AGENCY_LINKNO = NEW.AGENCYNO);
END^

SET TERM ; ^

GRANT SELECT, INSERT ON KSPLOOKUPCAT TO TRIGGER AGENCY_ACTIVITYLOOKUPCATS;
