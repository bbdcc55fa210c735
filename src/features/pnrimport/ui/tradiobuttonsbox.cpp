/*
 * Holds radio buttons and check boxes at explicit positions on a content widget that scrolls, with
 * no layout involved. After adding, moving, showing or hiding controls the user of the box calls
 * FitContent, because the scroll range follows the content size.
 */
#include "features/pnrimport/ui/tradiobuttonsbox.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPalette>
#include <QRadioButton>

TRadioButtonsBox::TRadioButtonsBox(QWidget *parent) : QScrollArea(parent), m_content(new QWidget)
{
    m_content->setObjectName(QStringLiteral("rbbContent"));
    m_content->setAutoFillBackground(true);
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_content->setPalette(palette);
    setWidget(m_content);
    setWidgetResizable(false);
}

TRadioButtonsBox::~TRadioButtonsBox()
{
    // Runs before the base class deletes the content widget, so the controls are still alive here
    // and are deleted just once.
    Clear();
}

int TRadioButtonsBox::captionWidth(const QString &caption) const
{
    return QFontMetrics(font()).horizontalAdvance(caption) + 20;
}

QRadioButton *TRadioButtonsBox::AddRadioButton(const QString &caption)
{
    // The shared parent is what makes the buttons exclusive: checking one unchecks the others.
    auto *button = new QRadioButton(caption, m_content);
    button->setObjectName(QStringLiteral("rbTraveler%1").arg(m_radioButtons.size()));
    if (m_radioButtons.isEmpty())
        button->move(LeftOffset, TopOffset);
    else
        button->move(LeftOffset, button->y());
    button->resize(captionWidth(caption), button->sizeHint().height());
    button->show();
    m_radioButtons << button;
    return button;
}

QCheckBox *TRadioButtonsBox::AddCheckBox(const QString &caption)
{
    auto *box = new QCheckBox(caption, m_content);
    box->setObjectName(QStringLiteral("cbRemember%1").arg(m_checkBoxes.size()));
    box->move(LeftOffset + 20, box->y());
    box->resize(captionWidth(caption), box->sizeHint().height());
    m_checkBoxes << box;
    return box;
}

void TRadioButtonsBox::Clear()
{
    qDeleteAll(m_radioButtons);
    qDeleteAll(m_checkBoxes);
    m_radioButtons.clear();
    m_checkBoxes.clear();
}

void TRadioButtonsBox::FitContent()
{
    int right = 0;
    int bottom = 0;
    for (QWidget *child : m_content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Tests isHidden rather than isVisible, since before the dialog is shown no child is
        // visible and nothing would be measured.
        if (child->isHidden())
            continue;
        right = qMax(right, child->geometry().right());
        bottom = qMax(bottom, child->geometry().bottom());
    }
    // QRect::right and bottom are the last pixel inside, hence the + 1: a control at x 10 and 200
    // wide has right 209 and needs 210.
    m_content->resize(qMax(right + 1 + RightOffset, viewport()->width()), bottom + 1 + VertGap);
}
