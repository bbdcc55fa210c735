/*
 * Builds the format pages for the invoice, itinerary, trip statement, receipt and trip proposal,
 * and ties their controls to the columns named in ItinInvDefaultsCols. A constructor creates the
 * controls, lays them out, binds them with bindFlag(), bindList() and bindText(), and ends its
 * setup with watchEdits(); moving bound values in and out is then left to TfrBaseBranchSetting.
 * Two pages add steps of their own: the invoice page converts its format list to a Y/N column by
 * hand, and the proposal page greys out its invoice-style controls according to the chosen format.
 * The condensed-format boxes on those two pages come from parallel arrays joined by index.
 */
#include "features/settings/ui/tfrbranchformatsettings.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/ui/branchsettingssources.h"
#include "ui/formbuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Cols = SettingsTables::ItinInvDefaultsCols;

namespace {

// Marked here for translation but translated later by settingTr(), since a static array is set up
// before a translator need be installed. The position ties a caption to CondensedNames and to both
// column arrays: index 6 is rail in all four. Adding, removing or moving an entry means doing the
// same in the other three arrays and adjusting the size of CondensedFormatBoxes.
const char *const CondensedCaptions[] = {
    QT_TRANSLATE_NOOP("TfrBaseBranchSetting", "Print Air Reservation in Condensed Format"),
    QT_TRANSLATE_NOOP("TfrBaseBranchSetting", "Print Hotel Reservation in Condensed Format"),
    QT_TRANSLATE_NOOP("TfrBaseBranchSetting", "Print Car Reservation in Condensed Format"),
    QT_TRANSLATE_NOOP("TfrBaseBranchSetting", "Print Cruise Reservation in Condensed Format"),
    QT_TRANSLATE_NOOP("TfrBaseBranchSetting", "Print Insurance Reservation in Condensed Format"),
    QT_TRANSLATE_NOOP("TfrBaseBranchSetting", "Print Miscellaneous Reservation in Condensed Format"),
    QT_TRANSLATE_NOOP("TfrBaseBranchSetting", "Print Rail Reservation in Condensed Format"),
    QT_TRANSLATE_NOOP("TfrBaseBranchSetting", "Print Tour Reservation in Condensed Format"),
    QT_TRANSLATE_NOOP("TfrBaseBranchSetting", "Print Transportation Reservation in Condensed Format"),
};
// Object names in the order of CondensedCaptions. Code or style sheets that look a box up by name
// need the exact spelling used here.
const char *const CondensedNames[] = {"ckPrintAirLineItem",   "ckPrintHotelLineItem", "ckPrintCarLineItem",
                                      "ckPrintCruiseLineItem", "ckPrintInsLineItem",   "ckPrintMiscLineItem",
                                      "ckPrinRailLineItem",    "ckPrintTourLineItem",  "ckPrintTransLineItem"};
// The invoice page binds box i to entry i, so a swapped pair would silently store one reservation
// type's choice under another.
const QStringView InvoiceCondensedColumns[] = {
    Cols::INVPRINTAIRASLINE, Cols::INVPRINTHOTELASLINE, Cols::INVPRINTCARASLINE,
    Cols::INVPRINTCRUISEASLINE, Cols::INVPRINTINSASLINE, Cols::INVPRINTMISCASLINE,
    Cols::INVPRINTRAILASLINE, Cols::INVPRINTTOURASLINE, Cols::INVPRINTTRANSASLINE};
// Same order as the invoice columns, but for the proposal page, which keeps its choices in the
// ITINPRINT... columns. The two pages therefore hold independent values for the same captions.
const QStringView ProposalCondensedColumns[] = {
    Cols::ITINPRINTAIRASLINE, Cols::ITINPRINTHOTELASLINE, Cols::ITINPRINTCARASLINE,
    Cols::ITINPRINTCRUISEASLINE, Cols::ITINPRINTINSASLINE, Cols::ITINPRINTMISCASLINE,
    Cols::ITINPRINTRAILASLINE, Cols::ITINPRINTTOURASLINE, Cols::ITINPRINTTRANSASLINE};

// The free functions here have no tr() of their own. The context string must match the one in the
// QT_TRANSLATE_NOOP entries, or the lookup finds no translation and returns the source text.
QString settingTr(const char *text)
{
    return QCoreApplication::translate("TfrBaseBranchSetting", text);
}

// The parent passed in owns the box; a box meant for a group must get the group as its parent, not
// the page.
QCheckBox *check(QWidget *parent, const char *name, const QString &caption)
{
    return Named(new QCheckBox(caption, parent), name);
}

/// The hidden "Use Global Settings" box: written back as it was loaded.
QCheckBox *useGlobalBox(QWidget *parent)
{
    QCheckBox *box = check(parent, "cbFormatUseGlobal", settingTr("Use Global Settings"));
    // An explicit hide() survives the page being shown, because Qt shows along with a parent only
    // those children that were not hidden explicitly.
    box->hide();
    return box;
}

// Fills the list at construction, before the pages connect or watch it, so the jump of the current
// index from -1 to 0 is not seen as a user's edit.
QComboBox *dropDown(QWidget *parent, const char *name, const QStringList &items)
{
    auto *list = Named(new QComboBox(parent), name);
    list->addItems(items);
    return list;
}

QLineEdit *feeLabelEdit(QWidget *parent)
{
    auto *edit = Named(new QLineEdit(parent), "edServFeeLabel");
    // The limit holds for setText() as well as for typing: a loaded label of 30 characters would
    // appear as its first 25.
    edit->setMaxLength(25);
    edit->setMaximumWidth(220);
    return edit;
}

// Relies on CondensedNames and CondensedCaptions having at least as many entries as the array type
// has slots, nine at present; the loop is bounded by the array type alone.
CondensedFormatBoxes condensedBoxes(QWidget *parent)
{
    CondensedFormatBoxes boxes{};
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = check(parent, CondensedNames[i], settingTr(CondensedCaptions[i]));
    return boxes;
}

/// A caption and a control side by side.
QHBoxLayout *labelled(QWidget *parent, const QString &caption, QWidget *control, QLabel **label = nullptr)
{
    // Created without a parent; the caller must hand the row to addLayout(), which takes ownership
    // of it. The label and the control belong to the given parent widget instead.
    auto *row = new QHBoxLayout;
    auto *text = new QLabel(caption, parent);
    text->setBuddy(control);
    row->addWidget(text);
    row->addWidget(control);
    // The stretch takes up the spare width, so the control stays next to its caption instead of
    // drifting to the right edge.
    row->addStretch();
    // Optional way out for the caption label, used by the proposal page, which has to enable and
    // disable the caption together with its edit.
    if (label)
        *label = text;
    return row;
}

// Adds the widgets from top to bottom in list order. Taking QWidget pointers lets a caller list
// its controls in braces without casts.
void addBoxes(QVBoxLayout *layout, std::initializer_list<QWidget *> boxes)
{
    for (QWidget *box : boxes)
        layout->addWidget(box);
}

} // namespace

