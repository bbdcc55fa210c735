// The agents of the invoice window's booking lines: the agent shown for the
// current line, its rates, and the default agents of a sale or a refund, all
// kept in the selection module's working agent rows.

#include "features/accounting/ui/tfminvoice.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/accounting/client/invoicesubmitto.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/accounting/ui/invoicebookingmodel.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "ui/tvlprofileedit.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// Reads the row the cursor stands on, so callers must be inside a first()/eof() walk. Line numbers
// are one-based: the grid's row 0 owns the agent rows marked 1, which is why callers pass row + 1.
qint64 lineOf(DataSet &agents)
{
    return agents.fieldByName(QStringLiteral("AGENTBKGNO")).asLargeInt();
}

} // namespace

// The out parameters come outside first, while the look-up below takes inside first; both are
// qint64, so a swapped call still compiles. Both stay -1, meaning no rate, without an agent module
// or an agent number above 0.
void TfmInvoice::GetAgentRates(qint64 agentNo, qint64 travelTypeNo, qint64 &outsideRate, qint64 &insideRate) const
{
    insideRate = -1;
    outsideRate = -1;
    // Travel type 0 matches no rate row, as "none" does, and leaves the shared look-up module closed for the
    // agent edit that reads through it.
    if (m_context.Agents && agentNo > 0)
        m_context.Agents->GetAgentRateInfo(agentNo, std::max<qint64>(travelTypeNo, 0), insideRate, outsideRate);
}

// Moves the shared cursor and leaves it behind the last row, so a caller cannot count on the
// current row afterwards.
int TfmInvoice::CountLineAgents(qint64 lineNo)
{
    DataSet &agents = m_selectInv->cdsTAgents();
    int count = 0;
    for (agents.first(); !agents.eof(); agents.next())
        if (lineOf(agents) == lineNo)
            ++count;
    return count;
}

void TfmInvoice::DeleteLineAgents(qint64 lineNo)
{
    DataSet &agents = m_selectInv->cdsTAgents();
    bool found = true;
    while (found) {
        found = false;
        for (agents.first(); !agents.eof(); agents.next())
            if (lineNo == -1 || lineOf(agents) == lineNo) {
                agents.deleteRow();
                found = true;
                break;
            }
    }
}

// Copies the line's first row in dataset order and leaves the cursor on it. Without a row the line
// stays as it was, so both default methods call ClearAgent first to keep an earlier agent from
// surviving.
bool TfmInvoice::firstAgentIntoLine(InvoiceBookingLine &line, qint64 lineNo)
{
    DataSet &agents = m_selectInv->cdsTAgents();
    for (agents.first(); !agents.eof(); agents.next()) {
        if (lineOf(agents) != lineNo)
            continue;
        line.AgentNo = agents.fieldByName(QStringLiteral("AGENT_LINKNO")).asLargeInt();
        line.AgentStatus = agents.fieldByName(QStringLiteral("AGENTSTATUS_LINKCODE")).asString();
        line.AgentRate = agents.fieldByName(QStringLiteral("RATE")).asLargeInt();
        line.AgentAmount = agents.fieldByName(QStringLiteral("AMOUNT")).asAmount();
        line.AgentName = agents.fieldByName(QStringLiteral("AGENTNAME")).asString();
        return true;
    }
    return false;
}

// Fills the editors and the two stored rates; neither the line nor the agent rows change. The
// default methods switch m_agentChange off around it so that the handlers for a chosen agent or a
// typed rate or amount return early.
void TfmInvoice::showAgent(qint64 agentNo, const QString &name, Currency amount, qint64 rate, const QString &status)
{
    if (agentNo > 0)
        cbAgent->SetProfileNameAndNo(name, agentNo);
    else
        cbAgent->SetProfileNo(0);
    setCents(eAgentAmt, amount.toCents());
    setCents(eAgentRate, rate);
    m_rateGroup->setExclusive(false);
    rbInsideRate->setChecked(status == QLatin1String("I"));
    rbOutsideRate->setChecked(status == QLatin1String("O"));
    m_rateGroup->setExclusive(true);
    // The rate choices price the shown agent's own rates.
    const InvoiceBookingLine *line = currentLine();
    GetAgentRates(agentNo, line && line->TravelTypeNo > 0 ? line->TravelTypeNo : -1, FAgentOutsideRate,
                  FAgentInsideRate);
}

void TfmInvoice::updateAgentRow(InvoiceBookingLine &line, qint64 lineNo, qint64 agentNo, const QString &status,
                                const QString &name, qint64 rate, Currency amount)
{
    // The call takes the new values together with those the line still holds, so it must run
    // before the assignments below; after them, old and new would be equal.
    m_selectInv->UpdateInvoiceAgentDataset(lineNo, agentNo, status, name, rate, amount, QString::number(line.AgentNo),
                                           line.AgentStatus, FormatCents(line.AgentRate),
                                           FormatCents(line.AgentAmount.toCents()));
    line.AgentNo = agentNo;
    line.AgentStatus = status;
    line.AgentRate = rate;
    line.AgentAmount = amount;
    line.AgentName = name;
}

