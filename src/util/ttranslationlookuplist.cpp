/*
 * Keeps a table from code to key and default text, and calls LookupString when a code is queried.
 * Integer codes pass through the string overloads as decimal text, so 7 and "7" are the same
 * entry.
 */
#include "util/ttranslationlookuplist.h"

#include "util/lookupstring.h"

void TTranslationLookupList::AddItem(const QString &code, const QString &stringName,
                                     const QString &defaultValue)
{
    // A code added twice keeps its later entry, since insert() replaces.
    m_items.insert(code, stringName + u'\t' + defaultValue);
}

void TTranslationLookupList::AddItem(int code, const QString &stringName, const QString &defaultValue)
{
    AddItem(QString::number(code), stringName, defaultValue);
}

QString TTranslationLookupList::TranslateItem(const QString &code) const
{
    const auto it = m_items.constFind(code);
    if (it == m_items.constEnd())
        return {};
    // The cut is at the first tab: a tab in the default text survives, but a key must not contain
    // one.
    const qsizetype tab = it->indexOf(u'\t');
    return LookupString(it->left(tab), it->mid(tab + 1));
}

QString TTranslationLookupList::TranslateItem(int code) const
{
    return TranslateItem(QString::number(code));
}

void TTranslationLookupList::clear()
{
    m_items.clear();
}

int TTranslationLookupList::count() const
{
    return int(m_items.size());
}
