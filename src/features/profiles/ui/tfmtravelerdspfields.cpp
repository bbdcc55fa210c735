// The traveler window's controls: building them, filling them from the
// traveler row and back, the checks before saving and the summary header.
#include "features/profiles/ui/tfmtravelerdsp.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/mailinglabelfuncs.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/client/tdmtravelerclone.h"
#include "features/profiles/ui/partialdateedits.h"
#include "features/profiles/ui/tfmcommunentry.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/tfrtravelercards.h"
#include "features/profiles/ui/tfrtravelercommunications.h"
#include "features/profiles/ui/tfrtravpreferences.h"
#include "features/profiles/ui/tfrtravelerpnrs.h"
#include "features/profiles/ui/tfrtravelerprofiles.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/settings/client/tautocaseconvert.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "features/settings/client/tkssettings.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/editcontrols.h"
#include "ui/extedit.h"
#include "ui/hyperlabel.h"
#include "ui/manditoryfieldguifuncs.h"
#include "ui/messagepresenter.h"
#include "ui/raizecompfuncs.h"
#include "ui/smartcapedit.h"
#include "ui/veloredits.h"
#include "util/lookupstring.h"
#include "util/phonenumberfuncs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

QString travText(const char *key, const char *text)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(text));
}

QString travelerTextOf(const DataSet &rows, const char *column)
{
    const Field *field = rows.findField(QString::fromLatin1(column));
    return field && !field->isNull() ? field->asString() : QString();
}

void putTravelerText(DataSet &rows, const QString &column, const QString &value)
{
    Field &field = rows.fieldByName(column);
    if (value.isEmpty())
        field.clear();
    else
        field.setAsString(value);
}

void putTravelerDate(DataSet &rows, const QString &column, TVlDateEdit *edit)
{
    Field &field = rows.fieldByName(column);
    const QDate date = edit->text().trimmed().isEmpty() ? QDate() : edit->Date();
    if (date.isValid())
        field.setValue(QDateTime(date, QTime()));
    else
        field.clear();
}

/// Puts `text` into an editable combo: its item when listed, else as typed.
void forceTravelerComboText(QComboBox *combo, const QString &text)
{
    const int at = combo->findText(text, Qt::MatchFixedString);
    if (at >= 0)
        combo->setCurrentIndex(at);
    else if (combo->isEditable())
        combo->setEditText(text);
    else
        combo->setCurrentIndex(-1);
}

const char *const TravelerGenderCodes[] = {"", "M", "F", "X", "U"};

/// The tabs after Communications; Travel Preferences is shown disabled until its frame is part of this version.
const char *const TravelerLaterTabs[][2] = {{"TRAVELPREFERENCES", "Travel Preferences"},
                                    {"ASSOCIATEDPROFILES", "Associated Profiles"},
                                    {"PNRENTRIES", "PNR Entries"},
                                    {"CARDS", "Cards"}};

/// Edits of the traveler ID: a-z typed become A-Z and a key that would break the agency's format is dropped.
class TravelerIDFilter : public QObject
{
public:
    TravelerIDFilter(QLineEdit *edit, std::function<const TFieldFormatSettings &()> format,
                     std::function<QString()> caption)
        : QObject(edit)
        , m_edit(edit)
        , m_format(std::move(format))
        , m_caption(std::move(caption))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            QToolTip::hideText();
            return false;
        }
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Undo)
            || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
            || key->text().isEmpty() || !key->text().at(0).isPrint())
            return false;
        const QString typed = key->text().toUpper();
        QString result = m_edit->text();
        const int start = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
        result.replace(start, m_edit->selectedText().size(), typed);
        const QString rule = m_format().GetValidateStr(result);
        if (!rule.isEmpty()) {
            QToolTip::showText(m_edit->mapToGlobal(QPoint(0, m_edit->height())),
                               (m_caption() + QStringLiteral(" Formatting")).trimmed() + QStringLiteral("\n") + rule,
                               m_edit);
            return true;
        }
        if (typed != key->text()) {
            m_edit->insert(typed);
            return true;
        }
        return false;
    }

private:
    QLineEdit *m_edit;
    std::function<const TFieldFormatSettings &()> m_format;
    std::function<QString()> m_caption;
};

/// Upper-cases what is typed into an edit.
class TravelerUpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

QLabel *travelerHeaderLabel(QWidget *parent, bool value)
{
    auto *label = new QLabel(parent);
    label->setProperty("headerValue", value);
    return label;
}

} // namespace

TravelerFormSources TravelerFormSources::fromCache(TKSCache &cache)
{
    TravelerFormSources sources;
    sources.general = GeneralTabSources::fromCache(cache);
    TdmKSPLookupItemsClient &lookups = cache.dmKSPLookupItems();
    sources.relationships = lookups.RelationshipItemList().texts();
    sources.positions = lookups.PositionItemList().texts();
    sources.countries = lookups.CntryOfOriginItemList().texts();
    sources.issueCities = lookups.PassengerDocIssueCity().texts();
    sources.displayAssociateId = cache.GlobalSettings().DisplayAssociateId();
    sources.travelerIDFormat = cache.GlobalSettings().TravelerIDSettings();
    sources.countryCode = cache.KSSettings().DefCountryCode();
    sources.areaCode = cache.KSSettings().DefAreaCode();
    sources.agency = &cache.GlobalSettings();
    sources.travelPrefs = TravelPrefSources::fromCache(cache);
    sources.listController = cache.hcUserDefine();
    sources.reloadList = [&cache](int list) -> QStringList {
        TdmKSPLookupItemsClient &lookups = cache.dmKSPLookupItems();
        TdmCityStateZipClient &places = cache.dmCityStateZip();
        switch (list) {
        case 1:
            return lookups.PrefixItemList().texts();
        case 2:
            return places.CityItemList().texts();
        case 3:
            return places.StateItemList().texts();
        case 4:
            return places.ZipItemList().texts();
        case 9:
            return lookups.RelationshipItemList().texts();
        case 24:
            return lookups.PositionItemList().texts();
        case 25:
            return lookups.CntryOfOriginItemList().texts();
        case 41:
            return lookups.PassengerDocIssueCity().texts();
        default:
            return {};
        }
    };
    return sources;
}

// --- building ------------------------------------------------------------------------------

void TfmTravelerDSP::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    pcTraveller = new QTabWidget(this);
    pcTraveller->setObjectName(QStringLiteral("pcTraveller"));
    layout->addWidget(pcTraveller, 1);
    tabGeneral = buildGeneralTab();
    pcTraveller->addTab(tabGeneral, travText("GENERAL", "General"));
    tabAddress = buildAddressTab();
    pcTraveller->addTab(tabAddress, travText("ADDRESS", "Address"));
    tabAdvancedPassInfo = buildAdvancedTab();
    pcTraveller->addTab(tabAdvancedPassInfo, travText("ADVANCEDTRAVELERINFOTEXT", "Advanced Traveler Info"));

    tabCommunications = new QWidget;
    tabCommunications->setObjectName(QStringLiteral("tabCommunications"));
    auto *commLayout = new QVBoxLayout(tabCommunications);
    m_communicationsFrame = new TfrTravelerCommunications(tabCommunications);
    commLayout->addWidget(m_communicationsFrame);
    pcTraveller->addTab(tabCommunications, travText("COMMUNICATIONS", "Communications"));

    QWidget **later[] = {&tabTravelPrefs, &tabAssocProfiles, &tabPNRRemarks, &tabCCFF};
    for (std::size_t i = 0; i < std::size(later); ++i) {
        *later[i] = new QWidget;
        const int at = pcTraveller->addTab(*later[i], travText(TravelerLaterTabs[i][0], TravelerLaterTabs[i][1]));
        // Their frames are not part of this version yet.
        pcTraveller->setTabEnabled(at, false);
    }
    // The Associated Profiles, PNR Entries and Cards tabs carry their list frames.
    const auto placeFrame = [this](QWidget *tab, TfrTravelerListView *frame) {
        auto *frameLayout = new QVBoxLayout(tab);
        frameLayout->addWidget(frame);
        pcTraveller->setTabEnabled(pcTraveller->indexOf(tab), true);
    };
    m_profilesFrame = new TfrTravelerProfiles(tabAssocProfiles);
    placeFrame(tabAssocProfiles, m_profilesFrame);
    m_pnrsFrame = new TfrTravelerPNRs(tabPNRRemarks);
    placeFrame(tabPNRRemarks, m_pnrsFrame);
    m_cardsFrame = new TfrTravelerCards(tabCCFF);
    placeFrame(tabCCFF, m_cardsFrame);
    tabTravelPrefs->setObjectName(QStringLiteral("tabTravelPrefs"));
    auto *prefsLayout = new QVBoxLayout(tabTravelPrefs);
    m_travelPrefsFrame = new TfrTravPreferences(tabTravelPrefs);
    m_travelPrefsFrame->SetSources(m_sources.travelPrefs);
    prefsLayout->addWidget(m_travelPrefsFrame);
    pcTraveller->setTabEnabled(pcTraveller->indexOf(tabTravelPrefs), true);
    tabAssocProfiles->setObjectName(QStringLiteral("tabAssocProfiles"));
    tabPNRRemarks->setObjectName(QStringLiteral("tabPNRRemarks"));
    tabCCFF->setObjectName(QStringLiteral("tabCCFF"));

    auto *bottom = new QHBoxLayout;
    btnOk = new QPushButton(travText("OK", "Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(travText("CANCEL", "Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addStretch();
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    bottom->addStretch();
    layout->addLayout(bottom);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        try {
            SaveAndClose();
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
        }
    });
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);

    // The other list frames are made ready once the window knows its profile (LoadTraveler).
    m_communicationsFrame->DoOnCreateFrame(this);
    m_travelPrefsFrame->DoOnCreateFrame();
    connectChanges();
    resize(760, 560);
}

