#pragma once

// A disk that can be pulled out: a file system layer under every database
// connection opened while it exists. Once pulled, every operation on a
// file that was open fails with SQLite's I/O error, and no file opens;
// after it is put back, newly opened files work, while the files that were
// open stay broken, as with a removed and re-inserted drive.
class FaultyDisk {
public:
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // Pulled at the write that follows `writesFirst` more writes (syncs,
    // truncations and deletions count as writes).
    void pullAfter(int writesFirst);
    void putBack();
    bool pulled() const;
    // Writes done since the disk was made or put back.
    int writes() const;
};
