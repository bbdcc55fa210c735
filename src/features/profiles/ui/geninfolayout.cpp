// The widgets of the profile's General tab, their lengths from the fields, and what their
// changes do.
#include "features/profiles/ui/geninfolayout.h"

#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/profiles/ui/geninfomembershipkeys.h"

#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/generaltabdialogs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/mailinglabelfuncs.h"
#include "features/profiles/client/profileroutines.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/ui/partialdateedits.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/reference/client/occasiontypeclient.h"
#include "features/reference/client/tnewprofiledefaults.h"
#include "features/reference/client/tdmnewprofdefaultclient.h"
#include "ui/tibbranchcombobox.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tautocaseconvert.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/formbuilder.h"
#include "ui/loginnamekeys.h"
#include "ui/messagepresenter.h"
#include "ui/smartcapedit.h"
#include "ui/editcontrols.h"
#include "ui/vlcombochecklist.h"
#include "ui/veloredits.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"
#include "util/phonenumberfuncs.h"
#include "util/stringfuncs.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QStringListModel>
#include <QToolTip>
#include <QVBoxLayout>

#include <map>
#include <optional>

void GenInfoLayout::buildControls()
{
    const auto label = [this](const char *name, const QString &text) {
        auto *created = new QLabel(text, &m_w);
        created->setObjectName(QLatin1String(name));
        return created;
    };
    const auto edit = [this](const char *name, int maxLength, bool upper = false) {
        auto *line = new QLineEdit(&m_w);
        line->setObjectName(QLatin1String(name));
        if (maxLength > 0)
            line->setMaxLength(maxLength);
        if (upper)
            QObject::connect(line, &QLineEdit::textEdited, line, [line](const QString &text) {
                if (text == text.toUpper())
                    return;
                const int at = line->cursorPosition();
                line->setText(text.toUpper());
                line->setCursorPosition(at);
            });
        return line;
    };
    const auto combo = [this](const char *name, bool editable) {
        auto *box = new TVlComboBox(&m_w);
        box->setObjectName(QLatin1String(name));
        box->setEditable(editable);
        box->setInsertPolicy(QComboBox::NoInsert);
        return box;
    };

    // Type and names.
    m_w.cbProfileType = new QComboBox(&m_w);
    m_w.cbProfileType->setObjectName(QStringLiteral("cbProfileType"));
    m_w.edtProfileType = edit("edtProfileType", 0);
    m_w.edtProfileType->setReadOnly(true);
    m_w.lbProfileNameLabel = label("lbProfileNameLabel", LookupString(QStringLiteral("TEXT_NAME"), QStringLiteral("Name")));
    m_w.edProfileName = edit("edProfileName", 0);
    m_w.edLastName = edit("edLastName", 0);
    m_w.edFirstName = edit("edFirstName", 0);
    m_w.edMiddleName = edit("edMiddleName", 0);
    m_w.lbAddlName = label("lbAddlName", m_w.tr("Additional Name"));
    m_w.edAddlName = edit("edAddlName", 0);
    m_w.cbCourtesyTitle = combo("cbCourtesyTitle", true);
    m_w.cbCourtesyTitle->lineEdit()->setMaxLength(15);

    auto *names = new QGroupBox(&m_w);
    names->setObjectName(QStringLiteral("gbGeneral"));
    auto *namesGrid = new QGridLayout(names);
    namesGrid->addWidget(label("lbProfileType", m_w.tr("Type")), 0, 0);
    namesGrid->addWidget(m_w.cbProfileType, 0, 1);
    namesGrid->addWidget(m_w.edtProfileType, 0, 2);
    namesGrid->addWidget(m_w.lbProfileNameLabel, 1, 0);
    namesGrid->addWidget(m_w.edProfileName, 1, 1, 1, 3);
    namesGrid->addWidget(label("lbLastName", m_w.tr("Last Name")), 2, 0);
    namesGrid->addWidget(m_w.edLastName, 2, 1);
    namesGrid->addWidget(label("lbFirstName", m_w.tr("First Name")), 2, 2);
    namesGrid->addWidget(m_w.edFirstName, 2, 3);
    namesGrid->addWidget(label("lbMiddleName", m_w.tr("Middle Name")), 3, 0);
    namesGrid->addWidget(m_w.edMiddleName, 3, 1);
    namesGrid->addWidget(label("hlTitle", m_w.tr("Courtesy Title")), 3, 2);
    namesGrid->addWidget(m_w.cbCourtesyTitle, 3, 3);
    namesGrid->addWidget(m_w.lbAddlName, 4, 0);
    namesGrid->addWidget(m_w.edAddlName, 4, 1, 1, 3);

    // Address.
    m_w.gbAddress = new QGroupBox(m_w.tr("Address"), &m_w);
    m_w.gbAddress->setObjectName(QStringLiteral("gbAddress"));
    m_w.cbAddrType = new QComboBox(&m_w);
    m_w.cbAddrType->setObjectName(QStringLiteral("cbAddrType"));
    m_w.stAddrTypes = label("stAddrTypes", {});
    m_w.edAddress1 = edit("edAddress1", 0);
    m_w.edAddress2 = edit("edAddress2", 0);
    m_w.edAptSuite = edit("edAptSuite", 0);
    m_w.cbZip = combo("cbZip", true);
    m_w.cbCity = combo("cbCity", true);
    m_w.cbState = combo("cbState", true);
    m_w.edCountry = edit("edCountry", 0);
    m_w.btnModAddr = NamedButton(&m_w, "btnModAddr", QStringLiteral("<< ") + LookupString(QStringLiteral("TEXT_MODIFY"), QStringLiteral("Modify")));
    m_w.btnAddresses = NamedButton(&m_w, "btnAddresses", m_w.tr("Additional Addresses"));
    auto *addressGrid = new QGridLayout(m_w.gbAddress);
    addressGrid->addWidget(m_w.cbAddrType, 0, 0, 1, 2);
    addressGrid->addWidget(m_w.stAddrTypes, 0, 2, 1, 2);
    addressGrid->addWidget(label("lbAddrLine1", m_w.tr("Address Line 1")), 1, 0);
    addressGrid->addWidget(m_w.edAddress1, 1, 1, 1, 3);
    addressGrid->addWidget(label("lbAddrLine2", m_w.tr("Address Line 2")), 2, 0);
    addressGrid->addWidget(m_w.edAddress2, 2, 1, 1, 3);
    addressGrid->addWidget(label("lbAptSuite", m_w.tr("Apt/Suite")), 3, 0);
    addressGrid->addWidget(m_w.edAptSuite, 3, 1);
    addressGrid->addWidget(label("hlZipCode", m_w.tr("Zip Code")), 3, 2);
    addressGrid->addWidget(m_w.cbZip, 3, 3);
    addressGrid->addWidget(label("hlCity", m_w.tr("City")), 4, 0);
    addressGrid->addWidget(m_w.cbCity, 4, 1);
    addressGrid->addWidget(label("hlState", m_w.tr("State")), 4, 2);
    addressGrid->addWidget(m_w.cbState, 4, 3);
    addressGrid->addWidget(label("lbCountry", m_w.tr("Country")), 5, 0);
    addressGrid->addWidget(m_w.edCountry, 5, 1);
    addressGrid->addWidget(m_w.btnModAddr, 5, 2);
    addressGrid->addWidget(m_w.btnAddresses, 5, 3);

    // Status and audit.
    m_w.cbStatus = new QComboBox(&m_w);
    m_w.cbStatus->setObjectName(QStringLiteral("cbStatus"));
    m_w.cbStatus->addItems({m_w.tr("Active"), m_w.tr("Inactive")});
    m_w.dpCreateDate = new TVlDateEdit(&m_w);
    m_w.dpCreateDate->setObjectName(QStringLiteral("dpCreateDate"));
    m_w.cbCreateUser = combo("cbCreateUser", true);
    m_w.cbCreateUser->lineEdit()->setMaxLength(20);
    m_w.cbCreateUser->lineEdit()->installEventFilter(&m_w);
    // The login names are asked for when the list first drops down.
    m_w.cbCreateUser->view()->installEventFilter(&m_w);
    m_w.lbModifyDate = label("lbModifyDate", {});
    m_w.lbLastModAgent = label("lbLastModAgent", {});
    auto *status = new QGroupBox(m_w.tr("Status"), &m_w);
    status->setObjectName(QStringLiteral("gbStatus"));
    auto *statusGrid = new QGridLayout(status);
    statusGrid->addWidget(label("lbStatus", m_w.tr("Status")), 0, 0);
    statusGrid->addWidget(m_w.cbStatus, 0, 1);
    statusGrid->addWidget(label("lbCreateDate", m_w.tr("Created")), 1, 0);
    statusGrid->addWidget(m_w.dpCreateDate, 1, 1);
    statusGrid->addWidget(m_w.cbCreateUser, 1, 2);
    statusGrid->addWidget(label("lbModified", m_w.tr("Modified")), 2, 0);
    statusGrid->addWidget(m_w.lbModifyDate, 2, 1);
    statusGrid->addWidget(m_w.lbLastModAgent, 2, 2);

    // Additional information.
    m_w.edInterfaceID = edit("edInterfaceID", 0, true);
    m_w.cbBranch = new TIBBranchComboBox(&m_w);
    m_w.cbBranch->setObjectName(QStringLiteral("cbBranch"));
    m_w.lbPrimAgent = label("lbPrimAgent", m_w.tr("Primary Agent"));
    m_w.cbPrimaryAgent = new TVLProfileEdit(&m_w);
    m_w.cbPrimaryAgent->setObjectName(QStringLiteral("cbPrimaryAgent"));
    m_w.cbPrimaryAgent->SetProfileTypes(int(ProfileTypeValue::prAgent));
    m_w.cbPrimaryAgent->setMaxLength(150);
    m_w.lbWebID = label("lbWebID", m_w.tr("Web ID"));
    m_w.edWebID = edit("edWebID", 0);
    m_w.lbWebPassword = label("lbWebPassword", m_w.tr("Web Password"));
    m_w.edWebPassword = edit("edWebPassword", 0);
    m_w.edWebPassword->setEchoMode(QLineEdit::Password);
    m_w.edSalutation = edit("edSalutation", 0);
    m_w.hlReferredBy = label("hlReferredBy", m_w.tr("Referred By"));
    m_w.cbReferredBy = combo("cbReferredBy", true);
    m_w.cbReferredBy->lineEdit()->setMaxLength(30);
    m_w.lbProfileID = label("lbProfileID", m_w.tr("Membership ID"));
    m_w.edProfileID = edit("edProfileID", 0);
    m_w.edProfileID->installEventFilter(&m_w);
    m_w.lbMisc1 = label("lbMisc1", m_w.tr("Misc. 1"));
    m_w.edMisc1 = edit("edMisc1", 0);
    m_w.lbMisc2 = label("lbMisc2", m_w.tr("Misc. 2"));
    m_w.edMisc2 = edit("edMisc2", 0);
    m_w.lblPCC = label("lblPCC", m_w.tr("Teskar PCC"));
    m_w.cmbPCC = new QComboBox(&m_w);
    m_w.cmbPCC->setObjectName(QStringLiteral("cmbPCC"));
    m_w.lblTeskarProfileID = label("lblTeskarProfileID", m_w.tr("Teskar Profile ID"));
    m_w.edtTeskarProfileID = edit("edtTeskarProfileID", 0);
    m_w.edtTeskarProfileID->setReadOnly(true);
    auto *more = new QGroupBox(m_w.tr("Additional Information"), &m_w);
    more->setObjectName(QStringLiteral("gbAdditional"));
    auto *moreGrid = new QGridLayout(more);
    int row = 0;
    const auto addRow = [&](QWidget *title, QWidget *control) {
        moreGrid->addWidget(title, row, 0);
        moreGrid->addWidget(control, row, 1);
        ++row;
    };
    addRow(label("lblInterfaceID", m_w.tr("Interface ID")), m_w.edInterfaceID);
    addRow(label("lbBranchNo", m_w.tr("Branch No.")), m_w.cbBranch);
    addRow(m_w.lbPrimAgent, m_w.cbPrimaryAgent);
    addRow(m_w.lbWebID, m_w.edWebID);
    addRow(m_w.lbWebPassword, m_w.edWebPassword);
    addRow(label("lblSalutation", m_w.tr("Salutation")), m_w.edSalutation);
    addRow(m_w.hlReferredBy, m_w.cbReferredBy);
    addRow(m_w.lbProfileID, m_w.edProfileID);
    addRow(m_w.lbMisc1, m_w.edMisc1);
    addRow(m_w.lbMisc2, m_w.edMisc2);
    addRow(m_w.lblPCC, m_w.cmbPCC);
    addRow(m_w.lblTeskarProfileID, m_w.edtTeskarProfileID);

    // Quick special dates.
    m_w.gbSpecialDates = new QGroupBox(m_w.tr("Special Dates"), &m_w);
    m_w.gbSpecialDates->setObjectName(QStringLiteral("gbSpecialDates"));
    auto *datesGrid = new QGridLayout(m_w.gbSpecialDates);
    const auto dateSlot = [&](int slot, QComboBox *&month, QLineEdit *&day, QLineEdit *&year, QComboBox *&type,
                              QPushButton *&more) {
        month = new QComboBox(&m_w);
        month->setObjectName(QStringLiteral("cbMonth%1").arg(slot));
        month->addItem(QString());
        for (int m = 1; m <= 12; ++m)
            month->addItem(QLocale().monthName(m, QLocale::LongFormat));
        day = edit(slot == 1 ? "edDay1" : "edDay2", 2);
        year = edit(slot == 1 ? "edYear1" : "edYear2", 4);
        day->installEventFilter(&m_w);
        year->installEventFilter(&m_w);
        type = new QComboBox(&m_w);
        type->setObjectName(QStringLiteral("cbDateType%1").arg(slot));
        more = NamedButton(&m_w, slot == 1 ? "btnSpDate1" : "btnSpDate2", QStringLiteral("..."));
        datesGrid->addWidget(month, slot - 1, 0);
        datesGrid->addWidget(day, slot - 1, 1);
        datesGrid->addWidget(year, slot - 1, 2);
        datesGrid->addWidget(type, slot - 1, 3);
        datesGrid->addWidget(more, slot - 1, 4);
    };
    dateSlot(1, m_w.cbMonth1, m_w.edDay1, m_w.edYear1, m_w.cbDateType1, m_w.btnSpDate1);
    dateSlot(2, m_w.cbMonth2, m_w.edDay2, m_w.edYear2, m_w.cbDateType2, m_w.btnSpDate2);
    m_w.btnSpecialDates = NamedButton(&m_w, "btnSpecialDates", m_w.tr("Additional Special Dates"));
    datesGrid->addWidget(m_w.btnSpecialDates, 2, 3, 1, 2);

    // Vendor information.
    m_w.gbVendor = new QGroupBox(m_w.tr("Vendor Information"), &m_w);
    m_w.gbVendor->setObjectName(QStringLiteral("gbVendor"));
    m_w.cbPreferredVendor = new QCheckBox(m_w.tr("Preferred"), &m_w);
    m_w.cbPreferredVendor->setObjectName(QStringLiteral("cbPreferredVendor"));
    m_w.lbVendorID = label("lbVendorID", m_w.tr("Vendor ID"));
    m_w.edVendorID = edit("edVendorID", 0, true);
    m_w.lbTravelCat = label("lbTravelCat", m_w.tr("Travel Category"));
    m_w.ccTravelCategory = new TVLComboCheckList(&m_w);
    m_w.ccTravelCategory->setObjectName(QStringLiteral("ccTravelCategory"));
    m_w.deVenCommRate = edit("deVenCommRate", 7);
    m_w.edAirlineNo = edit("edAirlineNo", 3);
    m_w.edAirlineNo->installEventFilter(&m_w);
    m_w.bTidewireProv = NamedButton(&m_w, "bTidewireProv", m_w.tr("Tide Wire Providers"));
    auto *vendorGrid = new QGridLayout(m_w.gbVendor);
    vendorGrid->addWidget(m_w.cbPreferredVendor, 0, 0);
    vendorGrid->addWidget(m_w.lbVendorID, 1, 0);
    vendorGrid->addWidget(m_w.edVendorID, 1, 1);
    vendorGrid->addWidget(m_w.lbTravelCat, 2, 0);
    vendorGrid->addWidget(m_w.ccTravelCategory, 2, 1);
    vendorGrid->addWidget(label("lbCommRate", m_w.tr("Commission %")), 3, 0);
    vendorGrid->addWidget(m_w.deVenCommRate, 3, 1);
    vendorGrid->addWidget(label("lbAirlineNo", m_w.tr("Airline No.")), 4, 0);
    vendorGrid->addWidget(m_w.edAirlineNo, 4, 1);
    vendorGrid->addWidget(m_w.bTidewireProv, 5, 0, 1, 2);

    auto *left = new QVBoxLayout;
    left->addWidget(names);
    left->addWidget(m_w.gbAddress);
    left->addWidget(m_w.gbSpecialDates);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(status);
    right->addWidget(more);
    right->addWidget(m_w.gbVendor);
    right->addStretch();
    auto *columns = new QHBoxLayout(&m_w);
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    // Off until the agency's switches arrive with the sources.
    const auto capitalise = [this](QWidget *watched, QLineEdit *edit) {
        m_capFilters.push_back(new TSmartCapFilter(watched, edit, TSmartCapOption::scoNone));
    };
    for (QLineEdit *line : {m_w.edProfileName, m_w.edFirstName, m_w.edMiddleName, m_w.edAddlName, m_w.edLastName})
        capitalise(line, line);
    capitalise(m_w.cbCourtesyTitle, m_w.cbCourtesyTitle->lineEdit());
    for (QLineEdit *line : {m_w.edAddress1, m_w.edAddress2, m_w.edAptSuite})
        capitalise(line, line);
    capitalise(m_w.cbCity, m_w.cbCity->lineEdit());
    capitalise(m_w.edCountry, m_w.edCountry);
    m_capFilters.back()->SetKeepsCodes(true);
}