QWidget *TfmTravelerDSP::buildHeader()
{
    pnPreviewInfo = new QWidget(this);
    pnPreviewInfo->setObjectName(QStringLiteral("pnPreviewInfo"));
    pnPreviewInfo->setFixedHeight(90);
    auto *row = new QHBoxLayout(pnPreviewInfo);
    row->setContentsMargins(4, 2, 4, 2);

    pnlAddressHeader = new QWidget(pnPreviewInfo);
    pnlAddressHeader->setObjectName(QStringLiteral("pnlAddressHeader"));
    auto *addressColumn = new QVBoxLayout(pnlAddressHeader);
    addressColumn->setContentsMargins(0, 0, 0, 0);
    addressColumn->setSpacing(0);
    for (std::size_t i = 0; i < lbAddressLines.size(); ++i) {
        lbAddressLines[i] = travelerHeaderLabel(pnlAddressHeader, true);
        lbAddressLines[i]->setCursor(Qt::PointingHandCursor);
        addressColumn->addWidget(lbAddressLines[i]);
    }
    row->addWidget(pnlAddressHeader);

    const auto group = [this, row](const char *name, std::array<QLabel *, 5> *titles, std::array<QLabel *, 5> &values) {
        auto *panel = new QWidget(pnPreviewInfo);
        panel->setObjectName(QString::fromLatin1(name));
        auto *grid = new QGridLayout(panel);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setVerticalSpacing(0);
        for (int i = 0; i < 5; ++i) {
            if (titles) {
                (*titles)[i] = travelerHeaderLabel(panel, false);
                (*titles)[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid->addWidget((*titles)[i], i, 0);
            }
            values[i] = travelerHeaderLabel(panel, true);
            values[i]->setCursor(Qt::PointingHandCursor);
            grid->addWidget(values[i], i, 1);
        }
        row->addWidget(panel);
        return panel;
    };
    pnlCommunications = group("pnlCommunications", nullptr, lbCommLines);
    pnlPassDetails = group("pnlPassDetails", &lbDetailTitles, lbDetailValues);
    pnlAP = group("pnlAP", nullptr, lbAPLines);
    lbAPTitle = new QLabel(travText("ASSOCIATEDPROFILES", "Associated Profiles") + QLatin1Char(':'), pnlAP);
    lbAPTitle->setCursor(Qt::PointingHandCursor);
    static_cast<QGridLayout *>(pnlAP->layout())->addWidget(lbAPTitle, 0, 0);
    row->addStretch(1);

    pnlIndicators = new QWidget(pnPreviewInfo);
    pnlIndicators->setObjectName(QStringLiteral("pnlIndicators"));
    pnlIndicators->setFixedSize(25, 60);
    auto *indicators = new QVBoxLayout(pnlIndicators);
    indicators->setContentsMargins(0, 0, 0, 0);
    imgBirthday = new QToolButton(pnlIndicators);
    imgBirthday->setObjectName(QStringLiteral("imgBirthday"));
    imgBirthday->setText(QStringLiteral("B"));
    imgBirthday->setToolTip(travText("BIRTHDAYTHISMONTH", "Traveler has a birthday this month."));
    imgExpired = new QToolButton(pnlIndicators);
    imgExpired->setObjectName(QStringLiteral("imgExpired"));
    imgExpired->setText(QStringLiteral("!"));
    imgExpired->setToolTip(travText("EXPIREDDOCUMENTS",
                              "Traveler has an expired Credit Card, Loyalty Program Card and/or Passport."));
    indicators->addWidget(imgBirthday);
    indicators->addStretch();
    indicators->addWidget(imgExpired);
    row->addWidget(pnlIndicators);

    const QString detailTitles[] = {travText("SALUTATION", "Salutation") + QLatin1Char(':'),
                                    travText("RELATIONSHIPTOPROFILE", "Relationship to Profile") + QLatin1Char(':'),
                                    travText("DEPARTMENT", "Department") + QLatin1Char(':'),
                                    travText("PRIMARYTRAVELER", "Primary Traveler") + QLatin1Char(':'),
                                    travText("AGE", "Age") + QLatin1Char(':')};
    for (int i = 0; i < 5; ++i)
        lbDetailTitles[i]->setText(detailTitles[i]);

    // Clicks on header lines.
    for (int i = 0; i < 5; ++i) {
        const auto clickable = [this](QLabel *label, const QString &groupName, int line) {
            label->installEventFilter(this);
            label->setProperty("headerGroup", groupName);
            label->setProperty("headerLine", line);
        };
        clickable(lbCommLines[i], QStringLiteral("comm"), i);
        clickable(lbAPLines[i], QStringLiteral("ap"), i);
        clickable(lbDetailValues[i], QStringLiteral("details"), i);
        clickable(lbDetailTitles[i], QStringLiteral("details"), i);
        clickable(lbAddressLines[i], QStringLiteral("address"), i);
    }
    lbAPTitle->installEventFilter(this);
    lbAPTitle->setProperty("headerGroup", QStringLiteral("aptitle"));
    connect(imgExpired, &QToolButton::clicked, this, [this] { HeaderItemClick(QStringLiteral("expire"), 0); });
    connect(imgBirthday, &QToolButton::clicked, this, [this] { HeaderItemClick(QStringLiteral("birthday"), 0); });
    return pnPreviewInfo;
}

bool TfmTravelerDSP::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->property("headerGroup").isValid()) {
        HeaderItemClick(watched->property("headerGroup").toString(), watched->property("headerLine").toInt());
        return true;
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto *combo = qobject_cast<QComboBox *>(watched);
        const bool leaving = event->type() == QEvent::FocusOut;
        // Relationship and title complete on entering and leaving; city, state and zip on leaving.
        if (combo == cbRelationship || combo == cbTitle || (leaving && (combo == cbCity || combo == cbState || combo == cbZip)))
            completeComboText(combo);
    }
    return TfmBaseTransactionRecord::eventFilter(watched, event);
}

QWidget *TfmTravelerDSP::buildGeneralTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabGeneral"));
    auto *form = new QFormLayout(page);
    const auto combo = [page](const char *name, bool editable) {
        auto *box = new QComboBox(page);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(editable);
        return box;
    };
    const auto edit = [page](const char *name, int maxLength) {
        auto *line = new QLineEdit(page);
        line->setObjectName(QString::fromLatin1(name));
        line->setMaxLength(maxLength);
        return line;
    };
    const auto capEdit = [page](const char *name, int maxLength) {
        auto *line = new TSmartCapEdit(page);
        line->setObjectName(QString::fromLatin1(name));
        line->setMaxLength(maxLength);
        return line;
    };
    hlRelPos = listCaption(page, "hlRelPos", travText("RELATIONSHIPTOPROFILE", "Relationship to Profile"), 9);
    cbRelationship = combo("cbRelationship", true);
    form->addRow(hlRelPos, cbRelationship);
    cbTitle = combo("cbTitle", true);
    hlTitle = listCaption(page, "hlTitle", travText("COURTESYTITLE", "Courtesy Title"), 1);
    form->addRow(hlTitle, cbTitle);
    edFirstName = capEdit("edFirstName", 50);
    form->addRow(travText("FIRSTNAME", "First Name"), edFirstName);
    edMiddleInit = capEdit("edMiddleInit", 50);
    form->addRow(travText("MIDDLENAME", "Middle Name"), edMiddleInit);
    edLastName = capEdit("edLastName", 50);
    form->addRow(travText("LASTNAME", "Last Name"), edLastName);
    lbDepartment = new QLabel(travText("DEPARTMENT", "Department"), page);
    edDepartment = capEdit("edDepartment", 40);
    form->addRow(lbDepartment, edDepartment);
    lbTravelerID = new QLabel(travText("ASSOCIATEID", "Associate ID"), page);
    edTravelerID = edit("edTravelerID", 80);
    new TravelerIDFilter(
        edTravelerID, [this]() -> const TFieldFormatSettings & { return m_sources.travelerIDFormat; },
        [this] { return lbTravelerID->text(); });
    form->addRow(lbTravelerID, edTravelerID);
    edSalutation = edit("edSalutation", 80);
    form->addRow(travText("SALUTATIONNICKNAME", "Salutation/Nickname"), edSalutation);
    chkPrimary = new QCheckBox(travText("PRIMARYTRAVELER", "Primary Traveler"), page);
    chkPrimary->setObjectName(QStringLiteral("chkPrimary"));
    form->addRow(QString(), chkPrimary);
    cbGender = combo("cbGender", false);
    cbGender->addItems({QString(), travText("MALE", "Male"), travText("FEMALE", "Female"), travText("UNSPECIFIED", "Unspecified"),
                        travText("UNDISCLOSED", "Undisclosed")});
    form->addRow(travText("GENDER", "Gender"), cbGender);
    lblPCC = new QLabel(travText("TESKARPCC", "Teskar PCC"), page);
    cmbPCC = combo("cmbPCC", false);
    form->addRow(lblPCC, cmbPCC);
    lbTeskarProfileID = new QLabel(travText("TESKARPROFILEID", "Teskar Profile ID"), page);
    edtTeskarProfileID = edit("edtTeskarProfileID", 80);
    edtTeskarProfileID->setReadOnly(true);
    form->addRow(lbTeskarProfileID, edtTeskarProfileID);
    cbCitizenship = combo("cbCitizenship", true);
    cbCitizenship->lineEdit()->setMaxLength(80);
    lbCitizenship = listCaption(page, "lbCitizenship", travText("CITIZENSHIP", "Citizenship"), 25);
    form->addRow(lbCitizenship, cbCitizenship);

    lbBDate = new QLabel(travText("BIRTHDATE", "Birthdate"), page);
    auto *birth = new QHBoxLayout;
    cbMonth = combo("cbMonth", false);
    cbMonth->addItem(QString());
    for (int month = 1; month <= 12; ++month)
        cbMonth->addItem(QLocale().monthName(month, QLocale::LongFormat));
    edDay = edit("edDay", 2);
    edDay->setValidator(new QIntValidator(0, 99, edDay));
    edYear = edit("edYear", 4);
    edYear->setValidator(new QIntValidator(0, 9999, edYear));
    lbAge = new QLabel(page);
    lbAge->setObjectName(QStringLiteral("lbAge"));
    birth->addWidget(cbMonth);
    birth->addWidget(edDay);
    birth->addWidget(edYear);
    birth->addWidget(lbAge);
    birth->addStretch();
    edDay->setMaximumWidth(40);
    edYear->setMaximumWidth(60);
    form->addRow(lbBDate, birth);
    mmRemarks = new QPlainTextEdit(page);
    mmRemarks->setObjectName(QStringLiteral("mmRemarks"));
    form->addRow(travText("REMARKS", "Remarks"), mmRemarks);
    return page;
}

