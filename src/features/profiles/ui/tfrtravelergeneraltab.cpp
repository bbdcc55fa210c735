/*
 * Builds the traveler's name, ID, birth date and remarks fields and moves their values between
 * widgets and data rows. Load and LoadPCC fill the widgets; WritePassenger and WriteProfileLink
 * store them, the latter holding department, relationship and the primary mark in a row of its
 * own. Edits leave the tab as the signals DetailsEdited, BirthEdited, NamesEdited and
 * TravelerIDEdited. The agency's ID format is kept in one member that the key filter, the length
 * limit and the whole-text tests share. Visibility set by ArrangeFor also decides what is checked
 * and written, so a hidden field is more than a matter of looks.
 */
#include "features/profiles/ui/tfrtravelergeneraltab.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/partialdateedits.h"
#include "features/settings/client/tautocaseconvert.h"
#include "platform/exception.h"
#include "ui/editcontrols.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"
#include "ui/raizecompfuncs.h"
#include "ui/smartcapedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QToolTip>

using TravelerForm::FieldCheck;
using TravelerForm::ForceComboText;
using TravelerForm::PutText;
using TravelerForm::Text;
using TravelerForm::TextOf;

namespace {

// Stored codes in the same order as the items of cbGender, so an index converts directly between
// them: item 2, Female, is "F". Load and WritePassenger both depend on this, and a new gender
// needs an entry in both lists and a wider range in those methods.
const char *const TravelerGenderCodes[] = {"", "M", "F", "X", "U"};

/// Edits of the traveler ID: a-z typed become A-Z and a key that would break the agency's format is dropped.
class TravelerIDFilter : public QObject
{
public:
    // The edit becomes the parent and so deletes the filter; nobody else needs to keep a pointer
    // to it.
    TravelerIDFilter(QLineEdit *edit, const TFieldFormatSettings &format, const QLabel *caption)
        : QObject(edit)
        , m_edit(edit)
        , m_format(format)
        , m_caption(caption)
    {
        edit->installEventFilter(this);
    }

protected:
    // Returning true drops the key and false lets the edit handle it. The key is tried out on a
    // copy of the text first, so a refused key leaves the edit unchanged.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Escape takes the format hint away but still reaches the edit and the window.
        if (key->key() == Qt::Key_Escape) {
            QToolTip::hideText();
            return false;
        }
        // Editing commands and keys without printable text are passed on, because there is no
        // typed character to test.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Undo)
            || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
            || key->text().isEmpty() || !key->text().at(0).isPrint())
            return false;
        const QString typed = key->text().toUpper();
        QString result = m_edit->text();
        // selectionStart is -1 without a selection, hence the cursor position in that case.
        const int start = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
        // Builds the text as it would read after the key. With "12" selected in "A12", typing b
        // gives "AB"; without a selection the replaced length is 0 and the character is simply
        // inserted.
        result.replace(start, m_edit->selectedText().size(), typed);
        const QString rule = m_format.GetValidateStr(result);
        // GetValidateStr answers with the text of the broken rule, or an empty string when the
        // value fits. The rule is shown just below the edit and the key is dropped.
        if (!rule.isEmpty()) {
            QToolTip::showText(m_edit->mapToGlobal(QPoint(0, m_edit->height())),
                               (m_caption->text() + QStringLiteral(" Formatting")).trimmed() + QStringLiteral("\n")
                                   + rule,
                               m_edit);
            return true;
        }
        // The key event still carries the lower case letter, so the upper case one is inserted
        // here and the event is stopped; otherwise both would appear. insert also replaces the
        // selection, as the trial above assumed.
        if (typed != key->text()) {
            m_edit->insert(typed);
            return true;
        }
        return false;
    }

private:
    QLineEdit *m_edit;
    // A reference to the tab's own member, so a format assigned later through SetTravelerIDFormat
    // applies from the next key on.
    const TFieldFormatSettings &m_format;
    // Read when the hint is shown, so the hint carries the caption as it is at that time.
    const QLabel *m_caption;
};

} // namespace

// The order is fixed: the build methods cast layout() to the form layout made here, and
// connectEdits needs the widgets to exist. Connecting last also keeps the filling of the month
// list from being reported as an edit.
TfrTravelerGeneralTab::TfrTravelerGeneralTab(const TravelerForm::ListCaptions &lists)
{
    setObjectName(QStringLiteral("tabGeneral"));
    new QFormLayout(this);
    buildNames(lists);
    buildBirthDate();
    connectEdits();
}

