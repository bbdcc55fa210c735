// The widgets of the profile's General tab, their lengths from the fields, and what their
// changes do.
#include "features/profiles/ui/tfrprofgeninfodsp.h"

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

void TfrProfGenInfoDSP::buildControls()
{
    const auto label = [this](const char *name, const QString &text) {
        auto *created = new QLabel(text, this);
        created->setObjectName(QLatin1String(name));
        return created;
    };
    const auto edit = [this](const char *name, int maxLength, bool upper = false) {
        auto *line = new QLineEdit(this);
        line->setObjectName(QLatin1String(name));
        if (maxLength > 0)
            line->setMaxLength(maxLength);
        if (upper)
            connect(line, &QLineEdit::textEdited, line, [line](const QString &text) {
                if (text == text.toUpper())
                    return;
                const int at = line->cursorPosition();
                line->setText(text.toUpper());
                line->setCursorPosition(at);
            });
        return line;
    };
    const auto combo = [this](const char *name, bool editable) {
        auto *box = new TVlComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->setEditable(editable);
        box->setInsertPolicy(QComboBox::NoInsert);
        return box;
    };

    // Type and names.
    cbProfileType = new QComboBox(this);
    cbProfileType->setObjectName(QStringLiteral("cbProfileType"));
    edtProfileType = edit("edtProfileType", 0);
    edtProfileType->setReadOnly(true);
    lbProfileNameLabel = label("lbProfileNameLabel", LookupString(QStringLiteral("TEXT_NAME"), QStringLiteral("Name")));
    edProfileName = edit("edProfileName", 0);
    edLastName = edit("edLastName", 0);
    edFirstName = edit("edFirstName", 0);
    edMiddleName = edit("edMiddleName", 0);
    lbAddlName = label("lbAddlName", tr("Additional Name"));
    edAddlName = edit("edAddlName", 0);
    cbCourtesyTitle = combo("cbCourtesyTitle", true);
    cbCourtesyTitle->lineEdit()->setMaxLength(15);

    auto *names = new QGroupBox(this);
    names->setObjectName(QStringLiteral("gbGeneral"));
    auto *namesGrid = new QGridLayout(names);
    namesGrid->addWidget(label("lbProfileType", tr("Type")), 0, 0);
    namesGrid->addWidget(cbProfileType, 0, 1);
    namesGrid->addWidget(edtProfileType, 0, 2);
    namesGrid->addWidget(lbProfileNameLabel, 1, 0);
    namesGrid->addWidget(edProfileName, 1, 1, 1, 3);
    namesGrid->addWidget(label("lbLastName", tr("Last Name")), 2, 0);
    namesGrid->addWidget(edLastName, 2, 1);
    namesGrid->addWidget(label("lbFirstName", tr("First Name")), 2, 2);
    namesGrid->addWidget(edFirstName, 2, 3);
    namesGrid->addWidget(label("lbMiddleName", tr("Middle Name")), 3, 0);
    namesGrid->addWidget(edMiddleName, 3, 1);
    namesGrid->addWidget(label("hlTitle", tr("Courtesy Title")), 3, 2);
    namesGrid->addWidget(cbCourtesyTitle, 3, 3);
    namesGrid->addWidget(lbAddlName, 4, 0);
    namesGrid->addWidget(edAddlName, 4, 1, 1, 3);

    // Address.
    gbAddress = new QGroupBox(tr("Address"), this);
    gbAddress->setObjectName(QStringLiteral("gbAddress"));
    cbAddrType = new QComboBox(this);
    cbAddrType->setObjectName(QStringLiteral("cbAddrType"));
    stAddrTypes = label("stAddrTypes", {});
    edAddress1 = edit("edAddress1", 0);
    edAddress2 = edit("edAddress2", 0);
    edAptSuite = edit("edAptSuite", 0);
    cbZip = combo("cbZip", true);
    cbCity = combo("cbCity", true);
    cbState = combo("cbState", true);
    edCountry = edit("edCountry", 0);
    btnModAddr = NamedButton(this, "btnModAddr", QStringLiteral("<< ") + LookupString(QStringLiteral("TEXT_MODIFY"), QStringLiteral("Modify")));
    btnAddresses = NamedButton(this, "btnAddresses", tr("Additional Addresses"));
    auto *addressGrid = new QGridLayout(gbAddress);
    addressGrid->addWidget(cbAddrType, 0, 0, 1, 2);
    addressGrid->addWidget(stAddrTypes, 0, 2, 1, 2);
    addressGrid->addWidget(label("lbAddrLine1", tr("Address Line 1")), 1, 0);
    addressGrid->addWidget(edAddress1, 1, 1, 1, 3);
    addressGrid->addWidget(label("lbAddrLine2", tr("Address Line 2")), 2, 0);
    addressGrid->addWidget(edAddress2, 2, 1, 1, 3);
    addressGrid->addWidget(label("lbAptSuite", tr("Apt/Suite")), 3, 0);
    addressGrid->addWidget(edAptSuite, 3, 1);
    addressGrid->addWidget(label("hlZipCode", tr("Zip Code")), 3, 2);
    addressGrid->addWidget(cbZip, 3, 3);
    addressGrid->addWidget(label("hlCity", tr("City")), 4, 0);
    addressGrid->addWidget(cbCity, 4, 1);
    addressGrid->addWidget(label("hlState", tr("State")), 4, 2);
    addressGrid->addWidget(cbState, 4, 3);
    addressGrid->addWidget(label("lbCountry", tr("Country")), 5, 0);
    addressGrid->addWidget(edCountry, 5, 1);
    addressGrid->addWidget(btnModAddr, 5, 2);
    addressGrid->addWidget(btnAddresses, 5, 3);

    // Status and audit.
    cbStatus = new QComboBox(this);
    cbStatus->setObjectName(QStringLiteral("cbStatus"));
    cbStatus->addItems({tr("Active"), tr("Inactive")});
    dpCreateDate = new TVlDateEdit(this);
    dpCreateDate->setObjectName(QStringLiteral("dpCreateDate"));
    cbCreateUser = combo("cbCreateUser", true);
    cbCreateUser->lineEdit()->setMaxLength(20);
    cbCreateUser->lineEdit()->installEventFilter(this);
    // The login names are asked for when the list first drops down.
    cbCreateUser->view()->installEventFilter(this);
    lbModifyDate = label("lbModifyDate", {});
    lbLastModAgent = label("lbLastModAgent", {});
    auto *status = new QGroupBox(tr("Status"), this);
    status->setObjectName(QStringLiteral("gbStatus"));
    auto *statusGrid = new QGridLayout(status);
    statusGrid->addWidget(label("lbStatus", tr("Status")), 0, 0);
    statusGrid->addWidget(cbStatus, 0, 1);
    statusGrid->addWidget(label("lbCreateDate", tr("Created")), 1, 0);
    statusGrid->addWidget(dpCreateDate, 1, 1);
    statusGrid->addWidget(cbCreateUser, 1, 2);
    statusGrid->addWidget(label("lbModified", tr("Modified")), 2, 0);
    statusGrid->addWidget(lbModifyDate, 2, 1);
    statusGrid->addWidget(lbLastModAgent, 2, 2);

    // Additional information.
    edInterfaceID = edit("edInterfaceID", 0, true);
    cbBranch = new TIBBranchComboBox(this);
    cbBranch->setObjectName(QStringLiteral("cbBranch"));
    lbPrimAgent = label("lbPrimAgent", tr("Primary Agent"));
    cbPrimaryAgent = new TVLProfileEdit(this);
    cbPrimaryAgent->setObjectName(QStringLiteral("cbPrimaryAgent"));
    cbPrimaryAgent->SetProfileTypes(int(ProfileTypeValue::prAgent));
    cbPrimaryAgent->setMaxLength(150);
    lbWebID = label("lbWebID", tr("Web ID"));
    edWebID = edit("edWebID", 0);
    lbWebPassword = label("lbWebPassword", tr("Web Password"));
    edWebPassword = edit("edWebPassword", 0);
    edWebPassword->setEchoMode(QLineEdit::Password);
    edSalutation = edit("edSalutation", 0);
    hlReferredBy = label("hlReferredBy", tr("Referred By"));
    cbReferredBy = combo("cbReferredBy", true);
    cbReferredBy->lineEdit()->setMaxLength(30);
    lbProfileID = label("lbProfileID", tr("Membership ID"));
    edProfileID = edit("edProfileID", 0);
    edProfileID->installEventFilter(this);
    lbMisc1 = label("lbMisc1", tr("Misc. 1"));
    edMisc1 = edit("edMisc1", 0);
    lbMisc2 = label("lbMisc2", tr("Misc. 2"));
    edMisc2 = edit("edMisc2", 0);
    lblPCC = label("lblPCC", tr("Teskar PCC"));
    cmbPCC = new QComboBox(this);
    cmbPCC->setObjectName(QStringLiteral("cmbPCC"));
    lblTeskarProfileID = label("lblTeskarProfileID", tr("Teskar Profile ID"));
    edtTeskarProfileID = edit("edtTeskarProfileID", 0);
    edtTeskarProfileID->setReadOnly(true);
    auto *more = new QGroupBox(tr("Additional Information"), this);
    more->setObjectName(QStringLiteral("gbAdditional"));
    auto *moreGrid = new QGridLayout(more);
    int row = 0;
    const auto addRow = [&](QWidget *title, QWidget *control) {
        moreGrid->addWidget(title, row, 0);
        moreGrid->addWidget(control, row, 1);
        ++row;
    };
    addRow(label("lblInterfaceID", tr("Interface ID")), edInterfaceID);
    addRow(label("lbBranchNo", tr("Branch No.")), cbBranch);
    addRow(lbPrimAgent, cbPrimaryAgent);
    addRow(lbWebID, edWebID);
    addRow(lbWebPassword, edWebPassword);
    addRow(label("lblSalutation", tr("Salutation")), edSalutation);
    addRow(hlReferredBy, cbReferredBy);
    addRow(lbProfileID, edProfileID);
    addRow(lbMisc1, edMisc1);
    addRow(lbMisc2, edMisc2);
    addRow(lblPCC, cmbPCC);
    addRow(lblTeskarProfileID, edtTeskarProfileID);

    // Quick special dates.
    gbSpecialDates = new QGroupBox(tr("Special Dates"), this);
    gbSpecialDates->setObjectName(QStringLiteral("gbSpecialDates"));
    auto *datesGrid = new QGridLayout(gbSpecialDates);
    const auto dateSlot = [&](int slot, QComboBox *&month, QLineEdit *&day, QLineEdit *&year, QComboBox *&type,
                              QPushButton *&more) {
        month = new QComboBox(this);
        month->setObjectName(QStringLiteral("cbMonth%1").arg(slot));
        month->addItem(QString());
        for (int m = 1; m <= 12; ++m)
            month->addItem(QLocale().monthName(m, QLocale::LongFormat));
        day = edit(slot == 1 ? "edDay1" : "edDay2", 2);
        year = edit(slot == 1 ? "edYear1" : "edYear2", 4);
        day->installEventFilter(this);
        year->installEventFilter(this);
        type = new QComboBox(this);
        type->setObjectName(QStringLiteral("cbDateType%1").arg(slot));
        more = NamedButton(this, slot == 1 ? "btnSpDate1" : "btnSpDate2", QStringLiteral("..."));
        datesGrid->addWidget(month, slot - 1, 0);
        datesGrid->addWidget(day, slot - 1, 1);
        datesGrid->addWidget(year, slot - 1, 2);
        datesGrid->addWidget(type, slot - 1, 3);
        datesGrid->addWidget(more, slot - 1, 4);
    };
    dateSlot(1, cbMonth1, edDay1, edYear1, cbDateType1, btnSpDate1);
    dateSlot(2, cbMonth2, edDay2, edYear2, cbDateType2, btnSpDate2);
    btnSpecialDates = NamedButton(this, "btnSpecialDates", tr("Additional Special Dates"));
    datesGrid->addWidget(btnSpecialDates, 2, 3, 1, 2);

    // Vendor information.
    gbVendor = new QGroupBox(tr("Vendor Information"), this);
    gbVendor->setObjectName(QStringLiteral("gbVendor"));
    cbPreferredVendor = new QCheckBox(tr("Preferred"), this);
    cbPreferredVendor->setObjectName(QStringLiteral("cbPreferredVendor"));
    lbVendorID = label("lbVendorID", tr("Vendor ID"));
    edVendorID = edit("edVendorID", 0, true);
    lbTravelCat = label("lbTravelCat", tr("Travel Category"));
    ccTravelCategory = new TVLComboCheckList(this);
    ccTravelCategory->setObjectName(QStringLiteral("ccTravelCategory"));
    deVenCommRate = edit("deVenCommRate", 7);
    edAirlineNo = edit("edAirlineNo", 3);
    edAirlineNo->installEventFilter(this);
    bTidewireProv = NamedButton(this, "bTidewireProv", tr("Tide Wire Providers"));
    auto *vendorGrid = new QGridLayout(gbVendor);
    vendorGrid->addWidget(cbPreferredVendor, 0, 0);
    vendorGrid->addWidget(lbVendorID, 1, 0);
    vendorGrid->addWidget(edVendorID, 1, 1);
    vendorGrid->addWidget(lbTravelCat, 2, 0);
    vendorGrid->addWidget(ccTravelCategory, 2, 1);
    vendorGrid->addWidget(label("lbCommRate", tr("Commission %")), 3, 0);
    vendorGrid->addWidget(deVenCommRate, 3, 1);
    vendorGrid->addWidget(label("lbAirlineNo", tr("Airline No.")), 4, 0);
    vendorGrid->addWidget(edAirlineNo, 4, 1);
    vendorGrid->addWidget(bTidewireProv, 5, 0, 1, 2);

    auto *left = new QVBoxLayout;
    left->addWidget(names);
    left->addWidget(gbAddress);
    left->addWidget(gbSpecialDates);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(status);
    right->addWidget(more);
    right->addWidget(gbVendor);
    right->addStretch();
    auto *columns = new QHBoxLayout(this);
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    // Off until the agency's switches arrive with the sources.
    const auto capitalise = [this](QWidget *watched, QLineEdit *edit) {
        m_capFilters.push_back(new TSmartCapFilter(watched, edit, TSmartCapOption::scoNone));
    };
    for (QLineEdit *line : {edProfileName, edFirstName, edMiddleName, edAddlName, edLastName})
        capitalise(line, line);
    capitalise(cbCourtesyTitle, cbCourtesyTitle->lineEdit());
    for (QLineEdit *line : {edAddress1, edAddress2, edAptSuite})
        capitalise(line, line);
    capitalise(cbCity, cbCity->lineEdit());
    capitalise(edCountry, edCountry);
    m_capFilters.back()->SetKeepsCodes(true);
}

