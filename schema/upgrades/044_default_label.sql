/*
 * Schema version 44: a database whose layouts have no default gets the
 * Avery 5160 address sheet as its default, as a new one does (see
 * 064_default_label.sql); a default the administrator chose stays.
 */
UPDATE LABELS SET DEFAULTLBL = 'T'
WHERE LBLNAME = 'Avery 5160'
  AND NOT EXISTS (SELECT 1 FROM LABELS L WHERE L.DEFAULTLBL = 'T');
