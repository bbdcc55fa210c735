/*
 * Keeps one process-wide form factory in a function-local static; while it is empty, Available
 * answers false and Create returns null.
 */
#include "features/reports/client/reportemailform.h"

namespace ReportEmailForms {

namespace {

Factory &registered()
{
    static Factory factory;
    return factory;
}

} // namespace

void SetFactory(Factory factory)
{
    registered() = std::move(factory);
}

bool Available()
{
    return bool(registered());
}

std::unique_ptr<ReportEmailForm> Create()
{
    return registered() ? registered()() : nullptr;
}

} // namespace ReportEmailForms
