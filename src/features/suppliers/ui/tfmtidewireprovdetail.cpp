/*
 * Builds the dialog for one provider row, copies the row into its controls and writes them back.
 * The selected index of the travel category box carries state between the two directions: -1 marks
 * a pre-defined provider and makes the write store "N" in IsGeneric, while any entry, the blank
 * one included, stores "Y". The sign-on box works the same way, with -1 standing for no sign-on.
 * ReadDataSetToForm and WriteFormToDataset don't move, post or cancel the row, so the caller must
 * position it first and post it afterwards.
 */
#include "features/suppliers/ui/tfmtidewireprovdetail.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/suppliers/client/tidewiresignondefaults.h"
#include "ui/formbuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace Provider = ProfilesTables::TidewireProviderCols;

// Only an exact capital "Y" counts as yes; any other text reads as no.
bool isYes(const Field &flag)
{
    return flag.asString() == QLatin1String("Y");
}

QLatin1String yesNo(bool yes)
{
    return yes ? QLatin1String("Y") : QLatin1String("N");
}

} // namespace

// Creates the controls, fills the fixed lists, lays them out and connects the handlers. The lists
// must be filled before ReadDataSetToForm runs, because it selects entries by index or by stored
// number.
TfmTidewireProvDetail::TfmTidewireProvDetail(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmTidewireProvDetail"));
    setWindowTitle(tr("Tide Wire Provider"));
    m_name = Named(new QLineEdit, "eName");
    m_name->setMaxLength(NameMaxLength);
    m_url = Named(new QLineEdit, "eURL");
    m_url->setMaxLength(URLMaxLength);
    m_url->setMinimumWidth(360);
    m_status = Named(new QComboBox, "cbStatus");
    m_travelCat = Named(new QComboBox, "cbTravelCat");
    m_xmlImport = Named(new QComboBox, "cbXMLImportInd");
    m_incAuth = Named(new QCheckBox(tr("Include Authentication")), "ckIncAuth");
    m_auth = Named(new QComboBox, "cbAuth");
    m_lAuthURL = Named(new QLabel(tr("Authentication URL")), "lAuthURL");
    m_authURL = Named(new QLineEdit, "edAuthURL");
    m_authURL->setMaxLength(URLMaxLength);
    m_lAuthURL->setBuddy(m_authURL);
    // Carries a provider's stored inventory flag through a change; never shown.
    m_invImport = Named(new QCheckBox(tr("Enable Inventory Import"), this), "ckEnableInvImport");
    // No layout takes this box, so it belongs to the dialog directly. Left unhidden, it would be
    // drawn over the other controls.
    m_invImport->hide();
    m_ok = NamedButton(this, "btnOK", tr("OK"));
    m_ok->setDefault(true);
    m_cancel = NamedButton(this, "btnCancel", tr("Cancel"));

    // Travel categories: a blank entry for none, then the categories sorted by name.
    m_travelCat->addItem(QString(), 0);
    // The number kept with each caption is what the row stores, not the position in the list.
    // Hotel, for instance, is entry 4 in the box but is stored as 2, so captions can be reordered
    // as long as their numbers stay.
    const std::pair<const char *, int> categories[] = {
        {"Air", 1},  {"Car", 3},           {"Cruise", 4},      {"Hotel", 2},       {"Insurance", 8},
        {"Miscellaneous", 10}, {"Rail", 6}, {"Service Fee", 9}, {"Tour", 5}, {"Transportation", 7},
    };
    for (const auto &[caption, number] : categories)
        m_travelCat->addItem(tr(caption), number);
    // Here the position itself is stored: 0 for HTML Source, 1 for Local File. Reordering these
    // entries would change the meaning of existing rows.
    m_xmlImport->addItems({tr("HTML Source"), tr("Local File")});
    // Reading and writing both rely on Active being entry 0.
    m_status->addItems({tr("Active"), tr("Inactive")});
    m_status->setCurrentIndex(0);
    m_auth->addItem(tr("SiteMinder"), int(SiteMinder));
    m_auth->addItem(tr("OpenAM"), int(OpenAM));

    auto *fields = new QWidget;
    FieldRowBuilder(fields).row(tr("Provider Name:"), m_name).row(tr("URL:"), m_url).row(tr("Status"), m_status);
    m_generic = TitledGroup(tr("For Generic Format"), QStringLiteral("gbGeneric"));
    FieldRowBuilder(m_generic).row(tr("Travel Category:"), m_travelCat).row(tr("Import XML from"), m_xmlImport);
    auto *signOn = new QWidget;
    FieldRowBuilder signOnRows(signOn);
    signOnRows.row(m_incAuth).row(m_auth);
    signOnRows.layout()->addRow(m_lAuthURL, m_authURL);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    layout->addWidget(m_generic);
    layout->addWidget(signOn);
    layout->addStretch();
    layout->addLayout(ButtonRow({m_ok, m_cancel}));

    connect(m_ok, &QPushButton::clicked, this, &TfmTidewireProvDetail::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Clicked fires only for the user, not for setChecked, so code that sets the box must call
    // ckIncAuthClick itself.
    connect(m_incAuth, &QCheckBox::clicked, this, &TfmTidewireProvDetail::ckIncAuthClick);
    // Activated also fires only on a user's choice, so selecting the stored sign-on while loading
    // never replaces the stored address.
    connect(m_auth, &QComboBox::activated, this, &TfmTidewireProvDetail::cbAuthSelect);
    // Adding the first entry to an empty combo box selects it. This call takes that selection away
    // again and disables the sign-on controls, so a new form starts without a sign-on.
    m_incAuth->setChecked(false);
    ckIncAuthClick();
}

TfmTidewireProvDetail::~TfmTidewireProvDetail() = default;

// Brings the sign-on controls in line with the check box. Unchecking discards both the chosen kind
// and the address, and checking again doesn't bring them back.
void TfmTidewireProvDetail::ckIncAuthClick()
{
    const bool on = m_incAuth->isChecked();
    if (!on) {
        m_auth->setCurrentIndex(-1);
        m_authURL->clear();
    }
    for (QWidget *control : {static_cast<QWidget *>(m_auth), static_cast<QWidget *>(m_authURL),
                             static_cast<QWidget *>(m_lAuthURL)})
        control->setEnabled(on);
}

// Replaces the address only when it is empty or equals the previous default, so one typed by hand
// survives a switch to OpenAM. Choosing SiteMinder leaves the address alone.
void TfmTidewireProvDetail::cbAuthSelect()
{
    if (m_auth->currentData().toInt() != OpenAM)
        return;
    const QString address = m_authURL->text();
    if (address.isEmpty() || address == TidewireSignOnDefaults::PreviousOpenAMURL())
        m_authURL->setText(TidewireSignOnDefaults::OpenAMURL());
}

void TfmTidewireProvDetail::ReadDataSetToForm(DataSet &DataSet)
{
    m_name->setText(DataSet.fieldByName(Provider::ProviderName).asString());
    m_status->setCurrentIndex(isYes(DataSet.fieldByName(Provider::IsActive)) ? 0 : 1);
    m_url->setText(DataSet.fieldByName(Provider::ProvUrl).asString());
    // Only "N" marks a provider as pre-defined. Its name, category, import source and sign-on
    // check box are locked, while address and status stay editable.
    const bool predefined = DataSet.fieldByName(Provider::IsGeneric).asString() == QLatin1String("N");
    if (predefined) {
        for (QWidget *control : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_travelCat),
                                 static_cast<QWidget *>(m_xmlImport), static_cast<QWidget *>(m_incAuth)})
            control->setEnabled(false);
        // The missing selection is what WriteFormToDataset later recognises, so a pre-defined
        // provider keeps its "N" when saved.
        m_travelCat->setCurrentIndex(-1);
        m_xmlImport->setCurrentIndex(-1);
    } else {
        const Field &category = DataSet.fieldByName(Provider::TravelCat_LinkNo);
        // A null category selects the blank entry 0; a stored 8 is looked up by its number and
        // selects Insurance at entry 5.
        m_travelCat->setCurrentIndex(category.isNull() ? 0 : m_travelCat->findData(category.asInteger()));
        const Field &xmlImport = DataSet.fieldByName(Provider::XmlImportInd);
        m_xmlImport->setCurrentIndex(xmlImport.isNull() ? -1 : xmlImport.asInteger());
    }
    const int signOn = DataSet.fieldByName(Provider::Authentication).asInteger();
    m_incAuth->setChecked(signOn > 0);
    // Must run before the kind and address are set, since it clears both when the box is
    // unchecked.
    ckIncAuthClick();
    if (signOn > 0)
        m_auth->setCurrentIndex(m_auth->findData(signOn));
    m_authURL->setText(DataSet.fieldByName(Provider::AuthUrl).asString());
    m_invImport->setChecked(isYes(DataSet.fieldByName(Provider::InventoryImport)));
}

