/*
 * A combo edit for picking a voucher from a list backed by query rows, with a preview text for
 * each entry. List positions are turned into dataset rows by moveToEntry, after which fields are
 * read from the current row. The methods thus share the dataset's cursor, and calling one can
 * change which row another reads.
 */
#include "tvlvoucherlist.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QListWidget>

namespace {

QString trVoucher(const char *text)
{
    return QCoreApplication::translate("TVLVoucherList", text);
}

} // namespace

TVLVoucherList::TVLVoucherList(QWidget *parent)
    : TVLComboEdit(parent)
{
    SetShowPreview(true);
    setChangeHandling(false);
    ShowButton();
}

// Reads the row the cursor stands on, in cents, and gives 0 when there are no open rows or the
// cursor is past the end.
qint64 TVLVoucherList::VoucherBalance() const
{
    DataSet *rows = QueryRows();
    if (!rows || !rows->isActive() || rows->eof())
        return 0;
    return rows->fieldByName(QStringLiteral("BALANCE")).asLargeInt();
}

// Rewinds the rows to the first one and shows the button only when the list has entries.
void TVLVoucherList::ResolveText()
{
    if (DataSet *rows = QueryRows(); rows && rows->isActive())
        rows->first();
    if (DropDownList() && List() && List()->count() > 0)
        ShowButton();
    else
        HideButton();
}

void TVLVoucherList::SetAutoItemIndex(int index)
{
    // Done first so that the index is checked against the list as it then stands; an index out of
    // range selects nothing.
    ResolveText();
    if (List() && index >= 0 && index < List()->count())
        List()->setCurrentRow(index);
}

// Takes over the text alone; the numeric value is ignored.
void TVLVoucherList::SetControlValue(const QString &txtValue, qint64)
{
    SetText(txtValue);
}

void TVLVoucherList::SelectListItem()
{
    const int index = List() ? List()->currentRow() : -1;
    // With no list, no current entry or no matching row, the edit is marked invalid and nothing is
    // resolved.
    if (index < 0 || !moveToEntry(index)) {
        setInvalid(true);
        return;
    }
    setResolved(List()->item(index)->text(), Value());
}

QString TVLVoucherList::GetPreviewText(int index)
{
    // Moves the shared cursor to the previewed entry and does not put it back. An entry without a
    // row gives an empty preview.
    if (!moveToEntry(index))
        return {};
    DataSet *rows = QueryRows();
    const auto text = [rows](const char *name) { return rows->fieldByName(QString::fromLatin1(name)).asString(); };
    const QDate issued = rows->fieldByName(QStringLiteral("ISSUEDATE")).asDateTime().date();
    QString preview = trVoucher("Issue Date: ") + issued.toString(StringFuncs::ShortDateFormat()) + u'\n'
        + trVoucher("Branch: ") + text("BRANCHNO") + u'\n';
    // Group and remarks are optional and leave no empty label behind when blank.
    if (!text("INVOICEGROUP").isEmpty())
        preview += trVoucher("Group: ") + text("INVOICEGROUP") + u'\n';
    preview += trVoucher("Voucher Balance: ") + FormatCents(rows->fieldByName(QStringLiteral("BALANCE")).asLargeInt())
        + u'\n';
    if (!text("REMARKS").isEmpty())
        preview += trVoucher("Remarks: ") + text("REMARKS");
    return preview;
}
