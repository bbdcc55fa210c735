#pragma once

#include <QtGlobal>

class DataSet;
class TMarketingList;

/**
 * The marketing filter's codes in a saved view's CONTROL rows, beside the
 * rows of the other controls (saveviewdatasetfuncs.h).
 */
namespace SaveViewDatasetFuncs {

/// One row per included or excluded code, "MARKETINGLIST.cat.position;state".
void SaveControlToView(const TMarketingList &list, DataSet &controls, qint64 dialogLinkNo, int controlId);
/// Reads the rows of the group (`groupNo` the marketing frame's base) and stops on the first row after them.
void LoadControlFromView(TMarketingList &list, DataSet &controls, int groupNo);

} // namespace SaveViewDatasetFuncs
