#include "features/profiles/ui/tfrproffiltergeninfo.h"
#include "features/query/ui/filtercontrols.h"

#include "features/profiles/ui/geninfofiltersummary.h"
#include "features/profiles/ui/geninfofilterlists.h"
#include "features/profiles/ui/geninfofiltertabvalues.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/model/communtabbuffer.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/profiles/model/profgeninfotabbuffer.h"
#include "features/query/model/querycolumns.h"
#include "features/query/model/tabbufferfuncs.h"
#include "features/query/model/tabvalues.h"
#include "ui/contentscrollarea.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/query/ui/tabvaluecontrols.h"
#include "client/groupnames.h"
#include "client/loginrights.h"
#include "client/lookupitemlists.h"
#include "client/profilepicklists.h"
#include "client/referencepicklists.h"
#include "client/tkscache.h"
#include "ui/tibbranchcombobox.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/countrycodetype.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace SV = SaveViewDatasetFuncs;

namespace {

/// A combo that tells before its list drops down (the list is refilled then).
class DropDownComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> beforeDropDown;

    void showPopup() override
    {
        if (beforeDropDown)
            beforeDropDown();
        QComboBox::showPopup();
    }
};

QString genText(const char *key, const char *english)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(english));
}

/// The twelve short month names of the locale in capitals.
QStringList monthNames()
{
    QStringList names;
    for (int m = 1; m <= 12; ++m)
        names << QLocale().monthName(m, QLocale::ShortFormat).toUpper();
    return names;
}

} // namespace

// ---- frame

TfrProfFilterGenInfo::TfrProfFilterGenInfo(QWidget *parent) : TfrBaseFilter(parent)
{
    setObjectName(QStringLiteral("frProfFilterGenInfo"));
    SetFrameGroupNo(GroupNo);
    buildControls();
}

QStringList TfrProfFilterGenInfo::ProfileTypeCaptions()
{
    return {genText("TEXT_INDIVIDUAL", "Leisure"),         genText("TEXT_COMMERCIAL", "Corporate"),
            genText("TEXT_VENDOR", "Vendor"),              genText("TEXT_SERVICEPROVIDER", "Service Provider"),
            genText("TEXT_AGENT", "Agent"),                genText("TEXT_OTHER", "Other")};
}

QStringList TfrProfFilterGenInfo::CommTypeCaptions()
{
    return {QString(),
            genText("TEXT_PHONE", "Phone"),
            genText("TEXT_FAX", "FAX"),
            genText("TEXT_EMAIL", "E-mail"),
            genText("TEXT_WEBSITE", "Web Site"),
            genText("TEXT_ALLSOCIALMEDIA", "(All Social Media)"),
            QStringLiteral("Facebook"),
            QStringLiteral("Twitter"),
            QStringLiteral("LinkedIn"),
            QStringLiteral("Google+")};
}

