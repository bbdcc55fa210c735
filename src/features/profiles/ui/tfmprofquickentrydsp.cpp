/*
 * Drives the two-page window that creates a profile: general information first, then the primary
 * traveler or contact. The form owns the controls and the flow between pages, while helper objects
 * built on it do the layout, the summary of required fields, the traveler link and the saving. The
 * type chosen in cbProfileType decides which sections, labels and required-field rules apply, and
 * a change of it runs through ProfileTabsChanged. Edits restart a timer that refreshes the
 * summary, and NextOKClick validates a page before it moves on or saves. Section frames are made
 * on first use, so code that must not create one tests the member pointer.
 */
#include "features/profiles/ui/tfmprofquickentrydsp.h"

#include "features/profiles/ui/quickentrynewprofile.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/quickentryfieldbehaviour.h"
#include "features/profiles/ui/partialdateedits.h"
#include "features/profiles/ui/quickentrypages.h"
#include "features/profiles/ui/quickentryrules.h"
#include "features/profiles/ui/quickentrysave.h"
#include "features/profiles/ui/quickentrysummary.h"
#include "features/profiles/ui/quickentrytravelerlink.h"
#include "features/profiles/ui/tfrprofquickentrymark.h"
#include "features/profiles/ui/tfrprofquickentrymisc.h"
#include "features/profiles/ui/tfrprofquickentrymorefields.h"
#include "features/profiles/ui/tfrprofremarksdsp.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/reference/client/occasiontypeclient.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/reference/client/tdmnewprofdefaultclient.h"
#include "features/reference/client/tnewprofiledefaults.h"
#include "features/settings/client/tautocaseconvert.h"
#include "features/reference/client/tmarketinglist.h"
#include "ui/tibbranchcombobox.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tdmappserverclient.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "features/settings/client/tkssettings.h"
#include "platform/exception.h"
#include "ui/comboboxfuncs.h"
#include "ui/hyperlabel.h"
#include "ui/kspenviron.h"
#include "ui/messagepresenter.h"
#include "ui/smartcapedit.h"
#include "util/dateroutines.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"
#include "ui/labelfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

using QuickEntryRules::isM;

namespace {

// The position of a letter is the numeric TProfType value less one: V is at index 2 and stands for
// value 3. ProfileTypeLetter and ProfType both count on this order.
const char *const TypeLetters = "ICVSAO";

// One profile type: its letter, the key of its caption for LookupString and the text that goes
// with that key.
struct TypeCaption
{
    const char *letter;
    const char *key;
    const char *text;
};
// Searched by letter, so the order is free here, unlike in TypeLetters. The captions must differ
// from one another, because the form turns a displayed caption back into its type.
const TypeCaption TypeCaptions[] = {
    {"I", "TEXT_INDIVIDUAL", "Leisure"}, {"C", "TEXT_COMMERCIAL", "Corporate"},
    {"V", "TEXT_VENDOR", "Vendor"},      {"S", "TEXT_SERVICEPROVIDER", "Service Provider"},
    {"A", "TEXT_AGENT", "Agent"},        {"O", "TEXT_OTHER", "Other"},
};

// Gives the set of tabs that exist for a profile type as a bit mask, which IsTabValid turns into
// ProfileTabTypes. It says nothing about the rights of the login.
quint32 validTabBits(const QString &letter)
{
    // Only the first character counts. An empty string becomes the null character and ends in the
    // default branch, so callers must test for an empty type first, as IsTabValid does.
    switch (letter.isEmpty() ? u'\0' : letter.at(0).unicode()) {
    case u'I':
    case u'C':
        return 0x003E3CFF;
    case u'V':
        return 0x0033669F;
    case u'S':
        return 0x0023260F;
    case u'A':
        return 0x00323C3F;
    case u'O':
        return 0x0022248D;
    default:
        throw Exception(letter + QStringLiteral(" is an invalid profile type."));
    }
}

/// Shows or hides a list of widgets together.
QStringList textsOf(const LookupList &list)
{
    return list.texts();
}

} // namespace

