/*
 * Shows a one-page summary of a profile over the profile window's header and tabs, and turns
 * clicks on it into jumps to a tab, edit or record. RefreshQuickView draws the stored design
 * through a SectionViewerPane or, when that cannot be shown, the built-in template as labels and
 * trees. Either way TfrProfQuickView supplies field values and list rows, and adjusts the elements
 * through a QuickViewDocument adapter. List sort orders are saved to the registry before the old
 * widgets are deleted. SetActive opens and closes the panel; navigation refreshes an open summary
 * and drops a closed one.
 */
#include "features/profiles/ui/profilequickviewpanel.h"

#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/ui/profileheaderpanel.h"
#include "features/profiles/ui/quickviewdesign.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/profiles/ui/tfrprofrescardsdsp.h"
#include "platform/exception.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "ui/sectionviewerpane.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"
#include "util/registryfuncs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

const QString ProfileQuickViewPanel::QuickViewName = QStringLiteral("DEFAULT");

namespace {

// One hook shared by all panels, kept in a function-local static so that it exists on first use
// whatever the initialisation order. An empty function means no setup.
std::function<void(TfrProfQuickView &)> &frameSetup()
{
    static std::function<void(TfrProfQuickView &)> setup;
    return setup;
}

using Kind = QuickViewElement::Kind;
// Marks the shape and the six credit texts of the template as one group; the other template lines
// carry tag 0.
constexpr int CreditTag = 100;

// One row of the built-in layout. The order of the rows matters: `caption` ties a row to the one
// directly after it, so a row put between a caption and its value breaks the pair.
struct TemplateLine
{
    Kind kind;
    const char *text; ///< a text element's template, a list's table
    const char *link; ///< a text's linked table, a list's name
    int tag;
    const char *fields; ///< a list's columns; the last is the row's key, not shown
    /// The element names the one after it: a value's caption beside it, a list's title above it.
    bool caption = false;
};

constexpr bool Caption = true;

// The summary's layout: each value after its caption, each list under its title.
const TemplateLine DefaultTemplate[] = {
    {Kind::Text, QT_TRANSLATE_NOOP("ProfileQuickViewPanel", "Primary Traveler"), "PrimaryPassName", 0, nullptr,
     Caption},
    {Kind::Text, "«PrimaryPassName»", "PrimaryPassName", 0, nullptr},
    {Kind::Text, QT_TRANSLATE_NOOP("ProfileQuickViewPanel", "Address"), "", 0, nullptr, Caption},
    {Kind::Text, "«MailingLabelAddress»", "", 0, nullptr},
    {Kind::Text, "«PrimaryPhoneDesc»", "", 0, nullptr, Caption},
    {Kind::Text, "«PrimaryPhone»", "", 0, nullptr},
    {Kind::Text, "«PrimaryEmailDesc»", "", 0, nullptr, Caption},
    {Kind::Text, "«PrimaryEmail»", "", 0, nullptr},
    {Kind::Text, "«PrimaryWebSiteDesc»", "", 0, nullptr, Caption},
    {Kind::Text, "«PrimaryWebSite»", "", 0, nullptr},
    {Kind::Text, "«SpecialDateDesc1»", "", 0, nullptr, Caption},
    {Kind::Text, "«SpecialDate1»", "", 0, nullptr},
    {Kind::Text, QT_TRANSLATE_NOOP("ProfileQuickViewPanel", "Salutation"), "Salutation", 0, nullptr, Caption},
    {Kind::Text, "«Salutation»", "Salutation", 0, nullptr},
    {Kind::Text, QT_TRANSLATE_NOOP("ProfileQuickViewPanel", "Interface ID"), "", 0, nullptr, Caption},
    {Kind::Text, "«InterfaceID»", "", 0, nullptr},
    {Kind::Text, QT_TRANSLATE_NOOP("ProfileQuickViewPanel", "Primary Agent"), "PrimaryAgent", 0, nullptr, Caption},
    {Kind::Text, "«PrimaryAgent»", "PrimaryAgent", 0, nullptr},
    {Kind::Text, QT_TRANSLATE_NOOP("ProfileQuickViewPanel", "Created On"), "ProfCreateDate", 0, nullptr, Caption},
    {Kind::Text, "«ProfCreateDate»", "ProfCreateDate", 0, nullptr},
    {Kind::Text, QT_TRANSLATE_NOOP("ProfileQuickViewPanel", "Profile No"), "", 0, nullptr, Caption},
    {Kind::Text, "«ProfileNo»", "", 0, nullptr},
    {Kind::Text, "Profile ID", "ProfileID", 0, nullptr, Caption},
    {Kind::Text, "«ProfileID»", "ProfileID", 0, nullptr},
    {Kind::Text, QT_TRANSLATE_NOOP("ProfileQuickViewPanel", "Groups"), "Groups", 0, nullptr, Caption},
    {Kind::Text, "«ProfGroups»", "Groups", 0, nullptr},
    {Kind::Shape, "", "", CreditTag, nullptr},
    {Kind::Text, QT_TRANSLATE_NOOP("ProfileQuickViewPanel", "Credit Limit:"), "", CreditTag, nullptr, Caption},
    {Kind::Text, "«CreditLimit»", "", CreditTag, nullptr},
    {Kind::Text, QT_TRANSLATE_NOOP("ProfileQuickViewPanel", "Balance:"), "", CreditTag, nullptr, Caption},
    {Kind::Text, "«CreditBalance»", "", CreditTag, nullptr},
    {Kind::Text, QT_TRANSLATE_NOOP("ProfileQuickViewPanel", "Available:"), "", CreditTag, nullptr, Caption},
    {Kind::Text, "«AvailCredit»", "", CreditTag, nullptr},
    {Kind::Text, QT_TRANSLATE_NOOP("ProfileQuickViewPanel", "Remarks"), "ProfRemarks", 0, nullptr, Caption},
    {Kind::Text, "«ProfRemarks»", "ProfRemarks", 0, nullptr},
    {Kind::Text, "Traveler Details", "Passengers", 0, nullptr, Caption},
    {Kind::List, "Passengers", "Travelers", 0, "NAME,TRAVELERID,PASSENGERNO"},
    {Kind::Text, QT_TRANSLATE_NOOP("ProfileQuickViewPanel", "Marketing Info (Travel Preferences)"), "MarkCodes", 0,
     nullptr, Caption},
    {Kind::List, "MarkCodes", "MarkCodes", 0, "CATEGORY,CODEVALUE,CODE_LINKNO"},
    {Kind::Text, QT_TRANSLATE_NOOP("ProfileQuickViewPanel", "Travel History (Last 15 Purchases)"), "LastXInvoices", 0,
     nullptr, Caption},
    {Kind::List, "LastXInvoices", "LastXInvoices", 0, "ISSUEDATE,INVOICENUMBER,VENDORNAME,TOTALFARE,INVOICENO"},
    {Kind::Text, QT_TRANSLATE_NOOP("ProfileQuickViewPanel", "Open Reminders (Future Tasks)"), "OpenReminders", 0,
     nullptr, Caption},
    {Kind::List, "OpenReminders", "OpenReminders", 0, "ACTDATETIME,SUBJECT,ACTIVITYNO"},
    {Kind::Text, QT_TRANSLATE_NOOP("ProfileQuickViewPanel", "Active Res Cards (Current Trips in Planning Stage)"),
     "ActiveResCards", 0, nullptr, Caption},
    {Kind::List, "ActiveResCards", "ActiveResCards", 0, "CREATEDATE,DESTINATIONBYREGION,STATUS,RESCARDNO"},
    {Kind::Text, QT_TRANSLATE_NOOP("ProfileQuickViewPanel", "FF#'s and Credit Cards"), "Cards", 0, nullptr, Caption},
    {Kind::List, "Cards", "Cards", 0, "CARDTYPE_LINKNO,CCNUMBER,CCNO"},
};

// A click on a text element by its linked table: the tab (and filter) it leads to, or the General edit.
struct LinkRoute
{
    const char *link;
    ProfileTabType tab;
    int filter;
    // Object name of a widget on the General tab. When set, the click goes through focusGeneral
    // and `filter` is not used.
    const char *generalEdit;
};

// Searched before TokenRoutes and without regard to case. «ProfGroups», for example, carries the
// link "Groups" and is routed from here, so its token row matters only for an element without that
// link.
const LinkRoute LinkRoutes[] = {
    {"Passengers", ProfileTabType::ptTravelers, -1, nullptr},
    {"ProfRemarks", ProfileTabType::ptRemarks, -1, nullptr},
    {"Groups", ProfileTabType::ptGroups, -1, nullptr},
    {"Salutation", ProfileTabType::ptGeneral, -1, "edSalutation"},
    {"MarkCodes", ProfileTabType::ptMarketing, -1, nullptr},
    {"LastXInvoices", ProfileTabType::ptTravelHistory, -1, nullptr},
    {"LastXMailers", ProfileTabType::ptActions, 5, nullptr},
    {"LastXReminders", ProfileTabType::ptActions, 3, nullptr},
    {"LastXNotes", ProfileTabType::ptActions, 2, nullptr},
    {"OpenReminders", ProfileTabType::ptActions, 4, nullptr},
    {"ActiveResCards", ProfileTabType::ptResCards, 1, nullptr},
    {"CancelledResCards", ProfileTabType::ptResCards, 3, nullptr},
    {"Cards", ProfileTabType::ptCards, -1, nullptr},
    {"ProfCreateDate", ProfileTabType::ptGeneral, -1, "dpCreateDate"},
    {"PrimaryAgent", ProfileTabType::ptGeneral, -1, "cbPrimaryAgent"},
    {"ProfileID", ProfileTabType::ptGeneral, -1, "edProfileID"},
};

// A click on a text element by its unmerged token.
enum class TokenAction { Nothing, PrimaryTraveler, Communication, GeneralEdit, Tab };

struct TokenRoute
{
    const char *token;
    TokenAction action;
    int value; ///< the communication kind, or the tab
    const char *generalEdit;
};

// Matched exactly against the element's unmerged text, guillemets included, so a row must repeat
// the token just as the design writes it. The merged value shown on screen plays no part in the
// lookup.
const TokenRoute TokenRoutes[] = {
    {"«PrimaryPassName»", TokenAction::PrimaryTraveler, 0, nullptr},
    {"«CreditLimit»", TokenAction::Nothing, 0, nullptr},
    {"«CreditBalance»", TokenAction::Nothing, 0, nullptr},
    {"«AvailCredit»", TokenAction::Nothing, 0, nullptr},
    {"«PrimaryPhone»", TokenAction::Communication, 2, nullptr},
    {"«PrimaryPhoneDesc»", TokenAction::Communication, 2, nullptr},
    {"«PrimaryFAX»", TokenAction::Communication, 1, nullptr},
    {"«PrimaryFAXDesc»", TokenAction::Communication, 1, nullptr},
    {"«PrimaryEmail»", TokenAction::Communication, 3, nullptr},
    {"«PrimaryEmailDesc»", TokenAction::Communication, 3, nullptr},
    {"«PrimaryWebSite»", TokenAction::Communication, 4, nullptr},
    {"«PrimaryWebSiteDesc»", TokenAction::Communication, 4, nullptr},
    {"«PrimarySocialMedia»", TokenAction::Communication, 5, nullptr},
    {"«PrimarySocialMediaDesc»", TokenAction::Communication, 5, nullptr},
    {"«SpecialDate1»", TokenAction::GeneralEdit, 0, "cbMonth1"},
    {"«SpecialDate2»", TokenAction::GeneralEdit, 0, "cbMonth2"},
    {"«SpecialDateDesc1»", TokenAction::GeneralEdit, 0, "cbDateType1"},
    {"«SpecialDateDesc2»", TokenAction::GeneralEdit, 0, "cbDateType2"},
    {"«MailingLabelAddress»", TokenAction::GeneralEdit, 0, "btnAddresses"},
    {"«ComDesc1»", TokenAction::Tab, int(ProfileTabType::ptCommunications), nullptr},
    {"«ComDesc2»", TokenAction::Tab, int(ProfileTabType::ptCommunications), nullptr},
    {"«ComDesc3»", TokenAction::Tab, int(ProfileTabType::ptCommunications), nullptr},
    {"«ComEntry1»", TokenAction::Tab, int(ProfileTabType::ptCommunications), nullptr},
    {"«ComEntry2»", TokenAction::Tab, int(ProfileTabType::ptCommunications), nullptr},
    {"«ComEntry3»", TokenAction::Tab, int(ProfileTabType::ptCommunications), nullptr},
    {"«InterfaceID»", TokenAction::GeneralEdit, 0, "edInterfaceID"},
    {"«PrimaryAgent»", TokenAction::GeneralEdit, 0, "cbPrimaryAgent"},
    {"«ProfCreateDate»", TokenAction::GeneralEdit, 0, "dpCreateDate"},
    {"«ProfGroups»", TokenAction::Tab, int(ProfileTabType::ptGroups), nullptr},
    {"«ProfileNo»", TokenAction::Tab, int(ProfileTabType::ptGeneral), nullptr},
    {"«ProfRemarks»", TokenAction::Tab, int(ProfileTabType::ptRemarks), nullptr},
    {"«Salutation»", TokenAction::GeneralEdit, 0, "edSalutation"},
};

// A double-click on a list row: the key column's record opened on its tab (filter as given).
struct ListRoute
{
    const char *list;
    ProfileTabType tab;
    int filter;
};

// Matched by list name with case respected. A list without a row here, such as "MarkCodes" or
// "LastXInvoices", ignores double-clicks.
const ListRoute ListRoutes[] = {
    {"Travelers", ProfileTabType::ptTravelers, -1},    {"LastXMailers", ProfileTabType::ptActions, 5},
    {"LastXReminders", ProfileTabType::ptActions, 3},  {"LastXNotes", ProfileTabType::ptActions, 2},
    {"OpenReminders", ProfileTabType::ptActions, 4},   {"ActiveResCards", ProfileTabType::ptResCards, 1},
    {"CancelledResCards", ProfileTabType::ptResCards, 3}, {"Cards", ProfileTabType::ptCards, -1},
};

// Reports clicks on the summary's text labels.
class ClickableText : public QLabel
{
public:
    ClickableText(std::function<void()> clicked, QWidget *parent)
        : QLabel(parent)
        , m_clicked(std::move(clicked))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Acts on release inside the label, as a button does, so dragging off the text before
        // letting go cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_clicked();
    }

private:
    std::function<void()> m_clicked;
};

// Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor does
// this on an exception as well, and copying is barred because a copy would restore twice.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

// Lets the frame work on the built-in template's items directly: the elements handed out are the
// ones in the panel's vector, so changes need no copying back.
class ProfileQuickViewPanel::Document : public QuickViewDocument
{
public:
    explicit Document(std::vector<Item> &items) : m_items(items) {}
    QList<QuickViewElement *> Elements() override
    {
        // These pointers go stale as soon as m_items grows or is cleared, so use them only within
        // one pass.
        QList<QuickViewElement *> elements;
        for (Item &item : m_items)
            elements << &item.element;
        return elements;
    }

private:
    std::vector<Item> &m_items;
};

// The stored design's elements as the quick-view frame reads and changes them; Apply hands the changes back.
class ProfileQuickViewPanel::ViewerDocument : public QuickViewDocument
{
public:
    // Takes a snapshot of the pane's elements and converts each into a QuickViewElement at the
    // same index. Later changes in the pane are not seen, which is why a new object is built after
    // every step that alters the pane.
    explicit ViewerDocument(SectionViewerPane &pane) : m_pane(pane), m_shown(pane.Elements())
    {
        // The font colour is not copied in, so a valid colour found in Apply was set by the frame.
        for (const SectionPaneElement &shown : std::as_const(m_shown)) {
            QuickViewElement element;
            element.kind = shown.kind == SectionPaneElement::Kind::List   ? Kind::List
                           : shown.kind == SectionPaneElement::Kind::Text ? Kind::Text
                                                                          : Kind::Shape;
            element.tag = shown.tag;
            element.templateText = shown.designText;
            element.text = shown.text;
            element.visible = shown.visible;
            element.bold = shown.bold;
            element.top = shown.top;
            element.height = shown.height;
            m_elements.push_back(element);
        }
    }
    QList<QuickViewElement *> Elements() override
    {
        QList<QuickViewElement *> elements;
        for (QuickViewElement &element : m_elements)
            elements << &element;
        return elements;
    }
    // Writes back text, visibility, boldness and font colour only; a changed tag, position or
    // height stays in the copy.
    void Apply()
    {
        for (int index = 0; index < m_shown.size(); ++index) {
            SectionPaneElement shown = m_shown.at(index);
            const QuickViewElement &element = m_elements.at(size_t(index));
            // Elements the frame left alone are skipped, so the pane is touched just where
            // something differs from the snapshot.
            if (element.text == shown.text && element.visible == shown.visible && element.bold == shown.bold
                && !element.fontColor.isValid())
                continue;
            shown.text = element.text;
            shown.visible = element.visible;
            shown.bold = element.bold;
            if (element.fontColor.isValid())
                shown.fontColor = element.fontColor;
            // The index is the link between both lists, which have the same length and order from
            // the constructor on.
            m_pane.SetElement(index, shown);
        }
    }

private:
    SectionViewerPane &m_pane;
    QList<SectionPaneElement> m_shown;
    std::vector<QuickViewElement> m_elements;
};

