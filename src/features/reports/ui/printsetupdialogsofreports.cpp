/*
 * Shows the print set-up dialog modally and turns it back into a plain choice of range and copies.
 * The dialog lives only as long as Show runs, so ChoiceOf has to be called on it from within the
 * printing callback.
 */
#include "features/reports/ui/printsetupdialogsofreports.h"

#include "features/reports/ui/tfmprintsetup.h"

#include <QRadioButton>
#include <QSpinBox>

void PrintSetupDialogsOfReports::Show(QWidget *parent, QPrinter &printer, int mode,
                                      const std::function<void(QObject *sender)> &onPrinting)
{
    TfmPrintSetup dialog(&printer, parent);
    dialog.SetMode(mode);
    dialog.SetOnPrinting(onPrinting);
    dialog.exec();
}

std::optional<PrintSetupDialogs::Choice> PrintSetupDialogsOfReports::ChoiceOf(const QObject *sender) const
{
    const auto *dialog = qobject_cast<const TfmPrintSetup *>(sender);
    if (!dialog)
        return std::nullopt;
    Choice choice;
    // With neither button checked the range keeps Choice's default; from and to are copied
    // whatever the range.
    if (dialog->rbPages->isChecked())
        choice.range = Choice::Range::Pages;
    else if (dialog->rbSelection->isChecked())
        choice.range = Choice::Range::Selection;
    choice.from = dialog->eFrom->value();
    choice.to = dialog->eTo->value();
    choice.copies = dialog->eCopies->value();
    return choice;
}
