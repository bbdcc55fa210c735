/*
 * Builds two groups of filter criteria, each an operator box governing a number list and a name
 * list of the same segments. Editing one list rewrites its partner through syncPair, which matches
 * items by the segment number they carry, and m_syncing keeps that rewrite from echoing back.
 * Saving reads the operators and the number lists only; loading restores those and derives the
 * names again. Where code sets an operator with signals blocked, it must call UpdateValueBoxes and
 * UpdateControlStates itself, because operatorChanged does not run then.
 */
#include "features/profiles/ui/tfrl3proffilterlumrseg.h"

#include "features/profiles/model/lumrsegtabbuffer.h"
#include "features/query/ui/proffilterframes.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/profiles/ui/profilefilterparts.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/reference/client/tdmprivlabelsegcodesclient.h"
#include "features/reference/client/tprivatelabelid.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "ui/opcombochecklist.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kLumrSegGroupBase = 20000;

/// The cache's list without its leading blank entry.
LookupList lumrSegWithoutBlank(const LookupList *list)
{
    LookupList items;
    // A null list, as passed when there is no cache, gives an empty list rather than a failure.
    if (!list)
        return items;
    items = *list;
    // Only the first entry is tested, and one made of spaces counts as blank too; a blank entry
    // further down stays.
    if (items.count() > 0 && items.text(0).trimmed().isEmpty())
        items.removeAt(0);
    return items;
}

/// The segments a value list shows, as picked entries carrying their segment number.
TabValues::OpComboList lumrSegValues(const TOpComboCheckList &list)
{
    TabValues::OpComboList values;
    // Mode 1 records that the entries were ticked in a check list, 0 that the control was in
    // another mode.
    values.mode = list.Mode() == TComboCheckMode::ccmCheckListComboBox ? 1 : 0;
    const LookupList &items = list.Items();
    for (const QString &text : TOpComboCheckList::ReadValueList(list.text())) {
        const qsizetype at = items.indexOf(text);
        // Text that matches no item is kept with segment number 0, which lumrSegText later reads
        // as "no known segment".
        values.entries.append({text, at >= 0 ? items.object(at) : 0});
    }
    return values;
}

/// The captions of the stored segments, found by number (an unknown number keeps its stored text).
QString lumrSegText(const TabValues::OpComboList &values, const TOpComboCheckList &list)
{
    QStringList texts;
    for (const auto &entry : values.entries) {
        // The number wins over the stored text: an entry saved as "12" with number 7 shows "15" if
        // item 7 is now captioned "15". An entry with number 0 is not looked up and shows its
        // text.
        const qsizetype at = entry.recNo != 0 ? list.Items().indexOfObject(entry.recNo) : -1;
        texts << (at >= 0 ? list.Items().text(at) : entry.text);
    }
    return TOpComboCheckList::WriteValueList(texts);
}

} // namespace

