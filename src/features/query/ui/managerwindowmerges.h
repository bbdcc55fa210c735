#pragma once

#include "ui/activemanagerwindow.h"

class QString;
class TfmManager;

/**
 * The merges of the Query Manager window's active result: to labels, to
 * e-mail, to a document template and to a PNR. Each checks that the manager
 * and its level can be merged and that the result holds rows (or offers a
 * re-query in its dialog), then hands the result to the window the program
 * registered for that merge.
 */
class ManagerWindowMerges final
{
public:
    explicit ManagerWindowMerges(TfmManager &window) : m_window(window) {}

    void MergeTo(ActiveManagerWindow::MergeTarget target);
    void MergeToLabel();
    void MergeToEmail();
    void MergeToDocTemp();
    void MergeToPNR();
    /// Run of the label and letter dialogs: the active frame's merge re-query.
    void SetMergeToRequery();

private:
    /// The information that `what` is not part of this version.
    void showMergeUnavailable(const QString &what);

    TfmManager &m_window;
};
