/*
 * The label layout each agency chose as its own default. The layouts are
 * shared by every agency, so one agency's choice is kept here and never on
 * the layout itself: an agency without a row prints with the layout marked
 * DEFAULTLBL (the Avery 5160 sheet of a new database, see
 * 064_default_label.sql). A deleted layout takes the choices of it along.
 */
CREATE TABLE AGENCYDEFAULTLABEL (
    AGENCY_LINKNO               BIGINT NOT NULL,
    LABEL_LINKNO                BIGINT NOT NULL,
    CONSTRAINT PK_AGENCYDEFAULTLABEL PRIMARY KEY (AGENCY_LINKNO),
    CONSTRAINT FK_AGENCYDEFAULTLABEL_LABEL FOREIGN KEY (LABEL_LINKNO)
        REFERENCES LABELS (LABELNO) ON DELETE CASCADE
);

GRANT ALL ON AGENCYDEFAULTLABEL TO ROLE VELOR_USER;
