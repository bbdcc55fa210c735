/*
 * Shows records in a grid and lets the user add, modify and delete them, holding the changes back
 * until they are saved. m_dataChanged ties the parts together: it enables OK, makes SaveChanges()
 * do its work and makes closing ask first. OK saves inside Validate(), while closing without OK
 * offers to save, drop the changes or stay. A form made with `syncCopy` switches off the editing
 * buttons, the grid's keys and the double-click.
 */
#include "ui/tfmbaselookup.h"

#include "platform/exception.h"
#include "ui/mainmanagerwindow.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfmBaseLookup::TfmBaseLookup(QWidget *parent, bool syncCopy)
    : TfmKSBase(parent, true)
    , m_syncCopy(syncCopy)
{
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("grdLookup"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->installEventFilter(this);
    const auto button = [](const QString &caption, const char *name) {
        auto *made = new QPushButton(caption);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    m_add = button(tr("Add"), "btnAdd");
    m_modify = button(tr("Modify"), "btnModify");
    m_delete = button(tr("Delete"), "btnDelete");
    m_ok = button(tr("OK"), "btnOK");
    m_ok->setDefault(true);
    m_cancel = button(LookupString(QStringLiteral("Cancel"), QStringLiteral("Cancel")), "btnCancel");

    auto *rowButtons = new QHBoxLayout;
    rowButtons->addWidget(m_add);
    rowButtons->addWidget(m_modify);
    rowButtons->addWidget(m_delete);
    rowButtons->addStretch();
    m_closeRow = new QHBoxLayout;
    m_closeRow->addStretch(1);
    m_closeRow->addWidget(m_ok);
    m_closeRow->addWidget(m_cancel);
    // This empty stretch is item 3 of the row, after the first stretch, OK and Cancel.
    // SetControlsEnabled() addresses it by that number, so an item inserted before it would shift
    // the target.
    m_closeRow->addStretch(0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(rowButtons);
    layout->addLayout(m_closeRow);

    connect(m_add, &QPushButton::clicked, this, [this] { AddRecord(); });
    connect(m_modify, &QPushButton::clicked, this, [this] { ModifyRecord(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { DeleteRecord(); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (!m_syncCopy)
            ModifyRecord();
    });
    connect(m_ok, &QPushButton::clicked, this, &TfmBaseLookup::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    SetDataChanged(false);
}

TfmBaseLookup::~TfmBaseLookup() = default;

void TfmBaseLookup::Load()
{
    // Loading may mark the data as changed, so the flag is cleared afterwards.
    LoadData();
    SetDataChanged(false);
}

void TfmBaseLookup::SetDataChanged(bool changed)
{
    m_dataChanged = changed;
    // In a sync copy for which ReadOnlyInSyncCopy() holds, OK stays disabled even after a change.
    m_ok->setEnabled(changed && !(m_syncCopy && ReadOnlyInSyncCopy()));
}

void TfmBaseLookup::SetHideButtons(bool hide)
{
    m_hideButtons = hide;
    for (QPushButton *row : {m_add, m_modify, m_delete})
        row->setVisible(!hide);
}

void TfmBaseLookup::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimized window is restored;
    // clearing the flag then would lose track of the user's unsaved changes.
    if (event->spontaneous())
        return;
    // Whatever loading touched, nothing counts as changed until the user changes it.
    SetDataChanged(false);
    // A later SetDataChanged(true) can enable OK again when ReadOnlyInSyncCopy() is false.
    if (m_syncCopy) {
        for (QPushButton *button : {m_add, m_modify, m_delete, m_ok})
            button->setEnabled(false);
    }
}

void TfmBaseLookup::SetControlsEnabled(bool enabled)
{
    TfmKSBase::SetControlsEnabled(enabled);
    for (QPushButton *row : {m_add, m_modify, m_delete})
        row->setEnabled(enabled);
    m_ok->setVisible(enabled);
    QPalette palette = m_grid->palette();
    if (enabled) {
        m_cancel->setText(LookupString(QStringLiteral("Cancel"), QStringLiteral("Cancel")));
        // Taken from the form, since the grid's own palette may still hold the grey set by an
        // earlier call. The local variable hides the method's name, hence the QWidget:: prefix.
        palette.setColor(QPalette::Base, QWidget::palette().color(QPalette::Base));
    } else {
        m_cancel->setText(LookupString(QStringLiteral("Close"), QStringLiteral("Close")));
        // The only button left sits in the middle.
        m_closeRow->setStretch(3, 1);
        palette.setColor(QPalette::Base, QWidget::palette().color(QPalette::Button));
    }
    m_grid->setPalette(palette);
}

bool TfmBaseLookup::eventFilter(QObject *watched, QEvent *event)
{
    // A handled key returns true and goes no further; otherwise Enter could travel on to the
    // dialog and press the default button, OK.
    if (watched == m_grid && event->type() == QEvent::KeyPress && !m_syncCopy) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ModifyRecord();
            return true;
        case Qt::Key_Insert:
            AddRecord();
            return true;
        case Qt::Key_Delete:
            DeleteRecord();
            return true;
        default:
            break;
        }
    }
    return TfmKSBase::eventFilter(watched, event);
}

void TfmBaseLookup::SaveChanges()
{
    if (!m_dataChanged)
        return;
    // If this throws, the flag stays set, so OK remains enabled and closing still asks. The reload
    // follows the saving, so the grid shows what was stored.
    ApplyChanges();
    LoadData();
    SetDataChanged(false);
    MainManagerWindow::FreeOpenQueryForms();
}

bool TfmBaseLookup::Validate()
{
    if (!CanSaveChanges())
        return false;
    // An exception from saving passes through to OkClicked(), which shows it and keeps the form
    // open. With nothing changed, the call does nothing and the form may close.
    SaveChanges();
    return true;
}

void TfmBaseLookup::Translate()
{
    // The rows shared by lookup forms come first and the form's own rows last, so that the
    // specific texts are applied on top of the general ones.
    LoadTranslations(QStringLiteral("fmBaseLookupDSP"));
    LoadTranslations();
}

bool TfmBaseLookup::FormCloseQuery()
{
    if (!m_dataChanged)
        return true;
    if (isVisible())
        BringFormToFront();
    switch (MessagePresenter::instance().askYesNoCancel(
        this, LookupString(QStringLiteral("SAVECHANGESBEFORECLOSINGMSG"), QStringLiteral("Save changes before closing?")))) {
    case QMessageBox::Yes:
        // A failed save is shown here and answered with false, so the form stays open with its
        // changes.
        try {
            SaveChanges();
            return true;
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
            return false;
        }
    case QMessageBox::Cancel:
        return false;
    default:
        // The stored rows replace the unsaved ones in the cached data.
        CancelChanges();
        // Skipped when CancelChanges() has already cleared the flag, which saves a second load.
        if (m_dataChanged) {
            LoadData();
            SetDataChanged(false);
        }
        return true;
    }
}
