/*
 * Asks for one group name and checks it against the rows of a bound dataset before the dialog may
 * close with OK. Callers set the kind first, which loads the list, then bind the dataset and, for
 * an existing row, select its text; AskGroup shows this order. OK runs accepted(), which scans the
 * dataset and puts its cursor back, and then notes whether the name is missing from the list. The
 * register functions at the end install one shared prompt object, through which other code opens
 * the dialog.
 */
#include "features/profiles/ui/tfmgroupitem.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/groupentryprompt.h"
#include "platform/exception.h"
#include "ui/comboboxfuncs.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"
#include "ui/raizecompfuncs.h"
#include "ui/veloredits.h"
#include "util/lookupstring.h"
#include "util/smartcap.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// The switch has no default, so a compiler can warn when a new kind lacks its case; 0 is returned
// for a value that matches none.
int GroupListBuffer(GroupNames::Kind kind)
{
    switch (kind) {
    case GroupNames::Kind::Client: return 33;
    case GroupNames::Kind::Vendor: return 34;
    case GroupNames::Kind::Agent: return 35;
    case GroupNames::Kind::Other: return 36;
    case GroupNames::Kind::Payment: return 45;
    case GroupNames::Kind::ResCard: return 42;
    case GroupNames::Kind::Inventory: return 43;
    }
    return 0;
}

TfmGroupItem::TfmGroupItem(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmGroupItem"));
    setWindowTitle(QStringLiteral("Group"));
    hlGroup = new THyperLabel(this);
    hlGroup->setObjectName(QStringLiteral("hlGroup"));
    hlGroup->setText(QStringLiteral("Group"));
    cbGroup = new TVlComboBox(this);
    cbGroup->setObjectName(QStringLiteral("cbGroup"));
    cbGroup->setEditable(true);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    lQuestion = new QLabel(this);
    lQuestion->setObjectName(QStringLiteral("lQuestion"));
    lQuestion->setWordWrap(true);
    lQuestion->hide();
    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::StyledPanel);

    auto *box = new QVBoxLayout(bevel);
    box->addWidget(hlGroup);
    box->addWidget(cbGroup);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lQuestion);
    layout->addWidget(bevel);
    layout->addLayout(buttons);
    resize(360, 130);

    cbGroup->installEventFilter(this);
    // OK goes through btnOkClick instead of straight to accept, so a refused name leaves the
    // dialog open.
    connect(btnOk, &QPushButton::clicked, this, &TfmGroupItem::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

GroupNames::Kind TfmGroupItem::GroupKind() const
{
    if (!m_groupTypeSet)
        throw Exception(QStringLiteral("GroupType not set."));
    return m_groupKind;
}

void TfmGroupItem::SetGroupKind(GroupNames::Kind kind)
{
    // The kind must be stored before loadGroups, which reads it to choose the names and the
    // free-flow setting. The flag follows the load, so GroupKind() keeps raising if loading
    // throws.
    m_groupKind = kind;
    hlGroup->SetBufferID(GroupListBuffer(kind));
    loadGroups();
    m_groupTypeSet = true;
    cbGroup->setFocus();
}

// The one form used for the blank check, the duplicate check, the new-group test and the answer: "
// vip east " becomes "VIP EAST".
QString TfmGroupItem::GroupText() const
{
    return cbGroup->currentText().toUpper().trimmed();
}

void TfmGroupItem::SetGroupText(const QString &value)
{
    ComboBoxFuncs::SelectComboItemByText(cbGroup, value, true);
}

void TfmGroupItem::SetQuestion(const QString &text)
{
    lQuestion->setText(text);
    lQuestion->setVisible(!text.isEmpty());
    // The question's lines take their height above the group's caption and list.
    if (!text.isEmpty())
        resize(width(), std::max(height(), heightForWidth(width())));
}

void TfmGroupItem::loadGroups()
{
    QStringList items = GroupNames::Of(m_groupKind);
    items.sort(Qt::CaseInsensitive);
    const bool freeFlow = GroupNames::FreeFlowOf(m_groupKind);
    // The entry is saved before the box is refilled and selected again afterwards, so a reload
    // while the dialog is open doesn't lose what the user chose.
    const QString text = cbGroup->currentText();
    ComboBoxFuncs::LoadComboItems(cbGroup, items, 128, freeFlow);
    if (!text.isEmpty())
        ComboBoxFuncs::SelectComboItemByText(cbGroup, text, true);
}

// The dataset must stand on the row being edited at this moment, since its value and number are
// remembered for accepted(). With a null, inactive or empty dataset they stay blank and -1, which
// makes accepted() skip the duplicate scan.
void TfmGroupItem::LoadGroupsDataSet(bool isNew, DataSet *dataSet, const QString &recNoFieldName,
                                     const QString &valueFieldName)
{
    m_groupsDataSet = dataSet;
    m_recNoFieldName = recNoFieldName;
    m_valueFieldName = valueFieldName;
    m_isNew = isNew;
    m_curRecValue.clear();
    m_curRecNo = -1;
    if (dataSet && dataSet->isActive() && !dataSet->isEmpty()) {
        m_curRecValue = dataSet->fieldByName(valueFieldName).asString();
        m_curRecNo = dataSet->fieldByName(recNoFieldName).asLargeInt();
    }
}

void TfmGroupItem::hlGroupMasterReturn()
{
    loadGroups();
    if (cbGroup->isEnabled())
        cbGroup->setFocus();
}

void TfmGroupItem::cbGroupExit()
{
    RaizeCompFuncs::AutoCompleteComboExit(cbGroup, true);
}

// Without a bound dataset any entry passes, even a blank one.
bool TfmGroupItem::accepted()
{
    if (!m_groupsDataSet)
        return true;
    const QString text = GroupText();
    if (text.isEmpty()) {
        MessagePresenter::instance().showError(
            this, LookupString(QStringLiteral("TEXT_CANNOT_BE_BLANK"), QStringLiteral("%1 cannot be blank."))
                      .arg(SmartCapEdit::CapitalizeWords(QStringLiteral("Group"))));
        return false;
    }
    // The first group of a profile (no current row) has nothing to collide with.
    if (m_curRecValue.isEmpty() || m_curRecNo == -1)
        return true;
    DataSet &data = *m_groupsDataSet;
    // Bound controls are frozen during the scan so they don't follow the moving cursor. If a
    // caller had already disabled them, they are left disabled for that caller to enable.
    const bool wasDisabled = data.controlsDisabled();
    if (!wasDisabled)
        data.disableControls();
    const auto mark = data.bookmark();
    bool duplicate = false;
    // An edited row may match itself: row 7 holding "VIP" and confirmed unchanged is no duplicate,
    // but "VIP" in row 9 is. For a new group every row counts. The stored value is compared
    // exactly with the upper-cased, trimmed entry.
    for (data.first(); !data.eof() && !duplicate; data.next())
        duplicate = data.fieldByName(m_valueFieldName).asString() == text
                    && (m_isNew || data.fieldByName(m_recNoFieldName).asLargeInt() != m_curRecNo);
    // The cursor returns before the controls are enabled again, so they wake up on the row they
    // showed before.
    data.gotoBookmark(mark);
    if (!wasDisabled)
        data.enableControls();
    if (duplicate) {
        MessagePresenter::instance().showError(
            this, LookupString(QStringLiteral("TEXT_ALREADY_EXISTS"), QStringLiteral("%1 already exists."))
                      .arg(SmartCapEdit::CapitalizeWords(text)));
        return false;
    }
    return true;
}

void TfmGroupItem::btnOkClick()
{
    if (!accepted())
        return;
    const QString text = GroupText();
    // MatchFixedString ignores case, so "VIP" finds a listed "Vip" and isn't new. A blank entry,
    // possible without a dataset, isn't new either.
    m_isNewGroup = !text.isEmpty() && cbGroup->findText(text, Qt::MatchFixedString) < 0;
    accept();
}

void TfmGroupItem::SetControlsEnabled(bool enabled)
{
    TfmKSBase::SetControlsEnabled(enabled);
    btnOk->setEnabled(enabled);
    cbGroup->setEnabled(enabled);
}

bool TfmGroupItem::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the box completes the entry; the event still goes on to the base class and the box.
    if (watched == cbGroup && event->type() == QEvent::FocusOut)
        cbGroupExit();
    return TfmKSBase::eventFilter(watched, event);
}

