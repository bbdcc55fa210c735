#include "features/profiles/ui/tfmprofquickentrydsp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/ui/quickentryfieldbehaviour.h"
#include "features/profiles/ui/partialdateedits.h"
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
#include "features/settings/client/tdmclientdmfactory.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "features/settings/client/tkssettings.h"
#include "platform/exception.h"
#include "ui/comboboxfuncs.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"
#include "ui/smartcapedit.h"
#include "util/dateroutines.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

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

namespace {

const char *const TypeLetters = "ICVSAO";

struct TypeCaption
{
    const char *letter;
    const char *key;
    const char *text;
};
const TypeCaption TypeCaptions[] = {
    {"I", "TEXT_INDIVIDUAL", "Leisure"}, {"C", "TEXT_COMMERCIAL", "Corporate"},
    {"V", "TEXT_VENDOR", "Vendor"},      {"S", "TEXT_SERVICEPROVIDER", "Service Provider"},
    {"A", "TEXT_AGENT", "Agent"},        {"O", "TEXT_OTHER", "Other"},
};

quint32 validTabBits(const QString &letter)
{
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

bool isSet(const QString &rule)
{
    return !rule.isEmpty();
}

bool isM(const QString &rule)
{
    return rule == QLatin1String("M");
}

int bottom(const QWidget *w)
{
    return w->y() + w->height();
}

/// Shows or hides a list of widgets together.
void showAll(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *w : widgets)
        if (w)
            w->setVisible(shown);
}

QStringList textsOf(const LookupList &list)
{
    return list.texts();
}

} // namespace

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
    sources.specialDateTypes = textsOf(dateTypes);
    for (int i = 0; i < dateTypes.count(); ++i)
        sources.specialDateTypeNos << dateTypes.object(i);
    sources.uniqueInterfaceIDRequired = [&cache] {
        const QString value = cache.dmVelorSettings().GetVelorSettingsValue(44, QString()).trimmed().toUpper();
        return value == QLatin1String("1") || value == QLatin1String("Y") || value == QLatin1String("T")
            || value == QLatin1String("TRUE");
    };
    sources.zipInfo = [&cache](const QString &zip, QString &city, QString &state, QString &country) {
        cache.dmCityStateZip().GetZipInfo(city, state, country, zip);
    };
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
    if (cache.dmFactory() && cache.dmFactory()->dmDBConnection()->Connected()
        && !velor.GetVelorSettingsValue(2070, QString()).isEmpty())
        velor.GetTeskarProfilePCCs(sources.teskarPccs);
    return sources;
}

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

TfmProfQuickEntryDSP::TfmProfQuickEntryDSP(const ProfileFormContext &context, const QuickEntrySources &sources,
    QMdiArea *mdiArea, QMenu *windowsMenu, QWidget *parent)
    : TfmBaseProfile(context, mdiArea, windowsMenu, parent)
    , m_sources(sources)
    , m_marketingList(std::make_unique<TMarketingList>())
    , m_travelerLink(std::make_unique<QuickEntryTravelerLink>(*this))
    , m_save(std::make_unique<QuickEntrySave>(*this, *m_travelerLink))
    , m_summary(std::make_unique<QuickEntrySummary>(*this))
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
    m_summaryTimer->setSingleShot(true);
    connect(m_summaryTimer, &QTimer::timeout, this, &TfmProfQuickEntryDSP::RefreshSummary);

    buildGeneralPage();
    buildTravelerPage();

    m_profRemarks = new TfrProfRemarksDSP(gbProfRemarks);
    m_profRemarks->SetOnQuickEntry(true);
    m_profRemarks->setGeometry(8, 20, 574, 283);
    m_profRemarks->DoOnCreateFrame(this);
    connect(m_profRemarks->Editor(), &QTextEdit::textChanged, this, &TfmProfQuickEntryDSP::QuickEntryControlChanged);

    cbGender->addItems({QString(), tr("Male"), tr("Female"), tr("Unspecified"), tr("Undisclosed")});
    for (QComboBox *month : findChildren<QComboBox *>(QRegularExpression(QStringLiteral("^cbMonth\\d?$")))) {
        month->addItem(QString());
        for (int m = 1; m <= 12; ++m)
            month->addItem(QLocale().monthName(m, QLocale::LongFormat));
    }
    for (QWidget *pcc : {static_cast<QWidget *>(lbTeskarPCC), static_cast<QWidget *>(cbTeskarPCC),
                         static_cast<QWidget *>(lbTravTeskarPCC), static_cast<QWidget *>(cbTravTeskarPCC)})
        pcc->hide();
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
    LoadFormState();
    // A window of the main window's area, never one of its own.
    SetIsModal(false);
}

void TfmProfQuickEntryDSP::AdjustAddressLayout()
{
    const TCountryCodeType edition =
        Context().globalSettings ? Context().globalSettings->DBCountryCode() : TCountryCodeType::Ver_US;
    if (edition == TCountryCodeType::Ver_US)
        return;
    QLabel *countryCaption = m_captions.value(QStringLiteral("lbCountry"));
    const int oldWidth = cbState->width();
    const int newWidth = edition == TCountryCodeType::Ver_UK ? edAptSuite->width() : int(std::lround(oldWidth * 5.0 / 4.0));
    const int gained = newWidth - oldWidth;
    cbState->setFixedWidth(newWidth);
    edCountry->move(edCountry->x() + gained, edCountry->y());
    edCountry->setFixedWidth(edCountry->width() - gained);
    countryCaption->move(countryCaption->x() + gained, countryCaption->y());
}

TfmProfQuickEntryDSP::~TfmProfQuickEntryDSP()
{
    if (!m_save->SaveOccurred())
        SaveFormState();
}

QString TfmProfQuickEntryDSP::ProfileTypeLetter(TProfType type)
{
    const int index = int(type) - 1;
    return index >= 0 && index < 6 ? QString(QLatin1Char(TypeLetters[index])) : QString();
}

QString TfmProfQuickEntryDSP::ProfileTypeCaption(const QString &letter)
{
    for (const TypeCaption &c : TypeCaptions)
        if (letter == QLatin1String(c.letter))
            return LookupString(QLatin1String(c.key), QLatin1String(c.text));
    return {};
}

TProfType TfmProfQuickEntryDSP::ProfType() const
{
    const QString text = cbProfileType->currentText();
    for (int i = 0; i < 6; ++i)
        if (!text.isEmpty() && ProfileTypeCaption(QString(QLatin1Char(TypeLetters[i]))) == text)
            return TProfType(i + 1);
    return TProfType::ptNoType;
}

