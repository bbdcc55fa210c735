/*
 * Builds two parts of a list tab around an existing TfrListView: a title-and-buttons panel that
 * joins the layout holding pnlListViewRight, and a box of radio choices put first in the frame's
 * own layout. Qt's parent links own all that is made here, so the returned and handed-out pointers
 * serve only to reach the widgets.
 */
#include "ui/listtabwidgets.h"

#include "ui/tfrlistview.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QWidget *MakeListTabPanel(TfrListView *frame, const QString &title, const std::vector<QPushButton *> &buttons,
                             QLabel **titleLabel)
{
    auto *panel = new QWidget(frame);
    panel->setObjectName(QStringLiteral("pnlTopRight"));
    auto *label = new QLabel(title, panel);
    label->setObjectName(QStringLiteral("lblTitle"));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 0, 0, 0);
    column->addWidget(label);
    // The label exists even for an empty title, so titleLabel receives a label that can be filled
    // and shown later.
    label->setVisible(!title.isEmpty());
    for (QPushButton *button : buttons) {
        button->setParent(panel);
        column->addWidget(button);
    }
    column->addStretch();
    // The panel sits right of the list, beside the up/down arrows.
    frame->pnlListViewRight->parentWidget()->layout()->addWidget(panel);
    if (titleLabel)
        *titleLabel = label;
    return panel;
}

QButtonGroup *MakeFilterChoices(TfrListView *frame, const QString &title, const QStringList &choices, int columns,
                                QGroupBox **box)
{
    auto *group = new QGroupBox(title, frame);
    group->setObjectName(QStringLiteral("rgFilters"));
    auto *buttons = new QButtonGroup(group);
    auto *grid = new QGridLayout(group);
    for (int i = 0; i < choices.size(); ++i) {
        auto *choice = new QRadioButton(choices.at(i), group);
        // The id is the position in choices, so checkedId() answers an index into that list.
        buttons->addButton(choice, i);
        // Fills row by row: with 3 columns, choice 4 lands in row 1, column 1. columns must not be
        // 0.
        grid->addWidget(choice, i / columns, i % columns);
    }
    if (!choices.isEmpty())
        buttons->button(0)->setChecked(true);
    // The cast is unchecked: the frame's layout must be a QBoxLayout.
    static_cast<QBoxLayout *>(frame->layout())->insertWidget(0, group);
    if (box)
        *box = group;
    return buttons;
}
