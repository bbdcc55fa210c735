/*
 * Builds and runs a filter page for the general data of profiles: operator boxes with value
 * controls in two halves of a grid, copied to and from a TProfGenInfoTabBuffer2. buildControls
 * creates the widgets and notes in m_governed which value controls follow which operator box.
 * ApplyFilterType gives the boxes their data kinds for the chosen filter type; UpdateValueBoxes
 * and UpdateControlStates then bring the value controls into line with the operators. Bulk changes
 * such as loading and clearing run under a LoadingScope, and the operator and filter type handlers
 * return early while LoadingFrame is above zero. DoOnCreateFrame fills the choice lists, and the
 * link labels refresh them later.
 */
#include "features/profiles/ui/tfrl3proffiltergeninfo.h"

#include "features/query/ui/filtercontrols.h"
#include "features/query/ui/filtertabregistry.h"
#include "features/query/client/bufferobjs.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/profiles/model/profgeninfotabbuffer.h"
#include "ui/contentscrollarea.h"
#include "features/query/ui/filtervalueadapters.h"
#include "features/profiles/ui/geninfofilterlists.h"
#include "features/profiles/ui/geninfol3checklists.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/profiles/ui/tfrproffiltergeninfo.h"
#include "features/query/ui/uppercaseinput.h"
#include "client/groupnames.h"
#include "client/loginrights.h"
#include "client/lookupitemlists.h"
#include "client/profilepicklists.h"
#include "client/referencepicklists.h"
#include "client/tkscache.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"
#include "ui/opcombochecklist.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/lookuplist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Buffer ids of the hyperlink labels: the lists the owning form edits behind them.
constexpr int kGenInfoTitleLink = 1;
// buildControls stores these numbers in the labels and ReloadLinkedLists switches on them, so a
// new id also needs a case there.
constexpr int kGenInfoCityLink = 2;
constexpr int kGenInfoStateLink = 3;
constexpr int kGenInfoZipLink = 4;
constexpr int kGenInfoReferredByLink = 5;
constexpr int kGenInfoDateTypeLink = 6;

/// The twelve short month names of the locale in capitals.
QStringList genInfoL3MonthNames()
{
    QStringList names;
    // QLocale counts months from 1, the list from 0: index 0 is January and index 11 is December.
    // The season boxes use that index as it is, while the special date boxes put a blank entry in
    // front.
    for (int m = 1; m <= 12; ++m)
        names << QLocale().monthName(m, QLocale::ShortFormat).toUpper();
    return names;
}

// Turns the state of a check list box into plain data for the buffer: its mode and, in order, a
// text and a record number for each value. genInfoL3SetList is the way back.
TabValues::OpComboList genInfoL3ListOf(const TOpComboCheckList &box)
{
    TOpComboCheckObj values(QString(), 0);
    FilterValueAdapters::GetControlValues(values, box);
    TabValues::OpComboList list;
    list.mode = values.Mode();
    for (int i = 0; i < values.Count(); ++i)
        list.entries.append({values.GetComboText(i), values.GetRecNo(i)});
    return list;
}

void genInfoL3SetList(TOpComboCheckList &box, const TabValues::OpComboList &list)
{
    // Mode 1 is set on the box itself before the values arrive; other modes travel only inside the
    // values object.
    if (list.mode == 1)
        box.SetMode(TComboCheckMode::ccmCheckListComboBox);
    TOpComboCheckObj values(QString(), 0);
    values.SetMode(list.mode);
    for (const auto &entry : list.entries)
        values.Add(entry.text, entry.recNo);
    FilterValueAdapters::SetControlValues(values, box);
}

// Wraps plain texts, such as login and group names, as lookup entries. They have no record number,
// so each entry gets -1.
LookupList genInfoL3Lookup(const QStringList &texts)
{
    LookupList list;
    for (const QString &text : texts)
        list.add(text, -1);
    return list;
}

// Selects the first entry of a box that has no selection (index -1) and leaves an existing choice
// alone.
void genInfoL3SelectOpBlank(TFieldOpBox *box)
{
    if (box->currentIndex() < 0)
        box->setCurrentIndex(0);
}

} // namespace

// The widgets have to exist before SetEdition and ClearFrame touch them. The lists that depend on
// the cache are not filled here but in DoOnCreateFrame, so a newly constructed page has no titles,
// places or date types to choose from.
TfrL3ProfFilterGenInfo::TfrL3ProfFilterGenInfo(QWidget *parent) : TfrBaseL3Filter(parent)
{
    setObjectName(QStringLiteral("frL3ProfFilterGenInfo"));
    SetFrameGroupNo(GroupNo);
    buildControls();
    // The handlers are already connected at this point. The scope keeps the starting operators and
    // filter type from being taken for changes by the user.
    LoadingScope loading(*this);
    SetEdition(m_edition);
    ClearFrame();
}

