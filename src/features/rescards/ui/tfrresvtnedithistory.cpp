/*
 * Shows the change-log rows of one reservation and prints the list. The change-log module is
 * created on first use from the window's connection, serves as the source of the rows and is
 * released when the frame is destroyed. Cell texts are first offered to m_texts, with the base
 * class as fallback.
 */
#include "features/rescards/ui/tfrresvtnedithistory.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/reference/client/tdmchangelogclient.h"
#include "features/rescards/ui/edithistorylist.h"
#include "features/rescards/ui/tfmreservation.h"
#include "ui/cdslistview.h"
#include "ui/currentviewreport.h"
#include "util/ksenvironment.h"

#include <QPushButton>

namespace {

const QString ChangeLogTable = QStringLiteral("RESCARDRESERVATION");

} // namespace

TfrResvtnEditHistory::TfrResvtnEditHistory(QWidget *parent)
    : TfrReservationListView(parent)
    , m_texts([this]() -> TdmSelectProfileClient * {
        // The window is looked up each time the function is called, not once at construction, so
        // the frame may be built before its window can be found.
        TfmReservation *form = ReservationForm();
        return form ? form->Context().selectProfile : nullptr;
    })
{
    setObjectName(QStringLiteral("frResvtnEditHistory"));
    btnPrintHistory = EditHistoryList::LayOut(*this);
    connect(btnPrintHistory, &QPushButton::clicked, this, [this] { btnPrintHistoryClick(); });
}

TfrResvtnEditHistory::~TfrResvtnEditHistory() = default;

// Without a window or connection the result is null and nothing is remembered, so a later call
// tries again.
TdmChangeLogClient *TfrResvtnEditHistory::changeLog()
{
    if (!m_changeLog) {
        TfmReservation *form = ReservationForm();
        if (!form || !form->Context().connection)
            return nullptr;
        m_changeLog = CreateClientDM<TdmChangeLogClient>(form->Context().connection);
    }
    return m_changeLog.get();
}

void TfrResvtnEditHistory::DoOnCreateFrame(QWidget *sender)
{
    TfrReservationListView::DoOnCreateFrame(sender);
    btnPrintHistory->setEnabled(CurrentViewReportOpener::Instance() != nullptr);
    EditHistoryList::Show(*this, changeLog(), ChangeLogTable, ReservationNo());
}

void TfrResvtnEditHistory::DoOnDestroyFrame()
{
    TfrReservationListView::DoOnDestroyFrame();
    // The list lets go of the dataset first, because the dataset belongs to the module destroyed
    // on the next line.
    listview->SetDataset(nullptr);
    m_changeLog.reset();
}

// May create the change-log module as a side effect, as it goes through changeLog().
DataSet *TfrResvtnEditHistory::GetDataSet()
{
    TdmChangeLogClient *module = changeLog();
    return module ? &module->GetMainQueryDataset() : nullptr;
}

void TfrResvtnEditHistory::GetColumnsRegKey(QString &key)
{
    TfmReservation *form = ReservationForm();
    key = form && form->Context().environment ? form->Context().environment->GetRESEDITHISTGRIDREGKEY() : QString();
}

void TfrResvtnEditHistory::GetDefaultSortField(QString &fieldName)
{
    fieldName = QStringLiteral("TIME_STAMP");
}

void TfrResvtnEditHistory::GetFieldText(int columnIndex, QString &text)
{
    // An empty optional means there is no readable form for this column; an empty string is still
    // a result and is shown as such.
    if (std::optional<QString> readable = m_texts.ColumnText(GetDataSet(), listview, columnIndex))
        text = *readable;
    else
        TfrReservationListView::GetFieldText(columnIndex, text);
}

void TfrResvtnEditHistory::PrintEditHistory()
{
    EditHistoryTexts::PrintList(this, listview, tr("Reservation Edit History Report"));
}
