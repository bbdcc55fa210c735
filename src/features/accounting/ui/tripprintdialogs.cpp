/*
 * Implements the print dialogs for itinerary, trip proposal and trip statement on one shared frame
 * of buttons. Edit copies the caller's settings into FInvSettings, showEvent moves them into the
 * controls, and click handlers write changes straight back to that copy, which returns to the
 * caller on OK. The remarks button opens a settings window, made by the subclass through
 * makeSettings, on a further copy. Remarks and Sources must therefore be filled in before the
 * dialog is shown.
 */
#include "features/accounting/ui/tripprintdialogs.h"

#include "features/accounting/ui/tripdocumentsettings.h"
#include "features/rescards/client/rescardtripdocuments.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace {

// Sets the object name and returns the widget with its own type, so creation and naming fit in one
// assignment.
template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// --- the common part --------------------------------------------------------------------

TripPrintDialog::TripPrintDialog(const QString &objectName, const QString &title, const QString &remarksCaption,
                                 QWidget *parent)
    : TfmBaseDlg(parent, true)
{
    setObjectName(objectName);
    setWindowTitle(title);
    bRemarks = named(new QPushButton(remarksCaption, this), "bRemarks");
    bOk = named(new QPushButton(tr("OK"), this), "bOk");
    bOk->setDefault(true);
    bCancel = named(new QPushButton(tr("Cancel"), this), "bCancel");
    connect(bOk, &QPushButton::clicked, this, &TfmBaseDlg::OkClicked);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bRemarks, &QPushButton::clicked, this, [this] { bRemarksClick(); });
}

bool TripPrintDialog::Edit(TResInvSettings &settings)
{
    // Has to precede exec, since showEvent fills the controls from the loaded copy. After a cancel
    // the caller's settings are unchanged.
    LoadSetting(settings);
    if (exec() != QDialog::Accepted)
        return false;
    settings = FInvSettings;
    return true;
}

// Installs the dialog's top-level layout, so a subclass calls it once, at the point in its
// constructor where its content is complete.
void TripPrintDialog::layOut(QLayout *content)
{
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bRemarks);
    buttons->addStretch();
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(content);
    layout->addStretch();
    layout->addLayout(buttons);
}

void TripPrintDialog::bRemarksClick()
{
    // The window has this dialog as parent but is owned by the pointer; it is deleted when the
    // function ends instead of staying with the dialog.
    const std::unique_ptr<TripDocumentSettings> settings = makeSettings();
    settings->Remarks = Remarks;
    settings->InvSettings = FInvSettings;
    // The tree is built after the data is handed over and before the window is shown.
    settings->PrepareViewSettings();
    // Cancelling the window drops its copy. Accepted changes reach the caller only if this dialog
    // is then accepted too.
    if (settings->exec() == QDialog::Accepted)
        FInvSettings = settings->InvSettings;
}

// --- the format dialogs -----------------------------------------------------------------

TripFormatDialog::TripFormatDialog(const QString &objectName, const QString &title, const QString &remarksCaption,
                                   const QStringList &formats, int TResInvSettings::*defaultFormat, QWidget *parent)
    : TripPrintDialog(objectName, title, remarksCaption, parent)
    , m_formats(formats)
    , m_defaultFormat(defaultFormat)
{
    // Left empty here: the choices and the preselection are set in showEvent, once the settings
    // are known.
    cbSortBy = named(new QComboBox(this), "cbSortBy");
    cbIncRem = named(new QCheckBox(tr("Include Res Itin/Inv Remarks"), this), "cbIncRem");
    auto *form = new QFormLayout;
    form->addRow(tr("Format"), cbSortBy);
    form->addRow(cbIncRem);
    layOut(form);
    // The clicked signal comes from the user and not from setChecked, so filling the box in
    // showEvent does not write back.
    connect(cbIncRem, &QCheckBox::clicked, this, [this](bool checked) { FInvSettings.IncludeRemarks = checked; });
}

QString TripFormatDialog::Format() const
{
    return cbSortBy->currentText();
}

void TripFormatDialog::showEvent(QShowEvent *event)
{
    // Cleared first, so showing the dialog again does not list the formats twice.
    cbSortBy->clear();
    cbSortBy->addItems(m_formats);
    // The member pointer selects which settings field holds this document's default index. An
    // index outside the list falls back to the first format: with three formats, 2 picks the
    // third, while 3 or -1 picks the first.
    const int preselected = FInvSettings.*m_defaultFormat;
    cbSortBy->setCurrentIndex(preselected >= 0 && preselected < m_formats.size() ? preselected : 0);
    cbIncRem->setChecked(FInvSettings.IncludeRemarks);
    TripPrintDialog::showEvent(event);
}

// The stored default is a position in this list, so reordering the formats changes what saved
// settings select.
TfmPrintItininerary::TfmPrintItininerary(QWidget *parent)
    : TripFormatDialog(QStringLiteral("fmPrintItininerary"), tr("Print Itinerary"), tr("Branch/Profile Remarks"),
                       {TripDocumentFormats::ItineraryNoPricing, TripDocumentFormats::DayByDayDepartArrive,
                        TripDocumentFormats::DayByDayDepartOnly},
                       &TResInvSettings::DefaultItinFormat, parent)
{
}

std::unique_ptr<TripDocumentSettings> TfmPrintItininerary::makeSettings()
{
    return std::make_unique<TfmItinerarySettings>(Sources, this);
}