// Creates the filter type row and a separator at the top and the grid of criteria in a scroll area
// below. The helpers share row and column, so the order of the place calls is the order on screen.
// A value control must be created before its operator box, because opBox stores the pointers at
// once.
void TfrL3ProfFilterGenInfo::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    lblMainFilterType = new QLabel(this);
    cbMainFilterType = new QComboBox(this);
    AddFilterTypeRow(*outer, lblMainFilterType, cbMainFilterType, QStringLiteral("Profile"));
    Bevel6 = new QFrame(this);
    Bevel6->setFrameShape(QFrame::HLine);
    outer->addWidget(Bevel6);
    auto *scroll = new ContentScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll, 1);
    pnGenInfo = new QWidget(scroll);
    pnGenInfo->setObjectName(QStringLiteral("pnGenInfo"));
    scroll->setWidget(pnGenInfo);
    auto *grid = new QGridLayout(pnGenInfo);
    QWidget *page = pnGenInfo;
    int row = 0;
    int column = 0;
    const FilterControls make(*this, page);

    // Creates an operator box and enters it in two tables: m_opBoxes, for loops over the boxes
    // alone, and m_governed, with the value controls that follow its operator. A box with an empty
    // list stays out of the common handling of value controls.
    const auto opBox = [&](const char *name, QList<QWidget *> governed) {
        auto *box = new TFieldOpBox(page);
        box->setObjectName(QLatin1String(name));
        m_opBoxes << box;
        m_governed.append({box, governed});
        // A change by the user updates the lists this box governs and then the states of the whole
        // page. Nothing happens while loading, so code that sets operators under a LoadingScope
        // has to call UpdateValueBoxes and UpdateControlStates itself, as LoadFromBuffer and
        // ClearFrame do.
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] {
            if (LoadingFrame() > 0)
                return;
            MarkFilterChanged();
            // The controls are looked up by the box pointer and not captured, so m_governed
            // remains the one record of which controls belong together.
            for (const auto &[owner, controls] : std::as_const(m_governed))
                if (owner == box)
                    for (QWidget *control : controls)
                        if (auto *list = qobject_cast<TOpComboCheckList *>(control))
                            UpdateValueBoxForOp(box, list);
            UpdateControlStates();
        });
        return box;
    };
    // Creates a label that leads to the list behind a criterion. When the label reports back, its
    // buffer id tells ReloadLinkedLists which choices to fill again.
    const auto link = [&](const QString &caption, int bufferId) {
        auto *l = new THyperLabel(page);
        l->setText(caption);
        l->SetBufferID(bufferId);
        l->SetOnMasterReturn([this](THyperLabel *sender, QStringList &) { ReloadLinkedLists(sender); });
        return l;
    };
    // One row of the grid's left (column 0) or right (column 1) half: label, operator box, values.
    const auto place = [&](QWidget *label, TFieldOpBox *box, QList<QWidget *> values) {
        // Each half takes three grid columns. The left half uses 0 to 2; for the right half the
        // label goes to 1 * 3 = 3, the operator to 4 and the values to 5.
        if (label)
            grid->addWidget(label, row, column * 3);
        if (box)
            grid->addWidget(box, row, column * 3 + 1);
        // The values share one horizontal layout inside a single cell, so a range with its "to"
        // label needs no further grid columns. The row advances even when there are no values,
        // which lets a label stand alone as a heading.
        auto *line = new QHBoxLayout;
        for (QWidget *w : values)
            line->addWidget(w);
        grid->addLayout(line, row, column * 3 + 2);
        ++row;
    };
    const auto label = [&](const QString &caption) { return new QLabel(caption, page); };

    // Left half: who the profile is and where.
    ccProfileType = make.checkList("ccProfileType");
    // The order of the captions matters: RestrictToClientTypes keeps the first two by position.
    ccProfileType->SetItems(TfrProfFilterGenInfo::ProfileTypeCaptions());
    place(label(tr("Profile Type")), nullptr, {ccProfileType});
    neProfNoFrom = make.number("neProfNoFrom");
    neProfNoTo = make.number("neProfNoTo");
    place(label(tr("Profile No.")), nullptr, {neProfNoFrom, label(tr("to")), neProfNoTo});
    edProfileName = make.edit("edProfileName", 150);
    fbProfileName = opBox("fbProfileName", {edProfileName});
    place(label(tr("Profile Name")), fbProfileName, {edProfileName});
    edLastName = make.edit("edLastName", 50);
    fbLastName = opBox("fbLastName", {edLastName});
    place(label(tr("Last Name")), fbLastName, {edLastName});
    edFirstName = make.edit("edFirstName", 50);
    fbFirstName = opBox("fbFirstName", {edFirstName});
    place(label(tr("First Name")), fbFirstName, {edFirstName});
    edMiddleInit = make.edit("edMiddleInit", 50);
    fbMiddleInit = opBox("fbMiddleInit", {edMiddleInit});
    place(label(tr("Middle Name")), fbMiddleInit, {edMiddleInit});
    hlTitle = link(tr("Courtesy Title"), kGenInfoTitleLink);
    cbCourtesyTitle = make.valueList("cbCourtesyTitle");
    fbCourtesyTitle = opBox("fbCourtesyTitle", {cbCourtesyTitle});
    place(hlTitle, fbCourtesyTitle, {cbCourtesyTitle});
    edAddlName = make.edit("edAddlName");
    fbAddlName = opBox("fbAddlName", {edAddlName});
    place(label(tr("Additional Name")), fbAddlName, {edAddlName});
    lbProfileID = label(tr("Membership ID"));
    edProfileID = make.edit("edProfileID", 0, true);
    fbProfileID = opBox("fbProfileID", {edProfileID});
    place(lbProfileID, fbProfileID, {edProfileID});

    chPrimary = make.check("chPrimary", tr("Primary Address"));
    chBillTo = make.check("chBillTo", tr("Bill To Address"));
    chShipTo = make.check("chShipTo", tr("Ship To Address"));
    chAlternateAddr = make.check("chAlternateAddr", tr("Alternate Address"));
    place(nullptr, nullptr, {chPrimary, chBillTo, chShipTo, chAlternateAddr});
    chSecondAddr = make.check("chSecondAddr", tr("Second Address"));
    // Unlike the special date months further down, these two lists have no blank entry. A season
    // that is switched off is therefore shown as the whole year, index 0 to index 11.
    cbFromMonth = make.dropDown("cbFromMonth", genInfoL3MonthNames());
    cbToMonth = make.dropDown("cbToMonth", genInfoL3MonthNames());
    place(nullptr, nullptr, {chSecondAddr, label(tr("From")), cbFromMonth, label(tr("to")), cbToMonth});
    // The signal comes only when the state really changes. ClearFrame and LoadFromBuffer therefore
    // call updateSecondAddrMonths themselves after setting the check box, which may already have
    // had the wanted state.
    connect(chSecondAddr, &QCheckBox::toggled, this, [this] { updateSecondAddrMonths(); });
    // The index is what gets saved: 0 includes, 1 excludes. ApplyFilterType disables the box and
    // puts it back to 0 for filter type 2.
    cbAddrOp = make.dropDown("cbAddrOp", {tr("Address Type Includes (Any)"), tr("Address Type Excludes (All)")});
    place(nullptr, nullptr, {cbAddrOp});
    edAddress1 = make.edit("edAddress1");
    fbAddress1 = opBox("fbAddress1", {edAddress1});
    place(label(tr("Address Line 1")), fbAddress1, {edAddress1});
    edAddress2 = make.edit("edAddress2");
    fbAddress2 = opBox("fbAddress2", {edAddress2});
    place(label(tr("Address Line 2")), fbAddress2, {edAddress2});
    edAptSuite = make.edit("edAptSuite");
    fbAptSuite = opBox("fbAptSuite", {edAptSuite});
    place(label(tr("Apt/Suite")), fbAptSuite, {edAptSuite});
    hlZipCode = link(tr("Zip Code"), kGenInfoZipLink);
    edZip = make.valueList("edZip", false, true);
    // Kept as a member, unlike the other "to" labels, because updateZipToVisibility hides it
    // together with edZipTo.
    lbZipTo = label(tr("to"));
    edZipTo = make.valueList("edZipTo", false, true);
    fbZip = opBox("fbZip", {edZip, edZipTo});
    place(hlZipCode, fbZip, {edZip, lbZipTo, edZipTo});
    hlCity = link(tr("City"), kGenInfoCityLink);
    edCity = make.valueList("edCity");
    fbCity = opBox("fbCity", {edCity});
    place(hlCity, fbCity, {edCity});
    hlState = link(tr("State"), kGenInfoStateLink);
    edState = make.valueList("edState", false, true, 30);
    fbState = opBox("fbState", {edState});
    place(hlState, fbState, {edState});
    edCountry = make.edit("edCountry");
    fbCountry = opBox("fbCountry", {edCountry});
    place(label(tr("Country")), fbCountry, {edCountry});
    cbAddrMarkPermit = make.dropDown("cbAddrMarkPermit", {QString(), tr("Yes (checked)"), tr("No (not checked)")});
    chAddrInvalid = make.check("chAddrInvalid", tr("Invalid"));
    place(label(tr("Marketing Permission")), nullptr, {cbAddrMarkPermit, chAddrInvalid});

    // Right half: identifiers, agent, classification, dates.
    row = 0;
    // With row back at 0 the right half starts beside the left one. Both halves lie in the same
    // grid, so rows with the same number share their height.
    column = 1;
    edInterfaceID = make.edit("edInterfaceID", 0, true);
    fbInterfaceID = opBox("fbInterfaceID", {edInterfaceID});
    place(label(tr("Interface ID")), fbInterfaceID, {edInterfaceID});
    cbPrimaryAgent = new TFilterProfileEdit({QStringLiteral("ProfileTypeAgt")}, page);
    cbPrimaryAgent->setObjectName(QStringLiteral("cbPrimaryAgent"));
    // Both signals are connected: OnValueChanged reports a new value, textEdited the typing of the
    // user. QLineEdit does not emit textEdited when code calls setText.
    connect(cbPrimaryAgent, &TVLBaseComboEdit::OnValueChanged, this, &TfrBaseFilter::MarkFilterChanged);
    connect(cbPrimaryAgent, &QLineEdit::textEdited, this, &TfrBaseFilter::MarkFilterChanged);
    // The picker follows its operator in UpdateControlStates and ProcessMyLogin, not through the common table.
    fbPrimaryAgent = opBox("fbPrimaryAgent", {});
    place(label(tr("Primary Agent")), fbPrimaryAgent, {cbPrimaryAgent});
    edGrouping = make.valueList("edGrouping", false, true);
    fbGrouping = opBox("fbGrouping", {edGrouping});
    place(label(tr("Group")), fbGrouping, {edGrouping});
    edWebID = make.edit("edWebID");
    fbWebID = opBox("fbWebID", {edWebID});
    place(label(tr("Web ID")), fbWebID, {edWebID});
    fbWebPassword = opBox("fbWebPassword", {});
    // fillWebPasswordOps supplies the entries of this box. For that reason it is also absent from
    // the groups that get a data kind in ApplyFilterType, and it has no value control.
    fbWebPassword->SetDataKind(dkCustom);
    place(label(tr("Web Password")), fbWebPassword, {});
    lbVendorID = label(tr("Vendor ID"));
    edVendorID = make.edit("edVendorID", 0, true);
    fbVendorID = opBox("fbVendorID", {edVendorID});
    place(lbVendorID, fbVendorID, {edVendorID});
    lbPreferredVendor = label(tr("Preferred Vendor"));
    cbPreferredVendor =
        make.dropDown("cbPreferredVendor", {QString(), tr("Is Preferred Vendor"), tr("Is NOT Preferred Vendor")});
    place(lbPreferredVendor, nullptr, {cbPreferredVendor});
    lbProfRefBy = link(tr("Referred By"), kGenInfoReferredByLink);
    cbReferredBy = make.valueList("cbReferredBy");
    fbReferredBy = opBox("fbReferredBy", {cbReferredBy});
    place(lbProfRefBy, fbReferredBy, {cbReferredBy});
    edSalutation = make.edit("edSalutation");
    fbSalutation = opBox("fbSalutation", {edSalutation});
    place(label(tr("Salutation")), fbSalutation, {edSalutation});
    cbBranch = make.valueList("cbBranch", true);
    fbBranch = opBox("fbBranch", {cbBranch});
    place(label(tr("Branch")), fbBranch, {cbBranch});
    lbMisc1 = label(tr("Misc. 1"));
    edMisc1 = make.edit("edMisc1");
    fbMisc1 = opBox("fbMisc1", {edMisc1});
    place(lbMisc1, fbMisc1, {edMisc1});
    lbMisc2 = label(tr("Misc. 2"));
    edMisc2 = make.edit("edMisc2");
    fbMisc2 = opBox("fbMisc2", {edMisc2});
    place(lbMisc2, fbMisc2, {edMisc2});
    lbAirlineNo = label(tr("Airline No."));
    neAirlineNoFrom = make.number("neAirlineNoFrom");
    neAirlineNoTo = make.number("neAirlineNoTo");
    fbAirlineNo = opBox("fbAirlineNo", {neAirlineNoFrom, neAirlineNoTo});
    place(lbAirlineNo, fbAirlineNo, {neAirlineNoFrom, label(tr("to")), neAirlineNoTo});
    lbProfTravelCategory = label(tr("Travel Category"));
    ccProfTravelCategory = make.checkList("ccProfTravelCategory");
    fbProfTravelCategory = opBox("fbProfTravelCategory", {ccProfTravelCategory});
    place(lbProfTravelCategory, fbProfTravelCategory, {ccProfTravelCategory});
    ccColor = make.checkList("ccColor");
    fbColor = opBox("fbColor", {ccColor});
    place(label(tr("Color")), fbColor, {ccColor});
    cbProfStatus = make.dropDown("cbProfStatus", {QString(), tr("Active"), tr("Inactive")});
    place(label(tr("Profile Status")), nullptr, {cbProfStatus});

    // The blank entry shifts the names by one, so index 0 means no month and the other indexes
    // equal the calendar month: 3 is March.
    QStringList months{QString()};
    months << genInfoL3MonthNames();
    hlType = link(tr("Type"), kGenInfoDateTypeLink);
    // Created directly and not through make, so the object name and the change signal have to be
    // set by hand here.
    cbDateType1 = new TLookupComboBox(page);
    cbDateType1->setObjectName(QStringLiteral("cbDateType1"));
    connect(cbDateType1, &QComboBox::currentIndexChanged, this, &TfrBaseFilter::MarkFilterChanged);
    fbDateType1 = opBox("fbDateType1", {cbDateType1});
    place(label(tr("Special Dates")), nullptr, {});
    place(hlType, fbDateType1, {cbDateType1});
    cbMonth1 = make.dropDown("cbMonth1", months);
    edDay1 = make.edit("edDay1", 2);
    edYear1 = make.edit("edYear1", 4);
    place(label(tr("From")), nullptr, {cbMonth1, edDay1, edYear1});
    cbMonth2 = make.dropDown("cbMonth2", months);
    edDay2 = make.edit("edDay2", 2);
    edYear2 = make.edit("edYear2", 4);
    place(label(tr("To")), nullptr, {cbMonth2, edDay2, edYear2});
    // A day needs its month: choosing no month clears the day.
    for (const auto &[month, day] : {std::pair{cbMonth1, edDay1}, std::pair{cbMonth2, edDay2}}) {
        // An index of -1, no selection at all, counts as no month too. The day field is the
        // context object, so the connection ends when that field is destroyed.
        connect(month, &QComboBox::currentIndexChanged, day, [day](int index) {
            if (index <= 0)
                day->clear();
        });
        // editingFinished comes on Return or when the field loses the focus, so the check does not
        // interrupt the user in the middle of typing.
        connect(day, &QLineEdit::editingFinished, this, [this, day, month] { CheckDay(day, month); });
    }

    deProfFromCreateDate = make.date("deProfFromCreateDate");
    deProfToCreateDate = make.date("deProfToCreateDate");
    fbProfCreateDate = opBox("fbProfCreateDate", {deProfFromCreateDate, deProfToCreateDate});
    place(label(tr("Profile Create Date")), fbProfCreateDate, {deProfFromCreateDate, label(tr("to")), deProfToCreateDate});
    cbProfCreateUser = make.valueList("cbProfCreateUser");
    fbProfCreateUser = opBox("fbProfCreateUser", {cbProfCreateUser});
    place(label(tr("Profile Create User")), fbProfCreateUser, {cbProfCreateUser});
    deProfFromModDate = make.date("deProfFromModDate");
    deProfToModDate = make.date("deProfToModDate");
    fbProfModDate = opBox("fbProfModDate", {deProfFromModDate, deProfToModDate});
    place(label(tr("Profile Modified Date")), fbProfModDate, {deProfFromModDate, label(tr("to")), deProfToModDate});
    cbProfModifyUser = make.valueList("cbProfModifyUser");
    fbProfModifyUser = opBox("fbProfModifyUser", {cbProfModifyUser});
    place(label(tr("Profile Modified User")), fbProfModifyUser, {cbProfModifyUser});
    // row has counted only the right half, while rowCount covers both. The stretch goes to the
    // first row below them all, where spare height collects, so the criteria stay packed at the
    // top.
    grid->setRowStretch(std::max(row, grid->rowCount()), 1);

    // Covers a choice made by the user. Code that sets the index under a LoadingScope has to call
    // ApplyFilterType afterwards.
    connect(cbMainFilterType, &QComboBox::currentIndexChanged, this, [this] {
        if (LoadingFrame() > 0)
            return;
        MarkFilterChanged();
        ApplyFilterType();
    });
}

