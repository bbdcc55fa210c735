/*
 * Gives a list frame Add, Modify and Delete buttons that follow its commands. MakeRecordButtons()
 * creates and connects them, and each override passes a setting to the base first and then to the
 * button, if there is one.
 */
#include "ui/tfrbuttonlistview.h"

#include <QAction>
#include <QPushButton>

TfrButtonListView::TfrButtonListView(QWidget *parent)
    : TfrListView(parent)
{
}

QPushButton *TfrButtonListView::MakeTabButton(const char *name, const char *caption)
{
    // Has no parent yet; adding it to a layout of the frame gives it one, which then deletes it.
    auto *button = new QPushButton(QString::fromLatin1(caption));
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

void TfrButtonListView::MakeRecordButtons()
{
    btnAdd = MakeTabButton("btnAdd", "Add");
    btnModify = MakeTabButton("btnModify", "Modify");
    btnDelete = MakeTabButton("btnDelete", "Delete");
    ConnectRecordButtons();
}

// Needs all three buttons in place, because connect() makes no connection for a null sender.
void TfrButtonListView::ConnectRecordButtons()
{
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddRecord(); });
    connect(btnModify, &QPushButton::clicked, this, [this] { ModifyRecord(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteRecord(); });
}

// The base frame may settle its commands before a tab has made its buttons.
void TfrButtonListView::SetAddEnabled(bool value)
{
    TfrListView::SetAddEnabled(value);
    if (btnAdd)
        btnAdd->setEnabled(value);
}

void TfrButtonListView::SetModifyEnabled(bool value)
{
    TfrListView::SetModifyEnabled(value);
    if (btnModify)
        btnModify->setEnabled(value);
}

void TfrButtonListView::SetDeleteEnabled(bool value)
{
    TfrListView::SetDeleteEnabled(value);
    if (btnDelete)
        btnDelete->setEnabled(value);
}

void TfrButtonListView::SetModifyCaption(bool readOnly)
{
    TfrListView::SetModifyCaption(readOnly);
    // Copied after the base call, so the button shows the caption the menu item has now.
    if (btnModify)
        btnModify->setText(miModify->text());
}
