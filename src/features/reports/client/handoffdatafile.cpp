/*
 * Writes the handoff lines to disk and holds the rules for what goes into them. The calls run
 * open, write for each profile, close: open empties the file, sets the count to zero and writes
 * the header, and each write adds a line built by lineOf. Both go through writeLine, which encodes
 * the text and raises when the file does not take all of it. The static methods use no object
 * state and so work without an open file.
 */
#include "features/reports/client/handoffdatafile.h"

#include "platform/ansicodepage.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("HandoffDataFile", text);
}

} // namespace

HandoffDataFile::HandoffDataFile(QString path, bool includeProfileInfo)
    : m_path(std::move(path)), m_includeProfileInfo(includeProfileInfo), m_file(m_path)
{
}

HandoffDataFile::~HandoffDataFile() = default;

void HandoffDataFile::open()
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(translated("Cannot write the file %1: %2").arg(m_path, m_file.errorString()));
    m_count = 0;
    writeLine(headerColumns(m_includeProfileInfo).join(u'\t'));
}

void HandoffDataFile::write(const HandoffProfileRow &row)
{
    writeLine(lineOf(row, m_includeProfileInfo));
    // The count rises only after writeLine has returned, so it leaves out the header and a line
    // that raised.
    ++m_count;
}

void HandoffDataFile::close()
{
    m_file.close();
}

void HandoffDataFile::writeLine(const QString &text)
{
    const QByteArray line = toWindows1252(text + QStringLiteral("\r\n"));
    // The sizes are compared in encoded bytes, as QFile counts those and not the characters of the
    // text.
    if (m_file.write(line) != line.size())
        throw Exception(translated("Cannot write the file %1: %2").arg(m_path, m_file.errorString()));
}

QStringList HandoffDataFile::headerColumns(bool includeProfileInfo)
{
    // The order and number must match lineOf: 3 + 14 + 7 = 24 columns with the profile
    // information, 10 without.
    QStringList columns{QStringLiteral("Branch ID"), QStringLiteral("Interface ID"), QStringLiteral("Profile Record #")};
    if (includeProfileInfo)
        columns << QStringLiteral("Courtesy Title") << QStringLiteral("First Name") << QStringLiteral("Last Name")
                << QStringLiteral("Salutation") << QStringLiteral("Address Line 1") << QStringLiteral("Address Line 2")
                << QStringLiteral("Apt/Suite") << QStringLiteral("City") << QStringLiteral("State")
                << QStringLiteral("Zip Code") << QStringLiteral("Country") << QStringLiteral("Primary Phone")
                << QStringLiteral("Primary E-mail") << QStringLiteral("Primary Fax");
    columns << QStringLiteral("When") << QStringLiteral("Where") << QStringLiteral("With Whom")
            << QStringLiteral("What Type") << QStringLiteral("What Interest") << QStringLiteral("What Budget")
            << QStringLiteral("Client Status");
    return columns;
}

QString HandoffDataFile::lineOf(const HandoffProfileRow &row, bool includeProfileInfo)
{
    QStringList fields{row.branchId, row.interfaceId, QString::number(row.profileNo)};
    if (includeProfileInfo)
        fields.append(QStringList(row.profileInfo.begin(), row.profileInfo.end()));
    fields.append(QStringList(row.marketing.begin(), row.marketing.end()));
    return fields.join(u'\t');
}

QString HandoffDataFile::emailFileName(const QString &folder, const QString &branchId)
{
    const QString trimmed = branchId.trimmed();
    if (trimmed.isEmpty() || branchId.contains(u'/') || branchId.contains(u'\\') || branchId.contains(QLatin1String("..")))
        throw Exception(translated("Invalid file name."));
    // The untrimmed ID is used, so outer blanks become "_" too; "NY 01" gives "Submit_NY_01.txt".
    // The folder is put in front as it is and must bring its own separator.
    QString name = branchId;
    name.replace(u' ', u'_');
    return folder + QStringLiteral("Submit_") + name + QStringLiteral(".txt");
}

QString HandoffDataFile::branchIdFor(const QString &profileBranchId, const QString &defaultBranchId)
{
    return profileBranchId.trimmed().isEmpty() ? defaultBranchId : profileBranchId;
}

int HandoffDataFile::addressTypeFor(int choice, bool secondaryInMonth)
{
    // The last two choices do not follow the numbering: choice 4 gives use 5 and choice 5 gives
    // use 4.
    switch (choice) {
    case 0:
        return secondaryInMonth ? 4 : 1;
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 3;
    case 4:
        return 5;
    case 5:
        return 4;
    default:
        throw Exception(QStringLiteral("cbAddress.ItemIndex is invalid"));
    }
}

QString HandoffDataFile::marketingField(const QList<QPair<qint64, QString>> &codes, qint64 category,
                                        const QString &subDelimiter)
{
    if (category <= 0)
        return {};
    QStringList values;
    // With the codes (3, A), (5, B), (3, C), category 3 and "^" the result is "A^C".
    for (const auto &[codeCategory, value] : codes)
        if (codeCategory == category)
            values << value;
    return values.join(subDelimiter);
}