// The sequence of addRow calls is the order of the rows on screen. The object names match the
// member names.
void TfrTravelerGeneralTab::buildNames(const TravelerForm::ListCaptions &lists)
{
    auto *form = static_cast<QFormLayout *>(layout());
    const auto combo = [this](const char *name, bool editable) {
        auto *box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(editable);
        return box;
    };
    const auto edit = [this](const char *name, int maxLength) {
        auto *line = new QLineEdit(this);
        line->setObjectName(QString::fromLatin1(name));
        line->setMaxLength(maxLength);
        return line;
    };
    const auto capEdit = [this](const char *name, int maxLength) {
        auto *line = new TSmartCapEdit(this);
        line->setObjectName(QString::fromLatin1(name));
        line->setMaxLength(maxLength);
        return line;
    };
    hlRelPos = lists.make(this, "hlRelPos", Text("RELATIONSHIPTOPROFILE", "Relationship to Profile"), 9);
    cbRelationship = combo("cbRelationship", true);
    form->addRow(hlRelPos, cbRelationship);
    cbTitle = combo("cbTitle", true);
    hlTitle = lists.make(this, "hlTitle", Text("COURTESYTITLE", "Courtesy Title"), 1);
    form->addRow(hlTitle, cbTitle);
    edFirstName = capEdit("edFirstName", 50);
    form->addRow(Text("FIRSTNAME", "First Name"), edFirstName);
    edMiddleInit = capEdit("edMiddleInit", 50);
    form->addRow(Text("MIDDLENAME", "Middle Name"), edMiddleInit);
    edLastName = capEdit("edLastName", 50);
    form->addRow(Text("LASTNAME", "Last Name"), edLastName);
    lbDepartment = new QLabel(Text("DEPARTMENT", "Department"), this);
    edDepartment = capEdit("edDepartment", 40);
    form->addRow(lbDepartment, edDepartment);
    lbTravelerID = new QLabel(Text("ASSOCIATEID", "Associate ID"), this);
    edTravelerID = edit("edTravelerID", 80);
    // Needs lbTravelerID to exist already, because the filter keeps its pointer for the hint's
    // heading.
    new TravelerIDFilter(edTravelerID, m_travelerIDFormat, lbTravelerID);
    form->addRow(lbTravelerID, edTravelerID);
    edSalutation = edit("edSalutation", 80);
    form->addRow(Text("SALUTATIONNICKNAME", "Salutation/Nickname"), edSalutation);
    chkPrimary = new QCheckBox(Text("PRIMARYTRAVELER", "Primary Traveler"), this);
    chkPrimary->setObjectName(QStringLiteral("chkPrimary"));
    form->addRow(QString(), chkPrimary);
    cbGender = combo("cbGender", false);
    // Keep this order in step with TravelerGenderCodes; the item's index is what gets translated,
    // not its caption, so captions can be translated freely.
    cbGender->addItems({QString(), Text("MALE", "Male"), Text("FEMALE", "Female"), Text("UNSPECIFIED", "Unspecified"),
                        Text("UNDISCLOSED", "Undisclosed")});
    form->addRow(Text("GENDER", "Gender"), cbGender);
    lblPCC = new QLabel(Text("TESKARPCC", "Teskar PCC"), this);
    cmbPCC = combo("cmbPCC", false);
    form->addRow(lblPCC, cmbPCC);
    lbTeskarProfileID = new QLabel(Text("TESKARPROFILEID", "Teskar Profile ID"), this);
    edtTeskarProfileID = edit("edtTeskarProfileID", 80);
    edtTeskarProfileID->setReadOnly(true);
    form->addRow(lbTeskarProfileID, edtTeskarProfileID);
    cbCitizenship = combo("cbCitizenship", true);
    // lineEdit() exists only because this combo was made editable; for a fixed list it would be
    // null.
    cbCitizenship->lineEdit()->setMaxLength(80);
    lbCitizenship = lists.make(this, "lbCitizenship", Text("CITIZENSHIP", "Citizenship"), 25);
    form->addRow(lbCitizenship, cbCitizenship);
}

