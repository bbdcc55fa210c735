/*
 * The schema generation: a number every DDL statement counts up as it
 * runs, whoever runs it and on whichever attachment.
 * A connection that keeps statements prepared reads it when a module takes
 * the connection, and prepares them again once it has changed: a statement
 * prepared before a change of the metadata keeps the old one.
 */

CREATE SEQUENCE SCHEMA_GENERATION;

SET TERM ^ ;

CREATE TRIGGER SCHEMA_GENERATION_DDL
ACTIVE AFTER ANY DDL STATEMENT POSITION 0
AS
DECLARE VARIABLE GENERATION BIGINT;
BEGIN
    GENERATION = GEN_ID(SCHEMA_GENERATION, 1);
END^

SET TERM ; ^

GRANT USAGE ON SEQUENCE SCHEMA_GENERATION TO TRIGGER SCHEMA_GENERATION_DDL;
GRANT USAGE ON SEQUENCE SCHEMA_GENERATION TO ROLE VELOR_USER;