void GenInfoLayout::applyAutoCase()
{
    const TAutoCaseConvert *caps = m_w.m_sources.autoCase;
    // In the order the filters were made; the middle name follows the first name's switch.
    const QString switches[] = {
        caps ? caps->ProfCompanyName() : QString(),    caps ? caps->ProfFirstName() : QString(),
        caps ? caps->ProfFirstName() : QString(),      caps ? caps->ProfAdditionalName() : QString(),
        caps ? caps->ProfLastName() : QString(),       caps ? caps->ProfCourtestyTitle() : QString(),
        caps ? caps->AddrLine1() : QString(),          caps ? caps->AddrLine2() : QString(),
        caps ? caps->AddrAptSuite() : QString(),       caps ? caps->AddrCity() : QString(),
        caps ? caps->AddrCountry() : QString(),
    };
    static_assert(std::size(switches) == 11);
    for (std::size_t i = 0; i < m_capFilters.size() && i < std::size(switches); ++i)
        m_capFilters[i]->SetSmartCapOption(switches[i] == u"T" ? TSmartCapOption::scoWhenInitialBlank
                                                               : TSmartCapOption::scoNone);
}

void GenInfoLayout::connectChanges()
{
    for (QLineEdit *line : m_w.findChildren<QLineEdit *>()) {
        // The edits inside combos and the date edit report through their owners.
        QWidget *owner = line->parentWidget();
        if (line == m_w.edProfileID || line == m_w.edLastName || line == m_w.edFirstName || line == m_w.cbPrimaryAgent
            || qobject_cast<QComboBox *>(owner)
            || owner == m_w.dpCreateDate)
            continue;
        QObject::connect(line, &QLineEdit::textChanged, &m_w, &TfrProfGenInfoDSP::changed);
    }
    for (QComboBox *box : {static_cast<QComboBox *>(m_w.cbCourtesyTitle), static_cast<QComboBox *>(m_w.cbReferredBy),
                           static_cast<QComboBox *>(m_w.cbCity), static_cast<QComboBox *>(m_w.cbState),
                           static_cast<QComboBox *>(m_w.cbCreateUser), m_w.cmbPCC, m_w.cbMonth1, m_w.cbMonth2, m_w.cbDateType1,
                           m_w.cbDateType2, static_cast<QComboBox *>(m_w.cbBranch)})
        QObject::connect(box, &QComboBox::currentTextChanged, &m_w, &TfrProfGenInfoDSP::changed);
    QObject::connect(m_w.cbZip, &QComboBox::currentTextChanged, &m_w, &TfrProfGenInfoDSP::zipChanged);
    QObject::connect(m_w.cbPreferredVendor, &QCheckBox::toggled, &m_w, &TfrProfGenInfoDSP::changed);
    QObject::connect(m_w.ccTravelCategory, &TVLComboCheckList::OnValueChanged, &m_w, &TfrProfGenInfoDSP::changed);
    QObject::connect(m_w.cbStatus, &QComboBox::currentIndexChanged, &m_w, &TfrProfGenInfoDSP::statusChanged);
    QObject::connect(m_w.cbProfileType, &QComboBox::currentIndexChanged, &m_w, &TfrProfGenInfoDSP::profileTypeChanged);
    QObject::connect(m_w.cbAddrType, &QComboBox::currentIndexChanged, &m_w, [this](int index) {
        if (m_w.loading())
            return;
        m_w.ShowAddressNo(index < 0 ? -1 : m_w.cbAddrType->itemData(index).toLongLong(), true);
    });
    for (QLineEdit *name : {m_w.edLastName, m_w.edFirstName})
        QObject::connect(name, &QLineEdit::textChanged, &m_w, [this, name] {
            m_w.changed();
            if (m_w.loading())
                return;
            m_w.syncProfileName();
            m_w.autoSalutation(name);
            m_w.ProfileIsWhatChanged();
        });
    // Connected after the change marks above, so the tab's own flag is already set.
    for (QLineEdit *line : {m_w.edProfileName, m_w.edMiddleName, m_w.edAddlName})
        QObject::connect(line, &QLineEdit::textChanged, &m_w, &TfrProfGenInfoDSP::ProfileIsWhatChanged);
    for (QComboBox *box : {static_cast<QComboBox *>(m_w.cbCourtesyTitle), static_cast<QComboBox *>(m_w.cbBranch)})
        QObject::connect(box, &QComboBox::currentTextChanged, &m_w, &TfrProfGenInfoDSP::ProfileIsWhatChanged);
    for (QLineEdit *line : {m_w.edAddress1, m_w.edAddress2, m_w.edAptSuite, m_w.edCountry})
        QObject::connect(line, &QLineEdit::textChanged, &m_w, &TfrProfGenInfoDSP::AddressIsWhatChanged);
    for (QComboBox *box : {static_cast<QComboBox *>(m_w.cbZip), static_cast<QComboBox *>(m_w.cbCity),
                           static_cast<QComboBox *>(m_w.cbState)})
        QObject::connect(box, &QComboBox::currentTextChanged, &m_w, &TfrProfGenInfoDSP::AddressIsWhatChanged);
    QObject::connect(m_w.cbPrimaryAgent, &QLineEdit::textChanged, &m_w, &TfrProfGenInfoDSP::primaryAgentChanged);
    QObject::connect(m_w.cbPrimaryAgent, &TVLProfileEdit::OnValueChanged, &m_w, &TfrProfGenInfoDSP::primaryAgentChanged);
    QObject::connect(m_w.cbCourtesyTitle, &QComboBox::currentTextChanged, &m_w, [this] {
        if (!m_w.loading())
            m_w.autoSalutation(m_w.cbCourtesyTitle);
    });
    QObject::connect(m_w.edProfileID, &QLineEdit::textChanged, &m_w, [this](const QString &text) {
        if (m_w.loading())
            return;
        m_w.changed();
        if (!text.isEmpty() && !m_w.m_sources.membershipFormat.GetValidateStr(text).isEmpty()) {
            m_w.m_membershipKeys->showFormatBalloon();
            m_w.edProfileID->clear();
        }
    });
}

