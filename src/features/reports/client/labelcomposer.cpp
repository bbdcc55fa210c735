/*
 * Turns a label layout, a text with tokens in braces, and one address row into the lines of a
 * label. The constructor keeps the layout and notes once which optional groups of tokens it uses,
 * so that Compose can skip the others for each row. Compose fills in the tokens, and LinesOf then
 * compares the filled text with the layout line by line to drop empty lines and mark barcodes.
 * Composing changes no state, so one composer can serve many rows.
 */
#include "features/reports/client/labelcomposer.h"

#include "features/reference/client/tdmlabelclient.h"

#include <QStringList>

#include <utility>

namespace {

// The spellings under which a layout may ask for the barcode: the one from the captions and two
// fixed ones. Detection, replacement and the line check all use this list, so a new spelling
// belongs here.
QStringList barcodeTokens(const LabelCaptions &captions)
{
    return {LabelFields::ZipBarcodeToken(captions), QStringLiteral("{Zip Barcode}"), QStringLiteral("{Zip Code Barcode}")};
}

QString trimmedOf(const LabelAddressRow &row, const char *column)
{
    return row.value(QLatin1String(column)).trimmed();
}

/// "surname/given" as "given surname"; a name without "/" only trimmed.
QString displayName(const QString &name)
{
    const qsizetype slash = name.indexOf(u'/');
    if (slash < 0)
        return name.trimmed();
    // Trimming the joined text also covers a missing part: "Doe/" gives "Doe" without a leading
    // blank.
    return (name.mid(slash + 1) + u' ' + name.left(slash)).trimmed();
}

// The values for the four salutation tokens: the salutation itself and three that fall back to
// some form of the name.
struct Salutations
{
    QString salutation;
    QString orFirstName;
    QString orCourtesyLast;
    QString orName;
};

Salutations salutationsOf(const QString &salutation, const QString &firstName, const QString &courtesy,
                          const QString &lastName, const QString &name)
{
    // A stored salutation wins for all four. Without one, "Ms." and "Doe" give "Ms. Doe" for the
    // courtesy form, while the plain salutation stays empty.
    if (!salutation.isEmpty())
        return {salutation, salutation, salutation, salutation};
    return {salutation, firstName, (courtesy + u' ' + lastName).trimmed(), name};
}

} // namespace

LabelSwitches LabelSwitches::Of(const QString &fields, const LabelCaptions &captions)
{
    LabelSwitches s;
    // "Fam/Emp" without braces covers that whole family of tokens. The department and the
    // traveler's address tokens do not contain it and are tested separately.
    s.travelers = fields.contains(QLatin1String("Fam/Emp")) || fields.contains(QLatin1String("{Emp Department}"))
        || fields.contains(QLatin1String("Traveler/Contact"));
    s.phone = fields.contains(QLatin1String("{Phone}"));
    s.fax = fields.contains(QLatin1String("{Fax}"));
    s.email = fields.contains(QLatin1String("{E-mail}"));
    for (const QString &token : barcodeTokens(captions))
        s.zipBarcode = s.zipBarcode || fields.contains(token);
    return s;
}

LabelComposer::LabelComposer(const TLabelRec &layout, const LabelCaptions &captions)
    : m_fields(layout.LFields)
    , m_useUpper(layout.UseUpper)
    , m_printBlankFields(layout.PrintBlnkFlds)
    , m_captions(captions)
    , m_switches(LabelSwitches::Of(layout.LFields, captions))
{
}

