/*
 * Runs the dialog in which a user edits the agent rows of one invoice line. The rows stay in a
 * data set shared through the invoice module, which is filtered to the line while the dialog
 * exists, and a save point allows every posted edit to be undone. Selecting a row copies it into
 * the editors, and the buttons write the editors back through one common routine. Two change
 * states run side by side: the record flag marks unsaved editor input, while m_dsChanged marks
 * rows already altered and decides whether closing with OK counts as accepted. Money and rates are
 * held as whole hundredths.
 */
#include "features/accounting/ui/tfminvoiceagent.h"

#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/ui/guardedrowmove.h"

#include "data/dataset/dataset.h"
#include "data/currency.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "ui/tvlprofileedit.h"
#include "platform/exception.h"
#include "ui/datagrid.h"
#include "features/accounting/client/invoicebookingline.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "client/pendingentryprompt.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

/// Money and rates typed as "#,##0.00" in the user's locale (grouping optional, decimals optional) in hundredths;
/// 0 when unreadable.
qint64 hundredthsOf(const QString &text)
{
    // Text that cannot be read ends up as 0 rather than an error, so callers cannot tell a bad
    // entry from a typed zero. An entry of twelve and a half gives 1250.
    return ReadCurrency(text).value_or(Currency()).toCents();
}

} // namespace

// Only builds the widgets and their connections. The line's number, proposed agent, travel type
// and commission are read later, so they have to be set before ShowForLine is called.
TfmInvoiceAgent::TfmInvoiceAgent(TdmSelectInvoiceClient &dmInv, TdmSelectProfileClient *agents, QWidget *parent)
    : TfmRecordBase(parent)
    , m_dmInv(dmInv)
    , m_agents(agents)
{
    setObjectName(QStringLiteral("fmInvoiceAgent"));
    setWindowTitle(tr("Agents"));
    gAgents = new QTableView(this);
    gAgents->setObjectName(QStringLiteral("gAgents"));
    cbAgent = new TVLProfileEdit(this);
    cbAgent->setObjectName(QStringLiteral("cbAgent"));
    cbAgent->SetProfileTypes(int(ProfileTypeValue::prAgent));
    // Without a profile client the editor gets no data set here, and LoadAgentRates finds no rates
    // either.
    if (m_agents)
        cbAgent->SetDataset(m_agents);
    lAmount = new QLabel(tr("Amount:"), this);
    edAmount = new QLineEdit(this);
    edAmount->setObjectName(QStringLiteral("edAmount"));
    lRate = new QLabel(tr("Rate:"), this);
    edRate = new QLineEdit(this);
    edRate->setObjectName(QStringLiteral("edRate"));
    edRemarks = new QLineEdit(this);
    edRemarks->setObjectName(QStringLiteral("edRemarks"));
    edRemarks->setMaxLength(50);
    rbInside = new QRadioButton(tr("Use Inside Rate"), this);
    rbOutside = new QRadioButton(tr("Use Outside Rate"), this);
    rbInside->setChecked(true);
    gbRateDef = new QLabel(this);
    gbRateDef->setObjectName(QStringLiteral("gbRateDef"));
    bInsert = NamedButton(this, "bInsert", tr("Insert"));
    bUpdate = NamedButton(this, "bUpdate", tr("Update"));
    bReset = NamedButton(this, "bReset", tr("New"));
    bDelete = NamedButton(this, "bDelete", tr("Delete"));
    bOK = NamedButton(this, "bOK", tr("OK"));
    bCancel = NamedButton(this, "bCancel", tr("Cancel"));

    auto *fields = new QFormLayout;
    fields->addRow(tr("Agent:"), cbAgent);
    fields->addRow(lAmount, edAmount);
    fields->addRow(lRate, edRate);
    fields->addRow(tr("Remarks:"), edRemarks);
    auto *rates = new QHBoxLayout;
    rates->addWidget(rbInside);
    rates->addWidget(rbOutside);
    rates->addWidget(gbRateDef);
    rates->addStretch();
    auto *rowButtons = new QHBoxLayout;
    for (QPushButton *b : {bInsert, bUpdate, bReset, bDelete})
        rowButtons->addWidget(b);
    rowButtons->addStretch();
    rowButtons->addWidget(bOK);
    rowButtons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gAgents, 1);
    layout->addLayout(fields);
    layout->addLayout(rates);
    layout->addLayout(rowButtons);
    resize(560, 420);

    connect(bInsert, &QPushButton::clicked, this, &TfmInvoiceAgent::bInsertClick);
    connect(bUpdate, &QPushButton::clicked, this, &TfmInvoiceAgent::bUpdateClick);
    connect(bReset, &QPushButton::clicked, this, &TfmInvoiceAgent::bResetClick);
    connect(bDelete, &QPushButton::clicked, this, &TfmInvoiceAgent::bDeleteClick);
    connect(bOK, &QPushButton::clicked, this, &TfmInvoiceAgent::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &TfmInvoiceAgent::bCancelClick);
    connect(rbInside, &QRadioButton::clicked, this, [this] { rateChosen(true); });
    connect(rbOutside, &QRadioButton::clicked, this, [this] { rateChosen(false); });
    // textEdited fires for the user's typing only, not for setText. That lets the rate handler set
    // the amount and the amount handler set the rate without the two triggering each other in a
    // loop.
    connect(edRate, &QLineEdit::textEdited, this, [this] {
        // A typed rate always prices the amount, a rate of 0 too.
        setAmount(AgentAmountOfRate(Currency::fromCents(FCommAmt), rate()).toCents());
        SetRecordChanged(true);
    });
    // A typed amount no longer follows from a rate, so the rate drops to 0.
    connect(edAmount, &QLineEdit::textEdited, this, [this] {
        setRate(0);
        SetRecordChanged(true);
    });
    connect(edRemarks, &QLineEdit::textEdited, this, [this] { SetRecordChanged(true); });
    // Filling the form from a row or clearing it also changes the agent, hence the loading check:
    // without it, the stored rate and amount would be replaced by the profile's. For a real change
    // the inside rate wins, then the outside one. With inside -1 and outside 250, the outside
    // button is checked and the rate becomes 250 hundredths; with both at -1, inside is checked
    // with rate and amount 0.
    connect(cbAgent, &TVLProfileEdit::OnValueChanged, this, [this] {
        if (m_isLoading)
            return;
        SetRecordChanged(true);
        LoadAgentRates();
        // Checking a rate this way makes the row an agent profile default.
        if (FAgentInsideRate >= 0) {
            // setChecked does not emit clicked, so rateChosen has to be called explicitly here.
            rbInside->setChecked(true);
            rateChosen(true);
        } else if (FAgentOutsideRate >= 0) {
            rbOutside->setChecked(true);
            rateChosen(false);
        } else {
            rbInside->setChecked(true);
            rateChosen(true);
        }
    });
}

