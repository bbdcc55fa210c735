/*
 * Edits one e-mail signature, a description and a rich text, in the current row of the signature
 * module's dataset. EditSignature starts the work through the record base class, and the overrides
 * here copy the row to the form and back, add a row and note that a save took place. Merge fields
 * are picked from a list that appears beside the text and hides again after a choice or when it
 * loses the focus. The result of OK depends on the record's change flag.
 */
#include "features/merge/ui/tfmemailsignature.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/merge/client/mergefieldcatalogue.h"
#include "features/reference/client/tdmemailsignatureclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/formbuilder.h"
#include "ui/richtexttoolbar.h"
#include "ui/standardicons.h"
#include "ui/tdmspellchecker.h"
#include "ui/wpfuncs.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace SignatureCols = ReferenceTables::EmailSignaturesCols;

namespace {

constexpr int DescriptionLength = 80;

} // namespace

TfmEmailSignature::TfmEmailSignature(const TLoginSecurity *login, QWidget *parent)
    : TfmRecordBase(parent), m_mergeNames(DocTempFuncs::SignatureMergeFields().displayNames)
{
    setObjectName(QStringLiteral("fmEmailSignature"));
    setWindowTitle(tr("E-mail Signature"));
    // The widgets come first: the spell checker needs both wpDoc and tbDoc, and the default font
    // needs wpDoc.
    buildForm();
    addSpellChecking(login);
    WPFuncs::SetDefaultEditorFont(wpDoc);
    // Watching starts after the default font is set, so that step is not taken for an edit by the
    // user.
    watchForChanges(edDescription);
    watchForChanges(wpDoc);
}

TfmEmailSignature::~TfmEmailSignature() = default;

