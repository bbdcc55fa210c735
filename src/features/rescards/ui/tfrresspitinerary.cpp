/*
 * Lists the segments of a provider's itinerary read-only and hands all editing to a separate
 * dialog. The rows come from the client module's cdsProvItin, while the print order is kept on the
 * provider row as SORTITINBYDATE. DoOnCreateFrame makes the connections and remembers the General
 * page, from which OpenItineraryEditor later takes the travel category. After an accepted edit the
 * date range of the segments flows back into that page. The column set and cell texts are built by
 * two free functions that work on whichever list view they are given.
 */
#include "features/rescards/ui/tfrresspitinerary.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrreservationdelvspitinerary.h"
#include "features/rescards/ui/tfrreservationsp.h"
#include "features/rescards/ui/tfrresspgeneral.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "features/rescards/ui/tfrmdataentrylistview.h"
#include "ui/veloredits.h"
#include "util/ksenvironment.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace RescardSegmentCols = RescardsTables::RescardSegmentCols;

namespace {

// The search begins with the widget itself and climbs the parent chain; the nearest area wins, and
// null means the widget sits outside of one.
TfrReservationSP *areaAbove(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *area = qobject_cast<TfrReservationSP *>(w))
            return area;
    return nullptr;
}

} // namespace

void AddItineraryColumns(TCDSListView *listview)
{
    TCDSListColumns &columns = listview->DefinedColumns();
    columns.Add(QObject::tr("Depart Date/Time"), RescardSegmentCols::STARTDATETIME).Width = 118;
    columns.Add(QObject::tr("Depart City"), RescardSegmentCols::STARTCITYNAME).Width = 124;
    columns.Add(QObject::tr("Arrive Date/Time"), RescardSegmentCols::ENDDATETIME).Width = 124;
    columns.Add(QObject::tr("Arrive City"), RescardSegmentCols::ENDCITYNAME).Width = 124;
}

// Gives an empty text for a missing, closed or empty dataset and for a column index outside the
// list's query columns, so a repaint at such a moment does no field look-up.
QString ItineraryFieldText(TCDSListView *listview, DataSet *rows, int columnIndex)
{
    if (!rows || !rows->isActive() || rows->isEmpty() || columnIndex < 0
        || columnIndex >= listview->QueryColFields().Count())
        return {};
    // Upper case makes the comparison with the two date column names below independent of how the
    // column's field name is written.
    const QString name = listview->QueryColFields().Items(columnIndex).FieldName().toUpper();
    const Field &field = rows->fieldByName(name);
    if (name == QLatin1String("STARTDATETIME") || name == QLatin1String("ENDDATETIME"))
        return ProviderDateTimeText(field.asDateTime());
    return field.asString();
}

TfrResSPItinerary::TfrResSPItinerary(QWidget *parent)
    : TfrReservationListView(parent)
{
    setObjectName(QStringLiteral("frResSPItinerary"));
    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    lbPrintOption = new QLabel(tr("Print Option"), pnlTop);
    lbPrintOption->setObjectName(QStringLiteral("lbPrintOption"));
    cbPrintOption = new QComboBox(pnlTop);
    cbPrintOption->setObjectName(QStringLiteral("cbPrintOption"));
    cbPrintOption->addItems({tr("Do Not Sort/List Depart then Arrive"), tr("Sort by Date/List Arrive then Depart")});
    btnItinerary = new QPushButton(tr("Itinerary"), pnlTop);
    btnItinerary->setObjectName(QStringLiteral("btnItinerary"));
    auto *top = new QHBoxLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(lbPrintOption);
    top->addWidget(cbPrintOption);
    top->addStretch();
    top->addWidget(btnItinerary);
    // The strip goes in at index 0, above what the base class has laid out. This needs a box
    // layout; with another kind the strip would remain a child without a place in the layout.
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->insertWidget(0, pnlTop);

    // The inherited add, modify and delete entries are hidden because segments are changed through
    // the itinerary editor.
    for (QAction *hidden : {miAdd, miModify, miDelete})
        hidden->setVisible(false);
    miItinerary = pmListView->addAction(tr("Itinerary"));
    miItinerary->setObjectName(QStringLiteral("miItinerary"));
    listview->AllowSort = false;
    AddItineraryColumns(listview);
}

// Starts the frame without a save point and with the default print order. When the sender is not
// the provider area, m_general is not set here, and OpenItineraryEditor finds the page through the
// parent chain instead.
void TfrResSPItinerary::DoOnCreateFrame(QWidget *sender)
{
    TfrReservationListView::DoOnCreateFrame(sender);
    m_savePoint.Clear();
    applyPrintDefault();
    if (auto *area = qobject_cast<TfrReservationSP *>(sender))
        m_general = area->frSPGeneral();
    // Button, menu entry and double click share this handler. It catches the exception for a wrong
    // travel category and shows it as a message, because Qt does not support exceptions leaving a
    // slot.
    auto open = [this] {
        try {
            OpenItineraryEditor();
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
        }
    };
    connect(btnItinerary, &QPushButton::clicked, this, open);
    connect(miItinerary, &QAction::triggered, this, open);
    connect(listview, &TCDSListView::rowDoubleClicked, this, open);
    // QComboBox::activated is emitted for a choice by the user and not for setCurrentIndex, so
    // loading a record or applying the default does not mark the record as changed.
    connect(cbPrintOption, &QComboBox::activated, this, [this] { SetRecordChanged(true); });
}