// Collects what the form needs from the cache. The pointers lead into the cache and the functions
// hold a reference to it, so the cache must outlive this object and each copy of it. The text
// lists are copies taken now; reloadList reads them afresh.
QuickEntrySources QuickEntrySources::fromCache(TKSCache &cache)
{
    QuickEntrySources sources;
    sources.rules = &cache.dmProfMandatory();
    sources.marketingCategories = &cache.dmMarketingCategories().MarketingCategories();
    sources.marketingCodes = &cache.dmMarketingCodes().MarketingList();
    sources.moreFieldCats = &cache.dmMoreFieldCats().MoreFieldCats();
    sources.moreFieldItems = &cache.dmMoreFieldCats().MoreFieldsItems();
    sources.agentLookup = &cache.dmSelectProfile();
    sources.branches = &cache.dmSelectBranch().opBranchCache();
    sources.commDefaults = commDefaultsFrom(cache.KSSettings());
    TdmKSPLookupItemsClient &lookups = cache.dmKSPLookupItems();
    // Must follow the assignment above, which replaces the whole structure and would wipe the
    // descriptions.
    sources.commDefaults.descriptions = textsOf(lookups.PhoneDescItemList());
    sources.courtesyTitles = textsOf(lookups.PrefixItemList());
    sources.relationships = textsOf(lookups.RelationshipItemList());
    sources.positions = textsOf(lookups.PositionItemList());
    sources.referredBy = textsOf(lookups.ReferredByItemList());
    TdmCityStateZipClient &places = cache.dmCityStateZip();
    sources.cities = textsOf(places.CityItemList());
    sources.states = textsOf(places.StateItemList());
    sources.zipCodes = textsOf(places.ZipItemList());
    const LookupList &dateTypes = cache.dmSpecialDateType().SpecialDateTypesItemList();
    // The texts and the numbers are filled from the same list in the same order, so index i in one
    // belongs to index i in the other.
    sources.specialDateTypes = textsOf(dateTypes);
    for (int i = 0; i < dateTypes.count(); ++i)
        sources.specialDateTypeNos << dateTypes.object(i);
    sources.uniqueInterfaceIDRequired = [&cache] { return cache.dmVelorSettings().UniqueInterfaceIDRequired(); };
    // The parameter order differs from that of GetZipInfo, which takes the zip code last. City,
    // state and country are references that the call can fill.
    sources.zipInfo = [&cache](const QString &zip, QString &city, QString &state, QString &country) {
        cache.dmCityStateZip().GetZipInfo(city, state, country, zip);
    };
    // Maps the number of a lookup buffer to its current texts. ProfileTypeChanged gives the label
    // of the relation box number 9 or 24, which lead to relationships or positions here. A number
    // without a case yields an empty list.
    sources.reloadList = [&cache](int buffer) {
        TdmKSPLookupItemsClient &lookups = cache.dmKSPLookupItems();
        TdmCityStateZipClient &places = cache.dmCityStateZip();
        switch (buffer) {
        case 1:
            return textsOf(lookups.PrefixItemList());
        case 2:
            return textsOf(places.CityItemList());
        case 3:
            return textsOf(places.StateItemList());
        case 4:
            return textsOf(places.ZipItemList());
        case 5:
            return textsOf(lookups.PhoneDescItemList());
        case 6:
            return textsOf(cache.dmSpecialDateType().SpecialDateTypesItemList());
        case 9:
            return textsOf(lookups.RelationshipItemList());
        case 24:
            return textsOf(lookups.PositionItemList());
        default:
            return QStringList();
        }
    };
    sources.newProfileDefaults = &cache.dmNewProfDefault().NewProfDefaults();
    sources.autoCase = &cache.dmVelorSettings().AutoCaseConvert();
    sources.nextAutoInterfaceID = [&cache] { return cache.dmVelorSettings().GetNextAutoInterfaceID(); };
    sources.listController = cache.hcUserDefine();
    // The GDS pseudo-city codes only with a live connection and the agency's setting 2070.
    TdmVelorSettingsClient &velor = cache.dmVelorSettings();
    // The factory pointer is tested before its connection is used, and the city list is read only
    // when connected. If one of the tests fails, teskarPccs stays empty.
    if (cache.dmFactory() && cache.dmFactory()->dmDBConnection()->Connected()
        && !velor.TeskarPseudoCityList().isEmpty())
        velor.GetTeskarProfilePCCs(sources.teskarPccs);
    return sources;
}

// Takes only single values from the settings; descriptions stays empty until fromCache fills it.
QuickEntryCommDefaults QuickEntrySources::commDefaultsFrom(const TKSSettings &settings)
{
    QuickEntryCommDefaults comm;
    comm.countryCode = settings.DefCountryCode();
    comm.areaCode = settings.DefAreaCode();
    comm.phoneDesc = settings.DefPhoneDesc();
    comm.faxDesc = settings.DefFAXDesc();
    comm.emailDesc = settings.DefEmailDesc();
    comm.webDesc = settings.DefWebDesc();
    return comm;
}

