/*
 * Lists invoices through the server's invoice query and makes bulk changes to their bookings. The
 * two public bulk methods differ in the column, the value and whether closed periods count; both
 * pass their lists to bookingRun. That method loads an invoice, changes its bookings and saves
 * before it goes on to another invoice. The invoice module behind it is made on first use and kept
 * for later runs.
 */
#include "features/query/client/tdmlocalinvoicequery.h"

#include "data/dataset/field.h"
#include "features/accounting/client/tdmlocalinvoice.h"
#include "features/accounting/server/accountingtables.h"
#include "features/query/server/tdmserverinvoicequery.h"
#include "platform/exception.h"
#include "util/iconfirm.h"

#include <QCoreApplication>

namespace {

/// Bulk changes ask nothing: what the editor would ask about is kept as it is.
class KeepAsIs final : public IConfirm
{
public:
    // Each question is answered with yes and error texts are not shown, so that a run over many
    // records doesn't stop at a dialog.
    bool askYesNo(const QString &) override { return true; }
    void showError(const QString &) override {}
};

KeepAsIs &keepAsIs()
{
    // One instance serves the whole program, so a reference to it stays valid for as long as an
    // invoice module may use it.
    static KeepAsIs answer;
    return answer;
}

const QString BookingGlobalModify = QStringLiteral("Booking Global Modify");

/// Keys, links, the agency and the pay statuses follow from other records; a bulk change leaves them alone.
void requireChangeableBookingColumn(const QString &name)
{
    const ColumnDecl *column = AccountingTables::Booking.find(name);
    // A name that the booking table doesn't declare is refused along with the protected kinds.
    // "PayStatus" is matched anywhere in the name and in any case, so new columns carrying it are
    // covered too.
    const bool refused = !column || column->kind == ColumnKind::Key || column->kind == ColumnKind::Link
        || column->kind == ColumnKind::Agency || name.contains(QLatin1String("PayStatus"), Qt::CaseInsensitive);
    if (refused)
        throw Exception(QCoreApplication::translate("TDMLocalInvoiceQuery",
                                                    "Field cannot be changed by global modify: %1")
                            .arg(name));
}

} // namespace

