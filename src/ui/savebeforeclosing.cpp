/*
 * Turns the user's answer into one bool, true only when the window may close, running the matching
 * callback on the way.
 */
#include "ui/savebeforeclosing.h"

#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QMessageBox>

namespace SaveBeforeClosing {

bool Ask(QWidget *window, const std::function<bool()> &save, const std::function<bool()> &discard)
{
    const QMessageBox::StandardButton answer = MessagePresenter::instance().askYesNoCancel(
        window, LookupString(QStringLiteral("SAVECHANGESBEFORECLOSINGMSG"), QStringLiteral("Save changes before closing?")));
    switch (answer) {
    case QMessageBox::Yes:
        try {
            // A save that returns false without throwing also keeps the window open, with no
            // message from here.
            return save();
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(window, error.message());
            return false;
        }
    case QMessageBox::No:
        // Calling an empty std::function would throw, so it is tested first.
        return !discard || discard();
    default:
        return false;
    }
}

} // namespace SaveBeforeClosing
