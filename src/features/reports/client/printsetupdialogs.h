#pragma once

#include "util/registeredservice.h"

#include <functional>
#include <optional>

class QObject;
class QPrinter;
class QWidget;

/**
 * The program's "Print" set-up dialog (printer, range and copies) as windows of other features
 * show it. The reports feature registers it; until it does, those windows cannot print.
 */
class PrintSetupDialogs : public RegisteredService<PrintSetupDialogs>
{
public:
    /// What the user chose in the dialog.
    struct Choice
    {
        enum class Range { All, Pages, Selection };
        Range range = Range::All;
        int from = 1;
        int to = 1;
        int copies = 1;
    };

    virtual ~PrintSetupDialogs() = default;
    /**
     * Shows the dialog modally over `printer` in `mode` (0 the report's printer, 1 the program's).
     * OK calls `onPrinting` with the dialog as its sender while the dialog is still open; the dialog
     * stays open when that throws, showing the error.
     */
    virtual void Show(QWidget *parent, QPrinter &printer, int mode, const std::function<void(QObject *sender)> &onPrinting) = 0;
    /// The choice of `sender` when it is such a dialog; none for any other sender.
    virtual std::optional<Choice> ChoiceOf(const QObject *sender) const = 0;
};
