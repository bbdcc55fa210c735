/*
 * ACTDATETIME.ALARMDATETIME holds the alarm time of a reminder: its UTC time
 * less ALARMMINOFFSET minutes, null without an offset. The trigger keeps it,
 * whatever a client writes, so the alarm poll compares one indexed column
 * with its bound time instead of computing every row's alarm.
 */
SET TERM ^ ;

CREATE TRIGGER ACTDATETIME_ALARMTIME FOR ACTDATETIME
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (NEW.ALARMMINOFFSET IS NULL OR NEW.ACTDATETIME IS NULL) THEN
        NEW.ALARMDATETIME = NULL;
    ELSE
        NEW.ALARMDATETIME = DATEADD(MINUTE, -NEW.ALARMMINOFFSET, NEW.ACTDATETIME);
END^

SET TERM ; ^

CREATE INDEX IX_ACTDATETIME_ALARMDATETIME ON ACTDATETIME (ALARMDATETIME);
