/*
 * Shows the totals of a res card as one line per currency, at most two, with a button leading to
 * the rest. ShowTotals chooses the layout, clears the labels and then fills them from the data
 * set, whose pointer it keeps for the button. The multi-currency layout has to be set before the
 * invoiced-outside layout, because the latter reads m_multi.
 */
#include "features/rescards/ui/rescardtotalsband.h"

#include "features/rescards/ui/tfmrescardcurrview.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"

#include <QLabel>
#include <QToolButton>

namespace {

// Columns and rows of the band, in pixels.
constexpr int CurrencyLeft = 8;
constexpr int CurrencyWidth = 40;
constexpr int ResTotalLeft = 52;
constexpr int InvoicedLeft = 152;
// Shared by the outside and balance columns; setInvoicedOutsideLayout moves the balance aside when
// both are shown.
constexpr int OutsideLeft = 280;
// A figure column ends at its left plus 96: the res total at 148, four pixels before the invoiced
// column, and that one at 248.
constexpr int FigureWidth = 96;
constexpr int CaptionTop = 2;
constexpr int Row1Top = 20;
constexpr int Row2Top = 38;
// One pixel less than the row distance of 18, so neighbouring rows do not touch.
constexpr int RowHeight = 17;

QString moneyText(DataSet &totals, const char *column)
{
    // The column holds whole cents as an integer, so no floating point is involved.
    return FormatCents(totals.fieldByName(QString::fromLatin1(column)).asLargeInt());
}

} // namespace

RescardTotalsBand::RescardTotalsBand(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlTotals"));
    // The left position also decides the width: a label at CurrencyLeft gets the narrow currency
    // width, the others the figure width.
    auto label = [this](const char *name, const QString &text, int left, int top, Qt::Alignment alignment) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(alignment | Qt::AlignVCenter);
        l->setGeometry(left, top, left == CurrencyLeft ? CurrencyWidth : FigureWidth, RowHeight);
        return l;
    };
    const Qt::Alignment right = Qt::AlignRight;
    lResTotal = label("lResTotal", tr("Res Total"), ResTotalLeft, CaptionTop, right);
    lInvoiceTotal = label("lInvoiceTotal", tr("Invoiced in KS"), InvoicedLeft, CaptionTop, right);
    lInvOutKSP = label("lInvOutKSP", tr("Invoiced Outside KS"), OutsideLeft, CaptionTop, right);
    // The longest caption reaches left over the invoiced column's edge.
    lInvOutKSP->setGeometry(OutsideLeft - 24, CaptionTop, FigureWidth + 24, RowHeight);
    lUnInvTotal = label("lUnInvTotal", tr("Balance"), OutsideLeft, CaptionTop, right);
    lCurrCode1 = label("lCurrCode1", {}, CurrencyLeft, Row1Top, Qt::AlignLeft);
    lbResTotal = label("lbResTotal", {}, ResTotalLeft, Row1Top, right);
    lbInvoiceTotal = label("lbInvoiceTotal", {}, InvoicedLeft, Row1Top, right);
    lbInvOutKSP = label("lbInvOutKSP", {}, OutsideLeft, Row1Top, right);
    lbUnInvTotal = label("lbUnInvTotal", {}, OutsideLeft, Row1Top, right);
    lCurrCode2 = label("lCurrCode2", {}, CurrencyLeft, Row2Top, Qt::AlignLeft);
    lbResTotal2 = label("lbResTotal2", {}, ResTotalLeft, Row2Top, right);
    lbInvoiceTotal2 = label("lbInvoiceTotal2", {}, InvoicedLeft, Row2Top, right);
    lbInvOutKSP2 = label("lbInvOutKSP2", {}, OutsideLeft, Row2Top, right);
    lbUnInvTotal2 = label("lbUnInvTotal2", {}, OutsideLeft, Row2Top, right);
    bMoreCurr = new QToolButton(this);
    bMoreCurr->setObjectName(QStringLiteral("bMoreCurr"));
    bMoreCurr->setText(QStringLiteral("..."));
    bMoreCurr->setToolTip(tr("Res Card Totals"));
    connect(bMoreCurr, &QToolButton::clicked, this, &RescardTotalsBand::showMoreCurrencies);
    // Leaves room for the shifted balance and the button after it, so switching layouts does not
    // change the minimum size.
    setMinimumSize(OutsideLeft + BalanceShift + FigureWidth + 32, Row2Top + RowHeight + 2);
    // Has to come last, as it touches the labels and the button created above.
    ShowSingleCurrencyLayout();
}

