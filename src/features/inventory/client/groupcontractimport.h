#pragma once

#include "util/registeredservice.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class SupplierXmlNode;
class TDMAppServerClient;
class TdmInventoryClient;
struct TVendorInfo;

/**
 * What the group-contract import asks the agent: the vendor where the
 * contract's names do not decide, messages, and the inventory group to link
 * the new inventory with. The windows register the program's.
 */
class GroupContractPrompts : public RegisteredService<GroupContractPrompts>
{
public:
    /// The agent's answer to "Link to a Group": an empty text is "Skip".
    struct GroupChoice
    {
        QString text;
        bool isNewGroup = false;
    };

    virtual ~GroupContractPrompts() = default;
    /// Fills `info` with the vendor profile of the contract; false when the agent cancelled.
    virtual bool FindVendor(TVendorInfo &info) = 0;
    virtual void Inform(const QString &text) = 0;
    virtual GroupChoice LinkToGroup() = 0;
    /// Adds a new active inventory group called `name`.
    virtual void AddInventoryGroup(const QString &name) = 0;
};

/**
 * Turns a cruise supplier's group-contract document (root INVENTORYLIST,
 * one INVENTORY per contract) into new inventory records with their
 * destinations, itinerary, details and itemized amounts, each marked as
 * pulled from a group contract (GROUPPULL "Y"). Everything is read and
 * checked before anything is saved: an unknown vendor, a contract already
 * imported for the same vendor and group ID, a travel category that is not a
 * number, or a quantity too large to keep saves nothing. The file's
 * inventories are then saved together in one server transaction
 * (TdmInventoryClient::SaveContractInventories): a contract the server
 * refuses leaves none of the others saved either.
 */
class GroupContractImport
{
public:
    static constexpr const char *NotAvailableText = "Group Inventory details are not available for import.";
    static constexpr const char *AlreadyImportedText = "This Group Contract has already been imported";

    GroupContractImport(TDMAppServerClient &connection, GroupContractPrompts &prompts);
    ~GroupContractImport();

    /// The documents folder whose "GroupInventory" folder receives the copy; default the program's.
    void SetDocumentsFolder(const QString &folder) { m_documentsFolder = folder; }
    /// This database's number among synchronised ones, handed to the inventory module.
    void SetSyncGuidNo(qint64 number) { m_syncGuidNo = number; }

    /// The text from the first "<INVENTORYLIST>" through the next "</INVENTORYLIST>" (any case); empty without.
    static QString CutContract(const QString &text);
    /**
     * Checks what a contract document says before any server is asked: the
     * travel category of each INVENTORY (answered in their order) and the
     * quantities of its lines and item amounts. Raises the error of the first
     * value that is refused.
     */
    static QList<int> ReadTravelCategories(const SupplierXmlNode &root);
    /**
     * Imports the contracts of `text` for supplier-connection provider
     * `providerNo`. True when inventory was written and saved. A travel
     * category that is not one, a quantity too large to keep or a failed
     * save ("Error Saving Inventory: <reason>") raises its error.
     */
    bool ImportXML(const QString &text, qint64 providerNo);
    /// The group ID of the last contract read (upper case).
    const QString &GroupID() const { return m_groupID; }
    /// Values the import read differently than written (an amount of 0 or less read as 0), one line each.
    const QStringList &Warnings() const { return m_warnings; }

    /**
     * Writes `text` as "GroupInventoryXML" + MMddHHmmss + ".xml" into the
     * "GroupInventory" folder of `documentsFolder` when that folder exists;
     * answers the path, empty when nothing was written. Errors are ignored.
     */
    static QString SaveContractXML(const QString &text, const QString &documentsFolder);

private:
    struct Contract;

    bool readContracts(const SupplierXmlNode &root, qint64 providerNo, std::vector<Contract> &contracts);
    /// Raises an error naming the line or item amount whose QUANTITY is a number too large to keep.
    static void checkQuantities(const SupplierXmlNode &element, const QString &where);
    void writeContract(const Contract &contract, TdmInventoryClient &inventory);
    void writeDetails(const SupplierXmlNode &element, int travelCategory, TdmInventoryClient &inventory,
                      const QString &where);
    qint64 amountOf(const SupplierXmlNode &element, const QString &name, const QString &where);

    TDMAppServerClient &m_connection;
    GroupContractPrompts &m_prompts;
    QString m_documentsFolder;
    qint64 m_syncGuidNo = 0;
    QString m_groupID;
    QStringList m_warnings;
};