void TfrTravelerGeneralTab::buildBirthDate()
{
    auto *form = static_cast<QFormLayout *>(layout());
    lbBDate = new QLabel(Text("BIRTHDATE", "Birthdate"), this);
    auto *birth = new QHBoxLayout;
    cbMonth = new QComboBox(this);
    cbMonth->setObjectName(QStringLiteral("cbMonth"));
    // The blank first item makes the index equal to the month number: 0 is no month, 3 is March.
    // Load, WritePassenger and UpdateAge use the index as the month.
    cbMonth->addItem(QString());
    for (int month = 1; month <= 12; ++month)
        cbMonth->addItem(QLocale().monthName(month, QLocale::LongFormat));
    // The validator limits the digits typed, not the calendar: a day of 45 can be entered here and
    // is found out by UpdateAge.
    const auto number = [this](const char *name, int digits, int top) {
        auto *line = new QLineEdit(this);
        line->setObjectName(QString::fromLatin1(name));
        line->setMaxLength(digits);
        line->setValidator(new QIntValidator(0, top, line));
        return line;
    };
    edDay = number("edDay", 2, 99);
    edYear = number("edYear", 4, 9999);
    lbAge = new QLabel(this);
    lbAge->setObjectName(QStringLiteral("lbAge"));
    birth->addWidget(cbMonth);
    birth->addWidget(edDay);
    birth->addWidget(edYear);
    birth->addWidget(lbAge);
    birth->addStretch();
    edDay->setMaximumWidth(40);
    edYear->setMaximumWidth(60);
    // The nested layout and its widgets are one form row, so the caption covers month, day, year
    // and the age beside them.
    form->addRow(lbBDate, birth);
    mmRemarks = new QPlainTextEdit(this);
    mmRemarks->setObjectName(QStringLiteral("mmRemarks"));
    form->addRow(Text("REMARKS", "Remarks"), mmRemarks);
}

// These are change signals of the widgets, so values set by code, as in Load, are reported just
// like typing unless the widget's signals are blocked.
void TfrTravelerGeneralTab::connectEdits()
{
    for (QLineEdit *line : {static_cast<QLineEdit *>(edSalutation), static_cast<QLineEdit *>(edDepartment)})
        connect(line, &QLineEdit::textChanged, this, &TfrTravelerGeneralTab::DetailsEdited);
    connect(cbRelationship, &QComboBox::currentTextChanged, this, &TfrTravelerGeneralTab::DetailsEdited);
    connect(chkPrimary, &QCheckBox::toggled, this, &TfrTravelerGeneralTab::DetailsEdited);
    connect(cbMonth, &QComboBox::currentIndexChanged, this, &TfrTravelerGeneralTab::BirthEdited);
    connect(edDay, &QLineEdit::textChanged, this, &TfrTravelerGeneralTab::BirthEdited);
    connect(edYear, &QLineEdit::textChanged, this, &TfrTravelerGeneralTab::BirthEdited);
    for (QLineEdit *line : {static_cast<QLineEdit *>(edFirstName), static_cast<QLineEdit *>(edMiddleInit),
                            static_cast<QLineEdit *>(edLastName)})
        connect(line, &QLineEdit::textChanged, this, &TfrTravelerGeneralTab::NamesEdited);
    connect(edTravelerID, &QLineEdit::textChanged, this, &TfrTravelerGeneralTab::TravelerIDEdited);
    // Lets eventFilter see when these two combos gain or lose focus.
    for (QComboBox *box : {cbRelationship, cbTitle})
        box->installEventFilter(this);
}

bool TfrTravelerGeneralTab::eventFilter(QObject *watched, QEvent *event)
{
    // Relationship and title complete on entering and leaving.
    auto *combo = qobject_cast<QComboBox *>(watched);
    // A missing m_readOnly callback counts as editable. Blank text is left alone, so that passing
    // through an empty field doesn't start a completion.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && combo
        && !(m_readOnly && m_readOnly()) && combo->isEditable() && !combo->currentText().isEmpty())
        RaizeCompFuncs::AutoCompleteComboExit(combo, false);
    // The event is passed on, since the combo still has to handle its own focus change.
    return QWidget::eventFilter(watched, event);
}

