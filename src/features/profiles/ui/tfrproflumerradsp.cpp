/*
 * Shows a profile's two segments, one as read-only text and one chosen through a pair of combo
 * boxes, and writes the chosen one back to the profile's dataset. Both combos are filled from the
 * same catalogue, with the segment number as item data, and each change in one is mirrored into
 * the other. DoOnCreateFrame empties the controls, and LoadFrameFromData or the first focus on a
 * combo fills the lists again. Row 0 stands for no choice throughout, so only rows above 0 get a
 * description or are stored. The loading state and m_syncing keep changes made by code from
 * counting as the user's edits.
 */
#include "features/profiles/ui/tfrproflumerradsp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/reference/client/tdmprivlabelsegcodesclient.h"
#include "features/reference/client/tprivatelabelid.h"
#include "features/security/client/tloginsecurity.h"
#include "util/lookupstring.h"

#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

QPlainTextEdit *readOnlyMemo(QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    return memo;
}

} // namespace

TfrProfLumerraDSP::TfrProfLumerraDSP(QWidget *parent)
    : TfrBaseProfileDSP(parent)
{
    setObjectName(QStringLiteral("frProfLumerraDSP"));
    gbReadOnly = new QGroupBox(this);
    lbReadOnlySegNo = new QLabel(gbReadOnly);
    lbReadOnlySegName = new QLabel(gbReadOnly);
    mmReadOnlyDesc = readOnlyMemo(gbReadOnly);
    GroupBox1 = new QGroupBox(LookupString(QStringLiteral("MARKETAS"), QStringLiteral("Market As")), this);
    cbSegNum = new QComboBox(GroupBox1);
    cbSegNum->setObjectName(QStringLiteral("cbSegNum"));
    cbMarkAsSegName = new QComboBox(GroupBox1);
    cbMarkAsSegName->setObjectName(QStringLiteral("cbMarkAsSegName"));
    mmMarkAsDesc = readOnlyMemo(GroupBox1);

    const QString number = LookupString(QStringLiteral("SEGMENTNUMBER"), QStringLiteral("Segment Number:"));
    const QString name = LookupString(QStringLiteral("SEGMENTNAME"), QStringLiteral("Segment Name:"));
    const QString desc = LookupString(QStringLiteral("SEGMENTDESCRIPTION"), QStringLiteral("Segment Description:"));
    auto *partner = new QFormLayout(gbReadOnly);
    partner->addRow(number, lbReadOnlySegNo);
    partner->addRow(name, lbReadOnlySegName);
    partner->addRow(desc, mmReadOnlyDesc);
    auto *marketAs = new QFormLayout(GroupBox1);
    marketAs->addRow(number, cbSegNum);
    marketAs->addRow(name, cbMarkAsSegName);
    marketAs->addRow(desc, mmMarkAsDesc);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbReadOnly);
    layout->addWidget(GroupBox1);

    // These signals also fire when code changes the selection, which is why the handlers check
    // IsLoading() and m_syncing and the filling code blocks signals.
    connect(cbSegNum, &QComboBox::currentIndexChanged, this, [this] { cbSegNumChange(); });
    connect(cbMarkAsSegName, &QComboBox::currentIndexChanged, this, [this] { cbMarkAsSegNameChange(); });
    // The filter sees the combos gain focus, so empty lists can be filled just before the user
    // opens them.
    cbSegNum->installEventFilter(this);
    cbMarkAsSegName->installEventFilter(this);
}

void TfrProfLumerraDSP::DoOnCreateFrame(QWidget *sender)
{
    TfrBaseProfileDSP::DoOnCreateFrame(sender);
    // Clearing the combos below changes their current index; while loading, the handlers return
    // early and the record is not marked as changed.
    const LoadingScope loading(*this);
    lbReadOnlySegNo->clear();
    lbReadOnlySegName->clear();
    mmReadOnlyDesc->clear();
    mmMarkAsDesc->clear();
    cbSegNum->clear();
    cbMarkAsSegName->clear();
    gbReadOnly->setTitle(PrivateLabelCaptions(GetPrivateLabelID(TLoginSecurity::MyPrivateLabelNo())) + u' '
                         + LookupString(QStringLiteral("SEGMENT"), QStringLiteral("Segment")));
}

// Fills both combos from the catalogue without signals. They are emptied first, so without a
// catalogue they stay empty and the next load or focus tries again. Other methods use a row of one
// list in the other, so both lists must give the segments in the same order.
void TfrProfLumerraDSP::fillLists()
{
    const QSignalBlocker quietNumbers(cbSegNum);
    const QSignalBlocker quietNames(cbMarkAsSegName);
    cbSegNum->clear();
    cbMarkAsSegName->clear();
    if (!m_codes)
        return;
    for (const auto &item : m_codes->LumrSegNoItemList())
        cbSegNum->addItem(item.text, item.object);
    for (const auto &item : m_codes->LumrSegItemList())
        cbMarkAsSegName->addItem(item.text, item.object);
}

QString TfrProfLumerraDSP::description(qint64 segNo) const
{
    return m_codes ? m_codes->GetSegmentDescription(int(segNo)) : QString();
}