TfrBranchInvSetting::TfrBranchInvSetting(QWidget *parent)
    : TfrBaseBranchSetting(parent)
{
    setObjectName(QStringLiteral("frBranchInvSetting"));
    cbFormatUseGlobal = useGlobalBox(this);
    // This list and cbLanguage stay empty until DoOnCreateFrame() fills them, so an index set
    // before that call would have no entry to select.
    cbDefInvFormat = Named(new QComboBox(this), "cbDefInvFormat");
    cbLanguage = Named(new QComboBox(this), "cbLanguage");
    ckPreviewInv = check(this, "ckPreviewInv", tr("Preview Invoice Before Printing"));
    cbIncUnInvBal = check(this, "cbIncUnInvBal", tr("Include Summary of All Reservations"));
    ckGraphics = check(this, "ckGraphics", tr("Include Service Provider Graphics"));
    ckHideVendorName = check(this, "ckHideVendorName", tr("Hide Reservation Vendor Name"));
    ckHideResTotal = check(this, "ckHideResTotal", tr("Hide Reservation Totals (Include Only Invoice Totals)"));
    ckServFeeAsLine = check(this, "ckServFeeAsLine", tr("Print Service Fee as Invoice Total Line Item"));
    edServFeeLabel = feeLabelEdit(this);
    condensed = condensedBoxes(this);
    // No parent is passed; adding the group to the page's layout further down makes the page its
    // parent. The three currency boxes are children of the group, so hiding it hides them too.
    gbMultiCurr = TitledGroup(tr("Multi-Currency"), QStringLiteral("gbMultiCurr"));
    ckShowAgencyCurr = check(gbMultiCurr, "ckShowAgencyCurr", tr("Show Agency Currency"));
    ckShowVenCurr = check(gbMultiCurr, "ckShowVenCurr", tr("Show Vendor Currency"));
    ckShowClientCurr = check(gbMultiCurr, "ckShowClientCurr", tr("Show Client Currency"));
    auto *currencies = new QHBoxLayout(gbMultiCurr);
    for (QCheckBox *box : {ckShowAgencyCurr, ckShowVenCurr, ckShowClientCurr})
        currencies->addWidget(box);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cbFormatUseGlobal);
    layout->addLayout(labelled(this, tr("Default Invoice Format"), cbDefInvFormat));
    layout->addLayout(labelled(this, tr("Language"), cbLanguage));
    addBoxes(layout, {ckPreviewInv, cbIncUnInvBal, ckGraphics, ckHideVendorName, ckHideResTotal, ckServFeeAsLine});
    layout->addLayout(labelled(this, tr("Service Fee Label"), edServFeeLabel));
    for (QCheckBox *box : condensed)
        layout->addWidget(box);
    layout->addWidget(gbMultiCurr);
    layout->addStretch();

    // cbDefInvFormat is missing from these bindings on purpose of its storage: its column holds Y
    // or N rather than a list value, so LoadFrameFromData() and WriteFrameToData() convert it.
    bindFlag(cbFormatUseGlobal, Cols::INVUSEGLOBALSETTINGS);
    bindList(cbLanguage, Cols::INVLANGUAGE);
    bindFlag(ckPreviewInv, Cols::INVPREVBEFOREPRINT);
    bindFlag(cbIncUnInvBal, Cols::INVINCLUDESUMM);
    bindFlag(ckGraphics, Cols::INVPRINTGRAPHICS);
    bindFlag(ckHideVendorName, Cols::INVHIDEVENNAME);
    bindFlag(ckHideResTotal, Cols::INVHIDERESTOTALS);
    bindFlag(ckServFeeAsLine, Cols::INVPRINTSFASLINE);
    bindText(edServFeeLabel, Cols::INVSERVICEFEELABEL);
    for (size_t i = 0; i < condensed.size(); ++i)
        bindFlag(condensed[i], InvoiceCondensedColumns[i]);
    bindFlag(ckShowAgencyCurr, Cols::INVSHOWAGENCYCURR);
    bindFlag(ckShowVenCurr, Cols::INVSHOWVENDORCURR);
    bindFlag(ckShowClientCurr, Cols::INVSHOWCLIENTCURR);
    watchEdits();
}

