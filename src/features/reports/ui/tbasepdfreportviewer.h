#pragma once

#include "features/reports/ui/tbasepdfviewer.h"

/**
 * The viewer of a report document: a right-hand group with Print (the print dialog), View ("View in
 * Word"), E-mail ("Merge To E-mail") and Attach ("Save as Res Card Attachment"). The opener supplies
 * what View, E-mail and Attach do; a button without an action stays disabled.
 */
class TBasePDFReportViewer : public TBasePDFViewer
{
    Q_OBJECT

public:
    explicit TBasePDFReportViewer(QWidget *parent = nullptr);

    /// Set before Preview: the actions of View, E-mail and Attach.
    std::function<void()> ViewAction;
    std::function<void()> EmailAction;
    std::function<void()> AttachAction;

    /// The document, with the buttons of the actions supplied so far.
    void Load(const QByteArray &pdf) override;

    QWidget *pnlRightButtons = nullptr;
    QToolButton *sbPrintInv = nullptr;
    QToolButton *sbView = nullptr;
    QToolButton *sbEmailInv = nullptr;
    QToolButton *sbAttach = nullptr;

    /// Enables View, E-mail and Attach as far as their actions are supplied (also done by Load and on showing).
    void EnableSuppliedActions();

protected:
    void showEvent(QShowEvent *event) override;
};
