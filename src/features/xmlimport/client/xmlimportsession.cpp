/*
 * Gives the import form one object through which to reach the import's database modules, its
 * document reader and the run itself. Modules builds them around a single TdmXml, whose Commit and
 * Rollback end the work the others do through it. Most methods only pass a call on; the others add
 * the closing of cursors, the commit or the undoing of a failure. SetXmlRootFile has to come
 * before CacheDocumentLists, which opens the file that name stands for.
 */
#include "features/xmlimport/client/xmlimportsession.h"

#include "features/xmlimport/server/importmappinglists.h"
#include "features/xmlimport/server/saxreader.h"
#include "features/xmlimport/server/tdminserts.h"
#include "features/xmlimport/server/tdmsax.h"
#include "features/xmlimport/server/tdmupdates.h"
#include "features/xmlimport/server/tdmxml.h"

#include <QFile>

struct XmlImportSession::Modules
{
    explicit Modules(TBaseDatabaseDataModule &session)
        : xml(session), inserts(xml), updates(xml), sax(session, xml, inserts, updates), lookups(xml)
    {
    }

    // Declared before the modules that are built on it. Members are made in the order of
    // declaration and destroyed in reverse, so xml is ready for inserts, updates, sax and lookups
    // and outlives them.
    TdmXml xml;
    TdmInserts inserts;
    TdmUpdates updates;
    TdmSax sax;
    ImportLookupQueries lookups;
    XmlImport::SaxReader reader;
    XmlImport::ImportMappingLists documentLists;
};

XmlImportSession::XmlImportSession(TBaseDatabaseDataModule &session) : m(std::make_unique<Modules>(session)) {}

XmlImportSession::~XmlImportSession()
{
    // Whatever was not committed by now is undone. The modules still exist here, since `m` is
    // released only after this body.
    m->xml.Rollback();
}

void XmlImportSession::SetXmlRootFile(const QString &name)
{
    m->sax.SetXmlRootFile(name);
}

QString XmlImportSession::XmlFileProcessed() const
{
    return m->sax.XmlFileProcessed();
}

bool XmlImportSession::CheckXmlVersion()
{
    return m->sax.CheckXmlVersion();
}

QString XmlImportSession::ErrorMessage() const
{
    return m->sax.ErrorMessage;
}

bool XmlImportSession::Connect()
{
    return m->xml.ConnectToDB();
}

void XmlImportSession::CloseCursors()
{
    // The cursors are closed before the transaction they read in is ended; Rollback below keeps
    // the same order.
    m->xml.DisconnectFromDB();
    m->xml.Commit();
}

void XmlImportSession::Rollback()
{
    m->xml.DisconnectFromDB();
    m->xml.Rollback();
}

XmlImportLookups XmlImportSession::ReadLookups()
{
    ImportLookupQueries &q = m->lookups;
    // The values fill XmlImportLookups by position. All its fields are string lists, so two calls
    // in the wrong order would compile and silently swap two lists.
    return {q.ProfileTypes(), q.Agents(), q.Branches(), q.Vendors(), q.Banks(), q.ArcNumbers(), q.TravelTypes(),
            q.MoreFieldCategories(), q.MarketingCategories(), q.MarketingCodes()};
}

std::optional<ImportPhoneDefaults> XmlImportSession::PhoneDefaults(const QString &loginName)
{
    return m->lookups.PhoneDefaults(loginName);
}

void XmlImportSession::SetPhoneDefaults(const ImportPhoneDefaults &defaults)
{
    // The sax module is the one place the defaults are kept; DefaultCountryCode and
    // DefaultAreaCode read them back from there.
    m->sax.DefPhoneCC = defaults.countryCode;
    m->sax.DefPhoneAC = defaults.areaCode;
}

QString XmlImportSession::DefaultCountryCode() const
{
    return m->sax.DefPhoneCC;
}

QString XmlImportSession::DefaultAreaCode() const
{
    return m->sax.DefPhoneAC;
}

bool XmlImportSession::IsSecondarySyncCopy()
{
    // The question about the primary database is put only when synchronisation is on; without it
    // the answer is false.
    return m->xml.CheckSyncEnabled() && !m->xml.CheckIsSyncPrimaryDatabase();
}

// `failure` must be empty on entry: it is not cleared here, and its being empty afterwards is what
// counts as success.
bool XmlImportSession::CacheDocumentLists(QString &failure)
{
    QFile document(m->sax.XmlFileProcessed());
    if (!document.open(QIODevice::ReadOnly))
        failure = document.errorString();
    else if (!m->documentLists.CacheXmlLists(m->reader, document))
        failure = m->documentLists.ErrorMessage();
    if (failure.isEmpty())
        return true;
    // Fresh lists replace those of the failed reading, so DocumentTravelTypes and
    // DocumentCategoryCodes do not return part of a document.
    m->documentLists = XmlImport::ImportMappingLists();
    return false;
}

QStringList XmlImportSession::DocumentTravelTypes() const
{
    return m->documentLists.TravelTypes();
}

QStringList XmlImportSession::DocumentCategoryCodes() const
{
    return m->documentLists.CategoryCodes();
}

QStringList XmlImportSession::addCommitted(int count, const std::function<QString(int index)> &add)
{
    QStringList lines;
    try {
        m->inserts.SetWithKSPlusFields(true);
        for (int index = 0; index < count; ++index)
            lines << add(index);
        // One commit after the last row makes the batch all or nothing; a commit inside the loop
        // would leave the earlier rows in place when a later one fails.
        m->xml.Commit();
    } catch (...) {
        // Undone before the exception goes on to the caller, who gets the original exception and
        // none of the lines collected so far.
        Rollback();
        throw;
    }
    m->xml.DisconnectFromDB();
    return lines;
}

QStringList XmlImportSession::AddCategories(const QStringList &descriptions)
{
    // Capturing by reference holds because addCommitted calls the function before it returns and
    // does not keep it.
    return addCommitted(int(descriptions.size()), [this, &descriptions](int index) {
        const QString &description = descriptions.at(index);
        return TdmXml::PairLine(QString::number(m->lookups.AddCategory(m->inserts, description)), description);
    });
}

QStringList XmlImportSession::AddCodes(const QList<NewCode> &codes)
{
    return addCommitted(int(codes.size()), [this, &codes](int index) {
        const NewCode &code = codes.at(index);
        // The new key goes before the name the caller prepared: key 31 and name "{SPORT}{GOLF}"
        // give "31={SPORT}{GOLF}". Only `code` is handed on for storing, with its category number.
        return QString::number(m->lookups.AddCode(m->inserts, code.categoryNo, code.code)) + u'=' + code.name;
    });
}

TXmlImportSettings &XmlImportSession::Settings()
{
    // A reference to the sax module's own settings, so what the form assigns here is in place when
    // RunImport is called on that module.
    return m->sax.Settings;
}

bool XmlImportSession::RunImport()
{
    // The result is held back so that the cursors are closed after a run that failed as well as
    // after one that succeeded.
    const bool succeeded = m->sax.RunImport();
    m->xml.DisconnectFromDB();
    return succeeded;
}

int XmlImportSession::NumProfilesParsed() const
{
    return m->sax.NumProfilesParsed();
}

int XmlImportSession::NumProfilesWithError() const
{
    return m->sax.NumProfilesWithError();
}
