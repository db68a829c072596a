#pragma once
// Whether the tests run in the build with AddressSanitizer, which reserves
// terabytes of address space for its shadow memory (so that no address-space
// limit can be set under it) and whose leak checker cannot run under ptrace
// (so that strace cannot trace its programs).

#if defined(__SANITIZE_ADDRESS__)
#define TARNWICK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARNWICK_ADDRESS_SANITIZER 1
#endif
#endif

constexpr bool builtWithAddressSanitizer()
{
#ifdef TARNWICK_ADDRESS_SANITIZER
    return true;
#else
    return false;
#endif
}
