#pragma once

#include "features/documents/ui/tfmbaseitinrep.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>

class TdmRescardReportClient;

/**
 * The base of the day-by-day itineraries: the rows the res card's report module prepares, day
 * headings (the weekday and the date, none for an undated day), a heading for each run of one
 * travel category within a day, and the parts both orderings print a row with (provider address,
 * confirmation, travelers, remarks, the hotel and ship sentences). Insurance options are collected
 * and printed after the last day, the reservations' invoice remarks at the end. A descendant
 * prepares its rows, names the day of the current row and prints it.
 */
class TfmItinDayByDayRep : public TfmBaseItinRep
{
    Q_OBJECT

public:
    explicit TfmItinDayByDayRep(QWidget *parent = nullptr);
    ~TfmItinDayByDayRep() override;

protected:
    /// The travel categories the rows switch on.
    enum Category { Air = 1, Hotel, Car, Cruise, Tour, Rail, Transportation, Insurance, ServiceFee, Miscellaneous };

    void rsItineraryReportBefore(ReportCanvas &report) override;
    void rsItineraryBodyBefore(ReportCanvas &report) override;
    void PrintBody(ReportCanvas &report) override;
    void rsItineraryReportAfter(ReportCanvas &report) override;

    /// Prepares the itinerary rows of ResCardNo in the module's MainQuery.
    virtual void PrepareRows(TdmRescardReportClient &module) = 0;
    /// The day the current row is printed under; day 0 (30 December 1899) for none.
    virtual QDate RowDay() const = 0;
    /// Whether the row starts its segment (each row does when a segment is one row).
    virtual bool IsStartRow() const = 0;
    /// Whether a service-fee provider on another category's reservation prints, under "Agency Fee".
    virtual bool PrintsServiceFeeProviders() const = 0;
    virtual void PrintAirRail(ReportCanvas &report, bool rail) = 0;
    virtual void PrintHotel(ReportCanvas &report) = 0;
    virtual void PrintCarTransfer(ReportCanvas &report, const QString &caption) = 0;
    virtual void PrintCruise(ReportCanvas &report) = 0;
    virtual void PrintTour(ReportCanvas &report) = 0;

    const DataSet &cdsRep() const { return *m_rows; }
    int ProviderCategory() const;
    int ReservationCategory() const;
    /// "reserved" for a confirmed reservation, else "quoted".
    QString StatusWord() const;

    /// The day of `moment` without its time; day 0 for none.
    static QDate DayOf(const QDateTime &moment);
    /// Whether `moment` is after day 0 at midnight (a time or a date is set).
    static bool IsSet(const QDateTime &moment);
    /// "d MMMM yyyy".
    static QString LongDate(const QDate &date);
    /// "h:mm AM" of `moment`.
    static QString ClockText(const QDateTime &moment);

    void PrintDayHeading(ReportCanvas &report, const QDate &day);
    /// Bold `caption` when the row's category differs from the last heading's.
    void PrintTypeHeading(ReportCanvas &report, const QString &caption);
    /// 19 blanks without a time of day, else "h:mm AM".
    QString GetTimeText(const QDateTime &moment) const;
    /// The time column of `moment`, padded.
    void PrintTime(ReportCanvas &report, const QDateTime &moment);
    /// The time column without a time.
    void PrintNoTime(ReportCanvas &report);
    /// The empty time column, `text` and a new line.
    void PrintLine(ReportCanvas &report, const QString &text);
    /// The empty time column and `text` wrapped within the second column.
    void PrintWrapped(ReportCanvas &report, const QString &text);
    qint64 GetNights() const;

    void PrintProviderAddress(ReportCanvas &report, bool withName);
    void PrintConfirmationNo(ReportCanvas &report);
    /// The provider's remarks when the settings include remarks, with a new line after them.
    void PrintProviderRemarks(ReportCanvas &report);
    /// Whether the provider's remarks open with a new line.
    virtual bool LineBeforeRemarks() const { return true; }
    /// CATEGORY and DESCRIPTION, each on its own line when present.
    void PrintCategoryAndDescription(ReportCanvas &report);
    /// Calls `print` for each traveler of the row's provider, the travelers' query closed afterwards.
    void ForEachTraveler(const std::function<void(const DataSet &)> &print);
    static QString TravelerName(const DataSet &traveler);
    QString TravelerDetails(const DataSet &traveler) const;

    /// "Depart " + the departure city, the carrier, the flight or train number and the check-in terminal.
    QString DepartureText(bool rail) const;
    /// The pick-up line's text: "Pick-up" with a pick-up time, "Pick-up at " + provider and city with a city.
    QString PickUpText() const;
    /// The padded check-in time and "Check-in time." when the provider has one.
    void PrintCheckInTime(ReportCanvas &report);
    /// The time column of the provider's time `column`, empty when it is not set.
    void PrintProviderTime(ReportCanvas &report, QStringView column);
    /// The flight length as a duration text; empty when there is none or it is no "hh:mm".
    QString DurationText() const;
    /// The proper-cased name of `nameColumn`, or the name looked up by `codeColumn` when it is empty.
    QString CityName(QStringView nameColumn, QStringView codeColumn) const;
    /// CityName with " (code)" when the code is present.
    QString CityWithCode(QStringView nameColumn, QStringView codeColumn) const;
    /// A cruise port: "-" stands for none, in the name as in the code.
    QString PortName(QStringView nameColumn, QStringView codeColumn) const;
    static QString LookUpCity(const QString &code);

    QString AccommodationText() const;
    QString SmokingText() const;
    QString HotelDetails() const;
    /// The ship's name and cabin, the confirmation and the remarks, the first time its provider is met.
    void PrintShipDetailsOnce(ReportCanvas &report);
    /// Whether the row's provider is met for the first time; it counts as met from now on.
    bool FirstTimeProvider();
    bool ProviderPrinted() const;

    void AddInsuranceOptions();
    void PrintMiscFee(ReportCanvas &report, const QString &caption);

    /// The translation of `key`, `english` without one.
    static QString Translated(const char *key, const char *english);

    /// The segment's own description, as the itinerary rows name it.
    static constexpr QStringView SegmentDescriptionColumn = u"SEGDESC";
    static constexpr double TimeColumn = 0.8;
    static constexpr double TextColumn = 6.0;

private:
    void rsItineraryRowPrint(ReportCanvas &report);
    /// The row printer of the row's provider category.
    void PrintRow(ReportCanvas &report);
    void rsItineraryReportFooter(ReportCanvas &report);

    std::unique_ptr<TdmRescardReportClient> m_module;
    DataSet *m_rows = nullptr;
    QDate LastDateTime;
    int PrevType = -1;
    QStringList PrintedProvList;
    QStringList AddOptions;
};
