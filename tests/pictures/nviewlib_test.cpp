// A stand-in outside picture library for the tests: reads "*.xyz" files as a
// 2 x 2 picture and nothing else.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
std::string sprache;
}

extern "C" {

__attribute__((visibility("default"))) void NViewLibSetLanguage(const char* language)
{
    sprache = language;
}

__attribute__((visibility("default"))) const char* NViewLibTestSprache()
{
    return sprache.c_str();
}

__attribute__((visibility("default"))) void* NViewLibLoad(const char* fileName, int)
{
    const std::string name = fileName;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".xyz") != 0)
        return nullptr;
    // Packed bitmap: info header, then two bottom-up rows of 24-bit pixels (8 bytes each).
    auto* dib = static_cast<uint8_t*>(std::calloc(1, 40 + 16));
    auto put32 = [&](int at, uint32_t v) { std::memcpy(dib + at, &v, 4); };
    put32(0, 40);
    put32(4, 2);
    put32(8, 2);
    dib[12] = 1;
    dib[14] = 24;
    const uint8_t unten[6] = {0, 0, 255, 0, 255, 0};     // red, green (blue, green, red order)
    const uint8_t oben[6] = {255, 0, 0, 255, 255, 255};  // blue, white
    std::memcpy(dib + 40, unten, 6);
    std::memcpy(dib + 48, oben, 6);
    return dib;
}
}
