/*
 * Lays out the passport grid, the two traveler numbers and the emergency contact box, and moves
 * their contents between the controls and the traveler row with Load and Write. The row has two
 * passport column sets, the second marked by the suffix "2", and the primary mark is stored purely
 * by position: Write puts the marked passport into the first set and Load marks the first again.
 * Write neither opens nor posts the edit, so its caller must do both. The emergency phone and
 * e-mail are checked when their edits are left, using the codes, owner window and callbacks handed
 * in through the setters.
 */
#include "features/profiles/ui/tfrtraveleradvancedtab.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/ui/tfmcommunentry.h"
#include "platform/exception.h"
#include "ui/editcontrols.h"
#include "ui/extedit.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"
#include "util/phonenumberfuncs.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using TravelerForm::FieldCheck;
using TravelerForm::ForceComboText;
using TravelerForm::PutText;
using TravelerForm::Text;
using TravelerForm::TextOf;

TfrTravelerAdvancedTab::TfrTravelerAdvancedTab(const TravelerForm::ListCaptions &lists)
{
    setObjectName(QStringLiteral("tabAdvancedPassInfo"));
    // The layout must exist before the build methods run: both add their parts through layout(),
    // and buildPassports casts it to QVBoxLayout.
    auto *column = new QVBoxLayout(this);
    buildPassports(lists);

    auto *numbers = new QFormLayout;
    edTravellerNo = new QLineEdit(this);
    edTravellerNo->setObjectName(QStringLiteral("edTravellerNo"));
    edTravellerNo->setMaxLength(25);
    numbers->addRow(Text("KNOWNTRAVELERNUMBER", "Known Traveler Number"), edTravellerNo);
    edRedressNo = new QLineEdit(this);
    edRedressNo->setObjectName(QStringLiteral("edRedressNo"));
    edRedressNo->setMaxLength(13);
    numbers->addRow(Text("REDRESSNUMBER", "Redress Number"), edRedressNo);
    // Added between the two build calls because the order of adding is the order on screen.
    column->addLayout(numbers);

    buildEmergencyContact();
    column->addStretch();
}

void TfrTravelerAdvancedTab::buildPassports(const TravelerForm::ListCaptions &lists)
{
    auto *passports = new QGridLayout;
    lbPassportNo = new QLabel(Text("PASSPORTNUMBER", "Passport Number"), this);
    passports->addWidget(lbPassportNo, 0, 1);
    lbIssuingCity = lists.make(this, "lbIssuingCity", Text("ISSUINGCITY", "Issuing City"), 41);
    lbCountryOrigin = lists.make(this, "lbCountryOrigin", Text("ISSUINGCOUNTRY", "Issuing Country"), 25);
    // These captions fill grid columns 2 to 6 and must follow the order of `cells` below, where
    // the passport number takes column 1 and the expiration date column 2. Column 0 holds the row
    // captions.
    QLabel *heads[] = {new QLabel(Text("EXPIRATION", "Expiration"), this), lbIssuingCity,
                       new QLabel(Text("ISSUEDATE", "Issue Date"), this), lbCountryOrigin,
                       new QLabel(Text("PRIMARY", "Primary"), this)};
    for (int i = 0; i < 5; ++i)
        passports->addWidget(heads[i], 0, i + 2);
    for (int i = 0; i < 2; ++i) {
        // Object names count from 1 while the arrays count from 0, so edPassportNo[0] is named
        // "edPassportNo1".
        const QString n = QString::number(i + 1);
        passports->addWidget(new QLabel(Text("PASSPORT", "Passport") + QLatin1Char(' ') + n, this), i + 1, 0);
        edPassportNo[i] = new QLineEdit(this);
        edPassportNo[i]->setObjectName(QStringLiteral("edPassportNo") + n);
        edPassportNo[i]->setMaxLength(25);
        dePassExpire[i] = new TVlDateEdit(this);
        dePassExpire[i]->setObjectName(QStringLiteral("dePassExpire") + n);
        cbDocIssueCity[i] = new QComboBox(this);
        cbDocIssueCity[i]->setObjectName(QStringLiteral("cbDocIssueCity") + n);
        cbDocIssueCity[i]->setEditable(true);
        cbDocIssueCity[i]->lineEdit()->setMaxLength(40);
        deDocIssueDate[i] = new TVlDateEdit(this);
        deDocIssueDate[i]->setObjectName(QStringLiteral("deDocIssueDate") + n);
        cbOriginCountry[i] = new QComboBox(this);
        cbOriginCountry[i]->setObjectName(QStringLiteral("cbOriginCountry") + n);
        cbOriginCountry[i]->setEditable(true);
        cbOriginCountry[i]->lineEdit()->setMaxLength(20);
        // Both buttons have this tab as parent, and Qt makes radio buttons of one parent
        // exclusive, so marking one passport unmarks the other without a button group.
        rbPrimary[i] = new QRadioButton(this);
        rbPrimary[i]->setObjectName(QStringLiteral("rbPrimary") + n);
        QWidget *cells[] = {edPassportNo[i], dePassExpire[i], cbDocIssueCity[i], deDocIssueDate[i], cbOriginCountry[i],
                            rbPrimary[i]};
        for (int c = 0; c < 6; ++c)
            passports->addWidget(cells[c], i + 1, c + 1);
        connect(dePassExpire[i], &QLineEdit::editingFinished, this, &TfrTravelerAdvancedTab::ExpiryEdited);
    }
    rbPrimary[0]->setChecked(true);
    static_cast<QVBoxLayout *>(layout())->addLayout(passports);
}