// Reverses ReadDataSetToForm, turning blank choices into nulls.
void TfmTidewireProvDetail::WriteFormToDataset(DataSet &DataSet)
{
    DataSet.fieldByName(Provider::ProviderName).setAsString(m_name->text());
    DataSet.fieldByName(Provider::IsActive).setAsString(yesNo(m_status->currentIndex() == 0));
    DataSet.fieldByName(Provider::ProvUrl).setAsString(m_url->text().left(URLMaxLength));
    Field &category = DataSet.fieldByName(Provider::TravelCat_LinkNo);
    Field &xmlImport = DataSet.fieldByName(Provider::XmlImportInd);
    // No selection at all means pre-defined, so category and import source are both cleared.
    if (m_travelCat->currentIndex() < 0) {
        category.clear();
        DataSet.fieldByName(Provider::IsGeneric).setAsString(QStringLiteral("N"));
        xmlImport.clear();
    } else {
        // The blank entry carries 0 and is stored as null, yet the provider still counts as
        // generic. Choosing Cruise stores 4.
        const int number = m_travelCat->currentData().toInt();
        if (number > 0)
            category.setAsInteger(number);
        else
            category.clear();
        DataSet.fieldByName(Provider::IsGeneric).setAsString(QStringLiteral("Y"));
        xmlImport.setAsInteger(m_xmlImport->currentIndex());
    }
    Field &signOn = DataSet.fieldByName(Provider::Authentication);
    // Unchecking the sign-on box leaves this index at -1, which stores null instead of a kind.
    if (m_auth->currentIndex() < 0)
        signOn.clear();
    else
        signOn.setAsInteger(m_auth->currentData().toInt());
    DataSet.fieldByName(Provider::AuthUrl).setAsString(m_authURL->text());
    DataSet.fieldByName(Provider::InventoryImport).setAsString(yesNo(m_invImport->isChecked()));
}
