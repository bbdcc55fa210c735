/*
 * What deleting a profile reads beyond the profile and res card tables: the
 * partner publications and the group inventory that name a profile. Only the
 * keys and the columns that refer to a profile are made here; the modules that
 * own these tables add the rest of their columns.
 * SQL dialect 3, character set UTF8.
 */

-- A partner publication per branch, pseudo agent and publication (1..7); AGENT_LINKNO the agent profile it names.
CREATE TABLE LUMRPUB (
    BRANCH_LINKNO               BIGINT NOT NULL,
    PSEUDOAGENT_LINKNO          BIGINT NOT NULL,
    LUMRPUBNAME_LINKNO          BIGINT NOT NULL,
    AGENT_LINKNO                BIGINT,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_LUMRPUB PRIMARY KEY (BRANCH_LINKNO, PSEUDOAGENT_LINKNO, LUMRPUBNAME_LINKNO)
);

CREATE INDEX IX_LUMRPUB_AGENT ON LUMRPUB (AGENT_LINKNO, AGENCY_LINKNO);

-- A group-inventory record: a block of places held with a vendor.
CREATE TABLE INVENTORY (
    INVENTORYNO                 BIGINT NOT NULL,
    VENDOR_LINKNO               BIGINT,
    AGENCY_LINKNO               BIGINT NOT NULL,
    CONSTRAINT PK_INVENTORY PRIMARY KEY (INVENTORYNO)
);

CREATE INDEX IX_INVENTORY_VENDOR ON INVENTORY (VENDOR_LINKNO, AGENCY_LINKNO);

GRANT ALL ON LUMRPUB TO ROLE VELOR_USER;
GRANT ALL ON INVENTORY TO ROLE VELOR_USER;

COMMIT;