QWidget *TfmTravelerDSP::buildAddressTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabAddress"));
    auto *form = new QFormLayout(page);
    const auto edit = [page](const char *name, int maxLength) {
        auto *line = new QLineEdit(page);
        line->setObjectName(QString::fromLatin1(name));
        line->setMaxLength(maxLength);
        return line;
    };
    const auto combo = [page](const char *name, int maxLength) {
        auto *box = new QComboBox(page);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(true);
        box->lineEdit()->setMaxLength(maxLength);
        box->setInsertPolicy(QComboBox::NoInsert);
        return box;
    };
    edAddress1 = edit("edAddress1", 80);
    form->addRow(travText("ADDRESS1", "Address 1"), edAddress1);
    edAddress2 = edit("edAddress2", 80);
    form->addRow(travText("ADDRESS2", "Address 2"), edAddress2);
    edAptSuite = edit("edAptSuite", 20);
    form->addRow(travText("APTSUITE", "Apt/Suite"), edAptSuite);
    cbCity = combo("cbCity", 80);
    hlCity = listCaption(page, "hlCity", travText("CITY", "City"), 2);
    form->addRow(hlCity, cbCity);
    cbState = combo("cbState", 30);
    cbState->lineEdit()->setValidator(new TravelerUpperCaseValidator(cbState));
    hlState = listCaption(page, "hlState", travText("STATE", "State"), 3);
    form->addRow(hlState, cbState);
    cbZip = combo("cbZip", 12);
    cbZip->lineEdit()->setValidator(new TravelerUpperCaseValidator(cbZip));
    hlZipCode = listCaption(page, "hlZipCode", travText("ZIPCODE", "Zip Code"), 4);
    form->addRow(hlZipCode, cbZip);
    edCountry = edit("edCountry", 80);
    form->addRow(travText("COUNTRY", "Country"), edCountry);
    edDescription = edit("edDescription", 40);
    form->addRow(travText("DESCRIPTION", "Description"), edDescription);
    chAllowMarket = new QCheckBox(travText("MARKETINGPERMISSION", "Marketing Permission"), page);
    chAllowMarket->setObjectName(QStringLiteral("chAllowMarket"));
    chInvalid = new QCheckBox(travText("INVALID", "Invalid"), page);
    chInvalid->setObjectName(QStringLiteral("chInvalid"));
    form->addRow(QString(), chAllowMarket);
    form->addRow(QString(), chInvalid);
    return page;
}

QWidget *TfmTravelerDSP::buildAdvancedTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabAdvancedPassInfo"));
    auto *column = new QVBoxLayout(page);
    auto *passports = new QGridLayout;
    lbPassportNo = new QLabel(travText("PASSPORTNUMBER", "Passport Number"), page);
    passports->addWidget(lbPassportNo, 0, 1);
    lbIssuingCity = listCaption(page, "lbIssuingCity", travText("ISSUINGCITY", "Issuing City"), 41);
    lbCountryOrigin = listCaption(page, "lbCountryOrigin", travText("ISSUINGCOUNTRY", "Issuing Country"), 25);
    QLabel *heads[] = {new QLabel(travText("EXPIRATION", "Expiration"), page), lbIssuingCity,
                       new QLabel(travText("ISSUEDATE", "Issue Date"), page), lbCountryOrigin,
                       new QLabel(travText("PRIMARY", "Primary"), page)};
    for (int i = 0; i < 5; ++i)
        passports->addWidget(heads[i], 0, i + 2);
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        passports->addWidget(new QLabel(travText("PASSPORT", "Passport") + QLatin1Char(' ') + n, page), i + 1, 0);
        edPassportNo[i] = new QLineEdit(page);
        edPassportNo[i]->setObjectName(QStringLiteral("edPassportNo") + n);
        edPassportNo[i]->setMaxLength(25);
        dePassExpire[i] = new TVlDateEdit(page);
        dePassExpire[i]->setObjectName(QStringLiteral("dePassExpire") + n);
        cbDocIssueCity[i] = new QComboBox(page);
        cbDocIssueCity[i]->setObjectName(QStringLiteral("cbDocIssueCity") + n);
        cbDocIssueCity[i]->setEditable(true);
        cbDocIssueCity[i]->lineEdit()->setMaxLength(40);
        deDocIssueDate[i] = new TVlDateEdit(page);
        deDocIssueDate[i]->setObjectName(QStringLiteral("deDocIssueDate") + n);
        cbOriginCountry[i] = new QComboBox(page);
        cbOriginCountry[i]->setObjectName(QStringLiteral("cbOriginCountry") + n);
        cbOriginCountry[i]->setEditable(true);
        cbOriginCountry[i]->lineEdit()->setMaxLength(20);
        rbPrimary[i] = new QRadioButton(page);
        rbPrimary[i]->setObjectName(QStringLiteral("rbPrimary") + n);
        QWidget *cells[] = {edPassportNo[i], dePassExpire[i], cbDocIssueCity[i], deDocIssueDate[i], cbOriginCountry[i],
                            rbPrimary[i]};
        for (int c = 0; c < 6; ++c)
            passports->addWidget(cells[c], i + 1, c + 1);
        connect(dePassExpire[i], &QLineEdit::editingFinished, this, [this] {
            if (RecordChanged())
                UpdateExpireImage();
        });
    }
    rbPrimary[0]->setChecked(true);
    column->addLayout(passports);

    auto *numbers = new QFormLayout;
    edTravellerNo = new QLineEdit(page);
    edTravellerNo->setObjectName(QStringLiteral("edTravellerNo"));
    edTravellerNo->setMaxLength(25);
    numbers->addRow(travText("KNOWNTRAVELERNUMBER", "Known Traveler Number"), edTravellerNo);
    edRedressNo = new QLineEdit(page);
    edRedressNo->setObjectName(QStringLiteral("edRedressNo"));
    edRedressNo->setMaxLength(13);
    numbers->addRow(travText("REDRESSNUMBER", "Redress Number"), edRedressNo);
    column->addLayout(numbers);

    auto *emergency = new QGroupBox(travText("EMERGENCYCONTACT", "Emergency Contact"), page);
    emergency->setObjectName(QStringLiteral("gbEmergency"));
    auto *form = new QFormLayout(emergency);
    edEmergncName = new QLineEdit(emergency);
    edEmergncName->setObjectName(QStringLiteral("edEmergncName"));
    edEmergncName->setMaxLength(50);
    form->addRow(travText("NAME", "Name"), edEmergncName);
    lbEmContactRelationship = new QLabel(travText("RELATIONSHIPTOTRAVELER", "Relationship to Traveler"), emergency);
    edEmContactRelationshipContact = new QLineEdit(emergency);
    edEmContactRelationshipContact->setObjectName(QStringLiteral("edEmContactRelationshipContact"));
    edEmContactRelationshipContact->setMaxLength(50);
    form->addRow(lbEmContactRelationship, edEmContactRelationshipContact);
    auto *phoneRow = new QHBoxLayout;
    edEmergncPhone = new TExtEdit(emergency);
    edEmergncPhone->setObjectName(QStringLiteral("edEmergncPhone"));
    edEmergncPhone->setMaxLength(200);
    btnEmergncPhone = new QToolButton(emergency);
    btnEmergncPhone->setObjectName(QStringLiteral("btnEmergncPhone"));
    btnEmergncPhone->setText(QStringLiteral("..."));
    phoneRow->addWidget(edEmergncPhone);
    phoneRow->addWidget(btnEmergncPhone);
    form->addRow(travText("PHONE", "Phone"), phoneRow);
    edEmContactEmail = new TExtEdit(emergency);
    edEmContactEmail->setObjectName(QStringLiteral("edEmContactEmail"));
    edEmContactEmail->setMaxLength(200);
    form->addRow(travText("EMAIL", "E-mail"), edEmContactEmail);
    edEmergncMisc = new QLineEdit(emergency);
    edEmergncMisc->setObjectName(QStringLiteral("edEmergncMisc"));
    edEmergncMisc->setMaxLength(128);
    form->addRow(travText("MISCELLANEOUS", "Miscellaneous"), edEmergncMisc);
    column->addWidget(emergency);
    column->addStretch();
    return page;
}

