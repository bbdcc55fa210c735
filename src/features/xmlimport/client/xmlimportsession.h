#pragma once

#include "features/xmlimport/server/importlookupqueries.h"
#include "features/xmlimport/server/xmlimportsettings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class TBaseDatabaseDataModule;

/// The look-up lists of the import form, each of "key=name" lines.
struct XmlImportLookups
{
    QStringList profileTypes;
    QStringList agents;
    QStringList branches;
    QStringList vendors;
    QStringList banks;
    QStringList arcNumbers;
    QStringList travelTypes;
    QStringList moreFieldCategories;
    QStringList marketingCategories;
    QStringList marketingCodes;
};

/**
 * The import form's way to the import on the session's own attachment: the
 * document and its version, the look-up lists and phone defaults, the
 * document's travel types and marketing codes, the synchronised-copy check,
 * the marketing categories and codes the form adds, and the run itself
 * (TdmSax over TdmXml, TdmInserts and TdmUpdates). No password is asked for
 * or kept: the session's attachment is the import's.
 */
class XmlImportSession
{
public:
    explicit XmlImportSession(TBaseDatabaseDataModule &session);
    ~XmlImportSession();
    XmlImportSession(const XmlImportSession &) = delete;
    XmlImportSession &operator=(const XmlImportSession &) = delete;

    /// Names the document; the one it stands for (the first "<name>*.XML") is XmlFileProcessed().
    void SetXmlRootFile(const QString &name);
    QString XmlFileProcessed() const;
    bool CheckXmlVersion();
    /// The message of the last check or run that failed.
    QString ErrorMessage() const;

    /// Whether the session's attachment is open.
    bool Connect();
    /// Closes the cursors and ends the reading transaction.
    void CloseCursors();
    /// Undoes what the import's transaction holds.
    void Rollback();

    /// Every look-up list, read in one transaction; a list whose statement fails has no lines.
    XmlImportLookups ReadLookups();
    /// The login's phone defaults, else the agency's; none without a country code.
    std::optional<ImportPhoneDefaults> PhoneDefaults(const QString &loginName);
    void SetPhoneDefaults(const ImportPhoneDefaults &defaults);
    QString DefaultCountryCode() const;
    QString DefaultAreaCode() const;
    /// A synchronised copy that is not the primary database: the import refuses it.
    bool IsSecondarySyncCopy();

    /// Reads the document's travel types and category=code pairs; false with the reason in `failure`.
    bool CacheDocumentLists(QString &failure);
    QStringList DocumentTravelTypes() const;
    QStringList DocumentCategoryCodes() const;

    /// Adds marketing categories (codes) in one committed transaction; their "key=name" lines, in order. Any
    /// failure rolls every one of them back and is raised.
    QStringList AddCategories(const QStringList &descriptions);
    struct NewCode
    {
        std::optional<qint64> categoryNo;
        QString code;
        /// The line's name after its key: "{category}{code}".
        QString name;
    };
    QStringList AddCodes(const QList<NewCode> &codes);

    TXmlImportSettings &Settings();
    bool RunImport();
    int NumProfilesParsed() const;
    int NumProfilesWithError() const;

private:
    struct Modules;
    /// Runs `add` for every row in the import's transaction, committed; rolled back and raised on a failure.
    QStringList addCommitted(int count, const std::function<QString(int index)> &add);

    std::unique_ptr<Modules> m;
};
