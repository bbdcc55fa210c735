// The agents of the invoice window's booking lines: the agent shown for the
// current line, its rates, and the default agents of a sale or a refund, all
// kept in the selection module's working agent rows.

#include "features/accounting/ui/invoicelineagents.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/client/invoicesubmitto.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/ui/invoicebookingmodel.h"
#include "features/accounting/ui/invoicepayments.h"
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

namespace AgentBkgCols = AccountingTables::AgentBkgCols;

namespace {

// In the working rows this column holds the number of the booking line, which is the grid row plus
// 1: the agents of row 0 have 1.
qint64 lineOf(DataSet &agents)
{
    return agents.fieldByName(AccountingTables::AgentBkgCols::AgentBkgNo).asLargeInt();
}

} // namespace

InvoiceLineAgents::InvoiceLineAgents(TfmInvoice &form)
    : m_form(form)
{
}

// Gives -1 for a rate that is not known, which differs from a rate of 0. Both are set first
// because the look-up is skipped without an agent or the agents module. Mind the order: this
// method takes the outside rate first, GetAgentRateInfo the inside rate.
void InvoiceLineAgents::GetAgentRates(qint64 agentNo, qint64 travelTypeNo, qint64 &outsideRate,
                                      qint64 &insideRate) const
{
    insideRate = -1;
    outsideRate = -1;
    // Travel type 0 matches no rate row, as "none" does, and leaves the shared look-up module closed for the
    // agent edit that reads through it.
    if (m_form.m_context.Agents && agentNo > 0)
        m_form.m_context.Agents->GetAgentRateInfo(agentNo, std::max<qint64>(travelTypeNo, 0), insideRate, outsideRate);
}

// Moves the shared cursor and leaves it past the last row, so a caller must not rely on its agent
// row afterwards.
int InvoiceLineAgents::CountLineAgents(qint64 lineNo)
{
    DataSet &agents = m_form.m_selectInv->cdsTAgents();
    int count = 0;
    for (agents.first(); !agents.eof(); agents.next())
        if (lineOf(agents) == lineNo)
            ++count;
    return count;
}

