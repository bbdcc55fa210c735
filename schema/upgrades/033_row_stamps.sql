/*
 * Schema version 33: res cards, invoices and activities carry the server's
 * stamp of their last save (see 054_row_stamps.sql). Rows saved before have
 * none until their next save.
 */
ALTER TABLE RESCARD ADD ROWSTAMP TIMESTAMP;
ALTER TABLE INVOICE ADD ROWSTAMP TIMESTAMP;
ALTER TABLE ACTIVITY ADD ROWSTAMP TIMESTAMP;
