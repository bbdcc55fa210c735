#pragma once

#include "benchreport.h"

/// The res card manager's list with its three totals, run in bench_profile_manager beside the profile manager.
namespace RescardTotals {

/// Seeds (or reuses) its own kept database and opens the module; throws when it cannot.
void prepare();
void printRatio(const BenchReport::RecordingReporter &reporter);
/// Closes the module and its session; call before the application object goes.
void release();

} // namespace RescardTotals
