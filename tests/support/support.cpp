// Test support code lives in headers; this file gives the support library a body.
#include "support/locale_guard.h"
