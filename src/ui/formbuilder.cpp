#include "ui/formbuilder.h"

#include <QAbstractButton>
#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

FieldRowBuilder::FieldRowBuilder(QWidget *container)
    : m_container(container)
    , m_layout(new QFormLayout(container))
{
    m_layout->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_layout->setRowWrapPolicy(QFormLayout::DontWrapRows);
}

QLabel *FieldRowBuilder::captionFor(const QString &caption, QWidget *editor)
{
    auto *label = new QLabel(caption, m_container);
    label->setBuddy(editor);
    if (!editor->objectName().isEmpty())
        label->setObjectName(editor->objectName() + QStringLiteral("Label"));
    m_lastLabel = label;
    return label;
}

FieldRowBuilder &FieldRowBuilder::row(const QString &caption, QWidget *editor)
{
    m_layout->addRow(captionFor(caption, editor), editor);
    return *this;
}

FieldRowBuilder &FieldRowBuilder::row(const QString &caption,
                                      std::initializer_list<QWidget *> editors)
{
    if (editors.size() == 0)
        return *this;
    auto *line = new QHBoxLayout;
    int stretch = 1;
    for (QWidget *editor : editors) {
        line->addWidget(editor, stretch);
        stretch = 0;
    }
    m_layout->addRow(captionFor(caption, *editors.begin()), line);
    return *this;
}

FieldRowBuilder &FieldRowBuilder::row(QWidget *wide)
{
    m_layout->addRow(wide);
    return *this;
}

QGroupBox *TitledGroup(const QString &title, const QString &objectName)
{
    auto *group = new QGroupBox(title);
    group->setObjectName(objectName);
    return group;
}

QHBoxLayout *ButtonRow(std::initializer_list<QAbstractButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QAbstractButton *button : buttons)
        row->addWidget(button);
    return row;
}

QAction *NamedMenuItem(QMenu *menu, const char *objectName, const QString &caption, const QKeySequence &keys)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(objectName));
    if (!keys.isEmpty())
        action->setShortcut(keys);
    return action;
}

QPushButton *NamedButton(QWidget *parent, const char *objectName, const QString &caption,
                         ButtonKind kind)
{
    auto *button = Named(new QPushButton(caption, parent), objectName);
    switch (kind) {
    case ButtonKind::Dialog:
        break;
    case ButtonKind::Panel:
        button->setAutoDefault(false);
        break;
    case ButtonKind::Toolbar:
        button->setFocusPolicy(Qt::NoFocus);
        break;
    }
    return button;
}
