/*
 * Builds one filter row for each user-defined field category the login may read and moves the
 * rows' criteria to and from the query. Category definitions, rights and pick lists come from the
 * application cache, and without it the tab has no rows. Rows are addressed by position on screen
 * but stored by category number, so methods translate between the two. An operator change first
 * reshapes the value boxes and then their locks. The m_checking flag keeps text set by the code
 * itself from being handled as typing.
 */
#include "features/profiles/ui/tfrl3proffiltermorefields.h"

#include "features/profiles/model/morefieldtabbuffer.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/query/ui/proffilterframes.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/query/model/tmorefielditemslist.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/query/ui/morefieldinput.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/hyperlabel.h"
#include "ui/opcombochecklist.h"

#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kMoreFieldsGroupBase = 15000;

/// The query's entry of category `catNo`: entry i is category i + 1.
qsizetype moreFieldEntryOf(int catNo)
{
    // Category 1 gives entry 0 and category 5 gives entry 4. Category 0 gives -1, which both
    // saving and loading test for before they index the rows.
    return catNo - 1;
}

} // namespace

TfrL3ProfFilterMoreFields::TfrL3ProfFilterMoreFields(QWidget *parent)
    : TfrBaseL3Filter(parent), mfMoreFields(new TFilterMoreFieldsBox(this)), hcMoreFields(new THyperControler(this))
{
    setObjectName(QStringLiteral("frL3ProfFilterMoreFields"));
    SetFrameGroupNo(kMoreFieldsGroupBase);
    mfMoreFields->setObjectName(QStringLiteral("mfMoreFields"));
    SaveViewDatasetFuncs::SetControlTag(mfMoreFields, 1);
    mfMoreFields->SetTopOffset(4);
    mfMoreFields->SetLeftOffset(8);
    mfMoreFields->SetRightOffset(8);
    mfMoreFields->SetVertGap(4);
    mfMoreFields->SetFieldOpDataKind(dkString3);
    hcMoreFields->setObjectName(QStringLiteral("hcMoreFields"));
    hcMoreFields->SetMasterColor(QColor(Qt::blue));
    hcMoreFields->SetOnMasterLabelClick(
        [this](THyperLabel *label, QStringList &buffer, bool &valid) { labelClicked(label, buffer, valid); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mfMoreFields);
}

TfrL3ProfFilterMoreFields::~TfrL3ProfFilterMoreFields() = default;

const TMoreFieldsCats *TfrL3ProfFilterMoreFields::cats()
{
    // The list belongs to the cache, so the pointer must not be deleted. It is null when there is
    // no cache, and callers have to allow for that.
    TKSCache *cache = Cache();
    return cache ? &cache->dmMoreFieldCats().MoreFieldCats() : nullptr;
}

void TfrL3ProfFilterMoreFields::DoOnCreateFrame()
{
    TfrBaseL3Filter::DoOnCreateFrame();
    SetFrameGroupNo(kMoreFieldsGroupBase);
    const LoadingScope loading(*this);
    // The rows must exist before the two updates below, which loop over them.
    buildRows();
    UpdateValueBoxes();
    UpdateControlStates();
}

void TfrL3ProfFilterMoreFields::buildRows()
{
    // Old rows and the old input filter go before the cache is asked for, so a call without a
    // cache leaves an empty tab instead of rows from an earlier build.
    mfMoreFields->Clear();
    m_input.reset();
    const TMoreFieldsCats *list = cats();
    if (!list)
        return;
    m_input = std::make_unique<MoreFieldInputFilter>(*list);
    for (int i = 0; i < list->Count(); ++i) {
        const TMoreFieldsCat *cat = list->GetItems(i);
        // From here on the row index and the list index can differ. With three categories of which
        // the second is unreadable, rows 0 and 1 stand for list places 1 and 3, so later lookups
        // go through MoreFieldsCatNo() and not through the row.
        if (!cat->Access().testFlag(TSecAccessType::atRead))
            continue;
        const int catNo = cat->CategoryNo();
        // The number is the category's place in the whole list, so numbers skip unreadable categories.
        mfMoreFields->Add(QString::number(i + 1) + QStringLiteral(". ") + cat->CategoryName(), catNo,
                          !cat->Access().testFlag(TSecAccessType::atWrite));
        const int row = mfMoreFields->Count() - 1;
        TFieldOpBox *op = mfMoreFields->FieldOpBoxes(row);
        // The value boxes take the form the new operator needs before UpdateControlStates() locks
        // them and checks their text.
        connect(op, &QComboBox::currentIndexChanged, this, [this] {
            MarkFilterChanged();
            UpdateValueBoxes();
            UpdateControlStates();
        });
        TOpComboCheckList *value = mfMoreFields->ComboBoxes(row);
        SetMoreFieldCatNo(value, catNo);
        SetMoreFieldHint(value, *list);
        value->SetMaxLength(cat->MaxLength());
        reloadPickList(row);
        m_input->install(value);
        // Connected after the pick list is filled, so filling it does not run valueChanged(). The
        // captured row stays right because rows are only appended here, and a rebuild clears them
        // all first.
        connect(value, &QLineEdit::textChanged, this, [this, row] { valueChanged(row); });
        THyperLabel *label = mfMoreFields->Labels(row);
        label->SetBufferID(catNo);
        label->SetMasterControler(hcMoreFields);
        label->SetOnMasterReturn([this](THyperLabel *sender, QStringList &) {
            // The row is found again by category number when the editor returns, and a category
            // that has no row is ignored.
            const int at = mfMoreFields->IndexOfCatNo(sender->BufferID());
            if (at >= 0)
                reloadPickList(at);
        });
    }
}

void TfrL3ProfFilterMoreFields::reloadPickList(int row)
{
    TKSCache *cache = Cache();
    if (!cache)
        return;
    const TMoreFieldItemsList &items = cache->dmMoreFieldCats().MoreFieldsItems();
    // The pick lists have their own order, so the category number is looked up among them. A
    // category without a pick list gets an empty one, which also removes entries left from before.
    const int at = items.IndexOfCatNo(mfMoreFields->MoreFieldsCatNo().at(row));
    mfMoreFields->ComboBoxes(row)->SetItems(at >= 0 ? items.GetMoreFieldItems(at) : LookupList());
}

bool TfrL3ProfFilterMoreFields::rowWritable(int row) const
{
    // Write access has to be found to count: with no cache, or with a category number the list
    // does not know, the row is treated as locked.
    const TMoreFieldsCats *list = cats();
    const TMoreFieldsCat *cat = list ? list->GetMoreFieldCatByCategoryNo(mfMoreFields->MoreFieldsCatNo().at(row))
                                     : nullptr;
    return cat && cat->Access().testFlag(TSecAccessType::atWrite);
}

void TfrL3ProfFilterMoreFields::valueChanged(int row)
{
    // MoreFieldExit() may rewrite the text, which sends textChanged again and would lead straight
    // back here. The flag ends that second call, and it also silences the changes made by
    // UpdateValueBoxes() and LoadFromBuffer().
    if (m_checking)
        return;
    if (const TMoreFieldsCats *list = cats()) {
        // The text is cut to the category's format and length as it is typed or pasted.
        const QScopedValueRollback checking(m_checking, true);
        MoreFieldExit(mfMoreFields->ComboBoxes(row), *list);
    }
    MarkFilterChanged();
}

void TfrL3ProfFilterMoreFields::labelClicked(THyperLabel *label, QStringList &buffer, bool &valid)
{
    // The lists are edited in the application's user-defined fields editor, unless the login may not.
    valid = false;
    // Because valid is already false, each early return below leaves the click refused.
    TKSCache *cache = Cache();
    if (!cache)
        return;
    // A login whose right cannot be determined because the call throws is treated like one that
    // may not edit the lists.
    try {
        if (cache->MyLogin().DisableUserDefinedFields())
            return;
    } catch (const Exception &) {
        return;
    }
    THyperControler *lists = cache->hcUserDefine();
    if (!lists || !lists->OnMasterLabelClick())
        return;
    // The category number from the label's buffer ID goes first, then the name of the list. Both
    // arguments are passed on by reference, so the application's handler can still set valid back
    // to false.
    buffer = {QString::number(label->BufferID()), QStringLiteral("dMoreFieldItems")};
    valid = true;
    lists->OnMasterLabelClick()(label, buffer, valid);
}

void TfrL3ProfFilterMoreFields::Translate()
{
    LoadTranslations();
}

void TfrL3ProfFilterMoreFields::ClearFrame()
{
    TfrBaseL3Filter::ClearFrame();
    const LoadingScope loading(*this);
    for (int i = 0; i < mfMoreFields->Count(); ++i) {
        TFieldOpBox *op = mfMoreFields->FieldOpBoxes(i);
        // Blocks the row's operator handler, which would otherwise update every row once for each
        // row cleared. One update after the loop does the same work.
        const QSignalBlocker quiet(op);
        op->SetDataKind(dkString3);
        op->SetFieldOp(foNoOp);
        mfMoreFields->ComboBoxes(i)->clear();
    }
    UpdateValueBoxes();
    UpdateControlStates();
}

void TfrL3ProfFilterMoreFields::UpdateValueBoxes()
{
    // The earlier value comes back at the end, not plain false, so a caller such as
    // LoadFromBuffer() that has already set the flag keeps it set.
    const QScopedValueRollback checking(m_checking, true);
    for (int i = 0; i < mfMoreFields->Count(); ++i)
        UpdateValueBoxForOp(mfMoreFields->FieldOpBoxes(i), mfMoreFields->ComboBoxes(i));
}

void TfrL3ProfFilterMoreFields::UpdateControlStates()
{
    // Without a list rowWritable() is false for each row, so they all end up locked and the text
    // check is skipped.
    const TMoreFieldsCats *list = cats();
    for (int i = 0; i < mfMoreFields->Count(); ++i) {
        TOpComboCheckList *value = mfMoreFields->ComboBoxes(i);
        // A row the login may only read stays locked whatever its operator.
        SetControlReadOnly(value, TakesNoValue(mfMoreFields->FieldOpBoxes(i)->GetFieldOp()) || !rowWritable(i));
        if (list) {
            const QScopedValueRollback checking(m_checking, true);
            MoreFieldExit(value, *list);
        }
    }
    MarkFilterChanged();
    ClearInactiveValues();
}

void TfrL3ProfFilterMoreFields::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    auto &tab = ProfFilterFrames::TabOf<TMoreFieldTabBuffer2>(buffer, QStringLiteral("TMoreFieldTabBuffer2"));
    // Blanks the criteria but keeps the entries and their captions. A category that has no row in
    // this tab therefore does not keep a criterion from an earlier save.
    for (TMoreFieldTabBuffer2::Row &entry : tab.rows) {
        entry.op = foNoOp;
        entry.text.clear();
    }
    const TMoreFieldsCats *list = cats();
    for (int i = 0; i < mfMoreFields->Count(); ++i) {
        const int catNo = mfMoreFields->MoreFieldsCatNo().at(i);
        const qsizetype at = moreFieldEntryOf(catNo);
        if (at < 0)
            continue;
        // Fills the gap up to the category's entry with blank rows. If the tab is empty and the
        // first row is category 5, the index is 4 and five entries are added, the last of them
        // being the one written.
        while (tab.rows.size() <= at)
            tab.rows.append(TMoreFieldTabBuffer2::Row{});
        TMoreFieldTabBuffer2::Row &entry = tab.rows[at];
        if (list)
            if (const TMoreFieldsCat *cat = list->GetMoreFieldCatByCategoryNo(catNo))
                entry.caption = cat->CategoryName();
        entry.op = mfMoreFields->FieldOpBoxes(i)->GetFieldOp();
        entry.text = mfMoreFields->ComboBoxes(i)->text();
    }
}

