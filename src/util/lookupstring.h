#pragma once

#include <QString>

#include <functional>

/**
 * The program's texts looked up by key with an English default. The
 * translation manager installs itself here when it starts; until then, and in
 * the non-visual layers' tests, every key gives its default.
 */
using TranslationLookup = std::function<QString(const QString &key, const QString &defaultValue)>;

void SetTranslationLookup(TranslationLookup lookup);
QString LookupString(const QString &key, const QString &defaultValue);

/**
 * Every %KEY% of a text (a key starting with a letter) replaced by its message, as the
 * translation manager substitutes keys; other % signs stay. Until the manager installs
 * itself the text is answered unchanged.
 */
using KeySubstitution = std::function<QString(const QString &text)>;

void SetKeySubstitution(KeySubstitution substitution);
QString SubstituteKeys(const QString &text);
