#include "features/rescards/ui/tfrresedithistory.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/reference/client/tdmchangelogclient.h"
#include "features/rescards/ui/tfmrescard.h"
#include "ui/cdslistview.h"
#include "ui/currentviewreport.h"
#include "util/ksenvironment.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString ChangeLogTable = QStringLiteral("RESCARD");

} // namespace

TfrResEditHistory::TfrResEditHistory(QWidget *parent)
    : TfrRescardListView(parent)
    , m_texts([this]() -> TdmSelectProfileClient * {
        TfmRescard *form = RescardForm();
        return form ? form->Context().selectProfile : nullptr;
    })
{
    setObjectName(QStringLiteral("frResEditHistory"));
    btnPrintHistory = new QPushButton(tr("Print Edit History"), pnlListViewRight);
    btnPrintHistory->setObjectName(QStringLiteral("btnPrintHistory"));
    btnPrintHistory->setAutoDefault(false);
    static_cast<QVBoxLayout *>(pnlListViewRight->layout())->insertWidget(0, btnPrintHistory);
    btnUp->hide();
    btnDown->hide();
    pnlListViewRight->show();
    for (QAction *item : {miAdd, miModify, miDelete})
        item->setVisible(false);

    const struct
    {
        const char *caption;
        const char *field;
        int width;
    } columns[] = {
        {QT_TR_NOOP("User ID"), "USERID", 124},      {QT_TR_NOOP("Date/Time"), "TIME_STAMP", 208},
        {QT_TR_NOOP("Field Name"), "FIELDNAME", 124}, {QT_TR_NOOP("Action"), "LOGACTION", 124},
        {QT_TR_NOOP("Old Value"), "OLDVALUE", 124},   {QT_TR_NOOP("New Value"), "NEWVALUE", 124},
        {QT_TR_NOOP("Description"), "DESCRIPTION", 184},
    };
    for (const auto &column : columns)
        listview->DefinedColumns().Add(tr(column.caption), QLatin1String(column.field)).Width = column.width;

    connect(btnPrintHistory, &QPushButton::clicked, this, &TfrResEditHistory::btnPrintHistoryClick);
}

TfrResEditHistory::~TfrResEditHistory() = default;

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
    TdmChangeLogClient *module = changeLog();
    if (!module)
        return;
    module->RunChangeLogQuery(RescardNo(), ChangeLogTable);
    listview->SetDataset(&module->GetMainQueryDataset());
    LoadFrameFromData();
    ApplyDefaultSort();
}

void TfrResEditHistory::DoOnDestroyFrame()
{
    TfrRescardListView::DoOnDestroyFrame();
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
