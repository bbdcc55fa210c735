#pragma once

#include <QtGlobal>

class DataSet;

/// The branch number and sort number a new branch of an agency takes.
struct NewBranchNumbers
{
    qint64 branchNo = 0;
    qint64 sortNo = 1;
};

/**
 * The numbers of a new branch from `branches`, the agency's branch rows
 * (BRANCHNO and SORTNO): the lowest branch number from 0 up that no row
 * holds, and one past the highest sort number (1 without one). Read through
 * cursors of their own: the dataset's cursor and index stay as they are.
 * Rows without a number hold none.
 */
NewBranchNumbers NextBranchNumbers(DataSet &branches);
