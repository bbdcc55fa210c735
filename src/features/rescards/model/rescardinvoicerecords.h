#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// The unsaved invoice data the invoice report hands to the print cache. Amounts are whole
// hundredths, keys 64-bit, conversion rates ten-thousandths (1 means that no conversion applies).

struct TResCardInvoiceAgent
{
    qint64 AgentNo = 0;
    QString Status;
    qint64 Amount = 0;
    QString Remarks;
};

struct TResCardInvoicePayment
{
    qint64 BookingNo = 0;
    qint64 PaymentAmount = 0;
    qint64 PaymentMethod = 0;
    QString CheckCCNo;
    QString CurrencyCode;
    qint64 ConvRate = 0;
};

struct TResCardInvoiceBooking
{
    qint64 ReservationNo = 0;
    QString StartTicketNo;
    QString EndTicketNo;
    QString InvoiceType;
    qint64 TravelType = 0;
    QString SubmitTo;
    QString VaviRezezCCNo;
    qint64 InvBaseAmount = 0;
    qint64 InvGSTAmount = 0;
    qint64 InvTaxAmount = 0;
    qint64 InvCommAmount = 0;
    QString CurrencyCode;
    qint64 ConversionRate = 1;
    QDate VendorDueDate;
    std::vector<TResCardInvoiceAgent> Agents;
    std::optional<TResCardInvoicePayment> Payment;
    QString ClientRemarks;
};

struct TResCardInvoiceRemark
{
    QString RemarkType;
    qint64 ProfileNo = 0;
    QString Remarks;
};

/// The header of a printed invoice and its invoice agent.
struct InvoicePrintHeader
{
    QDateTime IssueDate;
    QString InvoiceNumber;
    QString ItinInvRemarks;
    QString InvType;
    QString InvGroup;
    QString Misc1;
    QString AgentName;
    QString AgentAddress;
    QString AgentCity;
    QString AgentPhone;
    QString AgentFax;
    QString AgentEmail;
    QString AgentWeb;
};
