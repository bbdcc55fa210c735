/*
 * Asks for a travel category and a vendor within it, and closes with OK only when both are chosen
 * and the caller's duplicate check agrees. The category leads: changing it passes the new number
 * to the vendor edit and drops the vendor picked before. Every change of category, vendor value or
 * vendor text ends in updateEnabled, which keeps the controls in step. The duplicate handler must
 * be set before OK is pressed, and the caller reads the choice from the accessors afterwards.
 */
#include "features/profiles/ui/tfmprefvendoradd.h"

#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/client/vendortravelprefs.h"
#include "ui/tvlprofileedit.h"
#include "platform/exception.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The controls are filled and reset before any signal is connected, so the handlers do not run on
// a half-built dialog; the closing updateEnabled call sets the first state.
TfmPrefVendorAdd::TfmPrefVendorAdd(TdmSelectProfileClient *selectProfile, QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmPrefVendorAdd"));
    setWindowTitle(LookupString(QStringLiteral("FINDVENDOR"), QStringLiteral("Find Vendor")));
    cmbTravelCat = new QComboBox(this);
    cmbTravelCat->setObjectName(QStringLiteral("cmbTravelCat"));
    // The English caption serves twice: in upper case as the lookup key, such as "HOTEL", and as
    // it stands for the fallback text. The category number travels as item data, so translated
    // captions do not matter to TravelCat.
    const std::pair<const char *, int> categories[] = {{"Air", TravelCategoryNo::Air},
                                                       {"Car", TravelCategoryNo::Car},
                                                       {"Cruise", TravelCategoryNo::Cruise},
                                                       {"Hotel", TravelCategoryNo::Hotel},
                                                       {"Tour", TravelCategoryNo::Tour}};
    for (const auto &[caption, number] : categories)
        cmbTravelCat->addItem(LookupString(QString::fromLatin1(caption).toUpper(), QString::fromLatin1(caption)), number);
    // A combo box selects its first item when items are added to an empty list; -1 undoes that, so
    // that no category is preselected.
    cmbTravelCat->setCurrentIndex(-1);
    vlVendor = new TVLProfileEdit(this);
    vlVendor->setObjectName(QStringLiteral("vlVendor"));
    vlVendor->SetProfileTypes(int(ProfileTypeValue::prVendor));
    vlVendor->setMaxLength(150);
    vlVendor->SetAllowNew(false);
    if (selectProfile)
        vlVendor->SetDataset(selectProfile);
    btnOk = new QPushButton(LookupString(QStringLiteral("OK"), QStringLiteral("Ok")), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(LookupString(QStringLiteral("CANCEL"), QStringLiteral("Cancel")), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *layout = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    fields->addRow(LookupString(QStringLiteral("TRAVELCATEGORY"), QStringLiteral("Travel Category")), cmbTravelCat);
    fields->addRow(LookupString(QStringLiteral("VENDOR"), QStringLiteral("Vendor")), vlVendor);
    layout->addLayout(fields);
    layout->addLayout(ButtonRow({btnOk, btnCancel}));
    resize(420, 130);

    connect(cmbTravelCat, &QComboBox::currentIndexChanged, this, [this] { categoryChanged(); });
    connect(vlVendor, &TVLProfileEdit::OnValueChanged, this, [this] { updateEnabled(); });
    // Typing can change whether the edit is invalid before its value changes, so the text is
    // watched as well as the value.
    connect(vlVendor, &QLineEdit::textChanged, this, [this] { updateEnabled(); });
    // Exceptions are caught here, within the slot, because Qt does not support letting them pass
    // through its signal delivery.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        try {
            if (OkClick())
                accept();
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
        }
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    updateEnabled();
}

int TfmPrefVendorAdd::TravelCat() const
{
    return cmbTravelCat->currentIndex() < 0 ? -1 : cmbTravelCat->currentData().toInt();
}

// A number that is not in the list gives index -1 from findData and so clears the choice.
void TfmPrefVendorAdd::SetTravelCat(int category)
{
    cmbTravelCat->setCurrentIndex(cmbTravelCat->findData(category));
    // The combo box signals only when its index really changes, so this direct call covers setting
    // the category it already has.
    categoryChanged();
}

qint64 TfmPrefVendorAdd::ProfileNo() const
{
    return vlVendor->Value();
}

QString TfmPrefVendorAdd::ProfileName() const
{
    return vlVendor->text();
}

void TfmPrefVendorAdd::categoryChanged()
{
    const int category = TravelCat();
    // The vendor is reset only on a real change of category: going from Car to Hotel clears it,
    // while a repeated call for Car keeps the vendor picked.
    if (category != vlVendor->TravelCatNo()) {
        vlVendor->SetTravelCatNo(category);
        vlVendor->SetProfileNo(0);
    }
    updateEnabled();
}

void TfmPrefVendorAdd::updateEnabled()
{
    const bool chosen = TravelCat() != -1;
    vlVendor->setEnabled(chosen);
    // Enabled here does not mean complete: an edit that is not invalid may still have no profile,
    // which OkClick tests by its value.
    btnOk->setEnabled(chosen && !vlVendor->IsInvalid());
}

// Checks run from category to vendor to duplicate, so the handler is called only with a chosen
// category and a positive profile number. A missing handler raises at once, before any message to
// the user.
bool TfmPrefVendorAdd::OkClick()
{
    if (!m_onDuplicateCheck)
        throw Exception(QStringLiteral("OnDuplicateCheck not assigned."));
    MessagePresenter &messages = MessagePresenter::instance();
    if (TravelCat() == -1) {
        messages.showError(this, LookupString(QStringLiteral("SELECTTRAVELCATEGORY"),
                                              QStringLiteral("Please select a Travel Category")));
        cmbTravelCat->setFocus();
        return false;
    }
    if (vlVendor->IsInvalid() || vlVendor->Value() <= 0) {
        messages.showError(this, LookupString(QStringLiteral("SELECTVENDOR"), QStringLiteral("Please select a Vendor")));
        vlVendor->setFocus();
        return false;
    }
    // Starts as false, so a handler that leaves the flag alone refuses the vendor.
    bool isvalid = false;
    m_onDuplicateCheck(isvalid, TravelCat(), vlVendor->Value());
    if (!isvalid) {
        messages.showError(this,
                           LookupString(QStringLiteral("VENDORALREADYEXISTS"), QStringLiteral("Vendor already exists.")));
        vlVendor->setFocus();
        return false;
    }
    return true;
}
