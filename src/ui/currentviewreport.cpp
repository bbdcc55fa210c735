/*
 * Holds the one report opener of the process behind an accessor; the pointer is null until an
 * opener is set.
 */
#include "ui/currentviewreport.h"

namespace {

CurrentViewReportOpener *&currentViewReportOpener()
{
    static CurrentViewReportOpener *opener = nullptr;
    return opener;
}

} // namespace

CurrentViewReportOpener *CurrentViewReportOpener::Instance()
{
    return currentViewReportOpener();
}

// Returns the opener replaced, so that a caller can put it back.
CurrentViewReportOpener *CurrentViewReportOpener::SetInstance(CurrentViewReportOpener *opener)
{
    CurrentViewReportOpener *previous = currentViewReportOpener();
    currentViewReportOpener() = opener;
    return previous;
}
