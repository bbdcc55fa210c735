/*
 * Builds a progress window with an empty content layout above a row that holds the Cancel button.
 * Descendants add their widgets to that layout once this constructor has run.
 */
#include "ui/tfmprogressbase.h"

#include "ui/formbuilder.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfmProgressBase::TfmProgressBase(QWidget *parent)
    : TfmKSBase(parent, false)
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("fmProgressBase"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *layout = new QVBoxLayout(this);
    auto *content = new QVBoxLayout;
    layout->addLayout(content);
    layout->addLayout(ButtonRow({m_cancel}));
    m_content = content;
}

void TfmProgressBase::FormCreate()
{
    TfmKSBase::FormCreate();
    Canceled = false;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // The size must be settled before centring: a 300 by 100 window moves about 150 left and
        // 50 up from the screen's centre.
        adjustSize();
        move(screen->availableGeometry().center() - rect().center());
    }
}
