/*
 * Moves one remark column of the reservation row into a memo and back; the two concrete tabs
 * differ only in names and column. The text as loaded is remembered, so that a save writes only
 * what the user changed.
 */
#include "features/rescards/ui/tfrresvtnremarks.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace RescardReservationCols = RescardsTables::RescardReservationCols;

ReservationRemarksFrame::ReservationRemarksFrame(const char *frameName, const char *memoName, ColumnName column,
                                                 QWidget *parent)
    : TfrBaseReservation(parent)
    , m_column(column)
{
    setObjectName(QLatin1String(frameName));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QLatin1String(memoName));
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(m_memo);
    // textChanged also fires when a load fills the memo, hence the loading check.
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        if (!IsLoading())
            SetRecordChanged(true);
    });
}

void ReservationRemarksFrame::LoadFrameFromData()
{
    TdmRescardClient *module = ResData();
    if (!module)
        return;
    const LoadingScope loading(*this);
    QString text = module->cdsResvtn().fieldByName(m_column).asString();
    // Line breaks become "\n" for the memo, so "a\r\nb" is shown as two lines.
    m_memo->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Taken back from the memo, not from the field, so that the converted line breaks do not look
    // like an edit when saving.
    m_loadedText = m_memo->toPlainText();
}

void ReservationRemarksFrame::WriteFrameToData()
{
    TdmRescardClient *module = ResData();
    if (!module)
        return;
    Field &field = module->cdsResvtn().fieldByName(m_column);
    const QString text = m_memo->toPlainText();
    // An untouched remark keeps its stored form (and an empty one stays null).
    if (text == m_loadedText)
        return;
    field.setAsString(text);
}

TfrResvtnItinInvRem::TfrResvtnItinInvRem(QWidget *parent)
    : ReservationRemarksFrame("frResvtnItinInvRem", "mmItinInvoiceRem", RescardReservationCols::INVOICEREMARKS, parent)
{
    // Gives the memo built by the base constructor its tab-specific name.
    mmItinInvoiceRem = memo();
}

TfrResvtnAgentRem::TfrResvtnAgentRem(QWidget *parent)
    : ReservationRemarksFrame("frResvtnAgentRem", "mmAgentRem", RescardReservationCols::AGENTREMARKS, parent)
{
    mmAgentRem = memo();
}