// Clears both lists before filling them, so a second call does not double the entries. Data has to
// be loaded after this step, because refilling puts both lists back on their first entry.
void TfrBranchInvSetting::DoOnCreateFrame(QWidget *form)
{
    TfrBaseBranchSetting::DoOnCreateFrame(form);
    // Clearing and refilling changes the current index; the blockers keep those changes from
    // reaching listeners as edits. They release the signals when the method returns.
    const QSignalBlocker quietFormat(cbDefInvFormat);
    const QSignalBlocker quietLanguage(cbLanguage);
    cbDefInvFormat->clear();
    // The order is part of the storage rule: index 0 is read and written as "Y" in
    // INVPRINTINVONLY, index 1 as "N".
    cbDefInvFormat->addItems({tr("Invoice Only"), tr("Itin/Invoice")});
    cbLanguage->clear();
    cbLanguage->addItems({tr("English"), tr("French"), tr("Spanish")});
    gbMultiCurr->setVisible(Sources().multiCurrency);
}

// The base class loads the bound controls first; the format list is then set from its Y/N column.
void TfrBranchInvSetting::LoadFrameFromData()
{
    TfrBaseBranchSetting::LoadFrameFromData();
    // The comparison is exact. "Y" selects index 0, while "N", an empty string or a lower-case "y"
    // selects index 1.
    const bool invoiceOnly = Settings().fieldByName(Cols::INVPRINTINVONLY).asString() == u"Y";
    cbDefInvFormat->setCurrentIndex(invoiceOnly ? 0 : 1);
}

// Reverses the mapping used on loading: index 0 gives "Y" and everything else "N", including -1
// for no selection. A column that was loaded as an empty string is thus written back as "N".
void TfrBranchInvSetting::WriteFrameToData()
{
    TfrBaseBranchSetting::WriteFrameToData();
    Settings().fieldByName(Cols::INVPRINTINVONLY).setAsString(cbDefInvFormat->currentIndex() == 0 ? QStringLiteral("Y")
                                                                                                 : QStringLiteral("N"));
}