QLabel *TfmProfQuickEntryDSP::caption(QWidget *page, const char *name, const QString &text)
{
    // Captions of the user-defined lists open the list editor of their buffer; the combos reload on return.
    static const std::pair<const char *, int> ListCaptions[] = {
        {"hlProfCourtesyTitle", 1}, {"hlTravCourtesyTitle", 1}, {"hlZipCode", 4},       {"hlCity", 2},
        {"hlState", 3},             {"lbTravPhoneDesc", 7},     {"lbTravEmailDesc", 7}, {"hlRelPos", 9},
    };
    QLabel *label = nullptr;
    for (const auto &[listCaption, buffer] : ListCaptions) {
        if (qstrcmp(listCaption, name) != 0)
            continue;
        auto *link = new THyperLabel(page);
        link->setText(text);
        link->SetBufferID(buffer);
        link->SetOnMasterReturn([this](THyperLabel *sender, QStringList &) { MasterReturn(sender->BufferID()); });
        if (m_sources.listController)
            link->SetMasterControler(m_sources.listController);
        label = link;
    }
    if (!label)
        label = new QLabel(text, page);
    label->setObjectName(QLatin1String(name));
    label->adjustSize();
    m_captions.insert(QLatin1String(name), label);
    return label;
}

QLabel *TfmProfQuickEntryDSP::Marker(const QString &name) const
{
    return m_markers.value(name);
}

void TfmProfQuickEntryDSP::placeMarker(const QString &name, QWidget *captionWidget, bool shown)
{
    QLabel *marker = m_markers.value(name);
    if (!marker) {
        marker = new QLabel(QStringLiteral("*"), captionWidget->parentWidget());
        marker->setObjectName(name);
        m_markers.insert(name, marker);
    }
    PrepareRequiredFieldMarker(marker);
    marker->move(captionWidget->x() - marker->width(), captionWidget->y());
    marker->setVisible(shown && !captionWidget->isHidden());
}

void TfmProfQuickEntryDSP::buildGeneralPage()
{
    QWidget *page = m_general;
    m_namePanel = new QWidget(page);
    m_namePanel->setObjectName(QStringLiteral("pnlName"));
    m_namePanel->setGeometry(0, 0, 680, 89);
    QWidget *np = m_namePanel;
    const auto place = [](QWidget *w, int x, int y, int width) {
        w->move(x, y);
        w->setFixedWidth(width);
    };
    caption(np, "lbProfileType", tr("Type"))->move(24, 4);
    cbProfileType = new QComboBox(np);
    cbProfileType->setObjectName(QStringLiteral("cbProfileType"));
    place(cbProfileType, 24, 20, 130);
    lbProfName = caption(np, "lbProfName", tr("Profile Name"));
    lbProfName->move(170, 4);
    edProfileName = new TSmartCapEdit(np);
    edProfileName->setObjectName(QStringLiteral("edProfileName"));
    edProfileName->setMaxLength(150);
    place(edProfileName, 170, 20, 300);
    lbTeskarPCC = caption(np, "lbTeskarPCC", tr("Teskar PCC"));
    lbTeskarPCC->move(490, 4);
    cbTeskarPCC = new QComboBox(np);
    cbTeskarPCC->setObjectName(QStringLiteral("cbTeskarPCC"));
    place(cbTeskarPCC, 490, 20, 80);
    const auto nameEdit = [&](const char *labelName, const QString &text, const char *name, int x, int width) {
        caption(np, labelName, text)->move(x, 46);
        auto *edit = new TSmartCapEdit(np);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(50);
        place(edit, x, 62, width);
        return edit;
    };
    edLastName = nameEdit("lbProfLastName", tr("Last"), "edLastName", 24, 160);
    edFirstName = nameEdit("lbProfFirstName", tr("First"), "edFirstName", 200, 160);
    edMiddleInit = nameEdit("lbProfMidName", tr("Middle"), "edMiddleInit", 376, 90);
    caption(np, "hlProfCourtesyTitle", tr("Courtesy Title"))->move(482, 46);
    cbCourtesyTitle = new TSmartCapCombo(np);
    cbCourtesyTitle->setObjectName(QStringLiteral("cbCourtesyTitle"));
    cbCourtesyTitle->setEditable(true);
    cbCourtesyTitle->lineEdit()->setMaxLength(15);
    place(cbCourtesyTitle, 482, 62, 110);

    gbAddress = new QGroupBox(page);
    gbAddress->setObjectName(QStringLiteral("gbAddress"));
    gbAddress->setGeometry(8, 92, 664, 110);
    const auto addrEdit = [&](const char *labelName, const QString &text, const char *name, int x, int y, int width,
                              int maxLength) {
        caption(gbAddress, labelName, text)->move(x, y);
        auto *edit = new TSmartCapEdit(gbAddress);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(maxLength);
        place(edit, x, y + 16, width);
        return edit;
    };
    const auto addrCombo = [&](const char *labelName, const QString &text, const char *name, int x, int y, int width) {
        caption(gbAddress, labelName, text)->move(x, y);
        auto *combo = new TSmartCapCombo(gbAddress);
        combo->setObjectName(QLatin1String(name));
        combo->setEditable(true);
        place(combo, x, y + 16, width);
        return combo;
    };
    edAddress1 = addrEdit("lbAddrLine1", tr("Address Line 1"), "edAddress1", 16, 14, 250, 80);
    edAddress2 = addrEdit("lbAddrLine2", tr("Address Line 2"), "edAddress2", 282, 14, 250, 80);
    edAptSuite = addrEdit("lbAptSuite", tr("Apt/Suite"), "edAptSuite", 548, 14, 90, 20);
    cbZip = addrCombo("hlZipCode", tr("Zip Code"), "cbZip", 16, 58, 90);
    cbCity = addrCombo("hlCity", tr("City"), "cbCity", 122, 58, 200);
    cbState = addrCombo("hlState", tr("State"), "cbState", 338, 58, 80);
    edCountry = addrEdit("lbCountry", tr("Country"), "edCountry", 434, 58, 204, 80);

    pnlComm = new QWidget(page);
    pnlComm->setObjectName(QStringLiteral("pnlComm"));
    pnlMisc = new QWidget(page);
    pnlMisc->setObjectName(QStringLiteral("pnlMisc"));
    gbSpecialDates = new QGroupBox(page);
    gbSpecialDates->setObjectName(QStringLiteral("gbSpecialDates"));
    for (int row = 1; row <= 2; ++row) {
        const int y = 14 + (row - 1) * 44;
        const QString n = QString::number(row);
        caption(gbSpecialDates, qPrintable(QStringLiteral("lbSpecDate") + n), tr("Special Date %1").arg(row))->move(16, y + 16);
        auto *month = new QComboBox(gbSpecialDates);
        month->setObjectName(QStringLiteral("cbMonth") + n);
        place(month, 120, y + 14, 110);
        auto *day = new QLineEdit(gbSpecialDates);
        day->setObjectName(QStringLiteral("edDay") + n);
        day->setMaxLength(2);
        place(day, 240, y + 14, 32);
        auto *year = new QLineEdit(gbSpecialDates);
        year->setObjectName(QStringLiteral("edYear") + n);
        year->setMaxLength(4);
        place(year, 282, y + 14, 48);
        auto *type = new QComboBox(gbSpecialDates);
        type->setObjectName(QStringLiteral("cbDateType") + n);
        place(type, 346, y + 14, 150);
    }
    pnlMarketing = new QWidget(page);
    pnlMarketing->setObjectName(QStringLiteral("pnlMarketing"));
    pnlMoreFields = new QWidget(page);
    pnlMoreFields->setObjectName(QStringLiteral("pnlMoreFields"));
    gbProfRemarks = new QGroupBox(tr("  Profile Remarks"), page);
    gbProfRemarks->setObjectName(QStringLiteral("gbProfRemarks"));
    gbProfRemarks->setMinimumWidth(590);
    gbAgencyRemarks = new QGroupBox(tr("  Agency Remarks"), page);
    gbAgencyRemarks->setObjectName(QStringLiteral("gbAgencyRemarks"));
    gbAgencyRemarks->setMinimumWidth(590);
    // The agency remarks frame is not part of this program yet: its group stays hidden.
    gbAgencyRemarks->hide();
    for (QWidget *w : {pnlComm, pnlMisc, pnlMarketing, pnlMoreFields, static_cast<QWidget *>(gbProfRemarks),
                       static_cast<QWidget *>(gbSpecialDates)})
        w->hide();

    const auto watch = [this](QWidget *root) {
        for (QLineEdit *edit : root->findChildren<QLineEdit *>())
            connect(edit, &QLineEdit::textChanged, this, &TfmProfQuickEntryDSP::QuickEntryControlChanged);
        for (QComboBox *combo : root->findChildren<QComboBox *>())
            if (combo != cbProfileType)
                connect(combo, &QComboBox::currentTextChanged, this, &TfmProfQuickEntryDSP::QuickEntryControlChanged);
    };
    watch(m_namePanel);
    watch(gbAddress);
    watch(gbSpecialDates);
}