// The boxes that get the text kinds dkString3 or dkString4 in ApplyFilterType, among them some
// whose values are check lists, such as city and group, and the special date type. fbZip is left
// out because its kind also depends on the edition. A new box of this sort must be added here, or
// ApplyFilterType gives it no data kind.
QList<TFieldOpBox *> TfrL3ProfFilterGenInfo::textOpBoxes() const
{
    return {fbProfileName, fbLastName,   fbFirstName,  fbMiddleInit,     fbCourtesyTitle,  fbAddlName,
            fbProfileID,   fbAddress1,   fbAddress2,   fbAptSuite,       fbCity,           fbState,
            fbCountry,     fbInterfaceID, fbGrouping,  fbWebID,          fbVendorID,       fbReferredBy,
            fbSalutation,  fbMisc1,      fbMisc2,      fbProfCreateUser, fbProfModifyUser, fbDateType1};
}

// An always included page works as filter type 1 with the type row hidden. Passing false shows the
// row again and leaves the type as it stands.
void TfrL3ProfFilterGenInfo::SetAlwaysInclude(bool alwaysInclude)
{
    m_alwaysInclude = alwaysInclude;
    LoadingScope loading(*this);
    lblMainFilterType->setVisible(!alwaysInclude);
    cbMainFilterType->setVisible(!alwaysInclude);
    Bevel6->setVisible(!alwaysInclude);
    if (alwaysInclude)
        cbMainFilterType->setCurrentIndex(1);
    // The handler of the type box is silent while loading, so the operators and the visibility of
    // pnGenInfo have to be brought up to date by this call.
    ApplyFilterType();
}