// Needs no load or write override, because all of its controls are bound. Its format list has
// fixed entries and is filled right here, unlike the lists on the invoice page.
TfrBranchItinSetting::TfrBranchItinSetting(QWidget *parent)
    : TfrBaseBranchSetting(parent)
{
    setObjectName(QStringLiteral("frBranchItinSetting"));
    cbFormatUseGlobal = useGlobalBox(this);
    cbDefItinFormat = dropDown(this, "cbDefItinFormat",
                               {tr("Itinerary No Pricing"), tr("Day-by-day Sorted by Depart and Arrive"),
                                tr("Day-by-day Sorted by Depart Only")});
    ckIncItinInvRem = check(this, "ckIncItinInvRem", tr("Include Itin/Inv Remarks"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cbFormatUseGlobal);
    layout->addLayout(labelled(this, tr("Default Itinerary Format"), cbDefItinFormat));
    layout->addWidget(ckIncItinInvRem);
    layout->addStretch();
    bindFlag(cbFormatUseGlobal, Cols::ITINUSEGLOBALSETTINGS);
    bindList(cbDefItinFormat, Cols::ITINFORMAT);
    bindFlag(ckIncItinInvRem, Cols::ITININCREMARKS);
    watchEdits();
}

TfrBranchTripStmtSetting::TfrBranchTripStmtSetting(QWidget *parent)
    : TfrBaseBranchSetting(parent)
{
    setObjectName(QStringLiteral("frBranchTripStmtSetting"));
    cbFormatUseGlobal = useGlobalBox(this);
    cIncUnappBal = check(this, "cIncUnappBal", tr("Include Unapplied Balance"));
    cIncUnappVouch = check(this, "cIncUnappVouch", tr("Include Unapplied Voucher Balance"));
    cIncSPDetails = check(this, "cIncSPDetails", tr("Include Reservation Details"));
    cIncRemarks = check(this, "cIncRemarks", tr("Include Itin/Invoice Remarks"));
    // Hidden but still bound to TRIPSTMTINCREMARKS below, so the column keeps taking part in
    // loading and writing although the user cannot change it here.
    cIncRemarks->hide();
    auto *layout = new QVBoxLayout(this);
    addBoxes(layout, {cbFormatUseGlobal, cIncUnappBal, cIncUnappVouch, cIncSPDetails, cIncRemarks});
    layout->addStretch();
    bindFlag(cbFormatUseGlobal, Cols::TRIPSTMTUSEGLOBALSETTINGS);
    bindFlag(cIncUnappBal, Cols::TRIPSTMTINCUNAPPBAL);
    bindFlag(cIncUnappVouch, Cols::TRIPSTMTINCUNAPPVOUCH);
    bindFlag(cIncSPDetails, Cols::TRIPSTMTINCSPDETAILS);
    bindFlag(cIncRemarks, Cols::TRIPSTMTINCREMARKS);
    watchEdits();
}

// Follows the plain pattern of controls, layout, bindings and watchEdits(), with no behaviour
// beyond the base class.
TfrBranchRecptSetting::TfrBranchRecptSetting(QWidget *parent)
    : TfrBaseBranchSetting(parent)
{
    setObjectName(QStringLiteral("frBranchRecptSetting"));
    cbFormatUseGlobal = useGlobalBox(this);
    IncVoucher = check(this, "IncVoucher", tr("Include Remarks in Voucher Remarks"));
    IncPayment = check(this, "IncPayment", tr("Include Remarks in Payment Remarks"));
    auto *layout = new QVBoxLayout(this);
    addBoxes(layout, {cbFormatUseGlobal, IncVoucher, IncPayment});
    layout->addStretch();
    bindFlag(cbFormatUseGlobal, Cols::RCPTUSEGLOBALSETTINGS);
    bindFlag(IncVoucher, Cols::RCPTINCREMINVOUCH);
    bindFlag(IncPayment, Cols::RCPTINCREMINPAYMENT);
    watchEdits();
}

// Controls that depend on the invoice style live inside gbInvoiceStyle, the others directly on the
// page. All are bound alike, whether enabled or not.
TfrBranchPropSetting::TfrBranchPropSetting(QWidget *parent)
    : TfrBaseBranchSetting(parent)
{
    setObjectName(QStringLiteral("frBranchPropSetting"));
    cbFormatUseGlobal = useGlobalBox(this);
    cbDefItinFormat =
        dropDown(this, "cbDefItinFormat", {tr("Client Quote"), tr("Client Quote Invoice Style")});
    ckIncItinInvRem = check(this, "ckIncItinInvRem", tr("Include Itin/Inv Remarks"));
    gbInvoiceStyle = TitledGroup(tr("Client Quote Invoice Style Defaults "), QStringLiteral("gbInvoiceStyle"));
    ckGraphics = check(gbInvoiceStyle, "ckGraphics", tr("Include Service Provider Graphics"));
    ckHideVendorName = check(gbInvoiceStyle, "ckHideVendorName", tr("Hide Reservation Vendor Name"));
    ckHideResTotal = check(gbInvoiceStyle, "ckHideResTotal", tr("Hide Reservation Totals "));
    ckServFeeAsLine = check(gbInvoiceStyle, "ckServFeeAsLine", tr("Print Service Fee as Trip Total Line Item"));
    edServFeeLabel = feeLabelEdit(gbInvoiceStyle);
    condensed = condensedBoxes(gbInvoiceStyle);
    auto *style = new QVBoxLayout(gbInvoiceStyle);
    addBoxes(style, {ckGraphics, ckHideVendorName, ckHideResTotal, ckServFeeAsLine});
    // Also stores the caption in lbServFeeLabel, which EnableInvoiceStyleDefaults() dereferences;
    // without the last argument that pointer would stay null.
    style->addLayout(labelled(gbInvoiceStyle, tr("Service Fee Label"), edServFeeLabel, &lbServFeeLabel));
    for (QCheckBox *box : condensed)
        style->addWidget(box);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cbFormatUseGlobal);
    layout->addLayout(labelled(this, tr("Default Itinerary Format"), cbDefItinFormat));
    layout->addWidget(ckIncItinInvRem);
    layout->addWidget(gbInvoiceStyle);
    layout->addStretch();

    bindFlag(cbFormatUseGlobal, Cols::TRIPPROPUSEGLOBALSETTINGS);
    bindList(cbDefItinFormat, Cols::TRIPPROPFORMAT);
    bindFlag(ckIncItinInvRem, Cols::TRIPPROPREMARKS);
    // From here on the columns are the ITIN... ones, whereas the three controls above use
    // TRIPPROP... columns.
    bindFlag(ckGraphics, Cols::ITINPRINTGRAPHICS);
    bindFlag(ckHideVendorName, Cols::ITINHIDEVENNAME);
    bindFlag(ckHideResTotal, Cols::ITINHIDERESTOTALS);
    bindFlag(ckServFeeAsLine, Cols::ITINPRINTSFASLINE);
    bindText(edServFeeLabel, Cols::ITINSERVICEFEELABEL);
    for (size_t i = 0; i < condensed.size(); ++i)
        bindFlag(condensed[i], ProposalCondensedColumns[i]);
    watchEdits();
    // Connected last, when every control that formatChosen() touches exists and the list already
    // has its entries.
    connect(cbDefItinFormat, &QComboBox::currentIndexChanged, this, &TfrBranchPropSetting::formatChosen);
}

