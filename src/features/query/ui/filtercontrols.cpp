/*
 * Builds filter value controls in one pattern: create the control on the page, name it, set it up,
 * then connect its change signal to the frame's MarkFilterChanged. Connecting last keeps the setup
 * itself from marking the criteria as changed. The page becomes the Qt parent of the controls
 * created here and so deletes them.
 */
#include "features/query/ui/filtercontrols.h"

#include "features/query/ui/tfrbasefilter.h"
#include "features/query/ui/uppercaseinput.h"
#include "ui/opcombochecklist.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

// Hands back the same pointer with its own type, so a control can be created and named in one
// expression. The name is read as Latin-1.
template<typename Control>
Control *FilterControls::named(Control *control, const char *name) const
{
    control->setObjectName(QLatin1String(name));
    return control;
}

QLineEdit *FilterControls::edit(const char *name, int maxLength, bool upperCase) const
{
    auto *edit = named(new QLineEdit(m_page), name);
    // A length of 0 means no limit of its own: the line edit keeps Qt's default.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    SetUpperCaseInput(edit, upperCase);
    // textChanged also fires when code sets the text, so loading a value into the control marks
    // the criteria too, not only typing.
    QObject::connect(edit, &QLineEdit::textChanged, &m_frame, &TfrBaseFilter::MarkFilterChanged);
    return edit;
}

QComboBox *FilterControls::dropDown(const char *name, const QStringList &items) const
{
    auto *list = named(new QComboBox(m_page), name);
    // Filling an empty combo box moves its index from -1 to 0 and emits currentIndexChanged, which
    // is why the connection follows.
    list->addItems(items);
    QObject::connect(list, &QComboBox::currentIndexChanged, &m_frame, &TfrBaseFilter::MarkFilterChanged);
    return list;
}

QComboBox *FilterControls::typedList(const char *name, int maxLength, QComboBox *made) const
{
    // A box passed as `made` is used as it is and keeps the parent it came with; only a box
    // created here gets the page.
    auto *list = named(made ? made : new QComboBox(m_page), name);
    // Must come before lineEdit() below, which is null while the box is not editable. NoInsert
    // keeps Enter from adding typed text to the list.
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    if (maxLength > 0)
        list->lineEdit()->setMaxLength(maxLength);
    QObject::connect(list, &QComboBox::editTextChanged, &m_frame, &TfrBaseFilter::MarkFilterChanged);
    return list;
}

QCheckBox *FilterControls::check(const char *name, const QString &caption) const
{
    auto *box = named(new QCheckBox(caption, m_page), name);
    QObject::connect(box, &QCheckBox::toggled, &m_frame, &TfrBaseFilter::MarkFilterChanged);
    return box;
}

TNumEdit *FilterControls::number(const char *name) const
{
    auto *edit = named(new TNumEdit(m_page), name);
    QObject::connect(edit, &QLineEdit::textChanged, &m_frame, &TfrBaseFilter::MarkFilterChanged);
    return edit;
}

TVlDateEdit *FilterControls::date(const char *name) const
{
    auto *edit = named(new TVlDateEdit(m_page), name);
    QObject::connect(edit, &QLineEdit::textChanged, &m_frame, &TfrBaseFilter::MarkFilterChanged);
    return edit;
}

TVLComboCheckList *FilterControls::checkList(const char *name) const
{
    auto *list = named(new TVLComboCheckList(m_page), name);
    // Blocks typing only; text set by code still emits textChanged.
    list->setReadOnly(true);
    QObject::connect(list, &QLineEdit::textChanged, &m_frame, &TfrBaseFilter::MarkFilterChanged);
    return list;
}

TOpComboCheckList *FilterControls::valueList(const char *name, bool listOnly, bool upperCase, int maxLength) const
{
    auto *list = named(new TOpComboCheckList(m_page), name);
    list->SetStyle(listOnly ? TOpComboCheckStyle::occsListOnly : TOpComboCheckStyle::occsEditList);
    list->SetMaxLength(maxLength);
    SetUpperCaseInput(list, upperCase);
    QObject::connect(list, &QLineEdit::textChanged, &m_frame, &TfrBaseFilter::MarkFilterChanged);
    return list;
}
