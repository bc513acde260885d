#pragma once

// Evaluates the version file once its download has ended, on the user-interface thread: a newer version
// gets the new-version dialog, a manual check that finds none says so.

struct DownloadTask;

class CVersionUpdate {
public:
    virtual ~CVersionUpdate() = default;
    // Kind 1 evaluates quietly, kind 3 also reports "up to date"; other kinds are ignored.
    virtual void OnDownloadEnd(const DownloadTask& task);
};
