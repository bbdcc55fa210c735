#pragma once

#include "platform/registry.h"

#include <QDateTime>
#include <QString>

/**
 * One-call reads and writes of single settings values. Each routine opens the
 * key itself; reads never create a key and return the default for a missing
 * key or value, writes create the key when missing.
 *
 * The encodings are kept apart: a value stored with another type than the
 * routine reads (a text flag read with RegReadBool) raises RegistryError with
 * Kind::InvalidDataType, as do write failures (Kind::WriteFailed).
 */

/// String (an expand-string too, not expanded).
QString RegReadString(RegistryRoot root, const QString &key, const QString &name, const QString &defaultValue);
/// Text "1" or "0"; any other text gives the default.
bool RegReadTextFlag(RegistryRoot root, const QString &key, const QString &name, bool defaultValue);
/// Number used as a flag: anything but 0 is true.
bool RegReadBool(RegistryRoot root, const QString &key, const QString &name, bool defaultValue);
/// Decimal text; text that is not a whole 32-bit number gives the default.
int RegReadTextNumber(RegistryRoot root, const QString &key, const QString &name, int defaultValue);
/// 32-bit number.
int RegReadInteger(RegistryRoot root, const QString &key, const QString &name, int defaultValue);
/// 8-byte binary: little-endian double, days since 30 December 1899 (local time).
QDateTime RegReadDateTime(RegistryRoot root, const QString &key, const QString &name,
                          const QDateTime &defaultValue);

bool RegKeyExists(RegistryRoot root, const QString &key);
bool RegValueExists(RegistryRoot root, const QString &key, const QString &name);

void RegWriteString(RegistryRoot root, const QString &key, const QString &name, const QString &value);
void RegWriteTextFlag(RegistryRoot root, const QString &key, const QString &name, bool value);
void RegWriteTextNumber(RegistryRoot root, const QString &key, const QString &name, int value);
void RegWriteBool(RegistryRoot root, const QString &key, const QString &name, bool value);
void RegWriteInteger(RegistryRoot root, const QString &key, const QString &name, int value);
void RegWriteDateTime(RegistryRoot root, const QString &key, const QString &name, const QDateTime &value);

/// The stored date-time form: days since 30 December 1899, the fraction the
/// time of day (before that day the fraction counts forward from the day's
/// start while the whole part is negative).
double DateTimeToRegDouble(const QDateTime &value);
QDateTime RegDoubleToDateTime(double value);