// The data set outlives the dialog. Leaving the filter on would hide the agent rows of the other
// invoice lines from whoever reads it next.
TfmInvoiceAgent::~TfmInvoiceAgent()
{
    DataSet &rows = m_dmInv.cdsTAgents();
    if (rows.isActive()) {
        rows.setFiltered(false);
        rows.setOnFilterRecord({});
    }
}

qint64 TfmInvoiceAgent::amount() const
{
    return hundredthsOf(edAmount->text());
}

qint64 TfmInvoiceAgent::rate() const
{
    return hundredthsOf(edRate->text());
}

void TfmInvoiceAgent::setAmount(qint64 cents)
{
    edAmount->setText(FormatCents(cents));
}

void TfmInvoiceAgent::setRate(qint64 value)
{
    edRate->setText(FormatCents(value));
}

// Prices a rate taken from a profile against the line's commission. Zero and negative rates give 0
// without a calculation, unlike a rate typed by the user, which goes to AgentAmountOfRate
// directly.
qint64 TfmInvoiceAgent::AmountFromRate(qint64 value) const
{
    return value <= 0 ? 0 : AgentAmountOfRate(Currency::fromCents(FCommAmt), value).toCents();
}

// Must run before the dialog is shown: it filters the rows, seeds a first one, takes the save
// point and fills the grid and editors, in that order.
void TfmInvoiceAgent::PrepareToShow()
{
    DataSet &rows = m_dmInv.cdsTAgents();
    const qint64 line = FBookingNo;
    // The line number is captured by value, so the filter does not depend on the dialog's field
    // and keeps to this line even if FBookingNo changes later.
    rows.setOnFilterRecord(
        [line](DataSet &row) { return row.fieldByName(AccountingTables::AgentBkgCols::AgentBkgNo).asLargeInt() == line; });
    rows.setFiltered(true);
    // A line without agent rows starts with the agent proposed by the opener, if there is one. The
    // new row carries FBookingNo, so it passes the filter just set.
    if (rows.isEmpty() && FAgentNo > 0) {
        rows.append();
        rows.fieldByName(AccountingTables::AgentBkgCols::AgentBkgNo).setAsLargeInt(FBookingNo);
        rows.fieldByName(AccountingTables::AgentBkgCols::Agent_LinkNo).setAsLargeInt(FAgentNo);
        rows.fieldByName(QStringLiteral("AGENTNAME")).setAsString(FAgentName);
        rows.fieldByName(AccountingTables::AgentBkgCols::AgentStatus_LinkCode).setAsString(FAgentType);
        rows.fieldByName(AccountingTables::AgentBkgCols::Amount).setAsAmount(FAgentAmt);
        rows.fieldByName(AccountingTables::AgentBkgCols::Rate).setAsLargeInt(FAgentRate);
        rows.post();
    }
    // Taken after the seeded row is posted, so answering No on Cancel goes back to a state that
    // still contains that row. Edits made from here on are undone.
    m_startSavingPoint = rows.savePoint();
    SetUpDataGrid(gAgents, rows);
    // A view has a selection model only once it has a model, so this connection has to follow the
    // grid setup.
    connect(gAgents->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { rowMoved(); });
    rows.first();
    m_isLoading = true;
    if (!rows.isEmpty()) {
        ReadDataSetToForm();
        m_currentRec = rows.bookmark();
        LoadAgentRates();
        SetIsNew(false);
    }
    // Hiding the figures does not empty them: the amount and rate editors keep their values and
    // are still written to the row.
    const bool figures = !DisableViewAgtCommRateAmtInv;
    for (QWidget *w : {static_cast<QWidget *>(lAmount), static_cast<QWidget *>(edAmount),
                       static_cast<QWidget *>(lRate), static_cast<QWidget *>(edRate)})
        w->setVisible(figures);
    m_dsChanged = false;
    m_agentDefault = false;
    m_isLoading = false;
    SetRecordChanged(false);
}

