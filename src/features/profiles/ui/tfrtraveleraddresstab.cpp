/*
 * Builds the address form, fills it from the traveler row in Load and puts it back in Write, which
 * opens and posts the row edit itself. In between, changes are announced through AddressEdited and
 * ZipEdited, and leaving the city, state or zip combo completes its text in eventFilter. The zip
 * look-up, the read-only test and the source of new keys are handed in as functions, and the first
 * two may be left unset. HasAddress and Address read the controls rather than the row, so they
 * reflect typing that is not yet written.
 */
#include "features/profiles/ui/tfrtraveleraddresstab.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "ui/manditoryfieldguifuncs.h"
#include "ui/raizecompfuncs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

using TravelerForm::ForceComboText;
using TravelerForm::Text;
using TravelerForm::TextOf;

namespace {

/// Upper-cases what is typed into an edit.
class TravelerAddressUpperCase : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        // The text comes in by reference, so the edit takes over the changed text: "ny" becomes
        // "NY". Acceptable is the answer for any input, so no character is refused.
        input = input.toUpper();
        return Acceptable;
    }
};

// Write pairs these names by index with its own array of control texts, so both must keep the same
// order and length. Country is at index 5 and apt/suite at 6, which is not the order on screen.
const char *const TravelerAddressColumns[] = {"ADDR_ADDRESS1", "ADDR_ADDRESS2", "ADDR_CITY",     "ADDR_STATE",
                                              "ADDR_ZIP",      "ADDR_COUNTRY",  "ADDR_APTSUITE", "ADDR_DESCRIPTION"};

} // namespace

TfrTravelerAddressTab::TfrTravelerAddressTab(const TravelerForm::ListCaptions &lists)
{
    setObjectName(QStringLiteral("tabAddress"));
    auto *form = new QFormLayout(this);
    const auto edit = [this](const char *name, int maxLength) {
        auto *line = new QLineEdit(this);
        line->setObjectName(QString::fromLatin1(name));
        line->setMaxLength(maxLength);
        return line;
    };
    const auto combo = [this](const char *name, int maxLength) {
        auto *box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        // Must come before the next line, because lineEdit() is null while a combo is not
        // editable.
        box->setEditable(true);
        box->lineEdit()->setMaxLength(maxLength);
        // Pressing Enter would otherwise add the typed text to the drop-down list.
        box->setInsertPolicy(QComboBox::NoInsert);
        return box;
    };
    edAddress1 = edit("edAddress1", 80);
    form->addRow(Text("ADDRESS1", "Address 1"), edAddress1);
    edAddress2 = edit("edAddress2", 80);
    form->addRow(Text("ADDRESS2", "Address 2"), edAddress2);
    edAptSuite = edit("edAptSuite", 20);
    form->addRow(Text("APTSUITE", "Apt/Suite"), edAptSuite);
    cbCity = combo("cbCity", 80);
    hlCity = lists.make(this, "hlCity", Text("CITY", "City"), 2);
    form->addRow(hlCity, cbCity);
    cbState = combo("cbState", 30);
    // The combo is the validator's parent and deletes it; setValidator does not take ownership.
    cbState->lineEdit()->setValidator(new TravelerAddressUpperCase(cbState));
    hlState = lists.make(this, "hlState", Text("STATE", "State"), 3);
    form->addRow(hlState, cbState);
    cbZip = combo("cbZip", 12);
    cbZip->lineEdit()->setValidator(new TravelerAddressUpperCase(cbZip));
    hlZipCode = lists.make(this, "hlZipCode", Text("ZIPCODE", "Zip Code"), 4);
    form->addRow(hlZipCode, cbZip);
    edCountry = edit("edCountry", 80);
    form->addRow(Text("COUNTRY", "Country"), edCountry);
    edDescription = edit("edDescription", 40);
    form->addRow(Text("DESCRIPTION", "Description"), edDescription);
    chAllowMarket = new QCheckBox(Text("MARKETINGPERMISSION", "Marketing Permission"), this);
    chAllowMarket->setObjectName(QStringLiteral("chAllowMarket"));
    chInvalid = new QCheckBox(Text("INVALID", "Invalid"), this);
    chInvalid->setObjectName(QStringLiteral("chInvalid"));
    form->addRow(QString(), chAllowMarket);
    form->addRow(QString(), chInvalid);

    // The description is not connected, just as Address leaves it out. textChanged also fires on
    // setText, so Load can raise AddressEdited without any typing.
    for (QLineEdit *line : {edAddress1, edAddress2, edAptSuite, edCountry})
        connect(line, &QLineEdit::textChanged, this, &TfrTravelerAddressTab::AddressEdited);
    for (QComboBox *box : {cbCity, cbState})
        connect(box, &QComboBox::currentTextChanged, this, &TfrTravelerAddressTab::AddressEdited);
    connect(cbZip, &QComboBox::currentTextChanged, this, &TfrTravelerAddressTab::ZipEdited);
    for (QComboBox *box : {cbCity, cbState, cbZip})
        box->installEventFilter(this);
}

