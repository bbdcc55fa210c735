/*
 * Counts the rows of the agent query per agent and per value of the chosen key, then prints one
 * block per agent. LoadAgentStats finishes all the counting before PrintBody prints anything,
 * because each line shows its share of the agent's full total. SortBy decides the query, the
 * column read and the counter class, so it must not change between loading and printing: the casts
 * rely on it.
 */
#include "features/reports/ui/tfmresagentstatrep.h"

#include "client/lookupitemlists.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "util/amountrounding.h"

namespace {

const QList<double> AgentStatWidths{2.5, 1.25, 1.25, 1.25, 1.25};
constexpr int HeadingShade = 40;
constexpr double RowMargin = 0.05;
// These values are the positions in SortChoices and also go to the module as numbers, so the order
// of the choices cannot be changed here alone.
enum Key { ByResCycle = 0, ByVendor = 1, BySPName = 2, ByStatus = 3 };

// Makes "Web " and "WEB" the same key when a row is compared with the last counter.
QString keyText(const QString &text)
{
    return text.trimmed().toUpper();
}

} // namespace

TfmResAgentStatRep::TfmResAgentStatRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmBaseRescardRep(connection, parent)
{
    setObjectName(QStringLiteral("fmResAgentStatRep"));
    SetSortBy(ByResCycle);
}

QString TfmResAgentStatRep::Title()
{
    return tr("Agent Statistics");
}

QStringList TfmResAgentStatRep::SortChoices()
{
    return {tr("Reservation Cycle"), tr("Vendor Name"), tr("Service Provider"), tr("Res Card Status")};
}

void TfmResAgentStatRep::ReportBefore(ReportCanvas &report)
{
    TfmBaseRescardRep::ReportBefore(report);
    QList<Cell> heading, rows;
    // Headings and rows get the same widths, 2.5 + 4 × 1.25 = 7.5 in all, so they line up; only
    // the headings are shaded and only the rows have an inner margin.
    for (double width : AgentStatWidths) {
        heading << Cell{width, TabJustify::Left, 0, BoxLineNone, HeadingShade};
        rows << Cell{width, TabJustify::Left, RowMargin};
    }
    DefineTabs(report, HeadingTabs, heading);
    DefineTabs(report, RowTabs, rows);
}

void TfmResAgentStatRep::PrepareMainQuery()
{
    dmResRep().PrepareAgentStat(SortBy());
}

// Casts by SortBy without checking the counter's real class. That holds because the counter passed
// in was made by counterOf under the same SortBy.
bool TfmResAgentStatRep::sameKey(const TBaseCounter &counter, const DataSet &row) const
{
    switch (SortBy()) {
    case ByResCycle:
        return keyText(static_cast<const TResCycleCounter &>(counter).ResCycle()) == keyText(Text(row, "RESCYCLE"));
    case ByVendor:
        return static_cast<const TResvtnVendorCounter &>(counter).ProfileNo()
            == row.fieldByName(QStringLiteral("VENDOR_LINKNO")).asLargeInt();
    case BySPName:
        return keyText(static_cast<const TSPNameCounter &>(counter).SPName()) == keyText(Text(row, "SERVICEPROVIDERNAME"));
    // Any value other than the first three is treated as a status, here and in counterOf, so that
    // both agree on the counter class.
    default:
        return static_cast<const TResStatusCounter &>(counter).ResStatus()
            == row.fieldByName(QStringLiteral("STATUS")).asInteger();
    }
}

TBaseCounter &TfmResAgentStatRep::counterOf(TResAgentStats &agent, const DataSet &row) const
{
    switch (SortBy()) {
    case ByResCycle:
        return agent.GetItemByResCycle(Text(row, "RESCYCLE"));
    case ByVendor:
        return agent.GetItemByResvtnVendor(row.fieldByName(QStringLiteral("VENDOR_LINKNO")).asLargeInt(), Text(row, "VNAME"));
    case BySPName:
        return agent.GetItemBySPName(Text(row, "SERVICEPROVIDERNAME"));
    default:
        return agent.GetItemByResStatus(row.fieldByName(QStringLiteral("STATUS")).asInteger());
    }
}

