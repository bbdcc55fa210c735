#pragma once

class DataSet;
class TColList;

/**
 * The data a report window prints from: the manager's current query and its column list. Each
 * report's own module (the activity, profile, res card and inventory report queries) derives
 * from it; the window owns the one it makes.
 */
class ReportDataModule
{
public:
    virtual ~ReportDataModule() = default;

    DataSet *CurrentQuery = nullptr;
    const TColList *CurrentColList = nullptr;
};