void TfmEmailSignature::buildForm()
{
    edDescription = Named(new QLineEdit(this), "edDescription");
    edDescription->setMaxLength(DescriptionLength);
    wpDoc = Named(new QTextEdit(this), "wpDoc");
    wpDoc->setAcceptRichText(true);
    tbDoc = Named(new QToolBar(this), "tbDoc");
    RichTextToolBar::AddFormatting(tbDoc, wpDoc);
    btnInsertPic2 = Named(new QToolButton(tbDoc), "btnInsertPic2");
    btnInsertPic2->setText(tr("Picture"));
    btnInsertPic2->setToolTip(tr("Insert Picture"));
    tbDoc->addWidget(btnInsertPic2);
    btnInsertFieldSig = Named(new QToolButton(this), "btnInsertFieldSig");
    btnInsertFieldSig->setText(tr("Insert Fields"));
    bMergeFieldsSig = Named(new QListWidget(this), "bMergeFieldsSig");
    // The display names are both what the list shows and what is inserted, since the handlers
    // below pass on the item's text.
    bMergeFieldsSig->addItems(m_mergeNames);
    bMergeFieldsSig->setVisible(false);
    // Needed for eventFilter to learn that the list has lost the focus.
    bMergeFieldsSig->installEventFilter(this);
    bOK = NamedButton(this, "bOK", tr("OK"));
    bCancel = NamedButton(this, "bCancel", tr("Cancel"));

    auto *description = new QHBoxLayout;
    description->addWidget(new QLabel(tr("Description"), this));
    description->addWidget(edDescription, 1);
    description->addWidget(btnInsertFieldSig);
    auto *text = new QHBoxLayout;
    text->addWidget(wpDoc, 1);
    text->addWidget(bMergeFieldsSig);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(description);
    layout->addWidget(tbDoc);
    layout->addLayout(text, 1);
    layout->addLayout(buttons);
    resize(940, 520);

    connect(btnInsertPic2, &QToolButton::clicked, this, [this] { WPFuncs::InsertPictureDialog(wpDoc); });
    connect(btnInsertFieldSig, &QToolButton::clicked, this, &TfmEmailSignature::toggleMergeFields);
    connect(bMergeFieldsSig, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { InsertMergeField(item->text()); });
    connect(bMergeFieldsSig, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { InsertMergeField(item->text()); });
    connect(bOK, &QPushButton::clicked, this, &TfmEmailSignature::okClicked);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmEmailSignature::addSpellChecking(const TLoginSecurity *login)
{
    // A login without this menu item gets neither checker nor button. A null login is not
    // restricted and gets both.
    if (login && !login->MenuItemEnabled(QStringLiteral("SpellChecker1")))
        return;
    m_spellChecker = new TdmSpellChecker(this);
    m_spellChecker->SetSpellCheckControl(wpDoc);
    SpellCheckAction = tbDoc->addAction(StandardIcon(this, QStyle::SP_DialogApplyButton), tr("Spell Check"));
    SpellCheckAction->setObjectName(QStringLiteral("SpellCheck"));
    // Availability is asked once, while the form is built; the button does not follow later
    // changes.
    SpellCheckAction->setEnabled(m_spellChecker->IsAvailable());
    connect(SpellCheckAction, &QAction::triggered, this, [this] {
        m_spellChecker->RefreshSpellController();
        m_spellChecker->StartSpellCheck();
    });
}

bool TfmEmailSignature::EditSignature(bool isNew)
{
    // Reset for each call, so a save from an earlier call on the same form is not reported again.
    m_saved = false;
    // The return value alone is not enough: when the user cancels and answers Yes to saving, it is
    // false although the row was written. m_saved, set in AfterSaveToDataSet, makes the result
    // true.
    const bool accepted = LoadFromDataSet(&m_dmSig->GetMainQueryDataset(), isNew);
    // Yes at the close question writes the row too.
    return accepted || m_saved;
}

void TfmEmailSignature::ReadDataSetToForm()
{
    const DataSet &rows = m_dmSig->GetMainQueryDataset();
    edDescription->setText(rows.fieldByName(SignatureCols::NAME).asString());
    // Must use the same contents format as WriteFormToDataSet, or a saved signature would not load
    // again as it was.
    WPFuncs::LoadEditorFromField(WPFuncs::RtfContents, rows.fieldByName(SignatureCols::SIGNATURE), wpDoc);
}

void TfmEmailSignature::WriteFormToDataSet()
{
    DataSet &rows = m_dmSig->GetMainQueryDataset();
    rows.fieldByName(SignatureCols::NAME).setAsString(edDescription->text());
    WPFuncs::SaveEditorToField(WPFuncs::RtfContents, rows.fieldByName(SignatureCols::SIGNATURE), wpDoc);
}

void TfmEmailSignature::AppendRecord()
{
    m_dmSig->InsertEmailSignature();
}

void TfmEmailSignature::AfterSaveToDataSet()
{
    m_saved = true;
}

void TfmEmailSignature::toggleMergeFields()
{
    const bool show = !bMergeFieldsSig->isVisible();
    bMergeFieldsSig->setVisible(show);
    // The list hides on losing the focus, so it must first have it; otherwise a click elsewhere
    // would leave it open.
    if (show)
        bMergeFieldsSig->setFocus();
}

void TfmEmailSignature::InsertMergeField(const QString &name)
{
    bMergeFieldsSig->setVisible(false);
    wpDoc->setFocus();
    // The name goes in between the marks at the cursor, so "City" becomes «City»; selected text is
    // replaced. textCursor returns a copy, but the insertion changes the document itself.
    wpDoc->textCursor().insertText(u'«' + name + u'»');
    // Marks the record explicitly, so that OK accepts the form even when a merge field is the only
    // change.
    SetRecordChanged(true);
}

bool TfmEmailSignature::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == bMergeFieldsSig && event->type() == QEvent::FocusOut)
        bMergeFieldsSig->setVisible(false);
    // The event still goes to the base class, so the list handles its loss of focus normally.
    return TfmRecordBase::eventFilter(watched, event);
}

// An edit must reach the change flag to count here: typing does so through watchForChanges, a
// merge field through SetRecordChanged. A new input added to the form needs one of the two, or OK
// would drop its change.
void TfmEmailSignature::okClicked()
{
    // Without a change OK leaves as Cancel does, and asks nothing.
    done(RecordChanged() ? QDialog::Accepted : QDialog::Rejected);
}
