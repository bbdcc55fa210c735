#pragma once

#include <QString>
#include <QStringList>

#include "features/rescards/model/pnr/tpnrrescard.h"

class TeskarRecordReader;

/**
 * The Teskar records of stored fares, accounting lines and tickets: the
 * stored fares' amounts go to the travelers of the air reservations, an
 * accounting line's amounts to its vendor's reservation (one traveler or
 * all), and the ticketing lines are kept for the numbering after the loop.
 */
class TeskarFareRecords
{
public:
    explicit TeskarFareRecords(TeskarRecordReader &reader) : m_reader(reader) {}

    /// Forgets the stored fare status of an earlier message.
    void Start() { m_active = false; }
    /// A stored fare of this agency is being read (its WSR and phase 4 lines count).
    bool Active() const { return m_active; }
    /// The airlines whose accounting lines were read.
    const QStringList &ValidatingAirlines() const { return m_validatingAirlines; }

    void readTicketRecord();
    void readStoredFareStatus();
    void readStoredFare(TPnrResPassengerAmountList &list);
    void readStoredFareSegment(TPnrResPassengerAmountList &list);
    void attachStoredFareAmounts(TPnrResPassengerAmountList &list);
    void readPhase4StoredFare(TPnrResPassengerAmountList &list);
    bool readAccounting();

private:
    enum class TaxSlot { Gst, Tax1, Tax2, Tax3, Tax4 };
    struct Taxes
    {
        qint64 gst = 0;
        qint64 tax[4] = {0, 0, 0, 0};
        void add(TaxSlot slot, qint64 amount);
        qint64 sum() const { return tax[0] + tax[1] + tax[2] + tax[3]; }
    };
    struct AccountingLine
    {
        QString mode;
        QString vendorCode;
        bool newVendor = false;
        QString document;
        int commRate = 0;
        qint64 comm = 0;
        qint64 base = 0;
        qint64 taxTotal = 0;
        Taxes taxes;
        QString nameNumber;
        QString nameText;
        int ticketCount = 1;
    };

    TaxSlot classify(const QString &code) const;
    void addPassengerAmounts(TPnrResPassengerAmountList &list, bool withType) const;
    void applyStoredFare(TPnrResPassengerAmountList &list, const QString &typeCode, bool phase4, qint64 base,
                         qint64 taxTotal, const Taxes &taxes, qint64 comm) const;
    bool resolveAccountingVendor(TPnrReservation &r, AccountingLine &line);
    void distribute(TPnrReservation &r, const AccountingLine &line);
    void distributeToOne(TPnrReservation &r, const AccountingLine &line);
    void distributeToAll(TPnrReservation &r, const AccountingLine &line);
    void setAmount(TPnrResPassengerAmount &a, const AccountingLine &line) const;
    void addAmount(TPnrReservation &r, TPnrResPassengerAmount &a, const AccountingLine &line) const;
    void addAmountsToTotals(TPnrReservation &r, const AccountingLine &line) const;

    TeskarRecordReader &m_reader;
    QStringList m_validatingAirlines;
    bool m_active = false;
    bool m_newVendorMode = false;
};
