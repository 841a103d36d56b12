// Builds long texts by appending 700-byte lines, as the text export, the item
// sheet and printing do. Time per line must stay flat as the text grows
// (linear total); the floor is std::string doing the same appends.
#include "platform/ansistring.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

struct Spanne {
    double min, median, max;
};

template <class F>
Spanne messen(int laeufe, F&& f)
{
    std::vector<double> t;
    for (int i = 0; i < laeufe; ++i) {
        const auto a = Clock::now();
        f();
        t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
    }
    std::sort(t.begin(), t.end());
    return {t.front(), t[t.size() / 2], t.back()};
}
}  // namespace

int main()
{
    const std::string zeile = std::string(698, 'x') + "\r\n";
    std::printf("%8s  %-32s  %-32s  %s\n", "lines", "AnsiString += ms (min/med/max)", "std::string floor ms",
                "ns/line (median)");
    for (int n : {1000, 4000, 16000, 64000}) {
        std::size_t pruef = 0;
        const Spanne a = messen(5, [&] {
            AnsiString s;
            for (int i = 0; i < n; ++i)
                s += zeile;
            pruef += s.size();
        });
        const Spanne b = messen(5, [&] {
            std::string s;
            for (int i = 0; i < n; ++i)
                s += zeile;
            pruef += s.size();
        });
        std::printf("%8d  %8.2f / %8.2f / %8.2f      %8.2f / %8.2f / %8.2f      %.0f (floor %.0f)\n", n, a.min,
                    a.median, a.max, b.min, b.median, b.max, a.median * 1e6 / n, b.median * 1e6 / n);
        if (pruef == 0)
            return 1;
    }
    return 0;
}
