#pragma once

#include "features/reports/client/labelcomposer.h"
#include "render/recordedreport.h"
#include "util/registeredservice.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class DataSet;
struct TLabelRec;

/// What a label run asks the mailing-label address query for.
struct LabelAddressRequest
{
    /// "0" primary or secondary by month, "1" primary, "2" bill-to, "3" ship-to, "5" alternate.
    QString addressType;
    /// The address-instance column that marks this month, "JAN1" ... "DEC12".
    QString monthColumn;
    LabelSwitches switches;
    bool incMarkPermitOnly = false;
    int sortBy = 0;
    /// One profile (with its travelers) or one res card; -1 for a manager's results.
    qint64 singleProfNo = -1;
    qint64 singleResNo = -1;
    QList<qint64> passengerNos;
    /// A manager's results: every row of the current view, else only the selected ones.
    bool isCurrentView = true;
    /**
     * The manager's results as they stood when the labels were asked for: a copy of the rows its
     * grid had fetched, the rows selected in it, and the lines of the manager's query behind them
     * (none when no query of a manager made them). The current results of a query are labelled by
     * that query, so every row it finds gets a label, fetched or not.
     */
    std::shared_ptr<DataSet> managerRows;
    QList<int> selectedRows;
    std::optional<QStringList> managerSql;
    /// Profiles given by number, when there are no manager's results.
    QList<qint64> profileNos;
};

/// The mailing-label address query; the merge windows install it at each login (MergeLabelAddresses).
class LabelAddresses : public RegisteredService<LabelAddresses>
{
public:
    virtual ~LabelAddresses() = default;
    /// One address row per label, in print order.
    virtual QList<LabelAddressRow> Rows(const LabelAddressRequest &request) = 0;
};

namespace LabelRun {

/// The address type code of a layout's address choice (1 to 5); "1" for any other.
QString AddressTypeCode(int useAddress);
/// "JAN1" ... "DEC12" for the month of `date`.
QString MonthColumnName(const QDate &date);

struct Options
{
    /// The sheet turned to landscape (the layout's own orientation unless a page set-up changed it).
    bool landscape = false;
    /// Label outlines: for the preview only, never in saved or printed labels.
    bool outlines = true;
    /// Called after each finished page with its number (from 1); false cancels the run.
    std::function<bool(int page)> progress;
};

struct Result
{
    RecordedReport report;
    int labelCount = 0;
    bool cancelled = false;
};

/**
 * Prints `rows` on `canvas`, which has begun its first page, on the sheets of `layout`:
 * `NoOfCopies` consecutive labels per row (at least one). Answers the labels printed;
 * `cancelled` is set when the progress callback stopped the run.
 */
int Print(ReportCanvas &canvas, const TLabelRec &layout, const QList<LabelAddressRow> &rows, const Options &options,
          bool &cancelled, const LabelCaptions &captions = LabelCaptions::Current());

/// Print() into a recorded report on letter paper.
Result Run(const TLabelRec &layout, const QList<LabelAddressRow> &rows, const Options &options,
           const LabelCaptions &captions = LabelCaptions::Current());

/// The report font of `layout`.
ReportFont FontOf(const TLabelRec &layout);

} // namespace LabelRun
