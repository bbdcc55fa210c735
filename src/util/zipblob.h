#pragma once

#include <QByteArray>
#include <QString>

/*
 * ZIP archives held in memory, for values stored zipped in a blob column.
 * Failures raise Exception with the reason.
 */

/// A new archive holding `content` as its one entry `entryName`, deflated.
QByteArray ZipBytes(const QString &entryName, const QByteArray &content);

/**
 * The content of the entry `entryName` (name compared ignoring case) of the
 * archive `archive`; raises when the bytes are no archive or lack the entry.
 */
QByteArray UnzipEntry(const QByteArray &archive, const QString &entryName);