// Has to be called before a panel first needs its frame: the hook runs once per frame, at
// creation, and frames that already exist are not set up again.
void ProfileQuickViewPanel::SetFrameSetup(std::function<void(TfrProfQuickView &)> setup)
{
    frameSetup() = std::move(setup);
}

ProfileQuickViewPanel::ProfileQuickViewPanel(TfmProfileDSP &window)
    : QWidget(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("pnQuickView"));
    setAutoFillBackground(true);
    // An explicit hide keeps the panel out of sight when the window itself is shown; SetActive
    // shows it.
    hide();

    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("pnlQuickViewTop"));
    btnQVApply = NamedButton(m_top, "btnQVApply", tr("Apply"), ButtonKind::Toolbar);
    btnQVApply->setEnabled(false);
    btnQVFirst = NamedButton(m_top, "btnQVFirst", QStringLiteral("|<"), ButtonKind::Toolbar);
    btnQVPrior = NamedButton(m_top, "btnQVPrior", QStringLiteral("<"), ButtonKind::Toolbar);
    btnQVNext = NamedButton(m_top, "btnQVNext", QStringLiteral(">"), ButtonKind::Toolbar);
    btnQVLast = NamedButton(m_top, "btnQVLast", QStringLiteral(">|"), ButtonKind::Toolbar);
    auto *title = new QLabel(tr("Quick View"), m_top);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    SpeedButton1 = NamedButton(m_top, "SpeedButton1", tr("Refresh"), ButtonKind::Toolbar);
    btnQuickView2 = new QToolButton(m_top);
    btnQuickView2->setObjectName(QStringLiteral("btnQuickView2"));
    btnQuickView2->setText(tr("Q-View"));
    btnQuickView2->setCheckable(true);
    btnQuickView2->setToolTip(tr("Return to Profile"));
    cbExpand = new QCheckBox(tr("Fit To Screen"), m_top);
    cbExpand->setObjectName(QStringLiteral("cbExpand"));
    cbExpand->setEnabled(false);
    auto *topLayout = new QHBoxLayout(m_top);
    topLayout->setContentsMargins(2, 2, 2, 2);
    topLayout->addWidget(btnQVApply);
    for (QPushButton *nav : {btnQVFirst, btnQVPrior, btnQVNext, btnQVLast}) {
        nav->setFixedWidth(28);
        // The navigation buttons stay hidden until SyncNavigationButtons copies the state of the
        // header's own buttons.
        nav->hide();
        topLayout->addWidget(nav);
    }
    topLayout->addWidget(title, 1, Qt::AlignCenter);
    topLayout->addWidget(SpeedButton1);
    topLayout->addWidget(cbExpand);
    topLayout->addWidget(btnQuickView2);

    svQuickView = new QScrollArea(this);
    svQuickView->setObjectName(QStringLiteral("svQuickView"));
    // The page and the fit box are enabled only while the panel is open; SetActive switches both.
    svQuickView->setEnabled(false);
    // Made without a parent because setWidget below hands the page to the scroll area, which then
    // owns it.
    m_page = new QWidget;
    m_pageLayout = new QVBoxLayout(m_page);
    m_pageLayout->setSpacing(2);
    // The stretch must remain the last layout entry. It pushes the content to the top, and
    // rendered widgets are inserted just before it.
    m_pageLayout->addStretch();
    svQuickView->setWidget(m_page);

    // Kept out of the layout so that it can float over the scroll area; ShowLoadingNotice places
    // it.
    pnLoadingQV = new QLabel(tr("Loading Quick View"), this);
    pnLoadingQV->setObjectName(QStringLiteral("pnLoadingQV"));
    pnLoadingQV->setFrameShape(QFrame::Box);
    pnLoadingQV->setAlignment(Qt::AlignCenter);
    pnLoadingQV->setAutoFillBackground(true);
    pnLoadingQV->resize(180, 40);
    pnLoadingQV->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_top);
    layout->addWidget(svQuickView, 1);

    connect(btnQVApply, &QPushButton::clicked, this, &ProfileQuickViewPanel::ApplyClicked);
    connect(btnQVFirst, &QPushButton::clicked, this, [this] { m_window.NavigateFirst(true); });
    connect(btnQVPrior, &QPushButton::clicked, this, [this] { m_window.NavigatePrior(true); });
    connect(btnQVNext, &QPushButton::clicked, this, [this] { m_window.NavigateNext(true); });
    connect(btnQVLast, &QPushButton::clicked, this, [this] { m_window.NavigateLast(true); });
    connect(SpeedButton1, &QPushButton::clicked, this, &ProfileQuickViewPanel::RefreshClicked);
    connect(btnQuickView2, &QToolButton::clicked, this, [this] {
        // The summary is built before the panel opens, so the opening steps already show content.
        // An existing summary is reused.
        if (!m_active && !hasSummary())
            RefreshQuickView();
        SetActive(!m_active);
    });
    // Connected to clicked and not toggled, so the setChecked call in RefreshQuickView does not
    // come back here and start another refresh.
    connect(cbExpand, &QCheckBox::clicked, this, &ProfileQuickViewPanel::FitToScreenClicked);
}

