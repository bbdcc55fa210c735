#pragma once

#include "features/templates/client/sections/tlistviewfieldsstrings.h"
#include "features/templates/client/sections/tsdelement.h"

#include <algorithm>
#include <optional>

/// A list of the rows of one source table, with the fields its own copy of the definitions shows.
class TSDListView : public TSDElement
{
public:
    TChildControl kind() const override { return ctListView; }
    QString className() const override { return QStringLiteral("TSDListView"); }
    std::unique_ptr<TSDElement> clone() const override { return std::make_unique<TSDListView>(*this); }
    void writeProperties(PropertyLines &list, int h, int v) const override;
    void WriteComponentText(const QString &name, QStringList &list) const override;

    /// A negative count is stored as 0 (all rows).
    void SetMaxRows(int rows) { MaxRows = std::max(0, rows); }

    QString Caption = QStringLiteral("LISTVIEW");
    int MaxRows = 0;
    int TabOrder = 0;
    /// The element's private copy of the section's definitions; none when the section has none.
    std::optional<TListViewFieldsStrings> Fields;

protected:
    void readKey(QStringView key, QStringView value, const SectionLines &list, int &index) override;
    void afterRead() override;

private:
    QStringList m_readFields;
    QStringList m_readWidths;
    bool m_fieldsRead = false;
};

namespace SectionDesigner {
/// Entries joined by ","; one holding a blank, a comma or a double quote is double-quoted.
QString ToCommaText(const QStringList &entries);
/// Splits at commas and at blanks outside double quotes.
QStringList FromCommaText(QStringView text);
} // namespace SectionDesigner
