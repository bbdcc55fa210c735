/*
 * Looks up translated texts in a data set with nested tables and fills in %KEY% references inside
 * them. The data is loaded on the first lookup from a resource or a ".CDS" file, and callers get
 * their own default text if that fails. m_translationCDS holds a single top row; the other data
 * sets are cursors on its nested tables, and lookups move them, so public methods take m_lock
 * first. Lookup, substitution and loading call one another while holding that lock, which
 * therefore has to be recursive. installAsLookup hooks the manager into the program-wide lookup
 * functions, and its destructor unhooks it again.
 */
#include "ui/ttranslationmanager.h"

#include "data/dataset/datasetcopy.h"
#include "data/dataset/datasetstream.h"
#include "data/debuglog.h"
#include "platform/programinfo.h"
#include "util/lookupstring.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <atomic>

namespace {

const QString ResourceName = QStringLiteral(":/TRANSLATE_MSG");
const QString English = QStringLiteral("EN");

const QString LanguageIndex = QStringLiteral("CountryNo;LanguageCode;CountryCode");
// findKey matches its values against these fields from the left, and shorter calls leave out
// fields on the right. findMessage and AddUpdateString pass their values in this order, so
// reordering the list would break them.
const QString MessageIndex = QStringLiteral("StringName;LanguageCode;CountryNo;CountryCode;UnitName");
const QString FormIndex = QStringLiteral("FormName;UnitName");
// This order serves the findKey call in AddUpdateFormObject and also sorts the rows
// GetFormTranslations returns, which puts the languages of one property next to each other.
const QString FormDetailIndex =
    QStringLiteral("ObjectName;PropertyType;ColumnNo;LanguageCode;CountryNo;CountryCode");

// The manager whose functions are hooked into the global lookup, or null. The destructor compares
// itself with it, so a manager that was replaced does not unhook its successor.
std::atomic<TTranslationManager *> installedManager{nullptr};

// The top row carries the header fields and three nested tables, and each DFMCDS row has its own
// DFMDetailCDS table. The same definition creates the empty data set and is what tryLoad measures
// a stream against, so a column added here makes streams without it fail to load.
FieldDefs translationDefs()
{
    FieldDefs defs;
    defs.add("AppName", ftString, 64);
    defs.add("Version", ftString, 64);
    defs.add("Date", ftDate);
    FieldDefs &languages = *defs.add("LanguageCDS", ftDataSet).childDefs;
    languages.add("CountryNo", ftInteger);
    languages.add("LanguageCode", ftString, 10);
    languages.add("CountryCode", ftString, 10);
    languages.add("LanguageName", ftString, 64);
    languages.add("CountryName", ftString, 64);
    FieldDefs &messages = *defs.add("MsgCDS", ftDataSet).childDefs;
    messages.add("UnitName", ftString, 64);
    messages.add("StringName", ftString, 64);
    messages.add("LanguageCode", ftString, 10);
    messages.add("CountryCode", ftString, 10);
    messages.add("CountryNo", ftInteger);
    messages.add("Value", ftWideMemo);
    FieldDefs &forms = *defs.add("DFMCDS", ftDataSet).childDefs;
    forms.add("UnitName", ftString, 64);
    forms.add("FormName", ftString, 64);
    FieldDefs &details = *forms.add("DFMDetailCDS", ftDataSet).childDefs;
    details.add("ObjectName", ftString, 64);
    details.add("PropertyType", ftString, 64);
    details.add("ColumnNo", ftInteger);
    details.add("LanguageCode", ftString, 10);
    details.add("CountryCode", ftString, 10);
    details.add("CountryNo", ftInteger);
    details.add("Value", ftWideMemo);
    return defs;
}

// Every column the manager reads is present with its type (any text type
// for texts); a stream with extra columns still serves.
bool hasStructure(const FieldDefs &actual, const FieldDefs &expected)
{
    // Columns are found by name, so their position does not matter, and sizes are not compared.
    // Nested tables are checked recursively: a missing Value in DFMDetailCDS rejects the whole
    // stream.
    for (int index = 0; index < expected.count(); ++index) {
        const FieldDef &want = expected.at(index);
        const int found = actual.indexOf(want.name);
        if (found < 0)
            return false;
        const FieldDef &have = actual.at(found);
        if (isTextType(want.type) ? !isTextType(have.type) : have.type != want.type)
            return false;
        if (want.type == ftDataSet && !hasStructure(*have.childDefs, *want.childDefs))
            return false;
    }
    return true;
}

// The file name with its extension replaced by (or, without one, extended with) ".CDS".
QString withCdsExtension(const QString &fileName)
{
    // "dir/Prog.v2.exe" becomes "dir/Prog.v2.CDS" and "dir/Prog" becomes "dir/Prog.CDS"; the
    // directory part is taken over unchanged.
    const QFileInfo info(fileName);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return fileName.left(fileName.size() - info.fileName().size()) + base + QStringLiteral(".CDS");
}

// Turns the written-out two-character sequences for carriage return and line feed into the real
// characters, so a message can hold line breaks on one stored line.
QString expandEscapes(QString text)
{
    if (!text.contains(u'\\'))
        return text;
    text.replace(QLatin1String("\\r\\n"), QLatin1String("\r\n"));
    text.replace(QLatin1String("\\r"), QLatin1String("\r"));
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return text;
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

void setText(DataSet &dataSet, const char *field, const QString &value)
{
    dataSet.fieldByName(QLatin1String(field)).setAsString(value);
}

} // namespace

TTranslationManager::TTranslationManager()
{
    createDataSet();
}

TTranslationManager::~TTranslationManager()
{
    // compare_exchange_strong overwrites its first argument when the comparison fails, hence the
    // local copy of `this`.
    TTranslationManager *self = this;
    if (installedManager.compare_exchange_strong(self, nullptr)) {
        SetTranslationLookup({});
        SetKeySubstitution({});
    }
}

void TTranslationManager::createDataSet()
{
    m_translationCDS.close();
    m_translationCDS.setFieldDefs(translationDefs());
    m_translationCDS.createDataSet();
    // The nested tables belong to a row of the top data set, so one empty row has to exist before
    // bindCursors attaches to them.
    m_translationCDS.append();
    m_translationCDS.post();
    m_translationCDS.setLogChanges(false);
    bindCursors();
}

// Attaches the cursors to the nested tables of the top row and sets the indexes findKey needs. It
// has to run again after the top data set is created or loaded. The form cursor is bound before
// the detail cursor, which hangs on one of its fields and follows its current row.
void TTranslationManager::bindCursors()
{
    m_translationCDS.first();
    m_languageCDS.setDataSetField(&m_translationCDS.fieldByName("LanguageCDS"));
    m_languageCDS.setIndexFieldNames(LanguageIndex);
    m_msgTranslationCDS.setDataSetField(&m_translationCDS.fieldByName("MsgCDS"));
    m_msgTranslationCDS.setIndexFieldNames(MessageIndex);
    m_dfmTranslationCDS.setDataSetField(&m_translationCDS.fieldByName("DFMCDS"));
    m_dfmTranslationCDS.setIndexFieldNames(FormIndex);
    m_dfmDetailCDS.setDataSetField(&m_dfmTranslationCDS.fieldByName("DFMDetailCDS"));
    m_dfmDetailCDS.setIndexFieldNames(FormDetailIndex);
}

void TTranslationManager::LoadTranslations(const QString &fileName, const QString &moduleName,
                                           const QString &version)
{
    Q_UNUSED(version);
    const std::lock_guard lock(m_lock);
    // A failure is remembered, so that lookups, which come through ensureLoaded, do not try the
    // file again for each text. Later calls return here even with another file name.
    if (m_translationLoadFailed)
        return;
    // The resource is tried only when no file is named. If it is absent or unreadable, the file
    // beside `moduleName` follows, or else the one beside the running program.
    bool loaded = fileName.isEmpty() && QFile::exists(ResourceName) && tryLoad(ResourceName);
    QString source = ResourceName;
    if (!loaded) {
        if (!fileName.isEmpty())
            source = fileName;
        else if (!moduleName.isEmpty())
            source = withCdsExtension(moduleName);
        else
            source = withCdsExtension(GetModuleFileNameNoPrefix());
        loaded = tryLoad(source);
        // Texts from the resource leave m_filename unchanged; it names a file that was really
        // loaded.
        if (loaded)
            m_filename = source;
    }
    if (!loaded) {
        m_translationLoadFailed = true;
        m_translationsLoaded = false;
        DebugLog().AddPriority(QStringLiteral("Translations not loaded from %1; using the built-in texts")
                                   .arg(QDir::toNativeSeparators(source)),
                               2);
        return;
    }
    m_translationsLoaded = true;
}

bool TTranslationManager::tryLoad(const QString &fileName)
{
    try {
        DataSetStream::loadFromFile(m_translationCDS, fileName);
    } catch (const std::exception &) {
        // Nothing was replaced: the data set is as it was.
        return false;
    }
    // A stream of another structure, or without its top row, is no translation data.
    if (!hasStructure(m_translationCDS.fieldDefs(), translationDefs())
        || m_translationCDS.isEmpty()) {
        clearLoadedData();
        return false;
    }
    // The header values are copied to members here, replacing those set earlier; SaveTranslations
    // writes them back.
    try {
        m_translationCDS.setLogChanges(false);
        bindCursors();
        m_appName = m_translationCDS.fieldByName("AppName").asString();
        m_version = m_translationCDS.fieldByName("Version").asString();
        m_date = m_translationCDS.fieldByName("Date").asDateTime().date();
    } catch (const std::exception &) {
        clearLoadedData();
        return false;
    }
    return true;
}

// Detaches the cursors, innermost first, before createDataSet replaces the data set whose fields
// they refer to. The manager is then empty but usable.
void TTranslationManager::clearLoadedData()
{
    m_dfmDetailCDS.setDataSetField(nullptr);
    m_dfmTranslationCDS.setDataSetField(nullptr);
    m_msgTranslationCDS.setDataSetField(nullptr);
    m_languageCDS.setDataSetField(nullptr);
    createDataSet();
}

// Loads on first use. The caller must hold m_lock, and must return its default or false when this
// gives false.
bool TTranslationManager::ensureLoaded()
{
    if (!m_translationsLoaded)
        LoadTranslations();
    return m_translationsLoaded;
}

void TTranslationManager::SaveTranslations(const QString &fileName)
{
    const std::lock_guard lock(m_lock);
    // The header values live in the single top row, which createDataSet and tryLoad both
    // guarantee, so there is a row to edit. They reach the file only because they are posted
    // before the save.
    m_translationCDS.first();
    m_translationCDS.edit();
    setText(m_translationCDS, "AppName", m_appName);
    setText(m_translationCDS, "Version", m_version);
    if (m_date.isValid())
        m_translationCDS.fieldByName("Date").setAsDateTime(m_date.startOfDay());
    else
        m_translationCDS.fieldByName("Date").clear();
    m_translationCDS.post();
    DataSetStream::saveToFile(m_translationCDS, fileName);
}

// Goes from the closest match to the most general and leaves m_msgTranslationCDS on the row found,
// where LookupString reads the value. For SAVE with language FR, country number 2 and code CA it
// tries SAVE/FR/2/CA, SAVE/FR/2, SAVE/FR and then SAVE/EN. `stringName` must already be in upper
// case, as AddUpdateString stores it.
bool TTranslationManager::findMessage(const QString &stringName)
{
    DataSet &messages = m_msgTranslationCDS;
    if (!m_countryCode.isEmpty()
        && messages.findKey({stringName, m_languageCode, m_countryNo, m_countryCode})) {
        return true;
    }
    return messages.findKey({stringName, m_languageCode, m_countryNo})
           || messages.findKey({stringName, m_languageCode})
           || messages.findKey({stringName, English});
}

QString TTranslationManager::LookupString(const QString &stringName, const QString &defaultValue,
                                          const QString &unitName)
{
    Q_UNUSED(unitName);
    const std::lock_guard lock(m_lock);
    if (!ensureLoaded())
        return defaultValue;
    // The text is copied out before substitution, because nested lookups move the same cursor to
    // other rows.
    QString result = findMessage(stringName.toUpper())
                         ? m_msgTranslationCDS.fieldByName("Value").asString()
                         : defaultValue;
    if (result.contains(u'%')) {
        // The key stays on this list while its text is being expanded, which lets expandKey notice
        // a loop. With A = "x %B%" and B = "y %A%", looking up A gives "x y A".
        m_expandingKeys.append(stringName.toUpper());
        result = StrSubstitute(result);
        m_expandingKeys.removeLast();
    }
    // Default texts pass through substitution and this step as well, but not when loading failed:
    // then the default was returned untouched above.
    return expandEscapes(result);
}

QString TTranslationManager::expandKey(const QString &key)
{
    // A message that refers to itself, directly or through others, shows the
    // key's name at the repeated reference instead of recursing without end.
    if (m_expandingKeys.contains(key.toUpper()))
        return key;
    // The key serves as its own default, so an unknown %Foo% shows as Foo.
    return LookupString(key, key);
}

// Copies the text and replaces each %KEY% with its message. "Hi %NAME%, 50% off" becomes "Hi ",
// the text for NAME, then ", 50% off". The inserted text is not scanned again here; LookupString
// has already expanded it.
QString TTranslationManager::StrSubstitute(const QString &text)
{
    const std::lock_guard lock(m_lock);
    QString result;
    result.reserve(text.size());
    const qsizetype length = text.size();
    qsizetype pos = 0;
    while (pos < length) {
        const qsizetype percent = text.indexOf(u'%', pos);
        if (percent < 0) {
            result += QStringView(text).mid(pos);
            break;
        }
        result += QStringView(text).mid(pos, percent - pos);
        // A sign not followed by a letter is ordinary text, which keeps "50% off" and placeholders
        // such as %1 intact. The length test comes first, so a sign at the very end is not read
        // past.
        if (percent + 1 >= length || !isAsciiLetter(text.at(percent + 1))) {
            result += u'%';
            pos = percent + 1;
            continue;
        }
        const qsizetype close = text.indexOf(u'%', percent + 1);
        if (close < 0) {
            // Never closed: the text stays, without its opening sign.
            result += QStringView(text).mid(percent + 1);
            break;
        }
        // Everything up to the next sign is the key, blanks included.
        result += expandKey(text.mid(percent + 1, close - percent - 1));
        pos = close + 1;
    }
    return result;
}

QString TTranslationManager::TranslateStringList(const QString &text)
{
    const std::lock_guard lock(m_lock);
    QStringList lines = text.split(u'\r');
    // The empty piece after a closing carriage return is not a line, so the result ends without
    // that carriage return. A text that is empty altogether stays one empty line.
    if (lines.size() > 1 && lines.constLast().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        line = StrSubstitute(line);
    return lines.join(u'\r');
}

bool TTranslationManager::FormHasTranslations(const QString &formName)
{
    const std::lock_guard lock(m_lock);
    if (!ensureLoaded())
        return false;
    // Forms are stored under upper-case names, and the form name alone is enough, since it leads
    // the index.
    return m_dfmTranslationCDS.findKey({formName.toUpper()});
}

bool TTranslationManager::GetFormTranslations(const QString &formName, std::unique_ptr<DataSet> &rows)
{
    const std::lock_guard lock(m_lock);
    // findKey also puts m_dfmTranslationCDS on the form, so that m_dfmDetailCDS shows that form's
    // rows for the clone below. When false is returned, `rows` is left alone.
    if (!ensureLoaded() || !m_dfmTranslationCDS.findKey({formName.toUpper()}))
        return false;

    const QString language = m_languageCode;
    const int countryNo = m_countryNo;
    const QString countryCode = m_countryCode;
    DataSet view;
    // Filtering a clone leaves m_dfmDetailCDS itself unfiltered for AddUpdateFormObject. The
    // filter refers to the three locals above, which are declared before the view and so outlive
    // it.
    view.cloneCursor(m_dfmDetailCDS, true);
    view.setIndexFieldNames(FormDetailIndex);
    view.setOnFilterRecord([&](DataSet &row) {
        const QString rowLanguage = row.fieldByName("LanguageCode").asString();
        // English rows come along with those of the current language, so a property may appear
        // twice and the caller has to choose.
        if (rowLanguage != English && rowLanguage != language)
            return false;
        // A country number of 0 or less switches this test off. With number 5, rows numbered 0, 1
        // and 5 pass and a row with 2 is dropped.
        if (countryNo > 0) {
            const int rowCountry = row.fieldByName("CountryNo").asInteger();
            if (rowCountry != 0 && rowCountry != 1 && rowCountry != countryNo)
                return false;
        }
        return countryCode.isEmpty() || row.fieldByName("CountryCode").asString() == countryCode;
    });
    view.setFiltered(true);

    // The caller gets a separate data set holding the filtered rows, which it can go through
    // without m_lock while the manager's cursors move on.
    auto result = std::make_unique<DataSet>();
    CopyToClientDataset(view, *result);
    result->setIndexFieldNames(FormDetailIndex);
    result->first();
    rows = std::move(result);
    return true;
}

// Lists a language once per country number and language code; the country code is not compared.
// The language and country names stay unset.
void TTranslationManager::addLanguage(const QString &languageCode, const QString &countryCode,
                                      int countryNo)
{
    DataSet &languages = m_languageCDS;
    if (languages.locate(QStringLiteral("CountryNo;LanguageCode"), {countryNo, languageCode}))
        return;
    languages.append();
    languages.fieldByName("CountryNo").setAsInteger(countryNo);
    setText(languages, "LanguageCode", languageCode);
    setText(languages, "CountryCode", countryCode);
    languages.post();
}

void TTranslationManager::AddUpdateString(const QString &unitName, const QString &stringName,
                                          const QString &languageCode, const QString &countryCode,
                                          int countryNo, const QString &value)
{
    // An empty value is ignored, so a stored text can be replaced this way but not blanked.
    if (value.isEmpty())
        return;
    const std::lock_guard lock(m_lock);
    DataSet &messages = m_msgTranslationCDS;
    const QString name = stringName.toUpper();
    const QString unit = unitName.toUpper();
    // Here the unit is part of the key, so two units can hold the same string name side by side.
    // Names are stored in upper case, the language and country codes as passed.
    if (messages.findKey({name, languageCode, countryNo, countryCode, unit})) {
        messages.edit();
    } else {
        messages.append();
        setText(messages, "UnitName", unit);
        setText(messages, "StringName", name);
        setText(messages, "LanguageCode", languageCode);
        setText(messages, "CountryCode", countryCode);
        messages.fieldByName("CountryNo").setAsInteger(countryNo);
        addLanguage(languageCode, countryCode, countryNo);
    }
    setText(messages, "Value", value);
    messages.post();
}

void TTranslationManager::AddUpdateFormObject(const QString &unitName, const QString &formName,
                                              const QString &objectName, const QString &propertyType,
                                              int columnNo, const QString &languageCode,
                                              const QString &countryCode, int countryNo,
                                              const QString &value)
{
    if (value.isEmpty())
        return;
    const std::lock_guard lock(m_lock);
    DataSet &forms = m_dfmTranslationCDS;
    // The form row has to be current, and posted if it is new, before the detail rows are touched,
    // because m_dfmDetailCDS works on the rows of the current form.
    if (!forms.findKey({formName.toUpper()})) {
        forms.append();
        setText(forms, "UnitName", unitName.toUpper());
        setText(forms, "FormName", formName.toUpper());
        forms.post();
    }
    DataSet &details = m_dfmDetailCDS;
    const QString object = objectName.toUpper();
    const QString property = propertyType.toUpper();
    // The values follow FormDetailIndex: object, property, column, language, country number,
    // country code. All six must match for an existing row to be changed.
    if (details.findKey({object, property, columnNo, languageCode, countryNo, countryCode})) {
        details.edit();
    } else {
        details.append();
        setText(details, "ObjectName", object);
        setText(details, "PropertyType", property);
        details.fieldByName("ColumnNo").setAsInteger(columnNo);
        setText(details, "LanguageCode", languageCode);
        setText(details, "CountryCode", countryCode);
        details.fieldByName("CountryNo").setAsInteger(countryNo);
        addLanguage(languageCode, countryCode, countryNo);
    }
    setText(details, "Value", value);
    details.post();
}

// This and the other getters return copies made under m_lock, so the caller's value does not
// change when another thread sets a new one.
int TTranslationManager::CurrentCountryNo() const
{
    const std::lock_guard lock(m_lock);
    return m_countryNo;
}

void TTranslationManager::SetCurrentCountryNo(int countryNo)
{
    const std::lock_guard lock(m_lock);
    m_countryNo = countryNo;
}

QString TTranslationManager::CurrentLanguageCode() const
{
    const std::lock_guard lock(m_lock);
    return m_languageCode;
}

void TTranslationManager::SetCurrentLanguageCode(const QString &languageCode)
{
    const std::lock_guard lock(m_lock);
    m_languageCode = languageCode.toUpper();
    resolveCountryNo();
}

QString TTranslationManager::CurrentCountryCode() const
{
    const std::lock_guard lock(m_lock);
    return m_countryCode;
}

void TTranslationManager::SetCurrentCountryCode(const QString &countryCode)
{
    const std::lock_guard lock(m_lock);
    m_countryCode = countryCode.toUpper();
    resolveCountryNo();
}

// Derives the country number from the language and country codes once both are set. A number other
// than 0 is kept, so one set by SetCurrentCountryNo is not overwritten. The language table is
// searched as it stands, without loading anything, and with no match the number stays 0. The
// caller must hold m_lock.
void TTranslationManager::resolveCountryNo()
{
    if (m_countryNo != 0 || m_languageCode.isEmpty() || m_countryCode.isEmpty())
        return;
    if (m_languageCDS.locate(QStringLiteral("LanguageCode;CountryCode"), {m_languageCode, m_countryCode}))
        m_countryNo = m_languageCDS.fieldByName("CountryNo").asInteger();
}

QString TTranslationManager::CurrentLanguageName() const
{
    const std::lock_guard lock(m_lock);
    return m_languageName;
}

QString TTranslationManager::Filename() const
{
    const std::lock_guard lock(m_lock);
    return m_filename;
}

QString TTranslationManager::Version() const
{
    const std::lock_guard lock(m_lock);
    return m_version;
}

// Changes the member only, as SetAppName and SetDate do; the data set receives the value in
// SaveTranslations, and a successful load replaces it.
void TTranslationManager::SetVersion(const QString &version)
{
    const std::lock_guard lock(m_lock);
    m_version = version;
}

QString TTranslationManager::AppName() const
{
    const std::lock_guard lock(m_lock);
    return m_appName;
}

void TTranslationManager::SetAppName(const QString &appName)
{
    const std::lock_guard lock(m_lock);
    m_appName = appName;
}

QDate TTranslationManager::Date() const
{
    const std::lock_guard lock(m_lock);
    return m_date;
}

void TTranslationManager::SetDate(const QDate &date)
{
    const std::lock_guard lock(m_lock);
    m_date = date;
}

bool TTranslationManager::TranslationsLoaded() const
{
    const std::lock_guard lock(m_lock);
    return m_translationsLoaded;
}

QString TTranslationManager::LanguageCodeForLocale(const QLocale &locale)
{
    // The country is ignored, so Canadian French gives FR too. Spanish is SP here rather than the
    // ISO code ES, so stored rows have to use SP to be found.
    switch (locale.language()) {
    case QLocale::Spanish:
        return QStringLiteral("SP");
    case QLocale::French:
        return QStringLiteral("FR");
    default:
        return English;
    }
}

void TTranslationManager::installAsLookup()
{
    installedManager = this;
    // The hooks hold a plain pointer to this manager. They stay valid because the destructor
    // removes them, as long as no later manager has taken over.
    SetTranslationLookup([this](const QString &key, const QString &defaultValue) {
        return LookupString(key, defaultValue);
    });
    SetKeySubstitution([this](const QString &text) { return StrSubstitute(text); });
}

TTranslationManager &TranslationManager()
{
    // The static initializer runs once even if several threads arrive together. It loads no
    // translations; that waits for the first lookup.
    static TTranslationManager *manager = [] {
        // The lookup seam is made to exist first, so that it outlives the
        // instance, whose destruction at exit takes itself out of it.
        SetTranslationLookup({});
        SetKeySubstitution({});
        static TTranslationManager instance;
        // Set before the hooks go in, so the first text looked up through them is already in the
        // system's language.
        instance.SetCurrentLanguageCode(TTranslationManager::LanguageCodeForLocale(QLocale::system()));
        instance.installAsLookup();
        return &instance;
    }();
    return *manager;
}