// Reads the editors, where a refund's commission is positive, while the line keeps it negative.
// With neither kind checked the refund editor is used.
qint64 TfmInvoice::agentCommissionBase() const
{
    return rbSale->isChecked() ? centsIn(eSaleComm) : centsIn(eRefundComm);
}

// An empty edit passes, since a line may have no agent. An exception from ProfileNo() counts as
// number 0, so it ends in the same message as an unmatched name.
bool TfmInvoice::CheckAgent()
{
    if (cbAgent->text().trimmed().isEmpty())
        return true;
    qint64 agentNo = 0;
    try {
        agentNo = cbAgent->ProfileNo();
    } catch (const Exception &) {
        agentNo = 0;
    }
    if (agentNo > 0)
        return true;
    MessagePresenter::instance().showError(this, tr("No Matching Agent Profiles Found."));
    return false;
}

// Prices the chosen agent and carries the result into the editors, the agent row and the line. An
// empty edit, or a name ProfileNo() throws on, becomes agent 0, for which GetAgentRates finds no
// rates.
void TfmInvoice::AgentChosen()
{
    const int row = currentRow();
    if (!m_agentChange || row < 0)
        return;
    InvoiceBookingLine &line = m_lines->Line(row);
    qint64 agentNo = 0;
    try {
        agentNo = cbAgent->text().trimmed().isEmpty() ? 0 : cbAgent->ProfileNo();
    } catch (const Exception &) {
        agentNo = 0;
    }
    GetAgentRates(agentNo, line.TravelTypeNo > 0 ? line.TravelTypeNo : -1, FAgentOutsideRate, FAgentInsideRate);
    const bool outside = FAgentInsideRate < 0 && FAgentOutsideRate >= 0;
    const qint64 rate = FAgentInsideRate >= 0 ? FAgentInsideRate : outside ? FAgentOutsideRate : 0;
    const QString status = outside ? QStringLiteral("O") : QStringLiteral("I");
    // AgentRateKindClicked returns while m_isShowing is set, so checking the buttons here cannot
    // write a row for the agent being replaced.
    m_isShowing = true;
    rbInsideRate->setChecked(!outside);
    rbOutsideRate->setChecked(outside);
    m_isShowing = false;
    const Currency amount = AgentAmountOfRate(Currency::fromCents(agentCommissionBase()), rate);
    setCents(eAgentRate, rate);
    setCents(eAgentAmt, amount.toCents());
    updateAgentRow(line, row + 1, agentNo, status, agentNo > 0 ? cbAgent->text() : QString(), rate, amount);
    btnMoreAgents->setText(MoreAgentsCaption(CountLineAgents(row + 1)));
    m_lines->LineChanged(row);
}

// A rate of 0, which empty or unreadable text also gives, changes nothing. So the 0 that
// AgentAmountTyped puts into the rate editor cannot replace the amount just typed.
void TfmInvoice::AgentRateTyped()
{
    const int row = currentRow();
    const qint64 rate = centsIn(eAgentRate);
    if (!m_agentChange || row < 0 || rate == 0)
        return;
    InvoiceBookingLine &line = m_lines->Line(row);
    const Currency amount = AgentAmountOfRate(Currency::fromCents(agentCommissionBase()), rate);
    setCents(eAgentAmt, amount.toCents());
    updateAgentRow(line, row + 1, line.AgentNo, line.AgentStatus, line.AgentName, rate, amount);
}

void TfmInvoice::AgentAmountTyped()
{
    const int row = currentRow();
    const qint64 amount = centsIn(eAgentAmt);
    if (!m_agentChange || row < 0 || amount == 0)
        return;
    InvoiceBookingLine &line = m_lines->Line(row);
    // A typed amount is fixed: it has no rate.
    setCents(eAgentRate, 0);
    updateAgentRow(line, row + 1, line.AgentNo, line.AgentStatus, line.AgentName, 0, Currency::fromCents(amount));
}

// Relies on the rates last stored by showAgent or AgentChosen instead of looking them up again. A
// missing rate (-1) is priced as 0, and the new status is still written.
void TfmInvoice::AgentRateKindClicked(bool inside)
{
    const int row = currentRow();
    if (m_isShowing || row < 0)
        return;
    InvoiceBookingLine &line = m_lines->Line(row);
    const qint64 agentRate = inside ? FAgentInsideRate : FAgentOutsideRate;
    const qint64 rate = agentRate < 0 ? 0 : agentRate;
    const Currency amount = AgentAmountOfRate(Currency::fromCents(agentCommissionBase()), rate);
    setCents(eAgentRate, rate);
    setCents(eAgentAmt, amount.toCents());
    updateAgentRow(line, row + 1, line.AgentNo, inside ? QStringLiteral("I") : QStringLiteral("O"), line.AgentName,
                   rate, amount);
}