void TfrTravelerAdvancedTab::buildEmergencyContact()
{
    auto *emergency = new QGroupBox(Text("EMERGENCYCONTACT", "Emergency Contact"), this);
    emergency->setObjectName(QStringLiteral("gbEmergency"));
    auto *form = new QFormLayout(emergency);
    const auto edit = [emergency](const char *name, int maxLength) {
        auto *line = new QLineEdit(emergency);
        line->setObjectName(QString::fromLatin1(name));
        line->setMaxLength(maxLength);
        return line;
    };
    edEmergncName = edit("edEmergncName", 50);
    form->addRow(Text("NAME", "Name"), edEmergncName);
    lbEmContactRelationship = new QLabel(Text("RELATIONSHIPTOTRAVELER", "Relationship to Traveler"), emergency);
    edEmContactRelationshipContact = edit("edEmContactRelationshipContact", 50);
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
    form->addRow(Text("PHONE", "Phone"), phoneRow);
    edEmContactEmail = new TExtEdit(emergency);
    edEmContactEmail->setObjectName(QStringLiteral("edEmContactEmail"));
    edEmContactEmail->setMaxLength(200);
    form->addRow(Text("EMAIL", "E-mail"), edEmContactEmail);
    edEmergncMisc = edit("edEmergncMisc", 128);
    form->addRow(Text("MISCELLANEOUS", "Miscellaneous"), edEmergncMisc);
    layout()->addWidget(emergency);

    // textEdited fires on typing but not on setText, so filling the edit in Load does not mark the
    // address as changed.
    connect(edEmContactEmail, &QLineEdit::textEdited, this, [this] { m_emConEmailChanged = true; });
    connect(edEmContactEmail, &QLineEdit::editingFinished, this, &TfrTravelerAdvancedTab::emergencyEmailExit);
    connect(edEmergncPhone, &QLineEdit::editingFinished, this, &TfrTravelerAdvancedTab::emergencyPhoneExit);
    connect(btnEmergncPhone, &QToolButton::clicked, this, &TfrTravelerAdvancedTab::emergencyPhoneButton);
}

void TfrTravelerAdvancedTab::SetPhoneCodes(const QString &countryCode, const QString &areaCode)
{
    m_countryCode = countryCode;
    m_areaCode = areaCode;
}

void TfrTravelerAdvancedTab::SetCountries(const QStringList &countries)
{
    for (QComboBox *combo : cbOriginCountry) {
        // Keeps the combo's own signals quiet while its list is replaced, so that refilling does
        // not look like a choice by the user.
        const QSignalBlocker quiet(combo);
        TravelerForm::Refill(combo, countries);
    }
}

void TfrTravelerAdvancedTab::SetIssueCities(const QStringList &cities)
{
    for (QComboBox *combo : cbDocIssueCity) {
        const QSignalBlocker quiet(combo);
        TravelerForm::Refill(combo, cities);
    }
}

