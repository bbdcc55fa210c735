/*
 * The server's stamp of a res card's, an invoice's and an activity's last
 * save: the UTC time, to the millisecond, that the saving module writes on
 * every insert and update and answers to the client with the save. A save
 * made from an older load finds another stamp and is refused, whatever
 * columns the other save changed (its large texts included).
 */
ALTER TABLE RESCARD ADD ROWSTAMP TIMESTAMP;
ALTER TABLE INVOICE ADD ROWSTAMP TIMESTAMP;
ALTER TABLE ACTIVITY ADD ROWSTAMP TIMESTAMP;
