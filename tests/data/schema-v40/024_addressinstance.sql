/*
 * A profile may keep several seasonal (type 4) addresses, each with its own
 * months, so an address type row is keyed by its address as well. The other
 * address types still belong to one address of a profile: the profile
 * module moves such a type to the address that takes it.
 * SQL dialect 3, character set UTF8.
 */

ALTER TABLE ADDRINSTANCE DROP CONSTRAINT PK_ADDRINSTANCE;

ALTER TABLE ADDRINSTANCE ADD CONSTRAINT PK_ADDRINSTANCE PRIMARY KEY (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO);
