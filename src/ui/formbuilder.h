#pragma once

#include <QKeySequence>
#include <QString>

#include <initializer_list>

class QAbstractButton;
class QAction;
class QMenu;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

/**
 * Labelled field rows: a caption on the left, its editor (or several) on the
 * right, one call per row. The caption's label gets the editor as buddy (so
 * an '&' in it gives a shortcut) and, when the editor has an object name,
 * that name with "Label" appended, so form-text rows can translate it.
 *
 *     FieldRowBuilder(group)
 *         .row(tr("&First name"), firstName)
 *         .row(tr("Phone"), {phone, phoneType});
 */
class FieldRowBuilder
{
public:
    /// Lays out `container` in rows (it must not have a layout yet).
    explicit FieldRowBuilder(QWidget *container);

    FieldRowBuilder &row(const QString &caption, QWidget *editor);
    /// Several editors side by side; the first one stretches.
    FieldRowBuilder &row(const QString &caption, std::initializer_list<QWidget *> editors);
    /// A widget across both columns (a check box, a note).
    FieldRowBuilder &row(QWidget *wide);

    QFormLayout *layout() const { return m_layout; }
    /// The caption label of the last row with a caption.
    QLabel *lastLabel() const { return m_lastLabel; }

private:
    QLabel *captionFor(const QString &caption, QWidget *editor);

    QWidget *m_container;
    QFormLayout *m_layout;
    QLabel *m_lastLabel = nullptr;
};

/// A group box with a title, named `objectName`, for a block of field rows.
QGroupBox *TitledGroup(const QString &title, const QString &objectName = {});

/// Buttons in a row at the right, as at the foot of a dialog.
QHBoxLayout *ButtonRow(std::initializer_list<QAbstractButton *> buttons);

/// How a named push button behaves on its panel.
enum class ButtonKind {
    Dialog,  ///< an ordinary dialog button
    Panel,   ///< a panel's command: never the dialog's default button
    Toolbar, ///< a toolbar command: clicking it leaves the focus where it was
};

/// A push button with `objectName`, the name tests and form texts find it by.
QPushButton *NamedButton(QWidget *parent, const char *objectName, const QString &caption,
                         ButtonKind kind = ButtonKind::Dialog);

/// A menu item with `objectName` (and `keys` as its shortcut when given) added at the end of `menu`.
QAction *NamedMenuItem(QMenu *menu, const char *objectName, const QString &caption, const QKeySequence &keys = {});

/// Gives `widget` its object name and hands it back, for one-expression creation.
template <class Widget>
Widget *Named(Widget *widget, const char *objectName)
{
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}
