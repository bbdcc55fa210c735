#pragma once

#include <QString>

/**
 * Fills the numbered placeholders of a message pattern (%1, %2, … %12, …)
 * from `values`, one text whose values are separated by tab characters.
 * "%%" gives "%"; "%0", "%s" and a final "%" stay as written. A placeholder
 * without a value becomes empty; at most 1024 values are read.
 */
QString FormatTabArgs(const QString &pattern, const QString &values);

/**
 * The version of a program file written with `pattern`: %1 the major number,
 * %2 minor and %3 release zero-padded to `width`, %4 build zero-padded to 3.
 * "Not compiled in" when the file carries no version.
 */
QString FormatFileVersion(const QString &fileName, const QString &pattern, int width);
