// The widgets of a reservation's passenger entry: the fares, taxes, commission and GST
// edits with their totals, and what their changes do.
#include "features/rescards/ui/passengerentrylayout.h"

#include "features/rescards/ui/tfrreservationdelvpassengers.h"
#include "features/rescards/ui/passengerentryamounts.h"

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
    // Twelve digits of hundredths allow up to 9999999999.99 on either side of zero; newRateEdit
    // and dAdjAmt narrow this to exclude negatives.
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
    // Set after newAmountEdit has applied its wide range, so these limits replace it. A rate of
    // 7.50% is the value 750, and the largest is 999999.99. Zero counts as no rate in
    // PassengerEntryAmounts.
    edit->SetMin(0);
    edit->SetMax(99999999);
    edit->SetAllowBlank(true);
    return edit;
}

// A plain read-only line, not a TDecimalEdit: it holds text, so a total must be formatted before
// it is set, as the starting zero is. Without focus it is skipped by the Tab key.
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

// textEdited is emitted for the user's edits and not for setText, so the replacement below does
// not call this again, and text set by code is not converted.
void upperCaseOnTyping(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &typed) {
        if (typed != typed.toUpper()) {
            // setText moves the cursor to the end, so its place is saved first. Typing x between A
            // and B gives AxB with the cursor at 2; it becomes AXB with the cursor still at 2.
            const int at = edit->cursorPosition();
            edit->setText(typed.toUpper());
            edit->setCursorPosition(at);
        }
    });
}

} // namespace

