/*
 * Edits one text column of the res card's main row in a plain text box. TfrResRemarksMemo does all
 * the loading, comparing and writing, and the two classes at the end only choose the column and
 * the box's object name. Text set by loading or clearing does not count as a change by the user.
 */
#include "features/rescards/ui/tfrresremarks.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrResRemarksMemo::TfrResRemarksMemo(const QString &column, const char *memoName, QWidget *parent)
    : TfrBaseRescard(parent)
    , m_column(column)
{
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QLatin1String(memoName));
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_memo);
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        if (!IsLoading())
            SetRecordChanged(true);
    });
}

void TfrResRemarksMemo::LoadFrameFromData()
{
    const LoadingScope loading(*this);
    TdmRescardClient *module = ResData();
    DataSet *row = module ? &module->GetMainQueryDataset() : nullptr;
    // Without a module or an active dataset the box is emptied, so no text from an earlier load
    // stays visible.
    m_memo->setPlainText(row && row->isActive() ? row->fieldByName(m_column).asString() : QString());
}

void TfrResRemarksMemo::WriteFrameToData()
{
    TdmRescardClient *module = ResData();
    if (!module || !module->GetMainQueryDataset().isActive())
        return;
    DataSet &row = module->GetMainQueryDataset();
    const QString text = m_memo->toPlainText();
    // Unchanged text returns here, so the row is not put into edit mode for nothing.
    if (row.fieldByName(m_column).asString() == text)
        return;
    // A row already being edited or inserted keeps its state and its other pending values. Nothing
    // is posted here, so the row is still open for editing afterwards.
    if (row.state() == DataSetState::Browse)
        row.edit();
    row.fieldByName(m_column).setAsString(text);
}

void TfrResRemarksMemo::SetControlsReadOnly(bool readOnly)
{
    m_memo->setReadOnly(readOnly);
}

void TfrResRemarksMemo::SetColors(const QColor &color)
{
    QPalette palette = m_memo->palette();
    // Base is the palette role a text box uses for its background.
    palette.setColor(QPalette::Base, color);
    m_memo->setPalette(palette);
}

void TfrResRemarksMemo::ClearFrame()
{
    const LoadingScope loading(*this);
    m_memo->clear();
}

TfrResAgentRem::TfrResAgentRem(QWidget *parent)
    : TfrResRemarksMemo(RescardsTables::RescardCols::AGENTREMARKS, "mmTripNotes", parent)
{
    setObjectName(QStringLiteral("frResAgentRem"));
    // Another name for the box the base class made, not a second widget.
    mmTripNotes = Memo();
}

TfrResClientFeedback::TfrResClientFeedback(QWidget *parent)
    : TfrResRemarksMemo(RescardsTables::RescardCols::CLIENTFEEDBACK, "mmClientRemarks", parent)
{
    setObjectName(QStringLiteral("frResClientFeedback"));
    mmClientRemarks = Memo();
}
