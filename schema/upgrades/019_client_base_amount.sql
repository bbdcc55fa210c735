/*
 * Schema version 19: the reservation's client-currency base amount is CLIENTBASEAMT
 * (see 043_client_base_amount.sql).
 */

ALTER TABLE RESCARDRESERVATION ALTER COLUMN KESTROVANEAMT TO CLIENTBASEAMT;
