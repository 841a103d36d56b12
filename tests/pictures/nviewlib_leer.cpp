// A library of that name without the load entry point: not bound.
extern "C" __attribute__((visibility("default"))) void NViewLibSetLanguage(const char*) {}
