/*
 * Builds the invoice format page and moves its values to and from FInvSettings. The constructor
 * creates the controls and ties each flag box to a TResInvSettings member, DoPrepareFrame hides
 * what does not apply, and the load and write methods mirror each other for the two lists, the
 * flags and the service fee label. FInvSettings.IsReprint and ShowMultiCurrency must be set before
 * DoPrepareFrame runs, since it reads them only then.
 */
#include "features/accounting/ui/tfrresinvsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TfrResInvSettings::TfrResInvSettings(QWidget *parent)
    : TfrBaseResSettings(parent)
{
    setObjectName(QStringLiteral("frResInvSettings"));
    cbInvoiceFormat = new QComboBox(this);
    cbInvoiceFormat->setObjectName(QStringLiteral("cbInvoiceFormat"));
    // The list positions carry meaning: loading and writing treat index 0 as InvoiceOnly, so the
    // order must not change.
    cbInvoiceFormat->addItems({tr("Invoice Only"), tr("Itin/Invoice")});
    cbLanguage = new QComboBox(this);
    cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
    // Positions 0 to 2 stand for the stored language numbers 1 to 3, so a new language belongs at
    // the end, with the range check in LoadFrameFromData widened to match.
    cbLanguage->addItems({tr("English"), tr("French"), tr("Spanish")});
    auto *layout = new QVBoxLayout(this);
    auto *lists = new QFormLayout;
    lists->addRow(tr("Invoice Format"), cbInvoiceFormat);
    lists->addRow(tr("Language"), cbLanguage);
    layout->addLayout(lists);

    cbPreviewBeforePrint = AddFlagBox(layout, "PreviewBeforePrint", &TResInvSettings::PreviewBeforePrint,
                                      tr("Preview Invoice Before Printing"), true);
    cbPrintAllRes = AddFlagBox(layout, "PrintAllRes", &TResInvSettings::PrintAllRes,
                               tr("Include Summary of All Reservations"), true);
    cbIncludeSPGraphics = AddFlagBox(layout, "IncludeSPGraphics", &TResInvSettings::IncludeSPGraphics,
                                     tr("Include Service Provider Graphics"), true);
    cbHideResVenName = AddFlagBox(layout, "HideResVenName", &TResInvSettings::HideResVenName,
                                  tr("Hide Reservation Vendor Name"), false);
    cbHideResTotals = AddFlagBox(layout, "HideResTotals", &TResInvSettings::HideResTotals,
                                 tr("Hide Reservation Totals (Include Only Invoice Totals)"), false);
    cbPrintSFLineItem = AddFlagBox(layout, "PrintSFLineItem", &TResInvSettings::PrintSFLineItem,
                                   tr("Print Service Fee as Invoice Total Line Item"), true);
    edSFLabel = new QLineEdit(this);
    edSFLabel->setObjectName(QStringLiteral("edSFLabel"));
    // QLineEdit cuts longer text to this length on setText as well as on typing, so a loaded label
    // of 30 characters is written back as 25.
    edSFLabel->setMaxLength(25);
    auto *label = new QFormLayout;
    label->addRow(tr("Service Fee Label"), edSFLabel);
    layout->addLayout(label);
    AddCondensedLineItemBoxes(layout);
    gbMultiCurrency = new QGroupBox(tr("Multi-Currency"), this);
    gbMultiCurrency->setObjectName(QStringLiteral("gbMultiCurrency"));
    // This layout is installed on the group box, so boxes placed in it become its children and
    // hiding the group hides all three currency boxes at once.
    auto *currencies = new QVBoxLayout(gbMultiCurrency);
    layout->addWidget(gbMultiCurrency);
    cbShowAgencyCurr = AddFlagBox(currencies, "ShowAgencyCurr", &TResInvSettings::ShowAgencyCurr,
                                  tr("Show Agency Currency"), false);
    cbShowVendorCurr = AddFlagBox(currencies, "ShowVendorCurr", &TResInvSettings::ShowVendorCurr,
                                  tr("Show Vendor Currency"), false);
    cbShowClientCurr = AddFlagBox(currencies, "ShowClientCurr", &TResInvSettings::ShowClientCurr,
                                  tr("Show Client Currency"), false);
    cbPreviewPrintInDefaultPDF = AddFlagBox(layout, "PreviewPrintInDefaultPDF",
                                            &TResInvSettings::PreviewPrintInDefaultPDF,
                                            tr("Preview and Print Invoices in PDF"), false);
    layout->addStretch();
}

void TfrResInvSettings::DoPrepareFrame()
{
    cbPrintAllRes->setVisible(!FInvSettings.IsReprint);
    gbMultiCurrency->setVisible(ShowMultiCurrency);
}

void TfrResInvSettings::LoadFrameFromData()
{
    // Lasts until the method returns, so every control change below happens inside the loading
    // scope. Keep it first.
    LoadingScope loading(*this);
    cbInvoiceFormat->setCurrentIndex(FInvSettings.InvoiceOnly ? 0 : 1);
    // A stored 3 selects index 2 (Spanish). A value outside 1 to 3, such as 0 or 7, selects
    // English and is then written back as 1.
    cbLanguage->setCurrentIndex(FInvSettings.Language >= 1 && FInvSettings.Language <= 3 ? FInvSettings.Language - 1
                                                                                          : 0);
    LoadFlagBoxes();
    edSFLabel->setText(FInvSettings.SFLabel);
}

// Replaces the stored values with what the controls hold; the language index is shifted back up by
// one, so index 1 (French) is stored as 2.
void TfrResInvSettings::WriteFrameToData()
{
    FInvSettings.InvoiceOnly = cbInvoiceFormat->currentIndex() == 0;
    FInvSettings.Language = cbLanguage->currentIndex() + 1;
    WriteFlagBoxes();
    FInvSettings.SFLabel = edSFLabel->text();
}
