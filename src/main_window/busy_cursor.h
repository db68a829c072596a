#pragma once
// The wait cursor while a handler works.

// Shows the wait cursor over the whole application from construction until
// destruction, however the scope is left (return or exception).
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