namespace {

// Answers each request with a fresh dialog, so no entry or flag carries over from one request to
// the next.
class DialogGroupEntryPrompt final : public GroupEntryPrompt
{
public:
    Answer AskGroup(const Request &request) override
    {
        TfmGroupItem dialog(request.parent);
        dialog.EnsureCreated();
        if (!request.objectName.isEmpty())
            dialog.setObjectName(request.objectName);
        if (!request.caption.isEmpty())
            dialog.setWindowTitle(request.caption);
        if (!request.cancelCaption.isEmpty())
            dialog.btnCancel->setText(request.cancelCaption);
        dialog.SetQuestion(request.question);
        // The list has to be loaded before SetGroupText below can select an entry in it.
        dialog.SetGroupKind(request.kind);
        dialog.LoadGroupsDataSet(request.isNew, request.groups, request.keyField, request.valueField);
        if (!request.isNew) {
            dialog.SetReadOnlyMode(request.readOnly);
            dialog.SetGroupText(request.text);
        }
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return {true, dialog.GroupText(), dialog.IsNewGroup()};
    }
};

DialogGroupEntryPrompt &groupEntryPrompt()
{
    // Built on first use and kept until the program ends, so the pointer given to SetInstance
    // outlives every dialog.
    static DialogGroupEntryPrompt prompt;
    return prompt;
}

} // namespace

void RegisterGroupEntryPrompt()
{
    GroupEntryPrompt::SetInstance(&groupEntryPrompt());
}

void UnregisterGroupEntryPrompt()
{
    // Clears the slot only while it still holds this prompt; one installed by other code in the
    // meantime stays.
    if (GroupEntryPrompt::Instance() == &groupEntryPrompt())
        GroupEntryPrompt::SetInstance(nullptr);
}