ProfileQuickViewPanel::~ProfileQuickViewPanel() = default;

// Creates the frame on first use and hands out the same one afterwards. Each call also fills in
// the res card list if it is missing, provided the profile's main query is open.
TfrProfQuickView &ProfileQuickViewPanel::QuickViewFrame()
{
    if (!m_frame) {
        m_frame = new TfrProfQuickView(this);
        m_frame->hide();
        // The hook comes before DoOnCreateFrame, so whatever it sets is in place when the frame
        // initialises itself.
        if (frameSetup())
            frameSetup()(*m_frame);
        m_frame->DoOnCreateFrame();
    }
    if (m_window.dmProfile() && m_window.dmProfile()->GetMainQueryDataset().isActive()) {
        // Asked for only when null; AfterNavigation sets it to null so that the list is taken
        // afresh for the new record.
        if (!m_frame->FcdsRescards)
            m_frame->FcdsRescards = m_window.GetRescardsDataSet();
    }
    return *m_frame;
}

// Reads the option without creating the frame: the frame's environment is used when there is one,
// otherwise the window's. With neither, the answer is false.
bool ProfileQuickViewPanel::stretched() const
{
    const TKSEnvironment *environment = m_frame && m_frame->Environment ? m_frame->Environment : m_window.Context().environment;
    return environment && environment->Options().GetProfQuickViewStretched(QuickViewName);
}

void ProfileQuickViewPanel::setStretched(bool on)
{
    if (TKSEnvironment *environment = QuickViewFrame().Environment)
        environment->Options().SetProfQuickViewStretched(QuickViewName, on);
}

// The area the open panel covers, from the top of the header to the bottom of the notebook.
// QRect::bottom is the last row inside the rectangle, hence the + 1: a header at y 30 and a
// notebook ending at row 629 give a height of 600.
QRect ProfileQuickViewPanel::hostRect() const
{
    const QWidget *header = m_window.Header();
    const QWidget *notebook = m_window.Notebook();
    return QRect(0, header->y(), header->width(), notebook->geometry().bottom() - header->y() + 1);
}

// Sizes the panel in steps between the full host area and the small button, with the top left
// corner fixed.
void ProfileQuickViewPanel::grow(bool open)
{
    const QRect host = hostRect();
    const QSize small = btnQuickView2->size();
    // Five visible steps straight through geometry changes; the final step is the full size.
    for (int i = 1; i <= 5; ++i) {
        // For a host 1000 wide, opening gives 200, 400, 600, 800, 1000, while closing divides and
        // gives 1000, 500, 333, 250, 200.
        const int width = open ? qRound(host.width() * i / 5.0) : qRound(host.width() / double(i));
        const int height = open ? qRound(host.height() * i / 5.0) : qRound(host.height() / double(i));
        // No step gets smaller than the button, however small the window is.
        setGeometry(host.x(), host.y(), std::max(width, small.width()), std::max(height, small.height()));
    }
    if (open)
        setGeometry(host);
    else
        setGeometry(host.x(), host.y(), small.width(), small.height());
}

// Opens the panel over the window or closes it again. Asking for the current state does nothing,
// so callers may close without checking first.
void ProfileQuickViewPanel::SetActive(bool active)
{
    if (active == m_active)
        return;
    QWidget *header = m_window.Header();
    QWidget *notebook = m_window.Notebook();
    if (active) {
        show();
        raise();
        setFocusPolicy(Qt::TabFocus);
        grow(true);
        // The covered header and tabs are disabled so that the keyboard cannot reach them behind
        // the panel.
        header->setEnabled(false);
        notebook->setEnabled(false);
        svQuickView->setEnabled(true);
        cbExpand->setEnabled(true);
        btnQuickView2->setChecked(true);
        btnQuickView2->setToolTip(tr("Return to Profile"));
        setFocus(Qt::OtherFocusReason);
    } else {
        // Enabled again before the panel hides, so that they can take the focus it gives up.
        header->setEnabled(true);
        notebook->setEnabled(true);
        setFocusPolicy(Qt::NoFocus);
        grow(false);
        hide();
        svQuickView->setEnabled(false);
        cbExpand->setEnabled(false);
        btnQuickView2->setChecked(false);
        btnQuickView2->setToolTip(tr("Open Quick View"));
    }
    m_active = active;
    // Uses isHidden because it tells whether the button itself was hidden, whereas isVisible would
    // also be false when a parent is not on screen.
    SyncNavigationButtons(!m_window.Header()->btnFirst->isHidden());
}

