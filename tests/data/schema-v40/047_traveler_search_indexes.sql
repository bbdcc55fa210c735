/*
 * The traveler search reads the agency's travelers by the start of the
 * upper-cased first or last name, by the start of the traveler ID and by the
 * start of an upper-cased phone or e-mail; each index leads with the agency
 * every statement binds.
 */

CREATE INDEX IX_PASSENGER_AGENCY_LASTNAMEUP ON PASSENGER (AGENCY_LINKNO, LASTNAMEUPPER);
CREATE INDEX IX_PASSENGER_AGENCY_FIRSTNAMEUP ON PASSENGER (AGENCY_LINKNO, FIRSTNAMEUPPER);
CREATE INDEX IX_PASSENGER_AGENCY_TRAVELERID ON PASSENGER (AGENCY_LINKNO, TRAVELERID);
CREATE INDEX IX_COMMUNICATION_AGENCY_VALUEUP ON COMMUNICATION (AGENCY_LINKNO, COMMVALUEUPPER);
