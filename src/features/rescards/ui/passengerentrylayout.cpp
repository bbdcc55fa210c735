// The widgets of a reservation's passenger entry: the fares, taxes, commission and GST
// edits with their totals, and what their changes do.
#include "features/rescards/ui/tfrreservationdelvpassengers.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfrresvtnexpandedfare.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfmrescurrview.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrresvtnmoretaxes.h"
#include "features/settings/client/ksglobalsettings.h"
#include "platform/exception.h"
#include "ui/comboboxfuncs.h"
#include "ui/cdslistview.h"
#include "ui/editcontrols.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "util/amountrounding.h"
#include "util/ksenvironment.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"
#include "util/stringfuncs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

/// Whole-numbered money of hundredths, two decimals shown.
TDecimalEdit *newAmountEdit(QWidget *parent, const char *name)
{
    auto *edit = new TDecimalEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetMin(-999999999999LL);
    edit->SetMax(999999999999LL);
    edit->setAlignment(Qt::AlignRight);
    // Shows the edit's 0 with its two decimals.
    edit->SetDecimals(2);
    return edit;
}

/// A rate of hundredths of a percent that may be left empty.
TDecimalEdit *newRateEdit(QWidget *parent, const char *name)
{
    TDecimalEdit *edit = newAmountEdit(parent, name);
    edit->SetMin(0);
    edit->SetMax(99999999);
    edit->SetAllowBlank(true);
    return edit;
}

QLineEdit *totalBox(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignRight);
    edit->setText(StringFuncs::FormatCents(0));
    return edit;
}

void upperCaseOnTyping(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &typed) {
        if (typed != typed.toUpper()) {
            const int at = edit->cursorPosition();
            edit->setText(typed.toUpper());
            edit->setCursorPosition(at);
        }
    });
}

} // namespace