void TfrProfFilterGenInfo::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new ContentScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *page = new QWidget(scroll);
    scroll->setWidget(page);
    auto *grid = new QGridLayout(page);
    int row = 0;
    int column = 0;

    const FilterControls make(*this, page);

    // Each control also carries its saved-view tag and the caption its summary line shows.
    const auto tagged = [this](auto *w, int tag, const QString &caption) {
        if (tag > 0) {
            SV::SetControlTag(w, tag);
            m_tagged << w;
        }
        w->setProperty("kvCaption", caption);
        return w;
    };
    // A labelled row of the grid's left (column 0) or right (column 1) half.
    const auto place = [&](const QString &caption, QList<QWidget *> widgets, QLabel **label = nullptr) {
        auto *l = new QLabel(caption, page);
        if (label)
            *label = l;
        auto *box = new QHBoxLayout;
        for (QWidget *w : widgets)
            box->addWidget(w);
        grid->addWidget(l, row, column * 2);
        grid->addLayout(box, row, column * 2 + 1);
        ++row;
    };
    const auto edit = [&](const char *name, int tag, const QString &caption, int maxLength, bool upper = false) {
        return tagged(make.edit(name, maxLength, upper), tag, caption);
    };
    const auto typed = [&](const char *name, int tag, const QString &caption, int maxLength,
                           QComboBox *made = nullptr) {
        return tagged(make.typedList(name, maxLength, made), tag, caption);
    };
    const auto list = [&](const char *name, int tag, const QString &caption, const QStringList &items) {
        return tagged(make.dropDown(name, items), tag, caption);
    };
    const auto check = [&](const char *name, int tag, const QString &caption) {
        return tagged(make.check(name, caption), tag, caption);
    };
    const auto number = [&](const char *name, int tag, const QString &caption) {
        return tagged(make.number(name), tag, caption);
    };
    const auto date = [&](const char *name, int tag, const QString &caption) {
        return tagged(make.date(name), tag, caption);
    };
    const auto checkList = [&](const char *name, int tag, const QString &caption) {
        return tagged(make.checkList(name), tag, caption);
    };

    const QString to = tr("to");
    auto toLabel = [&] { return new QLabel(to, page); };

    // Left half: who the profile is.
    ccProfileType = checkList("ccProfileType", 1, tr("Profile Type"));
    ccProfileType->SetItems(ProfileTypeCaptions());
    place(tr("Profile Type"), {ccProfileType});
    neProfNoFrom = number("neProfNoFrom", 55, tr("Profile No."));
    neProfNoTo = number("neProfNoTo", 56, tr("Profile No."));
    place(tr("Profile No."), {neProfNoFrom, toLabel(), neProfNoTo});
    vlClient = new TFilterProfileEdit({QStringLiteral("ProfileTypeInd"), QStringLiteral("ProfileTypeCom")}, page);
    vlClient->setObjectName(QStringLiteral("vlClient"));
    vlClient->hide();
    connect(vlClient, &TVLBaseComboEdit::OnValueChanged, this, &TfrBaseFilter::MarkFilterChanged);
    edProfileName = edit("edProfileName", 2, tr("Profile Name"), 150);
    place(tr("Profile Name"), {edProfileName});
    edLastName = edit("edLastName", 3, tr("Last"), 50);
    edFirstName = edit("edFirstName", 4, tr("First"), 50);
    edMiddleInit = edit("edMiddleInit", 5, tr("Middle"), 50);
    place(tr("Last"), {edLastName});
    place(tr("First"), {edFirstName});
    place(tr("Middle"), {edMiddleInit});
    cbCourtesyTitle = typed("cbCourtesyTitle", 6, tr("Courtesy Title"), 15);
    place(tr("Courtesy Title"), {cbCourtesyTitle});
    edAddlName = edit("edAddlName", 64, tr("Additional Name"), 0);
    place(tr("Additional Name"), {edAddlName});
    edProfileID = edit("edProfileID", 66, QStringLiteral("Membership ID"), 0, true);
    place(QStringLiteral("Membership ID"), {edProfileID}, &lbProfileID);

    chPrimary = check("chPrimary", 7, tr("Primary"));
    chBillTo = check("chBillTo", 8, tr("Bill To"));
    chShipTo = check("chShipTo", 9, tr("Ship To"));
    chAlternateAddr = check("chAlternateAddr", 10, tr("Alternate Address"));
    chSecondAddr = check("chSecondAddr", 11, tr("Second Address"));
    place(genText("TEXT_ADDRESS", "Address"), {chPrimary, chBillTo, chShipTo, chAlternateAddr});
    cbFromMonth = list("cbFromMonth", 12, tr("From"), monthNames());
    cbToMonth = list("cbToMonth", 13, tr("To"), monthNames());
    place(QString(), {chSecondAddr, new QLabel(tr("From"), page), cbFromMonth, new QLabel(tr("To"), page), cbToMonth});
    connect(chSecondAddr, &QCheckBox::toggled, this, &TfrProfFilterGenInfo::UpdateSecondAddrMonths);
    edAddress1 = edit("edAddress1", 14, tr("Address Line 1"), 80);
    edAddress2 = edit("edAddress2", 15, tr("Address Line 2"), 80);
    place(tr("Address Line 1"), {edAddress1});
    place(tr("Address Line 2"), {edAddress2});
    edAptSuite = edit("edAptSuite", 16, tr("Apt./Suite"), 20);
    place(tr("Apt./Suite"), {edAptSuite});
    edZip = typed("edZip", 19, genText("TEXT_ZIPCODE", "Zip Code"), 12);
    edCity = typed("edCity", 17, genText("TEXT_CITY", "City"), 80);
    edState = typed("edState", 18, genText("TEXT_STATE", "State"), 30);
    place(genText("TEXT_ZIPCODE", "Zip Code"), {edZip, new QLabel(genText("TEXT_CITY", "City"), page), edCity,
                                             new QLabel(genText("TEXT_STATE", "State"), page), edState});
    edCountry = edit("edCountry", 20, tr("Country"), 80);
    place(tr("Country"), {edCountry});
    const QStringList permits{QString(), tr("Yes (checked)"), tr("No (not checked)")};
    cbAddrMarkPermit = list("cbAddrMarkPermit", 61, tr("Marketing Permission"), permits);
    chAddrInvalid = check("chAddrInvalid", 62, tr("Invalid"));
    place(tr("Marketing Permission"), {cbAddrMarkPermit, chAddrInvalid});

    // Right half: identifiers, communication, dates.
    row = 0;
    column = 1;
    edInterfaceID = edit("edInterfaceID", 21, tr("Interface ID"), 10, true);
    place(tr("Interface ID"), {edInterfaceID});
    auto *grouping = new DropDownComboBox(page);
    grouping->beforeDropDown = [this] { edGroupingDropDown(); };
    edGrouping = typed("edGrouping", 22, tr("Group"), 0, grouping);
    place(tr("Group"), {edGrouping});
    cbPrimaryAgent = new TFilterProfileEdit({QStringLiteral("ProfileTypeAgt")}, page);
    cbPrimaryAgent->setMaxLength(150);
    cbPrimaryAgent->setObjectName(QStringLiteral("cbPrimaryAgent"));
    tagged(cbPrimaryAgent, 23, tr("Primary Agent"));
    connect(cbPrimaryAgent, &TVLBaseComboEdit::OnValueChanged, this, &TfrBaseFilter::MarkFilterChanged);
    connect(cbPrimaryAgent, &QLineEdit::textEdited, this, &TfrBaseFilter::MarkFilterChanged);
    place(tr("Primary Agent"), {cbPrimaryAgent});
    edSalutation = edit("edSalutation", 24, tr("Salutation"), 80);
    place(tr("Salutation"), {edSalutation});
    edWebID = edit("edWebID", 25, tr("Web ID"), 128);
    place(tr("Web ID"), {edWebID});
    cbWebPassword = list("cbWebPassword", 26, tr("Web Password"),
                         {QString(), tr("Has Web Password"), tr("Has No Web Password")});
    place(tr("Web Password"), {cbWebPassword});
    cbReferredBy = typed("cbReferredBy", 27, tr("Referred By"), 30);
    place(tr("Referred By"), {cbReferredBy});
    edVendorID = edit("edVendorID", 28, tr("Vendor ID"), 10, true);
    cbPreferredVendor = check("cbPreferredVendor", 29, tr("Preferred Vendor"));
    place(tr("Vendor ID"), {edVendorID, cbPreferredVendor});
    ccProfTravelCategory = checkList("ccProfTravelCategory", 47, tr("Travel Category"));
    place(tr("Travel Category"), {ccProfTravelCategory});
    ccColor = checkList("ccColor", 65, tr("Color"));
    place(tr("Color"), {ccColor});
    cbProfStatus = list("cbProfStatus", 48, tr("Profile Status"), {QString(), tr("Active"), tr("Inactive")});
    place(tr("Profile Status"), {cbProfStatus});
    cbBranch = new TIBBranchComboBox(page);
    cbBranch->setObjectName(QStringLiteral("cbBranch"));
    tagged(cbBranch, 49, tr("Branch"));
    connect(cbBranch, &QComboBox::currentIndexChanged, this, &TfrBaseFilter::MarkFilterChanged);
    place(tr("Branch"), {cbBranch});
    neAirlineNoFrom = number("neAirlineNoFrom", 58, tr("Airline No"));
    neAirlineNoTo = number("neAirlineNoTo", 59, tr("Airline No"));
    place(tr("Airline No"), {neAirlineNoFrom, toLabel(), neAirlineNoTo});
    edMisc1 = edit("edMisc1", 53, tr("Misc. 1"), 20);
    edMisc2 = edit("edMisc2", 54, tr("Misc. 2"), 20);
    lbMisc2 = new QLabel(tr("Misc. 2"), page);
    place(tr("Misc. 1"), {edMisc1, lbMisc2, edMisc2}, &lbMisc1);

    gbCommunications = new QGroupBox(tr("Communications"), page);
    gbCommunications->setObjectName(QStringLiteral("gbCommunications"));
    auto *comm = new QGridLayout(gbCommunications);
    cbCommType = list("cbCommType", 30, tr("Type"), CommTypeCaptions());
    connect(cbCommType, &QComboBox::currentIndexChanged, this, &TfrProfFilterGenInfo::UpdateCommControls);
    chCommPrimary = check("chCommPrimary", 31, tr("Primary"));
    lbProfComEntry = new QLabel(tr("Entry"), gbCommunications);
    edComm1 = edit("edComm1", 32, tr("Entry"), 200);
    edCC = edit("edCC", 50, tr("Country code"), 2, true);
    edAC = edit("edAC", 51, tr("Area code"), 4, true);
    edPS = edit("edPS", 52, tr("Number"), 0, true);
    edCommDesc1 = typed("edCommDesc1", 33, tr("Description"), 0);
    lbMarkPermit = new QLabel(tr("Marketing Permission"), gbCommunications);
    cbMarkPermit = list("cbMarkPermit", 60, tr("Marketing Permission"), permits);
    chCommInvalid = check("chCommInvalid", 63, tr("Invalid"));
    comm->addWidget(new QLabel(tr("Type"), gbCommunications), 0, 0);
    comm->addWidget(cbCommType, 0, 1);
    comm->addWidget(chCommPrimary, 0, 2);
    comm->addWidget(lbProfComEntry, 1, 0);
    auto *entry = new QHBoxLayout;
    entry->addWidget(edComm1);
    entry->addWidget(new QLabel(QStringLiteral("+"), gbCommunications));
    entry->addWidget(edCC);
    entry->addWidget(new QLabel(QStringLiteral("("), gbCommunications));
    entry->addWidget(edAC);
    entry->addWidget(new QLabel(QStringLiteral(")"), gbCommunications));
    entry->addWidget(edPS);
    comm->addLayout(entry, 1, 1, 1, 2);
    comm->addWidget(new QLabel(tr("Description"), gbCommunications), 2, 0);
    comm->addWidget(edCommDesc1, 2, 1, 1, 2);
    comm->addWidget(lbMarkPermit, 3, 0);
    comm->addWidget(cbMarkPermit, 3, 1);
    comm->addWidget(chCommInvalid, 3, 2);
    grid->addWidget(gbCommunications, row++, 2, 1, 2);

    auto *dates = new QGroupBox(tr("Special Dates"), page);
    auto *dl = new QGridLayout(dates);
    QStringList months{QString()};
    months << monthNames();
    cbMonth1 = list("cbMonth1", 34, tr("Month"), months);
    edDay1 = edit("edDay1", 35, tr("Day"), 2);
    edYear1 = edit("edYear1", 36, tr("Year"), 4);
    cbDateType1 = new TLookupComboBox(dates);
    cbDateType1->setObjectName(QStringLiteral("cbDateType1"));
    tagged(cbDateType1, 37, tr("Special Date Type"));
    connect(cbDateType1, &QComboBox::currentIndexChanged, this, &TfrBaseFilter::MarkFilterChanged);
    cbMonth2 = list("cbMonth2", 38, tr("Month"), months);
    edDay2 = edit("edDay2", 39, tr("Day"), 2);
    edYear2 = edit("edYear2", 40, tr("Year"), 4);
    dl->addWidget(new QLabel(tr("From"), dates), 0, 0);
    dl->addWidget(cbMonth1, 0, 1);
    dl->addWidget(edDay1, 0, 2);
    dl->addWidget(edYear1, 0, 3);
    dl->addWidget(new QLabel(tr("Type"), dates), 0, 4);
    dl->addWidget(cbDateType1, 0, 5);
    dl->addWidget(new QLabel(tr("To"), dates), 1, 0);
    dl->addWidget(cbMonth2, 1, 1);
    dl->addWidget(edDay2, 1, 2);
    dl->addWidget(edYear2, 1, 3);
    grid->addWidget(dates, row++, 2, 1, 2);
    connect(cbMonth1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index <= 0)
            edDay1->clear();
    });
    connect(cbMonth2, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index <= 0)
            edDay2->clear();
    });
    connect(edDay1, &QLineEdit::editingFinished, this, [this] { CheckDay(edDay1, cbMonth1); });
    connect(edDay2, &QLineEdit::editingFinished, this, [this] { CheckDay(edDay2, cbMonth2); });

    deProfFromCreateDate = date("deProfFromCreateDate", 41, tr("Profile Create Date"));
    deProfToCreateDate = date("deProfToCreateDate", 42, tr("Profile Create Date"));
    place(tr("Profile Create Date"), {deProfFromCreateDate, toLabel(), deProfToCreateDate});
    cbProfCreateUser = typed("cbProfCreateUser", 43, tr("Profile Create User"), 20);
    place(tr("Profile Create User"), {cbProfCreateUser});
    deProfFromModDate = date("deProfFromModDate", 44, tr("Profile Modified Date"));
    deProfToModDate = date("deProfToModDate", 45, tr("Profile Modified Date"));
    place(tr("Profile Modified Date"), {deProfFromModDate, toLabel(), deProfToModDate});
    cbProfModifyUser = typed("cbProfModifyUser", 46, tr("Profile Modified User"), 20);
    place(tr("Profile Modified User"), {cbProfModifyUser});
    grid->setRowStretch(row, 1);

    for (QWidget *w : {static_cast<QWidget *>(lbMisc1), static_cast<QWidget *>(edMisc1),
                       static_cast<QWidget *>(lbMisc2), static_cast<QWidget *>(edMisc2)})
        w->setVisible(false);
    // Letters typed into the group list become capitals.
    connect(edGrouping, &QComboBox::editTextChanged, this, [this](const QString &t) {
        if (t != t.toUpper())
            edGrouping->setEditText(t.toUpper());
    });
    connect(edState, &QComboBox::editTextChanged, this, [this](const QString &t) {
        if (t != t.toUpper())
            edState->setEditText(t.toUpper());
    });
    connect(edZip, &QComboBox::editTextChanged, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            edZip->setEditText(t.toUpper());
            return;
        }
        if (LoadingFrame() == 0)
            TabValueControls::FillFromZip(t, *edCity, *edState, *edCountry);
    });
}

