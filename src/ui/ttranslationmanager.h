#pragma once

#include "data/dataset/dataset.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

class QLocale;

/**
 * The program's translations: messages looked up by key with an English
 * default, and the texts of forms (captions, hints, column titles, items).
 *
 * Both live in one translation data set with one top row (AppName, Version,
 * Date) and three nested tables:
 * - LanguageCDS: CountryNo, LanguageCode, CountryCode, LanguageName, CountryName;
 * - MsgCDS: UnitName, StringName, LanguageCode, CountryCode, CountryNo, Value;
 * - DFMCDS: UnitName, FormName and the nested DFMDetailCDS: ObjectName,
 *   PropertyType ("CAPTION", "HINT", "TITLE.CAPTION", "ITEM"), ColumnNo,
 *   LanguageCode, CountryCode, CountryNo, Value.
 * Names are stored upper-cased; LanguageCode "EN" is the fallback; CountryNo
 * 0 means any country edition. Values may hold the escapes \r\n, \r and \n
 * and references %KEY% to other messages. The data is stored as a dataset
 * stream, in the resource ":/TRANSLATE_MSG" or in a file.
 *
 * The data loads on the first query. When neither the resource nor the file
 * can be read, the load has failed for the rest of the run and every lookup
 * answers its default unchanged.
 *
 * The process-wide instance (TranslationManager()) is what LookupString()
 * of util/lookupstring.h consults. Calls are serialised, so lookups from
 * worker threads are safe.
 */
class TTranslationManager
{
public:
    TTranslationManager();
    ~TTranslationManager();
    TTranslationManager(const TTranslationManager &) = delete;
    TTranslationManager &operator=(const TTranslationManager &) = delete;

    /**
     * Loads the data. Without `fileName` the resource is tried first; then
     * the file `fileName`, else `moduleName` with the extension ".CDS", else
     * the program's file with the extension ".CDS". Does nothing once a load
     * has failed. `version` is not used.
     */
    void LoadTranslations(const QString &fileName = {}, const QString &moduleName = {},
                          const QString &version = {});
    /// Writes AppName, Version and Date into the top row and saves the whole data set.
    void SaveTranslations(const QString &fileName);

    /**
     * The message `stringName` in the current language: the row of the
     * current language and country edition (and country code when set), else
     * of the language, else English; else `defaultValue`. Key references are
     * expanded and escapes converted. `unitName` is not used for matching.
     */
    QString LookupString(const QString &stringName, const QString &defaultValue,
                         const QString &unitName = {});
    /// Replaces each %KEY% (a key starting with a letter) by its message; other % signs stay.
    QString StrSubstitute(const QString &text);
    /// StrSubstitute on each carriage-return-separated line.
    QString TranslateStringList(const QString &text);

    bool FormHasTranslations(const QString &formName);
    /**
     * A new dataset with the form-text rows of `formName` for the current
     * language (English rows too) and country edition, in the order
     * ObjectName, PropertyType, ColumnNo, LanguageCode, CountryNo,
     * CountryCode, so that applying them in turn lets the current language
     * override English. False (and `rows` untouched) when the data is not
     * loaded or the form has no rows.
     */
    bool GetFormTranslations(const QString &formName, std::unique_ptr<DataSet> &rows);

    /// Inserts or replaces a message row; an empty `value` does nothing.
    void AddUpdateString(const QString &unitName, const QString &stringName,
                         const QString &languageCode, const QString &countryCode, int countryNo,
                         const QString &value);
    /// Inserts or replaces a form-text row; an empty `value` does nothing.
    void AddUpdateFormObject(const QString &unitName, const QString &formName,
                             const QString &objectName, const QString &propertyType, int columnNo,
                             const QString &languageCode, const QString &countryCode,
                             int countryNo, const QString &value);

    int CurrentCountryNo() const;
    void SetCurrentCountryNo(int countryNo);
    QString CurrentLanguageCode() const;
    /// Stored upper-cased; may fill CurrentCountryNo from LanguageCDS (see SetCurrentCountryCode).
    void SetCurrentLanguageCode(const QString &languageCode);
    QString CurrentCountryCode() const;
    /**
     * Stored upper-cased. While CurrentCountryNo is 0 and both codes are set,
     * the LanguageCDS row of the two codes gives CurrentCountryNo.
     */
    void SetCurrentCountryCode(const QString &countryCode);
    QString CurrentLanguageName() const;

    QString Filename() const;
    QString Version() const;
    void SetVersion(const QString &version);
    QString AppName() const;
    void SetAppName(const QString &appName);
    QDate Date() const;
    void SetDate(const QDate &date);
    bool TranslationsLoaded() const;

    /// The data set and its message and form cursors, for the editing tool.
    DataSet &TranslationCDS() { return m_translationCDS; }
    DataSet &MsgTranslationCDS() { return m_msgTranslationCDS; }
    DataSet &DFMTranslationCDS() { return m_dfmTranslationCDS; }

    /// "SP" for a Spanish locale, "FR" for a French one, else "EN".
    static QString LanguageCodeForLocale(const QLocale &locale);

    /// Makes this manager what LookupString() consults, until it is destroyed.
    void installAsLookup();

private:
    void createDataSet();
    void bindCursors();
    bool ensureLoaded();
    bool tryLoad(const QString &fileName);
    void clearLoadedData();
    bool findMessage(const QString &stringName);
    QString expandKey(const QString &key);
    void addLanguage(const QString &languageCode, const QString &countryCode, int countryNo);
    void resolveCountryNo();

    mutable std::recursive_mutex m_lock;

    int m_countryNo = 0;
    QString m_languageCode = QStringLiteral("EN");
    QString m_countryCode;
    QString m_languageName;
    QString m_filename;
    QString m_version;
    QString m_appName;
    QDate m_date;

    // Declared master first: the cursors bound to its nested fields go before it.
    DataSet m_translationCDS;
    DataSet m_languageCDS;
    DataSet m_msgTranslationCDS;
    DataSet m_dfmTranslationCDS;
    DataSet m_dfmDetailCDS;

    bool m_translationsLoaded = false;
    bool m_translationLoadFailed = false;
    QStringList m_expandingKeys; // keys being expanded, to stop a reference cycle
};

/// The process-wide manager, created on first use with the language of the
/// system locale; from then on LookupString() consults it.
TTranslationManager &TranslationManager();