// An empty ShowAsPaid means undecided and takes the travel type's default, Y or N; a value already
// set is kept. A line submitted elsewhere loses its flag, so it is decided afresh if it comes
// back.
void TfmInvoice::refreshShowAsPaid(InvoiceBookingLine &line)
{
    if (line.SubmitTo != InvoiceSubmitTo::VaviRezezText()) {
        SetShowAsPaid(false);
        line.ShowAsPaid.clear();
        return;
    }
    cbShowAsPaidSale->setVisible(true);
    cbShowAsPaidRefund->setVisible(cbIncludeRefunds->isChecked());
    if (line.TravelTypeName.isEmpty())
        return;
    if (line.ShowAsPaid.isEmpty() && m_context.TravelTypes)
        line.ShowAsPaid =
            m_context.TravelTypes->GetVaviRezezPrintForTravelType(line.TravelTypeNo) == QLatin1String("Y")
                ? QStringLiteral("Y")
                : QStringLiteral("N");
    cbShowAsPaidSale->setChecked(line.ShowAsPaid == QLatin1String("Y"));
    cbShowAsPaidRefund->setChecked(line.ShowAsPaid == QLatin1String("Y"));
}

// Rebuilds the line's agents, submit-to and commission GST for a sale. eSaleComm must already hold
// the sale's commission, because the default agents and the GST are computed from it.
void TfmInvoice::ApplySaleDefaults()
{
    const int row = currentRow();
    if (m_isShowing || row < 0)
        return;
    InvoiceBookingLine &line = m_lines->Line(row);
    const qint64 lineNo = row + 1;
    DeleteLineAgents(lineNo);
    cbSubmitTo->setCurrentIndex(-1);
    cbShowAsPaidSale->hide();
    cbShowAsPaidRefund->hide();
    line.SubmitTo.clear();
    line.ClearAgent(-1);

    // The res card's agent and the client's agents, priced on the sale's commission.
    if (m_context.Agents) {
        m_context.Agents->GetSaleAgentDefault(ProfileNo, FAgentNo, lineNo, centsIn(eSaleComm),
                                              m_selectInv->cdsTAgents());
        firstAgentIntoLine(line, lineNo);
    }
    m_agentChange = false;
    showAgent(line.AgentNo, line.AgentName, line.AgentAmount, line.AgentRate, line.AgentStatus);
    m_agentChange = true;

    const QString submitTo =
        line.IssuedThroughARC ? m_context.ArcCaption
        : m_context.TravelTypes
            ? m_context.TravelTypes->GetDefaultSubmitToForTravelType(line.TravelTypeNo > 0 ? line.TravelTypeNo : -1)
            : QString();
    // findText() gives -1 for a text the list lacks, which selects nothing; submitToSelected() is
    // then false and the invoice totals are not updated.
    cbSubmitTo->setCurrentIndex(cbSubmitTo->findText(submitTo));
    line.SubmitTo = submitTo;
    refreshShowAsPaid(line);
    const int count = CountLineAgents(lineNo);
    if (count > 0)
        btnMoreAgents->setText(MoreAgentsCaption(count));
    line.CommGSTAmt = Currency::fromCents(InvoiceLineLoader::CeilShare(centsIn(eSaleComm), line.CommGSTRate));
    m_lines->LineChanged(row);
}

