/*
 * Edits the amount rows of a reservation and keeps their totals. A row goes from the dataset into
 * the entry controls, where a change of base, tax, commission or a rate updates the values that
 * depend on it, and from there back into the dataset; a pass over the rows then renews the totals.
 * Amounts travel between edits and fields as Currency with four decimals, while quantities and
 * rates stay whole hundredths. The flag m_computing keeps the handlers from answering changes they
 * make themselves. The constructor builds the controls, and DoOnCreateFrame fills the lists before
 * it connects the handlers.
 */
#include "features/rescards/ui/tfrreservationdelvitemizeamount.h"

#include "data/itemizedamounts.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "ui/cdslistview.h"
#include "ui/comboboxfuncs.h"
#include "ui/hyperlabel.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "util/displaytexts.h"
#include "util/ksenvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace RescardAmountCols = RescardsTables::RescardAmountCols;

namespace {

// The user-defined lookup category of itemized amount descriptions.
constexpr qint64 DescriptionCategory = 21;
// Applied when the row is written, not while typing: longer remarks are cut to their first 500
// characters.
constexpr int RemarksMaxLength = 500;

// Callers pass 4 minus a number of decimals, so 2 decimals give 100 and 4 decimals give 1. An
// exponent of zero or less gives 1.
qint64 powerOfTen(int exponent)
{
    qint64 value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// Decimals a stored amount has beyond trailing zeros, at least two.
int decimalsOf(Currency amount)
{
    // The raw value counts ten-thousandths. 12.3450 is 123450: one zero is dropped, leaving three
    // decimals. 12.5000 is 125000: two zeros are dropped and the loop stops at two decimals
    // although another zero remains. Zero gives two.
    qint64 raw = amount.raw() < 0 ? -amount.raw() : amount.raw();
    int decimals = 4;
    while (decimals > 2 && raw % 10 == 0) {
        raw /= 10;
        --decimals;
    }
    return decimals;
}

// Digits typed after the decimal point.
int typedDecimals(const QString &text)
{
    // The point is that of the default locale. Counting stops at the first character that is not a
    // digit, so with a dot as the point "1.255" gives 3, "1." gives 0 and "7" gives 0.
    const QString point = QLocale().decimalPoint();
    const qsizetype at = text.indexOf(point);
    if (at < 0)
        return 0;
    int digits = 0;
    for (qsizetype i = at + point.size(); i < text.size() && text.at(i).isDigit(); ++i)
        ++digits;
    return digits;
}

/// An amount edit that keeps the decimals typed into it, two to four.
class ItemizedAmountEdit : public TDecimalEdit
{
public:
    using TDecimalEdit::TDecimalEdit;

    void ValidateText() override
    {
        // The precision is adapted before the base class validates the text, so that the third and
        // fourth decimals are already allowed for. With 2 decimals set, typing 1.255 raises them
        // to 3; typing 7 afterwards brings them back to 2.
        const int decimals = std::clamp(typedDecimals(text()), 2, 4);
        if (decimals != Decimals()) {
            // The text is taken before SetDecimals and put back after it, so the typed digits are
            // what gets validated, whatever that call does to the display. Signals are blocked
            // meanwhile so the swap is not reported as an edit.
            const QString typed = text();
            const QSignalBlocker quiet(this);
            SetDecimals(decimals);
            setText(typed);
        }
        TDecimalEdit::ValidateText();
    }
};

// The order matters: an option's number is its position here plus one, so inserting or reordering
// entries would change what an existing number selects.
const char *const PrintOptions[] = {
    "Print all Itemization Details", "Summarize By Traveler", "Summarize By Category/Traveler",
    "Summarize By Description/Traveler", "Do Not Print Itemization",
};

} // namespace

TfrReservationDELVItemizeAmount::TfrReservationDELVItemizeAmount(QWidget *parent)
    : TfrReservationDataEntryListView(parent)
{
    setObjectName(QStringLiteral("frReservationDELVItemizeAmount"));
    // The edits are created on pnlDataEntry, but adding them to the grid below makes the group box
    // their parent.
    auto decimalEdit = [this](const char *name, int decimals, bool keepsTypedDecimals = false) {
        TDecimalEdit *edit = keepsTypedDecimals ? new ItemizedAmountEdit(pnlDataEntry) : new TDecimalEdit(pnlDataEntry);
        edit->setObjectName(QLatin1String(name));
        edit->SetDecimals(decimals);
        edit->setAlignment(Qt::AlignRight);
        return edit;
    };
    auto readOnlyAmount = [](QWidget *parent, const char *name) {
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        // Computed fields take no focus, so tabbing through the entry passes them by.
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setAlignment(Qt::AlignRight);
        edit->setText(QStringLiteral("0.00"));
        return edit;
    };

    pnlPrintOption = new QWidget(pnlDataEntry);
    pnlPrintOption->setObjectName(QStringLiteral("pnlPrintOption"));
    cbPrintOption = new QComboBox(pnlPrintOption);
    cbPrintOption->setObjectName(QStringLiteral("cbPrintOption"));
    for (const char *option : PrintOptions)
        cbPrintOption->addItem(tr(option));

    auto *group = new QGroupBox(pnlDataEntry);
    group->setObjectName(QStringLiteral("RzGroupBox1"));
    cbPassengers = new TVlComboBox(group);
    cbPassengers->setObjectName(QStringLiteral("cbPassengers"));
    cbPassengers->setEditable(true);
    edQty = decimalEdit("edQty", 2);
    hlDescription = new THyperLabel(group);
    hlDescription->setObjectName(QStringLiteral("hlDescription"));
    hlDescription->setText(tr("Description"));
    cbDescription = new TVlComboBox(group);
    cbDescription->setObjectName(QStringLiteral("cbDescription"));
    cbDescription->setEditable(true);
    cbAddsub = new QComboBox(group);
    cbAddsub->setObjectName(QStringLiteral("cbAddsub"));
    cbAddsub->addItems({QStringLiteral("+"), QStringLiteral("-")});
    edBase = decimalEdit("edBase", 2, true);
    edTax = decimalEdit("edTax", 2, true);
    edComm = decimalEdit("edComm", 2, true);
    edTaxPercent = decimalEdit("edTaxPercent", 2);
    // A rate has to be able to stand blank, because edTaxValueChanged clears it once the tax is
    // typed by hand; the commission rate works the same way.
    edTaxPercent->SetAllowBlank(true);
    edCommPercent = decimalEdit("edCommPercent", 2);
    edCommPercent->SetAllowBlank(true);
    edTotalFare = readOnlyAmount(group, "edTotalFare");
    mRemarks = new QPlainTextEdit(group);
    mRemarks->setObjectName(QStringLiteral("mRemarks"));
    mRemarks->setMaximumHeight(48);
    cbTravelCategory = new QComboBox(group);
    cbTravelCategory->setObjectName(QStringLiteral("cbTravelCategory"));
    ckPrintOnInv = new QCheckBox(tr("Print on Invoice"), group);
    ckPrintOnInv->setObjectName(QStringLiteral("ckPrintOnInv"));

    cbPassengers->setMinimumWidth(160);
    cbDescription->setMinimumWidth(180);
    for (QWidget *edit : {static_cast<QWidget *>(edQty), static_cast<QWidget *>(edTaxPercent),
                          static_cast<QWidget *>(edCommPercent)})
        edit->setMinimumWidth(64);
    for (QWidget *edit : {static_cast<QWidget *>(edBase), static_cast<QWidget *>(edTax),
                          static_cast<QWidget *>(edComm), static_cast<QWidget *>(edTotalFare)})
        edit->setMinimumWidth(96);

    auto *printLine = new QHBoxLayout(pnlPrintOption);
    printLine->setContentsMargins(0, 0, 0, 0);
    printLine->addWidget(new QLabel(tr("Print Option"), pnlPrintOption));
    printLine->addWidget(cbPrintOption);
    printLine->addStretch();
    auto *grid = new QGridLayout(group);
    int column = 0;
    // Puts the caption in one row and its control in the row beneath, then moves the shared
    // `column` on by the span. That is why `column` is set back to 0 before each new pair of rows.
    // In the first pair Description spans columns 2 and 3, so +/- lands in column 4.
    auto labelled = [&](QWidget *caption, QWidget *control, int row, int span = 1) {
        grid->addWidget(caption, row, column);
        grid->addWidget(control, row + 1, column, 1, span);
        column += span;
    };
    labelled(new QLabel(tr("Traveler"), group), cbPassengers, 0);
    labelled(new QLabel(tr("Qty"), group), edQty, 0);
    labelled(hlDescription, cbDescription, 0, 2);
    labelled(new QLabel(tr("+/-"), group), cbAddsub, 0);
    column = 0;
    labelled(new QLabel(tr("Base"), group), edBase, 2);
    labelled(new QLabel(tr("Tax"), group), edTax, 2);
    labelled(new QLabel(tr("%"), group), edTaxPercent, 2);
    labelled(new QLabel(tr("Commission"), group), edComm, 2);
    labelled(new QLabel(tr("%"), group), edCommPercent, 2);
    labelled(new QLabel(tr("Total Fare"), group), edTotalFare, 2);
    column = 0;
    labelled(new QLabel(tr("Remarks"), group), mRemarks, 4, 3);
    labelled(new QLabel(tr("Travel Category"), group), cbTravelCategory, 4, 2);
    // After spans of 3 and 2, `column` is 5. The check box carries its own caption, so it goes
    // straight into row 5 beside the other controls.
    grid->addWidget(ckPrintOnInv, 5, column);
    auto *entry = new QVBoxLayout(pnlDataEntry);
    entry->setContentsMargins(0, 0, 0, 0);
    entry->addWidget(pnlPrintOption);
    entry->addWidget(group);

    pnlListViewBottom = new QWidget(this);
    pnlListViewBottom->setObjectName(QStringLiteral("pnlListViewBottom"));
    lTotal = new QLabel(tr("Totals:"), pnlListViewBottom);
    lTotal->setObjectName(QStringLiteral("lTotal"));
    edTotalBase = readOnlyAmount(pnlListViewBottom, "edTotalBase");
    edTotalTax = readOnlyAmount(pnlListViewBottom, "edTotalTax");
    edTotalComm = readOnlyAmount(pnlListViewBottom, "edTotalComm");
    edTotTotalFare = readOnlyAmount(pnlListViewBottom, "edTotTotalFare");
    auto *totals = new QHBoxLayout(pnlListViewBottom);
    totals->setContentsMargins(0, 4, 0, 0);
    totals->addWidget(lTotal);
    totals->addStretch();
    for (auto [caption, edit] : {std::pair{tr("Base"), edTotalBase}, std::pair{tr("Tax"), edTotalTax},
                                 std::pair{tr("Commission"), edTotalComm}, std::pair{tr("Total Fare"), edTotTotalFare}}) {
        totals->addWidget(new QLabel(caption, pnlListViewBottom));
        totals->addWidget(edit);
    }
    // Relies on the base class having given this frame a layout already; the totals panel is added
    // at its end.
    layout()->addWidget(pnlListViewBottom);

    // The row order is the user's own, changed with the arrows through DoMoveRecord, so sorting by
    // a column is switched off.
    listview->AllowSort = false;
    SetArrowsVisible(true);
    TCDSListColumns &columns = listview->DefinedColumns();
    columns.Add(tr("Qty"), RescardAmountCols::QTY).Alignment = Qt::AlignRight;
    columns.Add(tr("Traveler"), QStringLiteral("PASSENGER"));
    columns.Add(tr("Description"), RescardAmountCols::DESCRIPTION);
    columns.Add(tr("+/-"), RescardAmountCols::PLUSMINUS);
    columns.Add(tr("Base"), RescardAmountCols::BASE).Alignment = Qt::AlignRight;
    columns.Add(tr("Tax"), RescardAmountCols::TAX).Alignment = Qt::AlignRight;
    columns.Add(tr("Commission"), RescardAmountCols::COMMISSION).Alignment = Qt::AlignRight;
    columns.Add(tr("Remarks"), RescardAmountCols::REMARKS);
    columns.Add(tr("Travel Category"), RescardAmountCols::TRAVELCATEGORY_LINKNO);
    columns.Add(tr("Print On Invoice"), RescardAmountCols::PRINTREMONINV);
}

// The controls that belong to one row, as tinted by SetColors. The computed total fare and the
// print option, which applies to the whole reservation, are left out.
QList<QWidget *> TfrReservationDELVItemizeAmount::entryControls() const
{
    return {cbPassengers, edQty, cbDescription, cbAddsub, edBase, edTax, edComm, edTaxPercent, edCommPercent,
            mRemarks, cbTravelCategory, ckPrintOnInv};
}

void TfrReservationDELVItemizeAmount::DoOnCreateFrame(QWidget *sender)
{
    TfrReservationDataEntryListView::DoOnCreateFrame(sender);
    hlDescription->SetBufferID(int(DescriptionCategory));
    hlDescription->SetOnMasterReturn([this](THyperLabel *, QStringList &) { hlDescriptionReturn(); });
    loadDescriptions();
    loadTravelCategories();
    // The selections and the first totals are set before the handlers below are connected, so this
    // setup does not run them.
    cbPrintOption->setCurrentIndex(0);
    cbAddsub->setCurrentIndex(0);
    AfterDataEntryApplied();

    // The rates change the entry only through the amounts they recompute.
    for (QWidget *control : {static_cast<QWidget *>(cbPassengers), static_cast<QWidget *>(edQty),
                             static_cast<QWidget *>(cbDescription), static_cast<QWidget *>(cbAddsub),
                             static_cast<QWidget *>(edBase), static_cast<QWidget *>(edTax),
                             static_cast<QWidget *>(edComm), static_cast<QWidget *>(mRemarks),
                             static_cast<QWidget *>(cbTravelCategory), static_cast<QWidget *>(ckPrintOnInv)})
        watchForChanges(control);
    connect(edBase, &TBaseEdit::OnValueChanged, this, [this] { edBaseValueChanged(); });
    connect(edTax, &TBaseEdit::OnValueChanged, this, [this] { edTaxValueChanged(); });
    connect(edComm, &TBaseEdit::OnValueChanged, this, [this] { edCommValueChanged(); });
    connect(cbPrintOption, &QComboBox::currentIndexChanged, this, [this] { DoDataChange(); });
    // A rate is acted on when the focus leaves it, not at each keystroke, so a half-typed rate
    // does not overwrite the amount. eventFilter picks up the FocusOut.
    edTaxPercent->installEventFilter(this);
    edCommPercent->installEventFilter(this);
}

void TfrReservationDELVItemizeAmount::loadDescriptions()
{
    TfmReservation *form = ReservationForm();
    TdmKSPLookupItemsClient *items = form ? form->Context().lookupItems : nullptr;
    // Signals are blocked and the current text is put back at the end, so reloading the list
    // neither counts as an edit nor loses what was typed. The text is restored without a lookup
    // client too.
    const QSignalBlocker quiet(cbDescription);
    const QString text = cbDescription->currentText();
    if (items) {
        ComboBoxFuncs::LoadComboItems(cbDescription, items->ResItemAmtDescItemList().texts(),
                                      items->GetKSPLookupCatMaxLen(DescriptionCategory),
                                      items->GetKSPLookupCatIsFreeFlow(DescriptionCategory));
    }
    // Comes after the load, so that 100 characters is the limit set last, whatever length the
    // lookup category gave.
    cbDescription->lineEdit()->setMaxLength(100);
    cbDescription->setEditText(text);
}

void TfrReservationDELVItemizeAmount::loadTravelCategories()
{
    NumberedTextList categories;
    TfmReservation *form = ReservationForm();
    if (form && form->Context().globalSettings && form->Context().globalSettings->dmTravelType)
        form->Context().globalSettings->GetTravelCats(categories);
    // With no travel type module, or when it yields no categories, ten fixed categories from
    // Display_Travelcategory are offered instead.
    if (categories.isEmpty()) {
        for (int index = 0; index < 10; ++index) {
            const int category = Display_Travelcategory::TravelCategoryFromIndex(index);
            categories << NumberedText{Display_Travelcategory::TravelCategoryText(category), category};
        }
    }
    const QSignalBlocker quiet(cbTravelCategory);
    cbTravelCategory->clear();
    // The blank item must stay first and carry an invalid QVariant: item 0 stands for "no
    // category" when a row is read, listed or cleared, and WriteDataEntryToRecord stores null for
    // it.
    cbTravelCategory->addItem(QString(), QVariant());
    for (const NumberedText &category : std::as_const(categories))
        cbTravelCategory->addItem(category.text, category.number);
    cbTravelCategory->setCurrentIndex(0);
}

DataSet *TfrReservationDELVItemizeAmount::GetDataSet()
{
    TdmRescardClient *module = ResData();
    return module ? &module->cdsResvtnAmt() : nullptr;
}

void TfrReservationDELVItemizeAmount::InitSubjectArea(QString &singular, QString &plural)
{
    singular = tr("Amount");
    plural = tr("Itemize Amount");
}

void TfrReservationDELVItemizeAmount::GetColumnsRegKey(QString &key)
{
    TfmReservation *form = ReservationForm();
    key = form && form->Context().environment ? form->Context().environment->GetRESITEMAMOUNTREGKEY() : QString();
}

// ---------------------------------------------------------------------------
// Amounts

Currency TfrReservationDELVItemizeAmount::AmountOf(TDecimalEdit *edit)
{
    // The edit's value is a whole number counted in its last decimal place, and Currency counts
    // ten-thousandths. With 3 decimals 1.255 is held as 1255, and times 10 it gives raw 12550;
    // with 2 decimals 7.00 is held as 700, and times 100 it gives raw 70000.
    const qint64 value = edit->Value();
    return Currency::fromRaw(value * powerOfTen(4 - edit->Decimals()));
}

void TfrReservationDELVItemizeAmount::ShowAmount(TDecimalEdit *edit, Currency amount)
{
    // The reverse of AmountOf. The decimals are set before the value because the value is counted
    // in them: raw 12550 needs 3 decimals and is set as 1255. The division leaves no remainder,
    // since decimalsOf gives up a decimal only for a trailing zero.
    const int decimals = decimalsOf(amount);
    edit->SetDecimals(decimals);
    edit->SetValue(amount.raw() / powerOfTen(4 - decimals));
}

QString TfrReservationDELVItemizeAmount::AmountText(Currency amount)
{
    // Raw 12550 is formatted from 1255 with 3 decimals, raw 70000 from 700 with 2.
    const int decimals = decimalsOf(amount);
    return FormatScaled(amount.raw() / powerOfTen(4 - decimals), decimals);
}

Currency TfrReservationDELVItemizeAmount::rateOfBase(TDecimalEdit *rate) const
{
    // A rate of hundredths of a percent, rounded once from the exact product to the base's own decimals,
    // halves away from zero as the General tab rounds a rate's amount.
    const qint64 step = powerOfTen(4 - std::max(2, edBase->Decimals()));
    // The product is formed in 128 bits because two 64-bit factors may not fit in 64. Dividing by
    // 10000 takes off the hundredths of a percent, and `step` the decimals the base does not have.
    // A base of 10.50 at 8.25% is 105000 × 825 = 86625000; with step 100 the divisor is 1000000,
    // giving 86 and remainder 625000.
    const __int128 product = __int128(AmountOf(edBase).raw()) * rate->Value();
    const __int128 divisor = __int128(10000) * step;
    __int128 quotient = product / divisor;
    const __int128 remainder = product % divisor;
    // Integer division cuts toward zero and the remainder has the sign of the product, so its
    // absolute value is compared and the correction steps away from zero. The 86 above becomes 87,
    // or 0.87. An exact half also moves: 2.50 at 5% is 0.125 and gives 0.13, and -2.50 gives
    // -0.13.
    if (2 * (remainder < 0 ? -remainder : remainder) >= divisor)
        quotient += product < 0 ? -1 : 1;
    return Currency::fromRaw(qint64(quotient * step));
}

void TfrReservationDELVItemizeAmount::showTotalFare()
{
    // This is the fare of the row before quantity and sign, which count only in the totals below
    // the list. Commission is not part of it.
    edTotalFare->setText(AmountText(AmountOf(edBase) + AmountOf(edTax)));
}

void TfrReservationDELVItemizeAmount::edBaseValueChanged()
{
    if (m_computing)
        return;
    // ShowAmount changes edTax and edComm, whose own handlers would clear the very rates being
    // applied. While the flag is set they return at once.
    m_computing = true;
    // A base of zero leaves tax and commission as they stand, and so does a rate that is not above
    // zero. Amounts entered without a rate therefore survive a change of the base.
    if (AmountOf(edBase) != Currency()) {
        if (edTaxPercent->Value() > 0)
            ShowAmount(edTax, rateOfBase(edTaxPercent));
        if (edCommPercent->Value() > 0)
            ShowAmount(edComm, rateOfBase(edCommPercent));
    }
    showTotalFare();
    m_computing = false;
}

void TfrReservationDELVItemizeAmount::edTaxValueChanged()
{
    if (m_computing)
        return;
    m_computing = true;
    // A tax typed by hand no longer follows from the rate. The rate is cleared so that the next
    // change of the base does not replace the typed amount.
    edTaxPercent->clear();
    showTotalFare();
    m_computing = false;
}

void TfrReservationDELVItemizeAmount::edCommValueChanged()
{
    if (m_computing)
        return;
    m_computing = true;
    // Same rule as for the tax, but the total fare needs no update because commission does not
    // enter into it.
    edCommPercent->clear();
    m_computing = false;
}

void TfrReservationDELVItemizeAmount::edTaxPercentExit()
{
    // Without a positive rate the tax stays as it is. With one, the tax is computed again each
    // time the focus leaves the edit, whether or not the rate was altered, and a zero base gives a
    // zero tax here, unlike in edBaseValueChanged.
    if (m_computing || edTaxPercent->Value() <= 0)
        return;
    m_computing = true;
    ShowAmount(edTax, rateOfBase(edTaxPercent));
    showTotalFare();
    m_computing = false;
}

void TfrReservationDELVItemizeAmount::edCommPercentExit()
{
    if (m_computing || edCommPercent->Value() <= 0)
        return;
    m_computing = true;
    // The flag is set around this for the same reason as in the tax case: edCommValueChanged would
    // otherwise clear the rate just used.
    ShowAmount(edComm, rateOfBase(edCommPercent));
    m_computing = false;
}

void TfrReservationDELVItemizeAmount::hlDescriptionReturn()
{
    // The lookup list may have changed in the meantime, so it is read again; loadDescriptions
    // keeps the text already in the box.
    loadDescriptions();
    if (cbDescription->isEnabled())
        cbDescription->setFocus();
}

bool TfrReservationDELVItemizeAmount::eventFilter(QObject *watched, QEvent *event)
{
    // The filter only listens: the event goes on to the base class in either case, so the edits'
    // own handling of focus loss is not cut off here.
    if (event->type() == QEvent::FocusOut) {
        if (watched == edTaxPercent)
            edTaxPercentExit();
        else if (watched == edCommPercent)
            edCommPercentExit();
    }
    return TfrReservationDataEntryListView::eventFilter(watched, event);
}

// The rate is in hundredths of a percent, so 825 means 8.25%. It appears in the current entry at
// once, but the tax is not recomputed until the base changes or the rate edit loses focus;
// ClearFrame uses the stored value for each new entry.
void TfrReservationDELVItemizeAmount::SetDefaultTax(int rate)
{
    m_defaultTax = rate;
    edTaxPercent->SetValue(rate);
}

// Behaves as SetDefaultTax does, for the commission rate.
void TfrReservationDELVItemizeAmount::SetDefaultComm(int rate)
{
    m_defaultComm = rate;
    edCommPercent->SetValue(rate);
}

int TfrReservationDELVItemizeAmount::PrintOption() const
{
    return cbPrintOption->currentIndex() + 1;
}

void TfrReservationDELVItemizeAmount::SetPrintOption(int option)
{
    // A number outside the list is ignored and the selection stays. Once the frame has been
    // created, choosing a different option here also reports a data change, through the connection
    // made in DoOnCreateFrame.
    if (option >= 1 && option <= cbPrintOption->count())
        cbPrintOption->setCurrentIndex(option - 1);
}

// ---------------------------------------------------------------------------
// The entry and the rows

void TfrReservationDELVItemizeAmount::SetColors(const QColor &color)
{
    for (QWidget *control : entryControls()) {
        // The palette is copied and only its Base color replaced, so the control's other colors
        // are kept.
        QPalette palette = control->palette();
        palette.setColor(QPalette::Base, color);
        control->setPalette(palette);
    }
}

void TfrReservationDELVItemizeAmount::ClearFrame()
{
    TfrReservationDataEntryListView::ClearFrame();
    cbPassengers->setCurrentIndex(-1);
    cbPassengers->setEditText(QString());
    cbDescription->setCurrentIndex(-1);
    cbDescription->setEditText(QString());
    // Quantities are hundredths of a unit, so a new entry starts with 1.00.
    edQty->SetValue(100);
    cbAddsub->setCurrentIndex(0);
    for (TDecimalEdit *amount : {edBase, edTax, edComm})
        ShowAmount(amount, Currency());
    edTotalFare->setText(QStringLiteral("0.00"));
    // The default rates are set after the amounts have been zeroed. Resetting the tax or
    // commission can run its change handler, which clears the rate, so defaults set earlier could
    // be lost.
    edTaxPercent->SetValue(m_defaultTax);
    edCommPercent->SetValue(m_defaultComm);
    mRemarks->clear();
    cbTravelCategory->setCurrentIndex(0);
    ckPrintOnInv->setChecked(false);
    // The focus moves only when the window is on screen and the box can take it, so clearing the
    // entry during setup leaves the focus alone.
    if (window()->isVisible() && cbPassengers->isEnabled() && cbPassengers->isVisible())
        cbPassengers->setFocus();
}

void TfrReservationDELVItemizeAmount::ReadRecordToDataEntry()
{
    TfrReservationDataEntryListView::ReadRecordToDataEntry();
    // Reading a row needs a dataset, so the frame must stand below a reservation window that has
    // its res card module.
    DataSet &rows = *GetDataSet();
    const Field &category = rows.fieldByName(RescardsTables::RescardAmountCols::TRAVELCATEGORY_LINKNO);
    // findData gives -1 for a number that is not in the list; the max below turns that into item
    // 0, the blank one.
    const int item = category.isNull() ? 0 : cbTravelCategory->findData(category.asLargeInt());
    cbTravelCategory->setCurrentIndex(std::max(item, 0));
    ComboBoxFuncs::SelectComboItemByText(cbPassengers, rows.fieldByName(RescardsTables::RescardAmountCols::PASSENGER).asString(), true);
    ComboBoxFuncs::SelectComboItemByText(cbDescription, rows.fieldByName(RescardsTables::RescardAmountCols::DESCRIPTION).asString(),
                                         true);
    edQty->SetValue(rows.fieldByName(RescardsTables::RescardAmountCols::QTY).asLargeInt());
    // The field holds T for plus. Any other text, an empty one included, is shown as minus.
    cbAddsub->setCurrentIndex(rows.fieldByName(RescardsTables::RescardAmountCols::PLUSMINUS).asString() == QLatin1String("T") ? 0 : 1);
    // The base goes first: its handler may still compute tax and commission from the rates of the
    // row shown before, and the stored amounts set next replace those results.
    ShowAmount(edBase, rows.fieldByName(RescardsTables::RescardAmountCols::BASE).asAmount());
    ShowAmount(edTax, rows.fieldByName(RescardsTables::RescardAmountCols::TAX).asAmount());
    ShowAmount(edComm, rows.fieldByName(RescardsTables::RescardAmountCols::COMMISSION).asAmount());
    // The rates come last, because setting the tax or commission can clear them through the change
    // handlers.
    edTaxPercent->SetValue(rows.fieldByName(RescardsTables::RescardAmountCols::TAXPERCENT).asLargeInt());
    edCommPercent->SetValue(rows.fieldByName(RescardsTables::RescardAmountCols::COMMPERCENT).asLargeInt());
    showTotalFare();
    mRemarks->setPlainText(rows.fieldByName(RescardsTables::RescardAmountCols::REMARKS).asString());
    ckPrintOnInv->setChecked(rows.fieldByName(RescardsTables::RescardAmountCols::PRINTREMONINV).asString() == QLatin1String("Y"));
}

void TfrReservationDELVItemizeAmount::WriteDataEntryToRecord()
{
    DataSet &rows = *GetDataSet();
    Field &category = rows.fieldByName(RescardsTables::RescardAmountCols::TRAVELCATEGORY_LINKNO);
    const QVariant number = cbTravelCategory->currentData();
    // The blank item has no number and is stored as null, not as category 0.
    if (number.isValid())
        category.setAsLargeInt(number.toLongLong());
    else
        category.clear();
    rows.fieldByName(RescardsTables::RescardAmountCols::PASSENGER).setAsString(cbPassengers->currentText());
    rows.fieldByName(RescardsTables::RescardAmountCols::DESCRIPTION).setAsString(cbDescription->currentText());
    rows.fieldByName(RescardsTables::RescardAmountCols::QTY).setAsLargeInt(edQty->Value());
    // Index 1 is the minus sign and is stored as F; any other index is stored as T, matching the
    // test made when the row is read.
    rows.fieldByName(RescardsTables::RescardAmountCols::PLUSMINUS).setAsString(cbAddsub->currentIndex() == 1 ? QStringLiteral("F")
                                                                                            : QStringLiteral("T"));
    rows.fieldByName(RescardsTables::RescardAmountCols::BASE).setAsAmount(AmountOf(edBase));
    rows.fieldByName(RescardsTables::RescardAmountCols::TAX).setAsAmount(AmountOf(edTax));
    rows.fieldByName(RescardsTables::RescardAmountCols::COMMISSION).setAsAmount(AmountOf(edComm));
    rows.fieldByName(RescardsTables::RescardAmountCols::TAXPERCENT).setAsLargeInt(edTaxPercent->Value());
    rows.fieldByName(RescardsTables::RescardAmountCols::COMMPERCENT).setAsLargeInt(edCommPercent->Value());
    rows.fieldByName(RescardsTables::RescardAmountCols::REMARKS).setAsString(mRemarks->toPlainText().left(RemarksMaxLength));
    rows.fieldByName(RescardsTables::RescardAmountCols::PRINTREMONINV).setAsString(ckPrintOnInv->isChecked() ? QStringLiteral("Y")
                                                                                           : QStringLiteral("N"));
}

void TfrReservationDELVItemizeAmount::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = GetDataSet();
    // Gives an empty text while there is no open dataset and for a column index outside the list,
    // so the lookups below can rely on both.
    if (!rows || !rows->isActive() || columnIndex < 0 || columnIndex >= listview->QueryColFields().Count()) {
        text.clear();
        return;
    }
    // Names are compared in upper case, so it does not matter how the column's field name was
    // spelled.
    const QString name = listview->QueryColFields().Items(columnIndex).FieldName().toUpper();
    const Field &field = rows->fieldByName(name);
    if (name == QLatin1String("QTY") || name == QLatin1String("TAXPERCENT") || name == QLatin1String("COMMPERCENT"))
        GetAmountText(field, text);
    else if (name == QLatin1String("BASE") || name == QLatin1String("TAX") || name == QLatin1String("COMMISSION"))
        text = field.isNull() ? QString() : AmountText(field.asAmount());
    else if (name == QLatin1String("TRAVELCATEGORY_LINKNO")) {
        // Item 0 is the blank entry and -1 means null or not found. The test for item > 0 lists
        // all three cases as an empty text.
        const int item = field.isNull() ? -1 : cbTravelCategory->findData(field.asLargeInt());
        text = item > 0 ? cbTravelCategory->itemText(item) : QString();
    } else if (name == QLatin1String("PLUSMINUS"))
        text = field.asString() == QLatin1String("T") ? QStringLiteral("+") : QStringLiteral("-");
    else
        TfrReservationDataEntryListView::GetFieldText(columnIndex, text);
}