void TfrProfGenInfoDSP::applyAutoCase()
{
    const TAutoCaseConvert *caps = m_sources.autoCase;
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

void TfrProfGenInfoDSP::connectChanges()
{
    for (QLineEdit *line : findChildren<QLineEdit *>()) {
        // The edits inside combos and the date edit report through their owners.
        QWidget *owner = line->parentWidget();
        if (line == edProfileID || line == edLastName || line == edFirstName || line == cbPrimaryAgent
            || qobject_cast<QComboBox *>(owner)
            || owner == dpCreateDate)
            continue;
        connect(line, &QLineEdit::textChanged, this, &TfrProfGenInfoDSP::changed);
    }
    for (QComboBox *box : {static_cast<QComboBox *>(cbCourtesyTitle), static_cast<QComboBox *>(cbReferredBy),
                           static_cast<QComboBox *>(cbCity), static_cast<QComboBox *>(cbState),
                           static_cast<QComboBox *>(cbCreateUser), cmbPCC, cbMonth1, cbMonth2, cbDateType1,
                           cbDateType2, static_cast<QComboBox *>(cbBranch)})
        connect(box, &QComboBox::currentTextChanged, this, &TfrProfGenInfoDSP::changed);
    connect(cbZip, &QComboBox::currentTextChanged, this, &TfrProfGenInfoDSP::zipChanged);
    connect(cbPreferredVendor, &QCheckBox::toggled, this, &TfrProfGenInfoDSP::changed);
    connect(ccTravelCategory, &TVLComboCheckList::OnValueChanged, this, &TfrProfGenInfoDSP::changed);
    connect(cbStatus, &QComboBox::currentIndexChanged, this, &TfrProfGenInfoDSP::statusChanged);
    connect(cbProfileType, &QComboBox::currentIndexChanged, this, &TfrProfGenInfoDSP::profileTypeChanged);
    connect(cbAddrType, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (loading())
            return;
        ShowAddressNo(index < 0 ? -1 : cbAddrType->itemData(index).toLongLong(), true);
    });
    for (QLineEdit *name : {edLastName, edFirstName})
        connect(name, &QLineEdit::textChanged, this, [this, name] {
            changed();
            if (loading())
                return;
            syncProfileName();
            autoSalutation(name);
            ProfileIsWhatChanged();
        });
    // Connected after the change marks above, so the tab's own flag is already set.
    for (QLineEdit *line : {edProfileName, edMiddleName, edAddlName})
        connect(line, &QLineEdit::textChanged, this, &TfrProfGenInfoDSP::ProfileIsWhatChanged);
    for (QComboBox *box : {static_cast<QComboBox *>(cbCourtesyTitle), static_cast<QComboBox *>(cbBranch)})
        connect(box, &QComboBox::currentTextChanged, this, &TfrProfGenInfoDSP::ProfileIsWhatChanged);
    for (QLineEdit *line : {edAddress1, edAddress2, edAptSuite, edCountry})
        connect(line, &QLineEdit::textChanged, this, &TfrProfGenInfoDSP::AddressIsWhatChanged);
    for (QComboBox *box : {static_cast<QComboBox *>(cbZip), static_cast<QComboBox *>(cbCity),
                           static_cast<QComboBox *>(cbState)})
        connect(box, &QComboBox::currentTextChanged, this, &TfrProfGenInfoDSP::AddressIsWhatChanged);
    connect(cbPrimaryAgent, &QLineEdit::textChanged, this, &TfrProfGenInfoDSP::primaryAgentChanged);
    connect(cbPrimaryAgent, &TVLProfileEdit::OnValueChanged, this, &TfrProfGenInfoDSP::primaryAgentChanged);
    connect(cbCourtesyTitle, &QComboBox::currentTextChanged, this, [this] {
        if (!loading())
            autoSalutation(cbCourtesyTitle);
    });
    connect(edProfileID, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (loading())
            return;
        changed();
        if (!text.isEmpty() && !m_sources.membershipFormat.GetValidateStr(text).isEmpty()) {
            showFormatBalloon();
            edProfileID->clear();
        }
    });
}