// Keeps the open panel over the header and tabs when the window changes size. A closed panel needs
// nothing, since grow works out the area again at the next opening.
void ProfileQuickViewPanel::FollowHost()
{
    if (m_active)
        setGeometry(hostRect());
}

void ProfileQuickViewPanel::SyncNavigationButtons(bool visible)
{
    for (QPushButton *nav : {btnQVFirst, btnQVPrior, btnQVNext, btnQVLast})
        nav->setVisible(visible);
}

// The way in from outside the panel. When opening, it gets the data ready, builds a missing
// summary and takes over the header's current colour, which may have changed since the summary was
// drawn.
void ProfileQuickViewPanel::ToolButtonClicked()
{
    if (!m_active) {
        // The summary's lists read the window's activity and res card lists.
        m_window.GetRescardsDataSet();
        if (!hasSummary())
            RefreshQuickView();
        SetProfileColor(m_window.HeaderColor());
    }
    SetActive(!m_active);
}

// Turns the template rows into items, one for one and in the same order, so that a caption's value
// is the next item. No widgets are made yet; mergeValues and renderItems must follow in that
// order.
void ProfileQuickViewPanel::buildItems()
{
    m_items.clear();
    for (const TemplateLine &line : DefaultTemplate) {
        Item item;
        item.element.kind = line.kind;
        item.element.tag = line.tag;
        item.element.templateText = QString::fromUtf8(line.text);
        // A caption of words is shown in the user's language; a token is merged below.
        item.element.text = item.element.templateText.contains(u'«')
                                ? item.element.templateText
                                : QCoreApplication::translate("ProfileQuickViewPanel", line.text);
        item.link = QString::fromUtf8(line.link);
        item.captionsNext = line.caption;
        if (line.kind == Kind::List) {
            item.list.tableName = QString::fromUtf8(line.text);
            // "NAME,TRAVELERID,PASSENGERNO" becomes three selected columns, of which the last is
            // the row key that listView hides.
            for (const QString &field : QString::fromLatin1(line.fields).split(u','))
                item.list.selected.append({field, {}, 90});
        }
        m_items.push_back(std::move(item));
    }
}

// Fills the items with the profile's data: tokens in texts are replaced by field values and lists
// get their columns and rows. The frame may adjust the elements both before and after this.
void ProfileQuickViewPanel::mergeValues()
{
    TfrProfQuickView &frame = QuickViewFrame();
    Document document(m_items);
    frame.svQuickViewAfterLoad(document);
    static const QRegularExpression token(QStringLiteral("«([^»]*)»"));
    // Only texts that contain a token are merged; plain captions keep the translated words from
    // buildItems.
    for (Item &item : m_items) {
        if (item.element.kind == Kind::Text && item.element.templateText.contains(u'«')) {
            QString merged = item.element.templateText;
            QRegularExpressionMatch match;
            qsizetype from = 0;
            // Each match is replaced in place, so a text may hold several tokens mixed with fixed
            // words.
            while ((match = token.match(merged, from)).hasMatch()) {
                QString value;
                frame.svQuickViewProcessField(match.captured(1), value);
                merged.replace(match.capturedStart(), match.capturedLength(), value);
                // Continues after the inserted value, not inside it, so a value that itself
                // contains « and » is not expanded again. With «ProfileNo» replaced by 1234 at
                // offset 0, the search goes on at offset 4.
                from = match.capturedStart() + value.size();
            }
            item.element.text = merged;
        } else if (item.element.kind == Kind::List) {
            frame.svQuickViewProcessListView(item.list);
        }
    }
    frame.svQuickViewAfterProcess(document);
}

// Draws the user's stored design and returns true, or returns false with nothing left on the page,
// which makes RefreshQuickView use the built-in template.
bool ProfileQuickViewPanel::showStoredDesign()
{
    SectionViewerPanes *panes = SectionViewerPanes::Instance();
    const QByteArray design = QuickViewDesign::Stored();
    if (!panes || design.isEmpty())
        return false;
    TfrProfQuickView &frame = QuickViewFrame();
    SectionViewerPane *viewer = panes->Create(m_page);
    viewer->setObjectName(QStringLiteral("svQuickViewDesign"));
    // "Fit To Screen" stretches the design from the screen it was made on.
    viewer->SetStretched(cbExpand->isChecked());
    // Loaded unmerged, so that the caption fixes after loading are what the merge starts from.
    if (!viewer->LoadDesign(design)) {
        // The viewer is not yet in m_viewer or m_rendered at this point, so deleting it here
        // leaves no pointer behind.
        delete viewer;
        return false;
    }
    m_viewer = viewer;
    ViewerDocument loaded(*viewer);
    frame.svQuickViewAfterLoad(loaded);
    // The changes must be in the pane before Merge runs, or it would merge the unadjusted
    // elements.
    loaded.Apply();
    // Set before Merge, which needs these callbacks for its data. The frame may be captured by
    // reference because it is created once and lives as long as the panel, which also holds the
    // viewer.
    viewer->FieldValue = [&frame](const QString &field) {
        QString value;
        frame.svQuickViewProcessField(field, value);
        return value;
    };
    viewer->FillList = [this](SectionPaneList &list) { fillViewerList(list); };
    viewer->ElementClicked = [this](int index) {
        // The elements are read at the time of the click and the index is checked against them, so
        // the handler does not rely on a list from an earlier state.
        const QList<SectionPaneElement> elements = m_viewer ? m_viewer->Elements() : QList<SectionPaneElement>();
        if (index >= 0 && index < elements.size() && elements.at(index).kind == SectionPaneElement::Kind::Text)
            TextClicked(elements.at(index).link, elements.at(index).designText);
    };
    viewer->ListRowDoubleClicked = [this](int index, const QStringList &row) {
        const QList<SectionPaneElement> elements = m_viewer ? m_viewer->Elements() : QList<SectionPaneElement>();
        if (index >= 0 && index < elements.size())
            openListRow(elements.at(index).link, row);
    };
    viewer->Merge();
    // Merging has changed the pane's elements, so a new snapshot is needed; applying the first one
    // again would bring back older texts.
    ViewerDocument merged(*viewer);
    frame.svQuickViewAfterProcess(merged);
    merged.Apply();
    svQuickView->setWidgetResizable(true);
    m_rendered.push_back(viewer);
    // Inserted before the trailing stretch, with a stretch factor of its own so that the design
    // gets the free height.
    m_pageLayout->insertWidget(m_pageLayout->count() - 1, viewer, 1);
    return true;
}

