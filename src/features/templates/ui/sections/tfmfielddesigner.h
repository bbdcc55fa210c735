#pragma once

#include "features/templates/ui/sections/placementsetup.h"

#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QMenu;
class QToolButton;

/**
 * What the Text and Rtf Designers share beside the placement panel: the "Insert Merge Field" button and
 * its menu (shown only when Execute() is given field names), "Text Alignment" (Left, Center, Right) and
 * the "Remove BLANK Lines" and "Word Wrap" boxes. A read-only dialog disables them all.
 */
class TfmFieldDesigner : public TfmElementSetup
{
    Q_OBJECT

public:
    explicit TfmFieldDesigner(QWidget *parent = nullptr);

    bool WordWrap() const;
    void SetWordWrap(bool on);
    bool RemoveBlanks() const;
    void SetRemoveBlanks(bool on);
    void SetReadOnly(bool readOnly) override;

    /// Offers one menu item per name, between the brackets, then shows the dialog modally; true on OK.
    bool Execute(const QStringList &mergeFields, const QString &startFieldChar, const QString &endFieldChar);
    /// Puts the field of a menu item into the text; anything but a menu item does nothing.
    void InsertFieldItem(QObject *sender);
    void btnMergeFieldsClick();

    QToolButton *btnMergeFields = nullptr;
    QMenu *pmFields = nullptr;
    QGroupBox *rgAlign = nullptr;
    QButtonGroup *alignButtons = nullptr;
    QCheckBox *chRemBlanks = nullptr;
    QCheckBox *chWordWrap = nullptr;

protected:
    /// Inserts a field given by its item's caption (older brackets already repaired).
    virtual void insertField(const QString &caption) = 0;
    const QString &FieldCharBegin() const { return m_begin; }
    const QString &FieldCharEnd() const { return m_end; }
    void SetFieldChars(const QString &begin, const QString &end);

private:
    QString m_begin;
    QString m_end;
};