bool TfmInvoiceAgent::ShowForLine()
{
    PrepareToShow();
    SetIsModal(true);
    return exec() == QDialog::Accepted;
}

// Copies the current row into the editors. The previous loading state is restored at the end
// instead of being cleared, so a call from PrepareToShow does not end the loading phase early.
void TfmInvoiceAgent::ReadDataSetToForm()
{
    DataSet &rows = m_dmInv.cdsTAgents();
    const bool loading = m_isLoading;
    m_isLoading = true;
    cbAgent->SetProfileNameAndNo(rows.fieldByName(QStringLiteral("AGENTNAME")).asString(),
                                 rows.fieldByName(AccountingTables::AgentBkgCols::Agent_LinkNo).asLargeInt());
    const bool outside = rows.fieldByName(AccountingTables::AgentBkgCols::AgentStatus_LinkCode).asString() == QLatin1String("O");
    // Only "O" means the outside rate; any other code, an empty one included, selects inside. Both
    // calls are needed, because Qt ignores unchecking the checked button of an exclusive pair:
    // going back to inside works through the second call.
    rbOutside->setChecked(outside);
    rbInside->setChecked(!outside);
    setAmount(rows.fieldByName(AccountingTables::AgentBkgCols::Amount).asAmount().toCents());
    setRate(rows.fieldByName(AccountingTables::AgentBkgCols::Rate).asLargeInt());
    edRemarks->setText(rows.fieldByName(AccountingTables::AgentBkgCols::Remarks).asString());
    const QString origin = rows.fieldByName(QStringLiteral("AGENTCLIENTDEF")).asString();
    QString shown;
    // The origin of the rate is spelled out here only when the figures themselves are hidden.
    if (DisableViewAgtCommRateAmtInv) {
        if (origin == QLatin1String("C"))
            shown = tr("Client Profile Default");
        else if (origin == QLatin1String("P"))
            shown = tr("Agent Profile Default");
    }
    gbRateDef->setText(shown);
    m_isLoading = loading;
    SetRecordChanged(false);
}

