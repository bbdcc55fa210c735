/*
 * What the res card module needs beyond the res card tables.
 * SQL dialect 3, character set UTF8.
 *
 * The per-unit amounts of an itemized amount are money: exact to four
 * decimals rather than floating point. The table holds no rows when this
 * script runs, so the columns are made anew in their exact type.
 */

ALTER TABLE RESCARDAMOUNT DROP BASE, DROP TAX, DROP COMMISSION;
ALTER TABLE RESCARDAMOUNT ADD BASE NUMERIC(18,4), ADD TAX NUMERIC(18,4), ADD COMMISSION NUMERIC(18,4);

COMMIT;
