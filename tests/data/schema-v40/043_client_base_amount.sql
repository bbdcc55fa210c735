/*
 * The reservation's client-currency base amount, the twin of VENDORBASEAMT
 * beside CLIENTTAXAMT, keeps its place under its own name.
 */

ALTER TABLE RESCARDRESERVATION ALTER COLUMN KESTROVANEAMT TO CLIENTBASEAMT;
