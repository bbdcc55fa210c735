/*
 * Schema version 46: no change of the columns; the step only records the version.
 */
UPDATE SCHEMAVERSION SET VERSIONNO = VERSIONNO WHERE 1 = 0;
