#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

/**
 * What the fuzz targets share. A target's LLVMFuzzerTestOneInput reads one
 * input the way the program reads outside bytes and checks what must hold
 * beyond "no crash"; a broken rule stops the process, so the fuzzer keeps the
 * input as a crash and the corpus replay of ./test.sh fails on it.
 */
namespace Fuzz {

/// Stops the run when `holds` is false, naming the rule that broke.
inline void check(bool holds, const char *rule, const QString &detail = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "Fuzz rule broken: %s\n", rule);
    if (!detail.isEmpty())
        std::fprintf(stderr, "%s\n", detail.left(4000).toLocal8Bit().constData());
    std::fflush(stderr);
    std::abort();
}

/// Where two texts that should be equal part: a little of each from their first difference on.
inline QString difference(const QString &expected, const QString &got)
{
    qsizetype at = 0;
    while (at < expected.size() && at < got.size() && expected.at(at) == got.at(at))
        ++at;
    const qsizetype from = qMax<qsizetype>(0, at - 80);
    return QStringLiteral("differ at %1:\nexpected …%2\ngot      …%3")
        .arg(at)
        .arg(expected.mid(from, 300), got.mid(from, 300));
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

/// The input as text, as the program decodes UTF-8 it receives (invalid bytes become U+FFFD).
inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

} // namespace Fuzz