// Passes a design's list to the frame in the frame's own type and copies the result back, so
// stored designs and the built-in template get their rows from the same method.
void ProfileQuickViewPanel::fillViewerList(SectionPaneList &list)
{
    QuickViewList filled;
    filled.tableName = list.tableName;
    filled.rowLimit = list.maxRows;
    filled.selected = list.selected;
    QuickViewFrame().svQuickViewProcessListView(filled);
    list.captions.clear();
    for (const QuickViewList::Column &column : std::as_const(filled.columns))
        list.captions << column.caption;
    list.rows = filled.rows;
    // Tells the pane that the last column holds the record key that openListRow reads.
    list.lastColumnIsKey = true;
    list.sortColumn = filled.sortColumn;
}

// Pairs each list on screen with its table name, whichever way the summary was drawn. Elements
// without a tree are left out. While a stored design is shown m_items is empty, so no list appears
// twice.
std::vector<std::pair<QString, QTreeWidget *>> ProfileQuickViewPanel::shownLists() const
{
    std::vector<std::pair<QString, QTreeWidget *>> lists;
    for (const Item &item : m_items)
        if (auto *tree = qobject_cast<QTreeWidget *>(item.widget))
            lists.emplace_back(item.list.tableName, tree);
    if (m_viewer) {
        const QList<SectionPaneElement> elements = m_viewer->Elements();
        // For a design's list the design text is the table name, just as `text` is in the built-in
        // template.
        for (int index = 0; index < elements.size(); ++index)
            if (auto *tree = qobject_cast<QTreeWidget *>(m_viewer->ListWidget(index)))
                lists.emplace_back(elements.at(index).designText, tree);
    }
    return lists;
}

// Deletes the widgets on the page but keeps the items, so renderItems can draw them again.
void ProfileQuickViewPanel::clearRendered()
{
    for (const QPointer<QWidget> &widget : m_rendered)
        delete widget;
    m_rendered.clear();
    // The items point at labels and trees that were just deleted, some of them as children of a
    // row, so these pointers must be reset.
    for (Item &item : m_items)
        item.widget = nullptr;
}

void ProfileQuickViewPanel::clearSummary()
{
    clearRendered();
    m_items.clear();
}

// Makes a clickable label for a text item and records it in the item, where SetProfileColor later
// finds it.
QLabel *ProfileQuickViewPanel::textLabel(Item &item, QWidget *parent)
{
    // The click handler gets its own copies of both strings; a reference to the item would go
    // stale when m_items is rebuilt.
    const QString link = item.link;
    const QString templateText = item.element.templateText;
    auto *label = new ClickableText([this, link, templateText] { TextClicked(link, templateText); }, parent);
    label->setText(item.element.text);
    // The label is named after the unmerged token, so it can be found whatever value it shows.
    label->setObjectName(templateText);
    QFont font = label->font();
    font.setBold(item.element.bold);
    label->setFont(font);
    item.widget = label;
    return label;
}

// Puts a caption and its value side by side in one row widget. Only the row goes into m_rendered;
// deleting it deletes both labels.
QWidget *ProfileQuickViewPanel::captionedValue(Item &caption, Item &value)
{
    auto *row = new QWidget(m_page);
    row->setObjectName(QStringLiteral("qvRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // A click on the caption goes where a click on its value goes.
    const QString link = value.link;
    const QString templateText = value.element.templateText;
    auto *shown = new ClickableText([this, link, templateText] { TextClicked(link, templateText); }, row);
    shown->setText(caption.element.text);
    shown->setObjectName(QStringLiteral("qvCaption"));
    caption.widget = shown;
    QLabel *label = textLabel(value, row);
    layout->addWidget(shown, 0, Qt::AlignTop);
    layout->addWidget(label, 1, Qt::AlignTop);
    // An empty value takes no line of the summary, nor does its caption.
    row->setVisible(!value.element.text.trimmed().isEmpty() && !caption.element.text.trimmed().isEmpty());
    return row;
}

// Builds the tree for a list item from the columns and rows mergeValues filled in, and restores
// the saved sort column.
QTreeWidget *ProfileQuickViewPanel::listView(Item &item, bool fit)
{
    auto *tree = new QTreeWidget(m_page);
    tree->setObjectName(item.link);
    tree->setRootIsDecorated(false);
    // Sorting stays off while rows are added, otherwise each new row would be moved to its sorted
    // place at once.
    tree->setSortingEnabled(false);
    QStringList captions;
    for (const QuickViewList::Column &column : std::as_const(item.list.columns))
        captions << column.caption;
    tree->setHeaderLabels(captions);
    for (const QStringList &row : std::as_const(item.list.rows))
        tree->addTopLevelItem(new QTreeWidgetItem(row));
    // The last column is the row's key.
    if (!captions.isEmpty())
        tree->setColumnHidden(int(captions.size()) - 1, true);
    // Each column at least as wide as its caption.
    for (int column = 0; column + 1 < captions.size(); ++column)
        tree->setColumnWidth(column, std::max(tree->columnWidth(column),
                                              tree->header()->sectionSizeHint(column)));
    tree->setSortingEnabled(true);
    // A 1-based column, negative for descending, 0 for none: -3 sorts the third column downwards.
    // A saved position beyond the present columns is ignored. The sort mark is then set to section
    // -1, which SaveQuickViewListSettings skips.
    const int sort = item.list.sortColumn;
    if (sort != 0 && std::abs(sort) <= captions.size())
        tree->sortByColumn(std::abs(sort) - 1, sort < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
    else
        tree->header()->setSortIndicator(-1, Qt::AscendingOrder);
    const QString name = item.link;
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this, name, tree](QTreeWidgetItem *row) {
        // The row's index is taken at the time of the double-click, because the user may have
        // sorted the list since it was filled.
        ListDoubleClicked(name, tree->indexOfTopLevelItem(row));
    });
    // A lower minimum when fitting to the screen lets the page shrink further before the scroll
    // bar is needed.
    tree->setMinimumHeight(fit ? 60 : 110);
    item.widget = tree;
    return tree;
}

void ProfileQuickViewPanel::addRendered(QWidget *widget)
{
    m_rendered.push_back(widget);
    // count() - 1 is the place just before the trailing stretch, so widgets appear in the order
    // they are added.
    m_pageLayout->insertWidget(m_pageLayout->count() - 1, widget);
}

// Draws the items from top to bottom, joining a caption and its text value into one row. Existing
// widgets are deleted first, so it can be called repeatedly on the same items.
void ProfileQuickViewPanel::renderItems()
{
    const bool fit = cbExpand->isChecked();
    // When fitting, the scroll area sizes the page to its viewport; otherwise the page keeps its
    // own size and scrolls.
    svQuickView->setWidgetResizable(fit);
    clearRendered();
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item &item = m_items[i];
        // A shape has no widget in the built-in layout; its item remains for the frame to work
        // with.
        if (!item.element.visible || item.element.kind == Kind::Shape)
            continue;
        // The item this one captions, or null when it captions nothing or is the last one.
        Item *named = item.captionsNext && i + 1 < m_items.size() ? &m_items[i + 1] : nullptr;
        if (named && named->element.kind == Kind::Text) {
            if (named->element.visible)
                addRendered(captionedValue(item, *named));
            // Steps over the value, which was drawn with its caption or is hidden along with it.
            // "Address" and «MailingLabelAddress» thus use up two items for one row.
            ++i;
            continue;
        }
        if (item.element.kind == Kind::List) {
            addRendered(listView(item, fit));
            continue;
        }
        QLabel *label = textLabel(item, m_page);
        // The list itself follows in the next round, so its title is drawn as a label of its own.
        if (named) {
            // A list's title.
            QFont font = label->font();
            font.setBold(true);
            label->setFont(font);
        } else {
            label->setVisible(!item.element.text.trimmed().isEmpty());
        }
        addRendered(label);
    }
    // Without the fit option the scroll area does not resize the page, so it has to take the size
    // of its new content itself.
    m_page->adjustSize();
    // The labels are new and still have the default palette, so the last known colour is applied
    // again.
    SetProfileColor(m_color);
}

