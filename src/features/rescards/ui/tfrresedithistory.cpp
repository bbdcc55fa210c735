/*
 * Shows the change-log rows of one res card and prints that list. The log client is built on first
 * need from the window's context, and the refresh, the dataset lookup and the column texts all go
 * through it. Creating the frame fills the list; destroying it detaches the list before the client
 * goes. Layout, filling and printing are left to the EditHistoryList and EditHistoryTexts helpers.
 */
#include "features/rescards/ui/tfrresedithistory.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/reference/client/tdmchangelogclient.h"
#include "features/rescards/ui/edithistorylist.h"
#include "features/rescards/ui/tfmrescard.h"
#include "ui/cdslistview.h"
#include "ui/currentviewreport.h"
#include "util/ksenvironment.h"

#include <QPushButton>

namespace {

const QString ChangeLogTable = QStringLiteral("RESCARD");

} // namespace

TfrResEditHistory::TfrResEditHistory(QWidget *parent)
    : TfrRescardListView(parent)
    , m_texts([this]() -> TdmSelectProfileClient * {
        // The form is looked up when the texts ask for it, not captured here; without a form the
        // answer is null.
        TfmRescard *form = RescardForm();
        return form ? form->Context().selectProfile : nullptr;
    })
{
    setObjectName(QStringLiteral("frResEditHistory"));
    btnPrintHistory = EditHistoryList::LayOut(*this);
    connect(btnPrintHistory, &QPushButton::clicked, this, &TfrResEditHistory::btnPrintHistoryClick);
}

TfrResEditHistory::~TfrResEditHistory() = default;

// Creates the client once and keeps it. With no window or no connection it returns null and stores
// nothing, so a later call tries again; callers have to cope with null.
TdmChangeLogClient *TfrResEditHistory::changeLog()
{
    if (!m_changeLog) {
        TfmRescard *form = RescardForm();
        if (!form || !form->Context().connection)
            return nullptr;
        m_changeLog = CreateClientDM<TdmChangeLogClient>(form->Context().connection);
    }
    return m_changeLog.get();
}

void TfrResEditHistory::DoOnCreateFrame(QWidget *sender)
{
    TfrRescardListView::DoOnCreateFrame(sender);
    btnPrintHistory->setEnabled(CurrentViewReportOpener::Instance() != nullptr);
    Refresh();
}

void TfrResEditHistory::Refresh()
{
    EditHistoryList::Show(*this, changeLog(), ChangeLogTable, RescardNo());
}

void TfrResEditHistory::DoOnDestroyFrame()
{
    TfrRescardListView::DoOnDestroyFrame();
    // The list lets go of the dataset first, because that dataset is reached through the client
    // destroyed by the reset below.
    listview->SetDataset(nullptr);
    m_changeLog.reset();
}

DataSet *TfrResEditHistory::GetDataSet()
{
    TdmChangeLogClient *module = changeLog();
    return module ? &module->GetMainQueryDataset() : nullptr;
}

void TfrResEditHistory::GetColumnsRegKey(QString &key)
{
    TfmRescard *form = RescardForm();
    key = form && form->Context().environment ? form->Context().environment->GetRESEDITHISTGRIDREGKEY() : QString();
}

void TfrResEditHistory::GetDefaultSortField(QString &fieldName)
{
    fieldName = QStringLiteral("TIME_STAMP");
}

void TfrResEditHistory::GetFieldText(int columnIndex, QString &text)
{
    if (std::optional<QString> readable = m_texts.ColumnText(GetDataSet(), listview, columnIndex))
        text = *readable;
    else
        TfrRescardListView::GetFieldText(columnIndex, text);
}

void TfrResEditHistory::btnPrintHistoryClick()
{
    EditHistoryTexts::PrintList(this, listview, tr("Res Card Edit History Report"));
}