// Call this before FitToFields, which looks at MaxLength to decide whether the ID's length comes
// from the column. A MaxLength of 0 or less leaves the edit's present limit.
void TfrTravelerGeneralTab::SetTravelerIDFormat(const TFieldFormatSettings &format)
{
    m_travelerIDFormat = format;
    if (m_travelerIDFormat.MaxLength > 0)
        edTravelerID->setMaxLength(m_travelerIDFormat.MaxLength);
}

void TfrTravelerGeneralTab::FillLists(const QStringList &titles, const QStringList &countries)
{
    TravelerForm::Refill(cbTitle, titles);
    TravelerForm::Refill(cbCitizenship, countries);
}

void TfrTravelerGeneralTab::SetSmartCaps(const TAutoCaseConvert *autoCase)
{
    // Takes the getter of one flag, so the four fields share the rule: "T" capitalises when the
    // field is initially blank, and another value or a null autoCase turns it off.
    const auto option = [autoCase](QString (TAutoCaseConvert::*flag)() const) {
        return autoCase && (autoCase->*flag)() == u"T" ? TSmartCapOption::scoWhenInitialBlank : TSmartCapOption::scoNone;
    };
    edFirstName->SetSmartCapOption(option(&TAutoCaseConvert::PassFirstName));
    edMiddleInit->SetSmartCapOption(option(&TAutoCaseConvert::PassMiddleName));
    edLastName->SetSmartCapOption(option(&TAutoCaseConvert::PassLastName));
    edDepartment->SetSmartCapOption(option(&TAutoCaseConvert::PassDepartment));
}

// Combos take part through their line edits, which requires them to be editable.
void TfrTravelerGeneralTab::FitToFields(const DataSet &row)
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
    };
    // A membership format of the agency gives the traveler ID its own length.
    if (m_travelerIDFormat.MaxLength <= 0)
        edits.emplace_back(edTravelerID, QStringLiteral("TRAVELERID"));
    // Each edit is paired with the column it is stored in; a new text field has to be added to the
    // list to get its column's limit.
    for (const auto &[edit, column] : edits)
        EditControls::FitToField(edit, row.findField(column));
}

// Sets the widgets from one row that must hold both the passenger and the profile link columns.
// LoadPCC should follow, because it tests the profile ID text set here.
void TfrTravelerGeneralTab::Load(const DataSet &row)
{
    ForceComboText(cbTitle, TextOf(row, "COURTESYTITLE"));
    edFirstName->setText(TextOf(row, "FIRSTNAME"));
    edMiddleInit->setText(TextOf(row, "MIDDLEINIT"));
    edLastName->setText(TextOf(row, "LASTNAME"));
    ForceComboText(cbRelationship, TextOf(row, "RELATIONSHIP"));
    edDepartment->setText(TextOf(row, "DEPT"));
    edTravelerID->setText(TextOf(row, "TRAVELERID"));
    edSalutation->setText(TextOf(row, "SALUTATION"));
    chkPrimary->setChecked(TextOf(row, "ISPRIMARY") == u"Y");
    const QString gender = TextOf(row, "GENDER");
    // Starts at the blank item, so an empty or unknown code shows as no gender. "X" matches index
    // 3 and selects Unspecified.
    int genderItem = 0;
    for (int i = 1; i < 5; ++i)
        if (gender == QLatin1String(TravelerGenderCodes[i]))
            genderItem = i;
    cbGender->setCurrentIndex(genderItem);
    edtTeskarProfileID->setText(TextOf(row, "SPUNIQUEID"));
    ForceComboText(cbCitizenship, TextOf(row, "CITIZENSHIP"));
    const Field &month = row.fieldByName(ProfilesTables::PassengerCols::BirthMDYMonth);
    // The list has 13 items, the blank one and twelve months, so 0 to 12 are accepted. A null
    // month, or one such as 13, shows as blank.
    cbMonth->setCurrentIndex(!month.isNull() && month.asInteger() >= 0 && month.asInteger() < cbMonth->count()
                                 ? month.asInteger()
                                 : 0);
    edDay->setText(TextOf(row, "BIRTHMDYDAY"));
    edYear->setText(TextOf(row, "BIRTHMDYYEAR"));
    mmRemarks->setPlainText(TextOf(row, "NOTES"));
}

