#pragma once
// A limit on how many threads work at once, where a thread that waits for the
// disk gives its place to another while it waits.
//
// A run of many files on N places converts N files at once; when one of them
// has its data written and waits for fdatasync and the rename to reach the
// disk, its place goes to the next file, so that the processors keep
// converting instead of idling through every sync.  The thread that waited
// takes a place again (waiting for one) before it goes on.

#include <condition_variable>
#include <mutex>

namespace tarnwick {

class WorkPlaces {
public:
    explicit WorkPlaces(int places);
    WorkPlaces(const WorkPlaces&) = delete;
    WorkPlaces& operator=(const WorkPlaces&) = delete;

    // Waits until a place is free and takes it.
    void take();
    // Gives a taken place back.
    void giveBack();

    // The places the calling thread works on (nullptr: none, it works freely).
    static WorkPlaces* ofThisThread();
    static void setForThisThread(WorkPlaces* places);

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    int free_;
};

// While it lives, the calling thread's place is given to other work (when the
// thread works on places): made around a wait for the disk.
class DiskWait {
public:
    DiskWait();
    ~DiskWait();
    DiskWait(const DiskWait&) = delete;
    DiskWait& operator=(const DiskWait&) = delete;

private:
    WorkPlaces* places_;
};

}  // namespace tarnwick
