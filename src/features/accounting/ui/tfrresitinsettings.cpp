/*
 * Builds the client quote style page, a single group of print options that edits some of the same
 * TResInvSettings members as the invoice format page. The constructor ties each flag box to its
 * member, and WriteFrameToData copies the boxes and the service fee label back into FInvSettings.
 */
#include "features/accounting/ui/tfrresitinsettings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TfrResItinSettings::TfrResItinSettings(QWidget *parent)
    : TfrBaseResSettings(parent)
{
    setObjectName(QStringLiteral("frResItinSettings"));
    // The trailing space is part of the translation key; removing it also needs the translations
    // updated, or the caption appears untranslated.
    gbInvoiceStyle = new QGroupBox(tr("Client Quote Invoice Style Defaults "), this);
    gbInvoiceStyle->setObjectName(QStringLiteral("gbInvoiceStyle"));
    auto *group = new QVBoxLayout(gbInvoiceStyle);
    cbIncludeSPGraphics = AddFlagBox(group, "IncludeSPGraphics", &TResInvSettings::IncludeSPGraphics,
                                     tr("Include Service Provider Graphics"), true);
    cbHideResVenName = AddFlagBox(group, "HideResVenName", &TResInvSettings::HideResVenName,
                                  tr("Hide Reservation Vendor Name"), false);
    cbHideResTotals = AddFlagBox(group, "HideResTotals", &TResInvSettings::HideResTotals,
                                 tr("Hide Reservation Totals "), false);
    cbPrintSFLineItem = AddFlagBox(group, "PrintSFLineItem", &TResInvSettings::PrintSFLineItem,
                                   tr("Print Service Fee as Trip Total Line Item"), true);
    edSFLabel = new QLineEdit(gbInvoiceStyle);
    edSFLabel->setObjectName(QStringLiteral("edSFLabel"));
    // Same limit as on the invoice format page, which edits the same SFLabel value.
    edSFLabel->setMaxLength(25);
    auto *label = new QFormLayout;
    label->addRow(tr("Service Fee Label"), edSFLabel);
    group->addLayout(label);
    AddCondensedLineItemBoxes(group);
    cbPreviewPrintInDefaultPDF = AddFlagBox(group, "PreviewPrintInDefaultPDF",
                                            &TResInvSettings::PreviewPrintInDefaultPDF,
                                            tr("Preview and Print Trip Proposals in PDF"), false);
    // The group box is the only widget in the page's own layout, and the stretch keeps it at the
    // top when the page is taller than its contents.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbInvoiceStyle);
    layout->addStretch();
}

void TfrResItinSettings::LoadFrameFromData()
{
    LoadingScope loading(*this);
    edSFLabel->setText(FInvSettings.SFLabel);
}

void TfrResItinSettings::WriteFrameToData()
{
    WriteFlagBoxes();
    // The label is not a flag box, so it is copied separately; an emptied field stores empty text.
    FInvSettings.SFLabel = edSFLabel->text();
}
