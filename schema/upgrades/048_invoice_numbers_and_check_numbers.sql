/*
 * Schema version 48: invoice numbers are as wide as the branch counters they
 * come from (BIGINT), and payments keep the imported check number in
 * ALTCHECKNO (see 068_import_check_numbers.sql).
 */
ALTER TABLE INVOICE ALTER COLUMN INVOICENUMBER TYPE BIGINT;
ALTER TABLE PAYMENT ADD ALTCHECKNO VARCHAR(20);
