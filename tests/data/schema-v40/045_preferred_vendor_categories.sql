/*
 * A traveler may prefer (or avoid) one vendor in several travel categories:
 * a preferred-vendor row is one traveler, vendor and category, so the
 * category joins the key and is always set.
 */

ALTER TABLE PASPREFVENDOR DROP CONSTRAINT PK_PASPREFVENDOR;
ALTER TABLE PASPREFVENDOR ALTER COLUMN TRAVELCATEGORY_LINKNO SET NOT NULL;
ALTER TABLE PASPREFVENDOR ADD CONSTRAINT PK_PASPREFVENDOR
    PRIMARY KEY (PASSENGER_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO);