// The first miscellaneous row is shown for the Australia and AMEA editions, the second for
// Australia alone. The edition also decides the kind of the zip operators, which is why the filter
// type is applied again at the end.
void TfrL3ProfFilterGenInfo::SetEdition(TCountryCodeType edition)
{
    m_edition = edition;
    LoadingScope loading(*this);
    const bool misc1 = edition == TCountryCodeType::Ver_Australia || edition == TCountryCodeType::Ver_AMEA;
    const bool misc2 = edition == TCountryCodeType::Ver_Australia;
    for (QWidget *w : {static_cast<QWidget *>(lbMisc1), static_cast<QWidget *>(fbMisc1), static_cast<QWidget *>(edMisc1)})
        w->setVisible(misc1);
    for (QWidget *w : {static_cast<QWidget *>(lbMisc2), static_cast<QWidget *>(fbMisc2), static_cast<QWidget *>(edMisc2)})
        w->setVisible(misc2);
    ApplyFilterType();
}

// Completes the page once cache and owner can be asked: data sources first, then the base class,
// the choice lists, the operators and finally the control states. Without a cache the links get no
// controller and the lists stay as they were built.
void TfrL3ProfFilterGenInfo::DoOnCreateFrame()
{
    SetFrameGroupNo(GroupNo);
    TKSCache *cache = Cache();
    if (cache && cache->hcUserDefine())
        for (THyperLabel *l : {hlTitle, hlZipCode, hlCity, hlState, lbProfRefBy, hlType})
            l->SetMasterControler(cache->hcUserDefine());
    if (ProfilePickLists *profiles = ProfilePickLists::Instance(); cache && profiles && profiles->ProfileLookup())
        cbPrimaryAgent->SetDataset(profiles->ProfileLookup());
    TfrBaseL3Filter::DoOnCreateFrame();
    cbPrimaryAgent->setMaxLength(150);
    LoadingScope loading(*this);
    loadFromCache();
    lbProfileID->setText(tr("Membership ID"));
    // Runs ApplyFilterType, which renews the operator boxes. Only after that can the loop below
    // select entry 0 in each of them and have it last.
    SetAlwaysInclude(m_alwaysInclude);
    for (TFieldOpBox *box : std::as_const(m_opBoxes))
        box->setCurrentIndex(0);
    if (OwnerManagerType() == TManager::mResCard)
        RestrictToClientTypes();
    // The operators were selected under the loading scope, so their handlers did nothing and the
    // value controls still have to follow.
    UpdateValueBoxes();
    UpdateControlStates();
}

// Fills the choices from cache and pick lists and shows or hides rows by the agency settings.
// DoOnCreateFrame calls it under its own loading scope; without a cache it leaves everything as it
// is.
void TfrL3ProfFilterGenInfo::loadFromCache()
{
    TKSCache *cache = Cache();
    if (!cache)
        return;
    using List = LookupItemLists::List;
    cbCourtesyTitle->SetItems(LookupItemLists::Of(List::Prefix));
    cbReferredBy->SetItems(LookupItemLists::Of(List::ReferredBy));
    reloadPlaces();
    reloadDateTypes();
    // An optional without a value leaves both user lists untouched, whereas an empty list of names
    // would replace their items. The branches below are treated the same way.
    if (const std::optional<QStringList> names = GenInfoFilterLists::Logins()) {
        cbProfCreateUser->SetItems(genInfoL3Lookup(*names));
        cbProfModifyUser->SetItems(genInfoL3Lookup(*names));
    }
    using Kind = GroupNames::Kind;
    const GroupNames::Kinds groupKinds = Kind::Client | Kind::Vendor | Kind::Agent | Kind::Other;
    edGrouping->SetItems(genInfoL3Lookup(GenInfoFilterLists::Groups(groupKinds)));

    const CachedAgencySettings &settings = cache->AgencySettings();
    SetTravelCategories(settings.TravelCategoryNames());
    SetColors(GenInfoFilterLists::Colors(true));
    if (const auto branches = GenInfoFilterLists::Branches())
        SetBranches(*branches);
    // Label, operator and value of the membership row are switched together, so that no part of
    // the row is left standing alone.
    const bool membership = settings.DisplayMembershipId();
    for (QWidget *w : {static_cast<QWidget *>(lbProfileID), static_cast<QWidget *>(fbProfileID),
                       static_cast<QWidget *>(edProfileID)})
        w->setVisible(membership);
    // Replaces the edition the constructor began with by the country code of the database
    // settings.
    SetEdition(settings.DBCountryCode());
}

// Refreshes the zip, city and state choices in one go, at the start and again when one of their
// links reports back. It does nothing without a cache or reference lists.
void TfrL3ProfFilterGenInfo::reloadPlaces()
{
    TKSCache *cache = Cache();
    if (!cache)
        return;
    ReferencePickLists *reference = ReferencePickLists::Instance();
    if (!reference)
        return;
    using Place = ReferencePickLists::Place;
    LoadingScope loading(*this);
    // The text is read first and written back after the items are replaced, whatever the new list
    // contains, so a refresh keeps what the user has entered.
    const auto keep = [](TOpComboCheckList *box, const LookupList &items) {
        const QString text = box->text();
        box->SetItems(items);
        box->setText(text);
    };
    keep(edZip, reference->Places(Place::Zip));
    keep(edZipTo, reference->Places(Place::Zip));
    keep(edCity, reference->Places(Place::City));
    keep(edState, reference->Places(Place::State));
}

// Rebuilds the special date types and asks for the selected one again by its number, not its
// position. A type with number 7 that moves from index 2 to index 4 can thus stay selected.
void TfrL3ProfFilterGenInfo::reloadDateTypes()
{
    TKSCache *cache = Cache();
    if (!cache)
        return;
    LoadingScope loading(*this);
    // Has to be read before clear, which drops the selection along with the entries.
    const qint64 chosen = cbDateType1->ObjectNo();
    ReferencePickLists *reference = ReferencePickLists::Instance();
    if (!reference)
        return;
    const LookupList &types = reference->SpecialDateTypes();
    cbDateType1->clear();
    for (qsizetype i = 0; i < types.count(); ++i)
        cbDateType1->addLookupItem(types.text(i), types.object(i));
    // The first entry is the default, or -1 when there are none. It stays selected if no type was
    // chosen before, which shows as a number below 0.
    cbDateType1->setCurrentIndex(cbDateType1->count() > 0 ? 0 : -1);
    if (chosen >= 0)
        cbDateType1->SetDesiredNo(chosen);
}

// Fills the choices behind a link again after its label reports back. Ids without a case are
// ignored, as is a null label.
void TfrL3ProfFilterGenInfo::ReloadLinkedLists(THyperLabel *label)
{
    TKSCache *cache = Cache();
    if (!cache || !label)
        return;
    LoadingScope loading(*this);
    switch (label->BufferID()) {
    case kGenInfoTitleLink: {
        // As in reloadPlaces, the entered text is carried over to the new items.
        const QString text = cbCourtesyTitle->text();
        cbCourtesyTitle->SetItems(LookupItemLists::Of(LookupItemLists::List::Prefix));
        cbCourtesyTitle->setText(text);
        break;
    }
    // The three places are refreshed together, whichever of their links was used.
    case kGenInfoZipLink:
    case kGenInfoCityLink:
    case kGenInfoStateLink: reloadPlaces(); break;
    case kGenInfoReferredByLink: {
        const QString text = cbReferredBy->text();
        cbReferredBy->SetItems(LookupItemLists::Of(LookupItemLists::List::ReferredBy));
        cbReferredBy->setText(text);
        break;
    }
    case kGenInfoDateTypeLink: reloadDateTypes(); break;
    default: break;
    }
}

