/*
 * The card-number functions of the database server (the module kvcardudr,
 * built from src/udr and installed in Firebird's plugins/udr folder). Card
 * searches decipher and normalise stored numbers with f_decryptccno and
 * f_fixccno; the card-data purge enciphers the masked numbers with
 * F_ENCRYPTCCNO after probing the module with f_validateccno.
 *
 * Firebird loads the module when a function of it is declared, and fails the
 * declaration when the module is missing. Each declaration therefore runs in
 * a transaction of its own, and a server without the module still gets its
 * database: one without these functions, whose card purge and card searches
 * then report the missing functions.
 */

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IN AUTONOMOUS TRANSACTION DO
        EXECUTE STATEMENT 'CREATE FUNCTION F_ENCRYPTCCNO (NUMBERTEXT VARCHAR(100) CHARACTER SET NONE, KEYTEXT VARCHAR(32) CHARACTER SET NONE) RETURNS VARCHAR(128) CHARACTER SET OCTETS
            EXTERNAL NAME ''kvcardudr!f_encryptccno'' ENGINE UDR';
    IN AUTONOMOUS TRANSACTION DO
        EXECUTE STATEMENT 'CREATE FUNCTION F_DECRYPTCCNO (CIPHER VARCHAR(128) CHARACTER SET OCTETS, KEYTEXT VARCHAR(32) CHARACTER SET NONE) RETURNS VARCHAR(128) CHARACTER SET NONE
            EXTERNAL NAME ''kvcardudr!f_decryptccno'' ENGINE UDR';
    IN AUTONOMOUS TRANSACTION DO
        EXECUTE STATEMENT 'CREATE FUNCTION F_FIXCCNO (CARDTEXT VARCHAR(100) CHARACTER SET UTF8) RETURNS VARCHAR(100) CHARACTER SET UTF8
            EXTERNAL NAME ''kvcardudr!f_fixccno'' ENGINE UDR';
    IN AUTONOMOUS TRANSACTION DO
        EXECUTE STATEMENT 'CREATE FUNCTION F_VALIDATECCNO (CARDTEXT VARCHAR(100) CHARACTER SET UTF8) RETURNS INTEGER
            EXTERNAL NAME ''kvcardudr!f_validateccno'' ENGINE UDR';
    IN AUTONOMOUS TRANSACTION DO
        EXECUTE STATEMENT 'GRANT EXECUTE ON FUNCTION F_ENCRYPTCCNO TO ROLE VELOR_USER';
    IN AUTONOMOUS TRANSACTION DO
        EXECUTE STATEMENT 'GRANT EXECUTE ON FUNCTION F_DECRYPTCCNO TO ROLE VELOR_USER';
    IN AUTONOMOUS TRANSACTION DO
        EXECUTE STATEMENT 'GRANT EXECUTE ON FUNCTION F_FIXCCNO TO ROLE VELOR_USER';
    IN AUTONOMOUS TRANSACTION DO
        EXECUTE STATEMENT 'GRANT EXECUTE ON FUNCTION F_VALIDATECCNO TO ROLE VELOR_USER';
    -- The engine loads the module to declare its functions: without it, none is declared.
    WHEN ANY DO
    BEGIN
    END
END^
SET TERM ; ^
