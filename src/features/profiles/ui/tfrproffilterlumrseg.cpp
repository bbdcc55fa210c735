/*
 * Runs a filter tab with two pairs of combo boxes, where each pair shows one segment by number and
 * by name. The item data of the entries is the shared key: a choice in one combo is carried to its
 * partner by looking that key up. DoOnCreateFrame has to fill the lists before a buffer or a saved
 * view is loaded, because loading can only pick among entries that exist. The number combo
 * supplies what is stored and is what loading restores; the name combo is then derived from it
 * through syncPair.
 */
#include "features/profiles/ui/tfrproffilterlumrseg.h"

#include "features/profiles/model/lumrsegtabbuffer.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/ui/proffilterframes.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "features/profiles/ui/profilefilterparts.h"
#include "features/reference/client/tdmprivlabelsegcodesclient.h"
#include "features/reference/client/tprivatelabelid.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include "data/dataset/dataset.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The group number plus one of these tags forms the control id of a saved row, so changing a tag
// would cut the tab off from rows stored under the old id.
constexpr int kLumrSegTag = 1;
constexpr int kMarkAsTag = 2;

// Gives the key of the current entry, or -1 when nothing is selected. Item data that does not
// convert to a number reads as 0, so 0 is no sign of an empty combo.
qint64 selectedId(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->currentData().toLongLong() : -1;
}

void selectId(QComboBox *combo, qint64 id)
{
    // Blocked, because a selection made by code would otherwise run pairChanged and count as a
    // change by the user.
    const QSignalBlocker quiet(combo);
    // findData returns -1 for an id that is not in the list, which clears the combo instead of
    // leaving the former choice standing.
    combo->setCurrentIndex(combo->findData(id));
}


} // namespace

// Members are initialised in the order the header declares them, so each group box must stay
// declared ahead of the labels and combos that take it as their parent.
TfrProfFilterLumrSeg::TfrProfFilterLumrSeg(QWidget *parent)
    : TfrBaseFilter(parent), gbLumrSeg(new QGroupBox(this)), lbLumrSegNo(new QLabel(gbLumrSeg)),
      cbLumrSegNo(new QComboBox(gbLumrSeg)), lbLumrSegName(new QLabel(gbLumrSeg)),
      cbLumrSegName(new QComboBox(gbLumrSeg)), gbMarkAs(new QGroupBox(this)), lbMarkAsSegNum(new QLabel(gbMarkAs)),
      cbMarkAsSegNum(new QComboBox(gbMarkAs)), lbMarkAsSegName(new QLabel(gbMarkAs)),
      cbMarkAsSegName(new QComboBox(gbMarkAs))
{
    setObjectName(QStringLiteral("frProfFilterLumrSeg"));
    SetFrameGroupNo(9000);
    gbLumrSeg->setObjectName(QStringLiteral("gbLumrSeg"));
    gbMarkAs->setObjectName(QStringLiteral("gbMarkAs"));
    gbLumrSeg->setTitle(QStringLiteral("Segment"));
    gbMarkAs->setTitle(QStringLiteral("Market As"));
    ProfileFilterParts::NameSegmentationRows({lbLumrSegNo, lbLumrSegName, lbMarkAsSegNum, lbMarkAsSegName},
                                             {cbLumrSegNo, cbLumrSegName, cbMarkAsSegNum, cbMarkAsSegName});
    for (QComboBox *combo : {cbLumrSegNo, cbLumrSegName, cbMarkAsSegNum, cbMarkAsSegName})
        combo->setEditable(false);
    SaveViewDatasetFuncs::SetControlTag(cbLumrSegNo, kLumrSegTag);
    SaveViewDatasetFuncs::SetControlTag(cbMarkAsSegNum, kMarkAsTag);

    auto *own = new QFormLayout(gbLumrSeg);
    own->addRow(lbLumrSegNo, cbLumrSegNo);
    own->addRow(lbLumrSegName, cbLumrSegName);
    auto *markAs = new QFormLayout(gbMarkAs);
    markAs->addRow(lbMarkAsSegNum, cbMarkAsSegNum);
    markAs->addRow(lbMarkAsSegName, cbMarkAsSegName);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbLumrSeg);
    layout->addWidget(gbMarkAs);
    layout->addStretch(1);

    // Either combo of a pair may lead: the one that changed is passed first and the one that has
    // to follow second.
    connect(cbLumrSegNo, &QComboBox::currentIndexChanged, this, [this] { pairChanged(cbLumrSegNo, cbLumrSegName); });
    connect(cbLumrSegName, &QComboBox::currentIndexChanged, this, [this] { pairChanged(cbLumrSegName, cbLumrSegNo); });
    connect(cbMarkAsSegNum, &QComboBox::currentIndexChanged, this,
            [this] { pairChanged(cbMarkAsSegNum, cbMarkAsSegName); });
    connect(cbMarkAsSegName, &QComboBox::currentIndexChanged, this,
            [this] { pairChanged(cbMarkAsSegName, cbMarkAsSegNum); });
}