bool TfrReservationDELVItemizeAmount::DoMoveRecord(bool up)
{
    TfrReservationDataEntryListView::DoMoveRecord(up);
    TdmRescardClient *module = ResData();
    // The module does the actual move and its answer is returned. Only a move it reports as done
    // counts as a change of the data.
    if (!module || !module->MoveAmount(up))
        return false;
    DoDataChange();
    return true;
}

void TfrReservationDELVItemizeAmount::AfterDataEntryApplied()
{
    DataSet *rows = GetDataSet();
    // The reservation keeps amounts with four decimals.
    ItemizedSum base(4);
    ItemizedSum tax(4);
    ItemizedSum commission(4);
    if (rows && rows->isActive()) {
        // The loop below moves the dataset's own cursor, so the current row is remembered here and
        // restored afterwards.
        const Bookmark mark = rows->bookmark();
        // Controls are disabled only if no caller has done so already, and enabled again only in
        // that case, so a caller's own disabling stays in force after this method.
        const bool quiet = !rows->controlsDisabled();
        if (quiet)
            rows->disableControls();
        for (rows->first(); !rows->eof(); rows->next()) {
            // Each row counts with its quantity and sign: a base of 10.00 with a quantity of 150,
            // that is 1.50, adds 15.00 for a plus row and takes 15.00 off for a minus row.
            const qint64 qty = rows->fieldByName(RescardsTables::RescardAmountCols::QTY).asLargeInt();
            const bool plus = rows->fieldByName(RescardsTables::RescardAmountCols::PLUSMINUS).asString() == QLatin1String("T");
            const auto amount = [&](QStringView column) { return rows->fieldByName(column).asAmount().raw(); };
            base.add(amount(RescardAmountCols::BASE), qty, plus);
            tax.add(amount(RescardAmountCols::TAX), qty, plus);
            commission.add(amount(RescardAmountCols::COMMISSION), qty, plus);
        }
        // The bookmark is checked first, since an empty dataset may have no row to return to. This
        // happens before the controls are enabled, so they come back on the original row.
        if (rows->bookmarkValid(mark))
            rows->gotoBookmark(mark);
        if (quiet)
            rows->enableControls();
    }
    // The sums are turned into cents once, after the last row. Without an active dataset nothing
    // has been added and the totals are zero.
    m_totalBase = Currency::fromCents(base.cents());
    m_totalTax = Currency::fromCents(tax.cents());
    m_totalComm = Currency::fromCents(commission.cents());
    edTotalBase->setText(FormatScaled(m_totalBase.toCents(), 2));
    edTotalTax->setText(FormatScaled(m_totalTax.toCents(), 2));
    edTotalComm->setText(FormatScaled(m_totalComm.toCents(), 2));
    // Adds the two totals already rounded to cents, so the total fare matches the base and tax
    // figures shown beside it.
    edTotTotalFare->setText(FormatScaled((m_totalBase + m_totalTax).toCents(), 2));
}