void TfmTravelerDSP::connectChanges()
{
    for (QLineEdit *line : findChildren<QLineEdit *>()) {
        if (line == edtTeskarProfileID || qobject_cast<QComboBox *>(line->parentWidget()) || inListFrame(line))
            continue;
        connect(line, &QLineEdit::textChanged, this, &TfmTravelerDSP::changed);
    }
    for (QComboBox *box : findChildren<QComboBox *>()) {
        if (!inListFrame(box))
            connect(box, &QComboBox::currentTextChanged, this, &TfmTravelerDSP::changed);
    }
    for (QCheckBox *box : findChildren<QCheckBox *>())
        if (!inListFrame(box))
            connect(box, &QCheckBox::toggled, this, &TfmTravelerDSP::changed);
    for (QRadioButton *button : rbPrimary)
        connect(button, &QRadioButton::toggled, this, &TfmTravelerDSP::changed);
    connect(mmRemarks, &QPlainTextEdit::textChanged, this, &TfmTravelerDSP::changed);

    for (QWidget *control : {static_cast<QWidget *>(edSalutation), static_cast<QWidget *>(cbRelationship),
                             static_cast<QWidget *>(edDepartment), static_cast<QWidget *>(chkPrimary)}) {
        if (auto *line = qobject_cast<QLineEdit *>(control))
            connect(line, &QLineEdit::textChanged, this, &TfmTravelerDSP::detailsChanged);
        else if (auto *box = qobject_cast<QComboBox *>(control))
            connect(box, &QComboBox::currentTextChanged, this, &TfmTravelerDSP::detailsChanged);
        else if (auto *check = qobject_cast<QCheckBox *>(control))
            connect(check, &QCheckBox::toggled, this, &TfmTravelerDSP::detailsChanged);
    }
    connect(cbMonth, &QComboBox::currentIndexChanged, this, &TfmTravelerDSP::birthChanged);
    connect(edDay, &QLineEdit::textChanged, this, &TfmTravelerDSP::birthChanged);
    connect(edYear, &QLineEdit::textChanged, this, &TfmTravelerDSP::birthChanged);
    for (QLineEdit *line : {edAddress1, edAddress2, edAptSuite, edCountry})
        connect(line, &QLineEdit::textChanged, this, &TfmTravelerDSP::addrChanged);
    for (QComboBox *box : {cbCity, cbState})
        connect(box, &QComboBox::currentTextChanged, this, &TfmTravelerDSP::addrChanged);
    connect(cbZip, &QComboBox::currentTextChanged, this, &TfmTravelerDSP::zipChanged);
    for (QLineEdit *line : {static_cast<QLineEdit *>(edFirstName), static_cast<QLineEdit *>(edMiddleInit),
                            static_cast<QLineEdit *>(edLastName)})
        connect(line, &QLineEdit::textChanged, this, &TfmTravelerDSP::namesChanged);
    connect(edTravelerID, &QLineEdit::textChanged, this, &TfmTravelerDSP::travelerIDChanged);
    connect(edEmContactEmail, &QLineEdit::textEdited, this, [this] { m_emConEmailChanged = true; });
    connect(edEmContactEmail, &QLineEdit::editingFinished, this, &TfmTravelerDSP::emergencyEmailExit);
    connect(edEmergncPhone, &QLineEdit::editingFinished, this, &TfmTravelerDSP::emergencyPhoneExit);
    connect(btnEmergncPhone, &QToolButton::clicked, this, &TfmTravelerDSP::emergencyPhoneButton);
    for (QComboBox *box : {cbRelationship, cbTitle, cbCity, cbState, cbZip})
        box->installEventFilter(this);
}

QLabel *TfmTravelerDSP::listCaption(QWidget *parent, const char *name, const QString &text, int list)
{
    auto *label = new THyperLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setText(text);
    label->SetBufferID(list);
    label->SetOnMasterReturn([this](THyperLabel *sender, QStringList &) { MasterReturn(sender->BufferID()); });
    if (m_sources.listController)
        label->SetMasterControler(m_sources.listController);
    return label;
}

void TfmTravelerDSP::completeComboText(QComboBox *combo)
{
    if (ReadOnlyMode() || !combo || !combo->isEditable())
        return;
    const QString typed = combo->currentText();
    if (typed.isEmpty())
        return;
    if (combo == cbState || combo == cbZip) {
        ManditoryFieldGUIFuncs::SelectComboItemByText(combo, true);
        return;
    }
    // A text matching an item in another case takes the item's spelling.
    RaizeCompFuncs::AutoCompleteComboExit(combo, false);
}

void TfmTravelerDSP::MasterReturn(int list)
{
    if (!m_sources.reloadList)
        return;
    const LoadingScope loading(*this);
    const auto refill = [](QComboBox *combo, const QStringList &items) {
        const QSignalBlocker quiet(combo);
        const QString current = combo->currentText();
        combo->clear();
        combo->addItems(items);
        forceTravelerComboText(combo, current);
    };
    const auto focus = [](QComboBox *combo) {
        if (combo->isEnabled() && combo->isVisible())
            combo->setFocus();
    };
    switch (list) {
    case 1:
        m_sources.general.courtesyTitles = m_sources.reloadList(1);
        refill(cbTitle, m_sources.general.courtesyTitles);
        focus(cbTitle);
        break;
    case 2:
    case 3:
    case 4:
        refill(cbCity, m_sources.reloadList(2));
        refill(cbState, m_sources.reloadList(3));
        refill(cbZip, m_sources.reloadList(4));
        break;
    case 9:
    case 24: {
        QStringList &items = list == 9 ? m_sources.relationships : m_sources.positions;
        items = m_sources.reloadList(list);
        refill(cbRelationship, items);
        focus(cbRelationship);
        break;
    }
    case 25:
        m_sources.countries = m_sources.reloadList(25);
        for (QComboBox *combo : {cbCitizenship, cbOriginCountry[0], cbOriginCountry[1]})
            refill(combo, m_sources.countries);
        break;
    case 41:
        m_sources.issueCities = m_sources.reloadList(41);
        for (QComboBox *combo : cbDocIssueCity)
            refill(combo, m_sources.issueCities);
        break;
    default:
        break;
    }
}

void TfmTravelerDSP::loadLists()
{
    const LoadingScope loading(*this);
    const auto fill = [](QComboBox *combo, const QStringList &items) {
        const QString current = combo->currentText();
        combo->clear();
        combo->addItems(items);
        forceTravelerComboText(combo, current);
    };
    fill(cbTitle, m_sources.general.courtesyTitles);
    for (QComboBox *combo : {cbCitizenship, cbOriginCountry[0], cbOriginCountry[1]})
        fill(combo, m_sources.countries);
    for (QComboBox *combo : cbDocIssueCity)
        fill(combo, m_sources.issueCities);
    const auto texts = [](const std::shared_ptr<QStringListModel> &model, const QStringList &plain) {
        return model ? model->stringList() : plain;
    };
    fill(cbCity, texts(m_sources.general.cityModel, m_sources.general.cities));
    fill(cbState, texts(m_sources.general.stateModel, m_sources.general.states));
    fill(cbZip, texts(m_sources.general.zipModel, m_sources.general.zipCodes));
    if (edTravelerID && m_sources.travelerIDFormat.MaxLength > 0)
        edTravelerID->setMaxLength(m_sources.travelerIDFormat.MaxLength);
    const TAutoCaseConvert *autoCase = m_sources.general.autoCase;
    const auto option = [autoCase](QString (TAutoCaseConvert::*flag)() const) {
        return autoCase && (autoCase->*flag)() == u"T" ? TSmartCapOption::scoWhenInitialBlank : TSmartCapOption::scoNone;
    };
    edFirstName->SetSmartCapOption(option(&TAutoCaseConvert::PassFirstName));
    edMiddleInit->SetSmartCapOption(option(&TAutoCaseConvert::PassMiddleName));
    edLastName->SetSmartCapOption(option(&TAutoCaseConvert::PassLastName));
    edDepartment->SetSmartCapOption(option(&TAutoCaseConvert::PassDepartment));
}

// --- change handling ---------------------------------------------------------------------------

void TfmTravelerDSP::changed()
{
    if (LoadingRecord() > 0 || ReadOnlyMode())
        return;
    SetRecordChanged(true);
    updateButtons();
}

void TfmTravelerDSP::detailsChanged()
{
    if (LoadingRecord() > 0)
        return;
    LoadDetailsHeader();
    ArrangeHeaderPanels();
}

void TfmTravelerDSP::birthChanged()
{
    if (LoadingRecord() > 0)
        return;
    UpdateAge();
    LoadDetailsHeader();
    UpdateBirthdayImage();
    ArrangeHeaderPanels();
}

void TfmTravelerDSP::addrChanged()
{
    if (LoadingRecord() > 0)
        return;
    LoadAddressHeader();
    ArrangeHeaderPanels();
}

void TfmTravelerDSP::namesChanged()
{
    if (LoadingRecord() > 0)
        return;
    m_dupeSearchCriteraHasChanged = true;
}

void TfmTravelerDSP::zipChanged()
{
    if (LoadingRecord() > 0)
        return;
    const QString zip = cbZip->currentText().trimmed();
    if (!zip.isEmpty() && m_sources.general.zipLookup) {
        QString city, state, country;
        m_sources.general.zipLookup(zip, city, state, country);
        if (!city.isEmpty() || !state.isEmpty() || !country.isEmpty()) {
            forceTravelerComboText(cbCity, city);
            forceTravelerComboText(cbState, state);
            edCountry->setText(country);
        }
    }
    addrChanged();
}

void TfmTravelerDSP::travelerIDChanged()
{
    if (LoadingRecord() > 0)
        return;
    const QString text = edTravelerID->text();
    const QString rule = text.isEmpty() ? QString() : m_sources.travelerIDFormat.GetValidateStr(text);
    if (!rule.isEmpty()) {
        QToolTip::showText(edTravelerID->mapToGlobal(QPoint(0, edTravelerID->height())),
                           (lbTravelerID->text() + QStringLiteral(" Formatting")).trimmed() + QStringLiteral("\n") + rule,
                           edTravelerID);
        const QSignalBlocker quiet(edTravelerID);
        edTravelerID->clear();
    }
}

void TfmTravelerDSP::emergencyPhoneExit()
{
    const QString text = edEmergncPhone->UnformattedText();
    if (text.isEmpty())
        return;
    if (text.trimmed().isEmpty()) {
        edEmergncPhone->setText(QString());
        return;
    }
    QString formatted, extra;
    if (PhoneNumberFuncs::NormalizePhoneNumber(m_sources.countryCode, m_sources.areaCode, text, formatted, extra)) {
        if (!formatted.trimmed().isEmpty())
            edEmergncPhone->setText(formatted);
        return;
    }
    emergencyPhoneButton();
}