// Members are initialised in the order the header declares them, so each group box must stay
// declared before the controls that take it as their parent. Those Qt parents also own and delete
// the controls.
TfrL3ProfFilterLumrSeg::TfrL3ProfFilterLumrSeg(QWidget *parent)
    : TfrBaseL3Filter(parent), gbLumrSeg(new QGroupBox(this)), fbLumrSeg(new TFieldOpBox(gbLumrSeg)),
      lbLumrSegNo(new QLabel(gbLumrSeg)), cbLumrSegNo(new TOpComboCheckList(gbLumrSeg)),
      lbLumrSegName(new QLabel(gbLumrSeg)), cbLumrSegName(new TOpComboCheckList(gbLumrSeg)),
      gbMarkAs(new QGroupBox(this)), fbMarkAs(new TFieldOpBox(gbMarkAs)), lbMarkAsSegNum(new QLabel(gbMarkAs)),
      cbMarkAsSegNum(new TOpComboCheckList(gbMarkAs)), lbMarkAsSegName(new QLabel(gbMarkAs)),
      cbMarkAsSegName(new TOpComboCheckList(gbMarkAs))
{
    setObjectName(QStringLiteral("frL3ProfFilterLumrSeg"));
    SetFrameGroupNo(kLumrSegGroupBase);
    gbLumrSeg->setObjectName(QStringLiteral("gbLumrSeg"));
    gbLumrSeg->setTitle(QStringLiteral("Segment"));
    gbMarkAs->setObjectName(QStringLiteral("gbMarkAs"));
    gbMarkAs->setTitle(QStringLiteral("Market As"));
    fbLumrSeg->setObjectName(QStringLiteral("fbLumrSeg"));
    fbMarkAs->setObjectName(QStringLiteral("fbMarkAs"));
    // The four controls tagged here are the ones SaveToBuffer reads; the name lists get no tag
    // because their content follows from the numbers.
    SaveViewDatasetFuncs::SetControlTag(fbLumrSeg, 3);
    SaveViewDatasetFuncs::SetControlTag(fbMarkAs, 4);
    SaveViewDatasetFuncs::SetControlTag(cbLumrSegNo, 1);
    SaveViewDatasetFuncs::SetControlTag(cbMarkAsSegNum, 2);
    for (TFieldOpBox *op : {fbLumrSeg, fbMarkAs})
        op->SetDataKind(dkLinkNo3);

    ProfileFilterParts::NameSegmentationRows({lbLumrSegNo, lbLumrSegName, lbMarkAsSegNum, lbMarkAsSegName},
                                             {cbLumrSegNo, cbLumrSegName, cbMarkAsSegNum, cbMarkAsSegName});
    for (TOpComboCheckList *list : {cbLumrSegNo, cbLumrSegName, cbMarkAsSegNum, cbMarkAsSegName})
        list->SetStyle(TOpComboCheckStyle::occsListOnly);

    // Lays out one group: the operator stays at the top left at its own width, while the number
    // and name rows take the remaining space.
    const auto group = [](QGroupBox *box, TFieldOpBox *op, QLabel *numberLabel, TOpComboCheckList *number,
                          QLabel *nameLabel, TOpComboCheckList *name) {
        auto *form = new QFormLayout;
        form->addRow(numberLabel, number);
        form->addRow(nameLabel, name);
        auto *row = new QHBoxLayout(box);
        row->addWidget(op, 0, Qt::AlignTop);
        row->addLayout(form, 1);
    };
    group(gbLumrSeg, fbLumrSeg, lbLumrSegNo, cbLumrSegNo, lbLumrSegName, cbLumrSegName);
    group(gbMarkAs, fbMarkAs, lbMarkAsSegNum, cbMarkAsSegNum, lbMarkAsSegName, cbMarkAsSegName);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbLumrSeg);
    layout->addWidget(gbMarkAs);
    layout->addStretch(1);

    connect(fbLumrSeg, &QComboBox::currentIndexChanged, this, [this] { operatorChanged(); });
    connect(fbMarkAs, &QComboBox::currentIndexChanged, this, [this] { operatorChanged(); });
    // Each pair appears in both directions, so either list of a group can drive the other.
    for (const auto &pair : {std::pair{cbLumrSegNo, cbLumrSegName}, std::pair{cbLumrSegName, cbLumrSegNo},
                             std::pair{cbMarkAsSegNum, cbMarkAsSegName}, std::pair{cbMarkAsSegName, cbMarkAsSegNum}}) {
        auto *source = pair.first;
        auto *target = pair.second;
        connect(source, &QLineEdit::textChanged, this, [this, source, target] {
            // Writing the target fires its own textChanged. Without this test the change would be
            // copied back to the source, and lists filled by code would mark the filter as
            // changed.
            if (m_syncing)
                return;
            syncPair(source, target);
            MarkFilterChanged();
        });
    }
}

QString TfrL3ProfFilterLumrSeg::EditionName() const
{
    return PrivateLabelCaptions(GetPrivateLabelID(TLoginSecurity::MyPrivateLabelNo()));
}

void TfrL3ProfFilterLumrSeg::DoOnCreateFrame()
{
    SetFrameGroupNo(kLumrSegGroupBase);
    TfrBaseL3Filter::DoOnCreateFrame();
    const LoadingScope loading(*this);
    setGroupCaption();
    if (TKSCache *cache = Cache()) {
        const TdmPrivLabelSegCodesClient &codes = cache->dmPrivLabelSegCodes();
        fillLists(&codes.LumrSegNoItemList(), &codes.LumrSegItemList());
    } else {
        fillLists(nullptr, nullptr);
    }
    for (TFieldOpBox *op : {fbLumrSeg, fbMarkAs}) {
        // Blocking the signal keeps this reset from reaching operatorChanged, which would mark the
        // filter as changed by the user.
        const QSignalBlocker quiet(op);
        op->SetFieldOp(foNoOp);
    }
    UpdateValueBoxes();
    UpdateControlStates();
}

// Both groups offer the same segments. The number and name lists may be sorted differently, but an
// item must carry the same segment number in both or syncPair cannot pair them.
void TfrL3ProfFilterLumrSeg::fillLists(const LookupList *numbers, const LookupList *names)
{
    const LookupList numberItems = lumrSegWithoutBlank(numbers);
    const LookupList nameItems = lumrSegWithoutBlank(names);
    cbLumrSegNo->SetItems(numberItems);
    cbMarkAsSegNum->SetItems(numberItems);
    cbLumrSegName->SetItems(nameItems);
    cbMarkAsSegName->SetItems(nameItems);
}

void TfrL3ProfFilterLumrSeg::setGroupCaption()
{
    gbLumrSeg->setTitle(EditionName() + u' ' + LookupString(QStringLiteral("SEGMENT"), QStringLiteral("Segment")));
}

void TfrL3ProfFilterLumrSeg::Translate()
{
    LoadTranslations();
    // Comes after the translations are loaded so that the caption composed with the edition name
    // is the one that remains.
    setGroupCaption();
}

