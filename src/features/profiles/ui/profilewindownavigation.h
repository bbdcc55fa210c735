#pragma once

#include "data/dataset/bookmark.h"

#include <QtGlobal>

class DataSet;

class TfmProfileDSP;

/**
 * The navigation of a profile window through the rows of the profile
 * manager's result: First, Prior, Next and Last, the bookmark of the shown
 * row, and a profile open in another window.
 */
class ProfileWindowNavigation final
{
public:
    explicit ProfileWindowNavigation(TfmProfileDSP &window) : m_w(window) {}

    void FreeManagerBookmark();
    void GotoManagerBookmark();
    void LoadManagerRow();
    /// First, Prior, Next and Last through the manager's rows; `quickView` moves only over rows whose quick view the login may see.
    void NavigateFirst(bool quickView = false);
    void NavigateLast(bool quickView = false);
    void NavigateNext(bool quickView = false);
    void NavigatePrior(bool quickView = false);
    /**
     * Links the window to the profile manager's result set (nullptr unlinks):
     * the navigation buttons show exactly while one is linked, and the row
     * of the shown profile is remembered.
     */
    void SetProfManagerDataSet(DataSet *dataSet);
    void TakeManagerBookmark();
    /// "This Profile is already open.": the other window comes forward and this one closes.
    void alreadyOpen(qint64 profileNo);
    void navigate(int move, bool quickView);
    bool rowQualifies(bool quickView) const;

private:
    TfmProfileDSP &m_w;
    /// The manager's row of the shown profile, to come back to.
    Bookmark m_managerBookmark;
    bool m_hasManagerBookmark = false;
};