void TfmTravelerDSP::emergencyPhoneButton()
{
    TfmCommunEntry dialog(this);
    dialog.SetPhoneOnlyMode(true);
    std::unique_ptr<TPassengerInfo> info = GetCCPassInfoItem();
    dialog.SetParentInfo(info.get());
    dialog.SetProfileDM(m_profileData);
    dialog.SetReadOnlyMode(ReadOnlyMode());
    dialog.SetPhoneNumber(edEmergncPhone->UnformattedText());
    if (dialog.exec() != QDialog::Accepted || ReadOnlyMode())
        return;
    QString number = dialog.GetPhoneNumber();
    if (number == PhoneNumberFuncs::FormatInternationalPhone(m_sources.countryCode, m_sources.areaCode,
                                                             m_sources.countryCode, m_sources.areaCode, QString()))
        number.clear();
    edEmergncPhone->setText(number);
}

void TfmTravelerDSP::emergencyEmailExit()
{
    if (!m_emConEmailChanged)
        return;
    m_emConEmailChanged = false;
    const QString text = edEmContactEmail->UnformattedText();
    if (text.isEmpty() || IsValidEmailList(text))
        return;
    if (!MessagePresenter::instance().askYesNo(
            this, travText("INVALIDEMAILMSG", "The following E-mail is in an invalid format:\r\n\r\n%1\r\n\r\nAccept E-mail?")
                      .arg(text))) {
        m_emConEmailChanged = true;
        edEmContactEmail->setFocus();
    }
}

// --- loading -----------------------------------------------------------------------------------

void TfmTravelerDSP::ClearForm()
{
    const LoadingScope loading(*this);
    TfmBaseTransactionRecord::ClearForm();
    if (pcTraveller)
        pcTraveller->setCurrentWidget(tabGeneral);
}

QString TfmTravelerDSP::GetProfileTypeCode() const
{
    const DataSet &profile = m_clone->dsProfileCLONE();
    if (!profile.isActive())
        return {};
    const QString type = travelerTextOf(profile, "PROFILETYPE_LINKCODE");
    if (type == u"V" && travelerTextOf(profile, "SERVICEPROVIDERONLY") == u"S")
        return QStringLiteral("S");
    return type;
}

void TfmTravelerDSP::fitEditsToFields(const DataSet &row)
{
    std::vector<std::pair<QLineEdit *, QString>> edits = {
        {cbTitle->lineEdit(), QStringLiteral("COURTESYTITLE")},
        {edFirstName, QStringLiteral("FIRSTNAME")},
        {edMiddleInit, QStringLiteral("MIDDLEINIT")},
        {edLastName, QStringLiteral("LASTNAME")},
        {cbRelationship->lineEdit(), QStringLiteral("RELATIONSHIP")},
        {edDepartment, QStringLiteral("DEPT")},
        {edSalutation, QStringLiteral("SALUTATION")},
        {edtTeskarProfileID, QStringLiteral("SPUNIQUEID")},
        {cbCitizenship->lineEdit(), QStringLiteral("CITIZENSHIP")},
        {edTravellerNo, QStringLiteral("KNOWNTRAVNO")},
        {edRedressNo, QStringLiteral("REDRESSNO")},
        {edEmergncName, QStringLiteral("EMERGNCNAME")},
        {edEmContactRelationshipContact, QStringLiteral("EMERGNCRELATIONSHIP")},
        {edEmContactEmail, QStringLiteral("EMERGNCEMAIL")},
        {edEmergncPhone, QStringLiteral("EMERGNCPHONE")},
        {edEmergncMisc, QStringLiteral("EMERGNCMISC")},
    };
    // A membership format of the agency gives the traveler ID its own length.
    if (m_sources.travelerIDFormat.MaxLength <= 0)
        edits.emplace_back(edTravelerID, QStringLiteral("TRAVELERID"));
    const QString suffix[] = {QString(), QStringLiteral("2")};
    for (int i = 0; i < 2; ++i) {
        edits.emplace_back(edPassportNo[i], QStringLiteral("PASSPORTNO") + suffix[i]);
        edits.emplace_back(cbDocIssueCity[i]->lineEdit(), QStringLiteral("ISSUECITY") + suffix[i]);
        edits.emplace_back(cbOriginCountry[i]->lineEdit(), QStringLiteral("ORIGINCOUNTRY") + suffix[i]);
    }
    for (const auto &[edit, column] : edits)
        EditControls::FitToField(edit, row.findField(column));
}

void TfmTravelerDSP::DoAssignControlValues()
{
    const LoadingScope loading(*this);
    ResetForm();
    ScrollToTravelerRecord();
    DataSet &row = m_clone->dsPassengerCLONE();
    const QString profileType = travelerTextOf(m_clone->dsProfileCLONE(), "PROFILETYPE_LINKCODE");
    fitEditsToFields(row);
    QString caption = RecordWord();
    if (!m_isNewRecord)
        caption += QStringLiteral(": ") + travelerTextOf(row, "NAME");
    setWindowTitle(caption);
    if (QAction *item = WindowMenuItem())
        item->setText(caption);

    forceTravelerComboText(cbTitle, travelerTextOf(row, "COURTESYTITLE"));
    edFirstName->setText(travelerTextOf(row, "FIRSTNAME"));
    edMiddleInit->setText(travelerTextOf(row, "MIDDLEINIT"));
    edLastName->setText(travelerTextOf(row, "LASTNAME"));
    forceTravelerComboText(cbRelationship, travelerTextOf(row, "RELATIONSHIP"));
    edDepartment->setText(travelerTextOf(row, "DEPT"));
    edTravelerID->setText(travelerTextOf(row, "TRAVELERID"));
    edSalutation->setText(travelerTextOf(row, "SALUTATION"));
    chkPrimary->setChecked(travelerTextOf(row, "ISPRIMARY") == u"Y");
    const QString gender = travelerTextOf(row, "GENDER");
    int genderItem = 0;
    for (int i = 1; i < 5; ++i)
        if (gender == QLatin1String(TravelerGenderCodes[i]))
            genderItem = i;
    cbGender->setCurrentIndex(genderItem);
    edtTeskarProfileID->setText(travelerTextOf(row, "SPUNIQUEID"));
    forceTravelerComboText(cbCitizenship, travelerTextOf(row, "CITIZENSHIP"));
    const Field &month = row.fieldByName(QStringLiteral("BIRTHMDYMONTH"));
    cbMonth->setCurrentIndex(!month.isNull() && month.asInteger() >= 0 && month.asInteger() < cbMonth->count()
                                 ? month.asInteger()
                                 : 0);
    edDay->setText(travelerTextOf(row, "BIRTHMDYDAY"));
    edYear->setText(travelerTextOf(row, "BIRTHMDYYEAR"));
    mmRemarks->setPlainText(travelerTextOf(row, "NOTES"));

    const char *const suffix[] = {"", "2"};
    for (int i = 0; i < 2; ++i) {
        const QString s = QLatin1String(suffix[i]);
        edPassportNo[i]->setText(travelerTextOf(row, ("PASSPORTNO" + s).toLatin1().constData()));
        const Field &expire = row.fieldByName(QStringLiteral("PASSPORTEXPIRE") + s);
        dePassExpire[i]->SetDate(expire.isNull() ? QDate() : expire.value().toDateTime().date());
        forceTravelerComboText(cbDocIssueCity[i], travelerTextOf(row, ("ISSUECITY" + s).toLatin1().constData()));
        const Field &issued = row.fieldByName(QStringLiteral("ISSUEDATE") + s);
        deDocIssueDate[i]->SetDate(issued.isNull() ? QDate() : issued.value().toDateTime().date());
        forceTravelerComboText(cbOriginCountry[i], travelerTextOf(row, ("ORIGINCOUNTRY" + s).toLatin1().constData()));
    }
    rbPrimary[0]->setChecked(true);
    edTravellerNo->setText(travelerTextOf(row, "KNOWNTRAVNO"));
    edRedressNo->setText(travelerTextOf(row, "REDRESSNO"));
    edEmergncName->setText(travelerTextOf(row, "EMERGNCNAME"));
    edEmContactRelationshipContact->setText(travelerTextOf(row, "EMERGNCRELATIONSHIP"));
    edEmContactEmail->setText(travelerTextOf(row, "EMERGNCEMAIL"));
    edEmergncPhone->setText(travelerTextOf(row, "EMERGNCPHONE"));
    edEmergncMisc->setText(travelerTextOf(row, "EMERGNCMISC"));
    lbEmContactRelationship->setText(profileType == u"V" || profileType == u"A" || profileType == u"O"
                                         ? travText("RELATIONSHIPTOCONTACT", "Relationship to Contact")
                                         : travText("RELATIONSHIPTOTRAVELER", "Relationship to Traveler"));

    // PCC
    const QString pcc = travelerTextOf(row, "PCC");
    cmbPCC->clear();
    const bool syncing = !m_sources.general.teskarPccs.isEmpty();
    if (!m_isNewRecord && !pcc.isEmpty()) {
        cmbPCC->addItems({QString(), pcc});
        cmbPCC->setEnabled(false);
    } else if (syncing) {
        QStringList items = m_sources.general.teskarPccs;
        if (items.isEmpty() || !items.first().isEmpty())
            items.prepend(QString());
        cmbPCC->addItems(items);
        cmbPCC->setEnabled(!ReadOnlyMode());
    }
    const int pccAt = pcc.isEmpty() ? -1 : cmbPCC->findText(pcc);
    cmbPCC->setCurrentIndex(pccAt >= 1 ? pccAt : (cmbPCC->count() > 0 ? 0 : -1));
    const bool showTeskarID = syncing && !edtTeskarProfileID->text().isEmpty();
    lbTeskarProfileID->setVisible(showTeskarID);
    edtTeskarProfileID->setVisible(showTeskarID);

    UpdateAge();
    ReadAddressFields();
    LoadAssociatedProfilesHeader();
    LoadAddressHeader();
    LoadDetailsHeader();
    LoadCommHeader();
    SetTypeCaptions();
    UpdateBirthdayImage();
    UpdateExpireImage();
    ArrangeHeaderPanels();
}