// Writes the editors to a new row or to the current one, depending on IsNew, so the caller has to
// set that first. Appending moves the current row, and the disable flag tells rowMoved's check
// that the move comes from code.
void TfmInvoiceAgent::WriteFormToDataSet()
{
    DataSet &rows = m_dmInv.cdsTAgents();
    m_disableAgentDataset = true;
    try {
        if (IsNew())
            rows.append();
        else
            rows.edit();
        rows.fieldByName(AccountingTables::AgentBkgCols::AgentBkgNo).setAsLargeInt(FBookingNo);
        rows.fieldByName(QStringLiteral("AGENTNAME")).setAsString(cbAgent->text());
        rows.fieldByName(AccountingTables::AgentBkgCols::Agent_LinkNo).setAsLargeInt(cbAgent->ProfileNo());
        rows.fieldByName(AccountingTables::AgentBkgCols::AgentStatus_LinkCode)
            .setAsString(rbInside->isChecked() ? QStringLiteral("I") : QStringLiteral("O"));
        rows.fieldByName(AccountingTables::AgentBkgCols::Amount).setAsAmount(Currency::fromCents(amount()));
        rows.fieldByName(AccountingTables::AgentBkgCols::Rate).setAsLargeInt(rate());
        rows.fieldByName(AccountingTables::AgentBkgCols::Remarks).setAsString(edRemarks->text());
        // The origin is written only after a profile rate was chosen. Otherwise an edited row
        // keeps the origin it had.
        if (m_agentDefault) {
            rows.fieldByName(QStringLiteral("AGENTCLIENTDEF")).setAsString(QStringLiteral("P"));
            m_agentDefault = false;
        }
        rows.post();
        m_currentRec = rows.bookmark();
    } catch (...) {
        // The flag must be released on failure too, or later row changes by the user would still
        // be taken for moves made by code.
        m_disableAgentDataset = false;
        throw;
    }
    m_disableAgentDataset = false;
}

void TfmInvoiceAgent::SetColors(const QColor &color)
{
    for (QWidget *control : {static_cast<QWidget *>(cbAgent), static_cast<QWidget *>(edAmount),
                             static_cast<QWidget *>(edRate), static_cast<QWidget *>(edRemarks)}) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::Base, color);
        control->setPalette(palette);
    }
}

// Returns true only for a profile number above 0. Empty text counts as no agent without asking the
// editor, and so does an Exception from the lookup. While the editor is still offering several
// matches, it returns false without an error message.
bool TfmInvoiceAgent::CheckAgentChosen()
{
    qint64 agentNo = 0;
    try {
        agentNo = cbAgent->text().trimmed().isEmpty() ? 0 : cbAgent->ProfileNo();
    } catch (const Exception &) {
        agentNo = 0;
    }
    if (agentNo > 0)
        return true;
    if (cbAgent->Choosing())
        return false; // several agents match: the list is down for the choice
    MessagePresenter::instance().showError(this, tr("No Matching Agent Profiles Found."));
    if (cbAgent->isVisible() && cbAgent->isEnabled())
        cbAgent->setFocus();
    return false;
}

void TfmInvoiceAgent::LoadAgentRates()
{
    // -1 stands for "no rate", which keeps it apart from a genuine rate of 0. Resetting first
    // prevents the previous agent's rates from surviving when no lookup takes place.
    FAgentInsideRate = -1;
    FAgentOutsideRate = -1;
    const qint64 agentNo = cbAgent->text().trimmed().isEmpty() ? 0 : cbAgent->ProfileNo();
    if (m_agents && agentNo > 0)
        m_agents->GetAgentRateInfo(agentNo, FTravelTypeNo, FAgentInsideRate, FAgentOutsideRate);
}

// Takes over the agent's inside or outside rate and reprices the amount from it. A missing rate
// (-1) becomes 0, and so does the amount.
void TfmInvoiceAgent::rateChosen(bool inside)
{
    SetRecordChanged(true);
    QRadioButton *radio = inside ? rbInside : rbOutside;
    if (!radio->isChecked())
        return;
    const qint64 chosen = inside ? FAgentInsideRate : FAgentOutsideRate;
    setRate(chosen < 0 ? 0 : chosen);
    if (!m_isLoading) {
        m_agentDefault = true;
        gbRateDef->setText(tr("Agent Profile Default"));
    }
    setAmount(AmountFromRate(rate()));
}

