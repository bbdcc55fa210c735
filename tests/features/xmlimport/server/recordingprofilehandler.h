#pragma once

#include "features/xmlimport/server/saxreader.h"

#include <QStringList>

#include <functional>

/**
 * A profile reader that only records: each profile's number and type (the
 * first PROFILENO and PROFILETYPE_LINKCODE of its GENERAL) and, at the
 * profile's end, whether `accept` takes it.
 */
class RecordingProfileHandler : public XmlImport::SaxContentHandler
{
public:
    using Accept = std::function<bool(const QString &profileNo, const QString &profileType)>;

    explicit RecordingProfileHandler(Accept accept = {}) : m_accept(std::move(accept)) {}

    void startElement(const QString &name) override
    {
        ++elements;
        m_text.clear();
        if (name == QLatin1String("PROFILE")) {
            m_profileNo.clear();
            m_profileType.clear();
        }
    }

    void characters(QStringView text) override { m_text += text; }

    void endElement(const QString &name) override
    {
        const QString value = m_text.trimmed();
        m_text.clear();
        if (name == QLatin1String("PROFILENO") && m_profileNo.isEmpty())
            m_profileNo = value;
        else if (name == QLatin1String("PROFILETYPE_LINKCODE") && m_profileType.isEmpty())
            m_profileType = value;
        else if (name == QLatin1String("PROFILE") && (!m_accept || m_accept(m_profileNo, m_profileType)))
            accepted << m_profileType + u' ' + m_profileNo;
    }

    /// "type number" of each accepted profile, in the order read.
    QStringList accepted;
    int elements = 0;

private:
    Accept m_accept;
    QString m_text;
    QString m_profileNo;
    QString m_profileType;
};
