#pragma once

#include "data/dataset/datasetobserver.h"

#include <QObject>
#include <QString>

class DataSet;
class Field;
class QWidget;

/**
 * Binds an editing widget to a field of a dataset: the widget shows the
 * field of the current row and follows the cursor, and what the user enters
 * goes back into the field.
 *
 * A change by the user puts the dataset into edit mode and is written into
 * the field when it is complete: at once for check boxes, combo boxes, spin
 * and date edits; when the user leaves the editor (or presses Enter) for
 * texts. updateRecord() writes a pending text before a save posts the row.
 * A value the field refuses (a bad number) stays in the editor, pending, and
 * is reported by writeFailed(); updateRecord() throws it.
 *
 * Supported widgets: line edits (a string field's size becomes the maximum
 * length), plain and rich text edits (plain text), check boxes (a boolean
 * field, 'Y'/'N' in a text field, 1/0 in a number field), combo boxes (by
 * item data when the items carry data, else by text), date and date-time
 * edits (a NULL date shows the editor's minimum date with a blank text, and
 * the minimum date writes NULL), spin boxes.
 *
 * The link is a child of the widget. The dataset must stay alive while the
 * link is used; either may be destroyed first.
 */
class FieldLink : public QObject, private DataSetObserver
{
    Q_OBJECT

public:
    FieldLink(QWidget *editor, DataSet &dataSet, const QString &fieldName);

    QWidget *editor() const { return m_editor; }
    DataSet &dataSet() const { return *m_dataSet; }
    const QString &fieldName() const { return m_fieldName; }
    /// The field on the dataset's current fields; nullptr while it is closed.
    Field *field() const;
    /// The user changed the editor and the value is not in the field yet.
    bool isModified() const { return m_modified; }

    /// Writes a pending change into the field; throws what the field raises.
    void updateRecord();
    /// Shows the field's value again, dropping a pending change.
    void refresh();

    /// The link of `editor`, or nullptr.
    static FieldLink *of(const QWidget *editor);
    /// updateRecord() on every link below `root` (the first failure throws).
    static void updateRecords(const QWidget *root);

signals:
    /// The user changed the editor's content.
    void edited();
    /// A value could not be written; `message` is the user's text.
    void writeFailed(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dataChanged(DataSet &dataSet) override;
    void rowEdited(DataSet &dataSet, const Field *field) override;
    void cursorMoved(DataSet &dataSet) override;
    void stateChanged(DataSet &dataSet) override;

    void userChanged();
    void tryWrite();
    void write();
    void show(const Field *field);
    bool writesAtOnce() const;

    QWidget *m_editor;
    DataSet *m_dataSet;
    QString m_fieldName;
    bool m_modified = false;
    bool m_showing = false;
    bool m_writing = false;
};