// Takes agents, submit-to and travel type from the earlier sale, the latter two through the line's
// Refund fields. eRefundComm must be filled first, since the agents are fetched with that
// commission.
void TfmInvoice::ApplyRefundDefaults()
{
    const int row = currentRow();
    if (m_isShowing || row < 0)
        return;
    InvoiceBookingLine &line = m_lines->Line(row);
    const qint64 lineNo = row + 1;
    DeleteLineAgents(lineNo);
    cbSubmitTo->setCurrentIndex(-1);
    cbTravelType->setCurrentIndex(-1);
    line.SubmitTo.clear();
    line.ClearAgent(-1);

    // The agents of the earlier sale; without them the refund is not shown as paid.
    bool shownAsPaid = false;
    try {
        m_selectInv->GetSaleInvoiceAgentInfo(line.ReservationNo, lineNo, centsIn(eRefundComm), line.StartTicketNo,
                                             line.TicketTraveler, line.PassengerPriced, m_selectInv->cdsTAgents());
        shownAsPaid = line.RefundShowAsPaid == QLatin1String("Y");
    } catch (const Exception &) {
        shownAsPaid = false;
    }
    firstAgentIntoLine(line, lineNo);
    cbSubmitTo->setCurrentIndex(cbSubmitTo->findText(line.RefundSubmitTo));
    cbTravelType->setCurrentIndex(cbTravelType->findText(line.RefundTravelType));
    m_agentChange = false;
    showAgent(line.AgentNo, line.AgentName, line.AgentAmount, line.AgentRate, line.AgentStatus);
    m_agentChange = true;

    const bool vaviRezez = line.RefundSubmitTo == InvoiceSubmitTo::VaviRezezText();
    cbShowAsPaidSale->setVisible(vaviRezez);
    cbShowAsPaidRefund->setVisible(vaviRezez);
    line.ShowAsPaid = shownAsPaid ? QStringLiteral("Y") : QStringLiteral("N");
    cbShowAsPaidSale->setChecked(shownAsPaid);
    cbShowAsPaidRefund->setChecked(shownAsPaid);
    // The travel type can only raise the paid flag: an earlier N with a type whose default is Y
    // ends as Y, while an earlier Y stays whatever the type says.
    if (cbTravelType->currentIndex() >= 0) {
        const qint64 typeNo = travelTypeNumber(cbTravelType->currentText());
        if (m_context.TravelTypes
            && m_context.TravelTypes->GetVaviRezezPrintForTravelType(typeNo) == QLatin1String("Y")) {
            cbShowAsPaidSale->setChecked(true);
            cbShowAsPaidRefund->setChecked(true);
            line.ShowAsPaid = QStringLiteral("Y");
        }
        line.TravelTypeNo = typeNo;
    }
    line.SubmitTo = line.RefundSubmitTo;
    line.TravelTypeName = line.RefundTravelType;
    const int count = CountLineAgents(lineNo);
    if (count > 0)
        btnMoreAgents->setText(MoreAgentsCaption(count));
    line.CommGSTAmt = Currency::fromCents(InvoiceLineLoader::CeilShare(centsIn(eRefundComm), line.CommGSTRate));
    m_lines->LineChanged(row);
}

// Reprices only the line's first row whose AGENTCLIENTDEF is P and leaves its other agents alone.
// Without an inside or outside rate the line's present rate stays, but the amount is still
// computed anew from the commission.
void TfmInvoice::reRateLine(InvoiceBookingLine &line, qint64 lineNo)
{
    qint64 inside = -1;
    qint64 outside = -1;
    GetAgentRates(line.AgentNo > 0 ? line.AgentNo : 0, line.TravelTypeNo > 0 ? line.TravelTypeNo : 0, outside,
                  inside);
    DataSet &agents = m_selectInv->cdsTAgents();
    for (agents.first(); !agents.eof(); agents.next()) {
        if (lineOf(agents) != lineNo || agents.fieldByName(QStringLiteral("AGENTCLIENTDEF")).asString() != QLatin1String("P"))
            continue;
        Field &status = agents.fieldByName(QStringLiteral("AGENTSTATUS_LINKCODE"));
        qint64 rate = line.AgentRate;
        agents.edit();
        if (inside >= 0) {
            rate = inside;
            status.setAsString(QStringLiteral("I"));
        } else if (outside >= 0) {
            rate = outside;
            status.setAsString(QStringLiteral("O"));
        }
        // BookingKind is Y for a refund and N for a sale. The commission comes from the line, not
        // the editors, so this also works for a line that is not current.
        const Currency amount =
            AgentAmountOfRate(line.BookingKind == QLatin1String("Y") ? line.RefundComm : line.SaleComm, rate);
        agents.fieldByName(QStringLiteral("AMOUNT")).setAsAmount(amount);
        agents.fieldByName(QStringLiteral("RATE")).setAsLargeInt(rate);
        agents.post();
        line.AgentRate = rate;
        line.AgentAmount = amount;
        // Read back from the row, because without a rate found the row keeps its own status and
        // the line takes that over.
        line.AgentStatus = status.asString();
        return;
    }
}

// The editors belong to the current line, so for another row only the line and its agent row
// change. m_agentChange is off meanwhile so that the written values are not taken for typing.
void TfmInvoice::ReRateAgentDefault(int row)
{
    if (row < 0 || row >= m_lines->rowCount())
        return;
    InvoiceBookingLine &line = m_lines->Line(row);
    reRateLine(line, row + 1);
    if (row == currentRow()) {
        m_agentChange = false;
        setCents(eAgentRate, line.AgentRate);
        setCents(eAgentAmt, line.AgentAmount.toCents());
        m_agentChange = true;
    }
    m_lines->LineChanged(row);
}
