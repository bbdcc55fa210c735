/*
 * What the res card and profile searches read beyond 005 and 006: the
 * primary communication of a profile as a table expression, joined by the
 * searches' phone, e-mail and fax columns.
 * SQL dialect 3, character set UTF8.
 */

SET TERM ^ ;

/*
 * The profile's primary communication of one type (1 fax, 2 phone,
 * 3 e-mail, 4 web): at most one row, the lowest SORTNO among primary values.
 */
CREATE OR ALTER PROCEDURE PROFILEPASSENGERCOMM (PROFILENO BIGINT, COMMTYPE BIGINT)
RETURNS (
    COMMNO              BIGINT,
    COMMVALUE           VARCHAR(200),
    DESCRIPTION         VARCHAR(50),
    PERMITMARKET        CHAR(1),
    ISVALID             CHAR(1),
    ISPRIMARY           CHAR(1),
    AGENCY_LINKNO       BIGINT
)
AS
BEGIN
    FOR SELECT FIRST 1 C.COMMNO, C.COMMVALUE, C.DESCRIPTION, C.PERMITMARKET, C.ISVALID, C.ISPRIMARY,
                       C.AGENCY_LINKNO
        FROM COMMUNICATION C
        WHERE C.PROFILE_LINKNO = :PROFILENO AND C.COMMTYPE_LINKNO = :COMMTYPE AND C.ISPRIMARY = 'Y'
        ORDER BY C.SORTNO, C.COMMNO
        INTO :COMMNO, :COMMVALUE, :DESCRIPTION, :PERMITMARKET, :ISVALID, :ISPRIMARY, :AGENCY_LINKNO
    DO
        SUSPEND;
END^

SET TERM ; ^

GRANT EXECUTE ON PROCEDURE PROFILEPASSENGERCOMM TO ROLE VELOR_USER;

COMMIT;