void TfmProfQuickEntryDSP::buildTravelerPage()
{
    QWidget *page = m_traveler;
    lbMainTravLabel = new QLabel(page);
    lbMainTravLabel->setObjectName(QStringLiteral("lbMainTravLabel"));
    lbMainTravLabel->setGeometry(8, 4, 300, 18);
    const auto edit = [&](const char *labelName, const QString &text, const char *name, int x, int y, int width,
                          int maxLength) {
        caption(page, labelName, text)->move(x, y);
        auto *line = new TSmartCapEdit(page);
        line->setObjectName(QLatin1String(name));
        if (maxLength > 0)
            line->setMaxLength(maxLength);
        line->setFixedWidth(width);
        line->move(x, y + 16);
        return line;
    };
    caption(page, "hlTravCourtesyTitle", tr("Courtesy Title"))->move(19, 28);
    cbTravCourtesyTitle = new TSmartCapCombo(page);
    cbTravCourtesyTitle->setObjectName(QStringLiteral("cbTravCourtesyTitle"));
    cbTravCourtesyTitle->setEditable(true);
    cbTravCourtesyTitle->setFixedWidth(100);
    cbTravCourtesyTitle->move(19, 44);
    edTravFirstName = edit("lbTravFirstName", tr("First Name"), "edTravFirstName", 135, 28, 150, 50);
    edTravMidName = edit("lbTravMiddleName", tr("Middle Name"), "edTravMidName", 301, 28, 100, 50);
    edTravLastName = edit("lbTravLastName", tr("Last Name"), "edTravLastName", 417, 28, 160, 50);
    lbTravTeskarPCC = caption(page, "lbTravTeskarPCC", tr("Teskar PCC"));
    lbTravTeskarPCC->move(593, 28);
    cbTravTeskarPCC = new QComboBox(page);
    cbTravTeskarPCC->setObjectName(QStringLiteral("cbTravTeskarPCC"));
    cbTravTeskarPCC->setFixedWidth(80);
    cbTravTeskarPCC->move(593, 44);

    caption(page, "lbTravPhoneEntry", tr("Primary Phone"))->move(19, 72);
    edTravCC = edit("lbTravCCPlus", QStringLiteral("+"), "edTravCC", 19, 72, 45, 5);
    m_captions.value(QStringLiteral("lbTravCCPlus"))->move(10, 91);
    edTravAC = edit("lbTravACOpen", QStringLiteral("("), "edTravAC", 74, 72, 38, 4);
    m_captions.value(QStringLiteral("lbTravACOpen"))->move(66, 91);
    edTravPhone = edit("lbTravPhoneClose", QStringLiteral(")"), "edTravPhone", 122, 72, 145, 0);
    m_captions.value(QStringLiteral("lbTravPhoneClose"))->move(114, 91);
    caption(page, "lbTravPhoneDesc", tr("Description"))->move(278, 72);
    cbPhoneDesc = new QComboBox(page);
    cbPhoneDesc->setObjectName(QStringLiteral("cbPhoneDesc"));
    cbPhoneDesc->setEditable(true);
    cbPhoneDesc->setFixedWidth(150);
    cbPhoneDesc->move(278, 88);
    cbMKPhone = new QCheckBox(tr("Agrees to receive marketing calls at this number"), page);
    cbMKPhone->setObjectName(QStringLiteral("cbMKPhone"));
    cbMKPhone->adjustSize();
    caption(page, "lbTravEmailEntry", tr("Primary E-mail"));
    caption(page, "lbTravEmailDesc", tr("Description"));
    edTravEmail = new TSmartCapEdit(page);
    edTravEmail->setObjectName(QStringLiteral("edTravEmail"));
    edTravEmail->setMaxLength(80);
    edTravEmail->setFixedWidth(250);
    cbEmailDesc = new QComboBox(page);
    cbEmailDesc->setObjectName(QStringLiteral("cbEmailDesc"));
    cbEmailDesc->setEditable(true);
    cbEmailDesc->setFixedWidth(150);
    cbMKEmail = new QCheckBox(tr("Agrees to receive marketing material at this e-mail address"), page);
    cbMKEmail->setObjectName(QStringLiteral("cbMKEmail"));
    cbMKEmail->adjustSize();

    const auto combo = [&](const char *labelName, const QString &text, const char *name, int width) {
        caption(page, labelName, text);
        auto *box = new QComboBox(page);
        box->setObjectName(QLatin1String(name));
        box->setFixedWidth(width);
        return box;
    };
    cbGender = combo("lbGender", tr("Gender"), "cbGender", 110);
    cbCitizenship = combo("lbCitizenship", tr("Citizenship"), "cbCitizenship", 150);
    cbCitizenship->setEditable(true);
    gbTravBday = new QGroupBox(tr("Birthdate"), page);
    gbTravBday->setObjectName(QStringLiteral("gbTravBday"));
    gbTravBday->setFixedSize(220, 62);
    auto *month = new QComboBox(gbTravBday);
    month->setObjectName(QStringLiteral("cbMonth"));
    month->setGeometry(8, 30, 100, 24);
    auto *day = new QLineEdit(gbTravBday);
    day->setObjectName(QStringLiteral("edDay"));
    day->setMaxLength(2);
    day->setGeometry(116, 30, 32, 24);
    auto *year = new QLineEdit(gbTravBday);
    year->setObjectName(QStringLiteral("edYear"));
    year->setMaxLength(4);
    year->setGeometry(156, 30, 52, 24);
    hlRelPos = caption(page, "hlRelPos", tr("Relationship to Profile"));
    cbRelation = new TSmartCapCombo(page);
    cbRelation->setObjectName(QStringLiteral("cbRelation"));
    cbRelation->setEditable(true);
    cbRelation->setFixedWidth(150);
    const auto plain = [&](const char *labelName, const QString &text, const char *name, int width, int maxLength) {
        caption(page, labelName, text);
        auto *line = new TSmartCapEdit(page);
        line->setObjectName(QLatin1String(name));
        if (maxLength > 0)
            line->setMaxLength(maxLength);
        line->setFixedWidth(width);
        return line;
    };
    edTravDept = plain("lbTravDept", tr("Department"), "edTravDept", 130, 30);
    edTravSal = plain("lbTravSal", tr("Salutation/Nickname"), "edTravSal", 150, 0);
    edTravAssID = plain("lbTravAssID", tr("Associate ID"), "edTravAssID", 130, 50);
    gbTravPrimPassport = new QGroupBox(tr("Primary Passport"), page);
    gbTravPrimPassport->setObjectName(QStringLiteral("gbTravPrimPassport"));
    gbTravPrimPassport->setFixedSize(660, 66);
    for (const auto &[name, x, width] : {std::tuple{"edPassportNo1", 8, 140}, std::tuple{"dePassExpire1", 156, 100},
                                         std::tuple{"cbOriginCountry1", 264, 130}, std::tuple{"cbDocIssueCity1", 402, 130},
                                         std::tuple{"deDocIssueDate1", 540, 100}}) {
        auto *line = new QLineEdit(gbTravPrimPassport);
        line->setObjectName(QLatin1String(name));
        line->setGeometry(x, 32, width, 24);
    }
    edTravRedressNum = plain("lbTravRedressNum", tr("Redress Number"), "edTravRedressNum", 150, 25);
    edKnownTravelerNum = plain("lbKnownTravelerNum", tr("Known Traveler Number"), "edKnownTravelerNum", 150, 13);
    gbEmergency = new QGroupBox(tr("Emergency Contact"), page);
    gbEmergency->setObjectName(QStringLiteral("gbEmergency"));
    gbEmergency->setFixedSize(660, 66);
    for (const auto &[name, x, width] : {std::tuple{"edEmergncName", 8, 140}, std::tuple{"edEmContactRelationshipContact", 156, 120},
                                         std::tuple{"edEmergncPhone", 284, 130}, std::tuple{"edEmContactEmail", 422, 130},
                                         std::tuple{"edEmergncMisc", 560, 92}}) {
        auto *line = new QLineEdit(gbEmergency);
        line->setObjectName(QLatin1String(name));
        line->setGeometry(x, 32, width, 24);
    }

    // The communication dialog is not part of this program yet: its button stays disabled.
    btnEmergencyComm = new QPushButton(QStringLiteral("..."), gbEmergency);
    btnEmergencyComm->setObjectName(QStringLiteral("btnEmergencyComm"));
    btnEmergencyComm->setGeometry(392, 32, 24, 24);
    btnEmergencyComm->setEnabled(false);
    gbEmergency->findChild<QLineEdit *>(QStringLiteral("edEmergncPhone"))->setFixedWidth(104);

    for (QLineEdit *line : page->findChildren<QLineEdit *>())
        connect(line, &QLineEdit::textChanged, this, &TfmProfQuickEntryDSP::QuickEntryControlChanged);
    for (QComboBox *box : page->findChildren<QComboBox *>())
        connect(box, &QComboBox::currentTextChanged, this, &TfmProfQuickEntryDSP::QuickEntryControlChanged);
    for (QLineEdit *key : {static_cast<QLineEdit *>(edTravFirstName), edTravMidName,
                           static_cast<QLineEdit *>(edTravLastName), edTravAC, edTravPhone})
        connect(key, &QLineEdit::textChanged, this, &TfmProfQuickEntryDSP::travelerChanged);
}

