#pragma once

#include "ui/vlcomboedit.h"

#include <QDate>

/**
 * Picks a voucher from rows the owner prepares and fills (SetRows): the list
 * shows each row's first field, the preview its issue date, branch, group,
 * balance and remarks. Typing does not unresolve it.
 */
class TVLVoucherList : public TVLComboEdit
{
    Q_OBJECT

public:
    explicit TVLVoucherList(QWidget *parent = nullptr);

    /// BALANCE of the current row, in cents.
    qint64 VoucherBalance() const;
    /// Loads the list and highlights entry `index` when the list has it.
    void SetAutoItemIndex(int index);

    void SetControlValue(const QString &txtValue, qint64 numValue) override;
    void ResolveText() override;
    QString PreviewOf(int index) { return GetPreviewText(index); }

protected:
    void SelectListItem() override;
    QString GetPreviewText(int index) override;
};
