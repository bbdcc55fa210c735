// A cruise supplier's group-contract document as the session window hands it
// over: any page text around an INVENTORYLIST element. Read up to the point
// where the server is first asked. Beyond not crashing:
// - the contract cut out of a page is a part of it, from "<INVENTORYLIST>"
//   through "</INVENTORYLIST>", and cutting it again changes nothing;
// - a document is refused exactly when a travel category is no number of the
//   column or a quantity is more than its line or item amount can hold;
// - a document read gives every INVENTORY its travel category as written.
#include "features/inventory/client/groupcontractimport.h"
#include "features/suppliers/client/supplierxmlnode.h"
#include "fuzzcheck.h"
#include "platform/exception.h"

#include <limits>

namespace {

constexpr qint64 ColumnLimit = std::numeric_limits<qint32>::max();

QString textOf(const SupplierXmlNode &element, const char16_t *name)
{
    const SupplierXmlNode *child = element.child(name);
    return child ? child->text() : QString();
}

/// Whether `text` is a whole number (of any size) beyond ±`limit`; `isNumber` tells whether it is one at all.
bool beyond(const QString &text, qint64 limit, bool &isNumber)
{
    QString digits = text.trimmed();
    const bool negative = digits.startsWith(u'-');
    if (digits.startsWith(u'-') || digits.startsWith(u'+'))
        digits.remove(0, 1);
    isNumber = !digits.isEmpty();
    for (const QChar c : std::as_const(digits))
        isNumber = isNumber && c >= u'0' && c <= u'9';
    if (!isNumber)
        return false;
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.size() > 18)
        return true;
    const qint64 value = digits.toLongLong();
    return (negative ? -value : value) < -limit || value > limit;
}

/// What the document must be refused for, empty when nothing.
QString refusal(const SupplierXmlNode &root)
{
    for (const SupplierXmlNode *inventory : root.selectAll(u"INVENTORY")) {
        bool isNumber = false;
        if (beyond(textOf(*inventory, u"TRAVELCATEGORY"), ColumnLimit, isNumber) || !isNumber)
            return QStringLiteral("travel category");
        for (const SupplierXmlNode *detail : inventory->selectAll(u"INVDETAILLIST/INVDETAIL")) {
            if (beyond(textOf(*detail, u"QUANTITY"), ColumnLimit, isNumber))
                return QStringLiteral("line quantity");
            for (const SupplierXmlNode *item : detail->selectAll(u"ITEMAMOUNTLIST/ITEMAMOUNT")) {
                if (beyond(textOf(*item, u"QUANTITY"), ColumnLimit / 100, isNumber))
                    return QStringLiteral("item quantity");
            }
        }
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString page = Fuzz::text(data, size);
    const QString contract = GroupContractImport::CutContract(page);
    if (contract.isEmpty())
        return 0;
    Fuzz::check(page.contains(contract), "the contract is a part of the page");
    Fuzz::check(contract.startsWith(QLatin1String("<INVENTORYLIST>"), Qt::CaseInsensitive)
                    && contract.endsWith(QLatin1String("</INVENTORYLIST>"), Qt::CaseInsensitive),
                "the contract is the INVENTORYLIST element", contract);
    Fuzz::check(GroupContractImport::CutContract(contract) == contract, "a contract cut again stays as it is");

    SupplierXmlNode root;
    if (!SupplierXmlNode::Load(contract, root) || root.isNull())
        return 0;
    const QString expected = refusal(root);
    QList<int> categories;
    try {
        categories = GroupContractImport::ReadTravelCategories(root);
    } catch (const Exception &error) {
        Fuzz::check(!expected.isEmpty(), "a document is refused only for a value it cannot keep", error.message());
        Fuzz::check(!error.message().isEmpty(), "a refusal says why");
        return 0;
    }
    Fuzz::check(expected.isEmpty(), "a value that cannot be kept refuses the document", expected);
    const QList<const SupplierXmlNode *> inventories = root.selectAll(u"INVENTORY");
    Fuzz::check(categories.size() == inventories.size(), "one travel category per INVENTORY");
    for (qsizetype i = 0; i < inventories.size(); ++i) {
        Fuzz::check(categories.at(i) == textOf(*inventories.at(i), u"TRAVELCATEGORY").trimmed().toLongLong(),
                    "the travel category is the one written");
    }
    return 0;
}
