/*
 * Runs the record window of a mailer on top of the base activity window, which supplies the date,
 * the header and the remarks. The constructor builds the extra controls and slots them in above
 * the remarks; FormCreate and ClearForm give them their starting values. DoAssignControlValues
 * carries the record into the controls and DoAssignFieldValues carries them back. The overrides
 * call the base first, except DoAssignFieldValues, where the base posts the row and so has to come
 * last. The response check box decides whether a response is stored, and the date box beside it is
 * shown or hidden to match.
 */
#include "features/activities/ui/tfmmailerdsp.h"

#include "features/activities/client/activityrecord.h"
#include "features/activities/ui/activityformparts.h"
#include "features/reference/client/manditoryfields.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "ui/comboboxfuncs.h"
#include "ui/editcontrols.h"
#include "ui/formbuilder.h"
#include "ui/veloredits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Both categories go to LoadLookupCombo together with the matching item list; the merge dialog
// uses the same two numbers for its mailer lists, so a change here belongs there too.
constexpr qint64 MailerSubjectCategory = 28;
constexpr qint64 MailerTypeCategory = 47;
constexpr int MailerTimeStepMinutes = 30;
constexpr int MailerIdLength = 30;

QString mailerFormText(const char *text)
{
    return QCoreApplication::translate("TfmMailerDSP", text);
}

// NoInsert keeps typed text from becoming a list item when Enter is pressed; the text itself is
// still accepted, up to 50 characters.
QComboBox *listCombo(QWidget *parent, const char *name)
{
    auto *box = Named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setMaxLength(50);
    return box;
}

} // namespace

TfmMailerDSP::TfmMailerDSP(ActivityFormContext context, QMdiArea *mdiArea, QMenu *windowsMenu, QWidget *parent)
    : TfmBaseActivityDSP(std::move(context), 2, mdiArea, windowsMenu, parent)
{
    setObjectName(QStringLiteral("fmMailerDSP"));
    setWindowTitle(mailerFormText("Mailer"));
    lblHeader->setText(mailerFormText("Mailer"));

    cbTime = Named(new QComboBox(this), "cbTime");
    ActivityFormParts::FillTimeList(cbTime, MailerTimeStepMinutes);
    auto *subjectCaption = Named(new QToolButton(this), "btnSubjectCaption");
    subjectCaption->setText(mailerFormText("Subject"));
    subjectCaption->setAutoRaise(true);
    cbSubject = listCombo(this, "cbSubject");
    auto *typeCaption = Named(new QToolButton(this), "btnMailerTypeCaption");
    typeCaption->setText(mailerFormText("Mailer Type"));
    typeCaption->setAutoRaise(true);
    cbMailerType = listCombo(this, "cbMailerType");
    edMailerID = Named(new QLineEdit(this), "edMailerID");
    edMailerID->setMaxLength(MailerIdLength);
    // The textEdited signal comes from typing and not from setText, so the handler does not call
    // itself. The cursor is put back because setText moves it to the end: an "x" typed in the
    // middle of "AB" gives "AXB" with the cursor still after the X.
    connect(edMailerID, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toUpper()) {
            const int cursor = edMailerID->cursorPosition();
            edMailerID->setText(text.toUpper());
            edMailerID->setCursorPosition(cursor);
        }
    });
    edLinkDetails = Named(new QLineEdit(this), "edLinkDetails");
    edLinkDetails->setMaxLength(200);
    btnGo = NamedButton(this, "btnGo", mailerFormText("Go"));
    ckResponseDate = Named(new QCheckBox(mailerFormText("Response Date"), this), "ckResponseDate");
    edResponseDate = Named(new TVlDateEdit(this), "edResponseDate");
    edResponseDate->setVisible(false);

    // Each caption works as a button that reloads the lists and moves to its box. The init capture
    // "box = box" copies the pointer, since a structured binding cannot be captured directly in
    // C++17.
    for (auto [caption, box] : {std::pair{subjectCaption, cbSubject}, std::pair{typeCaption, cbMailerType}})
        connect(caption, &QToolButton::clicked, this, [this, box = box] {
            loadLists();
            if (box->isEnabled())
                box->setFocus();
        });
    connect(btnGo, &QPushButton::clicked, this, [this] { GoToLink(); });
    // The clicked signal fires for the user and not for setChecked, so ClearForm and
    // DoAssignControlValues have to set the date box's visibility themselves.
    connect(ckResponseDate, &QCheckBox::clicked, this, [this] { responseClicked(); });

    auto *link = new QHBoxLayout;
    link->addWidget(edLinkDetails, 1);
    link->addWidget(btnGo);
    auto *response = new QHBoxLayout;
    response->addWidget(ckResponseDate);
    response->addWidget(edResponseDate);
    response->addStretch(1);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(mailerFormText("Time of Mailer"), this), 0, 0);
    grid->addWidget(cbTime, 0, 1);
    grid->addLayout(response, 0, 2, 1, 2);
    grid->addWidget(typeCaption, 1, 0);
    grid->addWidget(cbMailerType, 1, 1, 1, 3);
    grid->addWidget(subjectCaption, 2, 0);
    grid->addWidget(cbSubject, 2, 1, 1, 3);
    grid->addWidget(new QLabel(mailerFormText("Mailer ID"), this), 3, 0);
    grid->addWidget(edMailerID, 3, 1, 1, 3);
    grid->addWidget(new QLabel(mailerFormText("Link to Details"), this), 4, 0);
    grid->addLayout(link, 4, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    // Relies on the base having built a vertical layout that holds mmDetails; the grid goes in
    // just before it.
    if (auto *layout = qobject_cast<QVBoxLayout *>(this->layout()))
        layout->insertLayout(layout->indexOf(mmDetails), grid);
    // A new input has to be added here and also in ClearForm, SetColors and SetControlsEnabled,
    // which each keep their own list.
    for (QWidget *control : std::initializer_list<QWidget *>{cbTime, cbSubject, cbMailerType, edMailerID, edLinkDetails,
                                                             ckResponseDate, edResponseDate})
        watchForChanges(control);
}

