#include "io/work_places.h"

namespace tarnwick {

namespace {

thread_local WorkPlaces* threadPlaces = nullptr;

}  // namespace

WorkPlaces::WorkPlaces(int places)
    : free_(places)
{
}

void WorkPlaces::take()
{
    std::unique_lock<std::mutex> lock(mutex_);
    freed_.wait(lock, [this] { return free_ > 0; });
    --free_;
}

void WorkPlaces::giveBack()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++free_;
    }
    freed_.notify_one();
}

WorkPlaces* WorkPlaces::ofThisThread()
{
    return threadPlaces;
}

void WorkPlaces::setForThisThread(WorkPlaces* places)
{
    threadPlaces = places;
}

DiskWait::DiskWait()
    : places_(threadPlaces)
{
    if (places_)
        places_->giveBack();
}

DiskWait::~DiskWait()
{
    if (places_)
        places_->take();
}

}  // namespace tarnwick