QString TfrProfFilterGenInfo::labelOf(QWidget *control) const
{
    return control->property("kvCaption").toString();
}

void TfrProfFilterGenInfo::DoOnCreateFrame()
{
    SetFrameGroupNo(GroupNo);
    TfrBaseFilter::DoOnCreateFrame();
    LoadingScope loading(*this);
    if (ProfilePickLists *profiles = ProfilePickLists::Instance(); Cache() && profiles) {
        if (TDMBaseLocalDatasnap *lookup = profiles->ProfileLookup()) {
            cbPrimaryAgent->SetDataset(lookup);
            vlClient->SetDataset(lookup);
        }
    }
    lbProfileID->setText(QStringLiteral("Membership ID"));
    loadFromCache();
    if (OwnerManagerType() == TManager::mResCard)
        RestrictToClientTypes();
}

void TfrProfFilterGenInfo::loadFromCache()
{
    TKSCache *cache = Cache();
    if (!cache)
        return;
    using TabValueControls::SetComboItems;
    using List = LookupItemLists::List;
    SetComboItems(cbCourtesyTitle, LookupItemLists::Of(List::Prefix).texts());
    SetComboItems(cbReferredBy, LookupItemLists::Of(List::ReferredBy).texts());
    SetComboItems(edCommDesc1, LookupItemLists::Of(List::PhoneDesc).texts());
    ReferencePickLists *reference = ReferencePickLists::Instance();
    if (reference) {
        using Place = ReferencePickLists::Place;
        SetComboItems(edCity, reference->Places(Place::City).texts());
        SetComboItems(edState, reference->Places(Place::State).texts());
        SetComboItems(edZip, reference->Places(Place::Zip).texts());
    }
    cbDateType1->clear();
    if (reference) {
        const LookupList &dateTypes = reference->SpecialDateTypes();
        for (qsizetype i = 0; i < dateTypes.count(); ++i)
            cbDateType1->addLookupItem(dateTypes.text(i), dateTypes.object(i));
    }
    if (const std::optional<QStringList> names = GenInfoFilterLists::Logins()) {
        SetComboItems(cbProfCreateUser, *names);
        SetComboItems(cbProfModifyUser, *names);
    }
    const CachedAgencySettings &settings = cache->AgencySettings();
    SetTravelCategories(settings.TravelCategoryNames());
    SetColors(GenInfoFilterLists::Colors(false));
    if (reference && reference->HasBranches())
        cbBranch->SetBranchBuffer(&reference->Branches());
    if (cache->IsAvailable(TKSCache::Item::MyLogin))
        m_branchesAllowed = cache->MyLoginUser().BranchesAllowed();

    const bool membership = settings.DisplayMembershipId();
    lbProfileID->setVisible(membership);
    edProfileID->setVisible(membership);
    m_phonePermission = settings.IncPhoneMarkPerm();
    m_faxPermission = settings.IncFAXMarkPerm();
    m_emailPermission = settings.IncEmailMarkPerm();
    m_socialPermission = settings.IncSocialMediaMarkPerm();
    const TCountryCodeType edition = settings.DBCountryCode();
    const bool misc1 = edition == TCountryCodeType::Ver_Australia || edition == TCountryCodeType::Ver_AMEA;
    const bool misc2 = edition == TCountryCodeType::Ver_Australia;
    lbMisc1->setVisible(misc1);
    edMisc1->setVisible(misc1);
    lbMisc2->setVisible(misc2);
    edMisc2->setVisible(misc2);
    UpdateCommControls();
}

