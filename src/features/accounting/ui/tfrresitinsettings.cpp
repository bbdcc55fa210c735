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
    gbInvoiceStyle = new QGroupBox(tr("Client Quote Invoice Style Defaults "), this);
    gbInvoiceStyle->setObjectName(QStringLiteral("gbInvoiceStyle"));
    auto *group = new QVBoxLayout(gbInvoiceStyle);
    auto box = [this, group](const char *flag, bool TResInvSettings::*member, const QString &caption, bool checked) {
        auto *check = new QCheckBox(caption, gbInvoiceStyle);
        check->setObjectName(QStringLiteral("cb") + QLatin1String(flag));
        check->setChecked(checked);
        group->addWidget(check);
        m_flags.push_back({flag, member, check});
        return check;
    };
    cbIncludeSPGraphics = box("IncludeSPGraphics", &TResInvSettings::IncludeSPGraphics,
                              tr("Include Service Provider Graphics"), true);
    cbHideResVenName = box("HideResVenName", &TResInvSettings::HideResVenName, tr("Hide Reservation Vendor Name"),
                           false);
    cbHideResTotals = box("HideResTotals", &TResInvSettings::HideResTotals, tr("Hide Reservation Totals "), false);
    cbPrintSFLineItem = box("PrintSFLineItem", &TResInvSettings::PrintSFLineItem,
                            tr("Print Service Fee as Trip Total Line Item"), true);
    edSFLabel = new QLineEdit(gbInvoiceStyle);
    edSFLabel->setObjectName(QStringLiteral("edSFLabel"));
    edSFLabel->setMaxLength(25);
    auto *label = new QFormLayout;
    label->addRow(tr("Service Fee Label"), edSFLabel);
    group->addLayout(label);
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
    cbPreviewPrintInDefaultPDF = box("PreviewPrintInDefaultPDF", &TResInvSettings::PreviewPrintInDefaultPDF,
                                     tr("Preview and Print Trip Proposals in PDF"), false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbInvoiceStyle);
    layout->addStretch();
}

QCheckBox *TfrResItinSettings::CheckFor(const char *flag) const
{
    for (const Flag &f : m_flags)
        if (qstrcmp(f.name, flag) == 0)
            return f.box;
    return nullptr;
}

void TfrResItinSettings::LoadFrameFromData()
{
    LoadingScope loading(*this);
    edSFLabel->setText(FInvSettings.SFLabel);
}

void TfrResItinSettings::WriteFrameToData()
{
    for (const Flag &f : m_flags)
        FInvSettings.*(f.member) = f.box->isChecked();
    FInvSettings.SFLabel = edSFLabel->text();
}
