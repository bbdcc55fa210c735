/*
 * Keys of new bank accounts. A bank saved with a temporary key (0 or
 * negative) gets the generator's next value; the generator starts above
 * every bank number already stored, so that it never meets an existing
 * account of any agency.
 * SQL dialect 3, character set UTF8.
 */

CREATE GENERATOR BANKNO_GEN;

SET TERM ^ ;

EXECUTE BLOCK
AS
    DECLARE HIGHEST BIGINT;
BEGIN
    SELECT COALESCE(MAX(BANKNO), 0) FROM BANK INTO :HIGHEST;
    IF (HIGHEST > 0) THEN
        EXECUTE STATEMENT 'SET GENERATOR BANKNO_GEN TO ' || HIGHEST;
END^

SET TERM ; ^

GRANT USAGE ON GENERATOR BANKNO_GEN TO ROLE VELOR_USER;
COMMIT;
