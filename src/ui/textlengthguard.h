#pragma once

#include <QObject>
#include <QString>

class QCoreApplication;
class QLineEdit;
class QMenu;

/**
 * Tells the user when an edit's maximum length keeps part of what was typed or
 * pasted out of it: a balloon below the edit names the field and how many
 * characters it holds ("Additional Name holds at most 80 characters."). An
 * edit's maximum length is its column's size, so the balloon is all that
 * stands between a too-long text and a silent cut. The shell installs one
 * guard on the application; it watches the keys and the context menu's Paste
 * of every line edit that has a maximum length, the edits of editable combo
 * boxes included.
 */
class TextLengthGuard : public QObject
{
    Q_OBJECT

public:
    /// Installs the application's guard (once; later calls do nothing).
    static void Install(QCoreApplication *application);

    /**
     * The name of the field `edit` edits, as the user reads it: its accessible
     * name, else the text of the label that is its buddy (or its combo box's),
     * else the label beside it in a form layout or left of it in a grid, else
     * the display label of the field it is bound to, else its object name.
     */
    static QString FieldCaption(const QLineEdit *edit);
    /// The balloon's text for `edit`; `pasted` for a paste that was cut.
    static QString Notice(const QLineEdit *edit, bool pasted);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    /// Follows the Paste of the context menu of an edit with a maximum length.
    void watchMenu(QMenu &menu);
};
