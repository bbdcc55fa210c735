#pragma once

#include "ui/vlcomboedit.h"

#include <QStringList>

/**
 * A search edit of profiles for the filter tabs: the typed start of a name
 * is looked up among the profiles of the given types (the cache's profile
 * selection module); a chosen profile shows its name as a link. Text that
 * matches no profile leaves the edit unresolved (IsInvalid()), which the
 * frames report when they validate.
 */
class TFilterProfileEdit : public TVLComboEdit
{
    Q_OBJECT

public:
    /// `typeParams`: the module's profile-type parameters to switch on ("ProfileTypeAgt" …).
    explicit TFilterProfileEdit(const QStringList &typeParams, QWidget *parent = nullptr);

    void SetControlValue(const QString &txtValue, qint64 numValue) override;
    void ResolveText() override;
    /// Shows `name` as the chosen profile without a query.
    void SetProfileNameAndNo(const QString &name, qint64 profileNo);
    /// Chooses profile `profileNo` (its name looked up when the edit has its module); 0 or less empties it.
    /// A number the module does not know stays as unmatched text.
    void SetProfileNo(qint64 profileNo);

protected:
    void PrepareQuery(qint64 value) override;
    QString GetItemText() override;
    void AcceptRecord() override;

private:
    QStringList m_typeParams;
};
