/*
 * Client survey marketing: the marketing categories whose codes an agency's
 * client surveys print under "Travel Preferences", one row per category.
 * Each agency keeps its own list.
 */

CREATE TABLE CLIENTSURVEYMARKETING (
    CATEGORY_LINKNO             BIGINT NOT NULL,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_CLIENTSURVEYMARKETING PRIMARY KEY (AGENCY_LINKNO, CATEGORY_LINKNO)
);

GRANT ALL ON CLIENTSURVEYMARKETING TO ROLE VELOR_USER;
