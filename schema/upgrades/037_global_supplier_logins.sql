/*
 * Schema version 37: a supplier login without a user is the provider's
 * global login for every user of the agency.
 */

ALTER TABLE USERTIDEWIRE ALTER USERPROFILE_LINKNO DROP NOT NULL;