// Deletes the agent rows of one line, or of all lines when `lineNo` is -1. The scan starts again
// after each deletion, so it does not depend on where deleteRow leaves the cursor; it ends with a
// pass that finds nothing to delete.
void InvoiceLineAgents::DeleteLineAgents(qint64 lineNo)
{
    DataSet &agents = m_form.m_selectInv->cdsTAgents();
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

// A line shows one agent even when it has several rows, and this takes the first. Without a row
// the line is left as it was, so callers clear its agent beforehand.
bool InvoiceLineAgents::firstAgentIntoLine(InvoiceBookingLine &line, qint64 lineNo)
{
    DataSet &agents = m_form.m_selectInv->cdsTAgents();
    for (agents.first(); !agents.eof(); agents.next()) {
        if (lineOf(agents) != lineNo)
            continue;
        line.AgentNo = agents.fieldByName(AccountingTables::AgentBkgCols::Agent_LinkNo).asLargeInt();
        line.AgentStatus = agents.fieldByName(AccountingTables::AgentBkgCols::AgentStatus_LinkCode).asString();
        line.AgentRate = agents.fieldByName(AccountingTables::AgentBkgCols::Rate).asLargeInt();
        line.AgentAmount = agents.fieldByName(AccountingTables::AgentBkgCols::Amount).asAmount();
        line.AgentName = agents.fieldByName(QStringLiteral("AGENTNAME")).asString();
        return true;
    }
    return false;
}

// Fills the agent widgets and, as a side effect, the two rates that AgentRateKindClicked prices
// with. Callers turn m_agentChange off around it, so that the handlers do not take the shown
// values for the user's input and write them back to the row.
void InvoiceLineAgents::showAgent(qint64 agentNo, const QString &name, Currency amount, qint64 rate,
                                  const QString &status)
{
    if (agentNo > 0)
        m_form.cbAgent->SetProfileNameAndNo(name, agentNo);
    else
        m_form.cbAgent->SetProfileNo(0);
    TfmInvoice::setCents(m_form.eAgentAmt, amount.toCents());
    TfmInvoice::setCents(m_form.eAgentRate, rate);
    // An exclusive button group does not let its checked button be cleared, so without this a
    // status that is neither "I" nor "O" would leave the previous choice checked.
    m_form.m_rateGroup->setExclusive(false);
    m_form.rbInsideRate->setChecked(status == QLatin1String("I"));
    m_form.rbOutsideRate->setChecked(status == QLatin1String("O"));
    m_form.m_rateGroup->setExclusive(true);
    // The rate choices price the shown agent's own rates.
    const InvoiceBookingLine *line = m_form.currentLine();
    GetAgentRates(agentNo, line && line->TravelTypeNo > 0 ? line->TravelTypeNo : -1, FAgentOutsideRate,
                  FAgentInsideRate);
}

// Writes the agent to the working rows and then to the line. The call passes the line's old agent,
// status, rate and amount along with the new ones, so the line may be overwritten only after it.
void InvoiceLineAgents::updateAgentRow(InvoiceBookingLine &line, qint64 lineNo, qint64 agentNo, const QString &status,
                                const QString &name, qint64 rate, Currency amount)
{
    m_form.m_selectInv->UpdateInvoiceAgentDataset(lineNo, agentNo, status, name, rate, amount,
                                                  QString::number(line.AgentNo), line.AgentStatus,
                                                  FormatCents(line.AgentRate), FormatCents(line.AgentAmount.toCents()));
    line.AgentNo = agentNo;
    line.AgentStatus = status;
    line.AgentRate = rate;
    line.AgentAmount = amount;
    line.AgentName = name;
}

// Cents read from the edit of the chosen booking kind, not from the line, so a commission just
// typed counts at once.
qint64 InvoiceLineAgents::agentCommissionBase() const
{
    return m_form.rbSale->isChecked() ? TfmInvoice::centsIn(m_form.eSaleComm) : TfmInvoice::centsIn(m_form.eRefundComm);
}

// An empty agent is accepted. Text that leads to no profile number is refused with a message,
// except while the edit still offers a choice, when a message would get in its way.
bool InvoiceLineAgents::CheckAgent()
{
    if (m_form.cbAgent->text().trimmed().isEmpty())
        return true;
    qint64 agentNo = 0;
    // A name that cannot be resolved throws; here that means the same as no agent.
    try {
        agentNo = m_form.cbAgent->ProfileNo();
    } catch (const Exception &) {
        agentNo = 0;
    }
    if (agentNo > 0)
        return true;
    if (m_form.cbAgent->Choosing())
        return false; // several agents match: the list is down for the choice
    MessagePresenter::instance().showError(&m_form, TfmInvoice::tr("No Matching Agent Profiles Found."));
    return false;
}

// Prices the chosen agent on the commission and stores it as the line's agent. It does nothing
// while m_agentChange is off or no line is current. Emptying the edit stores agent 0 with no name.
void InvoiceLineAgents::AgentChosen()
{
    const int row = m_form.currentRow();
    if (!m_form.m_agentChange || row < 0)
        return;
    InvoiceBookingLine &line = m_form.m_lines->Line(row);
    qint64 agentNo = 0;
    try {
        agentNo = m_form.cbAgent->text().trimmed().isEmpty() ? 0 : m_form.cbAgent->ProfileNo();
    } catch (const Exception &) {
        agentNo = 0;
    }
    GetAgentRates(agentNo, line.TravelTypeNo > 0 ? line.TravelTypeNo : -1, FAgentOutsideRate, FAgentInsideRate);
    // The inside rate goes first and 0 counts as a rate. Inside -1 and outside 4000 give "O" with
    // 4000; inside 0 and outside 4000 give "I" with 0; both at -1 give "I" with 0.
    const bool outside = FAgentInsideRate < 0 && FAgentOutsideRate >= 0;
    const qint64 rate = FAgentInsideRate >= 0 ? FAgentInsideRate : outside ? FAgentOutsideRate : 0;
    const QString status = outside ? QStringLiteral("O") : QStringLiteral("I");
    // While this is set AgentRateKindClicked returns at once, so checking the buttons here does
    // not price the line a second time.
    m_form.m_isShowing = true;
    m_form.rbInsideRate->setChecked(!outside);
    m_form.rbOutsideRate->setChecked(outside);
    m_form.m_isShowing = false;
    const Currency amount = AgentAmountOfRate(Currency::fromCents(agentCommissionBase()), rate);
    TfmInvoice::setCents(m_form.eAgentRate, rate);
    TfmInvoice::setCents(m_form.eAgentAmt, amount.toCents());
    updateAgentRow(line, row + 1, agentNo, status, agentNo > 0 ? m_form.cbAgent->text() : QString(), rate, amount);
    // Counted after the row is updated, so the caption shows the line's agents as they now stand.
    m_form.btnMoreAgents->setText(TfmInvoice::MoreAgentsCaption(CountLineAgents(row + 1)));
    m_form.m_lines->LineChanged(row);
}

void InvoiceLineAgents::AgentRateTyped()
{
    const int row = m_form.currentRow();
    // A zero or empty rate changes nothing. This also covers AgentAmountTyped, which sets this
    // edit to 0: pricing that 0 would overwrite the amount just typed.
    const qint64 rate = TfmInvoice::centsIn(m_form.eAgentRate);
    if (!m_form.m_agentChange || row < 0 || rate == 0)
        return;
    InvoiceBookingLine &line = m_form.m_lines->Line(row);
    const Currency amount = AgentAmountOfRate(Currency::fromCents(agentCommissionBase()), rate);
    TfmInvoice::setCents(m_form.eAgentAmt, amount.toCents());
    updateAgentRow(line, row + 1, line.AgentNo, line.AgentStatus, line.AgentName, rate, amount);
}

void InvoiceLineAgents::AgentAmountTyped()
{
    const int row = m_form.currentRow();
    // An emptied or zero amount leaves the stored agent amount as it was.
    const qint64 amount = TfmInvoice::centsIn(m_form.eAgentAmt);
    if (!m_form.m_agentChange || row < 0 || amount == 0)
        return;
    InvoiceBookingLine &line = m_form.m_lines->Line(row);
    // A typed amount is fixed: it has no rate.
    TfmInvoice::setCents(m_form.eAgentRate, 0);
    updateAgentRow(line, row + 1, line.AgentNo, line.AgentStatus, line.AgentName, 0, Currency::fromCents(amount));
}

// Uses the rates kept by the last showAgent or AgentChosen rather than looking them up again. A
// kind the agent has no rate for is still accepted: inside 5000 and outside -1, with outside
// clicked, store "O" with rate 0.
void InvoiceLineAgents::AgentRateKindClicked(bool inside)
{
    const int row = m_form.currentRow();
    if (m_form.m_isShowing || row < 0)
        return;
    InvoiceBookingLine &line = m_form.m_lines->Line(row);
    const qint64 agentRate = inside ? FAgentInsideRate : FAgentOutsideRate;
    const qint64 rate = agentRate < 0 ? 0 : agentRate;
    const Currency amount = AgentAmountOfRate(Currency::fromCents(agentCommissionBase()), rate);
    TfmInvoice::setCents(m_form.eAgentRate, rate);
    TfmInvoice::setCents(m_form.eAgentAmt, amount.toCents());
    updateAgentRow(line, row + 1, line.AgentNo, inside ? QStringLiteral("I") : QStringLiteral("O"), line.AgentName,
                   rate, amount);
}

// Show-as-paid applies only to lines submitted to VaviRezezText; for any other choice the value is
// emptied. An empty value means not decided yet, unlike "N".
void InvoiceLineAgents::refreshShowAsPaid(InvoiceBookingLine &line)
{
    if (line.SubmitTo != InvoiceSubmitTo::VaviRezezText()) {
        m_form.SetShowAsPaid(false);
        line.ShowAsPaid.clear();
        return;
    }
    m_form.cbShowAsPaidSale->setVisible(true);
    m_form.cbShowAsPaidRefund->setVisible(m_form.cbIncludeRefunds->isChecked());
    // Without a travel type there is no default to look up, so the value and the ticks stay as
    // they are.
    if (line.TravelTypeName.isEmpty())
        return;
    // The travel type's default fills only an undecided value, so a "Y" or "N" already on the line
    // is kept.
    if (line.ShowAsPaid.isEmpty() && m_form.m_context.TravelTypes)
        line.ShowAsPaid =
            m_form.m_context.TravelTypes->GetVaviRezezPrintForTravelType(line.TravelTypeNo) == QLatin1String("Y")
                ? QStringLiteral("Y")
                : QStringLiteral("N");
    m_form.cbShowAsPaidSale->setChecked(line.ShowAsPaid == QLatin1String("Y"));
    m_form.cbShowAsPaidRefund->setChecked(line.ShowAsPaid == QLatin1String("Y"));
}

// Rebuilds the current line's agents, submit-to and commission GST for a sale. Whatever agents the
// line had are lost. Nothing happens while the window is being filled or without a current line.
void InvoiceLineAgents::ApplySaleDefaults()
{
    const int row = m_form.currentRow();
    if (m_form.m_isShowing || row < 0)
        return;
    InvoiceBookingLine &line = m_form.m_lines->Line(row);
    const qint64 lineNo = row + 1;
    // AppendSaleDefaultAgents only adds rows, so without this a second run would list the default
    // agents twice.
    DeleteLineAgents(lineNo);
    m_form.cbSubmitTo->setCurrentIndex(-1);
    m_form.cbShowAsPaidSale->hide();
    m_form.cbShowAsPaidRefund->hide();
    line.SubmitTo.clear();
    // Needed because firstAgentIntoLine leaves the line alone when no default agent was added; the
    // earlier agent would otherwise remain.
    line.ClearAgent(-1);

    // The res card's agent and the client's agents, priced on the sale's commission.
    if (m_form.m_context.Agents) {
        AppendSaleDefaultAgents(lineNo, TfmInvoice::centsIn(m_form.eSaleComm));
        firstAgentIntoLine(line, lineNo);
    }
    // Off while the edits are filled: AgentAmountTyped would otherwise take the shown amount for a
    // typed one and set the rate to 0.
    m_form.m_agentChange = false;
    showAgent(line.AgentNo, line.AgentName, line.AgentAmount, line.AgentRate, line.AgentStatus);
    m_form.m_agentChange = true;

    // A line issued through ARC takes the ARC caption whatever its travel type. Others take the
    // default of their travel type, asked for with -1 when they have none, or an empty text
    // without the travel types module.
    const QString submitTo = line.IssuedThroughARC ? m_form.m_context.ArcCaption
                             : m_form.m_context.TravelTypes
                                 ? m_form.m_context.TravelTypes->GetDefaultSubmitToForTravelType(
                                     line.TravelTypeNo > 0 ? line.TravelTypeNo : -1)
                                 : QString();
    // findText gives -1 for a text that is not in the list, which leaves the box without a choice;
    // the line still gets the text.
    m_form.cbSubmitTo->setCurrentIndex(m_form.cbSubmitTo->findText(submitTo));
    line.SubmitTo = submitTo;
    refreshShowAsPaid(line);
    const int count = CountLineAgents(lineNo);
    if (count > 0)
        m_form.btnMoreAgents->setText(TfmInvoice::MoreAgentsCaption(count));
    // Worked out from the commission in the edit, the same amount the agents above were priced on.
    line.CommGSTAmt =
        Currency::fromCents(InvoiceLineLoader::CeilShare(TfmInvoice::centsIn(m_form.eSaleComm), line.CommGSTRate));
    m_form.m_lines->LineChanged(row);
}

// The refund counterpart of ApplySaleDefaults: the agents come from the earlier sale, and
// submit-to and travel type from the line's own Refund fields instead of the defaults.
void InvoiceLineAgents::ApplyRefundDefaults()
{
    const int row = m_form.currentRow();
    if (m_form.m_isShowing || row < 0)
        return;
    InvoiceBookingLine &line = m_form.m_lines->Line(row);
    const qint64 lineNo = row + 1;
    DeleteLineAgents(lineNo);
    m_form.cbSubmitTo->setCurrentIndex(-1);
    m_form.cbTravelType->setCurrentIndex(-1);
    line.SubmitTo.clear();
    line.ClearAgent(-1);

    // The agents of the earlier sale; without them the refund is not shown as paid.
    bool shownAsPaid = false;
    // A failed look-up does not stop the refund. Its error is not shown, and the line goes on with
    // whatever agent rows it has and not shown as paid.
    try {
        m_form.m_selectInv->GetSaleInvoiceAgentInfo(line.ReservationNo, lineNo, TfmInvoice::centsIn(m_form.eRefundComm),
                                                    line.StartTicketNo, line.TicketTraveler, line.PassengerPriced,
                                                    m_form.m_selectInv->cdsTAgents());
        // Reached only when the look-up did not throw, so the sale's "Y" counts only together with
        // its agents.
        shownAsPaid = line.RefundShowAsPaid == QLatin1String("Y");
    } catch (const Exception &) {
        shownAsPaid = false;
    }
    firstAgentIntoLine(line, lineNo);
    m_form.cbSubmitTo->setCurrentIndex(m_form.cbSubmitTo->findText(line.RefundSubmitTo));
    m_form.cbTravelType->setCurrentIndex(m_form.cbTravelType->findText(line.RefundTravelType));
    // The same guard as for a sale: the agent taken from the earlier sale must not come back as
    // the user's input.
    m_form.m_agentChange = false;
    showAgent(line.AgentNo, line.AgentName, line.AgentAmount, line.AgentRate, line.AgentStatus);
    m_form.m_agentChange = true;

    const bool vaviRezez = line.RefundSubmitTo == InvoiceSubmitTo::VaviRezezText();
    m_form.cbShowAsPaidSale->setVisible(vaviRezez);
    m_form.cbShowAsPaidRefund->setVisible(vaviRezez);
    line.ShowAsPaid = shownAsPaid ? QStringLiteral("Y") : QStringLiteral("N");
    m_form.cbShowAsPaidSale->setChecked(shownAsPaid);
    m_form.cbShowAsPaidRefund->setChecked(shownAsPaid);
    // Only a travel type found in the box is looked up. Its "Y" overrides an "N" from the sale,
    // but its "N" does not take back a "Y": a sale with "N" and a type with "Y" ends as "Y".
    if (m_form.cbTravelType->currentIndex() >= 0) {
        const qint64 typeNo = m_form.payments().travelTypeNumber(m_form.cbTravelType->currentText());
        if (m_form.m_context.TravelTypes
            && m_form.m_context.TravelTypes->GetVaviRezezPrintForTravelType(typeNo) == QLatin1String("Y")) {
            m_form.cbShowAsPaidSale->setChecked(true);
            m_form.cbShowAsPaidRefund->setChecked(true);
            line.ShowAsPaid = QStringLiteral("Y");
        }
        line.TravelTypeNo = typeNo;
    }
    // Set from the Refund fields and not from the boxes, which are empty when the text is not in
    // their lists.
    line.SubmitTo = line.RefundSubmitTo;
    line.TravelTypeName = line.RefundTravelType;
    const int count = CountLineAgents(lineNo);
    if (count > 0)
        m_form.btnMoreAgents->setText(TfmInvoice::MoreAgentsCaption(count));
    line.CommGSTAmt =
        Currency::fromCents(InvoiceLineLoader::CeilShare(TfmInvoice::centsIn(m_form.eRefundComm), line.CommGSTRate));
    m_form.m_lines->LineChanged(row);
}

// Prices one row again after a change of travel type or commission: the line's first row marked
// "P". The line's other agents keep their rates and amounts. A line without such a row is not
// changed.
void InvoiceLineAgents::reRateLine(InvoiceBookingLine &line, qint64 lineNo)
{
    qint64 inside = -1;
    qint64 outside = -1;
    GetAgentRates(line.AgentNo > 0 ? line.AgentNo : 0, line.TravelTypeNo > 0 ? line.TravelTypeNo : 0, outside,
                  inside);
    DataSet &agents = m_form.m_selectInv->cdsTAgents();
    for (agents.first(); !agents.eof(); agents.next()) {
        if (lineOf(agents) != lineNo
            || agents.fieldByName(QStringLiteral("AGENTCLIENTDEF")).asString() != QLatin1String("P"))
            continue;
        Field &status = agents.fieldByName(AccountingTables::AgentBkgCols::AgentStatus_LinkCode);
        // The starting value for an agent with neither rate: the line's rate and the row's status
        // stay, and only the amount is worked out again from the commission.
        qint64 rate = line.AgentRate;
        agents.edit();
        if (inside >= 0) {
            rate = inside;
            status.setAsString(QStringLiteral("I"));
        } else if (outside >= 0) {
            rate = outside;
            status.setAsString(QStringLiteral("O"));
        }
        // The base is the commission stored in the line, not the edits, because the line may not
        // be the one shown. Booking kind "Y" takes the refund commission, any other the sale's.
        const Currency amount =
            AgentAmountOfRate(line.BookingKind == QLatin1String("Y") ? line.RefundComm : line.SaleComm, rate);
        agents.fieldByName(AccountingTables::AgentBkgCols::Amount).setAsAmount(amount);
        agents.fieldByName(AccountingTables::AgentBkgCols::Rate).setAsLargeInt(rate);
        agents.post();
        // The line repeats its agent's values, so they must follow the row; otherwise the next
        // updateAgentRow would pass outdated old values.
        line.AgentRate = rate;
        line.AgentAmount = amount;
        line.AgentStatus = status.asString();
        return;
    }
}

// Takes a grid row counted from 0 and ignores one outside the grid, such as the -1 of no current
// line.
void InvoiceLineAgents::ReRateAgentDefault(int row)
{
    if (row < 0 || row >= m_form.m_lines->rowCount())
        return;
    InvoiceBookingLine &line = m_form.m_lines->Line(row);
    reRateLine(line, row + 1);
    // The edits belong to the current line, so pricing another line must not touch them.
    if (row == m_form.currentRow()) {
        // With the flag on, the new amount could be taken for a typed one, which would set the
        // rate just found to 0.
        m_form.m_agentChange = false;
        TfmInvoice::setCents(m_form.eAgentRate, line.AgentRate);
        TfmInvoice::setCents(m_form.eAgentAmt, line.AgentAmount.toCents());
        m_form.m_agentChange = true;
    }
    m_form.m_lines->LineChanged(row);
}

// Adds the default agents of the client and the res card to the line without removing rows it
// already has. m_context.Agents is used unchecked, so the caller makes sure that it is set, as
// ApplySaleDefaults does. `baseAmount` is the commission in cents.
void InvoiceLineAgents::AppendSaleDefaultAgents(qint64 lineNo, qint64 baseAmount)
{
    DataSet &agents = m_form.m_selectInv->cdsTAgents();
    for (const TdmSelectProfileClient::TSaleAgentDefault &agent :
         m_form.m_context.Agents->SaleAgentDefaults(m_form.ProfileNo, m_form.FAgentNo, baseAmount)) {
        agents.append();
        agents.fieldByName(AgentBkgCols::AgentBkgNo).setAsLargeInt(lineNo);
        agents.fieldByName(AgentBkgCols::Agent_LinkNo).setAsLargeInt(agent.AgentNo);
        agents.fieldByName(QStringLiteral("AGENTNAME")).setAsString(agent.Name);
        agents.fieldByName(AgentBkgCols::AgentStatus_LinkCode).setAsString(agent.Status);
        agents.fieldByName(AgentBkgCols::Rate).setAsLargeInt(agent.Rate);
        // Whole hundredths, into a money column or a plain integer one alike.
        agents.fieldByName(AgentBkgCols::Amount).setAsAmount(Currency::fromCents(agent.Amount));
        // A new agent row starts without a payment date.
        agents.fieldByName(AgentBkgCols::DatePaid).clear();
        agents.fieldByName(AgentBkgCols::Remarks).setAsString(QString());
        // reRateLine reads this mark later to find the row it may price again, the one with "P".
        agents.fieldByName(QStringLiteral("AGENTCLIENTDEF")).setAsString(agent.Kind);
        agents.post();
    }
}
