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
    cbInvoiceFormat->addItems({tr("Invoice Only"), tr("Itin/Invoice")});
    cbLanguage = new QComboBox(this);
    cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
    cbLanguage->addItems({tr("English"), tr("French"), tr("Spanish")});
    auto *layout = new QVBoxLayout(this);
    auto *lists = new QFormLayout;
    lists->addRow(tr("Invoice Format"), cbInvoiceFormat);
    lists->addRow(tr("Language"), cbLanguage);
    layout->addLayout(lists);

    auto box = [this, layout](const char *flag, bool TResInvSettings::*member, const QString &caption, bool checked,
                              QLayout *into = nullptr) {
        auto *check = new QCheckBox(caption, this);
        check->setObjectName(QStringLiteral("cb") + QLatin1String(flag));
        check->setChecked(checked);
        (into ? into : layout)->addWidget(check);
        m_flags.push_back({flag, member, check});
        return check;
    };
    cbPreviewBeforePrint = box("PreviewBeforePrint", &TResInvSettings::PreviewBeforePrint,
                               tr("Preview Invoice Before Printing"), true);
    cbPrintAllRes = box("PrintAllRes", &TResInvSettings::PrintAllRes, tr("Include Summary of All Reservations"), true);
    cbIncludeSPGraphics = box("IncludeSPGraphics", &TResInvSettings::IncludeSPGraphics,
                              tr("Include Service Provider Graphics"), true);
    cbHideResVenName = box("HideResVenName", &TResInvSettings::HideResVenName, tr("Hide Reservation Vendor Name"),
                           false);
    cbHideResTotals = box("HideResTotals", &TResInvSettings::HideResTotals,
                          tr("Hide Reservation Totals (Include Only Invoice Totals)"), false);
    cbPrintSFLineItem = box("PrintSFLineItem", &TResInvSettings::PrintSFLineItem,
                            tr("Print Service Fee as Invoice Total Line Item"), true);
    edSFLabel = new QLineEdit(this);
    edSFLabel->setObjectName(QStringLiteral("edSFLabel"));
    edSFLabel->setMaxLength(25);
    auto *label = new QFormLayout;
    label->addRow(tr("Service Fee Label"), edSFLabel);
    layout->addLayout(label);
    const std::pair<const char *, bool TResInvSettings::*> lineItems[] = {
        {"Air", &TResInvSettings::PrintAirLineItem},       {"Hotel", &TResInvSettings::PrintHotelLineItem},
        {"Car", &TResInvSettings::PrintCarLineItem},       {"Cruise", &TResInvSettings::PrintCruiseLineItem},
        {"Insurance", &TResInvSettings::PrintInsLineItem}, {"Miscellaneous", &TResInvSettings::PrintMiscLineItem},
        {"Rail", &TResInvSettings::PrintRailLineItem},     {"Tour", &TResInvSettings::PrintTourLineItem},
        {"Transportation", &TResInvSettings::PrintTransLineItem}};
    static const char *const lineItemFlags[] = {"PrintAirLineItem",  "PrintHotelLineItem", "PrintCarLineItem",
                                                "PrintCruiseLineItem", "PrintInsLineItem", "PrintMiscLineItem",
                                                "PrintRailLineItem", "PrintTourLineItem",  "PrintTransLineItem"};
    for (std::size_t i = 0; i < std::size(lineItems); ++i)
        box(lineItemFlags[i], lineItems[i].second,
            tr("Print %1 Reservation in Condensed Format").arg(tr(lineItems[i].first)), false);
    gbMultiCurrency = new QGroupBox(tr("Multi-Currency"), this);
    gbMultiCurrency->setObjectName(QStringLiteral("gbMultiCurrency"));
    auto *currencies = new QVBoxLayout(gbMultiCurrency);
    layout->addWidget(gbMultiCurrency);
    cbShowAgencyCurr = box("ShowAgencyCurr", &TResInvSettings::ShowAgencyCurr, tr("Show Agency Currency"), false,
                           currencies);
    cbShowVendorCurr = box("ShowVendorCurr", &TResInvSettings::ShowVendorCurr, tr("Show Vendor Currency"), false,
                           currencies);
    cbShowClientCurr = box("ShowClientCurr", &TResInvSettings::ShowClientCurr, tr("Show Client Currency"), false,
                           currencies);
    cbPreviewPrintInDefaultPDF = box("PreviewPrintInDefaultPDF", &TResInvSettings::PreviewPrintInDefaultPDF,
                                     tr("Preview and Print Invoices in PDF"), false);
    layout->addStretch();
}

QCheckBox *TfrResInvSettings::CheckFor(const char *flag) const
{
    for (const Flag &f : m_flags)
        if (qstrcmp(f.name, flag) == 0)
            return f.box;
    return nullptr;
}

void TfrResInvSettings::DoPrepareFrame()
{
    cbPrintAllRes->setVisible(!FInvSettings.IsReprint);
    gbMultiCurrency->setVisible(ShowMultiCurrency);
}

void TfrResInvSettings::LoadFrameFromData()
{
    LoadingScope loading(*this);
    cbInvoiceFormat->setCurrentIndex(FInvSettings.InvoiceOnly ? 0 : 1);
    cbLanguage->setCurrentIndex(FInvSettings.Language >= 1 && FInvSettings.Language <= 3 ? FInvSettings.Language - 1
                                                                                          : 0);
    for (const Flag &f : m_flags)
        f.box->setChecked(FInvSettings.*(f.member));
    edSFLabel->setText(FInvSettings.SFLabel);
}

void TfrResInvSettings::WriteFrameToData()
{
    FInvSettings.InvoiceOnly = cbInvoiceFormat->currentIndex() == 0;
    FInvSettings.Language = cbLanguage->currentIndex() + 1;
    for (const Flag &f : m_flags)
        FInvSettings.*(f.member) = f.box->isChecked();
    FInvSettings.SFLabel = edSFLabel->text();
}