// Selects index 1 (by date) only if the defaults exist and ask for it; without a window or
// defaults the choice is index 0.
void TfrResSPItinerary::applyPrintDefault()
{
    TfmReservation *window = ReservationForm();
    const TNewRescardDefaults *defaults = window ? window->Context().newRescardDefaults : nullptr;
    const QSignalBlocker quiet(cbPrintOption);
    cbPrintOption->setCurrentIndex(defaults && defaults->CruiseItinByDate ? 1 : 0);
}

// Null while there is no client module, so users of the result test it before touching the rows.
DataSet *TfrResSPItinerary::GetDataSet()
{
    TdmRescardClient *module = ResData();
    return module ? &module->cdsProvItin() : nullptr;
}

void TfrResSPItinerary::GetColumnsRegKey(QString &key)
{
    TfmReservation *form = ReservationForm();
    key = form && form->Context().environment ? form->Context().environment->GetRESITINREGKEY() : QString();
}

void TfrResSPItinerary::GetFieldText(int columnIndex, QString &text)
{
    text = ItineraryFieldText(listview, GetDataSet(), columnIndex);
}

void TfrResSPItinerary::SetSavePoint()
{
    m_savePoint.Set(GetDataSet());
}

void TfrResSPItinerary::RestoreSavePoint(bool forceRestore)
{
    m_savePoint.Restore(GetDataSet(), forceRestore);
}

// A closed or missing dataset counts as 0 rows, which empties the list instead of leaving stale
// lines. The repaint is needed as well, since the texts may differ while the count stays the same.
void TfrResSPItinerary::RefreshList()
{
    DataSet *rows = GetDataSet();
    listview->SetItemCount(rows && rows->isActive() ? rows->recordCount() : 0);
    listview->Repaint();
}

void TfrResSPItinerary::SetPrintOptionVisible(bool visible)
{
    lbPrintOption->setVisible(visible);
    cbPrintOption->setVisible(visible);
}

void TfrResSPItinerary::LoadFrameFromData()
{
    TfrReservationListView::LoadFrameFromData();
    TdmRescardClient *module = ResData();
    // Without a provider row the combo keeps its present choice.
    if (!module || !module->cdsResvtnProv().isActive() || module->cdsResvtnProv().isEmpty())
        return;
    const QSignalBlocker quiet(cbPrintOption);
    // Only "Y" selects the date order; "N" and an empty field both give index 0.
    cbPrintOption->setCurrentIndex(
        module->cdsResvtnProv().fieldByName(RescardsTables::RescardProviderCols::SORTITINBYDATE).asString() == QLatin1String("Y") ? 1 : 0);
}

void TfrResSPItinerary::WriteFrameToData()
{
    TdmRescardClient *module = ResData();
    if (!module)
        return;
    // isVisibleTo(this) asks whether the combo is hidden within this frame, not whether it is on
    // screen, so the choice is also kept when another tab is in front. After
    // SetPrintOptionVisible(false) the result is "N", even if index 1 is still selected.
    const bool byDate = cbPrintOption->isVisibleTo(this) && cbPrintOption->currentIndex() == 1;
    module->cdsResvtnProv().fieldByName(RescardsTables::RescardProviderCols::SORTITINBYDATE)
        .setAsString(byDate ? QStringLiteral("Y") : QStringLiteral("N"));
}

void TfrResSPItinerary::ClearFrame()
{
    TfrReservationListView::ClearFrame();
    applyPrintDefault();
}

void TfrResSPItinerary::SetColors(const QColor &color)
{
    TfrReservationListView::SetColors(color);
    colorOwnedEdits(color);
}

// Uses the remembered General page, or the one of the area above if that pointer has become null.
// A missing page yields category -1 and therefore ends in the exception, which is why `general`
// needs no further test below.
void TfrResSPItinerary::OpenItineraryEditor()
{
    TfrReservationSP *area = areaAbove(this);
    TfrResSPGeneral *general = m_general ? m_general.data() : (area ? area->frSPGeneral() : nullptr);
    const int category = general ? general->GetProviderTravelCategoryNo() : -1;
    if (category != 4 && category != 5)
        throw Exception(tr("Provider Travel Category must be Cruise or Tour."));
    TfrmDataEntryListView dialog(this);
    dialog.LoadFrame<TfrReservationDELVSPItinerary>();
    // A cancelled dialog leaves the list, the General page's dates and the changed mark as they
    // were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    TdmRescardClient *module = ResData();
    RefreshList();
    QDate start;
    QDate end;
    TdmRescardClient::CalculateStartEndDates(module->cdsProvItin(), RescardSegmentCols::STARTDATETIME,
                                             RescardSegmentCols::ENDDATETIME, start, end);
    // An invalid date, or one not later than ProviderDayZero, is passed on as an empty QDate, so
    // that a placeholder day does not appear as a real start or end.
    general->dpStartDate->SetDate(start.isValid() && start > ProviderDayZero ? start : QDate());
    general->dpEndDate->SetDate(end.isValid() && end > ProviderDayZero ? end : QDate());
    // Runs again because the dialog may have added or removed the cities that decide whether the
    // dates can be entered by hand.
    general->EnableStartEndDate();
    SetRecordChanged(true);
}
