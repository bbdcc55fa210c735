/*
 * The marketing categories of the marketing codes and the partner
 * segmentation codes of the editions.
 */

CREATE GENERATOR CATEGORYNO_GENERATOR;

-- The marketing categories the marketing codes (MARKETINGCODE) belong to; one list for every agency.
CREATE TABLE MARKETINGCATEGORY (
    CATEGORYNO                  BIGINT NOT NULL,
    DESCRIPTION                 VARCHAR(20),
    SORTNO                      BIGINT,
    CONSTRAINT PK_MARKETINGCATEGORY PRIMARY KEY (CATEGORYNO)
);

-- The partner segmentation codes of each edition, by segment number.
CREATE TABLE PRIVLABELSEGCODES (
    PRIVLABELNO                 BIGINT NOT NULL,
    SEGNUMBER                   INTEGER NOT NULL,
    SEGNAME                     VARCHAR(80),
    SEGNOTES                    VARCHAR(255),
    CONSTRAINT PK_PRIVLABELSEGCODES PRIMARY KEY (PRIVLABELNO, SEGNUMBER)
);

GRANT ALL ON MARKETINGCATEGORY TO ROLE VELOR_USER;
GRANT ALL ON PRIVLABELSEGCODES TO ROLE VELOR_USER;
GRANT USAGE ON GENERATOR CATEGORYNO_GENERATOR TO ROLE VELOR_USER;