// The name passed here is the object name set in the constructor. The texts are loaded before the
// base class translates the frame.
void TfrL3ProfFilterGenInfo::Translate()
{
    LoadTranslations(QStringLiteral("frL3ProfFilterGenInfo"));
    TfrBaseL3Filter::Translate();
}

void TfrL3ProfFilterGenInfo::SetTravelCategories(const QStringList &captions)
{
    LoadingScope loading(*this);
    ccProfTravelCategory->SetItems(captions);
}

void TfrL3ProfFilterGenInfo::SetColors(const QList<QPair<QString, qint64>> &colors)
{
    LoadingScope loading(*this);
    GenInfoFilterLists::ShowColors(*ccColor, colors);
}

// Each entry shows the number in brackets and then the name, and carries the number as its record
// number: 12 and North become "[12]  North". For a branch without a name the trim removes the two
// spaces that would follow the bracket.
void TfrL3ProfFilterGenInfo::SetBranches(const QList<QPair<qint64, QString>> &branches)
{
    LoadingScope loading(*this);
    LookupList items;
    for (const auto &[number, name] : branches)
        items.add((u'[' + QString::number(number) + QStringLiteral("]  ") + name).trimmed(), number);
    cbBranch->SetItems(items);
}

// Keeps the first two profile types, both checked, and hides the rows for travel category, airline
// number, vendor id and preferred vendor. The controls are hidden and not deleted, because
// clearing, loading and saving go on using them. No method here shows these rows again.
void TfrL3ProfFilterGenInfo::RestrictToClientTypes()
{
    LoadingScope loading(*this);
    ccProfileType->SetItems(TfrProfFilterGenInfo::ProfileTypeCaptions().mid(0, 2));
    ccProfileType->SetAllChecked(true);
    for (QWidget *w : {static_cast<QWidget *>(lbProfTravelCategory), static_cast<QWidget *>(fbProfTravelCategory),
                       static_cast<QWidget *>(ccProfTravelCategory), static_cast<QWidget *>(lbAirlineNo),
                       static_cast<QWidget *>(fbAirlineNo), static_cast<QWidget *>(neAirlineNoFrom),
                       static_cast<QWidget *>(neAirlineNoTo), static_cast<QWidget *>(lbVendorID),
                       static_cast<QWidget *>(fbVendorID), static_cast<QWidget *>(edVendorID),
                       static_cast<QWidget *>(lbPreferredVendor), static_cast<QWidget *>(cbPreferredVendor)})
        w->setVisible(false);
}

// Rebuilds the choices by hand: a blank entry, "is blank" and, except for filter type 2, "is not
// blank".
void TfrL3ProfFilterGenInfo::fillWebPasswordOps(bool doesNot)
{
    // The password itself is never a criterion: only whether the profile has one.
    const TFieldOperation kept = fbWebPassword->GetFieldOp();
    fbWebPassword->clear();
    fbWebPassword->addItem(QString());
    fbWebPassword->addItem(FieldOpBoxes::FieldOpCaption(foIsBlank));
    if (!doesNot)
        fbWebPassword->addItem(FieldOpBoxes::FieldOpCaption(foIsNotBlank));
    // Asks for the operator read before the box was emptied. Should that leave no selection,
    // ApplyFilterType picks the blank entry right afterwards.
    fbWebPassword->SetFieldOp(kept);
}

// Adapts the page to the main filter type: 0 hides the criteria, 1 and 2 show them with different
// data kinds for the operators. It has to run before saved operators are put into the boxes,
// because it renews the choices that those operators are selected from.
void TfrL3ProfFilterGenInfo::ApplyFilterType()
{
    {
        LoadingScope loading(*this);
        const bool doesNot = cbMainFilterType->currentIndex() == 2;
        for (TFieldOpBox *box : textOpBoxes())
            box->SetDataKind(doesNot ? dkString4 : dkString3);
        // Type 2 is tested first and so outranks the edition: a US page gets dkString8 for type 1
        // but dkString4 for type 2.
        fbZip->SetDataKind(doesNot                                     ? dkString4
                           : m_edition == TCountryCodeType::Ver_US ? dkString8
                                                                   : dkString3);
        for (TFieldOpBox *box : {fbAirlineNo, fbProfCreateDate, fbProfModDate})
            box->SetDataKind(doesNot ? dkRange2 : dkRange);
        for (TFieldOpBox *box : {fbColor, fbProfTravelCategory, fbBranch})
            box->SetDataKind(doesNot ? dkLinkNo2 : dkLinkNo3);
        // The agent box takes dkLinkNo where the link boxes above take dkLinkNo3, so it cannot
        // join their loop.
        fbPrimaryAgent->SetDataKind(doesNot ? dkLinkNo2 : dkLinkNo);
        fillWebPasswordOps(doesNot);
        // A box left without a selection by its new kind gets the first entry; an operator that is
        // still selected is kept.
        for (TFieldOpBox *box : std::as_const(m_opBoxes))
            genInfoL3SelectOpBlank(box);
        cbAddrOp->setEnabled(!doesNot);
        if (doesNot)
            cbAddrOp->setCurrentIndex(0);
        UpdateValueBoxes();
        UpdateControlStates();
    }
    // Comes last and outside the loading scope, so the panel appears with its boxes already
    // settled. An index of -1 hides it just as 0 does.
    pnGenInfo->setVisible(cbMainFilterType->currentIndex() > 0);
}

// Applies the current operators to the check list boxes, for callers that set operators while the
// handlers were silent. The cast skips the other value controls, which only need the read-only
// state from UpdateControlStates.
void TfrL3ProfFilterGenInfo::UpdateValueBoxes()
{
    for (const auto &[box, controls] : std::as_const(m_governed))
        for (QWidget *control : controls)
            if (auto *list = qobject_cast<TOpComboCheckList *>(control))
                UpdateValueBoxForOp(box, list);
}

// Locks the value controls whose operator takes no value, has inactive values cleared and decides
// on the second zip field. It reads the operators, so it belongs after any step that sets them.
void TfrL3ProfFilterGenInfo::UpdateControlStates()
{
    // With filter type 0 the criteria are hidden and the locks stay as they are. ApplyFilterType
    // comes back here once a type has been chosen.
    if (cbMainFilterType->currentIndex() > 0) {
        for (const auto &[box, controls] : std::as_const(m_governed)) {
            // One operator can govern several controls, so both ends of a range are locked or
            // released together.
            const bool readOnly = TakesNoValue(box->GetFieldOp());
            for (QWidget *control : controls)
                SetControlReadOnly(control, readOnly);
        }
        // The agent has a second reason to be locked: while FixPrimaryAgent keeps the operator box
        // disabled, the picker stays read-only whatever the operator.
        SetControlReadOnly(cbPrimaryAgent,
                           !fbPrimaryAgent->isEnabled() || TakesNoValue(fbPrimaryAgent->GetFieldOp()));
    }
    ClearInactiveValues();
    // A season that is off must read January to December. If the locked end month stands at the
    // first entry or at none, it is put back to index 11. An enabled box is left alone, so January
    // can be chosen as the end of a real season.
    if (!cbToMonth->isEnabled() && cbToMonth->currentIndex() <= 0)
        cbToMonth->setCurrentIndex(11);
    updateZipToVisibility();
}

// Ties the season to the second address: unchecked, both months are locked and set to January and
// December; checked, they are only released and keep their current values.
void TfrL3ProfFilterGenInfo::updateSecondAddrMonths()
{
    const bool on = chSecondAddr->isChecked();
    SetControlReadOnly(cbFromMonth, !on);
    SetControlReadOnly(cbToMonth, !on);
    if (!on) {
        cbFromMonth->setCurrentIndex(0);
        cbToMonth->setCurrentIndex(11);
    }
}

