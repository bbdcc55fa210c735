/*
 * Gives a profile list tab its Add, Modify and Delete buttons and keeps them in step with the base
 * class's commands. Clicks run the base's record methods; in the other direction each override
 * lets the base settle its own state first and then passes it on to the button, if that has been
 * made.
 */
#include "features/profiles/ui/tfrprofilebuttonlistview.h"

#include <QAction>
#include <QPushButton>

TfrProfileButtonListView::TfrProfileButtonListView(QWidget *parent)
    : TfrProfileListView(parent)
{
}

QPushButton *TfrProfileButtonListView::MakeTabButton(const char *name, const char *caption)
{
    // Made without a parent, so the caller has to place it in a widget's layout, which then owns
    // it.
    auto *button = new QPushButton(QString::fromLatin1(caption));
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

void TfrProfileButtonListView::MakeRecordButtons()
{
    btnAdd = MakeTabButton("btnAdd", "Add");
    btnModify = MakeTabButton("btnModify", "Modify");
    btnDelete = MakeTabButton("btnDelete", "Delete");
    // Comes last because connecting needs all three buttons to exist.
    ConnectRecordButtons();
}

void TfrProfileButtonListView::ConnectRecordButtons()
{
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddRecord(); });
    connect(btnModify, &QPushButton::clicked, this, [this] { ModifyRecord(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteRecord(); });
}

// The base frame may settle its commands before a tab has made its buttons.
void TfrProfileButtonListView::SetAddEnabled(bool value)
{
    TfrProfileListView::SetAddEnabled(value);
    if (btnAdd)
        btnAdd->setEnabled(value);
}

void TfrProfileButtonListView::SetModifyEnabled(bool value)
{
    TfrProfileListView::SetModifyEnabled(value);
    if (btnModify)
        btnModify->setEnabled(value);
}

void TfrProfileButtonListView::SetDeleteEnabled(bool value)
{
    TfrProfileListView::SetDeleteEnabled(value);
    if (btnDelete)
        btnDelete->setEnabled(value);
}

void TfrProfileButtonListView::SetModifyCaption(bool readOnly)
{
    TfrProfileListView::SetModifyCaption(readOnly);
    // The caption is read back from the menu action, so the base call must come first.
    if (btnModify)
        btnModify->setText(miModify->text());
}