// Fills the combo in one of three ways: an existing traveler's own PCC alone and locked, the list
// to choose from when PCCs are synced, or nothing at all.
void TfrTravelerGeneralTab::LoadPCC(const QString &pcc, bool isNew, const QStringList &teskarPccs, bool readOnly)
{
    cmbPCC->clear();
    const bool syncing = !teskarPccs.isEmpty();
    if (!isNew && !pcc.isEmpty()) {
        // PCCFixed recognises this pair, a blank and the stored PCC, so keep the two in step.
        cmbPCC->addItems({QString(), pcc});
        cmbPCC->setEnabled(false);
    } else if (syncing) {
        QStringList items = teskarPccs;
        // Makes sure of exactly one blank at the top, so that index 0 can stand for no choice.
        if (items.isEmpty() || !items.first().isEmpty())
            items.prepend(QString());
        cmbPCC->addItems(items);
        cmbPCC->setEnabled(!readOnly);
    }
    const int pccAt = pcc.isEmpty() ? -1 : cmbPCC->findText(pcc);
    // Index 0 is the blank, so only a match from 1 up counts. With the items blank, "A", "B", the
    // PCC "B" selects 2 and an unlisted one selects 0; an empty combo gets -1.
    cmbPCC->setCurrentIndex(pccAt >= 1 ? pccAt : (cmbPCC->count() > 0 ? 0 : -1));
    // Depends on Load having set the text. The ID is shown only when there is one and PCCs are
    // synced.
    const bool showTeskarID = syncing && !edtTeskarProfileID->text().isEmpty();
    lbTeskarProfileID->setVisible(showTeskarID);
    edtTeskarProfileID->setVisible(showTeskarID);
}

// Judges by the combo's items, not by a stored flag, so it has an answer only after LoadPCC has
// run.
bool TfrTravelerGeneralTab::PCCFixed(bool isNew) const
{
    return !isNew && cmbPCC->count() == 2 && !cmbPCC->itemText(1).isEmpty();
}

// Does not call edit or post, unlike WriteProfileLink: the caller must have the row ready for
// writing and post it afterwards.
void TfrTravelerGeneralTab::WritePassenger(DataSet &rows) const
{
    PutText(rows, QStringLiteral("COURTESYTITLE"), cbTitle->currentText());
    // Composes last/first and, if given, a space and the middle name: Smith, Ann and B give
    // "Smith/Ann B". The parts are trimmed here, while the separate name columns below receive the
    // text as typed.
    QString name = edLastName->text().trimmed() + QLatin1Char('/') + edFirstName->text().trimmed();
    if (!edMiddleInit->text().trimmed().isEmpty())
        name += QLatin1Char(' ') + edMiddleInit->text().trimmed();
    rows.fieldByName(ProfilesTables::PassengerCols::Name).setAsString(name);
    // Looked up with findField because a data set may come without this column; it is then
    // skipped. When present it must follow the name, so both are written together.
    if (Field *upper = rows.findField(ProfilesTables::PassengerCols::NameUpper))
        upper->setAsString(name.toUpper());
    PutText(rows, QStringLiteral("FIRSTNAME"), edFirstName->text());
    PutText(rows, QStringLiteral("LASTNAME"), edLastName->text());
    PutText(rows, QStringLiteral("MIDDLEINIT"), edMiddleInit->text());
    PutText(rows, QStringLiteral("TRAVELERID"), edTravelerID->text());
    PutText(rows, QStringLiteral("SALUTATION"), edSalutation->text());
    const int gender = cbGender->currentIndex();
    // The blank item, or no selection at all (-1), is written as empty text, which also keeps the
    // index inside the code table.
    PutText(rows, QStringLiteral("GENDER"),
            gender >= 1 && gender <= 4 ? QString::fromLatin1(TravelerGenderCodes[gender]) : QString());
    // isHidden tells whether the combo itself was hidden, as ArrangeFor does. isVisible would also
    // be false while another tab is in front, and the PCC would then be lost from the write. A
    // hidden combo leaves the column untouched.
    if (!cmbPCC->isHidden())
        PutText(rows, ProfilesTables::PassengerCols::PCC, cmbPCC->currentText());
    PutText(rows, QStringLiteral("CITIZENSHIP"), cbCitizenship->currentText());
    Field &month = rows.fieldByName(ProfilesTables::PassengerCols::BirthMDYMonth);
    // Covers both the blank item (0) and no selection (-1); no month is stored as null, not as 0.
    if (cbMonth->currentIndex() < 1)
        month.clear();
    else
        month.setAsInteger(cbMonth->currentIndex());
    // Text that isn't a number, empty text included, clears the column, so an unknown day or year
    // remains null.
    const auto putNumber = [&rows](const char *column, const QString &text) {
        bool ok = false;
        const int value = text.toInt(&ok);
        if (ok)
            rows.fieldByName(QString::fromLatin1(column)).setAsInteger(value);
        else
            rows.fieldByName(QString::fromLatin1(column)).clear();
    };
    putNumber("BIRTHMDYYEAR", edYear->text());
    putNumber("BIRTHMDYDAY", edDay->text());
    PutText(rows, QStringLiteral("NOTES"), mmRemarks->toPlainText());
}