// Replaces the tokens in a copy of the layout. A missing value leaves an empty string in its
// place, and LinesOf later decides whether the line remains.
QString LabelComposer::Compose(const LabelAddressRow &row) const
{
    QString text = m_fields;
    // Tokens are matched with their braces, so replacing {Name} leaves {Last Name} and {Salutation
    // | Name} alone.
    const auto put = [&text](const QString &token, const QString &value) {
        text.replace(token, value, Qt::CaseInsensitive);
    };
    const auto upper = [this](const QString &value) { return m_useUpper ? value.toUpper() : value; };
    const auto column = [&row](const char *name) { return trimmedOf(row, name); };

    const QString type = column("PROFILETYPE_LINKCODE");
    const QString name = displayName(row.value(QStringLiteral("NAME")));
    const Salutations own = salutationsOf(column("SALUTATION"), column("FIRSTNAME"), column("COURTESYTITLE"),
                                          column("LASTNAME"), name);

    put(QStringLiteral("{Courtesy Title}"), upper(column("COURTESYTITLE")));
    put(QStringLiteral("{Name}"), upper(type == u'I' ? name : column("NAME")));
    put(QStringLiteral("{First Name}"), upper(column("FIRSTNAME")));
    // MIDDLEINIT serves both tokens: "Lee" prints as "L" for the initial and in full for the
    // middle name.
    put(QStringLiteral("{Middle Initial}"), upper(column("MIDDLEINIT").left(1)));
    put(QStringLiteral("{Middle Name}"), upper(column("MIDDLEINIT")));
    put(QStringLiteral("{Last Name}"), upper(column("LASTNAME")));
    put(QStringLiteral("{Salutation}"), upper(own.salutation));
    put(QStringLiteral("{Salutation | Name}"), upper(own.orName));
    put(QStringLiteral("{Salutation | First Name}"), upper(own.orFirstName));
    put(QStringLiteral("{Salutation | Courtesy Title Last Name}"), upper(own.orCourtesyLast));
    put(QStringLiteral("{Agent Name}"), upper(column("AGENTNAME")));
    put(QStringLiteral("{Client Name}"), upper(column("NAME")));
    put(QStringLiteral("{Company}"), upper(column("NAME")));
    put(QStringLiteral("{Company Name}"),
        (type == u'I' || type == u'A') ? QString() : upper(row.value(QStringLiteral("NAME"))));
    // Both spellings, with and without the blank before the number, are accepted in layouts.
    put(QStringLiteral("{Address Line 1}"), upper(column("ADDRESS1")));
    put(QStringLiteral("{Address Line1}"), upper(column("ADDRESS1")));
    put(QStringLiteral("{Address Line 2}"), upper(column("ADDRESS2")));
    put(QStringLiteral("{Address Line2}"), upper(column("ADDRESS2")));
    put(QStringLiteral("{Apt/Suite}"), upper(column("APTSUITE")));
    put(QStringLiteral("{City}"), upper(column("CITY")));
    put(QStringLiteral("{State}"), upper(column("STATE")));
    put(QStringLiteral("{Zip Code}"), upper(column("ZIP")));
    put(QStringLiteral("{Country}"), upper(column("COUNTRY")));
    if (m_switches.phone)
        put(QStringLiteral("{Phone}"), upper(column("PHONE")));
    if (m_switches.fax)
        put(QStringLiteral("{Fax}"), upper(column("FAX")));
    // EMAIL2 is used as soon as COMMNO2 is filled in, and EMAIL1 otherwise.
    if (m_switches.email)
        put(QStringLiteral("{E-mail}"), upper(column(column("COMMNO2").isEmpty() ? "EMAIL1" : "EMAIL2")));
    if (m_switches.travelers) {
        const QString traveler = (column("FAMEMPFIRSTNAME") + u' ' + column("FAMEMPLASTNAME")).trimmed();
        const Salutations fam = salutationsOf(column("FAMEMPSALUTATION"), column("FAMEMPFIRSTNAME"),
                                              column("FAMEMPCTITLE"), column("FAMEMPLASTNAME"), traveler);
        // The department is printed for types C, V and O; for the others the token is removed.
        const bool hasDepartment = type == u'C' || type == u'V' || type == u'O';
        put(QStringLiteral("{Fam/Emp Courtesy Title}"), upper(column("FAMEMPCTITLE")));
        put(QStringLiteral("{Fam/Emp Last Name}"), upper(column("FAMEMPLASTNAME")));
        put(QStringLiteral("{Fam/Emp First Name}"), upper(column("FAMEMPFIRSTNAME")));
        put(QStringLiteral("{Fam/Emp Middle Initial}"), upper(column("FAMEMPMIDDLEINIT").left(1)));
        put(QStringLiteral("{Fam/Emp Middle Name}"), upper(column("FAMEMPMIDDLEINIT")));
        put(QStringLiteral("{Fam/Emp Salutation}"), fam.salutation);
        put(QStringLiteral("{Fam/Emp Salutation | Fam/Emp First Name}"), fam.orFirstName);
        put(QStringLiteral("{Fam/Emp Salutation | Fam/Emp Courtesy Title Last Name}"), fam.orCourtesyLast);
        put(QStringLiteral("{Fam/Emp Salutation | Fam/Emp Name}"), fam.orName);
        put(QStringLiteral("{Emp Department}"), hasDepartment ? column("FAMEMPDEPARTMENT") : QString());
        put(QStringLiteral("{Traveler/Contact Address Line 1}"), upper(column("FAMEMPADDR1")));
        put(QStringLiteral("{Traveler/Contact Address Line1}"), upper(column("FAMEMPADDR1")));
        put(QStringLiteral("{Traveler/Contact Address Line 2}"), upper(column("FAMEMPADDR2")));
        put(QStringLiteral("{Traveler/Contact Address Line2}"), upper(column("FAMEMPADDR2")));
        put(QStringLiteral("{Traveler/Contact Apt/Suite}"), upper(column("FAMEMPSUITE")));
        put(QStringLiteral("{Traveler/Contact City}"), upper(column("FAMEMPCITY")));
        put(QStringLiteral("{Traveler/Contact State}"), upper(column("FAMEMPSTATE")));
        put(QStringLiteral("{Traveler/Contact Zip Code}"), upper(column("FAMEMPZIP")));
        put(QStringLiteral("{Traveler/Contact Country}"), upper(column("FAMEMPCOUNTRY")));
    }
    put(QStringLiteral("{Additional Name}"), upper(column("ADDITIONALNAME")));
    // The barcode tokens receive the plain zip code. It is the flag set in LinesOf that tells the
    // line apart from ordinary text.
    for (const QString &token : barcodeTokens(m_captions))
        put(token, column("ZIP"));
    return text;
}

