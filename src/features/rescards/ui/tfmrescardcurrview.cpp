#include "features/rescards/ui/tfmrescardcurrview.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int FrameMargin = 8;
}

TfrCurrViewBase::TfrCurrViewBase(std::initializer_list<ColumnSpec> columns, int minimumWidth, QWidget *parent)
    : TfrListView(parent)
{
    setMinimumWidth(minimumWidth);
    for (QAction *action : {miAdd, miModify, miDelete})
        action->setVisible(false);
    for (const ColumnSpec &column : columns)
        listview->DefinedColumns().Add(tr(column.caption), QString::fromLatin1(column.field)).Width = column.width;
}

DataSet *TfrCurrViewBase::GetDataSet()
{
    return listview->Dataset();
}

void TfrCurrViewBase::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = listview->Dataset();
    if (!rows || !rows->isActive() || columnIndex < 0 || columnIndex >= listview->QueryColFields().Count()) {
        TfrListView::GetFieldText(columnIndex, text);
        return;
    }
    const QString name = listview->QueryColFields().Items(columnIndex).FieldName();
    Field *field = rows->findField(name);
    if (!field || name.compare(QLatin1String("CURRCODE"), Qt::CaseInsensitive) == 0) {
        TfrListView::GetFieldText(columnIndex, text);
        return;
    }
    text = field->isNull() ? QString() : FormatCents(field->asAmount().toCents());
}

TfrCurrViewRescard::TfrCurrViewRescard(QWidget *parent)
    : TfrCurrViewBase({{QT_TR_NOOP("Currency"), "CURRCODE", 60},
                       {QT_TR_NOOP("Res Total"), "RESTOT", 94},
                       {QT_TR_NOOP("Invoiced in KS"), "INVTOT", 94},
                       {QT_TR_NOOP("Invoiced Outside KS"), "INVOUTTOT", 112},
                       {QT_TR_NOOP("Balance"), "BALANCE", 94}},
                      500, parent)
{
    setObjectName(QStringLiteral("frCurrViewRescard"));
}

TfrCurrViewReservation::TfrCurrViewReservation(QWidget *parent)
    : TfrCurrViewBase({{QT_TR_NOOP("Currency"), "CURRCODE", 60},
                       {QT_TR_NOOP("Res Total"), "RESTOT", 94},
                       {QT_TR_NOOP("Invoice Total"), "INVTOT", 94},
                       {QT_TR_NOOP("Balance"), "BALANCE", 112},
                       {QT_TR_NOOP("Comm Total"), "RESCOMMTOT", 94},
                       {QT_TR_NOOP("Net Total"), "NETTOT", 0}},
                      451, parent)
{
    setObjectName(QStringLiteral("frCurrViewReservation"));
}

void TfrCurrViewReservation::AfterLoadColumns()
{
    // Net Total is one of the columns but is not shown.
    for (int column = 0; column < listview->VisibleColumnCount(); ++column)
        if (listview->VisibleColumnCaption(column) == tr("Net Total"))
            listview->setColumnHidden(column, true);
}

TfrCurrViewInvoice::TfrCurrViewInvoice(QWidget *parent)
    : TfrCurrViewBase({{QT_TR_NOOP("Currency"), "CURRCODE", 60},
                       {QT_TR_NOOP("Invoice"), "INVLESSCOMMT", 110},
                       {QT_TR_NOOP("Paid Invoice"), "PAIDINV", 110},
                       {QT_TR_NOOP("Comm Track Invoice"), "VAVIREZEZINV", 110},
                       {QT_TR_NOOP("Open Invoice"), "OPENINV", 110}},
                      451, parent)
{
    setObjectName(QStringLiteral("frCurrViewInvoice"));
}

TfmRescardCurrView::TfmRescardCurrView(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmRescardCurrView"));
    setWindowTitle(tr("Res Card Totals"));
    pnlView = new QWidget(this);
    pnlView->setObjectName(QStringLiteral("pnlView"));
    auto *viewLayout = new QVBoxLayout(pnlView);
    viewLayout->setContentsMargins(FrameMargin, FrameMargin, FrameMargin, 0);
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlView, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TfmRescardCurrView::SetRescardCurrentViewMode(TResCurrentViewMode mode)
{
    if (m_frame && mode == m_mode)
        return;
    TfrListView *frame = nullptr;
    switch (mode) {
    case TResCurrentViewMode::rcvmRescard:
        setWindowTitle(tr("Res Card Totals"));
        frame = new TfrCurrViewRescard(pnlView);
        break;
    case TResCurrentViewMode::rcvmReservation:
        setWindowTitle(tr("Reservation Totals"));
        frame = new TfrCurrViewReservation(pnlView);
        break;
    case TResCurrentViewMode::rcvmInvoice:
        setWindowTitle(tr("Invoice Totals"));
        frame = new TfrCurrViewInvoice(pnlView);
        break;
    default:
        throw Exception(tr("RescardCurrentViewMode type is unknown"));
    }
    delete m_frame.data();
    m_mode = mode;
    m_frame = frame;
    pnlView->layout()->addWidget(frame);
    pnlView->setMinimumWidth(frame->minimumWidth() + 2 * FrameMargin);
    bindDataSet();
}

void TfmRescardCurrView::SetDataSet(DataSet *dataSet)
{
    m_dataSet = dataSet;
    bindDataSet();
}

void TfmRescardCurrView::bindDataSet()
{
    if (!m_frame)
        return;
    const bool hadDataSet = m_frame->listview->Dataset() != nullptr;
    m_frame->listview->SetDataset(m_dataSet);
    if (!hadDataSet && m_dataSet)
        m_frame->DoOnCreateFrame(this);
}