void TfrProfLumerraDSP::LoadFrameFromData()
{
    const LoadingScope loading(*this);
    const QSignalBlocker quietNumbers(cbSegNum);
    const QSignalBlocker quietNames(cbMarkAsSegName);
    // Lists that are already filled are kept, so loading another profile does not read the
    // catalogue again.
    if (cbSegNum->count() == 0 || cbMarkAsSegName->count() == 0)
        fillLists();
    TdmProfileClient *profile = ProfileData();
    if (!profile)
        return;
    DataSet &main = profile->GetMainQueryDataset();
    const Field &partner = main.fieldByName(ProfilesTables::ProfileCols::Seg_LinkNo1);
    if (!partner.isNull()) {
        const qint64 segNo = partner.asLargeInt();
        // The row found by number is used for the name as well. A segment that is not in the
        // catalogue gives -1, and all three fields are shown blank although the dataset field has
        // a value.
        const int index = cbSegNum->findData(segNo);
        lbReadOnlySegNo->setText(index >= 0 ? cbSegNum->itemText(index) : QString());
        lbReadOnlySegName->setText(index >= 0 ? cbMarkAsSegName->itemText(index) : QString());
        mmReadOnlyDesc->setPlainText(index >= 0 ? description(segNo) : QString());
    } else {
        lbReadOnlySegNo->clear();
        lbReadOnlySegName->clear();
        mmReadOnlyDesc->clear();
    }
    const Field &marketAs = main.fieldByName(ProfilesTables::ProfileCols::Seg_LinkNo2);
    if (!marketAs.isNull()) {
        selectSegment(marketAs.asLargeInt());
        showMarkAsDescription();
    } else {
        // No stored segment selects row 0, the row for no choice, or -1 when the list is empty.
        const int first = cbSegNum->count() > 0 ? 0 : -1;
        cbSegNum->setCurrentIndex(first);
        cbMarkAsSegName->setCurrentIndex(cbMarkAsSegName->count() > 0 ? 0 : -1);
        mmMarkAsDesc->clear();
    }
}

void TfrProfLumerraDSP::selectSegment(qint64 segNo)
{
    // A number that is not in the catalogue gives -1 in both combos, which WriteFrameToData
    // handles like no choice.
    cbSegNum->setCurrentIndex(cbSegNum->findData(segNo));
    cbMarkAsSegName->setCurrentIndex(cbMarkAsSegName->findData(segNo));
}

void TfrProfLumerraDSP::showMarkAsDescription()
{
    const int index = cbSegNum->currentIndex();
    // Rows 0 and -1 both mean no choice and leave the description empty.
    mmMarkAsDesc->setPlainText(index > 0 ? description(cbSegNum->itemData(index).toLongLong()) : QString());
}

void TfrProfLumerraDSP::WriteFrameToData()
{
    TdmProfileClient *profile = ProfileData();
    if (!profile)
        return;
    DataSet &main = profile->GetMainQueryDataset();
    // Only a browsing dataset is switched to edit; one already in edit or insert state is written
    // to as it is.
    if (main.state() == DataSetState::Browse)
        main.edit();
    Field &segment = main.fieldByName(ProfilesTables::ProfileCols::Seg_LinkNo2);
    Field &edition = main.fieldByName(ProfilesTables::ProfileCols::PrivLabel_LinkNo2);
    // Segment and edition are set or cleared together, so one is never stored without the other.
    // Row 3 in both combos stores that row's number with the login's edition; row 0 or -1 in
    // either one clears both fields.
    if (cbSegNum->currentIndex() > 0 && cbMarkAsSegName->currentIndex() > 0) {
        edition.setAsLargeInt(TLoginSecurity::MyPrivateLabelNo());
        segment.setAsLargeInt(cbSegNum->currentData().toLongLong());
    } else {
        edition.clear();
        segment.clear();
    }
}

void TfrProfLumerraDSP::cbSegNumChange()
{
    if (IsLoading() || m_syncing)
        return;
    // Setting the other combo fires its change handler, which returns at once because of this
    // flag. Choosing number row 2 thus selects the matching name, and the description and the
    // changed mark are handled once, here.
    m_syncing = true;
    cbMarkAsSegName->setCurrentIndex(cbMarkAsSegName->findData(cbSegNum->currentData()));
    m_syncing = false;
    showMarkAsDescription();
    SetRecordChanged(true);
}

void TfrProfLumerraDSP::cbMarkAsSegNameChange()
{
    if (IsLoading() || m_syncing)
        return;
    m_syncing = true;
    // The number is selected by row, not by segment number, so this depends on fillLists having
    // filled both lists in the same order.
    cbSegNum->setCurrentIndex(cbMarkAsSegName->currentIndex());
    m_syncing = false;
    showMarkAsDescription();
    SetRecordChanged(true);
}

void TfrProfLumerraDSP::cbSegEnter()
{
    if (cbSegNum->count() == 0 || cbMarkAsSegName->count() == 0)
        fillLists();
}

bool TfrProfLumerraDSP::eventFilter(QObject *watched, QEvent *event)
{
    // The lists are filled on the way, and the event still goes on to the base so the combo
    // receives its focus normally.
    if ((watched == cbSegNum || watched == cbMarkAsSegName) && event->type() == QEvent::FocusIn)
        cbSegEnter();
    return TfrBaseProfileDSP::eventFilter(watched, event);
}

void TfrProfLumerraDSP::SetControlsReadOnly(bool readOnly)
{
    TfrBaseProfileDSP::SetControlsReadOnly(readOnly);
    // Only the combos need switching, since the two memos are made read-only when they are
    // created.
    cbSegNum->setEnabled(!readOnly);
    cbMarkAsSegName->setEnabled(!readOnly);
}

void TfrProfLumerraDSP::SetColors(const QColor &color)
{
    TfrBaseProfileDSP::SetColors(color);
    for (QComboBox *combo : {cbSegNum, cbMarkAsSegName}) {
        QPalette palette = combo->palette();
        palette.setColor(QPalette::Base, color);
        combo->setPalette(palette);
    }
}
