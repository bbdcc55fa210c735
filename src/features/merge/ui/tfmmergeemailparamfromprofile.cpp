#include "features/merge/ui/tfmmergeemailparamfromprofile.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/merge/ui/gridcheckdraw.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString Checked = QStringLiteral("X");
constexpr int RowHeight = 20;
constexpr qint64 EmailCommType = 3;
constexpr int CommNoRole = Qt::UserRole;

// The first column shows a drawn box, marked while the cell holds "X"; the other cells their text.
class CheckCellDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != TfmMergeEmailParamFromProfile::ColChecked) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->fillRect(option.rect, option.palette.color(QPalette::Base));
        const int side = option.rect.height() * 6 / 8;
        const int x = option.rect.left() + (option.rect.width() - side) / 2;
        const int y = option.rect.top() + (option.rect.height() - side) / 2;
        GridCheckDraw::DrawGridCheckBox(*painter, x, y, true, side, side);
        if (index.data().toString() == Checked)
            GridCheckDraw::DrawGridCheckMark(*painter, x, y, 1, side, side);
        if (option.state & QStyle::State_HasFocus) {
            painter->save();
            painter->setPen(QPen(option.palette.color(QPalette::Highlight), 1, Qt::DotLine));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }
};

bool isTrueFlag(const Field *field)
{
    return field && !field->isNull() && field->asString() == QLatin1String("Y");
}

/// The travelers of the res card, by the passengers' link to the traveler (their own key without one).
QSet<qint64> travelersOn(DataSet &passengers)
{
    QSet<qint64> travelers;
    const Field *traveler = passengers.findField(QStringLiteral("PASSENGER_LINKNO"));
    if (!traveler)
        traveler = passengers.findField(QStringLiteral("PASSENGERNO"));
    if (!traveler || !passengers.isActive())
        return travelers;
    const Bookmark kept = passengers.bookmark();
    for (passengers.first(); !passengers.eof(); passengers.next()) {
        if (!traveler->isNull())
            travelers << traveler->asLargeInt();
    }
    if (passengers.bookmarkValid(kept))
        passengers.gotoBookmark(kept);
    return travelers;
}

} // namespace