void TfmProfQuickEntryDSP::travelerChanged()
{
    m_travelerLink->Forget();
}

TfrProfQuickEntryComm *TfmProfQuickEntryDSP::Comm()
{
    if (!m_comm) {
        m_comm = new TfrProfQuickEntryComm(pnlComm);
        m_comm->SetDefaults(m_sources.commDefaults);
        for (QLineEdit *line : m_comm->findChildren<QLineEdit *>())
            connect(line, &QLineEdit::textChanged, this, &TfmProfQuickEntryDSP::QuickEntryControlChanged);
        for (QComboBox *box : m_comm->findChildren<QComboBox *>())
            connect(box, &QComboBox::currentTextChanged, this, &TfmProfQuickEntryDSP::QuickEntryControlChanged);
        for (QCheckBox *check : m_comm->findChildren<QCheckBox *>())
            connect(check, &QCheckBox::clicked, this, &TfmProfQuickEntryDSP::QuickEntryControlChanged);
    }
    return m_comm;
}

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
        if (Context().login)
            m_moreFields->SetUserDefinedFieldsDisabled(Context().login->DisableUserDefinedFields());
    }
    return m_moreFields;
}

bool TfmProfQuickEntryDSP::IsTabValid(ProfileTabType tab) const
{
    if (ProfileType().isEmpty())
        return false;
    if (int(tab) > 31)
        return false;
    ProfileTabTypes valid = ProfileTabTypes::fromBits(validTabBits(ProfileType()));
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
    red.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(red);
    label->setToolTip(LookupString(QStringLiteral("REQUIREDFIELD"), QStringLiteral("Required field")));
    label->adjustSize();
}

void TfmProfQuickEntryDSP::TimerRefreshSummary()
{
    m_summaryTimer->stop();
    m_summaryTimer->start();
}

QString TfmProfQuickEntryDSP::GetProfileNodeText(const QString &caption) const
{
    return LookupString(QStringLiteral("PROFILEFIELDCAPTIONFMT"), QStringLiteral("%1 %2"))
        .arg(LookupString(QStringLiteral("PROFILE"), QStringLiteral("Profile")), caption);
}

void TfmProfQuickEntryDSP::QuickEntryControlChanged()
{
    TimerRefreshSummary();
    if (LoadingRecord() == 0)
        SetRecordChanged(true);
}

bool TfmProfQuickEntryDSP::OnTravelerPage() const
{
    return m_pages->currentIndex() == 1;
}

bool TfmProfQuickEntryDSP::NoTravelerPage() const
{
    return !IsTabValid(ProfileTabType::ptTravelers) || !TabAllowed(ProfileTabType::ptTravelers);
}

const TProfManditoryField *TfmProfQuickEntryDSP::rules() const
{
    if (!m_sources.rules || ProfType() == TProfType::ptNoType)
        return nullptr;
    return &m_sources.rules->GetProfMandatory(ProfType());
}

QString TfmProfQuickEntryDSP::rule(int field) const
{
    const TProfManditoryField *r = rules();
    return r ? r->Flag(ProfField(field)) : QString();
}