// Rebuilds the whole summary from the current record. The order matters: save the list settings,
// reset the data, delete the old widgets, then draw.
void ProfileQuickViewPanel::RefreshQuickView()
{
    // A refresh that is asked for while one is running is dropped, since it would delete widgets
    // the outer one is still building.
    if (m_refreshing > 0)
        return;
    ++m_refreshing;
    const BusyCursor busy;
    try {
        // Set before drawing, because both ways of drawing read the box to decide on the size.
        cbExpand->setChecked(stretched());
        // The sort orders can be read only from the trees, so this must come before clearSummary
        // deletes them.
        if (hasSummary())
            SaveQuickViewListSettings();
        QuickViewFrame().ResetDatasets();
        if (m_window.dmProfile() && m_window.dmProfile()->GetMainQueryDataset().isActive())
            m_window.RefreshRescardsDataset();
        clearSummary();
        if (!showStoredDesign()) {
            buildItems();
            mergeValues();
            renderItems();
        }
        // Needed here for a stored design, which does not pass through renderItems; for the
        // template it replaces the remembered colour with the header's current one.
        SetProfileColor(m_window.HeaderColor());
    } catch (...) {
        // Without this step a single failed refresh would leave the counter above zero and every
        // later refresh would return at once.
        --m_refreshing;
        throw;
    }
    --m_refreshing;
}

// Stores the column count and sort order of each shown list in the registry, under a key made from
// the view name and table name. Nothing is written without an environment.
void ProfileQuickViewPanel::SaveQuickViewListSettings()
{
    const TKSEnvironment *environment = m_frame ? m_frame->Environment : nullptr;
    if (!environment)
        environment = m_window.Context().environment;
    if (!environment)
        return;
    for (const auto &[tableName, tree] : shownLists()) {
        if (tableName.isEmpty())
            continue;
        const QString key = environment->GetProfQuickViewListViewRegKey(QuickViewName, tableName);
        RegWriteInteger(HKEY_CURRENT_USER, key, QStringLiteral("ColCount"), tree->columnCount());
        const int column = tree->header()->sortIndicatorSection();
        // No sort mark, or one outside the columns: the sort value stored earlier is kept.
        if (column < 0 || column >= tree->columnCount())
            continue;
        // The sorted column's 1-based position, negative when descending.
        const int position = column + 1;
        // Section 2 sorted descending is stored as -3, the form listView reads back. Starting at 1
        // is what leaves room for a sign on the first column.
        const int sortIdx = tree->header()->sortIndicatorOrder() == Qt::DescendingOrder ? -position : position;
        if (RegKeyExists(HKEY_CURRENT_USER, key))
            RegWriteInteger(HKEY_CURRENT_USER, key, QStringLiteral("SortIdx1"), sortIdx);
    }
}

// Reloads the record from its number and rebuilds the summary.
void ProfileQuickViewPanel::RefreshClicked()
{
    QWidget *window = &m_window;
    // Reloading would replace edits not yet saved, so the user is asked to save first and nothing
    // is touched.
    if (!m_window.IsNewRecord() && m_window.RecordChanged()) {
        MessagePresenter::instance().showInformation(
            window, LookupString(QStringLiteral("SAVEPROFILECHANGESMSG"),
                                 QStringLiteral("Please save changes to profile before continuing.")));
        return;
    }
    try {
        SaveQuickViewListSettings();
        m_window.LoadRecordNo(m_window.RecordNo());
        RefreshQuickView();
    } catch (const Exception &error) {
        // Errors derived from Exception end in a message here; other exception types pass through.
        MessagePresenter::instance().showError(window, error.message());
    }
}

// Saves the profile and, if that succeeds, brings the summary and the preview panel up to date
// before marking the record as unchanged.
void ProfileQuickViewPanel::ApplyClicked()
{
    try {
        // When the changes were not applied, the summary and the changed mark stay as they are.
        if (!m_window.ApplyChanges())
            return;
        SaveQuickViewListSettings();
        RefreshQuickView();
        m_window.LoadPreviewPanel();
        m_window.SetRecordChanged(false);
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(&m_window, error.message());
    }
}

void ProfileQuickViewPanel::FitToScreenClicked()
{
    const bool on = cbExpand->isChecked();
    if (on == stretched())
        return;
    // Stored before the refresh, which sets the check box from the stored option and would
    // otherwise undo the click.
    setStretched(on);
    RefreshQuickView();
}

// Lets the frame colour the elements of whichever summary is shown, then carries the result over
// to the labels of the built-in one.
void ProfileQuickViewPanel::SetProfileColor(const QColor &color)
{
    // Remembered even when no frame exists yet, so that renderItems can use the colour later.
    m_color = color;
    if (!m_frame)
        return;
    if (m_viewer) {
        ViewerDocument shown(*m_viewer);
        m_frame->SetProfileColor(shown, color);
        // The pane changes only through Apply; the copy the frame has coloured is discarded after
        // it.
        shown.Apply();
    }
    Document document(m_items);
    m_frame->SetProfileColor(document, color);
    // Captions and list titles keep their own colour; only values get one, either what the frame
    // chose or, failing that, the profile colour.
    for (const Item &item : m_items)
        if (auto *label = qobject_cast<QLabel *>(item.widget); label && !item.captionsNext) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText,
                             item.element.fontColor.isValid() ? item.element.fontColor : QColor(color));
            label->setPalette(palette);
        }
}

void ProfileQuickViewPanel::ShowLoadingNotice(bool show)
{
    if (show) {
        const int x = svQuickView->x() + (svQuickView->width() - pnLoadingQV->width()) / 2;
        const int y = svQuickView->y() + svQuickView->verticalScrollBar()->value() + pnLoadingQV->height();
        pnLoadingQV->move(x, y);
        // The notice overlaps the scroll area, a sibling widget, and must be brought in front of
        // it to be seen.
        pnLoadingQV->raise();
    }
    pnLoadingQV->setVisible(show);
}

