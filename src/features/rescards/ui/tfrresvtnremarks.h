#pragma once

#include "data/columnname.h"
#include "features/rescards/ui/tfrbasereservation.h"

class QPlainTextEdit;

/// A reservation tab holding one remark column in a memo, its line breaks kept.
class ReservationRemarksFrame : public TfrBaseReservation
{
    Q_OBJECT

public:
    ReservationRemarksFrame(const char *frameName, const char *memoName, ColumnName column, QWidget *parent);

    void LoadFrameFromData() override;
    void WriteFrameToData() override;
    QPlainTextEdit *memo() const { return m_memo; }

private:
    QPlainTextEdit *m_memo = nullptr;
    QString m_column;
    QString m_loadedText;
};

/// "Itin/Invoice Remarks": printed on itineraries and invoices (INVOICEREMARKS).
class TfrResvtnItinInvRem : public ReservationRemarksFrame
{
    Q_OBJECT

public:
    explicit TfrResvtnItinInvRem(QWidget *parent = nullptr);
    QPlainTextEdit *mmItinInvoiceRem = nullptr;
};

/// "Agent Remarks": the agency's own notes (AGENTREMARKS).
class TfrResvtnAgentRem : public ReservationRemarksFrame
{
    Q_OBJECT

public:
    explicit TfrResvtnAgentRem(QWidget *parent = nullptr);
    QPlainTextEdit *mmAgentRem = nullptr;
};