TDMLocalInvoiceQuery::TDMLocalInvoiceQuery(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseQuery(ParamDMAppServerClient)
{
}

TDMLocalInvoiceQuery::~TDMLocalInvoiceQuery() = default;

std::unique_ptr<TdmBaseDataSnap> TDMLocalInvoiceQuery::CreateLocalAppServer() const
{
    auto module = std::make_unique<TdmServerInvoiceQuery>();
    // The name is set explicitly because the module name and the C++ class name differ in case.
    module->SetName(ServerModuleName());
    return module;
}

void TDMLocalInvoiceQuery::RunResCardInvoices(qint64 ResCardNo)
{
    PrepareQuery();
    ParamByName(QStringLiteral("RESCARDNO")).setAsLargeInt(ResCardNo);
    RunQuery();
}

QDate TDMLocalInvoiceQuery::endOfPeriod(const QDate &given) const
{
    const QDate session = m_sessionEndOfPeriod ? m_sessionEndOfPeriod() : QDate();
    // Without a session date the given one is used, even if it is invalid too; the run then treats
    // no period as closed. With 31 March given and 30 April from the session, the result is 30
    // April.
    if (!session.isValid())
        return given;
    return given.isValid() && given > session ? given : session;
}

void TDMLocalInvoiceQuery::gmSimpleBooking(const QList<qint64> &InvoiceRecNoList,
                                           const QList<qint64> &BookingRecNoList, const ProgressProc &ProgressProcInv,
                                           const QString &FieldName, const QString &FieldValue)
{
    // Checked before the run starts, so a refused column leaves the invoices untouched.
    requireChangeableBookingColumn(FieldName);
    // The invalid date switches the closed-period test off, so there is nothing to count as
    // skipped.
    bookingRun(InvoiceRecNoList, BookingRecNoList, ProgressProcInv, FieldName, FieldValue, QDate(), nullptr);
}

void TDMLocalInvoiceQuery::gmTravelType(const QDate &EndOfPeriodDate, const QList<qint64> &InvoiceRecNoList,
                                        const QList<qint64> &BookingRecNoList, const ProgressProc &ProgressProcInv,
                                        qint64 TravelTypeNo, int &Skipped)
{
    // Has to be reset here because bookingRun only adds to it.
    Skipped = 0;
    bookingRun(InvoiceRecNoList, BookingRecNoList, ProgressProcInv, QStringLiteral("TravelType_LinkNo"),
               QVariant(TravelTypeNo), endOfPeriod(EndOfPeriodDate), &Skipped);
}

// Works on index pairs: booking i belongs to invoice i. Entries of one invoice should stand
// together, as a load happens at each change of invoice: 7, 7, 9 loads two invoices and saves each
// at most once, while 7, 9, 7 loads invoice 7 twice.
void TDMLocalInvoiceQuery::bookingRun(const QList<qint64> &InvoiceRecNoList, const QList<qint64> &BookingRecNoList,
                                      const ProgressProc &ProgressProcInv, const QString &fieldName,
                                      const QVariant &value, const QDate &closedUntil, int *skipped)
{
    m_gmCount = 0;
    if (!m_invoice)
        m_invoice = CreateClientDM<TDMLocalInvoice>(&DMAppServerClient(), keepAsIs());
    TDMLocalInvoice &invoice = *m_invoice;
    qint64 loaded = 0;
    bool changed = false;
    // Does nothing when no booking of the loaded invoice was changed, so skipped invoices aren't
    // written. An exception from ApplyUpdates ends the run; invoices saved before it stay saved.
    const auto save = [&] {
        if (!changed)
            return;
        invoice.PrepareAllCDSs();
        invoice.ApplyUpdates(BookingGlobalModify);
        changed = false;
    };
    bool cancel = false;
    // If the lists differ in length, the surplus entries of the longer one are ignored.
    const qsizetype count = std::min(InvoiceRecNoList.size(), BookingRecNoList.size());
    for (qsizetype i = 0; i < count && !cancel; ++i) {
        const qint64 invoiceNo = InvoiceRecNoList.at(i);
        if (invoiceNo != loaded) {
            // The previous invoice has to be saved before the module loads the next one in its
            // place.
            save();
            invoice.LoadInvoice(invoiceNo);
            loaded = invoiceNo;
        }
        int reason = 0;
        const QDate issued = invoice.GetMainQueryDataset().fieldByName(QStringLiteral("IssueDate")).asDateTime().date();
        // The last day of the period still counts as closed: with 31 March as the end, an invoice
        // of 31 March is skipped and one of 1 April is changed.
        if (closedUntil.isValid() && issued <= closedUntil) {
            reason = SkipClosedPeriod;
            if (skipped)
                ++*skipped;
        } else {
            DataSet &bookings = invoice.BookingCDS();
            if (bookings.locate(QStringLiteral("BookingNo"), {BookingRecNoList.at(i)})) {
                bookings.edit();
                Field &field = bookings.fieldByName(fieldName);
                // Text from the caller goes through setAsString, so that the field converts it to
                // its own type. A value that already has a type, such as the travel type key, is
                // set directly.
                if (value.typeId() == QMetaType::QString)
                    field.setAsString(value.toString());
                else
                    field.setValue(value);
                bookings.post();
                changed = true;
            }
        }
        // The callback gets the count before this record is added, so the first call reports 0. If
        // it sets cancel, this record still counts and the loop ends before the next.
        if (ProgressProcInv)
            ProgressProcInv(BookingRecNoList.at(i), m_gmCount, reason, cancel);
        ++m_gmCount;
    }
    // Saves the last invoice, which no change of invoice follows. This also runs after a cancel,
    // so the changes made up to then are kept.
    save();
}