void TfrTravelerAdvancedTab::FitToFields(const DataSet &row)
{
    // A vector rather than a fixed array, because the passport edits are appended in the loop
    // below. For the editable combos it is the inner line edit that gets fitted.
    std::vector<std::pair<QLineEdit *, QString>> edits = {
        {edTravellerNo, QStringLiteral("KNOWNTRAVNO")},
        {edRedressNo, QStringLiteral("REDRESSNO")},
        {edEmergncName, QStringLiteral("EMERGNCNAME")},
        {edEmContactRelationshipContact, QStringLiteral("EMERGNCRELATIONSHIP")},
        {edEmContactEmail, QStringLiteral("EMERGNCEMAIL")},
        {edEmergncPhone, QStringLiteral("EMERGNCPHONE")},
        {edEmergncMisc, QStringLiteral("EMERGNCMISC")},
    };
    // The first passport's columns have no suffix and the second's end in "2": PASSPORTNO and
    // PASSPORTNO2.
    const QString suffix[] = {QString(), QStringLiteral("2")};
    for (int i = 0; i < 2; ++i) {
        edits.emplace_back(edPassportNo[i], QStringLiteral("PASSPORTNO") + suffix[i]);
        edits.emplace_back(cbDocIssueCity[i]->lineEdit(), QStringLiteral("ISSUECITY") + suffix[i]);
        edits.emplace_back(cbOriginCountry[i]->lineEdit(), QStringLiteral("ORIGINCOUNTRY") + suffix[i]);
    }
    for (const auto &[edit, column] : edits)
        EditControls::FitToField(edit, row.findField(column));
}

void TfrTravelerAdvancedTab::Load(const DataSet &row, const QString &profileType)
{
    const char *const suffix[] = {"", "2"};
    for (int i = 0; i < 2; ++i) {
        const QString s = QLatin1String(suffix[i]);
        edPassportNo[i]->setText(TextOf(row, ("PASSPORTNO" + s).toLatin1().constData()));
        const Field &expire = row.fieldByName(QStringLiteral("PASSPORTEXPIRE") + s);
        // A null column gives an invalid QDate instead of a converted empty value. The column
        // holds a date and time, of which only the date is shown.
        dePassExpire[i]->SetDate(expire.isNull() ? QDate() : expire.value().toDateTime().date());
        ForceComboText(cbDocIssueCity[i], TextOf(row, ("ISSUECITY" + s).toLatin1().constData()));
        const Field &issued = row.fieldByName(QStringLiteral("ISSUEDATE") + s);
        deDocIssueDate[i]->SetDate(issued.isNull() ? QDate() : issued.value().toDateTime().date());
        ForceComboText(cbOriginCountry[i], TextOf(row, ("ORIGINCOUNTRY" + s).toLatin1().constData()));
    }
    // The row keeps no separate primary flag; the first column set is the primary passport because
    // Write stores it there.
    rbPrimary[0]->setChecked(true);
    edTravellerNo->setText(TextOf(row, "KNOWNTRAVNO"));
    edRedressNo->setText(TextOf(row, "REDRESSNO"));
    edEmergncName->setText(TextOf(row, "EMERGNCNAME"));
    edEmContactRelationshipContact->setText(TextOf(row, "EMERGNCRELATIONSHIP"));
    edEmContactEmail->setText(TextOf(row, "EMERGNCEMAIL"));
    edEmergncPhone->setText(TextOf(row, "EMERGNCPHONE"));
    edEmergncMisc->setText(TextOf(row, "EMERGNCMISC"));
    // Checks reads this label back for its message, so the wording chosen here also appears there.
    // Type "V" gives "Relationship to Contact", any type but these three "Relationship to
    // Traveler".
    lbEmContactRelationship->setText(profileType == u"V" || profileType == u"A" || profileType == u"O"
                                         ? Text("RELATIONSHIPTOCONTACT", "Relationship to Contact")
                                         : Text("RELATIONSHIPTOTRAVELER", "Relationship to Traveler"));
}

