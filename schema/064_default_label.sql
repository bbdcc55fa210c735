/*
 * A new agency prints mailing labels at once: the Avery 5160 address sheet
 * (three across, ten down) is the default layout until the administrator
 * makes another one the default in the label set-up.
 * (upgrades/044_default_label.sql gives an older database its default.)
 */
UPDATE LABELS SET DEFAULTLBL = 'T'
WHERE LBLNAME = 'Avery 5160'
  AND NOT EXISTS (SELECT 1 FROM LABELS L WHERE L.DEFAULTLBL = 'T');
