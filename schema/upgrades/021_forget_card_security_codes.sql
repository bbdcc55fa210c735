/*
 * Schema version 21: card security codes are never kept; the codes stored by
 * earlier versions are emptied.
 */
UPDATE CC SET SECURITYCODE = NULL WHERE SECURITYCODE IS NOT NULL;