void TfrProfFilterGenInfo::Translate()
{
    LoadTranslations(QStringLiteral("frProfFilterGenInfo"));
    TfrBaseFilter::Translate();
}

void TfrProfFilterGenInfo::SetTravelCategories(const QStringList &captions)
{
    LoadingScope loading(*this);
    ccProfTravelCategory->SetItems(captions);
}

void TfrProfFilterGenInfo::SetColors(const QList<QPair<QString, qint64>> &colors)
{
    LoadingScope loading(*this);
    GenInfoFilterLists::ShowColors(*ccColor, colors);
}

void TfrProfFilterGenInfo::RestrictToClientTypes()
{
    LoadingScope loading(*this);
    ccProfileType->SetItems(ProfileTypeCaptions().mid(0, 2));
    for (QWidget *w : {static_cast<QWidget *>(ccProfTravelCategory), static_cast<QWidget *>(neAirlineNoFrom),
                       static_cast<QWidget *>(neAirlineNoTo), static_cast<QWidget *>(edVendorID),
                       static_cast<QWidget *>(cbPreferredVendor)})
        w->setVisible(false);
}

bool TfrProfFilterGenInfo::ProfileTypeChecked(const QString &caption) const
{
    const int index = ccProfileType->Items().indexOf(caption);
    return index >= 0 && ccProfileType->GetChecked(index);
}