void TfrL3ProfFilterGenInfo::updateZipToVisibility()
{
    // The second zip field makes sense only for a range, inside or outside, and only the US
    // edition offers it. Hiding the field does not empty it here.
    const TFieldOperation op = fbZip->GetFieldOp();
    const bool range = m_edition == TCountryCodeType::Ver_US && (op == foInRange || op == foNotInRange);
    lbZipTo->setVisible(range);
    edZipTo->setVisible(range);
}

// Refuses a day without a month by clearing it, moving the focus to the month and telling the
// user. An empty day passes, and so does any text once a month is chosen; the number itself is not
// checked.
void TfrL3ProfFilterGenInfo::CheckDay(QLineEdit *day, QComboBox *month)
{
    if (day->text().isEmpty() || month->currentIndex() > 0)
        return;
    // Clearing comes first. If moving the focus makes the field emit editingFinished again, the
    // nested call finds an empty day and returns at the top without a second message.
    day->clear();
    if (month->isVisible())
        month->setFocus(Qt::OtherFocusReason);
    MessagePresenter::instance().showInformation(this, tr("Please select a month before entering the day."));
}

// Puts the page back to an empty filter with its defaults: type 0, or 1 when always included, all
// profile types checked, the season switched off and no operators. The base class clears first, so
// the defaults set here are the ones that remain.
void TfrL3ProfFilterGenInfo::ClearFrame()
{
    TfrBaseL3Filter::ClearFrame();
    LoadingScope loading(*this);
    cbMainFilterType->setCurrentIndex(m_alwaysInclude ? 1 : 0);
    ApplyFilterType();
    ccProfileType->SetAllChecked(true);
    ccProfTravelCategory->SetAllChecked(false);
    ccColor->SetAllChecked(false);
    // findChildren searches all levels, so it also finds the inner editors of combo boxes,
    // recognised here by their parent. These are skipped, as are the check list boxes and the
    // agent picker, which has its own step below; the other line edits are emptied.
    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        if (e == cbPrimaryAgent || qobject_cast<TVLComboCheckList *>(e) || qobject_cast<QComboBox *>(e->parentWidget()))
            continue;
        e->clear();
    }
    for (QCheckBox *c : {chPrimary, chBillTo, chShipTo, chAlternateAddr, chSecondAddr, chAddrInvalid})
        c->setChecked(false);
    updateSecondAddrMonths();
    for (QComboBox *c : {cbAddrOp, cbAddrMarkPermit, cbPreferredVendor, cbMonth1, cbMonth2})
        c->setCurrentIndex(0);
    cbDateType1->setCurrentIndex(cbDateType1->count() > 0 ? 0 : -1);
    if (!cbPrimaryAgent->isReadOnly())
        cbPrimaryAgent->SetText(QString());
    // Index 1 is Active, so a cleared filter starts with active profiles and not with the blank
    // entry.
    cbProfStatus->setCurrentIndex(1);
    cbBranch->clear();
    cbBranch->SetItemIndex(-1);
    for (TFieldOpBox *box : std::as_const(m_opBoxes))
        box->SetFieldOp(foNoOp);
    UpdateValueBoxes();
    UpdateControlStates();
}

// Adds the check of the agent picker to those of the base class. Without it, a text that matches
// no agent would simply be saved as agent number 0.
void TfrL3ProfFilterGenInfo::ValidateFrame(FilterErrors &errors)
{
    TfrBaseL3Filter::ValidateFrame(errors);
    errors.addUnmatched(cbPrimaryAgent, tr("No Matching Agent Profiles Found."));
}

// Applies the rights of the current login to the agent criterion. A login with a single agent
// whose ViewOwnActivitiesOnly is 2 gets that agent fixed in the activity manager. Otherwise the
// criterion is open, with a preset agent for a new filter in the profile manager if the login is
// kept to its own profiles.
void TfrL3ProfFilterGenInfo::ProcessMyLogin()
{
    TfrBaseL3Filter::ProcessMyLogin();
    // Stops a nested call should the changes below lead back here. The flag is cleared only at the
    // end, so a return added in between would make all later calls do nothing.
    if (m_inLogin)
        return;
    m_inLogin = true;
    LoadingScope loading(*this);
    TKSCache *cache = Cache();
    // Stays null while there is no cache or the login is not available in it; the single agent
    // rules below then do not apply.
    const LoginRights *login = cache && cache->IsAvailable(TKSCache::Item::MyLogin) ? &cache->MyLoginUser() : nullptr;
    const TManager manager = OwnerManagerType();
    const bool oneAgent = login && !login->HasMultipleAgentsAllowed();
    if (oneAgent && manager == TManager::mActivity && login->ViewOwnActivitiesOnly() == 2) {
        // Kept to the own activities: the agent is fixed.
        cbPrimaryAgent->setEnabled(true);
        FixPrimaryAgent(login->SingleAgentAllowedValue());
        cbPrimaryAgent->setEnabled(false);
    } else {
        // Once Initialized() holds, the preset is skipped, so a later call does not overwrite the
        // choice of the user.
        if (oneAgent && manager == TManager::mProfile && login->ViewOwnProfilesOnly() && !Initialized()) {
            // A new filter of a login kept to its own profiles starts with its agent; the user may change it.
            fbPrimaryAgent->SetFieldOp(foEqual);
            SetControlReadOnly(cbPrimaryAgent, false);
            cbPrimaryAgent->SetProfileNo(login->SingleAgentAllowedValue());
        }
        // Takes back the fixing done by an earlier call; from here on the lock depends on the
        // operator alone.
        fbPrimaryAgent->setEnabled(true);
        cbPrimaryAgent->setEnabled(true);
        SetControlReadOnly(cbPrimaryAgent, TakesNoValue(fbPrimaryAgent->GetFieldOp()));
    }
    m_inLogin = false;
}