void TfmResAgentStatRep::LoadAgentStats()
{
    // Emptied first, or a second run would count every row twice.
    m_agents.Clear();
    DataSet &rows = dmResRep().OpenQuery(dmResRep().MainQuery());
    const Field &agentNo = rows.fieldByName(QStringLiteral("CREATEAGENT_LINKNO"));
    TResAgentStats *agent = nullptr;
    TBaseCounter *counter = nullptr;
    for (rows.first(); !rows.eof(); rows.next()) {
        // The agent is looked up only when the number changes. The counter is dropped with it
        // because it belongs to the previous agent: if one agent ends and the next begins with the
        // same key, the new row would otherwise be counted for the wrong one.
        if (!agent || agentNo.asLargeInt() != agent->ProfileNo()) {
            agent = &m_agents.GetItemByProfileNoUserName(agentNo.asLargeInt(), Text(rows, "NAME"));
            counter = nullptr;
        }
        // Rows come ordered by the key within an agent: the last counter is most often the row's.
        if (!counter || !sameKey(*counter, rows))
            counter = &counterOf(*agent, rows);
        counter->IncCount();
    }
    if (SortBy() != ByResCycle)
        return;
    // Asking for a cycle adds it when the agent has none yet, so the result is not needed. Cycles
    // without rows thus get a counter of 0 and still print.
    LookupList cycles = LookupItemLists::Of(LookupItemLists::List::ResCycle);
    cycles.sort();
    for (int at = 0; at < m_agents.Count(); ++at)
        for (qsizetype cycle = 0; cycle < cycles.count(); ++cycle)
            m_agents.Items(at)->GetItemByResCycle(cycles.at(cycle).text);
}

void TfmResAgentStatRep::PrintBody(ReportCanvas &report)
{
    LoadAgentStats();
    for (int at = 0; at < m_agents.Count(); ++at) {
        if (at > 0)
            report.NewLine();
        printAgent(report, *m_agents.Items(at));
    }
}

void TfmResAgentStatRep::printAgent(ReportCanvas &report, const TResAgentStats &agent)
{
    // The heading is white on its shaded cells. The rows have no shade, so the saved font must be
    // back before they are printed.
    const ReportFont font = report.Font();
    ReportFont white = font;
    white.color = Qt::white;
    report.SetFont(white);
    PrintCells(report, HeadingTabs,
               {agent.AgentName(), tr("Query Results"), tr("Matches"), tr("% of Results"), tr("Average # of Days")});
    report.SetFont(font);

    // The counter of the rows without a cycle is set aside wherever it stands in the list and
    // printed after the loop.
    const TBaseCounter *emptyCycle = nullptr;
    for (int at = 0; at < agent.Count(); ++at) {
        const TBaseCounter &counter = *agent.Items(at);
        if (SortBy() == ByResCycle && static_cast<const TResCycleCounter &>(counter).ResCycle().isEmpty()) {
            emptyCycle = &counter;
            continue;
        }
        printCounter(report, agent, counter);
    }
    if (emptyCycle)
        printCounter(report, agent, *emptyCycle);
}

void TfmResAgentStatRep::printCounter(ReportCanvas &report, const TResAgentStats &agent, const TBaseCounter &counter)
{
    QString caption, keyNumber;
    // Cycles and statuses keep kind 2, vendors use 1 and service providers 3. keyNumber carries
    // the key to GetDuration as text: the name itself, or the number of the vendor or status.
    int durationKind = 2;
    switch (SortBy()) {
    case ByResCycle:
        caption = keyNumber = static_cast<const TResCycleCounter &>(counter).ResCycle();
        break;
    case ByVendor: {
        const auto &vendor = static_cast<const TResvtnVendorCounter &>(counter);
        caption = vendor.VendorName();
        keyNumber = QString::number(vendor.ProfileNo());
        durationKind = 1;
        break;
    }
    case BySPName:
        caption = keyNumber = static_cast<const TSPNameCounter &>(counter).SPName();
        durationKind = 3;
        break;
    default: {
        const int status = static_cast<const TResStatusCounter &>(counter).ResStatus();
        caption = TResAgentStats::ResStatusCaption(status);
        if (caption.isEmpty())
            caption = QStringLiteral(" ");
        keyNumber = QString::number(status);
        break;
    }
    }
    const int total = agent.GetTotal();
    QString average = QStringLiteral("0");
    // A cycle added without rows has a count of 0; the test spares it the duration call and a
    // division by zero, and its average stays "0".
    if (counter.Count() != 0) {
        const qint64 days = dmResRep().GetDuration(durationKind, agent.ProfileNo(), SortBy(), keyNumber);
        // Statuses show two decimals, the other keys whole days.
        const int decimals = SortBy() == ByStatus ? 2 : 0;
        const qint64 scale = decimals == 2 ? 100 : 1;
        // The days are scaled before dividing so that the decimals survive in whole numbers. For 7
        // days over 3 items, statuses get 700 / 3 = 233, shown with two decimals as 2.33, and the
        // other keys get 2. A result of 0 prints as "0" without decimals.
        const qint64 scaled = AmountRounding::DivideRoundAmount(days * scale, counter.Count());
        if (scaled != 0)
            average = FormatScaled(scaled, decimals);
    }
    PrintCells(report, RowTabs,
               {caption, QString::number(total), QString::number(counter.Count()),
                total != 0 ? ReportCells::PercentText(counter.Count(), total) : QString(), average});
    // Tested after the line is printed, so a block may run over to the next page, where its
    // remaining lines follow without a repeated heading.
    if (report.YPos > report.PageHeight() - report.BottomMargin)
        report.NewPage();
}