// Builds the window in dependent steps: page shells, summary tree and buttons, then the page
// contents, then the handlers and lists for those contents. The helpers get a reference to a form
// that is not finished yet in the initializer list.
TfmProfQuickEntryDSP::TfmProfQuickEntryDSP(const ProfileFormContext &context, const QuickEntrySources &sources,
    QMdiArea *mdiArea, QMenu *windowsMenu, QWidget *parent)
    : TfmBaseProfile(context, mdiArea, windowsMenu, parent)
    , m_sources(sources)
    , m_marketingList(std::make_unique<TMarketingList>())
    , m_travelerLink(std::make_unique<QuickEntryTravelerLink>(*this))
    , m_save(std::make_unique<QuickEntrySave>(*this, *m_travelerLink))
    , m_summary(std::make_unique<QuickEntrySummary>(*this))
    , m_pagesPart(std::make_unique<QuickEntryPages>(*this))
    , m_newProfile(std::make_unique<QuickEntryNewProfile>(*this))
{
    setObjectName(QStringLiteral("fmProfQuickEntryDSP"));
    setWindowTitle(tr("Profile Quick Entry"));
    setMinimumSize(720, 400);
    if (m_sources.marketingCodes)
        m_marketingList->CopyFrom(m_sources.marketingCodes);

    m_pages = new QStackedWidget(this);
    m_generalScroll = new QScrollArea;
    m_generalScroll->setObjectName(QStringLiteral("sbGenInfo"));
    m_general = new QWidget;
    m_general->setObjectName(QStringLiteral("TabSheet1"));
    m_generalScroll->setWidget(m_general);
    m_travelerScroll = new QScrollArea;
    m_travelerScroll->setObjectName(QStringLiteral("sbPrimaryTraveler"));
    m_traveler = new QWidget;
    m_traveler->setObjectName(QStringLiteral("TabSheet2"));
    m_travelerScroll->setWidget(m_traveler);
    // The order fixes the page indexes: 0 is the general page and 1 the traveler page.
    // OnTravelerPage, NextOKClick, PrevClick and SetInitialFocus use these numbers.
    m_pages->addWidget(m_generalScroll);
    m_pages->addWidget(m_travelerScroll);

    tvReqSummary = new QTreeWidget(this);
    tvReqSummary->setObjectName(QStringLiteral("tvReqSummary"));
    tvReqSummary->setHeaderHidden(true);
    tvReqSummary->setRootIsDecorated(false);
    tvReqSummary->setIndentation(28);
    tvReqSummary->setIconSize(QSize(QuickEntrySummary::RequiredMarkSize, QuickEntrySummary::RequiredMarkSize));
    tvReqSummary->setFixedWidth(230);
    connect(tvReqSummary, &QTreeWidget::itemDoubleClicked, this, &TfmProfQuickEntryDSP::FocusSummaryField);

    btnPrev = new QPushButton(tr("Back"), this);
    btnPrev->setObjectName(QStringLiteral("btnPrev"));
    btnPrev->setEnabled(false);
    btnNextOK = new QPushButton(tr("Next"), this);
    btnNextOK->setObjectName(QStringLiteral("btnNextOK"));
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnPrev, &QPushButton::clicked, this, &TfmProfQuickEntryDSP::PrevClick);
    connect(btnNextOK, &QPushButton::clicked, this, &TfmProfQuickEntryDSP::NextOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnPrev);
    buttons->addWidget(btnNextOK);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    auto *body = new QHBoxLayout;
    body->addWidget(m_pages, 1);
    body->addWidget(tvReqSummary);
    auto *column = new QVBoxLayout(this);
    column->addLayout(body, 1);
    column->addLayout(buttons);

    m_summaryTimer = new QTimer(this);
    m_summaryTimer->setObjectName(QStringLiteral("mRefeshSummary"));
    m_summaryTimer->setInterval(1000);
    // One shot per start: the summary is refreshed a second after the last change and the timer
    // then rests until the next one.
    m_summaryTimer->setSingleShot(true);
    connect(m_summaryTimer, &QTimer::timeout, this, &TfmProfQuickEntryDSP::RefreshSummary);

    // The pages must be built before the rest of the constructor, which searches the form for
    // controls by name and fills them.
    m_pagesPart->BuildGeneralPage();
    m_pagesPart->BuildTravelerPage();

    m_profRemarks = new TfrProfRemarksDSP(gbProfRemarks);
    m_profRemarks->SetOnQuickEntry(true);
    m_profRemarks->setGeometry(8, 20, 574, 283);
    m_profRemarks->DoOnCreateFrame(this);
    connect(m_profRemarks->Editor(), &QTextEdit::textChanged, this, &TfmProfQuickEntryDSP::QuickEntryControlChanged);

    cbGender->addItems({QString(), tr("Male"), tr("Female"), tr("Unspecified"), tr("Undisclosed")});
    // The pattern takes cbMonth with at most one digit after it: the birthday box has none, the
    // special date rows have 1 and 2. The blank first item makes the index equal to the month
    // number, so March is 3 and index 0 means no month.
    for (QComboBox *month : findChildren<QComboBox *>(QRegularExpression(QStringLiteral("^cbMonth\\d?$")))) {
        month->addItem(QString());
        for (int m = 1; m <= 12; ++m)
            month->addItem(QLocale().monthName(m, QLocale::LongFormat));
    }
    // These start hidden, so the form shows no pseudo-city choice unless other code brings the
    // boxes up.
    for (QWidget *pcc : {static_cast<QWidget *>(lbTeskarPCC), static_cast<QWidget *>(cbTeskarPCC),
                         static_cast<QWidget *>(lbTravTeskarPCC), static_cast<QWidget *>(cbTravTeskarPCC)})
        pcc->hide();
    // Turns the caption picked by the user back into a letter and applies that type. A text that
    // matches no caption, the empty one included, raises an exception and does not leave the form
    // on the old type unnoticed.
    connect(cbProfileType, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        const QString letter = [&text] {
            for (const TypeCaption &c : TypeCaptions)
                if (ProfileTypeCaption(QLatin1String(c.letter)) == text)
                    return QString::fromLatin1(c.letter);
            return QString();
        }();
        if (letter.isEmpty())
            throw Exception(text + QStringLiteral(" is not a supported profile type"));
        SetProfileType(letter);
    });
    AdjustAddressLayout();
    m_fields = std::make_unique<QuickEntryFieldBehaviour>(*this);
    // Restores the stored window state; the destructor holds the matching SaveFormState.
    LoadFormState();
    // A window of the main window's area, never one of its own.
    SetIsModal(false);
}

// Stores the window state only when no profile was saved. It is done in this destructor because
// virtual calls made from here still reach this class's GetFormStateRegKey, which they would not
// from a base destructor.
TfmProfQuickEntryDSP::~TfmProfQuickEntryDSP()
{
    if (!m_save->SaveOccurred())
        SaveFormState();
}

QString TfmProfQuickEntryDSP::ProfileTypeLetter(TProfType type)
{
    // Value 3 gives index 2 and so V. A value outside 1 to 6 gives an empty string.
    const int index = int(type) - 1;
    return index >= 0 && index < 6 ? QString(QLatin1Char(TypeLetters[index])) : QString();
}

// An unknown letter yields an empty string, and CanApplyProfileTabs takes that as a refusal.
QString TfmProfQuickEntryDSP::ProfileTypeCaption(const QString &letter)
{
    for (const TypeCaption &c : TypeCaptions)
        if (letter == QLatin1String(c.letter))
            return LookupString(QLatin1String(c.key), QLatin1String(c.text));
    return {};
}

// Derives the type from the combo text on each call, so it follows the screen at once. With the
// Vendor caption shown the loop stops at i = 2 and returns value 3; an empty or foreign text gives
// ptNoType.
TProfType TfmProfQuickEntryDSP::ProfType() const
{
    const QString text = cbProfileType->currentText();
    for (int i = 0; i < 6; ++i)
        if (!text.isEmpty() && ProfileTypeCaption(QString(QLatin1Char(TypeLetters[i]))) == text)
            return TProfType(i + 1);
    return TProfType::ptNoType;
}

QLabel *TfmProfQuickEntryDSP::Marker(const QString &name) const
{
    // An unknown name gives nullptr, so the result needs a test before use.
    return m_markers.value(name);
}

void TfmProfQuickEntryDSP::travelerChanged()
{
    m_travelerLink->Forget();
}