void TfrTravelerAdvancedTab::Write(DataSet &rows) const
{
    PutText(rows, QStringLiteral("REDRESSNO"), edRedressNo->text());
    PutText(rows, QStringLiteral("KNOWNTRAVNO"), edTravellerNo->text());
    PutText(rows, QStringLiteral("EMERGNCNAME"), edEmergncName->text());
    PutText(rows, QStringLiteral("EMERGNCRELATIONSHIP"), edEmContactRelationshipContact->text());
    // The e-mail and phone are stored from UnformattedText, the same text the exit handlers check,
    // while the plain edits use text().
    PutText(rows, QStringLiteral("EMERGNCEMAIL"), edEmContactEmail->UnformattedText());
    PutText(rows, QStringLiteral("EMERGNCPHONE"), edEmergncPhone->UnformattedText());
    PutText(rows, QStringLiteral("EMERGNCMISC"), edEmergncMisc->text());
    const int first = rbPrimary[1]->isChecked() ? 1 : 0;
    const char *const suffix[] = {"", "2"};
    for (int slot = 0; slot < 2; ++slot) {
        // The slot is the column set written and `from` is the screen row read. With the second
        // button marked, first is 1, so slot 0 takes row 1 and slot 1 takes row 0; with the first
        // marked, nothing is swapped. The controls themselves stay where they are until the next
        // Load.
        const int from = slot == 0 ? first : 1 - first;
        const QString s = QString::fromLatin1(suffix[slot]);
        PutText(rows, QStringLiteral("PASSPORTNO") + s, edPassportNo[from]->text());
        TravelerForm::PutDate(rows, QStringLiteral("PASSPORTEXPIRE") + s, dePassExpire[from]);
        TravelerForm::PutDate(rows, QStringLiteral("ISSUEDATE") + s, deDocIssueDate[from]);
        PutText(rows, QStringLiteral("ISSUECITY") + s, cbDocIssueCity[from]->currentText());
        PutText(rows, QStringLiteral("ORIGINCOUNTRY") + s, cbOriginCountry[from]->currentText());
    }
}

void TfrTravelerAdvancedTab::SetControlsEnabled(bool enabled)
{
    for (QRadioButton *button : rbPrimary)
        button->setEnabled(enabled);
    for (QWidget *control : {static_cast<QWidget *>(edRedressNo), static_cast<QWidget *>(edTravellerNo),
                             static_cast<QWidget *>(edEmergncName), static_cast<QWidget *>(edEmContactRelationshipContact),
                             static_cast<QWidget *>(edEmContactEmail), static_cast<QWidget *>(edEmergncPhone),
                             static_cast<QWidget *>(edEmergncMisc)})
        control->setEnabled(enabled);
    // Stays usable when the rest is disabled, so the number can still be viewed;
    // emergencyPhoneButton asks the read-only query itself and then discards the dialog's result.
    btnEmergncPhone->setEnabled(true);
}

int TfrTravelerAdvancedTab::ExpiredPassport() const
{
    // A passport is still good on its expiration day: if today is 10 June, 10 June passes and 9
    // June is expired. When both have expired, the upper row is reported.
    const QDate today = QDate::currentDate();
    for (int i = 0; i < 2; ++i) {
        // A blank date means that no expiry was given, so it is passed over before Date() has to
        // read it.
        if (dePassExpire[i]->text().trimmed().isEmpty())
            continue;
        try {
            const QDate date = dePassExpire[i]->Date();
            if (date.isValid() && date < today)
                return i;
        } catch (const Exception &) {
            // A date being typed is not expired yet.
        }
    }
    return -1;
}

