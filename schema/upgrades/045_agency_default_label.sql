/*
 * Schema version 45: each agency keeps its own default label layout (see
 * 065_agency_default_label.sql); until an agency chooses one it prints with
 * the layout marked as the database's default, as before.
 */
CREATE TABLE AGENCYDEFAULTLABEL (
    AGENCY_LINKNO               BIGINT NOT NULL,
    LABEL_LINKNO                BIGINT NOT NULL,
    CONSTRAINT PK_AGENCYDEFAULTLABEL PRIMARY KEY (AGENCY_LINKNO),
    CONSTRAINT FK_AGENCYDEFAULTLABEL_LABEL FOREIGN KEY (LABEL_LINKNO)
        REFERENCES LABELS (LABELNO) ON DELETE CASCADE
);

GRANT ALL ON AGENCYDEFAULTLABEL TO ROLE VELOR_USER;
