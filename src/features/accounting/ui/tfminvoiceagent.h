#pragma once

#include "data/currency.h"
#include "data/dataset/bookmark.h"
#include "ui/tfmrecordbase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TVLProfileEdit;
class TdmSelectInvoiceClient;
class TdmSelectProfileClient;

/**
 * "Agents": the commission agents of one booking line of the invoice
 * window, edited straight in the invoice's working agent rows. A save point
 * taken when the dialog shows lets Cancel, answered No, undo every insert,
 * update and delete made here.
 */
class TfmInvoiceAgent : public TfmRecordBase
{
    Q_OBJECT

public:
    TfmInvoiceAgent(TdmSelectInvoiceClient &dmInv, TdmSelectProfileClient *agents, QWidget *parent = nullptr);
    ~TfmInvoiceAgent() override;

    // --- set by the invoice window before showing -----------------------------------
    qint64 FBookingNo = 0;
    qint64 FAgentNo = 0;
    qint64 FAgentRate = 0;
    Currency FAgentAmt;
    QString FAgentType;
    QString FAgentName;
    qint64 FTravelTypeNo = -1;
    /// The line's commission in cents: what rates are shares of.
    qint64 FCommAmt = 0;
    /// The user may not see agents' rates and amounts on invoices.
    bool DisableViewAgtCommRateAmtInv = false;

    /**
     * The showing steps: the caller's agent becomes the line's first row when
     * the line has none, the save point is taken and the current row shown.
     * The line's rows are the only ones the dialog shows until it closes.
     */
    void PrepareToShow();
    /// PrepareToShow, then modal; true when rows were changed (OK), false for Cancel.
    bool ShowForLine();

    /// True when the agent edit names an agent; else "No Matching Agent Profiles Found.".
    bool CheckAgentChosen();
    /// The chosen agent's inside and outside rates for the line's travel type (-1 for none).
    void LoadAgentRates();
    void ClearAgentForm();
    /// Asks Insert, Update or Cancel for a changed entry; true when nothing is pending any more.
    bool SaveIfChanged();
    /// 0 for a rate not above 0, else the rate's share of the commission, halves to the even cent.
    qint64 AmountFromRate(qint64 rate) const;

    void bInsertClick();
    void bUpdateClick();
    void bResetClick();
    void bDeleteClick();
    void bOKClick();
    void bCancelClick();

    QTableView *gAgents = nullptr;
    TVLProfileEdit *cbAgent = nullptr;
    QLabel *lAmount = nullptr;
    QLineEdit *edAmount = nullptr;
    QLabel *lRate = nullptr;
    QLineEdit *edRate = nullptr;
    QLineEdit *edRemarks = nullptr;
    QRadioButton *rbInside = nullptr;
    QRadioButton *rbOutside = nullptr;
    QLabel *gbRateDef = nullptr;
    QPushButton *bInsert = nullptr;
    QPushButton *bUpdate = nullptr;
    QPushButton *bReset = nullptr;
    QPushButton *bDelete = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

    qint64 FAgentInsideRate = -1;
    qint64 FAgentOutsideRate = -1;

protected:
    void ReadDataSetToForm() override;
    void WriteFormToDataSet() override;
    void SetColors(const QColor &color) override;
    /// Closing other than by OK or Cancel asks nothing and keeps the rows.
    bool FormCloseQuery() override { return true; }

private:
    void write(bool asNew);
    void rateChosen(bool inside);
    void rowMoved();
    void setAmount(qint64 cents);
    void setRate(qint64 rate);
    qint64 amount() const;
    qint64 rate() const;

    TdmSelectInvoiceClient &m_dmInv;
    TdmSelectProfileClient *m_agents = nullptr;
    bool m_agentDefault = false;
    bool m_isLoading = false;
    bool m_dsChanged = false;
    bool m_disableAgentDataset = false;
    Bookmark m_currentRec;
    int m_startSavingPoint = 0;
};