void TfmTravelerDSP::ReadAddressFields()
{
    DataSet &row = m_clone->dsPassengerCLONE();
    edAddress1->setText(travelerTextOf(row, "ADDR_ADDRESS1"));
    edAddress2->setText(travelerTextOf(row, "ADDR_ADDRESS2"));
    forceTravelerComboText(cbCity, travelerTextOf(row, "ADDR_CITY"));
    forceTravelerComboText(cbState, travelerTextOf(row, "ADDR_STATE"));
    forceTravelerComboText(cbZip, travelerTextOf(row, "ADDR_ZIP"));
    edCountry->setText(travelerTextOf(row, "ADDR_COUNTRY"));
    edAptSuite->setText(travelerTextOf(row, "ADDR_APTSUITE"));
    edDescription->setText(travelerTextOf(row, "ADDR_DESCRIPTION"));
    const bool own = !row.fieldByName(QStringLiteral("ADDR_ADDRESSNO")).isNull();
    chAllowMarket->setChecked(!own || travelerTextOf(row, "ADDR_PERMITMARKET") == u"Y");
    chInvalid->setChecked(own && travelerTextOf(row, "ADDR_ISVALID") != u"Y");
}

void TfmTravelerDSP::SetTypeCaptions()
{
    const QString type = travelerTextOf(m_clone->dsProfileCLONE(), "PROFILETYPE_LINKCODE");
    const bool travelers = type == u"I" || type == u"C";
    const QString primary =
        travelers ? travText("PRIMARYTRAVELER", "Primary Traveler") : travText("PRIMARYCONTACT", "Primary Contact");
    chkPrimary->setText(primary);
    lbDetailTitles[3]->setText(primary + QLatin1Char(':'));
    pcTraveller->setTabText(pcTraveller->indexOf(tabAdvancedPassInfo),
                            travelers ? travText("ADVANCEDTRAVELERINFOTEXT", "Advanced Traveler Info")
                                      : travText("ADVANCEDCONTACTINFOTEXT", "Advanced Contact Info"));
    const bool department = type == u"C" || type == u"V" || type == u"O";
    lbDepartment->setVisible(department);
    edDepartment->setVisible(department);
    lbDetailTitles[2]->setVisible(department);
    lbDetailValues[2]->setVisible(department);
    const bool relationship = type == u"I" || type == u"A";
    const QString relCaption = relationship ? travText("RELATIONSHIPTOPROFILE", "Relationship to Profile") : travText("POSITION", "Position");
    hlRelPos->setText(relCaption);
    lbDetailTitles[1]->setText(relCaption + QLatin1Char(':'));
}

void TfmTravelerDSP::ArrangeForProfileType()
{
    const QString code = GetProfileTypeCode();
    const bool travelers = code == u"C" || code == u"I";
    const bool showID = travelers && m_sources.displayAssociateId;
    lbTravelerID->setVisible(showID);
    edTravelerID->setVisible(showID);
    const bool showPCC = travelers && !m_sources.general.teskarPccs.isEmpty();
    lblPCC->setVisible(showPCC);
    cmbPCC->setVisible(showPCC);
    const bool relationshipList = code == u"I" || code == u"A";
    static_cast<THyperLabel *>(hlRelPos)->SetBufferID(relationshipList ? 9 : 24);
    const LoadingScope loading(*this);
    const QString current = cbRelationship->currentText();
    cbRelationship->clear();
    cbRelationship->addItems(relationshipList ? m_sources.relationships : m_sources.positions);
    forceTravelerComboText(cbRelationship, current);
}

void TfmTravelerDSP::DefaultWithProfFields()
{
    const QString title = m_profTitle.toUpper();
    if (!title.contains(QLatin1String("AND")) && !title.contains(QLatin1Char('&'))) {
        const LoadingScope loading(*this);
        forceTravelerComboText(cbTitle, m_profTitle);
    }
}

// --- writing -------------------------------------------------------------------------------------

void TfmTravelerDSP::WritePassengerFields(DataSet &rows)
{
    rows.edit();
    putTravelerText(rows, QStringLiteral("COURTESYTITLE"), cbTitle->currentText());
    QString name = edLastName->text().trimmed() + QLatin1Char('/') + edFirstName->text().trimmed();
    if (!edMiddleInit->text().trimmed().isEmpty())
        name += QLatin1Char(' ') + edMiddleInit->text().trimmed();
    rows.fieldByName(QStringLiteral("NAME")).setAsString(name);
    if (Field *upper = rows.findField(QStringLiteral("NAMEUPPER")))
        upper->setAsString(name.toUpper());
    putTravelerText(rows, QStringLiteral("FIRSTNAME"), edFirstName->text());
    putTravelerText(rows, QStringLiteral("LASTNAME"), edLastName->text());
    putTravelerText(rows, QStringLiteral("MIDDLEINIT"), edMiddleInit->text());
    putTravelerText(rows, QStringLiteral("TRAVELERID"), edTravelerID->text());
    putTravelerText(rows, QStringLiteral("SALUTATION"), edSalutation->text());
    putTravelerText(rows, QStringLiteral("REDRESSNO"), edRedressNo->text());
    putTravelerText(rows, QStringLiteral("KNOWNTRAVNO"), edTravellerNo->text());
    putTravelerText(rows, QStringLiteral("EMERGNCNAME"), edEmergncName->text());
    putTravelerText(rows, QStringLiteral("EMERGNCRELATIONSHIP"), edEmContactRelationshipContact->text());
    putTravelerText(rows, QStringLiteral("EMERGNCEMAIL"), edEmContactEmail->UnformattedText());
    putTravelerText(rows, QStringLiteral("EMERGNCPHONE"), edEmergncPhone->UnformattedText());
    putTravelerText(rows, QStringLiteral("EMERGNCMISC"), edEmergncMisc->text());
    const int gender = cbGender->currentIndex();
    putTravelerText(rows, QStringLiteral("GENDER"), gender >= 1 && gender <= 4 ? QString::fromLatin1(TravelerGenderCodes[gender]) : QString());
    if (!cmbPCC->isHidden())
        putTravelerText(rows, QStringLiteral("PCC"), cmbPCC->currentText());
    putTravelerText(rows, QStringLiteral("CITIZENSHIP"), cbCitizenship->currentText());
    const int first = rbPrimary[1]->isChecked() ? 1 : 0;
    const char *const suffix[] = {"", "2"};
    for (int slot = 0; slot < 2; ++slot) {
        const int from = slot == 0 ? first : 1 - first;
        const QString s = QString::fromLatin1(suffix[slot]);
        putTravelerText(rows, QStringLiteral("PASSPORTNO") + s, edPassportNo[from]->text());
        putTravelerDate(rows, QStringLiteral("PASSPORTEXPIRE") + s, dePassExpire[from]);
        putTravelerDate(rows, QStringLiteral("ISSUEDATE") + s, deDocIssueDate[from]);
        putTravelerText(rows, QStringLiteral("ISSUECITY") + s, cbDocIssueCity[from]->currentText());
        putTravelerText(rows, QStringLiteral("ORIGINCOUNTRY") + s, cbOriginCountry[from]->currentText());
    }
    Field &month = rows.fieldByName(QStringLiteral("BIRTHMDYMONTH"));
    if (cbMonth->currentIndex() < 1)
        month.clear();
    else
        month.setAsInteger(cbMonth->currentIndex());
    bool ok = false;
    const int year = edYear->text().toInt(&ok);
    if (ok)
        rows.fieldByName(QStringLiteral("BIRTHMDYYEAR")).setAsInteger(year);
    else
        rows.fieldByName(QStringLiteral("BIRTHMDYYEAR")).clear();
    const int day = edDay->text().toInt(&ok);
    if (ok)
        rows.fieldByName(QStringLiteral("BIRTHMDYDAY")).setAsInteger(day);
    else
        rows.fieldByName(QStringLiteral("BIRTHMDYDAY")).clear();
    putTravelerText(rows, QStringLiteral("NOTES"), mmRemarks->toPlainText());
    rows.post();
}

void TfmTravelerDSP::WriteProfileLinkFields(DataSet &rows)
{
    rows.edit();
    putTravelerText(rows, QStringLiteral("DEPT"), edDepartment->text());
    putTravelerText(rows, QStringLiteral("RELATIONSHIP"), cbRelationship->currentText());
    rows.fieldByName(QStringLiteral("ISPRIMARY")).setAsString(chkPrimary->isChecked() ? QStringLiteral("Y")
                                                                                      : QStringLiteral("N"));
    rows.post();
}