// Copies the page into its tab buffer and does nothing if the manager buffer has none of this
// class. Hidden rows are written like visible ones, even for filter type 0. LoadFromBuffer is the
// counterpart, so a new criterion needs its value in both methods and its operator in the table
// there.
void TfrL3ProfFilterGenInfo::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    auto *gi = dynamic_cast<TProfGenInfoTabBuffer2 *>(
        buffer.GetTabBufferByClass(QStringLiteral("TProfGenInfoTabBuffer2")));
    if (!gi)
        return;
    using TextCrit = TProfGenInfoTabBuffer2::TextCrit;
    using ListCrit = TProfGenInfoTabBuffer2::ListCrit;
    const auto text = [](TextCrit &c, const TFieldOpBox *box, const QLineEdit *e) {
        c.text = e->text();
        c.op = box->GetFieldOp();
    };
    const auto list = [](ListCrit &c, const TFieldOpBox *box, const TOpComboCheckList *l) {
        c.list = genInfoL3ListOf(*l);
        c.op = box->GetFieldOp();
    };

    // A combo box without a selection reports -1, which std::max turns into 0, the first entry;
    // the indexes below are treated alike. An always included page is saved as type 1.
    gi->mainFilterType = m_alwaysInclude ? 1 : std::max(0, cbMainFilterType->currentIndex());
    GenInfoL3CheckLists::SaveProfileTypes(*ccProfileType, gi->profileTypes);
    gi->profNoFrom = neProfNoFrom->text();
    gi->profNoTo = neProfNoTo->text();
    text(gi->profileName, fbProfileName, edProfileName);
    text(gi->lastName, fbLastName, edLastName);
    text(gi->firstName, fbFirstName, edFirstName);
    text(gi->middleInit, fbMiddleInit, edMiddleInit);
    list(gi->courtesyTitle, fbCourtesyTitle, cbCourtesyTitle);
    text(gi->addlName, fbAddlName, edAddlName);
    text(gi->profileID, fbProfileID, edProfileID);
    gi->chPrimary = chPrimary->isChecked();
    gi->chBillTo = chBillTo->isChecked();
    gi->chShipTo = chShipTo->isChecked();
    gi->chAlternateAddr = chAlternateAddr->isChecked();
    gi->chSecondAddr = chSecondAddr->isChecked();
    // Season months are stored from 0, so the whole year is 0 and 11. month1 and month2 further
    // down use 0 for no month and 1 to 12 for the calendar months.
    gi->fromMonth = std::max(0, cbFromMonth->currentIndex());
    gi->toMonth = std::max(0, cbToMonth->currentIndex());
    gi->addrOp = std::max(0, cbAddrOp->currentIndex());
    text(gi->address1, fbAddress1, edAddress1);
    text(gi->address2, fbAddress2, edAddress2);
    text(gi->aptSuite, fbAptSuite, edAptSuite);
    list(gi->zip, fbZip, edZip);
    gi->zipTo = genInfoL3ListOf(*edZipTo);
    list(gi->city, fbCity, edCity);
    list(gi->state, fbState, edState);
    text(gi->country, fbCountry, edCountry);
    gi->addrMarkPermit = std::max(0, cbAddrMarkPermit->currentIndex());
    gi->addrInvalid = chAddrInvalid->isChecked();
    text(gi->interfaceID, fbInterfaceID, edInterfaceID);
    // A text that matches no profile counts as no agent. The name is stored only with a positive
    // number, so after saving the buffer holds no agent name without its number.
    const qint64 agent = cbPrimaryAgent->IsInvalid() ? 0 : cbPrimaryAgent->Value();
    gi->primaryAgentNo = std::max<qint64>(0, agent);
    gi->primaryAgentText = agent > 0 ? cbPrimaryAgent->text() : QString();
    gi->primaryAgentOp = fbPrimaryAgent->GetFieldOp();
    list(gi->grouping, fbGrouping, edGrouping);
    text(gi->webID, fbWebID, edWebID);
    const TFieldOperation password = fbWebPassword->GetFieldOp();
    // Only the two tests for a blank password are stored; any other operator becomes foNoOp.
    gi->webPasswordOp = password == foIsBlank || password == foIsNotBlank ? password : foNoOp;
    text(gi->vendorID, fbVendorID, edVendorID);
    gi->preferredVendor = std::max(0, cbPreferredVendor->currentIndex());
    list(gi->referredBy, fbReferredBy, cbReferredBy);
    text(gi->salutation, fbSalutation, edSalutation);
    list(gi->branch, fbBranch, cbBranch);
    text(gi->misc1, fbMisc1, edMisc1);
    text(gi->misc2, fbMisc2, edMisc2);
    // An empty field is stored as 0, and LoadFromBuffer shows 0 as an empty field again.
    gi->airlineNoFrom = neAirlineNoFrom->text().isEmpty() ? 0 : neAirlineNoFrom->Value();
    gi->airlineNoTo = neAirlineNoTo->text().isEmpty() ? 0 : neAirlineNoTo->Value();
    gi->airlineNoOp = fbAirlineNo->GetFieldOp();

    GenInfoL3CheckLists::SaveTravelCategories(*ccProfTravelCategory, gi->travelCategories);
    gi->travelCategoryOp = fbProfTravelCategory->GetFieldOp();
    GenInfoL3CheckLists::SaveColors(*ccColor, gi->colors);
    gi->colorOp = fbColor->GetFieldOp();
    gi->profStatus = std::max(0, cbProfStatus->currentIndex());

    gi->month1 = std::max(0, cbMonth1->currentIndex());
    gi->day1 = edDay1->text();
    gi->year1 = edYear1->text();
    gi->month2 = std::max(0, cbMonth2->currentIndex());
    gi->day2 = edDay2->text();
    gi->year2 = edYear2->text();
    gi->dateType1 = cbDateType1->ObjectNo();
    // A number below 0 means that no date type is selected, and then no text is kept either.
    gi->dateType1Text = gi->dateType1 >= 0 ? cbDateType1->currentText() : QString();
    gi->dateType1Op = fbDateType1->GetFieldOp();
    gi->profFromCreateDate = deProfFromCreateDate->text();
    gi->profToCreateDate = deProfToCreateDate->text();
    gi->profCreateDateOp = fbProfCreateDate->GetFieldOp();
    list(gi->profCreateUser, fbProfCreateUser, cbProfCreateUser);
    gi->profFromModDate = deProfFromModDate->text();
    gi->profToModDate = deProfToModDate->text();
    gi->profModDateOp = fbProfModDate->GetFieldOp();
    list(gi->profModifyUser, fbProfModifyUser, cbProfModifyUser);
}

