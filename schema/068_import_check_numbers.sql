/*
 * Invoice numbers are as wide as the branch counters they are handed out
 * from. Payments brought in by the XML import keep the sender's check number
 * in ALTCHECKNO ('-' followed by the sender's payment key), beside CHECKNO.
 */
ALTER TABLE INVOICE ALTER COLUMN INVOICENUMBER TYPE BIGINT;
ALTER TABLE PAYMENT ADD ALTCHECKNO VARCHAR(20);
