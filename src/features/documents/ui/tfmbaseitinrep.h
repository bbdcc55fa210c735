#pragma once

#include "features/documents/client/reservationamounts.h"
#include "features/documents/ui/tfmbaseitinproprep.h"

#include <QDate>
#include <QStringList>

/**
 * The base of the itineraries and the client quote: the document header ("Trip Itinerary", who
 * it is prepared for and by, the travelers), the eight tab sets of their bodies, the block of
 * one reservation (heading with its counts, travelers and tickets, confirmation, amounts,
 * remarks), the block of one provider in itinerary prose, the cruise and tour day table, the
 * remark blocks at the end and SaveToFile, which writes the document as RTF or text into the
 * program's private temporary folder. A descendant prints the body in PrintBody.
 */
class TfmBaseItinRep : public TfmBaseItinPropRep
{
    Q_OBJECT

public:
    explicit TfmBaseItinRep(QWidget *parent = nullptr);

    bool IncAmounts = false;
    QString AgentName;
    QString SortBy;
    qint64 ResCardNo = 0;
    bool ResTrackForeignCurr = false;
    qint64 ProfileNo = 0;
    qint64 BranchNo = 0;
    QStringList Passengers;

    /// Runs the document once into a new temporary file ("RTF…" or "TXT…" by the settings) and answers its name.
    QString SaveToFile();

    void PrintReservation(ReportCanvas &report);
    void PrintProvider(ReportCanvas &report);
    void PrintTravelerLines(ReportCanvas &report);
    bool HasTicketOrAmounts();
    QString GetPassengerName(qint64 rescardPassengerNo);
    QString PadTime(const QString &text) const;

    void SetItineraryTabs(ReportCanvas &report, bool withHeadings);
    /// The current row of dsProvItin as a day-table row (`byDate`) or in the list form.
    void PrintItineraryRow(ReportCanvas &report, bool byDate);
    /// Makes row `row` of dsProvItin current.
    void SetItineraryRow(size_t row) { m_provItinRow = row; }
    /// The itinerary trackers back to their start, before each provider.
    void ResetItineraryTrackers();
    bool UseVendorCurrency();
    ReservationAmounts CalcReservationAmounts();

    /// The program's language code ("SP" prints the pricing captions in Spanish); read from the translations.
    QString LanguageCode;

protected:
    /// The report header; descendants print their body after it.
    virtual void rsItineraryReportBefore(ReportCanvas &report);
    virtual void rsItineraryReportHeader(ReportCanvas &report);
    virtual void rsItineraryBodyBefore(ReportCanvas &report);
    /// The body of the document: the walk over the reservations.
    virtual void PrintBody(ReportCanvas &report) = 0;
    virtual void rsItineraryReportAfter(ReportCanvas &report);
    /// Prints FRemarks from the left margin, over pages as needed.
    void PrintRemarks(ReportCanvas &report);

    QString FRemarks;
    bool FirstItin = true;
    QDate LastArriveDate, LastDepartDate;
    QString LastArriveCity, LastDepartCity;
    int TabNo = 0;

private:
    void runItinerary(ReportCanvas &report);
    ReservationAmountReader amountReader();
    bool printItemizedOption(ReportCanvas &report);
    QString reservationHeading();
    QString dayCell(const QDate &date) const;
    QString dateCell(const QDate &date) const;
    void printDayDate(ReportCanvas &report, const QDate &date, bool airOrRail);
    void printProviderAddress(ReportCanvas &report);
    void printAirRail(ReportCanvas &report, bool rail);
    void printHotel(ReportCanvas &report);
    void printCar(ReportCanvas &report);
    void printCruise(ReportCanvas &report);
    void printTour(ReportCanvas &report);
    void printInsurance(ReportCanvas &report);
    void printFee(ReportCanvas &report);
    void printProviderTravelers(ReportCanvas &report);
    void printTextLines(ReportCanvas &report, const QString &text);
    void printDayRow(ReportCanvas &report, const QDateTime &date, const QString &port, const QString &arrive,
                     const QString &depart, bool endLine);
    void printFillRows(ReportCanvas &report, const QDate &after, qint64 count, const QString &port);
    void printDepartureRow(ReportCanvas &report, const ProvItinRow &row);
    void printListRow(ReportCanvas &report, const ProvItinRow &row);
    QString cityText(const QString &name, const QString &code) const;
};
