/*
 * Edits one city code row directly in the dataset the caller hands over. LoadForm must run first:
 * it keeps the dataset, the mode and the insert callback that the later steps use. OK leads to
 * Validate, which checks the fields, looks for a duplicate and then posts the row, so a true
 * result means the row has been written.
 */
#include "features/settings/ui/tfmcitycodes.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "ui/messagepresenter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace Code = ReferenceTables::CityCols;

// The code type a new row is compared under. writeRow does not set the type, so the insert
// callback has to supply the same one.
const QString AirCode = QStringLiteral("A");

} // namespace

TfmCityCodes::TfmCityCodes(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmCityCodes"));
    setWindowTitle(QStringLiteral("City Codes"));
    const auto edit = [this](const char *name, int maxLength) {
        auto *made = new QLineEdit(this);
        made->setObjectName(QString::fromLatin1(name));
        made->setMaxLength(maxLength);
        return made;
    };
    eCity = edit("eCity", 3);
    eCityName = edit("eCityName", 80);
    eState = edit("eState", 80);
    cbDomInt = new QComboBox(this);
    cbDomInt->setObjectName(QStringLiteral("cbDomInt"));
    cbDomInt->addItems({QStringLiteral("Domestic"), QStringLiteral("International")});
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("City"), eCity);
    form->addRow(QStringLiteral("City Name"), eCityName);
    form->addRow(QStringLiteral("State Country"), eState);
    form->addRow(QStringLiteral("Dom/Intl"), cbDomInt);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(400, sizeHint().height());

    // textEdited and activated fire only on user action, so the values LoadForm sets do not enable
    // OK.
    const auto changed = [this] { btnOK->setEnabled(true); };
    for (QLineEdit *field : {eCity, eCityName, eState})
        connect(field, &QLineEdit::textEdited, btnOK, changed);
    connect(cbDomInt, &QComboBox::activated, btnOK, changed);
    // The code is kept in capitals, as typed.
    connect(eCity, &QLineEdit::textEdited, eCity, [this](const QString &text) {
        // Text already in capitals needs no rewrite, which would disturb the cursor for nothing.
        if (text == text.toUpper())
            return;
        // setText moves the cursor to the end, so its place is restored. Typing "a" inside "LX"
        // gives "LaX" with the cursor at 2; the text becomes "LAX" and the cursor returns to 2.
        // setText does not emit textEdited, so the handler does not call itself.
        const int cursor = eCity->cursorPosition();
        eCity->setText(text.toUpper());
        eCity->setCursorPosition(cursor);
    });
    connect(btnOK, &QPushButton::clicked, this, &TfmCityCodes::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmCityCodes::LoadForm(DataSet &dataSet, bool isNew, std::function<void()> insert)
{
    // Only a pointer is kept, so the dataset must outlive the dialog's use of it, and its cursor
    // must stay on the row being modified.
    m_rows = &dataSet;
    m_isNew = isNew;
    m_insert = std::move(insert);
    if (isNew) {
        for (QLineEdit *field : {eCity, eCityName, eState})
            field->clear();
        cbDomInt->setCurrentIndex(0);
    } else {
        eCity->setText(dataSet.fieldByName(Code::City).asString());
        eCityName->setText(dataSet.fieldByName(Code::CityName).asString());
        eState->setText(dataSet.fieldByName(Code::StateCountry).asString());
        // Only "D" and "I" select an entry; another value leaves the combo as it stands.
        const QString where = dataSet.fieldByName(Code::Inter_LinkCode).asString();
        if (where == u"D")
            cbDomInt->setCurrentIndex(0);
        else if (where == u"I")
            cbDomInt->setCurrentIndex(1);
    }
    btnOK->setEnabled(false);
}

bool TfmCityCodes::Validate()
{
    // Returns false so that each check can report, focus the control at fault and leave in one
    // statement.
    const auto refuse = [this](const QString &message, QWidget *control) {
        MessagePresenter::instance().showError(this, message);
        control->setFocus();
        return false;
    };
    // Blanks alone count as empty. The state or country may stay blank, as no check covers it.
    if (eCity->text().trimmed().isEmpty())
        return refuse(QStringLiteral("City cannot be blank."), eCity);
    if (eCityName->text().trimmed().isEmpty())
        return refuse(QStringLiteral("City Name cannot be blank."), eCityName);
    if (cbDomInt->currentIndex() < 0)
        return refuse(QStringLiteral("Dom/Intl cannot be blank."), cbDomInt);
    // Compared in the same trimmed, upper-case form that writeRow stores.
    if (isDuplicate(eCity->text().trimmed().toUpper()))
        return refuse(eCity->text() + QStringLiteral(" already exists."), eCity);
    writeRow();
    return true;
}

bool TfmCityCodes::isDuplicate(const QString &city) const
{
    if (!m_rows)
        return false;
    // Codes count within their own type: an air code may equal a rail one.
    const qint64 own = m_isNew ? -1 : m_rows->fieldByName(Code::CityNo).asLargeInt();
    // A modified row keeps its own type for the comparison. A new one has no row to read yet, so
    // it uses the air type, and -1 as its key.
    const QString codeType = m_isNew ? AirCode : m_rows->fieldByName(Code::CodeType).asString();
    DataSet all;
    // The search walks a cloned cursor, so m_rows stays on the row that writeRow is about to edit.
    all.cloneCursor(*m_rows, true);
    const Field &code = all.fieldByName(Code::City);
    const Field &key = all.fieldByName(Code::CityNo);
    const Field &type = all.fieldByName(Code::CodeType);
    // The field references follow the clone's cursor. When row 7 with "LAX" is modified, row 7
    // itself is passed over by its key, but a row 12 with "LAX" and the same type makes it a
    // duplicate.
    for (all.first(); !all.eof(); all.next()) {
        if (code.asString() == city && key.asLargeInt() != own && type.asString() == codeType)
            return true;
    }
    return false;
}

void TfmCityCodes::writeRow()
{
    // The callback must be set for a new row and must leave m_rows in insert state on that row,
    // since the values are assigned straight afterwards.
    if (m_isNew)
        m_insert();
    else
        m_rows->edit();
    m_rows->fieldByName(Code::City).setAsString(eCity->text().trimmed().toUpper());
    m_rows->fieldByName(Code::CityName).setAsString(eCityName->text().trimmed());
    m_rows->fieldByName(Code::StateCountry).setAsString(eState->text().trimmed());
    // Index 1 is International; any other index is stored as "D".
    m_rows->fieldByName(Code::Inter_LinkCode).setAsString(cbDomInt->currentIndex() == 1 ? QStringLiteral("I") : QStringLiteral("D"));
    m_rows->post();
}
