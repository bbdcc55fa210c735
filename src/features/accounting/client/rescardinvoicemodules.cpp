/*
 * Answers a res card window's invoice questions by forwarding them to three client modules that
 * share one connection. The private accessors create a module when it is first needed and keep it
 * for the life of this object, so later calls work on the same module and its datasets. Replaying
 * the commission track is the exception, as it runs on a module made for that call.
 */
#include "features/accounting/client/rescardinvoicemodules.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "features/accounting/client/rescardcommissiontrack.h"
#include "features/accounting/client/tdmlocalinvoice.h"
#include "features/accounting/client/tdmlocalinvoicequery.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"

RescardInvoiceModules::RescardInvoiceModules(TDMAppServerClient *connection)
    : m_connection(connection)
{
}

// Defined here, where the module classes are complete: the header only declares them, and
// unique_ptr needs the full type to delete its object.
RescardInvoiceModules::~RescardInvoiceModules() = default;

TDMLocalInvoiceQuery &RescardInvoiceModules::listQuery()
{
    if (!m_list)
        m_list = CreateClientDM<TDMLocalInvoiceQuery>(m_connection);
    return *m_list;
}

TdmSelectInvoiceClient &RescardInvoiceModules::selections()
{
    if (!m_selections)
        m_selections = CreateClientDM<TdmSelectInvoiceClient>(m_connection);
    return *m_selections;
}

TDMLocalInvoice &RescardInvoiceModules::invoiceModule(IConfirm &confirm)
{
    if (!m_invoice)
        m_invoice = CreateClientDM<TDMLocalInvoice>(m_connection, confirm);
    return *m_invoice;
}

DataSet &RescardInvoiceModules::InvoiceList()
{
    return listQuery().MainCDS();
}

void RescardInvoiceModules::ReadInvoiceList(qint64 rescardNo)
{
    listQuery().RunResCardInvoices(rescardNo);
}

// Runs the selection again on each call. The returned dataset belongs to the selections module, so
// the reference must not outlive this object.
DataSet &RescardInvoiceModules::InvoicedBookings(qint64 rescardNo)
{
    selections().GetRescardInvTotal(rescardNo);
    return selections().GetMainQueryDataset();
}

Currency RescardInvoiceModules::ReservationInvoiceTotal(qint64 reservationNo, bool foreignCurrency)
{
    return selections().GetResvtnInvoiceTotal(reservationNo, foreignCurrency);
}

RescardInvoices::TrackingBooking RescardInvoiceModules::CommissionTrackingBooking(qint64 reservationNo,
                                                                                 qint64 totalAfterAdjust)
{
    // The call hands its results back through the four fields passed to it.
    TrackingBooking booking;
    selections().GetVaviRezezInvoice(reservationNo, totalAfterAdjust, booking.InvoiceNo, booking.BookingNo,
                                     booking.HasVendorPay, booking.HasMultipleBook);
    return booking;
}

void RescardInvoiceModules::CheckVoidInvoice(IConfirm &confirm, qint64 invoiceNo)
{
    invoiceModule(confirm).Check_VoidInvoice(invoiceNo);
}

void RescardInvoiceModules::VoidInvoice(IConfirm &confirm, qint64 invoiceNo, int trackVoid)
{
    invoiceModule(confirm).VoidInvoice(invoiceNo, trackVoid);
}

void RescardInvoiceModules::UnvoidInvoice(IConfirm &confirm, qint64 invoiceNo, const QString &invoiceType)
{
    invoiceModule(confirm).UnvoidInvoice(invoiceNo, invoiceType);
}

// The invoices loaded during the replay go into the local module, so whatever m_invoice holds is
// left alone. The module lives until Run has returned, as RescardCommissionTrack keeps only a
// reference to it.
QStringList RescardInvoiceModules::ReplayCommissionTrack(IConfirm &confirm, TdmRescardClient &rescard, bool usEdition)
{
    // A module of its own: the replay answers its questions with the window that saved.
    auto invoice = CreateClientDM<TDMLocalInvoice>(m_connection, confirm);
    return RescardCommissionTrack(rescard, *invoice, usEdition).Run();
}