void TfrReservationDELVPassengers::buildControls()
{
    pcResPassengers = new QTabWidget(pnlDataEntry);
    pcResPassengers->setObjectName(QStringLiteral("pcResPassengers"));
    auto *general = new QWidget(pcResPassengers);
    auto *moreTaxes = new QWidget(pcResPassengers);
    auto *expandedFare = new QWidget(pcResPassengers);
    pcResPassengers->addTab(general, tr("General"));
    pcResPassengers->addTab(moreTaxes, tr("More Taxes"));
    pcResPassengers->addTab(expandedFare, tr("Expanded Fare"));

    // --- General ---------------------------------------------------------------------------
    cbPassName = new QComboBox(general);
    cbPassName->setObjectName(QStringLiteral("cbPassName"));
    cbPassName->setMinimumWidth(180);
    pArc = new QWidget(general);
    pArc->setObjectName(QStringLiteral("pArc"));
    edTicketNo = new QLineEdit(pArc);
    edTicketNo->setObjectName(QStringLiteral("edTicketNo"));
    edTicketNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), edTicketNo));
    edEndTicketNo = new QLineEdit(pArc);
    edEndTicketNo->setObjectName(QStringLiteral("edEndTicketNo"));
    edEndTicketNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), edEndTicketNo));
    pNonArc = new QWidget(general);
    pNonArc->setObjectName(QStringLiteral("pNonArc"));
    eNonArcStartTicket = new QLineEdit(pNonArc);
    eNonArcStartTicket->setObjectName(QStringLiteral("eNonArcStartTicket"));
    eNonArcStartTicket->setMaxLength(10);
    eNonArcStartTicket->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^.]*")), eNonArcStartTicket));
    eNonArcEndTicket = new QLineEdit(pNonArc);
    eNonArcEndTicket->setObjectName(QStringLiteral("eNonArcEndTicket"));
    eNonArcEndTicket->setMaxLength(10);
    upperCaseOnTyping(eNonArcStartTicket);
    upperCaseOnTyping(eNonArcEndTicket);
    ckEticket = new QCheckBox(tr("E-Ticket"), general);
    ckEticket->setObjectName(QStringLiteral("ckEticket"));
    edBase = newAmountEdit(general, "edBase");
    lTax = new QLabel(general);
    edTax = newAmountEdit(general, "edTax");
    edTaxPercent = newRateEdit(general, "edTaxPercent");
    edComm = newAmountEdit(general, "edComm");
    edCommPercent = newRateEdit(general, "edCommPercent");
    ckIncGst = new QCheckBox(tr("Include GST"), general);
    ckIncGst->setObjectName(QStringLiteral("ckIncGst"));
    lClientGst = new QLabel(tr("Client GST"), general);
    eClientGst = newAmountEdit(general, "eClientGst");
    lClientGstRate = new QLabel(tr("%"), general);
    dClientGSTRate = newRateEdit(general, "dClientGSTRate");
    lTotalFare = new QLabel(tr("Total Fare"), general);
    edTotalFare = newAmountEdit(general, "edTotalFare");
    edTotalFare->setEnabled(false);
    lAfterAdj = new QLabel(tr("After Discount"), general);
    dAfterAdjAmt = newAmountEdit(general, "dAfterAdjAmt");
    dAfterAdjAmt->setEnabled(false);
    mFareLatter = new QPlainTextEdit(general);
    mFareLatter->setObjectName(QStringLiteral("mFareLatter"));
    mFareLatter->setMaximumHeight(48);
    mRemarks = new QPlainTextEdit(general);
    mRemarks->setObjectName(QStringLiteral("mRemarks"));
    mRemarks->setMaximumHeight(48);
    lResCurr = new QLabel(tr("Currency"), general);
    eResCurr = new QLineEdit(general);
    eResCurr->setObjectName(QStringLiteral("eResCurr"));
    eResCurr->setReadOnly(true);
    lConvRate = new QLabel(tr("Conversion Rate"), general);
    eConvRate = new TDecimalEdit(general);
    eConvRate->setObjectName(QStringLiteral("eConvRate"));
    eConvRate->SetDecimals(4);
    eConvRate->SetMin(0);
    eConvRate->SetMax(999999999LL);
    eConvRate->setReadOnly(true);
    eConvRate->setToolTip(tr("Conversion Rate to Agency Currency"));
    bResCurr = new QPushButton(tr("Currency"), general);
    bResCurr->setObjectName(QStringLiteral("bResCurr"));
    bResCurr->setAutoDefault(false);

    auto *arc = new QHBoxLayout(pArc);
    arc->setContentsMargins(0, 0, 0, 0);
    arc->addWidget(new QLabel(tr("Start Ticket #"), pArc));
    arc->addWidget(edTicketNo);
    arc->addWidget(new QLabel(tr("End Ticket #"), pArc));
    arc->addWidget(edEndTicketNo);
    auto *nonArc = new QHBoxLayout(pNonArc);
    nonArc->setContentsMargins(0, 0, 0, 0);
    nonArc->addWidget(new QLabel(tr("Start Ticket #"), pNonArc));
    nonArc->addWidget(eNonArcStartTicket);
    nonArc->addWidget(new QLabel(tr("End Ticket #"), pNonArc));
    nonArc->addWidget(eNonArcEndTicket);

    auto *generalGrid = new QGridLayout(general);
    int row = 0;
    auto *travelerRow = new QHBoxLayout;
    travelerRow->addWidget(new QLabel(tr("Traveler"), general));
    travelerRow->addWidget(cbPassName, 1);
    travelerRow->addWidget(pArc);
    travelerRow->addWidget(pNonArc);
    travelerRow->addWidget(ckEticket);
    generalGrid->addLayout(travelerRow, row++, 0, 1, 6);
    auto *currencyRow = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(lResCurr), static_cast<QWidget *>(eResCurr),
                       static_cast<QWidget *>(lConvRate), static_cast<QWidget *>(eConvRate),
                       static_cast<QWidget *>(bResCurr)})
        currencyRow->addWidget(w);
    currencyRow->addStretch();
    generalGrid->addLayout(currencyRow, row++, 0, 1, 6);
    generalGrid->addWidget(new QLabel(tr("Base"), general), row, 0);
    generalGrid->addWidget(edBase, row, 1);
    generalGrid->addWidget(ckIncGst, row++, 2, 1, 2);
    generalGrid->addWidget(lTax, row, 0);
    generalGrid->addWidget(edTax, row, 1);
    generalGrid->addWidget(new QLabel(tr("%"), general), row, 2);
    generalGrid->addWidget(edTaxPercent, row, 3);
    generalGrid->addWidget(lClientGst, row, 4);
    generalGrid->addWidget(eClientGst, row++, 5);
    generalGrid->addWidget(new QLabel(tr("Commission"), general), row, 0);
    generalGrid->addWidget(edComm, row, 1);
    generalGrid->addWidget(new QLabel(tr("%"), general), row, 2);
    generalGrid->addWidget(edCommPercent, row, 3);
    generalGrid->addWidget(lClientGstRate, row, 4);
    generalGrid->addWidget(dClientGSTRate, row++, 5);
    generalGrid->addWidget(lTotalFare, row, 0);
    generalGrid->addWidget(edTotalFare, row, 1);
    generalGrid->addWidget(lAfterAdj, row, 2, 1, 2);
    generalGrid->addWidget(dAfterAdjAmt, row++, 4, 1, 2);
    generalGrid->addWidget(new QLabel(tr("Fare Ladder"), general), row, 0);
    generalGrid->addWidget(mFareLatter, row, 1, 1, 2);
    generalGrid->addWidget(new QLabel(tr("Remarks"), general), row, 3);
    generalGrid->addWidget(mRemarks, row++, 4, 1, 2);

    // --- More Taxes ------------------------------------------------------------------------
    auto *taxGrid = new QGridLayout(moreTaxes);
    for (int n = 1; n <= 4; ++n) {
        const QByteArray tax = QStringLiteral("dTax%1").arg(n).toLatin1();
        const QByteArray rate = QStringLiteral("dTax%1Rate").arg(n).toLatin1();
        m_tax[n - 1] = newAmountEdit(moreTaxes, tax.constData());
        m_rate[n - 1] = newRateEdit(moreTaxes, rate);
        m_gstApplies[n - 1] = new QCheckBox(tr("GST Applies"), moreTaxes);
        m_gstApplies[n - 1]->setObjectName(QStringLiteral("Tax%1GSTApplies").arg(n));
        m_gstApplies[n - 1]->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_gstApplies[n - 1]->setFocusPolicy(Qt::NoFocus);
        taxGrid->addWidget(new QLabel(n == 1 ? tr("Tax  1") : tr("Tax %1").arg(n), moreTaxes), n - 1, 0);
        taxGrid->addWidget(m_tax[n - 1], n - 1, 1);
        taxGrid->addWidget(new QLabel(tr("Tax %1 Rate").arg(n), moreTaxes), n - 1, 2);
        taxGrid->addWidget(m_rate[n - 1], n - 1, 3);
        taxGrid->addWidget(new QLabel(tr("%"), moreTaxes), n - 1, 4);
        taxGrid->addWidget(m_gstApplies[n - 1], n - 1, 5);
    }
    dTax1 = m_tax[0];
    dTax2 = m_tax[1];
    dTax3 = m_tax[2];
    dTax4 = m_tax[3];
    dTax1Rate = m_rate[0];
    dTax2Rate = m_rate[1];
    dTax3Rate = m_rate[2];
    dTax4Rate = m_rate[3];
    Tax1GSTApplies = m_gstApplies[0];
    Tax2GSTApplies = m_gstApplies[1];
    Tax3GSTApplies = m_gstApplies[2];
    Tax4GSTApplies = m_gstApplies[3];
    const QString gst = LookupString(QStringLiteral("GST_TEXT"), QStringLiteral("GST"));
    lCommGST = new QLabel(tr("Comm") + u' ' + gst, moreTaxes);
    dCommGST = newAmountEdit(moreTaxes, "dCommGST");
    lCommGSTPercent = new QLabel(tr("Comm") + u' ' + LookupString(QStringLiteral("GSTRATE_TEXT"), QStringLiteral("GST Rate")),
                                 moreTaxes);
    dCommGSTPercent = newRateEdit(moreTaxes, "dCommGSTPercent");
    taxGrid->addWidget(lCommGST, 4, 0);
    taxGrid->addWidget(dCommGST, 4, 1);
    taxGrid->addWidget(lCommGSTPercent, 4, 2);
    taxGrid->addWidget(dCommGSTPercent, 4, 3);
    taxGrid->setRowStretch(5, 1);

    // --- Expanded Fare ---------------------------------------------------------------------
    dHighFare = newAmountEdit(expandedFare, "dHighFare");
    dLowFare = newAmountEdit(expandedFare, "dLowFare");
    cbFareCode = new QComboBox(expandedFare);
    cbFareCode->setObjectName(QStringLiteral("cbFareCode"));
    cbFareCode->setEditable(true);
    cbFareCode->setInsertPolicy(QComboBox::NoInsert);
    cbFareCode->lineEdit()->setMaxLength(2);
    upperCaseOnTyping(cbFareCode->lineEdit());
    cbAdjust = new QComboBox(expandedFare);
    cbAdjust->setObjectName(QStringLiteral("cbAdjust"));
    dAdjAmt = newAmountEdit(expandedFare, "dAdjAmt");
    dAdjAmt->SetMin(0);
    dAdjRate = newRateEdit(expandedFare, "dAdjRate");
    dAdjRate->setVisible(false);
    auto *fareGrid = new QGridLayout(expandedFare);
    fareGrid->addWidget(new QLabel(tr("Fare Savings Info "), expandedFare), 0, 0, 1, 2);
    fareGrid->addWidget(new QLabel(tr("High Fare:"), expandedFare), 1, 0);
    fareGrid->addWidget(dHighFare, 1, 1);
    fareGrid->addWidget(new QLabel(tr("Low Fare:"), expandedFare), 2, 0);
    fareGrid->addWidget(dLowFare, 2, 1);
    fareGrid->addWidget(new QLabel(tr("Fare Code:"), expandedFare), 3, 0);
    fareGrid->addWidget(cbFareCode, 3, 1);
    fareGrid->addWidget(new QLabel(tr("Markup/Discount Info"), expandedFare), 0, 2, 1, 2);
    fareGrid->addWidget(cbAdjust, 1, 2, 1, 2);
    fareGrid->addWidget(new QLabel(tr("Amount"), expandedFare), 2, 2);
    fareGrid->addWidget(dAdjAmt, 2, 3);
    fareGrid->addWidget(dAdjRate, 3, 3);
    fareGrid->setRowStretch(4, 1);

    auto *entry = new QVBoxLayout(pnlDataEntry);
    entry->setContentsMargins(0, 0, 0, 0);
    entry->addWidget(pcResPassengers);

    // --- Totals ----------------------------------------------------------------------------
    pnlListViewBottom = new QWidget(this);
    pnlListViewBottom->setObjectName(QStringLiteral("pnlListViewBottom"));
    tBase = totalBox(pnlListViewBottom, "tBase");
    lTotalTax = new QLabel(pnlListViewBottom);
    tTax = totalBox(pnlListViewBottom, "tTax");
    tComm = totalBox(pnlListViewBottom, "tComm");
    tFare = totalBox(pnlListViewBottom, "tFare");
    lTotalClientGST = new QLabel(tr("Client") + u' ' + gst, pnlListViewBottom);
    tClientGST = totalBox(pnlListViewBottom, "tClientGST");
    lAfterTotAdj = new QLabel(tr("After Discount"), pnlListViewBottom);
    lAfterTotAdj->setObjectName(QStringLiteral("lAfterTotAdj"));
    tAfterTotAdj = totalBox(pnlListViewBottom, "tAfterTotAdj");
    auto *totals = new QHBoxLayout(pnlListViewBottom);
    totals->setContentsMargins(0, 4, 0, 0);
    totals->addWidget(new QLabel(tr("Totals:"), pnlListViewBottom));
    totals->addStretch();
    totals->addWidget(new QLabel(tr("Base"), pnlListViewBottom));
    totals->addWidget(tBase);
    totals->addWidget(lTotalTax);
    totals->addWidget(tTax);
    totals->addWidget(new QLabel(tr("Commission"), pnlListViewBottom));
    totals->addWidget(tComm);
    totals->addWidget(lTotalClientGST);
    totals->addWidget(tClientGST);
    totals->addWidget(new QLabel(tr("Total Fare"), pnlListViewBottom));
    totals->addWidget(tFare);
    totals->addWidget(lAfterTotAdj);
    totals->addWidget(tAfterTotAdj);
    layout()->addWidget(pnlListViewBottom);
    lAfterTotAdj->setVisible(false);
    tAfterTotAdj->setVisible(false);
    lAfterAdj->setVisible(false);
    dAfterAdjAmt->setVisible(false);
    for (QWidget *w : {static_cast<QWidget *>(lResCurr), static_cast<QWidget *>(eResCurr),
                       static_cast<QWidget *>(lConvRate), static_cast<QWidget *>(eConvRate),
                       static_cast<QWidget *>(bResCurr)})
        w->setVisible(false);
    pNonArc->setVisible(true);
    pArc->setVisible(false);
}