void GenInfoLayout::fitEditsToFields(TdmProfileClient &data)
{
    const DataSet &main = data.GetMainQueryDataset();
    const std::pair<QLineEdit *, const char *> profileEdits[] = {
        {m_w.edInterfaceID, "INTERFACEID"},
        {m_w.edProfileName, "NAME"},
        {m_w.edLastName, "LASTNAME"},
        {m_w.edFirstName, "FIRSTNAME"},
        {m_w.edMiddleName, "MIDDLEINIT"},
        {m_w.edAddlName, "ADDITIONALNAME"},
        {m_w.cbCourtesyTitle->lineEdit(), "COURTESYTITLE"},
        {m_w.edSalutation, "SALUTATION"},
        {m_w.edProfileID, "PROFILEID"},
        {m_w.edMisc1, "MISC1"},
        {m_w.edMisc2, "MISC2"},
        {m_w.cbCreateUser->lineEdit(), "CREATEBY"},
        {m_w.edVendorID, "VENDORID"},
        {m_w.cbReferredBy->lineEdit(), "REFERREDBY"},
        {m_w.edWebID, "WEBID"},
        {m_w.edWebPassword, "WEBPASSWORD"},
        {m_w.edtTeskarProfileID, "SPUNIQUEID"},
    };
    for (const auto &[edit, column] : profileEdits)
        EditControls::FitToField(edit, main.findField(QString::fromLatin1(column)));
    const DataSet &addresses = data.dsAddress();
    if (!addresses.isActive())
        return;
    const std::pair<QLineEdit *, const char *> addressEdits[] = {
        {m_w.edAddress1, "ADDRESS1"},    {m_w.edAddress2, "ADDRESS2"},         {m_w.edAptSuite, "APTSUITE"},
        {m_w.cbZip->lineEdit(), "ZIP"},  {m_w.cbCity->lineEdit(), "CITY"},     {m_w.cbState->lineEdit(), "STATE"},
        {m_w.edCountry, "COUNTRY"},
    };
    for (const auto &[edit, column] : addressEdits)
        EditControls::FitToField(edit, addresses.findField(QString::fromLatin1(column)));
}