// Makes the communication frame on the first call and returns the same one later; pnlComm is its
// parent. Code that only wants to look at the section tests m_comm, because calling this would
// create the frame.
TfrProfQuickEntryComm *TfmProfQuickEntryDSP::Comm()
{
    if (!m_comm) {
        m_comm = new TfrProfQuickEntryComm(pnlComm);
        // Set before the handlers are connected, so filling in the defaults does not mark the
        // record as changed.
        m_comm->SetDefaults(m_sources.commDefaults);
        // The search runs once, right after the frame is made. An input added to the frame later
        // would not refresh the summary or mark the record until it is connected too.
        for (QLineEdit *line : m_comm->findChildren<QLineEdit *>())
            connect(line, &QLineEdit::textChanged, this, &TfmProfQuickEntryDSP::QuickEntryControlChanged);
        for (QComboBox *box : m_comm->findChildren<QComboBox *>())
            connect(box, &QComboBox::currentTextChanged, this, &TfmProfQuickEntryDSP::QuickEntryControlChanged);
        for (QCheckBox *check : m_comm->findChildren<QCheckBox *>())
            connect(check, &QCheckBox::clicked, this, &TfmProfQuickEntryDSP::QuickEntryControlChanged);
    }
    return m_comm;
}

// Works like Comm: made once, supplied with settings, agents and branches, and only then
// connected, so that loading the lists does not look like an edit.
TfrProfQuickEntryMisc *TfmProfQuickEntryDSP::Misc()
{
    if (!m_misc) {
        m_misc = new TfrProfQuickEntryMisc(pnlMisc);
        m_misc->SetGlobalSettings(Context().globalSettings);
        m_misc->cbPrimaryAgent->SetDataset(m_sources.agentLookup);
        m_misc->cbBranch->SetBranchBuffer(m_sources.branches);
        for (QLineEdit *line : m_misc->findChildren<QLineEdit *>())
            connect(line, &QLineEdit::textChanged, this, &TfmProfQuickEntryDSP::QuickEntryControlChanged);
        for (QComboBox *box : m_misc->findChildren<QComboBox *>())
            connect(box, &QComboBox::currentTextChanged, this, &TfmProfQuickEntryDSP::QuickEntryControlChanged);
    }
    return m_misc;
}

// Unlike Comm and Misc, this connects no change handlers to the controls inside the frame.
TfrProfQuickEntryMark *TfmProfQuickEntryDSP::Mark()
{
    if (!m_mark)
        m_mark = new TfrProfQuickEntryMark(pnlMarketing);
    return m_mark;
}

TfrProfQuickEntryMoreFields *TfmProfQuickEntryDSP::MoreFields()
{
    if (!m_moreFields) {
        m_moreFields = new TfrProfQuickEntryMoreFields(pnlMoreFields);
        // Without a login the frame keeps its own default for user-defined fields.
        if (Context().login)
            m_moreFields->SetUserDefinedFieldsDisabled(Context().login->DisableUserDefinedFields());
    }
    return m_moreFields;
}

// Tells whether the chosen profile type has this tab. TabAllowed answers a different question,
// whether the tab is in the form's current set, and a section needs both.
bool TfmProfQuickEntryDSP::IsTabValid(ProfileTabType tab) const
{
    if (ProfileType().isEmpty())
        return false;
    // The mask holds 32 bits, so a tab numbered 32 or higher cannot be in it and is refused before
    // the set is asked.
    if (int(tab) > 31)
        return false;
    ProfileTabTypes valid = ProfileTabTypes::fromBits(validTabBits(ProfileType()));
    // Segmentation needs an explicit right: with no login at all it is taken out as well.
    if (!Context().login || !Context().login->IsLumrSegAllowed())
        valid.remove(ProfileTabType::ptLumrSeg);
    return valid.contains(tab);
}

bool TfmProfQuickEntryDSP::TabAllowed(ProfileTabType tab) const
{
    return ProfileTabs().contains(tab);
}