bool TfmProfQuickEntryDSP::RequiredOptionalPrimaryPhoneEntryIsBlank(const QString &mode) const
{
    if (rule(int(ProfField::PrimPhoneNo)) != mode)
        return false;
    const bool sectionShowsPhone = m_comm && !m_comm->isHidden() && m_comm->PhoneVisible();
    if (sectionShowsPhone)
        return m_comm->IsPhoneEntryEmpty() && !OnTravelerPage();
    return QuickEntryPhoneText(edTravCC->text(), edTravAC->text(), edTravPhone->text(), m_sources.commDefaults.countryCode,
                               m_sources.commDefaults.areaCode)
               .isEmpty()
        && OnTravelerPage();
}

bool TfmProfQuickEntryDSP::RequiredOptionalPrimaryPhoneDescIsBlank(const QString &mode) const
{
    if (rule(int(ProfField::PrimPhoneDesc)) != mode)
        return false;
    const bool sectionShowsPhone = m_comm && !m_comm->isHidden() && m_comm->PhoneVisible();
    if (sectionShowsPhone)
        return m_comm->IsPhoneDescEmpty() && !OnTravelerPage();
    return cbPhoneDesc->currentText().isEmpty() && OnTravelerPage();
}

bool TfmProfQuickEntryDSP::RequiredOptionalPrimaryEmailEntryIsBlank(const QString &mode) const
{
    if (rule(int(ProfField::PrimEmailAddr)) != mode)
        return false;
    const bool sectionShowsEmail = m_comm && !m_comm->isHidden() && m_comm->EmailVisible();
    const bool sectionEmpty = !sectionShowsEmail || m_comm->IsEmailEntryEmpty();
    if (NoTravelerPage())
        return sectionShowsEmail && m_comm->IsEmailEntryEmpty();
    if (!OnTravelerPage())
        return edTravEmail->text().isEmpty() && !sectionShowsEmail;
    return edTravEmail->text().isEmpty() && sectionEmpty;
}

bool TfmProfQuickEntryDSP::CanApplyProfileTabs(const QString &profType)
{
    const QString text = ProfileTypeCaption(profType);
    return !text.isEmpty() && cbProfileType->findText(text) >= 0;
}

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

void TfmProfQuickEntryDSP::ProfileTabsChanged()
{
    if (ProfType() != m_curProfType) {
        m_curProfType = ProfType();
        ProfileTypeChanged();
    }
    ResetForm();
    LayoutPages();
    RefreshSummary();
    CheckSectionRights();
    if (LoadingRecord() == 0 && !m_closedForRights)
        SetRecordChanged(true);
}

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
    const bool relationship = type == TProfType::ptIndividual || type == TProfType::ptAgent;
    hlRelPos->setText(relationship ? tr("Relationship to Profile") : tr("Position"));
    static_cast<THyperLabel *>(hlRelPos)->SetBufferID(relationship ? 9 : 24);
    hlRelPos->adjustSize();
    const QString text = cbRelation->currentText();
    cbRelation->clear();
    cbRelation->addItems(relationship ? m_sources.relationships : m_sources.positions);
    cbRelation->setCurrentText(text);
    RefreshSummary();
}

void TfmProfQuickEntryDSP::PrepareNewProfile()
{
    LoadingScope loading(*this);
    m_travelerLink->Forget();
    {
        const QSignalBlocker quiet(cbProfileType);
        cbProfileType->clear();
        TLoginSecurity *login = Context().login;
        const bool allowed[6] = {
            !login || login->AddIndividualProfileEnabled(),      !login || login->AddCommercialProfileEnabled(),
            !login || login->AddVendorProfileEnabled(),          !login || login->AddServiceProviderProfileEnabled(),
            !login || login->AddAgentProfileEnabled(),           !login || login->AddOtherProfileEnabled(),
        };
        for (int i = 0; i < 6; ++i)
            if (allowed[i])
                cbProfileType->addItem(ProfileTypeCaption(QString(QLatin1Char(TypeLetters[i]))));
        cbProfileType->setCurrentIndex(cbProfileType->findText(ProfileTypeCaption(ProfileType())));
    }
    const std::pair<QComboBox *, const QStringList *> places[] = {
        {cbCity, &m_sources.cities}, {cbState, &m_sources.states}, {cbZip, &m_sources.zipCodes}};
    for (const auto &[combo, items] : places) {
        combo->clear();
        combo->addItems(*items);
        combo->setCurrentIndex(-1);
    }
    for (const char *name : {"cbDateType1", "cbDateType2"}) {
        auto *types = gbSpecialDates->findChild<QComboBox *>(QLatin1String(name));
        types->clear();
        // An empty first item: no type.
        types->addItem(QString(), qint64(-1));
        for (int i = 0; i < m_sources.specialDateTypes.size(); ++i)
            types->addItem(m_sources.specialDateTypes.at(i),
                           i < m_sources.specialDateTypeNos.size() ? m_sources.specialDateTypeNos.at(i) : qint64(i + 1));
        types->setCurrentIndex(0);
    }
    for (QComboBox *title : {static_cast<QComboBox *>(cbCourtesyTitle), static_cast<QComboBox *>(cbTravCourtesyTitle)}) {
        title->clear();
        title->addItems(m_sources.courtesyTitles);
        title->setCurrentIndex(-1);
    }
    Comm()->ResetFrame();
    Misc()->ResetFrame();
    Misc()->cbReferredBy->clear();
    Misc()->cbReferredBy->addItems(m_sources.referredBy);
    Mark()->ResetFrame();
    MoreFields()->ResetFrame();
    m_profRemarks->ResetFrame();
    const QuickEntryCommDefaults &defaults = m_sources.commDefaults;
    edTravAC->setText(defaults.areaCode);
    edTravCC->setText(defaults.countryCode);
    edTravPhone->clear();
    cbPhoneDesc->clear();
    cbPhoneDesc->addItems(defaults.descriptions);
    cbPhoneDesc->setCurrentText(defaults.phoneDesc);
    edTravEmail->clear();
    cbEmailDesc->clear();
    cbEmailDesc->addItems(defaults.descriptions);
    cbEmailDesc->setCurrentText(defaults.emailDesc);

    // Automatic capitals where the agency switched them on; every other control keeps none.
    if (const TAutoCaseConvert *caps = m_sources.autoCase) {
        const auto apply = [](QWidget *control, const QString &flag) {
            const TSmartCapOption option =
                flag == QLatin1String("T") ? TSmartCapOption::scoWhenInitialBlank : TSmartCapOption::scoNone;
            if (auto *edit = qobject_cast<TSmartCapEdit *>(control))
                edit->SetSmartCapOption(option);
            else if (auto *combo = qobject_cast<TSmartCapCombo *>(control))
                combo->SetSmartCapOption(option);
        };
        apply(edProfileName, caps->ProfCompanyName());
        apply(edFirstName, caps->ProfFirstName());
        edMiddleInit->SetSmartCapOption(edFirstName->SmartCapOption());
        apply(edLastName, caps->ProfLastName());
        apply(cbCourtesyTitle, caps->ProfCourtestyTitle());
        apply(edAptSuite, caps->AddrAptSuite());
        apply(cbCity, caps->AddrCity());
        apply(edCountry, caps->AddrCountry());
        apply(cbRelation, caps->PassRelationship());
        apply(edTravFirstName, caps->PassFirstName());
        apply(edTravMidName, caps->PassMiddleName());
        apply(edTravLastName, caps->PassLastName());
        apply(cbTravCourtesyTitle, caps->PassCourtesyTitle());
        apply(edTravDept, caps->PassDepartment());
    }
}