void TfrL3ProfFilterLumrSeg::ClearFrame()
{
    TfrBaseL3Filter::ClearFrame();
    const LoadingScope loading(*this);
    {
        // The four lists are emptied one by one; the flag stops each step from rewriting the
        // partner list.
        const QScopedValueRollback syncing(m_syncing, true);
        for (TOpComboCheckList *list : {cbLumrSegNo, cbLumrSegName, cbMarkAsSegNum, cbMarkAsSegName}) {
            list->SetItemIndex(0);
            list->clear();
        }
    }
    for (TFieldOpBox *op : {fbLumrSeg, fbMarkAs}) {
        const QSignalBlocker quiet(op);
        op->SetFieldOp(foNoOp);
    }
    UpdateValueBoxes();
    UpdateControlStates();
}

void TfrL3ProfFilterLumrSeg::UpdateValueBoxes()
{
    // Adapting a list to the operator may alter its text, which must not count as a user edit or
    // be copied to the partner.
    const QScopedValueRollback syncing(m_syncing, true);
    UpdateValueBoxForOp(fbLumrSeg, cbLumrSegNo);
    UpdateValueBoxForOp(fbLumrSeg, cbLumrSegName);
    UpdateValueBoxForOp(fbMarkAs, cbMarkAsSegNum);
    UpdateValueBoxForOp(fbMarkAs, cbMarkAsSegName);
}

void TfrL3ProfFilterLumrSeg::UpdateControlStates()
{
    SetReadOnlyByOp(fbLumrSeg, {cbLumrSegNo, cbLumrSegName});
    SetReadOnlyByOp(fbMarkAs, {cbMarkAsSegNum, cbMarkAsSegName});
    ClearInactiveValues();
}

void TfrL3ProfFilterLumrSeg::operatorChanged()
{
    // Reached only when an operator changes with its signals unblocked. The value boxes are
    // adapted first, then their read-only state is set.
    MarkFilterChanged();
    UpdateValueBoxes();
    UpdateControlStates();
}

void TfrL3ProfFilterLumrSeg::syncPair(TOpComboCheckList *source, TOpComboCheckList *target)
{
    // The rollback restores the previous value, not false, so the guard LoadFromBuffer holds
    // around its call survives this one.
    const QScopedValueRollback syncing(m_syncing, true);
    if (target->Style() == TOpComboCheckStyle::occsEditList) {
        const int at = source->ItemIndex();
        // A single choice is matched by segment number, not position: if source index 2 carries
        // segment 40 and the target has 40 at index 5, index 5 is selected. With nothing selected
        // in the source, the target is deselected.
        target->SetItemIndex(at >= 0 ? int(target->Items().indexOfObject(source->Items().object(at))) : -1);
        return;
    }
    const QStringList shown = TOpComboCheckList::ReadValueList(source->text());
    QStringList captions;
    const LookupList &from = source->Items();
    // Walking the items rather than the text puts the captions in list order: with items 10, 20,
    // 30 and the text "30,10", the target gets the caption of 10 and then that of 30. Text that is
    // not an item, or a segment the target lacks, adds nothing.
    for (qsizetype i = 0; i < from.count(); ++i) {
        if (!shown.contains(from.text(i)))
            continue;
        const qsizetype at = target->Items().indexOfObject(from.object(i));
        if (at >= 0)
            captions << target->Items().text(at);
    }
    target->setText(captions.join(u','));
}

void TfrL3ProfFilterLumrSeg::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    auto &tab = ProfFilterFrames::TabOf<TLumrSegTabBuffer2>(buffer, QStringLiteral("TLumrSegTabBuffer2"));
    tab.lumrSegOp = fbLumrSeg->GetFieldOp();
    // Read from the number list alone, which the syncing keeps in step with a choice made by name.
    tab.lumrSegNo = lumrSegValues(*cbLumrSegNo);
    tab.markAsSegOp = fbMarkAs->GetFieldOp();
    tab.markAsSegNum = lumrSegValues(*cbMarkAsSegNum);
}

void TfrL3ProfFilterLumrSeg::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    const LoadingScope loading(*this);
    const auto &tab = ProfFilterFrames::TabOf<TLumrSegTabBuffer2>(buffer, QStringLiteral("TLumrSegTabBuffer2"));
    // The order matters: the operator is set first, then both lists are adapted to it, since
    // syncPair depends on the target's style, then the numbers are filled, and the names come last
    // because they derive from the numbers.
    const auto load = [this](TFieldOpBox *op, TFieldOperation value, const TabValues::OpComboList &values,
                             TOpComboCheckList *number, TOpComboCheckList *name) {
        {
            const QSignalBlocker quiet(op);
            op->SetFieldOp(value);
        }
        const QScopedValueRollback syncing(m_syncing, true);
        UpdateValueBoxForOp(op, number);
        UpdateValueBoxForOp(op, name);
        // An operator such as "Is BLANK" takes no value, so stored entries are ignored and the
        // number list is left empty.
        number->setText(TakesNoValue(value) ? QString() : lumrSegText(values, *number));
        syncPair(number, name);
    };
    load(fbLumrSeg, tab.lumrSegOp, tab.lumrSegNo, cbLumrSegNo, cbLumrSegName);
    load(fbMarkAs, tab.markAsSegOp, tab.markAsSegNum, cbMarkAsSegNum, cbMarkAsSegName);
    UpdateValueBoxes();
    UpdateControlStates();
}