void TfmProfQuickEntryDSP::PrepareRequiredFieldMarker(QLabel *label)
{
    label->setText(QStringLiteral("*"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(12);
    font.setBold(true);
    label->setFont(font);
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, RequiredColor());
    label->setPalette(red);
    label->setToolTip(LookupString(QStringLiteral("REQUIREDFIELD"), QStringLiteral("Required field")));
    // Comes last because the size needed depends on the font set above.
    FitLabelToText(label);
}

// Restarting pushes the refresh back on every change. Keys pressed at 0, 400 and 800 ms lead to a
// single refresh at about 1800 ms.
void TfmProfQuickEntryDSP::TimerRefreshSummary()
{
    m_summaryTimer->stop();
    m_summaryTimer->start();
}

QString TfmProfQuickEntryDSP::GetProfileNodeText(const QString &caption) const
{
    // The format is itself a lookup text, so a translation can swap the two parts. By default the
    // caption Name becomes Profile Name.
    return LookupString(QStringLiteral("PROFILEFIELDCAPTIONFMT"), QStringLiteral("%1 %2"))
        .arg(LookupString(QStringLiteral("PROFILE"), QStringLiteral("Profile")), caption);
}

void TfmProfQuickEntryDSP::QuickEntryControlChanged()
{
    TimerRefreshSummary();
    // While a record is being loaded the summary is still refreshed, but the record is not marked,
    // so closing an untouched form asks nothing.
    if (LoadingRecord() == 0)
        SetRecordChanged(true);
}

bool TfmProfQuickEntryDSP::OnTravelerPage() const
{
    return m_pages->currentIndex() == 1;
}

// True when the type has no traveler tab or the tab is not allowed. The form then has one page
// only, and its OK button saves from there.
bool TfmProfQuickEntryDSP::NoTravelerPage() const
{
    return !IsTabValid(ProfileTabType::ptTravelers) || !TabAllowed(ProfileTabType::ptTravelers);
}

// Returns nullptr while no type is chosen or no rules were supplied; otherwise a pointer into the
// shared rules, which the caller does not own.
const TProfManditoryField *TfmProfQuickEntryDSP::rules() const
{
    if (!m_sources.rules || ProfType() == TProfType::ptNoType)
        return nullptr;
    return &m_sources.rules->GetProfMandatory(ProfType());
}

// Gives an empty flag when there are no rules, so a test against a real flag fails and the field
// is not reported.
QString TfmProfQuickEntryDSP::rule(int field) const
{
    const TProfManditoryField *r = rules();
    return r ? r->Flag(ProfField(field)) : QString();
}

// Tells whether the primary phone carries the flag given in mode and is blank on the page where it
// is to be typed. If the communication section shows a phone, the general page answers for it;
// otherwise the traveler page does. The field is therefore never reported on both pages.
bool TfmProfQuickEntryDSP::RequiredOptionalPrimaryPhoneEntryIsBlank(const QString &mode) const
{
    if (rule(int(ProfField::PrimPhoneNo)) != mode)
        return false;
    // isHidden tells only whether the section itself was hidden. isVisible would also be false
    // while the other page is in front, and the test would pick the wrong page.
    const bool sectionShowsPhone = m_comm && !m_comm->isHidden() && m_comm->PhoneVisible();
    if (sectionShowsPhone)
        return m_comm->IsPhoneEntryEmpty() && !OnTravelerPage();
    // The test goes by the composed phone text, with the default country and area codes passed in,
    // and not by the three edits one at a time.
    return QuickEntryPhoneText(edTravCC->text(), edTravAC->text(), edTravPhone->text(), m_sources.commDefaults.countryCode,
                               m_sources.commDefaults.areaCode)
               .isEmpty()
        && OnTravelerPage();
}

// Chooses the page as for the phone number, but looks at the description box.
bool TfmProfQuickEntryDSP::RequiredOptionalPrimaryPhoneDescIsBlank(const QString &mode) const
{
    if (rule(int(ProfField::PrimPhoneDesc)) != mode)
        return false;
    const bool sectionShowsPhone = m_comm && !m_comm->isHidden() && m_comm->PhoneVisible();
    if (sectionShowsPhone)
        return m_comm->IsPhoneDescEmpty() && !OnTravelerPage();
    return cbPhoneDesc->currentText().isEmpty() && OnTravelerPage();
}

// Unlike the phone, the e-mail can be given on either page. With a section that is shown but
// empty, the general page reports nothing as long as a traveler page follows; on the traveler page
// the field is blank only if both places are.
bool TfmProfQuickEntryDSP::RequiredOptionalPrimaryEmailEntryIsBlank(const QString &mode) const
{
    if (rule(int(ProfField::PrimEmailAddr)) != mode)
        return false;
    const bool sectionShowsEmail = m_comm && !m_comm->isHidden() && m_comm->EmailVisible();
    const bool sectionEmpty = !sectionShowsEmail || m_comm->IsEmailEntryEmpty();
    // With a single page the section is the only place for the address, so the traveler edit is
    // left out of the test.
    if (NoTravelerPage())
        return sectionShowsEmail && m_comm->IsEmailEntryEmpty();
    if (!OnTravelerPage())
        return edTravEmail->text().isEmpty() && !sectionShowsEmail;
    return edTravEmail->text().isEmpty() && sectionEmpty;
}

// A type can be applied only if it has a caption and the combo offers that caption; a known type
// left out of the combo is refused.
bool TfmProfQuickEntryDSP::CanApplyProfileTabs(const QString &profType)
{
    const QString text = ProfileTypeCaption(profType);
    return !text.isEmpty() && cbProfileType->findText(text) >= 0;
}

// An individual goes by first and last name, so the profile name is hidden here, while the five
// other types show it. SetInitialFocus relies on this to choose the first field.
void TfmProfQuickEntryDSP::SetIndividualTabs()
{
    TfmBaseProfile::SetIndividualTabs();
    lbProfName->hide();
    edProfileName->hide();
}

void TfmProfQuickEntryDSP::SetCommercialTabs()
{
    TfmBaseProfile::SetCommercialTabs();
    lbProfName->show();
    edProfileName->show();
}

void TfmProfQuickEntryDSP::SetVendorTabs()
{
    TfmBaseProfile::SetVendorTabs();
    lbProfName->show();
    edProfileName->show();
}

void TfmProfQuickEntryDSP::SetServiceProviderTabs()
{
    TfmBaseProfile::SetServiceProviderTabs();
    lbProfName->show();
    edProfileName->show();
}

void TfmProfQuickEntryDSP::SetAgentTabs()
{
    TfmBaseProfile::SetAgentTabs();
    lbProfName->show();
    edProfileName->show();
}

void TfmProfQuickEntryDSP::SetOtherTabs()
{
    TfmBaseProfile::SetOtherTabs();
    lbProfName->show();
    edProfileName->show();
}

// Follows a change of tabs or type. Labels and lists are switched first, then the form is reset
// and laid out, and the summary is made from the result. The check of rights comes last because it
// can close the form.
void TfmProfQuickEntryDSP::ProfileTabsChanged()
{
    // The last type is remembered so that the labels and the relation list are rebuilt only when
    // the type really differs.
    if (ProfType() != m_curProfType) {
        m_curProfType = ProfType();
        ProfileTypeChanged();
    }
    ResetForm();
    LayoutPages();
    RefreshSummary();
    CheckSectionRights();
    // A form that is closing for lack of rights is not marked as changed.
    if (LoadingRecord() == 0 && !m_closedForRights)
        SetRecordChanged(true);
}

// Resets only frames that exist; going through Mark or MoreFields would create them just to empty
// them.
void TfmProfQuickEntryDSP::ClearForm()
{
    if (m_mark)
        m_mark->ResetFrame();
    if (m_moreFields)
        m_moreFields->ResetFrame();
}

void TfmProfQuickEntryDSP::ProfileTypeChanged()
{
    const TProfType type = ProfType();
    if (type == TProfType::ptNoType)
        return;
    const bool traveler = type == TProfType::ptIndividual || type == TProfType::ptCommercial;
    lbMainTravLabel->setText(traveler ? LookupString(QStringLiteral("PRIMARYTRAVELER"), QStringLiteral("Primary Traveler"))
                                      : LookupString(QStringLiteral("PRIMARYCONTACT"), QStringLiteral("Primary Contact")));
    // Leisure and Agent profiles offer relationships, the other types offer positions. The label,
    // its buffer number and the list of the box must change together, as the number tells which
    // lookup the label stands for.
    const bool relationship = type == TProfType::ptIndividual || type == TProfType::ptAgent;
    hlRelPos->setText(relationship ? tr("Relationship to Profile") : tr("Position"));
    // The cast is unchecked, so hlRelPos has to be created as a THyperLabel although it is
    // declared more generally.
    static_cast<THyperLabel *>(hlRelPos)->SetBufferID(relationship ? 9 : 24);
    FitLabelToText(hlRelPos);
    // Clearing the box would lose the entry, so the text is kept and put back once the new list is
    // in.
    const QString text = cbRelation->currentText();
    cbRelation->clear();
    cbRelation->addItems(relationship ? m_sources.relationships : m_sources.positions);
    cbRelation->setCurrentText(text);
    RefreshSummary();
}

void TfmProfQuickEntryDSP::SetInitialFocus()
{
    m_pages->setCurrentIndex(0);
    // isHidden is right even before the window is shown, when isVisible would still be false for
    // both edits.
    if (!edProfileName->isHidden())
        edProfileName->setFocus();
    else
        edLastName->setFocus();
}

// Collects the sections that are required for this type but closed to the login. If there are none
// the buttons are set for the current page; otherwise the user is told which ones and the form
// closes, as the profile could not be completed. The frames are asked through their getters, so
// this call creates those not made yet.
void TfmProfQuickEntryDSP::CheckSectionRights()
{
    if (ProfType() == TProfType::ptNoType)
        return;
    QStringList missing;
    const QString general = LookupString(QStringLiteral("GENERALINFO"), QStringLiteral("General Info"));
    if (!TabAllowed(ProfileTabType::ptGeneral))
        missing << general;
    if (Misc()->FrameRequiredButNotAccessable())
        missing << general;
    if (Comm()->FrameRequiredButNotAccessable())
        missing << LookupString(QStringLiteral("COMMUNICATIONS"), QStringLiteral("Communications"));
    if (Mark()->FrameRequiredButNotAccessable())
        missing << LookupString(QStringLiteral("MARKETING"), QStringLiteral("Marketing"));
    if (MoreFields()->FrameRequiredButNotAccessable())
        missing << LookupString(QStringLiteral("MOREFIELDS"), QStringLiteral("More Fields"));
    // Remarks count as missing only when all three hold: the rule makes them mandatory, the type
    // has the tab, and the tab is not allowed. The agency remarks below follow the same pattern.
    if (isM(rule(int(ProfField::Remarks))) && IsTabValid(ProfileTabType::ptRemarks) && !TabAllowed(ProfileTabType::ptRemarks))
        missing << LookupString(QStringLiteral("REMARKS"), QStringLiteral("Remarks"));
    if (isM(rule(int(ProfField::AgentRemarks))) && IsTabValid(ProfileTabType::ptAgencyRemarks)
        && !TabAllowed(ProfileTabType::ptAgencyRemarks))
        missing << LookupString(QStringLiteral("AGENCYREMARKS"), QStringLiteral("Agency Remarks"));
    if (missing.isEmpty()) {
        btnPrev->setEnabled(OnTravelerPage());
        // The button reads OK where a click saves: on the traveler page, or on the general page
        // when no traveler page follows.
        const bool ok = OnTravelerPage() || NoTravelerPage();
        btnNextOK->setText(ok ? tr("OK") : tr("Next"));
        btnNextOK->setEnabled(true);
        return;
    }
    btnPrev->setEnabled(false);
    btnNextOK->setEnabled(false);
    MessagePresenter::instance().showError(
        this, LookupString(QStringLiteral("INSUFFICIENTSECTIONRIGHTSMSG"),
                           QStringLiteral("Your user login does not have sufficient rights to create a profile of that "
                                          "type.  Reason:  Insufficent rights to the following sections:\n\n%1"))
                  .arg(missing.join(QLatin1Char('\n'))));
    // Both flags must be set before close, which can run the close question at once. The first
    // suppresses that question, the second keeps ProfileTabsChanged from marking the record
    // afterwards.
    m_noCloseQuery = true;
    m_closedForRights = true;
    close();
}

void TfmProfQuickEntryDSP::showEvent(QShowEvent *event)
{
    TfmBaseProfile::showEvent(event);
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *area = frame ? frame->mdiArea() : nullptr;
    // Outside an MDI area there is nothing to fit, and a maximized or minimized window keeps its
    // size.
    if (!area || frame->isMaximized() || frame->isMinimized())
        return;
    // The MDI area ends where the status bar starts.
    const int room = area->viewport()->height() - 4;
    // A window taller than the area is moved to the top and cut to fit. With a viewport of 700 the
    // room is 696: a window 800 high becomes 696 high at y 0, one of 600 is left alone.
    if (room > 0 && frame->height() > room)
        frame->setGeometry(frame->x(), 0, frame->width(), room);
}

// Carries the names over on the first move to the traveler page only. After that the flag stops
// it, so going back and forth does not overwrite what was typed there.
void TfmProfQuickEntryDSP::copyNamesToTraveler()
{
    if (m_userHasBeenToTravelerTab)
        return;
    edTravFirstName->setText(edFirstName->text());
    edTravMidName->setText(edMiddleInit->text());
    edTravLastName->setText(edLastName->text());
    const QString title = cbCourtesyTitle->currentText();
    const QString upper = title.toUpper();
    const QString andWord = LookupString(QStringLiteral("AND"), QStringLiteral("and")).toUpper();
    // A couple's title ("Mr and Mrs", "Mr & Mrs") does not fit one traveler.
    const bool couple = upper.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(andWord)
        || upper.contains(QLatin1Char('&'));
    if (!couple) {
        // Keeps the box from announcing the copied title as a change.
        const QSignalBlocker quiet(cbTravCourtesyTitle);
        cbTravCourtesyTitle->setCurrentText(title);
    }
    // Index 0 and no selection both mean that there is no code to copy.
    if (cbTeskarPCC->currentIndex() > 0)
        cbTravTeskarPCC->setCurrentIndex(cbTravTeskarPCC->findText(cbTeskarPCC->currentText()));
    m_userHasBeenToTravelerTab = true;
}

// Handles both Next and OK. The order matters: the dates of the current page, the scan for an
// existing traveler, a fresh summary, the test for missing fields, and only then saving or the
// next page. Each refusal returns early and leaves the user on the page.
void TfmProfQuickEntryDSP::NextOKClick()
{
    btnNextOK->setEnabled(false);
    // Enabled again at the end, whatever happens; OK waits for the save.
    struct Enable
    {
        // Saving closes the form, so the button may be gone when this runs; the QPointer then
        // reads null and is skipped.
        QPointer<QPushButton> button;
        ~Enable()
        {
            if (button)
                button->setEnabled(true);
        }
    } enable{btnNextOK};
    // A Leisure profile with an allowed traveler tab gives false on the first page and true on the
    // second. A type without that tab gives true at once.
    const bool saving = OnTravelerPage() || NoTravelerPage();
    if (!OnTravelerPage() && !ValidateSpecialDates())
        return;
    if (OnTravelerPage() && !ValidateBirthDate())
        return;
    // The scan runs only if none has been done yet. The result tsdDoNotLinkTrav stops here, so the
    // user stays on the page.
    if (OnTravelerPage() && !m_travelerLink->Scanned()
        && m_travelerLink->Scan() == TTravScanDupeResult::tsdDoNotLinkTrav)
        return;
    // The timer may still be waiting, so the summary is brought up to date now; the missing-field
    // test below works from it.
    RefreshSummary();
    if (OnTravelerPage() && m_travelerLink->OpenElsewhere())
        return;
    // A linked traveler replaces what was typed on the traveler page: no missing-field test.
    if (OnTravelerPage() && m_travelerLink->Linking()) {
        SaveQuickEntry();
        return;
    }
    if (m_summary->MissingFieldsBlock()) {
        tvReqSummary->setFocus();
        MessagePresenter::instance().showInformation(
            this, LookupString(QStringLiteral("COMPLETEMISSINGFIELDSMSG"),
                               QStringLiteral("Please complete missing required and/or recommended fields before continuing.")));
        return;
    }
    if (saving) {
        SaveQuickEntry();
        return;
    }
    copyNamesToTraveler();
    m_pages->setCurrentIndex(1);
    btnPrev->setEnabled(true);
    btnNextOK->setText(tr("OK"));
    RefreshSummary();
}

// Back is enabled only on the traveler page, and the page before it always leads on, hence the
// caption Next. The entries of the traveler page stay as they are.
void TfmProfQuickEntryDSP::PrevClick()
{
    m_pages->setCurrentIndex(0);
    btnNextOK->setText(tr("Next"));
    btnPrev->setEnabled(false);
    RefreshSummary();
}

QString TfmProfQuickEntryDSP::GetFormStateRegKey()
{
    return QStringLiteral("PROFQUICKENTRY");
}

// Returns true when the form may close. The user is asked only if something was changed and
// neither a save nor a lack of rights has set m_noCloseQuery.
bool TfmProfQuickEntryDSP::FormCloseQuery()
{
    if (m_noCloseQuery || !RecordChanged())
        return true;
    BringFormToFront();
    return MessagePresenter::instance().askYesNo(
        this, LookupString(QStringLiteral("CANCELPROFQUICKENTRYPMSG"),
                           QStringLiteral("Are you sure you want to cancel creating the Profile?")));
}

void TfmProfQuickEntryDSP::resizeEvent(QResizeEvent *event)
{
    TfmBaseProfile::resizeEvent(event);
    // A resize can arrive before the frame is made, hence the pointer test. Four pixels are
    // tolerated: a frame that needs 120 is laid out again only below 116.
    if (m_misc && !m_misc->isHidden() && m_misc->height() < m_misc->CalcProperFrameHeight() - 4)
        LayoutPages();
}

// Joins name and row, so edDay with row 2 finds edDay2. The result is nullptr if there is no such
// control, and ValidateSpecialDates uses it untested, so the names must match those given when the
// page is built.
QLineEdit *TfmProfQuickEntryDSP::specialDateEdit(const char *name, int row) const
{
    return gbSpecialDates->findChild<QLineEdit *>(QLatin1String(name) + QString::number(row));
}

QComboBox *TfmProfQuickEntryDSP::specialDateCombo(const char *name, int row) const
{
    return gbSpecialDates->findChild<QComboBox *>(QLatin1String(name) + QString::number(row));
}

// A failed save leaves the form open with its close question still active. The question is
// switched off only after success, since the changes are then stored.
bool TfmProfQuickEntryDSP::SaveQuickEntry()
{
    if (!m_save->Save())
        return false;
    m_noCloseQuery = true;
    close();
    return true;
}

qint64 TfmProfQuickEntryDSP::SavedProfileNo() const
{
    return m_save->SavedProfileNo();
}

bool TfmProfQuickEntryDSP::SaveOccurred() const
{
    return m_save->SaveOccurred();
}

// The argument is not used; the check goes by what m_save reads from the form.
bool TfmProfQuickEntryDSP::CheckInterfaceID(int)
{
    return m_save->CheckInterfaceID();
}

// This method and the Save methods after it only pass the call on; the work is done in
// QuickEntrySave, so changes belong there.
void TfmProfQuickEntryDSP::SaveGeneralInfo()
{
    m_save->SaveGeneralInfo();
}

void TfmProfQuickEntryDSP::SaveCurrentAddress()
{
    m_save->SaveCurrentAddress();
}

void TfmProfQuickEntryDSP::SaveSpecialDates()
{
    m_save->SaveSpecialDates();
}

void TfmProfQuickEntryDSP::SaveVendorInfo()
{
    m_save->SaveVendorInfo();
}

void TfmProfQuickEntryDSP::SaveMarketing()
{
    m_save->SaveMarketing();
}

void TfmProfQuickEntryDSP::SaveMoreFields()
{
    m_save->SaveMoreFields();
}

void TfmProfQuickEntryDSP::SaveNewTravelers()
{
    m_save->SaveNewTravelers();
}

QString TfmProfQuickEntryDSP::GetPhoneNum(const QString &cc, const QString &ac, const QString &phoneNumber,
    const QString &defaultCC, const QString &defaultAC)
{
    return QuickEntryPhoneText(cc, ac, phoneNumber, defaultCC, defaultAC);
}

// Checks the two special date rows in turn and stops at the first bad one with a message. Rows
// that are hidden are skipped.
bool TfmProfQuickEntryDSP::ValidateSpecialDates()
{
    for (int row = 1; row <= 2; ++row) {
        QComboBox *month = specialDateCombo("cbMonth", row);
        QLineEdit *day = specialDateEdit("edDay", row);
        QLineEdit *year = specialDateEdit("edYear", row);
        QComboBox *type = specialDateCombo("cbDateType", row);
        if (month->isHidden())
            continue;
        // The expanded year is written back first, so the test and the user both see the full
        // year, even if the row is then refused.
        year->setText(DateRoutines::ExpandYear(year->text()));
        // A type chosen without month, day or year is refused here, without asking
        // ValidateSpecialDate.
        bool failed = month->currentIndex() < 1 && day->text().trimmed().isEmpty() && year->text().trimmed().isEmpty()
            && !type->currentText().isEmpty();
        if (!failed) {
            try {
                // Reports a bad date by an exception. It is caught here so that the user gets one
                // message and the focus goes to the row at fault.
                SpecialDateEdits::ValidateSpecialDate(month, day, year);
            } catch (const Exception &) {
                failed = true;
                month->setFocus();
            }
        }
        if (failed) {
            MessagePresenter::instance().showError(this,
                LookupString(
                    QStringLiteral("SPECIALDATEINVALIDMSG"), QStringLiteral("Special date format is invalid")));
            return false;
        }
    }
    return true;
}

bool TfmProfQuickEntryDSP::ValidateBirthDate()
{
    // The birthday controls have no row number in their names, so they are looked up inside their
    // own group box.
    auto *month = gbTravBday->findChild<QComboBox *>(QStringLiteral("cbMonth"));
    try {
        SpecialDateEdits::ValidateSpecialDate(month, gbTravBday->findChild<QLineEdit *>(QStringLiteral("edDay")),
            gbTravBday->findChild<QLineEdit *>(QStringLiteral("edYear")));
    } catch (const Exception &) {
        month->setFocus();
        MessagePresenter::instance().showError(this,
            LookupString(QStringLiteral("FIELDINVALIDMSG"), QStringLiteral("%1 is invalid")).arg(gbTravBday->title()));
        return false;
    }
    return true;
}

// Returns true when the ID was refused and the user has been told. A hidden or empty field and
// missing settings count as acceptable, since there is nothing to check or nothing to check
// against.
bool TfmProfQuickEntryDSP::associateIDInvalid()
{
    if (edTravAssID->isHidden() || edTravAssID->text().isEmpty() || !Context().globalSettings)
        return false;
    const TFieldFormatSettings &rule = Context().globalSettings->TravelerIDSettings();
    // An empty text means the ID fits the format; otherwise it is the explanation shown below the
    // field's caption.
    const QString complaint = rule.GetValidateStr(edTravAssID->text());
    if (complaint.isEmpty())
        return false;
    MessagePresenter::instance().showError(
        this, m_captions.value(QStringLiteral("lbTravAssID"))->text() + QStringLiteral(" Formatting\r\n") + complaint);
    return true;
}

void TfmProfQuickEntryDSP::MasterReturn(int buffer)
{
    m_fields->MasterReturn(buffer);
}

// Can be called directly when the summary must be current at once; edits go through
// TimerRefreshSummary instead.
void TfmProfQuickEntryDSP::RefreshSummary()
{
    m_summary->Refresh();
}

bool TfmProfQuickEntryDSP::SummaryPanelOpen() const
{
    return m_summary->PanelOpen();
}

void TfmProfQuickEntryDSP::FocusSummaryField(QTreeWidgetItem *item)
{
    m_summary->FocusField(item);
}

void TfmProfQuickEntryDSP::LayoutPages()
{
    m_pagesPart->Layout();
}

void TfmProfQuickEntryDSP::AdjustAddressLayout()
{
    m_pagesPart->AdjustAddressLayout();
}

// Setting up a new record, with its defaults, primary agent and typed name, is left to
// m_newProfile; these four only pass the call on.
void TfmProfQuickEntryDSP::InitializeNewRecord() { m_newProfile->InitializeNewRecord(); }
void TfmProfQuickEntryDSP::PrepareNewProfile() { m_newProfile->PrepareNewProfile(); }
void TfmProfQuickEntryDSP::SetDefaultPrimaryAgent(const QString &profType) { m_newProfile->SetDefaultPrimaryAgent(profType); }
void TfmProfQuickEntryDSP::SetTypedName(const QString &name) { m_newProfile->SetTypedName(name); }