TfmMailerDSP::~TfmMailerDSP() = default;

void TfmMailerDSP::FormCreate()
{
    TfmBaseActivityDSP::FormCreate();
    // The scope object lives to the end of the method, so the default date, the time and the lists
    // are all set while it is in force.
    const LoadingScope loading(*this);
    edDate->SetDate(QDate::currentDate());
    ActivityFormParts::SelectClosestTime(cbTime, QTime::currentTime());
    loadLists();
}

// Without a lookup client the boxes keep what they have and still take typed text. Runs when the
// form is created and again on each caption click.
void TfmMailerDSP::loadLists()
{
    TdmKSPLookupItemsClient *items = Context().lookupItems;
    if (!items)
        return;
    const auto load = [items](QComboBox *box, const LookupList &list, qint64 category) {
        ActivityFormParts::LoadLookupCombo(*items, box, list, category);
    };
    load(cbSubject, items->MailerRegardingItemList(), MailerSubjectCategory);
    load(cbMailerType, items->MailerTypeItemList(), MailerTypeCategory);
}

// Unchecking hides the date but keeps its text, so checking again brings the same day back; today
// is filled in only when the box is empty.
void TfmMailerDSP::responseClicked()
{
    const bool checked = ckResponseDate->isChecked();
    edResponseDate->setVisible(checked);
    if (checked && edResponseDate->text().trimmed().isEmpty())
        edResponseDate->SetDate(QDate::currentDate());
}

// QUrl::fromUserInput also accepts text without a scheme, such as a bare host name, and completes
// it.
void TfmMailerDSP::GoToLink()
{
    const QString link = edLinkDetails->text().trimmed();
    if (!link.isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(link));
}

void TfmMailerDSP::ClearForm()
{
    TfmBaseActivityDSP::ClearForm();
    edDate->SetDate(QDate::currentDate());
    ActivityFormParts::SelectClosestTime(cbTime, QTime::currentTime());
    for (QComboBox *box : {cbSubject, cbMailerType})
        box->setCurrentText(QString());
    edMailerID->clear();
    edLinkDetails->clear();
    ckResponseDate->setChecked(false);
    edResponseDate->SetDate(QDate());
    edResponseDate->setVisible(false);
}

