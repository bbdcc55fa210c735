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