// Stores what belongs to the traveler's link with a profile rather than to the passenger. It opens
// and posts the row itself, so the data set must already stand on the right link row.
void TfrTravelerGeneralTab::WriteProfileLink(DataSet &rows) const
{
    rows.edit();
    PutText(rows, QStringLiteral("DEPT"), edDepartment->text());
    PutText(rows, QStringLiteral("RELATIONSHIP"), cbRelationship->currentText());
    rows.fieldByName(QStringLiteral("ISPRIMARY"))
        .setAsString(chkPrimary->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    rows.post();
}

void TfrTravelerGeneralTab::SetTypeCaptions(const QString &type, bool travelers)
{
    chkPrimary->setText(travelers ? Text("PRIMARYTRAVELER", "Primary Traveler")
                                  : Text("PRIMARYCONTACT", "Primary Contact"));
    const bool department = type == u"C" || type == u"V" || type == u"O";
    lbDepartment->setVisible(department);
    edDepartment->setVisible(department);
    const bool relationship = type == u"I" || type == u"A";
    hlRelPos->setText(relationship ? Text("RELATIONSHIPTOPROFILE", "Relationship to Profile")
                                   : Text("POSITION", "Position"));
}

// Hiding has consequences beyond the display: TravelerIDRule doesn't test a hidden ID, and
// WritePassenger doesn't write a hidden PCC.
void TfrTravelerGeneralTab::ArrangeFor(bool travelers, bool displayAssociateId, bool syncingPccs,
                                       bool relationshipList, const QStringList &items)
{
    const bool showID = travelers && displayAssociateId;
    lbTravelerID->setVisible(showID);
    edTravelerID->setVisible(showID);
    const bool showPCC = travelers && syncingPccs;
    lblPCC->setVisible(showPCC);
    cmbPCC->setVisible(showPCC);
    // The label's buffer must match the items put into the combo. The cast is unchecked and relies
    // on hlRelPos having been made as a THyperLabel by buildNames.
    static_cast<THyperLabel *>(hlRelPos)->SetBufferID(relationshipList ? 9 : 24);
    SetRelationshipItems(items);
}

void TfrTravelerGeneralTab::SetRelationshipItems(const QStringList &items)
{
    TravelerForm::Refill(cbRelationship, items);
}

void TfrTravelerGeneralTab::SetCourtesyTitles(const QStringList &titles)
{
    // Holds back the combo's signals until the method returns, so a refilled list isn't taken for
    // a user's edit. SetCountries does the same.
    const QSignalBlocker quiet(cbTitle);
    TravelerForm::Refill(cbTitle, titles);
}

void TfrTravelerGeneralTab::SetCountries(const QStringList &countries)
{
    const QSignalBlocker quiet(cbCitizenship);
    TravelerForm::Refill(cbCitizenship, countries);
}

// Works with a partial date: a missing month or day counts as the first, so 1990 alone is taken as
// 1 January 1990. Without a year there is no age to show.
void TfrTravelerGeneralTab::UpdateAge()
{
    if (edYear->text().isEmpty()) {
        lbAge->clear();
        return;
    }
    // dayOk starts as true because an empty day is never parsed.
    bool yearOk = false, dayOk = true;
    const int year = edYear->text().toInt(&yearOk);
    const int month = std::max(1, cbMonth->currentIndex());
    const int day = edDay->text().isEmpty() ? 1 : edDay->text().toInt(&dayOk);
    const QDate birth(year, month, day);
    // QDate rejects days the month doesn't have, so 31 February shows as invalid.
    if (!yearOk || !dayOk || !birth.isValid()) {
        lbAge->setText(Text("INVALID", "Invalid"));
        return;
    }
    const QDate today = QDate::currentDate();
    int age = today.year() - birth.year();
    // Takes off a year while this year's birthday is still ahead. Born 15 June 1990, on 14 June
    // 2020 the difference of 30 becomes 29; a day later it stays 30.
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day()))
        --age;
    // A birth date in the future gives a negative age, which is shown as blank.
    lbAge->setText(age >= 0 ? QString::number(age) : QString());
}

