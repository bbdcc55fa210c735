#pragma once

#include <QString>

#include <initializer_list>

class QAbstractButton;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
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