void TfrProfGenInfoDSP::fitEditsToFields(TdmProfileClient &data)
{
    const DataSet &main = data.GetMainQueryDataset();
    const std::pair<QLineEdit *, const char *> profileEdits[] = {
        {edInterfaceID, "INTERFACEID"},
        {edProfileName, "NAME"},
        {edLastName, "LASTNAME"},
        {edFirstName, "FIRSTNAME"},
        {edMiddleName, "MIDDLEINIT"},
        {edAddlName, "ADDITIONALNAME"},
        {cbCourtesyTitle->lineEdit(), "COURTESYTITLE"},
        {edSalutation, "SALUTATION"},
        {edProfileID, "PROFILEID"},
        {edMisc1, "MISC1"},
        {edMisc2, "MISC2"},
        {cbCreateUser->lineEdit(), "CREATEBY"},
        {edVendorID, "VENDORID"},
        {cbReferredBy->lineEdit(), "REFERREDBY"},
        {edWebID, "WEBID"},
        {edWebPassword, "WEBPASSWORD"},
        {edtTeskarProfileID, "SPUNIQUEID"},
    };
    for (const auto &[edit, column] : profileEdits)
        EditControls::FitToField(edit, main.findField(QString::fromLatin1(column)));
    const DataSet &addresses = data.dsAddress();
    if (!addresses.isActive())
        return;
    const std::pair<QLineEdit *, const char *> addressEdits[] = {
        {edAddress1, "ADDRESS1"},    {edAddress2, "ADDRESS2"},         {edAptSuite, "APTSUITE"},
        {cbZip->lineEdit(), "ZIP"},  {cbCity->lineEdit(), "CITY"},     {cbState->lineEdit(), "STATE"},
        {edCountry, "COUNTRY"},
    };
    for (const auto &[edit, column] : addressEdits)
        EditControls::FitToField(edit, addresses.findField(QString::fromLatin1(column)));
}
