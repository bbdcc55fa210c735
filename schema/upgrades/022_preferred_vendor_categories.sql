/*
 * Schema version 22: a preferred vendor is keyed by traveler, vendor and travel
 * category (see 045_preferred_vendor_categories.sql).
 *
 * The engine checks the new NOT NULL against committed rows only, so a row
 * stored without a category is given category 0 first and committed. Category
 * 0, like no category, is shown and changed by no preference screen, so the
 * rows mean the same should a later statement of the step fail.
 */
UPDATE PASPREFVENDOR SET TRAVELCATEGORY_LINKNO = 0 WHERE TRAVELCATEGORY_LINKNO IS NULL;
COMMIT;
ALTER TABLE PASPREFVENDOR DROP CONSTRAINT PK_PASPREFVENDOR;
ALTER TABLE PASPREFVENDOR ALTER COLUMN TRAVELCATEGORY_LINKNO SET NOT NULL;
ALTER TABLE PASPREFVENDOR ADD CONSTRAINT PK_PASPREFVENDOR
    PRIMARY KEY (PASSENGER_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO);