// Index 1 is "Client Quote Invoice Style", the second entry given to dropDown(); reordering the
// entries would enable the group for the wrong format. In read-only mode the enabled states are
// left as they are.
void TfrBranchPropSetting::formatChosen()
{
    if (!ReadOnlyMode())
        EnableInvoiceStyleDefaults(cbDefItinFormat->currentIndex() == 1);
}

void TfrBranchPropSetting::LoadFrameFromData()
{
    TfrBaseBranchSetting::LoadFrameFromData();
    // The explicit call is needed because currentIndexChanged is silent when the index stays the
    // same: loading format 0 into a list already on 0 would otherwise leave the controls in their
    // previous state.
    formatChosen();
}

// Switches the controls one by one, so the group box itself stays enabled. Disabling does not
// alter a value, which is why the settings survive a change of format and back.
void TfrBranchPropSetting::EnableInvoiceStyleDefaults(bool enabled)
{
    // The casts give the braced list a single element type; with mixed pointer types the range-for
    // could not deduce one.
    for (QWidget *control : {static_cast<QWidget *>(ckGraphics), static_cast<QWidget *>(ckHideVendorName),
                             static_cast<QWidget *>(ckHideResTotal), static_cast<QWidget *>(ckServFeeAsLine),
                             static_cast<QWidget *>(lbServFeeLabel), static_cast<QWidget *>(edServFeeLabel)})
        control->setEnabled(enabled);
    for (QCheckBox *box : condensed)
        box->setEnabled(enabled);
}
