#pragma once

#include "features/reports/client/labelfields.h"

#include <QHash>
#include <QList>
#include <QString>

struct TLabelRec;

/// One address row of a label run: column name to value (a missing column reads as empty).
using LabelAddressRow = QHash<QString, QString>;

/// What a layout asks the address query for, read from its stored field layout.
struct LabelSwitches
{
    bool travelers = false;
    bool phone = false;
    bool fax = false;
    bool email = false;
    bool zipBarcode = false;

    /// Exact, case-sensitive substrings of the stored layout decide.
    static LabelSwitches Of(const QString &storedFields, const LabelCaptions &captions = LabelCaptions::Current());
};

/// One printed line of a label: its text and whether it is the postal barcode.
struct LabelLine
{
    QString text;
    bool barcode = false;

    bool operator==(const LabelLine &) const = default;
};

/// Fills the layout's tokens from address rows and picks the lines a label prints.
class LabelComposer
{
public:
    LabelComposer(const TLabelRec &layout, const LabelCaptions &captions = LabelCaptions::Current());

    const LabelSwitches &Switches() const { return m_switches; }
    /// The layout's stored text with every token this layout's switches allow filled from `row`.
    QString Compose(const LabelAddressRow &row) const;
    /// The lines printed for `row`.
    QList<LabelLine> Lines(const LabelAddressRow &row) const;
    /// The lines printed when the layout's lines are filled as `composed`.
    QList<LabelLine> LinesOf(const QString &composed) const;

private:
    bool isBarcodeLine(const QString &layoutLine) const;

    QString m_fields;
    bool m_useUpper = false;
    bool m_printBlankFields = false;
    LabelCaptions m_captions;
    LabelSwitches m_switches;
};