bool TfrProfFilterGenInfo::isPhoneOrFax() const
{
    const int t = cbCommType->currentIndex();
    return t == 1 || t == 2;
}

bool TfrProfFilterGenInfo::isSocialMedia() const
{
    return cbCommType->currentIndex() >= 5;
}

void TfrProfFilterGenInfo::UpdateCommControls()
{
    const int t = cbCommType->currentIndex();
    const bool phone = isPhoneOrFax();
    edCC->setVisible(phone);
    edAC->setVisible(phone);
    edPS->setVisible(phone);
    edComm1->setVisible(!phone);
    const bool social = isSocialMedia();
    lbProfComEntry->setText(social ? tr("User ID") : tr("Entry"));
    chCommPrimary->setVisible(!social);
    if (social)
        chCommPrimary->setChecked(false);
    const bool permission = (t == 1 && m_phonePermission) || (t == 2 && m_faxPermission) ||
                            (t == 3 && m_emailPermission) || (social && m_socialPermission);
    lbMarkPermit->setVisible(permission);
    cbMarkPermit->setVisible(permission);
    chCommInvalid->setVisible(t == 3);
    if (t != 3)
        chCommInvalid->setChecked(false);
    SetFilterChanged(true);
}

void TfrProfFilterGenInfo::UpdateSecondAddrMonths()
{
    const bool on = chSecondAddr->isChecked();
    cbFromMonth->setEnabled(on);
    cbToMonth->setEnabled(on);
}