void TfrL3ProfFilterMoreFields::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    const LoadingScope loading(*this);
    const auto &tab = ProfFilterFrames::TabOf<TMoreFieldTabBuffer2>(buffer, QStringLiteral("TMoreFieldTabBuffer2"));
    // Covers the whole load, so stored text is not checked one setText() at a time.
    // UpdateControlStates() runs the check for every row at the end.
    const QScopedValueRollback checking(m_checking, true);
    for (int i = 0; i < mfMoreFields->Count(); ++i) {
        const qsizetype at = moreFieldEntryOf(mfMoreFields->MoreFieldsCatNo().at(i));
        // A query with fewer entries than the tab has categories is normal: the rows beyond its
        // end get no operator and an empty value.
        const bool stored = at >= 0 && at < tab.rows.size();
        TFieldOpBox *op = mfMoreFields->FieldOpBoxes(i);
        {
            const QSignalBlocker quiet(op);
            op->SetFieldOp(stored ? tab.rows.at(at).op : foNoOp);
        }
        TOpComboCheckList *value = mfMoreFields->ComboBoxes(i);
        // The box is shaped for the operator before its text is set. The operator is read back
        // from the control below, so the text follows what the box really holds.
        UpdateValueBoxForOp(op, value);
        value->setText(stored && !TakesNoValue(op->GetFieldOp()) ? tab.rows.at(at).text : QString());
    }
    UpdateValueBoxes();
    UpdateControlStates();
}