void TfmProfQuickEntryDSP::SetDefaultPrimaryAgent(const QString &profType)
{
    if (const TNewProfileDefaults *defaults = m_sources.newProfileDefaults) {
        if (const int title = cbCourtesyTitle->findText(defaults->CourtesyTitle); title >= 0) {
            const QSignalBlocker quiet(cbCourtesyTitle);
            cbCourtesyTitle->setCurrentIndex(title);
        }
        cbZip->setCurrentText(defaults->Zipcode);
        if (const int city = cbCity->findText(defaults->City); city >= 0)
            cbCity->setCurrentIndex(city);
        cbState->setCurrentText(defaults->State);
        edCountry->setText(defaults->Country);
    }
    if (profType != QLatin1String("I") && profType != QLatin1String("C"))
        return;
    TLoginSecurity *login = Context().login;
    if (!login || login->DefAgentProfile_LinkNo() <= 0)
        return;
    try {
        Misc()->cbPrimaryAgent->SetProfileNo(login->DefAgentProfile_LinkNo());
    } catch (const Exception &error) {
        MessagePresenter::instance().showInformation(
            this, LookupString(QStringLiteral("INVALIDDEFPRIMAGENTMSG"),
                               QStringLiteral("Your user login default profile primary agent is invalid. Please "
                                              "consult your database administrator."))
                      + QLatin1Char('\r') + error.message());
    }
}

void TfmProfQuickEntryDSP::InitializeNewRecord()
{
    LoadingScope loading(*this);
    m_travelerLink->Forget();
    SetRecordChanged(false);
    PrepareProfileDataSet(-2);
    DataSet &main = dmProfile()->GetMainQueryDataset();
    QString type = main.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).asString();
    if (type == QLatin1String("V") && main.findField(QStringLiteral("SERVICEPROVIDERONLY"))
        && main.fieldByName(QStringLiteral("SERVICEPROVIDERONLY")).asString() == QLatin1String("S"))
        type = QStringLiteral("S");
    if (!type.isEmpty())
        SetProfileType(type);
    if (dmProfile()->dsAddress().isEmpty())
        AddDefaultAddress();
    if (const TNewProfileDefaults *defaults = m_sources.newProfileDefaults) {
        QLineEdit *interfaceID = Misc()->edInterfaceID;
        if (defaults->InterfaceIDFormat == TInterfaceIDFormat::ifProfileNo)
            interfaceID->setText(main.fieldByName(QStringLiteral("PROFILENO")).asString());
        else if (defaults->InterfaceIDFormat == TInterfaceIDFormat::ifGenerator && interfaceID->text().isEmpty()
                 && m_sources.nextAutoInterfaceID)
            interfaceID->setText(m_sources.nextAutoInterfaceID());
    }

    const TProfType current = m_curProfType;
    if ((current == TProfType::ptIndividual || current == TProfType::ptCommercial) && !m_sources.teskarPccs.isEmpty()) {
        for (QComboBox *pcc : {cbTeskarPCC, cbTravTeskarPCC}) {
            pcc->clear();
            pcc->addItems(m_sources.teskarPccs);
        }
        cbTeskarPCC->setCurrentIndex(qMax(0, cbTeskarPCC->findText(m_fields->DefaultTeskarPCC(m_sources.teskarPccs))));
    }
    TKSGlobalSettings *settings = Context().globalSettings;
    if (settings && m_comm) {
        if (m_comm->PhoneVisible())
            m_comm->cbMKPhone->setChecked(settings->DefPhoneMarkPerm() == 1);
        if (m_comm->FAXVisible())
            m_comm->cbMKFax->setChecked(settings->DefFAXMarkPerm() == 1);
        if (m_comm->EmailVisible())
            m_comm->cbMKEmail->setChecked(settings->DefEmailMarkPerm() == 1);
    }
}

void TfmProfQuickEntryDSP::SetInitialFocus()
{
    m_pages->setCurrentIndex(0);
    if (!edProfileName->isHidden())
        edProfileName->setFocus();
    else
        edLastName->setFocus();
}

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
    if (isM(rule(int(ProfField::Remarks))) && IsTabValid(ProfileTabType::ptRemarks) && !TabAllowed(ProfileTabType::ptRemarks))
        missing << LookupString(QStringLiteral("REMARKS"), QStringLiteral("Remarks"));
    if (isM(rule(int(ProfField::AgentRemarks))) && IsTabValid(ProfileTabType::ptAgencyRemarks)
        && !TabAllowed(ProfileTabType::ptAgencyRemarks))
        missing << LookupString(QStringLiteral("AGENCYREMARKS"), QStringLiteral("Agency Remarks"));
    if (missing.isEmpty()) {
        btnPrev->setEnabled(OnTravelerPage());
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
    m_noCloseQuery = true;
    m_closedForRights = true;
    close();
}

void TfmProfQuickEntryDSP::LayoutPages()
{
    if (ProfType() == TProfType::ptNoType)
        return;
    layoutGeneralPage();
    layoutTravelerPage();
}