void TfrProfFilterGenInfo::CheckDay(QLineEdit *day, QComboBox *month)
{
    if (day->text().isEmpty() || month->currentIndex() > 0)
        return;
    day->clear();
    if (month->isVisible())
        month->setFocus(Qt::OtherFocusReason);
    MessagePresenter::instance().showInformation(this, tr("Please select a month before entering the day."));
}

void TfrProfFilterGenInfo::edGroupingDropDown()
{
    TKSCache *cache = Cache();
    if (!cache)
        return;
    // Leisure, Corporate, Agent and Other profiles are grouped as clients; vendors and service providers as vendors.
    const QStringList types = ProfileTypeCaptions();
    bool clients = false;
    for (int i : {0, 1, 4, 5})
        clients = clients || ProfileTypeChecked(types.at(i));
    const bool vendors = ProfileTypeChecked(types.at(2)) || ProfileTypeChecked(types.at(3));
    using Kind = GroupNames::Kind;
    GroupNames::Kinds groupKinds = Kind::Client | Kind::Vendor | Kind::Agent | Kind::Other;
    if (clients && vendors)
        groupKinds = Kind::Client | Kind::Vendor;
    else if (clients)
        groupKinds = Kind::Client;
    else if (vendors)
        groupKinds = Kind::Vendor;
    TabValueControls::SetComboItems(edGrouping, GenInfoFilterLists::Groups(groupKinds));
}

void TfrProfFilterGenInfo::ClearFrame()
{
    TfrBaseFilter::ClearFrame();
    for (TVLComboCheckList *c : {ccProfileType, ccProfTravelCategory, ccColor})
        c->SetAllChecked(false);
    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        if (e == cbPrimaryAgent || e == vlClient || qobject_cast<TVLComboCheckList *>(e))
            continue;
        if (qobject_cast<QComboBox *>(e->parentWidget()))
            continue; // an editable combo's own line
        e->clear();
    }
    for (QComboBox *c : findChildren<QComboBox *>()) {
        if (c == cbBranch)
            continue;
        if (c->isEditable())
            c->setEditText(QString());
        else
            c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    }
    for (QCheckBox *c : findChildren<QCheckBox *>())
        c->setChecked(false);
    cbFromMonth->setCurrentIndex(0);
    cbToMonth->setCurrentIndex(11);
    UpdateSecondAddrMonths();
    UpdateCommControls();
    cbProfStatus->setCurrentIndex(1);
    if (!cbPrimaryAgent->isReadOnly())
        cbPrimaryAgent->SetText(QString());
    vlClient->SetText(QString());
    cbBranch->setCurrentIndex(cbBranch->count() > 0 ? 0 : -1);
}