void RescardTotalsBand::ShowSingleCurrencyLayout()
{
    clearFigures();
    setMultiCurrencyLayout(false);
    setInvoicedOutsideLayout(false);
    bMoreCurr->setVisible(false);
}

void RescardTotalsBand::ShowTotals(DataSet *totals, bool invoicedOutside)
{
    m_totals = totals;
    // A null or inactive data set counts as empty, which leaves the figures at zero.
    const int rows = totals && totals->isActive() ? totals->recordCount() : 0;
    setMultiCurrencyLayout(rows > 1);
    setInvoicedOutsideLayout(invoicedOutside);
    bMoreCurr->setVisible(false);
    // Clearing before filling keeps figures of an earlier call from staying in a row that gets no
    // record now.
    clearFigures();
    if (rows == 0)
        return;
    // Reading the rows moves the data set's cursor, so its position is saved here and restored at
    // the end.
    const Bookmark current = totals->bookmark();
    totals->first();
    fillRow(1, *totals);
    totals->next();
    // With two records the second next() reaches the end and the button stays hidden; with three
    // it does not, and the button appears.
    if (!totals->eof()) {
        fillRow(2, *totals);
        totals->next();
        bMoreCurr->setVisible(!totals->eof());
    }
    if (totals->bookmarkValid(current))
        totals->gotoBookmark(current);
}

void RescardTotalsBand::setMultiCurrencyLayout(bool multi)
{
    m_multi = multi;
    // A single currency is shown without its code, although fillRow sets the text anyway.
    lCurrCode1->setVisible(multi);
    for (QLabel *label : {lCurrCode2, lbResTotal2, lbInvoiceTotal2, lbUnInvTotal2})
        label->setVisible(multi);
    // isVisibleTo ignores whether the band itself is on screen; isVisible would answer false while
    // the band is still hidden, as in the constructor.
    lbInvOutKSP2->setVisible(multi && lbInvOutKSP->isVisibleTo(this));
}

void RescardTotalsBand::setInvoicedOutsideLayout(bool shown)
{
    lInvOutKSP->setVisible(shown);
    lbInvOutKSP->setVisible(shown);
    lbInvOutKSP2->setVisible(shown && m_multi);
    // The widened caption starts at 280 - 24 = 256, so the balance stands at 256 alone, or at 256
    // plus BalanceShift beside the outside column.
    const int balanceLeft = lInvOutKSP->x() + (shown ? BalanceShift : 0);
    for (QLabel *label : {lUnInvTotal, lbUnInvTotal, lbUnInvTotal2})
        label->move(balanceLeft, label->y());
    // QRect::right() is the last pixel inside: a balance at 256 ends at 351, so the button starts
    // at 354 with two pixels free. The balance labels must be moved first.
    bMoreCurr->setGeometry(lbUnInvTotal2->geometry().right() + 1 + 2, lbUnInvTotal2->y(), 24, RowHeight);
    lInvoiceTotal->setText(shown ? tr("Invoiced in KS") : tr("Invoiced Total"));
}

void RescardTotalsBand::fillRow(int row, DataSet &totals)
{
    const bool first = row == 1;
    (first ? lCurrCode1 : lCurrCode2)->setText(totals.fieldByName(QStringLiteral("CURRCODE")).asString());
    (first ? lbResTotal : lbResTotal2)->setText(moneyText(totals, "RESTOT"));
    (first ? lbInvoiceTotal : lbInvoiceTotal2)->setText(moneyText(totals, "INVTOT"));
    (first ? lbInvOutKSP : lbInvOutKSP2)->setText(moneyText(totals, "INVOUTTOT"));
    (first ? lbUnInvTotal : lbUnInvTotal2)->setText(moneyText(totals, "BALANCE"));
}

void RescardTotalsBand::clearFigures()
{
    // Amounts fall back to a formatted zero, whereas currency codes become blank.
    const QString zero = FormatCents(0);
    lCurrCode1->clear();
    lCurrCode2->clear();
    for (QLabel *label : {lbResTotal, lbInvoiceTotal, lbInvOutKSP, lbUnInvTotal, lbResTotal2, lbInvoiceTotal2,
                          lbInvOutKSP2, lbUnInvTotal2})
        label->setText(zero);
}

void RescardTotalsBand::showMoreCurrencies()
{
    if (!m_totals)
        return;
    // A handler that has been set replaces the built-in dialog entirely.
    if (m_moreHandler) {
        m_moreHandler(*m_totals);
        return;
    }
    TfmRescardCurrView dialog(window());
    dialog.SetDataSet(m_totals);
    dialog.SetRescardCurrentViewMode(TResCurrentViewMode::rcvmRescard);
    // Blocks until the dialog closes, so the dialog can live on the stack.
    dialog.exec();
}