// Called once another record is in the window. An open summary is rebuilt at once; a closed one is
// thrown away and built again when next opened, so browsing with the panel closed costs no summary
// queries.
void ProfileQuickViewPanel::AfterNavigation()
{
    if (m_active) {
        // The frame still holds the previous record's res card list; null makes QuickViewFrame ask
        // the window again.
        if (m_frame)
            m_frame->FcdsRescards = nullptr;
        RefreshQuickView();
    } else {
        clearSummary();
    }
    SetProfileColor(m_window.HeaderColor());
}

// Finds a list's tree by its link name, looking in the stored design first. The result is null
// when there is no such list or it has no tree widget.
QTreeWidget *ProfileQuickViewPanel::List(const QString &name) const
{
    if (m_viewer) {
        const QList<SectionPaneElement> elements = m_viewer->Elements();
        for (int index = 0; index < elements.size(); ++index)
            if (elements.at(index).kind == SectionPaneElement::Kind::List && elements.at(index).link == name)
                return qobject_cast<QTreeWidget *>(m_viewer->ListWidget(index));
    }
    for (const Item &item : m_items)
        if (item.element.kind == Kind::List && item.link == name)
            return qobject_cast<QTreeWidget *>(item.widget);
    return nullptr;
}

// Looks up the merged text by its unmerged template, for example the shown number for «ProfileNo».
// The first match wins, and an unknown template gives an empty string.
QString ProfileQuickViewPanel::ElementText(const QString &templateText) const
{
    if (m_viewer)
        for (const SectionPaneElement &element : m_viewer->Elements())
            if (element.designText == templateText)
                return element.text;
    for (const Item &item : m_items)
        if (item.element.templateText == templateText)
            return item.element.text;
    return {};
}

bool ProfileQuickViewPanel::leaveTo(int tab, int filter)
{
    // Closed first, because the header and tabs are disabled while the panel is open. It stays
    // closed even if GoToTab returns false.
    SetActive(false);
    return m_window.GoToTab(ProfileTabType(tab), filter);
}

// Goes to the General tab and puts the cursor in the widget with the given object name. If the tab
// cannot be reached or has no such widget, no focus is set.
void ProfileQuickViewPanel::focusGeneral(const char *edit, bool onlyVisible)
{
    if (!leaveTo(int(ProfileTabType::ptGeneral)))
        return;
    QWidget *frame = m_window.TabFrame(ProfileTabType::ptGeneral);
    QWidget *target = frame ? frame->findChild<QWidget *>(QLatin1String(edit)) : nullptr;
    if (target && (!onlyVisible || target->isVisible()))
        target->setFocus(Qt::MouseFocusReason);
}

// Decides where a click on a text leads: the link is tried first, and a missing or unknown link
// falls through to the token. A text that matches neither does nothing.
void ProfileQuickViewPanel::TextClicked(const QString &linkTable, const QString &templateText)
{
    if (!linkTable.isEmpty()) {
        // This link has no row in LinkRoutes; the call is repeated without a link so that the
        // token's PrimaryTraveler action handles it.
        if (linkTable.compare(QLatin1String("PrimaryPassName"), Qt::CaseInsensitive) == 0) {
            TextClicked({}, QStringLiteral("«PrimaryPassName»"));
            return;
        }
        for (const LinkRoute &route : LinkRoutes) {
            if (linkTable.compare(QLatin1String(route.link), Qt::CaseInsensitive) != 0)
                continue;
            // edProfileID is the one edit here that is focused without checking that it is
            // visible.
            if (route.generalEdit)
                focusGeneral(route.generalEdit, route.tab != ProfileTabType::ptGeneral
                                                    || qstrcmp(route.generalEdit, "edProfileID") != 0);
            else
                leaveTo(int(route.tab), route.filter);
            return;
        }
    }
    for (const TokenRoute &route : TokenRoutes) {
        if (templateText != QString::fromUtf8(route.token))
            continue;
        switch (route.action) {
        case TokenAction::Nothing:
            return;
        case TokenAction::PrimaryTraveler: {
            qint64 passengerNo = -1;
            QString name;
            TdmProfileClient *profile = m_window.dmProfile();
            // The panel closes only when there is a traveler to open; without one the click leaves
            // the summary on screen.
            if (profile && profile->GetPrimaryTraveler(passengerNo, name) && passengerNo > 0) {
                SetActive(false);
                m_window.GotoAndOpenPassenger(passengerNo);
            }
            return;
        }
        case TokenAction::Communication:
            SetActive(false);
            m_window.OpenPrimaryCommunication(route.value);
            return;
        case TokenAction::GeneralEdit:
            // Fields are focused only when visible; btnAddresses is focused either way.
            focusGeneral(route.generalEdit, qstrcmp(route.generalEdit, "btnAddresses") != 0);
            return;
        case TokenAction::Tab:
            leaveTo(route.value);
            return;
        }
    }
}

// Collects the texts of the given row, hidden key column included, and passes them on. Rows out of
// range and unknown lists are ignored.
void ProfileQuickViewPanel::ListDoubleClicked(const QString &listName, int row)
{
    QTreeWidget *tree = List(listName);
    if (!tree || row < 0 || row >= tree->topLevelItemCount())
        return;
    QStringList values;
    const QTreeWidgetItem *item = tree->topLevelItem(row);
    for (int i = 0; i < item->columnCount(); ++i)
        values << item->text(i);
    openListRow(listName, values);
    tree->viewport()->update();
}

// Opens what a double-clicked row stands for. Both the built-in lists and those of a stored design
// end up here.
void ProfileQuickViewPanel::openListRow(const QString &listName, const QStringList &row)
{
    if (row.isEmpty())
        return;
    bool isNumber = false;
    // The key is text in the last column and may be formatted for the locale: with a comma as
    // group separator, "12,345" is read as 12345.
    const qint64 key = QString(row.last()).remove(QLocale().groupSeparator()).toLongLong(&isNumber);
    // A row whose last column is not a whole number has no record to open, and the panel stays
    // open.
    if (!isNumber)
        return;
    for (const ListRoute &route : ListRoutes) {
        if (listName != QLatin1String(route.list))
            continue;
        SetActive(false);
        if (route.tab == ProfileTabType::ptTravelers) {
            m_window.GotoAndOpenPassenger(key);
        } else if (route.tab == ProfileTabType::ptResCards) {
            // The record is opened only after the tab has been reached, and only if an opener has
            // been registered.
            if (m_window.GoToTab(route.tab, route.filter))
                if (const RescardOpener &opener = TfrProfResCardsDSP::GetRescardOpener())
                    opener(key);
        } else {
            // For the remaining lists the key is not used: the tab is shown with its filter, but
            // no single record is opened.
            m_window.GoToTab(route.tab, route.filter);
        }
        return;
    }
}
