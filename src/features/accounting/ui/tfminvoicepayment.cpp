// Submit-to, travel type and the invoice's own form of payment on the
// invoice window: how the invoice payment becomes a line's planned payment.

#include "features/accounting/ui/tfminvoice.h"

#include "data/numberformat.h"
#include "features/accounting/client/invoicesubmitto.h"
#include "features/accounting/ui/invoicebookingmodel.h"
#include "features/rescards/client/tdmselectpaymentclient.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "ui/messagepresenter.h"
#include "util/lookuplist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

void TfmInvoice::LoadTravelTypes()
{
    m_travelTypes.clear();
    cbTravelType->clear();
    SubmitToDefExist = false;
    if (!m_context.TravelTypes)
        return;
    SubmitToDefExist = m_context.TravelTypes->GetSubmitToDefExist();
    LookupList types;
    m_context.TravelTypes->GetTravelTypePerCat(types, -1);
    for (const LookupList::Item &type : types) {
        m_travelTypes.emplace_back(type.text, type.object);
        cbTravelType->addItem(type.text, type.object);
    }
}

qint64 TfmInvoice::travelTypeNumber(const QString &name) const
{
    for (const auto &[text, number] : m_travelTypes)
        if (text == name)
            return number;
    return -1;
}

void TfmInvoice::TravelTypeChosen(const QString &text)
{
    const int row = currentRow();
    if (m_isShowing || row < 0)
        return;
    InvoiceBookingLine &line = m_lines->Line(row);
    const qint64 lineNo = row + 1;
    line.TravelTypeName = text;
    line.Selected = true;
    applyInvoicePayment(line, lineNo);
    const qint64 typeNo = travelTypeNumber(text);
    if (typeNo >= 0) {
        line.TravelTypeNo = typeNo;
        const QString vaviRezez = InvoiceSubmitTo::VaviRezezText();
        if (!line.IssuedThroughARC && SubmitToDefExist && m_context.TravelTypes) {
            cbSubmitTo->setCurrentIndex(
                cbSubmitTo->findText(m_context.TravelTypes->GetDefaultSubmitToForTravelType(typeNo)));
            if (cbSubmitTo->currentIndex() < 0) {
                SetShowAsPaid(false);
                line.ShowAsPaid.clear();
                line.SubmitTo.clear();
            } else {
                line.SubmitTo = cbSubmitTo->currentText();
                SetShowAsPaid(line.SubmitTo == vaviRezez);
            }
        } else {
            cbSubmitTo->setCurrentIndex(cbSubmitTo->findText(line.SubmitTo));
        }
        if (line.SubmitTo == vaviRezez && m_context.TravelTypes) {
            const bool paid = m_context.TravelTypes->GetVaviRezezPrintForTravelType(typeNo) == QLatin1String("Y");
            cbShowAsPaidSale->setChecked(paid);
            cbShowAsPaidRefund->setChecked(paid);
            line.ShowAsPaid = paid ? QStringLiteral("Y") : QStringLiteral("N");
        }
        ReRateAgentDefault(row);
    }
    m_lines->LineChanged(row);
    UpdateInvoiceTotals();
}

void TfmInvoice::ShowAsPaidClicked()
{
    const int row = currentRow();
    if (m_isShowing || row < 0)
        return;
    InvoiceBookingLine &line = m_lines->Line(row);
    line.ShowAsPaid = cbShowAsPaidSale->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    refreshPaymentState(line, row + 1);
    m_lines->LineChanged(row);
}

void TfmInvoice::refreshPaymentState(InvoiceBookingLine &line, qint64 lineNo)
{
    // A commission-tracking line not shown as paid carries no payment.
    if (line.SubmitTo == InvoiceSubmitTo::VaviRezezText() && line.ShowAsPaid == QLatin1String("N")) {
        m_selectPay->DeleteTPaymt(lineNo);
        setBookingPaymentCaption(Currency());
        return;
    }
    applyInvoicePayment(line, lineNo);
}

void TfmInvoice::PaymentFormChanged()
{
    const int form = cbPaymentForm->currentData().toInt();
    const bool card = form == TdmSelectPaymentClient::CreditCard || form == TdmSelectPaymentClient::CCMerchant
                      || form == TdmSelectPaymentClient::DebitCard;
    edCheckNumber->clear();
    cbCCNumber->clearEditText();
    edCheckNumber->setVisible(!card);
    cbCCNumber->setVisible(card);
    for (int row = 0; row < m_lines->rowCount(); ++row)
        ApplyInvoicePayment(row);
}

void TfmInvoice::ApplyInvoicePayment(int row)
{
    if (row < 0 || row >= m_lines->rowCount())
        return;
    applyInvoicePayment(m_lines->Line(row), row + 1);
    m_lines->LineChanged(row);
}

void TfmInvoice::applyInvoicePayment(InvoiceBookingLine &line, qint64 lineNo)
{
    const int form = cbPaymentForm->currentData().toInt();
    if ((!line.FollowsInvoicePayment && m_selectPay->BookingHasPaymt(lineNo)) || cbPaymentForm->currentIndex() <= 0)
        return;
    const QString number = edCheckNumber->isVisibleTo(this) ? edCheckNumber->text() : cbCCNumber->currentText();
    const Currency amount = line.SaleBase + line.SaleTax + line.SaleGST;
    // A line that already has a payment keeps it.
    if (m_selectPay->BookingHasPaymt(lineNo))
        return;
    if (!m_selectPay->DefaultTPaymt(lineNo, form, number, line.VendorCurrency, m_context.AgencyCurrency,
                                    dtIssueDate->date().startOfDay(), {}, amount, line.ConvRate, true,
                                    line.ForeignCurrency, {}))
        return;
    line.FollowsInvoicePayment = true;
    if (currentLine() == &line)
        setBookingPaymentCaption(amount);
}

void TfmInvoice::ConvRateChanged()
{
    const int row = currentRow();
    if (m_isShowing || row < 0)
        return;
    bool ok = false;
    const Currency rate = Currency::fromString(eConvRate->text().trimmed().remove(u','), &ok);
    // The rate is kept in ten-thousandths, which is how Currency holds a value of 1.0.
    if (!ok || rate == Currency()) {
        MessagePresenter::instance().showError(this, tr("Conversion Rate cannot be zero."));
        eConvRate->setFocus();
        return;
    }
    InvoiceBookingLine &line = m_lines->Line(row);
    line.ConvRate = rate.raw();
    m_selectPay->UpdateTPaymtConvRate(row + 1, line.ConvRate);
    m_lines->LineChanged(row);
    UpdateInvoiceTotals();
}