// Restores a saved filter in a fixed order: the filter type, the values, the operators, the
// control states and last the login rights. Indexes from the buffer are checked against the range
// of their box and replaced by a default if they lie outside.
void TfrL3ProfFilterGenInfo::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    auto *gi = dynamic_cast<TProfGenInfoTabBuffer2 *>(
        buffer.GetTabBufferByClass(QStringLiteral("TProfGenInfoTabBuffer2")));
    if (!gi)
        return;
    LoadingScope loading(*this);
    // The buffer decides whether the page is always included. The three widgets are switched
    // directly here and not through SetAlwaysInclude, since the type index also has to come from
    // the buffer before ApplyFilterType runs.
    m_alwaysInclude = gi->AlwaysInclude();
    lblMainFilterType->setVisible(!m_alwaysInclude);
    cbMainFilterType->setVisible(!m_alwaysInclude);
    Bevel6->setVisible(!m_alwaysInclude);
    // Only 0 to 2 are known types; a stored 5, for example, is loaded as 0 and hides the criteria.
    const int filterType = gi->mainFilterType >= 0 && gi->mainFilterType <= 2 ? gi->mainFilterType : 0;
    cbMainFilterType->setCurrentIndex(m_alwaysInclude ? 1 : filterType);
    ApplyFilterType();

    GenInfoL3CheckLists::LoadProfileTypes(*ccProfileType, gi->profileTypes);
    neProfNoFrom->setText(gi->profNoFrom);
    neProfNoTo->setText(gi->profNoTo);
    edProfileName->setText(gi->profileName.text);
    edLastName->setText(gi->lastName.text);
    edFirstName->setText(gi->firstName.text);
    edMiddleInit->setText(gi->middleInit.text);
    genInfoL3SetList(*cbCourtesyTitle, gi->courtesyTitle.list);
    edAddlName->setText(gi->addlName.text);
    edProfileID->setText(gi->profileID.text);
    chPrimary->setChecked(gi->chPrimary);
    chBillTo->setChecked(gi->chBillTo);
    chShipTo->setChecked(gi->chShipTo);
    chAlternateAddr->setChecked(gi->chAlternateAddr);
    chSecondAddr->setChecked(gi->chSecondAddr);
    updateSecondAddrMonths();
    // Without a second address the season is the whole year.
    const bool season = gi->chSecondAddr;
    // Each end is checked by itself. With a second address, fromMonth 3 and toMonth 15 give April
    // to December, since 15 is out of range and falls back to index 11.
    cbFromMonth->setCurrentIndex(season && gi->fromMonth >= 0 && gi->fromMonth < 12 ? gi->fromMonth : 0);
    cbToMonth->setCurrentIndex(season && gi->toMonth >= 0 && gi->toMonth < 12 ? gi->toMonth : 11);
    // The box is disabled for filter type 2; ApplyFilterType has then just set it to 0, and the
    // saved value must not replace that.
    if (cbAddrOp->isEnabled())
        cbAddrOp->setCurrentIndex(gi->addrOp == 1 ? 1 : 0);
    edAddress1->setText(gi->address1.text);
    edAddress2->setText(gi->address2.text);
    edAptSuite->setText(gi->aptSuite.text);
    genInfoL3SetList(*edZip, gi->zip.list);
    genInfoL3SetList(*edZipTo, gi->zipTo);
    genInfoL3SetList(*edCity, gi->city.list);
    genInfoL3SetList(*edState, gi->state.list);
    edCountry->setText(gi->country.text);
    cbAddrMarkPermit->setCurrentIndex(gi->addrMarkPermit >= 0 && gi->addrMarkPermit <= 2 ? gi->addrMarkPermit : 0);
    chAddrInvalid->setChecked(gi->addrInvalid);
    edInterfaceID->setText(gi->interfaceID.text);
    // With name and number at hand the picker gets both. Without a name it gets the number alone,
    // and 0 means no agent, as in ClearPrimaryAgent.
    if (gi->primaryAgentNo > 0 && !gi->primaryAgentText.isEmpty())
        cbPrimaryAgent->SetProfileNameAndNo(gi->primaryAgentText, gi->primaryAgentNo);
    else
        cbPrimaryAgent->SetProfileNo(gi->primaryAgentNo);
    genInfoL3SetList(*edGrouping, gi->grouping.list);
    edWebID->setText(gi->webID.text);
    edVendorID->setText(gi->vendorID.text);
    cbPreferredVendor->setCurrentIndex(gi->preferredVendor >= 0 && gi->preferredVendor <= 2 ? gi->preferredVendor : 0);
    genInfoL3SetList(*cbReferredBy, gi->referredBy.list);
    edSalutation->setText(gi->salutation.text);
    genInfoL3SetList(*cbBranch, gi->branch.list);
    edMisc1->setText(gi->misc1.text);
    edMisc2->setText(gi->misc2.text);
    // Airline numbers are whole numbers.
    neAirlineNoFrom->setText(gi->airlineNoFrom > 0 ? QString::number(gi->airlineNoFrom) : QString());
    neAirlineNoTo->setText(gi->airlineNoTo > 0 ? QString::number(gi->airlineNoTo) : QString());
    GenInfoL3CheckLists::LoadTravelCategories(*ccProfTravelCategory, gi->travelCategories);
    GenInfoL3CheckLists::LoadColors(*ccColor, gi->colors);
    cbProfStatus->setCurrentIndex(gi->profStatus >= 0 && gi->profStatus <= 2 ? gi->profStatus : 0);
    // The month goes in before its day. Choosing no month clears the day through a connection that
    // also works while loading, so the reverse order could wipe the day just loaded. Index 12 is
    // valid here because of the blank entry in front.
    cbMonth1->setCurrentIndex(gi->month1 >= 0 && gi->month1 <= 12 ? gi->month1 : 0);
    edDay1->setText(gi->day1);
    edYear1->setText(gi->year1);
    cbMonth2->setCurrentIndex(gi->month2 >= 0 && gi->month2 <= 12 ? gi->month2 : 0);
    edDay2->setText(gi->day2);
    edYear2->setText(gi->year2);
    // Starting from the first entry keeps the type of a previously shown filter from remaining
    // when the buffer has none.
    cbDateType1->setCurrentIndex(cbDateType1->count() > 0 ? 0 : -1);
    if (gi->dateType1 >= 0)
        cbDateType1->SetDesiredNo(gi->dateType1);
    deProfFromCreateDate->setText(gi->profFromCreateDate);
    deProfToCreateDate->setText(gi->profToCreateDate);
    genInfoL3SetList(*cbProfCreateUser, gi->profCreateUser.list);
    deProfFromModDate->setText(gi->profFromModDate);
    deProfToModDate->setText(gi->profToModDate);
    genInfoL3SetList(*cbProfModifyUser, gi->profModifyUser.list);

    // The table pairs the operator boxes with their saved operators. A box missing from it would
    // keep whatever operator ApplyFilterType left selected.
    const QList<QPair<TFieldOpBox *, TFieldOperation>> ops{
        {fbProfileName, gi->profileName.op},     {fbLastName, gi->lastName.op},
        {fbFirstName, gi->firstName.op},         {fbMiddleInit, gi->middleInit.op},
        {fbCourtesyTitle, gi->courtesyTitle.op}, {fbAddlName, gi->addlName.op},
        {fbProfileID, gi->profileID.op},         {fbAddress1, gi->address1.op},
        {fbAddress2, gi->address2.op},           {fbAptSuite, gi->aptSuite.op},
        {fbZip, gi->zip.op},                     {fbCity, gi->city.op},
        {fbState, gi->state.op},                 {fbCountry, gi->country.op},
        {fbInterfaceID, gi->interfaceID.op},     {fbPrimaryAgent, gi->primaryAgentOp},
        {fbGrouping, gi->grouping.op},           {fbWebID, gi->webID.op},
        {fbWebPassword, gi->webPasswordOp},      {fbVendorID, gi->vendorID.op},
        {fbReferredBy, gi->referredBy.op},       {fbSalutation, gi->salutation.op},
        {fbBranch, gi->branch.op},               {fbMisc1, gi->misc1.op},
        {fbMisc2, gi->misc2.op},                 {fbAirlineNo, gi->airlineNoOp},
        {fbProfTravelCategory, gi->travelCategoryOp}, {fbColor, gi->colorOp},
        {fbDateType1, gi->dateType1Op},          {fbProfCreateDate, gi->profCreateDateOp},
        {fbProfCreateUser, gi->profCreateUser.op}, {fbProfModDate, gi->profModDateOp},
        {fbProfModifyUser, gi->profModifyUser.op}};
    for (const auto &[box, op] : ops)
        box->SetFieldOp(op);
    UpdateValueBoxes();
    UpdateControlStates();
    // Comes last, so that a login bound to one agent gets its own agent even when the buffer named
    // another.
    ProcessMyLogin();
}

// Gives 0 for a text that matches no agent, as saving does. The operator is not taken into
// account; SearchesPrimaryAgent answers that part.
qint64 TfrL3ProfFilterGenInfo::PrimaryAgent() const
{
    return cbPrimaryAgent->IsInvalid() ? 0 : cbPrimaryAgent->Value();
}

// Tells only whether an operator is chosen. That alone does not mean that an agent number is set.
bool TfrL3ProfFilterGenInfo::SearchesPrimaryAgent() const
{
    return fbPrimaryAgent->GetFieldOp() != foNoOp;
}

// Sets the criterion to "equal" with the given agent and locks both parts. The disabled operator
// box also acts as the mark by which UpdateControlStates keeps the picker read-only later on.
void TfrL3ProfFilterGenInfo::FixPrimaryAgent(qint64 agentNo)
{
    LoadingScope loading(*this);
    fbPrimaryAgent->SetFieldOp(foEqual);
    fbPrimaryAgent->setEnabled(false);
    // The picker is released while the number goes in and locked only afterwards.
    SetControlReadOnly(cbPrimaryAgent, false);
    cbPrimaryAgent->SetProfileNo(agentNo);
    SetControlReadOnly(cbPrimaryAgent, true);
}

// Empties the picker only; the operator and any lock stay as they are.
void TfrL3ProfFilterGenInfo::ClearPrimaryAgent()
{
    LoadingScope loading(*this);
    cbPrimaryAgent->SetProfileNo(0);
}

// Replaces the Active preset by the blank entry. ClearFrame sets the preset again, so this has to
// be called after clearing.
void TfrL3ProfFilterGenInfo::StartWithoutStatus()
{
    LoadingScope loading(*this);
    cbProfStatus->setCurrentIndex(0);
}

// Narrows the page to one profile by using its number for both ends of the range: 1250 becomes
// 1250 to 1250. Zero or a negative number empties both ends.
void TfrL3ProfFilterGenInfo::SearchProfile(qint64 profileNo)
{
    const QString number = profileNo > 0 ? QString::number(profileNo) : QString();
    neProfNoFrom->setText(number);
    neProfNoTo->setText(number);
}

// Registers two factories under one key, one for TfrProfFilterGenInfo and one for the page built
// here. Both create the page without a parent, so whoever calls them has to take ownership.
void RegisterProfileGeneralInfoFilterTab()
{
    FilterTabRegistry::Register(FilterTabRegistry::ProfileGeneralInfo,
                                {[] { return new TfrProfFilterGenInfo; }, [] { return new TfrL3ProfFilterGenInfo; }});
}

// Withdraws both factories at once, since they were registered under the same key.
void UnregisterProfileGeneralInfoFilterTab()
{
    FilterTabRegistry::Unregister(FilterTabRegistry::ProfileGeneralInfo);
}
