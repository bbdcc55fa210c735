/*
 * Creates the controls that text-like designers share and runs the dialog with a menu of merge
 * fields. Execute() rebuilds the menu for each run; a chosen item goes through InsertFieldItem(),
 * which repairs its brackets, to the derived class's insertField(). The controls are only created
 * here, not added to the dialog's own layout.
 */
#include "features/templates/ui/sections/tfmfielddesigner.h"

#include "features/templates/client/sections/sectionvalues.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

TfmFieldDesigner::TfmFieldDesigner(QWidget *parent) : TfmElementSetup(parent)
{
    pmFields = new QMenu(this);
    pmFields->setObjectName(QStringLiteral("pmFields"));
    btnMergeFields = new QToolButton(this);
    btnMergeFields->setObjectName(QStringLiteral("btnMergeFields"));
    btnMergeFields->setText(tr("Insert Merge Field"));
    btnMergeFields->setVisible(false);

    rgAlign = new QGroupBox(tr("Text Alignment"), this);
    rgAlign->setObjectName(QStringLiteral("rgAlign"));
    alignButtons = new QButtonGroup(this);
    auto *alignLayout = new QHBoxLayout(rgAlign);
    const QString alignCaptions[] = {tr("Left"), tr("Center"), tr("Right")};
    for (int index = 0; index < 3; ++index) {
        auto *button = new QRadioButton(alignCaptions[index], rgAlign);
        // The button ids are 0 for Left, 1 for Center and 2 for Right, so their order is part of
        // what alignButtons reports.
        alignButtons->addButton(button, index);
        alignLayout->addWidget(button);
    }
    alignButtons->button(0)->setChecked(true);

    chRemBlanks = new QCheckBox(tr("Remove BLANK Lines"), this);
    chRemBlanks->setObjectName(QStringLiteral("chRemBlanks"));
    chWordWrap = new QCheckBox(tr("Word Wrap"), this);
    chWordWrap->setObjectName(QStringLiteral("chWordWrap"));
    connect(btnMergeFields, &QToolButton::clicked, this, &TfmFieldDesigner::btnMergeFieldsClick);
}

bool TfmFieldDesigner::WordWrap() const
{
    return chWordWrap->isChecked();
}

void TfmFieldDesigner::SetWordWrap(bool on)
{
    chWordWrap->setChecked(on);
}

bool TfmFieldDesigner::RemoveBlanks() const
{
    return chRemBlanks->isChecked();
}

void TfmFieldDesigner::SetRemoveBlanks(bool on)
{
    chRemBlanks->setChecked(on);
}

void TfmFieldDesigner::SetReadOnly(bool readOnly)
{
    TfmElementSetup::SetReadOnly(readOnly);
    // Disabling the group box disables the three radio buttons inside it as well.
    for (QWidget *control : {static_cast<QWidget *>(btnMergeFields), static_cast<QWidget *>(rgAlign),
                             static_cast<QWidget *>(chWordWrap), static_cast<QWidget *>(chRemBlanks)})
        control->setEnabled(!readOnly);
}

void TfmFieldDesigner::SetFieldChars(const QString &begin, const QString &end)
{
    m_begin = begin;
    m_end = end;
}

bool TfmFieldDesigner::Execute(const QStringList &mergeFields, const QString &startFieldChar,
                               const QString &endFieldChar)
{
    // Stored before the dialog opens, because insertField() may need the brackets while it is
    // running.
    SetFieldChars(startFieldChar, endFieldChar);
    btnMergeFields->setVisible(false);
    // Drops the items of an earlier run, which would otherwise be offered again beside the new
    // ones.
    pmFields->clear();
    for (const QString &name : mergeFields) {
        // The caption is the field as it will be inserted: the name Total with brackets { and }
        // becomes {Total}.
        QAction *item = pmFields->addAction(startFieldChar + name + endFieldChar);
        connect(item, &QAction::triggered, this, [this, item] { InsertFieldItem(item); });
    }
    btnMergeFields->setVisible(!mergeFields.isEmpty());
    // The overload above hides the base class's Execute(), hence the qualified name.
    return TfmElementSetup::Execute();
}

void TfmFieldDesigner::InsertFieldItem(QObject *sender)
{
    // The cast gives null for a null sender or one that is not an action, and nothing is inserted.
    if (auto *item = qobject_cast<QAction *>(sender))
        insertField(SectionDesigner::RepairFieldBrackets(item->text()));
}

void TfmFieldDesigner::btnMergeFieldsClick()
{
    // Opens the menu at the button's lower left corner.
    pmFields->popup(btnMergeFields->mapToGlobal(QPoint(0, btnMergeFields->height())));
}
