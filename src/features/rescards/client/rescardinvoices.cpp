/*
 * Keeps one program-wide maker in a function-local static, which SetMaker swaps and Make calls,
 * answering null while it is empty.
 */
#include "features/rescards/client/rescardinvoices.h"

#include <utility>

RescardInvoices::Maker &RescardInvoices::installed()
{
    static Maker maker;
    return maker;
}

RescardInvoices::Maker RescardInvoices::SetMaker(Maker maker)
{
    return std::exchange(installed(), std::move(maker));
}

std::unique_ptr<RescardInvoices> RescardInvoices::Make(TDMAppServerClient *connection)
{
    const Maker &maker = installed();
    return maker ? maker(connection) : nullptr;
}