std::vector<FieldCheck> TfrTravelerAdvancedTab::Checks() const
{
    const QString emergency = Text("EMERGENCYCONTACT", "Emergency Contact") + QLatin1Char(' ');
    // Each entry joins the caption for the message, the control to look at and the profile field
    // whose rule applies. The passport entries refer to the upper row of controls. The emergency
    // captions are prefixed, so that "Name" reads "Emergency Contact Name".
    return {{Text("PASSPORTNUMBER", "Passport Number"), edPassportNo[0], ProfField::PassPrimPassNo},
            {Text("EXPIRATION", "Expiration"), dePassExpire[0], ProfField::PassPrimPassExpD},
            {Text("ISSUINGCITY", "Issuing City"), cbDocIssueCity[0], ProfField::PassPrimIssueCity},
            {Text("ISSUEDATE", "Issue Date"), deDocIssueDate[0], ProfField::PassPrimIssueD},
            {Text("REDRESSNUMBER", "Redress Number"), edRedressNo, ProfField::PassRedressNo},
            {Text("KNOWNTRAVELERNUMBER", "Known Traveler Number"), edTravellerNo, ProfField::PassTravellerNo},
            {emergency + Text("NAME", "Name"), edEmergncName, ProfField::PassEmergncName},
            {emergency + lbEmContactRelationship->text(), edEmContactRelationshipContact,
             ProfField::PassEmergncContactRelation},
            {emergency + Text("PHONE", "Phone"), edEmergncPhone, ProfField::PassEmergncPhone},
            {emergency + Text("EMAIL", "E-mail"), edEmContactEmail, ProfField::PassEmergncContactEmail},
            {emergency + Text("MISCELLANEOUS", "Miscellaneous"), edEmergncMisc, ProfField::PassEmergncMisc}};
}

void TfrTravelerAdvancedTab::emergencyPhoneExit()
{
    // Three outcomes are possible: nothing typed is left alone, blanks alone are cleared, and
    // other text is normalized with the default codes. Text that cannot be normalized opens the
    // phone dialog so that the user can sort it out there.
    const QString text = edEmergncPhone->UnformattedText();
    if (text.isEmpty())
        return;
    if (text.trimmed().isEmpty()) {
        edEmergncPhone->setText(QString());
        return;
    }
    QString formatted, extra;
    if (PhoneNumberFuncs::NormalizePhoneNumber(m_countryCode, m_areaCode, text, formatted, extra)) {
        // A successful call with a blank result must not wipe what was typed, so the edit then
        // keeps its text.
        if (!formatted.trimmed().isEmpty())
            edEmergncPhone->setText(formatted);
        return;
    }
    emergencyPhoneButton();
}

void TfrTravelerAdvancedTab::emergencyPhoneButton()
{
    // Asked once before the dialog opens, so the mode it shows and the decision below to take its
    // number rest on the same answer.
    const bool readOnly = m_readOnly && m_readOnly();
    TfmCommunEntry dialog(m_owner ? m_owner : this);
    dialog.SetPhoneOnlyMode(true);
    if (m_phoneDialogSetup)
        m_phoneDialogSetup(dialog);
    // The mode and the number are set after the caller's setup, so these two calls have the last
    // word on both.
    dialog.SetReadOnlyMode(readOnly);
    dialog.SetPhoneNumber(edEmergncPhone->UnformattedText());
    if (dialog.exec() != QDialog::Accepted || readOnly)
        return;
    QString number = dialog.GetPhoneNumber();
    // Formatting the default codes with an empty number gives what the dialog returns when no
    // actual number was entered. Such a result is treated as no phone, so that bare country and
    // area codes are not stored.
    if (number == PhoneNumberFuncs::FormatInternationalPhone(m_countryCode, m_areaCode, m_countryCode, m_areaCode,
                                                             QString()))
        number.clear();
    edEmergncPhone->setText(number);
}

void TfrTravelerAdvancedTab::emergencyEmailExit()
{
    if (!m_emConEmailChanged)
        return;
    // Cleared before the question is asked: the message box takes the focus, which can make the
    // edit finish a second time, and the question would then come up twice.
    m_emConEmailChanged = false;
    const QString text = edEmContactEmail->UnformattedText();
    // An emptied address is accepted without a question. The check takes a list, so the edit may
    // hold more than one address.
    if (text.isEmpty() || IsValidEmailList(text))
        return;
    if (!MessagePresenter::instance().askYesNo(
            m_owner ? m_owner : this, Text("INVALIDEMAILMSG", "The following E-mail is in an invalid format:\r\n\r\n%1\r\n\r\nAccept E-mail?")
                          .arg(text))) {
        // Set again after a No, so that leaving the edit once more repeats the question even if
        // nothing was typed in between. After a Yes the address stays as it is until the next
        // typing.
        m_emConEmailChanged = true;
        edEmContactEmail->setFocus();
    }
}