TfmMergeEmailParamFromProfile::TfmMergeEmailParamFromProfile(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmMergeEmailParamFromProfile"));
    setWindowTitle(tr("Merge to E-mail"));
    gMergeEmail = Named(new QTableWidget(1, ColumnCount, this), "gMergeEmail");
    gMergeEmail->setItemDelegate(new CheckCellDelegate(gMergeEmail));
    gMergeEmail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gMergeEmail->setSelectionMode(QAbstractItemView::SingleSelection);
    gMergeEmail->setSelectionBehavior(QAbstractItemView::SelectItems);
    gMergeEmail->verticalHeader()->hide();
    gMergeEmail->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gMergeEmail->verticalHeader()->setDefaultSectionSize(RowHeight);
    const int widths[ColumnCount] = {27, 91, 90, 123, 103, 58};
    for (int column = 0; column < ColumnCount; ++column)
        gMergeEmail->setColumnWidth(column, widths[column]);
    gMergeEmail->setMinimumWidth(27 + 91 + 90 + 123 + 103 + 58 + 24);
    gMergeEmail->setHorizontalHeaderLabels({QString(), tr("Profile Name"), tr("Traveler/Contact"), tr("E-mail"),
                                            tr("Description"), tr("Permission")});
    gMergeEmail->installEventFilter(this);
    gMergeEmail->viewport()->installEventFilter(this);
    chSelectAll = Named(new QCheckBox(tr("Select All"), this), "chSelectAll");
    btnOK = NamedButton(this, "btnOK", tr("OK"));
    btnOK->setDefault(true);
    btnCancel = NamedButton(this, "btnCancel", tr("Cancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gMergeEmail, 1);
    auto *foot = ButtonRow({btnOK, btnCancel});
    foot->insertWidget(0, chSelectAll);
    layout->addLayout(foot);
    resize(560, 260);

    connect(chSelectAll, &QCheckBox::clicked, this, &TfmMergeEmailParamFromProfile::selectAllClicked);
    connect(btnOK, &QPushButton::clicked, this, &TfmMergeEmailParamFromProfile::okClicked);
    connect(btnCancel, &QPushButton::clicked, this, &TfmMergeEmailParamFromProfile::reject);
    ResetGrid();
}

void TfmMergeEmailParamFromProfile::ResetGrid()
{
    gMergeEmail->clearContents();
    gMergeEmail->setRowCount(1);
    for (int column = 0; column < ColumnCount; ++column)
        gMergeEmail->setItem(0, column, new QTableWidgetItem);
}

int TfmMergeEmailParamFromProfile::nextFreeRow()
{
    if (gMergeEmail->rowCount() == 1 && CommNoOf(0) < 0)
        return 0;
    const int row = gMergeEmail->rowCount();
    gMergeEmail->insertRow(row);
    for (int column = 0; column < ColumnCount; ++column)
        gMergeEmail->setItem(row, column, new QTableWidgetItem);
    return row;
}

void TfmMergeEmailParamFromProfile::FillGridWithDataset(DataSet &comm, DataSet *resPass, bool primaryOnly)
{
    const bool controlsWereDisabled = comm.controlsDisabled();
    if (!controlsWereDisabled)
        comm.disableControls();
    const bool wasFiltered = comm.filtered();
    comm.setFiltered(false);
    const Bookmark kept = comm.bookmark();
    const QSet<qint64> travelers = resPass ? travelersOn(*resPass) : QSet<qint64>();
    const auto field = [&comm](const char *name) { return comm.findField(QLatin1String(name)); };
    const Field *type = field("COMMTYPE_LINKNO");
    const Field *valid = field("ISVALID");
    const Field *traveler = field("PASSENGER_LINKNO");
    const Field *primary = field("ISPRIMARY");
    const Field *commNo = field("COMMNO");
    const auto text = [](const Field *column) { return column ? column->asString() : QString(); };
    for (comm.first(); type && !comm.eof(); comm.next()) {
        if (type->isNull() || type->asLargeInt() != EmailCommType)
            continue;
        if (valid && !valid->isNull() && valid->asString() != QLatin1String("Y"))
            continue;
        const bool ofTraveler = traveler && !traveler->isNull();
        if (resPass && ofTraveler && !travelers.contains(traveler->asLargeInt()))
            continue;
        const bool ticked = resPass ? ofTraveler && isTrueFlag(primary) : primaryOnly && isTrueFlag(primary);
        const int row = nextFreeRow();
        gMergeEmail->item(row, ColChecked)->setData(CommNoRole, commNo ? commNo->asLargeInt() : qint64(0));
        gMergeEmail->item(row, ColChecked)->setText(ticked ? Checked : QString());
        gMergeEmail->item(row, ColProfileName)->setText(ProfName);
        gMergeEmail->item(row, ColTraveler)->setText(text(field("TravelerName")));
        gMergeEmail->item(row, ColEmail)->setText(text(field("COMMVALUE")));
        gMergeEmail->item(row, ColDescription)->setText(text(field("DESCRIPTION")));
        gMergeEmail->item(row, ColPermission)->setText(text(field("PERMITMARKET")));
    }
    comm.setFiltered(wasFiltered);
    if (comm.bookmarkValid(kept))
        comm.gotoBookmark(kept);
    if (!controlsWereDisabled)
        comm.enableControls();
    chSelectAll->setChecked(allChecked());
}

qint64 TfmMergeEmailParamFromProfile::CommNoOf(int row) const
{
    const QTableWidgetItem *item = gMergeEmail->item(row, ColChecked);
    const QVariant number = item ? item->data(CommNoRole) : QVariant();
    return number.isValid() ? number.toLongLong() : -1;
}

bool TfmMergeEmailParamFromProfile::IsChecked(int row) const
{
    const QTableWidgetItem *item = gMergeEmail->item(row, ColChecked);
    return item && item->text() == Checked;
}

QList<qint64> TfmMergeEmailParamFromProfile::CheckedCommNos() const
{
    QList<qint64> numbers;
    for (int row = 0; row < gMergeEmail->rowCount(); ++row) {
        if (IsChecked(row) && CommNoOf(row) >= 0)
            numbers << CommNoOf(row);
    }
    return numbers;
}

void TfmMergeEmailParamFromProfile::setChecked(int row, bool checked)
{
    if (QTableWidgetItem *item = gMergeEmail->item(row, ColChecked))
        item->setText(checked ? Checked : QString());
}

bool TfmMergeEmailParamFromProfile::allChecked() const
{
    bool any = false;
    for (int row = 0; row < gMergeEmail->rowCount(); ++row) {
        if (CommNoOf(row) < 0)
            continue;
        if (!IsChecked(row))
            return false;
        any = true;
    }
    return any;
}

void TfmMergeEmailParamFromProfile::ToggleRow(int row)
{
    // The filler row of an empty grid holds no address to tick.
    if (CommNoOf(row) < 0)
        return;
    if (IsChecked(row)) {
        setChecked(row, false);
        chSelectAll->setChecked(false);
    } else {
        setChecked(row, true);
    }
}

void TfmMergeEmailParamFromProfile::selectAllClicked(bool checked)
{
    // Unticking "Select All" clears the rows only when it stood for every row ticked.
    if (!checked && !allChecked())
        return;
    for (int row = 0; row < gMergeEmail->rowCount(); ++row) {
        if (CommNoOf(row) >= 0)
            setChecked(row, checked);
    }
}

void TfmMergeEmailParamFromProfile::okClicked()
{
    if (CheckedCommNos().isEmpty()) {
        MessagePresenter::instance().showInformation(this, tr("Please select an E-mail address."));
        return;
    }
    accept();
}

bool TfmMergeEmailParamFromProfile::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == gMergeEmail && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QModelIndex current = gMergeEmail->currentIndex();
        if (current.isValid() && current.column() == ColChecked
            && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            ToggleRow(current.row());
            return true;
        }
    }
    if (watched == gMergeEmail->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex clicked = gMergeEmail->indexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier && clicked.isValid()
            && clicked.column() == ColChecked && clicked == gMergeEmail->currentIndex())
            ToggleRow(clicked.row());
    }
    return TfmKSBase::eventFilter(watched, event);
}