void TfrProfFilterGenInfo::ValidateFrame(FilterErrors &errors)
{
    TfrBaseFilter::ValidateFrame(errors);
    errors.addUnmatched(cbPrimaryAgent, tr("No Matching Agent Profiles Found."));
}

// ---- buffers

void TfrProfFilterGenInfo::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    GenInfoFilterTabValues(*this).SaveToBuffer(buffer);
}

void TfrProfFilterGenInfo::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    GenInfoFilterTabValues(*this).LoadFromBuffer(buffer);
}

// ---- saved views

void TfrProfFilterGenInfo::saveControl(QWidget *control, DataSet &controls, qint64 dialogLinkNo)
{
    const int id = FrameGroupNo() + SV::ControlTag(control);
    if (control == ccColor)
        SV::SaveCheckListIDsToView(*ccColor, controls, dialogLinkNo, id);
    else if (auto *c = qobject_cast<TVLComboCheckList *>(control))
        SV::SaveControlToView(*c, controls, dialogLinkNo, id);
    else if (auto *b = qobject_cast<TIBBranchComboBox *>(control))
        SV::SaveControlToView(*b, controls, dialogLinkNo, id);
    else if (auto *l = qobject_cast<TLookupComboBox *>(control))
        SV::SaveControlToView(*l, controls, dialogLinkNo, id);
    else if (auto *q = qobject_cast<QComboBox *>(control)) {
        if (q == cbProfStatus || (q->isEditable() ? !q->currentText().isEmpty() : q->currentIndex() > 0))
            SV::SaveControlToView(*q, controls, dialogLinkNo, id);
    } else if (auto *d = qobject_cast<TVlDateEdit *>(control))
        SV::SaveControlToView(*d, controls, dialogLinkNo, id);
    else if (auto *n = qobject_cast<TNumEdit *>(control))
        SV::SaveControlToView(*n, controls, dialogLinkNo, id);
    else if (auto *p = qobject_cast<TVLBaseComboEdit *>(control))
        SV::SaveControlToView(*p, controls, dialogLinkNo, id);
    else if (auto *e = qobject_cast<QLineEdit *>(control))
        SV::SaveControlToView(*e, controls, dialogLinkNo, id);
    else if (auto *x = qobject_cast<QCheckBox *>(control))
        SV::SaveControlToView(*x, controls, dialogLinkNo, id);
}

void TfrProfFilterGenInfo::loadControl(QWidget *control, DataSet &controls, int groupNo)
{
    if (control == ccColor)
        SV::LoadCheckListIDsFromView(*ccColor, controls, groupNo);
    else if (auto *c = qobject_cast<TVLComboCheckList *>(control))
        SV::LoadControlFromView(*c, controls, groupNo);
    else if (auto *b = qobject_cast<TIBBranchComboBox *>(control))
        SV::LoadControlFromView(*b, controls, groupNo);
    else if (auto *l = qobject_cast<TLookupComboBox *>(control))
        SV::LoadControlFromView(*l, controls, groupNo);
    else if (auto *q = qobject_cast<QComboBox *>(control))
        SV::LoadControlFromView(*q, controls, groupNo);
    else if (auto *d = qobject_cast<TVlDateEdit *>(control))
        SV::LoadControlFromView(*d, controls, groupNo);
    else if (auto *n = qobject_cast<TNumEdit *>(control))
        SV::LoadControlFromView(*n, controls, groupNo);
    else if (auto *p = qobject_cast<TVLBaseComboEdit *>(control))
        SV::LoadControlFromView(*p, controls, groupNo);
    else if (auto *e = qobject_cast<QLineEdit *>(control))
        SV::LoadControlFromView(*e, controls, groupNo);
    else if (auto *x = qobject_cast<QCheckBox *>(control))
        SV::LoadControlFromView(*x, controls, groupNo);
}

