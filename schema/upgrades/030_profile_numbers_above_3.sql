/*
 * Schema version 30: new profiles are numbered from 4 (see 005_profiles.sql), since profile
 * numbers 1 to 3 never appear in a list. A database whose generator is already past them keeps it.
 */

SET TERM ^ ;

EXECUTE BLOCK
AS
BEGIN
    IF (GEN_ID(PROFILENO_GENERATOR, 0) < 3) THEN
        EXECUTE STATEMENT 'SET GENERATOR PROFILENO_GENERATOR TO 3';
END^

SET TERM ; ^