// Looked up from the login's private label number at each call, so captions built later follow the
// login of that moment.
QString TfrProfFilterLumrSeg::EditionName() const
{
    return PrivateLabelCaptions(GetPrivateLabelID(TLoginSecurity::MyPrivateLabelNo()));
}

void TfrProfFilterLumrSeg::DoOnCreateFrame()
{
    TfrBaseFilter::DoOnCreateFrame();
    SetFrameGroupNo(9000);
    // Held until the method ends, so that filling and resetting the combos counts as loading and
    // not as input.
    const LoadingScope loading(*this);
    if (TKSCache *cache = Cache()) {
        const TdmPrivLabelSegCodesClient &codes = cache->dmPrivLabelSegCodes();
        fillLists(&codes.LumrSegNoItemList(), &codes.LumrSegItemList());
    } else {
        fillLists(nullptr, nullptr);
    }
    setGroupCaption();
}

// Both number combos get the one list and both name combos the other, with item.object as the data
// that ties a number to its name. A null list leaves its combos empty. The closing ClearFrame is
// needed because clear() has dropped the old selections.
void TfrProfFilterLumrSeg::fillLists(const LookupList *numbers, const LookupList *names)
{
    for (auto [combo, list] : {std::pair{cbLumrSegNo, numbers}, std::pair{cbMarkAsSegNum, numbers},
                               std::pair{cbLumrSegName, names}, std::pair{cbMarkAsSegName, names}}) {
        const QSignalBlocker quiet(combo);
        combo->clear();
        if (list)
            for (const LookupList::Item &item : *list)
                combo->addItem(item.text, item.object);
    }
    ClearFrame();
}

void TfrProfFilterLumrSeg::setGroupCaption()
{
    gbLumrSeg->setTitle(EditionName() + u' ' + LookupString(QStringLiteral("SEGMENT"), QStringLiteral("Segment")));
}

void TfrProfFilterLumrSeg::Translate()
{
    LoadTranslations();
    // The group title is composed at run time, so it is set again once the translated texts are
    // in.
    setGroupCaption();
}

void TfrProfFilterLumrSeg::ClearFrame()
{
    TfrBaseFilter::ClearFrame();
    for (QComboBox *number : {cbLumrSegNo, cbMarkAsSegNum}) {
        const QSignalBlocker quiet(number);
        // Index 0 is the resting state of a filled list, and addPairLines treats it as no choice.
        // An empty list can only take -1.
        number->setCurrentIndex(number->count() > 0 ? 0 : -1);
    }
    syncPair(cbLumrSegNo, cbLumrSegName);
    syncPair(cbMarkAsSegNum, cbMarkAsSegName);
}

void TfrProfFilterLumrSeg::syncPair(QComboBox *from, QComboBox *to)
{
    // Handled apart, since selectedId would give -1 here and findData would then search for an
    // entry with that key.
    if (from->currentIndex() < 0) {
        const QSignalBlocker quiet(to);
        to->setCurrentIndex(-1);
        return;
    }
    selectId(to, selectedId(from));
}

// syncPair changes the partner with its signals blocked, so the partner does not call back here
// and one pick marks the filter changed once.
void TfrProfFilterLumrSeg::pairChanged(QComboBox *from, QComboBox *to)
{
    syncPair(from, to);
    MarkFilterChanged();
}

void TfrProfFilterLumrSeg::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    TLumrSegTabBuffer2 &tab = ProfFilterFrames::TabOf<TLumrSegTabBuffer2>(buffer, QStringLiteral("TLumrSegTabBuffer2"));
    const auto save = [](QComboBox *number, QComboBox *name, TabValues::OpComboList &list, TFieldOperation &op) {
        // A pair without a segment leaves no criterion behind, also none the buffer held before.
        list.clear();
        op = foNoOp;
        // Both texts must be empty for the pair to count as unset; a text in just one of them
        // still stores a criterion.
        if (number->currentText().isEmpty() && name->currentText().isEmpty())
            return;
        // The entry holds the number's text and its key. A combo showing "12" with data 12 is
        // stored as {"12", 12} together with foEqual.
        list.entries.append({number->currentText(), selectedId(number)});
        op = foEqual;
    };
    save(cbLumrSegNo, cbLumrSegName, tab.lumrSegNo, tab.lumrSegOp);
    save(cbMarkAsSegNum, cbMarkAsSegName, tab.markAsSegNum, tab.markAsSegOp);
}

