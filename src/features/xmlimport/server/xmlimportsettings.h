#pragma once

#include "features/xmlimport/server/xmlcommon.h"

#include <QString>
#include <QStringList>

/**
 * The settings an XML import run reads, as the import form hands them over
 * before every run. Constants are database keys as decimal text, empty when
 * none; the three assignment lists hold "name=value" lines. The run needs no
 * password: it works on the session's own attachment.
 */
struct TXmlImportSettings
{
    QString Alias;
    QString DatabaseName;
    QString Login;
    /// The configured document name; the run looks for the first "<base>*.xml" beside it.
    QString XmlRootFile;
    /// Empty: no log.
    QString LogFile;
    TIncludeValues IncludeValues;
    TImportOption ImportOption = TImportOption::ioInsertAll;
    TMatchProfile MatchProfile = TMatchProfile::mpNone;
    TUpdateOption UpdateOption = TUpdateOption::uoNone;
    TUpdateNotFoundOption UpdateNotFoundOption = TUpdateNotFoundOption::unfNone;
    TMatchBranch MatchBranch = TMatchBranch::mbBranchNo;
    TFilterOption FilterType = TFilterOption::foNone;
    QString FilterValue;
    bool MapProfileNoToMoreField = false;
    QString MoreFieldCatNo;
    TMapOption MapAgent = TMapOption::moCondConstant;
    TMapOption MapArc = TMapOption::moXml;
    TMapOption MapBranch = TMapOption::moCondConstant;
    TMapOption MapVendor = TMapOption::moCondConstant;
    TMapOption MapBank = TMapOption::moCondConstant;
    QString AgentNo;
    QString ArcNo;
    QString BranchNo;
    QString VendorNo;
    QString BankNo;
    QStringList CategoryValues;
    QStringList CodeValues;
    QStringList TravelValues;

    bool operator==(const TXmlImportSettings &) const = default;
};

/**
 * The import's settings file: an INI file of the sections PARAMS, IMPORTRULE,
 * FILTER, INCLUDEINFO, MAPPING and the three assignment sections, written
 * plainly (no quoting) and read with section and key names compared exactly.
 * A file is always written whole. It never holds a password: none is written,
 * and one an older file holds is passed over.
 *
 * A profile-type filter value keeps its line breaks as "|" on its one line.
 */
class XmlImportSettingsFile
{
public:
    explicit XmlImportSettingsFile(QString fileName) : m_fileName(std::move(fileName)) {}

    /// Reads the file into `settings` (reset first); false with "Settings file was not found." when it is missing,
    /// and then `settings` stays as it was.
    bool ReadSetup(TXmlImportSettings &settings);
    /// Rewrites the file from `settings`.
    bool SaveSetup(const TXmlImportSettings &settings);
    /// Rewrites one key of an existing file; false, with no message, when the file is missing, an argument is
    /// empty or the key is the password, which the file never holds.
    bool UpdateKey(const QString &section, const QString &key, const QString &newValue);

    /// Why the last operation failed; empty after one that succeeded.
    const QString &ErrorMessage() const { return m_errorMessage; }

private:
    QString m_fileName;
    QString m_errorMessage;
};
