/*
 * Adds a time, a subject and a private mark to the shared activity form and moves them between the
 * controls and the current record. The base class handles the date, remarks, links, login and
 * posting. The overrides for creating, clearing, colouring, enabling and loading run the base step
 * first and then treat the added controls; saving turns this round, because the base call posts
 * the row. The subject list is refilled from the lookup items when the form is created and when
 * the subject caption is clicked.
 */
#include "features/activities/ui/tfmnotedsp.h"

#include "features/activities/client/activityrecord.h"
#include "features/activities/ui/activityformparts.h"
#include "features/reference/client/manditoryfields.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "ui/comboboxfuncs.h"
#include "ui/formbuilder.h"
#include "ui/veloredits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr qint64 NoteSubjectCategory = 29;
constexpr int NoteTimeStepMinutes = 30;

QString noteText(const char *text)
{
    return QCoreApplication::translate("TfmNoteDSP", text);
}

} // namespace

TfmNoteDSP::TfmNoteDSP(ActivityFormContext context, QMdiArea *mdiArea, QMenu *windowsMenu, QWidget *parent)
    : TfmBaseActivityDSP(std::move(context), 1, mdiArea, windowsMenu, parent)
{
    setObjectName(QStringLiteral("fmNoteDSP"));
    setWindowTitle(noteText("Note"));
    lblHeader->setText(noteText("Note"));

    cbTime = Named(new QComboBox(this), "cbTime");
    ActivityFormParts::FillTimeList(cbTime, NoteTimeStepMinutes);
    auto *subjectCaption = Named(new QToolButton(this), "btnSubjectCaption");
    subjectCaption->setText(noteText("Subject"));
    subjectCaption->setAutoRaise(true);
    cbSubject = Named(new QComboBox(this), "cbSubject");
    cbSubject->setEditable(true);
    // Without this policy, pressing Enter in the editable box would add the typed text to the
    // list.
    cbSubject->setInsertPolicy(QComboBox::NoInsert);
    cbSubject->lineEdit()->setMaxLength(50);
    ckPrivate = Named(new QCheckBox(noteText("Private"), this), "ckPrivate");
    connect(subjectCaption, &QToolButton::clicked, this, [this] {
        loadSubjects();
        if (cbSubject->isEnabled())
            cbSubject->setFocus();
    });

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(noteText("Time of Note"), this), 0, 0);
    grid->addWidget(cbTime, 0, 1);
    grid->addWidget(ckPrivate, 0, 2);
    grid->addWidget(subjectCaption, 1, 0);
    grid->addWidget(cbSubject, 1, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    // The grid goes directly above the remarks box. An index of -1, for a box that is not directly
    // in this layout, would make Qt append the grid at the end.
    if (auto *layout = qobject_cast<QVBoxLayout *>(this->layout()))
        layout->insertLayout(layout->indexOf(mmDetails), grid);
    for (QWidget *control : std::initializer_list<QWidget *>{cbTime, cbSubject, ckPrivate})
        watchForChanges(control);
}

TfmNoteDSP::~TfmNoteDSP() = default;

void TfmNoteDSP::FormCreate()
{
    TfmBaseActivityDSP::FormCreate();
    // The scope object lives to the end of the function, so it covers both the time selection and
    // the subject load.
    const LoadingScope loading(*this);
    ActivityFormParts::SelectClosestTime(cbTime, QTime::currentTime());
    loadSubjects();
}

void TfmNoteDSP::loadSubjects()
{
    TdmKSPLookupItemsClient *items = Context().lookupItems;
    if (!items)
        return;
    // The refill replaces the list, so the current text is taken first and put back last; the
    // caption button can then reload the subjects in the middle of an edit.
    const QString kept = cbSubject->currentText();
    QStringList texts = items->NotesRegardingItemList().texts();
    texts.sort(Qt::CaseInsensitive);
    ComboBoxFuncs::LoadComboItems(cbSubject, texts, items->GetKSPLookupCatMaxLen(NoteSubjectCategory),
                                  items->GetKSPLookupCatIsFreeFlow(NoteSubjectCategory));
    ComboBoxFuncs::SetComboTextByItem(cbSubject, kept, true);
}

void TfmNoteDSP::ClearForm()
{
    TfmBaseActivityDSP::ClearForm();
    edDate->SetDate(QDate::currentDate());
    ActivityFormParts::SelectClosestTime(cbTime, QTime::currentTime());
    ckPrivate->setChecked(false);
    cbSubject->setCurrentText(QString());
}

void TfmNoteDSP::SetColors(const QColor &color)
{
    TfmBaseActivityDSP::SetColors(color);
    for (QWidget *control : std::initializer_list<QWidget *>{cbTime, cbSubject})
        SetControlColor(color, control);
}

void TfmNoteDSP::SetControlsEnabled(bool enabled)
{
    TfmBaseActivityDSP::SetControlsEnabled(enabled);
    for (QWidget *control : std::initializer_list<QWidget *>{cbTime, ckPrivate, cbSubject})
        control->setEnabled(enabled);
}

bool TfmNoteDSP::ProcessMandatoryFields()
{
    // Both a missing rule source and a source that returns null mean no field is mandatory, and
    // the note passes.
    const TActMandatoryField *rules = Context().noteRules ? Context().noteRules() : nullptr;
    if (!rules)
        return true;
    return ActivityFormParts::FieldRulesPass(
        this, noteText("Note"),
        {{rules->Subject, cbSubject, noteText("Subject"), cbSubject->currentText()},
         {rules->Remarks, mmDetails, noteText("Remarks"), mmDetails->toPlainText()}});
}

void TfmNoteDSP::DoAssignControlValues()
{
    TfmBaseActivityDSP::DoAssignControlValues();
    setWindowTitle(noteText("Note") + QStringLiteral(" (") + GetProfileName() + u')');
    // A record without a valid date leaves the time box as it stands. A stored time between two
    // entries shows as the closest one in the list.
    if (const QDateTime shown = Record().ShownDateTime(); shown.isValid())
        ActivityFormParts::SelectClosestTime(cbTime, shown.time());
    const ActivityRecord::NoteValues note = Record().Note();
    ckPrivate->setChecked(note.isPrivate);
    ComboBoxFuncs::SetComboTextByItem(cbSubject, note.subject, true);
}

QTime TfmNoteDSP::ActivityTimeOfDay() const
{
    // Reads the time back from the list entry, not from the record.
    return ActivityFormParts::ListedTime(cbTime);
}

// The private mark and subject must reach the record before the base call; written afterwards,
// they would miss the row it posts.
void TfmNoteDSP::DoAssignFieldValues()
{
    ActivityRecord::NoteValues note;
    note.isPrivate = ckPrivate->isChecked();
    note.subject = cbSubject->currentText();
    Record().WriteNote(note);
    // The base writes the date, the links, the remarks and the login, and posts the row.
    TfmBaseActivityDSP::DoAssignFieldValues();
}
