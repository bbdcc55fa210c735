/*
 * Indexes the profile filters steer by: a filter keeps the index of its most
 * selective column and writes the others as COLUMN||'' or COLUMN+0, so each
 * of these is read only when its criterion is the one chosen.
 */
CREATE INDEX IX_PROFILE_AGENCY_TYPE ON PROFILE (AGENCY_LINKNO, PROFILETYPE_LINKCODE);
CREATE INDEX IX_ADDRESS_CITYUPPER ON ADDRESS COMPUTED BY (UPPER(CITY));
CREATE INDEX IX_ADDRESS_STATE ON ADDRESS (STATE);
CREATE INDEX IX_ADDRESS_ZIP ON ADDRESS (ZIP);