void TfmProfQuickEntryDSP::layoutGeneralPage()
{
    const TProfType type = ProfType();
    const bool leisure = type == TProfType::ptIndividual;
    const auto cap = [this](const char *name) { return m_captions.value(QLatin1String(name)); };
    placeMarker(QStringLiteral("lbManProfName"), lbProfName, !leisure && isM(rule(int(ProfField::ProfName))));
    const std::tuple<const char *, const char *, ProfField> fixed[] = {
        {"lbManProfLastName", "lbProfLastName", ProfField::LastName},
        {"lbManProfFirstName", "lbProfFirstName", ProfField::FirstName},
        {"lbManProfMidName", "lbProfMidName", ProfField::MiddleName},
        {"lbManProfCourtesyTitle", "hlProfCourtesyTitle", ProfField::CourtTitle},
        {"lbManAddrLine1", "lbAddrLine1", ProfField::Addr1},
        {"lbManAddrLine2", "lbAddrLine2", ProfField::Addr2},
        {"lbManAptSuite", "lbAptSuite", ProfField::AptSuite},
        {"lbManZipCode", "hlZipCode", ProfField::ZipCode},
        {"lbManCity", "hlCity", ProfField::City},
        {"lbManState", "hlState", ProfField::State},
        {"lbManCountry", "lbCountry", ProfField::Country},
    };
    for (const auto &[marker, title, field] : fixed)
        placeMarker(QLatin1String(marker), cap(title), isM(rule(int(field))));

    const TProfManditoryField *r = rules();
    const int width = qMax(680, m_generalScroll->viewport()->width());
    TfrProfQuickEntryComm *comm = Comm();
    comm->SetTopLeft(cbProfileType->x(), 8);
    comm->PrepareFrame(rule(int(ProfField::PrimPhoneNo)), rule(int(ProfField::PrimPhoneDesc)),
                       rule(int(ProfField::PrimFAXNo)), rule(int(ProfField::PrimFAXDesc)),
                       rule(int(ProfField::PrimEmailAddr)), rule(int(ProfField::PrimWebAddr)));
    pnlComm->setFixedSize(width - 8, qMax(0, comm->CalcProperFrameHeight() - 4));
    comm->setGeometry(0, 0, pnlComm->width(), comm->CalcProperFrameHeight());
    pnlComm->setVisible(!comm->isHidden());

    TfrProfQuickEntryMisc *misc = Misc();
    misc->setFixedWidth(width - 8);
    misc->PrepareFrame(type, *r);
    pnlMisc->setFixedSize(width - 8, misc->height());
    pnlMisc->setVisible(!misc->isHidden());

    // Special dates.
    const QString sd1 = rule(int(ProfField::SpecialDate1));
    const QString sd2 = rule(int(ProfField::SpecialDate2));
    const bool dates = isSet(sd1) || isSet(sd2);
    for (int row = 1; row <= 2; ++row) {
        const QString n = QString::number(row);
        const bool shown = row == 1 ? isSet(sd1) : isSet(sd2);
        for (QWidget *w : gbSpecialDates->findChildren<QWidget *>())
            if (w->objectName().endsWith(n) && !w->objectName().startsWith(QLatin1String("lbMan")))
                w->setVisible(shown);
        placeMarker(QStringLiteral("lbManSpecDate") + n, cap(qPrintable(QStringLiteral("lbSpecDate") + n)),
                    isM(row == 1 ? sd1 : sd2));
    }
    QComboBox *month1 = gbSpecialDates->findChild<QComboBox *>(QStringLiteral("cbMonth1"));
    QComboBox *month2 = gbSpecialDates->findChild<QComboBox *>(QStringLiteral("cbMonth2"));
    gbSpecialDates->setFixedSize(664, dates ? bottom(isSet(sd2) ? month2 : month1) + 20 : 0);
    gbSpecialDates->setVisible(dates);

    TfrProfQuickEntryMark *mark = Mark();
    if (m_sources.marketingCategories)
        mark->PrepareFrame(r->Marketing(), *m_sources.marketingCategories, *m_marketingList);
    pnlMarketing->setFixedSize(width - 8, mark->isHidden() ? 0 : mark->CalcProperFrameHeight() - 4);
    mark->setGeometry(0, 0, pnlMarketing->width(), mark->CalcProperFrameHeight());
    pnlMarketing->setVisible(!mark->isHidden());

    TfrProfQuickEntryMoreFields *more = MoreFields();
    if (m_sources.moreFieldCats && m_sources.moreFieldItems)
        more->PrepareFrame(r->MoreFields(), *m_sources.moreFieldCats, *m_sources.moreFieldItems);
    pnlMoreFields->setFixedSize(width - 8, more->isHidden() ? 0 : more->CalcProperFrameHeight() - 4);
    more->setGeometry(0, 0, pnlMoreFields->width(), more->CalcProperFrameHeight());
    pnlMoreFields->setVisible(!more->isHidden());

    const QString remarksRule = rule(int(ProfField::Remarks));
    const bool remarks = isSet(remarksRule) && TabAllowed(ProfileTabType::ptRemarks) && IsTabValid(ProfileTabType::ptRemarks);
    gbProfRemarks->setFixedSize(qMax(590, width - 16), remarks ? 311 : 0);
    gbProfRemarks->setVisible(remarks);

    // The page is one column; a hidden element keeps its place with its height.
    int y = 0;
    m_namePanel->move(0, y);
    gbAddress->move(8, bottom(m_namePanel) + 2);
    QWidget *previous = gbAddress;
    for (QWidget *element : {pnlComm, pnlMisc, static_cast<QWidget *>(gbSpecialDates), pnlMarketing, pnlMoreFields,
                             static_cast<QWidget *>(gbProfRemarks)}) {
        const int gap = !previous->isHidden() && !element->isHidden() ? 2 : 0;
        element->move(element == gbSpecialDates || element == gbProfRemarks ? 8 : 0, previous->y() + previous->height() + gap);
        previous = element;
    }
    placeMarker(QStringLiteral("lbManProfRemarks"), gbProfRemarks, isM(remarksRule));
    if (QLabel *m = m_markers.value(QStringLiteral("lbManProfRemarks")))
        m->setVisible(remarks && isM(remarksRule));
    m_general->resize(width, bottom(previous) + 8);

    const bool pcc = (m_curProfType == TProfType::ptIndividual || m_curProfType == TProfType::ptCommercial)
        && !m_sources.teskarPccs.isEmpty();
    lbTeskarPCC->setVisible(pcc);
    cbTeskarPCC->setVisible(pcc);
}