// Shared by Insert, Update and the save prompts. It returns nothing, so a caller that needs to
// know whether the row was written has to check the agent beforehand, as SaveIfChanged does.
void TfmInvoiceAgent::write(bool asNew)
{
    if (!CheckAgentChosen())
        return;
    SetIsNew(asNew);
    WriteFormToDataSet();
    SetIsNew(true);
    m_dsChanged = true;
    SetRecordChanged(false);
}

void TfmInvoiceAgent::bInsertClick()
{
    write(true);
}

void TfmInvoiceAgent::bUpdateClick()
{
    write(false);
}

void TfmInvoiceAgent::ClearAgentForm()
{
    const bool loading = m_isLoading;
    // Emptying the agent editor must not count as the user picking an agent, which would load
    // rates and mark the record changed.
    m_isLoading = true;
    cbAgent->SetProfileNameAndNo(QString(), 0);
    cbAgent->clear();
    rbInside->setChecked(true);
    rbOutside->setChecked(false);
    setAmount(0);
    setRate(0);
    edRemarks->clear();
    m_agentDefault = false;
    m_isLoading = loading;
}

void TfmInvoiceAgent::bResetClick()
{
    ClearAgentForm();
    SetIsNew(true);
    SetRecordChanged(false);
}

void TfmInvoiceAgent::bDeleteClick()
{
    DataSet &rows = m_dmInv.cdsTAgents();
    if (rows.isEmpty())
        return;
    // Deleting makes another row current. The flag keeps that move from being treated as the user
    // leaving a row; the editors and bookmark are brought up to date below instead.
    m_disableAgentDataset = true;
    rows.deleteRow();
    m_disableAgentDataset = false;
    if (rows.isEmpty()) {
        ClearAgentForm();
        SetRecordChanged(false);
        SetIsNew(true);
    } else {
        ReadDataSetToForm();
        m_currentRec = rows.bookmark();
    }
    m_dsChanged = true;
}

// Reacts to the user selecting another row. If the move is not accepted, the editors stay as they
// are. Otherwise the rates are loaded after the form, because they are looked up for the agent it
// now shows.
void TfmInvoiceAgent::rowMoved()
{
    DataSet &rows = m_dmInv.cdsTAgents();
    if (!AcceptRowMove(this, rows, m_currentRec, m_disableAgentDataset, RecordChanged(),
                       tr("Agent record has been changed. Abandon changes?")))
        return;
    ReadDataSetToForm();
    m_currentRec = rows.bookmark();
    LoadAgentRates();
    SetIsNew(false);
    SetRecordChanged(false);
}

// Returns true when nothing is pending or the entry was written, false when the dialog has to stay
// open.
bool TfmInvoiceAgent::SaveIfChanged()
{
    if (!RecordChanged())
        return true;
    const TSavePromptResponse response =
        AskPendingEntry(this, tr("Agent"), !m_dmInv.cdsTAgents().isEmpty());
    // Cancel is tested first, so backing out does not bring up the missing-agent message.
    if (response == TSavePromptResponse::sprCancel || !CheckAgentChosen())
        return false;
    write(response == TSavePromptResponse::sprInsert);
    return true;
}

void TfmInvoiceAgent::bOKClick()
{
    if (!SaveIfChanged())
        return;
    const bool changed = m_dsChanged;
    // Accepted only if a row was inserted, updated or deleted, so ShowForLine returns false after
    // an OK without changes.
    done(changed ? QDialog::Accepted : QDialog::Rejected);
}

void TfmInvoiceAgent::bCancelClick()
{
    if (RecordChanged() || m_dsChanged) {
        raise();
        switch (MessagePresenter::instance().askYesNoCancel(this, tr("Save changes before closing?"))) {
        case QMessageBox::Yes:
            // When only rows already posted have changed, SaveIfChanged returns true at once and
            // the dialog closes as accepted.
            if (SaveIfChanged())
                done(QDialog::Accepted);
            return;
        case QMessageBox::No:
            // Inserts, updates and deletions went straight into the shared data set, so closing
            // alone would not discard them; the save point takes them back.
            m_dmInv.cdsTAgents().restoreSavePoint(m_startSavingPoint);
            SetRecordChanged(false);
            done(QDialog::Rejected);
            return;
        default:
            return;
        }
    }
    done(QDialog::Rejected);
}
