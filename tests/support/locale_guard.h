#pragma once
// Selects a C library locale for the lifetime of the guard, and restores the
// one in force before.  Tests use it to show that output does not change with
// the user's locale.

#include <clocale>
#include <string>

class LocaleGuard {
public:
    explicit LocaleGuard(const char* name)
        : saved_(std::setlocale(LC_ALL, nullptr)), ok_(std::setlocale(LC_ALL, name) != nullptr) {}
    ~LocaleGuard() { std::setlocale(LC_ALL, saved_.c_str()); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;
    // False when the system cannot provide the locale.
    bool ok() const { return ok_; }

private:
    std::string saved_;
    bool ok_;
};

// The locales every locale-sensitive test runs under.
inline const char* const testLocales[] = {"C", "en_US.UTF-8", "de_DE.UTF-8"};
