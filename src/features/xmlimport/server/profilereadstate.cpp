/*
 * Implements the ordered name and value list that the reader and its writers share, reads the
 * profile's key out of it, and records a failed child element.
 */
#include "features/xmlimport/server/profilereadstate.h"

#include "features/xmlimport/server/importdocumentfiles.h"

namespace XmlImport {

QString ElementValues::value(const QString &name) const
{
    for (const auto &[key, value] : m_pairs) {
        if (key == name)
            return value;
    }
    // An absent name and an empty value read alike; contains() tells them apart.
    return {};
}

bool ElementValues::contains(const QString &name) const
{
    for (const auto &pair : m_pairs) {
        if (pair.first == name)
            return true;
    }
    return false;
}

void ElementValues::set(const QString &name, const QString &value)
{
    for (auto &pair : m_pairs) {
        if (pair.first == name) {
            pair.second = value;
            return;
        }
    }
    append(name, value);
}

void ElementValues::remove(const QString &name)
{
    // Drops all pairs of the name: with CITY=A and CITY=B, set() to C leaves C and B, while
    // remove() leaves neither.
    m_pairs.removeIf([&name](const std::pair<QString, QString> &pair) { return pair.first == name; });
}

QString ProfileReadState::profileKey() const
{
    const QString key = FlstLinkNos.value(QStringLiteral("PROFILENO"));
    return key == ExistsMarker ? QString() : key;
}

void ReportElementFailure(ProfileRun &run, ProfileReadState &state, const QString &text, FailureComment comment)
{
    // Asked before the flag is set below, or the profile would not be counted.
    if (!state.FflgElementError)
        run.CountProfileError();
    state.FflgElementError = true;
    run.Log(QStringLiteral("  ") + text);
    run.ProfileCopyFile().comment(comment == FailureComment::Preceding ? QStringLiteral("Preceding ") + text : text);
}

} // namespace XmlImport
