#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/**
 * The files a merge to e-mail attaches to every message: listed once each,
 * names compared without regard to case. A file that cannot be opened for
 * reading is listed all the same (the send then fails for it) after the
 * caller showed the warning Add answers.
 */
class MergeEmailAttachments
{
public:
    /// Lists `fileName`; the warning to show when the file cannot be read. A blank or listed name is ignored.
    std::optional<QString> Add(const QString &fileName);
    /// Removes the first listed name equal to `fileName` without regard to case; false when none is.
    bool Remove(const QString &fileName);
    const QStringList &Names() const { return m_names; }
    bool Contains(const QString &fileName) const;

private:
    QStringList m_names;
};
