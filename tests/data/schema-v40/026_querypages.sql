/*
 * The orders the paged queries list their rows in, each as one index that
 * starts with the agency: the first page of a search is then read from the
 * index in order instead of sorting every row found. The key ends each index
 * because it ends each order (equal values still have one order, so every
 * page is a fixed slice). Profiles are listed by name without regard to case,
 * the way a name is searched: by NAMEUPPER, then the name as written. The
 * date indexes also serve a search by a range of dates, which always names
 * the agency as well.
 */
CREATE INDEX IX_PROFILE_AGENCY_NAMEORDER ON PROFILE (AGENCY_LINKNO, NAMEUPPER, NAME, PROFILENO);
CREATE INDEX IX_RESCARD_AGENCY_TRIPSTART ON RESCARD (AGENCY_LINKNO, TRIPSTARTDATE, RESCARDNO);
CREATE INDEX IX_ACTIVITY_AGENCY_CREATEDATE ON ACTIVITY (AGENCY_LINKNO, CREATEDATE, ACTIVITYNO);
CREATE INDEX IX_BOOKING_AGENCY_DEPARTDATE ON BOOKING (AGENCY_LINKNO, DEPARTDATE, BOOKINGNO);
CREATE INDEX IX_INVOICE_AGENCY_ISSUEDATE ON INVOICE (AGENCY_LINKNO, ISSUEDATE, INVOICENO);
