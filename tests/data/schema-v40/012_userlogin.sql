/*
 * What the login keeps per user beyond 003: the failed password checks in a
 * row, counted in the database so that every workstation of the agency sees
 * the same count and the lock it leads to.
 * SQL dialect 3, character set UTF8.
 */

ALTER TABLE USERPROFILE ADD FAILEDLOGINCOUNT INTEGER DEFAULT 0 NOT NULL;

COMMIT;
