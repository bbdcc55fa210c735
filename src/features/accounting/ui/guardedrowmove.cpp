/*
 * Decides whether a list's new current row may be shown, and moves the list back when the user
 * keeps the changes.
 */
#include "features/accounting/ui/guardedrowmove.h"

#include "ui/messagepresenter.h"

#include <QMessageBox>

bool AcceptRowMove(QWidget *parent, DataSet &rows, const Bookmark &shown, bool &guard, bool changed,
                   const QString &question)
{
    // Nothing is asked for an empty list, an unmoved row or the move back itself.
    if (guard || rows.isEmpty() || rows.bookmark() == shown)
        return false;
    if (!changed || MessagePresenter::instance().askYesNoCancel(parent, question) == QMessageBox::Yes)
        return true;
    guard = true;
    // When the shown row is gone the list stays put, yet the answer is still false.
    if (rows.bookmarkValid(shown))
        rows.gotoBookmark(shown);
    guard = false;
    return false;
}