void TfrProfFilterLumrSeg::LoadFromBuffer(TManagerQueryBuffer &buffer)
{
    const LoadingScope loading(*this);
    TLumrSegTabBuffer2 &tab = ProfFilterFrames::TabOf<TLumrSegTabBuffer2>(buffer, QStringLiteral("TLumrSegTabBuffer2"));
    const auto load = [this](const TabValues::OpComboList &list, QComboBox *number, QComboBox *name) {
        // Only the text of the first entry is used, not its stored key. Without an entry the
        // search is for an empty text, which finds a blank item if the list has one and otherwise
        // yields -1.
        const QString text = list.entries.isEmpty() ? QString() : list.entries.first().text;
        {
            const QSignalBlocker quiet(number);
            // MatchFixedString compares the whole text without regard to case, so "12" does not
            // select "120".
            number->setCurrentIndex(number->findText(text, Qt::MatchFixedString));
        }
        syncPair(number, name);
    };
    load(tab.lumrSegNo, cbLumrSegNo, cbLumrSegName);
    load(tab.markAsSegNum, cbMarkAsSegNum, cbMarkAsSegName);
}

void TfrProfFilterLumrSeg::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo)
{
    for (QComboBox *number : {cbLumrSegNo, cbMarkAsSegNum}) {
        if (number->currentIndex() < 0)
            continue;
        const qint64 id = selectedId(number);
        // An entry with a negative key writes no row, just like a combo without a selection. The
        // key travels as a double, which holds whole numbers exactly up to 2^53.
        if (id >= 0)
            SaveViewDatasetFuncs::WriteViewControlNumber(controls, number->objectName().toUpper(), dialogLinkNo,
                                                         FrameGroupNo() + SaveViewDatasetFuncs::ControlTag(number),
                                                         double(id));
    }
}

void TfrProfFilterLumrSeg::ReadControlsFromDataSet(DataSet &controls)
{
    ReadControlRows(controls, [&](int tag) {
        // A tag that belongs to neither number combo gives nullptr, and the row is passed over.
        QComboBox *number = tag == kLumrSegTag ? cbLumrSegNo : tag == kMarkAsTag ? cbMarkAsSegNum : nullptr;
        if (!number)
            return;
        QComboBox *name = number == cbLumrSegNo ? cbLumrSegName : cbMarkAsSegName;
        if (!SaveViewDatasetFuncs::MatchViewControl(controls, number->objectName().toUpper(), FrameGroupNo() + tag))
            return;
        // A segment the edition no longer has leaves both combos without a choice.
        selectId(number, SaveViewDatasetFuncs::NumericValue(controls));
        syncPair(number, name);
    });
}

void TfrProfFilterLumrSeg::addPairLines(QStringList &lines, QGroupBox *group, QLabel *numberLabel, QComboBox *number,
                                        QLabel *nameLabel, QComboBox *name) const
{
    // Covers -1, nothing selected, as well as 0, the position ClearFrame returns to, so an
    // untouched pair adds no lines, not even its group title.
    if (number->currentIndex() <= 0)
        return;
    lines << group->title();
    lines << QStringLiteral("    ") + numberLabel->text() + u' ' + number->currentText();
    lines << QStringLiteral("    ") + nameLabel->text() + u' ' + name->currentText();
}

void TfrProfFilterLumrSeg::FiltersToStrings(QStringList &lines)
{
    // Marks where this tab's lines begin, as the caller's list may already hold lines of other
    // tabs.
    const qsizetype start = lines.size();
    addPairLines(lines, gbLumrSeg, lbLumrSegNo, cbLumrSegNo, lbLumrSegName, cbLumrSegName);
    addPairLines(lines, gbMarkAs, lbMarkAsSegNum, cbMarkAsSegNum, lbMarkAsSegName, cbMarkAsSegName);
    ProfFilterFrames::FrameLines(
        lines, start,
        EditionName() + u' ' + LookupString(QStringLiteral("SEGMENTATIONTEXT"), QStringLiteral("Segmentation")));
}