bool TfrTravelerAddressTab::eventFilter(QObject *watched, QEvent *event)
{
    // City, state and zip complete on leaving.
    auto *combo = qobject_cast<QComboBox *>(watched);
    // With no read-only query set, the tab counts as editable. Empty text is skipped, so leaving a
    // blank combo does not pick an entry.
    if (event->type() == QEvent::FocusOut && combo && !(m_readOnly && m_readOnly()) && combo->isEditable()
        && !combo->currentText().isEmpty()) {
        if (combo == cbState || combo == cbZip)
            ManditoryFieldGUIFuncs::SelectComboItemByText(combo, true);
        else
            RaizeCompFuncs::AutoCompleteComboExit(combo, false);
    }
    // The event is passed on even after completing, since the combo still has to handle its own
    // loss of focus.
    return QWidget::eventFilter(watched, event);
}

void TfrTravelerAddressTab::FillLists(const QStringList &cities, const QStringList &states, const QStringList &zips)
{
    TravelerForm::Refill(cbCity, cities);
    TravelerForm::Refill(cbState, states);
    TravelerForm::Refill(cbZip, zips);
}

void TfrTravelerAddressTab::Load(const DataSet &row)
{
    edAddress1->setText(TextOf(row, "ADDR_ADDRESS1"));
    edAddress2->setText(TextOf(row, "ADDR_ADDRESS2"));
    ForceComboText(cbCity, TextOf(row, "ADDR_CITY"));
    ForceComboText(cbState, TextOf(row, "ADDR_STATE"));
    ForceComboText(cbZip, TextOf(row, "ADDR_ZIP"));
    edCountry->setText(TextOf(row, "ADDR_COUNTRY"));
    edAptSuite->setText(TextOf(row, "ADDR_APTSUITE"));
    edDescription->setText(TextOf(row, "ADDR_DESCRIPTION"));
    // A row without an address key has no address of its own yet and gets defaults: marketing
    // allowed, not invalid. With a key, the stored flags decide, and an ADDR_ISVALID other than
    // "Y" ticks Invalid.
    const bool own = !row.fieldByName(QStringLiteral("ADDR_ADDRESSNO")).isNull();
    chAllowMarket->setChecked(!own || TextOf(row, "ADDR_PERMITMARKET") == u"Y");
    chInvalid->setChecked(own && TextOf(row, "ADDR_ISVALID") != u"Y");
}

void TfrTravelerAddressTab::Write(DataSet &rows, const std::function<qint64()> &nextKey)
{
    rows.edit();
    const QString values[] = {edAddress1->text(), edAddress2->text(), cbCity->currentText(), cbState->currentText(),
                              cbZip->currentText(), edCountry->text(), edAptSuite->text(), edDescription->text()};
    // The description counts here, so a description alone is enough to create an address, although
    // HasAddress does not look at it.
    const bool any = std::any_of(std::begin(values), std::end(values), [](const QString &v) { return !v.isEmpty(); });
    Field &addressNo = rows.fieldByName(QStringLiteral("ADDR_ADDRESSNO"));
    if (any) {
        // nextKey is called only for a first address, so an existing one keeps its key. The same
        // number goes into the address and into the traveler's link to it.
        if (addressNo.isNull()) {
            const qint64 key = nextKey();
            addressNo.setAsLargeInt(key);
            rows.fieldByName(QStringLiteral("ADDRESS_LINKNO")).setAsLargeInt(key);
        }
        for (int i = 0; i < 8; ++i)
            TravelerForm::PutText(rows, QString::fromLatin1(TravelerAddressColumns[i]), values[i]);
    } else {
        // A key of zero or below is dropped along with the emptied address, while a positive key
        // stays: -3 is cleared, 57 is kept with blank columns.
        if (!addressNo.isNull() && addressNo.asLargeInt() <= 0)
            addressNo.clear();
        for (const char *column : TravelerAddressColumns)
            rows.fieldByName(QString::fromLatin1(column)).clear();
    }
    rows.fieldByName(QStringLiteral("ADDR_PERMITMARKET"))
        .setAsString(chAllowMarket->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    // The box says invalid and the column says valid, so the letters are swapped compared with the
    // marketing flag above.
    rows.fieldByName(QStringLiteral("ADDR_ISVALID"))
        .setAsString(chInvalid->isChecked() ? QStringLiteral("N") : QStringLiteral("Y"));
    rows.post();
}

void TfrTravelerAddressTab::LookUpZip()
{
    const QString zip = cbZip->currentText().trimmed();
    if (zip.isEmpty() || !m_zipLookup)
        return;
    QString city, state, country;
    m_zipLookup(zip, city, state, country);
    // One known part is enough to replace all three, so parts of the previous place do not stay
    // beside the new zip. When nothing is found, the typed values remain.
    if (!city.isEmpty() || !state.isEmpty() || !country.isEmpty()) {
        ForceComboText(cbCity, city);
        ForceComboText(cbState, state);
        edCountry->setText(country);
    }
}

bool TfrTravelerAddressTab::HasAddress() const
{
    return !(edAddress1->text().isEmpty() && edAddress2->text().isEmpty() && edAptSuite->text().isEmpty()
             && cbCity->currentText().isEmpty() && cbState->currentText().isEmpty() && cbZip->currentText().isEmpty()
             && edCountry->text().isEmpty());
}

MailingLabelFuncs::TAddressItem TfrTravelerAddressTab::Address() const
{
    MailingLabelFuncs::TAddressItem address;
    address.Address1 = edAddress1->text();
    address.Address2 = edAddress2->text();
    address.AptSuite = edAptSuite->text();
    address.City = cbCity->currentText();
    address.State = cbState->currentText();
    address.Zip = cbZip->currentText();
    address.Country = edCountry->text();
    return address;
}
