#pragma once

#include "features/accounting/ui/tfminvoice.h"

/**
 * The agents of the invoice lines: the rows each line keeps, the agent shown
 * for the current line, its rates and the defaults of a sale or a refund.
 * The invoice window holds it and keeps the widgets it works on.
 */
class InvoiceLineAgents
{
public:
    explicit InvoiceLineAgents(TfmInvoice &form);

    /// Rates of the agent shown, -1 for none.
    qint64 FAgentInsideRate = -1;
    qint64 FAgentOutsideRate = -1;
    /// The agent's inside and outside rates (-1 for none), for the travel type when it has rates of its own.
    void GetAgentRates(qint64 agentNo, qint64 travelTypeNo, qint64 &outsideRate, qint64 &insideRate) const;
    /// The agent rows of line `lineNo` (from 1).
    int CountLineAgents(qint64 lineNo);
    /// Deletes the agent rows of line `lineNo`; -1 deletes them all.
    void DeleteLineAgents(qint64 lineNo);
    /// A sale's agents: the res card's agent and the client's agents; the submit-to from the travel type.
    void ApplySaleDefaults();
    /// Appends the sale's default agents (the res card's agent, then the client's agents valid today) to the
    /// working agent rows as rows of line `lineNo`, their amounts priced on `baseAmount` (hundredths).
    void AppendSaleDefaultAgents(qint64 lineNo, qint64 baseAmount);
    /// A refund's agents, submit-to, travel type and "Show as Paid" from the earlier sale.
    void ApplyRefundDefaults();
    /// Prices line `row`'s agent-profile default row again by the agent's rates for the line's travel type.
    void ReRateAgentDefault(int row);
    /// The agent edit named another agent for the current line.
    void AgentChosen();
    /// A rate typed prices the amount; an amount typed fixes it with rate 0.
    void AgentRateTyped();
    void AgentAmountTyped();
    /// "Use Inside Rate" / "Use Outside Rate".
    void AgentRateKindClicked(bool inside);
    /// False, with "No Matching Agent Profiles Found.", when the agent edit holds text naming no agent.
    bool CheckAgent();
    void showAgent(qint64 agentNo, const QString &name, Currency amount, qint64 rate, const QString &status);
    /// "Show as Paid" of a line whose submit-to changed: commission tracking only, unset ones from the travel type.
    void refreshShowAsPaid(InvoiceBookingLine &line);
    /// The first agent row of line `lineNo` into the line's agent fields; false when it has none.
    bool firstAgentIntoLine(InvoiceBookingLine &line, qint64 lineNo);
    qint64 agentCommissionBase() const;
    /// The agent-profile default row of a line priced again; the line's agent fields follow.
    void reRateLine(InvoiceBookingLine &line, qint64 lineNo);

private:
    void updateAgentRow(InvoiceBookingLine &line, qint64 lineNo, qint64 agentNo, const QString &status,
                        const QString &name, qint64 rate, Currency amount);

    TfmInvoice &m_form;
};
