/*
 * KSPENABLED = 'X' marks a login that may use the program. A login added
 * without saying otherwise is enabled, as it was before the flag was read.
 * SQL dialect 3, character set UTF8.
 */

ALTER TABLE USERPROFILE ALTER KSPENABLED SET DEFAULT 'X';