void TfmTravelerDSP::WriteAddressFields(DataSet &rows)
{
    rows.edit();
    const QString values[] = {edAddress1->text(), edAddress2->text(), cbCity->currentText(), cbState->currentText(),
                              cbZip->currentText(), edCountry->text(), edAptSuite->text(), edDescription->text()};
    const char *const columns[] = {"ADDR_ADDRESS1", "ADDR_ADDRESS2", "ADDR_CITY", "ADDR_STATE",
                                   "ADDR_ZIP",      "ADDR_COUNTRY",  "ADDR_APTSUITE", "ADDR_DESCRIPTION"};
    const bool any = std::any_of(std::begin(values), std::end(values), [](const QString &v) { return !v.isEmpty(); });
    Field &addressNo = rows.fieldByName(QStringLiteral("ADDR_ADDRESSNO"));
    if (any) {
        if (addressNo.isNull()) {
            const qint64 key = GetNextTempRecNo();
            addressNo.setAsLargeInt(key);
            rows.fieldByName(QStringLiteral("ADDRESS_LINKNO")).setAsLargeInt(key);
        }
        for (int i = 0; i < 8; ++i)
            putTravelerText(rows, QString::fromLatin1(columns[i]), values[i]);
    } else {
        if (!addressNo.isNull() && addressNo.asLargeInt() <= 0)
            addressNo.clear();
        for (const char *column : columns)
            rows.fieldByName(QString::fromLatin1(column)).clear();
    }
    rows.fieldByName(QStringLiteral("ADDR_PERMITMARKET"))
        .setAsString(chAllowMarket->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    rows.fieldByName(QStringLiteral("ADDR_ISVALID")).setAsString(chInvalid->isChecked() ? QStringLiteral("N")
                                                                                         : QStringLiteral("Y"));
    rows.post();
}

// --- checks --------------------------------------------------------------------------------------

void TfmTravelerDSP::showTab(QWidget *tab)
{
    if (tab && pcTraveller->isTabEnabled(pcTraveller->indexOf(tab)))
        pcTraveller->setCurrentWidget(tab);
}

bool TfmTravelerDSP::fieldPasses(const QString &rule, QWidget *control, const QString &caption, bool empty)
{
    if (control->isHidden() || rule.isEmpty() || !empty)
        return true;
    for (QWidget *at = control; at; at = at->parentWidget())
        if (at == tabGeneral || at == tabAddress || at == tabAdvancedPassInfo)
            showTab(at);
    if (control->isEnabled())
        control->setFocus();
    MessagePresenter &messages = MessagePresenter::instance();
    if (rule == u"M") {
        messages.showInformation(
            this, caption + travText("FIELDISMANDATORYMSG", " field is mandatory and must be completed before saving this record."));
        return false;
    }
    if (rule == u"O") {
        QString question = travText("FIELDNOTCOMPLETEDMSG", " field is not completed. Save % anyway?");
        question.replace(QLatin1Char('%'), RecordWord());
        return messages.askYesNo(this, caption + question);
    }
    return true;
}

bool TfmTravelerDSP::travelerIDPasses()
{
    const QString text = edTravelerID->text();
    if (edTravelerID->isHidden() || text.isEmpty())
        return true;
    const QString rule = m_sources.travelerIDFormat.GetValidateStr(text);
    if (rule.isEmpty())
        return true;
    showTab(tabGeneral);
    edTravelerID->setFocus();
    MessagePresenter::instance().showError(
        this, (lbTravelerID->text() + QStringLiteral(" Formatting")).trimmed() + QStringLiteral("\r\n") + rule);
    return false;
}

bool TfmTravelerDSP::ProcessMandatoryFields()
{
    if (m_goToChildNoOnShow == gsCommunications || m_goToChildNoOnShow == gsCards)
        return true;
    try {
        SpecialDateEdits::ValidateSpecialDate(cbMonth, edDay, edYear);
    } catch (const Exception &) {
        showTab(tabGeneral);
        MessagePresenter::instance().showError(this, travText("ISINVALIDMSG", "%1 is invalid").arg(lbBDate->text()));
        return false;
    }
    static const QString letters = QStringLiteral("ICVSAO");
    const QString code = travelerTextOf(m_clone->dsProfileCLONE(), "PROFILETYPE_LINKCODE");
    const qsizetype kind = code.size() == 1 ? letters.indexOf(code) : -1;
    if (kind < 0)
        throw Exception(QStringLiteral("ParentRecordType \"%1\" is not supported").arg(code));
    TdmProfileMandatoryClient *rules = m_sources.general.rules;
    if (!rules)
        return travelerIDPasses();
    const TProfManditoryField &set = rules->GetProfMandatory(TProfType(kind + 1));
    const auto flag = [&set](ProfField field) { return set.Flag(field); };
    const auto blank = [](QWidget *control) {
        if (auto *line = qobject_cast<QLineEdit *>(control))
            return line->text().trimmed().isEmpty();
        if (auto *box = qobject_cast<QComboBox *>(control))
            return box->currentText().trimmed().isEmpty();
        return false;
    };
    const QString emergency = travText("EMERGENCYCONTACT", "Emergency Contact") + QLatin1Char(' ');
    struct Check
    {
        QString caption;
        QWidget *control;
        ProfField field;
    };
    const Check before[] = {
        {hlRelPos->text(), cbRelationship, ProfField::PassRelationship},
        {travText("COURTESYTITLE", "Courtesy Title"), cbTitle, ProfField::PassCTitle},
        {travText("FIRSTNAME", "First Name"), edFirstName, ProfField::PassFirstName},
        {travText("MIDDLENAME", "Middle Name"), edMiddleInit, ProfField::PassMiddleName},
        {travText("LASTNAME", "Last Name"), edLastName, ProfField::PassLastName},
        {travText("GENDER", "Gender"), cbGender, ProfField::PassGender},
        {travText("CITIZENSHIP", "Citizenship"), cbCitizenship, ProfField::PassCitizenship},
        {travText("BIRTHDAYMONTH", "Birthday Month"), cbMonth, ProfField::PassBMonth},
        {travText("BIRTHDAYDAY", "Birthday Day"), edDay, ProfField::PassBDay},
        {travText("BIRTHDAYYEAR", "Birthday Year"), edYear, ProfField::PassBYear},
        {travText("SALUTATIONNICKNAME", "Salutation/Nickname"), edSalutation, ProfField::PassSalutation}};
    for (const Check &check : before)
        if (!fieldPasses(flag(check.field), check.control, check.caption, blank(check.control)))
            return false;
    if (!travelerIDPasses())
        return false;
    const Check after[] = {
        {lbTravelerID->text(), edTravelerID, ProfField::TravelerID},
        {travText("PASSPORTNUMBER", "Passport Number"), edPassportNo[0], ProfField::PassPrimPassNo},
        {travText("EXPIRATION", "Expiration"), dePassExpire[0], ProfField::PassPrimPassExpD},
        {travText("ISSUINGCITY", "Issuing City"), cbDocIssueCity[0], ProfField::PassPrimIssueCity},
        {travText("ISSUEDATE", "Issue Date"), deDocIssueDate[0], ProfField::PassPrimIssueD},
        {travText("REDRESSNUMBER", "Redress Number"), edRedressNo, ProfField::PassRedressNo},
        {travText("KNOWNTRAVELERNUMBER", "Known Traveler Number"), edTravellerNo, ProfField::PassTravellerNo},
        {emergency + travText("NAME", "Name"), edEmergncName, ProfField::PassEmergncName},
        {emergency + lbEmContactRelationship->text(), edEmContactRelationshipContact,
         ProfField::PassEmergncContactRelation},
        {emergency + travText("PHONE", "Phone"), edEmergncPhone, ProfField::PassEmergncPhone},
        {emergency + travText("EMAIL", "E-mail"), edEmContactEmail, ProfField::PassEmergncContactEmail},
        {emergency + travText("MISCELLANEOUS", "Miscellaneous"), edEmergncMisc, ProfField::PassEmergncMisc}};
    for (const Check &check : after)
        if (!fieldPasses(flag(check.field), check.control, check.caption, blank(check.control)))
            return false;
    return true;
}

// --- read-only ---------------------------------------------------------------------------------

void TfmTravelerDSP::SetControlsEnabled(bool enabled)
{
    const bool readOnly = !enabled;
    for (QComboBox *box : findChildren<QComboBox *>())
        if (!m_communicationsFrame->isAncestorOf(box) && !m_travelPrefsFrame->isAncestorOf(box))
        if (!inListFrame(box))
            box->setEnabled(enabled && !(box == cmbPCC && !m_isNewRecord && cmbPCC->count() == 2 && !cmbPCC->itemText(1).isEmpty()));
    for (QCheckBox *box : findChildren<QCheckBox *>())
        if (!inListFrame(box))
            box->setEnabled(enabled);
    for (QRadioButton *button : rbPrimary)
        button->setEnabled(enabled);
    for (QWidget *control : {static_cast<QWidget *>(edRedressNo), static_cast<QWidget *>(edTravellerNo),
                             static_cast<QWidget *>(edEmergncName), static_cast<QWidget *>(edEmContactRelationshipContact),
                             static_cast<QWidget *>(edEmContactEmail), static_cast<QWidget *>(edEmergncPhone),
                             static_cast<QWidget *>(edEmergncMisc)})
        control->setEnabled(enabled);
    btnEmergncPhone->setEnabled(true);
    for (QLineEdit *line : findChildren<QLineEdit *>())
        if (!inListFrame(line) && !qobject_cast<QComboBox *>(line->parentWidget()))
            line->setReadOnly(readOnly || line == edtTeskarProfileID);
    mmRemarks->setReadOnly(readOnly);
    if (m_communicationsFrame)
        m_communicationsFrame->SetReadOnlyMode(readOnly);
    if (m_travelPrefsFrame)
        m_travelPrefsFrame->SetReadOnlyMode(readOnly);
    for (TfrTravelerListView *frame : listFrames())
        frame->SetReadOnlyMode(readOnly);
    if (btnOk)
        updateButtons();
}

// --- header ---------------------------------------------------------------------------------------

void TfmTravelerDSP::UpdateAge()
{
    if (edYear->text().isEmpty()) {
        lbAge->clear();
        return;
    }
    bool yearOk = false, dayOk = true;
    const int year = edYear->text().toInt(&yearOk);
    const int month = std::max(1, cbMonth->currentIndex());
    const int day = edDay->text().isEmpty() ? 1 : edDay->text().toInt(&dayOk);
    const QDate birth(year, month, day);
    if (!yearOk || !dayOk || !birth.isValid()) {
        lbAge->setText(travText("INVALID", "Invalid"));
        return;
    }
    const QDate today = QDate::currentDate();
    int age = today.year() - birth.year();
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day()))
        --age;
    lbAge->setText(age >= 0 ? QString::number(age) : QString());
}

void TfmTravelerDSP::LoadDetailsHeader()
{
    lbDetailValues[0]->setText(edSalutation->text());
    lbDetailValues[1]->setText(cbRelationship->currentText());
    lbDetailValues[2]->setText(edDepartment->text());
    lbDetailValues[3]->setText(chkPrimary->isChecked() ? travText("YES", "Yes") : travText("NO", "No"));
    lbDetailValues[4]->setText(lbAge->text());
}