// Creates the controls and stores them in the window's fields, tab by tab, then the totals row,
// and hides what is not shown at first. pnlDataEntry must exist without a layout of its own, and
// the window must already have a layout. The PassengerEntryAmounts reactions are connected by
// connectReactions, which needs these fields filled.
void PassengerEntryLayout::buildControls()
{
    m_w.pcResPassengers = new QTabWidget(m_w.pnlDataEntry);
    m_w.pcResPassengers->setObjectName(QStringLiteral("pcResPassengers"));
    auto *general = new QWidget(m_w.pcResPassengers);
    auto *moreTaxes = new QWidget(m_w.pcResPassengers);
    auto *expandedFare = new QWidget(m_w.pcResPassengers);
    m_w.pcResPassengers->addTab(general, m_w.tr("General"));
    m_w.pcResPassengers->addTab(moreTaxes, m_w.tr("More Taxes"));
    m_w.pcResPassengers->addTab(expandedFare, m_w.tr("Expanded Fare"));

    // --- General ---------------------------------------------------------------------------
    m_w.cbPassName = new QComboBox(general);
    m_w.cbPassName->setObjectName(QStringLiteral("cbPassName"));
    m_w.cbPassName->setMinimumWidth(180);
    m_w.pArc = new QWidget(general);
    m_w.pArc->setObjectName(QStringLiteral("pArc"));
    m_w.edTicketNo = new QLineEdit(m_w.pArc);
    m_w.edTicketNo->setObjectName(QStringLiteral("edTicketNo"));
    // The validator matches the whole text, so this takes at most ten digits, or nothing. The
    // number stays text, which keeps leading zeros such as 0012345678.
    m_w.edTicketNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), m_w.edTicketNo));
    m_w.edEndTicketNo = new QLineEdit(m_w.pArc);
    m_w.edEndTicketNo->setObjectName(QStringLiteral("edEndTicketNo"));
    m_w.edEndTicketNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), m_w.edEndTicketNo));
    m_w.pNonArc = new QWidget(general);
    m_w.pNonArc->setObjectName(QStringLiteral("pNonArc"));
    m_w.eNonArcStartTicket = new QLineEdit(m_w.pNonArc);
    m_w.eNonArcStartTicket->setObjectName(QStringLiteral("eNonArcStartTicket"));
    m_w.eNonArcStartTicket->setMaxLength(10);
    m_w.eNonArcStartTicket->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^.]*")), m_w.eNonArcStartTicket));
    m_w.eNonArcEndTicket = new QLineEdit(m_w.pNonArc);
    m_w.eNonArcEndTicket->setObjectName(QStringLiteral("eNonArcEndTicket"));
    m_w.eNonArcEndTicket->setMaxLength(10);
    upperCaseOnTyping(m_w.eNonArcStartTicket);
    upperCaseOnTyping(m_w.eNonArcEndTicket);
    m_w.ckEticket = new QCheckBox(m_w.tr("E-Ticket"), general);
    m_w.ckEticket->setObjectName(QStringLiteral("ckEticket"));
    m_w.edBase = newAmountEdit(general, "edBase");
    m_w.lTax = new QLabel(general);
    m_w.edTax = newAmountEdit(general, "edTax");
    m_w.edTaxPercent = newRateEdit(general, "edTaxPercent");
    m_w.edComm = newAmountEdit(general, "edComm");
    m_w.edCommPercent = newRateEdit(general, "edCommPercent");
    m_w.ckIncGst = new QCheckBox(m_w.tr("Include GST"), general);
    m_w.ckIncGst->setObjectName(QStringLiteral("ckIncGst"));
    m_w.lClientGst = new QLabel(m_w.tr("Client GST"), general);
    m_w.eClientGst = newAmountEdit(general, "eClientGst");
    m_w.lClientGstRate = new QLabel(m_w.tr("%"), general);
    m_w.dClientGSTRate = newRateEdit(general, "dClientGSTRate");
    m_w.lTotalFare = new QLabel(m_w.tr("Total Fare"), general);
    m_w.edTotalFare = newAmountEdit(general, "edTotalFare");
    // Disabled because PassengerEntryAmounts fills it from base, tax and client GST; dAfterAdjAmt
    // below is likewise calculated.
    m_w.edTotalFare->setEnabled(false);
    m_w.lAfterAdj = new QLabel(m_w.tr("After Discount"), general);
    m_w.dAfterAdjAmt = newAmountEdit(general, "dAfterAdjAmt");
    m_w.dAfterAdjAmt->setEnabled(false);
    m_w.mFareLatter = new QPlainTextEdit(general);
    m_w.mFareLatter->setObjectName(QStringLiteral("mFareLatter"));
    m_w.mFareLatter->setMaximumHeight(48);
    m_w.mRemarks = new QPlainTextEdit(general);
    m_w.mRemarks->setObjectName(QStringLiteral("mRemarks"));
    m_w.mRemarks->setMaximumHeight(48);
    m_w.lResCurr = new QLabel(m_w.tr("Currency"), general);
    m_w.eResCurr = new QLineEdit(general);
    m_w.eResCurr->setObjectName(QStringLiteral("eResCurr"));
    m_w.eResCurr->setReadOnly(true);
    m_w.lConvRate = new QLabel(m_w.tr("Conversion Rate"), general);
    // Built directly since it needs four decimals: 1.2500 is held as 12500, and the largest value
    // is 99999.9999.
    m_w.eConvRate = new TDecimalEdit(general);
    m_w.eConvRate->setObjectName(QStringLiteral("eConvRate"));
    m_w.eConvRate->SetDecimals(4);
    m_w.eConvRate->SetMin(0);
    m_w.eConvRate->SetMax(999999999LL);
    m_w.eConvRate->setReadOnly(true);
    m_w.eConvRate->setToolTip(m_w.tr("Conversion Rate to Agency Currency"));
    m_w.bResCurr = new QPushButton(m_w.tr("Currency"), general);
    m_w.bResCurr->setObjectName(QStringLiteral("bResCurr"));
    // In a dialog, an auto-default button can be pressed by Enter in another field; this keeps
    // Enter in an edit from pressing this one.
    m_w.bResCurr->setAutoDefault(false);

    // Each ticket pair has its own container with the captions inside, so showing pArc or pNonArc
    // switches captions and edits together.
    auto *arc = new QHBoxLayout(m_w.pArc);
    arc->setContentsMargins(0, 0, 0, 0);
    arc->addWidget(new QLabel(m_w.tr("Start Ticket #"), m_w.pArc));
    arc->addWidget(m_w.edTicketNo);
    arc->addWidget(new QLabel(m_w.tr("End Ticket #"), m_w.pArc));
    arc->addWidget(m_w.edEndTicketNo);
    auto *nonArc = new QHBoxLayout(m_w.pNonArc);
    nonArc->setContentsMargins(0, 0, 0, 0);
    nonArc->addWidget(new QLabel(m_w.tr("Start Ticket #"), m_w.pNonArc));
    nonArc->addWidget(m_w.eNonArcStartTicket);
    nonArc->addWidget(new QLabel(m_w.tr("End Ticket #"), m_w.pNonArc));
    nonArc->addWidget(m_w.eNonArcEndTicket);

    auto *generalGrid = new QGridLayout(general);
    // The last widget placed in a grid row advances the counter with row++. A widget added after
    // it would land in the next row, so additions belong before that call.
    int row = 0;
    auto *travelerRow = new QHBoxLayout;
    travelerRow->addWidget(new QLabel(m_w.tr("Traveler"), general));
    travelerRow->addWidget(m_w.cbPassName, 1);
    travelerRow->addWidget(m_w.pArc);
    travelerRow->addWidget(m_w.pNonArc);
    travelerRow->addWidget(m_w.ckEticket);
    generalGrid->addLayout(travelerRow, row++, 0, 1, 6);
    auto *currencyRow = new QHBoxLayout;
    // The casts give the braced list one element type; a range-for cannot deduce it from different
    // widget pointers.
    for (QWidget *w : {static_cast<QWidget *>(m_w.lResCurr), static_cast<QWidget *>(m_w.eResCurr),
                       static_cast<QWidget *>(m_w.lConvRate), static_cast<QWidget *>(m_w.eConvRate),
                       static_cast<QWidget *>(m_w.bResCurr)})
        currencyRow->addWidget(w);
    currencyRow->addStretch();
    generalGrid->addLayout(currencyRow, row++, 0, 1, 6);
    generalGrid->addWidget(new QLabel(m_w.tr("Base"), general), row, 0);
    generalGrid->addWidget(m_w.edBase, row, 1);
    generalGrid->addWidget(m_w.ckIncGst, row++, 2, 1, 2);
    generalGrid->addWidget(m_w.lTax, row, 0);
    generalGrid->addWidget(m_w.edTax, row, 1);
    generalGrid->addWidget(new QLabel(m_w.tr("%"), general), row, 2);
    generalGrid->addWidget(m_w.edTaxPercent, row, 3);
    generalGrid->addWidget(m_w.lClientGst, row, 4);
    generalGrid->addWidget(m_w.eClientGst, row++, 5);
    generalGrid->addWidget(new QLabel(m_w.tr("Commission"), general), row, 0);
    generalGrid->addWidget(m_w.edComm, row, 1);
    generalGrid->addWidget(new QLabel(m_w.tr("%"), general), row, 2);
    generalGrid->addWidget(m_w.edCommPercent, row, 3);
    generalGrid->addWidget(m_w.lClientGstRate, row, 4);
    generalGrid->addWidget(m_w.dClientGSTRate, row++, 5);
    generalGrid->addWidget(m_w.lTotalFare, row, 0);
    generalGrid->addWidget(m_w.edTotalFare, row, 1);
    generalGrid->addWidget(m_w.lAfterAdj, row, 2, 1, 2);
    generalGrid->addWidget(m_w.dAfterAdjAmt, row++, 4, 1, 2);
    generalGrid->addWidget(new QLabel(m_w.tr("Fare Ladder"), general), row, 0);
    generalGrid->addWidget(m_w.mFareLatter, row, 1, 1, 2);
    generalGrid->addWidget(new QLabel(m_w.tr("Remarks"), general), row, 3);
    generalGrid->addWidget(m_w.mRemarks, row++, 4, 1, 2);

    // --- More Taxes ------------------------------------------------------------------------
    auto *taxGrid = new QGridLayout(moreTaxes);
    for (int n = 1; n <= 4; ++n) {
        // n counts from 1 in names and captions, the arrays and grid rows from 0: n = 3 makes
        // dTax3 and dTax3Rate, stored at index 2 and placed in row 2. The byte arrays only have to
        // last for the pass, as the object name is a copy.
        const QByteArray tax = QStringLiteral("dTax%1").arg(n).toLatin1();
        const QByteArray rate = QStringLiteral("dTax%1Rate").arg(n).toLatin1();
        m_w.m_tax[n - 1] = newAmountEdit(moreTaxes, tax.constData());
        m_w.m_rate[n - 1] = newRateEdit(moreTaxes, rate);
        m_w.m_gstApplies[n - 1] = new QCheckBox(m_w.tr("GST Applies"), moreTaxes);
        m_w.m_gstApplies[n - 1]->setObjectName(QStringLiteral("Tax%1GSTApplies").arg(n));
        // The box ignores mouse and focus, so the user cannot change it while it still looks
        // enabled. CalcClientGST reads its state to decide whether this tax carries GST.
        m_w.m_gstApplies[n - 1]->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_w.m_gstApplies[n - 1]->setFocusPolicy(Qt::NoFocus);
        taxGrid->addWidget(new QLabel(n == 1 ? m_w.tr("Tax  1") : m_w.tr("Tax %1").arg(n), moreTaxes), n - 1, 0);
        taxGrid->addWidget(m_w.m_tax[n - 1], n - 1, 1);
        taxGrid->addWidget(new QLabel(m_w.tr("Tax %1 Rate").arg(n), moreTaxes), n - 1, 2);
        taxGrid->addWidget(m_w.m_rate[n - 1], n - 1, 3);
        taxGrid->addWidget(new QLabel(m_w.tr("%"), moreTaxes), n - 1, 4);
        taxGrid->addWidget(m_w.m_gstApplies[n - 1], n - 1, 5);
    }
    // The named fields are second pointers to the widgets made in the loop, so they must be set
    // after it. A change to the edit in m_tax[0] is a change to dTax1, and replacing a widget
    // means replacing both pointers.
    m_w.dTax1 = m_w.m_tax[0];
    m_w.dTax2 = m_w.m_tax[1];
    m_w.dTax3 = m_w.m_tax[2];
    m_w.dTax4 = m_w.m_tax[3];
    m_w.dTax1Rate = m_w.m_rate[0];
    m_w.dTax2Rate = m_w.m_rate[1];
    m_w.dTax3Rate = m_w.m_rate[2];
    m_w.dTax4Rate = m_w.m_rate[3];
    m_w.Tax1GSTApplies = m_w.m_gstApplies[0];
    m_w.Tax2GSTApplies = m_w.m_gstApplies[1];
    m_w.Tax3GSTApplies = m_w.m_gstApplies[2];
    m_w.Tax4GSTApplies = m_w.m_gstApplies[3];
    const QString gst = LookupString(QStringLiteral("GST_TEXT"), QStringLiteral("GST"));
    m_w.lCommGST = new QLabel(m_w.tr("Comm") + u' ' + gst, moreTaxes);
    m_w.dCommGST = newAmountEdit(moreTaxes, "dCommGST");
    m_w.lCommGSTPercent = new QLabel(m_w.tr("Comm") + u' ' + LookupString(QStringLiteral("GSTRATE_TEXT"), QStringLiteral("GST Rate")),
                                 moreTaxes);
    m_w.dCommGSTPercent = newRateEdit(moreTaxes, "dCommGSTPercent");
    taxGrid->addWidget(m_w.lCommGST, 4, 0);
    taxGrid->addWidget(m_w.dCommGST, 4, 1);
    taxGrid->addWidget(m_w.lCommGSTPercent, 4, 2);
    taxGrid->addWidget(m_w.dCommGSTPercent, 4, 3);
    taxGrid->setRowStretch(5, 1);

    // --- Expanded Fare ---------------------------------------------------------------------
    m_w.dHighFare = newAmountEdit(expandedFare, "dHighFare");
    m_w.dLowFare = newAmountEdit(expandedFare, "dLowFare");
    m_w.cbFareCode = new QComboBox(expandedFare);
    m_w.cbFareCode->setObjectName(QStringLiteral("cbFareCode"));
    m_w.cbFareCode->setEditable(true);
    // Typed codes are not added to the list. lineEdit() below is usable only because the box was
    // made editable first; before that it returns null.
    m_w.cbFareCode->setInsertPolicy(QComboBox::NoInsert);
    m_w.cbFareCode->lineEdit()->setMaxLength(2);
    upperCaseOnTyping(m_w.cbFareCode->lineEdit());
    // Left empty here. PassengerEntryAmounts reads the adjustment type from the current item's
    // data, so whoever adds items must store Markup, Discount or NoAdjustment there, not rely on
    // text or position.
    m_w.cbAdjust = new QComboBox(expandedFare);
    m_w.cbAdjust->setObjectName(QStringLiteral("cbAdjust"));
    m_w.dAdjAmt = newAmountEdit(expandedFare, "dAdjAmt");
    // The direction comes from cbAdjust, so the amount itself is not negative: 25.00 off is
    // Discount with 2500.
    m_w.dAdjAmt->SetMin(0);
    m_w.dAdjRate = newRateEdit(expandedFare, "dAdjRate");
    m_w.dAdjRate->setVisible(false);
    auto *fareGrid = new QGridLayout(expandedFare);
    fareGrid->addWidget(new QLabel(m_w.tr("Fare Savings Info "), expandedFare), 0, 0, 1, 2);
    fareGrid->addWidget(new QLabel(m_w.tr("High Fare:"), expandedFare), 1, 0);
    fareGrid->addWidget(m_w.dHighFare, 1, 1);
    fareGrid->addWidget(new QLabel(m_w.tr("Low Fare:"), expandedFare), 2, 0);
    fareGrid->addWidget(m_w.dLowFare, 2, 1);
    fareGrid->addWidget(new QLabel(m_w.tr("Fare Code:"), expandedFare), 3, 0);
    fareGrid->addWidget(m_w.cbFareCode, 3, 1);
    fareGrid->addWidget(new QLabel(m_w.tr("Markup/Discount Info"), expandedFare), 0, 2, 1, 2);
    fareGrid->addWidget(m_w.cbAdjust, 1, 2, 1, 2);
    fareGrid->addWidget(new QLabel(m_w.tr("Amount"), expandedFare), 2, 2);
    fareGrid->addWidget(m_w.dAdjAmt, 2, 3);
    fareGrid->addWidget(m_w.dAdjRate, 3, 3);
    fareGrid->setRowStretch(4, 1);

    auto *entry = new QVBoxLayout(m_w.pnlDataEntry);
    entry->setContentsMargins(0, 0, 0, 0);
    entry->addWidget(m_w.pcResPassengers);

    // --- Totals ----------------------------------------------------------------------------
    m_w.pnlListViewBottom = new QWidget(&m_w);
    m_w.pnlListViewBottom->setObjectName(QStringLiteral("pnlListViewBottom"));
    m_w.tBase = totalBox(m_w.pnlListViewBottom, "tBase");
    m_w.lTotalTax = new QLabel(m_w.pnlListViewBottom);
    m_w.tTax = totalBox(m_w.pnlListViewBottom, "tTax");
    m_w.tComm = totalBox(m_w.pnlListViewBottom, "tComm");
    m_w.tFare = totalBox(m_w.pnlListViewBottom, "tFare");
    m_w.lTotalClientGST = new QLabel(m_w.tr("Client") + u' ' + gst, m_w.pnlListViewBottom);
    m_w.tClientGST = totalBox(m_w.pnlListViewBottom, "tClientGST");
    m_w.lAfterTotAdj = new QLabel(m_w.tr("After Discount"), m_w.pnlListViewBottom);
    m_w.lAfterTotAdj->setObjectName(QStringLiteral("lAfterTotAdj"));
    m_w.tAfterTotAdj = totalBox(m_w.pnlListViewBottom, "tAfterTotAdj");
    auto *totals = new QHBoxLayout(m_w.pnlListViewBottom);
    totals->setContentsMargins(0, 4, 0, 0);
    totals->addWidget(new QLabel(m_w.tr("Totals:"), m_w.pnlListViewBottom));
    totals->addStretch();
    totals->addWidget(new QLabel(m_w.tr("Base"), m_w.pnlListViewBottom));
    totals->addWidget(m_w.tBase);
    totals->addWidget(m_w.lTotalTax);
    totals->addWidget(m_w.tTax);
    totals->addWidget(new QLabel(m_w.tr("Commission"), m_w.pnlListViewBottom));
    totals->addWidget(m_w.tComm);
    totals->addWidget(m_w.lTotalClientGST);
    totals->addWidget(m_w.tClientGST);
    totals->addWidget(new QLabel(m_w.tr("Total Fare"), m_w.pnlListViewBottom));
    totals->addWidget(m_w.tFare);
    totals->addWidget(m_w.lAfterTotAdj);
    totals->addWidget(m_w.tAfterTotAdj);
    m_w.layout()->addWidget(m_w.pnlListViewBottom);
    // The adjusted figures start hidden; UpdateAfterAdjustment shows the entry's pair once a type
    // and an amount above 0 are set. The pair in the totals row is not touched by it.
    m_w.lAfterTotAdj->setVisible(false);
    m_w.tAfterTotAdj->setVisible(false);
    m_w.lAfterAdj->setVisible(false);
    m_w.dAfterAdjAmt->setVisible(false);
    // The currency row starts hidden as a whole; its widgets have no container of their own, so
    // each one is hidden by itself.
    for (QWidget *w : {static_cast<QWidget *>(m_w.lResCurr), static_cast<QWidget *>(m_w.eResCurr),
                       static_cast<QWidget *>(m_w.lConvRate), static_cast<QWidget *>(m_w.eConvRate),
                       static_cast<QWidget *>(m_w.bResCurr)})
        w->setVisible(false);
    m_w.pNonArc->setVisible(true);
    m_w.pArc->setVisible(false);
}