// The token must stand alone on its layout line. A line such as "{City} {Zip Barcode}" is not
// marked and prints the zip code as text.
bool LabelComposer::isBarcodeLine(const QString &layoutLine) const
{
    return m_switches.zipBarcode && barcodeTokens(m_captions).contains(layoutLine.trimmed());
}

QList<LabelLine> LabelComposer::Lines(const LabelAddressRow &row) const
{
    return LinesOf(Compose(row));
}

// Expects text composed from this same layout, because lines are paired by their index. A value
// with a line break of its own would shift the pairs after it.
QList<LabelLine> LabelComposer::LinesOf(const QString &composed) const
{
    const QStringList layoutLines = m_fields.split(u'\n');
    const QStringList values = composed.split(u'\n');
    QList<LabelLine> lines;
    for (qsizetype i = 0; i < layoutLines.size(); ++i) {
        // Removing the carriage return lets layouts with Windows line ends match the barcode
        // tokens and count as empty where they are.
        const QString layoutLine = QString(layoutLines[i]).remove(u'\r');
        const QString value = i < values.size() ? QString(values[i]).remove(u'\r').trimmed() : QString();
        LabelLine line{value, isBarcodeLine(layoutLine)};
        // When blank fields are printed, every line keeps its place except an empty company line,
        // which would leave a gap on a person's label.
        if (m_printBlankFields) {
            if (value.isEmpty() && layoutLine.contains(QLatin1String("{Company Name}"), Qt::CaseInsensitive))
                continue;
            lines << line;
        } else if (layoutLine.trimmed().isEmpty()) {
            // A line left empty in the layout is intended spacing and is kept, unlike a line whose
            // tokens came out empty.
            lines << LabelLine{};
        } else if (!value.isEmpty() && value != u',') {
            // The comma test catches lines like "{City}, {State}": with both values missing, only
            // "," remains after trimming.
            lines << line;
        }
    }
    return lines;
}