void TfrReservationDELVPassengers::connectReactions()
{
    for (QWidget *control : entryControls())
        if (control != bResCurr && control != dAdjRate)
            watchForChanges(control);
    watchForChanges(ckIncGst);
    watchForChanges(eClientGst);
    watchForChanges(dClientGSTRate);
    watchForChanges(dCommGST);
    watchForChanges(dCommGSTPercent);

    auto react = [this](TDecimalEdit *edit, void (TfrReservationDELVPassengers::*reaction)()) {
        connect(edit, &TDecimalEdit::OnValueChanged, this, [this, reaction] {
            if (!IsLoading())
                (this->*reaction)();
        });
    };
    react(edBase, &TfrReservationDELVPassengers::edBaseChanged);
    react(edTax, &TfrReservationDELVPassengers::edTaxChanged);
    react(edTaxPercent, &TfrReservationDELVPassengers::edTaxPercentChanged);
    react(edComm, &TfrReservationDELVPassengers::edCommChanged);
    react(edCommPercent, &TfrReservationDELVPassengers::edCommPercentChanged);
    react(dCommGSTPercent, &TfrReservationDELVPassengers::dCommGSTPercentChanged);
    react(dClientGSTRate, &TfrReservationDELVPassengers::dClientGSTRatechanged);
    react(dAdjAmt, &TfrReservationDELVPassengers::UpdateAfterAdjustment);
    for (int n = 1; n <= 4; ++n) {
        connect(rateEdit(n), &TDecimalEdit::OnValueChanged, this, [this, n] {
            if (!IsLoading())
                TaxRateChanged(n);
        });
        TDecimalEdit *amount = taxEdit(n);
        connect(amount, &TDecimalEdit::OnValueChanged, this, [this, amount] {
            if (IsLoading())
                return;
            TaxAmountChanged(amount);
            // The amount is reported as the edit is left: the sum follows at once.
            SumTaxes();
        });
    }
    for (TDecimalEdit *gst : {dCommGST, eClientGst})
        connect(gst, &TDecimalEdit::OnValueChanged, this, [this, gst] {
            if (IsLoading())
                return;
            TaxAmountChanged(gst);
            if (gst == eClientGst)
                SumTaxes();
        });
    connect(ckIncGst, &QCheckBox::toggled, this, [this] {
        if (!IsLoading())
            ckIncGstClick();
    });
    connect(cbAdjust, &QComboBox::activated, this, [this] {
        if (!IsLoading())
            cbAdjustChange();
    });
    connect(edEndTicketNo, &QLineEdit::editingFinished, this, [this] {
        if (!IsLoading())
            edEndTicketNoExit();
    });
    connect(bResCurr, &QPushButton::clicked, this, [this] { bResCurrClick(); });
}