// The order is part of the contract, as the caller gets plain strings: salutation, relationship,
// department, primary, age. The age is the label's text and is only as recent as the last
// UpdateAge.
std::array<QString, 5> TfrTravelerGeneralTab::Details() const
{
    return {edSalutation->text(), cbRelationship->currentText(), edDepartment->text(),
            chkPrimary->isChecked() ? Text("YES", "Yes") : Text("NO", "No"), lbAge->text()};
}

bool TfrTravelerGeneralTab::BirthDatePasses(QWidget *messageParent) const
{
    // The validation reports a bad date by throwing. The exception is turned into a message and a
    // false result here, so the caller needs no handler for it.
    try {
        SpecialDateEdits::ValidateSpecialDate(cbMonth, edDay, edYear);
    } catch (const Exception &) {
        MessagePresenter::instance().showError(messageParent, Text("ISINVALIDMSG", "%1 is invalid").arg(lbBDate->text()));
        return false;
    }
    return true;
}

// Tests the complete text, which covers values that didn't come through the key filter, such as
// pasted ones. A value that breaks the format is explained in a hint and then removed; an empty ID
// is accepted.
void TfrTravelerGeneralTab::EnforceTravelerIDFormat()
{
    const QString text = edTravelerID->text();
    const QString rule = text.isEmpty() ? QString() : m_travelerIDFormat.GetValidateStr(text);
    if (rule.isEmpty())
        return;
    QToolTip::showText(edTravelerID->mapToGlobal(QPoint(0, edTravelerID->height())),
                       (lbTravelerID->text() + QStringLiteral(" Formatting")).trimmed() + QStringLiteral("\n") + rule,
                       edTravelerID);
    // Clearing is done without signals, so TravelerIDEdited isn't emitted for it.
    const QSignalBlocker quiet(edTravelerID);
    edTravelerID->clear();
}

// Only reports the broken rule and leaves the text alone, unlike EnforceTravelerIDFormat. An empty
// result means there is nothing to object to, which includes an empty or hidden ID.
QString TfrTravelerGeneralTab::TravelerIDRule() const
{
    const QString text = edTravelerID->text();
    if (edTravelerID->isHidden() || text.isEmpty())
        return {};
    return m_travelerIDFormat.GetValidateStr(text);
}

// Built anew on each call, so the first caption is Relationship to Profile or Position, whichever
// applies at the time. The traveler ID is not in the list; TravelerIDCheck supplies it.
std::vector<FieldCheck> TfrTravelerGeneralTab::Checks() const
{
    return {{hlRelPos->text(), cbRelationship, ProfField::PassRelationship},
            {Text("COURTESYTITLE", "Courtesy Title"), cbTitle, ProfField::PassCTitle},
            {Text("FIRSTNAME", "First Name"), edFirstName, ProfField::PassFirstName},
            {Text("MIDDLENAME", "Middle Name"), edMiddleInit, ProfField::PassMiddleName},
            {Text("LASTNAME", "Last Name"), edLastName, ProfField::PassLastName},
            {Text("GENDER", "Gender"), cbGender, ProfField::PassGender},
            {Text("CITIZENSHIP", "Citizenship"), cbCitizenship, ProfField::PassCitizenship},
            {Text("BIRTHDAYMONTH", "Birthday Month"), cbMonth, ProfField::PassBMonth},
            {Text("BIRTHDAYDAY", "Birthday Day"), edDay, ProfField::PassBDay},
            {Text("BIRTHDAYYEAR", "Birthday Year"), edYear, ProfField::PassBYear},
            {Text("SALUTATIONNICKNAME", "Salutation/Nickname"), edSalutation, ProfField::PassSalutation}};
}

FieldCheck TfrTravelerGeneralTab::TravelerIDCheck() const
{
    return {lbTravelerID->text(), edTravelerID, ProfField::TravelerID};
}