void TfmMailerDSP::SetColors(const QColor &color)
{
    TfmBaseActivityDSP::SetColors(color);
    for (QWidget *control : std::initializer_list<QWidget *>{cbTime, cbSubject, cbMailerType})
        SetControlColor(color, control);
    for (QWidget *control : std::initializer_list<QWidget *>{edResponseDate, edMailerID, edLinkDetails})
        EditControls::SetBackground(control, color);
}

// The mailer ID and the link become read-only instead of disabled, so their text can still be
// selected and copied. The Go button is left alone here.
void TfmMailerDSP::SetControlsEnabled(bool enabled)
{
    TfmBaseActivityDSP::SetControlsEnabled(enabled);
    for (QWidget *control : std::initializer_list<QWidget *>{cbTime, ckResponseDate, edResponseDate, cbSubject,
                                                             cbMailerType})
        control->setEnabled(enabled);
    edResponseDate->SetReadOnly(!enabled);
    edMailerID->setReadOnly(!enabled);
    edLinkDetails->setReadOnly(!enabled);
}

// With no rule callback, or a callback that returns null, nothing is mandatory and the save goes
// on. The mailer type is checked against the rule named ReminderType, as in the merge dialog.
bool TfmMailerDSP::ProcessMandatoryFields()
{
    const TActMandatoryField *rules = Context().mailerRules ? Context().mailerRules() : nullptr;
    if (!rules)
        return true;
    return ActivityFormParts::FieldRulesPass(
        this, mailerFormText("Mailer"),
        {{rules->ReminderType, cbMailerType, mailerFormText("Mailer Type"), cbMailerType->currentText()},
         {rules->Subject, cbSubject, mailerFormText("Subject"), cbSubject->currentText()},
         {rules->Remarks, mmDetails, mailerFormText("Remarks"), mmDetails->toPlainText()}});
}

void TfmMailerDSP::DoAssignControlValues()
{
    TfmBaseActivityDSP::DoAssignControlValues();
    setWindowTitle(mailerFormText("Mailer") + QStringLiteral(" (") + GetProfileName() + u')');
    // A record without a valid date and time leaves the time box as it was.
    if (const QDateTime shown = Record().ShownDateTime(); shown.isValid())
        ActivityFormParts::SelectClosestTime(cbTime, shown.time());
    const ActivityRecord::MailerValues mailer = Record().Mailer();
    // A valid response date is the one sign that a response exists; the check mark and the
    // visibility both follow from it.
    const bool responded = mailer.responseDate.isValid();
    ckResponseDate->setChecked(responded);
    edResponseDate->setVisible(responded);
    edResponseDate->SetDate(mailer.responseDate);
    ComboBoxFuncs::SetComboTextByItem(cbSubject, mailer.subject, true);
    ComboBoxFuncs::SetComboTextByItem(cbMailerType, mailer.mailerType, true);
    edMailerID->setText(mailer.mailerId);
    edLinkDetails->setText(mailer.linkDetails);
}

// Supplies the time for the base; DoAssignFieldValues here does not put it in the mailer values.
QTime TfmMailerDSP::ActivityTimeOfDay() const
{
    return ActivityFormParts::ListedTime(cbTime);
}

void TfmMailerDSP::DoAssignFieldValues()
{
    ActivityRecord::MailerValues mailer;
    mailer.mailerType = cbMailerType->currentText();
    mailer.subject = cbSubject->currentText();
    mailer.mailerId = edMailerID->text();
    mailer.linkDetails = edLinkDetails->text();
    // Unchecked or empty, the date stays invalid and the agent empty, and both are written that
    // way, clearing an earlier response. Otherwise the agent is the login doing this save.
    if (ckResponseDate->isChecked() && !edResponseDate->text().trimmed().isEmpty()) {
        mailer.responseDate = edResponseDate->Date();
        mailer.responseAgent = Context().login ? Context().login->LoginName() : QString();
    }
    Record().WriteMailer(mailer);
    // The base writes the date, the links, the remarks and the login, and posts the row.
    TfmBaseActivityDSP::DoAssignFieldValues();
}
