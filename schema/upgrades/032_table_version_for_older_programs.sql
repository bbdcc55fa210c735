/*
 * Schema version 32: the table version rises from 117.3 to 117.4. A program
 * that knows no schema versions reads only the active TABLEVERSION row and
 * opens any database whose table version it knows; the upgraded columns and
 * the emptied card security codes would then meet a program that knows
 * neither. Such a program refuses a table version newer than its own.
 */
UPDATE TABLEVERSION SET VQZMINORVERSIONNO = 4
WHERE ACTIVEVERSION = 'Y' AND TRIM(TABLEVERSIONNO) = '117' AND COALESCE(VQZMINORVERSIONNO, 0) < 4;
