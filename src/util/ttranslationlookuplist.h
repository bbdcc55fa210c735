#pragma once

#include <QHash>
#include <QString>

/**
 * Turns stored codes into translated texts: each code keeps a translation key
 * and its English default, and is translated when asked, so the text follows
 * the language the translation manager has at that moment.
 */
class TTranslationLookupList
{
public:
    void AddItem(const QString &code, const QString &stringName, const QString &defaultValue);
    void AddItem(int code, const QString &stringName, const QString &defaultValue);

    /// The translated text of the code's key and default; empty for an unknown code.
    QString TranslateItem(const QString &code) const;
    QString TranslateItem(int code) const;

    void clear();
    int count() const;

private:
    // Key and default joined by a tab, as the list has always stored them.
    QHash<QString, QString> m_items;
};
