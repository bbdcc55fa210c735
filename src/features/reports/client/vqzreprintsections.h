#pragma once

class TDMAppServerClient;
class TrmBaseReport;

/**
 * The page header, page footer, report header and report footer the agency designed for the
 * back-office invoice reprint (the back-office product's header/footer rows of the reprint
 * kind, its default row first), loaded into `report`'s sections. Without such a row the
 * sections stay empty.
 */
void LoadVQZReprintSections(TDMAppServerClient *connection, TrmBaseReport &report);
