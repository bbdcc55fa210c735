#pragma once

#include "features/reports/ui/tfmbaseprofilerep.h"
#include "util/countrycodetype.h"
#include "util/privatetempdir.h"

#include <QStringList>

class DataSet;

/**
 * The client survey: a form per profile for the client to check and
 * complete, with the profile's contact block, its other communications and
 * special dates beside underscore lines to fill in, every traveler
 * (address, passport, loyalty programs) numbered from 1 and three empty
 * traveler blocks after them, and under "Travel Preferences" the marketing
 * codes of the chosen categories (CatList) with check boxes: every code
 * ("[X] " or "[  ] ", four a line) with PrintAllCodes, else only the
 * profile's own ("[X] ", two a line). The agency's designed headers and
 * footers print as on the other profile reports; the information block of
 * the lists does not. GeneratePDF writes the survey to a private "TMP" file
 * that goes with the form.
 */
class TfmProfSurveyRepNonMDI : public TfmBaseProfileRep
{
    Q_OBJECT

public:
    explicit TfmProfSurveyRepNonMDI(TDMAppServerClient &connection, QWidget *parent = nullptr);
    ~TfmProfSurveyRepNonMDI() override;

    /// The marketing category numbers to print, joined with ",".
    QString CatList;
    bool PrintAllCodes = true;
    /// The database's edition: Ver_VIVARU keeps empty address lines empty.
    TCountryCodeType CountryCode = TCountryCodeType::Ver_unknown;
    bool DisplayMembershipId = false;
    bool DisplayAssociateId = false;
    /// Whether the login may see whole card numbers; otherwise a loyalty number prints masked to its last four.
    bool MayViewCardNumbers = false;

    /// The tab sets of the survey.
    enum Tabs { ContactTabs = 1, TitleBarTabs, TravelerTabs, RuleTabs, PassportTabs, MarketingTabs, AddressTabs };

    /// Runs the survey without a window into a new private PDF file (ResultFileName); answers its name.
    QString GeneratePDF();

    /// The profile's name line: title, first name, the middle initial with "." when there is one, last name.
    static QString FormatName(const DataSet &profile);
    /// A date text of a month-day code ("MMDD") and a year-month-day code ("YYYYMMDD"), "??" for unknown parts.
    static QString FormatSpecialDate(const QString &monthDay, const QString &yearMonthDay, const QString &format);
    /// The four survey lines of an address (the empty ones named in parentheses outside Ver_VIVARU).
    QStringList SurveyAddressLines(const DataSet &row, const QString &prefix) const;

    void PrintPageHeader(ReportCanvas &report) override;
    /// "ClientSurvey.pdf".
    QString EmailFileName() const override;

protected:
    void ReportBefore(ReportCanvas &report) override;
    void BodyBefore(ReportCanvas &report) override;
    void PrintBody(ReportCanvas &report) override;
    void ReportAfter(ReportCanvas &report) override;

private:
    void printProfile(ReportCanvas &report, DataSet &profile);
    void printContactBlock(ReportCanvas &report, const DataSet &profile, QStringList &printedPrimaryKinds);
    void printOtherCommunications(ReportCanvas &report, qint64 profileNo, const QStringList &printedPrimaryKinds);
    void printTravelers(ReportCanvas &report, qint64 profileNo);
    void printTravelerHeading(ReportCanvas &report, const DataSet &traveler);
    void printEmptyTravelers(ReportCanvas &report);
    void printTravelPreferences(ReportCanvas &report, qint64 profileNo);

    // The frame the blocks share.
    static void titleBar(ReportCanvas &report, const QString &caption);
    static void separatorRule(ReportCanvas &report);
    static void loyaltyHeading(ReportCanvas &report);
    /// Two new lines, then the bold "Address" line.
    static void addressHeading(ReportCanvas &report);
    static void passportHeading(ReportCanvas &report);
    /// `texts` in the tabs of `tabs`, the odd ones (from 0) in `captionStyle` when `captions`.
    static void printCells(ReportCanvas &report, int tabs, const QStringList &texts, bool captions = false,
                           int captionStyle = 0);
    /// A new line, or a new page when the print line reached the bottom margin.
    static void nextLine(ReportCanvas &report);
    QString loyaltyNumber(const DataSet &traveler) const;

    DataSet *m_profiles = nullptr;
    PrivateTempDir m_files{QStringLiteral("TMP")};
    int m_passCount = 1;
    int m_marketingColumn = 0;
};