// Call once, after buildControls: the connections use its widgets, and a second call would connect
// each lambda again and run the reactions twice. The lambdas capture this object while their
// context is the window, so it must live as long as the controls can signal.
void PassengerEntryLayout::connectReactions()
{
    // Qt runs direct connections in the order they were made, so what watchForChanges connects to
    // a signal runs before the reactions below. The order matters to SumTaxes, which returns at
    // once unless RecordChanged() is true.
    for (QWidget *control : m_w.entryControls())
        if (control != m_w.bResCurr && control != m_w.dAdjRate)
            m_w.watchForChanges(control);
    m_w.watchForChanges(m_w.ckIncGst);
    m_w.watchForChanges(m_w.eClientGst);
    m_w.watchForChanges(m_w.dClientGSTRate);
    m_w.watchForChanges(m_w.dCommGST);
    m_w.watchForChanges(m_w.dCommGSTPercent);

    // Links an edit to one PassengerEntryAmounts method. Changes made while a record loads are
    // ignored; otherwise filling edTax could make edTaxChanged clear the loaded rates.
    auto react = [this](TDecimalEdit *edit, void (PassengerEntryAmounts::*reaction)()) {
        QObject::connect(edit, &TDecimalEdit::OnValueChanged, &m_w, [this, reaction] {
            if (!m_w.IsLoading())
                (m_w.m_amounts.get()->*reaction)();
        });
    };
    react(m_w.edBase, &PassengerEntryAmounts::edBaseChanged);
    react(m_w.edTax, &PassengerEntryAmounts::edTaxChanged);
    react(m_w.edTaxPercent, &PassengerEntryAmounts::edTaxPercentChanged);
    react(m_w.edComm, &PassengerEntryAmounts::edCommChanged);
    react(m_w.edCommPercent, &PassengerEntryAmounts::edCommPercentChanged);
    react(m_w.dCommGSTPercent, &PassengerEntryAmounts::dCommGSTPercentChanged);
    react(m_w.dClientGSTRate, &PassengerEntryAmounts::dClientGSTRatechanged);
    // An adjustment changes neither tax nor total fare, so only the adjusted figure is refreshed.
    react(m_w.dAdjAmt, &PassengerEntryAmounts::UpdateAfterAdjustment);
    for (int n = 1; n <= 4; ++n) {
        QObject::connect(m_w.rateEdit(n), &TDecimalEdit::OnValueChanged, &m_w, [this, n] {
            if (!m_w.IsLoading())
                m_w.TaxRateChanged(n);
        });
        TDecimalEdit *amount = m_w.taxEdit(n);
        QObject::connect(amount, &TDecimalEdit::OnValueChanged, &m_w, [this, amount] {
            if (m_w.IsLoading())
                return;
            // The order counts: TaxAmountChanged clears the rate and copies tax 1 to edTax, then
            // SumTaxes replaces edTax with the sum of the taxes. The other way round, edTax would
            // end up holding tax 1 alone.
            m_w.TaxAmountChanged(amount);
            // The amount is reported as the edit is left: the sum follows at once.
            m_w.SumTaxes();
        });
    }
    for (TDecimalEdit *gst : {m_w.dCommGST, m_w.eClientGst})
        QObject::connect(gst, &TDecimalEdit::OnValueChanged, &m_w, [this, gst] {
            if (m_w.IsLoading())
                return;
            m_w.TaxAmountChanged(gst);
            // Only the client GST is part of the total fare; the commission GST changes no sum.
            // TaxAmountChanged has cleared the rate, so CalcClientGST inside SumTaxes keeps a
            // typed amount above 0.
            if (gst == m_w.eClientGst)
                m_w.SumTaxes();
        });
    // toggled also comes from setChecked in code, so the loading check keeps a loaded tick from
    // running ckIncGstClick, which would put in default rates or clear loaded ones.
    QObject::connect(m_w.ckIncGst, &QCheckBox::toggled, &m_w, [this] {
        if (!m_w.IsLoading())
            m_w.m_amounts->ckIncGstClick();
    });
    // activated comes from the user's choice and not from setCurrentIndex, so code that selects an
    // item must refresh the adjusted figure itself.
    QObject::connect(m_w.cbAdjust, &QComboBox::activated, &m_w, [this] {
        if (!m_w.IsLoading())
            m_w.m_amounts->cbAdjustChange();
    });
    // Sent on Return or when the edit loses focus, so a half-typed number is not handled.
    QObject::connect(m_w.edEndTicketNo, &QLineEdit::editingFinished, &m_w, [this] {
        if (!m_w.IsLoading())
            m_w.edEndTicketNoExit();
    });
    QObject::connect(m_w.bResCurr, &QPushButton::clicked, &m_w, [this] { m_w.bResCurrClick(); });
}
