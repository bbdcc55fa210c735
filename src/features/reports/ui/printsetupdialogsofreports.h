#pragma once

#include "features/reports/client/printsetupdialogs.h"

/// The print set-up dialog the other features show: TfmPrintSetup.
class PrintSetupDialogsOfReports final : public PrintSetupDialogs
{
public:
    void Show(QWidget *parent, QPrinter &printer, int mode, const std::function<void(QObject *sender)> &onPrinting) override;
    std::optional<Choice> ChoiceOf(const QObject *sender) const override;
};