void TfrProfFilterGenInfo::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo)
{
    QList<QWidget *> order{ccProfileType, edProfileName, edLastName, edFirstName, edMiddleInit, cbCourtesyTitle,
                           edAddlName, edProfileID, chPrimary, chBillTo, chShipTo, chAlternateAddr, chSecondAddr};
    if (chSecondAddr->isChecked())
        order << cbFromMonth << cbToMonth;
    order << edAddress1 << edAddress2 << edAptSuite << edCity << edState << edZip << edCountry << cbAddrMarkPermit
          << chAddrInvalid << edInterfaceID << edGrouping << cbPrimaryAgent << edSalutation << edWebID << cbWebPassword
          << cbReferredBy << edVendorID << cbPreferredVendor << cbCommType << chCommPrimary << edComm1 << edCommDesc1
          << cbMarkPermit << chCommInvalid << edCC << edAC << edPS << cbMonth1 << edDay1 << edYear1 << cbDateType1
          << cbMonth2 << edDay2 << edYear2 << deProfFromCreateDate << deProfToCreateDate << cbProfCreateUser
          << deProfFromModDate << deProfToModDate << cbProfModifyUser << ccProfTravelCategory << ccColor
          << cbProfStatus << cbBranch << neAirlineNoFrom << neAirlineNoTo << edMisc1 << edMisc2 << neProfNoFrom
          << neProfNoTo;
    for (QWidget *control : std::as_const(order)) {
        // An unchosen agent writes no row, and a chosen branch only its own.
        if (control == cbPrimaryAgent && cbPrimaryAgent->Value() <= 0)
            continue;
        if (control == cbBranch && cbBranch->CurrentBranchNo() < 0)
            continue;
        // "Active" is the reset state; any other choice (also "any") is kept.
        if (control == cbProfStatus && cbProfStatus->currentIndex() == 1)
            continue;
        saveControl(control, controls, dialogLinkNo);
    }
}

void TfrProfFilterGenInfo::ReadControlsFromDataSet(DataSet &controls)
{
    LoadingScope loading(*this);
    ResetFrame();
    const QString idField = QueryTables::ControlCols::ControlId;
    const QString nameField = QueryTables::ControlCols::ControlName;
    const QString legacyDescription = QStringLiteral("EDCOMMDESC1");
    QHash<int, QWidget *> byTag;
    for (QWidget *w : std::as_const(m_tagged))
        byTag.insert(SV::ControlTag(w), w);
    while (!controls.eof()) {
        const int id = controls.fieldByName(idField).asInteger();
        const bool inRange = id > GroupNo && id < GroupNo + 1000;
        if (controls.fieldByName(nameField).asString().toUpper() == legacyDescription && !inRange) {
            // Views saved while the description combo had no tag keep it at the bare group base.
            if (id == GroupNo) {
                const int tag = SV::ControlTag(edCommDesc1);
                SV::SetControlTag(edCommDesc1, 0);
                SV::LoadControlFromView(*edCommDesc1, controls, GroupNo);
                SV::SetControlTag(edCommDesc1, tag);
            }
            controls.next();
            continue;
        }
        if (!inRange)
            break;
        if (QWidget *control = byTag.value(id - GroupNo))
            loadControl(control, controls, GroupNo);
        if (controls.eof())
            break;
        controls.next();
    }
    UpdateSecondAddrMonths();
    UpdateCommControls();
}

// ---- summary

void TfrProfFilterGenInfo::FiltersToStrings(QStringList &lines)
{
    GenInfoFilterSummary(*this).FiltersToStrings(lines);
}

qint64 TfrProfFilterGenInfo::PrimaryAgent() const
{
    return cbPrimaryAgent->IsInvalid() ? 0 : cbPrimaryAgent->Value();
}

void TfrProfFilterGenInfo::FixPrimaryAgent(qint64 agentNo)
{
    cbPrimaryAgent->setReadOnly(false);
    cbPrimaryAgent->SetProfileNo(agentNo);
    cbPrimaryAgent->setReadOnly(true);
    cbPrimaryAgent->setEnabled(false);
}

void TfrProfFilterGenInfo::ClearPrimaryAgent()
{
    cbPrimaryAgent->SetText(QString());
}

void TfrProfFilterGenInfo::StartWithoutStatus()
{
    LoadingScope loading(*this);
    cbProfStatus->setCurrentIndex(0);
}

void TfrProfFilterGenInfo::SearchProfile(qint64 profileNo)
{
    if (profileNo > 0) {
        neProfNoFrom->setText(QString::number(profileNo));
        neProfNoTo->setText(QString::number(profileNo));
        vlClient->SetProfileNo(profileNo);
    } else {
        neProfNoFrom->clear();
        neProfNoTo->clear();
        vlClient->SetProfileNo(0);
    }
}
