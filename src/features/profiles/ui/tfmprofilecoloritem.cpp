/*
 * Builds a small dialog that edits one colour with its title and lets OK be pressed once either
 * has changed. Edits in both inputs end in setChanged, which keeps the changed flag and the OK
 * button in step. The caller loads the values with LoadColorDetails before showing the dialog,
 * because showing clears the flag, and reads them back through ProfileColor and ColorTitle.
 */
#include "features/profiles/ui/tfmprofilecoloritem.h"

#include "ui/colorcombobox.h"
#include "ui/formbuilder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfmProfileColorItem::TfmProfileColorItem(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmProfileColorItem"));
    setWindowTitle(tr("Profile Color"));
    m_color = Named(new ColorComboBox, "cbColor");
    m_title = Named(new QLineEdit, "edtTitle");
    m_title->setMaxLength(TitleMaxLength);
    m_title->setMinimumWidth(280);
    m_ok = NamedButton(this, "btnOk", tr("OK"));
    m_ok->setDefault(true);
    m_cancel = NamedButton(this, "btnCancel", tr("Cancel"));

    auto *fields = new QWidget;
    FieldRowBuilder(fields).row(tr("Color"), m_color).row(tr("Title"), m_title);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    layout->addStretch();
    layout->addLayout(ButtonRow({m_ok, m_cancel}));

    connect(m_ok, &QPushButton::clicked, this, &TfmProfileColorItem::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_color, &ColorComboBox::ColorChanged, this, [this] { setChanged(true); });
    connect(m_title, &QLineEdit::textChanged, this, [this] { setChanged(true); });
}

TfmProfileColorItem::~TfmProfileColorItem() = default;

QColor TfmProfileColorItem::ProfileColor() const
{
    return m_color->SelectedColor();
}

QString TfmProfileColorItem::ColorTitle() const
{
    return m_title->text();
}

void TfmProfileColorItem::LoadColorDetails(const QColor &color, const QString &title)
{
    m_color->SetSelectedColor(color);
    m_title->setText(title);
}

void TfmProfileColorItem::setChanged(bool changed)
{
    m_changed = changed;
    m_ok->setEnabled(changed);
}

void TfmProfileColorItem::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // Filling the inputs before showing can fire the same change signals as typing, so the flag
    // starts afresh here. A spontaneous show comes from the window system, for instance when a
    // minimised window is restored, and must not discard edits already noted.
    if (!event->spontaneous())
        setChanged(false);
}