void TfmProfQuickEntryDSP::layoutTravelerPage()
{
    const TProfType type = ProfType();
    const auto cap = [this](const char *name) { return m_captions.value(QLatin1String(name)); };
    const std::tuple<const char *, const char *, ProfField> names[] = {
        {"lbManTravFirstName", "lbTravFirstName", ProfField::PassFirstName},
        {"lbManTravMiddleName", "lbTravMiddleName", ProfField::PassMiddleName},
        {"lbManTravLastName", "lbTravLastName", ProfField::PassLastName},
        {"lbManTravCourtesyTitle", "hlTravCourtesyTitle", ProfField::PassCTitle},
    };
    for (const auto &[marker, title, field] : names)
        placeMarker(QLatin1String(marker), cap(title), isM(rule(int(field))));
    TKSGlobalSettings *settings = Context().globalSettings;
    cbMKPhone->move(19, bottom(edTravCC) + 3);
    cbMKPhone->show();
    cbMKPhone->setChecked(settings && settings->DefPhoneMarkPerm() == 1);
    QLabel *emailCaption = cap("lbTravEmailEntry");
    emailCaption->move(19, bottom(cbMKPhone) + 5);
    cap("lbTravEmailDesc")->move(278, emailCaption->y());
    placeMarker(QStringLiteral("lbManTravEmailEntry"), emailCaption, isM(rule(int(ProfField::PrimEmailAddr))));
    edTravEmail->move(19, bottom(emailCaption) + 3);
    cbEmailDesc->move(278, edTravEmail->y());
    cbMKEmail->move(19, bottom(edTravEmail) + 3);
    cbMKEmail->show();
    cbMKEmail->setChecked(settings && settings->DefEmailMarkPerm() == 1);
    const bool pcc = (m_curProfType == TProfType::ptIndividual || m_curProfType == TProfType::ptCommercial)
        && !m_sources.teskarPccs.isEmpty();
    lbTravTeskarPCC->setVisible(pcc);
    cbTravTeskarPCC->setVisible(pcc);

    const bool client = type == TProfType::ptIndividual || type == TProfType::ptCommercial;
    const bool associate = client && settings && settings->DisplayAssociateId() && isSet(rule(int(ProfField::TravelerID)));
    const bool passport = isSet(rule(int(ProfField::PassPrimPassNo))) || isSet(rule(int(ProfField::PassPrimPassExpD)))
        || isSet(rule(int(ProfField::PassPrimIssueD))) || isSet(rule(int(ProfField::PassPrimIssueCity)));
    bool emergency = false;
    for (ProfField f : {ProfField::PassEmergncName, ProfField::PassEmergncContactRelation, ProfField::PassEmergncPhone,
                        ProfField::PassEmergncContactEmail, ProfField::PassEmergncMisc})
        emergency = emergency || isSet(rule(int(f)));

    struct Item
    {
        QLabel *title;
        QWidget *control;
        bool shown;
        const char *marker;
        bool mandatory;
    };
    const std::vector<Item> flowing = {
        {cap("lbGender"), cbGender, true, "lbManTravGender", isM(rule(int(ProfField::PassGender)))},
        {cap("lbCitizenship"), cbCitizenship, true, "lbManTravCitizen", isM(rule(int(ProfField::PassCitizenship)))},
        {nullptr, gbTravBday, true, nullptr, false},
        {hlRelPos, cbRelation, isSet(rule(int(ProfField::PassRelationship))), "lbManTravRelation",
         isM(rule(int(ProfField::PassRelationship)))},
        {cap("lbTravDept"), edTravDept, type != TProfType::ptIndividual && type != TProfType::ptAgent, nullptr, false},
        {cap("lbTravSal"), edTravSal, isSet(rule(int(ProfField::PassSalutation))), "lbManTravSal",
         isM(rule(int(ProfField::PassSalutation)))},
        {cap("lbTravAssID"), edTravAssID, associate, "lbManTravAssID", isM(rule(int(ProfField::TravelerID)))},
    };
    const int top = bottom(cbMKEmail) + 5;
    int x = 19;
    int y = top;
    int rowBottom = y;
    const auto flow = [&](const Item &item, int rowWidth) {
        showAll({item.title, item.control}, item.shown);
        if (item.marker)
            placeMarker(QLatin1String(item.marker), item.title, false);
        if (!item.shown)
            return;
        const int width = item.control->width() + 20;
        if (x + width > rowWidth && x > 19) {
            x = 19;
            y = rowBottom + 8;
        }
        if (item.title) {
            item.title->move(x, y);
            item.control->move(x, bottom(item.title) + 4);
            placeMarker(QLatin1String(item.marker ? item.marker : ""), item.title, item.mandatory);
        } else {
            item.control->move(x, y);
        }
        rowBottom = qMax(rowBottom, bottom(item.control));
        x += width;
    };
    for (const Item &item : flowing)
        flow(item, 680);
    if (passport) {
        x = 19;
        y = rowBottom + 8;
    }
    gbTravPrimPassport->setVisible(passport);
    if (passport) {
        gbTravPrimPassport->move(8, y);
        rowBottom = bottom(gbTravPrimPassport);
        x = 19 + gbTravPrimPassport->width() + 20;
    }
    const std::vector<Item> numbers = {
        {cap("lbTravRedressNum"), edTravRedressNum, isSet(rule(int(ProfField::PassRedressNo))), "lbManTravRedressNum",
         isM(rule(int(ProfField::PassRedressNo)))},
        {cap("lbKnownTravelerNum"), edKnownTravelerNum, isSet(rule(int(ProfField::PassTravellerNo))),
         "lbManKnownTravelerNum", isM(rule(int(ProfField::PassTravellerNo)))},
    };
    for (const Item &item : numbers)
        flow(item, 500);
    gbEmergency->setVisible(emergency);
    if (emergency)
        gbEmergency->move(8, rowBottom + 8);
    m_traveler->resize(qMax(680, m_travelerScroll->viewport()->width()),
                       (emergency ? bottom(gbEmergency) : rowBottom) + 8);
}

void TfmProfQuickEntryDSP::showEvent(QShowEvent *event)
{
    TfmBaseProfile::showEvent(event);
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *area = frame ? frame->mdiArea() : nullptr;
    if (!area || frame->isMaximized() || frame->isMinimized())
        return;
    // The MDI area ends where the status bar starts.
    const int room = area->viewport()->height() - 4;
    if (room > 0 && frame->height() > room)
        frame->setGeometry(frame->x(), 0, frame->width(), room);
}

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
        const QSignalBlocker quiet(cbTravCourtesyTitle);
        cbTravCourtesyTitle->setCurrentText(title);
    }
    if (cbTeskarPCC->currentIndex() > 0)
        cbTravTeskarPCC->setCurrentIndex(cbTravTeskarPCC->findText(cbTeskarPCC->currentText()));
    m_userHasBeenToTravelerTab = true;
}

void TfmProfQuickEntryDSP::NextOKClick()
{
    btnNextOK->setEnabled(false);
    // Enabled again at the end, whatever happens; OK waits for the save.
    struct Enable
    {
        QPointer<QPushButton> button;
        ~Enable()
        {
            if (button)
                button->setEnabled(true);
        }
    } enable{btnNextOK};
    const bool saving = OnTravelerPage() || NoTravelerPage();
    if (!OnTravelerPage() && !ValidateSpecialDates())
        return;
    if (OnTravelerPage() && !ValidateBirthDate())
        return;
    if (OnTravelerPage() && !m_travelerLink->Scanned()
        && m_travelerLink->Scan() == TTravScanDupeResult::tsdDoNotLinkTrav)
        return;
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
    if (m_misc && !m_misc->isHidden() && m_misc->height() < m_misc->CalcProperFrameHeight() - 4)
        LayoutPages();
}

QLineEdit *TfmProfQuickEntryDSP::specialDateEdit(const char *name, int row) const
{
    return gbSpecialDates->findChild<QLineEdit *>(QLatin1String(name) + QString::number(row));
}

QComboBox *TfmProfQuickEntryDSP::specialDateCombo(const char *name, int row) const
{
    return gbSpecialDates->findChild<QComboBox *>(QLatin1String(name) + QString::number(row));
}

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

bool TfmProfQuickEntryDSP::CheckInterfaceID(int)
{
    return m_save->CheckInterfaceID();
}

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

bool TfmProfQuickEntryDSP::ValidateSpecialDates()
{
    for (int row = 1; row <= 2; ++row) {
        QComboBox *month = specialDateCombo("cbMonth", row);
        QLineEdit *day = specialDateEdit("edDay", row);
        QLineEdit *year = specialDateEdit("edYear", row);
        QComboBox *type = specialDateCombo("cbDateType", row);
        if (month->isHidden())
            continue;
        year->setText(DateRoutines::ExpandYear(year->text()));
        bool failed = month->currentIndex() < 1 && day->text().trimmed().isEmpty() && year->text().trimmed().isEmpty()
            && !type->currentText().isEmpty();
        if (!failed) {
            try {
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

bool TfmProfQuickEntryDSP::associateIDInvalid()
{
    if (edTravAssID->isHidden() || edTravAssID->text().isEmpty() || !Context().globalSettings)
        return false;
    const TFieldFormatSettings &rule = Context().globalSettings->TravelerIDSettings();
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
