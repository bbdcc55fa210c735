#pragma once

#include "data/currency.h"
#include "features/reports/ui/tfmbaseinventoryrep.h"

#include <QDateTime>
#include <QStringList>

/**
 * "Traveler List": under each inventory detail one block per reservation
 * booked on it: its date, traveler count ("2A 1C") and either its amounts
 * (Total Fare, Base, Tax, Commission) or its itinerary/invoice remarks, then
 * its travelers with their ages and, with amounts, its remarks.
 */
class TfmInvPassengerListRep : public TfmBaseInventoryRep
{
    Q_OBJECT

public:
    explicit TfmInvPassengerListRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    static QString Title();

    bool IncludeAmounts() const { return m_includeAmounts; }
    void SetIncludeAmounts(bool include) { m_includeAmounts = include; }

    /// The travelers of one reservation by type.
    struct TravelerCount
    {
        int adults = 0, children = 0, infants = 0;
    };
    /// "2A 1C": each count above 0 with its letter.
    static QString TravelerCountText(const TravelerCount &count);

protected:
    bool PrepareDetailQuery(qint64 invDetailNo) override;
    void DefineSubTabs(ReportCanvas &report) override;
    void SubRep(ReportCanvas &report, DataSet &details) override;

private:
    /// What the rows of one reservation gave.
    struct Reservation
    {
        qint64 number = 0;
        QString date;
        qint64 base = 0, tax = 0, commission = 0;
        QStringList remarks;
        TravelerCount travelers;
    };
    void collect(Reservation &reservation, const DataSet &row) const;
    void printReservation(ReportCanvas &report, const Reservation &reservation);
    void printTravelers(ReportCanvas &report, qint64 reservationNo);
    /// The remarks, line by line, between `start` inches right of the left margin and `end` from the page's edge.
    static void printRemarks(ReportCanvas &report, const QStringList &remarks, double start, double end);

    bool m_includeAmounts = false;
};