TfmPrintTripProposal::TfmPrintTripProposal(QWidget *parent)
    : TripFormatDialog(QStringLiteral("fmPrintTripProposal"), tr("Print Trip Proposal"), tr("Trip Proposal Format"),
                       {TripDocumentFormats::ClientQuote, TripDocumentFormats::ClientQuoteInvoiceStyle},
                       &TResInvSettings::DefaultPropFormat, parent)
{
}

std::unique_ptr<TripDocumentSettings> TfmPrintTripProposal::makeSettings()
{
    auto settings = std::make_unique<TfmTripProposalSettings>(Sources, this);
    // The position in the combo box is passed on, so the invoice style must stay second in the
    // list: index 1 is what makes the settings window offer its format page. It is read on each
    // click and follows the current choice.
    settings->TripProposalFormat = cbSortBy->currentIndex();
    return settings;
}

// --- the trip statement -----------------------------------------------------------------

TfmPrintTripStatement::TfmPrintTripStatement(const QStringList &groupNames, QWidget *parent)
    : TripPrintDialog(QStringLiteral("fmPrintTripStatement"), tr("Trip Statement"), tr("Branch/Profile Remarks"), parent)
{
    // The statement dialog names its OK button "bOK".
    bOk->setObjectName(QStringLiteral("bOK"));
    dtBalDue = named(new QDateEdit(QDate::currentDate(), this), "dtBalDue");

    dtBalDue->setCalendarPopup(true);
    cIncUnappBal = named(new QCheckBox(tr("Include Unapplied Balance"), this), "cIncUnappBal");
    cIncUnappVouch = named(new QCheckBox(tr("Include Unapplied Voucher Balance"), this), "cIncUnappVouch");
    lVoucherNo = named(new QLabel(tr("Voucher No:"), this), "lVoucherNo");
    eVoucherNo = named(new QLineEdit(this), "eVoucherNo");
    // A number without leading zeros.
    eVoucherNo->setValidator(new QIntValidator(1, std::numeric_limits<int>::max(), eVoucherNo));
    lGroupName = named(new QLabel(tr("Group Name:"), this), "lGroupName");
    eGroupName = named(new QComboBox(this), "eGroupName");
    eGroupName->setEditable(true);
    eGroupName->addItems(groupNames);
    // Starts with no group chosen; otherwise the first name would be taken as the user's choice.
    eGroupName->setCurrentIndex(-1);
    cListReceipts = named(new QCheckBox(tr("List Receipts for Unapplied Voucher Balance"), this), "cListReceipts");
    cListReceipts->setVisible(false);
    cIncSPDetails = named(new QCheckBox(tr("Include Reservation Details"), this), "cIncSPDetails");
    ckIncRemarks = named(new QCheckBox(tr("Include Itin/Invoice Remarks"), this), "ckIncRemarks");
    ckIncRemarks->setVisible(false);

    auto *form = new QFormLayout;
    form->addRow(tr("Balance Due Date:"), dtBalDue);
    form->addRow(cIncUnappBal);
    form->addRow(cIncUnappVouch);
    form->addRow(lVoucherNo, eVoucherNo);
    form->addRow(lGroupName, eGroupName);
    form->addRow(cListReceipts);
    form->addRow(cIncSPDetails);
    form->addRow(ckIncRemarks);
    layOut(form);

    // Turns typed group names into capitals. The textEdited signal is not sent for setText, so the
    // handler does not call itself, and text already in capitals is left alone, which keeps the
    // cursor in place.
    connect(eGroupName->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &typed) {
        if (typed != typed.toUpper())
            eGroupName->lineEdit()->setText(typed.toUpper());
    });
    connect(cIncUnappBal, &QCheckBox::clicked, this, [this](bool checked) { FInvSettings.IncludeBalance = checked; });
    connect(cIncSPDetails, &QCheckBox::clicked, this, [this](bool checked) { FInvSettings.IncludeResDetails = checked; });
    connect(cIncUnappVouch, &QCheckBox::clicked, this, [this] { cIncUnappVouchClick(); });
    connect(cListReceipts, &QCheckBox::clicked, this, [this] { cIncUnappVouchClick(); });
    // Puts the voucher controls into their disabled state from the start. It also sets
    // IncludeVoucher to false in the dialog's copy, which LoadSetting later overwrites.
    cIncUnappVouchClick();
}

void TfmPrintTripStatement::showEvent(QShowEvent *event)
{
    cIncUnappBal->setChecked(FInvSettings.IncludeBalance);
    cIncUnappVouch->setChecked(FInvSettings.IncludeVoucher);
    cIncSPDetails->setChecked(FInvSettings.IncludeResDetails);
    // Setting the check box in code sends no clicked signal, so the dependent controls have to be
    // updated by hand.
    cIncUnappVouchClick();
    TripPrintDialog::showEvent(event);
}

// Brings the voucher controls and the setting into line with the check box. It can run at any
// time, as it reads the box's present state and not the click.
void TfmPrintTripStatement::cIncUnappVouchClick()
{
    const bool voucher = cIncUnappVouch->isChecked();
    for (QWidget *part : {static_cast<QWidget *>(lVoucherNo), static_cast<QWidget *>(eVoucherNo),
                          static_cast<QWidget *>(lGroupName), static_cast<QWidget *>(eGroupName),
                          static_cast<QWidget *>(cListReceipts)})
        part->setEnabled(voucher);
    // A disabled box could still be checked, so it is cleared to keep the receipts choice from
    // outliving the voucher choice.
    if (!voucher)
        cListReceipts->setChecked(false);
    FInvSettings.IncludeVoucher = voucher;
}

std::unique_ptr<TripDocumentSettings> TfmPrintTripStatement::makeSettings()
{
    return std::make_unique<TfmTripStmtSettings>(Sources, this);
}