void TfmTravelerDSP::LoadCommHeader()
{
    for (QLabel *line : lbCommLines)
        line->clear();
    DataSet &comms = m_clone->dsPassCommunCLONE();
    if (comms.isActive()) {
        const int count = std::min(5, comms.recordCount());
        for (int row = 0; row < count; ++row) {
            const auto value = [&comms, row](const char *column) {
                return comms.valueAt(row, comms.fieldByName(QString::fromLatin1(column)));
            };
            QString description = value("DESCRIPTION").toString();
            if (description.isEmpty()) {
                const QVariant type = value("COMMTYPE_LINKNO");
                const QVariant subType = value("SOCMEDSUBTYPE_LINKNO");
                static const char *const kinds[] = {"FAX", "Phone", "E-mail", "Web Site"};
                static const char *const media[] = {"Facebook", "Twitter", "LinkedIn", "Google+"};
                const int t = type.isNull() ? 0 : type.toInt();
                const int s = subType.isNull() ? 0 : subType.toInt();
                if (t >= 1 && t <= 4)
                    description = QString::fromLatin1(kinds[t - 1]);
                else if (t == 5 && s >= 1 && s <= 4)
                    description = QString::fromLatin1(media[s - 1]);
            }
            lbCommLines[row]->setText(description + QLatin1Char(':') + value("COMMVALUE").toString());
        }
    }
    ArrangeHeaderPanels();
}

void TfmTravelerDSP::LoadAssociatedProfilesHeader()
{
    for (QLabel *line : lbAPLines)
        line->clear();
    m_parentAddress1.clear();
    m_parentAddress2.clear();
    m_parentCity.clear();
    m_parentState.clear();
    m_parentZip.clear();
    m_parentCountry.clear();
    if (!m_selectAssocProf)
        return;
    try {
        m_selectAssocProf->LoadAssociatedProfiles(m_recordNo);
    } catch (const Exception &) {
        // A new traveler is not linked anywhere yet; the header just stays empty.
        return;
    }
    DataSet &rows = m_selectAssocProf->GetMainQueryDataset();
    const qint64 profileNo = ProfileNo();
    // A traveler not yet stored is associated with no profile: its own profile's primary address stands in.
    if (m_profileData) {
        for (const auto &item : m_profileData->AddressList()) {
            if (!item->IsPrimary)
                continue;
            m_parentAddress1 = item->Address1;
            m_parentAddress2 = item->Address2;
            m_parentCity = item->City;
            m_parentState = item->State;
            m_parentZip = item->Zip;
            m_parentCountry = item->Country;
        }
    }
    const int count = std::min(5, rows.recordCount());
    for (int row = 0; row < count; ++row) {
        const auto value = [&rows, row](const char *column) {
            const Field *field = rows.findField(QString::fromLatin1(column));
            return field ? rows.valueAt(row, *field).toString() : QString();
        };
        lbAPLines[row]->setText(value("NAME"));
        if (value("PROFILENO").toLongLong() == profileNo) {
            m_parentAddress1 = value("ADDRESS1");
            m_parentAddress2 = value("ADDRESS2");
            m_parentCity = value("CITY");
            m_parentState = value("STATE");
            m_parentZip = value("ZIP");
            m_parentCountry = value("COUNTRY");
        }
    }
}

void TfmTravelerDSP::LoadAddressHeader()
{
    MailingLabelFuncs::TAddressItem address;
    const bool own = !(edAddress1->text().isEmpty() && edAddress2->text().isEmpty() && edAptSuite->text().isEmpty()
                       && cbCity->currentText().isEmpty() && cbState->currentText().isEmpty()
                       && cbZip->currentText().isEmpty() && edCountry->text().isEmpty());
    if (own) {
        address.Address1 = edAddress1->text();
        address.Address2 = edAddress2->text();
        address.AptSuite = edAptSuite->text();
        address.City = cbCity->currentText();
        address.State = cbState->currentText();
        address.Zip = cbZip->currentText();
        address.Country = edCountry->text();
    } else {
        address.Address1 = m_parentAddress1;
        address.Address2 = m_parentAddress2;
        address.City = m_parentCity;
        address.State = m_parentState;
        address.Zip = m_parentZip;
        address.Country = m_parentCountry;
    }
    const std::array<QString, 5> lines =
        MailingLabelFuncs::FillAddressLabels(QString(), QString(), cbTitle->currentText(), edFirstName->text(),
                                             edMiddleInit->text(), edLastName->text(), QString(), &address);
    bool shown = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lbAddressLines[i]->setText(lines[i]);
        shown = shown || (i > 0 && !lines[i].trimmed().isEmpty());
    }
    pnlAddressHeader->setVisible(shown);
}

void TfmTravelerDSP::UpdateBirthdayImage()
{
    imgBirthday->setVisible(cbMonth->currentIndex() == QDate::currentDate().month());
    pnlIndicators->setVisible(!imgBirthday->isHidden() || !imgExpired->isHidden());
}

void TfmTravelerDSP::UpdateExpireImage()
{
    const QDate today = QDate::currentDate();
    const auto expired = [&today](TVlDateEdit *edit) {
        if (edit->text().trimmed().isEmpty())
            return false;
        try {
            const QDate date = edit->Date();
            return date.isValid() && date < today;
        } catch (const Exception &) {
            return false;
        }
    };
    bool any = expired(dePassExpire[0]) || expired(dePassExpire[1]);
    DataSet &cards = m_clone->dsPassCCFFCLONE();
    if (!any && cards.isActive()) {
        const Field *expDate = cards.findField(QStringLiteral("EXPDATE"));
        for (int row = 0; expDate && row < cards.recordCount() && !any; ++row) {
            const QVariant value = cards.valueAt(row, *expDate);
            any = !value.isNull() && value.toDate().isValid() && value.toDate() < today;
        }
    }
    imgExpired->setVisible(any);
    pnlIndicators->setVisible(!imgBirthday->isHidden() || !imgExpired->isHidden());
}

void TfmTravelerDSP::ArrangeHeaderPanels()
{
    if (!pnPreviewInfo)
        return;
    const auto natural = [](QWidget *panel) {
        if (panel->isHidden())
            return 0;
        panel->setMinimumWidth(0);
        panel->setMaximumWidth(QWIDGETSIZE_MAX);
        return panel->layout()->sizeHint().width() + 3;
    };
    QWidget *const panels[4] = {pnlCommunications, pnlPassDetails, pnlAP, pnlAddressHeader};
    int widths[4];
    for (int i = 0; i < 4; ++i)
        widths[i] = natural(panels[i]);
    if (layout())
        layout()->activate();
    const QMargins margins = pnPreviewInfo->layout()->contentsMargins();
    const int room = pnPreviewInfo->width() - margins.left() - margins.right()
                     - (pnlIndicators->isHidden() ? 0 : pnlIndicators->width())
                     - 4 * pnPreviewInfo->layout()->spacing();
    // The widest gives up a pixel at a time until all fit; on equal widths in the order of the panels.
    while (room > 0 && widths[0] + widths[1] + widths[2] + widths[3] > room) {
        int at = 0;
        for (int i = 1; i < 4; ++i)
            if (widths[i] > widths[at])
                at = i;
        if (widths[at] == 0)
            break;
        --widths[at];
    }
    for (int i = 0; i < 4; ++i)
        if (!panels[i]->isHidden())
            panels[i]->setFixedWidth(widths[i]);
}

void TfmTravelerDSP::HeaderItemClick(const QString &group, int line)
{
    const auto focusOn = [this](QWidget *tab, QWidget *control) {
        if (!pcTraveller->isTabEnabled(pcTraveller->indexOf(tab)) || pcTraveller->indexOf(tab) < 0)
            return;
        pcTraveller->setCurrentWidget(tab);
        control->setFocus();
    };
    if (group == u"comm") {
        DataSet &comms = m_clone->dsPassCommunCLONE();
        if (!m_communicationsFrame || !comms.isActive() || line >= comms.recordCount())
            return;
        pcTraveller->setCurrentWidget(tabCommunications);
        m_communicationsFrame->listview->SelectRow(line);
        m_communicationsFrame->ModifyRecord();
    } else if (group == u"details") {
        QWidget *controls[] = {edSalutation, cbRelationship, edDepartment, chkPrimary, cbMonth};
        if (line >= 0 && line < 5)
            focusOn(tabGeneral, controls[line]);
    } else if (group == u"birthday") {
        focusOn(tabGeneral, cbMonth);
    } else if (group == u"address") {
        focusOn(tabAddress, edAddress1);
    } else if (group == u"expire") {
        const QDate today = QDate::currentDate();
        for (int i = 0; i < 2; ++i) {
            if (dePassExpire[i]->text().trimmed().isEmpty())
                continue;
            const QDate date = dePassExpire[i]->Date();
            if (date.isValid() && date < today) {
                focusOn(tabAdvancedPassInfo, edPassportNo[i]);
                return;
            }
        }
        // Else the first expired card opens on the Cards tab.
        DataSet &cards = m_clone->dsPassCCFFCLONE();
        const Field *expDate = cards.isActive() ? cards.findField(QStringLiteral("EXPDATE")) : nullptr;
        for (int row = 0; m_cardsFrame && expDate && row < cards.recordCount(); ++row) {
            const QVariant value = cards.valueAt(row, *expDate);
            if (value.isNull() || !value.toDate().isValid() || value.toDate() >= today)
                continue;
            pcTraveller->setCurrentWidget(tabCCFF);
            m_cardsFrame->listview->SelectRow(row);
            m_cardsFrame->ModifyRecord();
            return;
        }
    } else if (group == u"aptitle") {
        if (pcTraveller->isTabEnabled(pcTraveller->indexOf(tabAssocProfiles)))
            pcTraveller->setCurrentWidget(tabAssocProfiles);
    } else if (group == u"ap") {
        DataSet *profiles = AssociatedProfilesDataSet();
        if (!m_profilesFrame || !profiles || !profiles->isActive() || line >= profiles->recordCount())
            return;
        pcTraveller->setCurrentWidget(tabAssocProfiles);
        m_profilesFrame->listview->SelectRow(line);
        m_profilesFrame->ModifyRecord();
    }
}
