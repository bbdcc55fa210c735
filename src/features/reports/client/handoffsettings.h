#pragma once

#include <QString>

#include <array>

/**
 * The File Handoff choices a login keeps between runs, as the lines of
 * USERPROFILE.HANDOFFSETTING ("KEY=value"). Positions are those of the
 * wizard's drop-downs; the data file name is read when present but never
 * written back.
 */
struct HandoffSettings
{
    enum class Delivery { SaveToDisk = 0, Email = 1 };
    static constexpr int MarketingFieldCount = 7;

    bool includeProfileInfo = true;
    int addressIndex = 0;
    int branchIndex = 0;
    QString subDelimiter = QStringLiteral("^");
    /// 0: no category chosen for that field.
    std::array<int, MarketingFieldCount> marketingIndexes{};
    Delivery delivery = Delivery::SaveToDisk;
    QString fileName;

    /// The stored lines; "INCPROFINFO=TRUE" only while the box is checked.
    QString toText() const;
    /**
     * Takes over what `text` holds, line by line, each matched by the key it
     * starts with; a number that does not read leaves its choice as it was,
     * and a negative DELIVERY chooses nothing.
     */
    void readText(const QString &text);
};
