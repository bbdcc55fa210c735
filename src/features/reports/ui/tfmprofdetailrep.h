#pragma once

#include "features/reports/ui/tfmbaseprofilerep.h"
#include "features/reports/ui/tfmprofdetailrepoptions.h"
#include "util/countrycodetype.h"

#include <QList>
#include <QStringList>

#include <functional>

class DataSet;

/**
 * The profile detail report: a sheet per profile with the section groups
 * DetailSectionSettings switches on, in a fixed order (general information
 * with addresses, communications and special dates; travelers; PNR entries;
 * marketing; remarks; cards; activities; res cards; travel history; more
 * fields; groups). Each section keeps its first lines on one page, prints
 * its shaded title bar, its rows (some sections only their newest few) and a
 * blank line. The section statements are prepared once per run; each
 * profile only binds its number.
 */
class TfmProfDetailRep : public TfmBaseProfileRep
{
    Q_OBJECT

public:
    explicit TfmProfDetailRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    TDetailSectionSettings DetailSectionSettings;
    /// The first five section groups on, the other six off.
    void InitializeDetailSectionSettings();

    /// The database's edition: Ver_VIVARU writes city, state and zip without a comma.
    TCountryCodeType CountryCode = TCountryCodeType::Ver_unknown;
    /// The agency's settings to print the membership ID and a traveler's associate ID.
    bool DisplayMembershipId = false;
    bool DisplayAssociateId = false;
    /// The name of a region; none: the res cards print no region.
    std::function<QString(qint64 regionNo)> RegionName;

    /// The tab sets of the report (beside the base's information block).
    enum Tabs { SectionBar = 5, BoxMiddle = 6, BoxTop = 7, BoxBottom = 8, SubsectionBar = 9, PreferenceBar = 10 };
    /// Rows printed at most by the limited sections.
    enum RowLimits { CommunicationRows = 5, SpecialDateRows = 2, ActivityRows = 3, RescardRows = 3, HistoryRows = 5 };

    /// The lines of an address: 1, 2 (with the suite) and 3 (city, state, zip), and with
    /// `withDescription` the address description; each trimmed, empty ones kept.
    QStringList AddressLines(const DataSet &row, const QString &prefix, bool withDescription) const;

    void PrintPageHeader(ReportCanvas &report) override;

protected:
    void ReportBefore(ReportCanvas &report) override;
    void BodyBefore(ReportCanvas &report) override;
    void PrintBody(ReportCanvas &report) override;
    void ReportAfter(ReportCanvas &report) override;

private:
    /// One cell of a line: its width, whether it is a caption (right-justified) and its text.
    struct Cell
    {
        double width;
        QString text;
        bool caption = false;
    };

    void printProfile(ReportCanvas &report, DataSet &profile);

    // The frame every section shares.
    /// A new page first when fewer than `lines` lines are left; the font goes on over the page break.
    static void keep(ReportCanvas &report, int lines);
    static void titleBar(ReportCanvas &report, int tabs, const QString &caption);
    static void preferenceBar(ReportCanvas &report, const QString &caption);
    /// The cells from `offset` inches right of the left margin, then a new line.
    static void printLine(ReportCanvas &report, double offset, const QList<Cell> &cells, int captionStyle,
                          bool endLine = true);
    /// The rows of the statement the last preparation filled, at most `limit` of them (none below 1).
    QList<int> rowsOf(DataSet &rows, int limit) const;
    DataSet &openPrepared();

    // The sections, in the order they print.
    void printGeneralInformation(ReportCanvas &report, const DataSet &profile);
    void printAddresses(ReportCanvas &report, const DataSet &profile);
    void printCommunications(ReportCanvas &report, qint64 profileNo, const DataSet &profile);
    void printSpecialDates(ReportCanvas &report, qint64 profileNo);
    void printTravelers(ReportCanvas &report, qint64 profileNo);
    void printTraveler(ReportCanvas &report, const DataSet &traveler);
    void printPreferences(ReportCanvas &report, const DataSet &traveler, qint64 passengerNo);
    void printPnrEntries(ReportCanvas &report, qint64 profileNo);
    void printMarketing(ReportCanvas &report, qint64 profileNo);
    void printProfileRemarks(ReportCanvas &report, const DataSet &profile);
    void printCards(ReportCanvas &report, qint64 profileNo);
    void printActivities(ReportCanvas &report, qint64 profileNo);
    void printRescards(ReportCanvas &report, qint64 profileNo);
    void printTravelHistory(ReportCanvas &report, qint64 profileNo, const QString &profileType);
    void printMoreFields(ReportCanvas &report, qint64 profileNo);
    void printGroups(ReportCanvas &report, qint64 profileNo);

    DataSet *m_profiles = nullptr;
};
