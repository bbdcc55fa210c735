/*
 * What the profile module's questions about a client read beyond 005 to 014:
 * the balances of the agency's clients.
 * SQL dialect 3, character set UTF8.
 */

SET TERM ^ ;

/*
 * One row per client profile (leisure or corporate) of agency AGENCYNO, of
 * every agency when AGENCYNO is NULL, that has something on its account; all
 * amounts are whole hundredths:
 * - INVOICEAMT: the booking totals of its invoices that are not void;
 * - UNAPPLIEDBALANCE: the payments it made that were not applied (the profile's credit);
 * - APPEXCR: the client payments applied to those invoices.
 * The open balance is INVOICEAMT - UNAPPLIEDBALANCE - APPEXCR.
 */
CREATE OR ALTER PROCEDURE CLIENTBALANCES (AGENCYNO BIGINT)
RETURNS (
    PROFILENO           BIGINT,
    AGENCY_LINKNO       BIGINT,
    INVOICEAMT          BIGINT,
    UNAPPLIEDBALANCE    BIGINT,
    APPEXCR             BIGINT
)
AS
BEGIN
    FOR SELECT P.PROFILENO, P.AGENCY_LINKNO, COALESCE(P.UNAPPLIEDBALANCE, 0)
        FROM PROFILE P
        WHERE (:AGENCYNO IS NULL OR P.AGENCY_LINKNO = :AGENCYNO) AND P.PROFILETYPE_LINKCODE IN ('I', 'C')
        INTO :PROFILENO, :AGENCY_LINKNO, :UNAPPLIEDBALANCE
    DO
    BEGIN
        SELECT COALESCE(SUM(B.TOTALFARE), 0)
            FROM INVOICE I
            JOIN BOOKING B ON B.INVOICE_LINKNO = I.INVOICENO AND B.AGENCY_LINKNO = I.AGENCY_LINKNO
            WHERE I.CLIENT_LINKNO = :PROFILENO AND I.AGENCY_LINKNO = :AGENCY_LINKNO
              AND COALESCE(I.PAYSTATUS_LINKCODE, 'O') <> 'V'
            INTO :INVOICEAMT;
        SELECT COALESCE(SUM(D.AMOUNT), 0)
            FROM INVOICE I
            JOIN PAYDTL D ON D.INVOICE_LINKNO = I.INVOICENO AND D.AGENCY_LINKNO = I.AGENCY_LINKNO
            WHERE I.CLIENT_LINKNO = :PROFILENO AND I.AGENCY_LINKNO = :AGENCY_LINKNO
              AND COALESCE(I.PAYSTATUS_LINKCODE, 'O') <> 'V' AND COALESCE(D.PROFILETYPE_LINKCODE, '') <> 'V'
            INTO :APPEXCR;
        IF (INVOICEAMT <> 0 OR UNAPPLIEDBALANCE <> 0 OR APPEXCR <> 0) THEN
            SUSPEND;
    END
END^

SET TERM ; ^

GRANT EXECUTE ON PROCEDURE CLIENTBALANCES TO ROLE VELOR_USER;

COMMIT;
