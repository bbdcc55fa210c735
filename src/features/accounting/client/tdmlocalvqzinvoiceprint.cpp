/*
 * Reads back-office invoices for a reprint and answers a JSON request with one invoice's PDF.
 * RunInvoice narrows the query to a single record through parameters set between PrepareQuery and
 * RunQuery. InvokeRESTMethod takes a separate path: it runs no query itself, but hands the invoice
 * number to the PDF printer registered in a file-wide pointer and returns the bytes as text.
 */
#include "features/accounting/client/tdmlocalvqzinvoiceprint.h"

#include "data/json/jsonutils.h"
#include "features/accounting/client/vqzinvoicepdfprinter.h"
#include "features/accounting/server/tdmservervqzinvoiceprint.h"
#include "platform/exception.h"

#include <QCoreApplication>

#include <optional>
#include <utility>

namespace {

// Not owned here: SetInstance hands back the former pointer so that a caller can restore it, and a
// registered printer must stay alive until it is replaced.
VQZInvoicePdfPrinter *registeredPrinter = nullptr;

/// Base64 in lines of 76 characters ended by CR LF, the last line without.
QString mimeBase64(const QByteArray &bytes)
{
    constexpr qsizetype LineLength = 76;
    const QByteArray text = bytes.toBase64();
    QString lines;
    // Reserves the text plus two characters per line break. 100 bytes give 136 Base64 characters,
    // so 136 + 136 / 76 * 2 = 138, which two lines fill exactly.
    lines.reserve(text.size() + text.size() / LineLength * 2);
    for (qsizetype at = 0; at < text.size(); at += LineLength) {
        if (at > 0)
            lines += QStringLiteral("\r\n");
        lines += QLatin1String(text.mid(at, LineLength));
    }
    return lines;
}

} // namespace

VQZInvoicePdfPrinter *VQZInvoicePdfPrinter::Instance()
{
    return registeredPrinter;
}

VQZInvoicePdfPrinter *VQZInvoicePdfPrinter::SetInstance(VQZInvoicePdfPrinter *printer)
{
    return std::exchange(registeredPrinter, printer);
}

TDMLocalVQZInvoicePrint::TDMLocalVQZInvoicePrint(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseDatasetReport(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalVQZInvoicePrint::CreateLocalAppServer() const
{
    auto module = std::make_unique<TdmServerVQZInvoicePrint>();
    module->SetName(ServerModuleName());
    return module;
}

void TDMLocalVQZInvoicePrint::PrepareQuery()
{
    TDMLocalBaseDatasetReport::PrepareQuery();
    ParamByName(QStringLiteral("logView")).setValue(true);
}

void TDMLocalVQZInvoicePrint::RunQuery()
{
    TDMLocalBaseDatasetReport::RunQuery();
    if (!MainCDS().isActive())
        return;
    // InvoiceNo settles the order of rows that share an InvoiceNumber.
    MainCDS().setIndexFieldNames(QStringLiteral("InvoiceNumber;InvoiceNo"));
    MainCDS().first();
}

void TDMLocalVQZInvoicePrint::RunInvoice(qint64 invoiceNo, const QString &udidList)
{
    PrepareQuery();
    // Equal bounds shrink the range to one record; they must be in place before RunQuery reads
    // them.
    ParamByName(QStringLiteral("InvoiceRecNoMin")).setValue(invoiceNo);
    ParamByName(QStringLiteral("InvoiceRecNoMax")).setValue(invoiceNo);
    if (!udidList.isEmpty())
        ParamByName(QStringLiteral("UDIDList")).setValue(udidList);
    RunQuery();
}

std::optional<JsonObject> TDMLocalVQZInvoicePrint::InvokeRESTMethod(const QString &MethodName,
                                                                    const JsonObject &RESTParams,
                                                                    QString &ResultParamName, bool &Handled,
                                                                    const QString &PathInfo)
{
    Q_UNUSED(ResultParamName);
    Q_UNUSED(PathInfo);
    Handled = MethodName.compare(QLatin1String(InvoicePrintRequest), Qt::CaseInsensitive) == 0;
    if (!Handled)
        return std::nullopt;
    qint64 invoiceNo = GetJSONPairValueAsInteger(RESTParams, QStringLiteral("invoiceNo"), true);
    if (invoiceNo == 0)
        invoiceNo = GetJSONPairValueAsInteger(RESTParams, QStringLiteral("defaultParam"), true);
    VQZInvoicePdfPrinter *printer = VQZInvoicePdfPrinter::Instance();
    // Handled is already true at this point, so a missing printer ends the request with an
    // exception and not as an unknown name.
    if (!printer)
        throw Exception(QCoreApplication::translate("TDMLocalVQZInvoicePrint", "The invoice document is not available."));
    JsonObject answer;
    answer.append(QStringLiteral("result"), mimeBase64(printer->InvoicePdf(&DMAppServerClient(), invoiceNo)));
    return answer;
}
